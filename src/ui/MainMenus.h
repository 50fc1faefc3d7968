#pragma once

#include <functional>

class QAction;
class QMenu;

class QMainWindow;

namespace olt::base {
class IPlatform;
}

namespace olt::ui {

// The "程序" and "工具" menus and the toolbar that repeats "程序".
class MainMenus
{
public:
    struct Actions
    {
        std::function<void()> chassis;
        std::function<void()> onts;
        std::function<void(int page)> selectPage;
        std::function<void()> controlPanel;
        std::function<void()> autoRegistration;
        std::function<void()> about;
    };
    // Page numbers of the plain page entries, in the window's page order.
    struct Pages
    {
        int boards, queries, alarms, provision, settings;
    };
    MainMenus(QMainWindow &window, base::IPlatform &platform, Pages pages, Actions actions);

    // Appends an entry to "工具" (showing or hiding a dock).
    void addToTools(QAction *action);

private:
    QMenu *m_tools = nullptr;
};

} // namespace olt::ui
