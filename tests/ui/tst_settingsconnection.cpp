// The settings window's connection buttons: "测试连接" shows that it runs and
// always ends with a message; "删除主机密钥" finds the key whatever the case
// of the typed address.

#include "connection/KnownHosts.h"
#include "connection/LoginTexts.h"
#include "support/LoopbackPeer.h"
#include "support/TestContext.h"
#include "support/TestFiles.h"
#include "ui/SettingsWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace olt;

namespace {

QLineEdit *edit(ui::SettingsWindow &w, const char *name)
{
    return w.findChild<QLineEdit *>(name);
}

} // namespace

class TestSettingsConnection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A peer that accepts and then stays silent, or prompts and then stays
    // silent, or hangs up: the test ends within "登录超时" with its reason,
    // the button disabled and a running note meanwhile.
    void connectionTestAlwaysEnds_data()
    {
        QTest::addColumn<bool>("prompts");
        QTest::addColumn<bool>("hangsUp");
        QTest::addColumn<QString>("message");
        QTest::newRow("silent") << false << false
                                << "测试连接失败：连接后0.3秒内未收到OLT的登录提示，连接已断开。";
        QTest::newRow("prompt, then silent")
            << true << false
            << "测试连接失败：已发送帐号和密码，0.3秒内未收到登录结果，连接已断开。";
        QTest::newRow("prompt, then hangs up")
            << true << true << "测试连接失败：未得到登录结果，连接已被OLT断开。";
    }
    void connectionTestAlwaysEnds()
    {
        QFETCH(bool, prompts);
        QFETCH(bool, hangsUp);
        QFETCH(QString, message);
        test::TestContext t;
        // A hang-up must end the test long before the time-out could.
        t.settings.write("OLT", "登录超时", hangsUp ? "60" : "0.3");
        t.questions.answer(base::Answer::Ok);
        test::LoopbackPeer peer;
        ui::SettingsWindow w(t.settings, t.questions);
        edit(w, "settingsAddress")->setText("127.0.0.1");
        edit(w, "settingsPort")->setText(peer.port());
        edit(w, "settingsUser")->setText("root");
        edit(w, "settingsPassword")->setText("secret");
        auto *button = w.findChild<QPushButton *>("settingsTestButton");
        auto *note = w.findChild<QLabel *>("settingsTestStatus");
        QVERIFY(note);
        button->click();
        QVERIFY(!button->isEnabled());
        QCOMPARE(note->text(), QStringLiteral("正在测试连接…"));
        QTRY_VERIFY(peer.socket);
        if (prompts) {
            peer.socket->write(connection::login::kUserNamePrompt);
            QTRY_COMPARE(peer.received, QByteArray("root\r\nsecret\r\n\r\n\r\n\r\n"));
        }
        if (hangsUp)
            peer.socket->disconnectFromHost();
        QTRY_COMPARE(t.questions.shown().size(), 1);
        QCOMPARE(t.questions.shown().first().text, message);
        QCOMPARE(t.questions.shown().first().icon, base::Icon::Error);
        QCOMPARE(t.questions.shown().first().title, QStringLiteral("错误"));
        QVERIFY(button->isEnabled());
        QCOMPARE(note->text(), QString());
        QTRY_COMPARE(peer.socket->state(), QAbstractSocket::UnconnectedState);
        QCOMPARE(t.questions.unexpected(), 0);
    }

    // The result of a test that succeeds re-enables the button as well.
    void connectionTestSuccessEndsTheTest()
    {
        test::TestContext t;
        t.questions.answer(base::Answer::Ok);
        test::LoopbackPeer peer;
        ui::SettingsWindow w(t.settings, t.questions);
        edit(w, "settingsAddress")->setText("127.0.0.1");
        edit(w, "settingsPort")->setText(peer.port());
        edit(w, "settingsUser")->setText("root");
        edit(w, "settingsPassword")->setText("secret");
        auto *button = w.findChild<QPushButton *>("settingsTestButton");
        button->click();
        QTRY_VERIFY(peer.socket);
        QVERIFY(!button->isEnabled());
        peer.socket->write(connection::login::kUserNamePrompt);
        QTRY_COMPARE(peer.received, QByteArray("root\r\nsecret\r\n\r\n\r\n\r\n"));
        peer.socket->write(connection::login::kDeviceBanner);
        QTRY_COMPARE(t.questions.shown().size(), 1);
        QCOMPARE(t.questions.shown().first().text, QStringLiteral("测试连接成功！"));
        QVERIFY(button->isEnabled());
        QTRY_VERIFY(peer.received.endsWith("quit\r\ny\r\n\r\n\r\n"));
    }

    // libssh writes "[localhost]:port" in lower case; the address may be
    // typed in any case. Every other line stays as it was.
    void forgetHostKeyWhateverTheCase()
    {
        test::TestContext t;
        const QString file = connection::knownHostsFile(t.settings.directory());
        const QByteArray key = " ssh-ed25519 AAAAC3NzaC1lZDI1NTE5AAAAIKey\n";
        const QByteArray others = "[localhost]:2223" + key + "# LOCALHOST\n";
        test::writeFile(file, "[localhost]:2222" + key + others);
        t.questions.answer(base::Answer::Ok);
        ui::SettingsWindow w(t.settings, t.questions);
        edit(w, "settingsAddress")->setText("LOCALHOST");
        edit(w, "settingsSshPort")->setText("2222");
        w.findChild<QPushButton *>("settingsForgetHostKeyButton")->click();
        QCOMPARE(t.questions.texts(),
                 QStringList({"已删除 [LOCALHOST]:2222 的主机密钥，下次SSH连接时将重新确认。"}));
        QCOMPARE(test::readFile(file), others);
    }
};

QTEST_MAIN(TestSettingsConnection)
#include "tst_settingsconnection.moc"
