// A session with no window: the conversation runs under QCoreApplication
// against the simulator, and this binary links no Qt Widgets (see
// tests/CMakeLists.txt).
#include "app/Session.h"
#include "base/PasswordCodec.h"
#include "base/SettingKeys.h"
#include "connection/OltLink.h"
#include "maintenance/FixedQueries.h"
#include "maintenance/ListRefreshes.h"
#include "maintenance/MaintenanceDoubles.h"
#include "maintenance/OpticalQueries.h"
#include "sim/Simulator.h"
#include "support/TestContext.h"
#include "verdicts/OperationRecord.h"

#include <QtTest>

using olt::app::Session;
using olt::base::Answer;
using olt::verdicts::OperationRecord;
using olt::verdicts::Outcome;

namespace {

// Serials of the two ONTs that the simulator reports as auto-found.
const QString kSnA = QStringLiteral("4B4C5652A1B2C3D4");
const QString kSnB = QStringLiteral("4B4C5652B0B1B2B3");
// Timeout in milliseconds for every QTRY wait below.
constexpr int kLong = 30000;

olt::sim::SimAutofind gponFound(int slot, int port, const QString &sn)
{
    olt::sim::SimAutofind a;
    a.slot = slot;
    a.port = port;
    a.sn = sn;
    return a;
}

// Two ONTs on 0/1/3, one of them on weak light.
void populate(olt::sim::Device &device)
{
    for (int i = 0; i < 2; ++i) {
        olt::sim::SimOnt ont;
        ont.slot = 1;
        ont.port = 3;
        // This gives serials ending in C0000000 and C0000001 with ids 0 and 1. The weak light on
        // the second ONT is judged TooLow at the end of the test.
        ont.sn = QStringLiteral("4B4C5652C000000%1").arg(i);
        ont.srvProfile = 1;
        if (i == 1)
            ont.light = QStringLiteral("weak");
        device.addOnt(ont, i);
    }
}

// Returns the first record whose script contains `text`, or null when there is none.
const OperationRecord *recordOf(Session &s, const QString &text)
{
    for (const OperationRecord &r : s.recorder().records()) {
        if (r.script.contains(text))
            return &r;
    }
    return nullptr;
}

bool accepted(Session &s, const QString &text)
{
    const OperationRecord *r = recordOf(s, text);
    // A record that exists but is not finished counts as false, so the QTRY loops keep polling
    // until it is finished.
    return r && r->finished() && r->verdict == Outcome::Accepted;
}

// The records as the operator would read them, for a failure's message.
QByteArray recordsText(Session &s)
{
    // One line per record, "script => verdict", used as the message when a wait fails.
    QStringList lines;
    for (const OperationRecord &r : s.recorder().records())
        lines << r.script.trimmed() + QStringLiteral(" => ") + r.verdictText();
    return lines.join(u'\n').toUtf8();
}

} // namespace

class TestSession : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void conversationRunsWithoutAWindow()
    {
        // Confirms that the application object is not a QGuiApplication, matching the
        // QTEST_GUILESS_MAIN entry point.
        QVERIFY(!QCoreApplication::instance()->inherits("QGuiApplication"));
        olt::sim::Simulator sim;
        QVERIFY(sim.listen());
        olt::sim::Device &d = sim.device();
        populate(d);
        d.addAutofind(gponFound(1, 3, kSnA));

        olt::test::TestContext t;
        // These settings point the link at the simulator's address, port and account. The password
        // is stored in its encoded form.
        t.settings.write("OLT", "IP地址", "127.0.0.1");
        t.settings.write("OLT", "端口", QString::number(sim.port()));
        t.settings.write("OLT", "帐号", sim.options().user);
        t.settings.write("OLT", "密码", olt::base::password::encode(sim.options().password));
        // The ONT description template is checked below as "GPON-1-3-<id>" after registering on
        // 0/1/3.
        t.settings.write("基本", "GPON缺省", "ont modify 端口号 编号 desc GPON-槽号-端口号-编号");
        // With the switch off only the decreasing counter comes from the settings.
        t.settings.write("基本", "GPON业务流",
                         "service-port 递减数值 vlan 业务外层 gpon 0/槽号/端口号 ont 编号 "
                         "gemport 1 multi-service user-vlan 业务内层 tag-transform translate#");
        // The first registration uses the decreasing counter (900) and the automatic cycle uses
        // the increasing one (500). The test later expects 501 and 899.
        t.settings.write("基本", "递增数值", "500");
        t.settings.write("基本", "递减数值", "900");
        t.settings.write("基本", "业务外层", "300");
        t.settings.write("基本", "业务内层", "41");

        Session s(t.settings, t.questions, t.questions, t.questions, t.clock);
        QString console;
        connect(&s, &Session::consoleAppended, this, [&](const QString &text) { console += text; });
        QStringList statuses;
        connect(&s, &Session::statusChanged, this, [&](const QString &text) { statuses << text; });

        // Log in: the dispatcher answers the login dialogue and sends the login script.
        QVERIFY(s.link().connectToOlt());
        // Login is done once the simulator has seen "switch language-mode", the console ends in
        // the config prompt and the session is quiet.
        QTRY_VERIFY_WITH_TIMEOUT(d.commandLog().contains(QStringLiteral("switch language-mode")) &&
                                     console.trimmed().endsWith(QStringLiteral("(config)#")) &&
                                     s.quiet(),
                                 kLong);
        QCOMPARE(statuses.value(0), QStringLiteral("已连接"));

        // List the ONTs of a port: the session's model holds them.
        olt::test::RecordingChannel unused;
        olt::test::RecordingView view(unused);
        olt::replies::QueryFields fields;
        fields.listFrame = QStringLiteral("0");
        fields.listSlot = QStringLiteral("1");
        fields.listPort = QStringLiteral("3");
        s.setQueryFields(fields);
        // Lists port 0/1/3. The session's ONT model receives the two populated ONTs, and cell
        // (1,2) holds the second one's serial.
        QVERIFY(olt::maintenance::refreshOntList(
            s.ops(), view, olt::maintenance::ListScope::Port,
            {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("3")}));
        QTRY_COMPARE_WITH_TIMEOUT(s.ontList().rowCount(), 2, kLong);
        QCOMPARE(s.ontList().cell(0, 0), QStringLiteral("0/1/3"));
        QCOMPARE(s.ontList().cell(1, 2), QStringLiteral("4B4C5652C0000001"));
        QTRY_VERIFY_WITH_TIMEOUT(s.quiet(), kLong);

        // Register the auto-found ONT: the follow-up adds its service port.
        QVERIFY(olt::maintenance::queryAutoFoundRetrying(s.ops(), s.link()));
        QTRY_COMPARE_WITH_TIMEOUT(s.autoFound().rowCount(), 1, kLong);
        QTRY_VERIFY_WITH_TIMEOUT(s.quiet(), kLong);
        olt::replies::AutoFoundRow row;
        row.fsp = s.autoFound().cell(0, 1);
        row.serial = kSnA;
        QCOMPARE(row.fsp, QStringLiteral("0/1/3"));
        s.plainForm().fields.outerVlan = QStringLiteral("300");
        s.plainForm().fields.serviceVlan = QStringLiteral("41");
        // Two answers are queued: Yes to the GPON question and Yes to the script preview.
        // allAnswered() then shows both were used.
        t.questions.answer(Answer::Yes); // GPON
        t.questions.answer(Answer::Yes); // the script
        QVERIFY(s.registrationFlows().registerOnt(row));
        QVERIFY(t.questions.allAnswered());
        // On timeout, the message shows every record's verdict and the last 1500 characters of the
        // console.
        QTRY_VERIFY2_WITH_TIMEOUT(accepted(s, QStringLiteral("service-port 900 ")),
                                  recordsText(s) + "\n" + console.right(1500).toUtf8(), kLong);
        const olt::sim::SimOnt *a = d.findBySn(kSnA);
        QVERIFY(a);
        QCOMPARE(QStringLiteral("%1/%2/%3").arg(a->frame).arg(a->slot).arg(a->port),
                 QStringLiteral("0/1/3"));
        QCOMPARE(a->description, QStringLiteral("GPON-1-3-%1").arg(a->id));
        QList<olt::sim::SimServicePort> ports = d.servicePortsOf(a->frame, a->slot, a->port, a->id);
        QCOMPARE(ports.size(), 1);
        // The service port takes index 900 from the decreasing counter, VLAN 300 from 业务外层 and
        // user VLAN 41 from 业务内层.
        QCOMPARE(ports[0].index, 900);
        QCOMPARE(ports[0].vlan, 300);
        QCOMPARE(ports[0].userVlan, QStringLiteral("41"));
        QVERIFY(accepted(s, QStringLiteral("ont add 3 sn-auth ") + kSnA));
        // The form's F/S/P follows the registered row, as the window's fields do.
        QCOMPARE(s.plainForm().fields.address.slot, QStringLiteral("1"));
        QTRY_VERIFY_WITH_TIMEOUT(s.quiet(), kLong);

        // One automatic-registration cycle takes the next auto-found ONT.
        t.settings.write("基本", "GPON业务流",
                         "service-port 递增数值 vlan 业务外层 gpon 0/槽号/端口号 ont 编号 "
                         "gemport 1 multi-service user-vlan 业务内层 tag-transform translate#");
        d.addAutofind(gponFound(2, 5, kSnB));
        s.plainForm().autoTicked = true;
        s.autoRegistration().runCycle();
        // runCycle() returns while the reply is still pending, so the session is not quiet yet.
        QVERIFY(!s.quiet()); // the cycle runs until its reply is handled
        QTRY_VERIFY2_WITH_TIMEOUT(accepted(s, QStringLiteral("service-port 500 ")),
                                  recordsText(s) + "\n" + console.right(1500).toUtf8(), kLong);
        const olt::sim::SimOnt *b = d.findBySn(kSnB);
        QVERIFY(b);
        QCOMPARE(QStringLiteral("%1/%2/%3").arg(b->frame).arg(b->slot).arg(b->port),
                 QStringLiteral("0/2/5"));
        ports = d.servicePortsOf(b->frame, b->slot, b->port, b->id);
        QCOMPARE(ports.size(), 1);
        QCOMPARE(ports[0].index, 500);
        // A record made by the automatic cycle is marked unattended.
        QVERIFY(recordOf(s, QStringLiteral("service-port 500 "))->unattended);
        // Each counter moved by one after its use: 500 becomes 501 and 900 becomes 899.
        QCOMPARE(t.settings.read("基本", "递增数值"), QStringLiteral("501"));
        QCOMPARE(t.settings.read("基本", "递减数值"), QStringLiteral("899"));
        QTRY_VERIFY_WITH_TIMEOUT(s.quiet(), kLong);

        // Read a port's optical power.
        QSignalSpy shown(&s, &Session::opticalRowsChanged);
        // The optical script goes straight through the session's channel. The PON type comes from
        // slot 1 and the port is 0/1/3.
        QVERIFY(s.ops().channel.send(olt::maintenance::opticalPortScript(
            s.opticalWatch().ponOf(QStringLiteral("1")),
            {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("3")})));
        QTRY_COMPARE_WITH_TIMEOUT(s.opticalRows().size(), 3, kLong);
        QVERIFY(!shown.isEmpty());
        QCOMPARE(s.opticalRows().at(0).fsp, QStringLiteral("0/1/3"));
        QVERIFY(!s.opticalRows().at(0).rxPower.isEmpty());
        // The second row belongs to the weak-light ONT and is judged TooLow against thresholds
        // read from the settings.
        QCOMPARE(olt::replies::opticalState(s.opticalRows().at(1),
                                            olt::replies::OpticalThresholds::read(t.settings)),
                 olt::replies::OpticalState::TooLow);

        // Every write got its verdict, and no question was left unanswered.
        QTRY_VERIFY_WITH_TIMEOUT(s.quiet(), kLong);
        // Every record must have a verdict, and the registration and service-port writes must have
        // been accepted.
        for (const OperationRecord &r : s.recorder().records()) {
            QVERIFY2(r.finished(), qPrintable(r.script));
            if (r.script.contains(QLatin1String("ont add")) ||
                r.script.contains(QLatin1String("service-port")))
                QCOMPARE(r.verdict, Outcome::Accepted);
        }
        // The session asked no question that the test had not queued.
        QCOMPARE(t.questions.unexpected(), 0);
    }
};

QTEST_GUILESS_MAIN(TestSession)
#include "tst_session.moc"
