/*
 * Parses the records options, opens the store through openStoreAt, then either checks the record
 * hash chain with verifyChain or reads the filtered rows with readRecords and prints them as a
 * table or UTF-8 CSV. Exit 2 covers wrong arguments and store errors, 1 a broken chain and 0
 * otherwise.
 */
#include "oltctl/RecordsCommand.h"

#include "oltctl/StoreAt.h"
#include "replies/CsvExport.h"
#include "store/RecordTable.h"

#include <QIODevice>
#include <QTextStream>

namespace olt::oltctl {

namespace {

const char kUsage[] =
    "usage: oltctl records [--since DATE] [--verdict refused|unknown|accepted] [--olt NAME] "
    "[--csv] [--dir DIR]\n"
    "       oltctl records verify [--dir DIR]\n";

// yyyy-MM-dd, optionally with a time of day, in local time.
QDateTime parseSince(const QString &text)
{
    // The formats are tried in order and the first that parses the whole text wins; text matching
    // none gives an invalid time, which the caller reports. For example "2026-12-01 08:00" fails
    // the first format and matches the second.
    for (const char *format : {"yyyy-MM-dd", "yyyy-MM-dd HH:mm", "yyyy-MM-ddTHH:mm",
                               "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss"}) {
        const QDateTime time = QDateTime::fromString(text, QLatin1String(format));
        if (time.isValid())
            return time;
    }
    return {};
}

} // namespace

int runRecords(const QStringList &args, QTextStream &out, QTextStream &err)
{
    bool verify = false;
    bool csv = false;
    QString dir;
    store::RecordFilter filter;
    for (int i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        const bool hasValue = i + 1 < args.size();
        // "verify" counts only as the first word; after it the listing options fail their !verify
        // test and fall to the usage branch, while --dir is taken in both forms.
        if (arg == QLatin1String("verify") && i == 0) {
            verify = true;
        } else if (arg == QLatin1String("--csv") && !verify) {
            csv = true;
        } else if (arg == QLatin1String("--dir") && hasValue) {
            dir = args.at(++i);
        } else if (arg == QLatin1String("--since") && hasValue && !verify) {
            // A repeated option overwrites the earlier value.
            filter.since = parseSince(args.at(++i));
            if (!filter.since.isValid()) {
                err << "oltctl records: --since takes a date such as 2026-12-01 or "
                       "\"2026-12-01 08:00\"\n";
                return 2;
            }
        } else if (arg == QLatin1String("--verdict") && hasValue && !verify) {
            // An empty key list from verdictKeysFor is taken to mean the word is not a known
            // verdict.
            filter.verdicts = store::verdictKeysFor(args.at(++i));
            if (filter.verdicts.isEmpty()) {
                err << "oltctl records: --verdict takes refused, unknown or accepted\n";
                return 2;
            }
        } else if (arg == QLatin1String("--olt") && hasValue && !verify) {
            filter.olt = args.at(++i);
        } else {
            err << kUsage;
            return 2;
        }
    }
    const std::unique_ptr<store::Database> database = openStoreAt(dir, "records", err);
    if (!database)
        return 2;
    const store::StoreKind kind = database->config().kind;

    store::DbError failed;
    if (verify) {
        const store::ChainCheck check = store::verifyChain(database->db(), kind, &failed);
        if (!failed.ok()) {
            err << "oltctl records: " << failed.text << "\n";
            return 2;
        }
        // A broken chain is not a store error: it goes to standard output with exit 1, while read
        // failures above go to err with exit 2.
        if (!check.intact) {
            out << "broken at record " << check.firstBroken << ": " << check.why << "\n";
            return 1;
        }
        out << "intact: " << check.rows << " records\n";
        return 0;
    }

    const QList<store::StoredRecord> rows =
        store::readRecords(database->db(), kind, filter, &failed);
    if (!failed.ok()) {
        err << "oltctl records: " << failed.text << "\n";
        return 2;
    }
    const auto timeOf = [](const store::StoredRecord &r) {
        return r.sentAt.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    };
    if (csv) {
        QList<QStringList> table = {
            {QStringLiteral("序号"), QStringLiteral("时间"), QStringLiteral("OLT"),
             QStringLiteral("地址"), QStringLiteral("用户"), QStringLiteral("操作"),
             QStringLiteral("对象"), QStringLiteral("结果"), QStringLiteral("命令")}};
        for (const store::StoredRecord &r : rows)
            table << QStringList{QString::number(r.seq),
                                 timeOf(r),
                                 r.olt,
                                 r.oltAddress,
                                 r.osUser,
                                 r.caption,
                                 r.target,
                                 r.verdictText,
                                 r.script};
        // The text stream is flushed before raw bytes go to its device, so nothing it buffered
        // lands after the CSV.
        out.flush();
        out.device()->write(replies::toCsv(table, replies::CsvEncoding::Utf8));
        return 0;
    }
    // The plain table shows fewer columns than the CSV: no address, user or command script.
    for (const store::StoredRecord &r : rows) {
        out << r.seq << "  " << timeOf(r) << "  " << r.olt << "  " << r.verdictText << "  "
            << r.caption << "  " << r.target << "\n";
    }
    return 0;
}

} // namespace olt::oltctl
