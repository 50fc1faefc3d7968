/*
 * Keeps the bounded list of operation records and a queue of the open ones, each open one with its
 * own ReplyClassifier, in send order. open() adds a record and queues its classifier. replyText,
 * notSent, linkLost and expire drive the queue, and update() copies the classifier's state into
 * the record, emitting recordChanged and, once final, recordFinished. Time the event hold kept
 * reply text back is summed so that expire() does not count it.
 */
#include "verdicts/OperationRecorder.h"

#include "base/Clock.h"
#include "base/EventHold.h"

namespace olt::verdicts {

// The live part of an open record: its classifier, and the hold total at send time, so expire can
// subtract only the hold time that followed.
struct OperationRecorder::Open
{
    int id;
    ReplyClassifier classifier;
    qint64 heldAtOpen; // heldMs() when sent
};

OperationRecorder::OperationRecorder(const base::IClock &clock, QObject *parent)
    : QObject(parent)
    , m_clock(clock)
{
}

OperationRecorder::~OperationRecorder() = default;

void OperationRecorder::followHold(const base::EventHold &hold)
{
    m_hold = &hold;
    if (hold.held())
        m_heldSince = m_clock.now();
    // Each hold that closes adds its length to m_heldMs; a release with no recorded start adds
    // nothing.
    connect(&hold, &base::EventHold::heldChanged, this, [this](bool held) {
        const QDateTime now = m_clock.now();
        if (held) {
            m_heldSince = now;
        } else if (m_heldSince.isValid()) {
            m_heldMs += m_heldSince.msecsTo(now);
            m_heldSince = QDateTime();
        }
    });
}

qint64 OperationRecorder::heldMs(const QDateTime &now) const
{
    // Example: 4000 ms from closed holds plus a hold open for the last 1500 ms gives 5500.
    return m_heldMs + (m_heldSince.isValid() ? m_heldSince.msecsTo(now) : 0);
}

int OperationRecorder::rowOf(int id) const
{
    // Ids rise with the rows; the newest are looked up most.
    for (qsizetype r = m_records.size() - 1; r >= 0; --r) {
        if (m_records.at(r).id == id)
            return int(r);
    }
    return -1;
}

int OperationRecorder::open(const QString &script, const ScriptShape &shape, bool unattended)
{
    OperationRecord record;
    record.id = m_nextId++;
    record.time = m_clock.now();
    record.caption = shape.description;
    record.target = shape.target;
    record.script = script;
    record.unattended = unattended;
    // At the limit with every record still open, nothing is removed and the list grows past
    // kMaxRecords.
    if (m_records.size() >= kMaxRecords) {
        // The oldest finished record makes room; an open one is kept.
        for (qsizetype r = 0; r < m_records.size(); ++r) {
            if (m_records.at(r).finished()) {
                m_records.removeAt(r);
                break;
            }
        }
    }
    m_records.append(record);
    m_open.append(std::make_shared<Open>(
        Open{record.id, ReplyClassifier(shape.lines, shape.isCommand), heldMs(record.time)}));
    // The next logLine becomes this record's caption, unless a reply, cancelled() or clear() comes
    // first.
    m_awaitingCaption = record.id;
    Q_EMIT recordAdded(int(m_records.size() - 1));
    return record.id;
}

void OperationRecorder::notSent(int id)
{
    for (const std::shared_ptr<Open> &entry : m_open) {
        if (entry->id == id) {
            // A copy: finishing removes the entry from the list.
            const std::shared_ptr<Open> open = entry;
            open->classifier.finish(Outcome::NotSent);
            update(*open, true);
            break;
        }
    }
}

void OperationRecorder::cancelled()
{
    m_awaitingCaption = 0;
}

void OperationRecorder::logLine(const QString &text)
{
    if (m_awaitingCaption == 0)
        return;
    // std::exchange clears the wait, so only the first log line after open() names the record.
    const int row = rowOf(std::exchange(m_awaitingCaption, 0));
    if (row >= 0) {
        m_records[row].caption = text.trimmed();
        m_records[row].captionFromLog = true;
        Q_EMIT recordChanged(row);
    }
}

void OperationRecorder::remark(const QString &text)
{
    if (m_records.isEmpty())
        return;
    m_records.last().remarks.append(text);
    Q_EMIT recordChanged(int(m_records.size()) - 1);
}

void OperationRecorder::replyText(const QString &text)
{
    // A reply arriving ends the turn in which an operation writes its log line.
    m_awaitingCaption = 0;
    QString rest = text;
    // Text the head's classifier leaves over, because its reply ended, is fed to the next open
    // record; a head still incomplete keeps the rest.
    while (!m_open.isEmpty()) {
        std::shared_ptr<Open> head = m_open.first();
        rest = head->classifier.feed(rest);
        const bool done = head->classifier.complete();
        update(*head, done);
        if (!done || rest.isEmpty())
            break;
    }
}

void OperationRecorder::linkLost()
{
    while (!m_open.isEmpty()) {
        std::shared_ptr<Open> head = m_open.first();
        head->classifier.finish(Outcome::LinkLost);
        update(*head, true);
    }
}

void OperationRecorder::expire(int seconds)
{
    // The reply may be among the events still waiting to be delivered.
    if (m_hold && m_hold->holding())
        return;
    const QDateTime now = m_clock.now();
    const qint64 held = heldMs(now);
    while (!m_open.isEmpty()) {
        std::shared_ptr<Open> head = m_open.first();
        const int row = rowOf(head->id);
        // Example: sent 40 s ago with 15 s of hold since sending, and seconds is 30. Then 40 - 15
        // = 25 < 30, so the head stays open, and so does every later record, since the queue runs
        // in send order.
        if (row >= 0 && m_records.at(row).time.msecsTo(now) - (held - head->heldAtOpen) <
                            qint64(seconds) * 1000)
            break;
        head->classifier.finish(Outcome::NoAnswer);
        update(*head, true);
    }
}

void OperationRecorder::clear()
{
    m_records.clear();
    m_open.clear();
    m_awaitingCaption = 0;
}

void OperationRecorder::update(Open &open, bool finished)
{
    // Leaving the queue comes first, so a finished entry is dropped even when its record is no
    // longer in m_records.
    if (finished)
        m_open.removeIf([&](const std::shared_ptr<Open> &o) { return o->id == open.id; });
    const int row = rowOf(open.id);
    if (row < 0)
        return;
    OperationRecord &r = m_records[row];
    const ReplyClassifier &c = open.classifier;
    const Outcome verdict = c.verdict();
    const QString reason = c.reason();
    const QStringList results = c.results();
    // Signals go out only when something shown has changed; the line count stands in for the lines
    // themselves.
    const bool changed = finished != r.done || verdict != r.verdict || reason != r.reason ||
                         results != r.results || c.lines().size() != r.lines.size();
    if (!changed)
        return;
    r.done = finished;
    // A finished classifier still reporting Pending is recorded as Accepted.
    r.verdict = finished && verdict == Outcome::Pending ? Outcome::Accepted : verdict;
    r.reason = reason;
    r.results = results;
    r.lines = c.lines();
    r.splitPerLine = c.splitPerLine();
    Q_EMIT recordChanged(row);
    if (finished)
        Q_EMIT recordFinished(row);
}

} // namespace olt::verdicts
