#pragma once

#include <QAbstractScrollArea>
#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QTimer>

namespace olt::ui {

// The console pane: the session's text, read-only, one line per line break,
// without wrapping. Text only grows at its end (or loses its start past a
// cap), so it is kept in fixed blocks that are filled in turn, never moved,
// with the start of every line; appending costs a scan of the new text, and
// only the lines in view are laid out and painted. A burst of appends is shown at most once per
// refresh interval, which keeps a long reply arriving a kilobyte at a time from costing a repaint
// per kilobyte. Everything stays selectable and copyable.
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

    QString toPlainText() const { return mid(0, m_size); }
    bool endsWithLineBreak() const { return m_size > 0 && at(m_size - 1) == QLatin1Char('\n'); }
    // As a text document counts: the characters and one closing paragraph.
    qsizetype characterCount() const { return m_size + 1; }
    int lineCount() const { return int(m_lineStarts.size()); }
    QString line(int index) const;
    // Moves with every change, so a reader can tell an unchanged console.
    quint64 revision() const { return m_revision; }

    QString selectedText() const;
    void selectAll();
    void copy() const;

    static constexpr int kRefreshMs = 30;
    static constexpr qsizetype kBlockChars = 32 * 1024;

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
    // One block of the text. What the OLT prints is mostly ASCII with a few
    // Chinese words: a byte per character, and the others in order beside
    // it. A block where those are many is kept as UTF-16 instead.
    class Block
    {
    public:
        Block();
        qsizetype size() const { return m_wide ? m_utf16.size() : m_narrow.size(); }
        QChar at(qsizetype i) const;
        void append(QStringView piece);
        void appendTo(QString &out, qsizetype from, qsizetype count) const;

    private:
        static constexpr qsizetype kStretch = 256;
        qsizetype othersBefore(qsizetype i) const;
        void widen();

        QByteArray m_narrow; // 0 marks one of m_others
        QString m_others;
        QList<quint16> m_othersAtStretch; // how many come before each stretch of the block
        QString m_utf16;
        bool m_wide = false;
    };

    QChar at(qsizetype position) const
    {
        return m_blocks.at(position / kBlockChars).at(position % kBlockChars);
    }
    QString mid(qsizetype from, qsizetype count) const;
    void appendRun(QStringView run);
    void scheduleRefresh();
    void refresh();
    void updateScrollRanges();
    qsizetype lineEnd(int index) const;

    int lineHeight() const;
    // The text position under a viewport point.
    qsizetype positionAt(QPoint point) const;
    qreal xOf(int lineIndex, qsizetype position) const;

    QList<Block> m_blocks; // all full but the last
    qsizetype m_size = 0;
    QList<qsizetype> m_lineStarts{0};
    int m_longestLine = 0; // by characters; its width sets the horizontal range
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
