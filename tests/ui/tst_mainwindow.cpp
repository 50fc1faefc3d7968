/*
 * Exercises the real main window through WindowRig: offscreen, with scripted answers to questions,
 * a fake platform and a recorded list of modal windows. Tests that need a device point config.ini
 * at a LoopbackPeer, which records the bytes the window sends. The cases cover page structure and
 * object names, how start-up copies settings into fields, exit and tray handling, saving and
 * restoring the layout between runs, the result grids and their right-click rule, the console
 * buttons' scripts, the console view's storage, selection and bounded tail, and the
 * automatic-registration timer. Each case builds its own window, so settings and answers never
 * carry from one case to the next.
 */
#include "base/Gbk.h"
#include "base/PasswordCodec.h"
#include "base/SettingKeys.h"
#include "base/Version.h"
#include "connection/OltLink.h"
#include "replies/GridModel.h"
#include "support/FakePlatform.h"
#include "support/LoopbackPeer.h"
#include "support/TestContext.h"
#include "support/WaitUntil.h"
#include "support/WindowRig.h"
#include "ui/AutoRegistrationWindow.h"
#include "ui/ChassisView.h"
#include "ui/ConsoleMirror.h"
#include "ui/ConsoleView.h"
#include "ui/SettingsWindow.h"
#include "ui/Widgets.h"
#include "ui/frame/MainWindow.h"
#include "ui/pages/OperationHistory.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDockWidget>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTableView>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextDocument>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

using namespace olt;
using olt::ui::MainWindow;

namespace {

using Peer = olt::test::LoopbackPeer;

// The window built at once, never started unless a test says so.
struct Fixture : test::WindowRig
{
    // Building in the constructor gives each case a constructed window that has not been started;
    // reading the start-up settings and connecting happen only when a case calls startUp().
    Fixture() { build(); }
};

// Collects the captions in tab order, so a whole tab bar can be compared as one list.
QStringList tabTexts(QTabWidget *tabs)
{
    QStringList texts;
    for (int i = 0; i < tabs->count(); ++i)
        texts << tabs->tabText(i);
    return texts;
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The order matters as well as the captions: other cases select main pages by index, for
    // example 1 for the ONT page and 6 for the settings page.
    void pagesAndTabsAreThere()
    {
        Fixture f;
        QCOMPARE(tabTexts(f.find<QTabWidget>("mainPages")),
                 QStringList({"机框状态", "ONT管理", "板卡管理", "查询功能", "报警状态", "标准开局",
                              "基本设置"}));
        QCOMPARE(tabTexts(f.find<QTabWidget>("ontTabs")),
                 QStringList({"ONT 列表", "ONT 详细", "ONT 发现", "ONT 查询", "ONT 注册",
                              "ONT 版本", "ONT 刷机", "ONT 光功率"}));
        QCOMPARE(tabTexts(f.find<QTabWidget>("settingsTabs")),
                 QStringList({"基本配置", "上行管理", "风扇配置"}));
        QCOMPARE(f.find<QGroupBox>("consoleGroup")->title(), QStringLiteral("命令行"));
        QCOMPARE(f.window->windowTitle(), MainWindow::programTitle());
    }

    // Each row pairs a group box's objectName with its caption; QtTest runs every row as its own
    // case, each with a fresh window.
    void groupsCaptionsAndEntries_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::newRow("registration group") << "regGroup"
                                            << "ONT 注册";
        QTest::newRow("batch group") << "batchGroup"
                                     << "批量生成参数";
        QTest::newRow("auto group") << "autoGroup"
                                    << "ONT 自动注册 (自动执行)";
        QTest::newRow("board group") << "boardGroup"
                                     << "业务板管理";
        QTest::newRow("board discovery") << "boardDiscoveryGroup"
                                         << "业务板自动发现";
        QTest::newRow("query group") << "queryGroup"
                                     << "查询功能";
        QTest::newRow("alarm group") << "alarmGroup"
                                     << "报警状态";
        QTest::newRow("provision service") << "openServiceGroup"
                                           << "业务参数（开启有效）";
        QTest::newRow("backup") << "backupGroup"
                                << "备份恢复";
        QTest::newRow("system") << "systemGroup"
                                << "系统功能";
        QTest::newRow("other") << "otherGroup"
                               << "其他";
        QTest::newRow("fan alarms") << "fanAlarmGroup"
                                    << "设定风扇告警量允许/抑制";
    }
    void groupsCaptionsAndEntries()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        Fixture f;
        // find() only warns when the name is missing, so the pointer is checked before it is used.
        QGroupBox *box = f.find<QGroupBox>(name);
        QVERIFY(box);
        QCOMPARE(box->title(), caption);
    }

    // These are the window's built-in values before any start-up has read the settings.
    void initialTextsAndDropDowns()
    {
        Fixture f;
        QCOMPARE(f.text("regIncrement"), QStringLiteral("1000"));
        QCOMPARE(f.text("batchPattern"), QStringLiteral("G-(B)-(P)-(O)"));
        QCOMPARE(f.text("boardConfirmField"), QStringLiteral("0/8"));
        QCOMPARE(f.text("idleTimeout"), QStringLiteral("120"));
        QCOMPARE(f.text("tftpAddress"), QStringLiteral("10.11.104.1"));
        QCOMPARE(f.text("autoSaveTime"), QStringLiteral("03:00:00"));
        QCOMPARE(f.text("autoSaveMinutes"), QStringLiteral("1440"));
        QCOMPARE(f.text("openDba"), QStringLiteral("11"));
        // Reads every entry of the named combo box, in order, so the whole list can be compared at
        // once.
        const auto entries = [&f](const QString &name) {
            QStringList items;
            QComboBox *combo = f.find<QComboBox>(name);
            for (int i = 0; i < combo->count(); ++i)
                items << combo->itemText(i);
            return items;
        };
        QCOMPARE(entries("regMode"), QStringList({"SN/MAC", "LOID", "密码"}));
        QCOMPARE(entries("ontLookupType"),
                 QStringList({"根据IP地址查找ONT", "根据LOID查找ONT", "根据MAC地址查找ONT",
                              "根据密码查找ONT", "根据SN查找ONT", "根据DESC查找ONT"}));
        QCOMPARE(entries("openBandwidth"), QStringList({"100", "50", "100", "200", "500", "1000"}));
        QCOMPARE(entries("vlanType"), QStringList({"mux", "standard", "smart", "super"}));
        QCOMPARE(entries("nativeType"), QStringList({"giu", "scu", "mcu", "eth"}));
        QCOMPARE(entries("fanSpeed"), QStringList({"0级", "1级", "2级", "3级", "4级", "5级"}));
        QCOMPARE(entries("backupType"), QStringList({"配置文件", "数据库文件"}));
        QVERIFY(f.text("ontDetailPane").startsWith("\n机框：       单机框默认为 0"));
        QVERIFY(f.text("ontLookupPane").contains("ONT MAC地址,格式为 <XXXX-XXXX-XXXX>"));
    }

    // The rigs find controls only by objectName, so any button, line edit, combo box, text box or
    // table without one fails here. The exceptions are children that Qt creates inside other
    // widgets: the editor of a combo box, a table's corner button, a toolbar's extension button
    // and the editor of a spin box. The failure message gives the class name and, for a button,
    // its text, so the control can be located.
    void everyControlHasAnObjectName()
    {
        Fixture f;
        const auto controls = f.window->findChildren<QWidget *>();
        for (QWidget *w : controls) {
            if (qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w) ||
                qobject_cast<QComboBox *>(w) || qobject_cast<QPlainTextEdit *>(w) ||
                qobject_cast<QTableView *>(w)) {
                if (w->objectName().isEmpty() && !w->parentWidget()->inherits("QComboBox") &&
                    !w->inherits("QTableCornerButton") && !w->inherits("QToolBarExtension") &&
                    !w->parentWidget()->inherits("QAbstractSpinBox"))
                    QFAIL(qPrintable(QStringLiteral("no objectName: ") +
                                     w->metaObject()->className() + " " +
                                     (qobject_cast<QAbstractButton *>(w)
                                          ? qobject_cast<QAbstractButton *>(w)->text()
                                          : QString())));
            }
        }
    }

    void registrationModeSwapsGroups()
    {
        Fixture f;
        // The register button follows the availability rule as well as the mode, so it is marked
        // available first; otherwise it would stay disabled at mode 0 and the last checks would
        // fail for the wrong reason.
        f.setOperationAvailable("regRegister");
        f.window->placeRegistrationGroup();
        auto *place = f.find<QStackedWidget>("regPlace");
        QCOMPARE(place->currentWidget()->objectName(), QStringLiteral("regGroup"));
        auto *mode = f.find<QComboBox>("regMode");
        // Mode 1 (LOID) and mode 2 (password) show the batch group and disable the single-ONT
        // controls; going back to mode 0 (SN/MAC) brings the single-ONT group back with its
        // controls enabled.
        mode->setCurrentIndex(1);
        QCOMPARE(place->currentWidget()->objectName(), QStringLiteral("batchGroup"));
        QVERIFY(!f.find<QLineEdit>("regSerial")->isEnabled());
        QVERIFY(!f.find<QPushButton>("regRegister")->isEnabled());
        QVERIFY(!f.find<QPushButton>("regFetchSerial")->isEnabled());
        mode->setCurrentIndex(2);
        QCOMPARE(place->currentWidget()->objectName(), QStringLiteral("batchGroup"));
        mode->setCurrentIndex(0);
        QCOMPARE(place->currentWidget()->objectName(), QStringLiteral("regGroup"));
        QVERIFY(f.find<QLineEdit>("regSerial")->isEnabled());
        QVERIFY(f.find<QPushButton>("regRegister")->isEnabled());
        QVERIFY(f.find<QPushButton>("regFetchSerial")->isEnabled());
    }

    // The settings are written before startUp() so that start-up reads them. startUp() also
    // connects to the peer, which is waited for before any field is checked.
    void startUpFillsFieldsSwitchesAndHeaders()
    {
        Fixture f;
        Peer peer;
        f.pointAt(peer.server.serverPort());
        f.t.settings.write("OLT", "标识", "一号局");
        f.t.settings.write("基本", "板", "3");
        f.t.settings.write("基本", "端口", "7");
        f.t.settings.write("基本", "业务板", "0/5");
        f.t.settings.write("配置", "创建端口", "1");
        f.t.settings.write("其他", "防御DOS攻击", "真");
        f.t.settings.write("OLT", "开启IPTV", "真");
        QVERIFY(f.window->startUp());
        OLT_TRY_VERIFY(peer.socket);
        // The title gains " - " and the stored 标识 value.
        QCOMPARE(f.window->windowTitle(), MainWindow::programTitle() + " - 一号局");
        for (const char *name :
             {"ontListSlot", "ontDetailSlot", "ontFindSlot", "regSlot", "ontVersionSlot"})
            QCOMPARE(f.text(name), QStringLiteral("3"));
        for (const char *name : {"ontListPort", "regPort", "ontVersionPort"})
            QCOMPARE(f.text(name), QStringLiteral("7"));
        for (const char *name : {"boardConfirmField", "boardDiscoveryField", "boardPowerOnField"})
            QCOMPARE(f.text(name), QStringLiteral("0/5"));
        // Only 板, 端口 and 业务板 were stored here, yet the pattern's first part reads 0 instead of the
        // built-in G; the start-up values replace the window's own.
        QCOMPARE(f.text("batchPattern"), QStringLiteral("0-(B)-(P)-(O)"));
        // 创建端口 stores the index of an entry in a fixed list, so the stored "1" shows as the entry
        // text "0-3".
        QCOMPARE(f.text("vlanUplinkPort"), QStringLiteral("0-3"));
        QCOMPARE(f.text("mgmtIp"), QStringLiteral("192.168.88.200"));
        QCOMPARE(f.text("openIptvOuterVlan"), QStringLiteral("3444"));
        // The stored word 真 ticks a switch; switches with no stored key stay unticked, and an
        // unticked automatic registration leaves its timer stopped.
        QVERIFY(f.find<QCheckBox>("secDos")->isChecked());
        QVERIFY(!f.find<QCheckBox>("secLoop")->isChecked());
        QVERIFY(f.find<QCheckBox>("iptvSwitch")->isChecked());
        QVERIFY(!f.find<QCheckBox>("autoRegSwitch")->isChecked());
        QVERIFY(!f.session().autoRegistrationTimer().isActive());
        QCOMPARE(f.find<QStackedWidget>("regPlace")->currentWidget()->objectName(),
                 QStringLiteral("regGroup"));
        // Start-up also writes the grid headers and their column widths, which the next lines
        // check for all three grids.
        auto &list = f.grid(olt::test::Grid::OntList);
        QCOMPARE(list.columnCount(), 9);
        QCOMPARE(list.headerData(0, Qt::Horizontal).toString(), QStringLiteral("框/槽/端口"));
        QCOMPARE(f.gridView(olt::test::Grid::OntList).columnWidth(2), 200);
        auto &found = f.grid(olt::test::Grid::AutoFound);
        QCOMPARE(found.columnCount(), 11);
        QCOMPARE(found.headerData(1, Qt::Horizontal).toString(), QStringLiteral("框/槽/端口 "));
        QCOMPARE(found.headerData(10, Qt::Horizontal).toString(),
                 QStringLiteral("ONT自动发现时间"));
        QCOMPARE(f.gridView(olt::test::Grid::AutoFound).columnWidth(10), 200);
        auto &versions = f.grid(olt::test::Grid::OntVersion);
        QCOMPARE(versions.headerData(4, Qt::Horizontal).toString(), QStringLiteral("软件版本"));
        QCOMPARE(f.gridView(olt::test::Grid::OntVersion).columnWidth(4), 220);
        // A start-up with a reachable device and readable settings asks the operator nothing.
        QVERIFY(f.t.questions.shown().isEmpty());
    }

    // Every start-up key, each with a text no other key has, lands in every
    // field it fills and in no other of them.
    void startUpFillsEachFieldFromItsOwnKey()
    {
        struct Row
        {
            const char *section;
            const char *key;
            const char *value;
            const char *shown; // what the field shows for it
            QStringList fields;
        };
        // Expands a suffix into the six ONT tabs' field names; for example, "Slot" gives
        // ontListSlot, ontDetailSlot, ontFindSlot, opticalSlot, regSlot and ontVersionSlot.
        const auto fsp = [](const char *part) {
            QStringList names;
            for (const char *tab :
                 {"ontList", "ontDetail", "ontFind", "optical", "reg", "ontVersion"})
                names << QString::fromLatin1(tab) + QString::fromLatin1(part);
            return names;
        };
        // Every value is distinct, so a field filled from the wrong key shows a text that names
        // that key's row in the failure message.
        const Row rows[] = {
            {"基本", "框", "2", "2", fsp("Frame")},
            {"基本", "板", "13", "13", fsp("Slot")},
            {"基本", "端口", "9", "9", fsp("Port")},
            {"基本",
             "业务板",
             "0/14",
             "0/14",
             {"boardConfirmField", "boardDeleteField", "boardResetField", "boardPowerOffField",
              "boardPowerOnField", "boardDiscoveryField"}},
            {"基本", "周期", "5", "5", {"autoPeriod"}},
            {"基本", "业务外层", "301", "301", {"regOuterVlan", "openOuterVlan"}},
            {"基本", "业务内层", "302", "302", {"regServiceVlan", "openInnerVlan"}},
            {"基本", "起始编号", "17", "17", {"batchStart"}},
            {"基本", "注册码规则", "K-(B)-(P)-(O)", "K-(B)-(P)-(O)", {"batchPattern"}},
            {"配置", "接口索引", "4", "4", {"methIndex"}},
            {"配置", "接口IP", "10.0.0.31", "10.0.0.31", {"methIp"}},
            {"配置", "接口子网掩码", "255.255.0.0", "255.255.0.0", {"methMask"}},
            {"配置", "管理VLAN", "333", "333", {"mgmtVlan"}},
            {"配置", "管理IP", "10.0.0.34", "10.0.0.34", {"mgmtIp"}},
            {"配置", "管理子网掩码", "255.255.255.128", "255.255.255.128", {"mgmtMask"}},
            {"配置", "默认IP", "10.0.0.36", "10.0.0.36", {"routeIp"}},
            {"配置", "默认子网掩码", "255.255.255.192", "255.255.255.192", {"routeMask"}},
            {"配置", "默认网关", "10.0.0.38", "10.0.0.38", {"routeGateway"}},
            {"配置", "创建VLAN", "339", "339", {"vlanCreate"}},
            {"配置", "透传", "0/20", "0/20", {"vlanUplinkBoard"}},
            // A fixed list: the stored text is the entry's index.
            {"配置", "创建端口", "1", "0-3", {"vlanUplinkPort"}},
            {"配置", "默认上联板", "0/21", "0/21", {"nativeBoard"}},
            {"配置", "默认端口", "3", "3", {"nativePort"}},
            {"配置", "默认VLAN", "343", "343", {"nativeVlan"}},
            {"基本", "点播外层", "344", "344", {"openIptvOuterVlan"}},
            {"基本", "点播内层", "345", "345", {"openIptvInnerVlan"}},
            {"基本", "组播VLAN", "346", "346", {"openMulticastVlan"}},
            {"基本", "gemport", "7", "7", {"openGemport"}},
        };
        Fixture f;
        Peer peer;
        f.pointAt(peer.server.serverPort());
        for (const Row &row : rows)
            f.t.settings.write(QString::fromUtf8(row.section), QString::fromUtf8(row.key),
                               QString::fromUtf8(row.value));
        QVERIFY(f.window->startUp());
        QTRY_VERIFY(peer.socket);
        // Each failure names the field, what it shows, and the section, key and value it should
        // have come from.
        for (const Row &row : rows) {
            for (const QString &field : row.fields)
                QVERIFY2(
                    f.text(field) == QString::fromUtf8(row.shown),
                    qPrintable(QStringLiteral("%1 shows \"%2\" for %3/%4=%5")
                                   .arg(field, f.text(field), QString::fromUtf8(row.section),
                                        QString::fromUtf8(row.key), QString::fromUtf8(row.value))));
        }
    }

    void autoRegistrationAtStartUp()
    {
        Fixture f;
        Peer peer;
        f.pointAt(peer.server.serverPort());
        // The period is stored in minutes: 2 gives a 120000 ms timer, and start-up starts it
        // because 自动注册 is 真.
        f.t.settings.write("OLT", "自动注册", "真");
        f.t.settings.write("基本", "周期", "2");
        QVERIFY(f.window->startUp());
        QVERIFY(f.find<QCheckBox>("autoRegSwitch")->isChecked());
        QVERIFY(f.session().autoRegistrationTimer().isActive());
        QCOMPARE(f.session().autoRegistrationTimer().interval(), 120000);
    }

    // Both ways out, the tray's exit entry and the window's close box, are crossed with both
    // answers.
    void exitConfirmation_data()
    {
        QTest::addColumn<bool>("viaCloseBox");
        QTest::addColumn<bool>("confirm");
        QTest::newRow("tray exit, OK") << false << true;
        QTest::newRow("tray exit, Cancel") << false << false;
        QTest::newRow("close box, OK") << true << true;
        QTest::newRow("close box, Cancel") << true << false;
    }
    void exitConfirmation()
    {
        QFETCH(bool, viaCloseBox);
        QFETCH(bool, confirm);
        Fixture f;
        f.window->show();
        f.window->showTrayIcon();
        QSignalSpy ended(f.window.get(), &MainWindow::programEnded);
        // The answer is queued before the question is asked; the fake answers the next question
        // with it and records what was shown.
        f.t.questions.answer(confirm ? base::Answer::Ok : base::Answer::Cancel);
        if (viaCloseBox)
            f.window->close();
        else
            f.find<QAction>("trayExit")->trigger();
        QCOMPARE(f.t.questions.shown().size(), 1);
        const auto &shown = f.t.questions.shown().first();
        QCOMPARE(shown.text, QStringLiteral("您真的要退出软件吗？"));
        QCOMPARE(shown.title, QStringLiteral("系统提示"));
        QCOMPARE(shown.buttons, base::Buttons::OkCancel);
        QCOMPARE(shown.icon, base::Icon::Question);
        // On OK, programEnded fires once, the window and the tray icon are hidden, and one log
        // line is written; on Cancel, nothing changes.
        QCOMPARE(ended.size(), confirm ? 1 : 0);
        QCOMPARE(f.window->isVisible(), !confirm);
        QCOMPARE(f.trayIcon().isVisible(), !confirm);
        QCOMPARE(f.t.logLines(),
                 confirm ? QStringList({"08:05:09   系统被强制关闭！"}) : QStringList());
    }

    // Hiding from the tray and minimising both take the window off screen; a click on the tray
    // icon or the tray's show entry brings it back in the normal state. The visibility checks
    // retry because these changes can land on a later turn of the event loop.
    void minimiseHidesAndTrayRestores()
    {
        Fixture f;
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        f.find<QAction>("trayHide")->trigger();
        OLT_TRY_VERIFY(!f.window->isVisible());
        Q_EMIT f.trayIcon().activated(QSystemTrayIcon::Trigger);
        OLT_TRY_VERIFY(f.window->isVisible());
        QVERIFY(!f.window->isMinimized());
        f.window->showMinimized();
        OLT_TRY_VERIFY(!f.window->isVisible());
        f.find<QAction>("trayShow")->trigger();
        OLT_TRY_VERIFY(f.window->isVisible());
        QVERIFY(!f.window->isMinimized());
    }

    void menuAndToolbarSelectPages()
    {
        Fixture f;
        auto *pages = f.find<QTabWidget>("mainPages");
        // Toolbar buttons count pages from 1: toolButton3 shows index 2, toolButton6 index 5 and
        // toolButton1 index 0.
        f.find<QToolButton>("toolButton3")->click();
        QCOMPARE(pages->currentIndex(), 2);
        f.find<QAction>("actionSettings")->trigger();
        QCOMPARE(pages->currentIndex(), 6);
        f.find<QToolButton>("toolButton6")->click();
        QCOMPARE(pages->currentIndex(), 5);
        f.find<QAction>("actionOnts")->trigger();
        QCOMPARE(pages->currentIndex(), 1);
        QCOMPARE(f.grid(olt::test::Grid::OntList).columnCount(), 9);
        f.find<QAction>("actionTextEditor")->trigger();
        f.find<QAction>("actionCalculator")->trigger();
        // The editor and calculator entries go to the platform layer, which the fake records in
        // call order.
        QCOMPARE(f.platform.tools(),
                 QList<base::IPlatform::Tool>(
                     {base::IPlatform::Tool::TextEditor, base::IPlatform::Tool::Calculator}));
        f.find<QToolButton>("toolButton7")->click();
        f.find<QAction>("actionAutoRegistration")->trigger();
        // toolButton7 opens the settings window (控制面板); the rig records the titles of modal
        // windows in the order they opened.
        QCOMPARE(f.dialogs, QStringList({"控制面板", "ONT自动注册中"}));

        // "关于" names the program and its version; the toolbar keeps nine buttons.
        const qsizetype shown = f.t.questions.shown().size();
        f.t.questions.answer(base::Answer::Ok);
        f.find<QAction>("actionAbout")->trigger();
        QCOMPARE(f.t.questions.shown().size(), shown + 1);
        QCOMPARE(f.t.questions.shown().last().title, QStringLiteral("关于"));
        QVERIFY(f.t.questions.shown().last().text.startsWith(MainWindow::programTitle()));
        QVERIFY(MainWindow::programTitle().endsWith(QStringLiteral(" v" OLT_VERSION_TEXT)));
        QCOMPARE(f.find<QToolBar>("mainToolBar")->actions().size(), 9);
    }

    // The window opens no larger than the screen it opens on.
    void theWindowFitsItsScreen()
    {
        // The offscreen screen is smaller than the 1280×900 default (checked first), so a window
        // that fits proves the size was bounded by the screen.
        Fixture f;
        const QSize available = f.window->screen()->availableGeometry().size();
        QVERIFY(available.width() < 1280 || available.height() < 900); // the offscreen screen
        QVERIFY(f.window->width() <= available.width());
        QVERIFY(f.window->height() <= available.height());
    }

    void layoutKeptBetweenRuns()
    {
        Fixture f;
        QVERIFY(f.show(QSize(700, 520)));
        auto *split = f.find<QSplitter>(QStringLiteral("mainSplitter"));
        split->setSizes({330, 120});
        auto *dock = f.find<QDockWidget>(QStringLiteral("operationHistoryDock"));
        const int openedWidth = dock->width();
        // Shrinks the records dock by 60 pixels; processing events lets the new layout settle
        // before the sizes are read as expected values.
        f.window->resizeDocks({dock}, {openedWidth - 60}, Qt::Horizontal);
        QCoreApplication::processEvents();
        const QList<int> splitSizes = split->sizes();
        const int dockWidth = dock->width();
        QVERIFY(dockWidth < openedWidth);

        // Closing asks the exit question, so OK is queued first; the close then writes the window
        // size and the splits as "top,bottom;dock;…".
        f.t.questions.answer(base::Answer::Ok);
        QVERIFY(f.window->close());
        QCOMPARE(f.t.settings.read(base::keys::kWindowSize), QStringLiteral("700,520"));
        QVERIFY2(f.t.settings.read(base::keys::kWindowSplits)
                     .startsWith(QStringLiteral("%1,%2;%3;")
                                     .arg(splitSizes[0])
                                     .arg(splitSizes[1])
                                     .arg(dockWidth)),
                 qPrintable(f.t.settings.read(base::keys::kWindowSplits)));

        // The next run opens as the operator left it.
        f.window.reset();
        f.build();
        QCOMPARE(f.window->size(), QSize(700, 520));
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        QCOMPARE(f.find<QSplitter>(QStringLiteral("mainSplitter"))->sizes(), splitSizes);
        QCOMPARE(f.find<QDockWidget>(QStringLiteral("operationHistoryDock"))->width(), dockWidth);
    }

    void unreadableLayoutFallsBack_data()
    {
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("splits");
        // The size text may carry a third field, 最大化, which opens the window maximised with that
        // normal size.
        QTest::addColumn<QSize>("expected"); // invalid: the default, bounded by the screen
        QTest::addColumn<bool>("maximized");
        QTest::newRow("missing") << QString() << QString() << QSize() << false;
        QTest::newRow("words") << "wide,tall"
                               << "a,b;c" << QSize() << false;
        QTest::newRow("zero width") << "0,500"
                                    << "0,0;0;;" << QSize() << false;
        QTest::newRow("one number") << "640"
                                    << "400" << QSize() << false;
        QTest::newRow("larger than the screen") << "3000,2000" << QString() << QSize() << false;
        QTest::newRow("maximised")
            << QStringLiteral("600,450,最大化") << QString() << QSize(600, 450) << true;
    }
    void unreadableLayoutFallsBack()
    {
        QFETCH(QString, size);
        QFETCH(QString, splits);
        QFETCH(QSize, expected);
        QFETCH(bool, maximized);
        QList<int> defaultSplit;
        {
            Fixture plain;
            plain.window->show();
            QVERIFY(QTest::qWaitForWindowExposed(plain.window.get()));
            defaultSplit = plain.find<QSplitter>(QStringLiteral("mainSplitter"))->sizes();
        }
        // A bare WindowRig rather than a Fixture, because the settings must be in place before
        // build() reads them.
        test::WindowRig f;
        f.t.settings.write(base::keys::kWindowSize, size);
        f.t.settings.write(base::keys::kWindowSplits, splits);
        f.build();
        // The default 1280×900 is bounded by 95% of the available screen, as the expected size
        // below is.
        const QSize available = f.window->screen()->availableGeometry().size() * 0.95;
        QCOMPARE(f.window->isMaximized(), maximized);
        QCOMPARE(maximized ? f.window->normalGeometry().size() : f.window->size(),
                 expected.isValid() ? expected : QSize(1280, 900).boundedTo(available));
        // A maximised window's splitter sizes depend on the maximised geometry, so only the normal
        // size is checked for that row.
        if (maximized)
            return;
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        QCOMPARE(f.find<QSplitter>(QStringLiteral("mainSplitter"))->sizes(), defaultSplit);
    }

    // The grids' cursor rows and custom widths are set first, so entering the ONT page can be seen
    // to reset only the ONT list.
    void ontEntryRewritesOnlyTheOntListHeader()
    {
        Fixture f;
        f.window->setGridHeaders();
        f.window->session().showAutoFound(
            {{"1", "0/1/0", "KLVR00000001", "", "", "", "KLVR", "", "", "", "2024-03-07", ""},
             {"2", "0/1/1", "KLVR00000002", "", "", "", "KLVR", "", "", "", "2024-03-07", ""}});
        f.window->session().appendOntVersions({{"0/1/0", "1", "KLVR", "HG8010", "V1", "OUI"}});
        QTableView &found = f.gridView(olt::test::Grid::AutoFound);
        found.setCurrentIndex(found.model()->index(1, 0));
        found.setColumnWidth(10, 77);
        QTableView &versions = f.gridView(olt::test::Grid::OntVersion);
        versions.setCurrentIndex(versions.model()->index(0, 0));
        versions.setColumnWidth(4, 66);
        QTableView &list = f.gridView(olt::test::Grid::OntList);
        list.setColumnWidth(2, 55);

        f.find<QAction>("actionOnts")->trigger();

        // The other grids keep their cursor rows and the operator's widths.
        QCOMPARE(f.grid(olt::test::Grid::AutoFound).rowCount(), 2);
        QCOMPARE(found.currentIndex().row(), 1);
        QCOMPARE(found.columnWidth(10), 77);
        QCOMPARE(versions.currentIndex().row(), 0);
        QCOMPARE(versions.columnWidth(4), 66);
        // The ONT list's header is written again, its widths with it.
        QCOMPARE(list.columnWidth(2), 200);
    }

    void chassisEntrySendsBoardQuery()
    {
        Fixture f;
        Peer peer;
        f.pointAt(peer.server.serverPort());
        // Opens the link to the peer without a start-up, so the only bytes sent are those the two
        // entries cause.
        f.consolePanel().reconnectToOlt();
        OLT_TRY_VERIFY(peer.socket);
        f.find<QAction>("actionBoards")->trigger();
        f.find<QToolButton>("toolButton1")->click();
        QCOMPARE(f.find<QTabWidget>("mainPages")->currentIndex(), 0);
        // The received bytes equal one board query for frame 0, sent by entering the chassis page.
        OLT_TRY_COMPARE(peer.received, QByteArray("display board 0\r\n"));
    }

    void consoleButtonsSendTheirScripts()
    {
        Fixture f;
        Peer peer;
        f.pointAt(peer.server.serverPort());
        f.find<QPushButton>("consoleReconnect")->click();
        OLT_TRY_VERIFY(peer.socket);
        auto *box = f.find<QPlainTextEdit>("commandBox");
        box->setPlainText("display ont");
        f.find<QPushButton>("consoleHelp")->click();
        // Help sends the box's text followed by "?", with no line end.
        OLT_TRY_COMPARE(peer.received, QByteArray("display ont?"));
        peer.received.clear();
        box->setPlainText("display version\ndisplay 时间");
        f.find<QPushButton>("consoleExecute")->click();
        // Execute sends each line of the box followed by CR LF, in GBK, then empties the box and
        // logs the first line.
        OLT_TRY_COMPARE(peer.received,
                        "display version\r\ndisplay " + base::toGbk("时间") + "\r\n");
        QVERIFY(box->toPlainText().isEmpty());
        QCOMPARE(f.t.logLines().first(),
                 QStringLiteral("08:05:09   执行一次自定义命令！ display version"));
        // The received buffer is cleared between buttons, so each comparison sees only that
        // button's bytes.
        peer.received.clear();
        f.find<QPushButton>("consoleInterrupt")->click();
        OLT_TRY_COMPARE(peer.received, QByteArray("Q\r\n"));
        peer.received.clear();
        f.setText("idleTimeout", "30");
        f.find<QPushButton>("idleTimeoutSet")->click();
        OLT_TRY_COMPARE(peer.received, QByteArray("idle-timeout 30\r\n"));
        peer.received.clear();
        f.find<QPushButton>("consoleDisconnect")->click();
        // Disconnecting sends two quit lines and then y.
        OLT_TRY_COMPARE(peer.received, QByteArray("quit\r\nquit\r\ny\r\n"));
    }

    void consoleAppendsAndClears()
    {
        Fixture f;
        // The second line arrives in two appends; the view joins them, and each CR LF shows as a
        // single line break.
        f.window->session().appendConsole("line one\r\nline ");
        f.window->session().appendConsole("two\r\n");
        QCOMPARE(f.consoleView().toPlainText(), QStringLiteral("line one\nline two\n"));
        f.find<QPushButton>("consoleClear")->click();
        QVERIFY(f.consoleView().toPlainText().isEmpty());
    }

    void mirrorCopiesOnlyWhileSyncIsOn()
    {
        Fixture f;
        f.window->session().appendConsole("first\r\n");
        f.find<QPushButton>("consoleMirrorButton")->click();
        ui::ConsoleMirror *mirror = f.mirror();
        QVERIFY(mirror);
        QCOMPARE(mirror->windowTitle(), QStringLiteral("命令行"));
        QCOMPARE(mirror->timer()->interval(), 1000);
        QVERIFY(mirror->timer()->isActive());
        QCOMPARE(mirror->text()->toPlainText(), QStringLiteral("first\n"));
        // The copy runs on the timer's tick; the next turn of the event loop
        // stands in for the second.
        mirror->timer()->setInterval(0);
        f.window->session().appendConsole("second\r\n");
        OLT_TRY_COMPARE_WITH_TIMEOUT(mirror->text()->toPlainText(),
                                     QStringLiteral("first\nsecond\n"), 5000);
        mirror->findChild<QCheckBox *>("consoleMirrorAutoSync")->setChecked(false);
        QVERIFY(!mirror->timer()->isActive());
        f.window->session().appendConsole("third\r\n");
        // Three turns of the event loop with the timer stopped show that nothing copies without
        // sync, so "third" stays out.
        for (int turn = 0; turn < 3; ++turn)
            QCoreApplication::processEvents();
        QCOMPARE(mirror->text()->toPlainText(), QStringLiteral("first\nsecond\n"));
        mirror->findChild<QSpinBox *>("consoleMirrorFontSize")->setValue(20);
        QCOMPARE(mirror->text()->font().pointSize(), 20);
    }

    void gridsFillAtOnceAndRightClickRule()
    {
        Fixture f;
        f.window->setGridHeaders();
        QList<replies::OntRow> rows;
        // Row i's serial is "KLVR0000" followed by i with no padding: row 7 gives KLVR00007 and
        // row 32767 gives KLVR000032767.
        for (int i = 0; i < 32768; ++i)
            rows.append({"0/1/" + QString::number(i % 16), QString::number(i % 128),
                         "KLVR0000" + QString::number(i), "active", "online", "normal", "match",
                         "no"});
        // Row 5 has no frame/slot/port, which the right-click rule uses to refuse a menu for it.
        rows[5].fsp.clear();
        auto &model = f.grid(olt::test::Grid::OntList);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy inserts(&model, &QAbstractItemModel::rowsInserted);
        f.window->session().showOntList(rows);
        // One reset and no row inserts: all 32768 rows replace the model's contents in a single
        // step.
        QCOMPARE(resets.size(), 1);
        QCOMPARE(inserts.size(), 0);
        QCOMPARE(model.rowCount(), 32768);
        QCOMPARE(model.cell(32767, 2), QStringLiteral("KLVR000032767"));
        // A row with a frame/slot/port gets the grid's menu; the blank row 5 and an invalid index
        // get none.
        QCOMPARE(f.contextMenuFor(olt::test::Grid::OntList, model.index(0, 3)),
                 &f.gridMenu(olt::test::Grid::OntList));
        QCOMPARE(f.contextMenuFor(olt::test::Grid::OntList, model.index(5, 3)), nullptr);
        QCOMPARE(f.contextMenuFor(olt::test::Grid::OntList, QModelIndex()), nullptr);
        QCOMPARE(f.gridMenu(olt::test::Grid::AutoFound).title(), QStringLiteral("ONT发现"));
        QCOMPARE(f.gridMenu(olt::test::Grid::OntVersion).title(), QStringLiteral("ONT版本"));
        f.gridView(olt::test::Grid::OntList).setCurrentIndex(model.index(7, 0));
        QCOMPARE(f.selectedRow(olt::test::Grid::OntList).at(2), QStringLiteral("KLVR00007"));
        // Versions are appended; the query empties the grid itself.
        f.window->session().appendOntVersions({{"0/1/0", "1", "KLVR", "HG8010", "V1", "OUI"}});
        f.window->session().appendOntVersions({{"0/1/0", "2", "KLVR", "HG8010", "V1", "OUI"}});
        QCOMPARE(f.grid(olt::test::Grid::OntVersion).rowCount(), 2);
    }

    void replyTargetsReachTheirWidgets()
    {
        Fixture f;
        // setPane replaces the pane's text and turns CR LF into LF; appendPane adds text with
        // nothing between pieces, so "x" then "y" reads "xy".
        f.window->session().setPane(replies::Pane::Alarm, "a\r\nb");
        QCOMPARE(f.text("alarmPane"), QStringLiteral("a\nb"));
        f.window->session().appendPane(replies::Pane::QueryOutput, "x");
        f.window->session().appendPane(replies::Pane::QueryOutput, "y");
        QCOMPARE(f.text("queryPane"), QStringLiteral("xy"));
        f.window->session().setPane(replies::Pane::RegistrationOutput, "r");
        QCOMPARE(f.text("regPane"), QStringLiteral("r"));
        f.window->session().setRegistrationSerial("KLVR12345678");
        QCOMPARE(f.text("regSerial"), QStringLiteral("KLVR12345678"));
        f.setText("ontListFrame", "0");
        f.setText("ontListSlot", "12");
        f.setText("ontDetailOnt", "9");
        f.setText("ontVersionFrame", "1");
        // queryFields reads what the fields hold at the moment it is called.
        const replies::QueryFields fields = f.window->session().queryFields();
        QCOMPARE(fields.listSlot, QStringLiteral("12"));
        QCOMPARE(fields.detailOnt, QStringLiteral("9"));
        QCOMPARE(fields.versionFrame, QStringLiteral("1"));
        QVERIFY(!f.window->session().autoRegistrationTicked());
        f.find<QCheckBox>("autoRegSwitch")->setChecked(true);
        QVERIFY(f.window->session().autoRegistrationTicked());
        // An auto-found serial keeps its text exactly as given, including the bracketed part.
        f.window->session().showAutoFound({{"1", "0/1/0", "KLVR00000001 (KLVR-00000001)", "", "",
                                            "", "KLVR", "", "", "", "2024-03-07", ""}});
        QCOMPARE(f.grid(olt::test::Grid::AutoFound).cell(0, 2),
                 QStringLiteral("KLVR00000001 (KLVR-00000001)"));
    }

    // The records dock shows each verdict at the default size, and widening
    // it squeezes no page below the width its fields need: the pages scroll.
    void recordsDockShowsTheVerdictAndSqueezesNoPage_data()
    {
        // 0 leaves the dock at its opening width; 700 widens it through resizeDocks.
        QTest::addColumn<int>("dockWidth"); // 0: as it opens
        QTest::newRow("default") << 0;
        QTest::newRow("wide dock") << 700;
    }
    void recordsDockShowsTheVerdictAndSqueezesNoPage()
    {
        QFETCH(int, dockWidth);
        Fixture f;
        QVERIFY(f.show());
        auto *dock = f.find<QDockWidget>("operationHistoryDock");
        if (dockWidth > 0)
            f.window->resizeDocks({dock}, {dockWidth}, Qt::Horizontal);
        auto *view = f.find<QTableView>("operationHistoryView");
        auto *pages = f.find<QTabWidget>("mainPages");
        for (int page = 0; page < pages->count(); ++page) {
            pages->setCurrentIndex(page);
            // Posted events are flushed so the page switch lays out before anything is measured.
            QCoreApplication::sendPostedEvents();
            QTRY_VERIFY(view->isVisible());
            const QHeaderView *header = view->horizontalHeader();
            // The verdict column's right edge must lie inside the viewport, so the verdict is
            // visible without scrolling.
            QVERIFY(header->sectionViewportPosition(ui::OperationRecordModel::Verdict) +
                        header->sectionSize(ui::OperationRecordModel::Verdict) <=
                    view->viewport()->width());
            QWidget *shown = pages->currentWidget();
            // A page narrower than its minimum size hint would be squeezed; at least that width
            // means the page scrolls instead.
            QVERIFY2(shown->width() >= shown->minimumSizeHint().width(),
                     qPrintable(pages->tabText(page)));
        }
        // The dock may settle a few pixels under the requested width; 10 pixels of slack is
        // allowed.
        if (dockWidth > 0)
            QVERIFY(dock->width() >= dockWidth - 10);
        // The settings page's address fields show a whole address.
        pages->setCurrentWidget(f.find<QWidget>("settingsPage"));
        for (const char *name :
             {"methIp", "methMask", "mgmtIp", "mgmtMask", "routeIp", "routeMask", "routeGateway"}) {
            auto *edit = f.find<QLineEdit>(QString::fromLatin1(name));
            QTRY_VERIFY(edit->isVisible());
            // Each address field must be wide enough for the widest dotted address in its own
            // font.
            QVERIFY2(edit->width() >=
                         edit->fontMetrics().horizontalAdvance(QStringLiteral("255.255.255.255")),
                     name);
        }
    }

    // CLI tables line up and long lines scroll instead of wrapping.
    void cliPanesUseAFixedFontWithoutWrap_data()
    {
        QTest::addColumn<QString>("pane");
        for (const char *name :
             {"queryPane", "boardPane", "alarmPane", "ontDetailPane", "regPane", "ontLookupPane"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    // A fixed-pitch font with the typewriter hint keeps the device's table columns aligned, and no
    // wrapping keeps each device line on one row.
    void cliPanesUseAFixedFontWithoutWrap()
    {
        QFETCH(QString, pane);
        Fixture f;
        auto *edit = f.find<QPlainTextEdit>(pane);
        QVERIFY(edit->font().fixedPitch());
        QCOMPARE(edit->font().styleHint(), QFont::TypeWriter);
        QCOMPARE(edit->lineWrapMode(), QPlainTextEdit::NoWrap);
    }

    void boardRowsReachTheChassisView()
    {
        Fixture f;
        replies::BoardRow board;
        board.slot = 1;
        board.slotText = "1";
        board.name = "H807GPBH";
        board.normal = true;
        // The session hands board rows to the chassis view as given; the name arrives unchanged.
        f.window->session().showBoards({board});
        QCOMPARE(f.chassisView().boards().size(), 1);
        QCOMPARE(f.chassisView().boards().first().name, QStringLiteral("H807GPBH"));
    }

    void helpButtonsRestoreTheirTexts()
    {
        Fixture f;
        // A reply overwrites the pane first, so the help button must put its help text back rather
        // than find it already there.
        f.window->session().setPane(replies::Pane::OntDetail, "reply");
        f.find<QPushButton>("ontDetailHelp")->click();
        QVERIFY(
            f.text("ontDetailPane").contains("ONT编号：    0-127，0为第一个依此类推，请勿重复"));
        f.window->session().setPane(replies::Pane::OntQuery, "reply");
        f.find<QPushButton>("ontLookupHelp")->click();
        QVERIFY(f.text("ontLookupPane").startsWith("\nONT IP地址,格式为  <X.X.X.X>"));
    }

    void autoRegistrationWindowSetsTheTimer()
    {
        Fixture f;
        f.t.settings.write("基本", "周期", "3");
        bool checked = false;
        // The dialog is modal, so onDialog runs while it is open. On opening, the window ticks the
        // switch and runs the timer at the stored period: 3 minutes gives 180000 ms and 5 gives
        // 300000 ms, and text that is not a number stops the timer.
        f.onDialog = [&](QDialog &dialog) {
            auto &window = static_cast<ui::AutoRegistrationWindow &>(dialog);
            QCOMPARE(window.periodField()->text(), QStringLiteral("3"));
            checked = f.window->session().autoRegistrationTicked();
            QCOMPARE(f.session().autoRegistrationTimer().interval(), 180000);
            QVERIFY(f.session().autoRegistrationTimer().isActive());
            window.periodField()->setText("5");
            QCOMPARE(f.session().autoRegistrationTimer().interval(), 300000);
            window.periodField()->setText("x");
            QVERIFY(!f.session().autoRegistrationTimer().isActive());
        };
        // After the window closes, the switch is unticked and the timer stopped, whatever the
        // period field held.
        f.window->openAutoRegistrationWindow();
        QVERIFY(checked);
        QVERIFY(!f.window->session().autoRegistrationTicked());
        QVERIFY(!f.session().autoRegistrationTimer().isActive());
    }

    // The window reads the stored period as the switch does, decimals
    // included, and says why nothing runs when it cannot be used.
    void autoRegistrationWindowReadsThePeriodLikeTheSwitch()
    {
        Fixture f;
        f.t.settings.write("基本", "周期", "1.5");
        bool checked = false;
        f.onDialog = [&](QDialog &dialog) {
            auto &window = static_cast<ui::AutoRegistrationWindow &>(dialog);
            // 1.5 minutes gives 90000 ms and 0.5 gives 30000 ms. An unusable period stops the
            // timer and shows the reason with the text that was typed; a good one clears the note.
            QCOMPARE(f.session().autoRegistrationTimer().interval(), 90000);
            QVERIFY(f.session().autoRegistrationTimer().isActive());
            QVERIFY(window.periodNote()->text().isEmpty());
            window.periodField()->setText("x");
            QVERIFY(!f.session().autoRegistrationTimer().isActive());
            QCOMPARE(window.periodNote()->text(),
                     QStringLiteral("自动注册未运行：周期不是大于0的分钟数（x）"));
            window.periodField()->setText("0.5");
            QCOMPARE(f.session().autoRegistrationTimer().interval(), 30000);
            QVERIFY(window.periodNote()->text().isEmpty());
            checked = true;
        };
        f.window->openAutoRegistrationWindow();
        QVERIFY(checked);
    }

    // The settings window holds events back like a message box; the
    // automatic-registration window, under which the cycles run, does not.
    void modalWindowsHoldEventsExceptTheAutomaticRegistrationOne()
    {
        Fixture f;
        QStringList heldIn;
        f.onDialog = [&](QDialog &dialog) {
            // Records the title of each modal window that opens while the question fake reports
            // events held; only the settings window should be among them.
            if (f.t.questions.eventHold().held())
                heldIn << dialog.windowTitle();
        };
        f.window->openSettingsWindow();
        f.window->openAutoRegistrationWindow();
        QCOMPARE(heldIn, QStringList{"控制面板"});
        // The hold is released once the modal windows have closed.
        QVERIFY(!f.t.questions.eventHold().held());

        bool pickerHeld = false;
        // The CSV picker stands in for the file dialog: it records whether events were held while
        // it was asked, and returns no target, which the export treats as Cancel.
        f.csvPicker = [&](QWidget *, const QString &) -> std::optional<ui::CsvTarget> {
            pickerHeld = f.t.questions.eventHold().held();
            return std::nullopt;
        };
        // Clears the grid's cursor row before the export is triggered.
        f.gridView(olt::test::Grid::OntList).setCurrentIndex({});
        QVERIFY(f.trigger(QStringLiteral("ontListExportCsv")));
        // The picker is reset to its empty default so that later steps do not call the capturing
        // lambda.
        f.csvPicker = {};
        QVERIFY(pickerHeld);
        QVERIFY(!f.t.questions.eventHold().held());
    }

    // Wire text cut anywhere (inside a line break or a two-byte character),
    // several pieces in one turn of the event loop or one each, reaches the
    // console whole and in order, and the pane shows its end.
    void consoleShowsEveryChunkInOrder_data()
    {
        // A fixed seed makes every cut reproducible. maxPiece bounds a piece in bytes, and
        // maxPerTurn bounds how many pieces are emitted before one turn of the event loop.
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<int>("maxPiece");
        QTest::addColumn<int>("maxPerTurn");
        QTest::newRow("small pieces, one per turn") << 1u << 7 << 1;
        QTest::newRow("small pieces, many per turn") << 2u << 13 << 40;
        QTest::newRow("socket-sized pieces, mixed turns") << 3u << 1500 << 4;
        QTest::newRow("large pieces, mixed turns") << 4u << 20000 << 3;
    }
    void consoleShowsEveryChunkInOrder()
    {
        QFETCH(quint32, seed);
        QFETCH(int, maxPiece);
        QFETCH(int, maxPerTurn);
        QRandomGenerator random(seed);
        QString text;
        for (int i = 0; i < 6000; ++i) {
            text += QStringLiteral("  0/ %1/%2  %3  4B4C5652%4  激活  在线  正常  匹配  否\r\n")
                        .arg(i % 16)
                        .arg(i % 7)
                        .arg(i)
                        .arg(random.bounded(1 << 30), 8, 16, QLatin1Char('0'));
            // Every 500 lines, a count line and a prompt with no line end are inserted, so the
            // next line starts straight after the prompt, as device output can.
            if (i % 500 == 499)
                text += QStringLiteral("\r\n---- 在端口下，ONT总数：500\r\n\r\nMA5680T(config)#");
        }
        // In GBK, a Chinese character is two bytes, so a random cut can fall inside a character or
        // between CR and LF.
        const QByteArray wire = base::toGbk(text);

        Fixture f;
        QVERIFY(f.show());
        ui::ConsoleView &console = f.consoleView();
        qsizetype at = 0;
        while (at < wire.size()) {
            // Each turn emits 1 to maxPerTurn pieces of 1 to maxPiece bytes each, the last one
            // capped at what remains.
            const int pieces = 1 + int(random.bounded(maxPerTurn));
            for (int p = 0; p < pieces && at < wire.size(); ++p) {
                const qsizetype n = qMin<qsizetype>(1 + random.bounded(maxPiece), wire.size() - at);
                // Emits the link's chunk signal directly, so the bytes reach the console without a
                // socket.
                Q_EMIT f.session().link().chunkReceived(wire.mid(at, n));
                at += n;
            }
            QCoreApplication::processEvents();
        }
        // displayText gives the text the view is expected to show for the wire text.
        const QString expected = ui::displayText(text);
        // The length is waited on first, because display can run over later turns of the event
        // loop; the full comparison then reports any difference in content.
        OLT_TRY_COMPARE(console.toPlainText().size(), expected.size());
        QCOMPARE(console.toPlainText(), expected);
        // The end is in view once the event loop has run.
        const QScrollBar &bar = *console.verticalScrollBar();
        // A maximum above 0 shows there is something to scroll, so "at the end" is a real check.
        OLT_TRY_VERIFY(bar.maximum() > 0 && bar.value() == bar.maximum());
    }

    // The pane keeps its text a byte per character where it can: whatever
    // the mix (ASCII, Chinese, a block that turns all Chinese halfway, NUL,
    // the edges of Latin-1), every character comes back as it went in,
    // across block boundaries and however the text was cut.
    void consoleKeepsEveryCharacter_data()
    {
        QTest::addColumn<QString>("line");
        QTest::newRow("ASCII") << QStringLiteral("  0/ 1/0    7  4B4C565200010007  online\n");
        QTest::newRow("a few Chinese words")
            << QStringLiteral("端口　0/ 1/0    7  4B4C565200010007  激活  在线  正常  匹配  否\n");
        // The ideographic space ends a word as a blank does.
        QTest::newRow("all Chinese") << QStringLiteral("在端口下　的光网络终端总数为五百个\n");
        // The explicit length of 15 keeps the embedded NUL; the row also puts U+00FF and U+0100 on
        // either side of the Latin-1 limit, and includes U+FFFD.
        QTest::newRow("NUL and the Latin-1 edges")
            << QStringView(u"a\0b \u00ff\u0100 \u00e9\ufffd\x01 end\n", 15).toString();
    }
    void consoleKeepsEveryCharacter()
    {
        QFETCH(QString, line);
        ui::ConsoleView console;
        // Past two blocks, then ASCII after the mix, so a block may change
        // its form while being filled.
        const QString text = line.repeated(int(3 * ui::ConsoleView::kBlockChars / line.size())) +
                             QStringLiteral("tail 尾\n").repeated(100);
        QRandomGenerator random(7);
        // Pieces of 1 to 3000 characters, from a fixed seed, so block boundaries fall at varied
        // places in the text.
        for (qsizetype at = 0; at < text.size();) {
            const qsizetype n = qMin<qsizetype>(1 + random.bounded(3000), text.size() - at);
            console.append(QStringView(text).sliced(at, n));
            at += n;
        }
        QCOMPARE(console.toPlainText(), text);
        const QStringList lines = text.split(QLatin1Char('\n'));
        // The split count includes the empty string after the final newline, and the view counts
        // that last empty line as well.
        QCOMPARE(console.lineCount(), lines.size());
        // Spot-checks the first, second, middle and second-to-last lines.
        for (int i : {0, 1, int(lines.size()) / 2, int(lines.size()) - 2})
            QCOMPARE(console.line(i), lines.at(i));
        console.selectAll();
        QCOMPARE(console.selectedText(), text);

        // A double click takes the word under the pointer, read character by character.
        console.resize(600, 200);
        console.show();
        QVERIFY(QTest::qWaitForWindowExposed(&console));
        console.verticalScrollBar()->setValue(0);
        // The word is the line's first run without blanks; the Unicode option lets \s match the
        // ideographic space as well.
        const QString word =
            line.split(QRegularExpression(QStringLiteral("\\s+"),
                                          QRegularExpression::UseUnicodePropertiesOption),
                       Qt::SkipEmptyParts)
                .first();
        // For a line that starts with blanks, x is the pixel width of the text before the word.
        // The click lands 6 pixels in, half a line down, that is on the first line once the view
        // is scrolled to the top.
        const int x =
            line.startsWith(QLatin1Char(' '))
                ? int(console.fontMetrics().horizontalAdvance(line.left(line.indexOf(word))))
                : 0;
        const QPoint inWord(x + 6, console.fontMetrics().lineSpacing() / 2);
        QTest::mouseDClick(console.viewport(), Qt::LeftButton, {}, inWord);
        QCOMPARE(console.selectedText(), word);
    }

    // Everything in the console can be selected and copied, with the keys
    // or by dragging over it.
    void consoleTextIsSelectableAndCopyable()
    {
        Fixture f;
        QVERIFY(f.show());
        ui::ConsoleView &console = f.consoleView();
        // Three lines, the last ending in a lone CR; select-all and copy give the three lines
        // joined by LF, with that CR gone.
        f.window->session().appendConsole(QStringLiteral("line one\r\nline two 激活\r\nthird\r"));
        OLT_TRY_VERIFY(console.lineCount() == 3);
        console.setFocus();
        QTest::keyClick(&console, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&console, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("line one\nline two 激活\nthird"));

        // From the start of the first line to past the end of the second.
        const int line = console.fontMetrics().lineSpacing();
        QWidget *area = console.viewport();
        QTest::mousePress(area, Qt::LeftButton, {}, QPoint(1, line / 2));
        // A move event with the left button held is sent directly, so the view treats it as a drag
        // from the first line into the second.
        QMouseEvent move(QEvent::MouseMove, QPointF(area->width() - 2, line * 3 / 2),
                         area->mapToGlobal(QPointF(area->width() - 2, line * 3 / 2)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(area, &move);
        QTest::mouseRelease(area, Qt::LeftButton, {}, QPoint(area->width() - 2, line * 3 / 2));
        // The drag ends past the end of line two, so the selection takes all of it, up to its line
        // break.
        QCOMPARE(console.selectedText(), QStringLiteral("line one\nline two 激活"));
        console.copy();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("line one\nline two 激活"));
    }

    // Endless output: the console keeps a bounded tail, which still holds
    // the newest text, and a reply far longer than a real one stays whole.
    void consoleKeepsABoundedTail()
    {
        Fixture f;
        ui::ConsoleView &console = f.consoleView();
        // The line is about 72 characters long; piece grows in whole lines until it reaches 64K
        // characters.
        QString line = QStringLiteral(
            "  0/ 1/3   1  48575443A1B2C301  激活      在线     正常     匹配     否 \r\n");
        QString piece;
        while (piece.size() < 64 * 1024)
            piece += line;
        // A listing of 32768 ONTs, the most one chassis shows, arrives whole.
        const QString listing = line.repeated(32768);
        f.window->session().appendConsole(listing);
        // CR LF becomes LF, one character fewer for each of the 32768 lines, plus the one extra
        // that characterCount reports; the listing is kept whole.
        QCOMPARE(console.characterCount(), listing.size() - 32768 + 1);
        // Each step counts two bytes per character, so the loop feeds about 200 MiB of text in
        // pieces of at least 64K characters.
        const qsizetype total = 200ll * 1024 * 1024;
        int peak = 0;
        for (qsizetype fed = 0; fed < total; fed += piece.size() * 2) {
            f.window->session().appendConsole(piece);
            peak = qMax(peak, int(console.characterCount()));
        }
        f.window->session().appendConsole(QStringLiteral("END"));
        // Trimming keeps the console within one piece of its limit at every step, and at least
        // half the limit remains at the end.
        QVERIFY2(peak <= ui::kConsoleMaxChars + piece.size(), qPrintable(QString::number(peak)));
        QVERIFY(console.characterCount() > ui::kConsoleMaxChars / 2);
        // The newest text survives trimming: the last line's " \r\n" shows as " \n", followed by
        // END.
        QVERIFY(console.toPlainText().endsWith(QStringLiteral("否 \nEND")));
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
