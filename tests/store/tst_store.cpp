// The store of operation records, on SQLite and on PostgreSQL: what goes in
// comes back, the schema grows from every earlier version, the hash chain
// shows a changed or removed row, and a store that stops taking records
// loses none of them.

#include "base/PasswordCodec.h"
#include "base/Settings.h"
#include "replies/OntRowTable.h"
#include "store/Database.h"
#include "store/RecordTable.h"
#include "store/SightingTable.h"
#include "store/Store.h"
#include "support/PgTestDatabase.h"
#include "verdicts/OperationRecord.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace olt;
using store::StoreKind;

// Registers StoreKind with Qt's meta-type system, which QTest::addColumn and QFETCH need before
// they can carry it as a data column.
Q_DECLARE_METATYPE(store::StoreKind)

namespace {

// A store of its own for one test: a file in a temporary folder, or a
// database of its own on the test server.
struct Place
{
    // Holds the SQLite file and, for both kinds, the pending file. QTemporaryDir deletes the
    // folder when the Place goes out of scope.
    QTemporaryDir dir;
    // Set only for PostgreSQL. PLACE tests this pointer to decide whether to call OLT_NEED_PG.
    std::unique_ptr<test::PgTestDatabase> pg;
    store::StoreConfig config;

    // For PostgreSQL the whole config comes from the test database. For SQLite only the kind and
    // file path are set, and the other fields keep their defaults.
    explicit Place(StoreKind kind)
    {
        if (kind == StoreKind::Postgres) {
            pg = std::make_unique<test::PgTestDatabase>();
            config = pg->config();
        } else {
            config.kind = StoreKind::Sqlite;
            config.sqlitePath = dir.filePath(QStringLiteral("console.db"));
        }
        // Set after either branch, so a PostgreSQL config taken from pg->config() also keeps its
        // pending file in the temporary folder.
        config.pendingPath = dir.filePath(QStringLiteral("console-pending.jsonl"));
    }
};

// Expands to a declaration followed by an if statement. Use it only as a statement inside a braced
// block, never as the body of an unbraced if or loop.
#define PLACE(name, kind)                                                                          \
    Place name(kind);                                                                              \
    if ((name).pg)                                                                                 \
        OLT_NEED_PG(*(name).pg);

// Builds record number n with a time on day 1 + n % 28 at minute n % 60. For example, n = 3 gives
// 08:03 on 4 December and n = 101 gives 08:41 on 18 December. A reason is set only for Refused, so
// the line's reason is empty for every other outcome.
store::StoredRecord sample(int n, verdicts::Outcome outcome = verdicts::Outcome::Accepted,
                           const QString &olt = QStringLiteral("局端A"))
{
    verdicts::OperationRecord record;
    record.time = QDateTime(QDate(2026, 12, 1 + n % 28), QTime(8, n % 60, 0));
    record.caption = QStringLiteral("ONT注册 %1").arg(n);
    record.target = QStringLiteral("0/1/3 ONT %1").arg(n);
    // Both %1 markers are filled by the one arg() call. The CRLF line ends and the embedded quotes
    // let recordsComeBackAsTheyWent check that the script survives storage byte for byte.
    record.script =
        QStringLiteral("interface gpon 0/1\r\nont add 3 %1 sn-auth \"4857544300000%1\"\r\n").arg(n);
    record.verdict = outcome;
    record.done = true;
    if (outcome == verdicts::Outcome::Refused)
        record.reason = QStringLiteral("失败: 序列码已经存在");
    verdicts::LineVerdict line;
    line.command = QStringLiteral("ont add 3 %1").arg(n);
    line.outcome = outcome;
    line.reason = record.reason;
    line.results = {QStringLiteral("ONT号 :%1").arg(n)};
    line.excerpt.append(QStringLiteral("  Number of ONTs that can be added: 1, success: 1"));
    line.excerpt.append(QStringLiteral("  PortID :3, ONTID :%1").arg(n));
    record.lines = {line};
    // The row carries the OLT name and two further strings alongside the operation. Its seq and
    // hash are only filled in once the row passes through appendRecords.
    return store::StoredRecord::fromOperation(record, olt, QStringLiteral("10.0.0.1:23"),
                                              QStringLiteral("operator"));
}

// A connection of the test's own, as another program would hold one.
struct Direct
{
    // Distinct connection names are given wherever two Directs or Stores are open at once, for
    // example "blocker" and "admin".
    store::Database db;
    explicit Direct(const store::StoreConfig &config,
                    const QString &name = QStringLiteral("direct"))
        : db(config, name)
    {
    }
    QSqlDatabase open()
    {
        // A failed open is only logged and the handle is still returned. The caller then sees the
        // failure through later asserts, not here.
        const store::DbError error = db.open();
        if (!error.ok())
            qWarning("open: %s", qPrintable(error.text));
        return db.db();
    }
    // Runs one statement on this Direct's own connection. On failure it logs the SQL together with
    // the driver's error text.
    bool exec(const QString &sql)
    {
        QSqlQuery q(db.db());
        if (q.exec(sql))
            return true;
        qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        return false;
    }
    qint64 count()
    {
        QSqlQuery q(db.db());
        // Returns -1 when the query fails or yields no row, so a QCOMPARE against a real count
        // fails instead of reading garbage.
        if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM operation_records")) || !q.next())
            return -1;
        return q.value(0).toLongLong();
    }
};

// Adds only the kind column. Each _data function then adds its own rows, and any further columns
// it adds follow kind in every row.
void addBackends()
{
    QTest::addColumn<StoreKind>("kind");
}

} // namespace

class TestStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // [数据库] as an operator writes it by hand.
    void settingsNameTheStore_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<StoreKind>("expected");
        // With no type written, fromSettings must fall back to SQLite.
        QTest::newRow("missing") << QString() << StoreKind::Sqlite;
        QTest::newRow("SQLite") << QStringLiteral("SQLite") << StoreKind::Sqlite;
        QTest::newRow("PostgreSQL") << QStringLiteral("PostgreSQL") << StoreKind::Postgres;
        // The type name is matched without regard to case.
        QTest::newRow("any case") << QStringLiteral("postgresql") << StoreKind::Postgres;
        QTest::newRow("off") << QStringLiteral("关闭") << StoreKind::None;
    }
    void settingsNameTheStore()
    {
        QFETCH(QString, kind);
        QFETCH(StoreKind, expected);
        QTemporaryDir dir;
        base::Settings settings(dir.path());
        if (!kind.isEmpty())
            QVERIFY(settings.write(QStringLiteral("数据库"), QStringLiteral("类型"), kind));
        // The password is written encoded, and fromSettings must hand back the plain text.
        QVERIFY(settings.write(QStringLiteral("数据库"), QStringLiteral("密码"),
                               base::password::encode(QStringLiteral("s3cret"))));
        const store::StoreConfig config = store::StoreConfig::fromSettings(settings);
        QCOMPARE(config.kind, expected);
        QCOMPARE(config.sqlitePath, QDir(dir.path()).filePath(QStringLiteral("console.db")));
        QCOMPARE(config.password, QStringLiteral("s3cret"));
        QCOMPARE(config.port, 5432);
        // where() is a description of the store that must not contain the password.
        QVERIFY(!config.where().contains(QStringLiteral("s3cret")));
    }

    void recordsComeBackAsTheyWent_data()
    {
        addBackends();
        QTest::newRow("SQLite") << StoreKind::Sqlite;
        QTest::newRow("PostgreSQL") << StoreKind::Postgres;
    }
    void recordsComeBackAsTheyWent()
    {
        QFETCH(StoreKind, kind);
        PLACE(place, kind);
        Direct direct(place.config);
        QSqlDatabase db = direct.open();
        QList<store::StoredRecord> records = {
            sample(1), sample(2, verdicts::Outcome::Refused),
            sample(3, verdicts::Outcome::NoAnswer, QStringLiteral("局端B"))};
        // The caption contains % and _, the SQL LIKE wildcards, for the text filter checks below.
        records[0].caption = QStringLiteral("删除ONT 100%_done");
        const store::DbError appended = store::appendRecords(db, kind, records);
        QVERIFY2(appended.ok(), qPrintable(appended.text));
        QCOMPARE(records[2].seq, 3);

        // An empty filter returns every row, in seq order.
        const QList<store::StoredRecord> all = store::readRecords(db, kind, {});
        QCOMPARE(all.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(all[i].seq, i + 1);
            QCOMPARE(all[i].sentAt, records[i].sentAt);
            QCOMPARE(all[i].script, records[i].script);
            QCOMPARE(all[i].hash, records[i].hash);
        }
        const verdicts::OperationRecord refused = all[1].toOperation();
        QCOMPARE(refused.verdict, verdicts::Outcome::Refused);
        // The verdict text joins a fixed prefix with the stored reason, so toOperation must
        // restore both the verdict and the reason.
        QCOMPARE(refused.verdictText(), QStringLiteral("OLT拒绝: 失败: 序列码已经存在"));
        QCOMPARE(refused.lines.size(), 1);
        QCOMPARE(refused.lines[0].excerpt.lines().last(), QStringLiteral("  PortID :3, ONTID :2"));
        QCOMPARE(refused.lines[0].results, QStringList{QStringLiteral("ONT号 :2")});

        // Collects the seq numbers the given filter returns, in returned order.
        const auto seqs = [&](const store::RecordFilter &filter) {
            QList<qint64> found;
            for (const store::StoredRecord &r : store::readRecords(db, kind, filter))
                found << r.seq;
            return found;
        };
        store::RecordFilter f;
        // verdictKeysFor turns a filter word into verdict keys. "unknown" must match the NoAnswer
        // record, seq 3.
        f.verdicts = store::verdictKeysFor(QStringLiteral("refused"));
        QCOMPARE(seqs(f), QList<qint64>{2});
        f.verdicts = store::verdictKeysFor(QStringLiteral("unknown"));
        QCOMPARE(seqs(f), QList<qint64>{3});
        f = {};
        f.olt = QStringLiteral("局端A");
        QCOMPARE(seqs(f), (QList<qint64>{1, 2}));
        // The text is matched as typed: % and _ are no wildcards, and case does not count.
        f = {};
        f.text = QStringLiteral("100%_DONE");
        QCOMPARE(seqs(f), QList<qint64>{1});
        // Taken literally, "1%" does not occur in "删除ONT 100%_done". As a LIKE pattern, % would
        // match it, so an empty result shows wildcards are escaped.
        f.text = QStringLiteral("1%");
        QCOMPARE(seqs(f), QList<qint64>{});
        // Likewise, a literal "100_" is absent, while _ as a wildcard would match "100%".
        f.text = QStringLiteral("100_");
        QCOMPARE(seqs(f), QList<qint64>{});
        f = {};
        // The lower time bound is inclusive: a bound equal to record 2's sentAt keeps records 2
        // and 3.
        f.since = records[1].sentAt;
        QCOMPARE(seqs(f), (QList<qint64>{2, 3}));
        f = {};
        // The limit keeps the newest rows, yet they come back in ascending seq order.
        f.limit = 2;
        QCOMPARE(seqs(f), (QList<qint64>{2, 3}));
    }

    void everyEarlierSchemaIsBroughtUpToDate_data()
    {
        addBackends();
        QTest::addColumn<int>("version");
        // One row per backend for every version from 0 up to kSchemaVersion − 1.
        for (int version = 0; version < store::Database::kSchemaVersion; ++version) {
            QTest::addRow("SQLite from %d", version) << StoreKind::Sqlite << version;
            QTest::addRow("PostgreSQL from %d", version) << StoreKind::Postgres << version;
        }
    }
    void everyEarlierSchemaIsBroughtUpToDate()
    {
        QFETCH(StoreKind, kind);
        QFETCH(int, version);
        PLACE(place, kind);
        {
            // What an earlier program left.
            store::Database earlier(place.config, QStringLiteral("earlier"));
            // A raw connection that bypasses Database::open, so migrate can stop at an earlier
            // version instead of going to the current one.
            QSqlDatabase db = QSqlDatabase::addDatabase(
                kind == StoreKind::Sqlite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL"),
                QStringLiteral("earlier-raw"));
            db.setDatabaseName(kind == StoreKind::Sqlite ? place.config.sqlitePath
                                                         : place.config.name);
            db.setHostName(place.config.host);
            db.setPort(place.config.port);
            db.setUserName(place.config.user);
            db.setPassword(place.config.password);
            QVERIFY(db.open());
            // Builds the schema only up to version, and schemaVersion must then report exactly
            // that.
            QVERIFY(store::Database::migrate(db, kind, version).ok());
            QCOMPARE(store::Database::schemaVersion(db), version);
            // The connection is closed and its last handle dropped at the brace before
            // removeDatabase. Qt warns if a connection is removed while a handle to it is still in
            // use.
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("earlier-raw"));
        // Opening through store::Database must upgrade whatever the earlier version left.
        Direct now(place.config);
        QSqlDatabase db = now.open();
        QCOMPARE(store::Database::schemaVersion(db), store::Database::kSchemaVersion);
        QList<store::StoredRecord> records = {sample(1)};
        QVERIFY(store::appendRecords(db, kind, records).ok());
        // One row counted shows the upgraded table accepts a normal write.
        QCOMPARE(now.count(), 1);
    }

    void aNewerSchemaIsLeftAlone()
    {
        PLACE(place, StoreKind::Sqlite);
        {
            // This opens the store at the current schema, then forces the stored version to 99.
            // The Direct is closed at the brace before the second connection opens.
            Direct direct(place.config);
            direct.open();
            QVERIFY(direct.exec(QStringLiteral("UPDATE schema_version SET version = 99")));
        }
        store::Database db(place.config, QStringLiteral("newer"));
        const store::DbError error = db.open();
        // open must refuse with TooNew and name the version it found, rather than migrating or
        // writing.
        QCOMPARE(error.fault, store::Fault::TooNew);
        QVERIFY(error.text.contains(QStringLiteral("99")));
    }

    void theChainShowsAChangedOrRemovedRow_data()
    {
        addBackends();
        QTest::addColumn<QString>("tamper");
        QTest::addColumn<qint64>("broken");
        QTest::addColumn<QString>("why");
        const char *kinds[] = {"SQLite", "PostgreSQL"};
        for (const char *name : kinds) {
            // The row name chooses the backend: "SQLite" maps to Sqlite, anything else to
            // Postgres.
            const StoreKind kind =
                QByteArray(name) == "SQLite" ? StoreKind::Sqlite : StoreKind::Postgres;
            QTest::addRow("%s, target changed", name)
                << kind << QStringLiteral("UPDATE operation_records SET target = 'x' WHERE seq = 3")
                << qint64(3) << QStringLiteral("改动");
            QTest::addRow("%s, verdict changed", name)
                << kind
                << QStringLiteral("UPDATE operation_records SET verdict = 'accepted', "
                                  "verdict_text = '已执行' WHERE seq = 2")
                << qint64(2) << QStringLiteral("改动");
            // With seq 2 gone, the break is reported at seq 3, the first row after the gap.
            QTest::addRow("%s, row removed", name)
                << kind << QStringLiteral("DELETE FROM operation_records WHERE seq = 2")
                << qint64(3) << QStringLiteral("缺少");
            // A row changed and given a hash that fits it no longer fits the next.
            QTest::addRow("%s, row changed and rehashed", name)
                << kind
                << QStringLiteral("UPDATE operation_records SET hash = 'forged' WHERE seq = 3")
                << qint64(3) << QStringLiteral("改动");
        }
    }
    void theChainShowsAChangedOrRemovedRow()
    {
        QFETCH(StoreKind, kind);
        QFETCH(QString, tamper);
        QFETCH(qint64, broken);
        QFETCH(QString, why);
        PLACE(place, kind);
        Direct direct(place.config);
        QSqlDatabase db = direct.open();
        QList<store::StoredRecord> records;
        for (int n = 1; n <= 5; ++n)
            records << sample(n, n == 2 ? verdicts::Outcome::Refused : verdicts::Outcome::Accepted);
        QVERIFY(store::appendRecords(db, kind, records).ok());
        // Before tampering, the chain must be intact and cover all five rows.
        store::ChainCheck check = store::verifyChain(db, kind);
        QVERIFY(check.intact);
        QCOMPARE(check.rows, 5);

        QVERIFY(direct.exec(tamper));
        check = store::verifyChain(db, kind);
        QVERIFY(!check.intact);
        QCOMPARE(check.firstBroken, broken);
        // The expected word must appear in the reason. On failure the whole reason is printed.
        QVERIFY2(check.why.contains(why), qPrintable(check.why));
    }

    void aRehashedRowBreaksTheNext()
    {
        PLACE(place, StoreKind::Sqlite);
        Direct direct(place.config);
        QSqlDatabase db = direct.open();
        QList<store::StoredRecord> records = {sample(1), sample(2), sample(3)};
        QVERIFY(store::appendRecords(db, StoreKind::Sqlite, records).ok());
        // The copy takes record 2's filled-in seq and hash from appendRecords.
        store::StoredRecord forged = records[1];
        forged.target = QStringLiteral("0/1/3 ONT 99");
        // The hash is recomputed for the altered copy, so row 2 checks out against its own
        // content. The break can only show at seq 3, where the link to row 2 no longer fits.
        forged.hash = forged.computeHash();
        QSqlQuery q(db);
        q.prepare(
            QStringLiteral("UPDATE operation_records SET target = ?, hash = ? WHERE seq = 2"));
        q.addBindValue(forged.target);
        q.addBindValue(forged.hash);
        QVERIFY(q.exec());
        const store::ChainCheck check = store::verifyChain(db, StoreKind::Sqlite);
        QCOMPARE(check.firstBroken, 3);
        QVERIFY(check.why.contains(QStringLiteral("接不上")));
    }

    void twoWritersShareOneChain_data()
    {
        addBackends();
        QTest::newRow("SQLite") << StoreKind::Sqlite;
        QTest::newRow("PostgreSQL") << StoreKind::Postgres;
    }
    void twoWritersShareOneChain()
    {
        QFETCH(StoreKind, kind);
        PLACE(place, kind);
        // Two Stores over the same config, each adding ten records in turn with the other, so
        // their writes can interleave.
        store::Store a(place.config);
        store::Store b(place.config);
        QSignalSpy wroteA(&a, &store::Store::written);
        QSignalSpy wroteB(&b, &store::Store::written);
        QSignalSpy faults(&a, &store::Store::faultRaised);
        for (int n = 1; n <= 10; ++n) {
            a.add(sample(n, verdicts::Outcome::Accepted, QStringLiteral("局端A")));
            b.add(sample(100 + n, verdicts::Outcome::Accepted, QStringLiteral("局端B")));
        }
        // Sums the first argument of every written emission, since one emission can report several
        // records.
        const auto total = [](const QSignalSpy &spy) {
            int n = 0;
            for (const QList<QVariant> &args : spy)
                n += args.at(0).toInt();
            return n;
        };
        // Waits up to 20 s for each store to report all ten records written.
        QTRY_COMPARE_WITH_TIMEOUT(total(wroteA), 10, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(total(wroteB), 10, 20000);
        QCOMPARE(faults.size(), 0);
        // Each sees what the other wrote.
        store::RecordFilter ofB;
        ofB.olt = QStringLiteral("局端B");
        store::RecordFilter ofA;
        ofA.olt = QStringLiteral("局端A");
        QCOMPARE(a.read(ofB).size(), 10);
        QCOMPARE(b.read(ofA).size(), 10);
        Direct direct(place.config);
        // One intact chain of 20 rows shows the two writers linked their rows into a single
        // sequence.
        const store::ChainCheck check = store::verifyChain(direct.open(), kind);
        QVERIFY2(check.intact, qPrintable(check.why));
        QCOMPARE(check.rows, 20);
    }

    // A store that stops taking records: they wait, the operator hears of
    // it once, and they are all written when it comes back.
    void recordsWaitUntilTheStoreComesBack_data()
    {
        addBackends();
        QTest::newRow("SQLite, locked by another program") << StoreKind::Sqlite;
        QTest::newRow("PostgreSQL, database not there yet") << StoreKind::Postgres;
    }
    void recordsWaitUntilTheStoreComesBack()
    {
        QFETCH(StoreKind, kind);
        PLACE(place, kind);
        store::StoreConfig config = place.config;
        Direct direct(place.config, QStringLiteral("blocker"));
        if (kind == StoreKind::Sqlite) {
            direct.open();
            // The blocker holds an exclusive transaction, which keeps the store from writing to
            // the SQLite file until COMMIT.
            QVERIFY(direct.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        } else {
            config.name += QStringLiteral("_later");
        }
        auto s = std::make_unique<store::Store>(config);
        s->setRetryInterval(200);
        QSignalSpy faults(s.get(), &store::Store::faultRaised);
        QSignalSpy recovered(s.get(), &store::Store::recovered);
        s->add(sample(1));
        s->add(sample(2));
        // After the first failed write, exactly one fault is raised, and its text begins with the
        // expected prefix.
        QTRY_COMPARE_WITH_TIMEOUT(faults.size(), 1, 15000);
        QVERIFY(
            faults.at(0).at(0).toString().startsWith(QStringLiteral("操作记录未能写入数据库：")));
        // Added during the outage, this record joins the two already waiting.
        s->add(sample(3));
        QTest::qWait(800); // several retries, all failing
        // Repeated failures raise no further fault and no recovery.
        QCOMPARE(faults.size(), 1);
        QCOMPARE(recovered.size(), 0);

        if (kind == StoreKind::Sqlite) {
            QVERIFY(direct.exec(QStringLiteral("COMMIT")));
        } else {
            Direct admin(place.config, QStringLiteral("admin"));
            admin.open();
            // The name is appended unquoted, so it must be a valid SQL identifier.
            QVERIFY(admin.exec(QStringLiteral("CREATE DATABASE ") + config.name));
        }
        QTRY_COMPARE_WITH_TIMEOUT(recovered.size(), 1, 15000);
        // The recovery message counts every record that waited: two from before the fault and one
        // added during it.
        QCOMPARE(recovered.at(0).at(0).toString(),
                 QStringLiteral("数据库已恢复，补写了 3 条操作记录"));
        const QList<store::StoredRecord> rows = s->read({});
        QCOMPARE(rows.size(), 3);
        // The last row is record 3, so the waiting records were written in the order they were
        // added.
        QCOMPARE(rows.last().caption, QStringLiteral("ONT注册 3"));
        // The store is destroyed first so its connection closes before the database is dropped.
        // WITH (FORCE) ends any sessions still open on it.
        s.reset();
        if (kind == StoreKind::Postgres) {
            Direct admin(place.config, QStringLiteral("admin2"));
            admin.open();
            admin.exec(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(config.name));
        }
    }

    void aDamagedFileIsSetAsideAndANewOneStarted()
    {
        PLACE(place, StoreKind::Sqlite);
        // 35 bytes repeated 200 times gives 7000 bytes that are not an SQLite file.
        const QByteArray garbage = QByteArray("this is not a database file at all ").repeated(200);
        {
            QFile f(place.config.sqlitePath);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(garbage);
        }
        store::Store s(place.config);
        QSignalSpy notices(&s, &store::Store::notice);
        QSignalSpy written(&s, &store::Store::written);
        s.add(sample(1));
        // The first add must still be written, into a new file.
        QTRY_COMPARE_WITH_TIMEOUT(written.size(), 1, 10000);
        // Exactly one notice is expected, the one naming where the damaged file went.
        QCOMPARE(notices.size(), 1);
        const QString text = notices.at(0).at(0).toString();
        // Captures the path between the marker and the full-width comma. fromNativeSeparators
        // turns a path with backslashes into one QFile can open.
        const QRegularExpression aside(QStringLiteral("另存为 (\\S+)，"));
        const QRegularExpressionMatch m = aside.match(text);
        QVERIFY2(m.hasMatch(), qPrintable(text));
        QFile old(QDir::fromNativeSeparators(m.captured(1)));
        QVERIFY(old.open(QIODevice::ReadOnly));
        // The set-aside file must hold the damaged bytes unchanged.
        QCOMPARE(old.readAll(), garbage);
        QCOMPARE(s.read({}).size(), 1);
    }

    void recordsStillWaitingAtCloseAreWrittenNextRun()
    {
        PLACE(place, StoreKind::Sqlite);
        Direct direct(place.config, QStringLiteral("blocker"));
        direct.open();
        QVERIFY(direct.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        {
            store::Store s(place.config);
            QSignalSpy faults(&s, &store::Store::faultRaised);
            s.add(sample(1));
            s.add(sample(2, verdicts::Outcome::Refused));
            QTRY_COMPARE_WITH_TIMEOUT(faults.size(), 1, 15000);
        }
        QVERIFY(QFile::exists(place.config.pendingPath));
        QVERIFY(direct.exec(QStringLiteral("COMMIT")));
        store::Store next(place.config);
        QSignalSpy written(&next, &store::Store::written);
        // A new store over the same config, started once the lock is released, must first write
        // what the pending file holds.
        next.add(sample(3));
        // The first written signal may cover only part of the work, so the next line waits until
        // all three rows are present.
        QTRY_VERIFY_WITH_TIMEOUT(!written.isEmpty(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(next.read({}).size(), 3, 10000);
        const QList<store::StoredRecord> rows = next.read({});
        // Record 2's refused verdict survives the pending file, and the rows keep their order: the
        // two from the earlier run come before record 3.
        QCOMPARE(rows[1].verdict, QStringLiteral("refused"));
        QCOMPARE(rows[2].caption, QStringLiteral("ONT注册 3"));
        // The pending file is removed once its records are in the store.
        QVERIFY(!QFile::exists(place.config.pendingPath));
    }

    // The listings and readings handed to the store come back as sightings:
    // where an SN was last seen on each OLT, its history, an ONT's readings.
    void sightingsAndReadingsComeBack_data()
    {
        addBackends();
        QTest::newRow("SQLite") << StoreKind::Sqlite;
        QTest::newRow("PostgreSQL") << StoreKind::Postgres;
    }
    void sightingsAndReadingsComeBack()
    {
        QFETCH(StoreKind, kind);
        PLACE(place, kind);
        const QString sn = QStringLiteral("485754430A1B2C3D");
        // Sightings keep whole seconds.
        const QDateTime t0 =
            QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch() - 3600, Qt::UTC);
        const replies::OntRowTable list = {
            {QStringLiteral("0/1/3"), QStringLiteral("5"), sn, QStringLiteral("active"),
             QStringLiteral("online"), QStringLiteral("normal"), QStringLiteral("match"),
             QStringLiteral("no"), QStringLiteral("room-101")},
            {QStringLiteral("0/1/3"), QStringLiteral("6"), QStringLiteral("4857544300000006"),
             QStringLiteral("active"), QStringLiteral("offline"), QStringLiteral("initial"),
             QStringLiteral("initial"), QStringLiteral("no"), QString()}};
        replies::AutoFoundRow found;
        found.fsp = QStringLiteral("0/2/0");
        // The serial carries text in parentheses after the SN, yet findSerial by the bare SN must
        // still find this sighting.
        found.serial = sn + QStringLiteral(" (HWTC-0A1B2C3D)");
        found.equipmentId = QStringLiteral("HG8245H");
        replies::OntVersionRow version{QStringLiteral("0/1/3"),         QStringLiteral("5"),
                                       QStringLiteral("HWTC"),          QStringLiteral("HG8245H"),
                                       QStringLiteral("V3R017C10S120"), QString()};
        replies::OpticalRow reading;
        reading.fsp = QStringLiteral("0/1/3");
        reading.ontId = QStringLiteral("5");
        reading.rxPower = QStringLiteral("-21.52");
        reading.txPower = QStringLiteral("2.10");
        reading.oltRxPower = QStringLiteral("-24.30");
        // A reading the OLT gave as "-": no number, and none made up.
        replies::OpticalRow unread = reading;
        unread.rxPower.clear();
        unread.oltRxPower.clear();
        unread.txPower = QStringLiteral("2.11");
        {
            store::Store s(place.config);
            QSignalSpy written(&s, &store::Store::sightingsWritten);
            s.addOntList(list, QStringLiteral("局端A"), t0);
            s.addVersions({version}, QStringLiteral("局端A"), t0.addSecs(60));
            s.addReadings({reading}, QStringLiteral("局端A"), t0.addSecs(60));
            s.addReadings({unread}, QStringLiteral("局端A"), t0.addSecs(120));
            s.addAutoFound({found}, QStringLiteral("局端A"), t0.addSecs(600));
            // Adds both arguments of every sightingsWritten emission. The target of 6 equals 2
            // list rows + 1 version + 2 readings + 1 auto-found row handed in above.
            const auto total = [&written] {
                int n = 0;
                for (const QList<QVariant> &args : written)
                    n += args.at(0).toInt() + args.at(1).toInt();
                return n;
            };
            QTRY_COMPARE_WITH_TIMEOUT(total(), 6, 10000);
            // Readings for ONT 5 on 0/1/3 from t0 on: the two readings, in time order.
            const QList<store::OpticalReading> readings = s.readings(
                QStringLiteral("局端A"), QStringLiteral("0/1/3"), QStringLiteral("5"), t0);
            QCOMPARE(readings.size(), 2);
            QCOMPARE(readings[0].ontRx, std::optional<double>(-21.52));
            QCOMPARE(readings[0].oltRx, std::optional<double>(-24.30));
            // A blank field comes back as an empty optional, not as zero.
            QCOMPARE(readings[1].ontRx, std::optional<double>());
            QCOMPARE(readings[1].at, t0.addSecs(120));
        }
        Direct direct(place.config);
        QSqlDatabase db = direct.open();
        const store::SerialHistory history = store::findSerial(db, kind, sn, 10);
        // Moved to another port and found there unregistered: that is where it is now.
        QCOMPARE(history.latest.size(), 1);
        QCOMPARE(history.latest[0].kind, store::Sighting::Kind::AutoFound);
        QCOMPARE(history.latest[0].fsp, QStringLiteral("0/2/0"));
        // The history has three entries. Index 2 is the list sighting at t0 and index 1 the
        // version at t0 + 60, so it runs newest first, and the readings are not part of it.
        QCOMPARE(history.history.size(), 3);
        QCOMPARE(history.history[1].kind, store::Sighting::Kind::Version);
        // The version detail joins the three version fields with spaces.
        QCOMPARE(history.history[1].detail, QStringLiteral("HWTC HG8245H V3R017C10S120"));
        QCOMPARE(history.history[2].description, QStringLiteral("room-101"));
        QCOMPARE(history.history[2].runState, QStringLiteral("online"));
        QCOMPARE(history.history[2].seenAt, t0);

        // Past their keeping time the sightings go; where it is now stays.
        QVERIFY(store::purgeOlderThan(db, kind, t0.addDays(2), 1, 1).ok());
        const store::SerialHistory kept = store::findSerial(db, kind, sn, 10);
        QCOMPARE(kept.history.size(), 0);
        // Even after the purge, the latest entry for the SN is kept.
        QCOMPARE(kept.latest.size(), 1);
        QCOMPARE(store::readReadings(db, kind, QStringLiteral("局端A"), QStringLiteral("0/1/3"),
                                     QStringLiteral("5"), t0)
                     .size(),
                 0);
    }
};

// Runs the tests under a QCoreApplication without a GUI. The event loop it provides lets the QTRY
// macros, qWait and the signal spies see the stores' signals.
QTEST_GUILESS_MAIN(TestStore)
#include "tst_store.moc"
