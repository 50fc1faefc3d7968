/*
 * Tests parseOptical, the optical power states and the threshold settings. parse_data pairs GBK
 * fixtures and built texts with the expected rows and with whether the reply was for a single ONT;
 * parse compares both, with each row flattened by joined() into cells separated by '|'.
 * eachLabelInBothLanguages checks every known label in English and Chinese. states runs
 * opticalState with default OpticalThresholds over pairs of ONT and OLT receive readings.
 * thresholdsFromConfig shows how values read from settings replace the defaults, or leave a
 * default in place when unreadable.
 */
#include "base/Gbk.h"
#include "base/SettingKeys.h"
#include "replies/GridColumns.h"
#include "replies/OpticalParser.h"
#include "replies/OpticalStates.h"
#include "support/TestContext.h"
#include "support/TestFiles.h"

#include <QTest>

using namespace olt;
using namespace olt::replies;

namespace {

QString fixtureText(const QString &name)
{
    // Fixtures are stored as GBK bytes and decoded here before parsing.
    return base::fromGbk(test::readFixture(QStringLiteral("replies/") + name));
}

// Flattens each row to its cells joined by '|', so an empty F/S/P shows as a leading '|' and an
// empty reading as two adjacent '|'.
QStringList joined(const QList<OpticalRow> &rows)
{
    QStringList out;
    for (const OpticalRow &row : rows)
        out << cells(row).join(u'|');
    return out;
}

} // namespace

class TestOpticalParser : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("single");
        QTest::addColumn<QStringList>("rows");

        // The capture starts at the table: no echo tells its port.
        QTest::newRow("English port table, captured")
            << fixtureText("optical_port_en.txt") << false
            << QStringList{
                   "|0|-24.68|3.68|-22.68|38|3.200|6|171", "|1|-24.68|3.86|-23.02|31|3.220|8|170",
                   "|2|-25.68|3.62|-23.77|32|3.200|8|170", "|3|-25.37|3.91|-22.45|31|3.180|7|170",
                   "|4|-25.37|3.76|-22.22|30|3.200|7|170", "|5|-26.57|3.96|-23.88|38|3.220|8|170",
                   "|6|-24.68|3.53|-23.47|36|3.260|8|170", "|7|-25.37|3.71|-23.88|38|3.220|9|170",
                   "|8|-25.37|3.66|-22.93|30|3.180|5|170", "|9|-24.43|3.72|-23.77|38|3.200|8|170"};
        // single is true here, and the last cell is empty where the port table has a value.
        QTest::newRow("English single ONT, captured")
            << fixtureText("optical_single_en.txt") << true
            << QStringList{"0/1/2|0|-18.18|2.27|-22.22|58|3.360|16|"};
        // ONT 12 is offline: all its readings are empty, giving "0/11/12|12|||||||", while the row
        // itself is kept.
        QTest::newRow("Chinese port, two-digit slot and port, offline row")
            << fixtureText("optical_port_zh.txt") << false
            << QStringList{"0/11/12|0|-18.42|2.51|-20.13|41|3.240|12|1875",
                           "0/11/12|7|-27.65|2.08|-29.40|38|3.220|9|9012", "0/11/12|12|||||||",
                           "0/11/12|127|-7.31|3.95|-8.02|55|3.300|19|153"};
        // Port 0 and port 15 of board 0/2 each take their F/S/P from the echo before their own
        // table.
        QTest::newRow("Chinese board: each port by its own echo")
            << fixtureText("optical_board_zh.txt") << false
            << QStringList{"0/2/0|0|-21.05|2.33|-22.90|35|3.260|8|2210",
                           "0/2/0|1|-25.50|2.10|-26.70|36|3.240|7|2240",
                           "0/2/15|3|-19.99|2.45|-21.00|33|3.280|10|530"};
        // Only the fourth reading is empty; the readings after it keep their places.
        QTest::newRow("Chinese single ONT, no OLT reading")
            << fixtureText("optical_single_zh.txt") << true
            << QStringList{"0/3/10|5|-23.87|2.64||47|3.280|11|"};

        // The F/S/P is built from the prompt's interface 0/4 and the echo's port 3, giving
        // "0/4/3". The header words are unknown, so the row is recognised by its shape: an id
        // followed by eight numbers between dashed lines.
        const QString table =
            QStringLiteral("MA5680T(config-if-epon-0/4)#display ont optical-info 3 all\r\n"
                           "  ----------------\r\n"
                           "  甲   乙   丙\r\n"
                           "  ----------------\r\n"
                           "    1  -20.5  2  -21  40  3.3  7  800\r\n"
                           "  ----------------\r\n");
        QTest::newRow("unknown header words, by shape")
            << table << false << QStringList{"0/4/3|1|-20.5|2|-21|40|3.3|7|800"};
        // The same table with bare LF line ends must give the same row.
        QTest::newRow("LF line ends")
            << QString(table).replace(QStringLiteral("\r\n"), QStringLiteral("\n")) << false
            << QStringList{"0/4/3|1|-20.5|2|-21|40|3.3|7|800"};
        // Without dashed rules around it, the same numeric line is ignored.
        QTest::newRow("numbers outside dashed lines are no row")
            << QStringLiteral("display ont optical-info 3 all\r\n    1  -20.5  2  -21  40  3.3  "
                              "7  800\r\n")
            << false << QStringList();
        // "abc" in place of 3.3 makes the line no row at all.
        QTest::newRow("a word among the readings is no row")
            << QString(table).replace(QStringLiteral("3.3"), QStringLiteral("abc")) << false
            << QStringList();
        // Removing "  800" leaves seven readings, one short of a row.
        QTest::newRow("seven readings short is no row")
            << QString(table).replace(QStringLiteral("  800"), QString()) << false << QStringList();
        // A bare prompt gives no rows and single false.
        QTest::newRow("nothing") << QStringLiteral("MA5680T(config)#") << false << QStringList();
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(bool, single);
        QFETCH(QStringList, rows);
        const OpticalReply reply = parseOptical(text);
        QCOMPARE(joined(reply.rows), rows);
        QCOMPARE(reply.single, single);
    }

    // For every label in opticalLabels(), in both languages, a one-line "label : 12.5" reply after
    // an echo must yield one row whose field, reached through the label's pointer-to-member, holds
    // "12.5".
    void eachLabelInBothLanguages()
    {
        for (const OpticalLabel &label : opticalLabels()) {
            for (QStringView text : {label.english, label.chinese}) {
                const OpticalReply reply = parseOptical(
                    QStringLiteral("display ont optical-info 1 2\r\n  %1 : 12.5\r\n").arg(text));
                QCOMPARE(reply.rows.size(), 1);
                QCOMPARE(reply.rows.at(0).*label.field, QStringLiteral("12.5"));
            }
        }
    }

    // Uses the default thresholds: ONT rx low alarm -27, low warning -25, high alarm -8, and OLT
    // rx low alarm -28. The boundary rows show that a reading exactly at a limit counts on the
    // milder side: -27.00 is 偏低, not 过低, while -25.00 and -8.00 are 正常.
    void states_data()
    {
        QTest::addColumn<QString>("rx");
        QTest::addColumn<QString>("oltRx");
        QTest::addColumn<QString>("state");
        QTest::newRow("normal") << "-20.00"
                                << "-22.00"
                                << "正常";
        QTest::newRow("ONT low") << "-25.50"
                                 << "-20.00"
                                 << "偏低";
        QTest::newRow("ONT too low") << "-27.50"
                                     << "-20.00"
                                     << "过低";
        QTest::newRow("ONT too high") << "-7.50"
                                      << "-20.00"
                                      << "过高";
        QTest::newRow("at the low alarm is only low") << "-27.00"
                                                      << ""
                                                      << "偏低";
        QTest::newRow("at the low warning is normal") << "-25.00"
                                                      << ""
                                                      << "正常";
        QTest::newRow("at the high alarm is normal") << "-8.00"
                                                     << ""
                                                     << "正常";
        QTest::newRow("OLT too low") << "-20.00"
                                     << "-28.50"
                                     << "过低";
        QTest::newRow("OLT low") << "-20.00"
                                 << "-26.50"
                                 << "偏低";
        // The OLT reading alone can decide the state: -29.00 is below the OLT low alarm of -28,
        // giving 过低.
        QTest::newRow("OLT only") << ""
                                  << "-29.00"
                                  << "过低";
        // No reading on either side gives its own state, 无读数, rather than 正常.
        QTest::newRow("no reading") << ""
                                    << ""
                                    << "无读数";
    }
    void states()
    {
        QFETCH(QString, rx);
        QFETCH(QString, oltRx);
        QFETCH(QString, state);
        // Only the two receive powers are set; every other field of the row stays empty.
        OpticalRow row;
        row.rxPower = rx;
        row.oltRxPower = oltRx;
        QCOMPARE(opticalStateText(opticalState(row, OpticalThresholds())), state);
    }

    void thresholdsFromConfig()
    {
        // A fresh context with nothing written, so read() returns the defaults.
        test::TestContext t;
        const OpticalThresholds defaults = OpticalThresholds::read(t.settings);
        QCOMPARE(defaults.ontRx.lowAlarm, -27.0);
        QCOMPARE(defaults.ontRx.lowWarning, -25.0);
        QCOMPARE(defaults.ontRx.highAlarm, -8.0);
        QCOMPARE(defaults.oltRx.lowAlarm, -28.0);

        // -29.5 replaces the ONT rx low alarm; "abc" cannot be read as a number, so the OLT rx
        // high alarm keeps its default.
        QVERIFY(t.settings.write(base::keys::kOpticalOntRxLowAlarm, QStringLiteral("-29.5")));
        QVERIFY(t.settings.write(base::keys::kOpticalOltRxHighAlarm, QStringLiteral("abc")));
        const OpticalThresholds read = OpticalThresholds::read(t.settings);
        QCOMPARE(read.ontRx.lowAlarm, -29.5);
        QCOMPARE(read.oltRx.highAlarm, -8.0); // unreadable: the default
        // With the low alarm moved to -29.5, -28.00 is no longer below the alarm but is still
        // below the -25 warning, so the state is Low.
        OpticalRow row;
        row.rxPower = QStringLiteral("-28.00");
        QCOMPARE(opticalState(row, read), OpticalState::Low);
    }
};

QTEST_GUILESS_MAIN(TestOpticalParser)
#include "tst_opticalparser.moc"
