// oltctl records and records verify, on the store the console's config.ini
// names: SQLite beside it, or a PostgreSQL server.

#include "OltctlRun.h"
#include "base/Gbk.h"
#include "base/PasswordCodec.h"
#include "store/Database.h"
#include "store/RecordTable.h"
#include "support/PgTestDatabase.h"
#include "support/TestFiles.h"
#include "verdicts/OperationRecord.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace olt;
using olt::test::runOltctl;

namespace {

store::StoredRecord record(int n, verdicts::Outcome outcome, const QString &olt)
{
    verdicts::OperationRecord r;
    r.time = QDateTime(QDate(2026, 12, n), QTime(9, 30, 0));
    r.caption = QStringLiteral("删除ONT");
    r.target = QStringLiteral("0/1/3 ONT %1").arg(n);
    r.script = QStringLiteral("interface gpon 0/1\r\nont delete 3 %1\r\n").arg(n);
    r.verdict = outcome;
    r.done = true;
    if (outcome == verdicts::Outcome::Refused)
        r.reason = QStringLiteral("失败: ONT不存在");
    return store::StoredRecord::fromOperation(r, olt, QStringLiteral("10.0.0.1:23"),
                                              QStringLiteral("operator"));
}

// A program directory whose config.ini names the store, holding three records.
struct Folder
{
    QTemporaryDir dir;
    std::unique_ptr<test::PgTestDatabase> pg;
    store::StoreConfig config;

    explicit Folder(bool postgres)
    {
        QString ini = QStringLiteral("[数据库]\r\n");
        if (postgres) {
            pg = std::make_unique<test::PgTestDatabase>();
            config = pg->config();
            ini += QStringLiteral("类型=PostgreSQL\r\n主机=%1\r\n端口=%2\r\n库名=%3\r\n帐号=%4\r\n"
                                  "密码=%5\r\n")
                       .arg(config.host)
                       .arg(config.port)
                       .arg(config.name, config.user, base::password::encode(config.password));
        } else {
            config.kind = store::StoreKind::Sqlite;
            config.sqlitePath = dir.filePath(QStringLiteral("records.db"));
            ini += QStringLiteral("文件=records.db\r\n");
        }
        test::writeFile(dir.filePath(QStringLiteral("config.ini")), base::toGbk(ini));
    }

    bool fill()
    {
        store::Database db(config, QStringLiteral("fill"));
        if (!db.open().ok())
            return false;
        QList<store::StoredRecord> rows = {
            record(1, verdicts::Outcome::Accepted, QStringLiteral("局端A")),
            record(2, verdicts::Outcome::Refused, QStringLiteral("局端A")),
            record(3, verdicts::Outcome::NoAnswer, QStringLiteral("局端B"))};
        return store::appendRecords(db.db(), config.kind, rows).ok();
    }

    bool exec(const QString &sql)
    {
        store::Database db(config, QStringLiteral("tamper"));
        if (!db.open().ok())
            return false;
        QSqlQuery q(db.db());
        return q.exec(sql);
    }
};

#define FOLDER(name, postgres)                                                                     \
    Folder name(postgres);                                                                         \
    if ((name).pg)                                                                                 \
        OLT_NEED_PG(*(name).pg);

} // namespace

class TestRecordsCli : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listsWhatTheFilterAsks_data()
    {
        QTest::addColumn<bool>("postgres");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QList<int>>("targets");
        const std::pair<const char *, bool> backends[] = {{"SQLite", false}, {"PostgreSQL", true}};
        for (const auto &[name, postgres] : backends) {
            QTest::addRow("%s, all", name) << postgres << QStringList{} << QList<int>{1, 2, 3};
            QTest::addRow("%s, refused", name)
                << postgres << QStringList{QStringLiteral("--verdict"), QStringLiteral("refused")}
                << QList<int>{2};
            QTest::addRow("%s, unknown", name)
                << postgres << QStringList{QStringLiteral("--verdict"), QStringLiteral("unknown")}
                << QList<int>{3};
            QTest::addRow("%s, one OLT since a day", name)
                << postgres
                << QStringList{QStringLiteral("--olt"), QStringLiteral("局端A"),
                               QStringLiteral("--since"), QStringLiteral("2026-12-02")}
                << QList<int>{2};
        }
    }
    void listsWhatTheFilterAsks()
    {
        QFETCH(bool, postgres);
        QFETCH(QStringList, args);
        QFETCH(QList<int>, targets);
        FOLDER(folder, postgres);
        QVERIFY(folder.fill());
        const test::OltctlRun run = runOltctl(
            QStringList{QStringLiteral("records")} + args +
            QStringList{QStringLiteral("--csv"), QStringLiteral("--dir"), folder.dir.path()});
        QCOMPARE(run.exitCode, 0);
        const QStringList lines = run.out.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(lines.value(0), QStringLiteral("序号,时间,OLT,地址,用户,操作,对象,结果,命令"));
        QCOMPARE(lines.size(), 1 + targets.size() * 3); // each script is two lines, quoted
        for (int target : targets)
            QVERIFY2(run.out.contains(QStringLiteral(",0/1/3 ONT %1,").arg(target)),
                     qPrintable(run.out));
        if (targets == QList<int>{2})
            QVERIFY(run.out.contains(QStringLiteral(",OLT拒绝: 失败: ONT不存在,")));
    }

    void verifyNamesTheFirstBrokenRecord_data()
    {
        QTest::addColumn<bool>("postgres");
        QTest::addColumn<QString>("tamper");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("said");
        const std::pair<const char *, bool> backends[] = {{"SQLite", false}, {"PostgreSQL", true}};
        for (const auto &[name, postgres] : backends) {
            QTest::addRow("%s, intact", name)
                << postgres << QString() << 0 << QStringLiteral("intact: 3 records");
            QTest::addRow("%s, verdict changed", name)
                << postgres
                << QStringLiteral(
                       "UPDATE operation_records SET verdict_text = '已执行' WHERE seq = 2")
                << 1 << QStringLiteral("broken at record 2: ");
            QTest::addRow("%s, record removed", name)
                << postgres << QStringLiteral("DELETE FROM operation_records WHERE seq = 2") << 1
                << QStringLiteral("broken at record 3: ");
        }
    }
    void verifyNamesTheFirstBrokenRecord()
    {
        QFETCH(bool, postgres);
        QFETCH(QString, tamper);
        QFETCH(int, exitCode);
        QFETCH(QString, said);
        FOLDER(folder, postgres);
        QVERIFY(folder.fill());
        if (!tamper.isEmpty())
            QVERIFY(folder.exec(tamper));
        const test::OltctlRun run = runOltctl({QStringLiteral("records"), QStringLiteral("verify"),
                                               QStringLiteral("--dir"), folder.dir.path()});
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.out.startsWith(said), qPrintable(run.out + run.err));
    }

    void refusesWhatItCannotDo_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("withStore");
        QTest::addColumn<QString>("said");
        QTest::newRow("unknown verdict")
            << QStringList{QStringLiteral("--verdict"), QStringLiteral("maybe")} << true
            << QStringLiteral("--verdict takes");
        QTest::newRow("bad date") << QStringList{QStringLiteral("--since"), QStringLiteral("12/01")}
                                  << true << QStringLiteral("--since takes");
        QTest::newRow("no store yet") << QStringList{} << false << QStringLiteral("no store at");
        QTest::newRow("unknown option")
            << QStringList{QStringLiteral("--all")} << true << QStringLiteral("usage:");
    }
    void refusesWhatItCannotDo()
    {
        QFETCH(QStringList, args);
        QFETCH(bool, withStore);
        QFETCH(QString, said);
        Folder folder(false);
        if (withStore)
            QVERIFY(folder.fill());
        const test::OltctlRun run =
            runOltctl(QStringList{QStringLiteral("records")} + args +
                      QStringList{QStringLiteral("--dir"), folder.dir.path()});
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains(said), qPrintable(run.err));
        QVERIFY(run.out.isEmpty());
        // Nothing was made where there was no store.
        QCOMPARE(QFile::exists(folder.config.sqlitePath), withStore);
    }
};

QTEST_GUILESS_MAIN(TestRecordsCli)
#include "tst_recordscli.moc"
