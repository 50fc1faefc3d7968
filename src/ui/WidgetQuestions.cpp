#include "ui/WidgetQuestions.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace olt::ui {

app::Answer WidgetQuestions::ask(const QString &text, const QString &title, app::Buttons buttons,
                                 app::Icon icon)
{
    QMessageBox box(m_parent);
    box.setText(text);
    box.setWindowTitle(title.isEmpty() ? QApplication::applicationDisplayName() : title);
    switch (icon) {
    case app::Icon::None: box.setIcon(QMessageBox::NoIcon); break;
    case app::Icon::Information: box.setIcon(QMessageBox::Information); break;
    case app::Icon::Question: box.setIcon(QMessageBox::Question); break;
    case app::Icon::Warning: box.setIcon(QMessageBox::Warning); break;
    case app::Icon::Error: box.setIcon(QMessageBox::Critical); break;
    }
    switch (buttons) {
    case app::Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case app::Buttons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case app::Buttons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    }
    switch (box.exec()) {
    case QMessageBox::Ok: return app::Answer::Ok;
    case QMessageBox::Yes: return app::Answer::Yes;
    case QMessageBox::No: return app::Answer::No;
    default: return buttons == app::Buttons::YesNo ? app::Answer::No : app::Answer::Cancel;
    }
}

std::optional<QString> WidgetQuestions::input(const QString &prompt, const QString &title,
                                              const QString &initial)
{
    bool ok = false;
    const QString value = QInputDialog::getText(m_parent, title, prompt, QLineEdit::Normal, initial, &ok);
    if (!ok)
        return std::nullopt;
    return value;
}

} // namespace olt::ui
