/*
 * Checks two things of OpticalHistoryChart: xPositions spreads a list of timed points over a given
 * width, and a chart given readings through setReadings paints text in its bottom strip where an
 * empty one paints none. The first test is data-driven: each row is a list of minutes after one
 * start time and the x values expected for a width of 100. The second compares two grabs of the
 * same widget.
 */
#include "ui/OpticalChart.h"

#include <QtTest>

using olt::ui::OpticalHistoryChart;
using Point = OpticalHistoryChart::Point;

class TestOpticalChart : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Readings stand where their time puts them; without times, evenly.
    void readingsArePlacedByTheirTime_data()
    {
        QTest::addColumn<QList<int>>("minutes"); // -1: no time
        QTest::addColumn<QList<double>>("xs");
        QTest::newRow("even ticks") << QList<int>{0, 10, 20} << QList<double>{0, 50, 100};
        // Placement follows elapsed time: 10 of 40 minutes on a width of 100 gives 25.
        QTest::newRow("a skipped tick") << QList<int>{0, 10, 40} << QList<double>{0, 25, 100};
        QTest::newRow("one reading") << QList<int>{5} << QList<double>{0};
        // An untimed reading is written as -1 and turned into a null QDateTime; here it is
        // expected midway, at 50.
        QTest::newRow("a reading without time")
            << QList<int>{0, -1, 40} << QList<double>{0, 50, 100};
        QTest::newRow("all at one time") << QList<int>{7, 7} << QList<double>{0, 100};
    }
    void readingsArePlacedByTheirTime()
    {
        QFETCH(QList<int>, minutes);
        QFETCH(QList<double>, xs);
        const QDateTime start(QDate(2026, 12, 14), QTime(8, 0));
        QList<Point> points;
        for (int m : minutes)
            points << Point{-20.0, -22.0, m < 0 ? QDateTime() : start.addSecs(m * 60)};
        QCOMPARE(OpticalHistoryChart::xPositions(points, 100), xs);
    }

    // The time of the readings is written under the chart.
    void theTimeAxisIsDrawn()
    {
        OpticalHistoryChart chart;
        chart.resize(400, 200);
        const QDateTime start(QDate(2026, 12, 14), QTime(8, 0));
        const QImage empty = chart.grab().toImage();
        chart.setReadings(QStringLiteral("0/1/3 ONT 5 接收光功率（蓝：ONT，紫：OLT）"),
                          {Point{-20.0, -22.0, start}, Point{-21.0, -22.5, start.addSecs(600)}},
                          {});
        const QImage drawn = chart.grab().toImage();
        // Something is written below the plot where the empty chart has nothing.
        const auto inked = [](const QImage &image, int top) {
            int n = 0;
            for (int y = top; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    n += QColor(image.pixel(x, y)).lightness() < 128 ? 1 : 0;
            return n;
        };
        // Only the bottom 18 pixel rows are counted, and a pixel counts as ink when its lightness
        // is under 128.
        const int axis = chart.height() - 18;
        QVERIFY(inked(drawn, axis) > inked(empty, axis));
    }
};

QTEST_MAIN(TestOpticalChart)
#include "tst_opticalchart.moc"
