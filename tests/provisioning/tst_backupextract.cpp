/*
 * Tests the extraction of ONT lines from a saved OLT backup into GPON and EPON text files.
 * extractOnts reads the [gpon] section up to [bbs-config], in CRLF or LF form, and gives GBK bytes
 * of CRLF-terminated lines, with an optional count. extractBackup runs the whole flow in the
 * settings directory: it reads MA5680T.cfg, overwrites GPON.txt and EPON.txt, then shows one box
 * and logs one line on success. A missing or unreadable backup gives one error box and touches
 * nothing. extractBackupFile reports the same outcomes as a status with the path and ONT counts.
 */
#include "base/Gbk.h"
#include "provisioning/BackupExtraction.h"
#include "support/TestContext.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace olt;
using namespace olt::provisioning;

namespace {

// Encoded to GBK because a description holds Chinese text. An empty description still leaves the
// space before CRLF, and the leading space of the first line is part of the expected bytes.
QByteArray expectedGpon()
{
    return base::toGbk(QStringLiteral(" 0 9 \"4B4C5652000000AA\" orphan\r\n"
                                      "1 3 5 \"4B4C5652ABCD1234\" room12\r\n"
                                      "1 3 6 \"4B4C5652ABCD1235\" \r\n"
                                      "11 no-omci\r\n"
                                      "11 15 1 \"4B4C56520000BEF0\" a\r\n"
                                      "11 15 2 \"4B4C56520000BEF1\" 客厅\r\n"));
}

// ASCII only, so no GBK conversion is needed.
const QByteArray kExpectedEpon = "2 1 0 0011-2233-4455 shop\r\n"
                                 "2 1 1 0011-2233-4466 \r\n";

} // namespace

class TestBackupExtract : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void gponLines()
    {
        // Starting at -1 means the test fails if the count is never written; the six expected GPON
        // lines give 6.
        qsizetype count = -1;
        QCOMPARE(
            extractOnts(test::readFixture(QStringLiteral("backup_extract.cfg")), Pon::Gpon, &count),
            expectedGpon());
        QCOMPARE(count, 6);
    }

    void eponLines()
    {
        QCOMPARE(extractOnts(test::readFixture(QStringLiteral("backup_extract.cfg")), Pon::Epon),
                 kExpectedEpon);
    }

    // Backups copied through tools that drop the CR still give the same lines.
    void lfOnlyBackup()
    {
        QByteArray cfg = test::readFixture(QStringLiteral("backup_extract.cfg"));
        // Output keeps CRLF endings even when the input has only LF.
        cfg.replace("\r\n", "\n");
        QCOMPARE(extractOnts(cfg, Pon::Gpon), expectedGpon());
        QCOMPARE(extractOnts(cfg, Pon::Epon), kExpectedEpon);
    }

    // A missing start section, a missing [bbs-config] end marker or an empty file each give empty
    // bytes rather than a partial result.
    void missingSectionsGiveNothing_data()
    {
        QTest::addColumn<QByteArray>("cfg");
        QTest::newRow("no [gpon]")
            << QByteArray("[epon]\r\n interface gpon 0/1\r\n ont add 1 1 sn-auth X omci "
                          "desc \"d\"\r\n[bbs-config]\r\n");
        QTest::newRow("no [bbs-config]") << QByteArray(
            "[gpon]\r\n interface gpon 0/1\r\n ont add 1 1 sn-auth X omci desc \"d\"\r\n");
        QTest::newRow("empty file") << QByteArray();
    }
    void missingSectionsGiveNothing()
    {
        QFETCH(QByteArray, cfg);
        QCOMPARE(extractOnts(cfg, Pon::Gpon), QByteArray());
    }

    // Outside frame 0 the whole interface line is kept in front of the ONT fields. Frame 0 keeps
    // only the slot, as "interface gpon 0/4" giving "4" below shows.
    void slotOfAnotherFrameIsKeptWhole()
    {
        const QByteArray cfg =
            "[gpon]\r\n interface gpon 1/2\r\n ont add 0 1 sn-auth \"S\" omci desc "
            "\"d\"\r\n[bbs-config]\r\n";
        QCOMPARE(extractOnts(cfg, Pon::Gpon), QByteArray("interface gpon 1/2 0 1 \"S\" d\r\n"));
    }

    // Files are read and written in the settings directory; MA5680T.cfg is the backup name the
    // flow looks for.
    void flowWritesBothFilesAndLogs()
    {
        test::TestContext t;
        const QDir dir(t.settings.directory());
        test::writeFile(dir.filePath(QStringLiteral("MA5680T.cfg")),
                        test::readFixture(QStringLiteral("backup_extract.cfg")));
        // Old, longer outputs must be replaced, not appended to.
        test::writeFile(dir.filePath(QStringLiteral("GPON.txt")), QByteArray(4096, 'x'));
        test::writeFile(dir.filePath(QStringLiteral("EPON.txt")), QByteArray(4096, 'y'));

        auto ctx = t.ctx();
        QVERIFY(extractBackup(ctx));
        QCOMPARE(test::readFile(dir.filePath(QStringLiteral("GPON.txt"))), expectedGpon());
        QCOMPARE(test::readFile(dir.filePath(QStringLiteral("EPON.txt"))), kExpectedEpon);
        // Success shows exactly one box, and it uses the Information icon.
        QCOMPARE(t.questions.shown().size(), 1);
        QCOMPARE(t.questions.shown().first().text,
                 QStringLiteral("数据提取成功，请核对程序根目录下记事本文件！"));
        QCOMPARE(t.questions.shown().first().icon, base::Icon::Information);
        QCOMPARE(t.logLines(),
                 QStringList({QStringLiteral("08:05:09   提取OLT配置文件ONT数据成功")}));

        // A second run over a backup without EPON ONTs empties EPON.txt.
        test::writeFile(
            dir.filePath(QStringLiteral("MA5680T.cfg")),
            "[gpon]\r\n interface gpon 0/4\r\n ont add 2 0 sn-auth \"Q\" omci desc \"z\"\r\n"
            "[bbs-config]\r\n");
        // The second backup holds no EPON ONTs, so EPON.txt is emptied, not left as before, and a
        // second log line is added.
        QVERIFY(extractBackup(ctx));
        QCOMPARE(test::readFile(dir.filePath(QStringLiteral("GPON.txt"))),
                 QByteArray("4 2 0 \"Q\" z\r\n"));
        QCOMPARE(test::readFile(dir.filePath(QStringLiteral("EPON.txt"))), QByteArray());
        QCOMPARE(t.logLines().size(), 2);
    }

    // With no backup, one error box is shown and neither output file is created.
    void flowWithoutBackup()
    {
        test::TestContext t;
        const QDir dir(t.settings.directory());
        auto ctx = t.ctx();
        QVERIFY(!extractBackup(ctx));
        QCOMPARE(t.questions.shown().size(), 1);
        QCOMPARE(t.questions.shown().first().text,
                 QStringLiteral("未检测到OLT备份文件，请备份后重新提取！"));
        QCOMPARE(t.questions.shown().first().icon, base::Icon::Error);
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("GPON.txt"))));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("EPON.txt"))));
        QVERIFY(t.logLines().isEmpty());
    }

    // A backup that cannot be read is an error, never a success with empty files.
    void flowWithUnreadableBackup()
    {
        test::TestContext t;
        const QDir dir(t.settings.directory());
        // A directory in place of the backup makes reading fail, which must leave the existing
        // GPON.txt untouched.
        QVERIFY(dir.mkdir(QStringLiteral("MA5680T.cfg")));
        test::writeFile(dir.filePath(QStringLiteral("GPON.txt")), "old\r\n");
        auto ctx = t.ctx();
        QVERIFY(!extractBackup(ctx));
        QCOMPARE(t.questions.shown().size(), 1);
        QCOMPARE(t.questions.shown().first().icon, base::Icon::Error);
        QCOMPARE(test::readFile(dir.filePath(QStringLiteral("GPON.txt"))), QByteArray("old\r\n"));
        QVERIFY(t.logLines().isEmpty());
    }

    // The path is echoed back even when the file is missing. An output directory that does not
    // exist gives WriteFailed, and success reports 6 GPON and 2 EPON ONTs.
    void extractFileStatuses()
    {
        QTemporaryDir tmp;
        const QDir dir(tmp.path());
        auto r = extractBackupFile(dir.filePath(QStringLiteral("none.cfg")), tmp.path());
        QCOMPARE(r.status, ExtractStatus::Missing);
        QCOMPARE(r.path, dir.filePath(QStringLiteral("none.cfg")));

        test::writeFile(dir.filePath(QStringLiteral("b.cfg")),
                        test::readFixture(QStringLiteral("backup_extract.cfg")));
        r = extractBackupFile(dir.filePath(QStringLiteral("b.cfg")),
                              dir.filePath(QStringLiteral("nodir")));
        QCOMPARE(r.status, ExtractStatus::WriteFailed);

        QVERIFY(dir.mkdir(QStringLiteral("out")));
        r = extractBackupFile(dir.filePath(QStringLiteral("b.cfg")),
                              dir.filePath(QStringLiteral("out")));
        QCOMPARE(r.status, ExtractStatus::Ok);
        QCOMPARE(r.gponOnts, 6);
        QCOMPARE(r.eponOnts, 2);
        QCOMPARE(test::readFile(dir.filePath(QStringLiteral("out/GPON.txt"))), expectedGpon());
    }
};

QTEST_GUILESS_MAIN(TestBackupExtract)
#include "tst_backupextract.moc"
