#include "maintenance/ListRefreshes.h"
#include "replies/ExpectedReplies.h"
#include "replies/ExpectingChannel.h"
#include "support/ReplyRig.h"
#include "support/TestFiles.h"

#include <QtTest>

using namespace olt;

namespace {

QByteArray fixture(const char *name)
{
    return test::readFixture(QStringLiteral("replies/") + QLatin1StringView(name));
}

const QString kListScript = QStringLiteral("display ont info 0 1 3 all\r\n");
const QString kBoardScript = QStringLiteral("display board 0\r\n");
const QString kAutoFindScript = QStringLiteral("display ont autofind all\r\n");

// The pipeline of the rig with the program's channel in front of its own.
struct ExpectingRig : test::ReplyRig
{
    replies::ExpectedReplies expected;
    replies::ExpectingChannel program{t.channel, expected, targets};

    ExpectingRig() { pipeline->expectFrom(expected); }
    void editListPort(const QString &text) { targets.m_fields.listPort = text; }
};

} // namespace

class TestExpectedReplies : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The fields the list was asked with decide where its reply goes.
    void fieldEditedWhileTheReplyIsPending_data()
    {
        QTest::addColumn<QString>("edited");
        QTest::newRow("another port") << QStringLiteral("4");
        QTest::newRow("emptied") << QString();
    }
    void fieldEditedWhileTheReplyIsPending()
    {
        QFETCH(QString, edited);
        ExpectingRig rig;
        QVERIFY(rig.program.send(maintenance::ontListScript(
            maintenance::ListScope::Port,
            {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("3")})));
        rig.editListPort(edited);
        rig.feed(fixture("ont_info_port.txt"));
        QVERIFY(!rig.targets.m_ontList.isEmpty());
        QCOMPARE(rig.expected.size(), 0);
    }

    // One script of two commands brings two replies; each goes where its own
    // command sends it.
    void scriptOfSeveralReplies()
    {
        ExpectingRig rig;
        QVERIFY(rig.program.send(kBoardScript + kAutoFindScript));
        rig.feed(fixture("board_0.txt"));
        QVERIFY(!rig.targets.m_boards.isEmpty());
        QVERIFY(rig.targets.m_autoFound.isEmpty());
        rig.feed(fixture("autofind.txt"));
        QVERIFY(!rig.targets.m_autoFound.isEmpty());
        QCOMPARE(rig.expected.size(), 0);
    }

    // Scripts sent while an earlier reply is on its way, one never answered:
    // each reply still takes its own, and the lost one goes with the next.
    void scriptsSentWhileAReplyIsPending()
    {
        ExpectingRig rig;
        QVERIFY(rig.program.send(QStringLiteral("save\r\n")));
        QVERIFY(rig.program.send(kListScript));
        QVERIFY(rig.program.send(kBoardScript));
        QCOMPARE(rig.expected.size(), 3);
        rig.editListPort(QStringLiteral("9"));
        const QByteArray list = fixture("ont_info_port.txt");
        rig.feedSplit(list, {5, list.size() / 2});
        QVERIFY(!rig.targets.m_ontList.isEmpty());
        QCOMPARE(rig.expected.size(), 1);
        QVERIFY(rig.targets.m_boards.isEmpty());
        rig.feed(fixture("board_0.txt"));
        QVERIFY(!rig.targets.m_boards.isEmpty());
        QCOMPARE(rig.expected.size(), 0);
    }

    // What is typed into the console box queues nothing: its reply is
    // recognised by its text and the fields as they are when it completes.
    void typedCommandRecognisedByItsText_data()
    {
        QTest::addColumn<QString>("port");
        QTest::addColumn<bool>("listed");
        QTest::newRow("fields name its port") << QStringLiteral("3") << true;
        QTest::newRow("fields name another port") << QStringLiteral("4") << false;
    }
    void typedCommandRecognisedByItsText()
    {
        QFETCH(QString, port);
        QFETCH(bool, listed);
        ExpectingRig rig;
        QVERIFY(rig.t.channel.send(kListScript));
        rig.editListPort(port);
        rig.feed(fixture("ont_info_port.txt"));
        QCOMPARE(!rig.targets.m_ontList.isEmpty(), listed);
    }

    // A script that did not go is not expected.
    void scriptNotSentIsNotExpected()
    {
        ExpectingRig rig;
        rig.t.channel.setAccept(false);
        QVERIFY(!rig.program.send(kListScript));
        QCOMPARE(rig.expected.size(), 0);
    }

    // A new connection answers nothing the old one was sent.
    void newConnectionForgetsWhatWasExpected()
    {
        ExpectingRig rig;
        QVERIFY(rig.program.send(kListScript));
        rig.pipeline->newConnection();
        QCOMPARE(rig.expected.size(), 0);
        rig.editListPort(QStringLiteral("4"));
        rig.feed(fixture("ont_info_port.txt"));
        QVERIFY(rig.targets.m_ontList.isEmpty());
    }

    // "中断命令" stops a listing part-way: the rows that came are still its.
    void interruptedListingKeepsItsRow()
    {
        ExpectingRig rig;
        QVERIFY(rig.program.send(kListScript));
        rig.editListPort(QStringLiteral("4"));
        rig.pipeline->interruptSent();
        const QByteArray list = fixture("ont_info_port.txt");
        const qsizetype cut = list.indexOf("\r\n", list.size() / 2) + 2;
        rig.feed(list.first(cut) + replies::ChunkCleaner::pagingPrompt() +
                 "\r\n\r\nMA5680T(config)#");
        QVERIFY(!rig.targets.m_ontList.isEmpty());
        QCOMPARE(rig.targets.m_listings.size(), 1);
        QVERIFY(rig.targets.m_listings.first().first == replies::Listing::OntList);
        QVERIFY(!rig.targets.m_listings.first().second);
    }
};

QTEST_GUILESS_MAIN(TestExpectedReplies)
#include "tst_expectedreplies.moc"
