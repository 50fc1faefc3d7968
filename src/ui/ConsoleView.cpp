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

#include <algorithm>

namespace olt::ui {

namespace {

constexpr int kMargin = 4;

} // namespace

ConsoleView::ConsoleView(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    m_refresh.setSingleShot(true);
    connect(&m_refresh, &QTimer::timeout, this, &ConsoleView::refresh);
}

void ConsoleView::append(QStringView text)
{
    const qsizetype from = m_size;
    // CR LF from the wire is one line break; a CR of its own shows nothing.
    for (qsizetype at = 0; at < text.size();) {
        qsizetype cr = text.indexOf(QLatin1Char('\r'), at);
        if (cr < 0)
            cr = text.size();
        appendRun(text.sliced(at, cr - at));
        at = cr + 1;
    }
    if (m_size == from)
        return;
    const int last = int(m_lineStarts.size()) - 1;
    if (lineEnd(last) - m_lineStarts.at(last) >
        lineEnd(m_longestLine) - m_lineStarts.at(m_longestLine))
        m_longestLine = last;
    ++m_revision;
    scheduleRefresh();
}

void ConsoleView::appendRun(QStringView run)
{
    const auto lineLength = [this](int index) { return lineEnd(index) - m_lineStarts.at(index); };
    while (!run.isEmpty()) {
        if (m_blocks.isEmpty() || m_blocks.last().size() == kBlockChars)
            m_blocks.append(Block());
        Block &block = m_blocks.last();
        const QStringView piece = run.first(qMin(run.size(), kBlockChars - block.size()));
        block.append(piece);
        for (qsizetype at = piece.indexOf(QLatin1Char('\n')); at >= 0;
             at = piece.indexOf(QLatin1Char('\n'), at + 1)) {
            const int closed = int(m_lineStarts.size()) - 1;
            m_lineStarts.append(m_size + at + 1);
            if (lineLength(closed) > lineLength(m_longestLine))
                m_longestLine = closed;
        }
        m_size += piece.size();
        run = run.sliced(piece.size());
    }
}

static_assert(ConsoleView::kBlockChars <= 0x10000, "counts within a block fit 16 bits");

ConsoleView::Block::Block()
{
    m_narrow.reserve(kBlockChars);
}

qsizetype ConsoleView::Block::othersBefore(qsizetype i) const
{
    const qsizetype stretch = i / kStretch;
    const char *first = m_narrow.constData() + stretch * kStretch;
    return m_othersAtStretch.at(stretch) + std::count(first, m_narrow.constData() + i, '\0');
}

QChar ConsoleView::Block::at(qsizetype i) const
{
    if (m_wide)
        return m_utf16.at(i);
    if (const char c = m_narrow.at(i))
        return QLatin1Char(c);
    return m_others.at(othersBefore(i));
}

void ConsoleView::Block::append(QStringView piece)
{
    if (m_wide) {
        m_utf16.append(piece);
        return;
    }
    const qsizetype start = m_narrow.size();
    m_narrow.resize(start + piece.size());
    char *out = m_narrow.data() + start;
    for (qsizetype k = 0; k < piece.size(); ++k) {
        if ((start + k) % kStretch == 0)
            m_othersAtStretch.append(quint16(m_others.size()));
        const QChar c = piece[k];
        if (c.unicode() < 0x100 && !c.isNull()) {
            out[k] = char(c.unicode());
            continue;
        }
        out[k] = 0;
        m_others.append(c);
        // Past half the block, a byte and two more for each of them cost
        // more than UTF-16.
        if (m_others.size() > kBlockChars / 2) {
            m_narrow.truncate(start + k + 1);
            widen();
            m_utf16.append(piece.sliced(k + 1));
            return;
        }
    }
}

void ConsoleView::Block::appendTo(QString &out, qsizetype from, qsizetype count) const
{
    if (m_wide) {
        out.append(QStringView(m_utf16).sliced(from, count));
        return;
    }
    const qsizetype base = out.size() - from;
    const char *narrow = m_narrow.constData();
    out.append(QLatin1StringView(narrow + from, count));
    const char *end = narrow + from + count;
    const char *zero = std::find(narrow + from, end, '\0');
    if (zero == end)
        return;
    qsizetype other = othersBefore(zero - narrow);
    QChar *chars = out.data();
    for (; zero != end; zero = std::find(zero + 1, end, '\0'))
        chars[base + (zero - narrow)] = m_others.at(other++);
}

void ConsoleView::Block::widen()
{
    QString text;
    text.reserve(kBlockChars);
    appendTo(text, 0, m_narrow.size());
    m_utf16 = std::move(text);
    m_narrow = QByteArray();
    m_others = QString();
    m_othersAtStretch = {};
    m_wide = true;
}

QString ConsoleView::mid(qsizetype from, qsizetype count) const
{
    QString out;
    out.reserve(count);
    while (count > 0) {
        const Block &block = m_blocks.at(from / kBlockChars);
        const qsizetype offset = from % kBlockChars;
        const qsizetype take = qMin(count, block.size() - offset);
        block.appendTo(out, offset, take);
        from += take;
        count -= take;
    }
    return out;
}

void ConsoleView::clear()
{
    m_blocks.clear();
    m_size = 0;
    m_lineStarts = {0};
    m_longestLine = 0;
    m_widestPainted = 0;
    m_anchor = m_cursor = -1;
    ++m_revision;
    scheduleRefresh();
}

void ConsoleView::keepTail(qsizetype maxChars)
{
    if (characterCount() <= maxChars)
        return;
    // Whole blocks go, at least down to three quarters of the cap.
    const qsizetype blocks = qMin(
        (characterCount() - maxChars / 4 * 3 + kBlockChars - 1) / kBlockChars, m_blocks.size());
    const qsizetype cut = qMin(blocks * kBlockChars, m_size);
    m_blocks.remove(0, blocks);
    m_size -= cut;
    // The line the cut falls in becomes the first, from the cut on.
    const auto kept = std::upper_bound(m_lineStarts.cbegin(), m_lineStarts.cend(), cut);
    QList<qsizetype> starts{0};
    starts.reserve(m_lineStarts.cend() - kept + 1);
    for (auto it = kept; it != m_lineStarts.cend(); ++it)
        starts.append(*it - cut);
    m_lineStarts = std::move(starts);
    m_longestLine = 0;
    for (int i = 1; i < lineCount(); ++i) {
        if (lineEnd(i) - m_lineStarts.at(i) >
            lineEnd(m_longestLine) - m_lineStarts.at(m_longestLine))
            m_longestLine = i;
    }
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

QString ConsoleView::line(int index) const
{
    if (index < 0 || index >= lineCount())
        return QString();
    return mid(m_lineStarts.at(index), lineEnd(index) - m_lineStarts.at(index));
}

QString ConsoleView::selectedText() const
{
    if (m_anchor < 0 || m_anchor == m_cursor)
        return QString();
    const qsizetype from = qMin(m_anchor, m_cursor);
    return mid(from, qMax(m_anchor, m_cursor) - from);
}

void ConsoleView::selectAll()
{
    m_anchor = 0;
    m_cursor = m_size;
    viewport()->update();
}

void ConsoleView::copy() const
{
    const QString selected = selectedText();
    if (!selected.isEmpty())
        QApplication::clipboard()->setText(selected);
}

void ConsoleView::scheduleRefresh()
{
    // The first change after a quiet spell shows on the next turn of the
    // event loop, later ones of a burst together at the interval's end.
    if (m_refresh.isActive())
        return;
    const qint64 since = m_sinceRefresh.isValid() ? m_sinceRefresh.elapsed() : kRefreshMs;
    m_refresh.start(int(qMax<qint64>(0, kRefreshMs - since)));
}

void ConsoleView::refresh()
{
    m_sinceRefresh.start();
    updateScrollRanges();
    // The end stays in view, as on a terminal.
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    viewport()->update();
}

void ConsoleView::updateScrollRanges()
{
    const int visible = qMax(1, viewport()->height() / lineHeight());
    QScrollBar *vertical = verticalScrollBar();
    vertical->setPageStep(visible);
    vertical->setSingleStep(1);
    vertical->setRange(0, qMax(0, lineCount() - visible));

    const QFontMetricsF metrics(font());
    const qreal longest = metrics.horizontalAdvance(line(m_longestLine));
    const int width = int(qMax(longest, m_widestPainted)) + 2 * kMargin;
    QScrollBar *horizontal = horizontalScrollBar();
    horizontal->setPageStep(viewport()->width());
    horizontal->setSingleStep(int(metrics.averageCharWidth()) * 2);
    horizontal->setRange(0, qMax(0, width - viewport()->width()));
}

qsizetype ConsoleView::lineEnd(int index) const
{
    // A line ends before the line break that closes it, or at the text's end.
    return index + 1 < lineCount() ? m_lineStarts.at(index + 1) - 1 : m_size;
}

int ConsoleView::lineHeight() const
{
    return qMax(1, fontMetrics().lineSpacing());
}

qreal ConsoleView::xOf(int lineIndex, qsizetype position) const
{
    const qsizetype column = position - m_lineStarts.at(lineIndex);
    if (column <= 0)
        return kMargin;
    return kMargin +
           QFontMetricsF(font()).horizontalAdvance(mid(m_lineStarts.at(lineIndex), column));
}

qsizetype ConsoleView::positionAt(QPoint point) const
{
    const int index =
        qBound(0, verticalScrollBar()->value() + point.y() / lineHeight(), lineCount() - 1);
    const qreal x = point.x() + horizontalScrollBar()->value();
    const qsizetype start = m_lineStarts.at(index);
    // The first column whose left half lies beyond x.
    qsizetype low = 0;
    qsizetype high = lineEnd(index) - start;
    while (low < high) {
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
    const qsizetype selFrom = m_anchor < 0 ? -1 : qMin(m_anchor, m_cursor);
    const qsizetype selTo = m_anchor < 0 ? -1 : qMax(m_anchor, m_cursor);
    const QPalette &colors = palette();
    qreal widest = m_widestPainted;
    for (int i = first, y = 0; i < lineCount() && y < viewport()->height(); ++i, y += height) {
        const QString text = line(i);
        const QPointF origin(kMargin + shift, y + metrics.ascent());
        painter.setPen(colors.color(QPalette::Text));
        painter.drawText(origin, text);
        widest = qMax(widest, metrics.horizontalAdvance(text));
        const qsizetype start = m_lineStarts.at(i);
        const qsizetype end = lineEnd(i);
        // The line break counts as selected when the selection goes past it.
        if (selFrom < selTo && selFrom <= end && selTo > start) {
            const qreal left = xOf(i, qMax(selFrom, start)) + shift;
            qreal right = xOf(i, qMin(selTo, end)) + shift;
            if (selTo > end)
                right += metrics.averageCharWidth();
            const QRectF band(left, y, right - left, height);
            painter.save();
            painter.setClipRect(band);
            painter.fillRect(band, colors.brush(QPalette::Highlight));
            painter.setPen(colors.color(QPalette::HighlightedText));
            painter.drawText(origin, text);
            painter.restore();
        }
    }
    if (widest > m_widestPainted) {
        m_widestPainted = widest;
        QMetaObject::invokeMethod(this, &ConsoleView::updateScrollRanges, Qt::QueuedConnection);
    }
}

void ConsoleView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    const bool atEnd = verticalScrollBar()->value() == verticalScrollBar()->maximum();
    updateScrollRanges();
    if (atEnd)
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void ConsoleView::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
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
    if (!selected.isEmpty() && QApplication::clipboard()->supportsSelection())
        QApplication::clipboard()->setText(selected, QClipboard::Selection);
}

void ConsoleView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_size == 0)
        return;
    // The word under the pointer: the run of non-blank characters.
    const qsizetype under = positionAt(event->position().toPoint());
    auto blank = [this](qsizetype i) { return i < 0 || i >= m_size || at(i).isSpace(); };
    qsizetype from = under;
    while (!blank(from - 1))
        --from;
    qsizetype to = under;
    while (!blank(to))
        ++to;
    m_anchor = from;
    m_cursor = to;
    m_selecting = false;
    viewport()->update();
}

void ConsoleView::contextMenuEvent(QContextMenuEvent *event)
{
    // The entries and texts a read-only text pane offers.
    QMenu menu(this);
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
    all->setEnabled(m_size > 0);
    menu.exec(event->globalPos());
}

void ConsoleView::scrollContentsBy(int, int)
{
    viewport()->update();
}

} // namespace olt::ui
