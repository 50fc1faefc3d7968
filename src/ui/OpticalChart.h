#pragma once

#include "replies/OpticalStates.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>

#include <optional>

namespace olt::ui {

// One bar per ONT at its received power, coloured by state, with the
// threshold lines across; the ports of a whole board's read stand apart, each
// named where it begins. The geometry is computed from the current size at
// every paint, so a resize redraws to scale; with many ONTs the bars thin out
// and only every few ONT numbers are written.
class OpticalChart : public QWidget
{
    Q_OBJECT
public:
    struct Bar
    {
        QString label;   // the ONT number
        QString toolTip; // the ONT's row
        std::optional<double> power;
        replies::OpticalState state = replies::OpticalState::NoReading;
        QString group; // the port: where it changes, a gap and the port's label
    };

    explicit OpticalChart(QWidget *parent = nullptr);

    void setBars(const QList<Bar> &bars, const replies::OpticalLimits &limits);
    const QList<Bar> &bars() const { return m_bars; }

    // The bar's rectangle at the current size (its full column for a bar
    // without a reading), and the bar under a point, or -1.
    QRect barRect(int index) const;
    int barAt(QPoint point) const;

    static QColor stateColour(replies::OpticalState state);

Q_SIGNALS:
    void barClicked(int index);

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QRect plotArea() const;
    int yOf(double dbm) const;
    // Columns across the plot: one per bar, one more before each new port.
    int columns() const;

    QList<Bar> m_bars;
    QList<int> m_columnOf; // each bar's column
    replies::OpticalLimits m_limits{};
};

// The readings of one ONT over time: received power lines and the thresholds,
// each reading placed and labelled by its time.
class OpticalHistoryChart : public QWidget
{
    Q_OBJECT
public:
    struct Point
    {
        std::optional<double> rx;
        std::optional<double> oltRx;
        QDateTime at; // when it was read: the time axis
    };

    explicit OpticalHistoryChart(QWidget *parent = nullptr);

    void setReadings(const QString &title, const QList<Point> &points,
                     const replies::OpticalLimits &limits);
    const QList<Point> &points() const { return m_points; }
    const QString &title() const { return m_title; }

    // Where each reading goes across `width` pixels (from 0): by its time
    // when every reading has one, else evenly.
    static QList<double> xPositions(const QList<Point> &points, double width);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_title;
    QList<Point> m_points;
    replies::OpticalLimits m_limits{};
};

} // namespace olt::ui
