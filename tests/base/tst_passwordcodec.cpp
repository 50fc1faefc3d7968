/*
 * Checks the password codec. encode() turns a password, key and salt into hex text whose first two
 * digits are the salt and the rest the cipher, and decode() reverses it with the same key. Fixed
 * vectors pin the output for given salts, random salts must round-trip and vary, and malformed
 * stored texts must decode to an empty string.
 */
#include "base/PasswordCodec.h"

#include <QTest>

using namespace olt::base;

class TestPasswordCodec : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void vectors_data()
    {
        QTest::addColumn<int>("salt");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("stored");
        // Salt 42 shows as the leading 2A; the remaining 32 hex digits are 16 bytes of cipher.
        QTest::newRow("ascii") << 42 << "K7q"
                               << "admin123"
                               << "2A5E726CDF288A8C016344826D7EB607A9";
        QTest::newRow("gbk") << 42 << "K7q" << QStringLiteral("密码1")
                             << "2AE5EEDBA39883C75E2A30330B7D6B03D2";
        // Salt 10 shows as 0A; the 16 hex digits after it are 8 bytes.
        QTest::newRow("no padding") << 10 << "K7q"
                                    << "abcd"
                                    << "0AC668216054577F2D";
        QTest::newRow("other key") << 57 << "abc"
                                   << "Passw0rd!"
                                   << "3926214A765C35B3D0A9C20E902AC5C994";
    }
    void vectors()
    {
        QFETCH(int, salt);
        QFETCH(QString, key);
        QFETCH(QString, password);
        QFETCH(QString, stored);
        QCOMPARE(password::encode(password, key, salt), stored);
        QCOMPARE(password::decode(stored, key), password);
        // Hex digits are accepted in either case.
        QCOMPARE(password::decode(stored.toLower(), key), password);
    }

    void emptyPasswordIsTheSaltAlone()
    {
        // With nothing to encrypt, the stored text is only the two salt digits.
        QCOMPARE(password::encode(QString(), QStringLiteral("K7q"), 42), QStringLiteral("2A"));
        QCOMPARE(password::decode(QStringLiteral("2A"), QStringLiteral("K7q")), QString());
    }

    void randomSaltsRoundTrip()
    {
        QSet<QString> seen;
        for (int i = 0; i < 200; ++i) {
            const QString p = QStringLiteral("pw%1中文").arg(i);
            const QString s = password::encode(p, QStringLiteral("K7q"));
            // The first two digits, read back as hex, give the salt, which is expected to lie
            // between 10 and 99.
            const int salt = s.left(2).toInt(nullptr, 16);
            QVERIFY2(salt >= 10 && salt <= 99, qPrintable(s));
            QCOMPARE(password::decode(s, QStringLiteral("K7q")), p);
            seen << s.left(2);
        }
        QVERIFY(seen.size() > 10); // the salt really varies
    }

    void samePasswordTwiceDiffers()
    {
        QString a, b;
        // Retried while the two results match, up to 20 times, so one equal random draw does not
        // fail the test.
        for (int i = 0; i < 20 && a == b; ++i) {
            a = password::encode(QStringLiteral("admin"), QStringLiteral("K7q"));
            b = password::encode(QStringLiteral("admin"), QStringLiteral("K7q"));
        }
        QVERIFY(a != b);
        QCOMPARE(password::decode(a, QStringLiteral("K7q")), QStringLiteral("admin"));
        QCOMPARE(password::decode(b, QStringLiteral("K7q")), QStringLiteral("admin"));
    }

    void badStoredTexts_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("empty") << "";
        QTest::newRow("odd length drops last digit, cipher 7 bytes") << "2A03B77512FBCD81B0";
        QTest::newRow("non hex") << "2A03B77512FBCD81ZZ1BA3BD2845FB7EBD";
        // 30 hex digits of cipher are 15 bytes, not a multiple of 8.
        QTest::newRow("cipher not multiple of 8") << "2A03B77512FBCD81B01BA3BD2845FB7E";
        QTest::newRow("hand typed") << "secret";
        // A valid first block but an extra block makes the length check fail.
        QTest::newRow("too long for its length") << "0AC668216054577F2DC668216054577F2D";
    }
    void badStoredTexts()
    {
        QFETCH(QString, stored);
        QCOMPARE(password::decode(stored, QStringLiteral("K7q")), QString());
    }

    void oddTrailingDigitIgnored()
    {
        // The no-padding vector with a 19th digit added: the odd digit is dropped and the rest
        // decodes.
        QCOMPARE(password::decode(QStringLiteral("0A23F9158209893B247"), QStringLiteral("K7q")),
                 QStringLiteral("abcd"));
    }

    void wrongKeyGivesNoPassword()
    {
        // One letter of the key is changed; only inequality with the password is checked, not what
        // comes out.
        QVERIFY(password::decode(QStringLiteral("2A5E726CDF288A8C016344826D7EB607A9"),
                                 QStringLiteral("K7r")) != QStringLiteral("admin123"));
    }

    void keyConstantFromEnvironment()
    {
        // Read before the variable is set, so builtIn is the key without any override.
        const QString builtIn = password::keyConstant();
        QCOMPARE(builtIn.size(), 3);
        qputenv("OLTCONSOLE_PASSWORD_KEY", "abc");
        QCOMPARE(password::keyConstant(), QStringLiteral("abc"));
        QCOMPARE(password::encode(QStringLiteral("Passw0rd!"), password::keyConstant(), 57),
                 QStringLiteral("3926214A765C35B3D0A9C20E902AC5C994"));
        qunsetenv("OLTCONSOLE_PASSWORD_KEY");
        // With the variable gone the built-in key returns, so the environment is read on each
        // call.
        QCOMPARE(password::keyConstant(), builtIn);
    }
};

QTEST_GUILESS_MAIN(TestPasswordCodec)
#include "tst_passwordcodec.moc"
