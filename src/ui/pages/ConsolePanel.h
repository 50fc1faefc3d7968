#pragma once

#include <QGroupBox>

class QPlainTextEdit;

namespace olt::base {
struct OpContext;
}
namespace olt::connection {
class OltLink;
}

namespace olt::ui {

class Availability;
class ConsoleMirror;
class ConsoleView;

// "命令行": the console pane, the custom-command box and its buttons.
class ConsolePanel : public QGroupBox
{
    Q_OBJECT
public:
    ConsolePanel(base::OpContext &ops, connection::OltLink &link, Availability &available);

    ConsoleView &pane() const { return *m_pane; }
    ConsoleMirror *mirror() const { return m_mirror; }

    void append(const QString &text);
    // One line of its own, whatever the pane ends with.
    void appendNote(const QString &text);
    void clear();
    void closeMirror();

    void executeCustomCommand();
    void requestHelp();
    void interruptCommand();
    void disconnectFromOlt();
    void reconnectToOlt();
    void openMirror();

Q_SIGNALS:
    // "中断命令" reached the link.
    void interruptSent();

private:
    // Lines of the box go to the OLT as CLI lines, each ended by CR LF.
    QString commandText() const;

    base::OpContext &m_ops;
    connection::OltLink &m_link;
    ConsoleView *m_pane;
    QPlainTextEdit *m_command;
    ConsoleMirror *m_mirror = nullptr;
};

// Appends wire text to a pane and keeps the end in view.
void appendToPane(QPlainTextEdit &pane, const QString &text);

} // namespace olt::ui
