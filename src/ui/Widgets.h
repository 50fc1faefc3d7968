#pragma once

#include <QFont>
#include <QIcon>
#include <QStringList>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QObject;
class QPlainTextEdit;
class QPushButton;

namespace olt::ui {

// Small factories that give every control its objectName. Buttons, check
// boxes and actions start disabled unless told otherwise: an operation's
// wiring enables them when the operation exists.
QLineEdit *lineEdit(const QString &name, const QString &text = {});
QComboBox *comboBox(const QString &name, const QStringList &entries, bool editable);
QPushButton *pushButton(const QString &name, const QString &caption, bool enabled = false);
QCheckBox *checkBox(const QString &name, const QString &caption, bool enabled = false);
QGroupBox *groupBox(const QString &name, const QString &title);
QPlainTextEdit *textPane(const QString &name, const QString &text = {});
QAction *menuAction(QObject *parent, const QString &name, const QString &text,
                    bool enabled = false);

// CLI text (replies, scripts, tables) lines up only in a fixed-width font and
// must not wrap: a pane shows it so, with a horizontal scroll bar instead.
QFont cliFont();
void showAsCliText(QPlainTextEdit &pane);

// A value for a drop-down: an editable one shows the text; a fixed list
// takes the entry's index, or else the entry with that text.
void setComboValue(QComboBox &combo, const QString &value);

// Text as a pane shows it: CR LF and lone CR from the wire become lines.
QString displayText(QString text);

// The console keeps a tail this long: far more than the longest real reply,
// so any reply is still whole on screen, but bounded under endless output.
constexpr int kConsoleMaxChars = 8 * 1024 * 1024;
// Drops the pane's oldest text once it holds more than `maxChars`: down to
// three quarters of that, so the trim comes once per many appends.
void keepTail(QPlainTextEdit &pane, int maxChars);

QStringList slotEntries();
QStringList portEntries();
QIcon programIcon();

} // namespace olt::ui
