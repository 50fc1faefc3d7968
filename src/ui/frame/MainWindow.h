#pragma once

#include "app/Session.h"
#include "app/StartupWindow.h"
#include "base/Clock.h"
#include "ui/Availability.h"
#include "ui/CsvTarget.h"

#include <QMainWindow>

#include <functional>
#include <memory>

class QDialog;
class QLabel;
class QTabWidget;

namespace olt::app {
class InstanceGuard;
}
namespace olt::base {
class IModalHold;
class IPlatform;
class IPonChoice;
class IQuestions;
class Settings;
} // namespace olt::base

namespace olt::ui {

class AlarmPage;
class BoardPage;
class ChassisPage;
class ConsolePanel;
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
    base::IPonChoice &pon;
    base::IModalHold &hold;
    const base::IClock &clock;
    base::IPlatform &platform;
    // Runs a modal window; tests replace it to look at the window and close it.
    std::function<void(QDialog &)> runDialog = {};
    // Asks where "导出CSV…" writes; empty for the file dialog.
    CsvTargetPicker pickCsvTarget = {};
};

// The frame around one session: menus, tray, pages and docks, and the exit.
// Each page shows what the session raises and connects its own controls to
// the flows it is given.
class MainWindow : public QMainWindow, public app::IStartupWindow
{
    Q_OBJECT
public:
    // The main tabs, in their order.
    enum Tab { ChassisTab, OntTab, BoardTab, QueryTab, AlarmTab, ProvisionTab, SettingsTab };

    explicit MainWindow(MainWindowDeps deps, QWidget *parent = nullptr);
    ~MainWindow() override;

    // Runs the start-up sequence; false when the program is to end now.
    bool startUp();

    static QString programTitle();

    app::Session &session() { return *m_session; }
    // Which operations the controls offer now.
    Availability &availability() { return m_available; }
    // The last tray message raised for an operation that went wrong.
    QString lastTrayMessage() const { return m_lastTrayMessage; }

    // What the menus and the tray ask of the window.
    void selectPage(int index);
    bool confirmExit();
    void openSettingsWindow();
    void openAutoRegistrationWindow();
    void restoreFromTray();

    // IStartupWindow
    bool claimSingleInstance() override;
    void layoutChassis() override;
    void runSettingsWindow() override;
    void showTrayIcon() override;
    void appendCaption(const QString &suffix) override;
    void setAutoRegistration(bool tick, int intervalMs) override;
    void setPageDefaults(const app::PageDefaults &defaults) override;
    void placeRegistrationGroup() override;
    void tickSwitch(app::SwitchId which) override;
    void setGridHeaders() override;

Q_SIGNALS:
    // The exit was confirmed; the application ends its event loop.
    void programEnded();

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildPages();
    // A modal window holds events back like a message box, unless it is
    // the one that automatic registration runs under.
    void runDialog(QDialog &dialog, bool holdsEvents = true);
    void showSession();
    void buildOperationHistory();
    void showVerdict(int row);

    // State, declared before everything that refers to it.
    base::Settings &m_settings;
    base::IQuestions &m_questions;
    base::IPonChoice &m_pon;
    base::IModalHold &m_hold;
    const base::IClock &m_clock;
    base::IPlatform &m_platform;
    std::function<void(QDialog &)> m_runDialog;
    CsvTargetPicker m_pickCsvTarget;
    std::unique_ptr<app::Session> m_session;
    Availability m_available;
    std::unique_ptr<app::InstanceGuard> m_guard;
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
    QString m_lastTrayMessage;
    bool m_exiting = false;
    bool m_splitsRestored = false;
};

} // namespace olt::ui
