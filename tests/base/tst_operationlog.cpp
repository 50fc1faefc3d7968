/*
 * Checks OperationLog, which writes each line to a day file in the 日志 folder under the Settings
 * directory, stamped with the time from a FakeClock and stored as GBK with CR LF endings. Each
 * test builds a temporary directory, a Settings over it and a clock, calls write(), then reads the
 * day file back as raw bytes through dayFile(). The tests cover the time and date texts, appending
 * across writes and to an existing file, the change of file at midnight, the 开启日志 switch in
 * config.ini and a folder that cannot be made.
 */
#include "base/Gbk.h"
#include "base/OperationLog.h"
#include "base/Settings.h"
#include "support/FakeClock.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace olt::base;
using olt::test::FakeClock;

class TestOperationLog : public QObject
{
    Q_OBJECT

    static QByteArray dayFile(const QTemporaryDir &dir, const QString &date)
    {
        // Returns the raw bytes, or an empty array when the file is missing, which theSwitch reads
        // as nothing written.
        QFile f(QDir(dir.path()).filePath(QStringLiteral("日志/") + date + QStringLiteral(".txt")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private Q_SLOTS:
    void timeTexts_data()
    {
        QTest::addColumn<QDateTime>("when");
        QTest::addColumn<QString>("stamp");
        QTest::addColumn<QString>("date");
        QTest::newRow("morning") << QDateTime(QDate(2024, 3, 7), QTime(7, 5, 9)) << "07:05:09"
                                 << "2024-03-07";
        QTest::newRow("last second")
            << QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59)) << "23:59:59"
            << "2024-12-31";
        QTest::newRow("midnight") << QDateTime(QDate(2025, 1, 1), QTime(0, 0, 0)) << "00:00:00"
                                  << "2025-01-01";
        // The year is expected without zero padding, three digits here, while month and day keep
        // two.
        QTest::newRow("short year unpadded")
            << QDateTime(QDate(999, 1, 2), QTime(12, 0, 0)) << "12:00:00"
            << "999-01-02";
    }
    void timeTexts()
    {
        QFETCH(QDateTime, when);
        QFETCH(QString, stamp);
        QFETCH(QString, date);
        QCOMPARE(timeStampText(when), stamp);
        QCOMPARE(dateText(when), date);
        // The optional second argument replaces the colons between the fields.
        QCOMPARE(timeStampText(when, QStringLiteral(".")), QString(stamp).replace(':', '.'));
    }

    void exactLineBytesAppended()
    {
        QTemporaryDir dir;
        Settings settings(dir.path());
        FakeClock clock(QDateTime(QDate(2024, 3, 7), QTime(8, 5, 9)));
        OperationLog log(settings, clock);
        // The folder is made on the first write, not when the log is built.
        QVERIFY(!QDir(dir.filePath("日志")).exists());
        log.write(QStringLiteral("   系统初始化成功！"));
        clock.advance(1);
        log.write(QStringLiteral("   手动与OLT断开连接！"));
        // The message's own leading spaces are the only gap after the stamp, and the clock
        // advanced one second between the two lines.
        QCOMPARE(dayFile(dir, "2024-03-07"),
                 toGbk(QStringLiteral(
                     "08:05:09   系统初始化成功！\r\n08:05:10   手动与OLT断开连接！\r\n")));
    }

    void existingFileIsNeverTruncated()
    {
        QTemporaryDir dir;
        QDir(dir.path()).mkpath("日志");
        olt::test::writeFile(dir.filePath("日志/2024-03-07.txt"), "earlier\r\n");
        Settings settings(dir.path());
        FakeClock clock;
        OperationLog(settings, clock).write(QStringLiteral("   x"));
        // The default FakeClock time falls on the same day as the existing file, and the new line
        // goes after the bytes already there.
        QCOMPARE(dayFile(dir, "2024-03-07"), QByteArray("earlier\r\n08:05:09   x\r\n"));
    }

    void midnightStartsANewFile()
    {
        QTemporaryDir dir;
        Settings settings(dir.path());
        FakeClock clock(QDateTime(QDate(2024, 3, 7), QTime(23, 59, 59)));
        OperationLog log(settings, clock);
        log.write(QStringLiteral("   a"));
        clock.advance(1);
        log.write(QStringLiteral("   b"));
        QCOMPARE(dayFile(dir, "2024-03-07"), QByteArray("23:59:59   a\r\n"));
        // The file is chosen by the date at each write, so a write one second past midnight goes
        // to the next day's file.
        QCOMPARE(dayFile(dir, "2024-03-08"), QByteArray("00:00:00   b\r\n"));
    }

    void theSwitch_data()
    {
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<bool>("written");
        // A missing key or config file leaves logging on. When the key is set, only 真 keeps it on;
        // any other value, even an empty one, turns it off.
        QTest::newRow("missing key") << QByteArray("[OLT]\r\n") << true;
        QTest::newRow("no file") << QByteArray() << true;
        QTest::newRow("真") << toGbk("[OLT]\r\n开启日志=真\r\n") << true;
        QTest::newRow("假") << toGbk("[OLT]\r\n开启日志=假\r\n") << false;
        QTest::newRow("other text") << toGbk("[OLT]\r\n开启日志=yes\r\n") << false;
        QTest::newRow("empty") << toGbk("[OLT]\r\n开启日志=\r\n") << false;
    }
    void theSwitch()
    {
        QFETCH(QByteArray, config);
        QFETCH(bool, written);
        QTemporaryDir dir;
        // A null config row writes no config.ini at all.
        if (!config.isNull())
            olt::test::writeFile(dir.filePath("config.ini"), config);
        Settings settings(dir.path());
        FakeClock clock;
        OperationLog(settings, clock).write(QStringLiteral("   x"));
        QCOMPARE(!dayFile(dir, "2024-03-07").isEmpty(), written);
    }

    void unwritableFolderLosesTheLineQuietly()
    {
        QTemporaryDir dir;
        // A plain file named 日志 stands where the folder would be made.
        olt::test::writeFile(dir.filePath("日志"), "a file where the folder should be");
        Settings settings(dir.path());
        FakeClock clock;
        OperationLog(settings, clock).write(QStringLiteral("   x")); // must not crash or throw
        // The blocking file must come through the write untouched.
        QCOMPARE(olt::test::readFile(dir.filePath("日志")),
                 QByteArray("a file where the folder should be"));
    }
};

QTEST_GUILESS_MAIN(TestOperationLog)
#include "tst_operationlog.moc"
