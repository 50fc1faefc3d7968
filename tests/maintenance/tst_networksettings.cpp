/*
 * Drives the three network-setting flows (meth interface, management VLAN and default route)
 * through one shared table and checks what each one shows, sends and stores. A small dispatcher
 * maps a Row value to its setter, so every data row runs the same assertions. The successful case
 * uses a hand-built context with a probing channel, which reads the settings at the moment of the
 * send. The refusal cases, an empty field and a cancel, use the stock test context and check that
 * nothing is sent or written.
 */
#include "MaintenanceDoubles.h"
#include "base/Gbk.h"
#include "maintenance/NetworkSettings.h"
#include "support/TestContext.h"

#include <QFile>
#include <QTest>

using namespace olt;
using namespace olt::maintenance;
using olt::base::Answer;

namespace {

// Picks which setter a data row exercises; it is registered as a metatype below so it can sit in a
// QTest column.
enum class Row { Meth, Vlan, Route };

// Runs one row's flow with three field texts.
bool run(base::OpContext &ctx, Row row, const QStringList &f)
{
    // Each setter gets the first three entries of f in order, so every row must carry at least
    // three fields. The return after the switch is reached only for a value outside the enum.
    switch (row) {
    case Row::Meth:
        return setMeth(ctx, {f[0], f[1], f[2]});
    case Row::Vlan:
        return setManagementVlan(ctx, {f[0], f[1], f[2]});
    case Row::Route:
        return setDefaultRoute(ctx, {f[0], f[1], f[2]});
    }
    return false;
}

} // namespace

Q_DECLARE_METATYPE(Row)

class TestNetworkSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void member_data();
    void member();
    void emptyFieldStops_data();
    void emptyFieldStops();
    void cancelLeavesSettings();
};

void TestNetworkSettings::member_data()
{
    QTest::addColumn<Row>("row");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QByteArray>("script");
    // keys names, in field order, the settings entries under the section the test reads; member()
    // checks that key i ends up holding field i.
    QTest::addColumn<QStringList>("keys");

    QTest::newRow("meth 0 with 10.11.104.2")
        << Row::Meth << QStringList{"0", "10.11.104.2", "255.255.255.0"}
        << "本参数属于高级功能，更改后需重新配置登录参数，确实要更改？"
        << QByteArray(
               "interface meth0\r\nip address 10.11.104.2 255.255.255.0 description Telnet\r\n")
        << QStringList{"接口索引", "接口IP", "接口子网掩码"};
    // Unlike the meth script, the VLAN script ends with a quit line, while the route script is a
    // single line.
    QTest::newRow("management vlan 50")
        << Row::Vlan << QStringList{"50", "192.168.88.200", "255.255.255.0"}
        << "本参数属于高级功能，确实要更改？"
        << QByteArray("interface vlanif 50\r\nip address 192.168.88.200 255.255.255.0 "
                      "description ManageVlan\r\nquit\r\n")
        << QStringList{"管理VLAN", "管理IP", "管理子网掩码"};
    QTest::newRow("default route")
        << Row::Route << QStringList{"0.0.0.0", "0.0.0.0", "192.168.88.254"}
        << "本参数属于高级功能，确实要更改？"
        << QByteArray("ip route-static 0.0.0.0 0.0.0.0 192.168.88.254 description DefaultRoute\r\n")
        << QStringList{"默认IP", "默认子网掩码", "默认网关"};
}

// Sends, then stores the three fields; at the moment of the send the keys
// still hold their old values.
void TestNetworkSettings::member()
{
    QFETCH(Row, row);
    QFETCH(QStringList, fields);
    QFETCH(QString, question);
    QFETCH(QByteArray, script);
    QFETCH(QStringList, keys);

    test::TestContext t;
    const QString section = QStringLiteral("配置");
    for (const QString &k : keys)
        t.settings.write(section, k, QStringLiteral("old"));
    test::ProbingChannel channel;
    QStringList atSend;
    channel.probe = [&] {
        for (const QString &k : keys)
            atSend << t.settings.read(section, k);
    };
    // Ok is queued for the single OkCancel confirmation; without it the flow would not reach the
    // send.
    t.questions.answer(Answer::Ok);
    // Built by hand rather than with t.ctx() so that the probing channel, not the context's
    // default channel, receives the send.
    base::OpContext ctx{t.settings, t.log, t.questions, channel, t.clock, t.questions, t.questions};

    QVERIFY(run(ctx, row, fields));

    QCOMPARE(t.questions.texts(), QStringList{question});
    QCOMPARE(t.questions.shown()[0].buttons, base::Buttons::OkCancel);
    QCOMPARE(channel.sent().size(), 1);
    QCOMPARE(base::toGbk(channel.last()), script);
    // Three old values at the send, plus the new values checked next, show that the fields are
    // stored only after the command has gone out.
    QCOMPARE(atSend, (QStringList{"old", "old", "old"}));
    for (int i = 0; i < keys.size(); ++i)
        QCOMPARE(t.settings.read(section, keys[i]), fields[i]);
    QVERIFY(t.logLines().isEmpty());
}

void TestNetworkSettings::emptyFieldStops_data()
{
    QTest::addColumn<Row>("row");
    QTest::addColumn<QStringList>("fields");
    // One empty field in any position, first or last, is enough to stop the flow before any
    // question or send.
    QTest::newRow("meth without index") << Row::Meth << QStringList{"", "10.0.0.2", "255.0.0.0"};
    QTest::newRow("vlan without mask") << Row::Vlan << QStringList{"50", "10.0.0.2", ""};
    QTest::newRow("route with blank gateway")
        << Row::Route << QStringList{"0.0.0.0", "0.0.0.0", ""};
}

void TestNetworkSettings::emptyFieldStops()
{
    QFETCH(Row, row);
    QFETCH(QStringList, fields);
    test::TestContext t;
    auto ctx = t.ctx();
    QVERIFY(!run(ctx, row, fields));
    QCOMPARE(t.questions.texts(), QStringList{"必填项不能为空，请检查！"});
    QCOMPARE(t.questions.shown()[0].buttons, base::Buttons::Ok);
    QVERIFY(t.channel.sent().isEmpty());
    // The settings file not existing shows that no entry at all was written, not only the three
    // keys.
    QVERIFY(!QFile::exists(t.settings.filePath()));
}

void TestNetworkSettings::cancelLeavesSettings()
{
    test::TestContext t;
    // A prior gateway lets the test show that cancelling neither overwrites existing keys nor
    // creates the missing IP key.
    t.settings.write(QStringLiteral("配置"), QStringLiteral("默认网关"),
                     QStringLiteral("10.0.0.1"));
    t.questions.answer(Answer::Cancel);
    auto ctx = t.ctx();
    QVERIFY(!setDefaultRoute(
        ctx, {QStringLiteral("0.0.0.0"), QStringLiteral("0.0.0.0"), QStringLiteral("10.9.9.9")}));
    QVERIFY(t.channel.sent().isEmpty());
    QCOMPARE(t.settings.read(QStringLiteral("配置"), QStringLiteral("默认网关")),
             QStringLiteral("10.0.0.1"));
    QVERIFY(t.settings.read(QStringLiteral("配置"), QStringLiteral("默认IP")).isEmpty());
}

QTEST_GUILESS_MAIN(TestNetworkSettings)
#include "tst_networksettings.moc"
