#pragma once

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

// "ONT 注册": the registration form, the batch group, the automatic
// registration and its timer. Owns the registration flows and the follow-ups
// the response dispatcher runs, and is the window those flows talk to.
class RegistrationTab : public QWidget, public provisioning::IRegistrationWindow
{
    Q_OBJECT
public:
    // ops carries the operator's commands; consoleOps what the console sends
    // by itself (the cycles and the follow-ups).
    RegistrationTab(base::OpContext &ops, base::OpContext &consoleOps, Availability &available,
                    connection::IConnector &connector, provisioning::RegistrationState &state,
                    maintenance::IMaintenanceView &view, ConsolePanel &console);

    provisioning::RegistrationFlows &flows() { return m_flows; }
    provisioning::RegistrationFollowUps &followUps() { return m_followUps; }
    QTimer &autoRegistrationTimer() { return m_timer; }
    PortFieldsBar &fields() { return m_fields; }
    QPlainTextEdit &pane() const { return *m_pane; }

    // Start-up: tick the switch (without its handler) and set the timer.
    void startAutomatic(bool tick, int intervalMs);
    // "自动注册": the window that runs the automatic registration while open.
    void openAutomaticWindow(const base::Settings &settings,
                             const std::function<void(QDialog &)> &run);
    void setField(app::FieldId field, const QString &text);
    void tickSwitch(app::SwitchId which);
    void placeRegistrationGroup();
    void setSerial(const QString &serial);
    void setDescription(const QString &text);
    // From an automatic-registration cycle's start until its reply is handled
    // (or the reply time-out passed without it).
    bool cycleRunning() { return m_followUps.cycleRunning(); }

    // IRegistrationWindow
    provisioning::RegistrationFields registrationFields() const override;
    void setRegistrationFsp(const QString &frame, const QString &slot,
                            const QString &port) override;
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

    // The automatic registration's only timer; the flows below drive it.
    QTimer m_timer;
    provisioning::RegistrationFlows m_flows;
    provisioning::AutoRegistration m_auto;
    provisioning::RegistrationFollowUps m_followUps;
};

} // namespace olt::ui
