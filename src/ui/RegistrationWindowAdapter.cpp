/*
 * Gives the registration flows read and write access to the main window's registration fields,
 * switches and console, each reached through MainWindow by object name. The three switch setters
 * share setTicked, which changes a box without emitting its signals.
 */
#include "ui/RegistrationWindowAdapter.h"

#include "ui/MainWindow.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QSignalBlocker>

namespace olt::ui {

RegistrationWindowAdapter::RegistrationWindowAdapter(MainWindow &window)
    : m_window(window)
{
}

provisioning::RegistrationFields RegistrationWindowAdapter::registrationFields() const
{
    provisioning::RegistrationFields f;
    // Each value is returned as the field's text, unconverted; checking it is left to the caller.
    f.frame = m_window.text(QStringLiteral("regFrame"));
    f.slot = m_window.text(QStringLiteral("regSlot"));
    f.port = m_window.text(QStringLiteral("regPort"));
    f.serviceVlan = m_window.text(QStringLiteral("regServiceVlan"));
    f.outerVlan = m_window.text(QStringLiteral("regOuterVlan"));
    f.increment = m_window.text(QStringLiteral("regIncrement"));
    return f;
}

void RegistrationWindowAdapter::setRegistrationFsp(const QString &frame, const QString &slot,
                                                   const QString &port)
{
    m_window.setText(QStringLiteral("regFrame"), frame);
    m_window.setText(QStringLiteral("regSlot"), slot);
    m_window.setText(QStringLiteral("regPort"), port);
}

bool RegistrationWindowAdapter::autoRegistrationTicked() const
{
    return m_window.autoRegistrationTicked();
}

void RegistrationWindowAdapter::setTicked(const QString &objectName, bool ticked)
{
    auto *box = m_window.find<QCheckBox>(objectName);
    // If the window has no box by this name, nothing changes.
    if (!box)
        return;
    // The flow has already stored the switch; its handler must not run again.
    const QSignalBlocker blocker(box);
    box->setChecked(ticked);
}

void RegistrationWindowAdapter::setAutoRegistrationTicked(bool ticked)
{
    setTicked(QStringLiteral("autoRegSwitch"), ticked);
}

void RegistrationWindowAdapter::setIptvTicked(bool ticked)
{
    setTicked(QStringLiteral("iptvSwitch"), ticked);
}

void RegistrationWindowAdapter::setRelocationTicked(bool ticked)
{
    setTicked(QStringLiteral("autoRelocateSwitch"), ticked);
}

void RegistrationWindowAdapter::consoleNote(const QString &text)
{
    // On a line of its own, whatever the pane ends with.
    // An empty last block: the pane is empty or ends in a line break.
    const bool atLineStart = m_window.console().document()->lastBlock().text().isEmpty();
    // Example: a pane ending in "abc" gets "\r\n", then the text, then "\r\n"; an empty pane, or
    // one ending in a break, gets only the text and the closing break.
    m_window.appendConsole((atLineStart ? QString() : QStringLiteral("\r\n")) + text +
                           QStringLiteral("\r\n"));
}

} // namespace olt::ui
