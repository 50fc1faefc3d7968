/*
 * Tests the TFTP backup and load flows against a test context that records the scripts sent on its
 * channel, the questions shown and the log lines. Kind 0 means the configuration file MA5680T.cfg
 * and kind 1 the data file MA5680T.dat. Backup sends at once and logs its success. Load first asks
 * an OK/Cancel question and logs nothing. An empty address gets an Ok-only message, and kind -1 is
 * refused silently; neither sends anything.
 */
#include "base/Gbk.h"
#include "maintenance/BackupAndLoad.h"
#include "support/TestContext.h"

#include <QTest>

using namespace olt;
using namespace olt::maintenance;
using olt::base::Answer;

class TestBackupAndLoad : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void backup_data();
    void backup();
    void load_data();
    void load();
    void emptyAddress_data();
    void emptyAddress();
    void cancelOnLoadSendsNothing();
    void noKindSendsNothing();
};

// 192.0.2.10 is a documentation address; it only ever appears as text here.
void TestBackupAndLoad::backup_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QString>("log");
    // Each backup script ends with a separate "y" line after the command.
    QTest::newRow("configuration")
        << 0 << QByteArray("backup configuration tftp 192.0.2.10 MA5680T.cfg\r\ny\r\n")
        << "08:05:09   备份OLT配置文件 MA5680T.cfg 成功";
    QTest::newRow("database to 192.0.2.10")
        << 1 << QByteArray("backup data tftp 192.0.2.10 MA5680T.dat\r\ny\r\n")
        << "08:05:09   备份OLT数据文件 MA5680T.dat 成功";
}

void TestBackupAndLoad::backup()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, script);
    QFETCH(QString, log);
    test::TestContext t;
    auto ctx = t.ctx();
    // The input pairs the server address with the kind; true means the script went out.
    QVERIFY(backUp(ctx, {QStringLiteral("192.0.2.10"), kind}));
    QCOMPARE(t.channel.sent().size(), 1);
    // The last script is compared after GBK encoding, so the expected bytes can be written as a
    // plain byte array.
    QCOMPARE(base::toGbk(t.channel.last()), script);
    QCOMPARE(t.logLines(), QStringList{log});
    // Backup shows no question, neither before sending nor after.
    QVERIFY(t.questions.shown().isEmpty()); // no closing message
}

void TestBackupAndLoad::load_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QByteArray>("script");
    QTest::newRow("configuration, all")
        << 0 << "加载新的配置文件将覆盖原有的配置文件确实需要加载配置文件？"
        << QByteArray("load configuration tftp 192.0.2.10 MA5680T.cfg all\r\ny\r\n");
    QTest::newRow("database, all")
        << 1
        << "加载用户配置数据将覆盖原有的用户配置数据回滚功能将被取消, "
           "请确认系统已经不需要回滚该操作不可恢复, 确实需要加载数据？"
        << QByteArray("load data tftp 192.0.2.10 MA5680T.dat all\r\ny\r\n");
}

void TestBackupAndLoad::load()
{
    QFETCH(int, kind);
    QFETCH(QString, question);
    QFETCH(QByteArray, script);
    test::TestContext t;
    // One queued answer serves load's single question; the script is sent only after OK.
    t.questions.answer(Answer::Ok);
    auto ctx = t.ctx();
    QVERIFY(loadBackup(ctx, {QStringLiteral("192.0.2.10"), kind}));
    QCOMPARE(t.questions.texts(), QStringList{question});
    QCOMPARE(t.questions.shown()[0].buttons, base::Buttons::OkCancel);
    QCOMPARE(t.questions.shown()[0].icon, base::Icon::Question);
    QCOMPARE(base::toGbk(t.channel.last()), script);
    // Unlike backup, a successful load writes no log line.
    QVERIFY(t.logLines().isEmpty());
}

void TestBackupAndLoad::emptyAddress_data()
{
    QTest::addColumn<bool>("isLoad");
    QTest::newRow("backup") << false;
    QTest::newRow("load") << true;
}

void TestBackupAndLoad::emptyAddress()
{
    QFETCH(bool, isLoad);
    test::TestContext t;
    auto ctx = t.ctx();
    // With the address empty, both flows refuse before sending; the kind is a valid 0 here, so
    // only the address can cause the refusal.
    const BackupInput input{QString(), 0};
    QVERIFY(!(isLoad ? loadBackup(ctx, input) : backUp(ctx, input)));
    QCOMPARE(t.questions.texts(), QStringList{"请填写一个与OLT在同网段内可以匿名读写的FTP地址！"});
    QCOMPARE(t.questions.shown()[0].buttons, base::Buttons::Ok);
    QVERIFY(t.channel.sent().isEmpty());
    QVERIFY(t.logLines().isEmpty());
}

void TestBackupAndLoad::cancelOnLoadSendsNothing()
{
    test::TestContext t;
    // Cancel at the question makes load return false and send no script.
    t.questions.answer(Answer::Cancel);
    auto ctx = t.ctx();
    QVERIFY(!loadBackup(ctx, {QStringLiteral("192.0.2.10"), 1}));
    QVERIFY(t.channel.sent().isEmpty());
    QVERIFY(t.logLines().isEmpty());
}

void TestBackupAndLoad::noKindSendsNothing()
{
    test::TestContext t;
    auto ctx = t.ctx();
    // Kind -1 names neither file. No question is shown even for load, so this check comes before
    // the confirmation and is silent, unlike the empty-address one.
    QVERIFY(!backUp(ctx, {QStringLiteral("192.0.2.10"), -1}));
    QVERIFY(!loadBackup(ctx, {QStringLiteral("192.0.2.10"), -1}));
    QVERIFY(t.channel.sent().isEmpty());
    QVERIFY(t.logLines().isEmpty());
    QVERIFY(t.questions.shown().isEmpty());
}

QTEST_GUILESS_MAIN(TestBackupAndLoad)
#include "tst_backupandload.moc"
