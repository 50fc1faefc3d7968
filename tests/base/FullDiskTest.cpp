// Saves that meet a full or read-only file system keep the old file and say
// so; operation records wait for the store until it takes them again. Runs through
// tests/base/fulldisk.sh, which gives it a small file system of its own in OLT_SMALL_FS.

#include "base/Gbk.h"
#include "base/SettingKeys.h"
#include "base/Settings.h"
#include "base/SettingsSave.h"
#include "base/WholeFile.h"
#include "connection/KnownHosts.h"
#include "provisioning/BackupExtraction.h"
#include "replies/CsvExport.h"
#include "store/Store.h"
#include "support/TestContext.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

using namespace olt;

namespace {

// The writer a row exercises.
enum class Save { ConfigIni, KnownHosts, BackupExtraction, CsvExport };
// How the file system refuses the write: no space left, or remounted read-only.
enum class Trouble { FullDisk, ReadOnly };

// Fills the file system with one file, up to its last byte.
void fill(const QString &path)
{
    QFile filler(path);
    // Unbuffered, so each write reaches the file system at once and the loop sees the first
    // refused write, rather than a failure held back until close.
    QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray chunk(64 * 1024, 'x');
    qsizetype total = 0;
    for (;;) {
        // Writes 64 KiB at a time until a write returns 0 or -1; a partial final write still adds
        // to total.
        const qint64 n = filler.write(chunk);
        if (n <= 0)
            break;
        total += qsizetype(n);
    }
    // A zero total would mean the very first chunk was refused.
    QVERIFY(total > 0);
    QFile probe(path + QStringLiteral(".probe"));
    QVERIFY(probe.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    // A separate one-byte write must fail too, proving that no room is left after the filler's
    // last partial chunk.
    QCOMPARE(probe.write("y", 1), qint64(-1));
    probe.close();
    // The probe is removed so it does not appear in the name lists the tests compare.
    QFile::remove(probe.fileName());
}

bool remount(const QString &dir, bool readOnly)
{
    // Remounts dir read-only or read-write with the mount tool; the result is true only when mount
    // exits with 0.
    return QProcess::execute(
               QStringLiteral("mount"),
               {QStringLiteral("-o"),
                readOnly ? QStringLiteral("remount,ro") : QStringLiteral("remount,rw"), dir}) == 0;
}

} // namespace

class TestFullDisk : public QObject
{
    Q_OBJECT

    QString m_root;

private Q_SLOTS:
    void initTestCase()
    {
        // The directory comes from the environment; without it every test fails here at once.
        m_root = qEnvironmentVariable("OLT_SMALL_FS");
        QVERIFY2(!m_root.isEmpty(), "run through tests/base/fulldisk.sh (ctest base.fulldisk)");
        QVERIFY(QFileInfo(m_root).isDir());
    }

    void cleanup()
    {
        // Back to read-write first, so the removal below works after a read-only row. Then every
        // file, hidden ones too, is removed so each row starts from an empty file system.
        remount(m_root, false);
        QDir dir(m_root);
        for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden))
            dir.remove(name);
    }

    void oldFileKeptAndFailureReported_data()
    {
        QTest::addColumn<Save>("save");
        QTest::addColumn<Trouble>("trouble");
        const std::pair<const char *, Save> saves[] = {{"config.ini", Save::ConfigIni},
                                                       {"known_hosts", Save::KnownHosts},
                                                       {"GPON.txt", Save::BackupExtraction},
                                                       {"CSV export", Save::CsvExport}};
        // Each writer is tried with both troubles, giving eight rows.
        for (const auto &[name, save] : saves) {
            QTest::addRow("%s, full disk", name) << save << Trouble::FullDisk;
            QTest::addRow("%s, read-only", name) << save << Trouble::ReadOnly;
        }
    }
    void oldFileKeptAndFailureReported()
    {
        QFETCH(Save, save);
        QFETCH(Trouble, trouble);
        const QDir dir(m_root);
        base::Settings settings(m_root);
        test::TestContext t; // its questions and log; the files are ours
        base::OpContext ctx{settings, t.log,       t.questions, t.channel,
                            t.clock,  t.questions, t.questions};

        QString target;
        QByteArray old;
        switch (save) {
        case Save::ConfigIni:
            target = settings.filePath();
            old = base::toGbk(QStringLiteral("[OLT]\r\nIP地址=10.0.0.1\r\n帐号=root\r\n"));
            break;
        case Save::KnownHosts:
            target = connection::knownHostsFile(m_root);
            old = "[10.0.0.1]:2222 ssh-ed25519 AAAAC3NzaC1lZDI1NTE5AAAAIKey\n"
                  "10.0.0.9 ssh-ed25519 AAAAC3NzaC1lZDI1NTE5AAAAIOther\n";
            break;
        case Save::BackupExtraction:
            target = dir.filePath(provisioning::kGponFile);
            old = "1 3 5 \"4B4C5652ABCD1234\" earlier\r\n";
            // The extraction reads its source from the backup file, so that file is written before
            // the disk is filled.
            test::writeFile(dir.filePath(provisioning::kBackupFile),
                            test::readFixture(QStringLiteral("backup_extract.cfg")));
            break;
        case Save::CsvExport:
            target = dir.filePath(QStringLiteral("onts.csv"));
            old = "F/S/P,ONT\r\n0/1/3,7\r\n";
            break;
        }
        test::writeFile(target, old);
        // Taken before the trouble starts, so afterwards only the filler may differ.
        const QStringList namesBefore = dir.entryList(QDir::Files | QDir::Hidden);
        if (trouble == Trouble::FullDisk)
            fill(dir.filePath(QStringLiteral("filler")));
        else
            QVERIFY(remount(m_root, true));

        switch (save) {
        case Save::ConfigIni:
            // The save has to fail and show exactly one message: the settings' own failure text,
            // which begins with the path in native separators and a CRLF.
            QVERIFY(!base::saveSetting(settings, t.questions, base::keys::kOltAddress,
                                       QStringLiteral("10.0.0.2")));
            QCOMPARE(t.questions.texts(), QStringList{settings.saveFailureText()});
            QVERIFY2(settings.saveFailureText().startsWith(
                         QStringLiteral("配置文件保存失败：") +
                         QDir::toNativeSeparators(settings.filePath()) + QStringLiteral("\r\n")),
                     qPrintable(settings.saveFailureText()));
            QVERIFY(!settings.lastError().isEmpty());
            break;
        case Save::KnownHosts:
            // -1 is the failure result expected while the file cannot be rewritten.
            QCOMPARE(connection::removeKnownHost(target, QStringLiteral("10.0.0.1"), 2222), -1);
            break;
        case Save::BackupExtraction:
            QVERIFY(!provisioning::extractBackup(ctx));
            QCOMPARE(t.questions.texts(), QStringList{QStringLiteral("提取结果无法写入文件：") +
                                                      QDir::toNativeSeparators(target)});
            break;
        case Save::CsvExport: {
            QString reason;
            // The CSV is built in memory, so only the whole-file write meets the trouble, and it
            // must give a reason.
            const QByteArray csv = replies::toCsv(
                {{QStringLiteral("F/S/P"), QStringLiteral("ONT")}, {QStringLiteral("0/1/4"), "9"}},
                replies::CsvEncoding::Gbk);
            QVERIFY(!base::writeWholeFile(target, csv, &reason));
            QVERIFY(!reason.isEmpty());
            break;
        }
        }

        // The target still holds its old bytes exactly.
        QCOMPARE(test::readFile(target), old);
        // No temporary file is left behind to fill the disk further.
        QStringList namesAfter = dir.entryList(QDir::Files | QDir::Hidden);
        // The filler was created after namesBefore was taken, so it is dropped before comparing.
        namesAfter.removeAll(QStringLiteral("filler"));
        QCOMPARE(namesAfter, namesBefore);
    }

    // The same store, once space is there again, saves as usual.
    void savesAgainOnceThereIsRoom()
    {
        const QString filler = QDir(m_root).filePath(QStringLiteral("filler"));
        base::Settings settings(m_root);
        test::writeFile(settings.filePath(), "[OLT]\r\n");
        fill(filler);
        // The same Settings object fails while the disk is full, then succeeds once the filler is
        // gone, so a failed write does not block the next one.
        QVERIFY(!settings.write(base::keys::kOltUser, QStringLiteral("admin")));
        QVERIFY(QFile::remove(filler));
        QVERIFY(settings.write(base::keys::kOltUser, QStringLiteral("admin")));
        // The file is stored GBK-encoded with CRLF line ends, and the new key is added under the
        // existing section.
        QCOMPARE(test::readFile(settings.filePath()),
                 base::toGbk(QStringLiteral("[OLT]\r\n帐号=admin\r\n")));
    }

    void storeKeepsRecordsUntilTheDiskTakesThem_data()
    {
        QTest::addColumn<Trouble>("trouble");
        QTest::newRow("full disk") << Trouble::FullDisk;
        QTest::newRow("read-only") << Trouble::ReadOnly;
    }
    void storeKeepsRecordsUntilTheDiskTakesThem()
    {
        QFETCH(Trouble, trouble);
        const QDir dir(m_root);
        store::StoreConfig config;
        config.sqlitePath = dir.filePath(QStringLiteral("console.db"));
        config.pendingPath = dir.filePath(QStringLiteral("console-pending.jsonl"));
        store::StoredRecord record;
        record.sentAt = QDateTime::currentDateTimeUtc();
        record.caption = QStringLiteral("ONT注册");
        record.verdict = QStringLiteral("accepted");
        // Records big enough that a few fill what the full disk left.
        record.script =
            QStringLiteral("ont add 0 1 sn-auth \"48575443ABCDEF01\"\r\n").repeated(200);

        {
            // Written while the disk still has room, and closed at the end of the scope before the
            // trouble begins; with the 20 added below this makes 21 records.
            store::Store first(config);
            QSignalSpy written(&first, &store::Store::written);
            first.add(record);
            QTRY_COMPARE_WITH_TIMEOUT(written.size(), 1, 10000);
        }
        // The file system is made read-only only while no file is open on it.
        if (trouble == Trouble::FullDisk)
            fill(dir.filePath(QStringLiteral("filler")));
        else
            QVERIFY(remount(m_root, true));
        store::Store s(config);
        // Retries every 100 ms, so several retries fall within the 500 ms wait below.
        s.setRetryInterval(100);
        QSignalSpy faults(&s, &store::Store::faultRaised);
        QSignalSpy recovered(&s, &store::Store::recovered);
        for (int n = 0; n < 20; ++n)
            s.add(record);
        QTRY_COMPARE_WITH_TIMEOUT(faults.size(), 1, 10000);
        QTest::qWait(500);
        QCOMPARE(faults.size(), 1); // said once, however often it is tried again

        if (trouble == Trouble::FullDisk)
            QVERIFY(QFile::remove(dir.filePath(QStringLiteral("filler"))));
        else
            QVERIFY(remount(m_root, false));
        QTRY_COMPARE_WITH_TIMEOUT(recovered.size(), 1, 10000);
        // The recovery message counts the 20 records that were written late.
        QCOMPARE(recovered.at(0).at(0).toString(),
                 QStringLiteral("数据库已恢复，补写了 20 条操作记录"));
        // read with an empty argument returns the earlier record and the 20 late ones.
        QCOMPARE(s.read({}).size(), 21);
    }
};

QTEST_GUILESS_MAIN(TestFullDisk)
#include "FullDiskTest.moc"
