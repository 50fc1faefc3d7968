/*
 * Builds the ONT detail tab from two bars and a reply pane. The first bar holds the
 * frame/slot/port fields, an ONT number and three field-query buttons. The second bar holds an
 * index field, a service-flow query, delete and help. Every action button is wired through
 * Availability and reads its inputs only when clicked, so it acts on what the operator has typed
 * by then. The page routes detail replies into the pane that pane() exposes.
 */
#include "ui/pages/OntDetailTab.h"

#include "maintenance/FieldQueries.h"
#include "maintenance/FixedQueries.h"
#include "provisioning/DeletionFlows.h"
#include "ui/Availability.h"
#include "ui/HelpTexts.h"
#include "ui/Widgets.h"
#include "ui/pages/OntTabSupport.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace olt::ui {

namespace {

using namespace maintenance;

} // namespace

// m_fields is handed *m_bar, so m_bar must already exist when m_fields is built; members
// initialize in declaration order, and the header declares m_bar first.
OntDetailTab::OntDetailTab(base::OpContext &ops, Availability &available,
                           provisioning::DeletionFlows &deletion)
    : m_bar(new QHBoxLayout)
    , m_fields(*m_bar, QStringLiteral("ontDetail"))
{
    setObjectName(QStringLiteral("ontDetailTab"));
    m_bar->addWidget(new QLabel(QStringLiteral("ONT编号：")));
    m_ont = lineEdit(QStringLiteral("ontDetailOnt"), QStringLiteral("0"));
    m_bar->addWidget(m_ont);
    // The three query buttons as data: object name, caption and the FieldQuery each runs. Names
    // are plain ASCII and captions are UTF-8, and the loop below converts each accordingly.
    struct Entry
    {
        const char *name;
        const char *caption;
        FieldQuery query;
    };
    const Entry queries[] = {
        {"ontDetailQuery", "查询详细", FieldQuery::OntInfo},
        {"ontDetailRegQuery", "注册查询", FieldQuery::OntConfiguration},
        {"ontDetailIndexQuery", "查询索引", FieldQuery::OntServicePorts},
    };
    // The buttons are kept here with their queries and wired only after the layout is complete.
    QList<QPair<QPushButton *, FieldQuery>> queryButtons;
    for (const Entry &entry : queries) {
        auto *button =
            pushButton(QString::fromLatin1(entry.name), QString::fromUtf8(entry.caption));
        m_bar->addWidget(button);
        queryButtons.append({button, entry.query});
    }
    m_bar->addStretch();
    auto *bar2 = new QHBoxLayout;
    bar2->addWidget(new QLabel(QStringLiteral("索引：")));
    m_index = lineEdit(QStringLiteral("ontDetailIndex"));
    bar2->addWidget(m_index);
    auto *serviceQuery =
        pushButton(QStringLiteral("ontDetailServiceQuery"), QStringLiteral("业务流查询"));
    bar2->addWidget(serviceQuery);
    auto *remove = pushButton(QStringLiteral("ontDetailDelete"), QStringLiteral("删除"));
    bar2->addWidget(remove);
    auto *help = pushButton(QStringLiteral("ontDetailHelp"), QStringLiteral("帮助"), true);
    bar2->addWidget(help);
    bar2->addStretch();
    // The pane opens with the help text, and the help button puts it back once replies have
    // replaced it.
    m_pane = textPane(QStringLiteral("ontDetailPane"), help::kOntDetail);
    connect(help, &QPushButton::clicked, this, [this] { setPaneText(*m_pane, help::kOntDetail); });
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(m_bar);
    layout->addLayout(bar2);
    layout->addWidget(m_pane);

    for (const auto &[button, query] : queryButtons) {
        // The query is copied out because queryButtons is a local list that is gone when the
        // constructor returns, while the lambda lives on.
        const FieldQuery which = query;
        // readWithOnt runs at click time, so each query takes the current port fields and ONT
        // number; ops is held by reference and must outlive this tab.
        available.wire(button, [this, &ops, which] { runFieldQuery(ops, which, readWithOnt()); });
    }
    // The service-flow query takes only the index field, not the port fields or the ONT number.
    available.wire(serviceQuery, [this, &ops] { queryServiceFlow(ops, m_index->text()); });
    // Deletion by number takes the same port-plus-ONT address as the three queries.
    available.wire(remove, [this, &deletion] { deletion.deleteByNumber(readWithOnt()); });
}

// Pairs the port fields with the ONT number as typed, with no check, so a blank field passes
// through as an empty string.
base::OntAddress OntDetailTab::readWithOnt() const
{
    return {m_fields.read(), m_ont->text()};
}

QString OntDetailTab::ontNumber() const
{
    return m_ont->text();
}

void OntDetailTab::setOntNumber(const QString &text)
{
    m_ont->setText(text);
}

} // namespace olt::ui
