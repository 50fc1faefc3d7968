/*
 * Tests the INI store: the free ini::readValue parser and the Settings class that reads, writes
 * and keeps config.ini in the directory it is given. Each data slot fills QTest columns, and its
 * paired slot fetches a row, often writes fixture bytes into a QTemporaryDir as config.ini, and
 * checks the result through the parser and through Settings. The write tests compare the whole
 * file after a write with the original bytes with one slice spliced in, so a change to any other
 * byte fails. The later tests count fileReads() to pin down when the store parses the file again
 * and when it keeps its parse.
 */
#include "base/Gbk.h"
#include "base/SettingKeys.h"
#include "base/Settings.h"
#include "support/TestFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace olt::base;
using olt::test::readFixture;

class TestSettings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The rows pin how a hand-written file is read: blanks trimmed, section and key names matched
    // without regard to ASCII case, the first copy of a repeated section winning, quotes dropped
    // only as a matching pair, and both CR LF and LF line ends. Each row gives the fixture, the
    // section, the key and the exact string expected.
    void readsLikeTheWindowsReader_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        const QString crlf = QStringLiteral("hand-crlf.ini");
        QTest::newRow("blanks around value trimmed") << crlf << "OLT"
                                                     << "IP地址"
                                                     << "192.0.2.1";
        QTest::newRow("ascii case-insensitive names") << crlf << "olt"
                                                      << "ip地址"
                                                      << "192.0.2.1";
        // The fixture repeats this section, and 23 comes from its first copy; the "replace in
        // place" write row below also depends on 端口=23 being the first match.
        QTest::newRow("first section wins over a later duplicate") << crlf << "OLT"
                                                                   << "端口"
                                                                   << "23";
        QTest::newRow("double quotes dropped") << crlf << "OLT"
                                               << "帐号"
                                               << "root";
        QTest::newRow("single quotes dropped") << crlf << "OLT"
                                               << "标识"
                                               << "机房A";
        QTest::newRow("chinese value") << crlf << "OLT"
                                       << "开启日志"
                                       << "真";
        // The value keeps every '#', so a '#' inside a value does not start a comment.
        QTest::newRow("template with #")
            << crlf << "基本"
            << "GPON缺省"
            << "interface gpon *框*/*槽*#ont port native-vlan *端口* *ONT号* eth 1 vlan 41#quit";
        QTest::newRow("blanks around key trimmed") << crlf << "基本"
                                                   << "业务外层"
                                                   << "100";
        // found must still come back true here, which is what tells an empty stored value apart
        // from a missing key.
        QTest::newRow("empty value is found") << crlf << "基本"
                                              << "empty"
                                              << "";
        QTest::newRow("inner blanks of quoted value kept") << crlf << "基本"
                                                           << "quoted"
                                                           << "  padded  ";
        // With no quote at the end, nothing is stripped; this row and the next show that only a
        // matched pair at both ends is removed.
        QTest::newRow("unbalanced quote kept") << crlf << "基本"
                                               << "half"
                                               << "\"open";
        QTest::newRow("mismatched quotes kept") << crlf << "基本"
                                                << "mixed"
                                                << "\"a'";
        QTest::newRow("chinese section, slash key") << crlf << "映射"
                                                    << "1/0"
                                                    << "200";
        QTest::newRow("LF-only file") << "hand-lf.ini"
                                      << "Sec"
                                      << "Key"
                                      << "lf value";
        // The last line of hand-lf.ini has no line end; the "new key after unterminated last line"
        // row below finds "A=1" with nothing after it.
        QTest::newRow("last line without line end") << "hand-lf.ini"
                                                    << "Next"
                                                    << "A"
                                                    << "1";
    }
    // Each row is checked three ways: the parser on the raw bytes, a new Settings reading
    // config.ini from a temporary directory, and the same Settings while a Snapshot is alive. No
    // expected value is "dflt", so a lost key would show as that default.
    void readsLikeTheWindowsReader()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        bool found = false;
        QCOMPARE(
            ini::readValue(readFixture(QStringLiteral("ini/") + fixture), section, key, &found),
            expected);
        // Set even for the empty-value row, where the returned string alone cannot tell found from
        // missing.
        QVERIFY(found);
        // The same through the store, fresh and from a snapshot's one parse.
        QTemporaryDir dir;
        olt::test::writeFile(dir.filePath("config.ini"),
                             readFixture(QStringLiteral("ini/") + fixture));
        Settings s(dir.path());
        QCOMPARE(s.read(section, key, QStringLiteral("dflt")), expected);
        // The snapshot lives until the slot returns, so the read after it goes through the
        // snapshot's parse.
        const Settings::Snapshot snapshot(s);
        QCOMPARE(s.read(section, key, QStringLiteral("dflt")), expected);
    }

    // Each row names a section and key that the fixture does not hold as such: a comment line is
    // not parsed as a key, and a key counts only in its own section.
    void missingGivesTheDefault_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::newRow("missing key") << "OLT"
                                     << "自动重连";
        QTest::newRow("missing section") << "其他"
                                         << "定时保存";
        QTest::newRow("comment is not a key") << "OLT"
                                              << "; 运营商手写的配置";
        QTest::newRow("key of another section") << "OLT"
                                                << "业务外层";
    }
    void missingGivesTheDefault()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QTemporaryDir dir;
        olt::test::writeFile(dir.filePath("config.ini"), readFixture("ini/hand-crlf.ini"));
        Settings s(dir.path());
        QCOMPARE(s.read(section, key, QStringLiteral("dflt")), QStringLiteral("dflt"));
        // With no default given, a missing key reads as an empty QString.
        QCOMPARE(s.read(section, key), QString());
        const Settings::Snapshot snapshot(s);
        QCOMPARE(s.read(section, key, QStringLiteral("dflt")), QStringLiteral("dflt"));
    }

    // With no config.ini at all, read returns the default, isOn judges the default value, and
    // neither call creates the file.
    void missingFileGivesDefaults()
    {
        QTemporaryDir dir;
        Settings s(dir.path());
        QCOMPARE(s.read("OLT", "开启日志", "真"), QStringLiteral("真"));
        QVERIFY(s.isOn("OLT", "开启日志", "真"));
        QVERIFY(!s.isOn("OLT", "自动重连"));
        QVERIFY(!QFile::exists(s.filePath()));
    }

    // The keys:: entries bring their own section, name and default. Two writes into an empty
    // directory create the file in GBK with CR LF line ends, the sections in the order written,
    // and writeSwitch(false) storing 假.
    void tableKeysReadTheirDefaultAndWriteTheirPlace()
    {
        QTemporaryDir dir;
        Settings s(dir.path());
        QVERIFY(s.isOn(keys::kLogSwitch));
        QCOMPARE(s.read(keys::kRegistrationPeriod), QStringLiteral("1"));
        QVERIFY(s.writeSwitch(keys::kLogSwitch, false));
        QVERIFY(s.write(keys::kRegistrationPeriod, QStringLiteral("5")));
        QVERIFY(!s.isOn(keys::kLogSwitch));
        QCOMPARE(olt::test::readFile(s.filePath()),
                 toGbk(QStringLiteral("[OLT]\r\n开启日志=假\r\n[基本]\r\n周期=5\r\n")));
    }

    // Without its default a missing key reads empty; a stored one reads as stored.
    void keyWithoutDefault()
    {
        QTemporaryDir dir;
        Settings s(dir.path());
        // withoutDefault() drops the table default, so the switch is off and the key reads empty,
        // though kLogSwitch alone reads as on in an empty directory.
        QVERIFY(!s.isOn(keys::kLogSwitch.withoutDefault()));
        QCOMPARE(s.read(keys::kServiceOuterVlan.withoutDefault()), QString());
        QCOMPARE(s.read(keys::kServiceOuterVlan), QStringLiteral("100"));
        QVERIFY(s.write(keys::kServiceOuterVlan, QStringLiteral("300")));
        QCOMPARE(s.read(keys::kServiceOuterVlan.withoutDefault()), QStringLiteral("300"));
        QVERIFY(s.writeSwitch(keys::kLogSwitch, true));
        QVERIFY(s.isOn(keys::kLogSwitch.withoutDefault()));
    }

    // A port's mapping falls back to the value given when the port has no key.
    void portOuterVlanKey()
    {
        QTemporaryDir dir;
        Settings s(dir.path());
        const QString port = QStringLiteral("1/3");
        const QString fallback = QStringLiteral("100");
        // portOuterVlan names a key after the port in section 映射, and its default is the fallback
        // passed in, so before any write the read returns "100".
        QCOMPARE(s.read(keys::portOuterVlan(port, fallback)), fallback);
        QVERIFY(s.write(keys::portOuterVlan(port, fallback), QStringLiteral("300")));
        QCOMPARE(s.read(keys::portOuterVlan(port, fallback)), QStringLiteral("300"));
        QCOMPARE(olt::test::readFile(s.filePath()), toGbk(QStringLiteral("[映射]\r\n1/3=300\r\n")));
    }

    // The stored value is 20000 ASCII bytes, and the reader returns only its first 10239.
    void valueCutAt10239Bytes()
    {
        const QByteArray file = "[S]\r\nk=" + QByteArray(20000, 'x') + "\r\n";
        bool found = false;
        QCOMPARE(ini::readValue(file, "S", "k", &found).size(), 10239);
    }

    // Each row names the slice of the fixture expected to change (oldPart) and what it must become
    // (newPart). For "replace in place", 端口=23\r\n becomes 端口=2323\r\n: the file grows by two
    // bytes and no other byte moves.
    void writesKeepEveryOtherByte_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("oldPart");
        QTest::addColumn<QByteArray>("newPart");
        const QString crlf = QStringLiteral("hand-crlf.ini");
        QTest::newRow("replace in place")
            << crlf << "OLT"
            << "端口"
            << "2323" << toGbk("端口=23\r\n") << toGbk("端口=2323\r\n");
        QTest::newRow("replace first duplicate only")
            << crlf << "OLT"
            << "标识"
            << "新" << toGbk("标识='机房A'\r\n") << toGbk("标识=新\r\n");
        // The rewritten line loses the blanks around the key and the value, because the whole line
        // is written again as key=value CR LF.
        QTest::newRow("replace trimmed key keeps neighbours")
            << crlf << "基本"
            << "业务外层"
            << "300" << toGbk("  业务外层  =  100\r\n") << toGbk("业务外层=300\r\n");
        // A new key goes right after the last key line of its section, so oldPart is that line and
        // newPart is the same line followed by the new one.
        QTest::newRow("new key after the section's last key")
            << crlf << "OLT"
            << "自动重连"
            << "真" << toGbk("开启日志=真\r\n") << toGbk("开启日志=真\r\n自动重连=真\r\n");
        QTest::newRow("new key in last section")
            << crlf << "映射"
            << "1/1"
            << "300" << toGbk("1/0=200\r\n") << toGbk("1/0=200\r\n1/1=300\r\n");
        // Only the rewritten line gets CR LF; the other LF line ends of the file stay as they are.
        QTest::newRow("LF line replaced with CR LF")
            << "hand-lf.ini"
            << "Sec"
            << "Key"
            << "v" << QByteArray("Key=lf value\n") << QByteArray("Key=v\r\n");
        // The unterminated last line first gets CR LF, then the new key follows with its own CR
        // LF.
        QTest::newRow("new key after unterminated last line")
            << "hand-lf.ini"
            << "Next"
            << "B"
            << "2" << QByteArray("A=1") << QByteArray("A=1\r\nB=2\r\n");
    }
    void writesKeepEveryOtherByte()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QByteArray, oldPart);
        QFETCH(QByteArray, newPart);
        QTemporaryDir dir;
        const QByteArray before = readFixture(QStringLiteral("ini/") + fixture);
        olt::test::writeFile(dir.filePath("config.ini"), before);
        Settings s(dir.path());
        QVERIFY(s.write(section, key, value));
        QByteArray expected = before;
        // indexOf finds the first occurrence, which suits the first-duplicate row; the check fails
        // at once if a row's oldPart is not in the fixture.
        const qsizetype at = expected.indexOf(oldPart);
        QVERIFY(at >= 0);
        expected.replace(at, oldPart.size(), newPart);
        QCOMPARE(olt::test::readFile(s.filePath()), expected);
        // The read gives back the plain value, with no blanks or quotes around it.
        QCOMPARE(s.read(section, key), value);
    }

    // A section that is not there is appended at the end. The fixture's last line has no line end,
    // so the leading CR LF first ends that line, then the header and the key follow.
    void newSectionGoesAtTheEnd()
    {
        QTemporaryDir dir;
        const QByteArray before = readFixture("ini/hand-lf.ini");
        olt::test::writeFile(dir.filePath("config.ini"), before);
        Settings s(dir.path());
        s.write("其他", "定时保存", "真");
        QCOMPARE(olt::test::readFile(s.filePath()),
                 before + toGbk("\r\n[其他]\r\n定时保存=真\r\n"));
        QVERIFY(s.isOn("其他", "定时保存"));
    }

    // A first write into an empty directory creates config.ini holding only that section and key.
    // Outside Windows the file must be readable and writable by its owner and by no one else.
    void firstWriteCreatesThePrivateFile()
    {
        QTemporaryDir dir;
        Settings s(dir.path());
        QVERIFY(s.writeSwitch("OLT", "自动注册", false));
        QCOMPARE(olt::test::readFile(s.filePath()), toGbk("[OLT]\r\n自动注册=假\r\n"));
#ifndef Q_OS_WIN
        // It holds the encoded login password: owner only.
        const auto perms = QFile::permissions(s.filePath());
        QVERIFY(perms.testFlags(QFile::ReadOwner | QFile::WriteOwner));
        QVERIFY(!(perms &
                  (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther)));
#endif
        // The second write replaces the value. Afterwards the directory lists only config.ini, so
        // the save left no temporary file behind.
        s.write("OLT", "自动注册", "真");
        QVERIFY(s.isOn("OLT", "自动注册"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
                 QStringList{"config.ini"}); // no temp left
    }

    // Only the exact value 真, after any matched quotes are dropped, turns a switch on; "true",
    // "1", "假" and an empty value are all off.
    void switchesAreOnOnlyForExactTrue_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("on");
        QTest::newRow("真") << "真" << true;
        QTest::newRow("假") << "假" << false;
        QTest::newRow("true") << "true" << false;
        QTest::newRow("1") << "1" << false;
        QTest::newRow("quoted 真") << "\"真\"" << true;
        QTest::newRow("empty") << "" << false;
    }
    void switchesAreOnOnlyForExactTrue()
    {
        QFETCH(QString, value);
        QFETCH(bool, on);
        QTemporaryDir dir;
        olt::test::writeFile(dir.filePath("config.ini"),
                             toGbk("[OLT]\r\n自动移机=" + value + "\r\n"));
        // A temporary Settings over the directory is enough for the single isOn call.
        QCOMPARE(Settings(dir.path()).isOn("OLT", "自动移机"), on);
    }

    // Two ways a write fails: a directory named config.ini stands where the file should be, or the
    // directory given to Settings does not exist.
    void failedWriteSaysWhereAndWhy_data()
    {
        QTest::addColumn<bool>("directoryInTheWay");
        QTest::newRow("directory in place of the file") << true;
        QTest::newRow("program directory missing") << false;
    }
    void failedWriteSaysWhereAndWhy()
    {
        QFETCH(bool, directoryInTheWay);
        QTemporaryDir dir;
        // In the second row the root is a subdirectory "gone" that is never created.
        const QString root = directoryInTheWay ? dir.path() : dir.filePath(QStringLiteral("gone"));
        if (directoryInTheWay)
            QVERIFY(QDir(root).mkdir(QStringLiteral("config.ini")));
        Settings s(root);
        QVERIFY(
            !s.write(QStringLiteral("OLT"), QStringLiteral("IP地址"), QStringLiteral("10.0.0.1")));
        // lastError must be non-empty after any failure, but its exact text is checked only for
        // the directory case. saveFailureText joins a fixed prefix, the path with native
        // separators, CR LF and lastError.
        QVERIFY(!s.lastError().isEmpty());
        if (directoryInTheWay)
            QCOMPARE(s.lastError(), QStringLiteral("该位置是一个文件夹，不是文件"));
        QCOMPARE(s.saveFailureText(), QStringLiteral("配置文件保存失败：") +
                                          QDir::toNativeSeparators(s.filePath()) +
                                          QStringLiteral("\r\n") + s.lastError());
    }

    // A failed write's error does not stay: once mkpath creates the missing directory, the next
    // write succeeds and lastError is empty again.
    void successfulWriteClearsTheError()
    {
        QTemporaryDir dir;
        Settings s(dir.filePath(QStringLiteral("gone")));
        QVERIFY(!s.write(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("v")));
        QVERIFY(QDir().mkpath(s.directory()));
        QVERIFY(s.write(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("v")));
        QVERIFY(s.lastError().isEmpty());
    }

    // problem() says why config.ini cannot serve as a config file and is empty for a missing file,
    // an empty file or one with a section. A null QByteArray means no file is created, unlike the
    // empty one, which writes a zero-byte file.
    void problemOfTheFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("asDirectory");
        QTest::addColumn<QString>("problem");
        QTest::newRow("missing") << QByteArray() << false << QString();
        QTest::newRow("empty") << QByteArray("") << false << QString();
        QTest::newRow("good") << QByteArray("; c\r\n[OLT]\r\nk=v\r\n") << false << QString();
        QTest::newRow("directory")
            << QByteArray() << true << QStringLiteral("该位置是一个文件夹，不是文件");
        // The length 12 is needed because the literal holds a NUL: "[OLT]" is 5 bytes, CR LF makes
        // 7, "k=" makes 9, and the three control bytes make 12.
        QTest::newRow("binary") << QByteArray("[OLT]\r\nk=\0\x01\x02", 12) << false
                                << QStringLiteral("文件中含有二进制数据，不是文本格式的配置文件");
        // None of the lines is a [..] header, and that alone makes the file a problem.
        QTest::newRow("no section")
            << QByteArray("garbage line\r\nmore=garbage\r\n") << false
            << QStringLiteral("文件中没有任何节（[...]），不是有效的配置文件");
    }
    void problemOfTheFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, asDirectory);
        QFETCH(QString, problem);
        QTemporaryDir dir;
        Settings s(dir.path());
        if (asDirectory)
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("config.ini")));
        else if (!bytes.isNull())
            olt::test::writeFile(s.filePath(), bytes);
        QCOMPARE(s.problem(), problem);
        // Even with a directory in place of the file, read returns the default.
        if (asDirectory)
            QCOMPARE(s.read(QStringLiteral("OLT"), QStringLiteral("k"), QStringLiteral("default")),
                     QStringLiteral("default"));
    }

    // Within a snapshot the file is read once, and writes keep it current;
    // outside one every read opens the file again.
    void snapshotReadsTheFileOnce()
    {
        QTemporaryDir dir;
        Settings s(dir.path());
        QVERIFY(s.write(QStringLiteral("OLT"), QStringLiteral("a"), QStringLiteral("1")));
        {
            const Settings::Snapshot snapshot(s);
            // fileReads counts parses of the file. Inside the snapshot, 40 reads plus isOn and
            // problem add up to just one.
            const int before = s.fileReads();
            for (int i = 0; i < 40; ++i)
                QCOMPARE(s.read(QStringLiteral("OLT"), QStringLiteral("a")), QStringLiteral("1"));
            QVERIFY(!s.isOn(QStringLiteral("OLT"), QStringLiteral("b")));
            QCOMPARE(s.problem(), QString());
            QCOMPARE(s.fileReads() - before, 1);
            // The write updates the snapshot's copy, so the next read already sees "2" while the
            // snapshot is still alive.
            QVERIFY(s.write(QStringLiteral("OLT"), QStringLiteral("a"), QStringLiteral("2")));
            QCOMPARE(s.read(QStringLiteral("OLT"), QStringLiteral("a")), QStringLiteral("2"));
        }
        // Changed behind the store's back: seen at once again.
        olt::test::writeFile(s.filePath(), "[OLT]\r\na=3\r\n");
        const int before = s.fileReads();
        QCOMPARE(s.read(QStringLiteral("OLT"), QStringLiteral("a")), QStringLiteral("3"));
        QCOMPARE(s.read(QStringLiteral("OLT"), QStringLiteral("a")), QStringLiteral("3"));
        // Just after the outside write, each of the two reads counts as one file read, unlike the
        // aged file in keptUntilTheFileChanges, which is read once for many reads.
        QCOMPARE(s.fileReads() - before, 2);
    }

    // An operator's config.ini, untouched for a while, is read once however
    // many keys are read; a hand edit of any kind is seen at the next read.
    void keptUntilTheFileChanges_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::newRow("rewritten in place, same size") << "in place";
        QTest::newRow("replaced by a copy, same size and time") << "replaced";
        QTest::newRow("grown") << "grown";
        QTest::newRow("removed") << "removed";
    }
    // age moves the modification time an hour back, and after that the 80 reads below count as a
    // single file read. Each edit row then changes the file in one way the store must notice at
    // the next read: rewritten at the same size, swapped for a copy with the same size and time,
    // grown, or removed.
    void keptUntilTheFileChanges()
    {
        QFETCH(QString, edit);
        QTemporaryDir dir;
        Settings s(dir.path());
        const QString path = s.filePath();
        const QDateTime anHourAgo = QDateTime::currentDateTime().addSecs(-3600);
        // setFileTime needs an open file, hence the ReadWrite open; a failing QVERIFY returns only
        // from the lambda.
        auto age = [&](const QString &file) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(anHourAgo, QFileDevice::FileModificationTime));
        };
        olt::test::writeFile(path,
                             toGbk(QStringLiteral("[OLT]\r\na=1\r\nb=x\r\n[基本]\r\nc=3\r\n")));
        age(path);

        const int before = s.fileReads();
        for (int i = 0; i < 20; ++i) {
            QCOMPARE(s.read(QStringLiteral("OLT"), QStringLiteral("a")), QStringLiteral("1"));
            // A table key and an isOn call in the loop count toward the same single read.
            QCOMPARE(s.read(keys::kServiceOuterVlan), QStringLiteral("100"));
            QCOMPARE(s.read(QStringLiteral("基本"), QStringLiteral("c")), QStringLiteral("3"));
            QVERIFY(!s.isOn(QStringLiteral("OLT"), QStringLiteral("b")));
        }
        QCOMPARE(s.problem(), QString());
        QCOMPARE(s.fileReads() - before, 1);

        QString expected = QStringLiteral("2");
        if (edit == QLatin1String("in place")) {
            olt::test::writeFile(path,
                                 toGbk(QStringLiteral("[OLT]\r\na=2\r\nb=x\r\n[基本]\r\nc=3\r\n")));
        } else if (edit == QLatin1String("replaced")) {
            const QString copy = dir.filePath(QStringLiteral("copy.ini"));
            olt::test::writeFile(copy,
                                 toGbk(QStringLiteral("[OLT]\r\na=2\r\nb=x\r\n[基本]\r\nc=3\r\n")));
            // The copy gets the same aged time, so its size and modification time both match what
            // the store last saw.
            age(copy);
            QVERIFY(QFile::remove(path));
            QVERIFY(QFile::rename(copy, path));
        } else if (edit == QLatin1String("grown")) {
            olt::test::writeFile(
                path, toGbk(QStringLiteral("[OLT]\r\na=2\r\nb=x\r\n[基本]\r\nc=3\r\nd=4\r\n")));
        } else {
            QVERIFY(QFile::remove(path));
            // Once the file is gone, the read falls back to the default it is given.
            expected = QStringLiteral("dflt");
        }
        QCOMPARE(s.read(QStringLiteral("OLT"), QStringLiteral("a"), QStringLiteral("dflt")),
                 expected);
    }

    // A write keeps the file's other bytes as they are on disk, and what is
    // read next is what was written.
    void writeOverAKeptFileKeepsTheHandEdit()
    {
        // The first read has parsed the file, and then an outside edit adds a comment line. The
        // write must start from the bytes on disk, so "; hand" survives and b=2 goes after a=1,
        // the section's last key, ahead of the comment.
        QTemporaryDir dir;
        Settings s(dir.path());
        olt::test::writeFile(s.filePath(), "[OLT]\r\na=1\r\n");
        QCOMPARE(s.read(QStringLiteral("OLT"), QStringLiteral("a")), QStringLiteral("1"));
        olt::test::writeFile(s.filePath(), "[OLT]\r\na=1\r\n; hand\r\n");
        QVERIFY(s.write(QStringLiteral("OLT"), QStringLiteral("b"), QStringLiteral("2")));
        QCOMPARE(olt::test::readFile(s.filePath()),
                 QByteArray("[OLT]\r\na=1\r\nb=2\r\n; hand\r\n"));
        QCOMPARE(s.read(QStringLiteral("OLT"), QStringLiteral("b")), QStringLiteral("2"));
    }

    // QSaveFile's temporary name is the file's name, a dot and six letters.
    void leftoversOfInterruptedSavesRemoved()
    {
        QTemporaryDir dir;
        Settings s(dir.path());
        QVERIFY(s.write(QStringLiteral("OLT"), QStringLiteral("a"), QStringLiteral("1")));
        // These names must go, while the kept names are near misses that must survive: other
        // lengths, a digit, another base name, and a six-letter backup in either case.
        const QStringList leftovers = {QStringLiteral("config.ini.AbCdEf"),
                                       QStringLiteral("config.ini.xYzzyQ")};
        const QStringList kept = {
            QStringLiteral("config.ini.backup"),  QStringLiteral("config.ini.BACKUP"),
            QStringLiteral("config.ini.example"), QStringLiteral("config.ini.AbC"),
            QStringLiteral("config.ini.AbCdE1"),  QStringLiteral("other.ini.AbCdEf")};
        for (const QString &name : leftovers + kept)
            olt::test::writeFile(dir.filePath(name), "[OLT]\r\n");
        // The test does not rely on the order of the returned names and sorts them first;
        // leftovers is already in sorted order, since 'A' comes before 'x'.
        QStringList removed = s.removeInterruptedSaves();
        removed.sort();
        QCOMPARE(removed, leftovers);
        for (const QString &name : leftovers)
            QVERIFY(!QFile::exists(dir.filePath(name)));
        for (const QString &name : kept)
            QVERIFY2(QFile::exists(dir.filePath(name)), qPrintable(name));
        // The cleanup leaves the real config.ini as it was.
        QCOMPARE(s.read(QStringLiteral("OLT"), QStringLiteral("a")), QStringLiteral("1"));
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
