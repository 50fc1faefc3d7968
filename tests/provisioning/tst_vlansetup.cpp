/*
 * Tests VLAN provisioning in two layers. The pure builders turn an input struct into
 * CRLF-terminated command text. The operations `createVlan`, `addVlanToUplink` and `setNativeVlan`
 * first check required fields, then ask for confirmation, and only on Ok send the script over the
 * channel and store the fields in the settings file. `TestContext` supplies the pieces the
 * operations act on: queued answers for the question prompts, a record of the questions shown, the
 * scripts sent, and a settings file that the missing-field and cancel tests expect never to be
 * created.
 */
#include "provisioning/VlanSetup.h"
#include "support/IniKeys.h"
#include "support/TestContext.h"

#include <QFile>
#include <QTest>

using namespace olt;
using namespace olt::provisioning;
using base::Answer;

// Registering `CreateVlanInput` as a metatype is what lets it be used as a QTest data column in
// `createScript_data`.
Q_DECLARE_METATYPE(olt::provisioning::CreateVlanInput)

class TestVlanSetup : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void createScript_data()
    {
        QTest::addColumn<CreateVlanInput>("in");
        QTest::addColumn<QString>("expected");
        // Script order is the vlan line, then the q-in-q attribute line only when the flag is
        // true, then the description line only when the description is not empty.
        QTest::newRow("smart with q-in-q") << CreateVlanInput{"100", "smart", true, ""}
                                           << "vlan 100 smart\r\nvlan attrib 100 q-in-q\r\n";
        QTest::newRow("plain") << CreateVlanInput{"100", "mux", false, ""} << "vlan 100 mux\r\n";
        // The description is written inside double quotes after the word description.
        QTest::newRow("description")
            << CreateVlanInput{"100", "standard", false, "users"}
            << "vlan 100 standard\r\nvlan desc 100 description \"users\"\r\n";
        // A non-ASCII description passes through as the same QString text, still inside quotes.
        QTest::newRow("everything")
            << CreateVlanInput{"2000", "super", true, QStringLiteral("宽带")}
            << QStringLiteral(
                   "vlan 2000 super\r\nvlan attrib 2000 q-in-q\r\nvlan desc 2000 description "
                   "\"宽带\"\r\n");
    }
    void createScript()
    {
        QFETCH(CreateVlanInput, in);
        QFETCH(QString, expected);
        QCOMPARE(createVlanScript(in), expected);
    }

    void uplinkScript_data()
    {
        QTest::addColumn<QString>("vlanNumber");
        QTest::addColumn<QString>("expected");
        QTest::newRow("vlan 100") << "100"
                                  << "port vlan 100 0/19 0\r\ny\r\n";
        // The builder does not reject an empty vlan. Its slot just becomes empty, leaving two
        // spaces between "vlan" and the board.
        QTest::newRow("empty vlan gives two blanks") << ""
                                                     << "port vlan  0/19 0\r\ny\r\n";
    }
    void uplinkScript()
    {
        QFETCH(QString, vlanNumber);
        QFETCH(QString, expected);
        // The brace list fills vlan, board and port in that order, as the expected "port vlan 100
        // 0/19 0" shows; the trailing "y" line answers the device's prompt.
        QCOMPARE(uplinkVlanScript({vlanNumber, QStringLiteral("0/19"), QStringLiteral("0")}),
                 expected);
    }

    void nativeScript()
    {
        // The four values land as interface name, board, port and vlan. The script enters the
        // interface, sets the native vlan on the port, and leaves with "quit".
        QCOMPARE(nativeVlanScript({QStringLiteral("giu"), QStringLiteral("0/19"),
                                   QStringLiteral("0"), QStringLiteral("100")}),
                 QStringLiteral("interface giu 0/19\r\nnative-vlan 0 vlan 100\r\nquit\r\n"));
    }

    // Presence check: the message alone, nothing else asked or sent or stored.
    void missingFields_data()
    {
        QTest::addColumn<int>("operation");
        QTest::newRow("create without vlan") << 0;
        QTest::newRow("uplink without board") << 1;
        QTest::newRow("native without board") << 2;
        QTest::newRow("native without vlan") << 3;
    }
    void missingFields()
    {
        QFETCH(int, operation);
        test::TestContext t;
        auto ctx = t.ctx();
        // `sent` starts true, so a row whose operation number matched no case would fail the check
        // below.
        bool sent = true;
        switch (operation) {
        case 0:
            sent = createVlan(ctx, {"", "smart", true, "x"});
            break;
        case 1:
            sent = addVlanToUplink(ctx, {"100", "", "0"});
            break;
        case 2:
            sent = setNativeVlan(ctx, {"giu", "", "0", "100"});
            break;
        case 3:
            sent = setNativeVlan(ctx, {"giu", "0/19", "0", ""});
            break;
        }
        // A missing required field stops the operation before confirmation: one Ok-only message
        // with no icon, no script sent, and the settings file never created.
        QVERIFY(!sent);
        QCOMPARE(t.questions.shown().size(), 1);
        QCOMPARE(t.questions.shown().first().text, QStringLiteral("必填项不能为空，请检查！"));
        QCOMPARE(t.questions.shown().first().buttons, base::Buttons::Ok);
        QCOMPARE(t.questions.shown().first().icon, base::Icon::None);
        QVERIFY(t.channel.sent().isEmpty());
        QVERIFY(!QFile::exists(t.settings.filePath()));
    }

    void cancelSendsAndStoresNothing()
    {
        test::TestContext t;
        // One Cancel is queued for each operation's confirmation, consumed in the order the three
        // calls below run.
        t.questions.answer(Answer::Cancel);
        t.questions.answer(Answer::Cancel);
        t.questions.answer(Answer::Cancel);
        auto ctx = t.ctx();
        QVERIFY(!createVlan(ctx, {"100", "smart", false, ""}));
        QVERIFY(!addVlanToUplink(ctx, {"100", "0/19", "0"}));
        QVERIFY(!setNativeVlan(ctx, {"giu", "0/19", "0", "100"}));
        // Every operation shows the same OkCancel question with a question icon, and cancelling
        // returns false without sending or storing.
        QCOMPARE(t.questions.texts(),
                 QStringList(3, QStringLiteral("本参数属于高级功能，确实要更改？")));
        QCOMPARE(t.questions.shown().first().buttons, base::Buttons::OkCancel);
        QCOMPARE(t.questions.shown().first().icon, base::Icon::Question);
        QVERIFY(t.channel.sent().isEmpty());
        QVERIFY(!QFile::exists(t.settings.filePath()));
    }

    void confirmedSendsAndStores()
    {
        test::TestContext t;
        t.questions.answer(Answer::Ok);
        t.questions.answer(Answer::Ok);
        t.questions.answer(Answer::Ok);
        auto ctx = t.ctx();
        QVERIFY(createVlan(ctx, {"300", "smart", true, "users"}));
        // An empty vlan passes for the uplink because only the board is checked. The sent script
        // then carries the double blank seen below.
        QVERIFY(addVlanToUplink(ctx, {"", "0/20", "1"})); // only the board is required
        QVERIFY(setNativeVlan(ctx, {"giu", "0/19", "0", "100"}));
        QCOMPARE(t.channel.sent(),
                 QStringList(
                     {QStringLiteral("vlan 300 smart\r\nvlan attrib 300 q-in-q\r\nvlan desc 300 "
                                     "description \"users\"\r\n"),
                      QStringLiteral("port vlan  0/20 1\r\ny\r\n"),
                      QStringLiteral("interface giu 0/19\r\nnative-vlan 0 vlan 100\r\nquit\r\n")}));
        const QString c = QStringLiteral("配置");
        // The create step stores only the vlan number: the type, q-in-q flag and description
        // "users" are not among the stored keys.
        QCOMPARE(t.settings.read(c, QStringLiteral("创建VLAN")), QStringLiteral("300"));
        QCOMPARE(t.settings.read(c, QStringLiteral("透传")), QStringLiteral("0/20"));
        QCOMPARE(t.settings.read(c, QStringLiteral("创建端口")), QStringLiteral("1"));
        QCOMPARE(t.settings.read(c, QStringLiteral("默认上联板")), QStringLiteral("0/19"));
        QCOMPARE(t.settings.read(c, QStringLiteral("默认端口")), QStringLiteral("0"));
        QCOMPARE(t.settings.read(c, QStringLiteral("默认VLAN")), QStringLiteral("100"));
        // `iniKeys` reads the section's keys in file order. This shows the writes follow the call
        // order and that nothing beyond these six keys is written.
        QCOMPARE(test::iniKeys(t.settings.filePath(), c),
                 QStringList({QStringLiteral("创建VLAN"), QStringLiteral("透传"),
                              QStringLiteral("创建端口"), QStringLiteral("默认上联板"),
                              QStringLiteral("默认端口"), QStringLiteral("默认VLAN")}));
        // A confirmed, successful run writes no log lines.
        QVERIFY(t.logLines().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestVlanSetup)
#include "tst_vlansetup.moc"
