// The record store: what handing a 32,768-row ONT list to it costs the
// window's thread, how long the writer takes over it and how many bytes a
// sighting row costs in SQLite, and how fast an SN is found among 1,000,000
// sightings, in the library and as a whole oltctl process.

#include "base/Gbk.h"
#include "replies/OntRowTable.h"
#include "store/Database.h"
#include "store/SightingTable.h"
#include "store/Store.h"
#include "support/Goals.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace olt;

namespace {

QString serialOf(int n)
{
    return QStringLiteral("48575443%1").arg(n, 8, 16, QLatin1Char('0')).toUpper();
}

// A listing of `rows` ONTs, 128 per port, as the parser gives it.
replies::OntRowTable ontList(int rows)
{
    replies::OntRowTable table;
    table.reserve(rows);
    for (int n = 0; n < rows; ++n) {
        table.append({QStringLiteral("0/%1/%2").arg(1 + n / 2048).arg((n / 128) % 16),
                      QString::number(n % 128), serialOf(n), QStringLiteral("激活"),
                      n % 7 ? QStringLiteral("在线") : QStringLiteral("离线"),
                      QStringLiteral("正常"), QStringLiteral("匹配"), QStringLiteral("否"),
                      QStringLiteral("room-%1").arg(n)});
    }
    return table;
}

store::StoreConfig sqliteAt(const QTemporaryDir &dir)
{
    store::StoreConfig config;
    config.sqlitePath = dir.filePath(QStringLiteral("console.db"));
    config.pendingPath = dir.filePath(QStringLiteral("pending.jsonl"));
    return config;
}

// The window's side: the list goes to the writer's thread as it is.
void BM_StoreHandOverOntList(benchmark::State &state)
{
    QTemporaryDir dir;
    store::Store store(sqliteAt(dir));
    const replies::OntRowTable rows = ontList(32768);
    const QDateTime at = QDateTime::currentDateTimeUtc();
    for (auto _ : state) {
        store.addOntList(rows, QStringLiteral("局端A"), at);
        state.PauseTiming();
        QSignalSpy written(&store, &store::Store::sightingsWritten);
        written.wait(30000);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StoreHandOverOntList)->Unit(benchmark::kMillisecond)->Iterations(5);

// The writer's side: 32,768 sightings and their latest rows, into SQLite.
void BM_StoreWriteOntListSightings(benchmark::State &state)
{
    const replies::OntRowTable rows = ontList(32768);
    const QDateTime at = QDateTime::currentDateTimeUtc();
    double bytesPerRow = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        {
            store::Database db(sqliteAt(dir), QStringLiteral("bench"));
            db.open();
            state.ResumeTiming();
            const QList<store::Sighting> sightings =
                store::Sighting::fromOntList(rows, QStringLiteral("局端A"), at);
            if (!store::appendSightings(db.db(), store::StoreKind::Sqlite, sightings).ok())
                state.SkipWithError("write failed");
            state.PauseTiming();
            QSqlQuery(db.db()).exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        }
        // The file holds the sightings, their indexes and the latest rows.
        bytesPerRow = double(QFileInfo(dir.filePath(QStringLiteral("console.db"))).size()) / 32768;
        state.ResumeTiming();
    }
    state.counters["bytes_per_row"] = bytesPerRow;
}
BENCHMARK(BM_StoreWriteOntListSightings)->Unit(benchmark::kMillisecond)->Iterations(3);

// A store of 1,000,000 sightings: 32 listings of 31,250 ONTs.
struct BigStore
{
    QTemporaryDir dir;
    store::StoreConfig config = sqliteAt(dir);
    BigStore()
    {
        store::Database db(config, QStringLiteral("big"));
        db.open();
        const replies::OntRowTable rows = ontList(31250);
        QDateTime at = QDateTime::currentDateTimeUtc().addDays(-40);
        for (int listing = 0; listing < 32; ++listing, at = at.addDays(1))
            store::appendSightings(db.db(), store::StoreKind::Sqlite,
                                   store::Sighting::fromOntList(rows, QStringLiteral("局端A"), at));
        QFile ini(dir.filePath(QStringLiteral("config.ini")));
        ini.open(QIODevice::WriteOnly);
        ini.write(base::toGbk(QStringLiteral("[数据库]\r\n类型=SQLite\r\n")));
    }
    static BigStore &get()
    {
        static BigStore store;
        return store;
    }
};

void BM_FindSerialIn1M(benchmark::State &state)
{
    BigStore &big = BigStore::get();
    store::Database db(big.config, QStringLiteral("find"));
    db.open();
    int n = 0;
    for (auto _ : state) {
        const store::SerialHistory found = store::findSerial(db.db(), store::StoreKind::Sqlite,
                                                             serialOf((n++ * 7919) % 31250), 50);
        if (found.history.size() != 32)
            state.SkipWithError("wrong history");
    }
    QSqlQuery(db.db()).exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    // A long history: the latest rows are there once, the sightings 32 times.
    state.counters["bytes_per_row"] =
        double(QFileInfo(big.config.sqlitePath).size()) / (32.0 * 31250);
}
BENCHMARK(BM_FindSerialIn1M)->Unit(benchmark::kMillisecond);

// The whole `oltctl find SN` process on that store, as a script would run it.
void BM_OltctlFindProcess(benchmark::State &state)
{
    BigStore &big = BigStore::get();
    for (auto _ : state) {
        QProcess p;
        p.start(QStringLiteral(OLTCTL_PATH),
                {QStringLiteral("find"), serialOf(12345), QStringLiteral("--dir"), big.dir.path()});
        if (!p.waitForFinished(30000) || p.exitCode() != 0)
            state.SkipWithError("oltctl find failed");
    }
}
BENCHMARK(BM_OltctlFindProcess)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return olt::bench::runWithGoals(
        argc, argv,
        {{"BM_StoreHandOverOntList", "", 0,
          "window thread: a 32,768-row ONT list handed to the store"},
         {"BM_StoreWriteOntListSightings", "", 0,
          "writer: 32,768 sightings into SQLite (bytes_per_row counter)"},
         {"BM_FindSerialIn1M", "", 0, "an SN's latest and history among 1,000,000 sightings"},
         {"BM_OltctlFindProcess", "", 0, "the whole oltctl find process on that store"}});
}
