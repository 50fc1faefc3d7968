#include "replies/ReplyParsers.h"

#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace olt::replies {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

bool isAsciiDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

// digits "/" digits "/" digits, nothing else.
bool isCompactFsp(QStringView t)
{
    int groups = 0;
    qsizetype i = 0;
    while (true) {
        const qsizetype start = i;
        while (i < t.size() && isAsciiDigit(t[i]))
            ++i;
        if (i == start)
            return false;
        ++groups;
        if (i == t.size())
            return groups == 3;
        if (t[i] != QLatin1Char('/') || groups == 3)
            return false;
        ++i;
    }
}

QString withoutSpaces(QString text)
{
    text.remove(QLatin1Char(' '));
    return text;
}

// A line of blanks around one run of dashes, as the OLT draws between blocks.
// Two dashes at least: a lone "-" is how the OLT prints an empty value.
bool isSeparatorLine(QStringView line)
{
    const QStringView t = line.trimmed();
    if (t.size() < 2)
        return false;
    for (QChar c : t) {
        if (c != QLatin1Char('-'))
            return false;
    }
    return true;
}

} // namespace

QString textBetween(const QString &text, const QString &start, const QString &end)
{
    const qsizetype s = text.indexOf(start);
    if (s < 0)
        return {};
    const qsizetype from = s + start.size();
    const qsizetype e = text.indexOf(end, from);
    if (e <= from)
        return {};
    return text.mid(from, e - from);
}

QStringList tableCells(const QString &line)
{
    // Only a real F/S/P field is compacted; any other line is split as it is.
    QString work = line;
    const QString head = line.left(8);
    const QString compact = withoutSpaces(head);
    if (compact != head && isCompactFsp(compact))
        work.replace(head, compact);
    return work.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

namespace {

// CR LF at or after `from`, or -1.
qsizetype indexOfCrLf(QStringView text, qsizetype from)
{
    for (qsizetype at = text.indexOf(QLatin1Char('\r'), from); at >= 0;
         at = text.indexOf(QLatin1Char('\r'), at + 1)) {
        if (at + 1 < text.size() && text[at + 1] == QLatin1Char('\n'))
            return at;
    }
    return -1;
}

// `what` in `text` at or after `from`, or -1. For short texts searched many
// times: a character search then a compare, with no per-call set-up.
qsizetype find(QStringView text, QStringView what, qsizetype from = 0)
{
    for (qsizetype at = text.indexOf(what.front(), from); at >= 0;
         at = text.indexOf(what.front(), at + 1)) {
        if (text.sliced(at).startsWith(what))
            return at;
    }
    return -1;
}

// Cell texts that recur all down a table, held as literals: copying them
// neither allocates nor touches a reference count.
QString commonCell(QStringView cell)
{
    if (cell.isEmpty())
        return {};
    if (isAsciiDigit(cell[0])) {
        // ONT numbers: digits without a leading zero, below 1000.
        static const auto digits = [] {
            std::array<char16_t, 3000> d{};
            for (int v = 0; v < 1000; ++v) {
                const QString t = QString::number(v);
                for (qsizetype k = 0; k < t.size(); ++k)
                    d[std::size_t(v * 3 + k)] = t[k].unicode();
            }
            return d;
        }();
        if (cell.size() > 3 || (cell[0] == QLatin1Char('0') && cell.size() > 1))
            return {};
        int v = 0;
        for (QChar c : cell) {
            if (!isAsciiDigit(c))
                return {};
            v = v * 10 + (c.unicode() - '0');
        }
        return QString::fromRawData(reinterpret_cast<const QChar *>(&digits[std::size_t(v * 3)]),
                                    cell.size());
    }
    static const QString words[] = {
        QStringLiteral("激活"),   QStringLiteral("去激活"), QStringLiteral("配置中"),
        QStringLiteral("在线"),   QStringLiteral("离线"),   QStringLiteral("正常"),
        QStringLiteral("初始"),   QStringLiteral("失败"),   QStringLiteral("匹配"),
        QStringLiteral("不匹配"), QStringLiteral("是"),     QStringLiteral("否"),
        QStringLiteral("-")};
    if (cell.size() > 3)
        return {};
    for (const QString &w : words) {
        if (w.size() == cell.size() && w.front() == cell.front() && w == cell)
            return w;
    }
    return {};
}

// Table replies run to tens of thousands of rows: lines are handled as views
// into the reply; a cell equal to the one above it shares its text, and the
// common words and numbers come from literals, so that a row allocates only
// for what is its own (the serial number).
class TableRowReader
{
public:
    explicit TableRowReader(qsizetype columns)
        : m_cells(columns)
    {
    }

    // Reads the first columns of the line as tableCells() splits it; cell()
    // then gives them.
    void read(QStringView line)
    {
        m_count = 0;
        const QStringView head = line.left(8);
        QVarLengthArray<QChar, 32> compact;
        bool compacted = false;
        if (head.contains(QLatin1Char(' '))) {
            for (QChar c : head) {
                if (c != QLatin1Char(' '))
                    compact.append(c);
            }
            compacted = isCompactFsp(QStringView(compact.data(), compact.size()));
        }
        if (compacted && fieldRepeated(line, head)) {
            // The field printed again further on: the general path.
            const QStringList all = tableCells(line.toString());
            for (qsizetype i = 0; i < all.size() && m_count < m_cells.size(); ++i)
                add(all.at(i));
            return;
        }

        qsizetype i = 0;
        const qsizetype n = line.size();
        if (compacted) {
            // The compacted field with whatever follows it directly.
            for (i = head.size(); i < n && line[i] != QLatin1Char(' '); ++i)
                compact.append(line[i]);
            add(QStringView(compact.data(), compact.size()));
        }
        while (i < n && m_count < m_cells.size()) {
            while (i < n && line[i] == QLatin1Char(' '))
                ++i;
            if (i == n)
                break;
            const qsizetype start = i;
            while (i < n && line[i] != QLatin1Char(' '))
                ++i;
            add(line.sliced(start, i - start));
        }
    }

    QString cell(qsizetype i) const { return i < m_count ? m_cells.at(i) : QString(); }

private:
    // Whether the F/S/P field occurs again after itself. Searched by its
    // first "/", which a table row rarely has further on.
    static bool fieldRepeated(QStringView line, QStringView head)
    {
        const qsizetype slash = head.indexOf(QLatin1Char('/'));
        for (qsizetype at = line.indexOf(QLatin1Char('/'), head.size() + slash); at >= 0;
             at = line.indexOf(QLatin1Char('/'), at + 1)) {
            if (line.sliced(at - slash).startsWith(head))
                return true;
        }
        return false;
    }

    void add(QStringView cell)
    {
        QString &kept = m_cells[m_count++];
        if (kept == cell)
            return;
        kept = commonCell(cell);
        if (kept.isNull())
            kept = cell.toString();
    }

    QList<QString> m_cells; // also the previous row's, for sharing
    qsizetype m_count = 0;
};

// Calls f(line) for every line (split at CR LF) that contains `filter`, which
// holds no CR or LF. Searching for the filter skips the other lines whole.
template<typename F> void forEachLineWith(const QString &reply, QStringView filter, F &&f)
{
    const QStringView text(reply);
    const qsizetype n = text.size();
    qsizetype from = 0;
    while (from < n) {
        const qsizetype hit = find(text, filter, from);
        if (hit < 0)
            return;
        // `from` starts a line; the hit's line starts after the last CR LF
        // before it, found forwards a line at a time.
        qsizetype start = from;
        qsizetype end = indexOfCrLf(text, from);
        for (; end >= 0 && end + kCrLf.size() <= hit; end = indexOfCrLf(text, end + kCrLf.size()))
            start = end + kCrLf.size();
        // The filter holds no CR or LF, so this is the hit line's own end.
        if (end < 0)
            end = n;
        f(text.sliced(start, end - start));
        from = end + kCrLf.size();
    }
}

} // namespace

QList<OntRow> parseOntList(const QString &reply)
{
    QList<OntRow> rows;
    rows.reserve(reply.size() / 64); // table rows are longer than that
    TableRowReader r(8);
    forEachLineWith(reply, u"激活", [&](QStringView line) {
        r.read(line);
        rows.append(OntRow{r.cell(0), r.cell(1), r.cell(2), r.cell(3), r.cell(4), r.cell(5),
                           r.cell(6), r.cell(7)});
    });
    return rows;
}

void forEachOntRow(const QString &reply, const std::function<void(const OntRow &)> &f)
{
    TableRowReader r(8);
    OntRow row;
    forEachLineWith(reply, u"激活", [&](QStringView line) {
        r.read(line);
        row.fsp = r.cell(0);
        row.ontId = r.cell(1);
        row.serial = r.cell(2);
        row.control = r.cell(3);
        row.run = r.cell(4);
        row.config = r.cell(5);
        row.match = r.cell(6);
        row.protect = r.cell(7);
        f(row);
    });
}

QList<OntDescriptionRow> parseOntDescriptions(const QString &reply)
{
    QList<OntDescriptionRow> rows;
    forEachOntDescription(reply, [&rows](const OntDescriptionRow &row) { rows.append(row); });
    return rows;
}

namespace {

// The next CR LF line of `text` from `at`: sets `line`, returns where the
// one after it starts (text.size() past the last).
qsizetype nextLine(QStringView text, qsizetype at, QStringView &line)
{
    const qsizetype end = indexOfCrLf(text, at);
    line = text.sliced(at, (end < 0 ? text.size() : end) - at);
    return end < 0 ? text.size() : end + kCrLf.size();
}

bool isDescriptionHeader(QStringView line)
{
    const QStringView t = line.trimmed();
    return t.startsWith(u"框/槽/端口") && t.endsWith(u"描述");
}

// A description line: the F/S/P field compacted as in the ONT table, then
// the ONT number, then the rest. False for a line that is not one.
bool readDescriptionLine(QStringView line, OntDescriptionRow &row)
{
    const qsizetype head = std::min<qsizetype>(8, line.size());
    QString work = withoutSpaces(line.first(head).toString());
    work += line.sliced(head);
    const QStringView w(work);
    const qsizetype fspEnd = w.indexOf(QLatin1Char(' '));
    if (fspEnd < 0 || !isCompactFsp(w.first(fspEnd)))
        return false;
    qsizetype idStart = fspEnd;
    while (idStart < w.size() && w[idStart] == QLatin1Char(' '))
        ++idStart;
    qsizetype idEnd = idStart;
    while (idEnd < w.size() && isAsciiDigit(w[idEnd]))
        ++idEnd;
    if (idEnd == idStart || (idEnd < w.size() && w[idEnd] != QLatin1Char(' ')))
        return false;
    row.fsp = w.first(fspEnd).toString();
    row.ontId = w.sliced(idStart, idEnd - idStart).toString();
    row.description = w.sliced(idEnd).trimmed().toString();
    return true;
}

} // namespace

void forEachOntDescription(const QString &reply,
                           const std::function<void(const OntDescriptionRow &)> &f)
{
    const QStringView text(reply);
    // Found by the header's last word, which the ONT table itself never holds.
    for (qsizetype hit = find(text, u"描述"); hit >= 0; hit = find(text, u"描述", hit + 1)) {
        const qsizetype lineStart = text.lastIndexOf(QLatin1Char('\n'), hit) + 1;
        QStringView line;
        qsizetype at = nextLine(text, lineStart, line);
        if (!isDescriptionHeader(line))
            continue;
        // The header may take two lines; the rows start after its dashed line.
        while (at < text.size()) {
            at = nextLine(text, at, line);
            if (isSeparatorLine(line))
                break;
        }
        OntDescriptionRow row;
        bool pending = false;
        while (at < text.size()) {
            at = nextLine(text, at, line);
            if (isSeparatorLine(line) || line.trimmed().isEmpty())
                break;
            OntDescriptionRow next;
            if (readDescriptionLine(line, next)) {
                if (pending)
                    f(row);
                row = std::move(next);
                pending = true;
            } else if (pending && line.startsWith(QLatin1Char(' '))) {
                row.description += line.trimmed();
            } else {
                break;
            }
        }
        if (pending)
            f(row);
        hit = std::max(hit, at - 1);
    }
}

QList<OntVersionRow> parseOntVersions(const QString &reply)
{
    QList<OntVersionRow> rows;
    TableRowReader r(6);
    forEachLineWith(reply, u"0/", [&](QStringView line) {
        r.read(line);
        rows.append(
            OntVersionRow{r.cell(0), r.cell(1), r.cell(2), r.cell(3), r.cell(4), r.cell(5)});
    });
    return rows;
}

QList<AutoFoundRow> parseAutoFound(const QString &reply)
{
    QList<AutoFoundRow> rows;
    forEachAutoFoundRow(reply, [&rows](const AutoFoundRow &row) { rows.append(row); });
    return rows;
}

namespace {

// The auto-found fields by their labels, in the order they are read.
enum AutoFoundLabel {
    kNumber,
    kFsp,
    kSerial,
    kMac,
    kPassword,
    kLoid,
    kCheckCode,
    kVendorId,
    kVersion,
    kSoftwareVersion,
    kEquipmentId,
    kModel,
    kAutoFindTime,
    kLabelCount
};

constexpr std::array<std::u16string_view, kLabelCount> kAutoFoundLabels{
    u"序列号",    u"框/槽/端口", u"ONT SN",         u"ONT MAC", u"密码",
    u"逻辑标识",  u"校验码",     u"生产厂商ID",     u"ONT版本", u"ONT软件版本",
    u"ONT设备ID", u"ONT型号",    u"ONT自动发现时间"};

// Where each label first occurs in the block, or -1. Labels that share a
// first character (the "ONT" ones) are looked for in one pass over its
// occurrences, each occurrence compared in place.
std::array<qsizetype, kLabelCount> firstOccurrences(QStringView block)
{
    std::array<qsizetype, kLabelCount> at;
    at.fill(-1);
    std::array<bool, kLabelCount> searched{};
    const char16_t *const text = block.utf16();
    const qsizetype n = block.size();
    for (int i = 0; i < kLabelCount; ++i) {
        if (searched[std::size_t(i)])
            continue;
        const char16_t first = kAutoFoundLabels[std::size_t(i)].front();
        int pending = 0;
        for (int j = i; j < kLabelCount; ++j) {
            if (kAutoFoundLabels[std::size_t(j)].front() == first) {
                searched[std::size_t(j)] = true;
                ++pending;
            }
        }
        for (qsizetype p = block.indexOf(QChar(first)); p >= 0 && pending > 0;
             p = block.indexOf(QChar(first), p + 1)) {
            const std::u16string_view rest(text + p, std::size_t(n - p));
            for (int j = i; j < kLabelCount; ++j) {
                const std::u16string_view label = kAutoFoundLabels[std::size_t(j)];
                if (at[std::size_t(j)] < 0 && label.front() == first && rest.starts_with(label)) {
                    at[std::size_t(j)] = p;
                    --pending;
                }
            }
        }
    }
    return at;
}

// The value after the label found at `s` up to the end of its line, blanks
// removed, into `value`; null when the label or a value is missing. A value
// equal to the one already held is kept as it is, so values that repeat
// from block to block cost no allocation.
void readField(QStringView block, const std::array<qsizetype, kLabelCount> &at,
               AutoFoundLabel label, QString &value)
{
    const qsizetype s = at[std::size_t(label)];
    if (s < 0) {
        value = QString();
        return;
    }
    const char16_t *const text = block.utf16();
    const qsizetype n = block.size();
    const qsizetype from = s + qsizetype(kAutoFoundLabels[std::size_t(label)].size());
    qsizetype e = from;
    while (e + 1 < n && !(text[e] == u'\r' && text[e + 1] == u'\n'))
        ++e;
    if (e + 1 >= n || e == from) {
        value = QString();
        return;
    }
    QVarLengthArray<QChar, 128> compact;
    for (qsizetype k = from; k < e; ++k) {
        if (text[k] != u' ')
            compact.append(QChar(text[k]));
    }
    const QStringView v(compact.data(), compact.size());
    if (value.isNull() || value != v)
        value = v.toString();
}

void readAutoFoundBlock(QStringView b, AutoFoundRow &row,
                        const std::function<void(const AutoFoundRow &)> &f)
{
    const std::array<qsizetype, kLabelCount> at = firstOccurrences(b);
    if (at[kNumber] < 0)
        return;
    readField(b, at, kNumber, row.number);
    readField(b, at, kFsp, row.fsp);
    readField(b, at, kSerial, row.serial);
    readField(b, at, kMac, row.mac);
    readField(b, at, kPassword, row.password);
    readField(b, at, kLoid, row.loid);
    readField(b, at, kCheckCode, row.checkCode);
    readField(b, at, kVendorId, row.vendorId);
    readField(b, at, kVersion, row.version);
    readField(b, at, kSoftwareVersion, row.softwareVersion);
    readField(b, at, kEquipmentId, row.equipmentId);
    if (row.equipmentId.isEmpty())
        readField(b, at, kModel, row.equipmentId);
    readField(b, at, kAutoFindTime, row.autoFindTime);
    f(row);
}

// Whether the line, as the text without colons has it, is a separator. Most
// lines begin, after their blanks, with a character that rules it out.
bool isSeparator(QStringView line)
{
    qsizetype i = 0;
    while (i < line.size() && line[i] == QLatin1Char(' '))
        ++i;
    if (i < line.size() && line[i] != QLatin1Char('-') && !line[i].isSpace())
        return false;
    return isSeparatorLine(line);
}

} // namespace

void forEachAutoFoundRow(const QString &reply, const std::function<void(const AutoFoundRow &)> &f)
{
    // The rows are read from the reply without its colons, a CR LF line at a
    // time, every line ending in CR LF, the last one as well. Blocks end at
    // the dashed separator lines only; a field whose value is "-" also ends
    // in "-\r\n" and must stay inside its block. Only the block being read is
    // held, so a long reply is not copied whole.
    const auto *const in = reinterpret_cast<const char16_t *>(reply.constData());
    const qsizetype n = reply.size();
    std::vector<char16_t> block(4096);
    qsizetype used = 0;
    const auto text = [&block, &used] { return QStringView(block.data(), used); };
    AutoFoundRow row;
    qsizetype at = 0;
    while (at < n) {
        const qsizetype lineStart = used;
        bool ended = false;
        while (!ended && at < n) {
            // Up to the next line feed, a stretch at a time.
            const qsizetype stretch = std::min<qsizetype>(n - at, 256);
            if (used + stretch + 2 > qsizetype(block.size()))
                block.resize(std::max(block.size() * 2, std::size_t(used + stretch + 2)));
            char16_t *o = block.data() + used;
            const char16_t *s = in + at;
            const char16_t *const end = s + stretch;
            bool lf = false;
            while (s != end) {
                const char16_t c = *s++;
                *o = c;
                o += c != u':';
                if (c == u'\n') {
                    lf = true;
                    break;
                }
            }
            at = s - in;
            used = o - block.data();
            ended = lf && used - lineStart >= 2 && block[std::size_t(used - 2)] == u'\r';
        }
        if (!ended) {
            if (used == lineStart)
                break; // nothing after the last line's CR LF but colons
            block[std::size_t(used++)] = u'\r';
            block[std::size_t(used++)] = u'\n';
        }
        if (isSeparator(text().sliced(lineStart, used - 2 - lineStart))) {
            readAutoFoundBlock(text().first(lineStart), row, f);
            used = 0;
        }
    }
    readAutoFoundBlock(text(), row, f);
}

QString firstAutoFoundIdentity(const QString &reply, int technology)
{
    const QString label = technology == 1 ? QStringLiteral("ONT SN") : QStringLiteral("ONT MAC");
    QString value = withoutSpaces(textBetween(reply, label, kCrLf));
    value.remove(QLatin1Char(':'));
    const qsizetype paren = value.lastIndexOf(QLatin1Char('('));
    if (paren >= 0)
        value = value.left(paren).trimmed();
    return value;
}

QList<BoardRow> parseBoards(const QString &reply)
{
    QList<BoardRow> rows;
    const QString marker = QStringLiteral(" H");
    for (const QString &raw : reply.split(kCrLf)) {
        if (!raw.contains(marker))
            continue;
        const QString line = raw.trimmed();
        BoardRow row;
        qsizetype digits = 0;
        while (digits < line.size() && line.at(digits).isDigit() && line.at(digits).unicode() < 128)
            ++digits;
        bool ok = false;
        const int slot = line.left(digits).toInt(&ok);
        row.slot = ok ? slot : -1;
        row.slotText = line.left(5).trimmed();
        row.name = QStringLiteral("H") + textBetween(line, marker, QStringLiteral(" "));
        // The status word follows the name.
        const qsizetype nameAt = line.indexOf(marker);
        if (row.name.size() > 1) {
            const QString rest = line.mid(nameAt + 1 + row.name.size()).trimmed();
            row.state = rest.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
        }
        row.normal = line.contains(QStringLiteral("正常"));
        rows.append(row);
    }
    return rows;
}

} // namespace olt::replies
