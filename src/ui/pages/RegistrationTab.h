#pragma once

#include "app/PageDefaults.h"
#include "app/Session.h"
#include "app/StartupWindow.h"
#include "base/OpContext.h"
#include "provisioning/AutoRegistration.h"
#include "provisioning/BatchRegistration.h"
#include "provisioning/IRegistrationWindow.h"
#include "provisioning/RegistrationFlows.h"
#include "provisioning/RegistrationFollowUps.h"
#include "ui/pages/PortFieldsBar.h"

#include <QTimer>
#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QDialog;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

namespace olt::maintenance {
class IMaintenanceView;
}

namespace olt::ui {

class Availability;
class ConsolePanel;

// "ONT 注册": the registration form, the batch group and the automatic
// registration's switches. The flows, their follow-ups and the timer are the
// session's; this tab is the form they read and tick while it exists.
class RegistrationTab : public QWidget, public provisioning::IRegistrationWindow
{
    Q_OBJECT
public:
    RegistrationTab(app::Session &session, Availability &available,
                    maintenance::IMaintenanceView &view, ConsolePanel &console);
    ~RegistrationTab() override;

    PortFieldsBar &fields() { return m_fields; }
    QPlainTextEdit &pane() const { return *m_pane; }

    // Start-up: tick the switch (without its handler) and set the timer.
    void startAutomatic(bool tick, int intervalMs);
    // "自动注册": the window that runs the automatic registration while open.
    void openAutomaticWindow(const base::Settings &settings,
                             const std::function<void(QDialog &)> &run);
    // Start-up: the F/S/P every ONT tab shows, and this tab's own fields.
    void setDefaults(const base::PortAddress &port, const app::RegistrationDefaults &defaults);
    void tickSwitch(app::SwitchId which);
    void placeRegistrationGroup();
    void setDescription(const QString &text);

    // IRegistrationWindow
    provisioning::RegistrationFields registrationFields() const override;
    void setRegistrationFsp(const base::PortAddress &address) override;
    bool autoRegistrationTicked() const override;
    void setAutoRegistrationTicked(bool ticked) override;
    void setIptvTicked(bool ticked) override;
    void setRelocationTicked(bool ticked) override;
    void consoleNote(const QString &text) override;

private:
    QGroupBox *buildRegistrationGroup();
    QGroupBox *buildBatchGroup();
    QGroupBox *buildAutomaticGroup();
    void wire(maintenance::IMaintenanceView &view);
    void onModeChanged(int index);
    provisioning::BatchRegistrationInput batchInput() const;

    app::Session &m_session;
    base::OpContext &m_ops;
    Availability &m_available;
    provisioning::RegistrationState &m_state;
    ConsolePanel &m_console;

    QHBoxLayout *m_bar;
    PortFieldsBar m_fields;
    QLineEdit *m_outerVlan = nullptr;
    QComboBox *m_mode = nullptr;
    QLineEdit *m_serviceVlan = nullptr;
    QLineEdit *m_increment = nullptr;
    QGroupBox *m_registrationGroup = nullptr;
    QLineEdit *m_serial = nullptr;
    QLineEdit *m_description = nullptr;
    QPushButton *m_fetchSerial = nullptr;
    QPushButton *m_register = nullptr;
    QPushButton *m_help = nullptr;
    QGroupBox *m_batchGroup = nullptr;
    QLineEdit *m_batchStart = nullptr;
    QLineEdit *m_batchCount = nullptr;
    QLineEdit *m_batchPattern = nullptr;
    QCheckBox *m_batchPadding = nullptr;
    QPushButton *m_batchPreview = nullptr;
    QPushButton *m_batchRegister = nullptr;
    QPushButton *m_batchHelp = nullptr;
    QStackedWidget *m_place = nullptr;
    QCheckBox *m_autoSwitch = nullptr;
    QCheckBox *m_relocateSwitch = nullptr;
    QCheckBox *m_iptvSwitch = nullptr;
    QLineEdit *m_autoPeriod = nullptr;
    QPushButton *m_autoTest = nullptr;
    QPlainTextEdit *m_pane = nullptr;
    QTimer &m_timer;
    provisioning::RegistrationFlows &m_flows;
    provisioning::AutoRegistration &m_auto;
};

} // namespace olt::ui
