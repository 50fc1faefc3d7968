#include "replies/ExpectedReplies.h"

#include "connection/CliPrompt.h"
#include "replies/ReplyMarkerTable.h"

namespace olt::replies {

namespace {

// Whether row `a` comes before row `b` in the table, where a reply that
// holds the markers of both goes to the earlier.
bool earlier(const ReplyMarkerRow *a, const ReplyMarkerRow *b)
{
    if (!a)
        return false;
    return !b ||
           a - ReplyMarkerTable::rows().constData() < b - ReplyMarkerTable::rows().constData();
}

} // namespace

const ReplyMarkerRow *ExpectedReplies::rowOf(const QString &script, const QueryFields &fields)
{
    return ReplyMarkerTable::match(script, fields);
}

void ExpectedReplies::expect(const QString &script, const QueryFields &fields)
{
    // One expectation per command line: a script of several lines may bring
    // several replies, and each goes where its own command sends it.
    qsizetype at = 0;
    while (at < script.size()) {
        qsizetype end = script.indexOf(u'\n', at);
        end = end < 0 ? script.size() : end + 1;
        const QString line = script.mid(at, end - at);
        at = end;
        QString echo = line.simplified();
        if (echo.isEmpty())
            continue;
        m_pending.append({std::move(echo), ReplyMarkerTable::match(line, fields)});
    }
    if (m_pending.size() > kMaxPending)
        m_pending.remove(0, m_pending.size() - kMaxPending);
}

ExpectedReplies::Taken ExpectedReplies::take(QStringView reply)
{
    if (m_pending.isEmpty())
        return {};
    Taken taken;
    qsizetype next = 0;
    for (const QString &echo : connection::CliPrompt::echoes(reply)) {
        for (qsizetype i = next; i < m_pending.size(); ++i) {
            if (m_pending.at(i).echo != echo)
                continue;
            taken.answered = true;
            if (earlier(m_pending.at(i).row, taken.row))
                taken.row = m_pending.at(i).row;
            next = i + 1;
            break;
        }
    }
    m_pending.remove(0, next);
    return taken;
}

} // namespace olt::replies
