/*
 * Builds the tray icon with a three-entry context menu; the entries call the restore, minimise and
 * exit callbacks that were passed in. The menu and its actions are parented to the main window.
 * Each callback is copied into its own lambda, so the Actions value need not outlive the
 * constructor.
 */
#include "ui/TrayIcon.h"

#include "ui/Widgets.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>

namespace olt::ui {

TrayIcon::TrayIcon(const QString &toolTip, Actions actions, QMainWindow &window)
    : QSystemTrayIcon(programIcon(), &window)
{
    setObjectName(QStringLiteral("trayIcon"));
    setToolTip(toolTip);
    auto *menu = new QMenu(QStringLiteral("托盘"), &window);
    menu->setObjectName(QStringLiteral("trayMenu"));
    QAction *show = menuAction(&window, QStringLiteral("trayShow"), QStringLiteral("显示"), true);
    QAction *hide = menuAction(&window, QStringLiteral("trayHide"), QStringLiteral("隐藏"), true);
    QAction *exit = menuAction(&window, QStringLiteral("trayExit"), QStringLiteral("退出"), true);
    menu->addAction(show);
    menu->addAction(hide);
    menu->addAction(exit);
    setContextMenu(menu);
    connect(show, &QAction::triggered, this, [run = actions.restore] { run(); });
    connect(hide, &QAction::triggered, this, [run = actions.minimise] { run(); });
    connect(exit, &QAction::triggered, this, [run = actions.exit] { run(); });
    connect(this, &QSystemTrayIcon::activated, this,
            [run = actions.restore](ActivationReason reason) {
                // Only a single click restores the window. Other activation reasons, such as a
                // double click, do nothing here.
                if (reason == Trigger)
                    run();
            });
}

} // namespace olt::ui
