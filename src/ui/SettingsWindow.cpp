/*
 * A modal two-tab dialog for the OLT login details and the provisioning defaults, which it reads
 * from and writes to base::Settings. load fills every field while the dialog is built. Each of the
 * two save buttons writes its own set of keys through base::saveSettings, while the log and
 * reconnect switches are saved on every toggle. Connection tests run through an owned
 * ConnectionTest with the fields as typed, not the saved values. The host-key button removes one
 * entry from the known-hosts file in the settings directory.
 */
#include "ui/SettingsWindow.h"

#include "base/PasswordCodec.h"
#include "base/Questions.h"
#include "base/SettingKeys.h"
#include "base/Settings.h"
#include "base/SettingsSave.h"
#include "connection/ConnectionTest.h"
#include "connection/KnownHosts.h"
#include "connection/OltLink.h"
#include "ui/Widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace olt::ui {

namespace {
// Ties a field's object name to the settings key it is loaded from and saved to.
struct DefaultKey
{
    const char *name;
    base::SettingKey key;
};
// "保存" stores the fields in this order. A missing key shows as an empty
// field, not as the value the flows fall back to.
const QList<DefaultKey> &defaultKeys()
{
    namespace keys = base::keys;
    // Built once; its order sets each field's index in m_defaults and formTexts, and the layout
    // below relies on it: 0 and 2 are the G and E line profiles, 1 and 3 the service profiles, 4
    // to 8 the VLANs.
    static const QList<DefaultKey> list = {
        {"defaultGLine", keys::kGponLineProfile.withoutDefault()},
        {"defaultGService", keys::kGponServiceProfile.withoutDefault()},
        {"defaultELine", keys::kEponLineProfile.withoutDefault()},
        {"defaultEService", keys::kEponServiceProfile.withoutDefault()},
        {"defaultOuterVlan", keys::kServiceOuterVlan.withoutDefault()},
        {"defaultInnerVlan", keys::kServiceInnerVlan.withoutDefault()},
        {"defaultIptvOuterVlan", keys::kIptvOuterVlan.withoutDefault()},
        {"defaultIptvInnerVlan", keys::kIptvInnerVlan.withoutDefault()},
        {"defaultMulticastVlan", keys::kMulticastVlan.withoutDefault()},
    };
    return list;
}
} // namespace

SettingsWindow::SettingsWindow(base::Settings &settings, base::IQuestions &questions,
                               QWidget *parent)
    : QDialog(parent)
    , m_settings(settings)
    , m_questions(questions)
    , m_test(new connection::ConnectionTest(questions, this))
{
    setObjectName(QStringLiteral("settingsWindow"));
    setWindowTitle(QStringLiteral("控制面板"));
    setModal(true);

    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("settingsWindowTabs"));

    // Page "OLT配置"
    auto *oltPage = new QWidget;
    oltPage->setObjectName(QStringLiteral("settingsOltPage"));
    auto *oltGroup = groupBox(QStringLiteral("settingsOltGroup"), QStringLiteral("OLT配置中心"));
    auto *form = new QFormLayout(oltGroup);
    m_address = lineEdit(QStringLiteral("settingsAddress"), QStringLiteral("10.11.104.2"));
    m_port = lineEdit(QStringLiteral("settingsPort"), QStringLiteral("23"));
    m_user = lineEdit(QStringLiteral("settingsUser"), QStringLiteral("root"));
    m_password = lineEdit(QStringLiteral("settingsPassword"), {});
    // The password is masked here; load decodes it and saveLogin encodes it.
    m_password->setEchoMode(QLineEdit::Password);
    m_identification = lineEdit(QStringLiteral("settingsIdentification"), {});
    m_protocol = comboBox(QStringLiteral("settingsProtocol"),
                          {QStringLiteral("Telnet"), QStringLiteral("SSH")}, false);
    m_sshPort = lineEdit(QStringLiteral("settingsSshPort"), QStringLiteral("22"));
    // Acts on the address and SSH port as typed; see forgetHostKey.
    auto *forgetButton = pushButton(QStringLiteral("settingsForgetHostKeyButton"),
                                    QStringLiteral("删除主机密钥"), true);
    forgetButton->setToolTip(QStringLiteral("删除已保存的此地址和SSH端口的主机密钥；"
                                            "下次SSH连接时重新确认。"));
    auto *sshRow = new QHBoxLayout;
    sshRow->addWidget(m_sshPort);
    sshRow->addWidget(forgetButton);
    form->addRow(QStringLiteral("IP地址："), m_address);
    form->addRow(QStringLiteral("协  议："), m_protocol);
    form->addRow(QStringLiteral("端口："), m_port);
    form->addRow(QStringLiteral("SSH端口："), sshRow);
    form->addRow(QStringLiteral("帐  号："), m_user);
    form->addRow(QStringLiteral("密  码："), m_password);
    form->addRow(QStringLiteral("标  识："), m_identification);
    m_logSwitch = checkBox(QStringLiteral("settingsLogSwitch"), QStringLiteral("日志记录"), true);
    m_reconnectSwitch =
        checkBox(QStringLiteral("settingsReconnectSwitch"), QStringLiteral("超时自动重连"), true);
    auto *switches = new QHBoxLayout;
    switches->addWidget(m_logSwitch);
    switches->addWidget(m_reconnectSwitch);
    form->addRow(switches);
    auto *testButton =
        pushButton(QStringLiteral("settingsTestButton"), QStringLiteral("测试连接"), true);
    auto *saveButton =
        pushButton(QStringLiteral("settingsSaveLoginButton"), QStringLiteral("保存设置"), true);
    // Shows that a test is under way; its result comes as a message.
    auto *testStatus = new QLabel;
    testStatus->setObjectName(QStringLiteral("settingsTestStatus"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(testButton);
    buttons->addWidget(saveButton);
    form->addRow(buttons);
    form->addRow(testStatus);
    auto *oltLayout = new QVBoxLayout(oltPage);
    oltLayout->addWidget(oltGroup);
    oltLayout->addStretch();
    tabs->addTab(oltPage, QStringLiteral("OLT配置"));

    // Page "其他"
    auto *otherPage = new QWidget;
    otherPage->setObjectName(QStringLiteral("settingsOtherPage"));
    auto *defaultsGroup =
        groupBox(QStringLiteral("settingsDefaultsGroup"), QStringLiteral("OLT默认设置"));
    auto *grid = new QGridLayout(defaultsGroup);
    // The second argument to lineEdit for each defaults field, by defaultKeys index; the four
    // profile fields get none.
    const QStringList formTexts = {{},
                                   {},
                                   {},
                                   {},
                                   QStringLiteral("100"),
                                   QStringLiteral("41"),
                                   QStringLiteral("3444"),
                                   QStringLiteral("45"),
                                   QStringLiteral("3501")};
    // Fields are created in defaultKeys order, so m_defaults[i] belongs to defaultKeys().at(i).
    for (int i = 0; i < defaultKeys().size(); ++i)
        m_defaults << lineEdit(QString::fromLatin1(defaultKeys().at(i).name), formTexts.at(i));
    // Lays out one row: a label and a field, then, when b is given, a second label and field in
    // columns 2 and 3.
    const auto pairRow = [grid](int row, const QString &first, QLineEdit *a, const QString &second,
                                QLineEdit *b) {
        grid->addWidget(new QLabel(first), row, 0);
        grid->addWidget(a, row, 1);
        if (b) {
            grid->addWidget(new QLabel(second), row, 2);
            grid->addWidget(b, row, 3);
        }
    };
    pairRow(0, QStringLiteral("默认线路模版 G："), m_defaults[0], QStringLiteral("E："),
            m_defaults[2]);
    pairRow(1, QStringLiteral("默认业务模版 G："), m_defaults[1], QStringLiteral("E："),
            m_defaults[3]);
    pairRow(2, QStringLiteral("业务外层VLAN："), m_defaults[4], QStringLiteral("内层："),
            m_defaults[5]);
    pairRow(3, QStringLiteral("点播外层VLAN："), m_defaults[6], QStringLiteral("内层："),
            m_defaults[7]);
    pairRow(4, QStringLiteral("默认组播VLAN："), m_defaults[8], {}, nullptr);
    auto *saveDefaultsButton =
        pushButton(QStringLiteral("settingsSaveDefaultsButton"), QStringLiteral("保存"), true);
    grid->addWidget(saveDefaultsButton, 5, 3);
    auto *otherLayout = new QVBoxLayout(otherPage);
    otherLayout->addWidget(defaultsGroup);
    otherLayout->addStretch();
    tabs->addTab(otherPage, QStringLiteral("其他"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs);

    // Fields are filled before the switches are connected: toggled also fires on changes made in
    // code, so loading after connecting would save both switches straight back.
    load();

    connect(testButton, &QPushButton::clicked, this, &SettingsWindow::testConnection);
    // While a test runs, the button is disabled so it cannot start another, and the status label
    // shows the running text.
    connect(m_test, &connection::ConnectionTest::runningChanged, this,
            [testButton, testStatus](bool running) {
                testButton->setEnabled(!running);
                testStatus->setText(running ? QStringLiteral("正在测试连接…") : QString());
            });
    connect(saveButton, &QPushButton::clicked, this, &SettingsWindow::saveLogin);
    connect(forgetButton, &QPushButton::clicked, this, &SettingsWindow::forgetHostKey);
    connect(saveDefaultsButton, &QPushButton::clicked, this, &SettingsWindow::saveDefaults);
    // The two switches are stored the moment they change.
    connect(m_logSwitch, &QCheckBox::toggled, this, [this](bool on) {
        base::saveSwitch(m_settings, m_questions, base::keys::kLogSwitch, on);
    });
    connect(m_reconnectSwitch, &QCheckBox::toggled, this, [this](bool on) {
        base::saveSwitch(m_settings, m_questions, base::keys::kReconnectSwitch, on);
    });
}

void SettingsWindow::load()
{
    m_address->setText(m_settings.read(base::keys::kOltAddress));
    m_port->setText(m_settings.read(base::keys::kOltPort));
    m_user->setText(m_settings.read(base::keys::kOltUser));
    m_password->setText(base::password::decode(m_settings.read(base::keys::kOltPassword)));
    m_identification->setText(m_settings.read(base::keys::kOltIdentification));
    // Any value other than SSH, after trimming, selects Telnet, the first entry.
    m_protocol->setCurrentIndex(
        m_settings.read(base::keys::kOltProtocol).trimmed() == QStringLiteral("SSH") ? 1 : 0);
    m_sshPort->setText(m_settings.read(base::keys::kOltSshPort));
    // A missing key leaves the box clear, though the log itself is on then.
    m_logSwitch->setChecked(m_settings.isOn(base::keys::kLogSwitch.withoutDefault()));
    // Unlike the log switch, this one is read with the key's default when the key is missing.
    m_reconnectSwitch->setChecked(m_settings.isOn(base::keys::kReconnectSwitch));
    for (int i = 0; i < defaultKeys().size(); ++i)
        m_defaults[i]->setText(m_settings.read(defaultKeys().at(i).key));
}

void SettingsWindow::saveLogin()
{
    // The chosen protocol's port is the one that must be there.
    const QLineEdit *port = sshChosen() ? m_sshPort : m_port;
    if (m_address->text().isEmpty() || port->text().isEmpty() || m_user->text().isEmpty() ||
        m_password->text().isEmpty()) {
        // Nothing is written if any of these fields is empty.
        m_questions.error(QStringLiteral("配置信息不能为空！"));
        return;
    }
    // The Telnet port is written on every save, whichever protocol is chosen.
    QList<base::SettingValue> values{
        {base::keys::kOltAddress, m_address->text()},
        {base::keys::kOltPort, m_port->text()},
        {base::keys::kOltUser, m_user->text()},
        {base::keys::kOltPassword, base::password::encode(m_password->text())},
        {base::keys::kOltIdentification, m_identification->text()}};
    // A Telnet file that never named the protocol keeps its bytes: the
    // missing keys already mean Telnet on port 22.
    const bool ssh = m_protocol->currentIndex() == 1;
    // Written when SSH is chosen or the file already has the key, so once the key exists it stays
    // current, even after switching back to Telnet.
    if (ssh || !m_settings.read(base::keys::kOltProtocol).isEmpty())
        values.append({base::keys::kOltProtocol, m_protocol->currentText()});
    // Read with withoutDefault, so only a port actually stored counts as present.
    if (ssh || !m_settings.read(base::keys::kOltSshPort.withoutDefault()).isEmpty())
        values.append({base::keys::kOltSshPort, m_sshPort->text()});
    const bool saved = base::saveSettings(m_settings, m_questions, values);
    // Success is reported only when saveSettings returns true.
    if (saved)
        m_questions.information(QStringLiteral("配置信息保存成功！"));
}

void SettingsWindow::saveDefaults()
{
    QList<base::SettingValue> values;
    // All nine fields are written, empty ones included.
    for (int i = 0; i < defaultKeys().size(); ++i)
        values.append({defaultKeys().at(i).key, m_defaults[i]->text()});
    // Unlike saveLogin, this shows no message on success.
    base::saveSettings(m_settings, m_questions, values);
}

bool SettingsWindow::sshChosen() const
{
    // Compared by text; SSH is the combo box's second entry.
    return m_protocol->currentText() == QStringLiteral("SSH");
}

void SettingsWindow::testConnection()
{
    // The timeout is read from the stored settings on every test, so a changed setting applies to
    // the next test.
    m_test->setTimeoutMs(connection::OltLink::loginTimeoutMs(m_settings));
    if (sshChosen()) {
        // SSH tests are given the known-hosts file in the settings directory, for checking the
        // host key.
        m_test->startSsh(m_address->text(), m_sshPort->text(), m_user->text(), m_password->text(),
                         connection::knownHostsFile(m_settings.directory()));
        return;
    }
    m_test->start(m_address->text(), m_port->text(), m_user->text(), m_password->text());
}

void SettingsWindow::forgetHostKey()
{
    bool ok = false;
    // After trimming, the port must be a whole number from 1 to 65535 so it fits the quint16 the
    // host-key functions take; the address is only checked for being non-empty.
    const uint port = m_sshPort->text().trimmed().toUInt(&ok);
    const QString address = m_address->text().trimmed();
    if (address.isEmpty() || !ok || port == 0 || port > 65535) {
        m_questions.error(QStringLiteral("IP地址或SSH端口不正确！"));
        return;
    }
    const QString file = connection::knownHostsFile(m_settings.directory());
    const QString name = connection::knownHostName(address, quint16(port));
    // A negative count gives the file error, zero means no key was stored for this address and
    // port, and a larger count means keys were removed.
    const int removed = connection::removeKnownHost(file, address, quint16(port));
    if (removed < 0)
        m_questions.error(QStringLiteral("无法修改主机密钥文件 %1").arg(file));
    else if (removed == 0)
        m_questions.information(QStringLiteral("没有保存 %1 的主机密钥。").arg(name));
    else
        m_questions.information(
            QStringLiteral("已删除 %1 的主机密钥，下次SSH连接时将重新确认。").arg(name));
}

} // namespace olt::ui
