// The shipped docs/config.ini.example: encoding, every key with its default,
// and the template examples, which must produce the scripts the guides show.

#include "app/StartupSequence.h"
#include "base/Gbk.h"
#include "base/SettingKeys.h"
#include "base/Settings.h"
#include "provisioning/ServicePortScript.h"
#include "support/IniKeys.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

// Registers Pon with the meta-type system, which QTest::addColumn<Pon> needs before the template
// rows can carry a PON type.
Q_DECLARE_METATYPE(olt::provisioning::Pon)

using olt::base::Settings;
using olt::provisioning::Pon;
using olt::provisioning::ServicePortInputs;

namespace {

// Resolves a path against the OLT_SOURCE_DIR macro, so the tests read the example, the header and
// the sources from the source tree whatever the working directory is.
QString sourcePath(const QString &relative)
{
    return QDir(QStringLiteral(OLT_SOURCE_DIR)).filePath(relative);
}

QByteArray exampleBytes()
{
    return olt::test::readFile(sourcePath(QStringLiteral("docs/config.ini.example")));
}

// An example line is ";key=value" with no blank after the semicolon; "; " opens
// a plain comment. Returns section, key and value of each, in file order.
struct ExampleLine
{
    QString section, key, value;
};

// Splits on CRLF only, so a file with bare LF endings would come out as a single line;
// encodedAsGbkWithCrLf guards that. Lines before the first section header get an empty section.
QList<ExampleLine> exampleLines(const QByteArray &file)
{
    QList<ExampleLine> out;
    QString section;
    for (const QString &line : olt::base::fromGbk(file).split(QStringLiteral("\r\n"))) {
        // A header takes the text between '[' and the first ']': "[基本]" has ']' at 3, so mid(1, 2)
        // gives "基本". For an example line the key runs from after ';' to the first '=', and the
        // value is all text after that '=', so a value holding '=' stays whole. Under [映射],
        // ";1/3=300" gives key "1/3" and value "300".
        if (line.startsWith(QLatin1Char('[')))
            section = line.mid(1, line.indexOf(QLatin1Char(']')) - 1);
        else if (line.size() > 1 && line.startsWith(QLatin1Char(';')) &&
                 line[1] != QLatin1Char(' ') && line.contains(QLatin1Char('=')))
            out.append({section, line.mid(1).section(QLatin1Char('='), 0, 0),
                        line.section(QLatin1Char('='), 1)});
    }
    return out;
}

// What an operator gets by taking every example: each becomes the key's value.
QByteArray withExamples(QByteArray file)
{
    // The file is taken by value, so the caller's bytes stay as they were; each writeValue result
    // feeds the next write.
    for (const ExampleLine &e : exampleLines(file))
        file = olt::base::ini::writeValue(file, e.section, e.key, e.value);
    return file;
}

// A device reply to one GPON "ont add": a success line, then port 3 and ONT 5, then the prompt.
// The scripts built from it address ONT 5 on port 3.
const QString kGponAdded = QStringLiteral(
    "ont add 3 sn-auth 4B4C565211E70E9A omci ont-lineprofile-id 1 ont-srvprofile-id 1 desc "
    "2026-12-12\r\n  成功: 1\r\n  端口号 :3，ONT号 :5\r\nMA5680T(config-if-gpon-0/1)#");

} // namespace

// Qt Test fixture: each private slot is one test, and each slot ending in _data supplies the rows
// for the slot of the same name.
class TestConfigExample : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void encodedAsGbkWithCrLf()
    {
        const QByteArray file = exampleBytes();
        QVERIFY(!file.isEmpty());
        // A UTF-8 byte-order mark would become part of the first line when decoded.
        QVERIFY2(!file.startsWith("\xEF\xBB\xBF"), "no byte-order mark");
        // Decoding and re-encoding must give back the same bytes, so nothing in the file is lost
        // or altered by the GBK codec.
        QCOMPARE(olt::base::toGbk(olt::base::fromGbk(file)), file);
        QVERIFY2(!olt::base::fromGbk(file).contains(QChar::ReplacementCharacter), "not GBK");
        QVERIFY(file.endsWith("\r\n"));
        // Every LF must be part of a CRLF and, on the next line, every CR too, so the file has no
        // bare CR or LF; exampleLines depends on this when it splits on CRLF only.
        QCOMPARE(file.count('\n'), file.count("\r\n"));
        QCOMPARE(file.count('\r'), file.count("\r\n"));
        // Chinese keys read back, so the file really is GBK and not UTF-8.
        QVERIFY(file.contains(olt::base::toGbk(QStringLiteral("[基本]"))));
    }

    // One row per listed key, named "section/key", carrying the default the test list expects.
    void everyKeyWithItsDefault_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        for (const olt::test::SettingKey &k : olt::test::settingKeys())
            QTest::addRow("%s/%s", qPrintable(k.section), qPrintable(k.key))
                << k.section << k.key << k.defaultValue;
    }
    // Each key is read twice: by the raw ini reader, which also reports presence, and through
    // Settings from a copy in a temporary directory. The "<missing>" fallback cannot equal any
    // listed default, so an absent key fails the second comparison even when its default is empty.
    void everyKeyWithItsDefault()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        bool found = false;
        QCOMPARE(olt::base::ini::readValue(exampleBytes(), section, key, &found), value);
        QVERIFY2(found, "key missing from the example");

        // Through the store, as the program reads it.
        QTemporaryDir dir;
        olt::test::writeFile(QDir(dir.path()).filePath(QStringLiteral("config.ini")),
                             exampleBytes());
        QCOMPARE(Settings(dir.path()).read(section, key, QStringLiteral("<missing>")), value);
    }

    void sectionsHoldExactlyTheListedKeys()
    {
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath(QStringLiteral("config.ini"));
        olt::test::writeFile(path, exampleBytes());
        QStringList sectionsInFile;
        for (const QString &line : olt::base::fromGbk(exampleBytes()).split(QStringLiteral("\r\n")))
            if (line.startsWith(QLatin1Char('[')))
                sectionsInFile << line.mid(1, line.size() - 2);
        // QCOMPARE on lists checks order as well, so the sections must appear in the file in the
        // order of the test list.
        QCOMPARE(sectionsInFile, olt::test::settingSections());
        for (const QString &section : olt::test::settingSections()) {
            QStringList listed;
            for (const olt::test::SettingKey &k : olt::test::settingKeys())
                if (k.section == section)
                    listed << k.key;
            // The keys of each section must also match the test list in order, not only as a set.
            QCOMPARE(olt::test::iniKeys(path, section), listed);
        }
    }

    // Settings calls in src/ name their keys through the table, never by a
    // literal section or key, so a key added to the program without the table
    // (and with it the example) fails here.
    void everyKeyTheProgramNamesIsListed()
    {
        // Matches settings.read/isOn/write/writeSwitch called through '.' or '->', and the
        // saveSetting, saveSwitch and saveSettings helpers, up to and including the opening
        // parenthesis.
        static const QRegularExpression call(QStringLiteral(
            R"((?:settings\s*(?:\.|->)\s*(?:read|isOn|write|writeSwitch)|\bsave(?:Setting|Switch|Settings))\s*\()"));
        static const QRegularExpression tableName(QStringLiteral(R"(\bkeys::(k\w+))"));
        // A key argument counts as a literal when it holds QStringLiteral(" or a u"..." string.
        static const QRegularExpression literal(QStringLiteral("(?:QStringLiteral\\(|\\bu)\""));
        // Captures constant name, section and key from each declaration line of the header.
        static const QRegularExpression entry(
            QStringLiteral("inline constexpr SettingKey (k\\w+)\\{u\"([^\"]*)\", u\"([^\"]*)\""));

        // The table's names and their keys, as the header spells them.
        QHash<QString, std::pair<QString, QString>> table;
        const QString header = QString::fromUtf8(
            olt::test::readFile(sourcePath(QStringLiteral("src/base/SettingKeys.h"))));
        for (auto m = entry.globalMatch(header); m.hasNext();) {
            const auto e = m.next();
            table.insert(e.captured(1), {e.captured(2), e.captured(3)});
        }
        // A floor, so that if the header's spelling stops matching the pattern the test fails
        // instead of passing over an empty table.
        QVERIFY(table.size() >= 50);

        QSet<QString> seen;
        QStringList unknown;
        QDirIterator it(sourcePath(QStringLiteral("src")),
                        {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString text = QString::fromUtf8(olt::test::readFile(file));
            for (auto m = call.globalMatch(text); m.hasNext();) {
                const auto c = m.next();
                // The arguments, split at the commas of the call's own level.
                QStringList args{QString()};
                int depth = 1;
                for (qsizetype i = c.capturedEnd(); i < text.size() && depth > 0; ++i) {
                    const QChar ch = text[i];
                    if (ch == QLatin1Char('(') || ch == QLatin1Char('{'))
                        ++depth;
                    else if ((ch == QLatin1Char(')') || ch == QLatin1Char('}')) && --depth == 0)
                        break;
                    if (ch == QLatin1Char(',') && depth == 1)
                        args << QString();
                    else
                        args.last() += ch;
                }
                // The save helpers take the settings and the questions first;
                // saveSettings takes {key, value} groups.
                const QString name = c.captured(0);
                QStringList keyArgs;
                if (name.startsWith(QStringLiteral("saveSettings"))) {
                    // Rejoins the arguments after the first two. The group pattern then takes the
                    // first element of each innermost brace group: in "{{keys::kA, x}, {keys::kB,
                    // y}}" the outer '{' is followed by '{' and fails, while "{keys::kA," and
                    // "{keys::kB," match.
                    const QString all = args.mid(2).join(QLatin1Char(','));
                    static const QRegularExpression group(QStringLiteral(R"(\{\s*([^{},]+),)"));
                    for (auto g = group.globalMatch(all); g.hasNext();)
                        keyArgs << g.next().captured(1);
                } else if (name.startsWith(QStringLiteral("save"))) {
                    // A save call with fewer than three arguments yields no key argument and is
                    // not checked.
                    if (args.size() >= 3)
                        keyArgs << args[2];
                } else {
                    // For the settings calls, the key is the first argument.
                    keyArgs << args[0];
                }
                for (const QString &arg : keyArgs) {
                    // Records file name and argument text, so the failure message points at each
                    // offending call.
                    if (literal.match(arg).hasMatch())
                        unknown << QStringLiteral("%1: %2").arg(QFileInfo(file).fileName(),
                                                                arg.simplified());
                    // Only constants declared in the header count as seen; a keys:: name absent
                    // from the table is ignored here.
                    for (auto k = tableName.globalMatch(arg); k.hasNext();) {
                        const QString kName = k.next().captured(1);
                        if (table.contains(kName))
                            seen.insert(table.value(kName).second);
                    }
                }
            }
        }
        QVERIFY2(unknown.isEmpty(), qPrintable(unknown.join(QStringLiteral("; "))));
        // The scan really sees the program's readers.
        for (const char *key : {"GPON业务流", "开启日志", "G线路模板", "自动移机", "接口IP"})
            QVERIFY2(seen.contains(QString::fromUtf8(key)), key);
        // And every table key is one the example lists.
        for (const std::pair<QString, QString> &name : std::as_const(table)) {
            const bool listed =
                std::any_of(olt::test::settingKeys().begin(), olt::test::settingKeys().end(),
                            [&name](const olt::test::SettingKey &s) {
                                return s.section == name.first && s.key == name.second;
                            });
            QVERIFY2(listed, qPrintable(name.first + QLatin1Char('/') + name.second));
        }
    }

    // Every key of the table is in the example, with the table's default
    // where it has one (an empty default may stand for the program's own, as
    // with the login timeout).
    void everyTableKeyInTheExample()
    {
        // Same floor as the header scan, now on the hand-written keys::all().
        QCOMPARE_GE(olt::base::keys::all().size(), std::size_t(50));
        for (const olt::base::SettingKey &k : olt::base::keys::all()) {
            bool found = false;
            const QString value =
                olt::base::ini::readValue(exampleBytes(), k.sectionText(), k.keyText(), &found);
            QVERIFY2(found, qPrintable(k.sectionText() + QLatin1Char('/') + k.keyText()));
            // A key with an empty default is only required to be present.
            if (!k.defaultValue.isEmpty())
                QCOMPARE(value, k.defaultText());
        }
    }

    // The table is complete: the example lists no fixed key the program does
    // not name, save the one it documents as unread.
    void everyExampleKeyInTheTable()
    {
        for (const olt::test::SettingKey &listed : olt::test::settingKeys()) {
            if (listed.section == QStringLiteral("OLT") &&
                listed.key == QStringLiteral("特殊系统支持"))
                continue;
            // Compares against keys::all(), so an example key the header declares but all() omits
            // is caught here; everyDeclaredKeyIsInTheList covers the reverse gap.
            const auto &all = olt::base::keys::all();
            const bool inTable =
                std::any_of(all.begin(), all.end(), [&](const olt::base::SettingKey &k) {
                    return k.section == listed.section && k.key == listed.key;
                });
            QVERIFY2(inTable, qPrintable(listed.section + QLatin1Char('/') + listed.key));
        }
    }

    void noTwoTableEntriesShareAKey()
    {
        QSet<QString> names;
        for (const olt::base::SettingKey &k : olt::base::keys::all()) {
            // Section and key joined with '/' form the identity compared for duplicates.
            const QString name = k.sectionText() + QLatin1Char('/') + k.keyText();
            QVERIFY2(!names.contains(name), qPrintable(name));
            names.insert(name);
        }
        QCOMPARE(names.size(), qsizetype(olt::base::keys::all().size()));
    }

    // keys::all() is written by hand beside the header; a key declared but
    // left out of it would escape the checks above.
    void everyDeclaredKeyIsInTheList()
    {
        static const QRegularExpression entry(
            QStringLiteral("inline constexpr SettingKey (k\\w+)\\{u\"([^\"]*)\", u\"([^\"]*)\""));
        QSet<QString> listed;
        for (const olt::base::SettingKey &k : olt::base::keys::all())
            listed.insert(k.sectionText() + QLatin1Char('/') + k.keyText());
        const QString header = QString::fromUtf8(
            olt::test::readFile(sourcePath(QStringLiteral("src/base/SettingKeys.h"))));
        int declared = 0;
        // declared is bumped after each iteration's body, so it ends as the number of declarations
        // matched.
        for (auto m = entry.globalMatch(header); m.hasNext(); ++declared) {
            const auto e = m.next();
            const QString name = e.captured(2) + QLatin1Char('/') + e.captured(3);
            QVERIFY2(listed.contains(name), qPrintable(e.captured(1) + QLatin1Char(' ') + name));
        }
        // Every declared key was found in the set, so equal counts leave all() with no entry the
        // header does not declare, provided the header declares each section/key once.
        QCOMPARE(declared, qsizetype(listed.size()));
    }

    // Start-up fills the window from these reads: each key is listed, with the
    // same default, and each switch is a listed key.
    void startUpReadsAreListed()
    {
        // Returns "<not listed>" for an absent key, a value no default equals, so a missing key
        // fails the comparison instead of matching an empty default.
        auto listedDefault = [](const QString &section, const QString &key) -> QString {
            for (const olt::test::SettingKey &k : olt::test::settingKeys())
                if (k.section == section && k.key == key)
                    return k.defaultValue;
            return QStringLiteral("<not listed>");
        };
        QVERIFY(!olt::app::startupFields().isEmpty());
        for (const olt::app::StartupField &f : olt::app::startupFields())
            QCOMPARE(listedDefault(f.key.sectionText(), f.key.keyText()), f.key.defaultText());
        QVERIFY(!olt::app::startupSwitches().isEmpty());
        for (const olt::app::StartupSwitch &s : olt::app::startupSwitches())
            QCOMPARE(listedDefault(s.key.sectionText(), s.key.keyText()), QString());
    }

    void templateExamplesGiveTheGuidesScripts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("extra"); // section/key=value set on top of the example
        QTest::addColumn<Pon>("pon");
        QTest::addColumn<bool>("automatic");
        QTest::addColumn<QString>("lastAutoFsp");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("after"); // counters afterwards

        // The reply puts ONT 5 on port 3, and the example's mapping for 1/3 gives vlan 300. The
        // inner VLAN comes from the increasing counter, used as 2001 and then advanced to 2002,
        // while the decreasing counter stays at 3000.
        QTest::newRow("GPON, automatic registration")
            << "gpon-auto" << QStringList{} << Pon::Gpon << true << "0/1/3" << kGponAdded
            << "interface gpon 0/1\r\n"
               "ont port native-vlan 3 5 eth 1 vlan 41 priority 0\r\n"
               "ont port native-vlan 3 5 eth 2 vlan 41 priority 0\r\n"
               "\r\n"
               "quit\r\n"
               "service-port vlan 300 gpon 0/1/3 ont 5 gemport 1 multi-service user-vlan 41 "
               "tag-transform translate-and-add inner-vlan 2001\r\n"
               "\r\n"
            << QStringList{"递增数值=2002", "递减数值=3000"};
        // Two ONTs in one reply each get a full block, for ONT 6 and ONT 7. The vlan 200 and inner
        // VLAN 1000 are the fifth and sixth form fields, and both counters end at 2001 and 3000.
        QTest::newRow("GPON, form registration of two ONTs")
            << "gpon-form" << QStringList{} << Pon::Gpon << false << ""
            << "ont add 3 loid-auth 0-1-3-1 always-on omci ont-lineprofile-id 1 ont-srvprofile-id "
               "1 "
               "desc 2026-12-12\r\n"
               "ont add 3 loid-auth 0-1-3-2 always-on omci ont-lineprofile-id 1 ont-srvprofile-id "
               "1 "
               "desc 2026-12-12\r\n"
               "  成功: 1\r\n  端口号 :3，ONT号 :6\r\n  成功: 1\r\n  端口号 :3，ONT号 :7\r\n"
               "MA5680T(config-if-gpon-0/1)#"
            << "interface gpon 0/1\r\n"
               "ont port native-vlan 3 6 eth 1 vlan 41 priority 0\r\n"
               "ont port native-vlan 3 6 eth 2 vlan 41 priority 0\r\n"
               "\r\n"
               "quit\r\n"
               "service-port vlan 200 gpon 0/1/3 ont 6 gemport 1 multi-service user-vlan 41 "
               "tag-transform translate-and-add inner-vlan 1000\r\n"
               "\r\n"
               "interface gpon 0/1\r\n"
               "ont port native-vlan 3 7 eth 1 vlan 41 priority 0\r\n"
               "ont port native-vlan 3 7 eth 2 vlan 41 priority 0\r\n"
               "\r\n"
               "quit\r\n"
               "service-port vlan 200 gpon 0/1/3 ont 7 gemport 1 multi-service user-vlan 41 "
               "tag-transform translate-and-add inner-vlan 1000\r\n"
               "\r\n"
            << QStringList{"递增数值=2001", "递减数值=3000"};
        // Port 0/4/1 has no mapping and the script uses vlan 100. The EPON form has only eth 1 and
        // no gemport, and the inner VLAN 3000 is taken from the decreasing counter, which then
        // drops to 2999.
        QTest::newRow("EPON, automatic registration, port without a mapping")
            << "epon-auto" << QStringList{} << Pon::Epon << true << "0/4/1"
            << "ont add 1 mac-auth 0011-2233-4460 oam ont-lineprofile-id 2 ont-srvprofile-id 2 "
               "desc "
               "2026-12-12\r\n  成功: 1\r\n  端口号 :1，ONT号 :0\r\nMA5680T(config-if-epon-0/4)#"
            << "interface epon 0/4\r\n"
               "ont port native-vlan 1 0 eth 1 vlan 41 priority 0\r\n"
               "\r\n"
               "quit\r\n"
               "service-port vlan 100 epon 0/4/1 ont 0 multi-service user-vlan 41 tag-transform "
               "translate-and-add inner-vlan 3000\r\n"
               "\r\n"
            << QStringList{"递增数值=2001", "递减数值=2999"};
        // Sets OLT/开启IPTV on top of the example and changes the reply to port 4, ONT 2, which
        // gives vlan 301 and appends the multicast block after the service port.
        QTest::newRow("GPON, automatic registration with IPTV on")
            << "gpon-auto-iptv" << QStringList{"OLT/开启IPTV=真"} << Pon::Gpon << true << "0/1/4"
            << QString(kGponAdded)
                   .replace(QStringLiteral("端口号 :3，ONT号 :5"),
                            QStringLiteral("端口号 :4，ONT号 :2"))
            << "interface gpon 0/1\r\n"
               "ont port native-vlan 4 2 eth 1 vlan 41 priority 0\r\n"
               "ont port native-vlan 4 2 eth 2 vlan 41 priority 0\r\n"
               "\r\n"
               "quit\r\n"
               "service-port vlan 301 gpon 0/1/4 ont 2 gemport 1 multi-service user-vlan 41 "
               "tag-transform translate-and-add inner-vlan 2001\r\n"
               "\r\n"
               "\r\n"
               "multicast-vlan 3501\r\n"
               "igmp multicast-vlan member svlan 3444\r\n"
               "quit\r\n"
            << QStringList{"递增数值=2002", "递减数值=3000"};
    }
    void templateExamplesGiveTheGuidesScripts()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, extra);
        QFETCH(Pon, pon);
        QFETCH(bool, automatic);
        QFETCH(QString, lastAutoFsp);
        QFETCH(QString, reply);
        QFETCH(QString, script);
        QFETCH(QStringList, after);

        QTemporaryDir dir;
        // The configuration is the example with every example taken, as an operator following the
        // guides would have it.
        olt::test::writeFile(QDir(dir.path()).filePath(QStringLiteral("config.ini")),
                             withExamples(exampleBytes()));
        Settings settings(dir.path());
        // Each extra row splits at its first '/' and first '='. In "OLT/开启IPTV=真" slash is 3 and
        // eq is 10, so the key is mid(4, 6), "开启IPTV", and the value is "真".
        for (const QString &row : extra) {
            const qsizetype slash = row.indexOf(QLatin1Char('/'));
            const qsizetype eq = row.indexOf(QLatin1Char('='));
            settings.write(row.left(slash), row.mid(slash + 1, eq - slash - 1), row.mid(eq + 1));
        }
        ServicePortInputs in;
        in.pon = pon;
        in.automatic = automatic;
        in.lastAutoFsp = lastAutoFsp;
        // The registration group as the guide's form example fills it.
        in.fields = {QStringLiteral("0"),  QStringLiteral("1"),   QStringLiteral("3"),
                     QStringLiteral("41"), QStringLiteral("200"), QStringLiteral("1000")};
        QStringList notes;
        QCOMPARE(olt::provisioning::buildServicePortScript(reply, in, settings, &notes), script);
        // Building must add no notes, since the guides show the script without any warning.
        QVERIFY2(notes.isEmpty(), qPrintable(notes.join(QLatin1Char(' '))));
        // The counters are read back from Settings after building, so this checks what building
        // the script wrote to section 基本.
        for (const QString &row : after) {
            const qsizetype eq = row.indexOf(QLatin1Char('='));
            QCOMPARE(settings.read(QStringLiteral("基本"), row.left(eq)), row.mid(eq + 1));
        }

        // Both guides must quote, under this row's name, exactly the script just built.
        for (const char *guide : {"操作手册.md", "operator-guide.md"})
            QCOMPARE(olt::test::guideScript(olt::test::readGuide(QString::fromUtf8(guide)), name),
                     script);
    }

    // The guides quote the example's templates; they must be the ones shipped.
    void guidesQuoteTheExamples()
    {
        const QList<ExampleLine> examples = exampleLines(exampleBytes());
        // A floor, so that a change in the example's comment style that hides its examples fails
        // here instead of checking nothing.
        QVERIFY(examples.size() >= 9);
        for (const char *name : {"操作手册.md", "operator-guide.md"}) {
            const QString guide = olt::test::readGuide(QString::fromUtf8(name));
            // Each guide must quote the key=value text literally, with the value exactly as
            // shipped.
            for (const ExampleLine &e : examples)
                QVERIFY2(guide.contains(e.key + QLatin1Char('=') + e.value),
                         qPrintable(QStringLiteral("%1 lacks %2=%3")
                                        .arg(QString::fromUtf8(name), e.key, e.value)));
        }
    }

    // Taking the examples turns the empty keys into the templates, not into a
    // second key the reader would never reach.
    void examplesReplaceTheEmptyKeys()
    {
        const QByteArray applied = withExamples(exampleBytes());
        bool found = false;
        QVERIFY(!olt::base::ini::readValue(applied, QStringLiteral("基本"),
                                           QStringLiteral("GPON业务流"), &found)
                     .isEmpty());
        // The mapping row for 1/3 is itself an example, and it gives the 300 used by the GPON
        // template rows.
        QCOMPARE(olt::base::ini::readValue(applied, QStringLiteral("映射"), QStringLiteral("1/3"),
                                           &found),
                 QStringLiteral("300"));
        // The CRLF prefix counts only lines that begin with the key, so the commented ";GPON业务流="
        // example is excluded. One match means taking the examples filled the existing key rather
        // than adding a second line.
        QCOMPARE(olt::base::fromGbk(applied).count(QStringLiteral("\r\nGPON业务流=")), 1);
    }
};

// Runs the tests without a GUI application object. The moc include that follows is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestConfigExample)
#include "tst_configexample.moc"
