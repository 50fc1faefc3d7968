/*
 * Qt test cases for the simulator's fault injection. Each one builds SimOptions, starts a
 * Simulator listening on a port and connects a SimClient that logs in like a console. It then
 * sends a command and checks the raw chunks or bytes the client received. The options cut output
 * inside given byte patterns, at fixed offsets or at seeded random points, pause between pieces,
 * or close the connection on a command or on demand. One test calls OutputPacer::splitPoints
 * directly without a socket, and the last runs a scenario twice to compare the output byte for
 * byte.
 */
#include "SimClient.h"

#include "sim/OutputPacer.h"
#include "sim/Simulator.h"
#include "support/TerminalBytes.h"
#include "support/WaitUntil.h"

#include <QtTest>

using olt::sim::OutputPacer;
using olt::sim::SimOptions;
using olt::sim::Simulator;
using olt::sim::test::SimClient;

class TestFaults : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void splitInsideTheConfigPrompt()
    {
        SimOptions options;
        options.splitInside = {QByteArrayLiteral("(config)#")};
        // The 150 ms pause between pieces gives the client time to read each piece as its own
        // chunk, which the assertions on chunk boundaries below rely on.
        options.pieceDelayMs = 150;
        Simulator sim(options);
        QVERIFY(sim.listen());
        SimClient client(sim.port());
        QVERIFY(client.loginLikeConsole());
        client.send(QByteArrayLiteral("display board 0\r\n"));
        QVERIFY(client.waitFor(QByteArrayLiteral("MA5680T(config)#")));
        const QList<QByteArray> chunks = client.chunksSinceSend();
        // The prompt is never whole in any chunk: the cut falls after "(con", so the last two
        // chunks are "...(con" and "fig)#".
        QVERIFY(chunks.size() >= 2);
        for (const QByteArray &c : chunks)
            QVERIFY2(!c.contains("(config)#"), c.constData());
        QVERIFY(chunks.at(chunks.size() - 2).endsWith("(con"));
        QCOMPARE(chunks.last(), QByteArrayLiteral("fig)#"));
    }

    void splitInsideThePagingPromptAndAGbkCharacter()
    {
        const QByteArray paging = olt::test::zhPagingPrompt();
        const QByteArray word = olt::base::toGbk(QStringLiteral("常"));
        SimOptions options;
        // Eight lines per page make the board listing stop at the paging prompt, so that prompt is
        // actually sent and can be cut.
        options.pageLines = 8;
        options.splitInside = {paging, word};
        options.pieceDelayMs = 100;
        Simulator sim(options);
        QVERIFY(sim.listen());
        SimClient client(sim.port());
        QVERIFY(client.loginLikeConsole());
        client.send(QByteArrayLiteral("display board 0\r\n"));
        QVERIFY(client.waitFor(paging));
        // Taken before "Q" is sent, so only the chunks of the first page are checked below.
        const QList<QByteArray> chunks = client.chunksSinceSend();
        // The pager writes nothing until it has its key: the page is all
        // that came before the answer to "Q".
        const qsizetype start = client.all().size() - client.since().size();
        client.send(QByteArrayLiteral("Q"));
        QVERIFY(client.waitFor(QByteArrayLiteral("MA5680T(config)#")));
        // The page ends at the first erase(39) sequence after start, so it holds only what arrived
        // before the reply to "Q".
        const QByteArray page =
            client.all().mid(start, client.all().indexOf(olt::test::erase(39), start) - start);
        bool insideGbk = false;
        for (const QByteArray &c : chunks) {
            QVERIFY(!c.contains(paging));
            // "常" cut after its first byte: a chunk ends with a lead byte alone
            if (c.endsWith(word.left(1)) && !c.endsWith(word))
                insideGbk = true;
        }
        QVERIFY(insideGbk);
        QVERIFY(page.endsWith(paging));
    }

    void randomSplitsAreDeterministic()
    {
        SimOptions options;
        options.randomSplitSeed = 42;
        options.randomMaxPiece = 7;
        const QByteArray bytes(200, 'x');
        // Each call gets its own state variable that starts at the seed, so both calls begin from
        // the same point.
        quint32 a = options.randomSplitSeed, b = options.randomSplitSeed;
        const QList<int> first = OutputPacer::splitPoints(bytes, options, a);
        QCOMPARE(OutputPacer::splitPoints(bytes, options, b), first);
        // With pieces of at most 7 bytes, 200 bytes need at least 200 / 7 = 28 points, and each
        // gap from the previous point, or from 0, must be at most 7.
        QVERIFY(first.size() >= 200 / 7);
        for (int i = 0; i < first.size(); ++i)
            QVERIFY(first[i] - (i ? first[i - 1] : 0) <= 7);
        options.randomSplitSeed = 43;
        quint32 c = 43;
        // A different seed must give a different set of cut points for the same bytes.
        QVERIFY(OutputPacer::splitPoints(bytes, options, c) != first);
    }

    void randomSplitsStillDeliverEveryByte()
    {
        SimOptions options;
        options.randomSplitSeed = 7;
        options.randomMaxPiece = 40;
        options.pieceDelayMs = 1;
        Simulator sim(options);
        QVERIFY(sim.listen());
        SimClient client(sim.port());
        QVERIFY(client.loginLikeConsole());
        // With pieces of at most 40 bytes the listing arrives in more than five chunks, yet the
        // reply must still hold the full row text.
        const QString reply = client.command(QStringLiteral("display board 0\r\n"));
        QVERIFY(reply.contains(QStringLiteral("H801GICF   正常")));
        QVERIFY(client.chunksSinceSend().size() > 5);
    }

    void splitAtFixedOffsetsWithDelay()
    {
        SimOptions options;
        // One cut at offset 3, so the echo of "config" arrives as "con" first.
        options.splitAt = {3};
        options.pieceDelayMs = 150;
        Simulator sim(options);
        QVERIFY(sim.listen());
        SimClient client(sim.port());
        QVERIFY(client.loginLikeConsole());
        client.send(QByteArrayLiteral("config\r\n"));
        QVERIFY(client.waitFor(QByteArrayLiteral("MA5680T(config)#")));
        QCOMPARE(client.chunksSinceSend().first(), QByteArrayLiteral("con"));
    }

    void dropInTheMiddleOfAReply()
    {
        SimOptions options;
        // The connection closes during the reply to display board: the echo reaches the client but
        // the prompt after it never does.
        options.dropOnCommand = QStringLiteral("display board");
        Simulator sim(options);
        QVERIFY(sim.listen());
        SimClient client(sim.port());
        QVERIFY(client.loginLikeConsole());
        client.send(QByteArrayLiteral("display board 0\r\n"));
        QVERIFY(client.waitClosed());
        QVERIFY(client.since().contains("display board 0"));
        QVERIFY(!client.since().contains("MA5680T(config)#"));
    }

    void dropOnDemand()
    {
        Simulator sim;
        QVERIFY(sim.listen());
        SimClient client(sim.port());
        QVERIFY(client.loginLikeConsole());
        // The server closes the connection without any command, and the client must see its socket
        // close.
        sim.dropConnections();
        QVERIFY(client.waitClosed());
    }

    void sameInputSameBytes()
    {
        QByteArray runs[2];
        // Each pass uses a fresh Simulator and client, so the two runs share no state.
        for (QByteArray &out : runs) {
            SimOptions options;
            options.scenario = QStringLiteral("demo");
            Simulator sim(options);
            QVERIFY(sim.listen());
            SimClient client(sim.port());
            QVERIFY(client.loginLikeConsole());
            client.send(QStringLiteral("display ont autofind all\r\ndisplay ont info 0 "
                                       "all\r\ndisplay current-configuration\r\n"));
            // The third reply has come when, after its own echo, the output
            // has stopped at a prompt or at its first page; the second reply's
            // prompt may already end the output before the third one starts.
            const auto thirdReplyStopped = [&client] {
                const QByteArray all = client.all();
                const qsizetype echo = all.lastIndexOf("display current-configuration");
                if (echo < 0)
                    return false;
                const QByteArray reply = all.mid(echo);
                return reply.endsWith("MA5680T(config)#") ||
                       reply.endsWith(olt::test::zhPagingPrompt());
            };
            // Waits until the device has logged the third command and its reply has stopped, so
            // both runs are captured at the same point.
            OLT_TRY_VERIFY(sim.device().commandLog().constLast() ==
                               QStringLiteral("display current-configuration") &&
                           thirdReplyStopped());
            out = client.all();
        }
        QCOMPARE(runs[0], runs[1]);
    }
};

QTEST_GUILESS_MAIN(TestFaults)
#include "tst_faults.moc"
