#pragma once

#include "sim/CommandLine.h"
#include "sim/Device.h"
#include "sim/ReplyRenderer.h"
#include "sim/ReplyTexts.h"

#include <QStringList>

#include <functional>

namespace olt::sim {

enum class Mode {
    User,
    Enable,
    Config,
    Gpon,
    Epon,
    Giu,
    Emu,
    Meth,
    Vlanif,
    OtherIf,
    Btv,
    Mvlan,
    LineProfile,
    SrvProfile
};

// The view a session is in and what it is a view of.
struct CliView
{
    Mode mode = Mode::User;
    int frame = 0, slot = 0, id = 0;
    bool epon = false;
    QString name; // of an interface view: "gpon-0/1", "meth0", "vlanif100" …
};

// A session as its commands see it: the line being run, the device, the view,
// the reply being built and the questions a command may ask. The session
// sends the reply once the command (and any question) is done.
class CommandContext
{
public:
    virtual ~CommandContext() = default;

    Device &device() const { return m_device; }
    const CommandLine &line() const { return m_line; }
    CliView &view() { return m_view; }
    bool chinese() const { return m_zh; }
    void setChinese(bool chinese) { m_zh = chinese; }
    ReplyRenderer renderer() const { return ReplyRenderer(m_device, m_zh); }

    // The words of the line
    int size() const { return m_line.size(); }
    QString tok(int i) const { return m_line.tok(i); }
    QString kw(int i) const { return m_line.kw(i); }
    bool is(int i, const char *keyword) const { return m_line.is(i, keyword); }
    bool intAt(int i, int &value) const { return m_line.intAt(i, value); }
    QString restFrom(int i) const { return m_line.restFrom(i); }

    // The reply
    QString t(const texts::Text &text) const;
    void out(const QString &line) { m_out.append(line); }
    void out(const QStringList &lines) { m_out.append(lines); }
    void say(const texts::Text &text) { out(t(text)); }
    void failure(const texts::Text &text) { out(t(text)); }
    void errorAt(int word, const QString &message); // a caret under the word, then the message
    void unknownAt(int word);
    void parameterErrorAt(int word);
    void incomplete();
    // True for a GPON (or EPON) board in frame 0; otherwise the failure reply.
    bool ponBoard(int frame, int slot, bool epon);

    // Questions: the next line answers them, and what the callbacks add to
    // the reply follows that answer.
    virtual void askConfirm(const texts::Text &question, std::function<void()> onYes) = 0;
    // The optional words of a command: a blank answer runs `then`; words
    // typed there continue the command line.
    virtual void askParams(const char *choices, std::function<void()> then) = 0;
    virtual void askChoice(const texts::Text &question, std::function<void()> then) = 0;

    // The session itself
    virtual QString prompt() const = 0;
    virtual void setIdleTimeout(int minutes) = 0;
    virtual void logOut() = 0;        // the reply so far, then the connection closes
    virtual void restartSystem() = 0; // the reply so far, then every session ends

protected:
    explicit CommandContext(Device &device)
        : m_device(device)
    {
    }

    Device &m_device;
    CommandLine m_line;
    CliView m_view;
    QStringList m_out;
    bool m_zh = false;
};

} // namespace olt::sim
