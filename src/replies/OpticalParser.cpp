#include "replies/OpticalParser.h"

#include <array>

namespace olt::replies {

const QList<OpticalLabel> &opticalLabels()
{
    // The Chinese labels are those of the simulator's Chinese output.
    static const QList<OpticalLabel> labels = {
        {u"Rx optical power(dBm)", u"ONT接收光功率(dBm)", &OpticalRow::rxPower},
        {u"Tx optical power(dBm)", u"ONT发送光功率(dBm)", &OpticalRow::txPower},
        {u"OLT Rx ONT optical power(dBm)", u"OLT接收ONT光功率(dBm)", &OpticalRow::oltRxPower},
        {u"Temperature(C)", u"温度(C)", &OpticalRow::temperature},
        {u"Voltage(V)", u"电压(V)", &OpticalRow::voltage},
        {u"Laser bias current(mA)", u"激光器偏置电流(mA)", &OpticalRow::biasCurrent},
    };
    return labels;
}

namespace {

bool isDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// A line of blanks around a run of at least two dashes.
bool isDashedLine(QStringView line)
{
    qsizetype dashes = 0;
    for (QChar c : line) {
        if (c == u'-')
            ++dashes;
        else if (!isBlank(c))
            return false;
    }
    return dashes >= 2;
}

bool isNumber(QStringView t)
{
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        ++i;
    const qsizetype digitsFrom = i;
    while (i < t.size() && isDigit(t[i]))
        ++i;
    if (i == digitsFrom)
        return false;
    if (i < t.size() && t[i] == u'.') {
        ++i;
        const qsizetype fraction = i;
        while (i < t.size() && isDigit(t[i]))
            ++i;
        if (i == fraction)
            return false;
    }
    return i == t.size();
}

bool isInteger(QStringView t)
{
    if (t.isEmpty() || t.size() > 4)
        return false;
    for (QChar c : t) {
        if (!isDigit(c))
            return false;
    }
    return true;
}

// Splits at blanks into at most `max` words; returns the count, or max + 1
// when there are more.
template<qsizetype N> qsizetype words(QStringView line, QStringView (&out)[N])
{
    qsizetype count = 0;
    qsizetype i = 0;
    const qsizetype n = line.size();
    while (i < n) {
        while (i < n && isBlank(line[i]))
            ++i;
        if (i == n)
            break;
        const qsizetype start = i;
        while (i < n && !isBlank(line[i]))
            ++i;
        if (count == N)
            return N + 1;
        out[count++] = line.sliced(start, i - start);
    }
    return count;
}

QString reading(QStringView cell)
{
    return cell == u"-" ? QString() : cell.toString();
}

// "F/S" after `keyword` ("interface gpon 0/1") or in a prompt ("-if-gpon-0/1)").
bool frameSlotAfter(QStringView line, QStringView keyword, QString &frameSlot)
{
    const qsizetype at = line.indexOf(keyword);
    if (at < 0)
        return false;
    qsizetype i = at + keyword.size();
    while (i < line.size() && isBlank(line[i]))
        ++i;
    const qsizetype start = i;
    while (i < line.size() && (isDigit(line[i]) || line[i] == u'/'))
        ++i;
    const QStringView found = line.sliced(start, i - start);
    if (found.count(u'/') != 1 || found.startsWith(u'/') || found.endsWith(u'/'))
        return false;
    frameSlot = found.toString();
    return true;
}

// A board's tables repeat the same numbers over and over (ONT numbers,
// temperatures, voltages, currents, most powers): a text met again shares
// the string made for it. A small table indexed by a quick hash of the text;
// a collision only costs a new string.
class CellPool
{
public:
    QString cell(QStringView text)
    {
        if (text == u"-")
            return {};
        std::size_t h = 0;
        for (QChar c : text)
            h = h * 31 + c.unicode();
        QString &slot = m_slots[(h ^ (h >> 7)) % m_slots.size()];
        if (slot != text)
            slot = text.toString();
        return slot;
    }

private:
    std::array<QString, 2048> m_slots;
};

struct Context
{
    QString frameSlot;
    QString port;
    QString ont; // the ONT of a single-ONT command, empty for "all"
    bool inTable = false;
    qsizetype detailRow = -1; // row of the single ONT being read
};

void readFrameSlot(QStringView line, Context &c)
{
    for (QStringView keyword : {QStringView(u"interface gpon"), QStringView(u"interface epon"),
                                QStringView(u"-if-gpon-"), QStringView(u"-if-epon-")}) {
        if (frameSlotAfter(line, keyword, c.frameSlot))
            return;
    }
}

// An echoed "display ont optical-info P all|ONT" command.
bool readCommand(QStringView line, Context &c)
{
    const qsizetype at = line.indexOf(u"optical-info");
    if (at < 0)
        return false;
    QStringView w[2];
    words(line.sliced(at + 12), w);
    c.port = isInteger(w[0]) ? w[0].toString() : QString();
    c.ont = isInteger(w[1]) ? w[1].toString() : QString();
    c.inTable = false;
    c.detailRow = -1;
    return true;
}

QString fspOf(const Context &c)
{
    if (c.frameSlot.isEmpty() && c.port.isEmpty())
        return {};
    return c.frameSlot + u'/' + c.port;
}

// "label : value" of the single-ONT detail; false for any other line.
bool readLabel(QStringView line, Context &c, OpticalReply &out)
{
    qsizetype colon = line.indexOf(u':');
    if (colon < 0)
        colon = line.indexOf(u'：');
    if (colon < 0)
        return false;
    const QStringView label = line.first(colon).trimmed();
    for (const OpticalLabel &l : opticalLabels()) {
        if (label != l.english && label != l.chinese)
            continue;
        if (c.detailRow < 0) {
            OpticalRow row;
            row.fsp = fspOf(c);
            row.ontId = c.ont;
            out.rows.append(row);
            out.single = true;
            c.detailRow = out.rows.size() - 1;
        }
        out.rows[c.detailRow].*l.field = reading(line.sliced(colon + 1).trimmed());
        return true;
    }
    return false;
}

} // namespace

OpticalReply parseOptical(const QString &reply)
{
    OpticalReply out;
    out.rows.reserve(reply.size() / 80); // table rows are about that long
    CellPool pool;
    Context c;
    QString fsp = fspOf(c);
    const QStringView text(reply);
    const qsizetype n = text.size();
    qsizetype from = 0;
    while (from < n) {
        qsizetype end = text.indexOf(u'\n', from);
        if (end < 0)
            end = n;
        QStringView line = text.sliced(from, end - from);
        from = end + 1;
        if (line.endsWith(u'\r'))
            line.chop(1);

        // Table rows first: they are nearly all of a long reply.
        if (c.inTable) {
            QStringView w[8];
            if (words(line, w) == 8 && isInteger(w[0])) {
                bool readings = true;
                for (int k = 1; k < 8 && readings; ++k)
                    readings = w[k] == u"-" || isNumber(w[k]);
                if (readings) {
                    out.rows.append(OpticalRow{fsp, pool.cell(w[0]), pool.cell(w[1]),
                                               pool.cell(w[2]), pool.cell(w[3]), pool.cell(w[4]),
                                               pool.cell(w[5]), pool.cell(w[6]), pool.cell(w[7])});
                    continue;
                }
            }
        }
        if (isDashedLine(line)) {
            c.inTable = true;
            continue;
        }
        const QString before = c.frameSlot;
        readFrameSlot(line, c);
        if (readCommand(line, c) || before != c.frameSlot)
            fsp = fspOf(c);
        readLabel(line, c, out);
    }
    return out;
}

} // namespace olt::replies
