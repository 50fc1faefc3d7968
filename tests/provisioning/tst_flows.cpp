/*
 * Checks RegistrationFlows and DeletionFlows, which ask questions through the test context, build
 * OLT command scripts, send them over its channel, log what was sent and update a shared
 * RegistrationState. Answers are queued in order before each call, so every case fixes the order
 * of the questions. In registration the GPON/EPON choice comes before the script confirmation. In
 * deletion the multicast question, asked only when IPTV is on, comes before the delete
 * confirmation, and the technology choice comes after it. Registration splits the F/S/P into the
 * window's address fields and stores the choice in state.technology: 1 for GPON, 0 for EPON.
 */
#include "FakeRegistrationWindow.h"
#include "provisioning/DeletionFlows.h"
#include "provisioning/RegistrationFlows.h"
#include "provisioning/RegistrationState.h"
#include "support/TestContext.h"

#include <QTest>

using namespace olt;
using namespace olt::provisioning;
using olt::base::Answer;

// Lets RegistrationForm travel as a QTest data column.
Q_DECLARE_METATYPE(olt::provisioning::RegistrationForm)

namespace {

// Text of the technology question: Yes picks GPON and No picks EPON.
const QString kTech = QStringLiteral("GPON选是，EPON选否");
// Information shown once a deletion script has gone out.
const QString kSent = QStringLiteral("删除命令已发送，请等待程序执行完毕后重新查询以更新列表！");

} // namespace

class TestFlows : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // ONT and ONU scripts differ in the management keyword: omci or oam for an ONT, snmp for an
    // ONU. ONU scripts also carry no service profile. GPON uses sn-auth with line and service
    // profile 1; EPON uses mac-auth with profile 2. Only the part of a GPON serial before the
    // space reaches the script and the log, and the log keeps the F/S/P in slash form.
    void registerFromRow_data()
    {
        QTest::addColumn<bool>("onu");
        QTest::addColumn<bool>("gpon");
        QTest::addColumn<QString>("identity");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("logText");
        QTest::newRow("ONT GPON")
            << false << true << "4B4C565211E70E9A (KLVR-11E70E9A)"
            << "interface gpon 0/1\r\nont add 3 sn-auth 4B4C565211E70E9A omci ont-lineprofile-id 1 "
               "ont-srvprofile-id 1 desc 2024-03-07\r\nquit\r\n"
            << "08:05:09   手动注册ONT，注册到0/1/3 注册序列号：4B4C565211E70E9A";
        QTest::newRow("ONT EPON")
            << false << false << "1234-ABCD-1234"
            << "interface epon 0/1\r\nont add 3 mac-auth 1234-ABCD-1234 oam ont-lineprofile-id 2 "
               "ont-srvprofile-id 2 desc 2024-03-07\r\nquit\r\n"
            << "08:05:09   手动注册ONT，注册到0/1/3 注册序列号：1234-ABCD-1234";
        QTest::newRow("ONU GPON")
            << true << true << "4B4C565211E70E9A (KLVR-11E70E9A)"
            << "interface gpon 0/1\r\nont add 3 sn-auth 4B4C565211E70E9A snmp ont-lineprofile-id 1 "
               "desc 2024-03-07\r\nquit\r\n"
            << "08:05:09   手动注册ONU，注册到0/1/3 注册序列号：4B4C565211E70E9A";
        QTest::newRow("ONU EPON")
            << true << false << "1234-ABCD-1234"
            << "interface epon 0/1\r\nont add 3 mac-auth 1234-ABCD-1234 snmp ont-lineprofile-id 2 "
               "desc 2024-03-07\r\nquit\r\n"
            << "08:05:09   手动注册ONU，注册到0/1/3 注册序列号：1234-ABCD-1234";
    }
    void registerFromRow()
    {
        QFETCH(bool, onu);
        QFETCH(bool, gpon);
        QFETCH(QString, identity);
        QFETCH(QString, script);
        QFETCH(QString, logText);

        test::TestContext t;
        test::FakeRegistrationWindow window;
        RegistrationState state;
        // The state starts at the opposite technology, so the check further down proves that the
        // answer overwrote it.
        state.technology = gpon ? 0 : 1;
        state.autoRegistrationOutstanding = true;
        RegistrationFlows flows(t.ctx(), state, window);
        // The first answer picks the technology; the second approves the script shown in the
        // second question.
        t.questions.answer(gpon ? Answer::Yes : Answer::No);
        t.questions.answer(Answer::Yes);
        replies::AutoFoundRow row;
        row.fsp = "0/1/3";
        (gpon ? row.serial : row.mac) = identity;
        QVERIFY(onu ? flows.registerOnu(row) : flows.registerOnt(row));

        QCOMPARE(t.questions.texts(), (QStringList{kTech, script}));
        QCOMPARE(t.questions.shown().at(1).title, QStringLiteral("是否要执行以下脚本"));
        QCOMPARE(t.questions.shown().at(1).buttons, base::Buttons::YesNo);
        QCOMPARE(t.questions.shown().at(1).icon, base::Icon::Question);
        QCOMPARE(t.channel.sent(), QStringList{script});
        QCOMPARE(t.logLines(), QStringList{logText});
        QCOMPARE(state.technology, gpon ? 1 : 0);
        // The F/S/P 0/1/3 must end up split into the window's frame, slot and port fields.
        const base::PortAddress &fsp = window.fields.address;
        QCOMPARE((QStringList{fsp.frame, fsp.slot, fsp.port}), (QStringList{"0", "1", "3"}));
        // Its reply is a manual one: a refusal must not start a relocation.
        QVERIFY(!state.autoRegistrationOutstanding);
    }

    void declineKeepsFieldsAndFlag()
    {
        // Declining the script still records the EPON choice and fills the window fields from
        // 0/11/15. It sends and logs nothing, and leaves the auto-registration flag set.
        test::TestContext t;
        test::FakeRegistrationWindow window;
        RegistrationState state;
        state.technology = 1;
        state.autoRegistrationOutstanding = true;
        RegistrationFlows flows(t.ctx(), state, window);
        t.questions.answer(Answer::No); // EPON
        t.questions.answer(Answer::No); // decline the script
        replies::AutoFoundRow row;
        row.fsp = "0/11/15";
        row.mac = "1234-ABCD-1234";
        QVERIFY(!flows.registerOnt(row));
        QVERIFY(t.channel.sent().isEmpty());
        QVERIFY(t.logLines().isEmpty());
        QCOMPARE(state.technology, 0);
        QCOMPARE(window.fields.address.slot, QStringLiteral("11"));
        QCOMPARE(window.fields.address.port, QStringLiteral("15"));
        QVERIFY(state.autoRegistrationOutstanding); // nothing was sent
    }

    // Each form lacks one required value or has an unusable service VLAN. Brace order is {frame,
    // slot, port}, identity, description, VLAN. A missing value is reported under an empty title,
    // a bad VLAN under the title 错误.
    void fromFormRefusals_data()
    {
        QTest::addColumn<RegistrationForm>("form");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        const QString empty = QStringLiteral("必填项不能为空，请检查后重试！");
        const QString vlan = QStringLiteral("业务VLAN输入有误，请重试！");
        QTest::newRow("no frame") << RegistrationForm{{"", "1", "3"}, "AB", "d", "100"} << empty
                                  << "";
        QTest::newRow("no identity")
            << RegistrationForm{{"0", "1", "3"}, "", "d", "100"} << empty << "";
        QTest::newRow("no description")
            << RegistrationForm{{"0", "1", "3"}, "AB", "", "100"} << empty << "";
        QTest::newRow("VLAN 0") << RegistrationForm{{"0", "1", "3"}, "AB", "d", "0"} << vlan
                                << "错误";
        QTest::newRow("VLAN empty")
            << RegistrationForm{{"0", "1", "3"}, "AB", "d", ""} << vlan << "错误";
    }
    void fromFormRefusals()
    {
        QFETCH(RegistrationForm, form);
        QFETCH(QString, message);
        QFETCH(QString, title);
        test::TestContext t;
        test::FakeRegistrationWindow window;
        RegistrationState state;
        RegistrationFlows flows(t.ctx(), state, window);
        // The refusal comes before any technology question, so the only question shown is the
        // error.
        QVERIFY(!flows.registerFromForm(form));
        QCOMPARE(t.questions.texts(), QStringList{message});
        QCOMPARE(t.questions.shown().at(0).title, title);
        QVERIFY(t.channel.sent().isEmpty());
        // Stored first of all, before any check.
        QCOMPARE(t.settings.read("基本", "业务VLAN", "unset"), form.serviceVlan);
    }

    void fromForm()
    {
        test::TestContext t;
        test::FakeRegistrationWindow window;
        RegistrationState state;
        RegistrationFlows flows(t.ctx(), state, window);
        t.questions.answer(Answer::Yes);
        t.questions.answer(Answer::Yes);
        // The VLAN "00" passes although "0" is refused. Unlike the row path, the form path puts
        // the description in quotes in the script, and its log writes the address as 0框1板3 with
        // the VLAN and description appended.
        QVERIFY(flows.registerFromForm({"0", "1", "3", "4B4C565211E70E9A", "2024-03-07", "00"}));
        const QString script = QStringLiteral(
            "interface gpon 0/1\r\nont add 3 sn-auth 4B4C565211E70E9A omci ont-lineprofile-id 1 "
            "ont-srvprofile-id 1 desc \"2024-03-07\"\r\nquit\r\n");
        QCOMPARE(t.channel.sent(), QStringList{script});
        QCOMPARE(
            t.logLines(),
            QStringList{"08:05:09   手动注册ONT，注册到0框1板3 注册序列号：4B4C565211E70E9A ONT "
                        "业务VLAN：00 ONT备注：2024-03-07"});
        QCOMPARE(state.technology, 1);
    }

    // The script question shows what would go: a script the OLT would get
    // otherwise ("?" for the emoji) is refused before it, naming the character.
    void fromFormWithACharacterGbkCannotCarry()
    {
        // The description holds a character the script's encoding cannot carry. After the GPON
        // answer the flow refuses with an error naming the character and its code point, before
        // any script question. So the one queued answer is used up and no unqueued question is
        // asked.
        test::TestContext t;
        test::FakeRegistrationWindow window;
        RegistrationState state;
        RegistrationFlows flows(t.ctx(), state, window);
        t.questions.answer(Answer::Yes); // GPON
        QVERIFY(!flows.registerFromForm({"0", "1", "3", "4B4C565211E70E9A", "客厅😀", "200"}));
        QVERIFY(t.questions.allAnswered());
        QCOMPARE(t.questions.shown().size(), 2);
        QCOMPARE(t.questions.shown().at(1).title, QStringLiteral("错误"));
        QVERIFY2(t.questions.shown().at(1).text.contains(QStringLiteral("“😀”（U+1F600）")),
                 qPrintable(t.questions.shown().at(1).text));
        QVERIFY(t.channel.sent().isEmpty());
        QVERIFY(t.logLines().isEmpty());
        QCOMPARE(t.questions.unexpected(), 0);
    }

    // The link is down: the registration did not happen and is not logged.
    void fromFormNotSent()
    {
        test::TestContext t;
        test::FakeRegistrationWindow window;
        RegistrationState state;
        RegistrationFlows flows(t.ctx(), state, window);
        // The channel refuses the send. The script is still recorded as attempted, but the flow
        // reports failure and logs nothing.
        t.channel.setAccept(false);
        t.questions.answer(Answer::Yes);
        t.questions.answer(Answer::Yes);
        QVERIFY(!flows.registerFromForm({"0", "1", "3", "4B4C565211E70E9A", "2024-03-07", "00"}));
        QCOMPARE(t.channel.sent().size(), 1);
        QVERIFY(t.logLines().isEmpty());
    }

    void fromFormDeclined()
    {
        test::TestContext t;
        test::FakeRegistrationWindow window;
        RegistrationState state;
        RegistrationFlows flows(t.ctx(), state, window);
        // EPON, then the script is declined; the VLAN setting is written anyway, before any
        // question.
        t.questions.answer(Answer::No);
        t.questions.answer(Answer::No);
        QVERIFY(!flows.registerFromForm({"0", "1", "3", "1234-ABCD-1234", "x", "200"}));
        QVERIFY(t.channel.sent().isEmpty());
        QVERIFY(t.logLines().isEmpty());
        QCOMPARE(state.technology, 0);
        QCOMPARE(t.settings.read("基本", "业务VLAN"), QStringLiteral("200"));
    }

    // Without a stored gemport the script uses gemport 1. Both rows that send use a GPON interface
    // and show only the confirmation and then the sent notice, with no technology question.
    void deleteByNumber_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("gemport"); // empty: key missing
        QTest::addColumn<QStringList>("sent");
        QTest::newRow("yes, default gemport")
            << true << ""
            << QStringList{
                   "undo service-port port 0/1/3 ont 5 gemport 1\r\n\r\ny\r\ninterface gpon "
                   "0/1\r\nont delete 3 5\r\nquit\r\n"};
        QTest::newRow("yes, gemport from settings")
            << true << "4"
            << QStringList{
                   "undo service-port port 0/1/3 ont 5 gemport 4\r\n\r\ny\r\ninterface gpon "
                   "0/1\r\nont delete 3 5\r\nquit\r\n"};
        QTest::newRow("no") << false << "" << QStringList{};
    }
    void deleteByNumber()
    {
        QFETCH(bool, yes);
        QFETCH(QString, gemport);
        QFETCH(QStringList, sent);
        test::TestContext t;
        // An empty column value means the key is never written, not that it is written empty.
        if (!gemport.isEmpty())
            t.settings.write("基本", "gemport", gemport);
        RegistrationState state;
        DeletionFlows flows(t.ctx(), state);
        t.questions.answer(yes ? Answer::Yes : Answer::No);
        // The argument is the F/S/P 0/1/3 in parts plus ONT number 5. The result matches the yes
        // answer.
        QCOMPARE(flows.deleteByNumber({{"0", "1", "3"}, "5"}), yes);
        QCOMPARE(t.channel.sent(), sent);
        QStringList shown{QStringLiteral("确实要删除  框/槽/端口：0/1/3 编号：5  的ONT设备？")};
        if (yes)
            shown << kSent;
        QCOMPARE(t.questions.texts(), shown);
        QCOMPARE(t.logLines(),
                 yes ? QStringList{"08:05:09   删除ONT命令已发送，编号：5"} : QStringList{});
    }

    // GPON deletion undoes the service port with its gemport, EPON without one; both then delete
    // ONT 5 on port 3 of interface 0/1. Yes to multicast and yes to the deletion sends the
    // service-port listing query first and sets multicastCleanup. Declining the deletion sends
    // nothing and leaves the flag false, even after a yes to multicast.
    void deleteSelected_data()
    {
        QTest::addColumn<bool>("iptv");
        QTest::addColumn<QList<Answer>>("answers"); // multicast (when asked), delete, technology
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<bool>("cleanupFlag");

        const QString query = QStringLiteral("display service-port port 0/1/3 ont 5\r\n\r\n");
        const QString gpon =
            QStringLiteral("undo service-port port 0/1/3 ont 5 gemport 1\r\n\r\ny\r\n"
                           "interface gpon 0/1\r\nont delete 3 5\r\nquit\r\n");
        const QString epon = QStringLiteral("undo service-port port 0/1/3 ont 5\r\n\r\ny\r\n"
                                            "interface epon 0/1\r\nont delete 3 5\r\nquit\r\n");
        QTest::newRow("IPTV off, GPON")
            << false << QList<Answer>{Answer::Yes, Answer::Yes} << QStringList{gpon} << false;
        QTest::newRow("IPTV off, EPON")
            << false << QList<Answer>{Answer::Yes, Answer::No} << QStringList{epon} << false;
        QTest::newRow("IPTV off, declined")
            << false << QList<Answer>{Answer::No} << QStringList{} << false;
        QTest::newRow("multicast yes, delete yes: query before deletion")
            << true << QList<Answer>{Answer::Yes, Answer::Yes, Answer::Yes}
            << QStringList{query, gpon} << true;
        QTest::newRow("multicast yes, delete declined: nothing at all")
            << true << QList<Answer>{Answer::Yes, Answer::No} << QStringList{} << false;
        QTest::newRow("multicast no, delete yes")
            << true << QList<Answer>{Answer::No, Answer::Yes, Answer::No} << QStringList{epon}
            << false;
    }
    void deleteSelected()
    {
        QFETCH(bool, iptv);
        QFETCH(QList<Answer>, answers);
        QFETCH(QStringList, sent);
        QFETCH(bool, cleanupFlag);
        test::TestContext t;
        t.settings.writeSwitch("OLT", "开启IPTV", iptv);
        RegistrationState state;
        DeletionFlows flows(t.ctx(), state);
        // The answers are queued in the order the questions come: multicast when asked, deletion,
        // technology.
        for (Answer a : answers)
            t.questions.answer(a);
        QCOMPARE(flows.deleteSelected({"0/1/3", "5", "4B4C565211E70E9A"}), !sent.isEmpty());
        // Every queued answer must be used and no unqueued question asked, which pins the number
        // of questions for each row.
        QVERIFY(t.questions.allAnswered());
        QCOMPARE(t.questions.unexpected(), 0);
        QCOMPARE(t.channel.sent(), sent);
        QCOMPARE(state.multicastCleanup, cleanupFlag);

        QStringList shown;
        if (iptv)
            shown << QStringLiteral("该端口可能存在组播数据，是否同时删除组播数据");
        shown << QStringLiteral(
            "确实要删除 框/槽/端口：0/1/3 编号：5\r\n序列号：4B4C565211E70E9A  的ONT设备？");
        if (!sent.isEmpty())
            shown << kTech << kSent;
        QCOMPARE(t.questions.texts(), shown);
        // The log joins the number and the serial with no separator.
        QCOMPARE(
            t.logLines(),
            sent.isEmpty()
                ? QStringList{}
                : QStringList{"08:05:09   删除ONT命令已发送，编号：5序列号：4B4C565211E70E9A"});
    }
};

QTEST_GUILESS_MAIN(TestFlows)
#include "tst_flows.moc"
