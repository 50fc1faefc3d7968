#include "replies/CsvExport.h"

#include "base/Gbk.h"

namespace olt::replies {

namespace {

QString csvCell(const QString &cell)
{
    if (!cell.contains(QLatin1Char(',')) && !cell.contains(QLatin1Char('"')) &&
        !cell.contains(QLatin1Char('\r')) && !cell.contains(QLatin1Char('\n')))
        return cell;
    QString quoted = cell;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

QString csvLine(const QStringList &cells)
{
    QStringList out;
    out.reserve(cells.size());
    for (const QString &c : cells)
        out << csvCell(c);
    return out.join(QLatin1Char(',')) + QStringLiteral("\r\n");
}

QByteArray toCsv(const QList<QStringList> &rows, CsvEncoding encoding)
{
    QString text;
    for (const QStringList &row : rows)
        text += csvLine(row);
    switch (encoding) {
    case CsvEncoding::Gbk:
        return base::toGbk(text);
    case CsvEncoding::Utf8Bom:
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    case CsvEncoding::Utf8:
        break;
    }
    return text.toUtf8();
}

} // namespace olt::replies
