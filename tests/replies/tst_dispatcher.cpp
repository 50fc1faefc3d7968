/*
 * Checks how recorded terminal replies are recognised and routed. Each fixture is decoded from GBK
 * and matched against the numbered rows of ReplyMarkerTable using the rig's current query fields.
 * It is then fed as raw bytes through the rig's pipeline, and the recorded events, follow-up
 * calls, pane texts and console text are compared with what that row should produce. Other cases
 * cover an earlier row winning over a later one, field values that make a row miss its own reply,
 * and data parsed out of particular replies.
 */
#include "base/Gbk.h"
#include "provisioning/RegistrationState.h"
#include "replies/ReplyMarkerTable.h"
#include "replies/ReplyRouter.h"
#include "replies/ResponseDispatcher.h"
#include "support/ReplyRig.h"
#include "support/TerminalBytes.h"
#include "support/TestFiles.h"

#include <QDir>

#include <QTest>

#include <memory>

using namespace olt;
using namespace olt::replies;

namespace {

// Builds the event name the tests expect in targets.m_events when a reply is written to pane p:
// "set:" followed by the pane's integer value, so a pane whose value is 2 gives "set:2".
QString set(Pane p)
{
    return QStringLiteral("set:%1").arg(int(p));
}

// The shared rig plus the detail and version fields these replies read.
struct Rig : test::ReplyRig
{
    // These values give the detail and version markers the numbers that the fixtures use. With
    // frame 0, slot 1, port 3 and ONT 7, a reply holding "display ont info 0 1 3 7" matches row 3,
    // as the shadowing data shows.
    Rig()
    {
        auto &f = targets.m_fields;
        f.detailFrame = QStringLiteral("0");
        f.detailSlot = QStringLiteral("1");
        f.detailPort = QStringLiteral("3");
        f.detailOnt = QStringLiteral("7");
        f.versionFrame = QStringLiteral("0");
    }
};

// Returns the raw, undecoded bytes. Tests decode them with base::fromGbk when they need text, and
// pass them unchanged to the pipeline, which takes bytes.
QByteArray fixture(const QString &name)
{
    return test::readFixture(QStringLiteral("replies/") + name);
}

} // namespace

class TestDispatcher : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The table must hold exactly 29 rows whose number equals their position plus one. Match
    // results are compared by that number, and laterRowsShadowNoEarlierReply starts at index 28,
    // so adding a row means updating both places.
    void tableIsInOrder()
    {
        const auto &rows = ReplyMarkerTable::rows();
        QCOMPARE(rows.size(), 29);
        for (int i = 0; i < rows.size(); ++i)
            QCOMPARE(rows.at(i).number, i + 1);
    }

    // Each case gives a fixture file, the row number it must match, the events it must record in
    // order, and the follow-up names it must start. query is shared by replies whose only effect
    // is one write to the query output pane.
    void rows_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QStringList>("followUps");

        const QStringList none;
        const QStringList query{set(Pane::QueryOutput)};
        // This reply records two events in order: first the write to the query output pane, then
        // "boards".
        QTest::newRow("1 board 0")
            << "board_0.txt" << 1 << QStringList{set(Pane::QueryOutput), "boards"} << none;
        QTest::newRow("2 port") << "ont_info_port.txt" << 2 << QStringList{"ontList"} << none;
        QTest::newRow("2 no ONT") << "ont_info_none.txt" << 2 << QStringList{"ontList"} << none;
        QTest::newRow("3 single ONT")
            << "ont_info_single.txt" << 3 << QStringList{set(Pane::OntDetail)} << none;
        QTest::newRow("3 configuration")
            << "current_configuration.txt" << 3 << QStringList{set(Pane::OntDetail)} << none;
        QTest::newRow("4 autofind")
            << "autofind.txt" << 4 << QStringList{"autoFound", "serial"} << none;
        QTest::newRow("5 alarm") << "alarm.txt" << 5 << QStringList{set(Pane::Alarm)} << none;
        QTest::newRow("6 arp") << "arp.txt" << 6 << query << none;
        QTest::newRow("7 rogue ONT") << "rogueont.txt" << 7 << query << none;
        QTest::newRow("8 version") << "version.txt" << 8 << query << none;
        QTest::newRow("9 by-sn") << "ont_info_by_sn.txt" << 9 << QStringList{set(Pane::OntQuery)}
                                 << QStringList{"lookup"};
        QTest::newRow("10 ont add")
            << "ont_add.txt" << 10 << QStringList{set(Pane::RegistrationOutput)}
            << QStringList{"registration"};
        QTest::newRow("11 statistics") << "statistics.txt" << 11 << query << none;
        QTest::newRow("12 DBA") << "dba.txt" << 12 << query << none;
        QTest::newRow("13 line profiles") << "lineprofile.txt" << 13 << query << none;
        QTest::newRow("14 service profiles") << "srvprofile.txt" << 14 << query << none;
        QTest::newRow("15 one slot") << "board_slot.txt" << 15 << query << none;
        QTest::newRow("16 vlan") << "vlan.txt" << 16 << query << none;
        QTest::newRow("17 routing") << "routing.txt" << 17 << query << none;
        QTest::newRow("18 ip interface") << "ip_interface.txt" << 18 << query << none;
        QTest::newRow("19 ip statistics") << "ip_statistics.txt" << 19 << query << none;
        QTest::newRow("20 temperature") << "temperature.txt" << 20 << query << none;
        QTest::newRow("21 power") << "power.txt" << 21 << query << none;
        QTest::newRow("22 runstat") << "runstat.txt" << 22 << query << none;
        QTest::newRow("23 board confirm")
            << "board_confirm.txt" << 23 << QStringList{set(Pane::BoardOutput)} << none;
        QTest::newRow("24 auto-find enable")
            << "ont_auto_find.txt" << 24 << QStringList{set(Pane::BoardOutput)} << none;
        QTest::newRow("25 io-packetfile") << "io_packetfile.txt" << 25 << query << none;
        QTest::newRow("26 progress") << "progress.txt" << 26 << query << none;
        QTest::newRow("27 versions") << "ont_version.txt" << 27 << QStringList{"versions"} << none;
        // A single-ONT version reply still matches row 27 but records no event at all.
        QTest::newRow("27 single version")
            << "ont_version_single.txt" << 27 << QStringList() << none;
        QTest::newRow("28 service ports")
            << "service_port.txt" << 28 << QStringList{set(Pane::OntDetail)} << none;
        QTest::newRow("29 optical port")
            << "optical_port_zh.txt" << 29 << QStringList{"optical"} << none;
        QTest::newRow("29 optical board")
            << "optical_board_zh.txt" << 29 << QStringList{"optical"} << none;
        QTest::newRow("29 optical ONT, captured")
            << "optical_single_en.txt" << 29 << QStringList{"opticalSingle"} << none;
        QTest::newRow("29 optical ONT")
            << "optical_single_zh.txt" << 29 << QStringList{"opticalSingle"} << none;
    }

    // Rows added at the end take only replies no earlier row takes: no reply
    // of the earlier rows' fixtures holds a marker of theirs.
    void laterRowsShadowNoEarlierReply()
    {
        Rig rig;
        const QueryFields fields = rig.targets.queryFields();
        const auto &rows = ReplyMarkerTable::rows();
        const QDir dir(QStringLiteral(OLT_FIXTURES_DIR "/replies"));
        const QStringList files = dir.entryList({QStringLiteral("*.txt")}, QDir::Files);
        // Requiring more than 30 files keeps the loop from passing trivially when the directory is
        // wrong or empty.
        QVERIFY(files.size() > 30);
        for (const QString &file : files) {
            // optical_ fixtures are row 29's own replies, so they are expected to contain its
            // markers.
            if (file.startsWith(QLatin1String("optical_")))
                continue;
            const QString text = base::fromGbk(fixture(file));
            // Index 28 is row 29, the last row. Only its markers are checked, against every
            // fixture that is not one of its own.
            for (qsizetype r = 28; r < rows.size(); ++r) {
                for (const QString &marker : ReplyMarkerTable::markers(rows.at(r), fields))
                    QVERIFY2(!text.contains(marker), qPrintable(file));
            }
        }
    }

    // The port table across a page break and cut chunks still fills the grid.
    void opticalAcrossPagesAndCuts()
    {
        const QByteArray whole = fixture("optical_port_zh.txt");
        // The paging prompt and 39 erase sequences are inserted just before the port table line
        // for port 7, as if the terminal had paged there.
        const qsizetype cut = whole.indexOf("    7  ");
        QVERIFY(cut > 0);
        const QByteArray paged =
            whole.left(cut) + test::zhPagingPrompt() + test::erase(39) + whole.mid(cut);
        Rig rig;
        // The chunk boundaries fall three bytes before the inserted text and at two offsets after
        // the insertion point. The table must still come out as one optical event with four rows:
        // row 1 keeps its receive power and row 2 has none. The only text sent back is a single "
        // \r\n", which answers the prompt.
        rig.feedSplit(paged, {cut - 3, cut + 5, cut + 60});
        QCOMPARE(rig.targets.m_events, QStringList{"optical"});
        QCOMPARE(rig.targets.m_optical.size(), 4);
        QCOMPARE(rig.targets.m_optical.at(1).rxPower, QStringLiteral("-27.65"));
        QCOMPARE(rig.targets.m_optical.at(2).rxPower, QString());
        QCOMPARE(rig.t.channel.sent(), QStringList{" \r\n"});
    }
    // Text matching and the pipeline are checked separately. First the decoded text must match the
    // expected row, then the raw bytes go in as one chunk. Every follow-up call, every pane that
    // was written and the console must all receive the whole decoded reply, and nothing may be
    // left pending.
    void rows()
    {
        QFETCH(QString, file);
        QFETCH(int, row);
        QFETCH(QStringList, events);
        QFETCH(QStringList, followUps);
        const QByteArray bytes = fixture(file);
        const QString text = base::fromGbk(bytes);

        Rig rig;
        QCOMPARE(ReplyMarkerTable::match(text, rig.targets.queryFields())->number, row);
        rig.pipeline->onChunk(bytes);
        QCOMPARE(rig.targets.m_events, events);
        QCOMPARE(rig.followUps.names(), followUps);
        // std::as_const keeps the range-for from detaching the Qt container.
        for (const auto &call : std::as_const(rig.followUps.m_calls))
            QCOMPARE(call.second, text);
        for (auto it = rig.targets.m_panes.cbegin(); it != rig.targets.m_panes.cend(); ++it)
            QCOMPARE(it.value(), text);
        QCOMPARE(rig.targets.m_console, text);
        QVERIFY(!rig.pipeline->replyPending());
    }

    void ontListByFrameAndSlot_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("slot");
        QTest::addColumn<int>("rows");
        QTest::newRow("frame") << "ont_info_frame.txt"
                               << "1" << 1;
        QTest::newRow("slot") << "ont_info_two_digit.txt"
                              << "11" << 3;
    }
    // Only listSlot is changed, per case. The "11" case checks that a two-digit slot still
    // matches, yielding 3 listed ONTs, while the frame listing yields 1.
    void ontListByFrameAndSlot()
    {
        QFETCH(QString, file);
        QFETCH(QString, slot);
        QFETCH(int, rows);
        Rig rig;
        rig.targets.m_fields.listSlot = slot;
        rig.pipeline->onChunk(fixture(file));
        QCOMPARE(rig.targets.m_events, QStringList{"ontList"});
        QCOMPARE(rig.targets.m_ontList.size(), rows);
    }

    void boardsReachTheChassis()
    {
        Rig rig;
        rig.pipeline->onChunk(fixture("board_0.txt"));
        // The board 0 fixture parses into six boards, and the third one's name is checked.
        QCOMPARE(rig.targets.m_boards.size(), 6);
        QCOMPARE(rig.targets.m_boards.at(2).name, QStringLiteral("H801MCUD1"));
    }

    void autoFoundSerialField_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("technology");
        QTest::addColumn<QString>("serial");
        QTest::newRow("GPON") << "autofind.txt" << 1 << "4B4C565211E70E9A";
        QTest::newRow("EPON flag, MAC of the first block") << "autofind.txt" << 0 << "-";
        QTest::newRow("EPON") << "autofind_epon.txt" << 0 << "00E0-FC12-3456";
        QTest::newRow("GPON flag, no SN value") << "autofind_epon.txt" << 1 << "";
        QTest::newRow("none found") << "autofind_none.txt" << 1 << "";
    }
    // technology selects the field read from the autofind reply: with 1 it is the SN value, with 0
    // the MAC. When the selected field is absent the result is "" or "-". The serial is preset to
    // "old" so the test proves it is overwritten even when the new value is empty.
    void autoFoundSerialField()
    {
        QFETCH(QString, file);
        QFETCH(int, technology);
        QFETCH(QString, serial);
        Rig rig;
        rig.state.technology = technology;
        rig.targets.m_serial = QStringLiteral("old");
        rig.pipeline->onChunk(fixture(file));
        QCOMPARE(rig.targets.m_serial, serial);
    }

    void automaticRegistration_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<bool>("started");
        QTest::newRow("ticked, found") << "autofind.txt" << true << true;
        QTest::newRow("not ticked") << "autofind.txt" << false << false;
        QTest::newRow("ticked, none found") << "autofind_none.txt" << true << false;
    }
    // The "autoFound" follow-up starts only when auto registration is ticked and the reply lists a
    // found ONT. The autoFound event is recorded first in all three cases.
    void automaticRegistration()
    {
        QFETCH(QString, file);
        QFETCH(bool, ticked);
        QFETCH(bool, started);
        Rig rig;
        rig.targets.m_autoTicked = ticked;
        rig.pipeline->onChunk(fixture(file));
        QCOMPARE(rig.followUps.names(), started ? QStringList{"autoFound"} : QStringList());
        QCOMPARE(rig.targets.m_events.first(), QStringLiteral("autoFound"));
    }

    void multicastCleanup_data()
    {
        QTest::addColumn<QString>("iptv");
        QTest::addColumn<bool>("flag");
        QTest::addColumn<bool>("started");
        QTest::newRow("IPTV on, flag set") << "真" << true << true;
        QTest::newRow("IPTV on, flag clear") << "真" << false << false;
        QTest::newRow("IPTV off, flag set") << "假" << true << false;
    }
    // The IPTV setting is written under the "OLT" group. The "servicePort" follow-up starts only
    // when that setting holds the first case's value and state.multicastCleanup is set. The pane
    // event is the same in every case.
    void multicastCleanup()
    {
        QFETCH(QString, iptv);
        QFETCH(bool, flag);
        QFETCH(bool, started);
        Rig rig;
        rig.t.settings.write(QStringLiteral("OLT"), QStringLiteral("开启IPTV"), iptv);
        rig.state.multicastCleanup = flag;
        rig.pipeline->onChunk(fixture("service_port.txt"));
        QCOMPARE(rig.followUps.names(), started ? QStringList{"servicePort"} : QStringList());
        QCOMPARE(rig.targets.m_events, QStringList{set(Pane::OntDetail)});
    }

    // Earlier rows win over later rows whose marker they contain.
    void shadowing_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<int>("row");
        // The reply holds the markers of both row 1 and row 15, and the lower number wins.
        QTest::newRow("board 0 before board") << "display board 0\r\ndisplay board 0/1\r\n" << 1;
        QTest::newRow("single slot is not board 0") << "display board 0/1\r\n" << 15;
        QTest::newRow("configuration before ont add")
            << "display current-configuration\r\n ont add 1 sn-auth X\r\n"
            << 3;
        QTest::newRow("configuration before vlan")
            << "display current-configuration section vlan\r\n display vlan\r\n"
            << 3;
        QTest::newRow("configuration before service ports")
            << "display current-configuration\r\n display service-port port 0/1/3\r\n"
            << 3;
        QTest::newRow("port listing before lookup")
            << "display ont info 0 1 3 all\r\ndisplay ont info by-sn X\r\n"
            << 2;
        QTest::newRow("detail before lookup")
            << "display ont info by-sn X\r\ndisplay ont info 0 1 3 7\r\n"
            << 3;
        QTest::newRow("autofind before ont add")
            << "ont add 1 sn-auth X\r\ndisplay ont autofind all\r\n"
            << 4;
        // versionFrame is "0", so a version listing for frame 1 matches no row.
        QTest::newRow("version listing with other frame") << "display ont version 1 all\r\n" << 0;
    }
    void shadowing()
    {
        QFETCH(QString, reply);
        QFETCH(int, row);
        Rig rig;
        const ReplyMarkerRow *found = ReplyMarkerTable::match(reply, rig.targets.queryFields());
        // A null match is mapped to 0 so that cases matching nothing can be compared as row 0.
        QCOMPARE(found ? found->number : 0, row);
    }

    void fieldsChangedMissRows_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("row");
        QTest::newRow("list port changed") << "ont_info_port.txt" << 0;
        QTest::newRow("detail changed") << "ont_info_single.txt" << 0;
        QTest::newRow("version frame changed") << "ont_version.txt" << 0;
    }
    // Port 4, ONT 8 and frame 1 make rows 2, 3 and 27 miss their own fixtures. A ReplyRouter built
    // directly on the rig's parts, without the pipeline, must then return 0 and record no event.
    void fieldsChangedMissRows()
    {
        QFETCH(QString, file);
        QFETCH(int, row);
        Rig rig;
        auto &f = rig.targets.m_fields;
        f.listPort = QStringLiteral("4");
        f.detailOnt = QStringLiteral("8");
        f.versionFrame = QStringLiteral("1");
        ReplyRouter dispatcher(rig.t.settings, rig.targets, rig.followUps, rig.targets);
        QCOMPARE(dispatcher.dispatch(base::fromGbk(fixture(file))), row);
        QVERIFY(rig.targets.m_events.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestDispatcher)
#include "tst_dispatcher.moc"
