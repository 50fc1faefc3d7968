#pragma once

#include "base/ConsoleText.h"

#include <QAbstractScrollArea>
#include <QElapsedTimer>
#include <QString>
#include <QTimer>

namespace olt::ui {

// The console pane: the session's text (base::ConsoleText), read-only,
// without wrapping. Only the lines in view are laid out and painted. A burst
// of appends is shown at most once per refresh interval, which keeps a long
// reply arriving a kilobyte at a time from costing a repaint per kilobyte.
// Everything stays selectable and copyable.
class ConsoleView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit ConsoleView(QWidget *parent = nullptr);

    // Appends text as the OLT sends it: lines end in CR LF (or LF), and a CR
    // of its own is dropped, as displayText() does for the other panes.
    void append(QStringView text);
    void clear();
    // Drops the oldest text past maxChars, down to three quarters of it.
    void keepTail(qsizetype maxChars);

    QString toPlainText() const { return m_text.toPlainText(); }
    bool endsWithLineBreak() const { return m_text.endsWithLineBreak(); }
    // As a text document counts: the characters and one closing paragraph.
    qsizetype characterCount() const { return m_text.characterCount(); }
    int lineCount() const { return m_text.lineCount(); }
    QString line(int index) const { return m_text.line(index); }
    // Moves with every change, so a reader can tell an unchanged console.
    quint64 revision() const { return m_revision; }

    QString selectedText() const;
    void selectAll();
    void copy() const;

    static constexpr int kRefreshMs = 30;
    static constexpr qsizetype kBlockChars = base::ConsoleText::kBlockChars;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void scheduleRefresh();
    void refresh();
    void updateScrollRanges();

    int lineHeight() const;
    // The text position under a viewport point.
    qsizetype positionAt(QPoint point) const;
    qreal xOf(int lineIndex, qsizetype position) const;

    base::ConsoleText m_text; // its longest line sets the horizontal range
    qreal m_widestPainted = 0;
    quint64 m_revision = 0;
    qsizetype m_anchor = -1; // selection: where it started, and where it ends
    qsizetype m_cursor = -1;
    bool m_selecting = false;
    bool m_followEnd = true;
    QTimer m_refresh;
    QElapsedTimer m_sinceRefresh;
};

} // namespace olt::ui
