// The GBK conversions take a table path for regular text; whatever they
// return must be what the library converter returns for the same bytes.
#include "base/Gbk.h"
#include "support/TerminalBytes.h"

#include <QRandomGenerator>
#include <QStringDecoder>
#include <QTest>

#ifdef Q_OS_WIN
#include <qt_windows.h>

#include <string>
#endif

using namespace olt::base;

namespace {

// Reference decoding of a whole byte run, against which the program's fromGbk and GbkStreamDecoder
// are compared.
QString converter(QByteArrayView bytes)
{
#ifdef Q_OS_WIN
    // There the program's converter is Windows' code page 936.
    const int n = MultiByteToWideChar(936, 0, bytes.data(), int(bytes.size()), nullptr, 0);
    // The first call, with no output buffer, only returns the length needed; the second fills a
    // buffer of that size.
    std::wstring out(std::size_t(n), L'\0');
    MultiByteToWideChar(936, 0, bytes.data(), int(bytes.size()), out.data(), n);
    return QString::fromWCharArray(out.data(), n);
#else
    // Stateless, so each call decodes its bytes alone, with nothing carried over from an earlier
    // call.
    QStringDecoder d("GBK", QStringDecoder::Flag::Stateless);
    return d.decode(bytes);
#endif
}

// Random bytes of the kinds replies carry, and the kinds they should not.
QByteArray randomStream(QRandomGenerator &rng, bool regularOnly)
{
    // Built once and sliced by the cases below.
    static const QByteArray chinese =
        toGbk(QStringLiteral("激活在线正常匹配否框/槽/端口序列码已经存在"));
    QByteArray out;
    // From 1 to 39 parts. A regular stream draws only cases 0 to 2, while the full mix adds cases
    // 3 to 6.
    const int parts = rng.bounded(1, 40);
    for (int p = 0; p < parts; ++p) {
        switch (rng.bounded(regularOnly ? 3 : 7)) {
        case 0:
            // A prefix of 1 to 35 bytes of an ASCII table row.
            out += QByteArray("  0/ 1/0    12  4857544300000001  ").left(rng.bounded(1, 36));
            break;
        case 1:
            out += "\r\n";
            break;
        case 2: {
            // An even offset and an even length of 2 to 8 bytes; mid() returns fewer bytes when
            // the slice runs past the end.
            const int at = 2 * rng.bounded(int(chinese.size() / 2));
            out += chinese.mid(at, 2 * rng.bounded(1, 5));
            break;
        }
        case 3: // any pair, assigned or not
            // A lead byte from 0x81 to 0xFE and any trail byte from 0x00 to 0xFF, since bounded()
            // excludes its upper limit.
            out += char(rng.bounded(0x81, 0xFF));
            out += char(rng.bounded(0x00, 0x100));
            break;
        case 4:
            out += char(rng.bounded(2) ? 0x80 : 0xFF);
            break;
        case 5: // a lead byte alone before ASCII
            out += char(rng.bounded(0x81, 0xFF));
            out += "x";
            break;
        default:
            // Case 6: any byte at all.
            out += char(rng.bounded(0x00, 0x100));
            break;
        }
    }
    return out;
}

} // namespace

class TestGbk : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void gbkRoundTripsThePagingPrompt()
    {
        const QString prompt = QStringLiteral("---- 任意键继续显示 ( 'Q' 键退出 ) ----");
        const QByteArray bytes = toGbk(prompt);
        // The 19 ASCII characters give 19 bytes and the 10 Chinese characters give 20, 39 in all.
        QCOMPARE(bytes.size(), 39);
        QCOMPARE(bytes, olt::test::zhPagingPrompt());
        QCOMPARE(fromGbk(bytes), prompt);
        QCOMPARE(toGbk(QStringLiteral("真")), QByteArray("\xD5\xE6"));
        GbkStreamDecoder d;
        const QByteArray two = toGbk(QStringLiteral("序列码已经存在"));
        QString out;
        // Fed one byte at a time, the decoder must hold each lead byte until its trail arrives and
        // still give the whole text.
        for (char c : two)
            out += d.decode(QByteArrayView(&c, 1));
        QCOMPARE(out, QStringLiteral("序列码已经存在"));
    }

    void everyTwoByteSequenceDecodesAsTheConverterDoes()
    {
        // Every lead from 0x80 to 0xFF with every trail byte, 32768 pairs. Each pair is checked
        // between ASCII letters, alone, and as the last two bytes after a letter.
        for (int lead = 0x80; lead <= 0xFF; ++lead) {
            for (int trail = 0; trail <= 0xFF; ++trail) {
                const char pair[] = {'a', char(lead), char(trail), 'b'};
                for (QByteArrayView bytes : {QByteArrayView(pair, 4), QByteArrayView(pair + 1, 2),
                                             QByteArrayView(pair, 3)}) {
                    // fromGbk must match the reference for each view, including unassigned pairs
                    // and pairs cut off at the end.
                    if (fromGbk(bytes) != converter(bytes))
                        QFAIL(
                            qPrintable(QStringLiteral("differs for %1")
                                           .arg(QString::fromLatin1(bytes.toByteArray().toHex()))));
                }
            }
        }
    }

    void streamsCutAnywhereDecodeAsTheConverterDoes_data()
    {
        QTest::addColumn<bool>("regularOnly");
        QTest::newRow("regular text") << true;
        QTest::newRow("with stray and unassigned bytes") << false;
    }

    void streamsCutAnywhereDecodeAsTheConverterDoes()
    {
        QFETCH(bool, regularOnly);
        // Fixed seeds keep the 2000 streams of each row the same on every run.
        QRandomGenerator rng(regularOnly ? 7 : 11);
        for (int round = 0; round < 2000; ++round) {
            const QByteArray stream = randomStream(rng, regularOnly);
            // The whole stream decoded at once must match before it is cut into pieces.
            QCOMPARE(fromGbk(stream), converter(stream));

#ifdef Q_OS_WIN
            // Code page 936 keeps no state between calls to compare with:
            // the pieces, joined, are what the whole stream gives (a line
            // break after it lets out a lead byte held at its end).
            GbkStreamDecoder pieces;
            QString joined;
            for (qsizetype at = 0; at < stream.size();) {
                // Pieces of 1 to 11 bytes, the last one clamped to what remains.
                const qsizetype len = qMin<qsizetype>(rng.bounded(1, 12), stream.size() - at);
                joined += pieces.decode(QByteArrayView(stream).sliced(at, len));
                at += len;
            }
            joined += pieces.decode("\r\n");
            QCOMPARE(joined, converter(stream + "\r\n"));
            // On Windows the comparison with QStringDecoder below is skipped.
            continue;
#endif
            GbkStreamDecoder ours;
            // Unlike converter(), this decoder keeps state between calls, so it serves as the
            // piece-by-piece reference.
            QStringDecoder theirs("GBK");
            QString oursAll;
            QString theirsAll;
            for (qsizetype at = 0; at < stream.size();) {
                const qsizetype len = qMin<qsizetype>(rng.bounded(1, 12), stream.size() - at);
                const QByteArrayView piece = QByteArrayView(stream).sliced(at, len);
                const QString a = ours.decode(piece);
                const QString b = theirs.decode(piece);
                // Regular text comes out piece by piece exactly as before.
                if (regularOnly)
                    QCOMPARE(a, b);
                oursAll += a;
                theirsAll += b;
                at += len;
            }
            // With stray bytes the output may be split across pieces differently, so only the
            // joined totals must match.
            QCOMPARE(oursAll, theirsAll);
        }
    }

    // The first character whose GBK bytes do not come back as itself: what
    // the OLT would get is not what the operator reads.
    void firstCharacterGbkCannotCarry_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("first");
        QTest::newRow("Chinese and ASCII, a question mark among them")
            << QStringLiteral("ont modify 0 5 desc \"客厅 3号?\"\r\n") << QString();
        QTest::newRow("emoji, two UTF-16 units")
            << QStringLiteral("desc 客厅😀 한") << QStringLiteral("😀");
        QTest::newRow("hangul") << QStringLiteral("desc 한국") << QStringLiteral("한");
        QTest::newRow("a lone surrogate")
            << QStringLiteral("a") + QChar(0xD83D) + u'b' << QString(QChar(0xD83D));
    }

    void firstCharacterGbkCannotCarry()
    {
        QFETCH(QString, text);
        QFETCH(QString, first);
        QCOMPARE(firstNonGbkCharacter(text), first);
        // An empty result must coincide exactly with the text surviving the trip to GBK and back.
        QCOMPARE(first.isEmpty(), fromGbk(toGbk(text)) == text);
    }

    void resetDropsAHeldLeadByte()
    {
        GbkStreamDecoder d;
        const QByteArray zhen = toGbk(QStringLiteral("真"));
        // A lead byte alone gives nothing yet; reset() must discard it so that "ab" is not joined
        // to it.
        QCOMPARE(d.decode(zhen.left(1)), QString());
        d.reset();
        QCOMPARE(d.decode("ab"), QStringLiteral("ab"));
        QCOMPARE(d.decode(zhen.left(1)), QString());
        // Held again, the lead byte joins the trail in the next call, and the letter after it
        // follows.
        QCOMPARE(d.decode(zhen.mid(1) + "c"), QStringLiteral("真c"));
    }
};

QTEST_GUILESS_MAIN(TestGbk)
#include "tst_gbk.moc"
