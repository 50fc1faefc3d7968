// What a configuration read says of one ONT, and the script that adds it
// back: its own lines only, renumbered where asked.

#include "replies/OntConfiguration.h"
#include "support/TestFiles.h"

#include <QTest>

using olt::replies::OntConfiguration;

class TestOntConfiguration : public QObject
{
    Q_OBJECT

    QString m_backup;

private Q_SLOTS:
    // The backup fixture is read once as Latin-1 and shared by every case. The emptiness check
    // stops the cases from passing against a missing file.
    void initTestCase()
    {
        m_backup =
            QString::fromLatin1(olt::test::readFixture(QStringLiteral("backup_extract.cfg")));
        QVERIFY(!m_backup.isEmpty());
    }

    // Each case names an ONT by frame/slot/port and ONT number, and gives what parsing the backup
    // must yield. The add line carries only the port and ONT ("ont add 3 5" for 0/1/3 ONT 5). An
    // empty addLine marks an ONT that parses as incomplete.
    void readsTheOntsOwnLines_data()
    {
        QTest::addColumn<QString>("fsp");
        QTest::addColumn<int>("ont");
        QTest::addColumn<QString>("addLine");
        QTest::addColumn<QStringList>("ontLines");
        QTest::addColumn<QStringList>("servicePorts");
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("description");
        QTest::newRow("GPON, native VLAN and service port")
            << "0/1/3" << 5
            << R"(ont add 3 5 sn-auth "4B4C5652ABCD1234" omci ont-lineprofile-id 1 ont-srvprofile-id 1 desc "room12")"
            << QStringList{"ont port native-vlan 3 5 eth 1 vlan 100 priority 0"}
            << QStringList{"service-port 0 vlan 100 gpon 0/1/3 ont 5 gemport 1 multi-service "
                           "user-vlan 41"}
            << "4B4C5652ABCD1234"
            << "room12";
        QTest::newRow("its neighbour on the port has none of those")
            << "0/1/3" << 6
            << R"(ont add 3 6 sn-auth "4B4C5652ABCD1235" omci ont-lineprofile-id 1 ont-srvprofile-id 1)"
            << QStringList{} << QStringList{} << "4B4C5652ABCD1235"
            << "";
        // For the EPON ONT the serial is taken from the MAC that follows mac-auth.
        QTest::newRow("EPON by MAC")
            << "0/2/1" << 0
            << R"(ont add 1 0 mac-auth 0011-2233-4455 oam ont-lineprofile-id 2 ont-srvprofile-id 2 desc "shop")"
            << QStringList{} << QStringList{} << "0011-2233-4455"
            << "shop";
        // Before any interface line: no interface to add it back in.
        QTest::newRow("a line outside an interface")
            << "0/1/0" << 9 << "" << QStringList{} << QStringList{} << ""
            << "";
        QTest::newRow("another frame's interface")
            << "1/1/3" << 5 << "" << QStringList{} << QStringList{} << ""
            << "";
    }
    void readsTheOntsOwnLines()
    {
        QFETCH(QString, fsp);
        QFETCH(int, ont);
        QFETCH(QString, addLine);
        QFETCH(QStringList, ontLines);
        QFETCH(QStringList, servicePorts);
        QFETCH(QString, serial);
        QFETCH(QString, description);
        // As a reply comes: CR LF, with the echo and the prompt around it.
        QString reply = QStringLiteral("MA5680T(config)#display current-configuration ont ") + fsp +
                        u' ' + QString::number(ont) + QStringLiteral("\r\n") + m_backup +
                        QStringLiteral("\r\nMA5680T(config)#");
        reply.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
        const OntConfiguration c = OntConfiguration::parse(reply, fsp, ont);
        // complete() must be true exactly when an add line was found. Service ports are compared
        // only for complete results.
        QCOMPARE(c.complete(), !addLine.isEmpty());
        QCOMPARE(c.addLine, addLine);
        QCOMPARE(c.ontLines, ontLines);
        if (c.complete())
            QCOMPARE(c.servicePortLines, servicePorts);
        QCOMPARE(c.serial, serial);
        QCOMPARE(c.description, description);
        // Writing the configuration with toText and reading it back with fromText must give the
        // same restore script.
        if (c.complete())
            QCOMPARE(OntConfiguration::fromText(c.toText()).restoreScript(ont),
                     c.restoreScript(ont));
    }

    // A reply that only carries an error line yields an incomplete configuration and an empty
    // restore script.
    void aRefusalHoldsNothing()
    {
        const OntConfiguration c = OntConfiguration::parse(
            QStringLiteral("MA5680T(config)#display current-configuration ont 0/1/3 5\r\n"
                           "  失败: ONT不存在\r\n\r\nMA5680T(config)#"),
            QStringLiteral("0/1/3"), 5);
        QVERIFY(!c.complete());
        QVERIFY(c.restoreScript(5).isEmpty());
    }

    // The expected script enters the interface for frame/slot 0/1 and puts the requested number
    // into the add and native-vlan lines. It then quits and re-adds each service port without the
    // index that followed "service-port" in the backup.
    void restoreAddsItBackAsAskedWithFreshServicePorts_data()
    {
        QTest::addColumn<int>("ont");
        QTest::addColumn<QString>("script");
        const auto script = [](const char *id) {
            return QStringLiteral(
                       "interface gpon 0/1\r\n"
                       "ont add 3 %1 sn-auth \"4B4C5652ABCD1234\" omci ont-lineprofile-id 1 "
                       "ont-srvprofile-id 1 desc \"room12\"\r\n"
                       "ont port native-vlan 3 %1 eth 1 vlan 100 priority 0\r\n"
                       "quit\r\n"
                       "service-port vlan 100 gpon 0/1/3 ont %1 gemport 1 multi-service user-vlan "
                       "41\r\n")
                .arg(QLatin1String(id));
        };
        QTest::newRow("its own number") << 5 << script("5");
        QTest::newRow("the next free one") << 7 << script("7");
    }
    void restoreAddsItBackAsAskedWithFreshServicePorts()
    {
        QFETCH(int, ont);
        QFETCH(QString, script);
        // Parsed here from the bare backup text, with no echo, no prompt and no line-ending
        // conversion.
        const OntConfiguration c = OntConfiguration::parse(m_backup, QStringLiteral("0/1/3"), 5);
        QCOMPARE(c.restoreScript(ont), script);
    }
};

QTEST_GUILESS_MAIN(TestOntConfiguration)
#include "tst_ontconfiguration.moc"
