/*
 * Looks up an ONT's serial or MAC in the sighting store and prints its latest sightings, then its
 * history, one line each. Arguments are parsed first, then the store is opened through
 * openStoreAt, then up to three spellings of the serial are tried in turn until one gives any
 * sighting.
 */
#include "oltctl/FindCommand.h"

#include "oltctl/StoreAt.h"
#include "store/SightingTable.h"

#include <QTextStream>

namespace olt::oltctl {

namespace {

const char kUsage[] = "usage: oltctl find SN [--limit N] [--dir DIR]\n";

// One sighting as cells joined by two blanks: local time, OLT, kind, the F/S/P with " ONT n" when
// there is an ONT number, then whichever of run state, config state, description and detail are
// not empty.
QString line(const store::Sighting &s)
{
    QStringList cells{s.seenAt.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), s.olt,
                      store::Sighting::kindText(s.kind),
                      s.ontId.isEmpty() ? s.fsp : s.fsp + QStringLiteral(" ONT ") + s.ontId};
    for (const QString &more : {s.runState, s.configState, s.description, s.detail}) {
        if (!more.isEmpty())
            cells << more;
    }
    return cells.join(QStringLiteral("  "));
}

} // namespace

int runFind(const QStringList &args, QTextStream &out, QTextStream &err)
{
    QString serial;
    QString dir;
    int limit = 50;
    // Options may come in any order. The first word not starting with '-' is the serial; a second
    // such word, an option missing its value, or a limit that is not a number or is below one
    // gives the usage and exit 2.
    for (int i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        bool ok = true;
        if (arg == QLatin1String("--dir") && i + 1 < args.size())
            dir = args.at(++i);
        else if (arg == QLatin1String("--limit") && i + 1 < args.size())
            limit = args.at(++i).toInt(&ok);
        else if (!arg.startsWith(u'-') && serial.isEmpty())
            serial = arg.trimmed();
        else
            ok = false;
        if (!ok || limit < 1) {
            err << kUsage;
            return 2;
        }
    }
    if (serial.isEmpty()) {
        err << kUsage;
        return 2;
    }
    const std::unique_ptr<store::Database> database = openStoreAt(dir, "find", err);
    if (!database)
        return 2;
    // As typed, else as the OLT prints SNs (upper case) or MACs (lower case).
    store::SerialHistory found;
    // A form that finds nothing moves on to the next, while a store error stops at once with exit
    // 2.
    for (const QString &form : {serial, serial.toUpper(), serial.toLower()}) {
        store::DbError failed;
        found = store::findSerial(database->db(), database->config().kind, form, limit, &failed);
        if (!failed.ok()) {
            err << "oltctl find: " << failed.text << "\n";
            return 2;
        }
        if (!found.latest.isEmpty() || !found.history.isEmpty())
            break;
    }
    if (found.latest.isEmpty() && found.history.isEmpty()) {
        out << serial << ": never seen\n";
        return 1;
    }
    out << "latest:\n";
    for (const store::Sighting &s : found.latest)
        out << "  " << line(s) << "\n";
    out << "history:\n";
    for (const store::Sighting &s : found.history)
        out << "  " << line(s) << "\n";
    return 0;
}

} // namespace olt::oltctl
