/*
 * Declares the ONT discovery tab, which exposes its grid and port fields so the page can route
 * listing notes, add menu items and set defaults.
 */
#pragma once

#include "base/OpContext.h"
#include "ui/pages/CsvExportDeps.h"
#include "ui/pages/GridTable.h"
#include "ui/pages/PortFieldsBar.h"

#include <QWidget>

namespace olt::connection {
class IConnector;
}
namespace olt::provisioning {
class RegistrationFlows;
}
namespace olt::replies {
class GridModel;
}

namespace olt::ui {

class Availability;

// "ONT 发现": the auto-found grid (`model`, which the replies fill) and the
// port queries.
class OntFindTab : public QWidget
{
    Q_OBJECT
public:
    OntFindTab(base::OpContext &ops, Availability &available, connection::IConnector &connector,
               provisioning::RegistrationFlows &flows, CsvExportDeps csv,
               replies::GridModel &model);

    GridTable &grid() { return m_grid; }
    PortFieldsBar &fields() { return m_fields; }

private:
    // Must stay above m_fields, which is built from *m_bar; m_grid comes last and uses only *this.
    QHBoxLayout *m_bar;
    PortFieldsBar m_fields;
    GridTable m_grid;
};

} // namespace olt::ui
