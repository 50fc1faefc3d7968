#pragma once

#include <QString>

class QAction;
class QMenu;

namespace olt::ui {

class MainWindow;

// The sub-menu of a grid menu with this title; made (with the objectName)
// when no wiring has made it yet, so the families share one sub-menu.
QMenu *ontSubMenu(QMenu &menu, const QString &title, const QString &objectName);

// A menu item owned by the window (found by objectName), added to the menu and enabled.
QAction *ontMenuItem(MainWindow &window, QMenu &menu, const QString &objectName, const QString &text);

} // namespace olt::ui
