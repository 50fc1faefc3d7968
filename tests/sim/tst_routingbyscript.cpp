// Every script the program sends is routed by the row decided when it goes,
// and that row is the one the marker table gives on the simulator's reply.
#include "SimClient.h"

#include "connection/CliPrompt.h"
#include "maintenance/BoardOperations.h"
#include "maintenance/FanControl.h"
#include "maintenance/FieldQueries.h"
#include "maintenance/FixedQueries.h"
#include "maintenance/FunctionQuery.h"
#include "maintenance/ListRefreshes.h"
#include "maintenance/OntBulkActions.h"
#include "maintenance/OntLookup.h"
#include "maintenance/OntModification.h"
#include "maintenance/OntRowQueries.h"
#include "maintenance/OpticalQueries.h"
#include "maintenance/SecuritySwitches.h"
#include "maintenance/SystemOperations.h"
#include "maintenance/UplinkQueries.h"
#include "operations/SelectedOnt.h"
#include "provisioning/DeletionScripts.h"
#include "provisioning/FormAutoFind.h"
#include "provisioning/RegistrationScripts.h"
#include "provisioning/VlanSetup.h"
#include "replies/ExpectedReplies.h"
#include "replies/ReplyMarkerTable.h"
#include "sim/Simulator.h"
#include "support/WaitUntil.h"

#include <QtTest>

#include <memory>

using namespace olt;
using olt::sim::test::SimClient;

namespace {

// The query fields as they stand when the scripts are built and sent: the
// list, detail and version fields name the port the scripts below ask for.
replies::QueryFields sentFields()
{
    // Frame 0, slot 1, port 0 and ONT 1, the same address used when the scripts are built.
    replies::QueryFields f;
    f.listFrame = f.detailFrame = f.versionFrame = QStringLiteral("0");
    f.listSlot = f.detailSlot = QStringLiteral("1");
    f.listPort = f.detailPort = QStringLiteral("0");
    f.detailOnt = QStringLiteral("1");
    return f;
}

// A missing row maps to 0, so 'no row at send' and 'no row on reply' compare equal.
int numberOf(const replies::ReplyMarkerRow *row)
{
    return row ? row->number : 0;
}

} // namespace

class TestRoutingByScript : public QObject
{
    Q_OBJECT

    std::unique_ptr<sim::Simulator> m_sim;
    // One client serves successive rows as long as it stays logged in at the configuration prompt.
    std::unique_ptr<SimClient> m_client;

private Q_SLOTS:
    void initTestCase()
    {
        sim::SimOptions options;
        options.scenario = QStringLiteral("demo");
        options.pageLines = 0;
        m_sim = std::make_unique<sim::Simulator>(options);
        // One simulator serves every row, and its command log grows across rows, which is why each
        // row counts the log before sending.
        QVERIFY(m_sim->listen());
    }

    // Each script starts in the configuration view, as the program's do; one
    // the simulator does not know may leave it elsewhere.
    void init()
    {
        // A closed client, or one whose output no longer ends at the configuration prompt, is
        // replaced by a fresh login so that each row starts from the same view.
        if (m_client && !m_client->closed() && m_client->all().trimmed().endsWith("(config)#"))
            return;
        m_client = std::make_unique<SimClient>(m_sim->port());
        QVERIFY(m_client->loginLikeConsole());
    }

    void cleanupTestCase()
    {
        // The client goes before the simulator, so its socket closes while the server still
        // exists.
        m_client.reset();
        m_sim.reset();
    }

    void rowAtSendIsRowOnReply_data()
    {
        using namespace maintenance;
        // Each row holds one script built by the program's own script builders.
        QTest::addColumn<QString>("script");

        // Port 0/1/0 with ONT 1; the selected ONT has the same place plus a serial that one lookup
        // searches for.
        const base::OntAddress port{{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0")},
                                    QStringLiteral("1")};
        const operations::SelectedOnt ont{QStringLiteral("0/1/0"), QStringLiteral("1"),
                                          QStringLiteral("4857544300000001")};
        const QString gpon = QStringLiteral("gpon");
        auto add = [](const QString &name, const QString &script) {
            QTest::newRow(qPrintable(name)) << script;
        };

        // Each integer from 0 to the last listed enum value is cast back to the enum, so every
        // value in that range gets a row.
        for (int q = 0; q <= int(FixedQuery::AutoFound); ++q)
            add(QStringLiteral("fixed query %1").arg(q), fixedQueryScript(FixedQuery(q)));
        for (int q = 0; q <= int(FieldQuery::PortAutoFind); ++q)
            add(QStringLiteral("field query %1").arg(q),
                fieldQueryScript(FieldQuery(q), port, gpon));
        add(QStringLiteral("form auto-find"), provisioning::formAutoFindScript(gpon, port));
        for (int i = 0; i < functionQueryEntries().size(); ++i) {
            QString argument;
            // Entries of kind Nothing get no row; None sends no argument, Pon sends 'gpon', and
            // Prompt sends the prompt's initial value.
            switch (functionQueryInput(i)) {
            case FunctionQueryInput::Nothing:
                continue;
            case FunctionQueryInput::None:
                break;
            case FunctionQueryInput::Pon:
                argument = gpon;
                break;
            case FunctionQueryInput::Prompt:
                argument = functionQueryPrompt(i).initial;
                break;
            }
            add(QStringLiteral("function query %1").arg(i), functionQueryScript(i, argument));
        }
        for (int s = 0; s <= int(ListScope::Port); ++s) {
            add(QStringLiteral("ont list scope %1").arg(s), ontListScript(ListScope(s), port));
            add(QStringLiteral("ont version scope %1").arg(s),
                ontVersionScript(ListScope(s), port));
        }
        add(QStringLiteral("selected version"), selectedVersionScript(ont));
        for (int q = 0; q <= int(OntRowQuery::PonPortInfo); ++q)
            add(QStringLiteral("ont row query %1").arg(q),
                ontRowQueryScript(OntRowQuery(q), ont, gpon));
        // Entry 4 is given the ONT serial; the other lookups get the placeholder 'x'.
        for (int i = 0; i < ontLookupEntries().size(); ++i)
            add(QStringLiteral("ont lookup %1").arg(i),
                ontLookupScript(i, i == 4 ? ont.serial : QStringLiteral("x")));
        add(QStringLiteral("optical port"), opticalPortScript(gpon, port));
        add(QStringLiteral("optical board"), opticalBoardScript(gpon, port));
        add(QStringLiteral("optical ont"), opticalOntScript(gpon, port));
        // PortVlan takes frame/slot/port; the other uplink queries take frame/slot.
        for (int q = 0; q <= int(UplinkQuery::PortVlan); ++q)
            add(QStringLiteral("uplink query %1").arg(q),
                uplinkQueryScript(UplinkQuery(q), q == int(UplinkQuery::PortVlan)
                                                      ? QStringLiteral("0/19/0")
                                                      : QStringLiteral("0/19")));
        for (int q = 0; q <= int(FanQuery::Environment); ++q)
            add(QStringLiteral("fan query %1").arg(q), fanQueryScript(FanQuery(q)));
        for (int o = 0; o <= int(BoardOperation::PowerOn); ++o)
            add(QStringLiteral("board operation %1").arg(o),
                boardScript(BoardOperation(o), QStringLiteral("0/2")));
        for (int a = 0; a <= int(FanAlarm::SensorReadFailure); ++a)
            add(QStringLiteral("fan alarm %1").arg(a), fanAlarmScript(FanAlarm(a), true));
        for (int level = 0; level < kFanLevels; ++level)
            add(QStringLiteral("fan level %1").arg(level), fanSpeedLevelScript(level));
        add(QStringLiteral("fan speed mode"), fanSpeedModeScript(0));
        for (int w = 0; w <= int(SecuritySwitch::Ipv6Spoofing); ++w)
            add(QStringLiteral("security switch %1").arg(w),
                securityScript(SecuritySwitch(w), true));
        add(QStringLiteral("autosave time"), autosaveTimeScript(true, QStringLiteral("02:00:00")));
        add(QStringLiteral("autosave interval"),
            autosaveIntervalScript(true, QStringLiteral("1440")));
        for (int a = 0; a <= int(OntAttribute::LineProfile); ++a)
            add(QStringLiteral("ont modify %1").arg(a),
                ontModifyScript(OntAttribute(a), gpon, ont, QStringLiteral("1")));
        add(QStringLiteral("create vlan"),
            provisioning::createVlanScript(
                {QStringLiteral("300"), QStringLiteral("smart"), false, QStringLiteral("IPTV")}));
        add(QStringLiteral("uplink vlan"),
            provisioning::uplinkVlanScript(
                {QStringLiteral("300"), QStringLiteral("0/19"), QStringLiteral("0")}));
        add(QStringLiteral("native vlan"),
            provisioning::nativeVlanScript({QStringLiteral("giu"), QStringLiteral("0/19"),
                                            QStringLiteral("0"), QStringLiteral("300")}));
        add(QStringLiteral("confirm all boards"), confirmAllBoardsScript());
        add(QStringLiteral("auto discovery"), autoDiscoveryScript(gpon, QStringLiteral("0/1")));
        add(QStringLiteral("service ports of an ont"),
            provisioning::servicePortQueryScript(ont.fsp, ont.ontId));
        add(QStringLiteral("relocation query"),
            provisioning::relocationQueryScript(provisioning::Pon::Gpon, ont.serial));
        add(QStringLiteral("register from auto-found"),
            provisioning::registerOntScript(
                provisioning::Pon::Gpon, replies::FspParts::split(QStringLiteral("0/1/0")),
                QStringLiteral("4B4C565211E70E9A"), {QStringLiteral("1"), QStringLiteral("1")},
                QStringLiteral("2026-12-13")));
        add(QStringLiteral("register from form"),
            provisioning::registerFromFormScript(
                provisioning::Pon::Gpon,
                {QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("3")},
                QStringLiteral("4142434400000001"), {QStringLiteral("1"), QStringLiteral("1")},
                QStringLiteral("room 12")));
        for (int a = 0; a <= int(OntBulkAction::DeleteBoard); ++a)
            add(QStringLiteral("ont bulk action %1").arg(a),
                ontBulkScript(OntBulkAction(a), gpon, ont));
        add(QStringLiteral("delete ont"),
            provisioning::deleteOntScript(provisioning::Pon::Gpon, QStringLiteral("0/2/3"),
                                          QStringLiteral("0"), QStringLiteral("1")));
    }

    void rowAtSendIsRowOnReply()
    {
        QFETCH(QString, script);
        QVERIFY(!script.isEmpty());
        const replies::QueryFields fields = sentFields();
        // The row the program decides at send time, from the script text and query fields alone.
        const replies::ReplyMarkerRow *atSend = replies::ExpectedReplies::rowOf(script, fields);

        // The log size before sending lets the wait below see when every line of the script has
        // run.
        const qsizetype before = m_sim->device().commandLog().size();
        m_client->send(script);
        // Each CR LF ends one command line, so the log must grow by that many entries; 20 seconds
        // leaves room for slow commands.
        const qsizetype lines = script.count(QStringLiteral("\r\n"));
        OLT_TRY_COMPARE_WITH_TIMEOUT(m_sim->device().commandLog().size(), before + lines, 20000);
        // The end of the reply: a prompt, or a question the script leaves open.
        OLT_TRY_VERIFY2(connection::CliPrompt::endsAtPrompt(m_client->since()) ||
                            m_client->since().trimmed().endsWith(':'),
                        qPrintable(m_client->sinceText().right(300)));
        // The reply is everything received since the send, as text.
        const QString reply = m_client->sinceText();

        // Matching the reply against the marker table must give the same row as at send, or 0 on
        // both sides.
        QCOMPARE(numberOf(atSend), numberOf(replies::ReplyMarkerTable::match(reply, fields)));

        // The reply's echo takes the expectation queued when the script went.
        replies::ExpectedReplies expected;
        // A fresh ExpectedReplies holds only this script, so take() can pair the reply with
        // nothing else.
        expected.expect(script, fields);
        const replies::ExpectedReplies::Taken taken = expected.take(reply);
        // The reply must answer the queued expectation and carry the same row as at send.
        QVERIFY2(taken.answered, qPrintable(reply));
        QCOMPARE(numberOf(taken.row), numberOf(atSend));
    }
};

QTEST_GUILESS_MAIN(TestRoutingByScript)
#include "tst_routingbyscript.moc"
