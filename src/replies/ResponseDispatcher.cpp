#include "replies/ResponseDispatcher.h"

#include "replies/ExpectedReplies.h"
#include "replies/ReplyMarkerTable.h"

#include "base/Channel.h"
#include "base/SettingKeys.h"
#include "base/Settings.h"
#include "connection/CliPrompt.h"
#include "connection/Connector.h"
#include "connection/LoginTexts.h"
#include "replies/ExpectedReplies.h"

#include <QVarLengthArray>

#include <algorithm>
#include <type_traits>
#include <utility>

namespace olt::replies {

namespace {

const QString kConfigurationEcho = QStringLiteral("isplay current-configuration simple\r\n");
const QString kBoardTypeError = QStringLiteral("单板类型错误");
const QString kNoSuchBoard = QStringLiteral("该板不存在");
constexpr qsizetype kTextTail = 7; // longest notice minus one

// Where a search for `needle` looks first: its first character that is not
// a blank or a line break, which a chunk holds far less often.
template<typename View> qsizetype anchorOf(View needle)
{
    for (qsizetype k = 0; k < needle.size(); ++k) {
        const auto c = needle[k];
        if (c != u' ' && c != u'\r' && c != u'\n')
            return k;
    }
    return 0;
}

// Position of `needle` in `text` from `from`, or -1: a search for its anchor
// character, then a compare. Chunks are searched for several short texts
// each; this costs no set-up per search.
template<typename View> qsizetype find(View text, View needle, qsizetype from = 0)
{
    const qsizetype anchor = anchorOf(needle);
    for (qsizetype at = text.indexOf(needle[anchor], from + anchor); at >= 0;
         at = text.indexOf(needle[anchor], at + 1)) {
        if (text.sliced(at - anchor).startsWith(needle))
            return at - anchor;
    }
    return -1;
}

// Whether `needle` occurs in the joined text tail + piece, other than wholly
// inside `tail` (which was searched with its own chunk). Only the seam is
// joined, on the stack.
template<typename String, typename View>
bool occursAcross(const String &tail, View piece, View needle)
{
    if (find(piece, needle) >= 0)
        return true;
    if (tail.isEmpty())
        return false;
    using Char = std::remove_cvref_t<decltype(*tail.data())>;
    QVarLengthArray<Char, 128> seam(tail.data(), tail.data() + tail.size());
    const View head = piece.first(qMin(piece.size(), needle.size() - 1));
    seam.append(head.data(), head.size());
    return find(View(seam.data(), seam.size()), needle,
                qMax<qsizetype>(0, tail.size() - needle.size() + 1)) >= 0;
}

// The last `keep` characters of tail + piece, kept in the tail's own storage.
template<typename String, typename View> void keepTail(String &tail, View piece, qsizetype keep)
{
    if (piece.size() >= keep) {
        tail.resize(keep);
        std::copy_n(piece.data() + piece.size() - keep, keep, tail.data());
        return;
    }
    tail.append(piece);
    if (tail.size() > keep)
        tail.remove(0, tail.size() - keep);
}

bool hasNonBlank(QByteArrayView bytes)
{
    return std::any_of(bytes.begin(), bytes.end(), [](char c) {
        return c != ' ' && c != '\t' && c != '\n' && c != '\v' && c != '\f' && c != '\r';
    });
}

} // namespace

ResponseDispatcher::ResponseDispatcher(base::Settings &settings, base::IQuestions &questions,
                                       base::IChannel &channel, connection::IConnector &connector,
                                       IReplyTargets &targets, IFollowUps &followUps,
                                       const IDispatchView &view)
    : m_settings(settings)
    , m_channel(channel)
    , m_connector(connector)
    , m_targets(targets)
    , m_router(settings, targets, followUps, view)
    , m_login(settings, questions, channel)
{
}

const QString &ResponseDispatcher::droppedUnfinishedText()
{
    static const QString text =
        QStringLiteral("\r\n（连接已重建：上一连接未收完的回显已丢弃，不作处理）\r\n");
    return text;
}

const QString &ResponseDispatcher::tooLongText()
{
    static const QString text =
        QStringLiteral("\r\n（回显超过 64 MB 仍未结束：不再保留，本次回显不作处理）\r\n");
    return text;
}

void ResponseDispatcher::newConnection()
{
    m_cleaner.reset();
    m_decoder.reset();
    m_login.reset();
    m_textTail.clear();
    // A reply cut by the lost link must not be taken with the next one as
    // if whole. Blanks left after a prompt are nothing worth mentioning.
    const bool unfinished = m_tooLong || m_replyHasText;
    clearReply();
    if (m_expected)
        m_expected->clear();
    if (unfinished)
        m_targets.appendConsole(droppedUnfinishedText());
}

void ResponseDispatcher::clearReply()
{
    m_replyBytes = 0;
    m_replyHasText = false;
    m_promptTail.clear();
    m_replyText.clear();
    m_tooLong = false;
    m_configurationSeen = false;
    m_replyTextTail.clear();
    m_interruptSent = false;
    m_replyInterrupted = false;
    m_progress.clear();
}

std::optional<Listing> ResponseDispatcher::pendingListing() const
{
    const ReplyMarkerRow *row = m_expected ? m_expected->next() : nullptr;
    if (!row)
        return std::nullopt;
    switch (row->action) {
    case ReplyAction::OntList:
        return Listing::OntList;
    case ReplyAction::AutoFound:
        return Listing::AutoFound;
    case ReplyAction::OntVersions:
        return Listing::OntVersions;
    case ReplyAction::Optical:
        return Listing::Optical;
    default:
        return std::nullopt;
    }
}

void ResponseDispatcher::onChunk(const QByteArray &received)
{
    // The terminal's control bytes go first; a chunk of nothing else, or
    // the blank left of a paging erase, ends here.
    ChunkCleaner::Result cleaned = m_cleaner.feed(received);
    QByteArray chunk = std::move(cleaned.bytes);
    if (chunk.isEmpty() || (cleaned.removed && chunk == " "))
        return;

    // The paging prompt is answered once per chunk, every copy of it removed.
    const qsizetype before = chunk.size();
    chunk.replace(ChunkCleaner::pagingPrompt(), QByteArray());
    if (chunk.size() != before) {
        // The OLT waits at this prompt for a key; an interrupt sent before
        // this answer reaches it first and ends the listing here.
        m_replyInterrupted = m_replyInterrupted || m_interruptSent;
        // Refused, the link is down and the listing ends with it.
        static_cast<void>(m_channel.send(QStringLiteral(" \r\n")));
        if (chunk.isEmpty())
            return;
    }

    if (!m_login.feed(chunk))
        return;

    // The timeout notice and board errors are looked for in the chunk's text.
    const QString text = m_decoder.decode(chunk);
    if (m_textListener && !text.isEmpty())
        m_textListener(text);
    timeoutAndBoardErrors(text);

    // The reply is whole at the configuration prompt, which may be cut
    // across chunks: the tail looks back far enough for it.
    const bool complete = occursAcross(m_promptTail, QByteArrayView(chunk),
                                       QByteArrayView(connection::CliPrompt::configView()));
    keepTail(m_promptTail, QByteArrayView(chunk), connection::CliPrompt::configView().size() - 1);
    m_replyBytes += chunk.size();
    m_replyHasText = m_replyHasText || hasNonBlank(chunk);
    if (!m_tooLong)
        m_replyText.append(text);

    if (complete && m_tooLong) {
        // The end of a reply that was not kept: nothing to dispatch.
        clearReply();
        if (!text.isEmpty())
            m_targets.appendConsole(text);
        return;
    }

    if (!complete) {
        const bool overflowed = !m_tooLong && m_replyBytes > kMaxReplyBytes;
        if (overflowed) {
            m_tooLong = true;
            m_replyText.clear();
        }
        if (!m_configurationSeen) {
            m_configurationSeen =
                occursAcross(m_replyTextTail, QStringView(text), QStringView(kConfigurationEcho));
            keepTail(m_replyTextTail, QStringView(text), kConfigurationEcho.size() - 1);
        }
        if (m_configurationSeen)
            m_targets.appendPane(Pane::QueryOutput, text);
        if (!text.isEmpty())
            m_targets.appendConsole(text);
        if (overflowed)
            m_targets.appendConsole(tooLongText());
        if (m_replyHasText && m_progressListener) {
            // Only a listing's ONTs are counted: no other reply pays for it.
            if (pendingListing())
                m_progress.add(text);
            m_progressListener();
        }
        return;
    }

    // The buffer is emptied before the reply is handed on: a follow-up
    // that shows a message box may let the next chunks in meanwhile, and
    // they start a new reply. For the same reason the console gets this
    // chunk first, so it keeps the order the OLT sent.
    // The chunks' texts, decoded for the console, joined once.
    const QString reply = m_replyText.take();
    const bool interrupted = m_replyInterrupted;
    clearReply();
    if (m_progressListener)
        m_progressListener();
    if (!text.isEmpty())
        m_targets.appendConsole(text);
    if (m_expected) {
        const ExpectedReplies::Taken taken = m_expected->take(reply);
        if (taken.answered) {
            m_router.route(taken.row, reply, interrupted);
            return;
        }
    }
    m_router.dispatch(reply, interrupted);
}

void ResponseDispatcher::TextBlocks::append(QStringView text)
{
    if (text.isEmpty())
        return;
    if (m_blocks.isEmpty() || m_blocks.last().capacity() - m_blocks.last().size() < text.size()) {
        // Each block twice the last, up to a ceiling: a short reply costs
        // one small block, a long one a few dozen.
        constexpr qsizetype kFirst = 4 * 1024;
        constexpr qsizetype kCeiling = 256 * 1024;
        const qsizetype next =
            m_blocks.isEmpty() ? kFirst : qMin(kCeiling, 2 * m_blocks.last().capacity());
        m_blocks.append(QString());
        m_blocks.last().reserve(qMax(next, text.size()));
    }
    m_blocks.last().append(text);
    m_size += text.size();
}

QString ResponseDispatcher::TextBlocks::joined() const
{
    QString all;
    all.reserve(m_size);
    for (const QString &block : m_blocks)
        all.append(block);
    return all;
}

QString ResponseDispatcher::TextBlocks::take()
{
    // A reply of one block is handed on as it is, without a copy.
    QString all = m_blocks.size() == 1 ? std::move(m_blocks.first()) : joined();
    clear();
    return all;
}

void ResponseDispatcher::TextBlocks::clear()
{
    m_blocks.clear();
    m_size = 0;
}

qsizetype ResponseDispatcher::TextBlocks::capacityChars() const
{
    qsizetype chars = 0;
    for (const QString &block : m_blocks)
        chars += block.capacity();
    return chars;
}

void ResponseDispatcher::timeoutAndBoardErrors(const QString &text)
{
    // The previous chunk's tail catches a notice cut in two; a match wholly
    // inside that tail was handled with the previous chunk.
    auto found = [&](const QString &needle) {
        return occursAcross(m_textTail, QStringView(text), QStringView(needle));
    };
    const bool timedOut = found(connection::login::kTimeoutNotice);
    const bool boardError = !timedOut && (found(kBoardTypeError) || found(kNoSuchBoard));
    keepTail(m_textTail, QStringView(text), kTextTail);

    if (timedOut) {
        if (m_settings.isOn(base::keys::kReconnectSwitch))
            m_connector.requestConnect();
        return;
    }
    // Refused, the link is down and no view is left to return to.
    if (boardError)
        static_cast<void>(m_channel.send(QStringLiteral("config\r\n\r\n")));
}

} // namespace olt::replies
