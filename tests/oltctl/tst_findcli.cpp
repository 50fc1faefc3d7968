// oltctl find: where an SN was last seen, and its sightings.

#include "OltctlRun.h"
#include "base/Gbk.h"
#include "store/Database.h"
#include "store/SightingTable.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>
#include <QTest>

using namespace olt;
using olt::test::runOltctl;

class TestFindCli : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private Q_SLOTS:
    // Runs once before the tests. It writes a GBK config.ini that selects SQLite and fills
    // console.db in the same directory, which the tool is pointed at with --dir.
    void initTestCase()
    {
        test::writeFile(m_dir.filePath(QStringLiteral("config.ini")),
                        base::toGbk(QStringLiteral("[数据库]\r\n类型=SQLite\r\n")));
        store::StoreConfig config;
        config.sqlitePath = m_dir.filePath(QStringLiteral("console.db"));
        store::Database db(config, QStringLiteral("fill"));
        QVERIFY(db.open().ok());
        const QDateTime t0(QDate(2026, 12, 1), QTime(9, 0));
        store::Sighting listed;
        listed.seenAt = t0;
        listed.olt = QStringLiteral("局端A");
        listed.fsp = QStringLiteral("0/1/3");
        listed.ontId = QStringLiteral("5");
        listed.serial = QStringLiteral("485754430A1B2C3D");
        listed.runState = QStringLiteral("online");
        listed.description = QStringLiteral("room-101");
        // The second sighting copies the first, so the serial, run state and description carry
        // over. Only the time (three days later), OLT, port and ONT id change.
        store::Sighting moved = listed;
        moved.seenAt = t0.addDays(3);
        moved.olt = QStringLiteral("局端B");
        moved.fsp = QStringLiteral("0/2/7");
        moved.ontId = QStringLiteral("1");
        // Both sightings are appended in one call, and the call must report success before any
        // test runs.
        QVERIFY(store::appendSightings(db.db(), config.kind, {listed, moved}).ok());
    }

    void findsWhereAndWhenAnOntWasSeen_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("as printed") << QStringLiteral("485754430A1B2C3D");
        // A lower-case serial must match the stored upper-case one.
        QTest::newRow("lower case") << QStringLiteral("485754430a1b2c3d");
    }
    void findsWhereAndWhenAnOntWasSeen()
    {
        QFETCH(QString, typed);
        const test::OltctlRun run =
            runOltctl({QStringLiteral("find"), typed, QStringLiteral("--dir"), m_dir.path()});
        QCOMPARE(run.exitCode, 0);
        // The tool ends lines with LF only. Empty parts are skipped, so the count covers printed
        // lines alone.
        const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
        // Six lines: the "latest:" heading, one line per OLT, the "history:" heading, and one line
        // per sighting.
        QCOMPARE(lines.size(), 6);
        QCOMPARE(lines[0], QStringLiteral("latest:"));
        // Seen on two OLTs: the newest first.
        QVERIFY2(lines[1].contains(QStringLiteral("局端B  ONT列表  0/2/7 ONT 1  online")),
                 qPrintable(run.out));
        // The older OLT's line carries the description room-101 after the run state.
        QVERIFY(lines[2].contains(QStringLiteral("局端A  ONT列表  0/1/3 ONT 5  online  room-101")));
        QCOMPARE(lines[3], QStringLiteral("history:"));
        // History is listed newest first, so the sighting three days after t0 comes before t0
        // itself, both at 09:00:00.
        QVERIFY(lines[4].startsWith(QStringLiteral("  2026-12-04 09:00:00")));
        QVERIFY(lines[5].startsWith(QStringLiteral("  2026-12-01 09:00:00")));
    }

    void anUnknownSerialWasNeverSeen()
    {
        const test::OltctlRun run =
            runOltctl({QStringLiteral("find"), QStringLiteral("4857544300000099"),
                       QStringLiteral("--dir"), m_dir.path()});
        // A serial that was never seen exits with 1 and prints a single line on standard output,
        // not standard error.
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.out, QStringLiteral("4857544300000099: never seen\n"));
    }
};

QTEST_GUILESS_MAIN(TestFindCli)
#include "tst_findcli.moc"
