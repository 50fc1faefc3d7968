/*
 * Keeps a read-only window copy of a ConsoleView, polled once per kIntervalMs while auto-sync is
 * checked. The constructor starts the timer, and the checkbox stops or restarts it. Each tick
 * calls sync, which does nothing when the console's revision equals the last one copied; otherwise
 * it replaces the whole text and scrolls to the end. The spin box changes only the copy's point
 * size, leaving the console's font alone.
 */
#include "ui/ConsoleMirror.h"

#include "ui/ConsoleView.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSpinBox>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

namespace olt::ui {

ConsoleMirror::ConsoleMirror(ConsoleView &console, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_console(console)
{
    setObjectName(QStringLiteral("consoleMirror"));
    setWindowTitle(QStringLiteral("命令行"));
    resize(900, 600);

    m_text = new QPlainTextEdit;
    m_text->setObjectName(QStringLiteral("consoleMirrorText"));
    m_text->setReadOnly(true);
    m_text->setFont(console.font());
    m_fontSize = new QSpinBox;
    m_fontSize->setObjectName(QStringLiteral("consoleMirrorFontSize"));
    m_fontSize->setRange(6, 72);
    // pointSize() is -1 for a font sized in pixels, so the floor of 6 keeps the spin box inside
    // its range.
    m_fontSize->setValue(qMax(6, m_text->font().pointSize()));
    m_autoSync = new QCheckBox(QStringLiteral("开启自动同步"));
    m_autoSync->setObjectName(QStringLiteral("consoleMirrorAutoSync"));
    m_autoSync->setChecked(true);
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("consoleMirrorTimer"));

    auto *bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("字体大小：")));
    bar->addWidget(m_fontSize);
    bar->addWidget(m_autoSync);
    bar->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_text);

    connect(m_timer, &QTimer::timeout, this, &ConsoleMirror::sync);
    connect(m_autoSync, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            m_timer->start(kIntervalMs);
        else
            m_timer->stop();
    });
    connect(m_fontSize, &QSpinBox::valueChanged, this, [this](int size) {
        QFont font = m_text->font();
        font.setPointSize(size);
        m_text->setFont(font);
    });
    m_timer->start(kIntervalMs);
}

void ConsoleMirror::sync()
{
    // The console's revision moves with every change, so an unchanged console
    // costs nothing however long the session is.
    const quint64 revision = m_console.revision();
    // m_copied marks that a copy has been made at all; without it, a first sync against a console
    // still at revision 0 would match the initial m_copiedRevision of 0 and copy nothing.
    if (m_copied && revision == m_copiedRevision)
        return;
    m_copied = true;
    m_copiedRevision = revision;
    const QString text = m_console.toPlainText();
    // The revision also moves when the text does not, for example on clearing an already empty
    // console; comparing first avoids a setPlainText that would throw away the mirror's scroll
    // position and selection.
    if (m_text->toPlainText() == text)
        return;
    m_text->setPlainText(text);
    // Like the console, the copy shows its last line after each update.
    m_text->moveCursor(QTextCursor::End);
    m_text->ensureCursorVisible();
}

} // namespace olt::ui
