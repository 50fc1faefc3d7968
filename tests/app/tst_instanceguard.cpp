#include "app/InstanceGuard.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace olt;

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
        QCOMPARE(app::InstanceGuard::serverName(dir.path()),
                 app::InstanceGuard::serverName(dir.path() + "/sub/.."));
    }

    void nameIsFreeAgainWhenTheFirstCopyEnds()
    {
        QTemporaryDir dir;
        {
            app::InstanceGuard first(dir.path());
            QVERIFY(first.claim());
        }
        app::InstanceGuard again(dir.path());
        QVERIFY(again.claim());
    }
};

QTEST_GUILESS_MAIN(TestInstanceGuard)
#include "tst_instanceguard.moc"
