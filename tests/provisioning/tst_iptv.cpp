/*
 * Tests the IPTV provisioning step from three sides: iptvScript turns an IptvInput into one
 * CRLF-separated command script, iptvMulticastTemplate holds the starred placeholders that script
 * fills, and provisionIptv sends the script through a TestContext and stores three VLAN values.
 * Expected text is compared byte for byte, so every space and blank line matters.
 */
#include "provisioning/IptvProvisioning.h"
#include "support/IniKeys.h"
#include "support/TestContext.h"

#include <QTest>

using namespace olt;
using namespace olt::provisioning;

namespace {

IptvInput sample()
{
    // The 200 and 4000 open the two vlan blocks, and 0/19 and 0 name the port and join into the
    // uplink 0/19/0. The 45 never appears in the script and shows up only among the stored
    // settings.
    return {QStringLiteral("200"), QStringLiteral("45"), QStringLiteral("4000"),
            QStringLiteral("0/19"), QStringLiteral("0")};
}

const QString kExpected = QStringLiteral("vlan 200 smart\r\nport vlan 200 0/19 0\r\ny\r\n"
                                         "vlan 4000 smart\r\nport vlan 4000 0/19 0\r\ny\r\n"
                                         "vlan desc 200 description IPTV_DIANBO\r\n"
                                         "vlan desc 4000 description IPTV_ZUBO\r\n"
                                         "multicast-vlan 4000\r\n\r\n"
                                         "igmp version v2\r\ny\r\n\r\n"
                                         "igmp mode off\r\ny\r\n\r\n"
                                         "igmp match mode disable\r\n\r\n"
                                         "igmp mode proxy\r\ny\r\n\r\n"
                                         "igmp uplink-port 0/19/0\r\n\r\n"
                                         "quit\r\n\r\n");

} // namespace

class TestIptv : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void script() { QCOMPARE(iptvScript(sample()), kExpected); }

    void everyPlaceholderReplaced()
    {
        const QString t = iptvMulticastTemplate();
        // Each placeholder occurs once, so one replacement per name leaves the template with no
        // stars.
        QCOMPARE(t.count(QStringLiteral("*组播VLAN*")), 1);
        QCOMPARE(t.count(QStringLiteral("*组播上行*")), 1);
        const QString s = iptvScript(sample());
        QVERIFY(!s.contains(QLatin1Char('*')));
    }

    void emptyFieldsLeaveEmptyParts()
    {
        const QString s = iptvScript(IptvInput{});
        // A default IptvInput fills every slot with nothing, so the port line keeps its three
        // separating spaces and the uplink shrinks to a bare slash; no field is checked.
        QVERIFY(s.startsWith(QStringLiteral("vlan  smart\r\nport vlan   \r\ny\r\n")));
        QVERIFY(s.contains(QStringLiteral("igmp uplink-port /\r\n")));
    }

    // No question, one send, the three VLANs stored; the same again on a
    // second run.
    void runTwice()
    {
        test::TestContext t;
        auto ctx = t.ctx();
        provisionIptv(ctx, sample());
        provisionIptv(ctx, sample());
        QVERIFY(t.questions.shown().isEmpty());
        QCOMPARE(t.channel.sent(), QStringList({kExpected, kExpected}));
        QVERIFY(t.logLines().isEmpty());
        const QString b = QStringLiteral("基本");
        QCOMPARE(t.settings.read(b, QStringLiteral("组播VLAN")), QStringLiteral("4000"));
        QCOMPARE(t.settings.read(b, QStringLiteral("点播外层")), QStringLiteral("200"));
        QCOMPARE(t.settings.read(b, QStringLiteral("点播内层")), QStringLiteral("45"));
        // Listing the section's keys shows the second run rewrote the same three keys and added
        // none.
        QCOMPARE(test::iniKeys(t.settings.filePath(), b),
                 QStringList({QStringLiteral("组播VLAN"), QStringLiteral("点播外层"),
                              QStringLiteral("点播内层")}));
    }
};

QTEST_GUILESS_MAIN(TestIptv)
#include "tst_iptv.moc"
