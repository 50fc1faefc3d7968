/*
 * Turns rows of strings into CSV bytes. Each cell is guarded against formula interpretation and
 * quoted when needed, each line ends with CR LF, and the text is encoded as the caller chooses.
 */
#include "replies/CsvExport.h"

#include "base/Gbk.h"

namespace olt::replies {

namespace {

bool isPlainNumber(QStringView cell)
{
    // An optional sign, then digits with at most one point: "-25.31" passes, while "-", "-." and
    // "1.2.3" fail.
    qsizetype i = 0;
    if (i < cell.size() && (cell[i] == u'-' || cell[i] == u'+'))
        ++i;
    bool digits = false;
    bool point = false;
    for (; i < cell.size(); ++i) {
        const char16_t c = cell[i].unicode();
        if (c >= u'0' && c <= u'9')
            digits = true;
        else if (c == u'.' && !point)
            point = true;
        else
            return false;
    }
    return digits;
}

QString csvCell(const QString &cell)
{
    // The guard goes on before quoting, so the prefix ends up inside the quotes: =A1,B becomes
    // "'=A1,B".
    const QString text = isFormulaLike(cell) ? QLatin1Char('\'') + cell : cell;
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

bool isFormulaLike(QStringView cell)
{
    if (cell.isEmpty())
        return false;
    // A leading "+" or "-" counts only when the cell is neither a plain number nor the lone "-":
    // "-x" gets the prefix, "-25.31" does not.
    switch (cell.front().unicode()) {
    case u'=':
    case u'@':
    case u'\t':
    case u'\r':
        return true;
    case u'+':
    case u'-':
        return cell != u"-" && !isPlainNumber(cell);
    default:
        return false;
    }
}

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
    // Plain UTF-8 is the Utf8 case, reached after the switch.
    return text.toUtf8();
}

} // namespace olt::replies
