/*
 * Implements the classify subcommand. It reads a captured console session from a file or standard
 * input and cleans it as the console does. It decodes the text as GBK, or as UTF-8 with --utf8,
 * and runs the reply classifier over it. It prints one CSV row per command line with its outcome
 * and reason. The exit status is 2 for bad arguments, 1 for unreadable or undecodable input, and 0
 * otherwise.
 */
#include "oltctl/ClassifyCommand.h"

#include "base/Gbk.h"
#include "oltctl/InputArgs.h"
#include "replies/ChunkCleaner.h"
#include "replies/CsvExport.h"
#include "verdicts/ReplyClassifier.h"

#include <QFile>
#include <QStringDecoder>
#include <QTextStream>

namespace olt::oltctl {

namespace {

const char kUsage[] = "usage: oltctl classify [FILE|-] [--utf8]\n";

} // namespace

int runClassify(const QStringList &args, QTextStream &out, QTextStream &err)
{
    const std::optional<InputArgs> read = readInputArgs(args, "classify", kUsage, err);
    if (!read)
        return 2;
    const bool utf8 = read->utf8;
    const QStringList &words = read->words;
    if (words.size() > 1) {
        err << kUsage;
        return 2;
    }
    // With no file argument, or with "-", standard input is read.
    const QString path = words.value(0, QStringLiteral("-"));

    QFile file;
    bool opened = false;
    if (path == QLatin1String("-"))
        opened = file.open(stdin, QIODevice::ReadOnly);
    else {
        file.setFileName(path);
        opened = file.open(QIODevice::ReadOnly);
    }
    if (!opened) {
        err << "oltctl classify: cannot read " << path << ": " << file.errorString() << "\n";
        return 1;
    }

    // The same cleaning as the console's: control sequences and paging prompts go.
    replies::ChunkCleaner cleaner;
    QByteArray bytes = cleaner.feed(file.readAll()).bytes;
    bytes.replace(replies::ChunkCleaner::pagingPrompt(), QByteArray());

    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const std::optional<QString> decoded =
        utf8 ? std::optional<QString>(decoder.decode(bytes)) : base::fromGbkStrictly(bytes);
    // The decoder's error flag matters only on the UTF-8 path. On the GBK path the decoder is
    // unused and the optional alone decides.
    if (!decoded || decoder.hasError()) {
        err << "oltctl classify: " << path << " is not valid " << (utf8 ? "UTF-8" : "GBK")
            << " text" << (utf8 ? "" : " (use --utf8 for UTF-8 input)") << "\n";
        return 1;
    }
    QString text = *decoded;
    // A leading byte order mark is dropped so it does not become part of the first command.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);

    verdicts::ReplyClassifier classifier;
    classifier.feed(text);
    // The capture ends where it ends: an open line is taken as answered,
    // unless it stopped at a question.
    classifier.finish(verdicts::Outcome::Accepted);

    QList<QStringList> rows{
        {QStringLiteral("line"), QStringLiteral("outcome"), QStringLiteral("reason")}};
    for (const verdicts::LineVerdict &v : classifier.lines()) {
        // When a verdict carries no reason, its results joined with "; " fill the reason column
        // instead.
        const QString reason = v.reason.isEmpty() ? v.results.join(QStringLiteral("; ")) : v.reason;
        rows.append({v.command, verdicts::outcomeKey(v.outcome), reason});
    }
    out << QString::fromUtf8(replies::toCsv(rows, replies::CsvEncoding::Utf8));
    out.flush();
    return 0;
}

} // namespace olt::oltctl
