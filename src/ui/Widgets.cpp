/*
 * Implements the control factories, the CLI text helpers, the combo-value setter, console
 * trimming, the fixed slot and port lists, and the drawn program icon. Each widget factory creates
 * an unparented control with its objectName set, leaving ownership to the layout or widget it is
 * later added to. menuAction differs: it parents the action to the object it is given.
 */
#include "ui/Widgets.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>

namespace olt::ui {

QString displayText(QString text)
{
    // The pane shows lines; CR LF from the wire becomes one line break.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Once CR LF pairs are folded, any CR left is a lone one and is dropped. For example,
    // "a\r\nb\rc" becomes "a\nbc".
    text.remove(QLatin1Char('\r'));
    return text;
}

void keepTail(QPlainTextEdit &pane, int maxChars)
{
    QTextDocument *document = pane.document();
    const int count = document->characterCount();
    if (count <= maxChars)
        return;
    QTextCursor cursor(document);
    // The cursor's anchor stays at position 0, so the selection covers the head of the document,
    // which is then removed. This keeps about three quarters of maxChars. With maxChars 100 and
    // 130 characters, 100/4*3 is 75, so the first 55 characters go and 75 remain.
    cursor.setPosition(count - maxChars / 4 * 3, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

QLineEdit *lineEdit(const QString &name, const QString &text)
{
    auto *edit = new QLineEdit(text);
    edit->setObjectName(name);
    return edit;
}

QComboBox *comboBox(const QString &name, const QStringList &entries, bool editable)
{
    auto *combo = new QComboBox;
    combo->setObjectName(name);
    combo->setEditable(editable);
    combo->addItems(entries);
    // NoInsert stops Enter from adding typed text as a new entry, so the list stays as it was
    // given.
    if (editable)
        combo->setInsertPolicy(QComboBox::NoInsert);
    return combo;
}

void setComboValue(QComboBox &combo, const QString &value)
{
    if (combo.isEditable()) {
        combo.setEditText(value);
        return;
    }
    bool isIndex = false;
    const int index = value.toInt(&isIndex);
    // A number in range picks by index; anything else, including an out-of-range number, is looked
    // up by text, and text that is not found gives -1, which clears the selection. For
    // slotEntries, the value "3" selects index 3, which is the entry "4", not the entry "3".
    combo.setCurrentIndex(isIndex && index >= 0 && index < combo.count() ? index
                                                                         : combo.findText(value));
}

QPushButton *pushButton(const QString &name, const QString &caption, bool enabled)
{
    auto *button = new QPushButton(caption);
    button->setObjectName(name);
    button->setEnabled(enabled);
    return button;
}

QCheckBox *checkBox(const QString &name, const QString &caption, bool enabled)
{
    auto *box = new QCheckBox(caption);
    box->setObjectName(name);
    box->setEnabled(enabled);
    return box;
}

QGroupBox *groupBox(const QString &name, const QString &title)
{
    auto *box = new QGroupBox(title);
    box->setObjectName(name);
    return box;
}

QFont cliFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // Where the platform names no fixed font, the font system picks one.
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

void showAsCliText(QPlainTextEdit &pane)
{
    pane.setFont(cliFont());
    pane.setLineWrapMode(QPlainTextEdit::NoWrap);
}

QPlainTextEdit *textPane(const QString &name, const QString &text)
{
    auto *pane = new QPlainTextEdit;
    pane->setObjectName(name);
    pane->setReadOnly(true);
    showAsCliText(*pane);
    pane->setPlainText(displayText(text));
    return pane;
}

QAction *menuAction(QObject *parent, const QString &name, const QString &text, bool enabled)
{
    auto *action = new QAction(text, parent);
    action->setObjectName(name);
    action->setEnabled(enabled);
    return action;
}

QStringList slotEntries()
{
    QStringList slots;
    // Slots 9 and 10 are left out, which leaves sixteen entries.
    for (int slot : {1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 14, 15, 16, 17, 18})
        slots << QString::number(slot);
    return slots;
}

QStringList portEntries()
{
    QStringList ports;
    // Ports run from 0 to 15, sixteen entries.
    for (int port = 0; port < 16; ++port)
        ports << QString::number(port);
    return ports;
}

QIcon programIcon()
{
    // The icon is painted at start-up rather than loaded: a rounded blue square with white bold
    // text on a transparent 32 by 32 pixmap.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0x1f, 0x6f, 0xb2));
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(1, 1, 30, 30, 6, 6);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(12);
    painter.setFont(font);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("OLT"));
    // Painting must be finished before the pixmap is wrapped in an icon.
    painter.end();
    return QIcon(pixmap);
}

} // namespace olt::ui
