#pragma once

#include "replies/OpticalStates.h"

#include <QColor>
#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>

#include <optional>

namespace olt::ui {

// One bar per ONT at its received power, coloured by state, with the
// threshold lines across. The geometry is computed from the current size at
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

    QList<Bar> m_bars;
    replies::OpticalLimits m_limits{};
};

// The readings of one ONT over time: received power lines and the thresholds.
class OpticalHistoryChart : public QWidget
{
    Q_OBJECT
public:
    struct Point
    {
        std::optional<double> rx;
        std::optional<double> oltRx;
    };

    explicit OpticalHistoryChart(QWidget *parent = nullptr);

    void setReadings(const QString &title, const QList<Point> &points,
                     const replies::OpticalLimits &limits);
    const QList<Point> &points() const { return m_points; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_title;
    QList<Point> m_points;
    replies::OpticalLimits m_limits{};
};

} // namespace olt::ui
