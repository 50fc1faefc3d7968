#pragma once

#include <QWidget>

class QCheckBox;
class QPlainTextEdit;
class QSpinBox;
class QTimer;

namespace olt::ui {

class ConsoleView;

// "命令行": a separate, larger copy of the console pane, refreshed by a
// 1000 ms timer and only when the console changed.
class ConsoleMirror : public QWidget
{
    Q_OBJECT
public:
    explicit ConsoleMirror(ConsoleView &console, QWidget *parent = nullptr);

    QPlainTextEdit *text() const { return m_text; }
    QTimer *timer() const { return m_timer; }
    // One timer tick; public so the window can sync at once when it opens.
    void sync();

    static constexpr int kIntervalMs = 1000;

private:
    ConsoleView &m_console;
    QPlainTextEdit *m_text;
    QSpinBox *m_fontSize;
    QCheckBox *m_autoSync;
    QTimer *m_timer;
    quint64 m_copiedRevision = 0;
    bool m_copied = false;
};

} // namespace olt::ui
