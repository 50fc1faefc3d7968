// A reply goes where the script it answers was meant for, whatever the
// operator does to the query fields while it is on its way.
#include "replies/GridModel.h"
#include "sim/Device.h"
#include "support/WaitUntil.h"
#include "support/WindowRig.h"

#include <QtTest>

using olt::test::ConsoleRig;

namespace {

// Collects column 2 of every row and sorts it, so the comparison does not depend on row order.
QStringList serials(const olt::replies::GridModel &model)
{
    QStringList out;
    for (int i = 0; i < model.rowCount(); ++i)
        out << model.row(i).value(2);
    out.sort();
    return out;
}

} // namespace

class TestExpectedReplies : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ontListFieldEditedWhileItsReplyIsPending_data()
    {
        // Each row edits one listing field after the query is sent: port to 2, slot to 2, or port
        // cleared.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("edited");
        QTest::newRow("port") << QStringLiteral("ontListPort") << QStringLiteral("2");
        QTest::newRow("slot") << QStringLiteral("ontListSlot") << QStringLiteral("2");
        QTest::newRow("cleared") << QStringLiteral("ontListPort") << QString();
    }

    void ontListFieldEditedWhileItsReplyIsPending()
    {
        QFETCH(QString, field);
        QFETCH(QString, edited);
        ConsoleRig f;
        QStringList expected;
        // Three ONTs on each of ports 1 and 2 of slot 1, with serials built from the port and a
        // five-digit index; only port 1's serials are expected in the grid.
        for (int port : {1, 2}) {
            for (int i = 0; i < 3; ++i) {
                olt::sim::SimOnt ont;
                ont.slot = 1;
                ont.port = port;
                ont.sn = QStringLiteral("4857544301%1%2").arg(port).arg(i, 5, 10, QLatin1Char('0'));
                ont.srvProfile = 1;
                f.sim.device().addOnt(ont);
                if (port == 1)
                    expected << ont.sn;
            }
        }
        QVERIFY(f.logIn());
        f.setText(QStringLiteral("ontListFrame"), QStringLiteral("0"));
        f.setText(QStringLiteral("ontListSlot"), QStringLiteral("1"));
        f.setText(QStringLiteral("ontListPort"), QStringLiteral("1"));
        QVERIFY(f.press(QStringLiteral("ontListPortQuery")));
        // The script has gone; its reply cannot have been read yet.
        f.setText(field, edited);
        // Once the command shows in the console and the rig settles, the grid must hold port 1's
        // ONTs, not those of the edited field or none.
        OLT_TRY_VERIFY(f.console().contains(QStringLiteral("display ont info 0 1 1 all")));
        QVERIFY(f.settle());
        QCOMPARE(serials(f.grid(olt::test::Grid::OntList)), expected);
    }
};

QTEST_MAIN(TestExpectedReplies)
#include "tst_expectedreplies.moc"
