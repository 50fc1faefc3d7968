#pragma once

#include "app/StartupWindow.h"
#include "base/Clock.h"
#include "base/NotifyingChannel.h"
#include "base/OpContext.h"
#include "base/OperationLog.h"
#include "provisioning/DeletionFlows.h"
#include "provisioning/RegistrationState.h"
#include "replies/ExpectedReplies.h"
#include "replies/ExpectingChannel.h"
#include "replies/ReplyTargets.h"
#include "ui/Availability.h"
#include "ui/CsvTarget.h"
#include "verdicts/OperationRecorder.h"
#include "verdicts/VerdictChannel.h"

#include <QMainWindow>

#include <functional>
#include <memory>

class QDialog;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QSystemTrayIcon;
class QTabWidget;
class QTableView;
class QTimer;

namespace olt::app {
class InstanceGuard;
}
namespace olt::base {
class IPlatform;
class IQuestions;
class Settings;
} // namespace olt::base

namespace olt::connection {
class OltLink;
}

namespace olt::replies {
class GridModel;
class ResponseDispatcher;
} // namespace olt::replies

namespace olt::ui {

class ConsoleView;

class AlarmPage;
class BoardPage;
class ChassisPage;
class ChassisView;
class ConsoleMirror;
class ConsolePanel;
class GridTable;
class OperationHistory;
class MainMenus;
class OntPage;
class ProvisionPage;
class QueryPage;
class SettingsPage;
class TrayIcon;

// Everything the main window needs from outside, so tests build it offscreen
// with scripted questions, a fake clock and a fake platform.
struct MainWindowDeps
{
    base::Settings &settings;
    base::IQuestions &questions;
    const base::IClock &clock;
    base::IPlatform &platform;
    // Runs a modal window; tests replace it to look at the window and close it.
    std::function<void(QDialog &)> runDialog = {};
    // Asks where "导出CSV…" writes; empty for the file dialog.
    CsvTargetPicker pickCsvTarget = {};
};

// Puts the pages together, routes replies to them, and owns the exit and the
// tray. Each page connects its own controls to the flows it is given.
class MainWindow : public QMainWindow,
                   public replies::IReplyTargets,
                   public replies::IDispatchView,
                   public app::IStartupWindow
{
    Q_OBJECT
public:
    enum class Grid { OntList, AutoFound, OntVersion };
    enum Page {
        ChassisPage,
        OntPage,
        BoardPage,
        QueryPage,
        AlarmPage,
        ProvisionPage,
        SettingsPage
    };

    explicit MainWindow(MainWindowDeps deps, QWidget *parent = nullptr);
    ~MainWindow() override;

    // Runs the start-up sequence; false when the program is to end now.
    bool startUp();

    static QString programTitle();

    // The parts, for tests and benchmarks.
    connection::OltLink &link() { return *m_link; }
    replies::IFollowUps *followUps() const;
    QTimer &autoRegistrationTimer() const;
    provisioning::RegistrationState &registration() { return m_registration; }
    GridTable &gridTable(Grid which) const;
    replies::GridModel &grid(Grid which) const;
    QTableView &gridView(Grid which) const;
    QMenu &gridMenu(Grid which) const;
    // The cells of the grid's cursor row (empty when there is none).
    QStringList selectedRow(Grid which) const;
    // The right-click rule of the grids: the menu that would open, or nullptr.
    QMenu *contextMenuFor(Grid which, const QModelIndex &index) const;
    ConsoleView &console() const;
    ConsoleMirror *mirror() const;
    QSystemTrayIcon &trayIcon() const;
    ChassisView &chassisView() const;
    verdicts::OperationRecorder &recorder() { return m_recorder; }
    OperationHistory &operationHistory() const { return *m_history; }
    // Gives open records "no answer" once they are past the time-out.
    QTimer &answerTimer() const { return *m_answerTimer; }
    // The last tray message raised for an operation that went wrong.
    QString lastTrayMessage() const { return m_lastTrayMessage; }

    // Access by objectName for the test rigs; the window itself never looks
    // a control up by name.
    template<typename T = QWidget> T *find(const QString &objectName) const
    {
        return findChild<T *>(objectName);
    }
    // The current text of a line edit, combo box or text box.
    QString text(const QString &objectName) const;
    void setText(const QString &objectName, const QString &value);
    void setOperationAvailable(const QString &objectName, bool available = true);
    bool operationAvailable(const QString &objectName) const;

    // Window-level actions, callable from tests like the gestures.
    void selectPage(int index);
    void clearConsole();
    bool confirmExit();
    void executeCustomCommand();
    void requestHelp();
    void interruptCommand();
    void disconnectFromOlt();
    void reconnectToOlt();
    void openMirror();
    void openSettingsWindow();
    void openAutoRegistrationWindow();
    void restoreFromTray();

    // IReplyTargets
    void setPane(replies::Pane pane, const QString &text) override;
    void appendPane(replies::Pane pane, const QString &text) override;
    void appendConsole(const QString &text) override;
    void showOntList(const replies::OntRowTable &rows) override;
    void showAutoFound(const QList<replies::AutoFoundRow> &rows) override;
    void appendOntVersions(const QList<replies::OntVersionRow> &rows) override;
    void showBoards(const QList<replies::BoardRow> &rows) override;
    void setRegistrationSerial(const QString &serial) override;
    void showOptical(const QList<replies::OpticalRow> &rows, bool single) override;
    void markListing(replies::Listing listing, bool complete) override;

    // IDispatchView
    replies::QueryFields queryFields() const override;
    bool autoRegistrationTicked() const override;
    int registrationTechnology() const override { return m_registration.technology; }
    bool multicastCleanupRequested() const override { return m_registration.multicastCleanup; }

    // IStartupWindow
    bool claimSingleInstance() override;
    void layoutChassis() override;
    void runSettingsWindow() override;
    void showTrayIcon() override;
    void appendCaption(const QString &suffix) override;
    void setAutoRegistration(bool tick, int intervalMs) override;
    void setFieldText(app::FieldId field, const QString &text) override;
    void placeRegistrationGroup() override;
    void tickSwitch(app::SwitchId which) override;
    void setGridHeaders() override;

Q_SIGNALS:
    // The exit was confirmed; the application ends its event loop.
    void programEnded();

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildPages();
    // A modal window holds events back like a message box, unless it is
    // the one that automatic registration runs under.
    void runDialog(QDialog &dialog, bool holdsEvents = true);
    QPlainTextEdit *paneWidget(replies::Pane pane) const;
    void buildOperationHistory();
    void showVerdict(int row);

    // State, declared before everything that refers to it.
    base::Settings &m_settings;
    base::IQuestions &m_questions;
    const base::IClock &m_clock;
    base::IPlatform &m_platform;
    std::function<void(QDialog &)> m_runDialog;
    CsvTargetPicker m_pickCsvTarget;
    base::OperationLog m_log;
    std::unique_ptr<connection::OltLink> m_link;
    base::NotifyingChannel m_operatorChannel; // counts the operator's commands
    // Every write becomes an operation record; the operator's may be previewed.
    verdicts::OperationRecorder m_recorder;
    verdicts::VerdictChannel m_operatorVerdicts;
    verdicts::VerdictChannel m_consoleVerdicts;
    // The program's scripts are expected back, routed by their own rows.
    replies::ExpectedReplies m_expected;
    replies::ExpectingChannel m_operatorExpecting;
    replies::ExpectingChannel m_consoleExpecting;
    base::OpContext m_ops;
    // What the console sends by itself (the cycle's query, the follow-ups)
    // goes straight to the link: it is not an operator command.
    base::OpContext m_consoleOps;
    // What the operator types into the console box: recognised by its reply.
    base::OpContext m_typedOps;
    provisioning::RegistrationState m_registration;
    Availability m_available;
    std::unique_ptr<app::InstanceGuard> m_guard;

    // Wiring, destroyed before the state above.
    provisioning::DeletionFlows m_deletion;
    std::unique_ptr<replies::ResponseDispatcher> m_dispatcher;
    std::unique_ptr<MainMenus> m_menus;

    // The pages, children of the window; deleted first of all.
    QTabWidget *m_pages = nullptr;
    ui::ChassisPage *m_chassisPage = nullptr;
    ui::OntPage *m_ontPage = nullptr;
    ui::BoardPage *m_boardPage = nullptr;
    ui::QueryPage *m_queryPage = nullptr;
    ui::AlarmPage *m_alarmPage = nullptr;
    ui::ProvisionPage *m_provisionPage = nullptr;
    ui::SettingsPage *m_settingsPage = nullptr;
    ConsolePanel *m_console = nullptr;
    TrayIcon *m_tray = nullptr;
    OperationHistory *m_history = nullptr;
    QLabel *m_verdictStatus = nullptr;
    QTimer *m_answerTimer = nullptr;
    QString m_lastTrayMessage;
    bool m_exiting = false;
};

} // namespace olt::ui
