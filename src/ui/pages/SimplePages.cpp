/*
 * Builds four small pages: the chassis view and the board, query and alarm pages. The chassis page
 * only wraps a ChassisView. Each of the other three wraps one group box of buttons, bound through
 * Availability to maintenance routines that receive the OpContext and read the page's fields at
 * click time. Those three pages also create a text pane held in m_pane.
 */
#include "ui/pages/SimplePages.h"

#include "maintenance/BoardOperations.h"
#include "maintenance/FixedQueries.h"
#include "maintenance/FunctionQuery.h"
#include "maintenance/SystemOperations.h"
#include "maintenance/UplinkQueries.h"
#include "ui/Availability.h"
#include "ui/ChassisView.h"
#include "ui/Widgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace olt::ui {

using namespace maintenance;

ChassisPage::ChassisPage()
{
    setObjectName(QStringLiteral("chassisPage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The view is added to the page's layout, which makes the page its parent.
    m_chassis = new ChassisView;
    layout->addWidget(m_chassis);
}

void ChassisPage::layOut()
{
    // The margins start at zero in the constructor; this widens only the sides, to 15, and relies
    // on layout() returning that QVBoxLayout.
    layout()->setContentsMargins(15, 0, 15, 0);
}

BoardPage::BoardPage(base::OpContext &ops, Availability &available)
{
    setObjectName(QStringLiteral("boardPage"));
    auto *group = groupBox(QStringLiteral("boardGroup"), QStringLiteral("业务板管理"));
    auto *grid = new QGridLayout;
    struct Sub
    {
        const char *name;
        const char *title;
        const char *button;
    };
    // The six sub-groups fill a grid three columns wide. For example, index 4, the power-on group,
    // lands in row 1, column 1.
    const Sub subs[] = {
        {"boardConfirm", "确认业务板", "确认"},     {"boardDelete", "删除业务板", "删除"},
        {"boardReset", "业务板复位", "复位"},       {"boardPowerOff", "远程业务板断电", "断电"},
        {"boardPowerOn", "远程业务板上电", "上电"}, {"boardDiscovery", "业务板自动发现", "全开"},
    };
    QList<QPushButton *> buttons;
    int index = 0;
    for (const Sub &sub : subs) {
        const QString base = QString::fromLatin1(sub.name);
        auto *box = groupBox(base + QStringLiteral("Group"), QString::fromUtf8(sub.title));
        auto *row = new QHBoxLayout(box);
        row->addWidget(new QLabel(QStringLiteral("业务板：")));
        QLineEdit *field = lineEdit(base + QStringLiteral("Field"), QStringLiteral("0/8"));
        row->addWidget(field);
        m_fields << field;
        QPushButton *button =
            pushButton(base + QStringLiteral("Button"), QString::fromUtf8(sub.button));
        row->addWidget(button);
        buttons << button;
        grid->addWidget(box, index / 3, index % 3);
        ++index;
    }
    auto *layout = new QVBoxLayout(group);
    layout->addLayout(grid);
    auto *all = new QHBoxLayout;
    auto *confirmAll =
        pushButton(QStringLiteral("boardConfirmAll"), QStringLiteral("确认所有板卡(&A)"));
    all->addWidget(confirmAll);
    all->addStretch();
    layout->addLayout(all);
    m_pane = textPane(QStringLiteral("boardPane"));
    layout->addWidget(m_pane, 1);
    auto *pageLayout = new QVBoxLayout(this);
    pageLayout->addWidget(group);

    // The first five sub-groups are listed in the same order as the operations, so index i of
    // buttons and m_fields matches operations[i]. The sixth, discovery, is wired separately below.
    const BoardOperation operations[] = {BoardOperation::Confirm, BoardOperation::Delete,
                                         BoardOperation::Reset, BoardOperation::PowerOff,
                                         BoardOperation::PowerOn};
    for (int i = 0; i < 5; ++i) {
        const BoardOperation operation = operations[i];
        QLineEdit *field = m_fields.at(i);
        available.wire(buttons.at(i), [&ops, field, operation] {
            runBoardOperation(ops, operation, field->text());
        });
    }
    QLineEdit *discovery = m_fields.at(5);
    available.wire(buttons.at(5),
                   [&ops, discovery] { enableAutoDiscovery(ops, discovery->text()); });
    available.wire(confirmAll, [&ops] { confirmAllBoards(ops); });
}

void BoardPage::setField(app::FieldId field, const QString &text)
{
    // Only the board field id is handled. It writes the same text into all six fields, the
    // discovery field included.
    if (field != app::FieldId::Boards)
        return;
    for (QLineEdit *edit : m_fields)
        edit->setText(text);
}

QueryPage::QueryPage(base::OpContext &ops, Availability &available, IMaintenanceView &view)
{
    setObjectName(QStringLiteral("queryPage"));
    auto *group = groupBox(QStringLiteral("queryGroup"), QStringLiteral("查询功能"));
    auto *bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("功能查询：")));
    m_function = comboBox(QStringLiteral("queryFunction"), functionQueryEntries(), false);
    bar->addWidget(m_function, 1);
    auto *run = pushButton(QStringLiteral("queryFunctionRun"), QStringLiteral("查询"));
    bar->addWidget(run);
    auto *buttons = new QHBoxLayout;
    struct Fixed
    {
        const char *name;
        const char *caption;
    };
    const Fixed fixed[] = {
        {"queryGlobal", "查询全局信息"}, {"queryBoards", "查询所有单板"},
        {"queryArp", "查询所有ARP"},     {"queryPortState", "查询端口状态"},
        {"queryRogue", "查询流氓ONT"},   {"queryVersion", "查询设备版本"},
    };
    QList<QPushButton *> fixedButtons;
    for (const Fixed &entry : fixed) {
        fixedButtons << pushButton(QString::fromLatin1(entry.name),
                                   QString::fromUtf8(entry.caption));
        buttons->addWidget(fixedButtons.last());
    }
    buttons->addStretch();
    auto *layout = new QVBoxLayout(group);
    layout->addLayout(bar);
    layout->addLayout(buttons);
    m_pane = textPane(QStringLiteral("queryPane"));
    layout->addWidget(m_pane, 1);
    auto *pageLayout = new QVBoxLayout(this);
    pageLayout->addWidget(group);

    available.wire(
        run, [this, &ops, &view] { runFunctionQuery(ops, view, m_function->currentIndex()); });
    // Only the first three fixed buttons map to this array, in caption order. The last three are
    // wired one by one below.
    const FixedQuery queries[] = {FixedQuery::GlobalStatistics, FixedQuery::Boards,
                                  FixedQuery::Arp};
    for (int i = 0; i < 3; ++i) {
        const FixedQuery query = queries[i];
        available.wire(fixedButtons.at(i), [&ops, query] { runFixedQuery(ops, query); });
    }
    // The uplink group's port state covers the two uplink ports; this one
    // covers every port of the board the operator names.
    available.wire(fixedButtons.at(3), [&ops] { runUplinkQuery(ops, UplinkQuery::PortStateAll); });
    available.wire(fixedButtons.at(4), [&ops] { runFixedQuery(ops, FixedQuery::RogueOnts); });
    available.wire(fixedButtons.at(5), [&ops] { runFixedQuery(ops, FixedQuery::SystemVersion); });
}

AlarmPage::AlarmPage(base::OpContext &ops, Availability &available)
{
    setObjectName(QStringLiteral("alarmPage"));
    auto *group = groupBox(QStringLiteral("alarmGroup"), QStringLiteral("报警状态"));
    auto *layout = new QVBoxLayout(group);
    m_pane = textPane(QStringLiteral("alarmPane"));
    layout->addWidget(m_pane, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *query = pushButton(QStringLiteral("alarmQuery"), QStringLiteral("查询"));
    auto *clear = pushButton(QStringLiteral("alarmClear"), QStringLiteral("清除"));
    buttons->addWidget(query);
    buttons->addWidget(clear);
    layout->addLayout(buttons);
    auto *pageLayout = new QVBoxLayout(this);
    pageLayout->addWidget(group);
    // Both buttons run fixed routines that read no field from this page.
    available.wire(query, [&ops] { runFixedQuery(ops, FixedQuery::ActiveAlarms); });
    available.wire(clear, [&ops] { runSystemOperation(ops, SystemOperation::ClearAlarms); });
}

} // namespace olt::ui
