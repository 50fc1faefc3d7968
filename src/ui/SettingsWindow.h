#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace olt::base {
class IQuestions;
class Settings;
} // namespace olt::base

namespace olt::connection {
class ConnectionTest;
}

namespace olt::ui {

// "控制面板": the OLT login and the provisioning defaults.
class SettingsWindow : public QDialog
{
    Q_OBJECT
public:
    SettingsWindow(base::Settings &settings, base::IQuestions &questions,
                   QWidget *parent = nullptr);

    connection::ConnectionTest &connectionTest() { return *m_test; }

    // The three buttons, callable from tests like a click.
    void saveLogin();
    void saveDefaults();
    void testConnection();
    // Removes the stored SSH host key of the typed address and SSH port.
    void forgetHostKey();

private:
    void load();
    bool sshChosen() const;

    base::Settings &m_settings;
    base::IQuestions &m_questions;
    connection::ConnectionTest *m_test;

    QLineEdit *m_address;
    QLineEdit *m_port;
    QComboBox *m_protocol;
    QLineEdit *m_sshPort;
    QLineEdit *m_user;
    QLineEdit *m_password;
    QLineEdit *m_identification;
    QCheckBox *m_logSwitch;
    QCheckBox *m_reconnectSwitch;
    QList<QLineEdit *> m_defaults; // in the stored order
};

} // namespace olt::ui
