/*
 * Checks where the program keeps its files. programDirectory() keeps the given directory when it
 * exists, is writable and the build is not packaged; otherwise it returns perUserDirectory(), an
 * olt-console folder under the user's generic data location. initTestCase points XDG_DATA_HOME at
 * a temporary folder before the other slots run, so on Unix the per-user directory lands there.
 */
#include "base/ProgramDirectory.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using olt::base::perUserDirectory;
using olt::base::programDirectory;

class TestProgramDirectory : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // Set once for the whole run, before any slot calls perUserDirectory().
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.path()));
    }

    void perUserDirectoryFollowsXdgDataHome()
    {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
        QCOMPARE(perUserDirectory(), QDir(m_home.path()).filePath(QStringLiteral("olt-console")));
#else
        QSKIP("XDG_DATA_HOME is a Unix setting");
#endif
    }

    void perUserDirectoryIsUnderTheUsersDataLocation()
    {
        QCOMPARE(perUserDirectory(),
                 QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                     QStringLiteral("/olt-console"));
    }

    void writableProgramDirectoryIsKept()
    {
        QTemporaryDir exe;
        QCOMPARE(programDirectory(exe.path(), false), exe.path());
    }

    void packagedBuildUsesThePerUserDirectory()
    {
        QTemporaryDir exe;
        QCOMPARE(programDirectory(exe.path(), true), perUserDirectory());
        QVERIFY(programDirectory(exe.path(), true) != exe.path());
    }

    void missingProgramDirectoryUsesThePerUserDirectory()
    {
        QTemporaryDir exe;
        const QString gone = QDir(exe.path()).filePath(QStringLiteral("gone"));
        QCOMPARE(programDirectory(gone, false), perUserDirectory());
    }

    void readOnlyProgramDirectoryUsesThePerUserDirectory()
    {
        QTemporaryDir exe;
        // The owner may read and list but not write; the probe file then shows whether this user
        // can write anyway.
        QVERIFY(QFile::setPermissions(exe.path(), QFile::ReadOwner | QFile::ExeOwner));
        QFile probe(QDir(exe.path()).filePath(QStringLiteral("probe")));
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            QFile::setPermissions(exe.path(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QSKIP(
                "this user writes even read-only directories (root); the case cannot be made here");
        }
        const QString chosen = programDirectory(exe.path(), false);
        // Write permission is put back before the comparison so the temporary directory can still
        // be removed if QCOMPARE fails and returns early.
        QFile::setPermissions(exe.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(chosen, perUserDirectory());
    }

    void thisTestBuildIsNotThePackage()
    {
        QTemporaryDir exe;
        QCOMPARE(olt::base::isPackagedBuild(), false);
        // The one-argument form is expected to keep a writable directory in this build.
        QCOMPARE(programDirectory(exe.path()), exe.path());
    }
};

QTEST_GUILESS_MAIN(TestProgramDirectory)
#include "tst_programdirectory.moc"
