#pragma once

#include "sim/CommandContext.h"
#include "sim/Device.h"
#include "sim/SimOptions.h"

#include <QByteArray>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>

namespace olt::sim {

// One CLI conversation over the shared device: login, echo and line ends,
// the reply with its prompt, paging and questions. The commands themselves
// are rows of the command table (CommandTable.cpp). It knows nothing of
// sockets; its output goes to the sink.
class CliSession : public QObject, private CommandContext
{
    Q_OBJECT
public:
    struct Sink
    {
        std::function<void(const QByteArray &bytes, bool faults)> write;
        std::function<void(int ms)> pause;
        std::function<void()> close;
        std::function<void()> abort;
    };

    using Mode = sim::Mode;

    CliSession(Device &device, const SimOptions &options, Sink sink, QObject *parent = nullptr);

    static QByteArray userNamePrompt();
    static QByteArray banner();
    static QByteArray loginFailure();
    static QString pagingPrompt(bool chinese);

    void start();         // speaks first: the user-name prompt
    void startLoggedIn(); // already in the configuration view, no idle timer (scenario files)
    // The transport has logged the user in (SSH): the CLI starts at the
    // banner and the user view, with the idle timer.
    void startAuthenticated(const QString &user);
    void receive(const QByteArray &bytes);
    void sendTimeoutNotice(); // the idle-timeout notice, then the connection closes

    bool isChinese() const { return m_zh; }
    QString prompt() const override;
    bool isClosed() const { return m_state == State::Closed; }

Q_SIGNALS:
    void closed();
    void systemRestart();

private:
    enum class State { LoginUser, LoginPassword, Cli, Paging, Answer, Hung, Closed };

    void process();
    void handleLine(const QString &line);
    void runCommand(const QString &line);
    void execute(const QString &line);
    void afterStep();
    void finish();
    void pagingKey(char key);
    void writeText(const QString &text, bool faults = true);
    void
    closeSession(bool abort = false); // abort: drop the connection without waiting for the output
    void restartIdle();
    qint64 idleMs() const;
    void enterCli();

    // CommandContext
    void askConfirm(const texts::Text &question, std::function<void()> onYes) override;
    void askParams(const char *choices, std::function<void()> then) override;
    void askChoice(const texts::Text &question, std::function<void()> then) override;
    void setIdleTimeout(int minutes) override;
    void logOut() override;
    void restartSystem() override;

    SimOptions m_options;
    Sink m_sink;
    State m_state = State::LoginUser;
    QByteArray m_in;
    bool m_skipLf = false;
    bool m_swallowLineEnd = false;
    bool m_noParamPrompt = false;
    bool m_noMore = false; // the command ended in "| no-more"
    bool m_quiet = false;
    int m_failures = 0;
    QString m_user;

    QString m_head; // echo and answer text before the output
    QString m_question;
    std::function<void(const QString &)> m_onAnswer;
    QStringList m_pageRest;
    int m_pagePos = 0;

    QTimer m_idle;
    qint64 m_idleMs = 0;
};

} // namespace olt::sim
