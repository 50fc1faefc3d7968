/*
 * Builds the ONT lookup tab: a combo of lookup kinds from ontLookupEntries, a value field, query
 * and help buttons, and a reply pane that opens with the help text. A query passes the combo's
 * current position, not its text, along with the raw value, so lookUpOnt reads the kind from where
 * it sits in that list.
 */
#include "ui/pages/OntLookupTab.h"

#include "maintenance/OntLookup.h"
#include "ui/Availability.h"
#include "ui/HelpTexts.h"
#include "ui/Widgets.h"
#include "ui/pages/OntTabSupport.h"

#include <QComboBox>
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

OntLookupTab::OntLookupTab(base::OpContext &ops, Availability &available)
{
    setObjectName(QStringLiteral("ontLookupTab"));
    auto *bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("查询类型：")));
    m_type = comboBox(QStringLiteral("ontLookupType"), ontLookupEntries(), false);
    bar->addWidget(m_type);
    bar->addWidget(new QLabel(QStringLiteral("参数：")));
    m_value = lineEdit(QStringLiteral("ontLookupValue"));
    // Stretch factor 1, so the value field takes up the bar's spare width.
    bar->addWidget(m_value, 1);
    auto *query = pushButton(QStringLiteral("ontLookupQuery"), QStringLiteral("查询"));
    bar->addWidget(query);
    auto *help = pushButton(QStringLiteral("ontLookupHelp"), QStringLiteral("帮助"), true);
    bar->addWidget(help);
    m_pane = textPane(QStringLiteral("ontLookupPane"), help::kOntLookup);
    connect(help, &QPushButton::clicked, this, [this] { setPaneText(*m_pane, help::kOntLookup); });
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_pane);
    // currentIndex() is -1 when the combo holds no entries, and lookUpOnt receives that as is.
    available.wire(query,
                   [this, &ops] { lookUpOnt(ops, m_type->currentIndex(), m_value->text()); });
}

} // namespace olt::ui
