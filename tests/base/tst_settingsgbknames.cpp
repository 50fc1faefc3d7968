#include "base/Gbk.h"
#include "base/Settings.h"
#include "support/TestFiles.h"

#include <QTest>

using namespace olt::base;
using olt::test::readFixture;

// Names whose GBK characters carry a delimiter's byte value as their second
// byte: the reader must see characters, as the Windows reader does.
class TestSettingsGbkNames : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void writeThenReadGivesTheValueBack_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>(
            "trails"); // delimiter bytes the names must hold as trail bytes

        // 譣 = D7 5D, 錧 = E5 5D, 腫 = C4 5B, 癧 = B0 5B, 錦 = E5 5C, 譢 = D7 5C
        QTest::newRow("section D7 5D") << "譣"
                                       << "IP地址" << QByteArray("]");
        QTest::newRow("section ending in ] trail") << "OLT錧"
                                                   << "端口" << QByteArray("]");
        QTest::newRow("section with ] trail inside") << "a譣b"
                                                     << "k" << QByteArray("]");
        QTest::newRow("section [ trail") << "腫"
                                         << "k" << QByteArray("[");
        QTest::newRow("section \\ trail") << "錦"
                                          << "k" << QByteArray("\\");
        QTest::newRow("section all three") << "癧錦譣"
                                           << "值" << QByteArray("[\\]");
        QTest::newRow("key ] trail") << "OLT"
                                     << "譣" << QByteArray("]");
        QTest::newRow("key [ trail first") << "OLT"
                                           << "腫k" << QByteArray("[");
        QTest::newRow("key \\ trail") << "基本"
                                      << "譢" << QByteArray("\\");
        QTest::newRow("both") << "譣錦"
                              << "癧譣" << QByteArray("[\\]");
    }
    void writeThenReadGivesTheValueBack()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QByteArray, trails);

        const QByteArray names = toGbk(section) + toGbk(key);
        QCOMPARE(fromGbk(toGbk(section)), section);
        QCOMPARE(fromGbk(toGbk(key)), key);
        for (char c : trails) {
            const qsizetype at = names.indexOf(c);
            QVERIFY2(at > 0 && static_cast<unsigned char>(names[at - 1]) >= 0x81,
                     "the names must hold the delimiter as a trail byte");
        }

        const QByteArray original = readFixture(QStringLiteral("ini/hand-crlf.ini"));
        bool found = false;

        // New section or new key, then replaced in place.
        QByteArray file = ini::writeValue(original, section, key, QStringLiteral("一"));
        QCOMPARE(ini::readValue(file, section, key, &found), QStringLiteral("一"));
        QVERIFY(found);
        const QByteArray once = file;
        file = ini::writeValue(file, section, key, QStringLiteral("二"));
        QCOMPARE(file.size(), once.size()); // replaced, not added again
        QCOMPARE(ini::readValue(file, section, key, &found), QStringLiteral("二"));

        // A second key in the same section lands in that section.
        file = ini::writeValue(file, section, key + QStringLiteral("2"), QStringLiteral("三"));
        QCOMPARE(ini::readValue(file, section, key + QStringLiteral("2"), &found),
                 QStringLiteral("三"));
        QCOMPARE(file.count(toGbk(QLatin1Char('[') + section + QLatin1Char(']'))), 1);

        // Everything else still reads as before.
        QCOMPARE(ini::readValue(file, QStringLiteral("OLT"), QStringLiteral("帐号"), &found),
                 QStringLiteral("root"));
        QCOMPARE(ini::readValue(file, QStringLiteral("映射"), QStringLiteral("1/0"), &found),
                 QStringLiteral("200"));
    }

    // A file written by hand: the section header holds the ] trail byte.
    void readsAHandWrittenHeaderWithATrailBracket()
    {
        const QByteArray file = "[\xD7\x5D]\r\nk=v\r\n[\xD7]\r\nk=wrong\r\n";
        bool found = false;
        QCOMPARE(ini::readValue(file, QStringLiteral("譣"), QStringLiteral("k"), &found),
                 QStringLiteral("v"));
        QVERIFY(found);
    }
};

QTEST_GUILESS_MAIN(TestSettingsGbkNames)
#include "tst_settingsgbknames.moc"
