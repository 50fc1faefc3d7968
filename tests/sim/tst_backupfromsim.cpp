/*
 * Fills a simulator device with SN-, MAC- and LOID-registered ONTs, then logs in with SimClient as
 * the console does and fetches the full configuration. It checks that provisioning::extractOnts
 * recovers, for each PON type, exactly the lines the test rebuilds from the device's own ONT list.
 * A very large page size keeps the backup in one reply with no paging prompt.
 */
#include "SimClient.h"

#include "base/Gbk.h"
#include "provisioning/BackupExtraction.h"
#include "sim/Simulator.h"

#include <QtTest>

using namespace olt;
using olt::sim::SimOnt;
using olt::sim::SimOptions;
using olt::sim::Simulator;
using olt::sim::test::SimClient;

namespace {

// Leaves auth at the SimOnt default. The count of four expected GPON lines below checks that this
// default counts as an SN registration.
SimOnt gponOnt(int slot, int port, const QString &sn, const QString &desc)
{
    SimOnt o;
    o.slot = slot;
    o.port = port;
    o.sn = sn;
    o.srvProfile = 1;
    o.description = desc;
    return o;
}

// An EPON ONT registered by MAC with OAM management and line and service profile 2.
SimOnt eponOnt(int slot, int port, const QString &mac, const QString &desc)
{
    SimOnt o;
    o.epon = true;
    o.slot = slot;
    o.port = port;
    o.auth = QStringLiteral("mac");
    o.mac = mac;
    o.management = QStringLiteral("oam");
    o.lineProfile = 2;
    o.srvProfile = 2;
    o.description = desc;
    return o;
}

} // namespace

// The backup text the simulator prints for "display current-configuration"
// gives back, line for line, the SN- and MAC-registered ONTs it holds.
class TestBackupFromSim : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void roundTrip()
    {
        SimOptions options;
        options.pageLines = 100000; // one reply, no paging prompt to answer
        Simulator sim(options);
        QVERIFY(sim.listen());
        sim::Device &d = sim.device();
        QVERIFY(d.addOnt(gponOnt(1, 0, QStringLiteral("4B4C565200000001"),
                                 QStringLiteral("room12"))) >= 0);
        QVERIFY(d.addOnt(gponOnt(1, 0, QStringLiteral("4B4C565200000002"),
                                 QStringLiteral("二楼"))) >= 0);
        QVERIFY(d.addOnt(gponOnt(1, 15, QStringLiteral("4B4C565200000003"), QStringLiteral("x"))) >=
                0);
        QVERIFY(d.addOnt(gponOnt(3, 7, QStringLiteral("4B4C565200000004"),
                                 QStringLiteral("shop"))) >= 0);
        QVERIFY(d.addOnt(eponOnt(4, 2, QStringLiteral("0011-2233-4455"), QStringLiteral("e1"))) >=
                0);
        QVERIFY(d.addOnt(eponOnt(4, 2, QStringLiteral("0011-2233-4466"), QStringLiteral("e2"))) >=
                0);
        SimOnt byLoid = gponOnt(2, 1, QString(), QStringLiteral("loid"));
        byLoid.auth = QStringLiteral("loid");
        byLoid.loid = QStringLiteral("0-2-1-1");
        // A LOID-registered GPON ONT, which must add no line to either expected text.
        QVERIFY(d.addOnt(byLoid) >= 0); // not an SN registration: no line of its own

        QByteArray expectedGpon, expectedEpon;
        // The expected lines are rebuilt in the device's own ONT order, with the ids that addOnt
        // assigned. Each line is "slot port id" followed by the quoted SN and the description, or
        // by the MAC and the description. It is GBK-encoded so the comparison with extractOnts
        // runs byte for byte.
        for (const SimOnt &o : d.onts()) {
            const QString line = QStringLiteral("%1 %2 %3 ").arg(o.slot).arg(o.port).arg(o.id);
            if (o.auth == QLatin1String("sn"))
                expectedGpon += base::toGbk(line + QLatin1Char('"') + o.sn + QStringLiteral("\" ") +
                                            o.description + QStringLiteral("\r\n"));
            else if (o.auth == QLatin1String("mac"))
                expectedEpon += base::toGbk(line + o.mac + QLatin1Char(' ') + o.description +
                                            QStringLiteral("\r\n"));
        }
        QCOMPARE(expectedGpon.count("\r\n"), 4);
        QCOMPARE(expectedEpon.count("\r\n"), 2);

        SimClient client(sim.port());
        QVERIFY(client.loginLikeConsole());
        const QString reply = client.command(QStringLiteral("display current-configuration\r\n"));
        QVERIFY2(reply.contains(QStringLiteral("[bbs-config]")), qPrintable(reply.left(400)));
        // The raw bytes since command's send: the echo, the whole configuration and the closing
        // prompt.
        const QByteArray backup = client.since();

        qsizetype count = 0;
        // The count output reports the four SN-registered GPON ONTs. The LOID ONT is not counted.
        QCOMPARE(provisioning::extractOnts(backup, provisioning::Pon::Gpon, &count), expectedGpon);
        QCOMPARE(count, 4);
        QCOMPARE(provisioning::extractOnts(backup, provisioning::Pon::Epon), expectedEpon);
    }
};

QTEST_GUILESS_MAIN(TestBackupFromSim)
#include "tst_backupfromsim.moc"
