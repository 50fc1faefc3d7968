/*
 * Drives the start-up sequence against a recording window, a fake platform, a recording connector
 * and the test context's settings, questions and log, then checks what the sequence did.
 * RecordingWindow turns every window call into a "name:argument" string in one list. The fixture's
 * connector hook appends "connect" to that same list, so one list shows how window work and
 * connecting interleave. Each test writes keys into the settings file, queues answers for the
 * messages it expects, runs the sequence and compares the outcome, the recorded calls, the shown
 * messages and the log. Tests that must get past the first-run stop store a password first; those
 * without one end at that stop.
 */
#include "app/StartupSequence.h"
#include "app/StartupWindow.h"
#include "base/PasswordCodec.h"
#include "replies/ReplyTargets.h"
#include "support/FakePlatform.h"
#include "support/RecordingReplyTargets.h"
#include "support/TestContext.h"
#include "support/TestFiles.h"

#include <QtTest>

using namespace olt;

namespace {

// The fields of the pages' defaults as "name=text", in the recorder's order.
QStringList fieldTexts(const app::PageDefaults &d)
{
    const app::RegistrationDefaults &r = d.registration;
    const app::SettingsDefaults &s = d.settings;
    const app::ProvisionDefaults &p = d.provision;
    // Each pair names a field and gives its text. The field tests check the resulting list by
    // index, for example index 1 is slots and index 24 is openOuterVlan, so inserting an entry
    // here shifts every later index they expect.
    const std::pair<const char *, QString> fields[] = {
        {"frames", d.ontPort.frame},
        {"slots", d.ontPort.slot},
        {"ports", d.ontPort.port},
        {"boards", d.board},
        {"autoPeriod", r.period},
        {"regOuterVlan", r.outerVlan},
        {"regServiceVlan", r.serviceVlan},
        {"batchStart", r.batchStart},
        {"batchPattern", r.batchPattern},
        {"methIndex", s.methIndex},
        {"methIp", s.methIp},
        {"methMask", s.methMask},
        {"mgmtVlan", s.managementVlan},
        {"mgmtIp", s.managementIp},
        {"mgmtMask", s.managementMask},
        {"routeIp", s.routeIp},
        {"routeMask", s.routeMask},
        {"routeGateway", s.routeGateway},
        {"vlanCreate", s.vlan},
        {"vlanUplinkBoard", s.uplinkBoard},
        {"vlanUplinkPort", s.uplinkPort},
        {"nativeBoard", s.nativeBoard},
        {"nativePort", s.nativePort},
        {"nativeVlan", s.nativeVlan},
        {"openOuterVlan", p.outerVlan},
        {"openInnerVlan", p.innerVlan},
        {"openIptvOuterVlan", p.iptvOuterVlan},
        {"openIptvInnerVlan", p.iptvInnerVlan},
        {"openMulticastVlan", p.multicastVlan},
        {"openGemport", p.gemport},
    };
    QStringList texts;
    // Builds for example "slots=7" from the pair {"slots", "7"}; the names are plain ASCII
    // literals, so fromLatin1 is enough.
    for (const auto &[name, text] : fields)
        texts << QString::fromLatin1(name) + QLatin1Char('=') + text;
    return texts;
}

// The names the recorder writes for the switch ids.
QString switchCaption(app::SwitchId which)
{
    // Indexed by the switch id's integer value, so this list's order has to follow the enum's
    // order. value() gives an empty string for an id past the end rather than failing.
    static const QStringList captions = {
        "IP优化全局",   "防御IP欺骗",   "防御MAC漂移", "防御MAC欺骗", "防御DOS攻击", "防御ICMP攻击",
        "防御环路功能", "防御IPV6欺骗", "定时保存",    "间隔保存",    "开启IPTV",    "自动移机"};
    return captions.value(int(which));
}

// Records every call of the sequence in order, as "name:argument".
class RecordingWindow : public app::IStartupWindow
{
public:
    // Every call in order, including the connect entries that the fixture's connector hook adds.
    QStringList calls;
    // The result claimSingleInstance reports; setting it false makes the sequence behave as a
    // second copy.
    bool firstCopy = true;

    bool claimSingleInstance() override
    {
        calls << QStringLiteral("claim");
        return firstCopy;
    }
    void layoutChassis() override { calls << QStringLiteral("chassis"); }
    void runSettingsWindow() override { calls << QStringLiteral("settingsWindow"); }
    void showTrayIcon() override { calls << QStringLiteral("tray"); }
    void appendCaption(const QString &suffix) override
    {
        calls << QStringLiteral("caption:") + suffix;
    }
    void setAutoRegistration(bool tick, int intervalMs) override
    {
        // The expected rows show the flag as 1 or 0 and the interval in milliseconds, for example
        // auto:1:120000.
        calls << QStringLiteral("auto:%1:%2").arg(tick).arg(intervalMs);
    }
    void setPageDefaults(const app::PageDefaults &defaults) override
    {
        // Each field becomes its own field: entry, 30 in all, so tests can pick them out by
        // position after withPrefix.
        for (const QString &text : fieldTexts(defaults))
            calls << QStringLiteral("field:") + text;
    }
    void placeRegistrationGroup() override { calls << QStringLiteral("regGroup"); }
    void tickSwitch(app::SwitchId which) override
    {
        calls << QStringLiteral("tick:") + switchCaption(which);
    }
    void setGridHeaders() override { calls << QStringLiteral("headers"); }

    // Returns the recorded calls that start with prefix, with the prefix cut off, in call order;
    // for example prefix "tick:" turns tick:自动移机 into 自动移机.
    QStringList withPrefix(const QString &prefix) const
    {
        QStringList out;
        for (const QString &call : calls)
            if (call.startsWith(prefix))
                out << call.mid(prefix.size());
        return out;
    }
};

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private:
    struct Fixture
    {
        test::TestContext t;
        test::FakePlatform platform;
        test::RecordingConnector connector;
        RecordingWindow window;
        // Members are built in declaration order, so the context, platform, connector and window
        // exist before the sequence is handed references to them.
        app::StartupSequence sequence{t.settings, t.log, t.questions, platform, connector, window};
        Fixture()
        {
            // Set after construction so that each connect the sequence makes is recorded between
            // the window calls around it.
            connector.m_during = [this] { window.calls << QStringLiteral("connect"); };
        }
        // Without a stored password the sequence ends at the first-run stop, as the first-run and
        // damaged-config tests rely on.
        void storePassword() { t.settings.write("OLT", "密码", base::password::encode("secret")); }
    };

private Q_SLOTS:
    void stepsRunInTheFixedOrder()
    {
        Fixture f;
        QCOMPARE(
            f.sequence.stepNames(),
            QStringList({"single-instance", "first-log-line", "chassis-layout", "first-run-stop",
                         "reachability", "tray-icon", "caption", "auto-registration", "fields",
                         "registration-group", "switches", "grid-headers"}));
        // The password gets past the first-run stop, and the loopback address is answered by the
        // fake platform by default, so every step runs.
        f.storePassword();
        f.t.settings.write("OLT", "IP地址", "127.0.0.1");
        QCOMPARE(f.sequence.run(), app::StartupSequence::Outcome::Continue);
        // The order of the window calls follows the steps.
        const QStringList &c = f.window.calls;
        QCOMPARE(c.at(0), QStringLiteral("claim"));
        QCOMPARE(c.at(1), QStringLiteral("chassis"));
        // The connector hook puts connect right after chassis, which shows reachability running
        // between the chassis layout and the tray icon.
        QCOMPARE(c.at(2), QStringLiteral("connect"));
        QCOMPARE(c.at(3), QStringLiteral("tray"));
        QVERIFY(c.at(4).startsWith("caption:"));
        QVERIFY(c.at(5).startsWith("auto:"));
        // Only relative order is checked for the field entries and the switch ticks, since their
        // count depends on the stored keys.
        QVERIFY(c.indexOf("regGroup") > c.lastIndexOf(QRegularExpression("^field:")));
        QCOMPARE(c.last(), QStringLiteral("headers"));
        // A full start-up writes exactly one log line.
        QCOMPARE(f.t.logLines(), QStringList({"08:05:09   系统初始化成功！"}));
    }

    void secondCopyEndsBeforeAnythingElse()
    {
        Fixture f;
        f.storePassword();
        // The claim fails, so the sequence has to end before logging, asking or touching the
        // window any further.
        f.window.firstCopy = false;
        QCOMPARE(f.sequence.run(), app::StartupSequence::Outcome::EndProgram);
        QCOMPARE(f.window.calls, QStringList({"claim"}));
        QVERIFY(f.t.logLines().isEmpty());
        QVERIFY(f.t.questions.shown().isEmpty());
    }

    void firstRunStopShowsMessageOpensSettingsAndEnds()
    {
        Fixture f;
        // An address but no password: the first-run message is shown, answered, and the settings
        // window opened last.
        f.t.settings.write("OLT", "IP地址", "127.0.0.1");
        f.t.questions.answer(base::Answer::Ok);
        QCOMPARE(f.sequence.run(), app::StartupSequence::Outcome::EndProgram);
        QCOMPARE(f.t.questions.shown().size(), 1);
        const auto &shown = f.t.questions.shown().first();
        QCOMPARE(shown.text, QStringLiteral("首次使用请先在程序控制面板窗口设置正确的配置信息\r\n"
                                            "然后点击测试并保存，保存完毕关闭并重新打开本软件！"));
        QCOMPARE(shown.title, QString());
        QCOMPARE(shown.icon, base::Icon::None);
        QCOMPARE(shown.buttons, base::Buttons::Ok);
        QCOMPARE(f.window.calls.last(), QStringLiteral("settingsWindow"));
        // Ending at the first-run stop means the reachability step never pings or connects.
        QVERIFY(f.platform.pinged().isEmpty());
        QCOMPARE(f.connector.m_connects, 0);
    }

    void unansweredEchoShowsMessageAndDoesNotConnect_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("answers");
        QTest::newRow("no echo reply") << "192.0.2.7" << false;
        // The fake platform would answer here, so an empty address has to count as unreachable
        // whatever the ping result.
        QTest::newRow("empty address") << "" << true;
    }
    void unansweredEchoShowsMessageAndDoesNotConnect()
    {
        QFETCH(QString, address);
        QFETCH(bool, answers);
        Fixture f;
        f.storePassword();
        f.t.settings.write("OLT", "IP地址", address);
        f.platform.setAnswers(answers);
        f.t.questions.answer(base::Answer::Ok);
        // An unreachable address is not fatal: the outcome is Continue and the remaining steps
        // still run.
        QCOMPARE(f.sequence.run(), app::StartupSequence::Outcome::Continue);
        QCOMPARE(f.connector.m_connects, 0);
        QCOMPARE(f.t.questions.shown().size(), 1);
        QCOMPARE(f.t.questions.shown().first().text,
                 QStringLiteral("尝试连接OLT地址：") + address +
                     QStringLiteral(" 失败，请检查后手动重连OLT！"));
        QCOMPARE(f.t.questions.shown().first().title, QStringLiteral("连接失败"));
        QCOMPARE(f.t.questions.shown().first().icon, base::Icon::None);
        // Start-up goes on after the message.
        QCOMPARE(f.window.calls.last(), QStringLiteral("headers"));
    }

    void answeredEchoConnectsOnce()
    {
        Fixture f;
        f.storePassword();
        f.t.settings.write("OLT", "IP地址", "127.0.0.1");
        f.sequence.run();
        QCOMPARE(f.platform.pinged(), QStringList({"127.0.0.1"}));
        // Exactly one echo request is sent, with a 1000 ms timeout, followed by one connect and no
        // message.
        QCOMPARE(f.platform.timeouts(), QList<int>({1000}));
        QCOMPARE(f.connector.m_connects, 1);
        QVERIFY(f.t.questions.shown().isEmpty());
    }

    void captionAndAutoRegistration_data()
    {
        QTest::addColumn<QString>("identification");
        QTest::addColumn<QString>("autoRegistration");
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("autoCall");
        // The caption is " - " followed by the identification, so an empty identification still
        // gives " - ". The interval is the period in minutes times 60000 ms: 2 gives 120000 and
        // 1.5 gives 90000. A missing period falls back to the default 1 minute, giving 60000, and
        // text that is not a number gives 0. Any auto value other than the exact stored true text
        // gives 0:0.
        QTest::newRow("empty identification, auto off") << ""
                                                        << ""
                                                        << ""
                                                        << " - "
                                                        << "0:0";
        QTest::newRow("identification, auto on, period 2") << "机房A"
                                                           << "真"
                                                           << "2"
                                                           << " - 机房A"
                                                           << "1:120000";
        QTest::newRow("auto on, period missing") << "x"
                                                 << "真" << QString() << " - x"
                                                 << "1:60000";
        QTest::newRow("auto 'true' is off") << "x"
                                            << "true"
                                            << "2"
                                            << " - x"
                                            << "0:0";
        QTest::newRow("auto on, period not a number") << "x"
                                                      << "真"
                                                      << "abc"
                                                      << " - x"
                                                      << "1:0";
        QTest::newRow("auto on, period 1.5") << "x"
                                             << "真"
                                             << "1.5"
                                             << " - x"
                                             << "1:90000";
    }
    void captionAndAutoRegistration()
    {
        QFETCH(QString, identification);
        QFETCH(QString, autoRegistration);
        QFETCH(QString, period);
        QFETCH(QString, caption);
        QFETCH(QString, autoCall);
        Fixture f;
        f.storePassword();
        f.t.settings.write("OLT", "IP地址", "127.0.0.1");
        f.t.settings.write("OLT", "标识", identification);
        f.t.settings.write("OLT", "自动注册", autoRegistration);
        // A null period in the row means the key is not written at all, which differs from writing
        // an empty string.
        if (!period.isNull())
            f.t.settings.write("基本", "周期", period);
        f.sequence.run();
        QCOMPARE(f.window.withPrefix("caption:"), QStringList({caption}));
        QCOMPARE(f.window.withPrefix("auto:"), QStringList({autoCall}));
    }

    // The switch stays ticked as stored; a period that cannot run is told.
    void unusableStoredPeriodIsTold_data()
    {
        QTest::addColumn<QString>("period");
        QTest::addColumn<bool>("told");
        // Empty, zero and non-numeric texts are told. Decimal and whole numbers above zero run, so
        // they are not.
        QTest::newRow("not a number") << "abc" << true;
        QTest::newRow("zero") << "0" << true;
        QTest::newRow("empty") << "" << true;
        QTest::newRow("decimal") << "1.5" << false;
        QTest::newRow("whole") << "2" << false;
    }
    void unusableStoredPeriodIsTold()
    {
        QFETCH(QString, period);
        QFETCH(bool, told);
        Fixture f;
        f.storePassword();
        f.t.settings.write("OLT", "IP地址", "127.0.0.1");
        f.t.settings.write("OLT", "自动注册", "真");
        f.t.settings.write("基本", "周期", period);
        QCOMPARE(f.sequence.run(), app::StartupSequence::Outcome::Continue);
        // The note quotes the stored text, so the empty row expects empty parentheses.
        const QString note =
            QStringLiteral("自动注册未运行：周期不是大于0的分钟数（%1）").arg(period);
        // texts() is compared whole: exactly one note when told, and no message at all otherwise.
        QCOMPARE(f.t.questions.texts(), told ? QStringList{note} : QStringList{});
        if (told) {
            QCOMPARE(f.t.questions.shown().first().buttons, base::Buttons::Ok);
            QCOMPARE(f.t.questions.shown().first().icon, base::Icon::Warning);
        }
    }

    void fieldTableWithoutConfigFileGivesDefaults()
    {
        Fixture f;
        // The fixture starts with no settings file at all.
        QVERIFY(!QFile::exists(f.t.settings.filePath()));
        // With no file the first-run stop ends start-up; the field step itself,
        // run against the missing file, fills every field with its default.
        for (const auto &step : f.sequence.steps())
            if (step.name == QLatin1String("fields"))
                step.run();
        // Only the field step is run here, looked up by name among steps(), so the first-run stop
        // cannot end things before the fields are set.
        QCOMPARE(f.window.withPrefix("field:"), QStringList({"frames=0",
                                                             "slots=1",
                                                             "ports=0",
                                                             "boards=0/1",
                                                             "autoPeriod=1",
                                                             "regOuterVlan=100",
                                                             "regServiceVlan=41",
                                                             "batchStart=0",
                                                             "batchPattern=0-(B)-(P)-(O)",
                                                             "methIndex=0",
                                                             "methIp=10.11.104.2",
                                                             "methMask=255.255.255.0",
                                                             "mgmtVlan=50",
                                                             "mgmtIp=192.168.88.200",
                                                             "mgmtMask=255.255.255.0",
                                                             "routeIp=0.0.0.0",
                                                             "routeMask=0.0.0.0",
                                                             "routeGateway=192.168.88.254",
                                                             "vlanCreate=100",
                                                             "vlanUplinkBoard=0/19",
                                                             "vlanUplinkPort=0",
                                                             "nativeBoard=0/19",
                                                             "nativePort=0",
                                                             "nativeVlan=100",
                                                             "openOuterVlan=100",
                                                             "openInnerVlan=41",
                                                             "openIptvOuterVlan=3444",
                                                             "openIptvInnerVlan=45",
                                                             "openMulticastVlan=3501",
                                                             "openGemport=1"}));
        // Running the whole sequence afterwards uses one queued Ok for the first-run message and
        // ends the program.
        f.t.questions.answer(base::Answer::Ok);
        QCOMPARE(f.sequence.run(), app::StartupSequence::Outcome::EndProgram);
    }

    void fieldTableFollowsConfigAndDefaults()
    {
        Fixture f;
        f.storePassword();
        f.t.settings.write("OLT", "IP地址", "127.0.0.1");
        // Board 7 feeds the slots field; the boards field keeps its default 0/1.
        f.t.settings.write("基本", "板", "7");
        f.t.settings.write("配置", "管理VLAN", "77");
        // One stored outer VLAN feeds two fields: index 5 on registration and index 24 on
        // provisioning.
        f.t.settings.write("基本", "业务外层", "300");
        f.sequence.run();
        const QStringList fields = f.window.withPrefix("field:");
        // All 30 fields are still sent when only some keys are stored; the rest keep their
        // defaults.
        QCOMPARE(fields.size(), 30);
        QCOMPARE(fields.first(), QStringLiteral("frames=0"));
        QCOMPARE(fields.at(1), QStringLiteral("slots=7"));
        QCOMPARE(fields.at(3), QStringLiteral("boards=0/1"));
        QCOMPARE(fields.at(5), QStringLiteral("regOuterVlan=300"));
        QCOMPARE(fields.at(8), QStringLiteral("batchPattern=0-(B)-(P)-(O)"));
        QCOMPARE(fields.at(12), QStringLiteral("mgmtVlan=77"));
        QCOMPARE(fields.at(17), QStringLiteral("routeGateway=192.168.88.254"));
        QCOMPARE(fields.at(24), QStringLiteral("openOuterVlan=300"));
        QCOMPARE(fields.last(), QStringLiteral("openGemport=1"));
    }

    void switchesTickOnlyOnExactTrue()
    {
        Fixture f;
        f.storePassword();
        f.t.settings.write("OLT", "IP地址", "127.0.0.1");
        // Only the exact stored true text ticks a switch. "true" and the stored false text do not,
        // and the switch keys live in two sections.
        f.t.settings.write("其他", "防御环路", "真");
        f.t.settings.write("其他", "定时保存", "true");
        f.t.settings.write("其他", "IP优化全局", "假");
        f.t.settings.write("OLT", "自动移机", "真");
        f.sequence.run();
        // The expected order is the order in which the switches step ticks them.
        QCOMPARE(f.window.withPrefix("tick:"), QStringList({"防御环路功能", "自动移机"}));
    }

    // A config.ini that cannot be used is named with the reason before the
    // first-run text.
    void damagedConfigIsNamed_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        // A null QByteArray marks the directory row; every other row writes its bytes as the file.
        QTest::newRow("directory")
            << QByteArray() << QStringLiteral("该位置是一个文件夹，不是文件");
        // The explicit length of 10 keeps the bytes after the embedded NUL.
        QTest::newRow("binary") << QByteArray("\x7f\0\x01garbage", 10)
                                << QStringLiteral("文件中含有二进制数据，不是文本格式的配置文件");
        QTest::newRow("no section")
            << QByteArray("just text\r\n")
            << QStringLiteral("文件中没有任何节（[...]），不是有效的配置文件");
    }
    void damagedConfigIsNamed()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        Fixture f;
        // A directory named config.ini sits where the settings file is expected.
        if (bytes.isNull())
            QVERIFY(QDir(f.t.dir.path()).mkdir(QStringLiteral("config.ini")));
        else
            test::writeFile(f.t.settings.filePath(), bytes);
        // Two answers are queued: one for the damage message, and one for the first-run message
        // that follows it.
        f.t.questions.answer(base::Answer::Ok);
        f.t.questions.answer(base::Answer::Ok);
        QCOMPARE(f.sequence.run(), app::StartupSequence::Outcome::EndProgram);
        QCOMPARE(f.t.questions.shown().size(), 2);
        const auto &damaged = f.t.questions.shown().first();
        // The path is shown with native separators, and the reason follows after a CRLF.
        QCOMPARE(damaged.text, QStringLiteral("配置文件已损坏或无法读取：") +
                                   QDir::toNativeSeparators(f.t.settings.filePath()) +
                                   QStringLiteral("\r\n") + reason);
        QCOMPARE(damaged.icon, base::Icon::Error);
        QCOMPARE(damaged.title, QStringLiteral("错误"));
        QVERIFY(f.t.questions.shown().last().text.startsWith(QStringLiteral("首次使用")));
    }

    void healthyConfigSaysNothingOfDamage()
    {
        Fixture f;
        f.storePassword();
        // A password is stored but there is no address and no echo answer, so a message is shown;
        // none of the shown messages may carry the error icon.
        f.platform.setAnswers(false);
        f.t.questions.answer(base::Answer::Ok);
        f.sequence.run();
        for (const auto &shown : f.t.questions.shown())
            QVERIFY2(shown.icon != base::Icon::Error, qPrintable(shown.text));
    }

    // All the keys of start-up come from one read of the file.
    void startUpReadsTheFileOnce()
    {
        Fixture f;
        f.storePassword();
        f.t.settings.write("OLT", "IP地址", "127.0.0.1");
        f.t.settings.write("OLT", "自动注册", "真");
        // Reads are counted from this point, since writing the keys may already have read the
        // file.
        const int before = f.t.settings.fileReads();
        QCOMPARE(f.sequence.run(), app::StartupSequence::Outcome::Continue);
        QCOMPARE(f.t.settings.fileReads() - before, 1);
        // The auto-registration key was still seen from that one read, with the default 1-minute
        // period giving 60000.
        QVERIFY(f.window.calls.contains(QStringLiteral("auto:1:60000")));
        // Afterwards every read is fresh again.
        f.t.settings.read("OLT", "IP地址");
        QCOMPARE(f.t.settings.fileReads() - before, 2);
    }

    // Leftovers of an interrupted save go at start-up, but not when a second
    // copy ends (the first may be saving).
    void interruptedSavesRemovedByTheFirstCopyOnly_data()
    {
        QTest::addColumn<bool>("firstCopy");
        QTest::newRow("first copy") << true;
        QTest::newRow("second copy") << false;
    }
    void interruptedSavesRemovedByTheFirstCopyOnly()
    {
        QFETCH(bool, firstCopy);
        Fixture f;
        f.storePassword();
        f.platform.setAnswers(false);
        f.t.questions.answer(base::Answer::Ok);
        f.window.firstCopy = firstCopy;
        // The leftover sits beside the settings file with a suffix. The first copy removes it at
        // start-up, while the second copy ends at the claim and must leave it in place.
        const QString leftover = f.t.settings.filePath() + QStringLiteral(".QwErTy");
        test::writeFile(leftover, "[OLT]\r\n");
        f.sequence.run();
        QCOMPARE(QFile::exists(leftover), !firstCopy);
    }
};

// Runs the tests with a core application only, without a GUI.
QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
