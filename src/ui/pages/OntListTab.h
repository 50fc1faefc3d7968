#pragma once

#include "base/OpContext.h"
#include "ui/pages/CsvExportDeps.h"
#include "ui/pages/GridTable.h"
#include "ui/pages/PortFieldsBar.h"

#include <QWidget>

namespace olt::maintenance {
class IMaintenanceView;
}
namespace olt::provisioning {
class DeletionFlows;
}
namespace olt::replies {
class GridModel;
}

namespace olt::ui {

class Availability;

// "ONT 列表": the ONT list grid, its refreshes and its menu.
class OntListTab : public QWidget
{
    Q_OBJECT
public:
    // `model` is the ONT list the replies fill.
    OntListTab(base::OpContext &ops, Availability &available, maintenance::IMaintenanceView &view,
               provisioning::DeletionFlows &deletion, CsvExportDeps csv, replies::GridModel &model);

    GridTable &grid() { return m_grid; }
    PortFieldsBar &fields() { return m_fields; }

private:
    void buildMenu(base::OpContext &ops, Availability &available,
                   maintenance::IMaintenanceView &view, provisioning::DeletionFlows &deletion);

    QHBoxLayout *m_bar;
    PortFieldsBar m_fields;
    GridTable m_grid;
};

} // namespace olt::ui
