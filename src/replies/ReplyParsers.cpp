#include "replies/ReplyParsers.h"

#include <QVarLengthArray>

#include <array>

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

void forEachAutoFoundRow(const QString &reply, const std::function<void(const AutoFoundRow &)> &f)
{
    QString text = reply;
    text.remove(QLatin1Char(':'));
    // Every line of a block is followed by CR LF, the last one as well.
    if (!text.endsWith(kCrLf))
        text += kCrLf;

    // Blocks end at the dashed separator lines only; a field whose value is
    // "-" also ends in "-\r\n" and must stay inside its block. A block is the
    // slice of the text between two separator lines.
    QList<QStringView> blocks;
    const QStringView all(text);
    qsizetype blockStart = 0;
    qsizetype lineStart = 0;
    while (lineStart < all.size()) {
        qsizetype end = indexOfCrLf(all, lineStart);
        if (end < 0)
            end = all.size();
        if (isSeparatorLine(all.sliced(lineStart, end - lineStart))) {
            blocks.append(all.sliced(blockStart, lineStart - blockStart));
            blockStart = end + kCrLf.size();
        }
        lineStart = end + kCrLf.size();
    }
    blocks.append(all.sliced(qMin(blockStart, all.size())));

    const QStringView numberLabel = u"序列号";
    for (const QStringView b : std::as_const(blocks)) {
        if (find(b, numberLabel) < 0)
            continue;
        auto field = [b](QStringView label) {
            const qsizetype s = find(b, label);
            if (s < 0)
                return QString();
            const qsizetype from = s + label.size();
            const qsizetype e = indexOfCrLf(b, from);
            if (e <= from)
                return QString();
            QString value(e - from, Qt::Uninitialized);
            QChar *out = value.data();
            for (QChar c : b.sliced(from, e - from)) {
                if (c != QLatin1Char(' '))
                    *out++ = c;
            }
            value.truncate(out - value.constData());
            return value;
        };
        AutoFoundRow row;
        row.number = field(numberLabel);
        row.fsp = field(u"框/槽/端口");
        row.serial = field(u"ONT SN");
        row.mac = field(u"ONT MAC");
        row.password = field(u"密码");
        row.loid = field(u"逻辑标识");
        row.checkCode = field(u"校验码");
        row.vendorId = field(u"生产厂商ID");
        row.version = field(u"ONT版本");
        row.softwareVersion = field(u"ONT软件版本");
        row.equipmentId = field(u"ONT设备ID");
        if (row.equipmentId.isEmpty())
            row.equipmentId = field(u"ONT型号");
        row.autoFindTime = field(u"ONT自动发现时间");
        f(row);
    }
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
