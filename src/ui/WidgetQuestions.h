/*
 * Declares the desktop implementation of the question, PON-choice and modal-hold interfaces. Its
 * boxes appear over a parent widget that can be changed after construction.
 */
#pragma once

#include "base/ModalHold.h"
#include "base/PonChoice.h"
#include "base/Questions.h"

class QWidget;

namespace olt::ui {

// Message boxes and input boxes of the desktop.
class WidgetQuestions : public base::IQuestions, public base::IPonChoice, public base::IModalHold
{
public:
    explicit WidgetQuestions(QWidget *parent = nullptr)
        : m_parent(parent)
    {
    }
    // Boxes shown after this call use the new parent; a null parent makes them top-level windows.
    void setParent(QWidget *parent) { m_parent = parent; }

    base::Answer ask(const QString &text, const QString &title, base::Buttons buttons,
                     base::Icon icon) override;
    std::optional<QString> input(const QString &prompt, const QString &title,
                                 const QString &initial) override;
    bool previewScript(const QString &script) override;
    // Passes this object to askPonTechnology, so the PON choice is asked through this class's own
    // boxes.
    QString ponTechnology() override { return base::askPonTechnology(*this); }
    // Held while a box is showing.
    base::EventHold &eventHold() override { return m_eventHold; }

private:
    QWidget *m_parent;
    base::EventHold m_eventHold;
};

} // namespace olt::ui
