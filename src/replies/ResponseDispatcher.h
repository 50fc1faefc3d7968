#pragma once

#include "base/Gbk.h"
#include "connection/TelnetLogin.h"
#include "replies/ChunkCleaner.h"
#include "replies/ReplyProgress.h"
#include "replies/ReplyRouter.h"
#include "replies/ReplyTargets.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace olt::base {
class IChannel;
class IQuestions;
class Settings;
} // namespace olt::base
namespace olt::connection {
class IConnector;
}

namespace olt::replies {

class ExpectedReplies;

// Everything the OLT socket delivers goes through onChunk(): cleaning, the
// paging answer, the login dialogue, the timeout notice and board errors,
// the reply buffer, dispatch of complete replies and the console pane.
// The work per chunk is proportional to the chunk, not to the reply so far;
// each chunk is converted to text once, and the reply's text is gathered
// from those conversions.
class ResponseDispatcher
{
public:
    ResponseDispatcher(base::Settings &settings, base::IQuestions &questions,
                       base::IChannel &channel, connection::IConnector &connector,
                       IReplyTargets &targets, IFollowUps &followUps, const IDispatchView &view);

    void onChunk(const QByteArray &chunk);

    // Also sees each chunk's cleaned text, as decoded for the reply; it
    // cannot change what happens to it.
    void setTextListener(std::function<void(const QString &)> listener)
    {
        m_textListener = std::move(listener);
    }

    // Routes the replies of the scripts `expected` holds by the rows decided
    // when they were sent; without it every reply is recognised by its text.
    void expectFrom(ExpectedReplies &expected) { m_expected = &expected; }

    // A fresh connection starts a fresh byte stream: bytes held back for a
    // cut sequence are dropped, and so is a reply the old one left unfinished,
    // which the console then says, and what the old one was still expected
    // to answer.
    void newConnection();

    // "中断命令" went out: a paging prompt that comes after it was not
    // answered in time, so that listing ends where the OLT stopped it.
    void interruptSent() { m_interruptSent = true; }

    // Told after each piece of a reply that leaves it unfinished.
    void setProgressListener(std::function<void()> listener)
    {
        m_progressListener = std::move(listener);
    }
    // The ONTs the unfinished reply has listed so far, when it is expected
    // to fill a listing and a progress listener is set.
    int ontsSoFar() const { return m_progress.onts(); }
    // The listing the unfinished reply is expected to fill, if any.
    std::optional<Listing> pendingListing() const;

    // Whether part of a reply has come and its prompt not yet.
    bool replyPending() const { return m_replyBytes > 0; }
    // The unfinished reply's text so far.
    QString replyText() const { return m_replyText.joined(); }
    // Bytes held for the reply so far.
    qsizetype replyBytesHeld() const
    {
        return m_replyText.capacityChars() * qsizetype(sizeof(QChar)) + m_promptTail.size();
    }

    // A reply longer than any real listing is no longer kept for dispatch.
    static constexpr qsizetype kMaxReplyBytes = 64 * 1024 * 1024;
    static const QString &droppedUnfinishedText();
    static const QString &tooLongText();

private:
    void clearReply();
    void timeoutAndBoardErrors(const QString &text);

    base::Settings &m_settings;
    base::IChannel &m_channel;
    connection::IConnector &m_connector;
    IReplyTargets &m_targets;
    ReplyRouter m_router;
    ExpectedReplies *m_expected = nullptr;
    connection::TelnetLogin m_login;
    std::function<void(const QString &)> m_textListener;
    std::function<void()> m_progressListener;
    ReplyProgress m_progress;

    // A reply's text as it grows: blocks that are filled in turn and never
    // moved (growing one string would copy the whole reply now and then,
    // in one chunk), joined once when the reply is complete.
    class TextBlocks
    {
    public:
        void append(QStringView text);
        QString joined() const;
        QString take(); // joined, and the blocks emptied
        void clear();
        qsizetype capacityChars() const;

    private:
        QList<QString> m_blocks;
        qsizetype m_size = 0;
    };

    ChunkCleaner m_cleaner;
    base::GbkStreamDecoder m_decoder;
    // Of the reply: its bytes so far, whether any is more than a blank,
    // the end of its bytes (for a prompt cut in two) and its text.
    qsizetype m_replyBytes = 0;
    bool m_replyHasText = false;
    QByteArray m_promptTail;
    TextBlocks m_replyText;
    bool m_tooLong = false; // past the limit: the text is not kept
    bool m_configurationSeen = false;
    QString m_textTail;      // end of the previous chunk's text, for cut notices
    QString m_replyTextTail; // end of the reply's text so far, for the configuration echo

    bool m_interruptSent = false;    // until the next reply is complete
    bool m_replyInterrupted = false; // a page of this reply came after the interrupt
};

} // namespace olt::replies
