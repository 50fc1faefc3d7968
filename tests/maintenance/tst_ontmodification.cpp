/*
 * Covers single-attribute ONT modification: the command script from ontModifyScript, the input box
 * prompt, title and initial text from ontModifyTexts, the log line from ontModifyLogText, and the
 * full modifyOnt flow. That flow reads the selected ONT from a recording view, asks for
 * confirmation, takes a value from an input dialog and asks the PON question. It then sends one
 * script and finishes with a log line and an Ok message. Each refusal point (missing selection, No
 * on confirmation, cancelled input) is checked to send and log nothing.
 */
#include "MaintenanceDoubles.h"
#include "base/Gbk.h"
#include "maintenance/OntModification.h"
#include "support/TestContext.h"

#include <QTest>

using namespace olt;
using namespace olt::maintenance;
using olt::base::Answer;

// Registers OntAttribute so it can fill QTest data columns.
Q_DECLARE_METATYPE(olt::maintenance::OntAttribute)

class TestOntModification : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void script_data();
    void script();
    void inputBox_data();
    void inputBox();
    void logText_data();
    void logText();
    void wholeFlowOnLoid();
    void passwordIsMaskedInTheLog();
    void noOnConfirmationSendsNothing();
    void cancelOnInputSendsNothing();
    void noSelectionAsksNothing();
    void emptyEntrySentAsKeywordAndTail();
};

void TestOntModification::script_data()
{
    QTest::addColumn<OntAttribute>("attribute");
    QTest::addColumn<QString>("pon");
    QTest::addColumn<QString>("fsp");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("expected");

    // LOID, password and serial scripts carry an extra 1 line after the blank line. Description
    // and the two profile ids end with just the blank line before quit.
    QTest::newRow("loid gpon 0/1/3 ont 5")
        << OntAttribute::Loid << "gpon"
        << "0/1/3"
        << "ABC"
        << QByteArray("interface gpon 0/1\r\nont modify 3 5 loid ABC\r\n\r\n1\r\nquit\r\n");
    QTest::newRow("description")
        << OntAttribute::Description << "gpon"
        << "0/1/3"
        << "room-12"
        << QByteArray("interface gpon 0/1\r\nont modify 3 5 desc room-12\r\n\r\nquit\r\n");
    QTest::newRow("service profile")
        << OntAttribute::ServiceProfile << "gpon"
        << "0/1/3"
        << "7"
        << QByteArray("interface gpon 0/1\r\nont modify 3 5 ont-srvprofile-id 7\r\n\r\nquit\r\n");
    QTest::newRow("password")
        << OntAttribute::Password << "gpon"
        << "0/1/3"
        << "s3cret"
        << QByteArray("interface gpon 0/1\r\nont modify 3 5 password s3cret\r\n\r\n1\r\nquit\r\n");
    QTest::newRow("serial")
        << OntAttribute::Serial << "gpon"
        << "0/1/3"
        << "48575443ABCDEF01"
        << QByteArray(
               "interface gpon 0/1\r\nont modify 3 5 sn 48575443ABCDEF01\r\n\r\n1\r\nquit\r\n");
    QTest::newRow("line profile 10 epon")
        << OntAttribute::LineProfile << "epon"
        << "0/1/3"
        << "10"
        << QByteArray("interface epon 0/1\r\nont modify 3 5 ont-lineprofile-id 10\r\n\r\nquit\r\n");
    // Two-digit parts split the same way, so 0/11/15 gives interface 0/11 and port 15: the split
    // goes by slash, not by fixed width.
    QTest::newRow("two-digit slot and port")
        << OntAttribute::Description << "gpon"
        << "0/11/15"
        << "x" << QByteArray("interface gpon 0/11\r\nont modify 15 5 desc x\r\n\r\nquit\r\n");
    // An empty value still produces the keyword with its trailing space rather than dropping the
    // argument.
    QTest::newRow("empty description")
        << OntAttribute::Description << "gpon"
        << "0/1/3"
        << "" << QByteArray("interface gpon 0/1\r\nont modify 3 5 desc \r\n\r\nquit\r\n");
}

void TestOntModification::script()
{
    QFETCH(OntAttribute, attribute);
    QFETCH(QString, pon);
    QFETCH(QString, fsp);
    QFETCH(QString, value);
    QFETCH(QByteArray, expected);
    const operations::SelectedOnt row{fsp, QStringLiteral("5"), QStringLiteral("SN1")};
    // The ONT number 5 and serial are fixed; toGbk encodes the script so it is compared with
    // expected as bytes.
    QCOMPARE(base::toGbk(ontModifyScript(attribute, pon, row, value)), expected);
}

void TestOntModification::inputBox_data()
{
    QTest::addColumn<OntAttribute>("attribute");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("initial");

    // Profile ids start the input at 1 and the other attributes start empty. Password has no row
    // here, so its box texts are not checked.
    QTest::newRow("loid") << OntAttribute::Loid << "逻辑标识"
                          << "LOID"
                          << "";
    QTest::newRow("description") << OntAttribute::Description << "ONT描述信息"
                                 << "ONT备注"
                                 << "";
    QTest::newRow("service profile") << OntAttribute::ServiceProfile << "ONT业务模板编号 <0,8192> "
                                     << "业务模板编号"
                                     << "1";
    QTest::newRow("serial")
        << OntAttribute::Serial
        << "ONT序列号,格式必须为<XXXXXXXXXXXXXX>,<XXXXXXXXXXXXXXXX>或<XXXX-XXXXXXXX>"
        << "ONT序列号"
        << "";
    QTest::newRow("line profile") << OntAttribute::LineProfile << "ONT线路模板编号 <0,8192> "
                                  << "线路模板编号"
                                  << "1";
}

void TestOntModification::inputBox()
{
    QFETCH(OntAttribute, attribute);
    QFETCH(QString, prompt);
    QFETCH(QString, title);
    QFETCH(QString, initial);
    // Only the attribute decides these texts; no ONT row is passed.
    const OntModifyTexts t = ontModifyTexts(attribute);
    QCOMPARE(t.prompt, prompt);
    QCOMPARE(t.title, title);
    QCOMPARE(t.initial, initial);
}

void TestOntModification::logText_data()
{
    QTest::addColumn<OntAttribute>("attribute");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("finalMessage");

    // Every expected log text starts with three spaces, gives the ONT number 5 and the old serial
    // SN1, and ends with the new value V.
    QTest::newRow("loid") << OntAttribute::Loid
                          << "   修改ONT逻辑标识命令已发送，编号：5 原列号：SN1  新逻辑标识：V"
                          << "修改ONT逻辑标识命令已发送，请等待程序执行完毕后重新查询以更新列表！";
    QTest::newRow("description")
        << OntAttribute::Description << "   修改ONT备注命令已发送，编号：5 序列号：SN1  新备注：V"
        << "修改ONT备注命令已发送，请等待程序执行完毕后重新查询以更新列表！";
    QTest::newRow("service profile")
        << OntAttribute::ServiceProfile
        << "   修改ONT业务模板编号命令已发送，编号：5 序列号：SN1  新业务模板编号：V"
        << "修改ONT业务模板编号命令已发送，请等待程序执行完毕后重新查询以更新列表！";
    // The password row ends in six asterisks instead of V, so the entered value never reaches the
    // log.
    QTest::newRow("password masked")
        << OntAttribute::Password
        << "   修改ONT密码命令已发送，编号：5 原序列号：SN1  新密码：******"
        << "修改ONT密码命令已发送，请等待程序执行完毕后重新查询以更新列表！";
    QTest::newRow("serial") << OntAttribute::Serial
                            << "   修改ONT序列号命令已发送，编号：5 原序列号：SN1  新序列号：V"
                            << "修改ONT序列号命令已发送，请等待程序执行完毕后重新查询以更新列表！";
    QTest::newRow("line profile")
        << OntAttribute::LineProfile
        << "   修改ONT线路模板编号命令已发送，编号：5 序列号：SN1  新线路模板编号：V"
        << "修改ONT线路模板编号命令已发送，请等待程序执行完毕后重新查询以更新列表！";
}

void TestOntModification::logText()
{
    QFETCH(OntAttribute, attribute);
    QFETCH(QString, expected);
    QFETCH(QString, finalMessage);
    const operations::SelectedOnt row{QStringLiteral("0/1/3"), QStringLiteral("5"),
                                      QStringLiteral("SN1")};
    // fsp 0/1/3 does not appear in the log text; only the ONT number and serial do.
    QCOMPARE(ontModifyLogText(attribute, row, QStringLiteral("V")), expected);
    QCOMPARE(ontModifyTexts(attribute).finalMessage, finalMessage);
}

void TestOntModification::wholeFlowOnLoid()
{
    test::TestContext t;
    test::RecordingView view(t.channel);
    view.ont = operations::SelectedOnt{QStringLiteral("0/1/3"), QStringLiteral("5"),
                                       QStringLiteral("HWTC1234")};
    // Answers are consumed in order: Yes confirms, ABC is the input, and No picks epon.
    t.questions.answer(Answer::Yes);
    t.questions.answerInput(QStringLiteral("ABC"));
    t.questions.answer(Answer::No); // EPON
    auto ctx = t.ctx();

    QVERIFY(modifyOnt(ctx, view, OntAttribute::Loid));

    // The sent text matches the LOID script row, with epon in place of gpon and ABC as the value.
    QCOMPARE(t.channel.sent(),
             QStringList{"interface epon 0/1\r\nont modify 3 5 loid ABC\r\n\r\n1\r\nquit\r\n"});
    const auto &shown = t.questions.shown();
    // There are four dialogs: the confirmation with Yes/No and a question icon, the input, the PON
    // question, and the Ok closing message.
    QCOMPARE(shown.size(), 4);
    QCOMPARE(shown[0].text,
             "确实要修改 框/槽/端口：0/1/3 编号：5\r\n序列号：HWTC1234  的ONT设备？");
    QCOMPARE(shown[0].buttons, base::Buttons::YesNo);
    QCOMPARE(shown[0].icon, base::Icon::Question);
    QVERIFY(shown[1].isInput);
    QCOMPARE(shown[2].text, "GPON选是，EPON选否");
    QCOMPARE(shown[3].buttons, base::Buttons::Ok);
    QCOMPARE(shown[3].text, "修改ONT逻辑标识命令已发送，请等待程序执行完毕后重新查询以更新列表！");
    QCOMPARE(
        t.logLines(),
        QStringList{
            "08:05:09   修改ONT逻辑标识命令已发送，编号：5 原列号：HWTC1234  新逻辑标识：ABC"});
    QCOMPARE(t.questions.unexpected(), 0);
}

void TestOntModification::passwordIsMaskedInTheLog()
{
    test::TestContext t;
    test::RecordingView view(t.channel);
    view.ont = operations::SelectedOnt{QStringLiteral("0/1/3"), QStringLiteral("5"),
                                       QStringLiteral("HWTC1234")};
    t.questions.answer(Answer::Yes);
    t.questions.answerInput(QStringLiteral("TopSecret99"));
    t.questions.answer(Answer::Yes);
    auto ctx = t.ctx();

    QVERIFY(modifyOnt(ctx, view, OntAttribute::Password));

    // The script carries the password in clear, while the log line checked next holds only the
    // mask.
    QVERIFY(t.channel.last().contains(QStringLiteral(" password TopSecret99\r\n")));
    const QStringList lines = t.logLines();
    QCOMPARE(lines.size(), 1);
    QVERIFY(!lines[0].contains(QStringLiteral("TopSecret99")));
    QVERIFY(lines[0].endsWith(QStringLiteral("  新密码：******")));
}

void TestOntModification::noOnConfirmationSendsNothing()
{
    test::TestContext t;
    test::RecordingView view(t.channel);
    view.ont =
        operations::SelectedOnt{QStringLiteral("0/1/3"), QStringLiteral("5"), QStringLiteral("SN")};
    t.questions.answer(Answer::No);
    auto ctx = t.ctx();
    // No on the confirmation ends the flow after one dialog, before the input box appears.
    QVERIFY(!modifyOnt(ctx, view, OntAttribute::Description));
    QVERIFY(t.channel.sent().isEmpty());
    QVERIFY(t.logLines().isEmpty());
    QCOMPARE(t.questions.shown().size(), 1);
}

void TestOntModification::cancelOnInputSendsNothing()
{
    test::TestContext t;
    test::RecordingView view(t.channel);
    view.ont =
        operations::SelectedOnt{QStringLiteral("0/1/3"), QStringLiteral("5"), QStringLiteral("SN")};
    t.questions.answer(Answer::Yes);
    // An empty optional is a cancelled input box, which stops the flow after two dialogs, before
    // the PON question.
    t.questions.answerInput(std::nullopt);
    auto ctx = t.ctx();
    QVERIFY(!modifyOnt(ctx, view, OntAttribute::Serial));
    QVERIFY(t.channel.sent().isEmpty());
    QVERIFY(t.logLines().isEmpty());
    QCOMPARE(t.questions.shown().size(), 2); // no PON question, no message
    QCOMPARE(t.questions.unexpected(), 0);
}

void TestOntModification::noSelectionAsksNothing()
{
    test::TestContext t;
    test::RecordingView view(t.channel);
    auto ctx = t.ctx();
    QVERIFY(!modifyOnt(ctx, view, OntAttribute::Loid));
    // A selection whose fsp is empty is rejected just like no selection at all, still before any
    // dialog.
    view.ont = operations::SelectedOnt{QString(), QStringLiteral("5"), QStringLiteral("SN")};
    QVERIFY(!modifyOnt(ctx, view, OntAttribute::Loid));
    QVERIFY(t.questions.shown().isEmpty());
    QVERIFY(t.channel.sent().isEmpty());
    QVERIFY(t.logLines().isEmpty());
}

void TestOntModification::emptyEntrySentAsKeywordAndTail()
{
    test::TestContext t;
    test::RecordingView view(t.channel);
    view.ont =
        operations::SelectedOnt{QStringLiteral("0/1/3"), QStringLiteral("5"), QStringLiteral("SN")};
    t.questions.answer(Answer::Yes);
    // An empty string, unlike nullopt, is an accepted input and is sent as the bare desc keyword;
    // the final Yes picks gpon.
    t.questions.answerInput(QString());
    t.questions.answer(Answer::Yes);
    auto ctx = t.ctx();
    QVERIFY(modifyOnt(ctx, view, OntAttribute::Description));
    QCOMPARE(t.channel.last(), "interface gpon 0/1\r\nont modify 3 5 desc \r\n\r\nquit\r\n");
}

QTEST_GUILESS_MAIN(TestOntModification)
#include "tst_ontmodification.moc"
