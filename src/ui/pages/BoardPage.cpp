/*
 * Builds the board page from a table of six entries, each a titled box with a board field and a
 * button, laid out three per row, with a confirm-all button and a reply pane below. The first five
 * buttons run a board operation on their own field's text, the sixth turns on auto-discovery for
 * its field, and setDefaults writes one board into all six fields.
 */
#include "ui/pages/BoardPage.h"

#include "maintenance/BoardOperations.h"
#include "ui/Availability.h"
#include "ui/Widgets.h"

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
    // The order must match operations below and the index 5 used for discovery, because field and
    // button i are paired with operation i by position alone.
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
        // Entries 0 to 2 fill row 0 and entries 3 to 5 fill row 1; entry 4 lands at row 1, column
        // 1.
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

    const BoardOperation operations[] = {BoardOperation::Confirm, BoardOperation::Delete,
                                         BoardOperation::Reset, BoardOperation::PowerOff,
                                         BoardOperation::PowerOn};
    for (int i = 0; i < 5; ++i) {
        const BoardOperation operation = operations[i];
        QLineEdit *field = m_fields.at(i);
        // The field pointer is captured, not its text, so each click reads what the field holds at
        // that moment.
        available.wire(buttons.at(i), [&ops, field, operation] {
            runBoardOperation(ops, operation, field->text());
        });
    }
    QLineEdit *discovery = m_fields.at(5);
    available.wire(buttons.at(5),
                   [&ops, discovery] { enableAutoDiscovery(ops, discovery->text()); });
    available.wire(confirmAll, [&ops] { confirmAllBoards(ops); });
}

void BoardPage::setDefaults(const QString &board)
{
    // The discovery field is overwritten along with the five operation fields.
    for (QLineEdit *edit : m_fields)
        edit->setText(board);
}

} // namespace olt::ui
