#pragma once

#include "maintenance/IMaintenanceView.h"
#include "support/RecordingChannel.h"

#include <QStringList>

#include <functional>

namespace olt::test {

// Records what a flow asked of the main window, each call tagged with the
// number of scripts sent before it, so a test can tell "before" from "after".
class RecordingView : public maintenance::IMaintenanceView
{
public:
    explicit RecordingView(const RecordingChannel &channel)
        : m_channel(channel)
    {
    }

    std::optional<operations::SelectedOnt> ont;
    std::optional<operations::SelectedOnt> version;
    QStringList calls;
    QString description;

    std::optional<operations::SelectedOnt> selectedOnt() const override { return ont; }
    std::optional<operations::SelectedOnt> selectedOntVersion() const override { return version; }
    void clearConsole() override { record(QStringLiteral("clearConsole")); }
    void clearOntList() override { record(QStringLiteral("clearOntList")); }
    void clearOntVersions() override { record(QStringLiteral("clearOntVersions")); }
    void clearQueryOutput() override { record(QStringLiteral("clearQueryOutput")); }
    void setRegistrationDescription(const QString &text) override
    {
        description = text;
        record(QStringLiteral("setRegistrationDescription"));
    }
    void showChassisPage() override { record(QStringLiteral("showChassisPage")); }

private:
    void record(const QString &what)
    {
        calls << what + QLatin1Char('@') + QString::number(m_channel.sent().size());
    }
    const RecordingChannel &m_channel;
};

// Runs a probe at the moment of each send, e.g. to read config.ini then.
class ProbingChannel : public RecordingChannel
{
public:
    std::function<void()> probe;
    bool send(const QString &script) override
    {
        if (probe)
            probe();
        return RecordingChannel::send(script);
    }
};

} // namespace olt::test
