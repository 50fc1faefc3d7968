/*
 * Helpers for adding entries to an ONT grid menu. One finds a sub-menu by its visible title or
 * creates it; the other appends a window-owned action to a menu and marks it available.
 */
#include "ui/OntMenu.h"

#include "ui/MainWindow.h"
#include "ui/Widgets.h"

#include <QAction>
#include <QMenu>

namespace olt::ui {

QMenu *ontSubMenu(QMenu &menu, const QString &title, const QString &objectName)
{
    for (QAction *action : menu.actions()) {
        if (action->menu() && action->text() == title)
            return action->menu();
    }
    QMenu *sub = menu.addMenu(title);
    sub->setObjectName(objectName);
    return sub;
}

QAction *ontMenuItem(MainWindow &window, QMenu &menu, const QString &objectName, const QString &text)
{
    QAction *action = menuAction(&window, objectName, text);
    menu.addAction(action);
    window.setOperationAvailable(objectName);
    return action;
}

} // namespace olt::ui
