#pragma once

#include "base/OpContext.h"
#include "ui/CsvTarget.h"
#include "ui/pages/GridTable.h"
#include "ui/pages/PortFieldsBar.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace olt::connection {
class IConnector;
}
namespace olt::maintenance {
class IMaintenanceView;
}
namespace olt::provisioning {
class DeletionFlows;
class RegistrationFlows;
} // namespace olt::provisioning

namespace olt::ui {

class Availability;

// What the grid tabs need to offer "导出CSV…".
struct CsvExportDeps
{
    const CsvTargetPicker &picker;
    base::IQuestions &questions;
};

// "ONT 列表": the ONT list grid, its refreshes and its menu.
class OntListTab : public QWidget
{
    Q_OBJECT
public:
    OntListTab(base::OpContext &ops, Availability &available, maintenance::IMaintenanceView &view,
               provisioning::DeletionFlows &deletion, CsvExportDeps csv);

    GridTable &grid() { return m_grid; }
    PortFieldsBar &fields() { return m_fields; }

private:
    void buildMenu(base::OpContext &ops, Availability &available,
                   maintenance::IMaintenanceView &view, provisioning::DeletionFlows &deletion);

    QHBoxLayout *m_bar;
    PortFieldsBar m_fields;
    GridTable m_grid;
};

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
    maintenance::PortFields readWithOnt() const;

    QHBoxLayout *m_bar;
    PortFieldsBar m_fields;
    QLineEdit *m_ont;
    QLineEdit *m_index;
    QPlainTextEdit *m_pane;
};

// "ONT 发现": the auto-found grid and the port queries.
class OntFindTab : public QWidget
{
    Q_OBJECT
public:
    OntFindTab(base::OpContext &ops, Availability &available, connection::IConnector &connector,
               provisioning::RegistrationFlows &flows, CsvExportDeps csv);

    GridTable &grid() { return m_grid; }
    PortFieldsBar &fields() { return m_fields; }

private:
    QHBoxLayout *m_bar;
    PortFieldsBar m_fields;
    GridTable m_grid;
};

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

// "ONT 版本": the ONT version grid.
class OntVersionTab : public QWidget
{
    Q_OBJECT
public:
    OntVersionTab(base::OpContext &ops, Availability &available,
                  maintenance::IMaintenanceView &view, CsvExportDeps csv);

    GridTable &grid() { return m_grid; }
    maintenance::PortFields read() const;
    void setFrame(const QString &text);
    void setSlot(const QString &text);
    void setPort(const QString &text);
    QString frame() const;

private:
    QLineEdit *m_frame;
    QLineEdit *m_slot;
    QLineEdit *m_port;
    GridTable m_grid;
};

// "ONT 刷机": confirm every auto-found ONT of a port with two profiles.
class OntFlashTab : public QWidget
{
    Q_OBJECT
public:
    OntFlashTab(base::OpContext &ops, Availability &available);

private:
    QLineEdit *m_frame;
    QLineEdit *m_slot;
    QLineEdit *m_port;
    QLineEdit *m_lineProfile;
    QLineEdit *m_serviceProfile;
};

} // namespace olt::ui
