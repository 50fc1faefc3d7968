#include "oltctl/ParseCommand.h"

#include "base/Gbk.h"
#include "oltctl/InputArgs.h"
#include "replies/CsvExport.h"
#include "replies/GridColumns.h"
#include "replies/OpticalParser.h"
#include "replies/OpticalStates.h"
#include "replies/ReplyParsers.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTextStream>

#include <initializer_list>

namespace olt::oltctl {

namespace {

using namespace olt::replies;

const char kUsage[] =
    "usage: oltctl parse ont-list|autofind|ont-version|board|optical [FILE|-] [--utf8]\n";

constexpr qsizetype kWindow = 256 * 1024;

const QStringList kKinds{QStringLiteral("ont-list"), QStringLiteral("autofind"),
                         QStringLiteral("ont-version"), QStringLiteral("board"),
                         QStringLiteral("optical")};

// CSV lines straight into one UTF-8 buffer, written out at the end (nothing
// is printed for input that turns out not to be text): the output is the
// only reader of the rows, so none of them is kept.
class CsvWriter
{
public:
    explicit CsvWriter(std::FILE *out)
        : m_out(out)
    {
        m_buffer.reserve(64 * 1024);
    }

    void line(std::initializer_list<QStringView> cells)
    {
        bool first = true;
        for (QStringView c : cells) {
            if (!first)
                m_buffer.append(',');
            first = false;
            cell(c);
        }
        m_buffer.append("\r\n", 2);
    }
    void line(const QStringList &cells)
    {
        bool first = true;
        for (const QString &c : cells) {
            if (!first)
                m_buffer.append(',');
            first = false;
            cell(c);
        }
        m_buffer.append("\r\n", 2);
    }

    bool flush()
    {
        const bool written = std::fwrite(m_buffer.constData(), 1, size_t(m_buffer.size()), m_out) ==
                             size_t(m_buffer.size());
        m_buffer.clear();
        return written;
    }

private:
    void cell(QStringView c)
    {
        bool quote = false;
        for (QChar ch : c) {
            const char16_t u = ch.unicode();
            if (u == u',' || u == u'"' || u == u'\r' || u == u'\n') {
                quote = true;
                break;
            }
        }
        // A formula-like cell is taken as text by spreadsheets with a ' before it.
        const bool guard = isFormulaLike(c);
        if (!quote) {
            if (guard)
                m_buffer.append('\'');
            text(c);
            return;
        }
        m_buffer.append('"');
        if (guard)
            m_buffer.append('\'');
        qsizetype from = 0;
        for (qsizetype at = c.indexOf(QLatin1Char('"')); at >= 0;
             at = c.indexOf(QLatin1Char('"'), from)) {
            text(c.sliced(from, at + 1 - from));
            m_buffer.append('"');
            from = at + 1;
        }
        text(c.sliced(from));
        m_buffer.append('"');
    }

    void text(QStringView t)
    {
        const qsizetype at = m_buffer.size();
        m_buffer.resize(at + t.size() * 3);
        char *end = m_encoder.appendToBuffer(m_buffer.data() + at, t);
        m_buffer.truncate(end - m_buffer.constData());
    }

    std::FILE *m_out;
    QByteArray m_buffer;
    QStringEncoder m_encoder{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless};
};

void writeRows(const QString &kind, const QString &text, CsvWriter &csv, bool header)
{
    if (kind == QLatin1String("ont-list")) {
        if (header)
            csv.line(headers(ontListColumns()));
        forEachOntRow(text, [&csv](const OntRow &o) {
            csv.line({o.fsp, o.ontId, o.serial, o.control, o.run, o.config, o.match, o.protect});
        });
    } else if (kind == QLatin1String("autofind")) {
        csv.line(headers(autoFoundColumns()));
        forEachAutoFoundRow(text, [&csv](const AutoFoundRow &a) {
            csv.line({a.number, a.fsp, a.snOrMac(), a.password, a.loid, a.checkCode, a.vendorId,
                      a.version, a.softwareVersion, a.equipmentId, a.autoFindTime});
        });
    } else if (kind == QLatin1String("ont-version")) {
        csv.line(headers(ontVersionColumns()));
        for (const QStringList &row : cellRows(parseOntVersions(text)))
            csv.line(row);
    } else if (kind == QLatin1String("optical")) {
        // The grid's columns; states by the default thresholds.
        csv.line(headers(opticalColumns()));
        const OpticalThresholds thresholds;
        for (const OpticalRow &row : parseOptical(text).rows)
            csv.line(cells(row) + QStringList{opticalStateText(opticalState(row, thresholds))});
    } else {
        csv.line({u"槽位", u"单板名称", u"状态", u"是否正常"});
        for (const BoardRow &b : parseBoards(text))
            csv.line({b.slotText, b.name, b.state, b.normal ? u"是" : u"否"});
    }
}

// The input's bytes: a file is mapped (its pages come from the page cache
// without a copy), standard input is read.
class Input
{
public:
    bool open(const QString &path, QString &error)
    {
        bool opened = false;
        if (path == QLatin1String("-"))
            opened = m_file.open(stdin, QIODevice::ReadOnly);
        else {
            m_file.setFileName(path);
            opened = m_file.open(QIODevice::ReadOnly);
        }
        if (!opened) {
            error = m_file.errorString();
            return false;
        }
        const qint64 size = m_file.isSequential() ? 0 : m_file.size();
        if (size > 0) {
            if (const uchar *mapped = m_file.map(0, size)) {
                m_bytes = QByteArrayView(mapped, qsizetype(size));
                return true;
            }
        }
        m_read = m_file.readAll();
        m_bytes = m_read;
        return true;
    }
    QByteArrayView bytes() const { return m_bytes; }

private:
    QFile m_file;
    QByteArray m_read;
    QByteArrayView m_bytes;
};

// GBK through the console's own decoder, which also tells whether the text is valid.
bool decodeGbk(QByteArrayView bytes, QString &text)
{
    std::optional<QString> decoded = base::fromGbkStrictly(bytes);
    text = decoded.value_or(QString());
    return decoded.has_value();
}

// Whether every line feed follows a carriage return.
bool crLfThroughout(QStringView text)
{
    for (qsizetype lf = text.indexOf(QLatin1Char('\n')); lf >= 0;
         lf = text.indexOf(QLatin1Char('\n'), lf + 1)) {
        if (lf == 0 || text[lf - 1] != QLatin1Char('\r'))
            return false;
    }
    return true;
}

} // namespace

int runParse(const QStringList &args, std::FILE *out, QTextStream &err)
{
    const std::optional<InputArgs> read = readInputArgs(args, "parse", kUsage, err);
    if (!read)
        return 2;
    const bool utf8 = read->utf8;
    const QStringList &words = read->words;
    if (words.isEmpty() || words.size() > 2) {
        err << kUsage;
        return 2;
    }
    const QString kind = words.at(0);
    const QString path = words.value(1, QStringLiteral("-"));
    if (!kKinds.contains(kind)) {
        err << "oltctl parse: unknown list \"" << kind << "\"\n" << kUsage;
        return 2;
    }

    Input input;
    QString error;
    if (!input.open(path, error)) {
        err << "oltctl parse: cannot read " << path << ": " << error << "\n";
        return 1;
    }

    // The ONT list's rows are single lines: its text is decoded and read a
    // window of whole lines at a time, so the whole text is never held (a
    // line feed byte is never part of a two-byte character). Other lists
    // are read whole.
    const bool byWindow = kind == QLatin1String("ont-list");
    const QByteArrayView bytes = input.bytes();
    CsvWriter csv(out);
    bool header = true;
    for (qsizetype from = 0; from < bytes.size() || (from == 0 && header);) {
        qsizetype to = bytes.size();
        if (byWindow && bytes.size() - from > kWindow) {
            const qsizetype lf = bytes.sliced(from + kWindow).indexOf('\n');
            if (lf >= 0)
                to = from + kWindow + lf + 1;
        }
        const QByteArrayView window = bytes.sliced(from, to - from);
        QString text;
        bool valid = true;
        if (utf8) {
            QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            text = decoder.decode(window);
            valid = !decoder.hasError();
        } else {
            valid = decodeGbk(window, text);
        }
        if (!valid) {
            err << "oltctl parse: " << path << " is not valid " << (utf8 ? "UTF-8" : "GBK")
                << " text" << (utf8 ? "" : " (use --utf8 for UTF-8 input)") << "\n";
            return 1;
        }
        if (from == 0 && text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        // The parsers read the OLT's CR LF lines; saved files may have LF
        // only. Text in CR LF throughout is left as it is.
        if (!crLfThroughout(text)) {
            text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
            text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
        }
        writeRows(kind, text, csv, header);
        header = false;
        from = to;
    }
    if (!csv.flush() || std::fflush(out) != 0) {
        err << "oltctl parse: cannot write the output\n";
        return 1;
    }
    return 0;
}

} // namespace olt::oltctl
