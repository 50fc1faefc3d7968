#pragma once

#include "app/StartupWindow.h"
#include "base/SettingKey.h"

#include <QList>
#include <QString>

#include <functional>

namespace olt::connection {
class IConnector;
}

namespace olt::base {
class IPlatform;
class IQuestions;
class OperationLog;
class Settings;
} // namespace olt::base

namespace olt::app {

// One row of the start-up field table: one read and where its text goes.
struct StartupField
{
    base::SettingKey key; // its default fills the field when the key is missing
    QString &(*target)(PageDefaults &defaults);
};

// One row of the start-up switch table.
struct StartupSwitch
{
    base::SettingKey key;
    SwitchId target;
};

const QList<StartupField> &startupFields();
const QList<StartupSwitch> &startupSwitches();
// What start-up says about a config.ini it cannot use: the file and the reason.
QString damagedSettingsText(const base::Settings &settings, const QString &problem);

// The main window's start-up, as an ordered list of steps; each talks only to
// the interfaces handed in, so a test runs it without a screen.
class StartupSequence
{
public:
    enum class Outcome { Continue, EndProgram };

    struct Step
    {
        QString name;
        std::function<Outcome()> run;
    };

    StartupSequence(base::Settings &settings, const base::OperationLog &log,
                    base::IQuestions &questions, base::IPlatform &platform,
                    connection::IConnector &connector, IStartupWindow &window);

    const QList<Step> &steps() const { return m_steps; }
    QStringList stepNames() const;

    // Runs the steps in order; EndProgram when a step ends the program.
    Outcome run();

    static constexpr int kPingTimeoutMs = 1000;

private:
    Outcome singleInstance();
    Outcome firstLogLine();
    Outcome chassisLayout();
    Outcome firstRunStop();
    Outcome reachability();
    Outcome trayIcon();
    Outcome caption();
    Outcome autoRegistration();
    Outcome fields();
    Outcome registrationGroup();
    Outcome switches();
    Outcome gridHeaders();

    base::Settings &m_settings;
    const base::OperationLog &m_log;
    base::IQuestions &m_questions;
    base::IPlatform &m_platform;
    connection::IConnector &m_connector;
    IStartupWindow &m_window;
    QList<Step> m_steps;
};

} // namespace olt::app
