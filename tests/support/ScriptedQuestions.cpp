/*
 * Each box is recorded, the event hold is held as it would be for a modal box, and the while-open
 * hook runs. After that, a queued answer is taken from the front of its queue.
 */
#include "support/ScriptedQuestions.h"

#include <QTest>

namespace olt::test {

base::Answer ScriptedQuestions::ask(const QString &text, const QString &title,
                                    base::Buttons buttons, base::Icon icon)
{
    m_shown.append({text, title, buttons, icon, false, {}});
    // Open like a real box: events wait behind it until it is answered.
    const base::EventHold::Guard hold(eventHold());
    // The hook gets a copy, which stays valid even if the hook clears or adds to m_shown.
    if (m_whileOpen)
        m_whileOpen(Shown(m_shown.last()));
    // Boxes with only Ok take no queued answer, so tests queue answers only for real choices.
    if (buttons == base::Buttons::Ok)
        return base::Answer::Ok; // a plain message needs no scripted answer
    if (m_answers.isEmpty()) {
        ++m_unexpected;
        qWarning("unexpected question: %s", qPrintable(text));
        // The fallback is the refusing answer for the buttons: No for YesNo and Cancel otherwise.
        // It is counted in unexpected().
        return buttons == base::Buttons::YesNo ? base::Answer::No : base::Answer::Cancel;
    }
    return m_answers.dequeue();
}

std::optional<QString> ScriptedQuestions::input(const QString &prompt, const QString &title,
                                                const QString &initial)
{
    m_shown.append({prompt, title, base::Buttons::OkCancel, base::Icon::None, true, initial});
    const base::EventHold::Guard hold(eventHold());
    if (m_whileOpen)
        m_whileOpen(Shown(m_shown.last()));
    if (m_inputs.isEmpty()) {
        ++m_unexpected;
        qWarning("unexpected input box: %s", qPrintable(prompt));
        // With nothing queued, the input box reads as cancelled.
        return std::nullopt;
    }
    return m_inputs.dequeue();
}

QStringList ScriptedQuestions::texts() const
{
    QStringList out;
    for (const auto &s : m_shown)
        out << s.text;
    return out;
}

} // namespace olt::test
