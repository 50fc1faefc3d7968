/*
 * Checks that each maintenance flow storing fields in config.ini reports a failed save exactly
 * once, with an error dialog, and still sends the OLT the same commands as when the save works.
 * flows() lists each flow with the number of Ok answers it needs queued. The data slot makes one
 * row per entry. Each row runs the flow twice, in separate contexts: once normally and once with a
 * directory named config.ini in the context's directory so the settings file cannot be written.
 * The two runs' recorded writes are then compared.
 */
#include "maintenance/ListRefreshes.h"
#include "maintenance/MaintenanceDoubles.h"
#include "maintenance/NetworkSettings.h"
#include "maintenance/SecuritySwitches.h"
#include "maintenance/SystemOperations.h"
#include "support/TestContext.h"

#include <QDir>
#include <QTest>

#include <functional>

using namespace olt;

namespace {

// A maintenance flow that stores fields in config.ini, and how many
// questions it asks before it does.
struct Flow
{
    const char *name;
    // Number of Ok answers queued before running; it must match the questions the flow asks, or
    // the scripted answers run out or are left over.
    int okAnswers;
    // Runs the flow on the given context; only the ONT list refresh uses the view.
    std::function<void(base::OpContext &, test::RecordingView &)> run;
};

const QList<Flow> &flows()
{
    // Built once on first call, so the data slot and the test slot index the same list.
    static const QList<Flow> list = {
        {"meth", 1,
         [](base::OpContext &c, test::RecordingView &) {
             maintenance::setMeth(c, {QStringLiteral("0"), QStringLiteral("10.0.0.2"),
                                      QStringLiteral("255.255.255.0")});
         }},
        {"management vlan", 1,
         [](base::OpContext &c, test::RecordingView &) {
             maintenance::setManagementVlan(c, {QStringLiteral("50"), QStringLiteral("10.0.0.3"),
                                                QStringLiteral("255.255.255.0")});
         }},
        {"default route", 1,
         [](base::OpContext &c, test::RecordingView &) {
             maintenance::setDefaultRoute(c, {QStringLiteral("0.0.0.0"), QStringLiteral("0.0.0.0"),
                                              QStringLiteral("10.0.0.254")});
         }},
        {"security switch", 0,
         [](base::OpContext &c, test::RecordingView &) {
             maintenance::setSecuritySwitch(c, maintenance::SecuritySwitch::Loop, true);
         }},
        {"autosave time", 0,
         [](base::OpContext &c, test::RecordingView &) {
             maintenance::setAutosaveTime(c, true, QStringLiteral("02:00:00"));
         }},
        {"autosave interval", 0,
         [](base::OpContext &c, test::RecordingView &) {
             maintenance::setAutosaveInterval(c, false, QStringLiteral("30"));
         }},
        {"ont list of a port", 0,
         [](base::OpContext &c, test::RecordingView &view) {
             // The port-scope ONT list refresh is the refresh that stores its fields, so it
             // belongs in this list.
             maintenance::refreshOntList(
                 c, view, maintenance::ListScope::Port,
                 {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("3"), {}});
         }},
    };
    return list;
}

// Keeps only error-icon dialogs, so confirmations and questions a flow asks do not count as save
// failures.
QList<test::ScriptedQuestions::Shown> errorsShown(const test::ScriptedQuestions &questions)
{
    QList<test::ScriptedQuestions::Shown> out;
    for (const auto &s : questions.shown())
        if (s.icon == base::Icon::Error)
            out << s;
    return out;
}

} // namespace

// Every flow that stores fields tells the operator when config.ini cannot be
// written, and sends the OLT exactly what it sends when it can.
class TestMaintenanceSaveFailures : public QObject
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
        // Queues the answers, builds a fresh view and runs the flow, so the good and bad runs
        // differ only in config.ini.
        auto runIn = [&](test::TestContext &t) {
            for (int i = 0; i < flow.okAnswers; ++i)
                t.questions.answer(base::Answer::Ok);
            test::RecordingView view(t.channel);
            base::OpContext c = t.ctx();
            flow.run(c, view);
        };

        test::TestContext good;
        runIn(good);
        QVERIFY(errorsShown(good.questions).isEmpty());
        // The good run must actually create the settings file, or the comparison would prove
        // nothing.
        QVERIFY(QFile::exists(good.settings.filePath()));

        test::TestContext bad;
        // A directory named config.ini makes the save fail.
        QVERIFY(QDir(bad.dir.path()).mkdir(QStringLiteral("config.ini")));
        runIn(bad);
        // A failed save must not change what is sent: both runs record identical writes.
        QCOMPARE(bad.channel.sent(), good.channel.sent());
        const auto errors = errorsShown(bad.questions);
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.first().title, QStringLiteral("错误"));
        // The message shows the native-separator path, then a CRLF and the reason that the
        // location is a folder.
        QCOMPARE(errors.first().text, QStringLiteral("配置文件保存失败：") +
                                          QDir::toNativeSeparators(bad.settings.filePath()) +
                                          QStringLiteral("\r\n该位置是一个文件夹，不是文件"));
        QCOMPARE(bad.questions.unexpected(), 0);
    }
};

QTEST_GUILESS_MAIN(TestMaintenanceSaveFailures)
#include "tst_savefailures.moc"
