/*
 * Runs oltctl extract-backup on a fixture backup config. It checks that GPON.txt and EPON.txt are
 * written into the given output directory, or into the working directory when none is given, and
 * that the tool reports an ONT count for each file. On failure, the tool exits nonzero with a
 * message on standard error and leaves no GPON.txt behind. Each test runs the tool with a fresh
 * QTemporaryDir as its working directory.
 */
#include "OltctlRun.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace olt;

namespace {

using Run = test::OltctlRun;

// Extract-backup reads nothing from standard input, so only the arguments and working directory
// vary.
Run oltctl(const QStringList &args, const QString &workingDir)
{
    return test::runOltctl(args, {}, workingDir);
}

} // namespace

class TestExtractBackupCli : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void writesIntoOutdir()
    {
        QTemporaryDir tmp;
        const QDir dir(tmp.path());
        // The config's path contains a blank and must still reach the tool as a single argument.
        const QString cfg = dir.filePath(QStringLiteral("backup 2024.cfg"));
        test::writeFile(cfg, test::readFixture(QStringLiteral("backup_extract.cfg")));
        QVERIFY(dir.mkdir(QStringLiteral("out")));
        // The existing 1000-byte EPON.txt must be replaced completely: the exact comparison below
        // would fail if output were appended to it.
        test::writeFile(dir.filePath(QStringLiteral("out/EPON.txt")), QByteArray(1000, 'x'));

        const Run r =
            oltctl({QStringLiteral("extract-backup"), cfg, dir.filePath(QStringLiteral("out"))},
                   tmp.path());
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.out.contains(QStringLiteral("GPON.txt: 6 ONTs")), qPrintable(r.out));
        QVERIFY2(r.out.contains(QStringLiteral("EPON.txt: 2 ONTs")), qPrintable(r.out));
        // Only the start of GPON.txt is fixed. Its first row begins with a blank, and rows are
        // blank-separated with CRLF endings.
        QVERIFY(test::readFile(dir.filePath(QStringLiteral("out/GPON.txt")))
                    .startsWith(" 0 9 \"4B4C5652000000AA\" orphan\r\n1 3 5 "));
        // The second EPON row ends in a blank after its fourth field, and that blank is part of
        // the expected bytes.
        QCOMPARE(test::readFile(dir.filePath(QStringLiteral("out/EPON.txt"))),
                 QByteArray("2 1 0 0011-2233-4455 shop\r\n2 1 1 0011-2233-4466 \r\n"));
    }

    void defaultsToTheCurrentDirectory()
    {
        QTemporaryDir tmp;
        const QDir dir(tmp.path());
        test::writeFile(dir.filePath(QStringLiteral("MA5680T.cfg")),
                        test::readFixture(QStringLiteral("backup_extract.cfg")));
        // With no output directory argument, the files land in the working directory set for the
        // process.
        const Run r =
            oltctl({QStringLiteral("extract-backup"), QStringLiteral("MA5680T.cfg")}, tmp.path());
        QCOMPARE(r.exitCode, 0);
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("GPON.txt"))));
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("EPON.txt"))));
    }

    void failures_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing file") << "missing" << 1 << "backup file not found";
        // A directory named like a config exists but cannot be read as a file, which must be
        // reported differently from a missing file.
        QTest::newRow("unreadable (a directory)") << "directory" << 1 << "cannot read backup file";
        QTest::newRow("no output directory") << "nooutdir" << 1 << "output directory not found";
        QTest::newRow("no arguments") << "noargs" << 2 << "usage: oltctl extract-backup";
    }
    void failures()
    {
        QFETCH(QString, what);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QTemporaryDir tmp;
        const QDir dir(tmp.path());
        QStringList args{QStringLiteral("extract-backup")};
        if (what == "missing") {
            args << dir.filePath(QStringLiteral("none.cfg"));
        } else if (what == "directory") {
            QVERIFY(dir.mkdir(QStringLiteral("MA5680T.cfg")));
            args << dir.filePath(QStringLiteral("MA5680T.cfg"));
        } else if (what == "nooutdir") {
            // This minimal config holds only two section headers; the run should fail on the
            // missing "nowhere" output directory.
            test::writeFile(dir.filePath(QStringLiteral("b.cfg")), "[gpon]\r\n[bbs-config]\r\n");
            args << dir.filePath(QStringLiteral("b.cfg"))
                 << dir.filePath(QStringLiteral("nowhere"));
        }
        const Run r = oltctl(args, tmp.path());
        QCOMPARE(r.exitCode, exitCode);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        // No failure case may leave a GPON.txt in the working directory.
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("GPON.txt"))));
    }
};

QTEST_GUILESS_MAIN(TestExtractBackupCli)
#include "tst_extractbackupcli.moc"
