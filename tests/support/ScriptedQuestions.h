#pragma once

#include "base/ModalHold.h"
#include "base/PonChoice.h"
#include "base/Questions.h"

#include <QList>
#include <QQueue>
#include <QString>

#include <functional>

namespace olt::test {

// Hands out queued answers and records every text shown. A question asked
// with no answer queued fails the test, so an unexpected prompt never passes.
class ScriptedQuestions : public base::IQuestions, public base::IPonChoice, public base::IModalHold
{
public:
    struct Shown
    {
        QString text;
        QString title;
        base::Buttons buttons;
        base::Icon icon;
        bool isInput = false;
        QString initial;
    };

    void answer(base::Answer a) { m_answers.enqueue(a); }
    // Runs while each question or input box is open (the event hold is held),
    // before its answer is given.
    void setWhileOpen(std::function<void(const Shown &)> hook) { m_whileOpen = std::move(hook); }
    void answerInput(std::optional<QString> value) { m_inputs.enqueue(value); }

    base::Answer ask(const QString &text, const QString &title, base::Buttons buttons,
                     base::Icon icon) override;
    std::optional<QString> input(const QString &prompt, const QString &title,
                                 const QString &initial) override;
    QString ponTechnology() override { return base::askPonTechnology(*this); }
    // Held while a question or input box is open.
    base::EventHold &eventHold() override { return m_eventHold; }

    const QList<Shown> &shown() const { return m_shown; }
    QStringList texts() const;
    bool allAnswered() const { return m_answers.isEmpty() && m_inputs.isEmpty(); }
    int unexpected() const { return m_unexpected; }
    void clear() { m_shown.clear(); }

private:
    QQueue<base::Answer> m_answers;
    QQueue<std::optional<QString>> m_inputs;
    QList<Shown> m_shown;
    int m_unexpected = 0;
    std::function<void(const Shown &)> m_whileOpen;
    base::EventHold m_eventHold;
};

} // namespace olt::test
