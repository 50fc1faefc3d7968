/*
 * Checks ConsoleText by appending pieces and comparing everything read back against a plain
 * QString that holds the same text. Each appends row feeds its pieces through append() and passes
 * the result, with the string it should equal, to compare(). compare() checks sizes, lines,
 * offsets, the longest line, single characters and slices across each kBlock boundary. Other slots
 * cover append()'s return value, clear() and keepTail(). Each keepTail row gives a cap and how
 * many leading characters must go; what remains must still read correctly and keep growing at its
 * end.
 */
#include "base/ConsoleText.h"

#include <QTest>

using olt::base::ConsoleText;

namespace {

constexpr qsizetype kBlock = ConsoleText::kBlockChars;

// Lines of `width` characters and a line break each, numbered so that no two
// are alike, up to `size` characters; the last line may be cut short.
QString numberedLines(qsizetype size, int width, const QString &filler = QStringLiteral("x"))
{
    QString text;
    for (int n = 0; text.size() < size; ++n) {
        QString line = QString::number(n) + QLatin1Char(' ');
        while (line.size() < width - 1)
            line += filler;
        // A two-character filler can push a line past width - 1, so left() cuts it to length
        // before the break is added.
        text += line.left(width - 1) + QLatin1Char('\n');
    }
    text.truncate(size);
    return text;
}

// Everything the console pane reads of its text, against the plain string.
void compare(const ConsoleText &text, const QString &expected)
{
    QCOMPARE(text.size(), expected.size());
    // characterCount is expected to be one above size, counting a closing paragraph.
    QCOMPARE(text.characterCount(), expected.size() + 1);
    QCOMPARE(text.toPlainText(), expected);
    QCOMPARE(text.endsWithLineBreak(), expected.endsWith(QLatin1Char('\n')));
    // Splitting on the break gives one more entry than there are breaks, so text ending in a break
    // is expected to report an empty last line.
    const QStringList lines = expected.split(QLatin1Char('\n'));
    QCOMPARE(text.lineCount(), lines.size());
    qsizetype start = 0;
    int longest = 0;
    for (int i = 0; i < lines.size(); ++i) {
        QCOMPARE(text.line(i), lines.at(i));
        QCOMPARE(text.lineStart(i), start);
        QCOMPARE(text.lineEnd(i), start + lines.at(i).size());
        // The strict comparison keeps the earliest of equally long lines, so longestLine is
        // expected to pick the first on ties.
        if (lines.at(i).size() > lines.at(longest).size())
            longest = i;
        // The + 1 steps over the break, so the next lineStart is one past the previous lineEnd.
        start += lines.at(i).size() + 1;
    }
    QCOMPARE(text.longestLine(), longest);
    // Indexes outside 0 to lineCount - 1 are expected to give an empty string.
    QCOMPARE(text.line(-1), QString());
    QCOMPARE(text.line(text.lineCount()), QString());
    // Characters one by one and pieces that cross block edges.
    for (qsizetype i = 0; i < expected.size(); i += 1 + i / 97)
        QCOMPARE(text.at(i), expected.at(i));
    // Each window spans 300 characters either side of a multiple of kBlock, clamped at both ends
    // of the text, so every block seam is read through one mid() call.
    for (qsizetype edge = kBlock; edge < expected.size(); edge += kBlock) {
        const qsizetype from = qMax<qsizetype>(0, edge - 300);
        const qsizetype count = qMin<qsizetype>(600, expected.size() - from);
        QCOMPARE(text.mid(from, count), expected.mid(from, count));
    }
}

} // namespace

class TestConsoleText : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void appends_data()
    {
        QTest::addColumn<QStringList>("pieces");
        QTest::addColumn<QString>("expected");
        // Each row gives the pieces appended in order and the plain text they must add up to, with
        // every CR LF read back as a lone line break.
        QTest::newRow("CR LF ends a line")
            << QStringList{"one\r\ntwo\r\n"} << QStringLiteral("one\ntwo\n");
        QTest::newRow("LF alone ends a line")
            << QStringList{"one\ntwo"} << QStringLiteral("one\ntwo");
        // A CR not followed by LF is expected to vanish, even when it ends one append and the next
        // append starts with another CR.
        QTest::newRow("a CR of its own is dropped")
            << QStringList{"ab\rcd\r", "\ref"} << QStringLiteral("abcdef");
        // The CR ending the first piece must be held until the next append shows whether an LF
        // follows it.
        QTest::newRow("CR LF cut between two appends")
            << QStringList{"one\r", "\ntwo"} << QStringLiteral("one\ntwo");
        QTest::newRow("a line continued by the next append")
            << QStringList{"li", "ne", "\r\n", "next"} << QStringLiteral("line\nnext");
        QTest::newRow("empty lines") << QStringList{"\r\n\r\n", "\n"} << QStringLiteral("\n\n\n");
        QTest::newRow("Chinese among ASCII")
            << QStringList{QStringLiteral("  框/槽/端口 0/1/0\r\n  激活  正常\r\n")}
            << QStringLiteral("  框/槽/端口 0/1/0\n  激活  正常\n");
        const QString nul(QChar(0));
        QTest::newRow("Latin-1, NUL and a surrogate pair")
            << QStringList{QStringLiteral("é") + nul + QStringLiteral("ü\r\n"),
                           QStringLiteral("😀 smile")}
            << QStringLiteral("é") + nul + QStringLiteral("ü\n😀 smile");

        // Across block edges: one append, many small ones, and a line longer
        // than a block.
        const QString lines = numberedLines(2 * kBlock + 500, 77);
        // About two and a half blocks of 77-character lines, sent as one append with every break
        // turned into CR LF, so the stored text is shorter than what was sent.
        QTest::newRow("lines across block edges, one append")
            << QStringList{QString(lines).replace(QLatin1Char('\n'), QStringLiteral("\r\n"))}
            << lines;
        // The same text, LF only, in 1000-character pieces, so appends end at points unrelated to
        // line or block edges.
        QStringList small;
        for (qsizetype at = 0; at < lines.size(); at += 1000)
            small << lines.mid(at, 1000);
        QTest::newRow("lines across block edges, 1000 at a time") << small << lines;
        const QString longLine = QString(kBlock + 10, QLatin1Char('a')) + QStringLiteral("\nb");
        QTest::newRow("a line longer than a block") << QStringList{longLine} << longLine;
        // kBlock - 1 letters put the break at offset kBlock - 1, the last slot of the first block,
        // so the next line starts the second block.
        const QString edgeBreak = QString(kBlock - 1, QLatin1Char('a')) + QStringLiteral("\nb\n");
        QTest::newRow("a line break last in its block")
            << QStringList{QString(edgeBreak).replace(QLatin1Char('\n'), QStringLiteral("\r\n"))}
            << edgeBreak;

        // A block mostly of characters past Latin-1 is kept as UTF-16, the
        // next block starts narrow again.
        const QString chinese = numberedLines(kBlock + kBlock / 2, 40, QStringLiteral("激活"));
        // The ASCII piece is appended after one and a half blocks of Chinese, so it begins partway
        // through a block whose first half is wide.
        QTest::newRow("a block mostly Chinese, then ASCII")
            << QStringList{chinese, lines.left(3000)} << chinese + lines.left(3000);
        // Just under half a block of one character past Latin-1, followed in the same string by
        // 9000 ASCII characters, so a block changes kind within a single append.
        const QString turning = QString(kBlock / 2 - 5, QChar(0x6fc0)) + lines.left(9000);
        QTest::newRow("a block that turns wide in one append") << QStringList{turning} << turning;
    }
    void appends()
    {
        QFETCH(QStringList, pieces);
        QFETCH(QString, expected);
        ConsoleText text;
        for (const QString &piece : pieces)
            text.append(piece);
        compare(text, expected);
    }

    void appendTellsWhetherTextWasAdded()
    {
        ConsoleText text;
        // An empty append and one made only of lone CRs are expected to report false and leave a
        // single empty line.
        QVERIFY(!text.append(QString()));
        QVERIFY(!text.append(QStringLiteral("\r\r")));
        QCOMPARE(text.lineCount(), 1);
        // The two earlier CRs leave no trace: this CR LF gives exactly one break and a second
        // line.
        QVERIFY(text.append(QStringLiteral("\r\n")));
        QCOMPARE(text.lineCount(), 2);
    }

    void clearStartsAnew()
    {
        ConsoleText text;
        text.append(numberedLines(kBlock + 100, 60));
        // After more than a block, clear() must leave what a new object holds: empty text with one
        // empty line.
        text.clear();
        compare(text, QString());
        text.append(QStringLiteral("again\r\n"));
        compare(text, QStringLiteral("again\n"));
    }

    void keepTail_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<qsizetype>("cap");
        QTest::addColumn<qsizetype>("cut");
        const QString short100 = numberedLines(100, 10);
        // short100 is ten lines of ten characters; its characterCount of 101 equals the cap, so
        // nothing is cut and keepTail returns 0.
        QTest::newRow("within the cap nothing goes") << short100 << qsizetype(101) << qsizetype(0);
        // The cap counts a closing paragraph, as a text document does.
        QTest::newRow("one over the cap takes the only block")
            << short100 << qsizetype(100) << qsizetype(100);
        const QString three = numberedLines(3 * kBlock, 77);
        // With 3 * kBlock + 1 counted against a cap of 2 * kBlock, dropping one block leaves 2 *
        // kBlock + 1, still above three quarters of the cap, so two blocks go.
        QTest::newRow("whole blocks down to three quarters of the cap")
            << three << 2 * kBlock << 2 * kBlock;
        // Three quarters of 3 * kBlock - 100 is above the 2 * kBlock + 1 left after one block, so
        // a single block is enough.
        QTest::newRow("one block is enough") << three << 3 * kBlock - 100 << kBlock;
        const QString twoAndHalf = numberedLines(2 * kBlock + kBlock / 2, 50);
        // Three quarters of 1000 is 750, which no whole-block remainder meets, so all the text
        // goes, including the half block at the end.
        QTest::newRow("a cap under a block takes everything")
            << twoAndHalf << qsizetype(1000) << twoAndHalf.size();
        // After one block, 1.5 * kBlock + 1 still exceeds three quarters of 2 * kBlock, so two
        // blocks go and the cut lands at an offset that is not a line start.
        QTest::newRow("the cut falls inside a line, whose rest stays first")
            << twoAndHalf << 2 * kBlock << 2 * kBlock;
        const QString chinese = numberedLines(3 * kBlock, 40, QStringLiteral("激活"));
        QTest::newRow("blocks kept as UTF-16") << chinese << 2 * kBlock << 2 * kBlock;
    }
    void keepTail()
    {
        QFETCH(QString, before);
        QFETCH(qsizetype, cap);
        QFETCH(qsizetype, cut);
        ConsoleText text;
        text.append(before);
        // keepTail returns how many leading characters it removed; compare then checks the rest as
        // if it had always been the whole text.
        QCOMPARE(text.keepTail(cap), cut);
        compare(text, before.mid(cut));
        // cap / 4 * 3 is integer arithmetic, so a cap of 100 gives 75; the bound is only checked
        // when something was cut.
        if (cut > 0)
            QVERIFY(text.characterCount() <= cap / 4 * 3);
        // What stays keeps growing at its end.
        text.append(QStringLiteral("tail\r\n"));
        // compare counts line starts from 0, so offsets after this append must be measured from
        // the new start.
        compare(text, before.mid(cut) + QStringLiteral("tail\n"));
    }
};

QTEST_GUILESS_MAIN(TestConsoleText)
#include "tst_consoletext.moc"
