#include "e2e/RegistrationSupport.h"
#include "support/WaitUntil.h"
#include "support/WindowRig.h"

#include "base/Gbk.h"
#include "base/SettingKeys.h"
#include "sim/Simulator.h"

#include <QAction>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QtTest>

using olt::base::Answer;
using olt::sim::SimMulticastUser;
using olt::sim::SimOnt;
using olt::sim::SimServicePort;
using olt::test::ConsoleRig;
using olt::ui::MainWindow;

namespace {

using olt::test::kSnA;
using olt::test::kSnB;

const QString kPreviewTitle = QStringLiteral("发送前预览");

// Two ONTs on 0/1/3; ONT 0 has an internet and an IPTV service port, ONT 1
// an IPTV one; both IPTV ports have a multicast user.
void populate(olt::sim::Device &d)
{
    for (int id : {0, 1}) {
        SimOnt o;
        o.slot = 1;
        o.port = 3;
        o.sn = id == 0 ? kSnA : kSnB;
        o.srvProfile = 1;
        d.addOnt(o, id);
    }
    auto addPort = [&d](int index, int vlan, int ont) {
        SimServicePort sp;
        sp.vlan = vlan;
        sp.slot = 1;
        sp.port = 3;
        sp.ont = ont;
        sp.gemport = 1;
        d.addServicePort(sp, index);
    };
    addPort(19, 300, 0);
    addPort(20, 3444, 0);
    addPort(22, 3444, 1);
    d.multicastUsers().append(SimMulticastUser{20, 3501});
    d.multicastUsers().append(SimMulticastUser{22, 3501});
}

// The operator's next action comes in a later turn; a query sent then is
// the first thing the OLT gets after a cancelled operation, if it sent nothing.
bool onlyTheProbeWentOut(ConsoleRig &f)
{
    QCoreApplication::processEvents();
    if (!f.type(QStringLiteral("display board 0")))
        return false;
    return f.relay->sent() == QByteArray("display board 0\r\n");
}

} // namespace

class TestPreviewCancel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Delete selected ONT with IPTV on and the multicast question answered
    // Yes: the service-port listing is part of the deletion, so it goes only
    // once the deletion's preview is accepted, right before the deletion, as
    // it does without the preview.
    void deletionPreviewCoversItsMulticastCleanup_data()
    {
        QTest::addColumn<bool>("preview");
        QTest::addColumn<Answer>("answer"); // to the preview
        QTest::newRow("no preview") << false << Answer::Ok;
        QTest::newRow("preview accepted") << true << Answer::Ok;
        QTest::newRow("preview cancelled") << true << Answer::Cancel;
    }
    void deletionPreviewCoversItsMulticastCleanup()
    {
        QFETCH(bool, preview);
        QFETCH(Answer, answer);
        ConsoleRig f;
        f.t.settings.write("OLT", "开启IPTV", "真");
        f.t.settings.write("基本", "点播外层", "3444");
        f.t.settings.write("基本", "gemport", "1");
        f.t.settings.writeSwitch(olt::base::keys::kPreviewSwitch, preview);
        olt::sim::Device &d = f.sim.device();
        populate(d);
        QVERIFY(f.logIn());
        auto &w = f;
        QVERIFY(f.type(QStringLiteral("display ont info 0 all")));
        QVERIFY(olt::test::selectRow(w, olt::test::Grid::OntList, 1, QStringLiteral("0")));
        f.relay->clearSent();
        f.t.questions.clear();
        const qsizetype logBefore = d.commandLog().size();

        f.t.questions.answer(Answer::Yes); // remove multicast data
        f.t.questions.answer(Answer::Yes); // delete
        f.t.questions.answer(Answer::Yes); // GPON
        if (preview)
            f.t.questions.answer(answer);
        w.find<QAction>(QStringLiteral("ontDeleteSelected"))->trigger();
        QVERIFY(f.t.questions.allAnswered());

        const QString query = QStringLiteral("display service-port port 0/1/3 ont 0\r\n\r\n");
        const QString deletion =
            QStringLiteral("undo service-port port 0/1/3 ont 0 gemport 1\r\n\r\ny\r\n"
                           "interface gpon 0/1\r\nont delete 3 0\r\nquit\r\n");
        if (preview) {
            // The deletion is what the operator previews, after every question.
            QVERIFY(f.t.questions.shown().size() >= 4);
            QCOMPARE(f.t.questions.shown().at(3).title, kPreviewTitle);
            QCOMPARE(f.t.questions.shown().at(3).text, deletion);
        }

        if (answer == Answer::Cancel) {
            QVERIFY(!w.session().registration().multicastCleanup);
            QVERIFY(onlyTheProbeWentOut(f));
            const QStringList log = d.commandLog().mid(logBefore);
            QVERIFY2(log.filter(QStringLiteral("service-port")).isEmpty(),
                     qPrintable(log.join('|')));
            QVERIFY(d.ont(0, 1, 3, 0));
            QCOMPARE(d.multicastUsers().size(), 2);
            // The operator's own listing later on removes nobody's users.
            // The listing asks for its parameters: a second Enter answers.
            QVERIFY(f.type(QStringLiteral("display service-port port 0/1/3 ont 0\n")));
            QCOMPARE(d.multicastUsers().size(), 2);
            QVERIFY(d.commandLog().filter(QStringLiteral("igmp user delete")).isEmpty());
        } else {
            OLT_TRY_VERIFY_WITH_TIMEOUT(!d.ont(0, 1, 3, 0), 15000);
            OLT_TRY_VERIFY_WITH_TIMEOUT(d.multicastUsers().size() == 1, 15000);
            QVERIFY(f.settle());
            // The listing, then the deletion, in the turn of the operation;
            // the cleanup when the listing's answer came.
            QVERIFY2(f.relay->sent().startsWith(olt::base::toGbk(query + deletion)),
                     f.relay->sent().constData());
            QCOMPARE(d.commandLog().filter(QStringLiteral("igmp user delete service-port ")),
                     QStringList{QStringLiteral("igmp user delete service-port 20")});
        }
        QCOMPARE(f.t.questions.unexpected(), 0);
    }

    // A switch whose preview is cancelled sent and stored nothing: the box
    // shows again what is stored (the fan alarms, stored nowhere, what the
    // box showed before the click).
    void cancelledSwitchShowsWhatIsStored_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("key"); // empty: not stored
        QTest::addColumn<bool>("stored");
        QTest::newRow("security switch on") << "secDos"
                                            << "防御DOS攻击" << false;
        QTest::newRow("security switch off") << "secLoop"
                                             << "防御环路" << true;
        QTest::newRow("timed autosave on") << "autoSaveTimed"
                                           << "定时保存" << false;
        QTest::newRow("interval autosave off") << "autoSaveInterval"
                                               << "间隔保存" << true;
        QTest::newRow("fan alarm") << "fanAlarmTemperature"
                                   << "" << false;
    }
    void cancelledSwitchShowsWhatIsStored()
    {
        QFETCH(QString, box);
        QFETCH(QString, key);
        QFETCH(bool, stored);
        ConsoleRig f;
        f.t.settings.writeSwitch(olt::base::keys::kPreviewSwitch, true);
        if (!key.isEmpty())
            f.t.settings.writeSwitch(QStringLiteral("其他"), key, stored);
        QVERIFY(f.logIn());
        auto *check = f.find<QCheckBox>(box);
        QVERIFY(check && check->isEnabled());
        QCOMPARE(check->isChecked(), stored);
        const QString before =
            key.isEmpty() ? QString() : f.t.settings.read(QStringLiteral("其他"), key);
        f.relay->clearSent();

        f.t.questions.answer(Answer::Cancel);
        check->click();
        QVERIFY(f.t.questions.allAnswered());
        QCOMPARE(f.t.questions.shown().last().title, kPreviewTitle);
        QCOMPARE(check->isChecked(), stored);
        if (!key.isEmpty())
            QCOMPARE(f.t.settings.read(QStringLiteral("其他"), key), before);
        QVERIFY(onlyTheProbeWentOut(f));

        // The next click is a new operation and goes through.
        f.relay->clearSent();
        f.t.questions.answer(Answer::Ok);
        check->click();
        QCOMPARE(check->isChecked(), !stored);
        if (!key.isEmpty())
            QCOMPARE(f.t.settings.isOn(QStringLiteral("其他"), key), !stored);
        OLT_TRY_VERIFY_WITH_TIMEOUT(!f.relay->sent().isEmpty(), 15000);
        QVERIFY(f.settle());
        QCOMPARE(f.t.questions.unexpected(), 0);
    }

    // The command box keeps a custom command whose preview was cancelled;
    // sent, it is emptied.
    void cancelledCustomCommandKeepsItsText()
    {
        ConsoleRig f;
        f.t.settings.writeSwitch(olt::base::keys::kPreviewSwitch, true);
        QVERIFY(f.logIn());
        auto *box = f.find<QPlainTextEdit>(QStringLiteral("commandBox"));
        QVERIFY(box);
        const QString command = QStringLiteral("vlan 3100 smart");
        box->setPlainText(command);
        f.relay->clearSent();

        f.t.questions.answer(Answer::Cancel);
        QVERIFY(f.press(QStringLiteral("consoleExecute")));
        QVERIFY(f.t.questions.allAnswered());
        QCOMPARE(f.t.questions.shown().last().title, kPreviewTitle);
        QCOMPARE(box->toPlainText(), command);
        QVERIFY(!f.sim.device().vlans().contains(3100));

        f.t.questions.answer(Answer::Ok);
        QVERIFY(f.press(QStringLiteral("consoleExecute")));
        QVERIFY(box->toPlainText().isEmpty());
        OLT_TRY_VERIFY_WITH_TIMEOUT(f.sim.device().vlans().contains(3100), 15000);
        QVERIFY(f.settle());
        QCOMPARE(f.t.questions.unexpected(), 0);
    }
};

QTEST_MAIN(TestPreviewCancel)
#include "tst_previewcancel.moc"
