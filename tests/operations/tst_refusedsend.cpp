#include "base/SettingKeys.h"
#include "connection/LinkActions.h"
#include "maintenance/BackupAndLoad.h"
#include "maintenance/BoardOperations.h"
#include "maintenance/FanControl.h"
#include "maintenance/FunctionQuery.h"
#include "maintenance/MaintenanceDoubles.h"
#include "maintenance/NetworkSettings.h"
#include "maintenance/OntBulkActions.h"
#include "maintenance/OntLookup.h"
#include "maintenance/OntModification.h"
#include "maintenance/SecuritySwitches.h"
#include "maintenance/SystemOperations.h"
#include "maintenance/UplinkQueries.h"
#include "provisioning/BatchRegistration.h"
#include "provisioning/FirstTimeProvisioning.h"
#include "provisioning/IptvProvisioning.h"
#include "provisioning/RegistrationState.h"
#include "provisioning/VlanSetup.h"
#include "support/TestContext.h"
#include "verdicts/OperationRecorder.h"
#include "verdicts/VerdictChannel.h"

#include <QFile>
#include <QTest>

#include <functional>

using namespace olt;
using olt::base::Answer;

namespace {

// What an operation gets besides its context: a view with a selected ONT,
// the registration state, the scripted questions to queue its answers on.
struct Given
{
    test::ScriptedQuestions &questions;
    test::RecordingView &view;
    provisioning::RegistrationState &state;
};
using Operation = std::function<bool(base::OpContext &, Given)>;

const operations::SelectedOnt kOnt{QStringLiteral("0/1/3"), QStringLiteral("5"),
                                   QStringLiteral("48575443A1B2C3D4")};

QByteArray configBytes(const test::TestContext &t)
{
    QFile file(t.settings.filePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every message box the operation put up after its questions: a closing
// message would tell of a script that never went.
QStringList messages(const test::ScriptedQuestions &questions)
{
    QStringList texts;
    for (const test::ScriptedQuestions::Shown &s : questions.shown()) {
        if (s.buttons == base::Buttons::Ok && !s.isInput)
            texts << s.text;
    }
    return texts;
}

} // namespace

Q_DECLARE_METATYPE(Operation)

// An operation whose script the channel does not take (the link is down, the
// preview was cancelled) reports that it did not go: it returns false, logs
// nothing, tells nothing and stores nothing of what it would have done.
class TestRefusedSend : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void anOperationWhoseScriptDidNotGoClaimsNothing_data();
    void anOperationWhoseScriptDidNotGoClaimsNothing();
    void aCancelledPreviewLeavesNothingNowOrInTheNextTurn();
};

void TestRefusedSend::anOperationWhoseScriptDidNotGoClaimsNothing_data()
{
    QTest::addColumn<Operation>("operation");
    using namespace maintenance;
    using namespace provisioning;
    const auto ok = [](Given g, std::initializer_list<Answer> answers) {
        for (Answer a : answers)
            g.questions.answer(a);
    };

    QTest::newRow("board reset") << Operation([ok](base::OpContext &c, Given g) {
        ok(g, {Answer::Yes});
        return runBoardOperation(c, BoardOperation::Reset, QStringLiteral("0/3"));
    });
    QTest::newRow("auto discovery") << Operation([ok](base::OpContext &c, Given g) {
        ok(g, {Answer::Yes, Answer::Yes});
        return enableAutoDiscovery(c, QStringLiteral("0/3"));
    });
    QTest::newRow("meth") << Operation([ok](base::OpContext &c, Given g) {
        ok(g, {Answer::Ok});
        return setMeth(
            c, {QStringLiteral("0"), QStringLiteral("10.0.0.2"), QStringLiteral("255.255.255.0")});
    });
    QTest::newRow("management vlan") << Operation([ok](base::OpContext &c, Given g) {
        ok(g, {Answer::Ok});
        return setManagementVlan(c, {QStringLiteral("4000"), QStringLiteral("10.0.0.2"),
                                     QStringLiteral("255.255.255.0")});
    });
    QTest::newRow("default route") << Operation([ok](base::OpContext &c, Given g) {
        ok(g, {Answer::Ok});
        return setDefaultRoute(
            c, {QStringLiteral("0.0.0.0"), QStringLiteral("0.0.0.0"), QStringLiteral("10.0.0.1")});
    });
    QTest::newRow("function query")
        << Operation([](base::OpContext &c, Given g) { return runFunctionQuery(c, g.view, 0); });
    QTest::newRow("ont bulk action") << Operation([ok](base::OpContext &c, Given g) {
        ok(g, {Answer::Yes, Answer::Yes});
        g.view.ont = kOnt;
        return runOntBulkAction(c, g.view, OntBulkAction::ResetPort);
    });
    QTest::newRow("uplink query") << Operation([](base::OpContext &c, Given g) {
        g.questions.answerInput(QStringLiteral("0/19/0"));
        return runUplinkQuery(c, UplinkQuery::PortVlan);
    });
    QTest::newRow("system save") << Operation([ok](base::OpContext &c, Given g) {
        ok(g, {Answer::Ok});
        return runSystemOperation(c, SystemOperation::SaveReported);
    });
    QTest::newRow("switch-over") << Operation([ok](base::OpContext &c, Given g) {
        ok(g, {Answer::Ok});
        return runSystemOperation(c, SystemOperation::SwitchOver);
    });
    QTest::newRow("ont lookup") << Operation([](base::OpContext &c, Given) {
        return lookUpOnt(c, 4, QStringLiteral("48575443A1B2C3D4"));
    });
    QTest::newRow("ont modification") << Operation([ok](base::OpContext &c, Given g) {
        ok(g, {Answer::Yes});
        g.questions.answerInput(QStringLiteral("room-12"));
        ok(g, {Answer::Yes});
        g.view.ont = kOnt;
        return modifyOnt(c, g.view, OntAttribute::Description);
    });
    QTest::newRow("backup") << Operation([](base::OpContext &c, Given) {
        return backUp(c, {QStringLiteral("10.0.0.9"), 0});
    });
    QTest::newRow("load backup") << Operation([ok](base::OpContext &c, Given g) {
        ok(g, {Answer::Ok});
        return loadBackup(c, {QStringLiteral("10.0.0.9"), 0});
    });
    QTest::newRow("fan speed mode")
        << Operation([](base::OpContext &c, Given) { return setFanSpeedMode(c, 0); });
    QTest::newRow("fan speed level")
        << Operation([](base::OpContext &c, Given) { return setFanSpeedLevel(c, 1); });
    QTest::newRow("security switch") << Operation(
        [](base::OpContext &c, Given) { return setSecuritySwitch(c, SecuritySwitch::Dos, true); });
    QTest::newRow("first-time provisioning") << Operation([ok](base::OpContext &c, Given g) {
        ok(g, {Answer::Ok});
        FirstTimeInput in;
        in.bandwidthMb = QStringLiteral("100");
        in.serviceOuterVlan = QStringLiteral("300");
        in.serviceInnerVlan = QStringLiteral("301");
        in.gemPort = QStringLiteral("1");
        return provisionFirstTime(c, in);
    });
    QTest::newRow("create vlan") << Operation([ok](base::OpContext &c, Given g) {
        ok(g, {Answer::Ok});
        return createVlan(c, {QStringLiteral("300"), QStringLiteral("smart"), false, {}});
    });
    QTest::newRow("uplink vlan") << Operation([ok](base::OpContext &c, Given g) {
        ok(g, {Answer::Ok});
        return addVlanToUplink(
            c, {QStringLiteral("300"), QStringLiteral("0/19"), QStringLiteral("0")});
    });
    QTest::newRow("native vlan") << Operation([ok](base::OpContext &c, Given g) {
        ok(g, {Answer::Ok});
        return setNativeVlan(c, {QStringLiteral("giu"), QStringLiteral("0/19"), QStringLiteral("0"),
                                 QStringLiteral("300")});
    });
    QTest::newRow("iptv") << Operation([](base::OpContext &c, Given) {
        return provisionIptv(c,
                             {QStringLiteral("3444"), QStringLiteral("3445"),
                              QStringLiteral("3501"), QStringLiteral("0/19"), QStringLiteral("0")});
    });
    QTest::newRow("batch registration") << Operation([ok](base::OpContext &c, Given g) {
        ok(g, {Answer::Yes, Answer::Yes});
        BatchRegistrationInput in;
        in.address = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("3")};
        in.pattern = QStringLiteral("A(B)(P)(O)");
        in.start = QStringLiteral("1");
        in.quantity = QStringLiteral("2");
        in.authMode = QStringLiteral("LOID");
        in.serviceVlan = base::keys::kServiceVlan.defaultText();
        return registerBatch(c, g.state, in);
    });
    // It returns nothing: its log line is what would claim the link was ended.
    QTest::newRow("disconnect") << Operation([](base::OpContext &c, Given) {
        connection::disconnectFromOlt(c);
        return false;
    });
}

void TestRefusedSend::anOperationWhoseScriptDidNotGoClaimsNothing()
{
    QFETCH(Operation, operation);
    // On a bare channel that refuses every script, and behind the records
    // and the log's listener as the window wires them.
    for (const bool wired : {false, true}) {
        test::TestContext t;
        // The batch stores the typed service VLAN before anything goes.
        QVERIFY(t.settings.write(base::keys::kServiceVlan, base::keys::kServiceVlan.defaultText()));
        t.channel.setAccept(false);
        verdicts::OperationRecorder recorder(t.clock);
        verdicts::VerdictChannel verdicts(t.channel, recorder, {t.settings, t.questions});
        if (wired)
            t.log.setListener([&recorder](const QString &text) { recorder.logLine(text); });
        base::OpContext ctx = t.ctx();
        base::OpContext wiredCtx{t.settings, t.log,       t.questions, verdicts,
                                 t.clock,    t.questions, t.questions};
        test::RecordingView view(t.channel);
        provisioning::RegistrationState state;
        const QByteArray configBefore = configBytes(t);

        const bool sent = operation(wired ? wiredCtx : ctx, {t.questions, view, state});

        QVERIFY2(!t.channel.sent().isEmpty(), "the operation never reached its send");
        QVERIFY(!sent);
        QVERIFY(t.questions.allAnswered());
        QCOMPARE(t.questions.unexpected(), 0);
        QCOMPARE(messages(t.questions), QStringList());
        QCOMPARE(configBytes(t), configBefore);
        for (const verdicts::OperationRecord &r : recorder.records())
            QCOMPARE(r.verdict, verdicts::Outcome::NotSent);
        QCOMPARE(t.logLines(), QStringList());
        // Nothing of it turns up in the next turn either.
        QCoreApplication::processEvents();
        QCOMPARE(t.logLines(), QStringList());
        QCOMPARE(configBytes(t), configBefore);
    }
}

// A cancelled preview is a send that did not happen: nothing goes, and
// nothing is logged, told or stored, in that turn or the next; the next
// operation, previewed and accepted, goes and is logged as ever.
void TestRefusedSend::aCancelledPreviewLeavesNothingNowOrInTheNextTurn()
{
    test::TestContext t;
    QVERIFY(t.settings.write(base::keys::kPreviewSwitch, QStringLiteral("真")));
    verdicts::OperationRecorder recorder(t.clock);
    verdicts::VerdictChannel verdicts(t.channel, recorder, {t.settings, t.questions});
    t.log.setListener([&recorder](const QString &text) { recorder.logLine(text); });
    base::OpContext ctx{t.settings, t.log,       t.questions, verdicts,
                        t.clock,    t.questions, t.questions};
    const QByteArray configBefore = configBytes(t);

    t.questions.answer(Answer::Ok);     // the question
    t.questions.answer(Answer::Cancel); // the preview
    QVERIFY(!maintenance::runSystemOperation(ctx, maintenance::SystemOperation::SaveReported));
    t.questions.answer(Answer::Ok);
    t.questions.answer(Answer::Cancel);
    QVERIFY(!maintenance::setMeth(
        ctx, {QStringLiteral("0"), QStringLiteral("10.0.0.2"), QStringLiteral("255.255.255.0")}));
    QVERIFY(t.questions.allAnswered());
    for (int turn = 0; turn < 2; ++turn) {
        QVERIFY(t.channel.sent().isEmpty());
        QVERIFY(recorder.records().isEmpty());
        QCOMPARE(t.logLines(), QStringList());
        QCOMPARE(messages(t.questions), QStringList());
        QCOMPARE(configBytes(t), configBefore);
        QCoreApplication::processEvents();
    }

    t.questions.answer(Answer::Ok);
    t.questions.answer(Answer::Ok);
    QVERIFY(maintenance::runSystemOperation(ctx, maintenance::SystemOperation::SaveReported));
    QCOMPARE(t.channel.sent().size(), 1);
    QCOMPARE(recorder.records().size(), 1);
    QCOMPARE(t.logLines(), QStringList{QStringLiteral("08:05:09   保存OLT数据！")});
    QCOMPARE(messages(t.questions), QStringList{QStringLiteral("命令已发送，正在写入OLT系统！")});
    QCOMPARE(t.questions.unexpected(), 0);
}

QTEST_GUILESS_MAIN(TestRefusedSend)
#include "tst_refusedsend.moc"
