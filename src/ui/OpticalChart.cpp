/*
 * Two painted widgets for optical power in dBm: a bar chart of many ONTs and a line chart of one
 * ONT over time. Both use the same fixed scale from -35 to 0 dBm, clamp values outside it to the
 * edges, and draw the same grid and dashed limit lines. setBars and setReadings only store the
 * data and request a repaint; every paint recomputes geometry from the current size. setBars also
 * gives each bar a column, which barRect, barAt, the tooltip and clicks all read.
 */
#include "ui/OpticalChart.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <algorithm>

namespace olt::ui {

namespace {

// The power scale, dBm: below the weakest light a class B+ link can carry up
// to above overload.
constexpr double kBottom = -35.0;
constexpr double kTop = 0.0;
// Pixels kept left of the plot for the scale numbers, which are right-aligned in its first kLeft -
// 4 pixels.
constexpr int kLeft = 44;
constexpr int kMargin = 8;
// Height kept under the plot for the ONT numbers or the time labels.
constexpr int kBottomLabels = 18;

double clamp(double v)
{
    return std::clamp(v, kBottom, kTop);
}

int yIn(const QRect &area, double dbm)
{
    // Linear from kTop at the area's top to kBottom at its foot: with a height of 140, -10 dBm
    // lies 10/35 of the way down, at top + 40.
    return area.top() + int((kTop - clamp(dbm)) / (kTop - kBottom) * area.height());
}

void drawScale(QPainter &p, const QRect &area)
{
    p.setPen(QColor(200, 200, 200));
    // One grid line every 5 dBm, eight in all from 0 down to -35; all lines are drawn before any
    // number so the numbers sit over them.
    for (int v = int(kTop); v >= int(kBottom); v -= 5) {
        const int y = yIn(area, v);
        p.drawLine(area.left(), y, area.right(), y);
    }
    p.setPen(Qt::black);
    for (int v = int(kTop); v >= int(kBottom); v -= 5) {
        const int y = yIn(area, v);
        p.drawText(QRect(0, y - 8, kLeft - 4, 16), Qt::AlignRight | Qt::AlignVCenter,
                   QString::number(v));
    }
    p.drawLine(area.bottomLeft(), area.topLeft());
}

// The limits as dashed lines, drawn over the bars.
void drawLimits(QPainter &p, const QRect &area, const replies::OpticalLimits &limits)
{
    const struct
    {
        double at;
        QColor colour;
    } lines[] = {{limits.lowAlarm, OpticalChart::stateColour(replies::OpticalState::TooLow)},
                 {limits.lowWarning, OpticalChart::stateColour(replies::OpticalState::Low)},
                 {limits.highAlarm, OpticalChart::stateColour(replies::OpticalState::TooHigh)}};
    // Each limit goes through yIn, so a limit outside the scale is drawn on the top or bottom
    // edge.
    for (const auto &line : lines) {
        p.setPen(QPen(line.colour, 1, Qt::DashLine));
        const int y = yIn(area, line.at);
        p.drawLine(area.left(), y, area.right(), y);
    }
}

} // namespace

OpticalChart::OpticalChart(QWidget *parent)
    : QWidget(parent)
{
    setMinimumHeight(160);
    setMouseTracking(true);
}

QColor OpticalChart::stateColour(replies::OpticalState state)
{
    // TooLow and TooHigh share red; NoReading and any unlisted value fall through to grey.
    switch (state) {
    case replies::OpticalState::TooLow:
    case replies::OpticalState::TooHigh:
        return QColor(0xd3, 0x2f, 0x2f);
    case replies::OpticalState::Low:
        return QColor(0xef, 0x8a, 0x17);
    case replies::OpticalState::Normal:
        return QColor(0x38, 0x8e, 0x3c);
    case replies::OpticalState::NoReading:
        break;
    }
    return QColor(0x9e, 0x9e, 0x9e);
}

void OpticalChart::setBars(const QList<Bar> &bars, const replies::OpticalLimits &limits)
{
    m_bars = bars;
    m_limits = limits;
    // Rebuilt from scratch so there is one entry per bar in strictly rising order, which barAt's
    // binary search depends on.
    m_columnOf.clear();
    int column = 0;
    // Example: groups A, A, B give columns 0, 1, 3, leaving column 2 empty as the gap; columns()
    // is then 4.
    for (int i = 0; i < m_bars.size(); ++i) {
        if (i > 0 && m_bars.at(i).group != m_bars.at(i - 1).group)
            ++column; // the gap before a new port
        m_columnOf.append(column++);
    }
    update();
}

int OpticalChart::columns() const
{
    // The last bar's column plus one, or zero with no bars; barRect returns before dividing by it
    // when there are no bars, and paintEvent and barAt guard the empty case.
    return m_columnOf.isEmpty() ? 0 : m_columnOf.last() + 1;
}

QRect OpticalChart::plotArea() const
{
    // At least 1 by 1, so a tiny widget still divides by a non-zero size.
    return QRect(kLeft, kMargin, std::max(1, width() - kLeft - kMargin),
                 std::max(1, height() - kMargin - kBottomLabels));
}

int OpticalChart::yOf(double dbm) const
{
    return yIn(plotArea(), dbm);
}

QRect OpticalChart::barRect(int index) const
{
    if (index < 0 || index >= m_bars.size())
        return {};
    const QRect area = plotArea();
    // Example: a 400-pixel area with four columns gives a step of 100, so column 3 spans 300 to
    // 400 and, being wider than 4, is drawn 99 wide.
    const double step = double(area.width()) / double(columns());
    const int column = m_columnOf.at(index);
    const int left = area.left() + int(column * step);
    // Each edge is computed from its own column number, so rounding neither leaves nor overlaps
    // pixels between neighbours.
    const int right = area.left() + int((column + 1) * step);
    // A gap between bars while they are wide enough to show one.
    const int gap = right - left >= 4 ? 1 : 0;
    const int w = std::max(1, right - left - gap);
    const Bar &bar = m_bars.at(index);
    if (!bar.power)
        return QRect(left, area.top(), w, area.height());
    const int top = yOf(*bar.power);
    // The height is at least 1, so a reading at or below -35 dBm still has a rectangle.
    return QRect(left, top, w, std::max(1, area.bottom() - top));
}

int OpticalChart::barAt(QPoint point) const
{
    const QRect area = plotArea();
    if (m_bars.isEmpty() || point.x() < area.left() || point.x() > area.right())
        return -1;
    // Inverts barRect's step: in the same 400-pixel area with four columns, an x offset of 250
    // falls in column 2.
    const int column = int(double(point.x() - area.left()) * columns() / area.width());
    // A gap between ports is no bar.
    const auto at = std::lower_bound(m_columnOf.begin(), m_columnOf.end(), column);
    // A bar is found only when one has exactly that column; with groups A, A, B, column 2 is the
    // gap and the result is -1.
    return at != m_columnOf.end() && *at == column ? int(at - m_columnOf.begin()) : -1;
}

bool OpticalChart::event(QEvent *event)
{
    // Handled here and reported as consumed, so QWidget's own tooltip handling does not run as
    // well; away from any bar the tooltip is hidden.
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const int index = barAt(help->pos());
        if (index >= 0)
            QToolTip::showText(help->globalPos(), m_bars.at(index).toolTip, this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

void OpticalChart::mousePressEvent(QMouseEvent *event)
{
    const int index = barAt(event->position().toPoint());
    if (index >= 0)
        Q_EMIT barClicked(index);
    // Passed on to QWidget after the signal, so default press handling still happens.
    QWidget::mousePressEvent(event);
}

void OpticalChart::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Base));
    const QRect area = plotArea();
    drawScale(p, area);
    const QFontMetrics metrics(font());
    // Labels at least a label's width apart.
    const int labelWidth = metrics.horizontalAdvance(QStringLiteral("000")) + 4;
    const double step = m_bars.isEmpty() ? 1.0 : double(area.width()) / double(columns());
    // How many bars apart the numbers are: a 24-pixel label with a 5-pixel step gives 24 / 5 + 1 =
    // 5, so every fifth bar; once a step reaches 24, every bar.
    const int every = std::max(1, int(labelWidth / std::max(1.0, step)) + 1);
    // There are more columns than bars only when setBars inserted a gap, so a single port's chart
    // draws no port lines or names.
    const bool ports = columns() > m_bars.size();
    // Right edge of the last port name written; -1 lets the first name through.
    int portLabelEnd = -1;
    for (int i = 0; i < m_bars.size(); ++i) {
        const Bar &bar = m_bars.at(i);
        const QRect r = barRect(i);
        if (ports && (i == 0 || bar.group != m_bars.at(i - 1).group)) {
            // Where a port begins: a line through the gap, and its name.
            const int x = r.left() - std::max(1, int(step / 2));
            p.setPen(QPen(QColor(120, 120, 120), 1, Qt::DotLine));
            // For the first bar there is no gap column, so its line lies half a step left of the
            // plot.
            p.drawLine(x, area.top(), x, area.bottom());
            // A port too narrow for its name keeps the line only.
            if (x + 2 > portLabelEnd) {
                const int w = metrics.horizontalAdvance(bar.group) + 4;
                p.setPen(Qt::black);
                p.drawText(QRect(x + 2, area.top(), w, metrics.height()),
                           Qt::AlignLeft | Qt::AlignTop, bar.group);
                portLabelEnd = x + 2 + w;
            }
        }
        if (bar.power) {
            p.fillRect(r, stateColour(bar.state));
        } else {
            // No reading: a grey mark at the foot of its column.
            p.fillRect(QRect(r.left(), area.bottom() - 3, r.width(), 3), stateColour(bar.state));
        }
        // Numbering counts bar indices from 0, not columns, so port gaps do not shift which bars
        // are labelled.
        if (i % every == 0) {
            p.setPen(Qt::black);
            p.drawText(QRect(r.center().x() - labelWidth / 2, area.bottom() + 2, labelWidth,
                             kBottomLabels - 2),
                       Qt::AlignHCenter | Qt::AlignTop, bar.label);
        }
    }
    // Drawn last so the dashed limits stay visible over the bars.
    drawLimits(p, area, m_limits);
}

OpticalHistoryChart::OpticalHistoryChart(QWidget *parent)
    : QWidget(parent)
{
    setMinimumHeight(110);
}

void OpticalHistoryChart::setReadings(const QString &title, const QList<Point> &points,
                                      const replies::OpticalLimits &limits)
{
    m_title = title;
    m_points = points;
    m_limits = limits;
    update();
}

QList<double> OpticalHistoryChart::xPositions(const QList<Point> &points, double width)
{
    QList<double> xs;
    // Placement is by time only with two or more readings, every one timed, and the last later
    // than the first; otherwise the span would be zero or negative.
    const bool timed =
        points.size() > 1 &&
        std::all_of(points.begin(), points.end(), [](const Point &p) { return p.at.isValid(); }) &&
        points.last().at > points.first().at;
    const double span = timed ? double(points.first().at.msecsTo(points.last().at)) : 0.0;
    // Evenly spaced case: three readings across 300 pixels go to 0, 150 and 300, and a lone
    // reading goes to 0.
    for (int i = 0; i < points.size(); ++i) {
        // Example: readings at 0, 30 and 60 minutes across 300 pixels go to 0, 150 and 300; a
        // reading outside the first-to-last span is clamped to an end.
        if (timed)
            xs << std::clamp(double(points.first().at.msecsTo(points.at(i).at)) / span, 0.0, 1.0) *
                      width;
        else
            xs << (points.size() > 1 ? i * width / double(points.size() - 1) : 0.0);
    }
    return xs;
}

void OpticalHistoryChart::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Base));
    const QFontMetrics metrics(font());
    const int titleHeight = metrics.height() + 2;
    // Room for the title above and the time axis below.
    const QRect area(kLeft, kMargin + titleHeight, std::max(1, width() - kLeft - kMargin),
                     std::max(1, height() - 2 * kMargin - titleHeight - kBottomLabels));
    drawScale(p, area);
    p.setPen(Qt::black);
    // A title longer than the chart is shortened, not cut at the edge.
    p.drawText(QRect(4, 2, width() - 8, titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
               metrics.elidedText(m_title, Qt::ElideRight, width() - 8));
    // Limits are drawn before the lines, so the readings lie over them; with no readings, only the
    // scale, title and limits are shown.
    drawLimits(p, area, m_limits);
    if (m_points.isEmpty())
        return;
    const QList<double> xs = xPositions(m_points, area.width());
    // The time axis: the first and last reading, and those between that fit.
    const bool oneDay = m_points.first().at.date() == m_points.last().at.date();
    const QString format = oneDay ? QStringLiteral("HH:mm") : QStringLiteral("MM-dd HH:mm");
    // Sized for the longer format whichever format is used, so label spacing stays the same.
    const int labelWidth = metrics.horizontalAdvance(QStringLiteral("00-00 00:00")) + 8;
    const auto labelLeft = [&](int i) {
        // Centred on the reading's x, then pushed back inside the widget at either edge.
        return std::clamp(area.left() + int(xs.at(i)) - labelWidth / 2, 0, width() - labelWidth);
    };
    // The last label is always drawn at this position, so earlier labels that would reach into it
    // are dropped.
    const int finalLeft = labelLeft(int(m_points.size()) - 1);
    int lastRight = -1;
    for (int i = 0; i < m_points.size(); ++i) {
        // A reading without a time keeps its place on the line but gets no tick or label.
        if (!m_points.at(i).at.isValid())
            continue;
        const int x = area.left() + int(xs.at(i));
        const bool last = i == m_points.size() - 1;
        const int left = labelLeft(i);
        // Example: if the previous label ended at 180, a label starting at 170 overlaps it and is
        // skipped.
        if (!last && (left <= lastRight || left + labelWidth > finalLeft))
            continue;
        p.setPen(QColor(120, 120, 120));
        p.drawLine(x, area.bottom(), x, area.bottom() + 3);
        p.setPen(Qt::black);
        p.drawText(QRect(left, area.bottom() + 3, labelWidth, kBottomLabels - 3),
                   Qt::AlignHCenter | Qt::AlignTop, m_points.at(i).at.toString(format));
        lastRight = left + labelWidth;
    }
    const struct
    {
        // A pointer to the Point member a line reads, so one loop draws both the rx and the oltRx
        // line.
        std::optional<double> Point::*value;
        QColor colour;
    } series[] = {{&Point::rx, QColor(0x19, 0x76, 0xd2)},
                  {&Point::oltRx, QColor(0x7b, 0x1f, 0xa2)}};
    p.setRenderHint(QPainter::Antialiasing);
    for (const auto &s : series) {
        QPainterPath path;
        bool drawing = false;
        for (int i = 0; i < m_points.size(); ++i) {
            const std::optional<double> v = m_points.at(i).*s.value;
            if (!v) {
                drawing = false; // a gap where there was no reading
                continue;
            }
            const QPointF at(area.left() + xs.at(i), yIn(area, *v));
            // The first reading after a gap starts a new subpath instead of joining across the
            // gap.
            if (drawing)
                path.lineTo(at);
            else
                path.moveTo(at);
            drawing = true;
            p.setPen(QPen(s.colour, 1));
            // Each reading also gets a dot of radius 2, so a lone reading between gaps still
            // shows.
            p.drawEllipse(at, 2, 2);
        }
        p.setPen(QPen(s.colour, 2));
        // The path is stroked after the dots, two pixels wide.
        p.drawPath(path);
    }
}

} // namespace olt::ui
