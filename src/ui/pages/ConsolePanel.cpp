/*
 * Builds the command-line group: a console view for OLT output, a custom-command box and eight
 * buttons in a two-row grid. Seven buttons connect straight to slots that send scripts through the
 * operation context's channel or act on the link; only the save button goes through Availability.
 * Output arrives through append and appendNote, and the mirror window is created once, on demand,
 * and reused.
 */
#include "ui/pages/ConsolePanel.h"

#include "base/OpContext.h"
#include "connection/LinkActions.h"
#include "connection/OltLink.h"
#include "maintenance/SystemOperations.h"
#include "ui/Availability.h"
#include "ui/ConsoleMirror.h"
#include "ui/ConsoleView.h"
#include "ui/Widgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace olt::ui {

void appendToPane(QPlainTextEdit &pane, const QString &text)
{
    // Empty text returns before any scrolling, so a quiet reply does not pull the view to the end.
    if (text.isEmpty())
        return;
    QTextCursor cursor(pane.document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(displayText(text));
    pane.verticalScrollBar()->setValue(pane.verticalScrollBar()->maximum());
}

ConsolePanel::ConsolePanel(base::OpContext &ops, connection::OltLink &link, Availability &available)
    : QGroupBox(QStringLiteral("命令行"))
    , m_ops(ops)
    , m_link(link)
{
    setObjectName(QStringLiteral("consoleGroup"));
    m_pane = new ConsoleView;
    m_pane->setObjectName(QStringLiteral("consolePane"));
    const QFont mono = cliFont();
    m_pane->setFont(mono);

    m_command = new QPlainTextEdit;
    m_command->setObjectName(QStringLiteral("commandBox"));
    m_command->setFont(mono);
    // Caps the command box at 90 pixels, so the console pane, added with stretch 1, takes the
    // remaining height.
    m_command->setMaximumHeight(90);

    auto *save = pushButton(QStringLiteral("consoleSave"), QStringLiteral("写入OLT(&S)"));
    auto *mirror =
        pushButton(QStringLiteral("consoleMirrorButton"), QStringLiteral("独立显示(&P)"), true);
    auto *clearButton =
        pushButton(QStringLiteral("consoleClear"), QStringLiteral("清屏(&C)"), true);
    auto *interrupt =
        pushButton(QStringLiteral("consoleInterrupt"), QStringLiteral("中断命令(&Q)"), true);
    auto *execute =
        pushButton(QStringLiteral("consoleExecute"), QStringLiteral("回车执行(&E)"), true);
    auto *helpButton = pushButton(QStringLiteral("consoleHelp"), QStringLiteral("帮助"), true);
    helpButton->setToolTip(QStringLiteral("发送命令框内容加 \"?\""));
    auto *disconnectButton =
        pushButton(QStringLiteral("consoleDisconnect"), QStringLiteral("断开OLT(&D)"), true);
    auto *reconnect =
        pushButton(QStringLiteral("consoleReconnect"), QStringLiteral("重连OLT(&R)"), true);
    connect(mirror, &QPushButton::clicked, this, &ConsolePanel::openMirror);
    connect(clearButton, &QPushButton::clicked, this, &ConsolePanel::clear);
    connect(interrupt, &QPushButton::clicked, this, &ConsolePanel::interruptCommand);
    connect(execute, &QPushButton::clicked, this, &ConsolePanel::executeCustomCommand);
    connect(helpButton, &QPushButton::clicked, this, &ConsolePanel::requestHelp);
    connect(disconnectButton, &QPushButton::clicked, this, &ConsolePanel::disconnectFromOlt);
    connect(reconnect, &QPushButton::clicked, this, &ConsolePanel::reconnectToOlt);

    auto *buttons = new QGridLayout;
    buttons->addWidget(save, 0, 0);
    buttons->addWidget(mirror, 0, 1);
    buttons->addWidget(clearButton, 0, 2);
    buttons->addWidget(interrupt, 0, 3);
    buttons->addWidget(execute, 1, 0);
    buttons->addWidget(helpButton, 1, 1);
    buttons->addWidget(disconnectButton, 1, 2);
    buttons->addWidget(reconnect, 1, 3);

    auto *commandRow = new QHBoxLayout;
    auto *label = new QLabel(QStringLiteral("执行自定义命令："));
    commandRow->addWidget(label);
    commandRow->addWidget(m_command, 1);
    commandRow->addLayout(buttons);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pane, 1);
    layout->addLayout(commandRow);

    // Only save is registered with Availability; the other seven buttons are connected directly.
    available.wire(save, [this] {
        maintenance::runSystemOperation(m_ops, maintenance::SystemOperation::SaveQuiet);
    });
}

void ConsolePanel::append(const QString &text)
{
    m_pane->append(text);
    // keepTail runs after every append with kConsoleMaxChars, so the limit applies to all output.
    m_pane->keepTail(kConsoleMaxChars);
}

void ConsolePanel::appendNote(const QString &text)
{
    // When characterCount() is 1 or the pane ends with a line break, the note goes in as text plus
    // CR LF; otherwise a CR LF comes first, so after "OLT#" the note "x" goes in as "\r\nx\r\n".
    const bool atLineStart = m_pane->characterCount() == 1 || m_pane->endsWithLineBreak();
    append((atLineStart ? QString() : QStringLiteral("\r\n")) + text + QStringLiteral("\r\n"));
}

void ConsolePanel::clear()
{
    m_pane->clear();
}

void ConsolePanel::closeMirror()
{
    if (m_mirror)
        m_mirror->close();
}

void ConsolePanel::openMirror()
{
    // Parented to the top-level window and built only once; sync is called before every show.
    if (!m_mirror)
        m_mirror = new ConsoleMirror(*m_pane, window());
    m_mirror->sync();
    m_mirror->show();
    m_mirror->raise();
}

QString ConsolePanel::commandText() const
{
    QString command = m_command->toPlainText();
    // Lines from the box are joined by "\n", so "a\nb" is sent as "a\r\nb"; no terminator is added
    // after the last line.
    command.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return command;
}

void ConsolePanel::executeCustomCommand()
{
    // A command that did not go (a cancelled preview, the link down) stays in the box.
    if (!connection::runCustomCommand(m_ops, commandText()))
        return;
    m_command->clear();
    m_command->moveCursor(QTextCursor::End);
}

void ConsolePanel::requestHelp()
{
    // The box keeps its text either way: the OLT's help completes it.
    static_cast<void>(m_ops.channel.send(connection::helpRequestScript(commandText())));
}

void ConsolePanel::interruptCommand()
{
    // interruptSent is emitted only when send reports success.
    if (m_ops.channel.send(connection::interruptScript()))
        Q_EMIT interruptSent();
}

void ConsolePanel::disconnectFromOlt()
{
    connection::disconnectFromOlt(m_ops);
}

void ConsolePanel::reconnectToOlt()
{
    // Reconnect goes to the link directly, while disconnect goes through the operation context.
    m_link.connectToOlt();
}

} // namespace olt::ui
