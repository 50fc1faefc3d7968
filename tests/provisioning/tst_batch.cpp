/*
 * Tests batch ONT registration on one PON port. batchCode fills a code pattern, replacing every
 * (B), (P) and (O) with slot, port and number, with optional zero padding sized by the quantity.
 * batchScript wraps one ont add line per code in interface and quit lines, and batchPreviewText
 * lists the first five codes. registerBatch stores the service VLAN, checks the fields, asks GPON
 * or EPON and then for confirmation. On Yes it sends the script once, logs each ONT with passwords
 * masked, stores the inputs and clears the outstanding auto-registration flag. confirmAllOnts
 * sends a single confirm-all script after the PON question only.
 */
#include "provisioning/BatchRegistration.h"
#include "provisioning/RegistrationState.h"
#include "support/IniKeys.h"
#include "support/TestContext.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QTest>

using namespace olt;
using namespace olt::provisioning;
using base::Answer;

// Lets the input struct travel through addColumn and QFETCH as a data column.
Q_DECLARE_METATYPE(olt::provisioning::BatchRegistrationInput)

namespace {

// Frame 0, slot 1, port 3, numbers from 1 for 2 ONTs, so the codes are 0-1-3-1 and 0-1-3-2.
BatchRegistrationInput loidInput()
{
    BatchRegistrationInput in;
    in.address = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("3")};
    in.pattern = QStringLiteral("0-(B)-(P)-(O)");
    in.start = QStringLiteral("1");
    in.quantity = QStringLiteral("2");
    in.authMode = QStringLiteral("LOID");
    in.serviceVlan = QStringLiteral("100");
    return in;
}

// The date is passed in through the script params, which keeps the tail fixed.
const QString kOntTail = QStringLiteral(
    " always-on omci ont-lineprofile-id 1 ont-srvprofile-id 1 desc 2024-03-07\r\n\r\n");

} // namespace

class TestBatch : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Padding width is the digit count of the quantity: "100" gives 3, so 7 becomes 007.
    void code_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<qint64>("n");
        QTest::addColumn<bool>("padding");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("expected");
        const QString p = QStringLiteral("0-(B)-(P)-(O)");
        QTest::newRow("padding off") << p << qint64(7) << false << "100"
                                     << "0-1-3-7";
        QTest::newRow("quantity 100 start 7") << p << qint64(7) << true << "100"
                                              << "0-1-3-007";
        QTest::newRow("quantity 5 keeps one") << p << qint64(7) << true << "5"
                                              << "0-1-3-7";
        QTest::newRow("quantity 50 gives two") << p << qint64(1) << true << "50"
                                               << "0-1-3-01";
        // Six digits of quantity would mean width 6, but at most four zeros are added: 7 becomes
        // 00007.
        QTest::newRow("only four zeros added") << p << qint64(7) << true << "100000"
                                               << "0-1-3-00007";
        // The number is cut to its last width digits: 12 with width 1 gives "2".
        QTest::newRow("cut to the quantity length") << p << qint64(12) << true << "5"
                                                    << "0-1-3-2";
        QTest::newRow("without (O)") << QStringLiteral("G-(B)-(P)") << qint64(9) << false << "3"
                                     << "G-1-3";
        // Every occurrence is replaced, and quantity "10" gives width 2, so 4 becomes 04 twice.
        QTest::newRow("every placeholder")
            << QStringLiteral("(B)(B)/(P)(P)/(O)(O)") << qint64(4) << true << "10"
            << "11/33/0404";
    }
    void code()
    {
        QFETCH(QString, pattern);
        QFETCH(qint64, n);
        QFETCH(bool, padding);
        QFETCH(QString, quantity);
        QFETCH(QString, expected);
        QCOMPARE(batchCode(pattern, QStringLiteral("1"), QStringLiteral("3"), n, padding, quantity),
                 expected);
    }

    // Rows cover the ont add lines, the EPON and password words, padding and quantities that give
    // no lines.
    void script_data()
    {
        QTest::addColumn<BatchRegistrationInput>("in");
        QTest::addColumn<bool>("gpon");
        QTest::addColumn<QString>("expected");

        const BatchRegistrationInput base = loidInput();
        QTest::newRow("gpon loid")
            << base << true
            << QStringLiteral("interface gpon 0/1\r\nont add 3 loid-auth 0-1-3-1") + kOntTail +
                   QStringLiteral("ont add 3 loid-auth 0-1-3-2") + kOntTail +
                   QStringLiteral("quit\r\n");

        // Start 9 with quantity 12 runs to 20. Quantity "12" gives width 2, so 9 is written as 09.
        BatchRegistrationInput pw = base;
        pw.authMode = QStringLiteral("密码");
        pw.address.slot = QStringLiteral("11");
        pw.address.port = QStringLiteral("15");
        pw.start = QStringLiteral("9");
        pw.quantity = QStringLiteral("12");
        pw.zeroPadding = true;
        QString epon = QStringLiteral("interface epon 0/11\r\n");
        for (const char *c :
             {"09", "10", "11", "12", "13", "14", "15", "16", "17", "18", "19", "20"})
            epon += QStringLiteral("ont add 15 password-auth 0-11-15-") + QLatin1String(c) +
                    QStringLiteral(" always-on oam ont-lineprofile-id 2 ont-srvprofile-id 2 desc "
                                   "2024-03-07\r\n\r\n");
        epon += QStringLiteral("quit\r\n");
        QTest::newRow("epon password padded") << pw << false << epon;

        // Without (O), every one of the three lines carries the same code.
        BatchRegistrationInput same = base;
        same.pattern = QStringLiteral("LOID-(B)-(P)");
        same.quantity = QStringLiteral("3");
        QString sameScript = QStringLiteral("interface gpon 0/1\r\n");
        for (int i = 0; i < 3; ++i)
            sameScript += QStringLiteral("ont add 3 loid-auth LOID-1-3") + kOntTail;
        QTest::newRow("pattern without (O)")
            << same << true << sameScript + QStringLiteral("quit\r\n");

        // Zero or non-numeric quantities leave only the interface and quit lines.
        BatchRegistrationInput zero = base;
        zero.quantity = QStringLiteral("0");
        QTest::newRow("quantity 0")
            << zero << true << QStringLiteral("interface gpon 0/1\r\nquit\r\n");
        zero.quantity = QStringLiteral("abc");
        QTest::newRow("quantity not a number")
            << zero << true << QStringLiteral("interface gpon 0/1\r\nquit\r\n");

        BatchRegistrationInput sn = base;
        sn.authMode = QStringLiteral("SN/MAC");
        sn.quantity = QStringLiteral("1");
        QTest::newRow("sn/mac has no words")
            << sn << true
            << QStringLiteral("interface gpon 0/1\r\nont add 30-1-3-1") + kOntTail +
                   QStringLiteral("quit\r\n");
    }
    // The line and service profiles are 1 for GPON and 2 for EPON, matching the rows' expected
    // tails.
    void script()
    {
        QFETCH(BatchRegistrationInput, in);
        QFETCH(bool, gpon);
        QFETCH(QString, expected);
        BatchScriptParams p;
        p.gpon = gpon;
        p.lineProfile = gpon ? QStringLiteral("1") : QStringLiteral("2");
        p.serviceProfile = p.lineProfile;
        p.date = QStringLiteral("2024-03-07");
        QCOMPARE(batchScript(in, p), expected);
    }

    // Five codes from the start number are listed whatever the quantity, including 0 and 100.
    void previewIsAlwaysFive_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::newRow("quantity 2") << "2";
        QTest::newRow("quantity 0") << "0";
        QTest::newRow("quantity 100") << "100";
    }
    void previewIsAlwaysFive()
    {
        QFETCH(QString, quantity);
        BatchRegistrationInput in = loidInput();
        in.quantity = quantity;
        QCOMPARE(batchPreviewText(in),
                 QStringLiteral(
                     "注册码：0-1-3-1\r\n注册码：0-1-3-2\r\n注册码：0-1-3-3\r\n注册码：0-1-3-4\r\n"
                     "注册码：0-1-3-5\r\n"));
    }

    // Padding follows the quantity here too: 100 gives width 3, so 7 shows as 007.
    void previewPads()
    {
        BatchRegistrationInput in = loidInput();
        in.start = QStringLiteral("7");
        in.quantity = QStringLiteral("100");
        in.zeroPadding = true;
        QCOMPARE(batchPreviewText(in).split(QStringLiteral("\r\n")).first(),
                 QStringLiteral("注册码：0-1-3-007"));
    }

    // GPON confirms with sn-auth and omci, EPON with mac-auth and oam, on the port taken from the
    // address.
    void confirmAllScript_data()
    {
        QTest::addColumn<bool>("gpon");
        QTest::addColumn<QString>("expected");
        QTest::newRow("gpon")
            << true
            << "interface gpon 0/2\r\nont confirm 5 all sn-auth omci ont-lineprofile-id 10 "
               "ont-srvprofile-id 20\r\n\r\nquit\r\n";
        QTest::newRow("epon")
            << false
            << "interface epon 0/2\r\nont confirm 5 all mac-auth oam ont-lineprofile-id 10 "
               "ont-srvprofile-id 20\r\n\r\nquit\r\n";
    }
    void confirmAllScript()
    {
        QFETCH(bool, gpon);
        QFETCH(QString, expected);
        const ConfirmAllInput in{{QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("5")},
                                 QStringLiteral("10"),
                                 QStringLiteral("20")};
        QCOMPARE(confirmAllOntsScript(in, gpon), expected);
    }

    // The whole flow on Yes: questions, the profiles read now, one send,
    // one log line per ONT after it, then the stores in their order.
    void runLoidConfirmed()
    {
        // The profiles 7 and 8 come from settings at registration time, not from the input.
        test::TestContext t;
        t.settings.write(QStringLiteral("基本"), QStringLiteral("G线路模板"), QStringLiteral("7"));
        t.settings.write(QStringLiteral("基本"), QStringLiteral("G业务模板"), QStringLiteral("8"));
        RegistrationState state;
        state.technology = 0;
        state.autoRegistrationOutstanding = true;
        t.questions.answer(Answer::Yes); // GPON
        t.questions.answer(Answer::Yes); // go
        auto ctx = t.ctx();
        QVERIFY(registerBatch(ctx, state, loidInput()));
        QVERIFY(!state.autoRegistrationOutstanding);

        QCOMPARE(
            t.questions.texts(),
            QStringList({QStringLiteral("GPON选是，EPON选否"),
                         QStringLiteral("本次注册方式：LOID，注册数量：2，确实要批量注册？")}));
        // The second box, which confirms the batch, is a Yes/No question with the Question icon.
        QCOMPARE(t.questions.shown().at(1).buttons, base::Buttons::YesNo);
        QCOMPARE(t.questions.shown().at(1).icon, base::Icon::Question);
        // Answering Yes to the PON question sets technology from 0 to 1.
        QCOMPARE(state.technology, 1);
        const QString tail = QStringLiteral(
            " always-on omci ont-lineprofile-id 7 ont-srvprofile-id 8 desc 2024-03-07\r\n\r\n");
        QCOMPARE(t.channel.sent(),
                 QStringList({QStringLiteral("interface gpon 0/1\r\nont add 3 loid-auth 0-1-3-1") +
                              tail + QStringLiteral("ont add 3 loid-auth 0-1-3-2") + tail +
                              QStringLiteral("quit\r\n")}));
        QCOMPARE(
            t.logLines(),
            QStringList(
                {QStringLiteral("08:05:09   批量注册GPON_ONT，注册到0框1板3端口 注册方式：LOID "
                                "参数：0-1-3-1 ONT 业务VLAN：100"),
                 QStringLiteral("08:05:09   批量注册GPON_ONT，注册到0框1板3端口 注册方式：LOID "
                                "参数：0-1-3-2 ONT 业务VLAN：100")}));
        // The two profile keys were present already; the six that follow show the order in which
        // the stores are written.
        QCOMPARE(test::iniKeys(t.settings.filePath(), QStringLiteral("基本")),
                 QStringList({QStringLiteral("G线路模板"), QStringLiteral("G业务模板"),
                              QStringLiteral("业务VLAN"), QStringLiteral("注册码规则"),
                              QStringLiteral("起始编号"), QStringLiteral("框"),
                              QStringLiteral("板"), QStringLiteral("端口")}));
        QCOMPARE(t.settings.read(QStringLiteral("基本"), QStringLiteral("注册码规则")),
                 QStringLiteral("0-(B)-(P)-(O)"));
        QCOMPARE(t.settings.read(QStringLiteral("基本"), QStringLiteral("端口")),
                 QStringLiteral("3"));
        // No question beyond the two queued answers was asked.
        QCOMPARE(t.questions.unexpected(), 0);
    }

    // The pattern pw(P)x(O) gives pw3x1 and pw3x2, which are sent in full but logged only as
    // ******.
    void passwordNeverReachesTheLog()
    {
        test::TestContext t;
        RegistrationState state;
        t.questions.answer(Answer::No); // EPON
        t.questions.answer(Answer::Yes);
        BatchRegistrationInput in = loidInput();
        in.authMode = QStringLiteral("密码");
        in.pattern = QStringLiteral("pw(P)x(O)");
        auto ctx = t.ctx();
        QVERIFY(registerBatch(ctx, state, in));

        QCOMPARE(state.technology, 0);
        QVERIFY(t.channel.last().contains(
            QStringLiteral("ont add 3 password-auth pw3x1 always-on oam")));
        const QStringList lines = t.logLines();
        QCOMPARE(lines.size(), 2);
        for (const QString &line : lines) {
            QCOMPARE(line,
                     QStringLiteral("08:05:09   批量注册EPON_ONT，注册到0框1板3端口 注册方式：密码 "
                                    "参数：****** ONT 业务VLAN：100"));
        }
        // The raw daily log file is searched as well, so the code must not be written there in any
        // form.
        const QByteArray raw = test::readFile(t.log.folder() + QStringLiteral("/2024-03-07.txt"));
        QVERIFY(!raw.contains("pw3x"));
    }

    // Declining sends, logs and stores nothing but the service VLAN; the
    // technology flag follows the PON answer all the same.
    void declineChangesOnlyTheServiceVlan()
    {
        test::TestContext t;
        RegistrationState state;
        t.questions.answer(Answer::No); // EPON
        t.questions.answer(Answer::No); // do not register
        state.autoRegistrationOutstanding = true;
        auto ctx = t.ctx();
        QVERIFY(!registerBatch(ctx, state, loidInput()));
        QVERIFY(state.autoRegistrationOutstanding); // nothing of ours is outstanding
        QCOMPARE(state.technology, 0);
        QVERIFY(t.channel.sent().isEmpty());
        QVERIFY(t.logLines().isEmpty());
        // Only the service VLAN is stored, since it is written before the questions.
        QCOMPARE(test::iniKeys(t.settings.filePath(), QStringLiteral("基本")),
                 QStringList({QStringLiteral("业务VLAN")}));
    }

    // A zero quantity is still confirmed and sent as the bare interface and quit, returning true
    // with no log lines.
    void quantityZeroStillOffered()
    {
        test::TestContext t;
        RegistrationState state;
        t.questions.answer(Answer::Yes);
        t.questions.answer(Answer::Yes);
        BatchRegistrationInput in = loidInput();
        in.quantity = QStringLiteral("0");
        auto ctx = t.ctx();
        QVERIFY(registerBatch(ctx, state, in));
        QCOMPARE(t.channel.sent(), QStringList({QStringLiteral("interface gpon 0/1\r\nquit\r\n")}));
        QVERIFY(t.logLines().isEmpty());
    }

    // Empty required fields give an Information box with an empty title. An empty or "0" VLAN
    // gives an Error box titled 错误.
    void checks_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("icon");
        const QString empty = QStringLiteral("必填项不能为空，请检查后重试！");
        const QString badVlan = QStringLiteral("业务VLAN输入有误，请重试！");
        const int info = int(base::Icon::Information);
        const int error = int(base::Icon::Error);
        for (const char *f : {"frame", "slot", "port", "start", "quantity", "pattern"})
            QTest::addRow("empty %s", f) << f << "" << empty << "" << info;
        QTest::newRow("vlan empty") << "vlan"
                                    << "" << badVlan << "错误" << error;
        QTest::newRow("vlan 0") << "vlan"
                                << "0" << badVlan << "错误" << error;
    }
    void checks()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, message);
        QFETCH(QString, title);
        QFETCH(int, icon);
        BatchRegistrationInput in = loidInput();
        // Picks the field named by the row; "vlan" falls through to the service VLAN.
        QString *target = field == "frame"      ? &in.address.frame
                          : field == "slot"     ? &in.address.slot
                          : field == "port"     ? &in.address.port
                          : field == "start"    ? &in.start
                          : field == "quantity" ? &in.quantity
                          : field == "pattern"  ? &in.pattern
                                                : &in.serviceVlan;
        *target = value;
        test::TestContext t;
        RegistrationState state;
        state.technology = 0;
        auto ctx = t.ctx();
        // The check fails before the PON question, so only one box is shown, technology is
        // unchanged and nothing is sent.
        QVERIFY(!registerBatch(ctx, state, in));
        QCOMPARE(t.questions.shown().size(), 1);
        QCOMPARE(t.questions.shown().first().text, message);
        QCOMPARE(t.questions.shown().first().title, title);
        QCOMPARE(int(t.questions.shown().first().icon), icon);
        QCOMPARE(state.technology, 0);
        QVERIFY(t.channel.sent().isEmpty());
        // Reading with the default "?" shows that the service VLAN is stored even when a check
        // fails, including an empty one.
        QCOMPARE(t.settings.read(QStringLiteral("基本"), QStringLiteral("业务VLAN"),
                                 QStringLiteral("?")),
                 in.serviceVlan);
        QCOMPARE(t.questions.unexpected(), 0);
    }

    // Unlike "0", the text "00" passes the VLAN check and the batch is sent.
    void vlanDoubleZeroPasses()
    {
        test::TestContext t;
        RegistrationState state;
        t.questions.answer(Answer::Yes);
        t.questions.answer(Answer::Yes);
        BatchRegistrationInput in = loidInput();
        in.serviceVlan = QStringLiteral("00");
        auto ctx = t.ctx();
        QVERIFY(registerBatch(ctx, state, in));
        QCOMPARE(t.channel.sent().size(), 1);
    }

    // The preview shows one Ok box without an icon, and it sends, logs and stores nothing, so the
    // settings file is never created.
    void previewShowsAndTouchesNothing()
    {
        test::TestContext t;
        auto ctx = t.ctx();
        previewBatch(ctx, loidInput());
        QCOMPARE(t.questions.shown().size(), 1);
        QCOMPARE(t.questions.shown().first().text, batchPreviewText(loidInput()));
        QCOMPARE(t.questions.shown().first().buttons, base::Buttons::Ok);
        QCOMPARE(t.questions.shown().first().icon, base::Icon::None);
        QVERIFY(t.channel.sent().isEmpty());
        QVERIFY(t.logLines().isEmpty());
        QVERIFY(!QFile::exists(t.settings.filePath()));
    }

    // Only the PON question is asked, with no confirmation. The EPON script is sent once and
    // nothing is logged.
    void confirmAllSendsWithoutLog()
    {
        test::TestContext t;
        t.questions.answer(Answer::No); // EPON
        auto ctx = t.ctx();
        const ConfirmAllInput in{{QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("5")},
                                 QStringLiteral("10"),
                                 QStringLiteral("20")};
        confirmAllOnts(ctx, in);
        QCOMPARE(t.channel.sent(), QStringList({confirmAllOntsScript(in, false)}));
        QCOMPARE(t.questions.texts(), QStringList({QStringLiteral("GPON选是，EPON选否")}));
        QVERIFY(t.logLines().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestBatch)
#include "tst_batch.moc"
