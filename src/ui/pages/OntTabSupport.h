#pragma once

#include "maintenance/ListRefreshes.h"

class QAction;
class QMenu;
class QPlainTextEdit;
class QString;

namespace olt::ui {

class Availability;

// What the ONT tabs share: the scope buttons of the list and version tabs,
// menu items and the help panes.
struct ScopeButton
{
    const char *suffix;
    const char *caption;
    maintenance::ListScope scope;
};
const ScopeButton kScopes[] = {
    {"PortQuery", "端口查询", maintenance::ListScope::Port},
    {"BoardQuery", "板卡查询", maintenance::ListScope::Board},
    {"ChassisQuery", "机框查询", maintenance::ListScope::Frame},
};

// A menu item added to the menu and enabled; owned by the menu's owner.
QAction *addItem(Availability &available, QMenu &menu, const char *name, const char *text);

void setPaneText(QPlainTextEdit &pane, const QString &text);

} // namespace olt::ui
