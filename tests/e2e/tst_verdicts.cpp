/*
 * End-to-end tests of operation records and their verdicts. Each test drives a ConsoleRig, a
 * window logged in to a simulated OLT, through one path: the registration form, the ONT detail
 * fields, the custom command box or the automatic registration switch. It then waits until the
 * session's recorder holds a finished record whose script contains a known command. That record's
 * verdict, caption and target are checked against the history list, the log lines, the status bar,
 * the tray and what the simulator received. Answers to scripted questions are queued before each
 * press, in the order the questions appear, and no unexpected question may be shown.
 */
#include "e2e/RegistrationSupport.h"
#include "support/WaitUntil.h"
#include "support/WindowRig.h"

#include "base/Gbk.h"
#include "base/SettingKeys.h"
#include "sim/Simulator.h"
#include "ui/pages/OperationHistory.h"
#include "verdicts/OperationRecorder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>
#include <QtTest>

using olt::base::Answer;
using olt::sim::SimAutofind;
using olt::sim::SimOnt;
using olt::sim::SimServicePort;
using olt::test::ConsoleRig;
using olt::test::kSnA;
using olt::test::kSnB;
using olt::ui::MainWindow;
using olt::ui::OperationRecordModel;
using olt::verdicts::OperationRecord;
using olt::verdicts::Outcome;

namespace {

// The time-out given to every wait below; it has to cover a whole script going out and its reply
// being judged.
constexpr int kLong = 15000;

// Every caller writes these before logging in, so registrations build their scripts from these
// values rather than from whatever the rig's settings held.
void writeTemplates(olt::base::Settings &s)
{
    olt::test::writeTechnologyTemplates(s);
    s.write("基本", "GPON缺省", "");
    s.write("基本", "业务外层", "300");
    s.write("基本", "业务内层", "41");
}

// The form's registration of `serial` at 0/3/2.
void fillForm(olt::test::WindowRig &w, const QString &serial)
{
    w.setText(QStringLiteral("regFrame"), QStringLiteral("0"));
    w.setText(QStringLiteral("regSlot"), QStringLiteral("3"));
    w.setText(QStringLiteral("regPort"), QStringLiteral("2"));
    w.setText(QStringLiteral("regSerial"), serial);
    w.setText(QStringLiteral("regDescription"), QStringLiteral("room-101"));
    // VLAN 52 and room-101 come back in the expected log line, and room-101 is also what the
    // history filter searches for.
    w.setText(QStringLiteral("regServiceVlan"), QStringLiteral("52"));
}

// The first record whose script holds `text`, or nullptr.
const OperationRecord *recordOf(olt::test::WindowRig &w, const QString &text)
{
    // Records are searched in the recorder's order, so with several matches the earliest wins.
    // Because the match is on a substring, a short text such as "sn-auth " hits any registration.
    for (const OperationRecord &r : w.session().recorder().records()) {
        if (r.script.contains(text))
            return &r;
    }
    return nullptr;
}

// The waits poll this rather than recordOf, because a record that has been found may not have
// finished yet.
bool finished(olt::test::WindowRig &w, const QString &text)
{
    const OperationRecord *r = recordOf(w, text);
    return r && r->finished();
}

// The list's row for the record, as the operator reads it.
QStringList listRow(olt::test::WindowRig &w, const OperationRecord &r)
{
    // The row number is the record's offset from the start of the recorder's list, so `r` must be
    // an element of that list, as recordOf returns. For example, the recorder's second record is
    // read as cells(1).
    return w.operationHistory().model().cells(int(&r - w.session().recorder().records().data()));
}

// Logs in to an OLT that already holds kSnB and registers kSnB again from the
// form; true once the OLT's refusal is in.
bool registerHeldSerial(ConsoleRig &f)
{
    writeTemplates(f.t.settings);
    // The held ONT sits at slot 1, port 0, while the form registers at 0/3/2, so the refusal
    // expected below turns on the serial alone.
    SimOnt held;
    held.slot = 1;
    held.port = 0;
    held.sn = kSnB;
    // A negative result from addOnt means the simulator did not take the ONT; the helper then
    // returns false before logging in.
    if (f.sim.device().addOnt(held, 0) < 0 || !f.logIn())
        return false;
    fillForm(f, kSnB);
    f.t.questions.answer(Answer::Yes); // GPON
    f.t.questions.answer(Answer::Yes); // the script
    // The add line carries port 2 because the script first enters board 0/3's interface, as the
    // detail check in duplicateSerialIsRefused shows. The result is false if the press fails or no
    // finished record appears within kLong.
    return f.press(QStringLiteral("regRegister")) &&
           olt::test::waitUntil(
               [&f] { return finished(f, QStringLiteral("ont add 2 sn-auth ") + kSnB); }, kLong);
}

void fillDetailFields(olt::test::WindowRig &w, const QString &slot, const QString &port,
                      const QString &ont)
{
    w.setText(QStringLiteral("ontDetailFrame"), QStringLiteral("0"));
    w.setText(QStringLiteral("ontDetailSlot"), slot);
    w.setText(QStringLiteral("ontDetailPort"), port);
    w.setText(QStringLiteral("ontDetailOnt"), ont);
}

} // namespace

// Each slot builds its own ConsoleRig, so simulator contents, settings and records are not shared
// between tests.
class TestVerdicts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A serial the OLT already holds: the list says the OLT refused and why,
    // the tray says so while the window is away, the log line is as ever.
    void duplicateSerialIsRefused()
    {
        ConsoleRig f;
        QVERIFY(registerHeldSerial(f));
        // A ConsoleRig is accepted wherever a WindowRig is wanted; `w` only names the window side
        // of the same rig.
        auto &w = f;

        // No null check is made here: registerHeldSerial already waited for this record to finish.
        const OperationRecord &r = *recordOf(w, QStringLiteral("ont add 2 sn-auth ") + kSnB);
        QCOMPARE(r.verdict, Outcome::Refused);
        QCOMPARE(r.verdictText(), QStringLiteral("OLT拒绝: 序列码已经存在"));
        const QString logText = QStringLiteral("手动注册ONT，注册到0框3板2 注册序列号：") + kSnB +
                                QStringLiteral(" ONT 业务VLAN：52 ONT备注：room-101");
        // The columns in order are the time from the rig's clock, the verdict text, the same text
        // the log gets, and the target taken from the form's frame, slot and port.
        QCOMPARE(listRow(w, r), (QStringList{QStringLiteral("2024-03-07 08:05:09"),
                                             QStringLiteral("OLT拒绝: 序列码已经存在"), logText,
                                             QStringLiteral("0/3/2")}));
        // The log line is the time, three spaces, then the list's third column; the refusal adds
        // nothing to it.
        QCOMPARE(f.t.logLines().last(), QStringLiteral("08:05:09   ") + logText);
        // The status label and the tray message both join the log text and the verdict text with a
        // full-width colon.
        QCOMPARE(w.find<QLabel>(QStringLiteral("statusVerdict"))->text(),
                 logText + QStringLiteral("：OLT拒绝: 序列码已经存在"));
        // This is asserted first, so the tray message compared next is the one given while the
        // window is hidden.
        QVERIFY(w.window->isHidden());
        QCOMPARE(w.window->lastTrayMessage(),
                 logText + QStringLiteral("：OLT拒绝: 序列码已经存在"));
        // Nothing followed the refusal: no service port for an ONT that is not there.
        QCOMPARE(w.session().recorder().records().size(), 1);

        // The detail shows the script and the reply line that decided.
        QString detail;
        QString closeText;
        // The callback copies the text and the Close button's label into locals, so the checks can
        // run after the double click returns.
        f.onDialog = [&](QDialog &dialog) {
            detail = dialog.findChild<QPlainTextEdit *>(QStringLiteral("operationDetailText"))
                         ->toPlainText();
            closeText =
                dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Close)->text();
        };
        QTableView &view = w.operationHistory().view();
        // Emitting the signal stands in for a double click on row 0, the only row. The checks that
        // follow rely on the dialog having been handled before the emit returns.
        Q_EMIT view.doubleClicked(view.model()->index(0, 0));
        // The detail shows the interface line before the add line, and the deciding reply line
        // indented, with its reason.
        QVERIFY(detail.contains(QStringLiteral("interface gpon 0/3\nont add 2 sn-auth ") + kSnB));
        QVERIFY(detail.contains(QStringLiteral("  失败: 序列码已经存在")));
        QCOMPARE(closeText, QStringLiteral("关闭"));
        QCOMPARE(f.t.questions.unexpected(), 0);
    }

    // The records outlive the window: the next run lists them from the store,
    // with their verdict and detail, and the filter finds them.
    void recordsOfAnEarlierRunAreListedAndFiltered()
    {
        ConsoleRig f;
        QVERIFY(registerHeldSerial(f));
        // The row and the script are saved before the window goes, so the next run's listing can
        // be compared with them.
        const QStringList before = listRow(f, *recordOf(f, QStringLiteral("ont add 2 sn-auth ")));
        const QString script = recordOf(f, QStringLiteral("ont add 2 sn-auth "))->script;

        // Only the window is destroyed and rebuilt. The rig's settings and folder stay, so the new
        // session starts with no records while the store still holds the earlier one.
        f.window.reset();
        f.build();
        QVERIFY(f.show());
        olt::ui::OperationHistory &history = f.operationHistory();
        QCOMPARE(f.session().recorder().records().size(), 0);
        // The single row comes from the records the model loaded from the store, not from this
        // session's recorder.
        QCOMPARE(history.model().earlierCount(), 1);
        QCOMPARE(history.view().model()->rowCount(), 1);
        // The stored row reads exactly as it did before, time and verdict text included.
        QCOMPARE(history.model().cells(0), before);
        QCOMPARE(history.model().record(0).script, script);
        QString detail;
        f.onDialog = [&](QDialog &dialog) {
            detail = dialog.findChild<QPlainTextEdit *>(QStringLiteral("operationDetailText"))
                         ->toPlainText();
        };
        // For a stored record, the detail text shows the verdict text in square brackets.
        history.openDetail(0);
        QVERIFY2(detail.contains(QStringLiteral("[OLT拒绝: 序列码已经存在]")), qPrintable(detail));

        // The helper picks a verdict filter by its visible label and sets the text filter, then
        // returns the view's row count. That count can be lower than the history model's, because
        // the view's model filters it.
        const auto shownFor = [&](const QString &verdict, const QString &text) {
            history.verdictBox().setCurrentIndex(history.verdictBox().findText(verdict));
            history.textBox().setText(text);
            return history.view().model()->rowCount();
        };
        // The refused record falls under the refused/error choice and not under executed.
        // Searching for ROOM-101 still finds room-101, so the text filter ignores case, while
        // room-102 finds nothing.
        QCOMPARE(shownFor(QStringLiteral("拒绝/错误"), QString()), 1);
        QCOMPARE(shownFor(QStringLiteral("已执行"), QString()), 0);
        QCOMPARE(shownFor(QStringLiteral("全部结果"), QStringLiteral("ROOM-101")), 1);
        QCOMPARE(shownFor(QStringLiteral("全部结果"), QStringLiteral("room-102")), 0);
        // The text filter is cleared so that only the day limit decides the next two counts.
        history.textBox().clear();
        // "仅本次": this run's records only.
        history.daysBox().setValue(0);
        // A limit of 0 keeps only this run's records, and this run has none; raising it to 1
        // brings the earlier record back.
        QCOMPARE(history.view().model()->rowCount(), 0);
        history.daysBox().setValue(1);
        QCOMPARE(history.view().model()->rowCount(), 1);
    }

    // A store that cannot be written: the status bar and the console say so,
    // once, and the records stay listed.
    void aStoreThatCannotBeWrittenIsSaidOnce()
    {
        ConsoleRig f;
        writeTemplates(f.t.settings);
        // A folder where the database file should be: nothing can open it.
        QVERIFY(QDir(f.t.dir.path()).mkdir(QStringLiteral("console.db")));
        QVERIFY(f.logIn());
        // Two registrations give two records, so the once-only message is checked against more
        // than one failed write.
        for (const QString &serial : {kSnA, kSnB}) {
            fillForm(f, serial);
            f.t.questions.answer(Answer::Yes); // GPON
            f.t.questions.answer(Answer::Yes); // the script
            QVERIFY(f.press(QStringLiteral("regRegister")));
            // Matching on "sn-auth " plus the serial is enough, because each serial appears in one
            // script only.
            OLT_TRY_VERIFY_WITH_TIMEOUT(finished(f, QStringLiteral("sn-auth ") + serial), kLong);
        }
        // The store label stays empty until the first failed write is reported, so the wait is for
        // it to become non-empty.
        OLT_TRY_VERIFY_WITH_TIMEOUT(
            !f.find<QLabel>(QStringLiteral("statusStore"))->text().isEmpty(), kLong);
        QCOMPARE(f.find<QLabel>(QStringLiteral("statusStore"))->text(),
                 QStringLiteral("数据库不可用，操作记录暂存在内存中"));
        QTest::qWait(1500); // the second record's turn to be stored
        // Exactly one console message is expected after both writes have had their turn. A second
        // report would make this count 2.
        QCOMPARE(f.console().count(QStringLiteral("操作记录未能写入数据库：")), 1);
        // The message names the database path, written with the platform's separators.
        QVERIFY(f.console().contains(
            QDir::toNativeSeparators(f.t.dir.filePath(QStringLiteral("console.db")))));
        // Although neither write could be stored, both registrations stay listed in memory.
        QVERIFY(f.session().recorder().records().size() >= 2);
    }

    // A registration the OLT takes: its ONT number, then its service port accepted.
    void successfulRegistrationShowsItsOntNumberAndServicePort()
    {
        ConsoleRig f;
        writeTemplates(f.t.settings);
        // Once this flow template is set, a successful add is followed by a service-port script.
        // The test waits for that record, whose command begins "service-port 900 ".
        f.t.settings.write(
            "基本", "GPON业务流",
            "service-port 递减数值 vlan 业务外层 gpon 0/槽号/端口号 ont 编号 gemport 1 "
            "multi-service user-vlan 业务内层 tag-transform translate#");
        QVERIFY(f.logIn());
        auto &w = f;
        fillForm(w, kSnA);
        f.t.questions.answer(Answer::Yes); // GPON
        f.t.questions.answer(Answer::Yes); // the script
        QVERIFY(f.press(QStringLiteral("regRegister")));
        OLT_TRY_VERIFY_WITH_TIMEOUT(finished(w, QStringLiteral("service-port 900 ")), kLong);
        // Settling first means no work still running can change the counts read below.
        QVERIFY(f.settle());

        // The ONT number the simulator gave is read back, because both the add's verdict text and
        // the service port's target must carry it.
        const SimOnt *ont = f.sim.device().findBySn(kSnA);
        QVERIFY(ont);
        const OperationRecord &add = *recordOf(w, QStringLiteral("ont add 2 sn-auth ") + kSnA);
        QCOMPARE(add.verdict, Outcome::Accepted);
        QVERIFY2(add.verdictText().contains(QStringLiteral("ONT号 :%1").arg(ont->id)),
                 qPrintable(add.verdictText()));
        const OperationRecord &port = *recordOf(w, QStringLiteral("service-port 900 "));
        QCOMPARE(port.verdict, Outcome::Accepted);
        // The service port record is flagged unattended, and its target adds the ONT number to the
        // form's location.
        QVERIFY(port.unattended);
        QCOMPARE(port.target, QStringLiteral("0/3/2 ONT %1").arg(ont->id));
        QCOMPARE(w.session().recorder().records().size(), 2);
        // A success gives no tray message.
        QCOMPARE(w.window->lastTrayMessage(), QString());
    }

    // Nothing is added to the simulator, so deleting ONT 5 at 0/2/7 finds nothing. The record is
    // refused, and its caption and target come from the detail fields.
    void deletingAMissingOntIsRefused()
    {
        ConsoleRig f;
        // The gemport value goes into the script's undo service-port line, as the script in the
        // preview test shows.
        f.t.settings.write("基本", "gemport", "1");
        QVERIFY(f.logIn());
        auto &w = f;
        fillDetailFields(w, QStringLiteral("2"), QStringLiteral("7"), QStringLiteral("5"));
        f.t.questions.answer(Answer::Yes);
        QVERIFY(f.press(QStringLiteral("ontDetailDelete")));
        OLT_TRY_VERIFY_WITH_TIMEOUT(finished(w, QStringLiteral("ont delete 7 5")), kLong);
        const OperationRecord &r = *recordOf(w, QStringLiteral("ont delete 7 5"));
        QCOMPARE(r.verdict, Outcome::Refused);
        QCOMPARE(r.caption, QStringLiteral("删除ONT命令已发送，编号：5"));
        QCOMPARE(r.target, QStringLiteral("0/2/7 ONT 5"));
        // Both the service ports and the ONT were refused, each with its reason.
        QList<Outcome> outcomes;
        QStringList reasons;
        for (const auto &line : r.lines) {
            outcomes << line.outcome;
            reasons << line.reason;
        }
        QVERIFY2(reasons.contains(QStringLiteral("ONT不存在")), qPrintable(reasons.join(u'|')));
        QCOMPARE(outcomes.count(Outcome::Refused), 2);
        // The log still says the delete command was sent, even though the OLT refused it.
        QCOMPARE(f.t.logLines().last(), QStringLiteral("08:05:09   删除ONT命令已发送，编号：5"));
    }

    // A typed command the simulator does not know, "smartt", gives UnknownCommand. The verdict
    // text starts with the command-error prefix, and the target is VLAN 300, read from the command
    // itself.
    void aCommandTheOltDoesNotKnow()
    {
        ConsoleRig f;
        QVERIFY(f.logIn());
        auto &w = f;
        QVERIFY(f.type(QStringLiteral("vlan 300 smartt")));
        OLT_TRY_VERIFY_WITH_TIMEOUT(finished(w, QStringLiteral("vlan 300 smartt")), kLong);
        const OperationRecord &r = *recordOf(w, QStringLiteral("vlan 300 smartt"));
        QCOMPARE(r.verdict, Outcome::UnknownCommand);
        QVERIFY2(r.verdictText().startsWith(QStringLiteral("命令错误: % ")),
                 qPrintable(r.verdictText()));
        QCOMPARE(r.caption, QStringLiteral("执行一次自定义命令！ vlan 300 smartt"));
        QCOMPARE(r.target, QStringLiteral("VLAN 300"));
    }

    void theLinkDroppedMidScript()
    {
        olt::sim::SimOptions options;
        // The simulator drops the link on the ont delete command, so the script starts but its
        // reply never ends normally.
        options.dropOnCommand = QStringLiteral("ont delete");
        ConsoleRig f(options);
        f.t.settings.write("基本", "gemport", "1");
        SimOnt o;
        o.slot = 2;
        o.port = 7;
        o.sn = kSnB;
        // addOnt returns the ONT number it used; 5 is asked for and must be given, because the
        // delete targets ONT 5.
        QCOMPARE(f.sim.device().addOnt(o, 5), 5);
        QVERIFY(f.logIn());
        auto &w = f;
        fillDetailFields(w, QStringLiteral("2"), QStringLiteral("7"), QStringLiteral("5"));
        f.t.questions.answer(Answer::Yes);
        QVERIFY(f.press(QStringLiteral("ontDetailDelete")));
        OLT_TRY_VERIFY_WITH_TIMEOUT(finished(w, QStringLiteral("ont delete 7 5")), kLong);
        const OperationRecord &r = *recordOf(w, QStringLiteral("ont delete 7 5"));
        QCOMPARE(r.verdict, Outcome::LinkLost);
        QCOMPARE(r.verdictText(), QStringLiteral("连接中断"));
        // The tray joins the caption and the lost-link text with a full-width colon.
        QCOMPARE(w.window->lastTrayMessage(),
                 QStringLiteral("删除ONT命令已发送，编号：5：连接中断"));
    }

    // The closing box stays open past the answer time-out while the OLT
    // carries the deletion out: its reply waits behind the box and, once
    // delivered, still gives the verdict.
    void aReplyHeldBehindAnOpenBoxStillGivesTheVerdict()
    {
        ConsoleRig f;
        f.t.settings.write("基本", "gemport", "1");
        SimOnt o;
        o.slot = 2;
        o.port = 7;
        o.sn = kSnB;
        QCOMPARE(f.sim.device().addOnt(o, 5), 5);
        // A service port on the same ONT lets the undo line succeed as well as the delete, which
        // gives the two successes in the verdict text.
        SimServicePort sp;
        sp.vlan = 300;
        sp.slot = 2;
        sp.port = 7;
        sp.ont = 5;
        sp.gemport = 1;
        f.sim.device().addServicePort(sp);
        QVERIFY(f.logIn());
        auto &w = f;
        fillDetailFields(w, QStringLiteral("2"), QStringLiteral("7"), QStringLiteral("5"));
        bool waited = false;
        f.t.questions.setWhileOpen([&](const olt::test::ScriptedQuestions::Shown &shown) {
            // Only the notice shown after the delete was sent matters; other questions pass
            // through unchanged.
            if (!shown.text.startsWith(QStringLiteral("删除命令已发送")))
                return;
            // The OLT has deleted the ONT; its reply waits behind the box.
            OLT_TRY_VERIFY_WITH_TIMEOUT(!f.sim.device().findBySn(kSnB), kLong);
            OLT_TRY_VERIFY_WITH_TIMEOUT(f.t.questions.eventHold().waiting() > 0, kLong);
            // This moves the test clock past the answer time-out, so the ticks below decide with
            // the deadline already gone.
            f.t.clock.advance(31);
            // What a tick decides comes from the clock, so two of them need
            // not take two seconds; the timer's own period is back after.
            QTimer &answerTimer = w.session().answerTimer();
            const int period = answerTimer.interval();
            answerTimer.setInterval(20);
            QSignalSpy ticks(&answerTimer, &QTimer::timeout);
            // Two ticks rather than one make sure at least one whole tick runs after the clock
            // moved.
            OLT_TRY_VERIFY_WITH_TIMEOUT(ticks.size() >= 2, kLong);
            answerTimer.setInterval(period);
            waited = true;
        });
        f.t.questions.answer(Answer::Yes);
        QVERIFY(f.press(QStringLiteral("ontDetailDelete")));
        // The press returns only after the box has closed, so the callback's checks have already
        // run by now.
        QVERIFY(waited);
        OLT_TRY_VERIFY_WITH_TIMEOUT(finished(w, QStringLiteral("ont delete 7 5")), kLong);
        const OperationRecord &r = *recordOf(w, QStringLiteral("ont delete 7 5"));
        QCOMPARE(r.verdict, Outcome::Accepted);
        // The verdict text lists one success for each line: the undo service-port and the delete.
        QCOMPARE(r.verdictText(), QStringLiteral("已执行 成功: 1, 成功: 1"));
        QCOMPARE(w.window->lastTrayMessage(), QString());
        QCOMPARE(f.t.questions.unexpected(), 0);
    }

    // With the OLT gone nothing is lost silently: the operator is told in
    // the status bar and the console, the grid and the command box keep
    // what they had, nothing is logged as done and a write is "未发送".
    void withTheLinkDownNothingIsReportedAsDone()
    {
        const QString notSent = QStringLiteral("未连接OLT，命令未发送！");
        ConsoleRig f;
        SimOnt o;
        o.slot = 1;
        o.port = 0;
        o.sn = kSnA;
        // The ONT at 0/1/0 lets the port query fill one row before the link is dropped.
        QVERIFY(f.sim.device().addOnt(o, 0) >= 0);
        QVERIFY(f.logIn());
        auto &w = f;
        w.setText(QStringLiteral("ontListFrame"), QStringLiteral("0"));
        w.setText(QStringLiteral("ontListSlot"), QStringLiteral("1"));
        w.setText(QStringLiteral("ontListPort"), QStringLiteral("0"));
        QVERIFY(f.press(QStringLiteral("ontListPortQuery")));
        auto &grid = w.grid(olt::test::Grid::OntList);
        OLT_TRY_COMPARE_WITH_TIMEOUT(grid.rowCount(), 1, kLong);
        QVERIFY(f.settle());

        f.sim.dropConnections();
        OLT_TRY_COMPARE_WITH_TIMEOUT(w.find<QLabel>(QStringLiteral("statusConnection"))->text(),
                                     QStringLiteral("未连接"), kLong);
        QVERIFY(f.console().contains(QStringLiteral("与OLT的连接已断开！")));
        // These snapshots of the log, the simulator's inputs and the relay's sent bytes must all
        // be unchanged at the end of the test.
        const QStringList logBefore = f.t.logLines();
        const QList<QByteArray> inputsBefore = f.sim.sessionInputs();
        f.relay->clearSent();

        QVERIFY(f.press(QStringLiteral("ontListPortQuery")));
        // The query made while offline leaves the earlier row in place, with the serial in column
        // 2.
        QCOMPARE(grid.rowCount(), 1);
        QCOMPARE(grid.cell(0, 2), kSnA);
        QCOMPARE(w.find<QLabel>(QStringLiteral("statusVerdict"))->text(), notSent);
        QCOMPARE(f.console().count(notSent), 1);

        auto *box = w.find<QPlainTextEdit>(QStringLiteral("commandBox"));
        for (const QString &command :
             {QStringLiteral("display version"), QStringLiteral("vlan 100 smart")}) {
            box->setPlainText(command);
            QVERIFY(f.press(QStringLiteral("consoleExecute")));
            // The command box keeps its text, so the operator can run the command again once the
            // link is back.
            QCOMPARE(box->toPlainText(), command);
        }
        // The not-sent message appears three times: once for the port query and once for each of
        // the two commands.
        QCOMPARE(f.console().count(notSent), 3);
        // Only one of the three presses leaves a record, the write named in the test's heading. It
        // is finished, NotSent and listed as not sent.
        QCOMPARE(w.session().recorder().records().size(), 1);
        const OperationRecord &r = w.session().recorder().records().first();
        QVERIFY(r.finished());
        QCOMPARE(r.verdict, Outcome::NotSent);
        QCOMPARE(listRow(w, r).at(OperationRecordModel::Verdict), QStringLiteral("未发送"));
        QCOMPARE(f.t.logLines(), logBefore);
        QCOMPARE(f.relay->sent(), QByteArray());
        QCOMPARE(f.sim.sessionInputs(), inputsBefore);
        // The VLAN command never reached the simulator, so VLAN 100 was not created.
        QVERIFY(!f.sim.device().vlans().contains(100));
        QCOMPARE(f.t.questions.unexpected(), 0);
    }

    // A custom command with a character GBK cannot carry: the OLT would
    // get "?" in its place. It is refused, naming the character; nothing
    // goes, nothing is logged, the box keeps the text.
    void aCharacterGbkCannotCarryIsRefused()
    {
        ConsoleRig f;
        QVERIFY(f.logIn());
        auto &w = f;
        const QStringList logBefore = f.t.logLines();
        const QList<QByteArray> inputsBefore = f.sim.sessionInputs();
        f.relay->clearSent();
        // The queue is cleared so that shown() holds only the error box this test expects.
        f.t.questions.clear();
        const QString command = QStringLiteral("vlan desc 100 description 客厅😀");
        auto *box = w.find<QPlainTextEdit>(QStringLiteral("commandBox"));
        box->setPlainText(command);
        QVERIFY(f.press(QStringLiteral("consoleExecute")));
        QCOMPARE(box->toPlainText(), command);
        QCOMPARE(f.t.questions.shown().size(), 1);
        QCOMPARE(f.t.questions.shown().first().title, QStringLiteral("错误"));
        // The error names the character itself and its code point.
        QVERIFY2(f.t.questions.shown().first().text.contains(QStringLiteral("“😀”（U+1F600）")),
                 qPrintable(f.t.questions.shown().first().text));
        // The next query, in a later turn, goes out alone: nothing of the
        // refused line went before it.
        QCoreApplication::processEvents();
        QVERIFY(f.type(QStringLiteral("display board 0")));
        // The relay sent exactly the query, and the simulator's first session got nothing else.
        QCOMPARE(f.relay->sent(), QByteArray("display board 0\r\n"));
        QCOMPARE(f.sim.sessionInputs().value(0), inputsBefore.value(0) + "display board 0\r\n");
        QVERIFY(w.session().recorder().records().isEmpty());
        QCOMPARE(f.t.logLines().size(), logBefore.size() + 1); // the query's own line
        QCOMPARE(f.t.questions.unexpected(), 0);
    }

    // 取消 sends, logs and stores nothing; 发送 sends exactly what goes
    // without the preview.
    void previewCancelSendsNothingAndSendMatchesPreviewOff()
    {
        // These are the bytes the delete sends for 0/2/7 ONT 5 with gemport 1, with every line
        // ending in CR LF. The send without a preview and the preview text are both compared with
        // it.
        const QString script =
            QStringLiteral("undo service-port port 0/2/7 ont 5 gemport 1\r\n\r\n"
                           "y\r\ninterface gpon 0/2\r\nont delete 7 5\r\nquit\r\n");
        QByteArray withoutPreview;
        {
            // The first rig lives only inside this block, so its simulator and window are gone
            // before the second rig is built.
            ConsoleRig f;
            f.t.settings.write("基本", "gemport", "1");
            QVERIFY(f.logIn());
            auto &w = f;
            fillDetailFields(w, QStringLiteral("2"), QStringLiteral("7"), QStringLiteral("5"));
            f.relay->clearSent();
            f.t.questions.answer(Answer::Yes);
            QVERIFY(f.press(QStringLiteral("ontDetailDelete")));
            OLT_TRY_VERIFY_WITH_TIMEOUT(finished(w, QStringLiteral("ont delete 7 5")), kLong);
            withoutPreview = f.relay->sent();
        }
        // The relay received the script encoded in GBK.
        QCOMPARE(withoutPreview, olt::base::toGbk(script));

        ConsoleRig f;
        f.t.settings.write("基本", "gemport", "1");
        QVERIFY(f.logIn());
        auto &w = f;
        auto *box = w.find<QCheckBox>(QStringLiteral("previewSwitch"));
        QVERIFY(box && !box->isChecked() && box->isEnabled());
        box->click();
        // Clicking the switch stores its new value at once.
        QCOMPARE(f.t.settings.read(olt::base::keys::kPreviewSwitch), QStringLiteral("真"));
        fillDetailFields(w, QStringLiteral("2"), QStringLiteral("7"), QStringLiteral("5"));
        const QStringList logBefore = f.t.logLines();
        const QByteArray inputBefore = f.sim.sessionInputs().value(0);
        f.relay->clearSent();
        f.t.questions.clear();

        f.t.questions.answer(Answer::Yes);    // delete?
        f.t.questions.answer(Answer::Cancel); // the preview
        QVERIFY(f.press(QStringLiteral("ontDetailDelete")));
        // Both queued answers were used up, so no question stayed waiting.
        QVERIFY(f.t.questions.allAnswered());
        // Nor does it say "删除命令已发送".
        QCOMPARE(f.t.questions.shown().size(), 2);
        QCOMPARE(f.t.questions.shown().at(1).title, QStringLiteral("发送前预览"));
        // The preview shows the script text itself, before GBK encoding.
        QCOMPARE(f.t.questions.shown().at(1).text, script);
        // The operator's next action comes in a later turn. A query sent then
        // reaches the OLT first: the cancelled script never went.
        QCoreApplication::processEvents();
        QVERIFY(f.type(QStringLiteral("display board 0")));
        QCOMPARE(f.sim.sessionInputs().value(0), inputBefore + "display board 0\r\n");
        QCOMPARE(f.relay->sent(), QByteArray("display board 0\r\n"));
        QCOMPARE(f.t.logLines().size(), logBefore.size() + 1); // the custom command's own line
        // The cancelled delete left no record.
        QVERIFY(!recordOf(w, QStringLiteral("ont delete")));

        f.relay->clearSent();
        f.t.questions.answer(Answer::Yes); // delete?
        f.t.questions.answer(Answer::Ok);  // 发送
        QVERIFY(f.press(QStringLiteral("ontDetailDelete")));
        OLT_TRY_VERIFY_WITH_TIMEOUT(finished(w, QStringLiteral("ont delete 7 5")), kLong);
        // Sending from the preview puts out the same bytes as the run without a preview.
        QCOMPARE(f.relay->sent(), withoutPreview);
        QCOMPARE(f.t.logLines().last(), QStringLiteral("08:05:09   删除ONT命令已发送，编号：5"));
        QCOMPARE(f.t.questions.unexpected(), 0);
    }

    // An unattended cycle is a record of its own; a cycle that finds nothing is none.
    void automaticRegistrationCyclesAreRecords()
    {
        ConsoleRig f;
        writeTemplates(f.t.settings);
        SimAutofind found;
        found.slot = 1;
        found.port = 3;
        found.sn = kSnA;
        // An autofind entry at slot 1, port 3 gives the automatic cycle a serial to register.
        f.sim.device().addAutofind(found);
        QVERIFY(f.logIn());
        auto &w = f;
        auto *box = w.find<QCheckBox>(QStringLiteral("autoRegSwitch"));
        // This answer is for the question that switching automatic registration on asks.
        f.t.questions.answer(Answer::Yes);
        box->click();
        QVERIFY(box->isChecked());

        // The test button starts a cycle at once instead of waiting for the automatic one.
        w.find<QPushButton>(QStringLiteral("autoTest"))->click();
        OLT_TRY_VERIFY_WITH_TIMEOUT(finished(w, QStringLiteral("ont add 3 sn-auth ") + kSnA),
                                    kLong);
        QVERIFY(f.settle());
        const SimOnt *ont = f.sim.device().findBySn(kSnA);
        QVERIFY(ont);
        const OperationRecord &r = *recordOf(w, QStringLiteral("ont add 3 sn-auth ") + kSnA);
        QVERIFY(r.unattended);
        QVERIFY2(r.caption.startsWith(QStringLiteral("自动注册GPON-ONT，注册到")),
                 qPrintable(r.caption));
        QCOMPARE(r.verdict, Outcome::Accepted);
        QVERIFY(r.verdictText().contains(QStringLiteral("ONT号 :%1").arg(ont->id)));
        // The target of an automatic add is frame, slot and port only, with no ONT number.
        QCOMPARE(r.target, QStringLiteral("0/1/3"));

        const qsizetype records = w.session().recorder().records().size();
        // The second cycle finds nothing new to register, so the record count must stay the same.
        w.find<QPushButton>(QStringLiteral("autoTest"))->click();
        QVERIFY(f.settle());
        QCOMPARE(w.session().recorder().records().size(), records);
    }

    // A registration shows its script in its own question: no second preview.
    void registrationIsNotPreviewedTwice()
    {
        ConsoleRig f;
        writeTemplates(f.t.settings);
        // The preview switch is turned on in the settings before logging in.
        f.t.settings.write(olt::base::keys::kPreviewSwitch, QStringLiteral("真"));
        QVERIFY(f.logIn());
        auto &w = f;
        fillForm(w, kSnA);
        f.t.questions.answer(Answer::Yes); // GPON
        f.t.questions.answer(Answer::Yes); // the script
        QVERIFY(f.press(QStringLiteral("regRegister")));
        // Only the two queued questions were asked, and both were answered.
        QVERIFY(f.t.questions.allAnswered());
        OLT_TRY_VERIFY_WITH_TIMEOUT(f.sim.device().findBySn(kSnA), kLong);
        QVERIFY(f.settle());
        QCOMPARE(f.t.questions.unexpected(), 0);
        for (const auto &shown : f.t.questions.shown())
            QVERIFY(shown.title != QStringLiteral("发送前预览"));
    }
};

QTEST_MAIN(TestVerdicts)
#include "tst_verdicts.moc"
