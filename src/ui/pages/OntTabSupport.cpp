/*
 * Shared helpers for the ONT tabs: addItem makes a named, captioned action through menuAction,
 * adds it to the menu and passes it to available.set; setPaneText shows text through displayText.
 */
#include "ui/pages/OntTabSupport.h"

#include "ui/Availability.h"
#include "ui/Widgets.h"

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>

namespace olt::ui {

QAction *addItem(Availability &available, QMenu &menu, const char *name, const char *text)
{
    QAction *action = menuAction(menu.parent(), QString::fromLatin1(name), QString::fromUtf8(text));
    menu.addAction(action);
    available.set(action);
    return action;
}

void setPaneText(QPlainTextEdit &pane, const QString &text)
{
    pane.setPlainText(displayText(text));
}

} // namespace olt::ui
