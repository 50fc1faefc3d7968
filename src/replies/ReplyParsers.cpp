#include "replies/ReplyParsers.h"

#include <QRegularExpression>
#include <QStringTokenizer>

namespace olt::replies {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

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

FspParts splitFsp(const QString &fsp)
{
    const qsizetype slash = fsp.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return {QString(), fsp};
    return {fsp.left(slash), fsp.mid(slash + 1)};
}

QStringList tableCells(const QString &line)
{
    // Only a real F/S/P field is compacted; any other line is split as it is.
    static const QRegularExpression fspField(QStringLiteral("^[0-9]+/[0-9]+/[0-9]+$"));
    QString work = line;
    const QString head = line.left(8);
    const QString compact = withoutSpaces(head);
    if (compact != head && fspField.match(compact).hasMatch())
        work.replace(head, compact);
    return work.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

QList<OntRow> parseOntList(const QString &reply)
{
    QList<OntRow> rows;
    const QString filter = QStringLiteral("激活");
    for (QStringView line : QStringTokenizer(reply, kCrLf)) {
        if (!line.contains(filter))
            continue;
        QStringList c = tableCells(line.toString());
        c.resize(8);
        rows.emplaceBack(OntRow{std::move(c[0]), std::move(c[1]), std::move(c[2]), std::move(c[3]),
                                std::move(c[4]), std::move(c[5]), std::move(c[6]), std::move(c[7])});
    }
    return rows;
}

QList<OntVersionRow> parseOntVersions(const QString &reply)
{
    QList<OntVersionRow> rows;
    const QString filter = QStringLiteral("0/");
    for (QStringView line : QStringTokenizer(reply, kCrLf)) {
        if (!line.contains(filter))
            continue;
        QStringList c = tableCells(line.toString());
        c.resize(6);
        rows.emplaceBack(OntVersionRow{std::move(c[0]), std::move(c[1]), std::move(c[2]),
                                       std::move(c[3]), std::move(c[4]), std::move(c[5])});
    }
    return rows;
}

QList<AutoFoundRow> parseAutoFound(const QString &reply)
{
    QString text = reply;
    text.remove(QLatin1Char(':'));

    // Blocks end at the dashed separator lines only; a field whose value is
    // "-" also ends in "-\r\n" and must stay inside its block.
    QStringList blocks;
    QString block;
    for (const QString &line : text.split(kCrLf)) {
        if (isSeparatorLine(line)) {
            blocks.append(block);
            block.clear();
            continue;
        }
        block += line;
        block += kCrLf;
    }
    blocks.append(block);

    QList<AutoFoundRow> rows;
    const QString numberLabel = QStringLiteral("序列号");
    for (const QString &b : std::as_const(blocks)) {
        if (!b.contains(numberLabel))
            continue;
        auto field = [&b](const QString &label) {
            return withoutSpaces(textBetween(b, label, kCrLf));
        };
        AutoFoundRow row;
        row.number = field(numberLabel);
        row.fsp = field(QStringLiteral("框/槽/端口"));
        row.snOrMac = field(QStringLiteral("ONT SN"));
        if (row.snOrMac.isEmpty())
            row.snOrMac = field(QStringLiteral("ONT MAC"));
        row.password = field(QStringLiteral("密码"));
        row.loid = field(QStringLiteral("逻辑标识"));
        row.checkCode = field(QStringLiteral("校验码"));
        row.vendorId = field(QStringLiteral("生产厂商ID"));
        row.version = field(QStringLiteral("ONT版本"));
        row.softwareVersion = field(QStringLiteral("ONT软件版本"));
        row.equipmentId = field(QStringLiteral("ONT设备ID"));
        if (row.equipmentId.isEmpty())
            row.equipmentId = field(QStringLiteral("ONT型号"));
        row.autoFindTime = field(QStringLiteral("ONT自动发现时间"));
        rows.append(row);
    }
    return rows;
}

QString firstAutoFoundIdentity(const QString &reply, int technology)
{
    const QString label = technology == 1 ? QStringLiteral("ONT SN") : QStringLiteral("ONT MAC");
    QString value = withoutSpaces(textBetween(reply, label, kCrLf));
    value.remove(QLatin1Char(':'));
    value = withoutSpaces(value);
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
