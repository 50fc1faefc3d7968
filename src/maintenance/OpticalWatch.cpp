/*
 * Keeps the state behind periodic optical power polling. It holds a sorted, duplicate-free list of
 * F/S/P ports learnt from ONT lists and optical reads, and each slot's PON technology learnt from
 * the board list. Per ONT it keeps a bounded history of readings and the last known state. tick
 * walks the port list in turn, one port per call, sending that port's read script unless the busy
 * callback says to skip. The caller hands the parsed rows to record, which appends readings and
 * reports each new alarm crossing once.
 */
#include "maintenance/OpticalWatch.h"

#include "base/OpContext.h"
#include "base/PortAddress.h"
#include "maintenance/OpticalQueries.h"

#include <algorithm>
#include <array>
#include <optional>

namespace olt::maintenance {

namespace {

// The three numbers of "F/S/P", or nothing for any other text. No
// allocation: a 32,768-row ONT list passes every row's port through here.
std::optional<std::array<int, 3>> fspNumbers(QStringView text)
{
    std::array<int, 3> numbers{};
    qsizetype i = 0;
    for (const QStringView part : text.tokenize(u'/')) {
        // A fourth part fails at once, so "0/1/2/3" is rejected; fewer than three parts is caught
        // after the loop.
        if (i == 3)
            return std::nullopt;
        bool ok = false;
        numbers[size_t(i++)] = part.toInt(&ok);
        // Any non-numeric part rejects the whole text, including the empty part that "0//2"
        // yields.
        if (!ok)
            return std::nullopt;
    }
    if (i != 3)
        return std::nullopt;
    return numbers;
}

// Orders "F/S/P" by its numbers, not as text.
bool portBefore(const QString &a, const QString &b)
{
    const auto x = fspNumbers(a);
    const auto y = fspNumbers(b);
    // Numeric order puts "0/2/10" after "0/2/9", which text order would not. When either text does
    // not parse, or both parse to the same numbers such as "0/1/01" and "0/1/1", plain text
    // comparison decides.
    if (x && y && *x != *y)
        return *x < *y;
    return a < b;
}

QString power(const std::optional<double> &value)
{
    // Two decimals with the unit, e.g. -21.5 gives "-21.50 dBm"; a missing reading shows "-".
    return value ? QString::number(*value, 'f', 2) + QStringLiteral(" dBm") : QStringLiteral("-");
}

} // namespace

OpticalWatch::OpticalWatch(base::OpContext &ctx, std::function<bool()> busy)
    : m_ctx(ctx)
    , m_busy(std::move(busy))
{
}

void OpticalWatch::addPort(const QString &fsp)
{
    // Texts that are not three numbers never enter the poll list, so tick can split every entry
    // into frame, slot and port.
    if (!fspNumbers(fsp))
        return;
    // Binary search with the same ordering keeps m_ports sorted, and an equal entry already
    // present makes the call a no-op.
    const auto at = std::lower_bound(m_ports.begin(), m_ports.end(), fsp, portBefore);
    if (at != m_ports.end() && *at == fsp)
        return;
    // Example: with m_next at 2, a port inserted at index 0 moves the due port to index 3, so
    // m_next becomes 3.
    const qsizetype index = at - m_ports.begin();
    m_ports.insert(index, fsp);
    // The turn stays with the port that had it.
    if (index < m_next)
        ++m_next;
}

void OpticalWatch::notePorts(const replies::OntRowTable &rows)
{
    // Takes column 0 as the F/S/P text, one call per distinct value.
    for (const QString &fsp : rows.distinctCells(0))
        addPort(fsp);
}

void OpticalWatch::notePorts(const QList<replies::OpticalRow> &rows)
{
    for (const replies::OpticalRow &row : rows)
        addPort(row.fsp);
}

void OpticalWatch::noteBoards(const QList<replies::BoardRow> &rows)
{
    for (const replies::BoardRow &row : rows) {
        // Rows without a valid slot are ignored. A name containing both patterns counts as EPON
        // because "EP" is tested first. A name with neither leaves any earlier entry for that slot
        // unchanged.
        if (row.slot < 0)
            continue;
        // PON board names tell EPON (…EP…) from GPON (…GP…).
        if (row.name.contains(QStringLiteral("EP")))
            m_pon[row.slot] = QStringLiteral("epon");
        else if (row.name.contains(QStringLiteral("GP")))
            m_pon[row.slot] = QStringLiteral("gpon");
    }
}

QString OpticalWatch::ponOf(const QString &slot) const
{
    // Slots never seen on a board list fall back to "gpon". A slot text that does not parse
    // becomes 0 and so reads slot 0's entry.
    return m_pon.value(slot.toInt(), QStringLiteral("gpon"));
}

QStringList OpticalWatch::record(const QList<replies::OpticalRow> &rows,
                                 const replies::OpticalThresholds &thresholds)
{
    QStringList alarms;
    // One time stamp for the whole batch, so all readings from one reply share it.
    const QDateTime now = m_ctx.clock.now();
    for (const replies::OpticalRow &row : rows) {
        if (row.fsp.isEmpty() || row.ontId.isEmpty())
            continue;
        const QString k = key(row.fsp, row.ontId);
        // operator[] creates an ONT's history on its first reading.
        QList<Reading> &kept = m_history[k];
        kept.append(
            {now, replies::opticalValue(row.rxPower), replies::opticalValue(row.oltRxPower)});
        // Keeps at most kHistory (60) readings: a 61st removes the oldest from the front.
        if (kept.size() > kHistory)
            kept.remove(0, kept.size() - kHistory);

        const replies::OpticalState state = replies::opticalState(row, thresholds);
        const auto before = m_states.constFind(k);
        // Read before the insert below, so wasAlarm reflects the last state that came from an
        // actual reading.
        const bool wasAlarm = before != m_states.constEnd() && replies::isOpticalAlarm(*before);
        // A missing reading says nothing about the light: it neither ends nor starts a crossing.
        if (state != replies::OpticalState::NoReading)
            m_states.insert(k, state);
        // A text is produced only on entering an alarm state. A repeated 过低 gives nothing, but
        // leaving and coming back gives a new text. The powers shown are those of the reading just
        // appended.
        if (replies::isOpticalAlarm(state) && !wasAlarm)
            alarms << QStringLiteral("光功率%1：%2 ONT %3，ONT接收 %4，OLT接收 %5")
                          .arg(replies::opticalStateText(state), row.fsp, row.ontId,
                               power(kept.last().rx), power(kept.last().oltRx));
    }
    return alarms;
}

QList<OpticalWatch::Reading> OpticalWatch::history(const QString &fsp, const QString &ontId) const
{
    return m_history.value(key(fsp, ontId));
}

QString OpticalWatch::tick()
{
    if (m_ports.isEmpty())
        return {};
    // A busy tick is only counted. m_next is not advanced, so the same port is read on the next
    // tick that runs.
    if (m_busy && m_busy()) {
        ++m_skipped;
        return {};
    }
    // Wraps back to the first port after the last one has had its turn.
    if (m_next >= m_ports.size())
        m_next = 0;
    const QString fsp = m_ports.at(m_next++);
    const QStringList parts = fsp.split(u'/');
    const base::PortAddress address{parts.value(0), parts.value(1), parts.value(2)};
    // The slot's technology picks gpon or epon for the interface line. The turn has already moved
    // on, so a failed write leaves this port unread until its next turn.
    return m_ctx.channel.send(opticalPortScript(ponOf(address.slot), address)) ? fsp : QString();
}

} // namespace olt::maintenance
