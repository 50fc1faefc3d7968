#include "ui/ChassisView.h"

#include <QPainter>

#include <algorithm>

namespace olt::ui {

namespace {

// No frame of this family has more slots; a garbled slot number is not drawn
// rather than squeezing every other board.
constexpr int kMaxSlot = 39;

int px(double v)
{
    return int(v); // fractions are truncated, as the panel takes whole pixels
}

QRect boardRect(double col, int s, double h)
{
    return QRect(QPoint(px(col * (s + 1) + 1), 10), QPoint(px(col * (s + 2)), px(h - 26)));
}

} // namespace

ChassisView::ChassisView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("chassisView"));
    setAutoFillBackground(true);
    setMinimumSize(230, 120);
}

const QColor &ChassisView::boardFill()
{
    static const QColor fill(128, 160, 128);
    return fill;
}

void ChassisView::setBoards(const QList<replies::BoardRow> &boards)
{
    m_boards = boards;
    update();
}

ChassisView::Drawing ChassisView::drawing(QSize size, const QList<replies::BoardRow> &boards)
{
    Drawing d;
    // Slots 0-20 in 23 columns (a margin column each side); a frame that
    // reports slots past 20 (the power boards in 21 and 22) gets as many more
    // columns, so every board lies inside the drawn frame.
    int slots = 21;
    for (const replies::BoardRow &board : boards) {
        if (board.slot <= kMaxSlot)
            slots = std::max(slots, board.slot + 1);
    }
    const double w = size.width();
    const double h = size.height();
    const double col = w / (slots + 2);
    const QColor black(0, 0, 0);
    const QColor red(255, 0, 0);

    for (int i = 1; i <= slots + 1; ++i) {
        d.lines.append(QLine(px(col * i), 10, px(col * i), px(h - 25)));
        if (i <= slots)
            d.texts.append({QPoint(px(col * i + 15), px(h - 25)), QString::number(i - 1), black});
    }
    for (double y : {8.0, h / 2, h - 25})
        d.lines.append(QLine(px(col), px(y), px(col * (slots + 1)), px(y)));

    bool slotZero = false;
    for (const replies::BoardRow &board : boards) {
        if (board.slotText == QLatin1String("0"))
            slotZero = true;
        if (board.slot < 0 || board.slot > kMaxSlot)
            continue; // no slot number, or none a frame has: nowhere to draw it
        QString label = board.name.left(4) + QLatin1Char('\n') + board.name.mid(4);
        label += board.normal ? QStringLiteral("\n\n正常") : QStringLiteral("\n\n异常");
        d.boards.append(boardRect(col, board.slot, h));
        d.texts.append({QPoint(px(col * (board.slot + 1) + 10), px(h / 2 - 12)), label,
                        board.normal ? black : red});
    }
    if (!slotZero) {
        d.boards.append(boardRect(col, 0, h));
        d.texts.append({QPoint(px(col + 10), px(h / 8 - 5)), QStringLiteral("PRTE"), black});
        d.texts.append({QPoint(px(col + 10), px(3 * h / 8 - 5)), QStringLiteral("PRTE"), black});
        d.texts.append({QPoint(px(col + 10), px(5 * h / 8)), QStringLiteral("GPIO"), black});
    }
    return d;
}

void ChassisView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    const Drawing d = drawing(size(), m_boards);

    painter.setPen(Qt::black);
    painter.drawLines(d.lines);
    painter.setPen(QColor(255, 0, 0));
    painter.setBrush(boardFill());
    for (const QRect &r : d.boards)
        painter.drawRect(r.x(), r.y(), r.width() - 1, r.height() - 1);
    painter.setBrush(Qt::NoBrush);
    for (const Text &t : d.texts) {
        painter.setPen(t.colour);
        painter.drawText(QRect(t.at, QSize(1000, 1000)), Qt::AlignLeft | Qt::AlignTop, t.text);
    }
}

} // namespace olt::ui
