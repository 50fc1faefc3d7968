#pragma once

#include "base/Clock.h"
#include "base/NotifyingChannel.h"
#include "base/OpContext.h"
#include "base/OperationLog.h"
#include "app/StartupWindow.h"
#include "provisioning/RegistrationState.h"
#include "replies/ReplyTargets.h"
#include "ui/FollowUpsForwarder.h"

#include <QHash>
#include <QMainWindow>
#include <QSet>
#include <QTimer>

#include <functional>
#include <memory>

class QDialog;
class QMenu;
class QPlainTextEdit;
class QStackedWidget;
class QSystemTrayIcon;
class QTabWidget;
class QTableView;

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
class ReplyPipeline;
}

namespace olt::ui {

class AutoRegistrationWindow;
class ChassisView;
class ConsoleMirror;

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
};

class MainWindow : public QMainWindow,
                   public replies::IReplyTargets,
                   public replies::IDispatchView,
                   public app::IStartupWindow
{
    Q_OBJECT
public:
    enum class Grid { OntList, AutoFound, OntVersion };
    enum Page { ChassisPage, OntPage, BoardPage, QueryPage, AlarmPage, ProvisionPage, SettingsPage };

    explicit MainWindow(MainWindowDeps deps, QWidget *parent = nullptr);
    ~MainWindow() override;

    // Runs the start-up sequence; false when the program is to end now.
    bool startUp();

    // What operation wiring needs.
    base::OpContext &ops() { return m_ops; }
    base::IQuestions &questions() { return m_questions; }
    provisioning::RegistrationState &registration() { return m_registration; }
    connection::OltLink &link() { return *m_link; }
    replies::IFollowUps *followUps() const { return m_followUps.target(); }
    void setFollowUps(replies::IFollowUps *followUps) { m_followUps.setTarget(followUps); }
    QTimer &autoRegistrationTimer() { return m_autoTimer; }
    replies::GridModel &grid(Grid which) const;
    QTableView &gridView(Grid which) const;
    QMenu &gridMenu(Grid which) const;
    // The cells of the grid's cursor row (empty when there is none).
    QStringList selectedRow(Grid which) const;

    template<typename T = QWidget>
    T *find(const QString &objectName) const
    {
        return findChild<T *>(objectName);
    }
    // The current text of a line edit, combo box or text box, by objectName.
    QString text(const QString &objectName) const;
    void setText(const QString &objectName, const QString &value);

    // Operations that are built enable their controls here; the registration
    // mode switch keeps the enabled state of those it toggles.
    void setOperationAvailable(const QString &objectName, bool available = true);
    bool operationAvailable(const QString &objectName) const;
    // Connects a push button's click to its operation and enables it.
    void wireButton(const QString &objectName, std::function<void()> action);

    void selectPage(int index);
    void clearConsole();
    QPlainTextEdit &console() const { return *m_console; }
    ConsoleMirror *mirror() const { return m_mirror; }
    QSystemTrayIcon &trayIcon() const { return *m_tray; }

    // Window-level actions, callable from tests like the gestures.
    bool confirmExit();
    void executeCustomCommand();
    void requestHelp();
    void interruptCommand();
    void setIdleTimeout();
    void disconnectFromOlt();
    void reconnectToOlt();
    void openMirror();
    void openSettingsWindow();
    void openAutoRegistrationWindow();
    void restoreFromTray();
    // The right-click rule of the grids: the menu that would open, or nullptr.
    QMenu *contextMenuFor(Grid which, const QModelIndex &index) const;

    // IReplyTargets
    void setPane(replies::Pane pane, const QString &text) override;
    void appendPane(replies::Pane pane, const QString &text) override;
    void appendConsole(const QString &text) override;
    void showOntList(const QList<replies::OntRow> &rows) override;
    void showAutoFound(const QList<replies::AutoFoundRow> &rows) override;
    void appendOntVersions(const QList<replies::OntVersionRow> &rows) override;
    void showBoards(const QList<replies::BoardRow> &rows) override;
    void setRegistrationSerial(const QString &serial) override;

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
    void setFieldText(const QString &field, const QString &text) override;
    void placeRegistrationGroup() override;
    void tickSwitch(const QString &caption) override;
    void setGridHeaders() override;

    static QString programTitle();

    ChassisView &chassisView() const { return *m_chassis; }

Q_SIGNALS:
    // The exit was confirmed; the application ends its event loop.
    void programEnded();
    // Lets the registration wiring reach the window's "自动测试" button.
    void autoRegistrationWindowOpened(olt::ui::AutoRegistrationWindow &window);

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenus();
    void buildTray();
    QWidget *buildConsoleGroup();
    QWidget *buildChassisPage();
    QWidget *buildOntPage();
    QWidget *buildOntListTab();
    QWidget *buildOntDetailTab();
    QWidget *buildOntFindTab();
    QWidget *buildOntLookupTab();
    QWidget *buildOntRegistrationTab();
    QWidget *buildOntVersionTab();
    QWidget *buildOntFlashTab();
    QWidget *buildBoardPage();
    QWidget *buildQueryPage();
    QWidget *buildAlarmPage();
    QWidget *buildProvisionPage();
    QWidget *buildSettingsPage();
    QWidget *buildBasicSettingsTab();
    QWidget *buildUplinkTab();
    QWidget *buildFanTab();
    QTableView *buildGrid(Grid which, const QString &name, const QString &menuTitle,
                          const QString &menuName);
    void onRegistrationModeChanged(int index);
    // A modal window holds events back like a message box, unless it is
    // the one that automatic registration runs under.
    void runDialog(QDialog &dialog, bool holdsEvents = true);
    QPlainTextEdit *paneWidget(replies::Pane pane) const;
    QString commandBoxText() const;

    base::Settings &m_settings;
    base::IQuestions &m_questions;
    const base::IClock &m_clock;
    base::IPlatform &m_platform;
    std::function<void(QDialog &)> m_runDialog;
    base::OperationLog m_log;
    connection::OltLink *m_link;
    base::NotifyingChannel m_operatorChannel; // counts the operator's commands
    base::OpContext m_ops;
    provisioning::RegistrationState m_registration;
    FollowUpsForwarder m_followUps;
    std::unique_ptr<replies::ReplyPipeline> m_pipeline;
    std::unique_ptr<app::InstanceGuard> m_guard;

    QTabWidget *m_pages = nullptr;
    QPlainTextEdit *m_console = nullptr;
    ConsoleMirror *m_mirror = nullptr;
    QSystemTrayIcon *m_tray = nullptr;
    QStackedWidget *m_registrationPlace = nullptr;
    QTimer m_autoTimer;
    QHash<Grid, replies::GridModel *> m_models;
    QHash<Grid, QTableView *> m_views;
    QHash<Grid, QMenu *> m_menus;
    QSet<QString> m_available;
    QWidget *m_chassisPage = nullptr;
    ChassisView *m_chassis = nullptr;
    bool m_exiting = false;
};

} // namespace olt::ui
