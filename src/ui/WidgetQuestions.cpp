#include "ui/WidgetQuestions.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace olt::ui {

base::Answer WidgetQuestions::ask(const QString &text, const QString &title, base::Buttons buttons,
                                  base::Icon icon)
{
    QMessageBox box(m_parent);
    box.setText(text);
    box.setWindowTitle(title.isEmpty() ? QApplication::applicationDisplayName() : title);
    switch (icon) {
    case base::Icon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case base::Icon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case base::Icon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case base::Icon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case base::Icon::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    }
    switch (buttons) {
    case base::Buttons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case base::Buttons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case base::Buttons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    }
    const base::EventHold::Guard hold(eventHold());
    switch (box.exec()) {
    case QMessageBox::Ok:
        return base::Answer::Ok;
    case QMessageBox::Yes:
        return base::Answer::Yes;
    case QMessageBox::No:
        return base::Answer::No;
    default:
        return buttons == base::Buttons::YesNo ? base::Answer::No : base::Answer::Cancel;
    }
}

std::optional<QString> WidgetQuestions::input(const QString &prompt, const QString &title,
                                              const QString &initial)
{
    bool ok = false;
    const base::EventHold::Guard hold(eventHold());
    const QString value =
        QInputDialog::getText(m_parent, title, prompt, QLineEdit::Normal, initial, &ok);
    if (!ok)
        return std::nullopt;
    return value;
}

} // namespace olt::ui
