#pragma once

#include "replies/OntRowTable.h"
#include "replies/OpticalStates.h"
#include "replies/Rows.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace olt::base {
struct OpContext;
}

namespace olt::maintenance {

// What the optical readings leave behind: each ONT's last readings and state,
// the ports worth polling, and the polling itself, one port per tick.
class OpticalWatch
{
public:
    struct Reading
    {
        QDateTime at;
        std::optional<double> rx;
        std::optional<double> oltRx;
    };
    // Readings kept per ONT; older ones go.
    static constexpr int kHistory = 60;

    // `busy` says that a tick must be skipped now: a question is open, a
    // reply is incomplete, or the automatic registration's cycle is running.
    OpticalWatch(base::OpContext &ctx, std::function<bool()> busy);

    // Ports with registered ONTs, from an ONT list or a board-wide read.
    void notePorts(const replies::OntRowTable &rows);
    void notePorts(const QList<replies::OpticalRow> &rows);
    QStringList ports() const { return m_ports; }
    // The PON technology of each slot, from the board list.
    void noteBoards(const QList<replies::BoardRow> &rows);
    QString ponOf(const QString &slot) const;

    // Keeps the readings and returns the alarm texts of the ONTs that crossed
    // into 过低 or 过高 with them (one per crossing).
    QStringList record(const QList<replies::OpticalRow> &rows,
                       const replies::OpticalThresholds &thresholds);
    QList<Reading> history(const QString &fsp, const QString &ontId) const;

    // One tick: reads the next port in turn and returns its F/S/P; empty
    // when skipped (busy), when there is no port or the write failed. A
    // skipped tick is not made up later.
    QString tick();
    int skippedTicks() const { return m_skipped; }

private:
    static QString key(const QString &fsp, const QString &ontId) { return fsp + u'#' + ontId; }
    void addPort(const QString &fsp);

    base::OpContext &m_ctx;
    std::function<bool()> m_busy;
    QStringList m_ports; // sorted by frame, slot, port
    qsizetype m_next = 0;
    int m_skipped = 0;
    QMap<int, QString> m_pon; // slot -> "gpon" / "epon"
    QHash<QString, QList<Reading>> m_history;
    QHash<QString, replies::OpticalState> m_states;
};

} // namespace olt::maintenance
