#include "maintenance/ListRefreshes.h"
#include "maintenance/MaintenanceDoubles.h"
#include "maintenance/NetworkSettings.h"
#include "maintenance/SecuritySwitches.h"
#include "maintenance/SystemOperations.h"
#include "provisioning/AutoRegistration.h"
#include "provisioning/FakeRegistrationWindow.h"
#include "provisioning/FirstTimeProvisioning.h"
#include "provisioning/IptvProvisioning.h"
#include "provisioning/ServicePortScript.h"
#include "provisioning/VlanSetup.h"
#include "support/TestContext.h"

#include <QDir>
#include <QTest>

#include <functional>

using namespace olt;
using namespace olt::provisioning;

namespace {

// A maintenance or provisioning flow that stores fields in config.ini, and
// the answers to the questions it asks before it does.
struct Flow
{
    const char *name;
    QList<base::Answer> answers;
    std::function<void(test::TestContext &)> run;
};

void withAutoRegistration(test::TestContext &t, const std::function<void(AutoRegistration &)> &f)
{
    test::FakeRegistrationWindow window;
    test::FakeConnector connector;
    QTimer timer;
    AutoRegistration autoReg(t.ctx(), connector, window, timer);
    f(autoReg);
}

const QList<Flow> &flows()
{
    using base::Answer;
    static const QList<Flow> list = {
        {"meth",
         {Answer::Ok},
         [](test::TestContext &t) {
             base::OpContext c = t.ctx();
             maintenance::setMeth(c, {QStringLiteral("0"), QStringLiteral("10.0.0.2"),
                                      QStringLiteral("255.255.255.0")});
         }},
        {"management vlan",
         {Answer::Ok},
         [](test::TestContext &t) {
             base::OpContext c = t.ctx();
             maintenance::setManagementVlan(c, {QStringLiteral("50"), QStringLiteral("10.0.0.3"),
                                                QStringLiteral("255.255.255.0")});
         }},
        {"default route",
         {Answer::Ok},
         [](test::TestContext &t) {
             base::OpContext c = t.ctx();
             maintenance::setDefaultRoute(c, {QStringLiteral("0.0.0.0"), QStringLiteral("0.0.0.0"),
                                              QStringLiteral("10.0.0.254")});
         }},
        {"security switch",
         {},
         [](test::TestContext &t) {
             base::OpContext c = t.ctx();
             maintenance::setSecuritySwitch(c, maintenance::SecuritySwitch::Loop, true);
         }},
        {"autosave time",
         {},
         [](test::TestContext &t) {
             base::OpContext c = t.ctx();
             maintenance::setAutosaveTime(c, true, QStringLiteral("02:00:00"));
         }},
        {"autosave interval",
         {},
         [](test::TestContext &t) {
             base::OpContext c = t.ctx();
             maintenance::setAutosaveInterval(c, false, QStringLiteral("30"));
         }},
        {"ont list of a port",
         {},
         [](test::TestContext &t) {
             test::RecordingView view(t.channel);
             base::OpContext c = t.ctx();
             maintenance::refreshOntList(
                 c, view, maintenance::ListScope::Port,
                 {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("3")});
         }},
        {"create vlan",
         {Answer::Ok},
         [](test::TestContext &t) {
             base::OpContext c = t.ctx();
             createVlan(c, {QStringLiteral("100"), QStringLiteral("smart"), false, {}});
         }},
        {"uplink vlan",
         {Answer::Ok},
         [](test::TestContext &t) {
             base::OpContext c = t.ctx();
             addVlanToUplink(c,
                             {QStringLiteral("100"), QStringLiteral("0/19"), QStringLiteral("0")});
         }},
        {"native vlan",
         {Answer::Ok},
         [](test::TestContext &t) {
             base::OpContext c = t.ctx();
             setNativeVlan(c, {QStringLiteral("giu"), QStringLiteral("0/19"), QStringLiteral("0"),
                               QStringLiteral("100")});
         }},
        {"first-time provisioning",
         {Answer::Ok},
         [](test::TestContext &t) {
             base::OpContext c = t.ctx();
             FirstTimeInput in;
             in.bandwidthMb = QStringLiteral("100");
             in.serviceInnerVlan = QStringLiteral("41");
             provisionFirstTime(c, in);
         }},
        {"iptv",
         {},
         [](test::TestContext &t) {
             base::OpContext c = t.ctx();
             provisionIptv(c, {QStringLiteral("3444"), QStringLiteral("45"), QStringLiteral("3501"),
                               QStringLiteral("0/19"), QStringLiteral("0")});
         }},
        {"automatic registration on",
         {Answer::Yes},
         [](test::TestContext &t) {
             withAutoRegistration(t, [](AutoRegistration &a) { a.switchOn(QStringLiteral("5")); });
         }},
        {"period",
         {},
         [](test::TestContext &t) {
             withAutoRegistration(
                 t, [](AutoRegistration &a) { a.periodChanged(QStringLiteral("5")); });
         }},
        {"iptv switch",
         {},
         [](test::TestContext &t) {
             withAutoRegistration(t, [](AutoRegistration &a) { a.iptvChanged(true); });
         }},
        {"relocation switch",
         {},
         [](test::TestContext &t) {
             withAutoRegistration(t, [](AutoRegistration &a) { a.relocationChanged(true); });
         }},
    };
    return list;
}

QList<test::ScriptedQuestions::Shown> errorsShown(const test::ScriptedQuestions &questions)
{
    QList<test::ScriptedQuestions::Shown> out;
    for (const auto &s : questions.shown())
        if (s.icon == base::Icon::Error)
            out << s;
    return out;
}

QString failureText(const test::TestContext &t)
{
    return QStringLiteral("配置文件保存失败：") + QDir::toNativeSeparators(t.settings.filePath()) +
           QStringLiteral("\r\n该位置是一个文件夹，不是文件");
}

} // namespace

// Every flow that stores fields tells the operator when config.ini cannot be
// written, and sends the OLT exactly what it sends when it can.
class TestSaveFailures : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void failedSaveIsToldOnce_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < flows().size(); ++i)
            QTest::newRow(flows().at(i).name) << i;
    }
    void failedSaveIsToldOnce()
    {
        QFETCH(int, index);
        const Flow &flow = flows().at(index);
        auto runIn = [&](test::TestContext &t) {
            for (base::Answer a : flow.answers)
                t.questions.answer(a);
            flow.run(t);
        };

        test::TestContext good;
        runIn(good);
        QVERIFY(errorsShown(good.questions).isEmpty());
        QVERIFY(QFile::exists(good.settings.filePath()));

        test::TestContext bad;
        QVERIFY(QDir(bad.dir.path()).mkdir(QStringLiteral("config.ini")));
        runIn(bad);
        QCOMPARE(bad.channel.sent(), good.channel.sent());
        const auto errors = errorsShown(bad.questions);
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.first().title, QStringLiteral("错误"));
        QCOMPARE(errors.first().text, failureText(bad));
        QCOMPARE(bad.questions.unexpected(), 0);
    }

    // Switching off stores three switches: one failure told, and no claim
    // that it will not follow the next start.
    void switchingOffUnsavedMakesNoClaim()
    {
        test::TestContext t;
        QVERIFY(QDir(t.dir.path()).mkdir(QStringLiteral("config.ini")));
        withAutoRegistration(t, [](AutoRegistration &a) { a.switchOff(); });
        QCOMPARE(t.questions.texts(), QStringList{failureText(t)});
    }

    // The service-port counter not stored would repeat: the note says so.
    void unsavedCounterIsNoted()
    {
        test::TestContext t;
        t.settings.write(QStringLiteral("基本"), QStringLiteral("GPON缺省"),
                         QStringLiteral("x 递增数值"));
        t.settings.write(QStringLiteral("基本"), QStringLiteral("GPON业务流"),
                         QStringLiteral("service-port vlan 100"));
        t.settings.write(QStringLiteral("基本"), QStringLiteral("递增数值"), QStringLiteral("7"));
        // The reads come from a snapshot; the writes find the directory gone.
        const base::Settings::Snapshot snapshot(t.settings);
        QCOMPARE(t.settings.read(QStringLiteral("基本"), QStringLiteral("递增数值")),
                 QStringLiteral("7"));
        QVERIFY(t.dir.remove());
        ServicePortInputs in;
        in.automatic = true;
        in.lastAutoFsp = QStringLiteral("0/1/3");
        QStringList notes;
        const QString script =
            buildServicePortScript(QStringLiteral("  ONT号 :2\r\n"), in, t.settings, &notes);
        QVERIFY(script.contains(QStringLiteral("x 7")));
        QCOMPARE(notes.size(), 1);
        QVERIFY2(notes.first().startsWith(QStringLiteral("配置文件保存失败：") +
                                          QDir::toNativeSeparators(t.settings.filePath()) +
                                          QStringLiteral("\r\n")),
                 qPrintable(notes.first()));
    }
};

QTEST_GUILESS_MAIN(TestSaveFailures)
#include "tst_savefailures.moc"
