#pragma once

#include <QHash>
#include <QSet>

#include <functional>

class QAbstractButton;
class QCheckBox;
class QObject;

namespace olt::ui {

// Which operations are built: their controls start disabled and are enabled
// here once connected. A gated control is enabled only while its condition
// also holds (the registration mode switch hides some controls this way).
class Availability
{
public:
    void set(QObject *control, bool available = true);
    bool contains(const QObject *control) const { return m_available.contains(control); }
    void gate(QObject *control, std::function<bool()> condition);
    // Re-applies the enabled state after a gate's condition changed.
    void refresh(QObject *control);

    // Connects a button's click to its operation and enables it.
    void wire(QAbstractButton *button, std::function<void()> action);
    // Check boxes act on the operator's click only: restoring them from
    // config.ini at start-up changes their state without a click.
    void onTick(QCheckBox *box, std::function<void(bool)> action);

private:
    QSet<const QObject *> m_available;
    QHash<const QObject *, std::function<bool()>> m_gates;
};

} // namespace olt::ui
