/*
 * End-to-end tests that drive the main window against a simulated device through a ConsoleRig.
 * Each test writes or withholds the config file, starts the window and waits for it to settle,
 * then presses buttons by object name. It then checks the relay's connection count and sent bytes,
 * the simulator's command log and session count, the console text, the grids, and the questions
 * shown. Questions get their scripted answers before the step that raises them. listPortOnts fills
 * the device before start-up, so the listing tests share one path from login to command.
 */
#include "base/Gbk.h"
#include "replies/GridModel.h"
#include "replies/ResponseDispatcher.h"
#include "support/LoopbackPeer.h"
#include "support/QueuedWork.h"
#include "support/TerminalBytes.h"
#include "support/TestFiles.h"
#include "support/WaitUntil.h"
#include "support/WindowRig.h"
#include "ui/SettingsWindow.h"
#include "ui/Widgets.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace olt;
using test::ConsoleRig;

namespace {
// Wait limit passed to the OLT_TRY_*_WITH_TIMEOUT checks below; the paged listing uses its own
// larger limit.
constexpr int kLong = 15000;
} // namespace

// Puts ONTs 0..count-1 on port 0/1/0 of the simulator, logs in and runs the
// port's ONT listing from the command box.
bool listPortOnts(ConsoleRig &h, int count)
{
    // Each ONT i gets the fixed prefix plus i as eight upper-case hex digits, so i = 26 gives a
    // serial ending 0000001A and every serial is distinct. i is also passed to addOnt, and the
    // listing shows it in column 1. A negative result from addOnt ends the setup with false.
    for (int i = 0; i < count; ++i) {
        sim::SimOnt ont;
        ont.slot = 1;
        ont.port = 0;
        ont.sn = QStringLiteral("4B4C5652%1").arg(i, 8, 16, QLatin1Char('0')).toUpper();
        if (h.sim.device().addOnt(ont, i) < 0)
            return false;
    }
    // The ONTs are added before start(), so the device already holds them when the window logs in.
    h.writeConfig();
    if (!h.start() || !h.settle())
        return false;
    // The list fields name the same frame, slot and port as the command typed below.
    h.setText("ontListFrame", "0");
    h.setText("ontListSlot", "1");
    h.setText("ontListPort", "0");
    h.find<QPlainTextEdit>("commandBox")->setPlainText("display ont info 0 1 0 all");
    // Returns only whether Execute could be pressed; callers wait on the grid or console for the
    // listing itself.
    return h.press("consoleExecute");
}

class TestConsole : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Start-up alone opens one connection, sends exactly the login bytes for the account
    // writeConfig stores by default, and pings the configured address once. It raises no question
    // and writes a single log line.
    void startUpLogsInWithTheExactBytes()
    {
        ConsoleRig h;
        h.writeConfig();
        QVERIFY(h.start());
        QVERIFY(h.settle());
        QCOMPARE(h.relay->connections(), 1);
        QCOMPARE(h.relay->sent(), test::loginBytes("root", "admin123"));
        QCOMPARE(h.platform.pinged(), QStringList({"127.0.0.1"}));
        QVERIFY(h.t.questions.shown().isEmpty());
        QCOMPARE(h.t.logLines(), QStringList({"08:05:09   系统初始化成功！"}));
    }

    // config.ini is read once for the whole start-up, login included, and
    // not again by actions while it stays as it was; a hand edit made
    // between two actions is what the next one uses.
    void configReadOnceUntilEditedByHand()
    {
        ConsoleRig h;
        h.writeConfig();
        // The operator's file, as it was left some time ago.
        const auto age = [&h] {
            QFile f(h.t.settings.filePath());
            return f.open(QIODevice::ReadWrite) &&
                   f.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                 QFileDevice::FileModificationTime);
        };
        QVERIFY(age());
        // Reads are measured as a difference from this count.
        const int before = h.t.settings.fileReads();
        QVERIFY(h.start());
        QVERIFY(h.settle());
        // Start-up, login included, costs exactly one read.
        QCOMPARE(h.t.settings.fileReads() - before, 1);

        h.find<QPlainTextEdit>("commandBox")->setPlainText("display board 0");
        QVERIFY(h.press("consoleExecute"));
        OLT_TRY_VERIFY_WITH_TIMEOUT(h.sim.device().commandLog().contains("display board 0"), kLong);
        QVERIFY(h.settle());
        // A command and a reconnect run without reading the unchanged file again; the reconnect is
        // the relay's second connection.
        QVERIFY(h.press("consoleReconnect"));
        OLT_TRY_COMPARE_WITH_TIMEOUT(h.relay->connections(), 2, kLong);
        QVERIFY(h.settle());
        QCOMPARE(h.t.settings.fileReads() - before, 1);

        // The file holds GBK bytes with CRLF line ends, so the account line is found and replaced
        // as GBK bytes.
        QByteArray ini = test::readFile(h.t.settings.filePath());
        QVERIFY(ini.contains(base::toGbk(QStringLiteral("帐号=root\r\n"))));
        ini.replace(base::toGbk(QStringLiteral("帐号=root\r\n")),
                    base::toGbk(QStringLiteral("帐号=oper7\r\n")));
        test::writeFile(h.t.settings.filePath(), ini);
        QVERIFY(age());
        QVERIFY(h.press("consoleReconnect"));
        // sentOn counts connections from 0, so index 2 is the third connection; its login starts
        // with the edited account.
        OLT_TRY_VERIFY_WITH_TIMEOUT(h.relay->sentOn(2).startsWith("oper7\r\n"), kLong);
        // The hand edit costs exactly one more read, two in all.
        QCOMPARE(h.t.settings.fileReads() - before, 2);
    }

    void customCommandIsSentAndLogged()
    {
        ConsoleRig h;
        h.writeConfig();
        QVERIFY(h.start());
        QVERIFY(h.settle());
        // Dropping the login bytes leaves sent() holding only what the command sends.
        h.relay->clearSent();
        h.setText("commandBox", QString());
        h.find<QPlainTextEdit>("commandBox")->setPlainText("display board 0");
        QVERIFY(h.press("consoleExecute"));
        // The command goes out as typed followed by CRLF, and nothing more.
        OLT_TRY_COMPARE_WITH_TIMEOUT(h.relay->sent(), QByteArray("display board 0\r\n"), kLong);
        OLT_TRY_VERIFY_WITH_TIMEOUT(h.sim.device().commandLog().contains("display board 0"), kLong);
        // At least two prompts are needed, one before the command and one after its reply, and the
        // console must end on a prompt.
        OLT_TRY_VERIFY_WITH_TIMEOUT(h.console().count("(config)#") >= 2 &&
                                        h.console().trimmed().endsWith("(config)#") &&
                                        h.console().contains("display board 0"),
                                    kLong);
        // Running a command empties the command box and logs the command text.
        QVERIFY(h.text("commandBox").isEmpty());
        QCOMPARE(h.t.logLines().last(),
                 QStringLiteral("08:05:09   执行一次自定义命令！ display board 0"));
    }

    void longListingArrivesWholeThroughPaging_data()
    {
        // Seed 0 sends whole writes; a nonzero seed makes the simulator cut its output at random
        // points into pieces of up to 64 bytes.
        QTest::addColumn<quint32>("seed");
        QTest::newRow("whole writes") << quint32(0);
        QTest::newRow("writes cut at random") << quint32(4711);
    }
    void longListingArrivesWholeThroughPaging()
    {
        QFETCH(quint32, seed);
        sim::SimOptions options;
        // Twelve lines per page make the 100-ONT listing cross many paging prompts.
        options.pageLines = 12;
        options.randomSplitSeed = seed;
        options.randomMaxPiece = 64;
        options.pieceDelayMs = 1; // cuts at every position are the pipeline tests' job
        ConsoleRig h(options);
        constexpr int kOnts = 100;
        QVERIFY(listPortOnts(h, kOnts));
        auto &grid = h.grid(olt::test::Grid::OntList);
        // The grid must reach all 100 rows; cut pieces arrive paced, so this wait is longer than
        // kLong.
        OLT_TRY_COMPARE_WITH_TIMEOUT(grid.rowCount(), kOnts, 60000);
        QStringList serials;
        // Each row carries port 0/1/0 and an ONT id equal to its row index, so rows come in id
        // order with no gaps or repeats.
        for (int row = 0; row < grid.rowCount(); ++row) {
            QCOMPARE(grid.cell(row, 0), QStringLiteral("0/1/0"));
            QCOMPARE(grid.cell(row, 1), QString::number(row));
            serials << grid.cell(row, 2);
        }
        // Every serial that was added must appear somewhere in column 2.
        for (int i = 0; i < kOnts; ++i)
            QVERIFY2(serials.contains(
                         QStringLiteral("4B4C5652%1").arg(i, 8, 16, QLatin1Char('0')).toUpper()),
                     qPrintable(QString::number(i)));
        // The pages were answered by the console itself, and no prompt or erase residue shows.
        QVERIFY(h.relay->sent().count(" \r\n") >= kOnts / 12);
        // The prompt text is passed through GBK and back, so it is compared in the form the
        // console decodes.
        QVERIFY(
            !h.console().contains(base::fromGbk(base::toGbk(QStringLiteral("任意键继续显示")))));
        // No ESC character (0x1b) is left in the console.
        QVERIFY(!h.console().contains(QChar(0x1b)));
    }

    // The link drops half-way through a listing: after the reconnect the
    // cut listing is dropped, said so, and never fills the grid.
    void listingCutByALostLinkIsDropped()
    {
        sim::SimOptions options;
        // The simulator cuts the link when the display ont info command arrives.
        options.dropOnCommand = QStringLiteral("display ont info");
        ConsoleRig h(options);
        QVERIFY(listPortOnts(h, 20));
        // Part of the listing reaches the console before the drop, and the status label shows the
        // not-connected text.
        OLT_TRY_VERIFY_WITH_TIMEOUT(h.console().contains(QStringLiteral("4B4C5652")), kLong);
        OLT_TRY_COMPARE_WITH_TIMEOUT(h.find<QLabel>("statusConnection")->text(),
                                     QStringLiteral("未连接"), kLong);
        QVERIFY(h.press("consoleReconnect"));
        OLT_TRY_COMPARE_WITH_TIMEOUT(h.relay->connections(), 2, kLong);
        // The drop notice is compared in its displayed, trimmed form.
        const QString dropped =
            ui::displayText(replies::ResponseDispatcher::droppedUnfinishedText()).trimmed();
        // The notice must appear before the last prompt, so it is printed before the new session's
        // prompt.
        OLT_TRY_VERIFY_WITH_TIMEOUT(
            h.console().contains(dropped) &&
                h.console().trimmed().endsWith(QStringLiteral("(config)#")) &&
                h.console().lastIndexOf(QStringLiteral("(config)#")) > h.console().indexOf(dropped),
            kLong);
        // The cut listing never puts a row in the grid.
        QCOMPARE(h.grid(olt::test::Grid::OntList).rowCount(), 0);
    }

    void timeoutNoticeReconnectsOnlyWhenSwitchedOn_data()
    {
        // The reconnect column is the 自动重连 value written to the file; connections is the relay
        // count expected once the notice has been handled.
        QTest::addColumn<QString>("reconnect");
        QTest::addColumn<int>("connections");
        QTest::newRow("reconnect on") << "真" << 2;
        QTest::newRow("reconnect off") << "假" << 1;
    }
    void timeoutNoticeReconnectsOnlyWhenSwitchedOn()
    {
        QFETCH(QString, reconnect);
        QFETCH(int, connections);
        ConsoleRig h;
        h.writeConfig();
        h.t.settings.write("OLT", "自动重连", reconnect);
        QVERIFY(h.start());
        QVERIFY(h.settle());
        QSignalSpy closed(&h.sim, &sim::Simulator::sessionClosed);
        // The device sends its timeout notice at once; the console must show it and the session
        // must close.
        h.sim.sendTimeoutNoticeNow();
        OLT_TRY_VERIFY_WITH_TIMEOUT(h.console().contains(QStringLiteral("请重建连接后登录")),
                                    kLong);
        OLT_TRY_VERIFY_WITH_TIMEOUT(closed.size() >= 1, kLong);
        if (connections == 2) {
            // With reconnect on, a second connection logs in again with the same account and ends
            // with exactly one session.
            OLT_TRY_COMPARE_WITH_TIMEOUT(h.relay->connections(), 2, kLong);
            OLT_TRY_COMPARE_WITH_TIMEOUT(h.relay->sentOn(1), test::loginBytes("root", "admin123"),
                                         kLong);
            OLT_TRY_VERIFY_WITH_TIMEOUT(h.sim.sessionCount() == 1, kLong);
        } else {
            // the reconnection the notice would have asked for has run by now
            QVERIFY(test::runQueuedWork());
            // With reconnect off there is still one connection and no session left.
            QCOMPARE(h.relay->connections(), 1);
            QCOMPARE(h.sim.sessionCount(), 0);
        }
        // Neither case raises a question.
        QVERIFY(h.t.questions.shown().isEmpty());
    }

    void rejectedCredentialsShowTheMessage()
    {
        ConsoleRig h;
        h.writeConfig("root", "wrong-password");
        // One Ok is queued for each failure message the three attempts raise.
        for (int i = 0; i < 3; ++i)
            h.t.questions.answer(base::Answer::Ok);
        QVERIFY(h.start());
        // The device asks again after each failure and closes after the third.
        OLT_TRY_COMPARE_WITH_TIMEOUT(h.t.questions.shown().size(), 3, kLong);
        for (const auto &shown : h.t.questions.shown()) {
            QCOMPARE(shown.text, QStringLiteral("用户名或密码不正确！"));
            QCOMPARE(shown.title, QStringLiteral("错误"));
            QCOMPARE(shown.icon, base::Icon::Error);
        }
        // The device's English rejection text is not echoed to the console, and enable is never
        // sent because no login succeeds.
        QVERIFY(!h.console().contains("Username or password invalid."));
        QVERIFY(!h.sim.device().commandLog().contains("enable"));
    }

    void settingsWindowConnectionTest_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("closedPort");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        QTest::newRow("success") << "admin123" << false << "测试连接成功！"
                                 << int(base::Icon::Information);
        QTest::newRow("wrong password")
            << "nope" << false << "用户名或密码不正确！" << int(base::Icon::Error);
        QTest::newRow("closed port")
            << "admin123" << true << "IP地址或端口不正确！" << int(base::Icon::Error);
    }
    void settingsWindowConnectionTest()
    {
        QFETCH(QString, password);
        QFETCH(bool, closedPort);
        QFETCH(QString, message);
        QFETCH(int, icon);
        ConsoleRig h;
        // The closed-port row swaps the simulator's port for test::closedPort().
        quint16 port = h.sim.port();
        if (closedPort)
            port = test::closedPort();
        for (int i = 0; i < 3; ++i)
            h.t.questions.answer(base::Answer::Ok);
        // The settings window is built on the rig's settings and questions alone, without starting
        // the main window.
        ui::SettingsWindow window(h.t.settings, h.t.questions);
        window.findChild<QLineEdit *>("settingsAddress")->setText("127.0.0.1");
        window.findChild<QLineEdit *>("settingsPort")->setText(QString::number(port));
        window.findChild<QLineEdit *>("settingsUser")->setText("root");
        window.findChild<QLineEdit *>("settingsPassword")->setText(password);
        window.findChild<QPushButton *>("settingsTestButton")->click();
        // Only the first message shown is checked for text and icon.
        OLT_TRY_VERIFY_WITH_TIMEOUT(!h.t.questions.shown().isEmpty(), kLong);
        QCOMPARE(h.t.questions.shown().first().text, message);
        QCOMPARE(int(h.t.questions.shown().first().icon), icon);
        if (message == QStringLiteral("测试连接成功！")) {
            // The test logs out again and never touches the stored settings.
            OLT_TRY_VERIFY_WITH_TIMEOUT(h.sim.sessionCount() == 0, kLong);
            QVERIFY(!QFile::exists(h.t.settings.filePath()));
        }
    }

    void firstRunStopOpensSettingsAndEnds()
    {
        // No writeConfig here, so start-up finds no config file.
        ConsoleRig h;
        h.t.questions.answer(base::Answer::Ok);
        QStringList fieldTexts;
        // onDialog runs for each dialog the rig shows; here it records the six settings fields in
        // order.
        h.onDialog = [&](QDialog &dialog) {
            for (const char *name :
                 {"settingsAddress", "settingsPort", "settingsUser", "settingsPassword",
                  "defaultOuterVlan", "defaultMulticastVlan"})
                fieldTexts << dialog.findChild<QLineEdit *>(name)->text();
        };
        // Start-up fails after the single first-run message and opens the settings dialog once.
        QVERIFY(!h.start());
        QCOMPARE(h.t.questions.texts(),
                 QStringList({"首次使用请先在程序控制面板窗口设置正确的配置信息\r\n"
                              "然后点击测试并保存，保存完毕关闭并重新打开本软件！"}));
        QCOMPARE(h.dialogs, QStringList({"控制面板"}));
        // A fresh file empties the form texts of the settings window.
        QCOMPARE(fieldTexts, QStringList({"", "", "", "", "", ""}));
        // Nothing is pinged or connected on the way out.
        QCOMPARE(h.relay->connections(), 0);
        QVERIFY(h.platform.pinged().isEmpty());
    }

    void unreachableAddressDoesNotConnect()
    {
        ConsoleRig h;
        h.writeConfig();
        // The fake platform's pings now fail, so start-up shows one 连接失败 message but still returns
        // true.
        h.platform.setAnswers(false);
        h.t.questions.answer(base::Answer::Ok);
        QVERIFY(h.start());
        QCOMPARE(h.t.questions.shown().size(), 1);
        QCOMPARE(h.t.questions.shown().first().title, QStringLiteral("连接失败"));
        // Queued work is drained first, so a deferred connection attempt would show in the count.
        QVERIFY(test::runQueuedWork());
        QCOMPARE(h.relay->connections(), 0);
        // The reconnect button is the way back.
        QVERIFY(h.press("consoleReconnect"));
        QVERIFY(h.settle());
    }

    void startUpFieldTableFromConfigFile()
    {
        ConsoleRig h;
        h.writeConfig();
        // These keys are written over the base config; slot 11 fills both the registration and
        // ONT-find slot fields.
        h.t.settings.write("基本", "框", "0");
        h.t.settings.write("基本", "板", "11");
        h.t.settings.write("基本", "业务板", "0/12");
        h.t.settings.write("基本", "注册码规则", "L-(B)-(P)-(O)");
        h.t.settings.write("配置", "默认网关", "10.0.0.254");
        h.t.settings.write("其他", "间隔保存", "真");
        QVERIFY(h.start());
        QCOMPARE(h.text("regSlot"), QStringLiteral("11"));
        QCOMPARE(h.text("ontFindSlot"), QStringLiteral("11"));
        QCOMPARE(h.text("boardResetField"), QStringLiteral("0/12"));
        QCOMPARE(h.text("batchPattern"), QStringLiteral("L-(B)-(P)-(O)"));
        QCOMPARE(h.text("routeGateway"), QStringLiteral("10.0.0.254"));
        // regOuterVlan and openGemport, not written here, come up as 100 and 1. 真 checks interval
        // saving, and timed saving stays unchecked.
        QCOMPARE(h.text("regOuterVlan"), QStringLiteral("100"));
        QCOMPARE(h.text("openGemport"), QStringLiteral("1"));
        QVERIFY(h.find<QCheckBox>("autoSaveInterval")->isChecked());
        QVERIFY(!h.find<QCheckBox>("autoSaveTimed")->isChecked());
        QVERIFY(h.settle());
    }

    void exitDropsTheConnectionWithoutLoggingOut()
    {
        ConsoleRig h;
        h.writeConfig();
        QVERIFY(h.start());
        QVERIFY(h.settle());
        h.window->show();
        QSignalSpy ended(h.window.get(), &ui::MainWindow::programEnded);
        // An Ok answer is queued ahead of closing the window.
        h.t.questions.answer(base::Answer::Ok);
        h.window->close();
        QCOMPARE(ended.size(), 1);
        QCOMPARE(h.t.logLines().last(), QStringLiteral("08:05:09   系统被强制关闭！"));
        // Destroying the window ends the device session without a quit being sent.
        h.window.reset();
        OLT_TRY_COMPARE_WITH_TIMEOUT(h.sim.sessionCount(), 0, kLong);
        QVERIFY(!h.relay->sent().contains("quit"));
    }

    void secondInstanceHandsOverToTheFirst()
    {
        ConsoleRig h;
        h.writeConfig();
        QVERIFY(h.start());
        QVERIFY(h.settle());
        // The window is minimised first, so the handover shows as it becoming visible and
        // restored.
        h.window->showMinimized();
        OLT_TRY_VERIFY(!h.window->isVisible());

        test::FakePlatform platform2;
        test::ScriptedQuestions questions2;
        // The second window shares the first's settings and clock but has its own platform and
        // questions, and a dialog hook that does nothing.
        ui::MainWindow second({h.t.settings, questions2, questions2, questions2, h.t.clock,
                               platform2, [](QDialog &) {}});
        // The second start-up fails quietly: no question, no ping, no new connection, and its
        // window stays hidden.
        QVERIFY(!second.startUp());
        QVERIFY(questions2.shown().isEmpty());
        QVERIFY(platform2.pinged().isEmpty());
        QCOMPARE(h.relay->connections(), 1);
        QVERIFY(!second.isVisible());
        // The first copy comes back to the front, restored.
        OLT_TRY_VERIFY_WITH_TIMEOUT(h.window->isVisible(), kLong);
        QVERIFY(!h.window->isMinimized());
        QCOMPARE(h.t.logLines(), QStringList({"08:05:09   系统初始化成功！"}));

        // A copy with its own program directory runs beside it.
        ConsoleRig other;
        other.writeConfig();
        QVERIFY(other.start());
        QVERIFY(other.settle());
    }
};

QTEST_MAIN(TestConsole)
#include "tst_console.moc"
