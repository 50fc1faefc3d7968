/*
 * Checks that scenario text builds the simulated device: boards, ONTs, VLANs, service ports and
 * auto-found entries, with timed auto-finds kept back in a separate list. A scenario comes from a
 * file path in SimOptions, from text given to Scenario::apply, or from the named 'demo' and 'full'
 * scenarios through load; a refused line makes apply fail with an error naming that line. The last
 * test fills a frame and pages a whole listing over a client connection to count its rows.
 */
#include "SimClient.h"

#include "sim/Scenario.h"
#include "sim/Simulator.h"
#include "support/TerminalBytes.h"
#include "support/WaitUntil.h"

#include <QTemporaryDir>
#include <QtTest>

using olt::sim::BoardKind;
using olt::sim::Device;
using olt::sim::Scenario;
using olt::sim::SimOnt;
using olt::sim::SimOptions;
using olt::sim::Simulator;
using olt::sim::test::SimClient;

class TestScenario : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fileBuildsTheDevice()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("frame.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The second autofind line carries at=3600, so it goes to the timed list, not onto the
        // device.
        file.write("# two boards\n"
                   "chassis empty\n"
                   "board 5 H807GPBH gpon\n"
                   "board 6 H802EPBD epon Auto_find\n"
                   "vlan 100 smart\n"
                   "ont gpon 0/5/2 4B4C565200000001 id=7 desc=first\n"
                   "ont epon 0/6/0 0011-2233-4455 state=offline\n"
                   "service-port 9 vlan 100 gpon 0/5/2 ont 7 gemport 1 multi-service user-vlan 41\n"
                   "autofind gpon 0/5/3 4B4C565200000002 loid=L1\n"
                   "autofind epon 0/6/1 0011-2233-4466 at=3600\n");
        file.close();
        SimOptions options;
        options.scenario = path;
        Simulator sim(options);
        // A scenario that fails to parse leaves scenarioError non-empty rather than stopping the
        // constructor.
        QVERIFY2(sim.scenarioError().isEmpty(), qPrintable(sim.scenarioError()));
        Device &d = sim.device();
        QCOMPARE(d.boards().size(), 2);
        // The trailing word on a board line sets its status.
        QCOMPARE(d.boards().value(6).status, QStringLiteral("Auto_find"));
        QCOMPARE(d.ont(0, 5, 2, 7)->description, QStringLiteral("first"));
        QCOMPARE(d.findByMac(QStringLiteral("0011-2233-4455"))->runState,
                 QStringLiteral("offline"));
        QCOMPARE(d.servicePorts().value(9).userVlan, QStringLiteral("41"));
        QCOMPARE(d.autofinds().size(), 1); // the other one appears later
        QCOMPARE(d.autofinds().first().loid, QStringLiteral("L1"));
        // Building a scenario runs no commands, so the log starts empty.
        QVERIFY(d.commandLog().isEmpty());
    }

    void refusedLineIsReported()
    {
        Device device;
        QList<Scenario::TimedAutofind> later;
        QString error;
        // The second line leaves out the index after 'service-port' that the file above gives, so
        // apply refuses it.
        QVERIFY(!Scenario::apply(
            QStringLiteral("chassis standard\nservice-port vlan 100 gpon 0/1/0 ont 3 gemport 1\n"),
            device, later, &error));
        // The error starts with the 1-based number of the refused line.
        QVERIFY2(error.startsWith(QStringLiteral("line 2:")), qPrintable(error));
    }

    void demoHasBoardsOntsServicePortsAndLaterAutofinds()
    {
        Device device;
        QList<Scenario::TimedAutofind> later;
        QString error;
        QVERIFY2(Scenario::apply(Scenario::demoText(), device, later, &error), qPrintable(error));
        int gpon = 0, epon = 0;
        for (const auto &b : device.boards()) {
            gpon += b.kind == BoardKind::Gpon;
            epon += b.kind == BoardKind::Epon;
        }
        QVERIFY(gpon >= 2);
        QCOMPARE(epon, 1);
        QVERIFY(device.ontCount() >= 4);
        QVERIFY(device.servicePorts().size() >= 4);
        QVERIFY(!device.autofinds().isEmpty());
        QVERIFY(!later.isEmpty());
    }

    void fullFrameIsABelievableOffice()
    {
        Device device;
        QList<Scenario::TimedAutofind> later;
        QString error;
        QVERIFY2(Scenario::load(QStringLiteral("full"), device, later, &error), qPrintable(error));
        int gpon = 0, epon = 0;
        for (const auto &b : device.boards()) {
            gpon += b.kind == BoardKind::Gpon;
            epon += b.kind == BoardKind::Epon;
        }
        QVERIFY(gpon >= 4);
        QCOMPARE(epon, 1);
        QVERIFY2(device.ontCount() >= 300, qPrintable(QString::number(device.ontCount())));
        int offline = 0, weak = 0, strong = 0, ports = 0;
        for (const SimOnt &o : device.onts()) {
            offline += o.runState == QLatin1String("offline");
            weak += o.light == QLatin1String("weak");
            strong += o.light == QLatin1String("strong");
        }
        // The number of port keys in ontsByPort.
        ports = int(device.ontsByPort().size());
        QVERIFY(offline >= 20);
        QVERIFY(weak >= 3);
        QVERIFY(strong >= 1);
        QVERIFY(ports >= 40);
        QVERIFY(device.autofinds().size() >= 4);
        // The demo frame is part of it.
        QVERIFY(device.findBySn(QStringLiteral("4B4C56520A1B2C01")));
    }

    void pagingThroughTheWholeFrame()
    {
        SimOptions options;
        options.pageLines = 500;
        Simulator sim(options);
        Scenario::fillFrame(sim.device(), 32);
        QVERIFY(sim.listen());
        SimClient client(sim.port());
        QVERIFY(client.loginLikeConsole());
        // zhPagingPrompt gives the bytes of the Chinese paging prompt that ends each 500-line
        // page.
        const QByteArray paging = olt::test::zhPagingPrompt();
        client.send(QByteArrayLiteral("display ont info 0 all\r\n"));
        QByteArray all;
        // At most 100 rounds; each waits for a page break or the final prompt, keeps the new
        // output, and sends a space to go on.
        for (int pages = 0; pages < 100; ++pages) {
            OLT_TRY_VERIFY_WITH_TIMEOUT(client.since().contains(paging) ||
                                            client.since().contains("MA5680T(config)#"),
                                        20000);
            all += client.since();
            if (client.since().contains("MA5680T(config)#"))
                break;
            client.send(QByteArrayLiteral(" \r\n"));
        }
        // The GBK output is decoded and one state word counted per ONT row; the 32 matches the
        // per-port count given to fillFrame.
        QCOMPARE(olt::base::fromGbk(all).count(QStringLiteral("激活")), 16 * 16 * 32);
    }
};

QTEST_GUILESS_MAIN(TestScenario)
#include "tst_scenario.moc"
