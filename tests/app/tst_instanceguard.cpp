/*
 * Tests InstanceGuard. A claim succeeds for the first copy per directory. A second claim on the
 * same directory fails and raises activationRequested on the first copy, whether it comes from the
 * same process or from another one. Guards for different directories coexist under different
 * names. Two spellings of one directory give one server name. Destroying a guard frees its name.
 * main() doubles as the second process for the cross-process test.
 */
#include "app/InstanceGuard.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

using namespace olt;

namespace {
// The test's own executable, started as the second copy of the program.
const char kSecondCopy[] = "--second-copy";
} // namespace

class TestInstanceGuard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void secondCopyOfOneDirectoryHandsOver()
    {
        QTemporaryDir dir;
        app::InstanceGuard first(dir.path());
        QVERIFY(first.claim());
        QSignalSpy activations(&first, &app::InstanceGuard::activationRequested);
        app::InstanceGuard second(dir.path());
        QVERIFY(!second.claim());
        // QTRY waits on the event loop, because the activation request reaches the first guard
        // asynchronously.
        QTRY_COMPARE(activations.size(), 1);
    }

    // The second copy as the program meets it, another process: the first
    // shows itself while the second ends.
    void secondProcessHandsOver()
    {
        QTemporaryDir dir;
        app::InstanceGuard first(dir.path());
        QVERIFY(first.claim());
        QSignalSpy activations(&first, &app::InstanceGuard::activationRequested);
        QProcess second;
        second.start(QCoreApplication::applicationFilePath(),
                     {QString::fromLatin1(kSecondCopy), dir.path()});
        // Waits up to 30 s for the child process to end.
        QTRY_VERIFY_WITH_TIMEOUT(second.state() == QProcess::NotRunning, 30000);
        // 3 is what main() returns when the claim fails.
        QCOMPARE(second.exitCode(), 3); // the second copy stood down
        QTRY_COMPARE(activations.size(), 1);
    }

    void copiesOfDifferentDirectoriesRunSideBySide()
    {
        QTemporaryDir a;
        QTemporaryDir b;
        app::InstanceGuard first(a.path());
        app::InstanceGuard second(b.path());
        QVERIFY(first.claim());
        QVERIFY(second.claim());
        QVERIFY(first.name() != second.name());
        QVERIFY(first.name().startsWith(QStringLiteral("Quorvel标识-")));
    }

    void sameDirectorySpelledDifferentlyIsOneInstance()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("sub"));
        // "dir/sub/.." names dir itself, so both spellings must give the same server name.
        QCOMPARE(app::InstanceGuard::serverName(dir.path()),
                 app::InstanceGuard::serverName(dir.path() + "/sub/.."));
    }

    void nameIsFreeAgainWhenTheFirstCopyEnds()
    {
        // The inner scope destroys the first guard before the second one claims.
        QTemporaryDir dir;
        {
            app::InstanceGuard first(dir.path());
            QVERIFY(first.claim());
        }
        app::InstanceGuard again(dir.path());
        QVERIFY(again.claim());
    }
};

int main(int argc, char *argv[])
{
    // Started as "<binary> --second-copy <dir>", the test binary only claims that directory. It
    // exits with 0 when the claim succeeds and 3 when another copy holds the directory.
    if (argc == 3 && std::strcmp(argv[1], kSecondCopy) == 0) {
        QCoreApplication app(argc, argv);
        app::InstanceGuard second(QString::fromLocal8Bit(argv[2]));
        return second.claim() ? 0 : 3;
    }
    QCoreApplication app(argc, argv);
    TestInstanceGuard test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_instanceguard.moc"
