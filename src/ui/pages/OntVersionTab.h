/*
 * Declares the "ONT 版本" tab: frame, slot and port edits that read and set a port address, and a
 * version grid that replies fill through the given model.
 */
#pragma once

#include "base/OpContext.h"
#include "base/PortAddress.h"
#include "ui/pages/CsvExportDeps.h"
#include "ui/pages/GridTable.h"

#include <QWidget>

class QLineEdit;

namespace olt::maintenance {
class IMaintenanceView;
}
namespace olt::replies {
class GridModel;
}

namespace olt::ui {

class Availability;

// "ONT 版本": the ONT version grid.
class OntVersionTab : public QWidget
{
    Q_OBJECT
public:
    // `model` is the version grid the replies fill.
    OntVersionTab(base::OpContext &ops, Availability &available,
                  maintenance::IMaintenanceView &view, CsvExportDeps csv,
                  replies::GridModel &model);

    // Returns the grid itself, so callers can reach its view and model directly.
    GridTable &grid() { return m_grid; }
    base::PortAddress read() const;
    void set(const base::PortAddress &address);
    QString frame() const;

private:
    // The three edits that read() turns into a port address and set() fills from one.
    QLineEdit *m_frame;
    QLineEdit *m_slot;
    QLineEdit *m_port;
    GridTable m_grid;
};

} // namespace olt::ui
