// The SSH link against the simulator's SSH server on 127.0.0.1: the login,
// host keys checked as OpenSSH does, and each failure told once.

#include "base/Gbk.h"
#include "base/PasswordCodec.h"
#include "base/SettingKeys.h"
#include "connection/ConnectionTest.h"
#include "connection/KnownHosts.h"
#include "connection/LoginTexts.h"
#include "connection/OltLink.h"
#include "sim/Simulator.h"
#include "support/SshKeys.h"
#include "support/TestContext.h"
#include "support/TestFiles.h"
#include "support/WaitUntil.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTimer>
#include <QtTest>

using namespace olt;
using base::Answer;
using connection::OltLink;

namespace {

// Upper bound in ms for the waits that include an SSH handshake and the simulator's replies.
constexpr int kLong = 15000;

// A simulator serving SSH with a key made for the test, and a program
// directory whose config.ini points at it.
struct SshPeer
{
    // Declared first, so the settings exist before the simulator is built and configure() can
    // write into them.
    test::TestContext t;
    QTemporaryDir keys;
    sim::Simulator sim;

    explicit SshPeer(sim::SimOptions options = {})
        : sim(std::move(options))
    {
        const QString key = keys.filePath(QStringLiteral("host_key"));
        QString error;
        // The host key is written into the temporary directory, and port 0 lets the server take a
        // free port; if either step fails, qFatal ends the test run with the reason.
        if (!test::writeHostKey(key) || !sim.listenSsh(0, key, &error))
            qFatal("no SSH simulator: %s", qPrintable(error));
        // The settings get the simulator's own user and password, so a fresh peer logs in unless a
        // test calls configure again.
        configure(sim.options().user, sim.options().password);
    }

    void configure(const QString &user, const QString &password, quint16 port = 0)
    {
        t.settings.write(base::keys::kOltAddress, QStringLiteral("127.0.0.1"));
        t.settings.write(base::keys::kOltUser, user);
        // Stored encoded, as the program keeps passwords in its settings.
        t.settings.write(base::keys::kOltPassword, base::password::encode(password));
        t.settings.write(base::keys::kOltProtocol, QStringLiteral("SSH"));
        // A port of 0 means the simulator's SSH port; tests pass another port to point the link at
        // a closed one.
        t.settings.write(base::keys::kOltSshPort, QString::number(port ? port : sim.sshPort()));
    }

    // The known-hosts file beside config.ini in the test's program directory.
    QString knownHosts() const { return connection::knownHostsFile(t.settings.directory()); }
    QString knownHostsText() const { return QString::fromUtf8(test::readFile(knownHosts())); }
};

QString fingerprintIn(const QString &text, int which = 0)
{
    QRegularExpressionMatchIterator it =
        QRegularExpression(QStringLiteral("SHA256:[A-Za-z0-9+/]+")).globalMatch(text);
    QString found;
    // Walks the matches up to index which (0-based); if the text holds fewer, the last one found
    // is returned, and with none the result is empty.
    for (int i = 0; i <= which && it.hasNext(); ++i)
        found = it.next().captured();
    return found;
}

QByteArray joined(const QSignalSpy &chunks)
{
    QByteArray all;
    // The chunks are joined in the order they arrived, so a prompt cut across chunks is whole
    // again.
    for (const QList<QVariant> &args : chunks)
        all += args.at(0).toByteArray();
    return all;
}

// Connects a new link and waits until the CLI prompt of the configuration view.
bool logIn(SshPeer &p, OltLink &link, QSignalSpy &chunks)
{
    // False at once if the connect cannot start, without waiting for kLong.
    if (!link.connectToOlt())
        return false;
    return olt::test::waitUntil(
        [&] {
            // Both conditions must hold: the received text ends at the configuration prompt, and
            // the simulator logged the language-mode command, so the login script went all the way
            // through.
            return joined(chunks).trimmed().endsWith("(config)#") &&
                   p.sim.device().commandLog().contains(QStringLiteral("switch language-mode"));
        },
        kLong);
}

} // namespace

class TestSsh : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void protocolKey_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("ssh");
        QTest::newRow("missing") << QString() << false;
        QTest::newRow("SSH") << "SSH" << true;
        QTest::newRow("Telnet") << "Telnet" << false;
        // Only the exact value "SSH" selects SSH; "SSH2" and a missing key do not.
        QTest::newRow("something else") << "SSH2" << false;
    }
    void protocolKey()
    {
        QFETCH(QString, value);
        QFETCH(bool, ssh);
        test::TestContext t;
        if (!value.isNull())
            t.settings.write(base::keys::kOltProtocol, value);
        QCOMPARE(OltLink::usesSsh(t.settings), ssh);
    }

    // First use: the operator sees the key type and fingerprint, Yes stores
    // the key; the shell gets the login script alone, once, and the CLI
    // reaches the configuration view. The next connection asks nothing.
    void firstUseAsksStoresAndLogsIn()
    {
        SshPeer p;
        // The queued Yes answers the host-key question.
        p.t.questions.answer(Answer::Yes);
        {
            // Passing the questions lets this link ask about the host key; the inner scope
            // destroys the link before the checks that follow it.
            OltLink link(p.t.settings, &p.t.questions);
            QSignalSpy connected(&link, &OltLink::connected);
            QSignalSpy chunks(&link, &OltLink::chunkReceived);
            QSignalSpy failed(&link, &OltLink::failed);
            QVERIFY(logIn(p, link, chunks));
            QCOMPARE(connected.size(), 1);
            QCOMPARE(failed.size(), 0);
            QVERIFY(!link.loginTimer().isActive());
            QCOMPARE(p.sim.sessionInputs().size(), 1);
            QCOMPARE(p.sim.sessionInputs().first(), base::toGbk(connection::login::kLoginScript));
            // The "none" attempt comes first and then the accepted password, so exactly one
            // password attempt was made.
            QCOMPARE(p.sim.sshAuthLog(), QStringList({"none root", "password root accepted"}));
        }
        QCOMPARE(p.t.questions.shown().size(), 1);
        const auto &asked = p.t.questions.shown().first();
        QCOMPARE(asked.buttons, base::Buttons::YesNo);
        QVERIFY(asked.text.contains(QStringLiteral("ssh-ed25519")));
        const QString fingerprint = fingerprintIn(asked.text);
        QVERIFY(!fingerprint.isEmpty());
        const QString entry = QStringLiteral("[127.0.0.1]:%1 ssh-ed25519 ").arg(p.sim.sshPort());
        // The port is not 22, so the stored entry uses the bracketed address with the port.
        QVERIFY2(p.knownHostsText().startsWith(entry), qPrintable(p.knownHostsText()));

        OltLink again(p.t.settings, &p.t.questions);
        QSignalSpy chunks(&again, &OltLink::chunkReceived);
        QVERIFY(logIn(p, again, chunks));
        // Still one question: the second link found the stored key and asked nothing.
        QCOMPARE(p.t.questions.shown().size(), 1);
        // No question went unanswered; the fake questions count those.
        QCOMPARE(p.t.questions.unexpected(), 0);
    }

    // A program directory named in Chinese, which the ANSI code page of a
    // Western Windows cannot spell: the key is stored beside config.ini and
    // found there on the next login, which then asks nothing.
    void knownHostsInAFolderWithAChineseName()
    {
        SshPeer p;
        const QString folder = QDir(p.t.dir.path()).filePath(QStringLiteral("程序目录"));
        QVERIFY(QDir().mkpath(folder));
        // The copied config.ini keeps every SSH setting, so only the directory differs.
        QVERIFY(QFile::copy(p.t.settings.filePath(), QDir(folder).filePath("config.ini")));
        base::Settings settings(folder);
        p.t.questions.answer(Answer::Yes);
        {
            OltLink link(settings, &p.t.questions);
            QSignalSpy chunks(&link, &OltLink::chunkReceived);
            QVERIFY(logIn(p, link, chunks));
        }
        QCOMPARE(p.t.questions.shown().size(), 1);
        const QString entry = QStringLiteral("[127.0.0.1]:%1 ssh-ed25519 ").arg(p.sim.sshPort());
        const QString stored =
            QString::fromUtf8(test::readFile(connection::knownHostsFile(folder)));
        QVERIFY2(stored.startsWith(entry), qPrintable(stored));
        // The file beside the original config.ini was never created, so the key went only to the
        // Chinese-named folder.
        QVERIFY(!QFile::exists(p.knownHosts()));

        OltLink again(settings, &p.t.questions);
        QSignalSpy chunks(&again, &OltLink::chunkReceived);
        QVERIFY(logIn(p, again, chunks));
        QCOMPARE(p.t.questions.shown().size(), 1);
        QCOMPARE(p.t.questions.unexpected(), 0);
    }

    // No: nothing stored, nothing sent, the attempt ends with its reason.
    void declinedKeyDisconnects()
    {
        SshPeer p;
        p.t.questions.answer(Answer::No);
        OltLink link(p.t.settings, &p.t.questions);
        QSignalSpy failed(&link, &OltLink::failed);
        QSignalSpy connected(&link, &OltLink::connected);
        link.connectToOlt();
        OLT_TRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, kLong);
        // The failure's first argument is the short reason, shown here as its Chinese text.
        QCOMPARE(failed.first().at(0).toString(), QStringLiteral("未接受主机密钥"));
        QCOMPARE(connected.size(), 0);
        QVERIFY(!QFile::exists(p.knownHosts()));
        // An empty auth log means no authentication was tried after the key was declined.
        QVERIFY(p.sim.sshAuthLog().isEmpty());
    }

    // The reconnect after the timeout notice runs unattended: an unknown key
    // stops it without a question and without a login.
    void unattendedReconnectNeverAcceptsAKey()
    {
        SshPeer p;
        // No answer is queued; the unattended connect must fail without asking.
        OltLink link(p.t.settings, &p.t.questions);
        QSignalSpy failed(&link, &OltLink::failed);
        link.requestConnect();
        OLT_TRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, kLong);
        QCOMPARE(failed.first().at(0).toString(), QStringLiteral("主机密钥未知，等待确认"));
        // The second argument is the detail, which contains the text checked here.
        QVERIFY(failed.first().at(1).toString().contains(QStringLiteral("重连OLT")));
        QVERIFY(p.t.questions.shown().isEmpty());
        QVERIFY(p.sim.sshAuthLog().isEmpty());
        QVERIFY(!QFile::exists(p.knownHosts()));
    }

    // A different key for a known host: refused before any authentication,
    // both fingerprints named; only removing the entry lets the new key in.
    void changedKeyRefusesBeforeAnyPassword()
    {
        SshPeer p;
        p.t.questions.answer(Answer::Yes);
        {
            OltLink link(p.t.settings, &p.t.questions);
            QSignalSpy chunks(&link, &OltLink::chunkReceived);
            QVERIFY(logIn(p, link, chunks));
        }
        // The fingerprint shown at first use is the one now stored.
        const QString stored = fingerprintIn(p.t.questions.shown().first().text);
        const QString before = p.knownHostsText();
        const QStringList authBefore = p.sim.sshAuthLog();
        // The simulator now offers a different host key for the same address and port.
        QVERIFY(p.sim.changeHostKey());

        OltLink link(p.t.settings, &p.t.questions);
        QSignalSpy failed(&link, &OltLink::failed);
        QSignalSpy connected(&link, &OltLink::connected);
        link.connectToOlt();
        OLT_TRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, kLong);
        QCOMPARE(failed.first().at(0).toString(), QStringLiteral("主机密钥已改变，已拒绝连接"));
        const QString told = failed.first().at(1).toString();
        // The detail names the stored fingerprint first and the offered one second.
        QCOMPARE(fingerprintIn(told, 0), stored);
        const QString offered = fingerprintIn(told, 1);
        QVERIFY(!offered.isEmpty());
        QVERIFY(offered != stored);
        QCOMPARE(connected.size(), 0);
        QCOMPARE(p.sim.sshAuthLog(), authBefore); // not even the user name, let alone a password
        // The refused key is not written: the file is as it was before.
        QCOMPARE(p.knownHostsText(), before);
        QCOMPARE(p.t.questions.shown().size(), 1);

        // Removing the one stored entry is what lets the new key be asked about again.
        QCOMPARE(connection::removeKnownHost(p.knownHosts(), QStringLiteral("127.0.0.1"),
                                             p.sim.sshPort()),
                 1);
        p.t.questions.answer(Answer::Yes);
        QSignalSpy chunks(&link, &OltLink::chunkReceived);
        // The same link, after its failure, logs in once the new key is accepted.
        QVERIFY(logIn(p, link, chunks));
        QCOMPARE(fingerprintIn(p.t.questions.shown().last().text), offered);
    }

    // A wrong password is one failure: one attempt, one message, no retry.
    void wrongPasswordFailsOnce()
    {
        SshPeer p;
        p.configure(QStringLiteral("root"), QStringLiteral("wrong"));
        p.t.questions.answer(Answer::Yes);
        OltLink link(p.t.settings, &p.t.questions);
        QSignalSpy failed(&link, &OltLink::failed);
        QSignalSpy connected(&link, &OltLink::connected);
        link.connectToOlt();
        OLT_TRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, kLong);
        QCOMPARE(failed.first().at(0).toString(), QStringLiteral("SSH登录失败"));
        QVERIFY(failed.first().at(1).toString().contains(QStringLiteral("用户名或密码不正确")));
        // The "none" attempt, then one rejected password: exactly one password attempt.
        QCOMPARE(p.sim.sshAuthLog(), QStringList({"none root", "password root rejected"}));
        QCOMPARE(connected.size(), 0);
        QVERIFY(!link.send(QStringLiteral("display board 0\r\n")));
        // The auth log is still two entries after the refused send, so the failure triggered no
        // retry.
        QCOMPARE(p.sim.sshAuthLog().size(), 2);
    }

    // A refused password is not sent again by an unattended connect (the
    // automatic-registration tick's, the timeout notice's) until the stored
    // password changes; the operator's own connect tries again.
    void refusedPasswordIsNotRetriedUnattended_data()
    {
        QTest::addColumn<bool>("keyboardInteractive");
        QTest::newRow("password") << false;
        QTest::newRow("keyboard-interactive") << true;
    }
    void refusedPasswordIsNotRetriedUnattended()
    {
        QFETCH(bool, keyboardInteractive);
        sim::SimOptions options;
        options.sshKeyboardInteractive = keyboardInteractive;
        SshPeer p(options);
        p.configure(QStringLiteral("root"), QStringLiteral("wrong"));
        p.t.questions.answer(Answer::Yes);
        OltLink link(p.t.settings, &p.t.questions);
        QSignalSpy failed(&link, &OltLink::failed);
        link.connectToOlt();
        OLT_TRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, kLong);
        const QStringList once = p.sim.sshAuthLog();
        QCOMPARE(once.size(), 2);
        QVERIFY(once.last().endsWith(QStringLiteral(" rejected")));

        bool sent = false;
        link.requestConnect();
        // connectThen refuses after the refused password and never runs its callback.
        QVERIFY(!link.connectThen([&] { sent = true; }));
        bool later = false;
        QTimer::singleShot(0, this, [&] { later = true; });
        OLT_TRY_VERIFY(later);
        QCOMPARE(failed.size(), 1);
        // One event-loop pass later there is no new failure and no new auth entry, so the
        // unattended requests never reached the server.
        QCOMPARE(p.sim.sshAuthLog(), once);

        link.connectToOlt();
        OLT_TRY_COMPARE_WITH_TIMEOUT(failed.size(), 2, kLong);
        // The operator's connect repeats the same two auth entries, and connectThen still refuses
        // afterwards.
        QCOMPARE(p.sim.sshAuthLog(), once + once);
        QVERIFY(!link.connectThen([&] { sent = true; }));

        // Storing the simulator's real password lifts the block for unattended connects.
        p.configure(QStringLiteral("root"), p.sim.options().password);
        QVERIFY(link.connectThen([&] {
            sent = true;
            QVERIFY(link.send(QStringLiteral("display board 0\r\n")));
        }));
        OLT_TRY_VERIFY_WITH_TIMEOUT(sent, kLong);
        QVERIFY(p.sim.sshAuthLog().last().endsWith(QStringLiteral(" accepted")));
        OLT_TRY_COMPARE_WITH_TIMEOUT(p.sim.sessionInputs().size(), 1, kLong);
        // The session's single input is the login script followed directly by the command the
        // callback sent.
        OLT_TRY_COMPARE_WITH_TIMEOUT(p.sim.sessionInputs().first(),
                                     base::toGbk(connection::login::kLoginScript) +
                                         QByteArray("display board 0\r\n"),
                                     kLong);
        // Still one question: the key was accepted on the first attempt and stored.
        QCOMPARE(p.t.questions.shown().size(), 1);
    }

    // The login time-out runs up to the configuration prompt: a CLI that
    // shows its first prompt and then hangs is given up.
    void cliThatHangsBeforeConfigIsGivenUp()
    {
        sim::SimOptions options;
        // The simulator stops answering once it receives the enable command, after the first
        // prompt.
        options.hangOnCommand = QStringLiteral("enable");
        SshPeer p(options);
        // 0.5 seconds, so the hang is given up quickly.
        p.t.settings.write("OLT", "登录超时", "0.5");
        p.t.questions.answer(Answer::Yes);
        OltLink link(p.t.settings, &p.t.questions);
        QSignalSpy connected(&link, &OltLink::connected);
        QSignalSpy gone(&link, &OltLink::disconnected);
        QSignalSpy incomplete(&link, &OltLink::loginIncomplete);
        QSignalSpy chunks(&link, &OltLink::chunkReceived);
        link.connectToOlt();
        OLT_TRY_COMPARE_WITH_TIMEOUT(connected.size(), 1, kLong);
        // The first CLI prompt arrived, so the SSH login itself succeeded before the hang.
        OLT_TRY_VERIFY_WITH_TIMEOUT(joined(chunks).trimmed().endsWith(">"), kLong);
        OLT_TRY_COMPARE_WITH_TIMEOUT(gone.size(), 1, kLong);
        // The give-up is a loginIncomplete followed by one disconnect.
        QCOMPARE(incomplete.size(), 1);
        QVERIFY(!link.send(QStringLiteral("display board 0\r\n")));
        // The simulator's session count drops to 0, so the link closed the SSH session as well.
        OLT_TRY_COMPARE_WITH_TIMEOUT(p.sim.sessionCount(), 0, kLong);
    }

    // An OLT that asks the login as a keyboard-interactive prompt gets the
    // password there, once.
    void keyboardInteractiveAnswersWithThePassword_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("right password") << "admin123" << true;
        QTest::newRow("wrong password") << "wrong" << false;
    }
    void keyboardInteractiveAnswersWithThePassword()
    {
        QFETCH(QString, password);
        QFETCH(bool, accepted);
        sim::SimOptions options;
        options.sshKeyboardInteractive = true;
        SshPeer p(options);
        p.configure(QStringLiteral("root"), password);
        p.t.questions.answer(Answer::Yes);
        OltLink link(p.t.settings, &p.t.questions);
        QSignalSpy chunks(&link, &OltLink::chunkReceived);
        QSignalSpy failed(&link, &OltLink::failed);
        if (accepted) {
            QVERIFY(logIn(p, link, chunks));
            QCOMPARE(failed.size(), 0);
        } else {
            link.connectToOlt();
            OLT_TRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, kLong);
            QCOMPARE(failed.first().at(0).toString(), QStringLiteral("SSH登录失败"));
        }
        const QString result = accepted ? "accepted" : "rejected";
        // The auth log shows the keyboard-interactive method, not password, with the row's result.
        QCOMPARE(p.sim.sshAuthLog(),
                 QStringList({"none root", "keyboard-interactive root " + result}));
    }

    void refusedPortIsTold()
    {
        SshPeer p;
        QTcpServer closed;
        // Listening and then closing yields a port on which nothing listens, so the connect is
        // refused.
        QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
        const quint16 port = closed.serverPort();
        closed.close();
        p.configure(QStringLiteral("root"), QStringLiteral("admin123"), port);
        OltLink link(p.t.settings, &p.t.questions);
        QSignalSpy failed(&link, &OltLink::failed);
        QSignalSpy connected(&link, &OltLink::connected);
        link.connectToOlt();
        OLT_TRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, kLong);
        QCOMPARE(failed.first().at(0).toString(), QStringLiteral("SSH连接失败"));
        QCOMPARE(connected.size(), 0);
        // A refused connect never reaches the host key, so no question is shown.
        QVERIFY(p.t.questions.shown().isEmpty());
    }

    // The settings window's test over SSH: the typed values, the SSH login
    // and the CLI prompt make a success; each failure has its message.
    void connectionTest_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("portOpen");
        QTest::addColumn<QString>("message");
        QTest::newRow("success") << "admin123" << true << "测试连接成功！";
        QTest::newRow("wrong password") << "nope" << true << "用户名或密码不正确！";
        QTest::newRow("refused port") << "admin123" << false << "IP地址或端口不正确！";
    }
    void connectionTest()
    {
        QFETCH(QString, password);
        QFETCH(bool, portOpen);
        QFETCH(QString, message);
        SshPeer p;
        quint16 port = p.sim.sshPort();
        if (!portOpen) {
            // The server is closed at the end of this block, so nothing listens on the port by the
            // time the test connects.
            QTcpServer closed;
            QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
            port = closed.serverPort();
        } else {
            // Yes is queued only when the port is open, because only then is the host key asked
            // about.
            p.t.questions.answer(Answer::Yes); // the host key
        }
        connection::ConnectionTest test(p.t.questions);
        // The known-hosts path is given explicitly, so the key goes to the same file the link
        // would use.
        test.startSsh(QStringLiteral("127.0.0.1"), QString::number(port), QStringLiteral("root"),
                      password, p.knownHosts());
        // An open port shows the key question and then the result; a refused port shows only the
        // result.
        const int expected = portOpen ? 2 : 1;
        OLT_TRY_COMPARE_WITH_TIMEOUT(p.t.questions.shown().size(), expected, kLong);
        // Only the start is compared, since the box may carry detail after the message.
        QVERIFY2(p.t.questions.shown().last().text.startsWith(message),
                 qPrintable(p.t.questions.shown().last().text));
        QCOMPARE(p.t.questions.unexpected(), 0);
        // On success the test logs out, which the simulator records as a quit command.
        if (message == QStringLiteral("测试连接成功！"))
            OLT_TRY_VERIFY_WITH_TIMEOUT(
                p.sim.device().commandLog().contains(QStringLiteral("quit")), kLong);
    }
};

QTEST_GUILESS_MAIN(TestSsh)
#include "tst_ssh.moc"
