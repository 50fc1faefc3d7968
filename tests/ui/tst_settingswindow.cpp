/*
 * Drives a SettingsWindow built over a TestContext's settings store and question recorder. Fields
 * and switches are found by object name, then filled or clicked, and the test reads back the
 * stored values or the messages the recorder saw. The tests cover loading stored values,
 * validating and encoding the login, storing the protocol keys, saving the default fields,
 * switches that store at once, and a store that cannot be written.
 */
#include "base/PasswordCodec.h"
#include "support/TestContext.h"
#include "ui/SettingsWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace olt;

namespace {
// findChild returns nullptr for a name the window lacks, so each name used below must match the
// window's object names.
QLineEdit *edit(ui::SettingsWindow &w, const char *name)
{
    return w.findChild<QLineEdit *>(name);
}
} // namespace

class TestSettingsWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void opensWithStoredValuesAndHidesThePassword()
    {
        test::TestContext t;
        t.settings.write("OLT", "IP地址", "127.0.0.1");
        t.settings.write("OLT", "端口", "2323");
        t.settings.write("OLT", "帐号", "admin");
        // The password is stored through the codec; it must come back decoded in the field, yet
        // masked on screen.
        t.settings.write("OLT", "密码", base::password::encode("s3cret"));
        t.settings.write("OLT", "标识", "一号局");
        // There are two spellings of on here: the log switch stored as 真 opens ticked, while the
        // reconnect switch stored as true opens unticked, per the checks below.
        t.settings.write("OLT", "开启日志", "真");
        t.settings.write("OLT", "自动重连", "true");
        t.settings.write("基本", "组播VLAN", "3600");
        ui::SettingsWindow w(t.settings, t.questions);
        QCOMPARE(w.windowTitle(), QStringLiteral("控制面板"));
        QCOMPARE(edit(w, "settingsAddress")->text(), QStringLiteral("127.0.0.1"));
        QCOMPARE(edit(w, "settingsPort")->text(), QStringLiteral("2323"));
        QCOMPARE(edit(w, "settingsUser")->text(), QStringLiteral("admin"));
        QCOMPARE(edit(w, "settingsPassword")->text(), QStringLiteral("s3cret"));
        QCOMPARE(edit(w, "settingsPassword")->echoMode(), QLineEdit::Password);
        QVERIFY(!edit(w, "settingsPassword")->displayText().contains("s3cret"));
        QCOMPARE(edit(w, "settingsIdentification")->text(), QStringLiteral("一号局"));
        QVERIFY(w.findChild<QCheckBox *>("settingsLogSwitch")->isChecked());
        QVERIFY(!w.findChild<QCheckBox *>("settingsReconnectSwitch")->isChecked());
        QCOMPARE(edit(w, "defaultMulticastVlan")->text(), QStringLiteral("3600"));
        // A key never written shows as an empty field.
        QCOMPARE(edit(w, "defaultOuterVlan")->text(), QString());
    }

    void saveLoginValidatesThenStoresEncoded_data()
    {
        QTest::addColumn<QString>("emptyField");
        QTest::newRow("address") << "settingsAddress";
        QTest::newRow("port") << "settingsPort";
        QTest::newRow("user") << "settingsUser";
        QTest::newRow("password") << "settingsPassword";
        QTest::newRow("only identification") << "settingsIdentification";
    }
    void saveLoginValidatesThenStoresEncoded()
    {
        QFETCH(QString, emptyField);
        test::TestContext t;
        t.questions.answer(base::Answer::Ok);
        ui::SettingsWindow w(t.settings, t.questions);
        edit(w, "settingsAddress")->setText("10.0.0.1");
        edit(w, "settingsPort")->setText("23");
        edit(w, "settingsUser")->setText("root");
        // A space inside the password checks that the stored form is not the plain text and still
        // decodes exactly.
        edit(w, "settingsPassword")->setText("pa ss");
        edit(w, "settingsIdentification")->setText("x");
        // Each row empties one field after all five were filled, so exactly one field is blank per
        // run.
        w.findChild<QLineEdit *>(emptyField)->clear();
        w.findChild<QPushButton *>("settingsSaveLoginButton")->click();
        QCOMPARE(t.questions.shown().size(), 1);
        // If any of the four login fields is empty, the error is shown and no file is written at
        // all; the identification alone may be empty.
        if (emptyField != QLatin1String("settingsIdentification")) {
            QCOMPARE(t.questions.shown().first().text, QStringLiteral("配置信息不能为空！"));
            QCOMPARE(t.questions.shown().first().icon, base::Icon::Error);
            QCOMPARE(t.questions.shown().first().title, QStringLiteral("错误"));
            QVERIFY(!QFile::exists(t.settings.filePath()));
            return;
        }
        QCOMPARE(t.questions.shown().first().text, QStringLiteral("配置信息保存成功！"));
        QCOMPARE(t.questions.shown().first().icon, base::Icon::Information);
        QCOMPARE(t.settings.read("OLT", "IP地址"), QStringLiteral("10.0.0.1"));
        QCOMPARE(t.settings.read("OLT", "端口"), QStringLiteral("23"));
        QCOMPARE(t.settings.read("OLT", "帐号"), QStringLiteral("root"));
        const QString stored = t.settings.read("OLT", "密码");
        QVERIFY(!stored.contains("pa ss"));
        QCOMPARE(base::password::decode(stored), QStringLiteral("pa ss"));
        // Reading with the default missing tells a stored empty value apart from an absent key:
        // the empty identification is written, not skipped.
        QCOMPARE(t.settings.read("OLT", "标识", "missing"), QString());
    }

    // A Telnet file that never named a protocol keeps its keys; choosing
    // SSH stores both protocol keys.
    void saveLoginStoresTheProtocolOnlyWhenItMatters_data()
    {
        QTest::addColumn<int>("protocol");
        QTest::addColumn<QString>("storedBefore");
        QTest::addColumn<QString>("protocolAfter");
        QTest::addColumn<QString>("portAfter");
        // Telnet with no protocol stored writes neither protocol key. With SSH stored before, the
        // protocol becomes Telnet but no SSH port is added. Choosing SSH writes both.
        QTest::newRow("telnet, never named") << 0 << ""
                                             << "missing"
                                             << "missing";
        QTest::newRow("telnet, named before") << 0 << "SSH"
                                              << "Telnet"
                                              << "missing";
        QTest::newRow("ssh") << 1 << ""
                             << "SSH"
                             << "2222";
    }
    void saveLoginStoresTheProtocolOnlyWhenItMatters()
    {
        QFETCH(int, protocol);
        QFETCH(QString, storedBefore);
        QFETCH(QString, protocolAfter);
        QFETCH(QString, portAfter);
        test::TestContext t;
        if (!storedBefore.isEmpty())
            t.settings.write("OLT", "协议", storedBefore);
        t.questions.answer(base::Answer::Ok);
        ui::SettingsWindow w(t.settings, t.questions);
        edit(w, "settingsAddress")->setText("10.0.0.1");
        edit(w, "settingsPort")->setText("23");
        edit(w, "settingsUser")->setText("root");
        edit(w, "settingsPassword")->setText("pw");
        // Index 0 is Telnet and 1 is SSH in these rows; the SSH port field is filled in every row,
        // so only the protocol decides what is stored.
        w.findChild<QComboBox *>("settingsProtocol")->setCurrentIndex(protocol);
        edit(w, "settingsSshPort")->setText("2222");
        w.findChild<QPushButton *>("settingsSaveLoginButton")->click();
        QCOMPARE(t.questions.shown().first().text, QStringLiteral("配置信息保存成功！"));
        QCOMPARE(t.settings.read("OLT", "协议", "missing"), protocolAfter);
        QCOMPARE(t.settings.read("OLT", "SSH端口", "missing"), portAfter);
    }

    void saveDefaultsStoresNineFieldsAsTyped()
    {
        test::TestContext t;
        ui::SettingsWindow w(t.settings, t.questions);
        edit(w, "defaultGLine")->setText("10");
        edit(w, "defaultEService")->setText("22");
        // Only four of the nine fields are typed; the rest keep their empty text and are stored
        // empty, as 组播VLAN shows below.
        edit(w, "defaultInnerVlan")->setText("");
        edit(w, "defaultIptvOuterVlan")->setText("3000");
        w.findChild<QPushButton *>("settingsSaveDefaultsButton")->click();
        // Saving the defaults shows no message on success, unlike saving the login.
        QVERIFY(t.questions.shown().isEmpty());
        QCOMPARE(t.settings.read("基本", "G线路模板"), QStringLiteral("10"));
        QCOMPARE(t.settings.read("基本", "E业务模板"), QStringLiteral("22"));
        QCOMPARE(t.settings.read("基本", "业务内层", "missing"), QString());
        QCOMPARE(t.settings.read("基本", "点播外层"), QStringLiteral("3000"));
        QCOMPARE(t.settings.read("基本", "组播VLAN", "missing"), QString());
    }

    // Each switch writes its key the moment it is toggled, as 真 or 假, with no save button pressed.
    void switchesStoreAtOnce()
    {
        test::TestContext t;
        ui::SettingsWindow w(t.settings, t.questions);
        w.findChild<QCheckBox *>("settingsLogSwitch")->setChecked(true);
        QCOMPARE(t.settings.read("OLT", "开启日志"), QStringLiteral("真"));
        w.findChild<QCheckBox *>("settingsReconnectSwitch")->setChecked(true);
        QCOMPARE(t.settings.read("OLT", "自动重连"), QStringLiteral("真"));
        w.findChild<QCheckBox *>("settingsReconnectSwitch")->setChecked(false);
        QCOMPARE(t.settings.read("OLT", "自动重连"), QStringLiteral("假"));
    }

    // config.ini cannot be written (a directory in its place): every save of
    // the window says so, with the file and the reason, and claims nothing.
    void failedSaveIsToldNotClaimed_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("save login") << "settingsSaveLoginButton";
        QTest::newRow("save defaults") << "settingsSaveDefaultsButton";
        QTest::newRow("log switch") << "settingsLogSwitch";
        QTest::newRow("reconnect switch") << "settingsReconnectSwitch";
    }
    void failedSaveIsToldNotClaimed()
    {
        QFETCH(QString, control);
        test::TestContext t;
        // A folder named config.ini in the settings folder makes every write of the store fail.
        QVERIFY(QDir(t.dir.path()).mkdir(QStringLiteral("config.ini")));
        t.questions.answer(base::Answer::Ok);
        ui::SettingsWindow w(t.settings, t.questions);
        // The login fields are filled so that saving the login passes validation and reaches the
        // failing write.
        edit(w, "settingsAddress")->setText("10.0.0.1");
        edit(w, "settingsPort")->setText("23");
        edit(w, "settingsUser")->setText("root");
        edit(w, "settingsPassword")->setText("secret");
        // A control name that is not a checkbox is taken as a push button.
        if (auto *box = w.findChild<QCheckBox *>(control))
            box->click();
        else
            w.findChild<QPushButton *>(control)->click();
        QCOMPARE(t.questions.shown().size(), 1);
        const auto &shown = t.questions.shown().first();
        // The expected text is the fixed prefix, the store's path with native separators, a CRLF,
        // then the reason.
        QCOMPARE(shown.text, QStringLiteral("配置文件保存失败：") +
                                 QDir::toNativeSeparators(t.settings.filePath()) +
                                 QStringLiteral("\r\n该位置是一个文件夹，不是文件"));
        QCOMPARE(shown.title, QStringLiteral("错误"));
        QCOMPARE(shown.icon, base::Icon::Error);
    }
};

QTEST_MAIN(TestSettingsWindow)
#include "tst_settingswindow.moc"
