/*
 * Shows the desktop's modal questions: a message box built from the base icon and button enums, a
 * one-line text input, and a read-only preview of a command script with send and cancel buttons.
 * Every box is parented to m_parent. Each one runs under a Guard on the shared EventHold, which is
 * taken just before exec and released on return, so other code can see that a box is open.
 */
#include "ui/WidgetQuestions.h"

#include "ui/Widgets.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace olt::ui {

base::Answer WidgetQuestions::ask(const QString &text, const QString &title, base::Buttons buttons,
                                  base::Icon icon)
{
    QMessageBox box(m_parent);
    box.setText(text);
    // An empty title falls back to the application's display name.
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
    // The hold is taken only once the box is fully built, and it lasts until the function returns,
    // so it covers the whole of exec.
    const base::EventHold::Guard hold(eventHold());
    switch (box.exec()) {
    case QMessageBox::Ok:
        return base::Answer::Ok;
    case QMessageBox::Yes:
        return base::Answer::Yes;
    case QMessageBox::No:
        return base::Answer::No;
    // Any other result, such as a box dismissed without pressing a button, counts as No for a
    // yes/no box and as Cancel otherwise.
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
    // A cancelled dialog gives nullopt, while an accepted empty field gives an empty string, so
    // callers can tell the two apart.
    if (!ok)
        return std::nullopt;
    return value;
}

bool WidgetQuestions::previewScript(const QString &script)
{
    QDialog dialog(m_parent);
    dialog.setObjectName(QStringLiteral("scriptPreview"));
    dialog.setWindowTitle(QStringLiteral("发送前预览"));
    // The layout is parented to the dialog, so the label, text pane and button box added to it
    // become the dialog's children. They are freed with the stack-allocated dialog.
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("将向OLT发送以下命令：")));
    auto *text = new QPlainTextEdit;
    text->setObjectName(QStringLiteral("scriptPreviewText"));
    text->setReadOnly(true);
    showAsCliText(*text);
    // Each CR LF is a line break, so a trailing "y" line and a blank line show.
    QString shown = script;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text->setPlainText(shown);
    layout->addWidget(text);
    auto *buttons = new QDialogButtonBox;
    QPushButton *send = buttons->addButton(QStringLiteral("发送"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    send->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.resize(640, 320);
    const base::EventHold::Guard hold(eventHold());
    // Only the send button, which has the accept role, returns true; cancel or closing the window
    // returns false.
    return dialog.exec() == QDialog::Accepted;
}

} // namespace olt::ui
