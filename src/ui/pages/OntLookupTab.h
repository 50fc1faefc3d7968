#pragma once

#include "base/OpContext.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace olt::ui {

class Availability;

// "ONT 查询": look an ONT up by one of its identities.
class OntLookupTab : public QWidget
{
    Q_OBJECT
public:
    OntLookupTab(base::OpContext &ops, Availability &available);

    QPlainTextEdit &pane() const { return *m_pane; }

private:
    QComboBox *m_type;
    QLineEdit *m_value;
    QPlainTextEdit *m_pane;
};

} // namespace olt::ui
