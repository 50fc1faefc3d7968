#pragma once

#include <QSystemTrayIcon>

#include <functional>

class QMainWindow;

namespace olt::ui {

// The tray icon and its "显示" / "隐藏" / "退出" menu.
class TrayIcon : public QSystemTrayIcon
{
    Q_OBJECT
public:
    struct Actions
    {
        std::function<void()> restore;
        std::function<void()> minimise;
        std::function<void()> exit;
    };
    TrayIcon(const QString &toolTip, Actions actions, QMainWindow &window);
};

} // namespace olt::ui
