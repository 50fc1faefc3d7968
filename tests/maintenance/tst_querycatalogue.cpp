/*
 * Exercises the maintenance query catalogue against test doubles. Each test builds a TestContext
 * whose scripted questions, recording channel and settings take the place of the operator, the OLT
 * link and config.ini. It runs one query function, then checks the exact GBK bytes written, the
 * dialogs shown in order and the view calls recorded. Data-driven slots pair each enum member with
 * its command text, so any change to a command string must be copied into the matching row.
 * Refused writes and a probing channel show which confirmations, view changes and stored fields
 * happen only after, or before, an accepted send.
 */
#include "MaintenanceDoubles.h"
#include "base/Gbk.h"
#include "maintenance/FieldQueries.h"
#include "maintenance/FixedQueries.h"
#include "maintenance/FunctionQuery.h"
#include "maintenance/ListRefreshes.h"
#include "maintenance/OntLookup.h"
#include "maintenance/OntRowQueries.h"
#include "maintenance/UplinkQueries.h"
#include "provisioning/FormAutoFind.h"
#include "provisioning/RegistrationState.h"
#include "replies/ReplyTargets.h"
#include "support/RecordingReplyTargets.h"
#include "support/TestContext.h"

#include <QTest>

using namespace olt;
using namespace olt::maintenance;
using olt::base::Answer;

// Registering the enums as metatypes lets QTest::addColumn and QFETCH carry them through data
// rows.
Q_DECLARE_METATYPE(olt::maintenance::UplinkQuery)
Q_DECLARE_METATYPE(olt::maintenance::FixedQuery)
Q_DECLARE_METATYPE(olt::maintenance::OntRowQuery)
Q_DECLARE_METATYPE(olt::maintenance::FieldQuery)
Q_DECLARE_METATYPE(olt::maintenance::ListScope)

namespace {

// Text recorded after certain queries are sent; tests compare question texts against these exact
// strings, so they must match the strings the queries use character for character.
const QString kSent = QStringLiteral("命令已执行，请在命令行查看详细信息！");
// The question asked before ONT row queries that do not ask for the PON type; answering Yes leads
// to a clearConsole view call before the send.
const QString kClear = QStringLiteral("命令行查看数据前是否清屏历史信息？");
// The PON type question: Yes puts "gpon" into the interface command and No puts "epon", as ontRow
// and ontRowPonQuestionAndFailedWrite show.
const QString kPon = QStringLiteral("GPON选是，EPON选否");

} // namespace

// Each slot ending in _data feeds rows to the slot of the same name without the suffix, and QTest
// runs that slot once per row.
class TestQueryCatalogue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A: uplink board queries with a slot prompt
    void uplink_data();
    void uplink();
    void uplinkCancelSendsNothing();
    // B: fixed queries
    void fixed_data();
    void fixed();
    void fixedConfirmationOnlyWhenAccepted();
    void boardsOnChassisPage();
    void serviceFlow();
    // Covers queryAutoFoundRetrying, which takes a connector and reconnects when its first write
    // is refused.
    void autoFoundRetriesOnceAfterReconnect();
    void autoFoundRetryNotNeeded();
    void autoFoundPlainNeverRetries();
    // C and D: the selected ONT row
    void ontRow_data();
    void ontRow();
    void ontRowClearQuestion_data();
    void ontRowClearQuestion();
    void ontRowPonQuestionAndFailedWrite();
    void ontRowWithoutSelection();
    // E: query field groups
    void fields_data();
    void fields();
    void formAutoFind_data();
    void formAutoFind();
    // F: list refreshes
    void listRefresh_data();
    void listRefresh();
    void portRefreshStoresFieldsAfterSending();
    void selectedVersion();
    // G: function query selector
    void functionQuery_data();
    void functionQuery();
    void functionQueryEntries();
    void functionQueryCancel();
    // H: ONT lookup
    void lookup_data();
    void lookup();
    void lookupMessages();
};

// ---- A

void TestQueryCatalogue::uplink_data()
{
    // One row per uplink query: the expected input-box prompt, the text the box is prefilled with,
    // and the bytes that must be sent.
    QTest::addColumn<UplinkQuery>("query");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QByteArray>("expected");

    // Every row but PortState01 expects this shared board prompt; PortState01 has its own
    // uplink-board prompt.
    const QString board = QStringLiteral("请输入机框及单板卡槽号");
    // Port commands are wrapped in "interface giu <slot>" and "quit", so the answer 0/19 gives
    // "interface giu 0/19" as the first line.
    QTest::newRow("port state 0 and 1")
        << UplinkQuery::PortState01 << "请输入机框及上行板卡槽号"
        << "0/19"
        << QByteArray(
               "interface giu 0/19\r\ndisplay port state 0\r\ndisplay port state 1\r\nquit\r\n");
    QTest::newRow("port state all")
        << UplinkQuery::PortStateAll << board << "0/19"
        << QByteArray("interface giu 0/19\r\ndisplay port state  all\r\nquit\r\n");
    // TrafficSuppress sends a line of five spaces before quit; the row copies it byte for byte.
    QTest::newRow("显示端口流量抑制")
        << UplinkQuery::TrafficSuppress << board << "0/19"
        << QByteArray("interface giu 0/19\r\ndisplay traffic-suppress all\r\n     \r\nquit\r\n");
    QTest::newRow("查询上行流量") << UplinkQuery::Traffic01 << board << "0/19"
                                  << QByteArray("interface giu 0/19\r\ndisplay port traffic "
                                                "0\r\ndisplay port traffic 1\r\nquit\r\n");
    QTest::newRow("显示光模块信息")
        << UplinkQuery::OpticState << board << "0/19"
        << QByteArray("interface giu 0/19\r\ndisplay  port  opticstate all\r\nquit\r\n");
    QTest::newRow("显示光模块诊断信息") << UplinkQuery::Diagnostics01 << board << "0/19"
                                        << QByteArray("interface giu 0/19\r\ndisplay port ddm-info "
                                                      "0\r\ndisplay port ddm-info 1\r\nquit\r\n");
    // PortVlan takes a full frame/slot/port, so the prefill is 0/19/0 and the command is sent on
    // its own, without entering interface mode.
    QTest::newRow("显示端口VLAN信息") << UplinkQuery::PortVlan << board << "0/19/0"
                                      << QByteArray("display port  vlan 0/19/0\r\n");
}

void TestQueryCatalogue::uplink()
{
    QFETCH(UplinkQuery, query);
    QFETCH(QString, prompt);
    QFETCH(QString, initial);
    QFETCH(QByteArray, expected);

    test::TestContext t;
    // Answering with the prefilled value itself makes the operator's input equal to initial, so
    // the command text comes straight from the row.
    t.questions.answerInput(initial); // the operator keeps the initial text
    auto ctx = t.ctx();
    // A true result means the command was sent after the slot was entered.
    QVERIFY(runUplinkQuery(ctx, query));
    QCOMPARE(t.questions.shown().size(), 1);
    const auto &box = t.questions.shown()[0];
    QVERIFY(box.isInput);
    QCOMPARE(box.text, prompt);
    // The uplink input box carries a prompt but no title.
    QVERIFY(box.title.isEmpty());
    QCOMPARE(box.initial, initial);
    QCOMPARE(t.channel.sent().size(), 1);
    // toGbk turns the recorded text into GBK bytes, so the comparison covers every CRLF and
    // padding space exactly.
    QCOMPARE(base::toGbk(t.channel.last()), expected);
}

void TestQueryCatalogue::uplinkCancelSendsNothing()
{
    test::TestContext t;
    // A nullopt answer models the operator cancelling the input box; the query then returns false
    // and writes nothing.
    t.questions.answerInput(std::nullopt);
    auto ctx = t.ctx();
    QVERIFY(!runUplinkQuery(ctx, UplinkQuery::Traffic01));
    QVERIFY(t.channel.sent().isEmpty());
}

// ---- B

void TestQueryCatalogue::fixed_data()
{
    // confirms says whether the kSent message must follow a successful send for that member.
    QTest::addColumn<FixedQuery>("query");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<bool>("confirms");

    // The frame is fixed at 0 in the board listing command.
    QTest::newRow("all boards") << FixedQuery::Boards << QByteArray("display board 0\r\n") << false;
    QTest::newRow("global statistics")
        << FixedQuery::GlobalStatistics << QByteArray("display  statistics  global\r\n") << false;
    // Some commands carry an extra CRLF, such as arp ending in "\r\n\r\n"; rows must copy these
    // exactly.
    QTest::newRow("arp") << FixedQuery::Arp << QByteArray("display arp all\r\n\r\n") << false;
    QTest::newRow("rogue onts") << FixedQuery::RogueOnts << QByteArray("display rogueont 0 all\r\n")
                                << false;
    QTest::newRow("active alarms")
        << FixedQuery::ActiveAlarms << QByteArray("display alarm active all detail\r\n") << false;
    QTest::newRow("system version")
        << FixedQuery::SystemVersion << QByteArray("display version\r\n\r\n") << false;
    // AllVlans and VlanCounts are the members in these rows that confirm with kSent.
    QTest::newRow("all vlans") << FixedQuery::AllVlans << QByteArray("display vlan all\r\n\r\n")
                               << true;
    QTest::newRow("vlan counts") << FixedQuery::VlanCounts << QByteArray("display vlan number\r\n")
                                 << true;
    QTest::newRow("auto-found") << FixedQuery::AutoFound
                                << QByteArray("display ont autofind all\r\n") << false;
}

void TestQueryCatalogue::fixed()
{
    QFETCH(FixedQuery, query);
    QFETCH(QByteArray, expected);
    QFETCH(bool, confirms);
    test::TestContext t;
    auto ctx = t.ctx();
    QVERIFY(runFixedQuery(ctx, query));
    QCOMPARE(t.channel.sent().size(), 1);
    QCOMPARE(base::toGbk(t.channel.last()), expected);
    // Rows without confirmation must show no question at all.
    QCOMPARE(t.questions.texts(), confirms ? QStringList{kSent} : QStringList());
}

void TestQueryCatalogue::fixedConfirmationOnlyWhenAccepted()
{
    test::TestContext t;
    // setAccept(false) makes the channel record the write but report it as failed.
    t.channel.setAccept(false);
    auto ctx = t.ctx();
    // The write is still attempted once, the query returns false, and the kSent confirmation is
    // skipped.
    QVERIFY(!runFixedQuery(ctx, FixedQuery::AllVlans));
    QCOMPARE(t.channel.sent().size(), 1);
    QVERIFY(t.questions.shown().isEmpty());
}

void TestQueryCatalogue::boardsOnChassisPage()
{
    test::TestContext t;
    // RecordingView records each view call as "name@argument" in calls.
    test::RecordingView view(t.channel);
    auto ctx = t.ctx();
    QVERIFY(queryBoardsOnChassisPage(ctx, view));
    // The chassis page is shown with argument 0, and exactly the board listing for frame 0 is
    // sent.
    QCOMPARE(view.calls, QStringList{"showChassisPage@0"});
    QCOMPARE(t.channel.sent(), QStringList{"display board 0\r\n"});
}

void TestQueryCatalogue::serviceFlow()
{
    test::TestContext t;
    auto ctx = t.ctx();
    // The service-port number is appended as given: "117" becomes "... service-port 117".
    QVERIFY(queryServiceFlow(ctx, QStringLiteral("117")));
    QCOMPARE(base::toGbk(t.channel.last()),
             QByteArray("display current-configuration service-port 117\r\n"));
    // A service-flow query asks nothing and shows no confirmation.
    QVERIFY(t.questions.shown().isEmpty());
}

void TestQueryCatalogue::autoFoundRetriesOnceAfterReconnect()
{
    test::TestContext t;
    t.channel.setAccept(false);
    test::RecordingConnector connector;
    int sentBefore = -1;
    // The reconnect lets the channel accept writes again.
    connector.m_during = [&] {
        sentBefore = int(t.channel.sent().size());
        t.channel.setAccept(true);
    };
    auto ctx = t.ctx();
    QVERIFY(!queryAutoFoundRetrying(ctx, connector));
    // Exactly one reconnect is made, however the retry turns out.
    QCOMPARE(connector.m_connects, 1);
    QCOMPARE(sentBefore, 1); // reconnect after the failed write, before the retry
    // Two identical writes are recorded: the refused one and the retry after reconnecting.
    QCOMPARE(t.channel.sent(),
             (QStringList{"display ont autofind all\r\n", "display ont autofind all\r\n"}));
}

void TestQueryCatalogue::autoFoundRetryNotNeeded()
{
    test::TestContext t;
    test::RecordingConnector connector;
    auto ctx = t.ctx();
    // When the first write is accepted the connector is never used and only one write happens.
    QVERIFY(queryAutoFoundRetrying(ctx, connector));
    QCOMPARE(connector.m_connects, 0);
    QCOMPARE(t.channel.sent().size(), 1);
}

void TestQueryCatalogue::autoFoundPlainNeverRetries()
{
    test::TestContext t;
    t.channel.setAccept(false);
    auto ctx = t.ctx();
    // Without a connector runFixedQuery makes a single refused write for AutoFound and returns
    // false.
    QVERIFY(!runFixedQuery(ctx, FixedQuery::AutoFound));
    QCOMPARE(t.channel.sent().size(), 1);
}

// ---- C and D

void TestQueryCatalogue::ontRow_data()
{
    // fsp is the frame/slot/port string of the selected row; the ONT id comes from the view's
    // selection set in ontRow.
    QTest::addColumn<OntRowQuery>("query");
    QTest::addColumn<QString>("fsp");
    QTest::addColumn<QByteArray>("expected"); // D members built with "gpon"

    // "0/1/3" is split into frame 0, slot 1 and port 3, and the selected ONT id 5 is appended:
    // "display ont info 0 1 3 5".
    QTest::newRow("info of this ONT 0/1/3 ont 5")
        << OntRowQuery::InfoOne << "0/1/3" << QByteArray("display ont info 0 1 3 5\r\n");
    QTest::newRow("info of the port")
        << OntRowQuery::InfoPort << "0/1/3" << QByteArray("display ont info 0 1 3 all\r\n");
    // The board-level query drops the port: 0/11/2 gives "0 11 all".
    QTest::newRow("info of the board 0/11/2")
        << OntRowQuery::InfoBoard << "0/11/2" << QByteArray("display ont info 0 11 all\r\n");
    // Listing the service ports of one ONT adds a "y" line after the command.
    QTest::newRow("service ports of this ONT")
        << OntRowQuery::ServicePortsOne << "0/1/3"
        << QByteArray("display service-port port 0/1/3 ont 5 sort-by port\r\ny\r\n");
    QTest::newRow("service ports of the port")
        << OntRowQuery::ServicePortsPort << "0/1/3"
        << QByteArray("display service-port port 0/1/3 sort-by port\r\n");
    // The board scope keeps only frame/slot, 0/1.
    QTest::newRow("service ports of the board")
        << OntRowQuery::ServicePortsBoard << "0/1/3"
        << QByteArray("display service-port board 0/1 sort-by port\r\n");
    // Optical and later members enter "interface gpon <frame>/<slot>" and address port 3 and ONT 5
    // inside it.
    QTest::newRow("optical this ONT")
        << OntRowQuery::OpticalOne << "0/1/3"
        << QByteArray("interface gpon 0/1\r\ndisplay ont optical-info 3 5\r\n     \r\nquit\r\n");
    QTest::newRow("optical the port")
        << OntRowQuery::OpticalPort << "0/1/3"
        << QByteArray("interface gpon 0/1\r\ndisplay ont optical-info 3 all\r\ny\r\nquit\r\n");
    // TrafficOne sends an empty line before the five-space line, unlike its neighbours.
    QTest::newRow("traffic, extra empty line")
        << OntRowQuery::TrafficOne << "0/1/3"
        << QByteArray("interface gpon 0/1\r\ndisplay ont traffic 3 5\r\n\r\n     \r\nquit\r\n");
    QTest::newRow("register info")
        << OntRowQuery::RegisterInfo << "0/1/3"
        << QByteArray("interface gpon 0/1\r\ndisplay ont register-info 3 5\r\n     \r\nquit\r\n");
    QTest::newRow("pon port info")
        << OntRowQuery::PonPortInfo << "0/1/3"
        << QByteArray("interface gpon 0/1\r\ndisplay port info 3\r\nquit\r\n");
}

void TestQueryCatalogue::ontRow()
{
    QFETCH(OntRowQuery, query);
    QFETCH(QString, fsp);
    QFETCH(QByteArray, expected);

    test::TestContext t;
    test::RecordingView view(t.channel);
    // The selected row carries fsp, ONT id "5" and a serial; the id fills the ONT position in each
    // command.
    view.ont = operations::SelectedOnt{fsp, QStringLiteral("5"), QStringLiteral("SN1")};
    // ontRowQueryAsksPon tells which members ask the PON type instead of the clear question; the
    // expected questions and view calls branch on it.
    const bool pon = ontRowQueryAsksPon(query);
    // One queued Yes serves whichever question the member asks.
    t.questions.answer(Answer::Yes); // GPON, or Yes to clearing
    auto ctx = t.ctx();
    QVERIFY(runOntRowQuery(ctx, view, query));
    QCOMPARE(t.channel.sent().size(), 1);
    QCOMPARE(base::toGbk(t.channel.last()), expected);
    // Exactly two questions are recorded: the PON or clear question, then kSent after the send.
    QCOMPARE(t.questions.texts(), (QStringList{pon ? kPon : kClear, kSent}));
    // Only members asking the clear question call clearConsole, because the Yes given here empties
    // the console before sending.
    QCOMPARE(view.calls, pon ? QStringList() : QStringList{"clearConsole@0"});
}

void TestQueryCatalogue::ontRowClearQuestion_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes empties the console first") << true;
    QTest::newRow("no keeps it and still sends") << false;
}

void TestQueryCatalogue::ontRowClearQuestion()
{
    QFETCH(bool, yes);
    test::TestContext t;
    test::RecordingView view(t.channel);
    view.ont = operations::SelectedOnt{QStringLiteral("0/1/3"), QStringLiteral("5"),
                                       QStringLiteral("SN1")};
    // Both answers must still lead to a send; the answer only decides whether the console is
    // cleared.
    t.questions.answer(yes ? Answer::Yes : Answer::No);
    auto ctx = t.ctx();
    QVERIFY(runOntRowQuery(ctx, view, OntRowQuery::InfoOne));
    // The clear question offers Yes and No buttons with the question icon.
    QCOMPARE(t.questions.shown()[0].buttons, base::Buttons::YesNo);
    QCOMPARE(t.questions.shown()[0].icon, base::Icon::Question);
    QCOMPARE(view.calls, yes ? QStringList{"clearConsole@0"} : QStringList());
    QCOMPARE(t.channel.sent().size(), 1);
    QCOMPARE(t.questions.texts().last(), kSent);
}

void TestQueryCatalogue::ontRowPonQuestionAndFailedWrite()
{
    test::TestContext t;
    test::RecordingView view(t.channel);
    view.ont = operations::SelectedOnt{QStringLiteral("0/1/3"), QStringLiteral("5"),
                                       QStringLiteral("SN1")};
    // No to the PON question selects "epon" for the interface command.
    t.questions.answer(Answer::No);
    t.channel.setAccept(false);
    auto ctx = t.ctx();
    QVERIFY(!runOntRowQuery(ctx, view, OntRowQuery::PonPortInfo));
    // The raw recorded text is compared here, showing epon in place of gpon.
    QCOMPARE(t.channel.last(), "interface epon 0/1\r\ndisplay port info 3\r\nquit\r\n");
    QCOMPARE(t.questions.texts(), QStringList{kPon}); // no confirmation after a failed write
}

void TestQueryCatalogue::ontRowWithoutSelection()
{
    test::TestContext t;
    test::RecordingView view(t.channel);
    auto ctx = t.ctx();
    // With no ONT selected, both a plain and an interface-mode row query return false without
    // asking, sending or calling the view.
    QVERIFY(!runOntRowQuery(ctx, view, OntRowQuery::InfoOne));
    QVERIFY(!runOntRowQuery(ctx, view, OntRowQuery::OpticalOne));
    QVERIFY(t.questions.shown().isEmpty());
    QVERIFY(t.channel.sent().isEmpty());
    QVERIFY(view.calls.isEmpty());
}

// ---- E

void TestQueryCatalogue::fields_data()
{
    // Every row runs against frame 0, slot 2, port 6 and ONT 9.
    QTest::addColumn<FieldQuery>("query");
    QTest::addColumn<QByteArray>("expected"); // PON members answered with No (epon)

    QTest::newRow("one ONT's information")
        << FieldQuery::OntInfo << QByteArray("display ont info 0 2 6 9\r\n");
    QTest::newRow("one ONT's configuration")
        << FieldQuery::OntConfiguration
        << QByteArray("display current-configuration ont 0/2/6 9\r\n");
    QTest::newRow("one ONT's service ports")
        << FieldQuery::OntServicePorts
        << QByteArray("display service-port port 0/2/6 ont 9 sort-by port\r\ny\r\n");
    // PON members enter "interface epon 0/2" because the test answers No to the PON question.
    QTest::newRow("pon port state")
        << FieldQuery::PonPortState
        << QByteArray("interface epon 0/2\r\ndisplay port state 6\r\n     \r\nquit\r\n");
    // PortAutoFind pads with three spaces, where the other interface commands use five.
    QTest::newRow("auto-found of a port, three blanks")
        << FieldQuery::PortAutoFind
        << QByteArray("interface epon 0/2\r\ndisplay ont autofind 6\r\n   \r\nquit\r\n");
}

void TestQueryCatalogue::fields()
{
    QFETCH(FieldQuery, query);
    QFETCH(QByteArray, expected);
    test::TestContext t;
    const bool pon = fieldQueryAsksPon(query);
    // Only members asking the PON type get an answer queued; the rest ask nothing.
    if (pon)
        t.questions.answer(Answer::No);
    auto ctx = t.ctx();
    // The argument is a port address {frame, slot, port} followed by the ONT id.
    runFieldQuery(
        ctx, query,
        {{QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("6")}, QStringLiteral("9")});
    QCOMPARE(t.channel.sent().size(), 1);
    QCOMPARE(base::toGbk(t.channel.last()), expected);
    QCOMPARE(t.questions.texts(), pon ? QStringList{kPon} : QStringList());
}

void TestQueryCatalogue::formAutoFind_data()
{
    // flag is the value state.technology must hold: 1 after choosing GPON, 0 after choosing EPON.
    QTest::addColumn<bool>("gpon");
    QTest::addColumn<int>("flag");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("gpon sets 1")
        << true << 1
        << QByteArray("interface gpon 0/1\r\ndisplay ont autofind 3\r\n     \r\nquit\r\n");
    QTest::newRow("epon sets 0")
        << false << 0
        << QByteArray("interface epon 0/1\r\ndisplay ont autofind 3\r\n     \r\nquit\r\n");
}

// The flag is set before the send (the reply may be dispatched at once) and
// the date goes into "终端备注：" after it.
void TestQueryCatalogue::formAutoFind()
{
    QFETCH(bool, gpon);
    QFETCH(int, flag);
    QFETCH(QByteArray, expected);

    test::TestContext t;
    // ProbingChannel calls its probe when a command is sent, so the test can read state at that
    // moment.
    test::ProbingChannel channel;
    test::RecordingView view(channel);
    provisioning::RegistrationState state;
    state.technology = gpon ? 0 : 1; // the opposite, so a missed write shows
    int flagAtSend = -1;
    // Capturing technology at send time proves the value was stored before the write, not after
    // it.
    channel.probe = [&] { flagAtSend = state.technology; };
    t.questions.answer(gpon ? Answer::Yes : Answer::No);
    // The context is built by hand so the probing channel replaces the default one; the other
    // parts come from t.
    base::OpContext ctx{t.settings, t.log, t.questions, channel, t.clock, t.questions, t.questions};

    queryFormAutoFind(ctx, view, state,
                      {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("3")});

    QCOMPARE(base::toGbk(channel.last()), expected);
    QCOMPARE(channel.sent().size(), 1);
    QCOMPARE(flagAtSend, flag);
    QCOMPARE(state.technology, flag);
    // The registration description is set exactly once, with argument 1, after the query.
    QCOMPARE(view.calls, QStringList{"setRegistrationDescription@1"});
    QCOMPARE(view.description, QStringLiteral("2024-03-07"));
    // Only the PON question is asked; this query shows no kSent confirmation.
    QCOMPARE(t.questions.texts(), QStringList{kPon});
}

// ---- F

void TestQueryCatalogue::listRefresh_data()
{
    // versions picks refreshOntVersions over refreshOntList, and linkUp decides whether the
    // channel accepts the write.
    QTest::addColumn<bool>("versions");
    QTest::addColumn<ListScope>("scope");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<bool>("linkUp");

    // Frame scope sends the frame only; board scope adds slot 4 and port scope adds port 12.
    QTest::newRow("ONT info of a frame")
        << false << ListScope::Frame << QByteArray("display ont info 0 all\r\n") << true;
    QTest::newRow("ONT info of a board")
        << false << ListScope::Board << QByteArray("display ont info 0 4 all\r\n") << true;
    QTest::newRow("ONT info of a port")
        << false << ListScope::Port << QByteArray("display ont info 0 4 12 all\r\n") << true;
    QTest::newRow("versions of a frame")
        << true << ListScope::Frame << QByteArray("display ont version 0 all\r\n") << true;
    QTest::newRow("versions of a board")
        << true << ListScope::Board << QByteArray("display ont version 0 4 all\r\n") << true;
    // The port-level versions command ends with two extra CRLFs.
    QTest::newRow("versions of a port")
        << true << ListScope::Port << QByteArray("display ont version 0 4 12 all\r\n\r\n\r\n")
        << true;
    // The grid keeps its rows, and the fields are not stored.
    QTest::newRow("ONT info of a port, link down")
        << false << ListScope::Port << QByteArray("display ont info 0 4 12 all\r\n") << false;
    QTest::newRow("versions of a board, link down")
        << true << ListScope::Board << QByteArray("display ont version 0 4 all\r\n") << false;
}

void TestQueryCatalogue::listRefresh()
{
    QFETCH(bool, versions);
    QFETCH(ListScope, scope);
    QFETCH(QByteArray, expected);
    QFETCH(bool, linkUp);
    test::TestContext t;
    t.channel.setAccept(linkUp);
    test::RecordingView view(t.channel);
    auto ctx = t.ctx();
    const base::PortAddress f{QStringLiteral("0"), QStringLiteral("4"), QStringLiteral("12")};
    const bool sent =
        versions ? refreshOntVersions(ctx, view, scope, f) : refreshOntList(ctx, view, scope, f);
    // The returned value follows the channel's acceptance of the write.
    QCOMPARE(sent, linkUp);
    // One write is attempted whether or not the link is up.
    QCOMPARE(t.channel.sent().size(), 1);
    QCOMPARE(base::toGbk(t.channel.last()), expected);
    // Emptied once the query went, never when it did not.
    const QStringList cleared{versions ? QStringLiteral("clearOntVersions@1")
                                       : QStringLiteral("clearOntList@1")};
    QCOMPARE(view.calls, linkUp ? cleared : QStringList());
    QVERIFY(t.questions.shown().isEmpty());
    // Only the port-level ONT list refresh stores its fields.
    const bool stores = !versions && scope == ListScope::Port && linkUp;
    // The slot value 4 appears under this section and key only when fields are stored; otherwise
    // the read yields an empty string.
    QCOMPARE(t.settings.read(QStringLiteral("基本"), QStringLiteral("板")),
             stores ? QStringLiteral("4") : QString());
}

void TestQueryCatalogue::portRefreshStoresFieldsAfterSending()
{
    test::TestContext t;
    test::ProbingChannel channel;
    test::RecordingView view(channel);
    QStringList atSend;
    const QString section = QStringLiteral("基本");
    // The probe reads the frame, slot and port keys with "-" as the default at the moment of
    // sending.
    channel.probe = [&] {
        atSend << t.settings.read(section, QStringLiteral("框"), QStringLiteral("-"))
               << t.settings.read(section, QStringLiteral("板"), QStringLiteral("-"))
               << t.settings.read(section, QStringLiteral("端口"), QStringLiteral("-"));
    };
    base::OpContext ctx{t.settings, t.log, t.questions, channel, t.clock, t.questions, t.questions};
    refreshOntList(ctx, view, ListScope::Port,
                   {QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("7")});
    // All three still hold "-" at send time, so nothing is stored before the command goes out.
    QCOMPARE(atSend, (QStringList{"-", "-", "-"}));
    // After the call the port address 1/5/7 has been written to the three keys.
    QCOMPARE(t.settings.read(section, QStringLiteral("框")), QStringLiteral("1"));
    QCOMPARE(t.settings.read(section, QStringLiteral("板")), QStringLiteral("5"));
    QCOMPARE(t.settings.read(section, QStringLiteral("端口")), QStringLiteral("7"));
}

void TestQueryCatalogue::selectedVersion()
{
    test::TestContext t;
    test::RecordingView view(t.channel);
    auto ctx = t.ctx();
    // With no version row selected the query returns false and sends nothing.
    QVERIFY(!querySelectedVersion(ctx, view)); // no row: nothing
    QVERIFY(t.channel.sent().isEmpty());

    // The version selection is separate from the ONT selection and needs no serial.
    view.version = operations::SelectedOnt{QStringLiteral("0/1/3"), QStringLiteral("5"), {}};
    QVERIFY(querySelectedVersion(ctx, view));
    // The selected row 0/1/3 ONT 5 gives "display ont version 0 1 3 5" with one extra CRLF,
    // followed by the kSent confirmation.
    QCOMPARE(base::toGbk(t.channel.last()), QByteArray("display ont version 0 1 3 5\r\n\r\n"));
    QCOMPARE(t.questions.texts(), QStringList{kSent});
    QVERIFY(view.calls.isEmpty()); // the grid is kept

    t.channel.setAccept(false);
    // Clearing recorded questions leaves the next checks seeing only this refused attempt.
    t.questions.clear();
    QVERIFY(!querySelectedVersion(ctx, view));
    // A refused write returns false and shows no confirmation.
    QVERIFY(t.questions.shown().isEmpty());
}

// ---- G

void TestQueryCatalogue::functionQuery_data()
{
    // index selects an entry of functionQueryEntries; -1 means nothing is selected.
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("input");       // "pon", "prompt|initial", or empty
    QTest::addColumn<QByteArray>("expected"); // empty: nothing sent

    QTest::newRow("0 DBA") << 0 << "" << QByteArray("display DBA-profile all\r\n");
    QTest::newRow("1 line profiles")
        << 1 << "pon" << QByteArray("display ont-lineprofile gpon all\r\n");
    QTest::newRow("2 service profiles")
        << 2 << "pon" << QByteArray("display ont-srvprofile gpon all\r\n");
    // A "prompt|initial" input means an input box with that prompt, answered with its prefilled
    // text.
    QTest::newRow("3 board") << 3 << "请输入机框及单板卡槽号|0/8"
                             << QByteArray("display board 0/8\r\n");
    // Separator entries, at 4, 8, 12, 15 and 22, send nothing and return false.
    QTest::newRow("4 separator") << 4 << "" << QByteArray();
    QTest::newRow("5 vlan all") << 5 << "" << QByteArray("display vlan all\r\n\r\n");
    QTest::newRow("6 vlan loop") << 6 << "" << QByteArray("display vlan loop\r\n");
    QTest::newRow("7 vlan number") << 7 << "" << QByteArray("display vlan number\r\n");
    QTest::newRow("8 separator") << 8 << "" << QByteArray();
    QTest::newRow("9 routing table") << 9 << "" << QByteArray("display ip routing-table\r\n\r\n");
    QTest::newRow("10 interface brief")
        << 10 << "" << QByteArray("display ip interface brief\r\n\r\n");
    QTest::newRow("11 ip statistics") << 11 << "" << QByteArray("display ip statistics\r\n");
    QTest::newRow("12 separator") << 12 << "" << QByteArray();
    QTest::newRow("13 temperature")
        << 13 << "请输入机框号|0" << QByteArray("display temperature 0\r\n");
    QTest::newRow("14 power") << 14 << "请输入机框及单板卡槽号，填0为总功率|0/8"
                              << QByteArray("display power 0/8\r\n");
    QTest::newRow("15 separator") << 15 << "" << QByteArray();
    QTest::newRow("16 runstat") << 16 << "" << QByteArray("display runstat callinfo\r\n");
    QTest::newRow("17 version") << 17 << "" << QByteArray("display version\r\n\r\n");
    QTest::newRow("18 current configuration")
        << 18 << "" << QByteArray("display current-configuration simple\r\n\r\n");
    QTest::newRow("19 io-packetfile")
        << 19 << "" << QByteArray("display io-packetfile information\r\n\r\n");
    QTest::newRow("20 progress load") << 20 << "" << QByteArray("display progress load\r\n\r\n");
    QTest::newRow("21 progress upgrade")
        << 21 << "" << QByteArray("display progress upgrade\r\n\r\n");
    QTest::newRow("22 separator") << 22 << "" << QByteArray();
    // The uplink optics entry reads ddm-info for port 0 only, inside interface giu.
    QTest::newRow("23 uplink optics")
        << 23 << "请输入机框及单板卡槽号|0/19"
        << QByteArray("interface giu 0/19\r\ndisplay port ddm-info 0\r\nquit\r\n");
    QTest::newRow("nothing selected") << -1 << "" << QByteArray();
}

void TestQueryCatalogue::functionQuery()
{
    QFETCH(int, index);
    QFETCH(QString, input);
    QFETCH(QByteArray, expected);

    test::TestContext t;
    test::RecordingView view(t.channel);
    QString prompt, initial;
    // Yes to the PON question yields the gpon profile commands.
    if (input == QStringLiteral("pon")) {
        t.questions.answer(Answer::Yes);
    } else if (!input.isEmpty()) {
        // section splits at '|': the part before is the prompt, everything after is the initial
        // text.
        prompt = input.section(u'|', 0, 0);
        initial = input.section(u'|', 1);
        t.questions.answerInput(initial);
    }
    auto ctx = t.ctx();
    // The query returns true exactly when a command was sent.
    QCOMPARE(runFunctionQuery(ctx, view, index), !expected.isEmpty());

    // clearQueryOutput@0 is expected for every row, separators and -1 included.
    QCOMPARE(view.calls, QStringList{"clearQueryOutput@0"});
    QCOMPARE(base::toGbk(t.channel.last()), expected);
    QCOMPARE(t.channel.sent().size(), expected.isEmpty() ? 0 : 1);
    if (input.isEmpty()) {
        // Entries without parameters ask nothing before sending.
        QVERIFY(t.questions.shown().isEmpty());
    } else if (input == QStringLiteral("pon")) {
        QCOMPARE(t.questions.texts(), QStringList{kPon});
    } else {
        QCOMPARE(t.questions.shown().size(), 1);
        QCOMPARE(t.questions.shown()[0].text, prompt);
        QCOMPARE(t.questions.shown()[0].initial, initial);
        // Input boxes in the selector show no title.
        QVERIFY(t.questions.shown()[0].title.isEmpty());
    }
}

void TestQueryCatalogue::functionQueryEntries()
{
    const QStringList e = maintenance::functionQueryEntries();
    // 24 entries with five separators; the indices in functionQuery_data depend on this layout.
    QCOMPARE(e.size(), 24);
    QCOMPARE(e[0], QStringLiteral("查询所有DBA模板"));
    QCOMPARE(e[18], QStringLiteral("查询系统当前配置"));
    QCOMPARE(e[23], QStringLiteral("查询上行光衰"));
    for (int i : {4, 8, 12, 15, 22})
        QCOMPARE(e[i], QStringLiteral("--------------------"));
    QCOMPARE(e.count(QStringLiteral("--------------------")), 5);
}

void TestQueryCatalogue::functionQueryCancel()
{
    test::TestContext t;
    test::RecordingView view(t.channel);
    t.questions.answerInput(std::nullopt);
    auto ctx = t.ctx();
    // Cancelling the power prompt of entry 14 returns false and sends nothing.
    QVERIFY(!runFunctionQuery(ctx, view, 14));
    QVERIFY(t.channel.sent().isEmpty());
}

// ---- H

void TestQueryCatalogue::lookup_data()
{
    // index selects a lookup type, entry is its list label, and value is appended after the
    // by-type keyword.
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("ip") << 0 << "根据IP地址查找ONT"
                        << "10.1.1.9" << QByteArray("display ont info by-ip 10.1.1.9\r\n");
    QTest::newRow("loid") << 1 << "根据LOID查找ONT"
                          << "L0001" << QByteArray("display ont info by-loid L0001\r\n");
    QTest::newRow("mac") << 2 << "根据MAC地址查找ONT"
                         << "00e0-fc12-3456"
                         << QByteArray("display ont info by-mac 00e0-fc12-3456\r\n");
    QTest::newRow("password") << 3 << "根据密码查找ONT"
                              << "pw1" << QByteArray("display ont info by-password pw1\r\n");
    QTest::newRow("sn") << 4 << "根据SN查找ONT"
                        << "48575443ABCDEF01"
                        << QByteArray("display ont info by-sn 48575443ABCDEF01\r\n");
    QTest::newRow("desc") << 5 << "根据DESC查找ONT"
                          << "room12" << QByteArray("display ont info by-desc room12\r\n");
}

void TestQueryCatalogue::lookup()
{
    QFETCH(int, index);
    QFETCH(QString, entry);
    QFETCH(QString, value);
    QFETCH(QByteArray, expected);
    // Checking the label at index keeps list labels and lookup types aligned.
    QCOMPARE(ontLookupEntries().at(index), entry);
    test::TestContext t;
    auto ctx = t.ctx();
    QVERIFY(lookUpOnt(ctx, index, value));
    QCOMPARE(base::toGbk(t.channel.last()), expected);
    QVERIFY(t.questions.shown().isEmpty());
}

void TestQueryCatalogue::lookupMessages()
{
    test::TestContext t;
    auto ctx = t.ctx();
    // A negative index is rejected with an information message before anything is sent.
    QVERIFY(!lookUpOnt(ctx, -1, QStringLiteral("x")));
    QVERIFY(!lookUpOnt(ctx, 4, QString()));
    // With both inputs bad, the type message is shown, not the empty-value one.
    QVERIFY(!lookUpOnt(ctx, -1, QString())); // the type is checked first
    QCOMPARE(t.questions.texts(), (QStringList{"请选择查询类型后再试！", "查询参数不能为空！",
                                               "请选择查询类型后再试！"}));
    for (const auto &s : t.questions.shown()) {
        // Each message is an information dialog with a single Ok button.
        QCOMPARE(s.buttons, base::Buttons::Ok);
        QCOMPARE(s.icon, base::Icon::Information);
    }
    QVERIFY(t.channel.sent().isEmpty());
}

// QTEST_GUILESS_MAIN runs the tests under a core application without a GUI.
QTEST_GUILESS_MAIN(TestQueryCatalogue)
#include "tst_querycatalogue.moc"
