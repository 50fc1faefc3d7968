/*
 * Builds the main window and routes the program's traffic through it. The constructor creates the
 * shared state in member order, then the pages, the response dispatcher, the menus and the tray,
 * and then connects the link's signals to the status bar, the console, the dispatcher and the
 * registration follow-ups. Raw chunks from the link go to the dispatcher, which calls back into
 * the IReplyTargets methods here, and those hand the parsed rows and texts on to the pages.
 * Operation records from the recorder drive the verdict label and tray warnings, and a one-second
 * timer expires records left without an answer. The remaining methods forward test and start-up
 * requests to the pages.
 */
#include "ui/MainWindow.h"

#include "app/InstanceGuard.h"
#include "app/StartupSequence.h"
#include "base/Platform.h"
#include "base/Questions.h"
#include "base/SettingKeys.h"
#include "base/Settings.h"
#include "base/Version.h"
#include "connection/LoginTexts.h"
#include "connection/OltLink.h"
#include "maintenance/FixedQueries.h"
#include "replies/GridModel.h"
#include "replies/ResponseDispatcher.h"
#include "ui/ChassisView.h"
#include "ui/ConsoleView.h"
#include "ui/MainMenus.h"
#include "ui/SettingsWindow.h"
#include "ui/TrayIcon.h"
#include "ui/Widgets.h"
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
#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

#include <optional>

namespace olt::ui {

namespace {

// Shown in the status bar and the console by the not-connected handler set at the end of the
// constructor.
const QString kNotSent = QStringLiteral("未连接OLT，命令未发送！");
// Written to the console each time the link reports a disconnection.
const QString kLinkLost = QStringLiteral("与OLT的连接已断开！");

} // namespace

QString MainWindow::programTitle()
{
    // OLT_VERSION_TEXT is joined to the literal at compile time, so it must expand to a string
    // literal.
    return QStringLiteral("OLT管理控制台 v" OLT_VERSION_TEXT);
}

// Members are built in their declaration order, not in the order of this list. The three
// OpContexts differ only in their channel: m_ops and m_consoleOps send through ExpectingChannels
// that register expected replies, and m_typedOps sends straight into the operator verdicts. The
// operator path also passes m_operatorChannel, which counts each command in m_registration.
MainWindow::MainWindow(MainWindowDeps deps, QWidget *parent)
    : QMainWindow(parent)
    , m_settings(deps.settings)
    , m_questions(deps.questions)
    , m_clock(deps.clock)
    , m_platform(deps.platform)
    , m_runDialog(std::move(deps.runDialog))
    , m_pickCsvTarget(std::move(deps.pickCsvTarget))
    , m_log(m_settings, m_clock)
    , m_link(std::make_unique<connection::OltLink>(m_settings, &m_questions))
    , m_operatorChannel(*m_link, [this] { ++m_registration.operatorCommands; })
    , m_recorder(m_clock)
    , m_operatorVerdicts(m_operatorChannel, m_recorder, {m_settings, m_questions})
    , m_consoleVerdicts(*m_link, m_recorder)
    , m_operatorExpecting(m_operatorVerdicts, m_expected, *this)
    , m_consoleExpecting(m_consoleVerdicts, m_expected, *this)
    , m_ops{m_settings, m_log, m_questions, m_operatorExpecting, m_clock}
    , m_consoleOps{m_settings, m_log, m_questions, m_consoleExpecting, m_clock}
    , m_typedOps{m_settings, m_log, m_questions, m_operatorVerdicts, m_clock}
    , m_deletion(m_ops, m_registration)
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(programTitle());
    setWindowIcon(programIcon());
    // The link shares the same event hold that runDialog takes and that the polling busy check
    // reads.
    m_link->setEventHold(&m_questions.eventHold());
    // The log's lines name the operations; they stay as they are.
    m_log.setListener([this](const QString &text) { return m_recorder.logLine(text); });

    // Must run before the dispatcher and the lambdas below, which dereference m_ontPage and
    // m_console.
    buildPages();
    // The follow-ups exist before the response dispatcher that runs them.
    m_dispatcher = std::make_unique<replies::ResponseDispatcher>(
        m_settings, m_questions, *m_link, *m_link, *this, m_ontPage->registration().followUps(),
        *this);
    // Reply text reaches the recorder as well as the panes, alongside the log lines passed on
    // above.
    m_dispatcher->setTextListener([this](const QString &text) { m_recorder.replyText(text); });
    // The dispatcher reads the same expected-reply table that both ExpectingChannels fill.
    m_dispatcher->expectFrom(m_expected);

    // The Page values are tab indices, so they only match while buildPages adds the tabs in enum
    // order.
    m_menus = std::make_unique<MainMenus>(
        *this, m_platform,
        MainMenus::Pages{BoardPage, QueryPage, AlarmPage, ProvisionPage, SettingsPage},
        MainMenus::Actions{[this] { maintenance::queryBoardsOnChassisPage(m_ops, *m_ontPage); },
                           [this] {
                               selectPage(OntPage);
                               // Only the ONT list's header is rewritten; the other grids keep
                               // their cursor rows and the operator's column widths.
                               m_ontPage->ontList().setHeaders();
                           },
                           [this](int page) { selectPage(page); }, [this] { openSettingsWindow(); },
                           [this] { openAutoRegistrationWindow(); }});
    // The minimise entry only sets the state, and changeEvent then hides the window into the tray.
    m_tray = new TrayIcon(
        programTitle(),
        TrayIcon::Actions{[this] { restoreFromTray(); },
                          [this] { setWindowState(windowState() | Qt::WindowMinimized); },
                          [this] {
                              // close() raises closeEvent, which calls confirmExit again;
                              // m_exiting is already set, so the question is not asked twice.
                              if (confirmExit())
                                  close();
                          }},
        *this);

    // Polling waits for a quiet moment: no question, no reply under way, no registration cycle.
    m_ontPage->optical().setBusyCheck([this] {
        // Any one of these makes polling wait: a held event, an unfinished reply, a running
        // registration cycle, or a relocation query in progress.
        return m_questions.eventHold().holding() || m_dispatcher->replyPending() ||
               m_ontPage->registration().cycleRunning() ||
               !m_registration.relocationQueryIdentity.isEmpty();
    });
    // Optical power alarms raise a tray balloon even while the window is hidden.
    connect(&m_ontPage->optical(), &OpticalTab::alarmRaised, m_tray, [this](const QString &text) {
        m_tray->showMessage(QStringLiteral("光功率告警"), text, QSystemTrayIcon::Warning);
    });

    // Permanent widgets sit at the right end of the status bar, beside the verdict label added
    // later.
    auto *status = new QLabel(QStringLiteral("未连接"));
    status->setObjectName(QStringLiteral("statusConnection"));
    statusBar()->setObjectName(QStringLiteral("statusBar"));
    statusBar()->addPermanentWidget(status);
    connection::OltLink *link = m_link.get();
    connect(link, &connection::OltLink::connected, status,
            [status] { status->setText(QStringLiteral("已连接")); });
    connect(link, &connection::OltLink::disconnected, status,
            [status] { status->setText(QStringLiteral("未连接")); });
    // Every raw chunk goes to the dispatcher, which assembles and parses the replies.
    connect(link, &connection::OltLink::chunkReceived, this,
            [this](const QByteArray &chunk) { m_dispatcher->onChunk(chunk); });
    // The dispatcher starts each connection afresh; this runs after the status text is updated
    // because it was connected later.
    connect(link, &connection::OltLink::connected, this, [this] { m_dispatcher->newConnection(); });
    // The dispatcher is told when the console sends an interrupt.
    connect(m_console, &ConsolePanel::interruptSent, this,
            [this] { m_dispatcher->interruptSent(); });
    // Outstanding registration and relocation state belongs to its connection.
    for (auto signal : {&connection::OltLink::connected, &connection::OltLink::disconnected})
        connect(link, signal, this,
                [this] { m_ontPage->registration().followUps().connectionChanged(); });
    // A missing login prompt and an incomplete login each get a fixed status text and a console
    // message.
    connect(link, &connection::OltLink::loginPromptMissing, this, [this, status] {
        status->setText(connection::login::kNoPromptStatus);
        appendConsole(connection::login::kNoPromptConsole);
    });
    connect(link, &connection::OltLink::loginIncomplete, this, [this, status] {
        status->setText(connection::login::kIncompleteStatus);
        appendConsole(connection::login::kIncompleteConsole);
    });
    // For other failures the link supplies both texts itself.
    connect(link, &connection::OltLink::failed, this,
            [this, status](const QString &statusText, const QString &consoleText) {
                status->setText(statusText);
                appendConsole(consoleText);
            });
    connect(link, &connection::OltLink::disconnected, this, [this] {
        // The recorder is told of the lost link before the note appears in the console.
        m_recorder.linkLost();
        m_console->appendNote(kLinkLost);
    });
    // Must follow the creation of m_menus, because it adds the dock's toggle to the "工具" menu.
    buildOperationHistory();
    // Triggered when the operator's verdict channel finds no connection; the command is not sent.
    m_operatorVerdicts.setNotConnectedHandler([this] {
        m_verdictStatus->setText(kNotSent);
        m_console->appendNote(kNotSent);
    });

    resize(1280, 900);
}

MainWindow::~MainWindow()
{
    // The pages and the link's receivers refer to the members; they go first.
    m_link->disconnect();
    // Deleting the central widget now removes the splitter, the pages and the console while the
    // members they reference still exist; left to QObject's child deletion, this would happen only
    // after those members had been destroyed.
    delete takeCentralWidget();
}

void MainWindow::buildPages()
{
    // The console is built first because the ONT page takes it by reference.
    m_console = new ConsolePanel(m_typedOps, *m_link, m_available);
    m_chassisPage = new ui::ChassisPage;
    // The ONT page's two callbacks clear the query output pane and switch to the chassis tab.
    m_ontPage = new ui::OntPage({m_ops, m_consoleOps, m_available, *m_link, m_registration,
                                 m_deletion, *m_console, m_pickCsvTarget,
                                 [this] { setPane(replies::Pane::QueryOutput, {}); },
                                 [this] { selectPage(ChassisPage); }});
    m_boardPage = new ui::BoardPage(m_ops, m_available);
    m_queryPage = new ui::QueryPage(m_ops, m_available, *m_ontPage);
    m_alarmPage = new ui::AlarmPage(m_ops, m_available);
    m_provisionPage = new ui::ProvisionPage(m_ops, m_available);
    m_settingsPage = new ui::SettingsPage(m_ops, m_available);

    m_pages = new QTabWidget;
    m_pages->setObjectName(QStringLiteral("mainPages"));
    // The tab order must stay equal to the Page enum, which selectPage and the menus use as
    // indices.
    m_pages->addTab(m_chassisPage, QStringLiteral("机框状态"));
    m_pages->addTab(m_ontPage, QStringLiteral("ONT管理"));
    m_pages->addTab(m_boardPage, QStringLiteral("板卡管理"));
    m_pages->addTab(m_queryPage, QStringLiteral("查询功能"));
    m_pages->addTab(m_alarmPage, QStringLiteral("报警状态"));
    m_pages->addTab(m_provisionPage, QStringLiteral("标准开局"));
    m_pages->addTab(m_settingsPage, QStringLiteral("基本设置"));

    auto *splitter = new QSplitter(Qt::Vertical);
    splitter->setObjectName(QStringLiteral("mainSplitter"));
    splitter->addWidget(m_pages);
    splitter->addWidget(m_console);
    // The pages get three parts of the height and the console two.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    setCentralWidget(splitter);
}

bool MainWindow::startUp()
{
    // The sequence calls back into the IStartupWindow methods of this window.
    app::StartupSequence sequence(m_settings, m_log, m_questions, m_platform, *m_link, *this);
    // Any outcome other than Continue ends the program.
    return sequence.run() == app::StartupSequence::Outcome::Continue;
}

void MainWindow::buildOperationHistory()
{
    // The history's dialogs go through runDialog, so they hold events back like any other modal
    // window.
    m_history = new OperationHistory(
        {m_recorder, m_questions, m_pickCsvTarget, [this](QDialog &dialog) { runDialog(dialog); }});
    auto *dock = new QDockWidget(QStringLiteral("操作记录"), this);
    dock->setObjectName(QStringLiteral("operationHistoryDock"));
    dock->setWidget(m_history);
    addDockWidget(Qt::RightDockWidgetArea, dock);
    // The title bar's close and float buttons, named like every other control.
    int button = 0;
    // The buttons are numbered in the order findChildren returns them.
    for (QAbstractButton *b : dock->findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly))
        b->setObjectName(QStringLiteral("operationHistoryDockButton%1").arg(button++));
    dock->toggleViewAction()->setObjectName(QStringLiteral("operationHistoryToggle"));
    m_menus->addToTools(dock->toggleViewAction());

    m_verdictStatus = new QLabel;
    m_verdictStatus->setObjectName(QStringLiteral("statusVerdict"));
    // Stretch 1 lets the verdict label take the free width to the left of the connection label.
    statusBar()->addWidget(m_verdictStatus, 1);
    // Both changes and additions go through showVerdict, which ignores every row but the last.
    connect(&m_recorder, &verdicts::OperationRecorder::recordChanged, this,
            [this](int row) { showVerdict(row); });
    connect(&m_recorder, &verdicts::OperationRecorder::recordAdded, this,
            [this](int row) { showVerdict(row); });
    // Only finished records whose verdict is not Accepted raise a warning, and only while the
    // window is hidden or minimised.
    connect(&m_recorder, &verdicts::OperationRecorder::recordFinished, this, [this](int row) {
        const verdicts::OperationRecord &r = m_recorder.records().at(row);
        const bool wrong = r.verdict != verdicts::Outcome::Accepted;
        // Unattended operations run while the window sits in the tray.
        if (wrong && (isHidden() || isMinimized()) && m_tray) {
            m_lastTrayMessage = r.caption + QStringLiteral("：") + r.verdictText();
            m_tray->showMessage(programTitle(), m_lastTrayMessage, QSystemTrayIcon::Warning);
        }
    });

    // A reply kept back by an open box is not late.
    m_recorder.followHold(m_questions.eventHold());
    // Once a second, open records older than the time-out are expired.
    m_answerTimer = new QTimer(this);
    m_answerTimer->setInterval(1000);
    connect(m_answerTimer, &QTimer::timeout, this, [this] {
        // The setting is read only when some record is still open.
        if (!m_recorder.hasOpen())
            return;
        bool ok = false;
        const int seconds = m_settings.read(base::keys::kAnswerTimeout).toInt(&ok);
        // A missing, non-numeric, zero or negative setting falls back to 30 seconds; for example
        // "abc" or "0" gives 30, and "45" gives 45.
        m_recorder.expire(ok && seconds > 0 ? seconds : 30);
    });
    m_answerTimer->start();
}

void MainWindow::showVerdict(int row)
{
    // Only the newest operation speaks in the status bar.
    if (row != m_recorder.records().size() - 1)
        return;
    const verdicts::OperationRecord &r = m_recorder.records().at(row);
    m_verdictStatus->setText(r.caption + QStringLiteral("：") + r.verdictText());
}

// ---- the parts -------------------------------------------------------------

replies::IFollowUps *MainWindow::followUps() const
{
    return &m_ontPage->registration().followUps();
}

QTimer &MainWindow::autoRegistrationTimer() const
{
    return m_ontPage->registration().autoRegistrationTimer();
}

GridTable &MainWindow::gridTable(Grid which) const
{
    switch (which) {
    case Grid::OntList:
        return m_ontPage->ontList();
    case Grid::AutoFound:
        return m_ontPage->autoFound();
    case Grid::OntVersion:
        break;
    }
    // OntVersion, and any value the switch does not list, ends up at the version grid.
    return m_ontPage->ontVersions();
}

replies::GridModel &MainWindow::grid(Grid which) const
{
    return gridTable(which).model();
}

QTableView &MainWindow::gridView(Grid which) const
{
    return gridTable(which).view();
}

QMenu &MainWindow::gridMenu(Grid which) const
{
    return gridTable(which).menu();
}

QStringList MainWindow::selectedRow(Grid which) const
{
    return gridTable(which).selectedRow();
}

QMenu *MainWindow::contextMenuFor(Grid which, const QModelIndex &index) const
{
    return gridTable(which).contextMenuFor(index);
}

ConsoleView &MainWindow::console() const
{
    return m_console->pane();
}

ConsoleMirror *MainWindow::mirror() const
{
    return m_console->mirror();
}

QSystemTrayIcon &MainWindow::trayIcon() const
{
    return *m_tray;
}

ChassisView &MainWindow::chassisView() const
{
    return m_chassisPage->chassis();
}

// ---- access by objectName --------------------------------------------------

QString MainWindow::text(const QString &objectName) const
{
    // The first matching type wins; a missing name or any other type gives an empty string.
    // Buttons report their label.
    QObject *object = findChild<QObject *>(objectName);
    if (auto *edit = qobject_cast<QLineEdit *>(object))
        return edit->text();
    if (auto *combo = qobject_cast<QComboBox *>(object))
        return combo->currentText();
    if (auto *pane = qobject_cast<QPlainTextEdit *>(object))
        return pane->toPlainText();
    if (auto *box = qobject_cast<QAbstractButton *>(object))
        return box->text();
    return {};
}

void MainWindow::setText(const QString &objectName, const QString &value)
{
    // Buttons and unknown names are left unchanged; text boxes take the value through displayText.
    QObject *object = findChild<QObject *>(objectName);
    if (auto *edit = qobject_cast<QLineEdit *>(object))
        edit->setText(value);
    else if (auto *combo = qobject_cast<QComboBox *>(object))
        setComboValue(*combo, value);
    else if (auto *pane = qobject_cast<QPlainTextEdit *>(object))
        pane->setPlainText(displayText(value));
}

void MainWindow::setOperationAvailable(const QString &objectName, bool available)
{
    // A name that matches no object is ignored.
    if (QObject *object = findChild<QObject *>(objectName))
        m_available.set(object, available);
}

bool MainWindow::operationAvailable(const QString &objectName) const
{
    // A missing name passes nullptr to the availability set.
    return m_available.contains(findChild<QObject *>(objectName));
}

// ---- window-level actions --------------------------------------------------

void MainWindow::selectPage(int index)
{
    // The index is a Page value.
    m_pages->setCurrentIndex(index);
}

void MainWindow::clearConsole()
{
    m_console->clear();
}

void MainWindow::restoreFromTray()
{
    // The minimised bit is cleared and the window is made active; showNormal is still needed
    // because changeEvent may have hidden it.
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    showNormal();
    raise();
    activateWindow();
}

void MainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // The hide is queued to the event loop instead of running inside the state change.
    if (event->type() == QEvent::WindowStateChange && isMinimized()) {
        // Hiding inside the state change confuses some window managers.
        QTimer::singleShot(0, this, [this] {
            // The window may have been restored before the queued call runs, and then it stays
            // visible.
            if (isMinimized())
                hide();
        });
    }
}

bool MainWindow::confirmExit()
{
    // Repeat calls after a confirmed exit, such as closeEvent after the tray's exit, succeed
    // without asking.
    if (m_exiting)
        return true;
    if (!m_questions.okCancel(QStringLiteral("您真的要退出软件吗？"), QStringLiteral("系统提示")))
        return false;
    // The tray is hidden, the log line written, the flag set and the mirror closed before
    // programEnded is emitted.
    m_tray->hide();
    m_log.write(QStringLiteral("   系统被强制关闭！"));
    m_exiting = true;
    m_console->closeMirror();
    Q_EMIT programEnded();
    return true;
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (confirmExit())
        event->accept();
    else
        event->ignore();
}

void MainWindow::runDialog(QDialog &dialog, bool holdsEvents)
{
    // The guard holds events for as long as the dialog runs and releases them when the function
    // returns.
    std::optional<base::EventHold::Guard> hold;
    if (holdsEvents)
        hold.emplace(m_questions.eventHold());
    // Tests inject a runner; without one the dialog runs modally with exec().
    if (m_runDialog)
        m_runDialog(dialog);
    else
        dialog.exec();
}

void MainWindow::openSettingsWindow()
{
    // The dialog lives on the stack and is destroyed as soon as runDialog returns.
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

void MainWindow::openMirror()
{
    m_console->openMirror();
}

void MainWindow::executeCustomCommand()
{
    m_console->executeCustomCommand();
}

void MainWindow::requestHelp()
{
    m_console->requestHelp();
}

void MainWindow::interruptCommand()
{
    m_console->interruptCommand();
}

void MainWindow::disconnectFromOlt()
{
    m_console->disconnectFromOlt();
}

void MainWindow::reconnectToOlt()
{
    m_console->reconnectToOlt();
}

// ---- IReplyTargets ---------------------------------------------------------

QPlainTextEdit *MainWindow::paneWidget(replies::Pane pane) const
{
    // The query, alarm and board panes belong to their own pages; every other pane is asked of the
    // ONT page, which may return nullptr.
    switch (pane) {
    case replies::Pane::QueryOutput:
        return &m_queryPage->pane();
    case replies::Pane::Alarm:
        return &m_alarmPage->pane();
    case replies::Pane::BoardOutput:
        return &m_boardPage->pane();
    default:
        break;
    }
    return m_ontPage->pane(pane);
}

void MainWindow::setPane(replies::Pane pane, const QString &text)
{
    // A null widget makes this and appendPane do nothing.
    if (QPlainTextEdit *widget = paneWidget(pane))
        widget->setPlainText(displayText(text));
}

void MainWindow::appendPane(replies::Pane pane, const QString &text)
{
    if (QPlainTextEdit *widget = paneWidget(pane))
        appendToPane(*widget, text);
}

void MainWindow::appendConsole(const QString &text)
{
    m_console->append(text);
}

void MainWindow::showOntList(const replies::OntRowTable &rows)
{
    // The ONT rows also tell the optical watch which ports are in use.
    m_ontPage->ontList().model().setParsedRows(rows);
    m_ontPage->optical().watch().notePorts(rows);
}

void MainWindow::showAutoFound(const QList<replies::AutoFoundRow> &rows)
{
    m_ontPage->autoFound().model().setParsedRows(rows);
}

void MainWindow::appendOntVersions(const QList<replies::OntVersionRow> &rows)
{
    m_ontPage->ontVersions().model().appendParsedRows(rows);
}

void MainWindow::showBoards(const QList<replies::BoardRow> &rows)
{
    // Board rows go both to the chassis drawing and to the optical watch.
    m_chassisPage->chassis().setBoards(rows);
    m_ontPage->optical().watch().noteBoards(rows);
}

void MainWindow::showOptical(const QList<replies::OpticalRow> &rows, bool single)
{
    m_ontPage->optical().showReadings(rows, single);
}

void MainWindow::markListing(replies::Listing listing, bool complete)
{
    switch (listing) {
    case replies::Listing::OntList:
        m_ontPage->ontList().setListingComplete(complete);
        break;
    case replies::Listing::AutoFound:
        m_ontPage->autoFound().setListingComplete(complete);
        break;
    case replies::Listing::OntVersions:
        m_ontPage->ontVersions().setListingComplete(complete);
        break;
    case replies::Listing::Optical:
        m_ontPage->optical().grid().setListingComplete(complete);
        break;
    }
}

void MainWindow::setRegistrationSerial(const QString &serial)
{
    m_ontPage->registration().setSerial(serial);
}

replies::QueryFields MainWindow::queryFields() const
{
    return m_ontPage->queryFields();
}

bool MainWindow::autoRegistrationTicked() const
{
    return m_ontPage->registration().autoRegistrationTicked();
}

// ---- IStartupWindow --------------------------------------------------------

bool MainWindow::claimSingleInstance()
{
    // The guard is keyed on the settings directory, so two copies that share a directory cannot
    // both run.
    m_guard = std::make_unique<app::InstanceGuard>(m_settings.directory());
    if (!m_guard->claim())
        return false;
    // A second start asks the running copy to come back from the tray.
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
    // Each call appends to the current title, so repeated calls add further suffixes.
    setWindowTitle(windowTitle() + suffix);
}

void MainWindow::setAutoRegistration(bool tick, int intervalMs)
{
    m_ontPage->registration().startAutomatic(tick, intervalMs);
}

void MainWindow::setFieldText(app::FieldId field, const QString &text)
{
    // The same field text is passed to four pages in turn.
    m_ontPage->setField(field, text);
    m_boardPage->setField(field, text);
    m_provisionPage->setField(field, text);
    m_settingsPage->setField(field, text);
}

void MainWindow::placeRegistrationGroup()
{
    m_ontPage->registration().placeRegistrationGroup();
}

void MainWindow::tickSwitch(app::SwitchId which)
{
    m_ontPage->registration().tickSwitch(which);
    // The switch is ticked both in the registration group and on the settings page.
    m_settingsPage->tickSwitch(which);
}

void MainWindow::setGridHeaders()
{
    m_ontPage->ontList().setHeaders();
    m_ontPage->ontVersions().setHeaders();
    m_ontPage->autoFound().setHeaders();
}

} // namespace olt::ui
