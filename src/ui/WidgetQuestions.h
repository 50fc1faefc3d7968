#pragma once

#include "app/Questions.h"

class QWidget;

namespace olt::ui {

// Message boxes and input boxes of the desktop.
class WidgetQuestions : public app::IQuestions
{
public:
    explicit WidgetQuestions(QWidget *parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget *parent) { m_parent = parent; }

    app::Answer ask(const QString &text, const QString &title, app::Buttons buttons,
                    app::Icon icon) override;
    std::optional<QString> input(const QString &prompt, const QString &title,
                                 const QString &initial) override;

private:
    QWidget *m_parent;
};

} // namespace olt::ui
