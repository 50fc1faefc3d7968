/*
 * Checks ChassisView::drawing, which turns a widget size and a list of board rows into grid lines,
 * board rectangles and anchored texts without painting, so every expectation here is an exact
 * pixel coordinate. The cases pin the column arithmetic, including truncation of fractional
 * widths, the slot number labels, the placeholder board drawn when slot 0 is empty, and the colour
 * and wording that follow each board's state. One last case paints a real widget and reads pixels
 * back, to show that a resize lays the drawing out again.
 */
#include "ui/ChassisView.h"

#include <QImage>
#include <QTest>

using namespace olt;
using olt::ui::ChassisView;

namespace {

// Builds a board row whose slot text is the decimal form of its slot, so a case only has to give
// the slot, the name and the state.
replies::BoardRow board(int slot, const QString &name, bool normal)
{
    replies::BoardRow b;
    b.slot = slot;
    b.slotText = QString::number(slot);
    b.name = name;
    b.normal = normal;
    return b;
}

// Returns the first text anchored exactly at the point, or nullptr; the match is on exact
// coordinates, so a one-pixel shift in the layout makes the lookup fail.
const ChassisView::Text *textAt(const ChassisView::Drawing &d, QPoint at)
{
    for (const auto &t : d.texts) {
        if (t.at == at)
            return &t;
    }
    return nullptr;
}

} // namespace

class TestChassisView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void gridAndPlaceholderWithoutBoards()
    {
        // W = 460 gives columns of exactly 20 pixels.
        const ChassisView::Drawing d = ChassisView::drawing(QSize(460, 300), {});
        // With 460 pixels split into 23 columns of 20, there are 22 vertical lines at x = 20, 40,
        // … 440 (indexes 0 to 21), followed by three horizontal lines at y = 8, 150 and 275.
        QCOMPARE(d.lines.size(), 25);
        QCOMPARE(d.lines.at(0), QLine(20, 10, 20, 275));
        QCOMPARE(d.lines.at(21), QLine(440, 10, 440, 275));
        QCOMPARE(d.lines.at(22), QLine(20, 8, 440, 8));
        QCOMPARE(d.lines.at(23), QLine(20, 150, 440, 150));
        QCOMPARE(d.lines.at(24), QLine(20, 275, 440, 275));
        // Labels sit under the columns at x = 20·i + 15 and read i − 1, so slots 0 to 20 are
        // numbered; nothing is written under a 22nd column at x = 455.
        for (int i = 1; i <= 21; ++i) {
            const auto *label = textAt(d, QPoint(20 * i + 15, 275));
            QVERIFY(label);
            QCOMPARE(label->text, QString::number(i - 1));
        }
        QVERIFY(!textAt(d, QPoint(22 * 20 + 15, 275)));
        // Placeholder board in slot 0.
        QCOMPARE(d.boards, QList<QRect>{QRect(QPoint(21, 10), QPoint(40, 274))});
        QCOMPARE(textAt(d, QPoint(30, 32))->text, QStringLiteral("PRTE"));
        QCOMPARE(textAt(d, QPoint(30, 107))->text, QStringLiteral("PRTE"));
        QCOMPARE(textAt(d, QPoint(30, 187))->text, QStringLiteral("GPIO"));
        QCOMPARE(textAt(d, QPoint(30, 187))->colour, QColor(0, 0, 0));
    }

    void boardsLabelledByState()
    {
        const ChassisView::Drawing d = ChassisView::drawing(
            QSize(460, 300),
            {board(0, "H807GPBH", true), board(10, "H801X2CS", false), board(4, "H80", true)});
        QCOMPARE(d.boards.size(), 3); // no placeholder: slot 0 is there
        // Slot 10 starts one pixel right of its line at 20·11 = 220, giving 221 to 240.
        QCOMPARE(d.boards.at(1), QRect(QPoint(221, 10), QPoint(240, 274)));
        const auto *normal = textAt(d, QPoint(30, 138));
        // The name is split into lines of four characters, followed by a blank line and then the
        // state word; the state sets the colour, black for normal and red for failed. The
        // three-character name in slot 4 (x = 30 + 20·4 = 110) leaves its second line empty.
        QCOMPARE(normal->text, QStringLiteral("H807\nGPBH\n\n正常"));
        QCOMPARE(normal->colour, QColor(0, 0, 0));
        const auto *failed = textAt(d, QPoint(230, 138));
        QCOMPARE(failed->text, QStringLiteral("H801\nX2CS\n\n异常"));
        QCOMPARE(failed->colour, QColor(255, 0, 0));
        QCOMPARE(textAt(d, QPoint(110, 138))->text, QStringLiteral("H80\n\n\n正常"));
    }

    void fractionsTruncated()
    {
        // W = 100: a column is 4.347... pixels.
        const ChassisView::Drawing d =
            ChassisView::drawing(QSize(100, 101), {board(3, "H801MPWE", true)});
        // 100 / 23 ≈ 4.35 per column. The third line is at 3 · 4.35 ≈ 13.04, truncated to 13. Slot
        // 3 runs from 4 · 4.35 ≈ 17.4 (17, plus one pixel) to 5 · 4.35 ≈ 21.7, truncated to 21.
        QCOMPARE(d.lines.at(2), QLine(13, 10, 13, 76));
        QCOMPARE(d.boards.at(0), QRect(QPoint(18, 10), QPoint(21, 75)));
        QVERIFY(textAt(d, QPoint(27, 38)));
    }

    void slotsPastTwentyLieInsideTheFrame()
    {
        // The power boards in 21 and 22: 25 columns of 20 pixels in W = 500.
        const ChassisView::Drawing d = ChassisView::drawing(
            QSize(500, 300), {board(0, "H807GPBH", true), board(21, "H801PRTE", true),
                              board(22, "H801PRTE", false)});
        // With slots 21 and 22 present, 25 columns share the 500 pixels. The frame runs from x 20
        // to 480, and slot 22's rectangle ends exactly on its right edge.
        const QRect frame(QPoint(20, 8), QPoint(480, 275));
        QCOMPARE(d.lines.last(), QLine(20, 275, 480, 275));
        QCOMPARE(d.boards.size(), 3);
        for (const QRect &r : d.boards)
            QVERIFY2(frame.contains(r), qPrintable(QString::number(r.right())));
        QCOMPARE(d.boards.at(2), QRect(QPoint(461, 10), QPoint(480, 274)));
        QCOMPARE(textAt(d, QPoint(22 * 20 + 15, 275))->text, QStringLiteral("21"));
        QCOMPARE(textAt(d, QPoint(23 * 20 + 15, 275))->text, QStringLiteral("22"));
        QCOMPARE(textAt(d, QPoint(470, 138))->colour, QColor(255, 0, 0));
        // A slot number no frame has is not drawn and does not squeeze the rest.
        const ChassisView::Drawing odd = ChassisView::drawing(
            QSize(460, 300), {board(0, "H807GPBH", true), board(900, "H80X", true)});
        // Only the board count is checked here: slot 900 draws nothing, and slot 0 is still drawn.
        QCOMPARE(odd.boards.size(), 1);
    }

    // At 460 pixels, slot 5 spans x 121 to 140: pixel 121 is the red outline and pixel 130 is the
    // fill. At 920 pixels, each column is 40 wide, so slot 5 moves to 241–280 (x 260 is fill) and
    // x 130 falls in the empty slot 2.
    void redrawsOnResize()
    {
        ChassisView view;
        view.setBoards({board(0, "H807GPBH", true), board(5, "H801MPWE", true)});
        view.resize(460, 300);
        QImage before = view.grab().toImage();
        QCOMPARE(QColor(before.pixel(130, 60)), ChassisView::boardFill());
        QCOMPARE(QColor(before.pixel(121, 60)), QColor(255, 0, 0)); // the red outline
        view.resize(920, 300);
        QImage after = view.grab().toImage();
        QVERIFY(QColor(after.pixel(130, 60)) != ChassisView::boardFill());
        QCOMPARE(QColor(after.pixel(260, 60)), ChassisView::boardFill());
    }
};

QTEST_MAIN(TestChassisView)
#include "tst_chassisview.moc"
