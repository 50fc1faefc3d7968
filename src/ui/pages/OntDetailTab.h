/*
 * Declares the ONT detail tab, which exposes its port fields, ONT number and reply pane so the
 * owning page can set defaults, build reply markers and route replies.
 */
#pragma once

#include "base/OntAddress.h"
#include "base/OpContext.h"
#include "ui/pages/PortFieldsBar.h"

#include <QWidget>

class QLineEdit;
class QPlainTextEdit;

namespace olt::provisioning {
class DeletionFlows;
}

namespace olt::ui {

class Availability;

// "ONT 详细": queries by frame/slot/port/ONT number, service flow, deletion.
class OntDetailTab : public QWidget
{
    Q_OBJECT
public:
    OntDetailTab(base::OpContext &ops, Availability &available,
                 provisioning::DeletionFlows &deletion);

    PortFieldsBar &fields() { return m_fields; }
    QString ontNumber() const;
    void setOntNumber(const QString &text);
    QPlainTextEdit &pane() const { return *m_pane; }

private:
    base::OntAddress readWithOnt() const;

    // Must stay above m_fields, which is constructed from *m_bar; declared below it, m_fields
    // would be handed a pointer not yet set.
    QHBoxLayout *m_bar;
    PortFieldsBar m_fields;
    QLineEdit *m_ont;
    QLineEdit *m_index;
    QPlainTextEdit *m_pane;
};

} // namespace olt::ui
