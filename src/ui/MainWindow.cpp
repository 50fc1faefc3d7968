#include "ui/MainWindow.h"

#include "app/InstanceGuard.h"
#include "base/Version.h"
#include "base/Platform.h"
#include "base/Questions.h"
#include "base/Settings.h"
#include "app/StartupSequence.h"
#include "connection/LinkActions.h"
#include "connection/OltLink.h"
#include "maintenance/FixedQueries.h"
#include "replies/ReplyPipeline.h"
#include "ui/AutoRegistrationWindow.h"
#include "ui/ChassisView.h"
#include "ui/ConsoleMirror.h"
#include "replies/GridColumns.h"
#include "replies/GridModel.h"
#include "ui/HelpTexts.h"
#include "ui/MaintenanceViewAdapter.h"
#include "ui/SettingsWindow.h"
#include "ui/Widgets.h"
#include "ui/Wiring.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QStyle>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include <optional>

namespace olt::ui {

namespace {

// The prefixes of the frame/slot/port fields, one set per tab that has them.
const QStringList kPortFieldPrefixes = {QStringLiteral("ontList"), QStringLiteral("ontDetail"),
                                        QStringLiteral("ontFind"), QStringLiteral("reg"),
                                        QStringLiteral("ontVersion")};

// Fields filled together at start-up, by their table target name.
const QHash<QString, QStringList> &fieldGroups()
{
    static const QHash<QString, QStringList> groups = [] {
        auto named = [](const QString &suffix) {
            QStringList names;
            for (const QString &prefix : kPortFieldPrefixes)
                names << prefix + suffix;
            return names;
        };
        return QHash<QString, QStringList>{
            {QStringLiteral("frames"), named(QStringLiteral("Frame"))},
            {QStringLiteral("slots"), named(QStringLiteral("Slot"))},
            {QStringLiteral("ports"), named(QStringLiteral("Port"))},
            {QStringLiteral("boards"),
             {QStringLiteral("boardConfirmField"), QStringLiteral("boardDeleteField"),
              QStringLiteral("boardResetField"), QStringLiteral("boardPowerOffField"),
              QStringLiteral("boardPowerOnField"), QStringLiteral("boardDiscoveryField")}},
        };
    }();
    return groups;
}

// Frame field and slot and port choices, named `prefix` + Frame/Slot/Port.
void addPortFields(QHBoxLayout &bar, const QString &prefix)
{
    bar.addWidget(new QLabel(QStringLiteral("机框：")));
    bar.addWidget(lineEdit(prefix + QStringLiteral("Frame"), QStringLiteral("0")));
    bar.addWidget(new QLabel(QStringLiteral("业务板：")));
    bar.addWidget(comboBox(prefix + QStringLiteral("Slot"), slotEntries(), true));
    bar.addWidget(new QLabel(QStringLiteral("端口：")));
    bar.addWidget(comboBox(prefix + QStringLiteral("Port"), portEntries(), true));
}

void appendTo(QPlainTextEdit &pane, const QString &text)
{
    if (text.isEmpty())
        return;
    QTextCursor cursor(pane.document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(displayText(text));
    pane.verticalScrollBar()->setValue(pane.verticalScrollBar()->maximum());
}

} // namespace

QString MainWindow::programTitle()
{
    return QStringLiteral("OLT管理控制台 v" OLT_VERSION_TEXT);
}

MainWindow::MainWindow(MainWindowDeps deps, QWidget *parent)
    : QMainWindow(parent), m_settings(deps.settings), m_questions(deps.questions), m_clock(deps.clock),
      m_platform(deps.platform), m_runDialog(std::move(deps.runDialog)), m_log(m_settings, m_clock),
      m_link(new connection::OltLink(m_settings, this)),
      m_operatorChannel(*m_link, [this] { ++m_registration.operatorCommands; }),
      m_ops{m_settings, m_log, m_questions, m_operatorChannel, m_clock},
      m_pipeline(std::make_unique<replies::ReplyPipeline>(m_settings, m_questions, *m_link, *m_link, *this,
                                                          m_followUps, *this))
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(programTitle());
    setWindowIcon(programIcon());
    m_autoTimer.setObjectName(QStringLiteral("autoRegistrationTimer"));
    m_link->setEventHold(&m_questions.eventHold());

    m_pages = new QTabWidget;
    m_pages->setObjectName(QStringLiteral("mainPages"));
    m_pages->addTab(buildChassisPage(), QStringLiteral("机框状态"));
    m_pages->addTab(buildOntPage(), QStringLiteral("ONT管理"));
    m_pages->addTab(buildBoardPage(), QStringLiteral("板卡管理"));
    m_pages->addTab(buildQueryPage(), QStringLiteral("查询功能"));
    m_pages->addTab(buildAlarmPage(), QStringLiteral("报警状态"));
    m_pages->addTab(buildProvisionPage(), QStringLiteral("标准开局"));
    m_pages->addTab(buildSettingsPage(), QStringLiteral("基本设置"));

    auto *splitter = new QSplitter(Qt::Vertical);
    splitter->setObjectName(QStringLiteral("mainSplitter"));
    splitter->addWidget(m_pages);
    splitter->addWidget(buildConsoleGroup());
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    setCentralWidget(splitter);

    buildMenus();
    buildTray();
    auto *status = new QLabel(QStringLiteral("未连接"));
    status->setObjectName(QStringLiteral("statusConnection"));
    statusBar()->setObjectName(QStringLiteral("statusBar"));
    statusBar()->addPermanentWidget(status);
    connect(m_link, &connection::OltLink::connected, status, [status] { status->setText(QStringLiteral("已连接")); });
    connect(m_link, &connection::OltLink::disconnected, status, [status] { status->setText(QStringLiteral("未连接")); });
    connect(m_link, &connection::OltLink::chunkReceived, this,
            [this](const QByteArray &chunk) { m_pipeline->onChunk(chunk); });
    connect(m_link, &connection::OltLink::connected, this, [this] { m_pipeline->newConnection(); });

    resize(1280, 900);

    wireRegistration(*this);
    wireBulk(*this);
    wireMaintenance(*this);
    wireQueries(*this);
}

MainWindow::~MainWindow() = default;

bool MainWindow::startUp()
{
    app::StartupSequence sequence(m_settings, m_log, m_questions, m_platform, *m_link, *this);
    return sequence.run() == app::StartupSequence::Outcome::Continue;
}

// ---- pages ---------------------------------------------------------------

QWidget *MainWindow::buildChassisPage()
{
    m_chassisPage = new QWidget;
    m_chassisPage->setObjectName(QStringLiteral("chassisPage"));
    auto *layout = new QVBoxLayout(m_chassisPage);
    layout->setContentsMargins(0, 0, 0, 0);
    m_chassis = new ChassisView;
    layout->addWidget(m_chassis);
    return m_chassisPage;
}

QWidget *MainWindow::buildOntPage()
{
    auto *tabs = new QTabWidget;
    tabs->setObjectName(QStringLiteral("ontTabs"));
    tabs->addTab(buildOntListTab(), QStringLiteral("ONT 列表"));
    tabs->addTab(buildOntDetailTab(), QStringLiteral("ONT 详细"));
    tabs->addTab(buildOntFindTab(), QStringLiteral("ONT 发现"));
    tabs->addTab(buildOntLookupTab(), QStringLiteral("ONT 查询"));
    tabs->addTab(buildOntRegistrationTab(), QStringLiteral("ONT 注册"));
    tabs->addTab(buildOntVersionTab(), QStringLiteral("ONT 版本"));
    tabs->addTab(buildOntFlashTab(), QStringLiteral("ONT 刷机"));
    return tabs;
}

namespace {
const QList<replies::GridColumn> &columnsFor(MainWindow::Grid which)
{
    switch (which) {
    case MainWindow::Grid::OntList: return replies::ontListColumns();
    case MainWindow::Grid::AutoFound: return replies::autoFoundColumns();
    case MainWindow::Grid::OntVersion: break;
    }
    return replies::ontVersionColumns();
}
} // namespace

QTableView *MainWindow::buildGrid(Grid which, const QString &name, const QString &menuTitle,
                                  const QString &menuName)
{
    auto *model = new replies::GridModel(columnsFor(which), this);
    model->setObjectName(name + QStringLiteral("Model"));
    auto *view = new QTableView;
    view->setObjectName(name);
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->setDefaultSectionSize(22);
    // The grids carry no row numbers of their own (the auto-found list has its
    // own running-number column), and a 32,768-row header costs on every fill.
    view->verticalHeader()->hide();
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    auto *menu = new QMenu(menuTitle, this);
    menu->setObjectName(menuName);
    m_models.insert(which, model);
    m_views.insert(which, view);
    m_menus.insert(which, menu);
    connect(view, &QTableView::customContextMenuRequested, this, [this, which, view](const QPoint &pos) {
        const QModelIndex index = view->indexAt(pos);
        if (index.isValid())
            view->setCurrentIndex(index);
        if (QMenu *menu = contextMenuFor(which, view->currentIndex()))
            menu->popup(view->viewport()->mapToGlobal(pos + QPoint(3, 3)));
    });
    return view;
}

QMenu *MainWindow::contextMenuFor(Grid which, const QModelIndex &index) const
{
    if (!index.isValid() || m_models.value(which)->cell(index.row(), 0).isEmpty())
        return nullptr;
    return m_menus.value(which);
}

QWidget *MainWindow::buildOntListTab()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("ontListTab"));
    auto *bar = new QHBoxLayout;
    addPortFields(*bar, QStringLiteral("ontList"));
    bar->addWidget(pushButton(QStringLiteral("ontListPortQuery"), QStringLiteral("端口查询")));
    bar->addWidget(pushButton(QStringLiteral("ontListBoardQuery"), QStringLiteral("板卡查询")));
    bar->addWidget(pushButton(QStringLiteral("ontListChassisQuery"), QStringLiteral("机框查询")));
    bar->addStretch();
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(bar);
    layout->addWidget(buildGrid(Grid::OntList, QStringLiteral("ontListGrid"), QStringLiteral("ONT"),
                                QStringLiteral("ontListMenu")));
    return page;
}

QWidget *MainWindow::buildOntDetailTab()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("ontDetailTab"));
    auto *bar = new QHBoxLayout;
    addPortFields(*bar, QStringLiteral("ontDetail"));
    bar->addWidget(new QLabel(QStringLiteral("ONT编号：")));
    bar->addWidget(lineEdit(QStringLiteral("ontDetailOnt"), QStringLiteral("0")));
    bar->addWidget(pushButton(QStringLiteral("ontDetailQuery"), QStringLiteral("查询详细")));
    bar->addWidget(pushButton(QStringLiteral("ontDetailRegQuery"), QStringLiteral("注册查询")));
    bar->addWidget(pushButton(QStringLiteral("ontDetailIndexQuery"), QStringLiteral("查询索引")));
    bar->addStretch();
    auto *bar2 = new QHBoxLayout;
    bar2->addWidget(new QLabel(QStringLiteral("索引：")));
    bar2->addWidget(lineEdit(QStringLiteral("ontDetailIndex")));
    bar2->addWidget(pushButton(QStringLiteral("ontDetailServiceQuery"), QStringLiteral("业务流查询")));
    bar2->addWidget(pushButton(QStringLiteral("ontDetailDelete"), QStringLiteral("删除")));
    auto *help = pushButton(QStringLiteral("ontDetailHelp"), QStringLiteral("帮助"), true);
    bar2->addWidget(help);
    bar2->addStretch();
    auto *pane = textPane(QStringLiteral("ontDetailPane"), help::kOntDetail);
    connect(help, &QPushButton::clicked, this, [this] { setPane(replies::Pane::OntDetail, help::kOntDetail); });
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(bar);
    layout->addLayout(bar2);
    layout->addWidget(pane);
    return page;
}

QWidget *MainWindow::buildOntFindTab()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("ontFindTab"));
    auto *bar = new QHBoxLayout;
    addPortFields(*bar, QStringLiteral("ontFind"));
    bar->addWidget(pushButton(QStringLiteral("ontFindPortState"), QStringLiteral("端口状态")));
    bar->addWidget(pushButton(QStringLiteral("ontFindPortQuery"), QStringLiteral("查询")));
    bar->addSpacing(24);
    bar->addWidget(new QLabel(QStringLiteral("查看所有ONT设备自动发现：")));
    bar->addWidget(pushButton(QStringLiteral("ontFindAllQuery"), QStringLiteral("查询")));
    bar->addStretch();
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(bar);
    layout->addWidget(buildGrid(Grid::AutoFound, QStringLiteral("autoFoundGrid"), QStringLiteral("ONT发现"),
                                QStringLiteral("autoFoundMenu")));
    QMenu *menu = m_menus.value(Grid::AutoFound);
    menu->addAction(menuAction(this, QStringLiteral("autoFoundRegisterOmci"), QStringLiteral("ONT注册(OMCI)")));
    menu->addAction(menuAction(this, QStringLiteral("autoFoundRegisterSnmp"), QStringLiteral("ONU注册(SNMP)")));
    return page;
}

QWidget *MainWindow::buildOntLookupTab()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("ontLookupTab"));
    auto *bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("查询类型：")));
    // Filled from the lookup catalogue when the queries are wired.
    bar->addWidget(comboBox(QStringLiteral("ontLookupType"), {}, false));
    bar->addWidget(new QLabel(QStringLiteral("参数：")));
    bar->addWidget(lineEdit(QStringLiteral("ontLookupValue")), 1);
    bar->addWidget(pushButton(QStringLiteral("ontLookupQuery"), QStringLiteral("查询")));
    auto *help = pushButton(QStringLiteral("ontLookupHelp"), QStringLiteral("帮助"), true);
    bar->addWidget(help);
    connect(help, &QPushButton::clicked, this, [this] { setPane(replies::Pane::OntQuery, help::kOntLookup); });
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(bar);
    layout->addWidget(textPane(QStringLiteral("ontLookupPane"), help::kOntLookup));
    return page;
}

QWidget *MainWindow::buildOntRegistrationTab()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("ontRegistrationTab"));
    auto *bar = new QHBoxLayout;
    addPortFields(*bar, QStringLiteral("reg"));
    bar->addWidget(new QLabel(QStringLiteral("外层VLAN：")));
    bar->addWidget(lineEdit(QStringLiteral("regOuterVlan")));
    bar->addWidget(new QLabel(QStringLiteral("注册方式：")));
    auto *mode = comboBox(QStringLiteral("regMode"),
                          {QStringLiteral("SN/MAC"), QStringLiteral("LOID"), QStringLiteral("密码")}, false);
    bar->addWidget(mode);
    bar->addWidget(new QLabel(QStringLiteral("业务VLAN：")));
    bar->addWidget(lineEdit(QStringLiteral("regServiceVlan")));
    bar->addWidget(new QLabel(QStringLiteral("inner-vlan：(可选)")));
    bar->addWidget(lineEdit(QStringLiteral("regIncrement"), QStringLiteral("1000")));
    bar->addStretch();

    // "ONT 注册"
    auto *regGroup = groupBox(QStringLiteral("regGroup"), QStringLiteral("ONT 注册"));
    auto *regLayout = new QGridLayout(regGroup);
    regLayout->addWidget(new QLabel(QStringLiteral("序列号：")), 0, 0);
    regLayout->addWidget(lineEdit(QStringLiteral("regSerial")), 0, 1);
    regLayout->addWidget(new QLabel(QStringLiteral("终端备注：")), 1, 0);
    regLayout->addWidget(lineEdit(QStringLiteral("regDescription")), 1, 1);
    auto *note = new QLabel(displayText(help::kRegistrationNote));
    note->setObjectName(QStringLiteral("regNote"));
    regLayout->addWidget(note, 2, 0, 1, 2);
    auto *regButtons = new QHBoxLayout;
    regButtons->addWidget(pushButton(QStringLiteral("regFetchSerial"), QStringLiteral("获取序列号")));
    regButtons->addWidget(pushButton(QStringLiteral("regRegister"), QStringLiteral("注册")));
    auto *regHelp = pushButton(QStringLiteral("regHelp"), QStringLiteral("帮助"), true);
    connect(regHelp, &QPushButton::clicked, this,
            [this] { setPane(replies::Pane::RegistrationOutput, help::kRegistration); });
    regButtons->addWidget(regHelp);
    regLayout->addLayout(regButtons, 3, 0, 1, 2);

    // "批量生成参数"
    auto *batchGroup = groupBox(QStringLiteral("batchGroup"), QStringLiteral("批量生成参数"));
    auto *batchLayout = new QGridLayout(batchGroup);
    batchLayout->addWidget(new QLabel(QStringLiteral("起始编号：")), 0, 0);
    batchLayout->addWidget(lineEdit(QStringLiteral("batchStart")), 0, 1);
    batchLayout->addWidget(new QLabel(QStringLiteral("生成数量：")), 0, 2);
    batchLayout->addWidget(lineEdit(QStringLiteral("batchCount")), 0, 3);
    batchLayout->addWidget(new QLabel(QStringLiteral("注册码规则：")), 1, 0);
    batchLayout->addWidget(lineEdit(QStringLiteral("batchPattern"), QStringLiteral("G-(B)-(P)-(O)")), 1, 1, 1, 2);
    batchLayout->addWidget(checkBox(QStringLiteral("batchPadding"), QStringLiteral("编号补偿"), true), 1, 3);
    auto *example = new QLabel(displayText(help::kBatchExample));
    example->setObjectName(QStringLiteral("batchExample"));
    batchLayout->addWidget(example, 2, 0, 1, 4);
    auto *batchButtons = new QHBoxLayout;
    batchButtons->addWidget(pushButton(QStringLiteral("batchPreview"), QStringLiteral("预览")));
    batchButtons->addWidget(pushButton(QStringLiteral("batchRegister"), QStringLiteral("注册")));
    batchButtons->addWidget(pushButton(QStringLiteral("batchHelp"), QStringLiteral("帮助")));
    batchLayout->addLayout(batchButtons, 3, 0, 1, 4);

    // Both groups share one place; the registration mode decides which one shows.
    m_registrationPlace = new QStackedWidget;
    m_registrationPlace->setObjectName(QStringLiteral("regPlace"));
    m_registrationPlace->addWidget(batchGroup);
    m_registrationPlace->addWidget(regGroup);
    m_registrationPlace->setCurrentWidget(batchGroup);

    // "ONT 自动注册 (自动执行)"
    auto *autoGroup = groupBox(QStringLiteral("autoGroup"), QStringLiteral("ONT 自动注册 (自动执行)"));
    auto *autoLayout = new QGridLayout(autoGroup);
    autoLayout->addWidget(checkBox(QStringLiteral("autoRegSwitch"), QStringLiteral("ONT 自动注册")), 0, 0);
    autoLayout->addWidget(checkBox(QStringLiteral("autoRelocateSwitch"), QStringLiteral("自动移机")), 0, 1);
    autoLayout->addWidget(checkBox(QStringLiteral("iptvSwitch"), QStringLiteral("开启IPTV")), 0, 2);
    autoLayout->addWidget(new QLabel(QStringLiteral("监控周期(分钟)：")), 1, 0);
    autoLayout->addWidget(lineEdit(QStringLiteral("autoPeriod")), 1, 1);
    autoLayout->addWidget(pushButton(QStringLiteral("autoTest"), QStringLiteral("自动测试")), 1, 2);

    auto *groups = new QHBoxLayout;
    groups->addWidget(m_registrationPlace, 2);
    groups->addWidget(autoGroup, 1);

    auto *layout = new QVBoxLayout(page);
    layout->addLayout(bar);
    layout->addLayout(groups);
    layout->addWidget(textPane(QStringLiteral("regPane"), help::kRegistration), 1);

    connect(mode, &QComboBox::currentIndexChanged, this, &MainWindow::onRegistrationModeChanged);
    return page;
}

QWidget *MainWindow::buildOntVersionTab()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("ontVersionTab"));
    auto *bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("机框：")));
    bar->addWidget(lineEdit(QStringLiteral("ontVersionFrame"), QStringLiteral("0")));
    bar->addWidget(new QLabel(QStringLiteral("业务板：")));
    bar->addWidget(lineEdit(QStringLiteral("ontVersionSlot"), QStringLiteral("1")));
    bar->addWidget(new QLabel(QStringLiteral("端口：")));
    bar->addWidget(lineEdit(QStringLiteral("ontVersionPort"), QStringLiteral("0")));
    bar->addWidget(pushButton(QStringLiteral("ontVersionPortQuery"), QStringLiteral("端口查询")));
    bar->addWidget(pushButton(QStringLiteral("ontVersionBoardQuery"), QStringLiteral("板卡查询")));
    bar->addWidget(pushButton(QStringLiteral("ontVersionChassisQuery"), QStringLiteral("机框查询")));
    bar->addStretch();
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(bar);
    layout->addWidget(buildGrid(Grid::OntVersion, QStringLiteral("ontVersionGrid"), QStringLiteral("ONT版本"),
                                QStringLiteral("ontVersionMenu")));
    m_menus.value(Grid::OntVersion)
        ->addAction(menuAction(this, QStringLiteral("ontVersionShowInfo"), QStringLiteral("查看ONT版本信息")));
    return page;
}

QWidget *MainWindow::buildOntFlashTab()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("ontFlashTab"));
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("机框：")), 0, 0);
    grid->addWidget(lineEdit(QStringLiteral("flashFrame"), QStringLiteral("0")), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("业务板：")), 0, 2);
    grid->addWidget(lineEdit(QStringLiteral("flashSlot"), QStringLiteral("1")), 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("端口：")), 0, 4);
    grid->addWidget(lineEdit(QStringLiteral("flashPort"), QStringLiteral("0")), 0, 5);
    grid->addWidget(new QLabel(QStringLiteral("线路模板：")), 1, 0);
    grid->addWidget(lineEdit(QStringLiteral("flashLineProfile")), 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("业务模板：")), 1, 2);
    grid->addWidget(lineEdit(QStringLiteral("flashServiceProfile")), 1, 3);
    grid->addWidget(pushButton(QStringLiteral("flashConfirmAll"), QStringLiteral("批量注册")), 1, 5);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(grid);
    layout->addStretch();
    return page;
}

QWidget *MainWindow::buildBoardPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("boardPage"));
    auto *group = groupBox(QStringLiteral("boardGroup"), QStringLiteral("业务板管理"));
    auto *grid = new QGridLayout;
    struct Sub { const char *name; const char *title; const char *button; };
    const Sub subs[] = {
        {"boardConfirm", "确认业务板", "确认"},       {"boardDelete", "删除业务板", "删除"},
        {"boardReset", "业务板复位", "复位"},         {"boardPowerOff", "远程业务板断电", "断电"},
        {"boardPowerOn", "远程业务板上电", "上电"},   {"boardDiscovery", "业务板自动发现", "全开"},
    };
    int index = 0;
    for (const Sub &sub : subs) {
        const QString base = QString::fromLatin1(sub.name);
        auto *box = groupBox(base + QStringLiteral("Group"), QString::fromUtf8(sub.title));
        auto *row = new QHBoxLayout(box);
        row->addWidget(new QLabel(QStringLiteral("业务板：")));
        row->addWidget(lineEdit(base + QStringLiteral("Field"), QStringLiteral("0/8")));
        row->addWidget(pushButton(base + QStringLiteral("Button"), QString::fromUtf8(sub.button)));
        grid->addWidget(box, index / 3, index % 3);
        ++index;
    }
    auto *layout = new QVBoxLayout(group);
    layout->addLayout(grid);
    auto *all = new QHBoxLayout;
    all->addWidget(pushButton(QStringLiteral("boardConfirmAll"), QStringLiteral("确认所有板卡(&A)")));
    all->addStretch();
    layout->addLayout(all);
    layout->addWidget(textPane(QStringLiteral("boardPane")), 1);
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(group);
    return page;
}

QWidget *MainWindow::buildQueryPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("queryPage"));
    auto *group = groupBox(QStringLiteral("queryGroup"), QStringLiteral("查询功能"));
    auto *bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("功能查询：")));
    bar->addWidget(comboBox(QStringLiteral("queryFunction"), {}, false), 1);
    bar->addWidget(pushButton(QStringLiteral("queryFunctionRun"), QStringLiteral("查询")));
    auto *buttons = new QHBoxLayout;
    const QList<QPair<QString, QString>> fixed = {
        {QStringLiteral("queryGlobal"), QStringLiteral("查询全局信息")},
        {QStringLiteral("queryBoards"), QStringLiteral("查询所有单板")},
        {QStringLiteral("queryArp"), QStringLiteral("查询所有ARP")},
        {QStringLiteral("queryPortState"), QStringLiteral("查询端口状态")},
        {QStringLiteral("queryRogue"), QStringLiteral("查询流氓ONT")},
        {QStringLiteral("queryVersion"), QStringLiteral("查询设备版本")},
    };
    for (const auto &entry : fixed)
        buttons->addWidget(pushButton(entry.first, entry.second));
    buttons->addStretch();
    auto *layout = new QVBoxLayout(group);
    layout->addLayout(bar);
    layout->addLayout(buttons);
    layout->addWidget(textPane(QStringLiteral("queryPane")), 1);
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(group);
    return page;
}

QWidget *MainWindow::buildAlarmPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("alarmPage"));
    auto *group = groupBox(QStringLiteral("alarmGroup"), QStringLiteral("报警状态"));
    auto *layout = new QVBoxLayout(group);
    layout->addWidget(textPane(QStringLiteral("alarmPane")), 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(pushButton(QStringLiteral("alarmQuery"), QStringLiteral("查询")));
    buttons->addWidget(pushButton(QStringLiteral("alarmClear"), QStringLiteral("清除")));
    layout->addLayout(buttons);
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(group);
    return page;
}

QWidget *MainWindow::buildProvisionPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("provisionPage"));
    auto *group = groupBox(QStringLiteral("provisionGroup"), QStringLiteral("标准开局"));
    const QStringList uplinkPorts = {QStringLiteral("0-1"), QStringLiteral("0-3")};

    auto *profiles = groupBox(QStringLiteral("openProfilesGroup"), QStringLiteral("模板编号"));
    auto *pl = new QGridLayout(profiles);
    pl->addWidget(new QLabel(QStringLiteral("线路模板GPON：")), 0, 0);
    pl->addWidget(lineEdit(QStringLiteral("openGLine")), 0, 1);
    pl->addWidget(new QLabel(QStringLiteral("业务模板GPON：")), 1, 0);
    pl->addWidget(lineEdit(QStringLiteral("openGService")), 1, 1);
    pl->addWidget(new QLabel(QStringLiteral("线路模板EPON：")), 2, 0);
    pl->addWidget(lineEdit(QStringLiteral("openELine")), 2, 1);
    pl->addWidget(new QLabel(QStringLiteral("业务模板EPON：")), 3, 0);
    pl->addWidget(lineEdit(QStringLiteral("openEService")), 3, 1);

    auto *basic = groupBox(QStringLiteral("openBasicGroup"), QStringLiteral("基本"));
    auto *bl = new QGridLayout(basic);
    bl->addWidget(new QLabel(QStringLiteral("最大带宽(MB)：")), 0, 0);
    bl->addWidget(comboBox(QStringLiteral("openBandwidth"),
                           {QStringLiteral("100"), QStringLiteral("50"), QStringLiteral("100"),
                            QStringLiteral("200"), QStringLiteral("500"), QStringLiteral("1000")},
                           true),
                  0, 1);
    bl->addWidget(new QLabel(QStringLiteral("DBA_模板ID：")), 1, 0);
    bl->addWidget(lineEdit(QStringLiteral("openDba"), QStringLiteral("11")), 1, 1);
    bl->addWidget(new QLabel(QStringLiteral("gemport：")), 2, 0);
    bl->addWidget(lineEdit(QStringLiteral("openGemport")), 2, 1);

    auto *service = groupBox(QStringLiteral("openServiceGroup"), QStringLiteral("业务参数（开启有效）"));
    auto *sl = new QGridLayout(service);
    sl->addWidget(new QLabel(QStringLiteral("业务外层：")), 0, 0);
    sl->addWidget(lineEdit(QStringLiteral("openOuterVlan"), QStringLiteral("100")), 0, 1);
    sl->addWidget(new QLabel(QStringLiteral("上行板号：")), 0, 2);
    sl->addWidget(lineEdit(QStringLiteral("openUplinkBoard"), QStringLiteral("0/19")), 0, 3);
    sl->addWidget(new QLabel(QStringLiteral("上行端口：")), 0, 4);
    sl->addWidget(comboBox(QStringLiteral("openUplinkPort"), uplinkPorts, true), 0, 5);
    sl->addWidget(new QLabel(QStringLiteral("业务内层：")), 1, 0);
    sl->addWidget(lineEdit(QStringLiteral("openInnerVlan"), QStringLiteral("41")), 1, 1);
    sl->addWidget(new QLabel(QStringLiteral("ETH 端口：")), 1, 2);
    sl->addWidget(lineEdit(QStringLiteral("openEthPort")), 1, 3);
    sl->addWidget(checkBox(QStringLiteral("openServiceOn"), QStringLiteral("开启"), true), 1, 4);
    sl->addWidget(checkBox(QStringLiteral("openQinq"), QStringLiteral("qinq"), true), 1, 5);

    auto *iptv = groupBox(QStringLiteral("openIptvGroup"), QStringLiteral("IPTV参数"));
    auto *il = new QGridLayout(iptv);
    il->addWidget(new QLabel(QStringLiteral("点播外层：")), 0, 0);
    il->addWidget(lineEdit(QStringLiteral("openIptvOuterVlan"), QStringLiteral("3444")), 0, 1);
    il->addWidget(new QLabel(QStringLiteral("上行板号：")), 0, 2);
    il->addWidget(lineEdit(QStringLiteral("openIptvUplinkBoard"), QStringLiteral("0/19")), 0, 3);
    il->addWidget(new QLabel(QStringLiteral("上行端口：")), 0, 4);
    il->addWidget(comboBox(QStringLiteral("openIptvUplinkPort"), uplinkPorts, true), 0, 5);
    il->addWidget(new QLabel(QStringLiteral("点播内层：")), 1, 0);
    il->addWidget(lineEdit(QStringLiteral("openIptvInnerVlan"), QStringLiteral("45")), 1, 1);
    il->addWidget(new QLabel(QStringLiteral("组播VLAN：")), 1, 2);
    il->addWidget(lineEdit(QStringLiteral("openMulticastVlan"), QStringLiteral("3501")), 1, 3);
    il->addWidget(new QLabel(QStringLiteral("ETH 端口：")), 1, 4);
    il->addWidget(lineEdit(QStringLiteral("openIptvEthPort")), 1, 5);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(pushButton(QStringLiteral("openProvision"), QStringLiteral("一键开局")));
    buttons->addWidget(pushButton(QStringLiteral("openIptv"), QStringLiteral("一键IPTV")));

    auto *top = new QHBoxLayout;
    top->addWidget(profiles);
    top->addWidget(basic);
    auto *layout = new QVBoxLayout(group);
    layout->addLayout(top);
    layout->addWidget(service);
    layout->addWidget(iptv);
    layout->addLayout(buttons);
    layout->addStretch();
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(group);
    return page;
}

QWidget *MainWindow::buildSettingsPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("settingsPage"));
    auto *tabs = new QTabWidget;
    tabs->setObjectName(QStringLiteral("settingsTabs"));
    tabs->addTab(buildBasicSettingsTab(), QStringLiteral("基本配置"));
    tabs->addTab(buildUplinkTab(), QStringLiteral("上行管理"));
    tabs->addTab(buildFanTab(), QStringLiteral("风扇配置"));

    auto *backup = groupBox(QStringLiteral("backupGroup"), QStringLiteral("备份恢复"));
    auto *bl = new QGridLayout(backup);
    bl->addWidget(new QLabel(QStringLiteral("TFTP地址：")), 0, 0);
    bl->addWidget(lineEdit(QStringLiteral("tftpAddress"), QStringLiteral("10.11.104.1")), 0, 1, 1, 2);
    bl->addWidget(new QLabel(QStringLiteral("操作类型：")), 1, 0);
    bl->addWidget(comboBox(QStringLiteral("backupType"), {QStringLiteral("配置文件"), QStringLiteral("数据库文件")}, false),
                  1, 1, 1, 2);
    bl->addWidget(pushButton(QStringLiteral("backupRun"), QStringLiteral("备份")), 2, 0);
    bl->addWidget(pushButton(QStringLiteral("backupRestore"), QStringLiteral("还原")), 2, 1);
    bl->addWidget(pushButton(QStringLiteral("backupActivate"), QStringLiteral("激活")), 2, 2);

    auto *system = groupBox(QStringLiteral("systemGroup"), QStringLiteral("系统功能"));
    auto *sl = new QGridLayout(system);
    sl->addWidget(pushButton(QStringLiteral("systemReset"), QStringLiteral("复位")), 0, 0);
    sl->addWidget(pushButton(QStringLiteral("systemReboot"), QStringLiteral("重启")), 0, 1);
    sl->addWidget(pushButton(QStringLiteral("systemSave"), QStringLiteral("写入数据")), 1, 0);
    sl->addWidget(pushButton(QStringLiteral("systemSwitchover"), QStringLiteral("主备倒换")), 1, 1);

    auto *other = groupBox(QStringLiteral("otherGroup"), QStringLiteral("其他"));
    auto *ol = new QGridLayout(other);
    ol->addWidget(new QLabel(QStringLiteral("超时时间：          分钟")), 0, 0);
    ol->addWidget(lineEdit(QStringLiteral("idleTimeout"), QStringLiteral("120")), 0, 1);
    auto *idleSet = pushButton(QStringLiteral("idleTimeoutSet"), QStringLiteral("设置"), true);
    connect(idleSet, &QPushButton::clicked, this, &MainWindow::setIdleTimeout);
    ol->addWidget(idleSet, 0, 2);
    ol->addWidget(pushButton(QStringLiteral("extractOnts"), QStringLiteral("提取所有ONT数据(需提前备份OLT)")), 1, 0, 1, 3);

    auto *right = new QVBoxLayout;
    right->addWidget(backup);
    right->addWidget(system);
    right->addWidget(other);
    right->addStretch();
    auto *layout = new QHBoxLayout(page);
    layout->addWidget(tabs, 3);
    layout->addLayout(right, 1);
    return page;
}

QWidget *MainWindow::buildBasicSettingsTab()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("basicSettingsTab"));
    auto *ip = groupBox(QStringLiteral("ipGroup"), QStringLiteral("IP管理"));
    auto *il = new QGridLayout(ip);
    struct Row { const char *label; const char *prefix; };
    const Row rows[] = {{"METH接口索引：", "meth"}, {"管理VLAN：", "mgmt"}};
    int r = 0;
    for (const Row &row : rows) {
        const QString prefix = QString::fromLatin1(row.prefix);
        const QString first = prefix == QLatin1String("meth") ? QStringLiteral("Index") : QStringLiteral("Vlan");
        il->addWidget(new QLabel(QString::fromUtf8(row.label)), r, 0);
        il->addWidget(lineEdit(prefix + first), r, 1);
        il->addWidget(new QLabel(QStringLiteral("设置IP地址：")), r, 2);
        il->addWidget(lineEdit(prefix + QStringLiteral("Ip")), r, 3);
        il->addWidget(new QLabel(QStringLiteral("子网掩码：")), r, 4);
        il->addWidget(lineEdit(prefix + QStringLiteral("Mask")), r, 5);
        il->addWidget(pushButton(prefix + QStringLiteral("Set"), QStringLiteral("设置")), r, 6);
        ++r;
    }
    il->addWidget(new QLabel(QStringLiteral("默认路由IP地址：")), r, 0);
    il->addWidget(lineEdit(QStringLiteral("routeIp")), r, 1);
    il->addWidget(new QLabel(QStringLiteral("子网掩码：")), r, 2);
    il->addWidget(lineEdit(QStringLiteral("routeMask")), r, 3);
    il->addWidget(new QLabel(QStringLiteral("网关地址：")), r, 4);
    il->addWidget(lineEdit(QStringLiteral("routeGateway")), r, 5);
    il->addWidget(pushButton(QStringLiteral("routeSet"), QStringLiteral("设置")), r, 6);

    auto *security = groupBox(QStringLiteral("securityGroup"), QStringLiteral("安全"));
    auto *sl = new QGridLayout(security);
    const QList<QPair<QString, QString>> checks = {
        {QStringLiteral("secIpSpoof"), QStringLiteral("防御IP欺骗")},
        {QStringLiteral("secMacFlap"), QStringLiteral("防御MAC漂移")},
        {QStringLiteral("secDos"), QStringLiteral("防御DOS攻击")},
        {QStringLiteral("secIpOptimise"), QStringLiteral("IP优化全局")},
        {QStringLiteral("secIpv6Spoof"), QStringLiteral("防御IPV6欺骗")},
        {QStringLiteral("secMacSpoof"), QStringLiteral("防御MAC欺骗")},
        {QStringLiteral("secIcmp"), QStringLiteral("防御ICMP攻击")},
        {QStringLiteral("secLoop"), QStringLiteral("防御环路功能")},
    };
    for (int i = 0; i < checks.size(); ++i)
        sl->addWidget(checkBox(checks[i].first, checks[i].second), i / 4, i % 4);

    auto *autoSave = groupBox(QStringLiteral("autoSaveGroup"), QStringLiteral("系统自动保存"));
    auto *al = new QGridLayout(autoSave);
    al->addWidget(checkBox(QStringLiteral("autoSaveTimed"), QStringLiteral("定时保存")), 0, 0);
    al->addWidget(new QLabel(QStringLiteral("保存时间：")), 0, 1);
    al->addWidget(lineEdit(QStringLiteral("autoSaveTime"), QStringLiteral("03:00:00")), 0, 2);
    al->addWidget(checkBox(QStringLiteral("autoSaveInterval"), QStringLiteral("间隔保存")), 1, 0);
    al->addWidget(new QLabel(QStringLiteral("间隔时间：        分钟")), 1, 1);
    al->addWidget(lineEdit(QStringLiteral("autoSaveMinutes"), QStringLiteral("1440")), 1, 2);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(ip);
    layout->addWidget(security);
    layout->addWidget(autoSave);
    layout->addStretch();
    return page;
}

QWidget *MainWindow::buildUplinkTab()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("uplinkTab"));
    const QStringList uplinkPorts = {QStringLiteral("0-1"), QStringLiteral("0-3")};
    auto *manage = groupBox(QStringLiteral("vlanGroup"), QStringLiteral("管理"));
    auto *ml = new QGridLayout(manage);
    ml->addWidget(new QLabel(QStringLiteral("创建VLAN：")), 0, 0);
    ml->addWidget(lineEdit(QStringLiteral("vlanCreate"), QStringLiteral("100")), 0, 1);
    ml->addWidget(new QLabel(QStringLiteral("类型：")), 0, 2);
    ml->addWidget(comboBox(QStringLiteral("vlanType"),
                           {QStringLiteral("mux"), QStringLiteral("standard"), QStringLiteral("smart"),
                            QStringLiteral("super")},
                           false),
                  0, 3);
    ml->addWidget(new QLabel(QStringLiteral("备注：")), 0, 4);
    ml->addWidget(lineEdit(QStringLiteral("vlanDescription")), 0, 5);
    ml->addWidget(checkBox(QStringLiteral("vlanQinq"), QStringLiteral("Q-in-Q"), true), 0, 6);
    ml->addWidget(pushButton(QStringLiteral("vlanCreateButton"), QStringLiteral("创建")), 0, 7);
    ml->addWidget(lineEdit(QStringLiteral("vlanUplinkBoard"), QStringLiteral("0/19")), 1, 1);
    ml->addWidget(comboBox(QStringLiteral("vlanUplinkPort"), uplinkPorts, false), 1, 3);
    ml->addWidget(pushButton(QStringLiteral("vlanTransparentButton"), QStringLiteral("透传")), 1, 7);
    ml->addWidget(new QLabel(QStringLiteral("剥离VLAN上联板：")), 2, 0);
    ml->addWidget(lineEdit(QStringLiteral("nativeBoard"), QStringLiteral("0/19")), 2, 1);
    ml->addWidget(new QLabel(QStringLiteral("端口：")), 2, 2);
    ml->addWidget(comboBox(QStringLiteral("nativePort"),
                           {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}, true),
                  2, 3);
    ml->addWidget(new QLabel(QStringLiteral("VLAN：")), 2, 4);
    ml->addWidget(lineEdit(QStringLiteral("nativeVlan"), QStringLiteral("100")), 2, 5);
    ml->addWidget(new QLabel(QStringLiteral("类型：")), 3, 0);
    ml->addWidget(comboBox(QStringLiteral("nativeType"),
                           {QStringLiteral("giu"), QStringLiteral("scu"), QStringLiteral("mcu"), QStringLiteral("eth")},
                           false),
                  3, 1);
    ml->addWidget(pushButton(QStringLiteral("nativeSet"), QStringLiteral("设置")), 2, 7);

    auto *queries = groupBox(QStringLiteral("uplinkQueryGroup"), QStringLiteral("查询"));
    auto *ql = new QGridLayout(queries);
    const QList<QPair<QString, QString>> buttons = {
        {QStringLiteral("uplinkTrafficSuppress"), QStringLiteral("显示端口流量抑制")},
        {QStringLiteral("uplinkPortVlan"), QStringLiteral("显示端口VLAN信息")},
        {QStringLiteral("uplinkPortState"), QStringLiteral("显示端口状态")},
        {QStringLiteral("uplinkAllVlans"), QStringLiteral("显示所有VLAN")},
        {QStringLiteral("uplinkVlanCount"), QStringLiteral("显示所有类型VLAN数量")},
        {QStringLiteral("uplinkOpticDiagnosis"), QStringLiteral("显示光模块诊断信息")},
        {QStringLiteral("uplinkOpticInfo"), QStringLiteral("显示光模块信息")},
        {QStringLiteral("uplinkTraffic"), QStringLiteral("查询上行流量")},
    };
    for (int i = 0; i < buttons.size(); ++i)
        ql->addWidget(pushButton(buttons[i].first, buttons[i].second), i / 4, i % 4);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(manage);
    layout->addWidget(queries);
    layout->addStretch();
    return page;
}

QWidget *MainWindow::buildFanTab()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("fanTab"));
    auto *mode = groupBox(QStringLiteral("fanModeGroup"), QStringLiteral("选择风扇调速方式"));
    auto *ml = new QHBoxLayout(mode);
    ml->addWidget(comboBox(QStringLiteral("fanMode"), {QStringLiteral("板内自动温控"), QStringLiteral("主控指定调速")}, false));
    ml->addWidget(pushButton(QStringLiteral("fanModeSet"), QStringLiteral("设置")));

    auto *speed = groupBox(QStringLiteral("fanSpeedGroup"), QStringLiteral("风扇速度控制"));
    auto *sl = new QHBoxLayout(speed);
    QStringList levels;
    for (int i = 0; i <= 5; ++i)
        levels << QString::number(i) + QStringLiteral("级");
    sl->addWidget(comboBox(QStringLiteral("fanSpeed"), levels, false));
    sl->addWidget(pushButton(QStringLiteral("fanSpeedSet"), QStringLiteral("设置速度")));

    auto *alarms = groupBox(QStringLiteral("fanAlarmGroup"), QStringLiteral("设定风扇告警量允许/抑制"));
    auto *al = new QGridLayout(alarms);
    al->addWidget(checkBox(QStringLiteral("fanAlarmSensor"), QStringLiteral("读温度传感器失败")), 0, 0);
    al->addWidget(checkBox(QStringLiteral("fanAlarmTemperature"), QStringLiteral("温度过高")), 0, 1);
    al->addWidget(checkBox(QStringLiteral("fanAlarmStall"), QStringLiteral("风扇堵转")), 1, 0);
    al->addWidget(checkBox(QStringLiteral("fanAlarmPower"), QStringLiteral("电源故障")), 1, 1);

    auto *other = groupBox(QStringLiteral("fanOtherGroup"), QStringLiteral("其他"));
    auto *ol = new QGridLayout(other);
    const QList<QPair<QString, QString>> buttons = {
        {QStringLiteral("fanReset"), QStringLiteral("复位风扇")},
        {QStringLiteral("fanState"), QStringLiteral("查询风扇状态")},
        {QStringLiteral("fanVersion"), QStringLiteral("显示风扇版本号")},
        {QStringLiteral("fanAlarmQuery"), QStringLiteral("查询风扇告警信息")},
        {QStringLiteral("fanModeQuery"), QStringLiteral("设定风扇调速方式")},
        {QStringLiteral("fanParameters"), QStringLiteral("查询风扇配置参数")},
    };
    for (int i = 0; i < buttons.size(); ++i)
        ol->addWidget(pushButton(buttons[i].first, buttons[i].second), i / 3, i % 3);

    auto *layout = new QGridLayout(page);
    layout->addWidget(mode, 0, 0);
    layout->addWidget(speed, 0, 1);
    layout->addWidget(alarms, 1, 0);
    layout->addWidget(other, 1, 1);
    layout->setRowStretch(2, 1);
    return page;
}

QWidget *MainWindow::buildConsoleGroup()
{
    auto *group = groupBox(QStringLiteral("consoleGroup"), QStringLiteral("命令行"));
    m_console = textPane(QStringLiteral("consolePane"));
    QFont mono(QStringLiteral("monospace"));
    mono.setStyleHint(QFont::TypeWriter);
    m_console->setFont(mono);
    m_console->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_console->setUndoRedoEnabled(false);

    auto *command = new QPlainTextEdit;
    command->setObjectName(QStringLiteral("commandBox"));
    command->setFont(mono);
    command->setMaximumHeight(90);

    auto *save = pushButton(QStringLiteral("consoleSave"), QStringLiteral("写入OLT(&S)"));
    auto *mirror = pushButton(QStringLiteral("consoleMirrorButton"), QStringLiteral("独立显示(&P)"), true);
    auto *clear = pushButton(QStringLiteral("consoleClear"), QStringLiteral("清屏(&C)"), true);
    auto *interrupt = pushButton(QStringLiteral("consoleInterrupt"), QStringLiteral("中断命令(&Q)"), true);
    auto *execute = pushButton(QStringLiteral("consoleExecute"), QStringLiteral("回车执行(&E)"), true);
    auto *helpButton = pushButton(QStringLiteral("consoleHelp"), QStringLiteral("帮助"), true);
    helpButton->setToolTip(QStringLiteral("发送命令框内容加 \"?\""));
    auto *disconnectButton = pushButton(QStringLiteral("consoleDisconnect"), QStringLiteral("断开OLT(&D)"), true);
    auto *reconnect = pushButton(QStringLiteral("consoleReconnect"), QStringLiteral("重连OLT(&R)"), true);
    connect(mirror, &QPushButton::clicked, this, &MainWindow::openMirror);
    connect(clear, &QPushButton::clicked, this, &MainWindow::clearConsole);
    connect(interrupt, &QPushButton::clicked, this, &MainWindow::interruptCommand);
    connect(execute, &QPushButton::clicked, this, &MainWindow::executeCustomCommand);
    connect(helpButton, &QPushButton::clicked, this, &MainWindow::requestHelp);
    connect(disconnectButton, &QPushButton::clicked, this, &MainWindow::disconnectFromOlt);
    connect(reconnect, &QPushButton::clicked, this, &MainWindow::reconnectToOlt);

    auto *buttons = new QGridLayout;
    buttons->addWidget(save, 0, 0);
    buttons->addWidget(mirror, 0, 1);
    buttons->addWidget(clear, 0, 2);
    buttons->addWidget(interrupt, 0, 3);
    buttons->addWidget(execute, 1, 0);
    buttons->addWidget(helpButton, 1, 1);
    buttons->addWidget(disconnectButton, 1, 2);
    buttons->addWidget(reconnect, 1, 3);

    auto *commandRow = new QHBoxLayout;
    auto *label = new QLabel(QStringLiteral("执行自定义命令："));
    commandRow->addWidget(label);
    commandRow->addWidget(command, 1);
    commandRow->addLayout(buttons);

    auto *layout = new QVBoxLayout(group);
    layout->addWidget(m_console, 1);
    layout->addLayout(commandRow);
    return group;
}

// ---- menus and tray -----------------------------------------------------

void MainWindow::buildMenus()
{
    menuBar()->setObjectName(QStringLiteral("menuBar"));
    QMenu *program = menuBar()->addMenu(QStringLiteral("程序(&F)"));
    program->setObjectName(QStringLiteral("programMenu"));
    QMenu *tools = menuBar()->addMenu(QStringLiteral("工具(&T)"));
    tools->setObjectName(QStringLiteral("toolsMenu"));

    struct Entry { const char *name; const char *text; QStyle::StandardPixmap icon; };
    const Entry entries[] = {
        {"actionChassis", "机框状态", QStyle::SP_ComputerIcon},
        {"actionOnts", "ONT管理", QStyle::SP_DirIcon},
        {"actionBoards", "板卡管理", QStyle::SP_DriveHDIcon},
        {"actionQueries", "查询功能", QStyle::SP_FileDialogContentsView},
        {"actionAlarms", "报警状态", QStyle::SP_MessageBoxWarning},
        {"actionProvision", "标准开局", QStyle::SP_DialogApplyButton},
        {"actionControlPanel", "控制面板", QStyle::SP_FileDialogDetailedView},
        {"actionSettings", "基本设置", QStyle::SP_DesktopIcon},
        {"actionAutoRegistration", "自动注册", QStyle::SP_BrowserReload},
    };
    auto *toolbar = addToolBar(QStringLiteral("程序"));
    toolbar->setObjectName(QStringLiteral("mainToolBar"));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolbar->setMovable(false);
    int number = 0;
    for (const Entry &entry : entries) {
        QAction *action = menuAction(this, QString::fromLatin1(entry.name), QString::fromUtf8(entry.text), true);
        action->setIcon(style()->standardIcon(entry.icon));
        program->addAction(action);
        toolbar->addAction(action);
        toolbar->widgetForAction(action)->setObjectName(QStringLiteral("toolButton%1").arg(++number));
    }
    connect(find<QAction>(QStringLiteral("actionChassis")), &QAction::triggered, this, [this] {
        maintenance::queryBoardsOnChassisPage(m_ops, MaintenanceViewAdapter::of(*this));
    });
    connect(find<QAction>(QStringLiteral("actionOnts")), &QAction::triggered, this, [this] {
        selectPage(OntPage);
        setGridHeaders();
    });
    const QList<QPair<QString, int>> plain = {
        {QStringLiteral("actionBoards"), BoardPage},   {QStringLiteral("actionQueries"), QueryPage},
        {QStringLiteral("actionAlarms"), AlarmPage},   {QStringLiteral("actionProvision"), ProvisionPage},
        {QStringLiteral("actionSettings"), SettingsPage},
    };
    for (const auto &entry : plain) {
        const int page = entry.second;
        connect(find<QAction>(entry.first), &QAction::triggered, this, [this, page] { selectPage(page); });
    }
    connect(find<QAction>(QStringLiteral("actionControlPanel")), &QAction::triggered, this,
            &MainWindow::openSettingsWindow);
    connect(find<QAction>(QStringLiteral("actionAutoRegistration")), &QAction::triggered, this,
            &MainWindow::openAutoRegistrationWindow);

    QAction *editor = menuAction(this, QStringLiteral("actionTextEditor"), QStringLiteral("记事本"), true);
    QAction *calculator = menuAction(this, QStringLiteral("actionCalculator"), QStringLiteral("计算器"), true);
    tools->addAction(editor);
    tools->addAction(calculator);
    connect(editor, &QAction::triggered, this, [this] { m_platform.startTool(base::IPlatform::Tool::TextEditor); });
    connect(calculator, &QAction::triggered, this, [this] { m_platform.startTool(base::IPlatform::Tool::Calculator); });
}

void MainWindow::buildTray()
{
    m_tray = new QSystemTrayIcon(programIcon(), this);
    m_tray->setObjectName(QStringLiteral("trayIcon"));
    m_tray->setToolTip(programTitle());
    auto *trayMenu = new QMenu(QStringLiteral("托盘"), this);
    trayMenu->setObjectName(QStringLiteral("trayMenu"));
    QAction *show = menuAction(this, QStringLiteral("trayShow"), QStringLiteral("显示"), true);
    QAction *hide = menuAction(this, QStringLiteral("trayHide"), QStringLiteral("隐藏"), true);
    QAction *exit = menuAction(this, QStringLiteral("trayExit"), QStringLiteral("退出"), true);
    trayMenu->addAction(show);
    trayMenu->addAction(hide);
    trayMenu->addAction(exit);
    m_tray->setContextMenu(trayMenu);
    connect(show, &QAction::triggered, this, &MainWindow::restoreFromTray);
    connect(hide, &QAction::triggered, this, [this] { setWindowState(windowState() | Qt::WindowMinimized); });
    connect(exit, &QAction::triggered, this, [this] {
        if (confirmExit())
            close();
    });
    connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            restoreFromTray();
    });
}

// ---- window-level actions -----------------------------------------------

void MainWindow::selectPage(int index)
{
    m_pages->setCurrentIndex(index);
}

void MainWindow::restoreFromTray()
{
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    showNormal();
    raise();
    activateWindow();
}

void MainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized()) {
        // Hiding inside the state change confuses some window managers.
        QTimer::singleShot(0, this, [this] {
            if (isMinimized())
                hide();
        });
    }
}

bool MainWindow::confirmExit()
{
    if (m_exiting)
        return true;
    if (!m_questions.okCancel(QStringLiteral("您真的要退出软件吗？"), QStringLiteral("系统提示")))
        return false;
    m_tray->hide();
    m_log.write(QStringLiteral("   系统被强制关闭！"));
    m_exiting = true;
    if (m_mirror)
        m_mirror->close();
    Q_EMIT programEnded();
    return true;
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (confirmExit())
        event->accept();
    else
        event->ignore();
}

void MainWindow::runDialog(QDialog &dialog, bool holdsEvents)
{
    std::optional<base::EventHold::Guard> hold;
    if (holdsEvents)
        hold.emplace(m_questions.eventHold());
    if (m_runDialog)
        m_runDialog(dialog);
    else
        dialog.exec();
}

void MainWindow::openSettingsWindow()
{
    SettingsWindow window(m_settings, m_questions, this);
    runDialog(window);
}

void MainWindow::runSettingsWindow()
{
    openSettingsWindow();
}

void MainWindow::openAutoRegistrationWindow()
{
    find<QCheckBox>(QStringLiteral("autoRegSwitch"))->setChecked(true);
    AutoRegistrationWindow window(m_settings, m_autoTimer, this);
    Q_EMIT autoRegistrationWindowOpened(window);
    // Automatic registration runs while this window is open: its ticks and
    // the replies they bring must not wait for it to close.
    runDialog(window, false);
    // Closing the window ends the automatic registration it started.
    find<QCheckBox>(QStringLiteral("autoRegSwitch"))->setChecked(false);
    m_autoTimer.stop();
    m_autoTimer.setInterval(0);
}

void MainWindow::openMirror()
{
    if (!m_mirror)
        m_mirror = new ConsoleMirror(*m_console, this);
    m_mirror->sync();
    m_mirror->show();
    m_mirror->raise();
}

void MainWindow::clearConsole()
{
    m_console->clear();
}

void MainWindow::executeCustomCommand()
{
    auto *box = find<QPlainTextEdit>(QStringLiteral("commandBox"));
    const QString command = commandBoxText();
    connection::runCustomCommand(m_ops, command);
    box->clear();
    box->moveCursor(QTextCursor::End);
}

QString MainWindow::commandBoxText() const
{
    // Lines of the box go to the OLT as CLI lines, each ended by CR LF.
    QString command = find<QPlainTextEdit>(QStringLiteral("commandBox"))->toPlainText();
    command.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return command;
}

void MainWindow::requestHelp()
{
    m_ops.channel.send(connection::helpRequestScript(commandBoxText()));
}

void MainWindow::interruptCommand()
{
    m_ops.channel.send(connection::interruptScript());
}

void MainWindow::setIdleTimeout()
{
    m_ops.channel.send(connection::idleTimeoutScript(text(QStringLiteral("idleTimeout"))));
}

void MainWindow::disconnectFromOlt()
{
    connection::disconnectFromOlt(m_ops);
}

void MainWindow::reconnectToOlt()
{
    m_link->connectToOlt();
}

void MainWindow::onRegistrationModeChanged(int index)
{
    const bool serialMode = index == 0;
    m_registrationPlace->setCurrentWidget(find<QWidget>(serialMode ? QStringLiteral("regGroup")
                                                                   : QStringLiteral("batchGroup")));
    find<QWidget>(QStringLiteral("regSerial"))->setEnabled(serialMode);
    for (const QString &name : {QStringLiteral("regFetchSerial"), QStringLiteral("regRegister")})
        setOperationAvailable(name, m_available.contains(name));
}

void MainWindow::setOperationAvailable(const QString &objectName, bool available)
{
    if (available)
        m_available.insert(objectName);
    else
        m_available.remove(objectName);
    QObject *object = findChild<QObject *>(objectName);
    bool enabled = available;
    if (objectName == QLatin1String("regFetchSerial") || objectName == QLatin1String("regRegister"))
        enabled = available && find<QComboBox>(QStringLiteral("regMode"))->currentIndex() == 0;
    if (auto *widget = qobject_cast<QWidget *>(object))
        widget->setEnabled(enabled);
    else if (auto *action = qobject_cast<QAction *>(object))
        action->setEnabled(enabled);
}

void MainWindow::wireButton(const QString &objectName, std::function<void()> action)
{
    auto *button = find<QAbstractButton>(objectName);
    Q_ASSERT(button);
    if (!button)
        return;
    connect(button, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
    setOperationAvailable(objectName);
}

bool MainWindow::operationAvailable(const QString &objectName) const
{
    return m_available.contains(objectName);
}

QString MainWindow::text(const QString &objectName) const
{
    QObject *object = findChild<QObject *>(objectName);
    if (auto *edit = qobject_cast<QLineEdit *>(object))
        return edit->text();
    if (auto *combo = qobject_cast<QComboBox *>(object))
        return combo->currentText();
    if (auto *pane = qobject_cast<QPlainTextEdit *>(object))
        return pane->toPlainText();
    if (auto *box = qobject_cast<QAbstractButton *>(object))
        return box->text();
    return {};
}

void MainWindow::setText(const QString &objectName, const QString &value)
{
    QObject *object = findChild<QObject *>(objectName);
    if (auto *edit = qobject_cast<QLineEdit *>(object)) {
        edit->setText(value);
    } else if (auto *combo = qobject_cast<QComboBox *>(object)) {
        if (combo->isEditable()) {
            combo->setEditText(value);
        } else {
            // Fixed lists store the entry's index.
            bool isIndex = false;
            const int index = value.toInt(&isIndex);
            combo->setCurrentIndex(isIndex && index >= 0 && index < combo->count() ? index
                                                                                   : combo->findText(value));
        }
    } else if (auto *pane = qobject_cast<QPlainTextEdit *>(object)) {
        pane->setPlainText(displayText(value));
    }
}

replies::GridModel &MainWindow::grid(Grid which) const
{
    return *m_models.value(which);
}

QTableView &MainWindow::gridView(Grid which) const
{
    return *m_views.value(which);
}

QMenu &MainWindow::gridMenu(Grid which) const
{
    return *m_menus.value(which);
}

QStringList MainWindow::selectedRow(Grid which) const
{
    const QModelIndex current = m_views.value(which)->currentIndex();
    return current.isValid() ? m_models.value(which)->row(current.row()) : QStringList();
}

// ---- IReplyTargets --------------------------------------------------------

QPlainTextEdit *MainWindow::paneWidget(replies::Pane pane) const
{
    switch (pane) {
    case replies::Pane::QueryOutput: return find<QPlainTextEdit>(QStringLiteral("queryPane"));
    case replies::Pane::Alarm: return find<QPlainTextEdit>(QStringLiteral("alarmPane"));
    case replies::Pane::BoardOutput: return find<QPlainTextEdit>(QStringLiteral("boardPane"));
    case replies::Pane::OntDetail: return find<QPlainTextEdit>(QStringLiteral("ontDetailPane"));
    case replies::Pane::OntQuery: return find<QPlainTextEdit>(QStringLiteral("ontLookupPane"));
    case replies::Pane::RegistrationOutput: return find<QPlainTextEdit>(QStringLiteral("regPane"));
    }
    return nullptr;
}

void MainWindow::setPane(replies::Pane pane, const QString &text)
{
    if (QPlainTextEdit *widget = paneWidget(pane))
        widget->setPlainText(displayText(text));
}

void MainWindow::appendPane(replies::Pane pane, const QString &text)
{
    if (QPlainTextEdit *widget = paneWidget(pane))
        appendTo(*widget, text);
}

void MainWindow::appendConsole(const QString &text)
{
    appendTo(*m_console, text);
}

void MainWindow::showOntList(const QList<replies::OntRow> &rows)
{
    m_models.value(Grid::OntList)->setParsedRows(rows);
}

void MainWindow::showAutoFound(const QList<replies::AutoFoundRow> &rows)
{
    m_models.value(Grid::AutoFound)->setParsedRows(rows);
}

void MainWindow::appendOntVersions(const QList<replies::OntVersionRow> &rows)
{
    m_models.value(Grid::OntVersion)->appendParsedRows(rows);
}

void MainWindow::showBoards(const QList<replies::BoardRow> &rows)
{
    m_chassis->setBoards(rows);
}

void MainWindow::setRegistrationSerial(const QString &serial)
{
    setText(QStringLiteral("regSerial"), serial);
}

replies::QueryFields MainWindow::queryFields() const
{
    replies::QueryFields fields;
    fields.listFrame = text(QStringLiteral("ontListFrame"));
    fields.listSlot = text(QStringLiteral("ontListSlot"));
    fields.listPort = text(QStringLiteral("ontListPort"));
    fields.detailFrame = text(QStringLiteral("ontDetailFrame"));
    fields.detailSlot = text(QStringLiteral("ontDetailSlot"));
    fields.detailPort = text(QStringLiteral("ontDetailPort"));
    fields.detailOnt = text(QStringLiteral("ontDetailOnt"));
    fields.versionFrame = text(QStringLiteral("ontVersionFrame"));
    return fields;
}

bool MainWindow::autoRegistrationTicked() const
{
    return find<QCheckBox>(QStringLiteral("autoRegSwitch"))->isChecked();
}

// ---- IStartupWindow -------------------------------------------------------

bool MainWindow::claimSingleInstance()
{
    m_guard = std::make_unique<app::InstanceGuard>(m_settings.directory());
    if (!m_guard->claim())
        return false;
    connect(m_guard.get(), &app::InstanceGuard::activationRequested, this, &MainWindow::restoreFromTray);
    return true;
}

void MainWindow::layoutChassis()
{
    // Left 15, top 0, 30 pixels narrower than the page tabs, their full height.
    m_chassisPage->layout()->setContentsMargins(15, 0, 15, 0);
}

void MainWindow::showTrayIcon()
{
    m_tray->show();
}

void MainWindow::appendCaption(const QString &suffix)
{
    setWindowTitle(windowTitle() + suffix);
}

void MainWindow::setAutoRegistration(bool tick, int intervalMs)
{
    if (tick)
        find<QCheckBox>(QStringLiteral("autoRegSwitch"))->setChecked(true);
    m_autoTimer.setInterval(intervalMs);
    if (intervalMs > 0)
        m_autoTimer.start();
    else
        m_autoTimer.stop();
}

void MainWindow::setFieldText(const QString &field, const QString &value)
{
    const auto group = fieldGroups().constFind(field);
    if (group == fieldGroups().constEnd()) {
        setText(field, value);
        return;
    }
    for (const QString &name : *group)
        setText(name, value);
}

void MainWindow::placeRegistrationGroup()
{
    m_registrationPlace->setCurrentWidget(find<QWidget>(QStringLiteral("regGroup")));
}

void MainWindow::tickSwitch(const QString &caption)
{
    for (QCheckBox *box : findChildren<QCheckBox *>()) {
        if (box->text() == caption) {
            box->setChecked(true);
            return;
        }
    }
}

void MainWindow::setGridHeaders()
{
    for (Grid which : {Grid::OntList, Grid::OntVersion, Grid::AutoFound}) {
        const QList<replies::GridColumn> &columns = columnsFor(which);
        // Rewriting the header keeps the rows (the "ONT管理" entry does it on a filled grid).
        m_models.value(which)->setColumns(columns);
        QTableView *view = m_views.value(which);
        for (int i = 0; i < columns.size(); ++i)
            view->setColumnWidth(i, columns.at(i).width);
    }
}

} // namespace olt::ui
