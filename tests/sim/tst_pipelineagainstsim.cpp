// The console's reply pipeline fed by the simulated CLI in-process, with the
// simulator's writes cut into chunks in the ways a network may deliver them.

#include "base/Gbk.h"
#include "base/PasswordCodec.h"
#include "provisioning/RegistrationState.h"
#include "replies/ResponseDispatcher.h"
#include "sim/CliSession.h"
#include "sim/Device.h"
#include "sim/Scenario.h"
#include "support/RecordingReplyTargets.h"
#include "support/TestContext.h"

#include <QRandomGenerator>
#include <QTest>

#include <functional>
#include <memory>

using namespace olt;

namespace {

using Splitter = std::function<QList<QByteArray>(const QByteArray &)>;

// The pipeline's sends go straight into the simulated CLI; what the CLI
// writes is queued and handed to the pipeline in pieces.
struct Loop : base::IChannel
{
    // The simulated device, filled from the demo scenario in the constructor and read by the tests
    // to build expected rows.
    sim::Device device;
    // Shared by the session and by the login settings written below, so the pipeline logs in with
    // the simulator's own credentials.
    sim::SimOptions options;
    // Created by login(), so send(), command() and pump() need login() called first.
    std::unique_ptr<sim::CliSession> session;
    // CLI writes waiting for pump(), appended by the sink's write callback.
    QList<QByteArray> writes;
    // Hands each write over whole by default; tests replace it to cut writes into pieces.
    Splitter splitter = [](const QByteArray &w) { return QList<QByteArray>{w}; };

    test::TestContext t;
    test::RecordingReplyTargets targets;
    test::RecordingFollowUps followUps;
    test::RecordingConnector connector;
    provisioning::RegistrationState state;
    // The reply pipeline under test: it sends through this Loop as its channel and reports into
    // targets, followUps and connector.
    std::unique_ptr<replies::ResponseDispatcher> pipeline;
    // Every script the pipeline sent, in order.
    QStringList sent;

    explicit Loop(int perPort = 0)
    {
        QList<sim::Scenario::TimedAutofind> later;
        QString error;
        // A scenario that fails to load ends the whole run, as no test can go on without a device.
        if (!sim::Scenario::load(QStringLiteral("demo"), device, later, &error))
            qFatal("demo scenario: %s", qPrintable(error));
        // fillFrame adds perPort ONTs on each port for the long-listing tests; 0 keeps just the
        // demo scenario.
        if (perPort > 0)
            sim::Scenario::fillFrame(device, perPort);
        // With 60 lines per page long listings page, so the pipeline has to answer the paging
        // prompt.
        options.pageLines = 60;
        // The stored user and encoded password match the session's options, so the pipeline's
        // login script is accepted.
        t.settings.write(QStringLiteral("OLT"), QStringLiteral("帐号"), options.user);
        t.settings.write(QStringLiteral("OLT"), QStringLiteral("密码"),
                         base::password::encode(options.password));
        targets.m_state = &state;
        // targets is passed twice and fills two of the dispatcher's roles.
        pipeline = std::make_unique<replies::ResponseDispatcher>(
            t.settings, t.questions, *this, connector, targets, followUps, targets);
    }

    bool send(const QString &script) override
    {
        sent << script;
        // The script is encoded to GBK before the session parses it; any reply the session writes
        // is queued until pump() runs.
        session->receive(base::toGbk(script));
        return true;
    }

    void pump()
    {
        // The loop re-checks the queue instead of walking a snapshot, because onChunk can send a
        // script (a paging answer, say) whose reply is appended to writes during this loop.
        while (!writes.isEmpty()) {
            const QByteArray write = writes.takeFirst();
            for (const QByteArray &piece : splitter(write))
                pipeline->onChunk(piece);
        }
    }

    void login()
    {
        sim::CliSession::Sink sink;
        // The bool argument is ignored; every write is queued as bytes.
        sink.write = [this](const QByteArray &bytes, bool) { writes.append(bytes); };
        // Pauses, closes and aborts do nothing, so the session never delays or ends the in-process
        // loop.
        sink.pause = [](int) {};
        sink.close = [] {};
        sink.abort = [] {};
        session = std::make_unique<sim::CliSession>(device, options, sink);
        // start() writes the user-name prompt; pump() lets the pipeline answer with its login
        // script and keeps going until the session stops writing.
        session->start();
        pump();
    }

    void command(const QString &line)
    {
        // CR LF is appended, so a line that already ends in CR LF sends an extra empty line.
        send(line + QStringLiteral("\r\n"));
        pump();
    }
};

// Cuts every write holding the prompt inside the prompt, after `at` bytes of it.
Splitter cutPromptAfter(int at)
{
    // Only the first '(config)#' in a write is cut; with at = 3 the pieces end in '(co' and start
    // with 'nfig)#'.
    return [at](const QByteArray &w) {
        const qsizetype p = w.indexOf("(config)#");
        if (p < 0)
            return QList<QByteArray>{w};
        return QList<QByteArray>{w.left(p + at), w.mid(p + at)};
    };
}

Splitter randomPieces(quint32 seed, int maxPiece)
{
    // The generator is shared so successive writes continue one sequence, and a given seed always
    // gives the same cuts.
    auto rng = std::make_shared<QRandomGenerator>(seed);
    return [rng, maxPiece](const QByteArray &w) {
        QList<QByteArray> out;
        for (qsizetype at = 0; at < w.size();) {
            // bounded's upper end is exclusive, so pieces are 1 to maxPiece bytes long; mid clips
            // the last piece at the end of the write.
            const qsizetype n = rng->bounded(1, maxPiece + 1);
            out << w.mid(at, n);
            at += n;
        }
        return out;
    };
}

// One 'frame/slot/port id identity' line per ONT in device order; -1 for slot or port means no
// filter on it.
QStringList expectedRows(const sim::Device &device, int slot = -1, int port = -1)
{
    QStringList out;
    for (const sim::SimOnt &o : device.onts()) {
        if ((slot >= 0 && o.slot != slot) || (port >= 0 && o.port != port))
            continue;
        out << QStringLiteral("%1/%2/%3 %4 %5")
                   .arg(o.frame)
                   .arg(o.slot)
                   .arg(o.port)
                   .arg(o.id)
                   .arg(o.identity());
    }
    return out;
}

// Same format as expectedRows, so the two lists compare directly.
QStringList gridRows(const QList<replies::OntRow> &rows)
{
    QStringList out;
    for (const auto &r : rows)
        out << r.fsp + QLatin1Char(' ') + r.ontId + QLatin1Char(' ') + r.serial;
    return out;
}

} // namespace

class TestPipelineAgainstSim : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void logsInToChineseConfigurationMode()
    {
        Loop loop;
        loop.login();
        // The whole login goes out as one script.
        QCOMPARE(loop.sent.size(), 1);
        QVERIFY(loop.sent.first().startsWith(QStringLiteral("root\r\nadmin123\r\nQ\r\n")));
        QVERIFY(loop.session->isChinese());
        QVERIFY(loop.targets.m_console.endsWith(QStringLiteral("(config)#")));
        // Once the configuration prompt has arrived, no reply is left pending.
        QVERIFY(!loop.pipeline->replyPending());
    }

    // A prompt cut anywhere completes its reply when its last byte arrives,
    // and the next reply is dispatched on its own.
    void promptCutAtEveryPosition()
    {
        // at runs 1 to 8, cutting after each byte of the 9-byte '(config)#' except the last, where
        // the prompt would arrive whole.
        for (int at = 1; at < 9; ++at) {
            Loop loop;
            loop.splitter = cutPromptAfter(at);
            loop.login();
            // The list fields name the port 0/1/0 that the command below lists.
            loop.targets.m_fields.listFrame = QStringLiteral("0");
            loop.targets.m_fields.listSlot = QStringLiteral("1");
            loop.targets.m_fields.listPort = QStringLiteral("0");

            loop.command(QStringLiteral("display ont info 0 1 0 all"));
            QCOMPARE(gridRows(loop.targets.m_ontList), expectedRows(loop.device, 1, 0));
            QVERIFY(!loop.pipeline->replyPending());

            loop.command(QStringLiteral("display board 0"));
            QCOMPARE(loop.targets.m_boards.size(), loop.device.boards().size());
            // The row count stays as it was: the board reply must not dispatch the earlier listing
            // again.
            QCOMPARE(loop.targets.m_ontList.size(), 2); // not dispatched a second time

            // The extra CR LF answers the command's parameter prompt; command() adds the line end.
            loop.command(QStringLiteral("display version\r\n")); // Enter for its parameter prompt
            const QString version = loop.targets.pane(replies::Pane::QueryOutput);
            QVERIFY2(version.startsWith(QStringLiteral("display version\r\n")),
                     qPrintable(version));
            // The version pane holds only its own reply, not the tail of the board reply.
            QVERIFY(!version.contains(QStringLiteral("display board")));
        }
    }

    void longListingThroughPagingInRandomPieces()
    {
        for (quint32 seed : {1u, 2u, 3u}) {
            // Four ONTs per port give more than a thousand rows, so the listing runs over many
            // 60-line pages.
            Loop loop(4);
            // Seed 1 cuts into pieces of at most 3 bytes, splitting prompts and escape sequences;
            // the other seeds use up to 200.
            loop.splitter = randomPieces(seed, seed == 1 ? 3 : 200);
            loop.login();
            loop.targets.m_fields.listFrame = QStringLiteral("0");
            loop.command(QStringLiteral("display ont info 0 all"));
            const QStringList expected = expectedRows(loop.device);
            QVERIFY(expected.size() > 1000);
            QCOMPARE(gridRows(loop.targets.m_ontList), expected);
            // More than ten ' \r\n' sends show the pipeline answered the paging prompt again and
            // again.
            QVERIFY(loop.sent.filter(QStringLiteral(" \r\n")).size() > 10);
            // Neither escape bytes nor the paging prompt text may reach the console pane.
            QVERIFY(!loop.targets.m_console.contains(QChar(0x1b)));
            QVERIFY(!loop.targets.m_console.contains(QStringLiteral("任意键继续显示")));
        }
    }

    void versionsAndBoardsFromTheSimulator()
    {
        Loop loop;
        loop.splitter = randomPieces(11, 7);
        loop.login();
        loop.targets.m_fields.versionFrame = QStringLiteral("0");
        loop.command(QStringLiteral("display ont version 0 all"));
        QStringList versions;
        // std::as_const keeps the loop from detaching the recorded list.
        for (const auto &v : std::as_const(loop.targets.m_versions))
            versions << v.fsp + QLatin1Char(' ') + v.ontId + QLatin1Char(' ') + v.softwareVersion;
        QStringList expected;
        for (const sim::SimOnt &o : loop.device.onts())
            expected << QStringLiteral("%1/%2/%3 %4 %5")
                            .arg(o.frame)
                            .arg(o.slot)
                            .arg(o.port)
                            .arg(o.id)
                            .arg(o.softwareVersion);
        QCOMPARE(versions, expected);

        loop.command(QStringLiteral("display board 0"));
        QStringList boards;
        for (const auto &b : std::as_const(loop.targets.m_boards))
            boards << QString::number(b.slot) + QLatin1Char(' ') + b.name +
                          (b.normal ? QStringLiteral(" ok") : QString());
        // A board counts as ok when its status contains 'normal' in any case; the parsed normal
        // flag has to agree with that.
        QStringList expectedBoards;
        for (const sim::SimBoard &b : loop.device.boards())
            expectedBoards << QString::number(b.slot) + QLatin1Char(' ') + b.name +
                                  (b.status.contains(QStringLiteral("normal"), Qt::CaseInsensitive)
                                       ? QStringLiteral(" ok")
                                       : QString());
        QCOMPARE(boards, expectedBoards);
    }

    void autoFoundListFromTheSimulator()
    {
        Loop loop;
        loop.splitter = randomPieces(7, 5);
        loop.login();
        loop.command(QStringLiteral("display ont autofind all"));
        // One parsed row per auto-found ONT on the device; the first is then checked field by
        // field.
        QCOMPARE(loop.targets.m_autoFound.size(), loop.device.autofinds().size());
        const auto &row = loop.targets.m_autoFound.first();
        const auto &found = loop.device.autofinds().first();
        QCOMPARE(row.fsp,
                 QStringLiteral("%1/%2/%3").arg(found.frame).arg(found.slot).arg(found.port));
        // startsWith, because the parsed column may hold more than the identity.
        QVERIFY(row.snOrMac().startsWith(found.identity()));
        QVERIFY(!row.autoFindTime.isEmpty());
        // The pipeline also records the first auto-found identity as the serial.
        QCOMPARE(loop.targets.m_serial, found.identity());
    }
};

QTEST_GUILESS_MAIN(TestPipelineAgainstSim)
#include "tst_pipelineagainstsim.moc"
