// Removing a host from the known-hosts file: only that host's entries go.

#include "connection/KnownHosts.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QMessageAuthenticationCode>
#include <QTemporaryDir>
#include <QtTest>

using namespace olt;

namespace {

// A hashed name as OpenSSH writes it: |1|base64(salt)|base64(HMAC-SHA1(salt, name)).
QByteArray hashed(const QByteArray &name)
{
    // The salt is fixed so the hashed line comes out the same on every run; its 20 bytes are as
    // long as the SHA-1 digest the HMAC yields.
    const QByteArray salt = QByteArray("0123456789abcdefghij");
    return "|1|" + salt.toBase64() + '|' +
           QMessageAuthenticationCode::hash(name, salt, QCryptographicHash::Sha1).toBase64();
}

// Starts with a space and ends with a newline, so any host field followed by kKey is one whole
// known-hosts line, and rows are built by plain concatenation.
const QByteArray kKey = " ssh-ed25519 AAAAC3NzaC1lZDI1NTE5AAAAIKey\n";

} // namespace

class TestKnownHosts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void names()
    {
        QCOMPARE(connection::knownHostName("10.0.0.1", 22), QStringLiteral("10.0.0.1"));
        QCOMPARE(connection::knownHostName("10.0.0.1", 2222), QStringLiteral("[10.0.0.1]:2222"));
    }

    void removeHost_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<quint16>("port");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<int>("removed");
        const QByteArray other = "10.0.0.9" + kKey;
        QTest::newRow("plain, port 22") << "10.0.0.1" + kKey + other << quint16(22) << other << 1;
        QTest::newRow("plain, other port")
            << "[10.0.0.1]:2222" + kKey + other << quint16(2222) << other << 1;
        // Port 22 looks for the bare name, so the bracketed port-2222 entry does not match: the
        // file is unchanged and the count is 0.
        QTest::newRow("same address, other port stays")
            << "[10.0.0.1]:2222" + kKey << quint16(22) << "[10.0.0.1]:2222" + kKey << 0;
        QTest::newRow("hashed") << hashed("10.0.0.1") + kKey + other << quint16(22) << other << 1;
        // Only the matching name leaves a comma-separated list; the line stays with the other name
        // and still counts as one removal.
        QTest::newRow("one name of a list")
            << "10.0.0.9,10.0.0.1" + kKey << quint16(22) << "10.0.0.9" + kKey << 1;
        // The comment line and the @revoked line both stay, although the latter names the host;
        // only the plain entry goes, so the count is 1.
        QTest::newRow("comments and revocations stay")
            << "# mine\n@revoked 10.0.0.1" + kKey + "10.0.0.1" + kKey << quint16(22)
            << "# mine\n@revoked 10.0.0.1" + kKey << 1;
        // Both lines of the host go, whatever their key type, leaving an empty file and a count of
        // 2.
        QTest::newRow("two entries of the host") << "10.0.0.1" + kKey + "10.0.0.1 ssh-rsa AAAAB3\n"
                                                 << quint16(22) << QByteArray() << 2;
    }
    void removeHost()
    {
        QFETCH(QByteArray, before);
        QFETCH(quint16, port);
        QFETCH(QByteArray, after);
        QFETCH(int, removed);
        // A fresh temporary directory for each row keeps one row's file from reaching the next.
        QTemporaryDir dir;
        const QString file = connection::knownHostsFile(dir.path());
        test::writeFile(file, before);
        QCOMPARE(connection::removeKnownHost(file, QStringLiteral("10.0.0.1"), port), removed);
        // The whole file is compared byte for byte, so any rewrite of a kept line fails the row.
        QCOMPARE(test::readFile(file), after);
    }

    // Host names have no case: the typed address finds the entry libssh
    // wrote in lower case, and every other line stays byte for byte.
    void removeHostWithoutCase_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        // Lines that each row must keep: a comment naming the host in capitals, the same host on
        // port 2223, and an unrelated host.
        const QByteArray others = "# LOCALHOST stays\n[localhost]:2223" + kKey + "10.0.0.9" + kKey;
        QTest::newRow("typed in capitals, stored by libssh")
            << "LOCALHOST"
            << "[localhost]:2222" + kKey + others << others;
        QTest::newRow("typed in lower case, stored in mixed case")
            << "localhost" << others + "[LocalHost]:2222" + kKey << others;
        QTest::newRow("hashed, typed in mixed case")
            << "LocalHost" << hashed("[localhost]:2222") + kKey + others << others;
        // With port 2222 only the bracketed name leaves the list; the bare name stays as it was
        // written.
        QTest::newRow("one name of a list") << "OLT-7.example"
                                            << "olt-7.example,[olt-7.example]:2222" + kKey + others
                                            << "olt-7.example" + kKey + others;
    }
    void removeHostWithoutCase()
    {
        QFETCH(QString, typed);
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QTemporaryDir dir;
        const QString file = connection::knownHostsFile(dir.path());
        test::writeFile(file, before);
        // Every row uses port 2222, so each lookup is for the bracketed name form that names()
        // shows.
        QCOMPARE(connection::removeKnownHost(file, typed, 2222), 1);
        QCOMPARE(test::readFile(file), after);
    }

    void missingFileRemovesNothing()
    {
        QTemporaryDir dir;
        const QString file = connection::knownHostsFile(dir.path());
        // With no file there is nothing to remove, so the count is 0; the next line checks that
        // the call did not create the file.
        QCOMPARE(connection::removeKnownHost(file, QStringLiteral("10.0.0.1"), 22), 0);
        QVERIFY(!QFile::exists(file));
    }
};

QTEST_GUILESS_MAIN(TestKnownHosts)
#include "tst_knownhosts.moc"
