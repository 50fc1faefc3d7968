/*
 * Paints a read-only, non-wrapping console on a scroll area, taking the text, line starts and line
 * ends from base::ConsoleText. Every change (append, clear, keepTail) bumps m_revision and goes
 * through scheduleRefresh, which limits refreshes to one per kRefreshMs. Each refresh recomputes
 * the scroll ranges and pins the view to the last line. A selection is two character offsets,
 * m_anchor and m_cursor, both -1 when there is none; the mouse handlers set them through
 * positionAt, and paintEvent draws the band. The horizontal range grows to the widest line painted
 * so far.
 */
#include "ui/ConsoleView.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace olt::ui {

namespace {

// Pixels of padding left of every line, and counted on both sides of the horizontal scroll width.
constexpr int kMargin = 4;

} // namespace

ConsoleView::ConsoleView(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    // The timer is single-shot, so a burst arms it once and scheduleRefresh only restarts it when
    // it is idle.
    m_refresh.setSingleShot(true);
    connect(&m_refresh, &QTimer::timeout, this, &ConsoleView::refresh);
}

void ConsoleView::append(QStringView text)
{
    // A false return from ConsoleText::append leaves the revision and the view as they were.
    if (!m_text.append(text))
        return;
    ++m_revision;
    scheduleRefresh();
}

void ConsoleView::clear()
{
    m_text.clear();
    // Forgetting the widest painted width lets the horizontal range shrink back to the new text.
    m_widestPainted = 0;
    m_anchor = m_cursor = -1;
    ++m_revision;
    scheduleRefresh();
}

void ConsoleView::keepTail(qsizetype maxChars)
{
    const qsizetype cut = m_text.keepTail(maxChars);
    if (cut == 0)
        return;
    // Offsets move down by the number of characters cut from the front. Example: anchor 10, cursor
    // 50, cut 30 gives -20 and 20, clamped to 0 and 20, so the surviving part stays selected. When
    // both fall below zero, the selection lay wholly in dropped text and is cleared; a missing
    // selection (-1) also ends up here.
    m_anchor = m_anchor - cut;
    m_cursor = m_cursor - cut;
    if (m_anchor < 0 && m_cursor < 0)
        m_anchor = m_cursor = -1;
    else {
        m_anchor = qMax<qsizetype>(0, m_anchor);
        m_cursor = qMax<qsizetype>(0, m_cursor);
    }
    ++m_revision;
    scheduleRefresh();
}

QString ConsoleView::selectedText() const
{
    // With no selection, or an empty one left by a click without a drag, the result is empty.
    if (m_anchor < 0 || m_anchor == m_cursor)
        return QString();
    const qsizetype from = qMin(m_anchor, m_cursor);
    return m_text.mid(from, qMax(m_anchor, m_cursor) - from);
}

void ConsoleView::selectAll()
{
    m_anchor = 0;
    // Selections are half-open [from, to), so a cursor at size() covers the last character.
    m_cursor = m_text.size();
    viewport()->update();
}

void ConsoleView::copy() const
{
    const QString selected = selectedText();
    // An empty selection leaves the clipboard unchanged.
    if (!selected.isEmpty())
        QApplication::clipboard()->setText(selected);
}

void ConsoleView::scheduleRefresh()
{
    // The first change after a quiet spell shows on the next turn of the
    // event loop, later ones of a burst together at the interval's end.
    if (m_refresh.isActive())
        return;
    // Example with kRefreshMs 30: a change 10 ms after the last refresh waits 20 ms. A change 50
    // ms after it, or before any refresh, waits 0 ms.
    const qint64 since = m_sinceRefresh.isValid() ? m_sinceRefresh.elapsed() : kRefreshMs;
    m_refresh.start(int(qMax<qint64>(0, kRefreshMs - since)));
}

void ConsoleView::refresh()
{
    // Restarted here so that scheduleRefresh measures the delay from the last state actually
    // shown.
    m_sinceRefresh.start();
    updateScrollRanges();
    // The end stays in view, as on a terminal.
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    viewport()->update();
}

void ConsoleView::updateScrollRanges()
{
    // The vertical scroll bar counts lines, and its value is the first visible line. Example: 100
    // lines with 20 in view gives the range 0 to 80.
    const int visible = qMax(1, viewport()->height() / lineHeight());
    QScrollBar *vertical = verticalScrollBar();
    vertical->setPageStep(visible);
    vertical->setSingleStep(1);
    vertical->setRange(0, qMax(0, lineCount() - visible));

    const QFontMetricsF metrics(font());
    const qreal longest = metrics.horizontalAdvance(m_text.line(m_text.longestLine()));
    // Takes the larger of that line's width and the widest line painted so far, then adds the
    // margin on both sides.
    const int width = int(qMax(longest, m_widestPainted)) + 2 * kMargin;
    QScrollBar *horizontal = horizontalScrollBar();
    horizontal->setPageStep(viewport()->width());
    horizontal->setSingleStep(int(metrics.averageCharWidth()) * 2);
    horizontal->setRange(0, qMax(0, width - viewport()->width()));
}

int ConsoleView::lineHeight() const
{
    // The floor of 1 keeps the divisions by it in updateScrollRanges and positionAt from dividing
    // by zero.
    return qMax(1, fontMetrics().lineSpacing());
}

qreal ConsoleView::xOf(int lineIndex, qsizetype position) const
{
    const qsizetype start = m_text.lineStart(lineIndex);
    const qsizetype column = position - start;
    // A position at or before the line start sits on the left margin.
    if (column <= 0)
        return kMargin;
    return kMargin + QFontMetricsF(font()).horizontalAdvance(m_text.mid(start, column));
}

qsizetype ConsoleView::positionAt(QPoint point) const
{
    // Points above or below the text clamp to the first or last line.
    const int index =
        qBound(0, verticalScrollBar()->value() + point.y() / lineHeight(), lineCount() - 1);
    const qreal x = point.x() + horizontalScrollBar()->value();
    const qsizetype start = m_text.lineStart(index);
    // The first column whose left half lies beyond x.
    qsizetype low = 0;
    qsizetype high = m_text.lineEnd(index) - start;
    // Binary search over columns 0 to the line length for the last column whose preceding
    // character's midpoint is at or left of x. Example: the first character spans 4 to 12 px, so
    // its midpoint is 8; x = 10 gives column 1, and x = 6 gives column 0.
    while (low < high) {
        // Rounding up makes mid exceed low, so low = mid always moves and the loop ends even when
        // high is low + 1.
        const qsizetype mid = (low + high + 1) / 2;
        const qreal left = xOf(index, start + mid - 1);
        const qreal right = xOf(index, start + mid);
        if ((left + right) / 2 <= x)
            low = mid;
        else
            high = mid - 1;
    }
    return start + low;
}

void ConsoleView::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    painter.setFont(font());
    const QFontMetricsF metrics(font());
    const int height = lineHeight();
    const int first = verticalScrollBar()->value();
    const qreal shift = -horizontalScrollBar()->value();
    // The selection as half-open [selFrom, selTo), or -1 for both when there is none.
    const qsizetype selFrom = m_anchor < 0 ? -1 : qMin(m_anchor, m_cursor);
    const qsizetype selTo = m_anchor < 0 ? -1 : qMax(m_anchor, m_cursor);
    const QPalette &colors = palette();
    qreal widest = m_widestPainted;
    // Only the lines from the first visible one down to the viewport's bottom are laid out and
    // drawn.
    for (int i = first, y = 0; i < lineCount() && y < viewport()->height(); ++i, y += height) {
        const QString text = line(i);
        const QPointF origin(kMargin + shift, y + metrics.ascent());
        painter.setPen(colors.color(QPalette::Text));
        painter.drawText(origin, text);
        widest = qMax(widest, metrics.horizontalAdvance(text));
        const qsizetype start = m_text.lineStart(i);
        const qsizetype end = m_text.lineEnd(i);
        // The line break counts as selected when the selection goes past it.
        if (selFrom < selTo && selFrom <= end && selTo > start) {
            const qreal left = xOf(i, qMax(selFrom, start)) + shift;
            qreal right = xOf(i, qMin(selTo, end)) + shift;
            if (selTo > end)
                right += metrics.averageCharWidth();
            const QRectF band(left, y, right - left, height);
            painter.save();
            // The text is drawn a second time in the highlight colour, clipped to the band, so
            // only the selected glyphs change colour; save and restore keep that clip and pen from
            // reaching the next line.
            painter.setClipRect(band);
            painter.fillRect(band, colors.brush(QPalette::Highlight));
            painter.setPen(colors.color(QPalette::HighlightedText));
            painter.drawText(origin, text);
            painter.restore();
        }
    }
    // m_widestPainted only grows, until a clear or a font change resets it. The range update is
    // queued rather than called here, so the scroll bars change outside the paint.
    if (widest > m_widestPainted) {
        m_widestPainted = widest;
        QMetaObject::invokeMethod(this, &ConsoleView::updateScrollRanges, Qt::QueuedConnection);
    }
}

void ConsoleView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // A resize keeps the end in view only if the view was already there; otherwise the same first
    // line stays on top.
    const bool atEnd = verticalScrollBar()->value() == verticalScrollBar()->maximum();
    updateScrollRanges();
    if (atEnd)
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void ConsoleView::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // Widths measured in the old font no longer apply, so they are dropped before the ranges
        // are rebuilt.
        m_widestPainted = 0;
        refresh();
    }
}

void ConsoleView::keyPressEvent(QKeyEvent *event)
{
    if (event == QKeySequence::Copy) {
        copy();
    } else if (event == QKeySequence::SelectAll) {
        selectAll();
    } else if (event == QKeySequence::MoveToStartOfDocument) {
        verticalScrollBar()->setValue(0);
    } else if (event == QKeySequence::MoveToEndOfDocument) {
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    } else {
        // Any other key, arrows and page keys included, gets the scroll area's default handling.
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

void ConsoleView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    const qsizetype at = positionAt(event->position().toPoint());
    // Shift-click extends the selection from its existing anchor; without one, a new selection
    // starts at the click.
    if (!(event->modifiers() & Qt::ShiftModifier) || m_anchor < 0)
        m_anchor = at;
    m_cursor = at;
    m_selecting = true;
    viewport()->update();
}

void ConsoleView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_selecting)
        return;
    const QPoint point = event->position().toPoint();
    // Dragging past an edge scrolls that way.
    if (point.y() < 0)
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (point.y() > viewport()->height())
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    m_cursor = positionAt(point);
    viewport()->update();
}

void ConsoleView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_selecting)
        return;
    m_selecting = false;
    const QString selected = selectedText();
    // Where the platform has a selection clipboard, a finished drag selection is also placed
    // there.
    if (!selected.isEmpty() && QApplication::clipboard()->supportsSelection())
        QApplication::clipboard()->setText(selected, QClipboard::Selection);
}

void ConsoleView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // An empty console offers no word to select.
    if (event->button() != Qt::LeftButton || m_text.size() == 0)
        return;
    // The word under the pointer: the run of non-blank characters.
    const qsizetype under = positionAt(event->position().toPoint());
    auto blank = [this](qsizetype i) {
        // Positions outside the text count as blank, so both scans stop at the text's ends.
        // Example: in "ab cd", a double click at 4 gives from 3 and to 5, which selects "cd". A
        // click on the blank at 2 selects "ab", the run just before it.
        return i < 0 || i >= m_text.size() || m_text.at(i).isSpace();
    };
    qsizetype from = under;
    while (!blank(from - 1))
        --from;
    qsizetype to = under;
    while (!blank(to))
        ++to;
    m_anchor = from;
    m_cursor = to;
    // Clearing m_selecting keeps a following mouse move from changing the word selection.
    m_selecting = false;
    viewport()->update();
}

void ConsoleView::contextMenuEvent(QContextMenuEvent *event)
{
    // The entries and texts a read-only text pane offers.
    QMenu menu(this);
    // The texts are looked up in the QWidgetTextControl translation context, so the entries read
    // as Qt's own text widgets translate them.
    QAction *copyAction = menu.addAction(
        QCoreApplication::translate("QWidgetTextControl", "&Copy") + QLatin1Char('\t') +
            QKeySequence(QKeySequence::Copy).toString(QKeySequence::NativeText),
        this, &ConsoleView::copy);
    copyAction->setEnabled(!selectedText().isEmpty());
    menu.addSeparator();
    QAction *all = menu.addAction(
        QCoreApplication::translate("QWidgetTextControl", "Select All") + QLatin1Char('\t') +
            QKeySequence(QKeySequence::SelectAll).toString(QKeySequence::NativeText),
        this, &ConsoleView::selectAll);
    all->setEnabled(m_text.size() > 0);
    menu.exec(event->globalPos());
}

void ConsoleView::scrollContentsBy(int, int)
{
    // Painting reads the scroll bar values directly, so a scroll only needs a full repaint, not
    // moved pixels.
    viewport()->update();
}

} // namespace olt::ui
