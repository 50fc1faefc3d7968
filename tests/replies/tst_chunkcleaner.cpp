#include "replies/ChunkCleaner.h"

#include <QTest>

using olt::replies::ChunkCleaner;

class TestChunkCleaner : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each row is a sequence of chunks; the cleaned output is collected.
    void sequences_data()
    {
        QTest::addColumn<QList<QByteArray>>("chunks");
        QTest::addColumn<QByteArray>("out");
        QTest::addColumn<QByteArray>("pending");
        QTest::newRow("CSI cut after ESC") << QList<QByteArray>{"ab\x1b", "[0mcd"} << QByteArray("abcd") << QByteArray();
        QTest::newRow("CSI cut in its digits") << QList<QByteArray>{"ab\x1b[3", "9Dcd"} << QByteArray("abcd") << QByteArray();
        QTest::newRow("erase unit cut in its blanks")
            << QList<QByteArray>{"a\x1b[3D  ", " \x1b[3Db"} << QByteArray("ab") << QByteArray();
        QTest::newRow("erase unit cut in the second CSI")
            << QList<QByteArray>{"a\x1b[3D   \x1b[", "3Db"} << QByteArray("ab") << QByteArray();
        QTest::newRow("lone cursor move, text after its blanks")
            << QList<QByteArray>{"a\x1b[3D  ", "b"} << QByteArray("a  b") << QByteArray();
        QTest::newRow("blank-back cut") << QList<QByteArray>{"ab ", "\x1b[1Dc"} << QByteArray("abc") << QByteArray();
        QTest::newRow("trailing blank waits") << QList<QByteArray>{"ab "} << QByteArray("ab") << QByteArray(" ");
        QTest::newRow("overlong CSI is not held")
            << QList<QByteArray>{"a\x1b[" + QByteArray(40, '1')} << ("a" + QByteArray(40, '1')) << QByteArray();
        QTest::newRow("wide erase is a plain CSI")
            << QList<QByteArray>{"a\x1b[300D  \x1b[300Db"} << QByteArray("a  b") << QByteArray();
        QTest::newRow("ESC without [ kept") << QList<QByteArray>{"a\x1b" "7b"} << QByteArray("a\x1b" "7b") << QByteArray();
        QTest::newRow("paging prompt start waits")
            << QList<QByteArray>{"row\r\n" + ChunkCleaner::pagingPrompt().left(12)} << QByteArray("row\r\n")
            << ChunkCleaner::pagingPrompt().left(12);
        QTest::newRow("whole paging prompt is not held")
            << QList<QByteArray>{"row\r\n" + ChunkCleaner::pagingPrompt()} << ("row\r\n" + ChunkCleaner::pagingPrompt())
            << QByteArray();
        QTest::newRow("dashes released by the next chunk")
            << QList<QByteArray>{"  ----", "----\r\n"} << QByteArray("  --------\r\n") << QByteArray();
    }
    void sequences()
    {
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(QByteArray, out);
        QFETCH(QByteArray, pending);
        ChunkCleaner cleaner;
        QByteArray all;
        for (const QByteArray &c : chunks)
            all += cleaner.feed(c).bytes;
        QCOMPARE(all, out);
        QCOMPARE(cleaner.pending(), pending);
    }

    void removedFlag()
    {
        ChunkCleaner cleaner;
        QVERIFY(!cleaner.feed("plain\r\n").removed);
        QVERIFY(cleaner.feed("a\x07" "b").removed);
    }
};

QTEST_GUILESS_MAIN(TestChunkCleaner)
#include "tst_chunkcleaner.moc"
