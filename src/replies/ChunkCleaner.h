#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace olt::replies {

// Removes the terminal control bytes the OLT mixes into its output while
// keeping every byte of text around them: the paging erase unit
// (ESC[nD, up to n blanks, ESC[nD), any other CSI sequence, " ESC[1D" runs,
// BEL and NUL. A sequence, or the start of the paging prompt, cut by the end
// of a chunk is held back and cleaned together with the next chunk.
class ChunkCleaner
{
public:
    struct Result
    {
        QByteArray bytes;
        bool removed = false; // something was taken out of the chunk
    };

    Result feed(QByteArrayView chunk);
    // Bytes held back waiting for the rest of a sequence.
    const QByteArray &pending() const { return m_pending; }
    void reset() { m_pending.clear(); }

    // The 39-byte GBK paging prompt.
    static const QByteArray &pagingPrompt();

    // Stateless form: cleans all of `data`; *holdFrom receives the offset of
    // an unfinished sequence at the end (data.size() when there is none).
    static QByteArray clean(QByteArrayView data, bool *removed, qsizetype *holdFrom);

private:
    QByteArray m_pending;
};

} // namespace olt::replies
