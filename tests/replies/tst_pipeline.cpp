/*
 * Drives the reply pipeline through test::ReplyRig. Each test feeds raw terminal bytes, whole or
 * cut at chosen offsets with feedSplit. It then checks what reached the recording targets (console
 * text, panes, parsed ONT and board lists, listing events), what the fake channel sent back, and
 * which questions or follow-ups were raised. The cases cover cleaning of cursor-back and erase
 * sequences, answering the paging and login prompts exactly once however the bytes are split, GBK
 * characters cut across chunks, and replies that only the CLI prompt completes. They also cover
 * dropped or oversized replies and interrupted listings. Every test builds its own Rig, so no
 * state carries from one case to the next.
 */
#include "base/Gbk.h"
#include "base/PasswordCodec.h"
#include "connection/LoginTexts.h"
#include "provisioning/RegistrationState.h"
#include "replies/ChunkCleaner.h"
#include "replies/ResponseDispatcher.h"
#include "support/ReplyRig.h"
#include "support/TerminalBytes.h"

#include <QRandomGenerator>
#include <QTest>

#include <memory>

using namespace olt;
using namespace olt::replies;
using olt::base::toGbk;
using olt::test::erase;

namespace {

// The CLI prompt that ends a reply. It starts with its own CRLF, so a body fed just before it
// needs no line end of its own: "  V1" + kPrompt shows as "  V1\r\n" followed by the prompt in
// unmatchedReplyDiscarded.
const QByteArray kPrompt = "\r\nMA5680T(config)#";

// Builds count ONT table rows with ids first to first+count-1, GBK-encoded as the device writes
// them. The id is right-aligned in three columns, and the serial ends in the id zero-padded to two
// digits. For example, row 5 gets serial 48575443A1B2C305, which pageBreakSplitAnywhere checks.
// Ids of 100 and more make the serial one digit longer.
QByteArray ontListReply(int first, int count)
{
    QByteArray out;
    for (int i = first; i < first + count; ++i)
        out += toGbk(
            QStringLiteral(
                "  0/ 1/3   %1  48575443A1B2C3%2  激活      在线     正常     匹配     否 \r\n")
                .arg(i, 3)
                .arg(i, 2, 10, QLatin1Char('0')));
    return out;
}

using Rig = test::ReplyRig;

} // namespace

class TestPipeline : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Pins the byte constants the pipeline matches against. The cleaner's paging prompt must be
    // the same bytes the test helpers send as the device's paging prompt. The login answer must be
    // the user, CRLF, and the password, immediately followed by the GBK-encoded login script.
    void pagingPromptIsTheGbkText()
    {
        QCOMPARE(ChunkCleaner::pagingPrompt(), test::zhPagingPrompt());
        QCOMPARE(connection::login::kUserNamePrompt, QByteArray("\r\n>>User name:"));
        QCOMPARE(connection::login::kLoginFailure,
                 QByteArray("\r\n  Username or password invalid."));
        QCOMPARE("u\r\np" + toGbk(connection::login::kLoginScript), test::loginBytes("u", "p"));
    }

    // Each row pairs a raw chunk with the text that must reach both the console and the held reply
    // after cleaning. An empty expectation means nothing of the chunk stays visible.
    void cleaning_data()
    {
        QTest::addColumn<QByteArray>("chunk");
        QTest::addColumn<QByteArray>("shown");
        QTest::newRow("blank-back run only")
            << QByteArray(" \x1b[1D \x1b[1D \x1b[1D") << QByteArray();
        QTest::newRow("text around a CSI kept")
            << QByteArray("abc\x1b[0mdef\r\n") << QByteArray("abcdef\r\n");
        QTest::newRow("erase unit then rows")
            << (erase(39) + "  row 1\r\n  row 2\r\n") << QByteArray("  row 1\r\n  row 2\r\n");
        // Three blanks under a five-column move count as an erase and vanish. The next row, with
        // four blanks under a two-column move, keeps its blanks and drops only the cursor moves.
        QTest::newRow("erase unit with fewer blanks")
            << (QByteArray("\x1b[5D   \x1b[5Dx\r\n")) << QByteArray("x\r\n");
        QTest::newRow("CSI pair with more blanks keeps them")
            << QByteArray("\x1b[2D    \x1b[2Dx\r\n") << QByteArray("    x\r\n");
        QTest::newRow("rows, erase unit, rows")
            << ("  a\r\n" + erase(37) + "  b\r\n") << QByteArray("  a\r\n  b\r\n");
        QTest::newRow("BEL blank dropped") << QByteArray("\x07 ") << QByteArray();
        QTest::newRow("lone BEL removed") << QByteArray("ab\x07"
                                                        "cd\r\n")
                                          << QByteArray("abcd\r\n");
        QTest::newRow("blank-back inside text")
            << QByteArray("abc \x1b[1Dd\r\n") << QByteArray("abcd\r\n");
        // The explicit length of 7 keeps the embedded zero byte; construction from a plain char
        // pointer would stop at it.
        QTest::newRow("zero bytes removed")
            << QByteArray("ab\0cd\r\n", 7) << QByteArray("abcd\r\n");
        QTest::newRow("erase unit alone") << erase(39) << QByteArray();
    }
    // Both sides are compared as Latin-1, so each remaining byte maps to exactly one character.
    // Every expected output here is ASCII.
    void cleaning()
    {
        QFETCH(QByteArray, chunk);
        QFETCH(QByteArray, shown);
        Rig rig;
        rig.feed(chunk);
        QCOMPARE(rig.targets.m_console, QString::fromLatin1(shown));
        QCOMPARE(rig.pipeline->replyText(), QString::fromLatin1(shown));
    }

    // A page break as the OLT sends it, with the next rows in the same write,
    // split into two chunks at every position and then into single bytes.
    void pageBreakSplitAnywhere()
    {
        const QByteArray echo = "display ont info 0 1 3 all\r\n";
        const QByteArray page1 = ontListReply(0, 3);
        const QByteArray page2 = ontListReply(3, 3);
        const QByteArray stream =
            echo + page1 + test::zhPagingPrompt() + erase(39) + page2 + kPrompt;
        // The console must show the echo, both pages and the CLI prompt, with no trace of the
        // paging prompt or its erase. Only the echo is plain ASCII, so the rest goes through GBK
        // decoding.
        const QString expected = QString::fromLatin1(echo) + base::fromGbk(page1 + page2 + kPrompt);

        // One single cut at every position from 1 to size-1, then one last run cut between every
        // pair of bytes.
        QList<QList<qsizetype>> splits;
        for (qsizetype k = 1; k < stream.size(); ++k)
            splits << QList<qsizetype>{k};
        QList<qsizetype> everyByte;
        for (qsizetype k = 1; k < stream.size(); ++k)
            everyByte << k;
        splits << everyByte;

        for (const auto &cuts : std::as_const(splits)) {
            Rig rig;
            rig.feedSplit(stream, cuts);
            // Labels a failure with its first cut, so every failure in the every-byte run reads
            // "1".
            const QByteArray at = QByteArray::number(cuts.first());
            QVERIFY2(rig.targets.m_console == expected, at);
            // Exactly one " \r\n" answer for the one paging prompt, wherever the stream was cut.
            QVERIFY2(rig.t.channel.sent() == QStringList{QStringLiteral(" \r\n")}, at);
            // Six rows, three per page: none lost or doubled across the page break.
            QVERIFY2(rig.targets.m_ontList.size() == 6, at);
            QCOMPARE(rig.targets.m_ontList.at(3).ontId, QStringLiteral("3"));
            QCOMPARE(rig.targets.m_ontList.at(5).serial, QStringLiteral("48575443A1B2C305"));
            QVERIFY(!rig.pipeline->replyPending());
        }
    }

    // Twenty pages of twelve rows, each followed by the paging prompt and its erase, give 240 rows
    // and twenty expected answers. The fixed seed makes the cut positions reproducible. Each cut
    // lies 1 to 199 bytes after the one before, so a cut can fall inside a prompt, an erase or a
    // GBK character.
    void randomSplitsKeepEveryRow()
    {
        QByteArray stream = "display ont info 0 1 3 all\r\n";
        int rows = 0;
        for (int page = 0; page < 20; ++page) {
            stream += ontListReply(rows, 12);
            rows += 12;
            stream += test::zhPagingPrompt() + erase(39);
        }
        stream += kPrompt;
        QRandomGenerator rng(4711);
        for (int round = 0; round < 20; ++round) {
            Rig rig;
            QList<qsizetype> cuts;
            for (qsizetype at = rng.bounded(1, 200); at < stream.size(); at += rng.bounded(1, 200))
                cuts << at;
            rig.feedSplit(stream, cuts);
            QCOMPARE(rig.targets.m_ontList.size(), rows);
            // The twentieth prompt, after the last page, is answered like the others, giving
            // twenty answers in all.
            QCOMPARE(rig.t.channel.sent().size(), 20);
            for (int i = 0; i < rows; ++i)
                QCOMPARE(rig.targets.m_ontList.at(i).ontId, QString::number(i));
        }
    }

    // Two paging prompts arrive in one chunk with no erase between them. Only one answer may go
    // out, and neither prompt may reach the console.
    void pagingPromptTwiceAnsweredOnce()
    {
        Rig rig;
        const QByteArray p = test::zhPagingPrompt();
        rig.feed("a\r\n" + p + "b\r\n" + p);
        QCOMPARE(rig.t.channel.sent(), QStringList{QStringLiteral(" \r\n")});
        QCOMPARE(rig.targets.m_console, QStringLiteral("a\r\nb\r\n"));
    }

    void loginAnswered_data()
    {
        QTest::addColumn<QByteArray>("chunk");
        QTest::newRow("prompt alone") << QByteArray("\r\n>>User name:");
        QTest::newRow("banner before the prompt")
            << QByteArray("\r\n\r\nWarning: authorised users only\r\n>>User name:");
    }
    // The stored password is written through base::password::encode, so the answer matching
    // loginBytes("root", "s3cret") proves the pipeline sends the decoded text. The console still
    // shows the chunk unchanged, banner included.
    void loginAnswered()
    {
        QFETCH(QByteArray, chunk);
        Rig rig;
        rig.t.settings.write(QStringLiteral("OLT"), QStringLiteral("帐号"), QStringLiteral("root"));
        rig.t.settings.write(QStringLiteral("OLT"), QStringLiteral("密码"),
                             base::password::encode(QStringLiteral("s3cret")));
        rig.feed(chunk);
        QCOMPARE(rig.t.channel.sent(),
                 QStringList{QString::fromLatin1(test::loginBytes("root", "s3cret"))});
        QCOMPARE(rig.targets.m_console, QString::fromLatin1(chunk));
    }

    // Every cut position, including ones inside ">>User name:", must still yield exactly one login
    // answer.
    void loginPromptCutAnywhere()
    {
        const QByteArray stream = "\r\nbanner\r\n>>User name:";
        for (qsizetype k = 1; k < stream.size(); ++k) {
            Rig rig;
            rig.feedSplit(stream, {k});
            QVERIFY2(rig.t.channel.sent().size() == 1, QByteArray::number(k));
        }
    }

    // The failure text is recognised only when it is the whole chunk. With a trailing CRLF it is
    // shown as ordinary console text and raises no box.
    void loginFailure_data()
    {
        QTest::addColumn<QByteArray>("chunk");
        QTest::addColumn<bool>("rejected");
        QTest::newRow("exact chunk") << QByteArray("\r\n  Username or password invalid.") << true;
        QTest::newRow("with more text")
            << QByteArray("\r\n  Username or password invalid.\r\n") << false;
    }
    void loginFailure()
    {
        QFETCH(QByteArray, chunk);
        QFETCH(bool, rejected);
        Rig rig;
        if (rejected)
            rig.t.questions.answer(base::Answer::Ok);
        rig.feed(chunk);
        QCOMPARE(rig.t.questions.shown().size(), rejected ? 1 : 0);
        if (rejected) {
            const auto &shown = rig.t.questions.shown().first();
            QCOMPARE(shown.text, QStringLiteral("用户名或密码不正确！"));
            QCOMPARE(shown.title, QStringLiteral("错误"));
            QCOMPARE(shown.icon, base::Icon::Error);
            // A rejected login leaves the console empty and holds no reply.
            QVERIFY(rig.targets.m_console.isEmpty());
            QVERIFY(!rig.pipeline->replyPending());
        } else {
            QCOMPARE(rig.targets.m_console, QString::fromLatin1(chunk));
        }
    }

    void timeoutNotice_data()
    {
        QTest::addColumn<QString>("reconnect");
        QTest::addColumn<int>("connects");
        QTest::newRow("on") << QStringLiteral("真") << 2;
        QTest::newRow("off") << QStringLiteral("假") << 0;
        QTest::newRow("absent") << QString() << 0;
    }
    // The reconnect setting "真" asks for one reconnect per timeout notice, so two notices give two
    // connects. "假" and a missing entry both give none. No bytes go back to the device in any
    // case.
    void timeoutNotice()
    {
        QFETCH(QString, reconnect);
        QFETCH(int, connects);
        Rig rig;
        if (!reconnect.isNull())
            rig.t.settings.write(QStringLiteral("OLT"), QStringLiteral("自动重连"), reconnect);
        const QByteArray notice = toGbk(QStringLiteral("\r\n  连接超时，请重建连接后登录\r\n"));
        rig.feed(notice);
        // The second notice arrives cut inside a character and between characters.
        rig.feedSplit(notice, {9, 13});
        QCOMPARE(rig.connector.m_connects, connects);
        QVERIFY(rig.t.channel.sent().isEmpty());
        // Both notices appear decoded in full, even though the second one was cut inside a GBK
        // character.
        QCOMPARE(rig.targets.m_console, base::fromGbk(notice + notice));
    }

    void boardErrors_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("type") << QStringLiteral("  失败：单板类型错误\r\n");
        QTest::newRow("absent") << QStringLiteral("  失败：该板不存在\r\n");
    }
    // Each board error is answered once with "config" and a blank line.
    void boardErrors()
    {
        QFETCH(QString, text);
        Rig rig;
        rig.feed(toGbk(text));
        QCOMPARE(rig.t.channel.sent(), QStringList{QStringLiteral("config\r\n\r\n")});
        // Cut in two: still one answer.
        Rig cut;
        const QByteArray bytes = toGbk(text);
        // Six bytes before the end leaves the last two GBK characters and the CRLF for the second
        // chunk, yet still only one answer goes out.
        cut.feedSplit(bytes, {bytes.size() - 6});
        QCOMPARE(cut.t.channel.sent(), QStringList{QStringLiteral("config\r\n\r\n")});
    }

    // The reply must not be dispatched before the prompt's last byte arrives. It must then raise
    // "set:0" and "boards" once each, in that order.
    void completionPromptCutAtEveryByte()
    {
        const QByteArray reply = "display board 0\r\n"
                                 "  0       H807GPBH   " +
                                 toGbk(QStringLiteral("正常")) + "\r\n" + kPrompt;
        // Cuts start one byte after the "(", so the first chunk always holds part of the prompt. A
        // cut at the full size is excluded because the reply would then arrive whole.
        const qsizetype promptAt = reply.indexOf("(config)#");
        for (qsizetype k = promptAt + 1; k < reply.size(); ++k) {
            Rig rig;
            rig.feed(reply.left(k));
            QVERIFY2(rig.targets.m_events.isEmpty(), QByteArray::number(k));
            rig.feed(reply.mid(k));
            QVERIFY2(rig.targets.m_events ==
                         (QStringList{QStringLiteral("set:0"), QStringLiteral("boards")}),
                     QByteArray::number(k));
            QCOMPARE(rig.targets.m_boards.size(), 1);
            QVERIFY(!rig.pipeline->replyPending());
            // The next reply stands on its own.
            rig.feed("display version\r\nVERSION : X\r\nMA5680T(config)#");
            // The version reply fills the query pane by itself, so nothing of the board reply was
            // left held.
            QCOMPARE(rig.targets.pane(Pane::QueryOutput),
                     QStringLiteral("display version\r\nVERSION : X\r\nMA5680T(config)#"));
        }
    }

    void configurationStreams()
    {
        Rig rig;
        // The echo is split across the first two chunks. The eleven-byte cut of " sysname 机房"
        // falls after the first Chinese character: nine ASCII bytes plus one two-byte character.
        const QList<QByteArray> chunks = {
            "display current-confi", "guration simple\r\n[global-config]\r\n",
            toGbk(QStringLiteral(" sysname 机房")).left(11),
            toGbk(QStringLiteral(" sysname 机房")).mid(11) + "\r\n", "return\r\n" + kPrompt};
        QByteArray all;
        for (const QByteArray &c : chunks) {
            rig.feed(c);
            all += c;
        }
        // Streaming starts with the chunk that completes the echo.
        const QByteArray streamed = chunks[1] + chunks[2] + chunks[3];
        QCOMPARE(rig.targets.appended(Pane::QueryOutput), base::fromGbk(streamed));
        QCOMPARE(rig.targets.pane(Pane::OntDetail), base::fromGbk(all));
        QCOMPARE(rig.targets.m_console, base::fromGbk(all));
        // After completion the next reply does not stream.
        rig.feed("display arp all\r\n  none\r\n");
        QCOMPARE(rig.targets.appended(Pane::QueryOutput), base::fromGbk(streamed));
    }

    void gbkCharacterCutAcrossChunks()
    {
        const QByteArray text = toGbk(QStringLiteral("告警：单板状态正常\r\n"));
        // Every cut, including the one between the two bytes of a character, must still decode to
        // the whole line. A lone lead byte at a chunk end must therefore not be decoded by itself.
        for (qsizetype k = 1; k < text.size(); ++k) {
            Rig r;
            r.feedSplit(text, {k});
            QCOMPARE(r.targets.m_console, QStringLiteral("告警：单板状态正常\r\n"));
        }
    }

    void unmatchedReplyDiscarded()
    {
        Rig rig;
        // An echo that no handler knows raises no event and leaves nothing pending, and the next
        // reply is shown alone.
        rig.feed("display nothing known\r\n  text\r\n" + kPrompt);
        QVERIFY(rig.targets.m_events.isEmpty());
        QVERIFY(!rig.pipeline->replyPending());
        rig.feed("display version\r\n  V1" + kPrompt);
        QCOMPARE(rig.targets.pane(Pane::QueryOutput),
                 QStringLiteral("display version\r\n  V1\r\nMA5680T(config)#"));
    }

    void replyWithoutPromptMergesWithNext()
    {
        Rig rig;
        // The interface-view prompt here is followed by more command text, so it does not end a
        // reply. Nothing is dispatched until the CLI prompt in the next chunk, and the merged
        // reply is still recognised as an ONT listing.
        rig.feed("interface gpon 0/1\r\nMA5680T(config-if-gpon-0/1)#ont reset 3 1\r\n");
        QVERIFY(rig.targets.m_events.isEmpty());
        rig.feed("display ont info 0 1 3 all\r\n" + ontListReply(0, 2) + kPrompt);
        QCOMPARE(rig.targets.m_events, QStringList{QStringLiteral("ontList")});
        QCOMPARE(rig.targets.m_ontList.size(), 2);
        QVERIFY(rig.targets.m_console.startsWith(QStringLiteral("interface gpon 0/1\r\n")));
    }

    // A follow-up that shows a message box lets later chunks in before it
    // returns: they make a reply of their own, and the console keeps order.
    void chunksArrivingDuringAFollowUp()
    {
        Rig rig;
        const QByteArray addReply =
            toGbk(QStringLiteral("ont add 1 sn-auth X\r\n  ONT号 :2\r\n")) + kPrompt;
        const QByteArray version = "display version\r\n  V1" + kPrompt;
        // The hook feeds the version reply from inside the registration follow-up, which re-enters
        // rig.feed while the add reply is still being handled.
        rig.followUps.m_during = [&](const QString &name) {
            if (name == QLatin1String("registration"))
                rig.feed(version);
        };
        rig.feed(addReply);
        QCOMPARE(rig.followUps.names(), QStringList{QStringLiteral("registration")});
        // The follow-up gets the whole add reply decoded from GBK, prompt included.
        QCOMPARE(rig.followUps.m_calls.first().second, base::fromGbk(addReply));
        // The version reply lands in the query pane on its own, and the console keeps arrival
        // order.
        QCOMPARE(rig.targets.pane(Pane::QueryOutput), QString::fromLatin1(version));
        QCOMPARE(rig.targets.m_console, base::fromGbk(addReply + version));
        QVERIFY(!rig.pipeline->replyPending());
    }

    void queryFieldsChangedBeforeReply()
    {
        Rig rig;
        // The listing asks for port 3. The list port field is changed to 4 before the prompt
        // arrives, so the finished listing is not dispatched.
        rig.feed("display ont info 0 1 3 all\r\n" + ontListReply(0, 2));
        rig.targets.m_fields.listPort = QStringLiteral("4");
        rig.feed(kPrompt);
        QVERIFY(rig.targets.m_events.isEmpty());
    }

    // A listing cut by a lost link is not merged into the first reply of the
    // next connection; the console says it was dropped.
    void newConnectionDropsAnUnfinishedReply()
    {
        Rig rig;
        rig.feed("display ont info 0 1 3 all\r\n" + ontListReply(0, 5));
        // Dropping the half-received listing empties the held bytes and appends the dropped notice
        // to the console.
        rig.pipeline->newConnection();
        QVERIFY(!rig.pipeline->replyPending());
        QCOMPARE(rig.pipeline->replyBytesHeld(), 0);
        QVERIFY(rig.targets.m_console.endsWith(ResponseDispatcher::droppedUnfinishedText()));
        rig.feed("display ont info 0 1 3 all\r\n" + ontListReply(10, 2) + kPrompt);
        QCOMPARE(rig.targets.m_events, QStringList{QStringLiteral("ontList")});
        QCOMPARE(rig.targets.m_ontList.size(), 2);
        // The listing on the new connection starts at id 10, which shows no rows from the dropped
        // one leaked in.
        QCOMPARE(rig.targets.m_ontList.first().ontId, QStringLiteral("10"));
    }

    // Nothing unfinished (or only blanks after a prompt): nothing said.
    void newConnectionAfterACompleteReplySaysNothing()
    {
        Rig rig;
        rig.feed("display version\r\n  V1" + kPrompt);
        // Only a line end follows the prompt, so the connection change adds nothing to the
        // console.
        rig.feed("\r\n");
        const QString console = rig.targets.m_console;
        rig.pipeline->newConnection();
        QCOMPARE(rig.targets.m_console, console);
        QVERIFY(!rig.pipeline->replyPending());
    }

    // 200 MB without a prompt: what is held for dispatch stays under the
    // limit, the console says once that the reply is not kept, and the
    // prompt that ends it dispatches nothing; the next reply is whole.
    void endlessOutputIsNotHeld()
    {
        Rig rig;
        rig.feed("display ont info 0 1 3 all\r\n");
        const QByteArray line = ontListReply(1, 1);
        QByteArray piece;
        // The piece grows by whole rows until it reaches 64 KiB, so each piece ends at a row end.
        while (piece.size() < 64 * 1024)
            piece += line;
        // 200 MiB fed in pieces of at least 64 KiB takes at most 3200 feeds.
        const qsizetype total = 200ll * 1024 * 1024;
        qsizetype fed = 0, peakHeld = 0;
        int notices = 0;
        while (fed < total) {
            // The recording double would hold the flood itself otherwise.
            rig.targets.m_console.clear();
            rig.feed(piece);
            fed += piece.size();
            // The held size is sampled after every feed to catch the peak.
            peakHeld = qMax(peakHeld, rig.pipeline->replyBytesHeld());
            // The console was cleared before this feed, so each count covers this feed only. The
            // sum must reach exactly one notice.
            notices += rig.targets.m_console.count(ResponseDispatcher::tooLongText());
        }
        QCOMPARE(notices, 1);
        QVERIFY2(peakHeld <= 3 * ResponseDispatcher::kMaxReplyBytes + 3 * piece.size(),
                 qPrintable(QString::number(peakHeld)));
        // After the flood only a tail of under 16 bytes is still held.
        QVERIFY(rig.pipeline->replyBytesHeld() < 16);
        rig.feed(kPrompt);
        // The prompt that ends the oversized reply dispatches no listing.
        QVERIFY(rig.targets.m_events.isEmpty());
        QVERIFY(!rig.pipeline->replyPending());
        rig.feed("display ont info 0 1 3 all\r\n" + ontListReply(0, 2) + kPrompt);
        QCOMPARE(rig.targets.m_events, QStringList{QStringLiteral("ontList")});
        QCOMPARE(rig.targets.m_ontList.size(), 2);
    }

    // "中断命令" stops a listing only at a page the OLT still waits at: a
    // page that came after the interrupt went out. The grid is then told its
    // listing is incomplete; an interrupt that came too late, or before any
    // listing, changes nothing.
    void interruptedListing_data()
    {
        QTest::addColumn<QString>("when");
        QTest::addColumn<bool>("complete");
        QTest::newRow("no interrupt") << "never" << true;
        QTest::newRow("before the first page came") << "before page" << false;
        QTest::newRow("after the last page was asked for") << "after page" << true;
        QTest::newRow("while idle, before the listing") << "idle" << true;
    }
    // In "idle", the interrupt goes out before any listing and is consumed by its own
    // unknown-command reply. In "before page", the paging prompt arrives after the interrupt, so
    // the device stops and page two never comes. In "after page", the prompt came first, so the
    // next page follows and the listing is complete.
    void interruptedListing()
    {
        QFETCH(QString, when);
        QFETCH(bool, complete);
        Rig rig;
        const QByteArray echo = "display ont info 0 1 3 all\r\n";
        if (when == QLatin1String("idle")) {
            rig.pipeline->interruptSent();
            rig.feed("Q\r\n" + toGbk(QStringLiteral("% 未知命令")) + kPrompt);
        }
        if (when == QLatin1String("before page"))
            rig.pipeline->interruptSent();
        rig.feed(echo + ontListReply(0, 3) + test::zhPagingPrompt());
        if (when == QLatin1String("after page"))
            rig.pipeline->interruptSent();
        // Stopped, the OLT erases its prompt and gives the CLI prompt; asked
        // for more, it sends the next page first.
        rig.feed(erase(39) + (complete ? ontListReply(3, 3) : QByteArray()) + kPrompt);

        QCOMPARE(rig.targets.m_ontList.size(), complete ? 6 : 3);
        QCOMPARE(rig.targets.m_listings.size(), 1);
        // Each listing is reported once as a pair of kind and completeness.
        QCOMPARE(rig.targets.m_listings.first().first, Listing::OntList);
        QCOMPARE(rig.targets.m_listings.first().second, complete);

        // The next listing stands on its own.
        rig.feed(echo + ontListReply(0, 6) + kPrompt);
        QCOMPARE(rig.targets.m_listings.size(), 2);
        // The second listing is reported complete, so interrupt state does not carry into it.
        QVERIFY(rig.targets.m_listings.last().second);
    }
};

QTEST_GUILESS_MAIN(TestPipeline)
#include "tst_pipeline.moc"
