/*
 * Builds and drives the console's main window. The tabbed pages sit above a console panel in a
 * splitter, with a status bar fed by session signals, an operation-history dock, menus and a tray
 * icon. The constructor creates the app::Session, then calls buildPages, creates the menus and
 * tray, and calls showSession and buildOperationHistory. Each later step uses objects made by an
 * earlier one. startUp hands this window to a StartupSequence, which drives it through the
 * IStartupWindow methods at the end of the file. Both the tray's exit action and closing the
 * window go through confirmExit, which emits programEnded once the exit is confirmed.
 */
#include "ui/frame/MainWindow.h"

#include "app/InstanceGuard.h"
#include "app/StartupSequence.h"
#include "base/Platform.h"
#include "base/Questions.h"
#include "base/SettingKeys.h"
#include "base/Settings.h"
#include "base/Version.h"
#include "connection/OltLink.h"
#include "maintenance/FixedQueries.h"
#include "ui/ChassisView.h"
#include "ui/MainMenus.h"
#include "ui/SettingsWindow.h"
#include "ui/TrayIcon.h"
#include "ui/Widgets.h"
#include "ui/frame/WindowLayout.h"
#include "ui/pages/AlarmPage.h"
#include "ui/pages/BoardPage.h"
#include "ui/pages/ChassisPage.h"
#include "ui/pages/ConsolePanel.h"
#include "ui/pages/GridTable.h"
#include "ui/pages/OntPage.h"
#include "ui/pages/OperationHistory.h"
#include "ui/pages/OpticalTab.h"
#include "ui/pages/ProvisionPage.h"
#include "ui/pages/QueryPage.h"
#include "ui/pages/RegistrationTab.h"
#include "ui/pages/SettingsPage.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QDockWidget>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>

#include <optional>

namespace olt::ui {

namespace {

// The pane shows what the session puts into its replies' pane.
void followPane(app::Session &session, replies::Pane pane, QPlainTextEdit &widget)
{
    // The session sends every pane's text through the same two signals, so each lambda keeps only
    // its own pane. Using the widget as context object disconnects the lambdas when the widget is
    // destroyed.
    QObject::connect(&session, &app::Session::paneSet, &widget,
                     [pane, &widget](replies::Pane to, const QString &text) {
                         if (to == pane)
                             widget.setPlainText(displayText(text));
                     });
    QObject::connect(&session, &app::Session::paneAppended, &widget,
                     [pane, &widget](replies::Pane to, const QString &text) {
                         if (to == pane)
                             appendToPane(widget, text);
                     });
}

} // namespace

QString MainWindow::programTitle()
{
    // OLT_VERSION_TEXT must be a string literal so it can be joined to the adjacent literal inside
    // QStringLiteral.
    return QStringLiteral("OLT管理控制台 v" OLT_VERSION_TEXT);
}

// m_session is initialised from the references stored just above. That works only while those
// members are declared before m_session in the class, since members are initialised in declaration
// order.
MainWindow::MainWindow(MainWindowDeps deps, QWidget *parent)
    : QMainWindow(parent)
    , m_settings(deps.settings)
    , m_questions(deps.questions)
    , m_pon(deps.pon)
    , m_hold(deps.hold)
    , m_clock(deps.clock)
    , m_platform(deps.platform)
    , m_runDialog(std::move(deps.runDialog))
    , m_pickCsvTarget(std::move(deps.pickCsvTarget))
    , m_session(std::make_unique<app::Session>(m_settings, m_questions, m_pon, m_hold, m_clock))
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(programTitle());
    setWindowIcon(programIcon());

    // Must come first: the menu actions, the tray connection below and showSession all dereference
    // the pages and m_console it creates.
    buildPages();
    m_menus = std::make_unique<MainMenus>(
        *this, m_platform,
        MainMenus::Pages{BoardTab, QueryTab, AlarmTab, ProvisionTab, SettingsTab},
        MainMenus::Actions{
            [this] { maintenance::queryBoardsOnChassisPage(m_session->ops(), *m_ontPage); },
            [this] {
                selectPage(OntTab);
                // Only the ONT list's header is rewritten; the other grids keep
                // their cursor rows and the operator's column widths.
                m_ontPage->ontList().setHeaders();
            },
            [this](int page) { selectPage(page); }, [this] { openSettingsWindow(); },
            [this] { openAutoRegistrationWindow(); },
            [this] {
                m_questions.ask(programTitle() + QStringLiteral("\r\n基于 Qt ") +
                                    QString::fromLatin1(qVersion()),
                                QStringLiteral("关于"), base::Buttons::Ok, base::Icon::Information);
            }});
    // The exit action closes only after confirmExit succeeds. closeEvent then calls confirmExit
    // again, which returns true at once because m_exiting is already set.
    m_tray = new TrayIcon(
        programTitle(),
        TrayIcon::Actions{[this] { restoreFromTray(); },
                          [this] { setWindowState(windowState() | Qt::WindowMinimized); },
                          [this] {
                              if (confirmExit())
                                  close();
                          }},
        *this);
    connect(&m_ontPage->optical(), &OpticalTab::alarmRaised, m_tray, [this](const QString &text) {
        m_tray->showMessage(QStringLiteral("光功率告警"), text, QSystemTrayIcon::Warning);
    });
    showSession();
    // Needs m_menus, because it adds the dock's toggle action to the tools menu.
    buildOperationHistory();

    // The operator's size from the last run, else the one the pages were laid
    // out for; within the screen it opens on either way.
    WindowLayout::restoreSize(*this, m_settings, QSize(1280, 900));
}

MainWindow::~MainWindow()
{
    // The pages and the link's receivers refer to the session; they go first.
    m_session->link().disconnect();
    // The body runs before members are destroyed, but QWidget deletes children only after that.
    // Deleting the splitter here removes the pages and console while m_session still exists.
    delete takeCentralWidget();
}

// Builds the status bar labels and connects them, the console and the chassis view to the
// session's signals.
void MainWindow::showSession()
{
    app::Session &session = *m_session;
    // Which OLT the link reaches, beside its state: an operator of many
    // OLTs sees at once which one this window talks to.
    auto *peer = new QLabel;
    peer->setObjectName(QStringLiteral("statusPeer"));
    auto *status = new QLabel(QStringLiteral("未连接"));
    status->setObjectName(QStringLiteral("statusConnection"));
    statusBar()->setObjectName(QStringLiteral("statusBar"));
    // What a long reply has brought so far, and for how long it has been awaited.
    auto *progress = new QLabel;
    progress->setObjectName(QStringLiteral("statusProgress"));
    statusBar()->addPermanentWidget(progress);
    connect(&session, &app::Session::progressShown, progress, &QLabel::setText);
    // Records that wait in memory for the store, for as long as they wait.
    auto *storeState = new QLabel;
    storeState->setObjectName(QStringLiteral("statusStore"));
    storeState->setStyleSheet(QStringLiteral("color: darkred"));
    statusBar()->addPermanentWidget(storeState);
    connect(&session, &app::Session::storeStatus, storeState, &QLabel::setText);
    // Permanent widgets are placed left to right in the order added: progress, store state, peer,
    // and connection state at the far right.
    statusBar()->addPermanentWidget(peer);
    statusBar()->addPermanentWidget(status);
    connect(&session, &app::Session::statusChanged, status, &QLabel::setText);
    connect(&session, &app::Session::linkStateChanged, peer, [this, peer](bool connected) {
        const bool ssh = connection::OltLink::usesSsh(m_settings);
        // Settings are read at each connect, so edits made since the last connection show up. With
        // an empty identification the text starts with two spaces, and trimmed() removes them, for
        // example giving "addr  SSH". On disconnect the label is cleared.
        peer->setText(connected ? QStringLiteral("%1  %2  %3")
                                      .arg(m_settings.read(base::keys::kOltIdentification),
                                           connection::OltLink::peerAddress(m_settings),
                                           ssh ? QStringLiteral("SSH") : QStringLiteral("Telnet"))
                                      .trimmed()
                                : QString());
    });
    connect(&session, &app::Session::consoleAppended, m_console, &ConsolePanel::append);
    connect(&session, &app::Session::consoleNoted, m_console, &ConsolePanel::appendNote);
    connect(m_console, &ConsolePanel::interruptSent, &session, &app::Session::interruptSent);
    // The first view an operator gets after the login is the chassis: filled
    // at once when the settings ask for it, not left blank until asked.
    connect(&session, &app::Session::loggedIn, this, [this] {
        // The board read runs only when the switch is on and the chassis tab is the current page.
        if (m_settings.isOn(base::keys::kBoardsAtLoginSwitch) &&
            m_pages->currentIndex() == ChassisTab)
            // A read that did not go leaves the page as it was; 机框状态 reads again.
            static_cast<void>(maintenance::runFixedQuery(m_session->consoleOps(),
                                                         maintenance::FixedQuery::Boards));
    });
    connect(
        &session, &app::Session::boardsShown, this,
        [this](const QList<replies::BoardRow> &rows) { m_chassisPage->chassis().setBoards(rows); });
    // The three ONT panes are obtained from OntPage by pane id; the other pages expose a single
    // pane.
    const std::pair<replies::Pane, QPlainTextEdit *> panes[] = {
        {replies::Pane::QueryOutput, &m_queryPage->pane()},
        {replies::Pane::Alarm, &m_alarmPage->pane()},
        {replies::Pane::BoardOutput, &m_boardPage->pane()},
        {replies::Pane::OntDetail, m_ontPage->pane(replies::Pane::OntDetail)},
        {replies::Pane::OntQuery, m_ontPage->pane(replies::Pane::OntQuery)},
        {replies::Pane::RegistrationOutput, m_ontPage->pane(replies::Pane::RegistrationOutput)},
    };
    for (const auto &[pane, widget] : panes)
        followPane(session, pane, *widget);
}

void MainWindow::buildPages()
{
    base::OpContext &ops = m_session->ops();
    // Created before the pages because OntPage takes *m_console.
    m_console = new ConsolePanel(m_session->typedOps(), m_session->link(), m_available);
    m_chassisPage = new ui::ChassisPage;
    // The first callback clears the query-output pane; the second switches to the chassis tab.
    m_ontPage = new ui::OntPage({*m_session, m_available, *m_console, m_pickCsvTarget,
                                 [this] { m_session->setPane(replies::Pane::QueryOutput, {}); },
                                 [this] { selectPage(ChassisTab); }});
    m_boardPage = new ui::BoardPage(ops, m_available);
    m_queryPage = new ui::QueryPage(ops, m_available, *m_ontPage);
    m_alarmPage = new ui::AlarmPage(ops, m_available);
    m_provisionPage = new ui::ProvisionPage(ops, m_available);
    m_settingsPage = new ui::SettingsPage(ops, m_available);

    // The order of the addTab calls fixes the indices that ChassisTab, OntTab and the other tab
    // constants refer to. Reordering these tabs means changing those constants too.
    m_pages = new QTabWidget;
    m_pages->setObjectName(QStringLiteral("mainPages"));
    m_pages->addTab(m_chassisPage, QStringLiteral("机框状态"));
    m_pages->addTab(m_ontPage, QStringLiteral("ONT管理"));
    m_pages->addTab(m_boardPage, QStringLiteral("板卡管理"));
    m_pages->addTab(m_queryPage, QStringLiteral("查询功能"));
    m_pages->addTab(m_alarmPage, QStringLiteral("报警状态"));
    m_pages->addTab(m_provisionPage, QStringLiteral("标准开局"));
    m_pages->addTab(m_settingsPage, QStringLiteral("基本设置"));

    // However wide the operator makes the records dock, a page keeps the
    // width its fields need and scrolls instead.
    auto *pagesScroll = new QScrollArea;
    pagesScroll->setObjectName(QStringLiteral("mainPagesScroll"));
    pagesScroll->setWidgetResizable(true);
    pagesScroll->setFrameShape(QFrame::NoFrame);
    pagesScroll->setWidget(m_pages);

    auto *splitter = new QSplitter(Qt::Vertical);
    splitter->setObjectName(QStringLiteral("mainSplitter"));
    splitter->addWidget(pagesScroll);
    splitter->addWidget(m_console);
    // Extra height is shared 3:2, so the pages get three fifths and the console two fifths.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    setCentralWidget(splitter);
}

bool MainWindow::startUp()
{
    app::StartupSequence sequence(m_settings, m_session->log(), m_questions, m_platform,
                                  m_session->link(), *this);
    // Only Continue counts as success; runConsole shows the window only in that case.
    return sequence.run() == app::StartupSequence::Outcome::Continue;
}

// Adds the operation-history dock on the right, a toggle for it in the tools menu, and a
// stretching verdict label at the left of the status bar.
void MainWindow::buildOperationHistory()
{
    verdicts::OperationRecorder &recorder = m_session->recorder();
    m_history = new OperationHistory(
        {recorder, m_questions, m_hold, m_pickCsvTarget,
         [this](QDialog &dialog) { runDialog(dialog); }, &m_session->store(),
         [this] { return m_settings.read(base::keys::kOltIdentification); }, &m_session->clock()});
    auto *dock = new QDockWidget(QStringLiteral("操作记录"), this);
    dock->setObjectName(QStringLiteral("operationHistoryDock"));
    dock->setWidget(m_history);
    addDockWidget(Qt::RightDockWidgetArea, dock);
    // The title bar's close and float buttons, named like every other control.
    int button = 0;
    // Buttons are numbered in the order findChildren returns them, starting at 0.
    for (QAbstractButton *b : dock->findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly))
        b->setObjectName(QStringLiteral("operationHistoryDockButton%1").arg(button++));
    dock->toggleViewAction()->setObjectName(QStringLiteral("operationHistoryToggle"));
    m_menus->addToTools(dock->toggleViewAction());

    m_verdictStatus = new QLabel;
    m_verdictStatus->setObjectName(QStringLiteral("statusVerdict"));
    statusBar()->addWidget(m_verdictStatus, 1);
    connect(&recorder, &verdicts::OperationRecorder::recordChanged, this,
            [this](int row) { showVerdict(row); });
    connect(&recorder, &verdicts::OperationRecorder::recordAdded, this,
            [this](int row) { showVerdict(row); });
    // A tray warning is shown only for a verdict other than Accepted while the window is hidden or
    // minimised. The text is also kept in m_lastTrayMessage.
    connect(&recorder, &verdicts::OperationRecorder::recordFinished, this, [this](int row) {
        const verdicts::OperationRecord &r = m_session->recorder().records().at(row);
        const bool wrong = r.verdict != verdicts::Outcome::Accepted;
        // Unattended operations run while the window sits in the tray.
        if (wrong && (isHidden() || isMinimized()) && m_tray) {
            m_lastTrayMessage = r.caption + QStringLiteral("：") + r.verdictText();
            m_tray->showMessage(programTitle(), m_lastTrayMessage, QSystemTrayIcon::Warning);
        }
    });
    // A failed attempt to reach the OLT is shown both in the status bar and as a console note.
    connect(m_session.get(), &app::Session::notConnected, this, [this](const QString &text) {
        m_verdictStatus->setText(text);
        m_console->appendNote(text);
    });
}

void MainWindow::showVerdict(int row)
{
    // Only the newest operation speaks in the status bar.
    const QList<verdicts::OperationRecord> &records = m_session->recorder().records();
    // For example, with 5 records only row 4 updates the label; changes to rows 0 to 3 are
    // ignored.
    if (row != records.size() - 1)
        return;
    const verdicts::OperationRecord &r = records.at(row);
    m_verdictStatus->setText(r.caption + QStringLiteral("：") + r.verdictText());
}

// ---- window-level actions --------------------------------------------------

void MainWindow::selectPage(int index)
{
    m_pages->setCurrentIndex(index);
}

void MainWindow::restoreFromTray()
{
    // Clears the minimised bit and asks for the active state; the calls that follow then show,
    // raise and focus the window.
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    showNormal();
    raise();
    activateWindow();
}

void MainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // The hide is deferred to the next event-loop pass. isMinimized is checked again in case the
    // window was restored in the meantime.
    if (event->type() == QEvent::WindowStateChange && isMinimized()) {
        // Hiding inside the state change confuses some window managers.
        QTimer::singleShot(0, this, [this] {
            if (isMinimized())
                hide();
        });
    }
}

bool MainWindow::confirmExit()
{
    // Repeated calls after a confirmed exit skip the question, so the tray action followed by
    // closeEvent asks only once.
    if (m_exiting)
        return true;
    if (!m_questions.okCancel(QStringLiteral("您真的要退出软件吗？"), QStringLiteral("系统提示")))
        return false;
    m_tray->hide();
    m_session->log().write(QStringLiteral("   系统被强制关闭！"));
    m_exiting = true;
    m_console->closeMirror();
    // runConsole connects this signal to a queued quit.
    Q_EMIT programEnded();
    return true;
}

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // The splitters have their room only now.
    if (!m_splitsRestored) {
        m_splitsRestored = true;
        WindowLayout::restoreSplits(*this, m_settings);
    }
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // The layout is saved only on a confirmed exit. On cancel the event is ignored and the window
    // stays open.
    if (confirmExit()) {
        // A layout that could not be kept is only the next run's default.
        static_cast<void>(WindowLayout::save(*this, m_settings));
        event->accept();
        return;
    }
    event->ignore();
}

void MainWindow::runDialog(QDialog &dialog, bool holdsEvents)
{
    // The guard lives in the optional until this function returns, so events stay held for the
    // whole dialog. Passing holdsEvents = false takes no hold.
    std::optional<base::EventHold::Guard> hold;
    if (holdsEvents)
        hold.emplace(m_hold.eventHold());
    // An injected m_runDialog replaces exec(); without one the dialog runs modally.
    if (m_runDialog)
        m_runDialog(dialog);
    else
        dialog.exec();
}

void MainWindow::openSettingsWindow()
{
    SettingsWindow window(m_settings, m_questions, this);
    runDialog(window);
}

void MainWindow::openAutoRegistrationWindow()
{
    // Automatic registration runs while this window is open: its ticks and
    // the replies they bring must not wait for it to close.
    m_ontPage->registration().openAutomaticWindow(
        m_settings, [this](QDialog &dialog) { runDialog(dialog, false); });
}

// ---- IStartupWindow --------------------------------------------------------

bool MainWindow::claimSingleInstance()
{
    // Kept as a member so the claim lasts as long as the window.
    m_guard = std::make_unique<app::InstanceGuard>(m_settings.directory());
    if (!m_guard->claim())
        return false;
    // When another instance asks for activation, this window is restored from the tray.
    connect(m_guard.get(), &app::InstanceGuard::activationRequested, this,
            &MainWindow::restoreFromTray);
    return true;
}

void MainWindow::layoutChassis()
{
    m_chassisPage->layOut();
}

void MainWindow::runSettingsWindow()
{
    openSettingsWindow();
}

void MainWindow::showTrayIcon()
{
    m_tray->show();
}

void MainWindow::appendCaption(const QString &suffix)
{
    setWindowTitle(windowTitle() + suffix);
}

void MainWindow::setAutoRegistration(bool tick, int intervalMs)
{
    m_ontPage->registration().startAutomatic(tick, intervalMs);
}

void MainWindow::setPageDefaults(const app::PageDefaults &defaults)
{
    m_ontPage->setDefaults(defaults.ontPort, defaults.registration);
    m_boardPage->setDefaults(defaults.board);
    m_provisionPage->setDefaults(defaults.provision);
    m_settingsPage->setDefaults(defaults.settings);
}

void MainWindow::placeRegistrationGroup()
{
    m_ontPage->registration().placeRegistrationGroup();
}

void MainWindow::tickSwitch(app::SwitchId which)
{
    m_ontPage->registration().tickSwitch(which);
    // Both the registration tab and the settings page are told, so each shows the same switch
    // state.
    m_settingsPage->tickSwitch(which);
}

void MainWindow::setGridHeaders()
{
    // Rewrites all three grids' headers, unlike the menu action that rewrites only the ONT list's.
    m_ontPage->ontList().setHeaders();
    m_ontPage->ontVersions().setHeaders();
    m_ontPage->autoFound().setHeaders();
}

} // namespace olt::ui
