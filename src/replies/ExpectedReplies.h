#pragma once

#include "replies/ReplyTargets.h"

#include <QList>
#include <QString>
#include <QStringView>

namespace olt::replies {

struct ReplyMarkerRow;

// The replies the program's own scripts will bring, in the order they were
// sent, each with the marker row decided when its script went: by the marker
// table on the script and the query fields it was built from, so a field
// edited while the reply is on its way does not move it. A complete reply
// takes the expectations whose commands it echoes; one that echoes none of
// them (typed into the console box, or nothing was sent) is recognised by
// its own text.
class ExpectedReplies
{
public:
    // The row the script's replies go to: the first row with a marker in it.
    static const ReplyMarkerRow *rowOf(const QString &script, const QueryFields &fields);

    void expect(const QString &script, const QueryFields &fields);

    struct Taken
    {
        bool answered = false;               // the reply echoes an expected command
        const ReplyMarkerRow *row = nullptr; // the earliest row of those it answers
    };
    // Expectations before the last one answered are dropped with it: the OLT
    // answers in order, so their replies are lost or came without an echo.
    Taken take(QStringView reply);

    // The row of the oldest expectation not yet answered, or nullptr.
    const ReplyMarkerRow *next() const
    {
        return m_pending.isEmpty() ? nullptr : m_pending.first().row;
    }

    // A new connection answers nothing the old one was sent.
    void clear() { m_pending.clear(); }
    qsizetype size() const { return m_pending.size(); }

    // Unanswered commands kept at most; the oldest go first.
    static constexpr qsizetype kMaxPending = 512;

private:
    struct Expected
    {
        QString echo; // the command line, blanks collapsed, as the OLT echoes it
        const ReplyMarkerRow *row;
    };
    QList<Expected> m_pending;
};

} // namespace olt::replies
