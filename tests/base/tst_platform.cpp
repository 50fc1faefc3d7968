/*
 * Checks that the platform object from createPlatform() reports a reply from the loopback address,
 * whether given by number or by the name localhost, and no reply for an empty address or the IPv6
 * loopback.
 */
#include "base/Platform.h"

#include <QtTest>

using namespace olt;

// Only the loopback address is ever pinged here.
class TestPlatform : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loopbackAnswersTheEcho()
    {
        auto platform = base::createPlatform();
        QVERIFY(platform->ping(QStringLiteral("127.0.0.1"), 1000));
        QVERIFY(platform->ping(QStringLiteral("localhost"), 1000));
    }

    void emptyOrMalformedAddressGetsNoEcho_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("empty") << QString();
        QTest::newRow("IPv6 loopback only") << QStringLiteral("::1");
    }
    void emptyOrMalformedAddressGetsNoEcho()
    {
        QFETCH(QString, address);
        QVERIFY(!base::createPlatform()->ping(address, 1000));
    }
};

QTEST_GUILESS_MAIN(TestPlatform)
#include "tst_platform.moc"
