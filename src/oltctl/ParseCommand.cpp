#include "oltctl/ParseCommand.h"

#include "replies/CsvExport.h"
#include "replies/GridColumns.h"
#include "replies/OpticalParser.h"
#include "replies/OpticalStates.h"
#include "replies/ReplyParsers.h"

#include <QFile>
#include <QStringDecoder>
#include <QTextStream>

namespace olt::oltctl {

namespace {

using namespace olt::replies;

const char kUsage[] =
    "usage: oltctl parse ont-list|autofind|ont-version|board|optical [FILE|-] [--utf8]\n";

QList<QStringList> parseAs(const QString &kind, const QString &text, bool *known)
{
    *known = true;
    if (kind == QLatin1String("ont-list"))
        return QList<QStringList>{headers(ontListColumns())} + cellRows(parseOntList(text));
    if (kind == QLatin1String("autofind"))
        return QList<QStringList>{headers(autoFoundColumns())} + cellRows(parseAutoFound(text));
    if (kind == QLatin1String("ont-version"))
        return QList<QStringList>{headers(ontVersionColumns())} + cellRows(parseOntVersions(text));
    if (kind == QLatin1String("board")) {
        QList<QStringList> rows{{QStringLiteral("槽位"), QStringLiteral("单板名称"),
                                 QStringLiteral("状态"), QStringLiteral("是否正常")}};
        for (const BoardRow &b : parseBoards(text))
            rows << QStringList{b.slotText, b.name, b.state,
                                b.normal ? QStringLiteral("是") : QStringLiteral("否")};
        return rows;
    }
    if (kind == QLatin1String("optical")) {
        // The grid's columns; states by the default thresholds.
        const OpticalThresholds thresholds;
        QList<QStringList> rows{headers(opticalColumns())};
        for (const OpticalRow &row : parseOptical(text).rows)
            rows << cells(row) + QStringList{opticalStateText(opticalState(row, thresholds))};
        return rows;
    }
    *known = false;
    return {};
}

} // namespace

int runParse(const QStringList &args, QTextStream &out, QTextStream &err)
{
    bool utf8 = false;
    QStringList words;
    for (const QString &a : args) {
        if (a == QLatin1String("--utf8"))
            utf8 = true;
        else if (a.startsWith(QLatin1String("--"))) {
            err << "oltctl parse: unknown option " << a << "\n" << kUsage;
            return 2;
        } else
            words << a;
    }
    if (words.isEmpty() || words.size() > 2) {
        err << kUsage;
        return 2;
    }
    const QString kind = words.at(0);
    const QString path = words.value(1, QStringLiteral("-"));

    bool known = false;
    parseAs(kind, QString(), &known);
    if (!known) {
        err << "oltctl parse: unknown list \"" << kind << "\"\n" << kUsage;
        return 2;
    }

    QFile file;
    bool opened = false;
    if (path == QLatin1String("-"))
        opened = file.open(stdin, QIODevice::ReadOnly);
    else {
        file.setFileName(path);
        opened = file.open(QIODevice::ReadOnly);
    }
    if (!opened) {
        err << "oltctl parse: cannot read " << path << ": " << file.errorString() << "\n";
        return 1;
    }
    const QByteArray bytes = file.readAll();

    QStringDecoder decoder(utf8 ? "UTF-8" : "GBK", QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        err << "oltctl parse: " << path << " is not valid " << (utf8 ? "UTF-8" : "GBK") << " text"
            << (utf8 ? "" : " (use --utf8 for UTF-8 input)") << "\n";
        return 1;
    }
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // The parsers read the OLT's CR LF lines; saved files may have LF only.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));

    const QList<QStringList> rows = parseAs(kind, text, &known);
    out << QString::fromUtf8(toCsv(rows, CsvEncoding::Utf8));
    out.flush();
    return 0;
}

} // namespace olt::oltctl
