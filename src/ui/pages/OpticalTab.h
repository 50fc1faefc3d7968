#pragma once

#include "app/Session.h"
#include "base/OpContext.h"
#include "maintenance/OpticalWatch.h"
#include "replies/OpticalStates.h"
#include "replies/Rows.h"
#include "ui/pages/CsvExportDeps.h"
#include "ui/pages/GridTable.h"
#include "ui/pages/PortFieldsBar.h"

#include <QStringList>
#include <QTimer>
#include <QWidget>

class QCheckBox;
class QHBoxLayout;
class QLineEdit;

namespace olt::ui {

class Availability;
class OpticalChart;
class OpticalHistoryChart;

// "ONT 光功率": optical readings of a port, a board or one ONT in a grid and a
// chart, their states against the thresholds of config.ini, each ONT's
// readings over time, and the switch and period of the session's polling,
// which reads one port per tick.
class OpticalTab : public QWidget
{
    Q_OBJECT
public:
    OpticalTab(app::Session &session, Availability &available, CsvExportDeps csv);

    GridTable &grid() { return m_grid; }
    PortFieldsBar &fields() { return m_fields; }
    OpticalChart &chart() const { return *m_chart; }
    OpticalHistoryChart &history() const { return *m_history; }
    maintenance::OpticalWatch &watch() { return m_session.opticalWatch(); }
    QTimer &watchTimer() { return m_session.opticalTimer(); }
    // The alarm texts raised so far, oldest first.
    const QStringList &alarms() const { return m_session.opticalAlarms(); }

    // A reply's readings: a port or board table replaces the rows shown (a
    // polled port updates only its own rows, when on show), single ONTs
    // update theirs.
    void showReadings(const QList<replies::OpticalRow> &rows, bool single)
    {
        m_session.showOptical(rows, single);
    }
    // Reads the port of `fsp` ("F/S/P") as "端口光功率" would.
    void readPort(const QString &fsp);
    // One polling tick; what the session's timer runs.
    bool tick() { return m_session.opticalTick(); }

Q_SIGNALS:
    // An ONT crossed into 过低 or 过高 while polling is on.
    void alarmRaised(const QString &text);

private:
    void buildWatchBar(QHBoxLayout &bar, Availability &available);
    void buildThresholdBar(QHBoxLayout &bar);
    void applyPeriod();
    void refresh();
    void showRows(int select);
    void selectRow(int row);
    void showHistoryOfRow(int row);
    QString pon() const;

    app::Session &m_session;
    base::OpContext &m_ops;
    QHBoxLayout *m_bar;
    PortFieldsBar m_fields;
    GridTable m_grid;
    OpticalChart *m_chart;
    OpticalHistoryChart *m_history;
    QCheckBox *m_watchSwitch = nullptr;
    QLineEdit *m_period = nullptr;
};

} // namespace olt::ui
