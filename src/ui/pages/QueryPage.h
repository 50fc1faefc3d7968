/*
 * Declares the query page, which keeps its function combo for the run handler and exposes its text
 * pane to callers.
 */
#pragma once

#include "base/OpContext.h"

#include <QWidget>

class QComboBox;
class QPlainTextEdit;

namespace olt::maintenance {
class IMaintenanceView;
}

namespace olt::ui {

class Availability;

// "查询功能": function queries and fixed queries.
class QueryPage : public QWidget
{
    Q_OBJECT
public:
    QueryPage(base::OpContext &ops, Availability &available, maintenance::IMaintenanceView &view);

    QPlainTextEdit &pane() const { return *m_pane; }

private:
    QComboBox *m_function;
    QPlainTextEdit *m_pane;
};

} // namespace olt::ui
