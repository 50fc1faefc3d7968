/*
 * Tracks which controls are marked available and which have a gate condition. A control is enabled
 * only if it is available and its gate, when it has one, returns true. Each change re-applies that
 * state through refresh.
 */
#include "ui/Availability.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QWidget>

namespace olt::ui {

void Availability::set(QObject *control, bool available)
{
    Q_ASSERT(control);
    if (available)
        m_available.insert(control);
    else
        m_available.remove(control);
    refresh(control);
}

void Availability::gate(QObject *control, std::function<bool()> condition)
{
    m_gates.insert(control, std::move(condition));
    refresh(control);
}

void Availability::refresh(QObject *control)
{
    // The gate is evaluated only for available controls; a control without a gate follows
    // availability alone.
    bool enabled = m_available.contains(control);
    if (enabled) {
        const auto gate = m_gates.constFind(control);
        if (gate != m_gates.constEnd())
            enabled = (*gate)();
    }
    // Anything other than a widget or an action is only tracked, never enabled or disabled.
    if (auto *widget = qobject_cast<QWidget *>(control))
        widget->setEnabled(enabled);
    else if (auto *action = qobject_cast<QAction *>(control))
        action->setEnabled(enabled);
}

void Availability::wire(QAbstractButton *button, std::function<void()> action)
{
    Q_ASSERT(button);
    // Using the button as the connection's context ends the connection when the button is
    // destroyed.
    QObject::connect(button, &QAbstractButton::clicked, button,
                     [action = std::move(action)] { action(); });
    set(button);
}

void Availability::onTick(QCheckBox *box, std::function<void(bool)> action)
{
    Q_ASSERT(box);
    QObject::connect(box, &QCheckBox::clicked, box,
                     [action = std::move(action)](bool checked) { action(checked); });
    set(box);
}

} // namespace olt::ui
