/*
 * Builds the main window's menu bar and toolbar. The program menu holds nine entries that also
 * appear as toolbar buttons, followed by an about entry; the tools menu starts external tools
 * through IPlatform. Each entry calls its callback from Actions, or selectPage with an index from
 * Pages. addToTools appends later entries to the same tools menu.
 */
#include "ui/MainMenus.h"

#include "base/Platform.h"
#include "ui/Widgets.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>

namespace olt::ui {

MainMenus::MainMenus(QMainWindow &window, base::IPlatform &platform, Pages pages, Actions actions)
{
    QMenuBar *bar = window.menuBar();
    bar->setObjectName(QStringLiteral("menuBar"));
    QMenu *program = bar->addMenu(QStringLiteral("程序(&F)"));
    program->setObjectName(QStringLiteral("programMenu"));
    QMenu *tools = bar->addMenu(QStringLiteral("工具(&T)"));
    tools->setObjectName(QStringLiteral("toolsMenu"));
    // Kept so addToTools can reach the tools menu after construction.
    m_tools = tools;

    // page(i) yields a callback that selects page i. It copies selectPage, so the callback does
    // not depend on actions outliving the constructor.
    const auto page = [select = actions.selectPage](int index) {
        return [select, index] { select(index); };
    };
    struct Entry
    {
        const char *name;
        const char *text;
        QStyle::StandardPixmap icon;
        std::function<void()> run;
    };
    // This order sets the menu order, the toolbar order and the toolButtonN names, counted from 1.
    const Entry entries[] = {
        {"actionChassis", "机框状态", QStyle::SP_ComputerIcon, actions.chassis},
        {"actionOnts", "ONT管理", QStyle::SP_DirIcon, actions.onts},
        {"actionBoards", "板卡管理", QStyle::SP_DriveHDIcon, page(pages.boards)},
        {"actionQueries", "查询功能", QStyle::SP_FileDialogContentsView, page(pages.queries)},
        {"actionAlarms", "报警状态", QStyle::SP_MessageBoxWarning, page(pages.alarms)},
        {"actionProvision", "标准开局", QStyle::SP_DialogApplyButton, page(pages.provision)},
        {"actionControlPanel", "控制面板", QStyle::SP_FileDialogDetailedView, actions.controlPanel},
        {"actionSettings", "基本设置", QStyle::SP_DesktopIcon, page(pages.settings)},
        {"actionAutoRegistration", "自动注册", QStyle::SP_BrowserReload, actions.autoRegistration},
    };
    auto *toolbar = window.addToolBar(QStringLiteral("程序"));
    toolbar->setObjectName(QStringLiteral("mainToolBar"));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolbar->setMovable(false);
    int number = 0;
    for (const Entry &entry : entries) {
        QAction *action = menuAction(&window, QString::fromLatin1(entry.name),
                                     QString::fromUtf8(entry.text), true);
        action->setIcon(window.style()->standardIcon(entry.icon));
        program->addAction(action);
        toolbar->addAction(action);
        toolbar->widgetForAction(action)->setObjectName(
            QStringLiteral("toolButton%1").arg(++number));
        // run is captured by value because entries is a local array that ends with the
        // constructor.
        QObject::connect(action, &QAction::triggered, &window, [run = entry.run] { run(); });
    }

    // Beyond the nine page entries, after a line: which program and version.
    program->addSeparator();
    QAction *about =
        menuAction(&window, QStringLiteral("actionAbout"), QStringLiteral("关于(&A)"), true);
    program->addAction(about);
    QObject::connect(about, &QAction::triggered, &window, [run = actions.about] { run(); });

    QAction *editor =
        menuAction(&window, QStringLiteral("actionTextEditor"), QStringLiteral("记事本"), true);
    QAction *calculator =
        menuAction(&window, QStringLiteral("actionCalculator"), QStringLiteral("计算器"), true);
    tools->addAction(editor);
    tools->addAction(calculator);
    // platform is captured by reference, so it must outlive the window's actions.
    QObject::connect(editor, &QAction::triggered, &window,
                     [&platform] { platform.startTool(base::IPlatform::Tool::TextEditor); });
    QObject::connect(calculator, &QAction::triggered, &window,
                     [&platform] { platform.startTool(base::IPlatform::Tool::Calculator); });
}

void MainMenus::addToTools(QAction *action)
{
    // Each added action gets a separator of its own before it.
    m_tools->addSeparator();
    m_tools->addAction(action);
}

} // namespace olt::ui
