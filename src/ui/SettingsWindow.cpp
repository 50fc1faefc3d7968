#include "ui/SettingsWindow.h"

#include "base/PasswordCodec.h"
#include "base/Questions.h"
#include "base/SettingKeys.h"
#include "base/Settings.h"
#include "base/SettingsSave.h"
#include "connection/ConnectionTest.h"
#include "ui/Widgets.h"

#include <QCheckBox>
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
    m_password->setEchoMode(QLineEdit::Password);
    m_identification = lineEdit(QStringLiteral("settingsIdentification"), {});
    form->addRow(QStringLiteral("IP地址："), m_address);
    form->addRow(QStringLiteral("端口："), m_port);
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
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(testButton);
    buttons->addWidget(saveButton);
    form->addRow(buttons);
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
    const QStringList formTexts = {{},
                                   {},
                                   {},
                                   {},
                                   QStringLiteral("100"),
                                   QStringLiteral("41"),
                                   QStringLiteral("3444"),
                                   QStringLiteral("45"),
                                   QStringLiteral("3501")};
    for (int i = 0; i < defaultKeys().size(); ++i)
        m_defaults << lineEdit(QString::fromLatin1(defaultKeys().at(i).name), formTexts.at(i));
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

    load();

    connect(testButton, &QPushButton::clicked, this, &SettingsWindow::testConnection);
    connect(saveButton, &QPushButton::clicked, this, &SettingsWindow::saveLogin);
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
    // A missing key leaves the box clear, though the log itself is on then.
    m_logSwitch->setChecked(m_settings.isOn(base::keys::kLogSwitch.withoutDefault()));
    m_reconnectSwitch->setChecked(m_settings.isOn(base::keys::kReconnectSwitch));
    for (int i = 0; i < defaultKeys().size(); ++i)
        m_defaults[i]->setText(m_settings.read(defaultKeys().at(i).key));
}

void SettingsWindow::saveLogin()
{
    if (m_address->text().isEmpty() || m_port->text().isEmpty() || m_user->text().isEmpty() ||
        m_password->text().isEmpty()) {
        m_questions.error(QStringLiteral("配置信息不能为空！"));
        return;
    }
    const bool saved =
        base::saveSettings(m_settings, m_questions,
                           {{base::keys::kOltAddress, m_address->text()},
                            {base::keys::kOltPort, m_port->text()},
                            {base::keys::kOltUser, m_user->text()},
                            {base::keys::kOltPassword, base::password::encode(m_password->text())},
                            {base::keys::kOltIdentification, m_identification->text()}});
    if (saved)
        m_questions.information(QStringLiteral("配置信息保存成功！"));
}

void SettingsWindow::saveDefaults()
{
    QList<base::SettingValue> values;
    for (int i = 0; i < defaultKeys().size(); ++i)
        values.append({defaultKeys().at(i).key, m_defaults[i]->text()});
    base::saveSettings(m_settings, m_questions, values);
}

void SettingsWindow::testConnection()
{
    m_test->start(m_address->text(), m_port->text(), m_user->text(), m_password->text());
}

} // namespace olt::ui
