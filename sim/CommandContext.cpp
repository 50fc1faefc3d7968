/*
 * Builds the shared parts of a command's reply. Each text is picked in Chinese or English by the
 * session language. Caret errors are lined up under the offending word of the echoed line, and
 * ponBoard checks that a slot holds the PON board a command needs.
 */
#include "sim/CommandContext.h"

namespace olt::sim {

QString CommandContext::t(const texts::Text &text) const
{
    return m_zh ? QString::fromUtf8(text.chinese) : QString::fromUtf8(text.english);
}

void CommandContext::errorAt(int word, const QString &message)
{
    // The caret is indented by the rendered width of the prompt plus the line text before the
    // word, so it sits under the word's first character.
    const int col = ReplyRenderer::width(prompt()) +
                    ReplyRenderer::width(m_line.text().left(m_line.column(word)));
    out(QString(col, QLatin1Char(' ')) + QLatin1Char('^'));
    out(message);
}

void CommandContext::unknownAt(int word)
{
    // These messages are built from a single string rather than through t(), so they do not follow
    // the language setting.
    errorAt(word, QString::fromUtf8(texts::unknownCommand));
}

void CommandContext::parameterErrorAt(int word)
{
    errorAt(word, QString::fromUtf8(texts::parameterError));
}

void CommandContext::incomplete()
{
    out(QString::fromUtf8(texts::incompleteCommand));
}

bool CommandContext::ponBoard(int frame, int slot, bool epon)
{
    const SimBoard *b = frame == 0 ? m_device.board(slot) : nullptr;
    if (!b) {
        failure(texts::boardMissing);
        return false;
    }
    // A board of the other PON kind fails with a wrong-type reply rather than a missing-board
    // reply.
    if (b->kind != (epon ? BoardKind::Epon : BoardKind::Gpon)) {
        failure(texts::boardTypeWrong);
        return false;
    }
    return true;
}

} // namespace olt::sim
