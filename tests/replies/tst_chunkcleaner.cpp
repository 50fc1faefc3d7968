/*
 * Tests `ChunkCleaner`, which strips terminal control bytes from reply chunks and holds back a
 * trailing piece that might still complete in the next chunk. The bytes it strips are BEL, NUL,
 * CSI sequences, blank-then-cursor-back pairs and erase units, where an erase unit is a
 * cursor-left CSI, up to that many blanks, then the same CSI again. `cleanByteByByte` restates the
 * rules one byte at a time, and a randomised test checks `ChunkCleaner::clean` against it for
 * output, removed flag and hold offset. Table rows instead feed chunk lists through one cleaner
 * and check the joined output and what stays pending.
 */
#include "replies/ChunkCleaner.h"
#include "support/TerminalBytes.h"

#include <QRandomGenerator>
#include <QTest>

using olt::replies::ChunkCleaner;

namespace {

// The cleaning rules written the plain way, one byte at a time: the
// oracle for the cleaner, which copies text in runs.
QByteArray cleanByteByByte(QByteArrayView data, bool *removed, qsizetype *holdFrom)
{
    // A blank followed by cursor-left-one erases itself, so the whole five-byte pair is dropped.
    const QByteArrayView blankBack(" \x1b[1D");
    // True when the bytes from i to the end are a strict beginning of `whole`. For data ending "ab
    // " and `whole` = `blankBack`, rest is 1 < 5 and " " matches, so the tail is held. An empty
    // rest also matches.
    auto properPrefixAtEnd = [&](qsizetype i, QByteArrayView whole) {
        const qsizetype rest = data.size() - i;
        return rest < whole.size() && whole.first(rest) == data.sliced(i);
    };
    // Reads parameter bytes 0x30–0x3f, then intermediate bytes 0x20–0x2f, then expects one final
    // byte 0x40–0x7e. For "\x1b[39D", j runs from 2 to 4, 'D' is final, and the result is 5. It
    // returns -1 when data ends first (the sequence can still finish), and -2 at 32 bytes or on a
    // non-final byte.
    auto csiLength = [&](qsizetype i) -> qsizetype {
        qsizetype j = i + 2;
        const qsizetype n = data.size();
        while (j < n && j - i < 32 && uchar(data[j]) >= 0x30 && uchar(data[j]) <= 0x3f)
            ++j;
        while (j < n && j - i < 32 && uchar(data[j]) >= 0x20 && uchar(data[j]) <= 0x2f)
            ++j;
        if (j - i >= 32)
            return -2;
        if (j >= n)
            return -1;
        return uchar(data[j]) >= 0x40 && uchar(data[j]) <= 0x7e ? j - i + 1 : -2;
    };
    // Returns 1–255 only for a CSI ending in 'D' with one or more decimal digits and nothing else.
    // "\x1b[D", "\x1b[1;2D" and "\x1b[300D" all give 0 and count as plain CSIs.
    auto eraseWidth = [](QByteArrayView csi) {
        if (csi.size() < 4 || csi.back() != 'D')
            return 0;
        int n = 0;
        for (qsizetype k = 2; k + 1 < csi.size(); ++k) {
            if (csi[k] < '0' || csi[k] > '9')
                return 0;
            n = n * 10 + (csi[k] - '0');
            if (n > 255)
                return 0;
        }
        return n;
    };
    QByteArray out;
    bool cut = false;
    const qsizetype n = data.size();
    // `hold` equal to `n` means nothing is held; otherwise it is the offset where the held tail
    // begins.
    qsizetype hold = n;
    qsizetype i = 0;
    while (i < n) {
        const char c = data[i];
        if (c == ' ') {
            if (data.sliced(i).startsWith(blankBack)) {
                i += blankBack.size();
                cut = true;
                continue;
            }
            if (properPrefixAtEnd(i, blankBack)) {
                hold = i;
                break;
            }
        } else if (c == '\a' || c == '\0') {
            ++i;
            cut = true;
            continue;
        } else if (c == '\x1b') {
            // A lone ESC at the end may start a CSI, so it is held rather than copied.
            if (i + 1 >= n) {
                hold = i;
                break;
            }
            if (data[i + 1] == '[') {
                const qsizetype len = csiLength(i);
                if (len == -1) {
                    hold = i;
                    break;
                }
                cut = true;
                // For an overlong or malformed CSI only the ESC and '[' are dropped, and the rest
                // is rescanned as text. That is why forty '1's survive in the overlong row.
                if (len == -2) {
                    i += 2;
                    continue;
                }
                const QByteArrayView csi = data.sliced(i, len);
                // For an erase unit, up to `width` blanks are skipped. If the same CSI follows,
                // everything is dropped: "a\x1b[3D   \x1b[3Db" gives "ab".
                if (const int width = eraseWidth(csi); width > 0) {
                    qsizetype j = i + len;
                    int blanks = 0;
                    while (j < n && data[j] == ' ' && blanks < width) {
                        ++j;
                        ++blanks;
                    }
                    if (data.sliced(j).startsWith(csi)) {
                        i = j + len;
                        continue;
                    }
                    // If only a beginning of the second CSI, or nothing at all, follows the
                    // blanks, the hold starts at the first CSI so the whole unit is judged with
                    // the next chunk. Otherwise only the CSI goes and the blanks stay.
                    if (properPrefixAtEnd(j, csi)) {
                        hold = i;
                        break;
                    }
                }
                i += len;
                continue;
            }
        }
        // Any other byte is copied, including an ESC not followed by '['.
        out.append(c);
        ++i;
    }
    *removed = cut;
    *holdFrom = hold;
    return out;
}

} // namespace

class TestChunkCleaner : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each row is a sequence of chunks; the cleaned output is collected.
    void sequences_data()
    {
        // `pending` is the tail the cleaner still holds after the last chunk.
        QTest::addColumn<QList<QByteArray>>("chunks");
        QTest::addColumn<QByteArray>("out");
        QTest::addColumn<QByteArray>("pending");
        QTest::newRow("CSI cut after ESC")
            << QList<QByteArray>{"ab\x1b", "[0mcd"} << QByteArray("abcd") << QByteArray();
        QTest::newRow("CSI cut in its digits")
            << QList<QByteArray>{"ab\x1b[3", "9Dcd"} << QByteArray("abcd") << QByteArray();
        QTest::newRow("erase unit cut in its blanks")
            << QList<QByteArray>{"a\x1b[3D  ", " \x1b[3Db"} << QByteArray("ab") << QByteArray();
        QTest::newRow("erase unit cut in the second CSI")
            << QList<QByteArray>{"a\x1b[3D   \x1b[", "3Db"} << QByteArray("ab") << QByteArray();
        QTest::newRow("lone cursor move, text after its blanks")
            << QList<QByteArray>{"a\x1b[3D  ", "b"} << QByteArray("a  b") << QByteArray();
        QTest::newRow("blank-back cut")
            << QList<QByteArray>{"ab ", "\x1b[1Dc"} << QByteArray("abc") << QByteArray();
        // A trailing blank could begin a blank-back pair, so it is not output yet.
        QTest::newRow("trailing blank waits")
            << QList<QByteArray>{"ab "} << QByteArray("ab") << QByteArray(" ");
        QTest::newRow("overlong CSI is not held")
            << QList<QByteArray>{"a\x1b[" + QByteArray(40, '1')} << ("a" + QByteArray(40, '1'))
            << QByteArray();
        QTest::newRow("wide erase is a plain CSI")
            << QList<QByteArray>{"a\x1b[300D  \x1b[300Db"} << QByteArray("a  b") << QByteArray();
        // The literal is split so the hex escape stops after 1b; otherwise '7' and 'b' would be
        // read as further hex digits.
        QTest::newRow("ESC without [ kept") << QList<QByteArray>{"a\x1b"
                                                                 "7b"}
                                            << QByteArray("a\x1b"
                                                          "7b")
                                            << QByteArray();
        // A trailing start of the paging prompt is held, while the whole prompt passes through as
        // text.
        QTest::newRow("paging prompt start waits")
            << QList<QByteArray>{"row\r\n" + olt::test::zhPagingPrompt().left(12)}
            << QByteArray("row\r\n") << olt::test::zhPagingPrompt().left(12);
        QTest::newRow("whole paging prompt is not held")
            << QList<QByteArray>{"row\r\n" + olt::test::zhPagingPrompt()}
            << ("row\r\n" + olt::test::zhPagingPrompt()) << QByteArray();
        // Only the joined output of both feeds is checked here, not what was pending between them.
        QTest::newRow("dashes released by the next chunk")
            << QList<QByteArray>{"  ----", "----\r\n"} << QByteArray("  --------\r\n")
            << QByteArray();
    }
    void sequences()
    {
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(QByteArray, out);
        QFETCH(QByteArray, pending);
        // One cleaner serves all chunks, so a held tail is joined to the front of the next chunk.
        ChunkCleaner cleaner;
        QByteArray all;
        for (const QByteArray &c : chunks)
            all += cleaner.feed(c).bytes;
        QCOMPARE(all, out);
        QCOMPARE(cleaner.pending(), pending);
    }

    // Random mixes of text, blanks and the pieces of every sequence.
    void runsCleanAsBytesDo()
    {
        // The pieces include fragments of every sequence, so random joins both cut and rebuild
        // sequences. The 39 blanks can fill a width-39 erase.
        const QList<QByteArray> pieces{"a",
                                       "b",
                                       " ",
                                       "  ",
                                       "\x1b",
                                       "[",
                                       "1",
                                       "3",
                                       "9",
                                       "D",
                                       "m",
                                       "\a",
                                       QByteArray(1, '\0'),
                                       "\r\n",
                                       " \x1b[1D",
                                       "\x1b[3D",
                                       "\x1b[39D",
                                       QByteArray(39, ' '),
                                       "\xc8\xce"};
        // A fixed seed makes any failing input repeat on every run.
        QRandomGenerator random(20261212);
        for (int round = 0; round < 20000; ++round) {
            QByteArray data;
            // `bounded` excludes its upper bound, so each input has 1 to 13 pieces.
            const int count = random.bounded(1, 14);
            for (int k = 0; k < count; ++k)
                data += pieces.at(random.bounded(int(pieces.size())));
            bool removed = false, expectedRemoved = false;
            // Both offsets start at -1, so a path that failed to set one would show as a mismatch.
            qsizetype hold = -1, expectedHold = -1;
            const QByteArray out = ChunkCleaner::clean(data, &removed, &hold);
            const QByteArray expected = cleanByteByByte(data, &expectedRemoved, &expectedHold);
            // Percent encoding makes control bytes readable in the failure message.
            if (out != expected || removed != expectedRemoved || hold != expectedHold)
                QFAIL(qPrintable("differs on " + data.toPercentEncoding()));
        }
    }

    void removedFlag()
    {
        ChunkCleaner cleaner;
        QVERIFY(!cleaner.feed("plain\r\n").removed);
        // The literal is split because 'b' is a hex digit and would otherwise join the escape.
        // Dropping the BEL sets `removed`.
        QVERIFY(cleaner
                    .feed("a\x07"
                          "b")
                    .removed);
    }
};

QTEST_GUILESS_MAIN(TestChunkCleaner)
#include "tst_chunkcleaner.moc"
