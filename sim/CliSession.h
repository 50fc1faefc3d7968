#pragma once

#include "sim/Device.h"
#include "sim/SimOptions.h"

#include <QByteArray>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>

namespace olt::sim {

class ReplyRenderer;

// One CLI conversation: login, views and prompts, echo, paging, questions and
// the commands, over the shared device. It knows nothing of sockets; its
// output goes to the sink.
class CliSession : public QObject
{
    Q_OBJECT
public:
    struct Sink {
        std::function<void(const QByteArray &bytes, bool faults)> write;
        std::function<void(int ms)> pause;
        std::function<void()> close;
        std::function<void()> abort;
    };

    enum class Mode { User, Enable, Config, Gpon, Epon, Giu, Emu, Meth, Vlanif, OtherIf, Btv, Mvlan, LineProfile, SrvProfile };

    CliSession(Device &device, const SimOptions &options, Sink sink, QObject *parent = nullptr);

    static QByteArray userNamePrompt();
    static QByteArray banner();
    static QByteArray loginFailure();
    static QString pagingPrompt(bool chinese);

    void start();              // speaks first: the user-name prompt
    void startLoggedIn();      // already in the configuration view, no idle timer (scenario files)
    void receive(const QByteArray &bytes);
    void sendTimeoutNotice();  // the idle-timeout notice, then the connection closes

    bool isChinese() const { return m_zh; }
    QString prompt() const;
    bool isClosed() const { return m_state == State::Closed; }

Q_SIGNALS:
    void closed();
    void systemRestart();

private:
    enum class State { LoginUser, LoginPassword, Cli, Paging, Answer, Closed };
    struct Token {
        QString text;
        int pos = 0;
    };

    void process();
    void handleLine(const QString &line);
    void runCommand(const QString &line);
    void afterStep();
    void finish();
    void pagingKey(char key);
    void writeText(const QString &text, bool faults = true);
    void closeSession(bool abort = false); // abort: drop the connection without waiting for the output
    void restartIdle();

    // Questions: the answer line continues the command.
    void askConfirm(const QString &question, std::function<void()> onYes);
    void askParams(const QString &choices, std::function<void()> then);
    void askChoice(const QString &question, std::function<void()> then);

    // Output helpers
    void out(const QString &line) { m_out.append(line); }
    void out(const QStringList &lines) { m_out.append(lines); }
    QString t(const char *english, const char *chinese) const;
    void failure(const char *english, const char *chinese);
    void errorAt(int tokenIndex, const QString &message); // a caret under the word, then the message
    void unknownAt(int tokenIndex);
    void parameterErrorAt(int tokenIndex);
    void incomplete();

    // Command families
    void execute(const QString &line);
    bool execDisplay();
    bool execPonDisplay();
    bool execConfig();
    bool execPonView();
    bool execGiuView();
    bool execEmuView();
    bool execBtv();
    bool execMvlan();
    bool execInterface();
    void ontAdd();
    void ontConfirm();
    void ontDelete();
    void ontModify();
    void ontResetOrRestore(bool restore);
    void servicePortAdd(int first);
    void undoServicePort();

    // Token access
    QString kw(int i) const;
    QString tok(int i) const { return i < m_toks.size() ? m_toks[i].text : QString(); }
    bool is(int i, const char *keyword) const;
    QString restFrom(int i) const;
    bool intAt(int i, int &value) const;
    // "profile-id N" and "profile-name X" after the first two words; false
    // (after the incomplete-command reply) when the id is missing.
    bool profileArgs(int &profile, QString &name);
    ReplyRenderer renderer() const;
    bool boardFor(int frame, int slot, bool epon, bool *typeError = nullptr);

    static bool parseFsp(const QString &text, int &frame, int &slot, int &port);
    static bool parseFs(const QString &text, int &frame, int &slot);
    static QString normalizeSn(const QString &text);
    static QString normalizeMac(const QString &text);

    Device &m_device;
    SimOptions m_options;
    Sink m_sink;
    State m_state = State::LoginUser;
    Mode m_mode = Mode::User;
    QByteArray m_in;
    bool m_skipLf = false;
    bool m_swallowLineEnd = false;
    bool m_zh = false;
    bool m_noParamPrompt = false;
    bool m_quiet = false;
    int m_failures = 0;
    QString m_user;

    int m_viewFrame = 0, m_viewSlot = 0, m_viewId = 0;
    bool m_viewEpon = false;
    QString m_viewName;

    QString m_current;        // the command line being executed
    QList<Token> m_toks;
    QString m_head;           // echo and answer text before the output
    QStringList m_out;
    QString m_question;
    std::function<void(const QString &)> m_onAnswer;
    QStringList m_pageRest;
    int m_pagePos = 0;

    QTimer m_idle;
    qint64 m_idleMs = 0;
};

} // namespace olt::sim
