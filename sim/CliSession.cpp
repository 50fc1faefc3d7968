/*
 * Runs one simulated CLI conversation as a state machine. receive strips telnet commands and
 * buffers the rest; process cuts it into lines, or single keys while paging, and hands them to
 * handleLine, which drives login, runs a command or feeds a pending question its answer. Commands
 * fill m_out; afterStep writes a question, or finish writes the echo, output and prompt, holding
 * back long output as pages that pagingKey releases one per key. Text goes out GBK-encoded through
 * the sink, and closeSession stops the idle timer and ends the sink once.
 */
#include "sim/CliSession.h"

#include "sim/CommandTable.h"
#include "sim/ReplyRenderer.h"

#include "base/Gbk.h"

namespace olt::sim {

namespace {
// Starts the cursor-back sequences that erase the paging prompt.
const char kEsc = '\x1b';

// Every line gets CR LF, the last one too; an empty list gives an empty string.
QString joinLines(const QStringList &lines)
{
    QString text;
    for (const QString &l : lines) {
        text += l;
        text += QStringLiteral("\r\n");
    }
    return text;
}
} // namespace

CliSession::CliSession(Device &device, const SimOptions &options, Sink sink, QObject *parent)
    : QObject(parent)
    , CommandContext(device)
    , m_options(options)
    , m_sink(std::move(sink))
{
    // Single shot and restarted by each input, so it fires only after m_idleMs of silence.
    m_idle.setSingleShot(true);
    connect(&m_idle, &QTimer::timeout, this, &CliSession::sendTimeoutNotice);
}

QByteArray CliSession::userNamePrompt()
{
    return QByteArrayLiteral("\r\n>>User name:");
}
QByteArray CliSession::banner()
{
    return QByteArrayLiteral("\r\n  Kelvar Integrated Access Software.");
}
QByteArray CliSession::loginFailure()
{
    return QByteArrayLiteral("\r\n  Username or password invalid.");
}

QString CliSession::pagingPrompt(bool chinese)
{
    return chinese ? QStringLiteral("---- 任意键继续显示 ( 'Q' 键退出 ) ----")
                   : QStringLiteral("---- More ( Press 'Q' to break ) ----");
}

void CliSession::start()
{
    m_state = State::LoginUser;
    m_idleMs = idleMs();
    m_sink.write(userNamePrompt(), false);
    restartIdle();
}

void CliSession::startAuthenticated(const QString &user)
{
    m_idleMs = idleMs();
    m_user = user;
    enterCli();
    restartIdle();
}

qint64 CliSession::idleMs() const
{
    // A positive idleSeconds overrides the device's setting: 30 gives 30000 ms, otherwise 5 device
    // minutes give 300000 ms.
    return m_options.idleSeconds > 0 ? qint64(m_options.idleSeconds) * 1000
                                     : qint64(m_device.idleTimeoutMinutes()) * 60000;
}

void CliSession::enterCli()
{
    m_failures = 0;
    m_state = State::Cli;
    // The user view, so prompt() gives "MA5680T>".
    m_view.mode = Mode::User;
    // The banner and the failure text each arrive as a chunk of their own.
    m_sink.pause(m_options.loginPauseMs);
    m_sink.write(banner(), false);
    m_sink.pause(m_options.loginPauseMs);
    writeText(QStringLiteral("\r\n  Copyright (C) 2002-2026. All rights reserved.\r\n\r\n") +
                  prompt(),
              false);
}

void CliSession::startLoggedIn()
{
    // Quiet keeps restartIdle from arming the timer and exempts the session from dropOnCommand.
    m_state = State::Cli;
    m_view.mode = Mode::Config;
    m_quiet = true;
}

void CliSession::restartIdle()
{
    if (m_quiet || isClosed())
        return;
    // QTimer takes an int, so the delay is clamped to int's maximum; a delay of zero or less stops
    // the timer.
    if (m_idleMs > 0)
        m_idle.start(int(std::min<qint64>(m_idleMs, std::numeric_limits<int>::max())));
    else
        m_idle.stop();
}

QString CliSession::prompt() const
{
    switch (m_view.mode) {
    case Mode::User:
        return QStringLiteral("MA5680T>");
    case Mode::Enable:
        return QStringLiteral("MA5680T#");
    case Mode::Config:
        return QStringLiteral("MA5680T(config)#");
    case Mode::Gpon:
    case Mode::Epon:
    case Mode::Giu:
    case Mode::Emu:
    case Mode::Meth:
    case Mode::Vlanif:
    case Mode::OtherIf:
        // All interface views share one form: name "gpon-0/1" gives
        // "MA5680T(config-if-gpon-0/1)#".
        return QStringLiteral("MA5680T(config-if-%1)#").arg(m_view.name);
    case Mode::Btv:
        return QStringLiteral("MA5680T(config-btv)#");
    case Mode::Mvlan:
        return QStringLiteral("MA5680T(config-mvlan%1)#").arg(m_view.id);
    case Mode::LineProfile:
        return QStringLiteral("MA5680T(config-%1-lineprofile-%2)#")
            .arg(m_view.epon ? QStringLiteral("epon") : QStringLiteral("gpon"))
            .arg(m_view.id);
    case Mode::SrvProfile:
        return QStringLiteral("MA5680T(config-%1-srvprofile-%2)#")
            .arg(m_view.epon ? QStringLiteral("epon") : QStringLiteral("gpon"))
            .arg(m_view.id);
    }
    // Reached only if mode holds a value outside the listed cases.
    return {};
}

void CliSession::writeText(const QString &text, bool faults)
{
    // Text written after close, or with no write function set, is dropped.
    if (isClosed() || !m_sink.write)
        return;
    m_sink.write(base::toGbk(text), faults);
}

void CliSession::closeSession(bool abort)
{
    // A second call returns here, so closed is emitted once.
    if (isClosed())
        return;
    m_idle.stop();
    m_state = State::Closed;
    // Abort picks the sink's abort, otherwise its close; an unset one is skipped and closed is
    // still emitted.
    if (const auto &end = abort ? m_sink.abort : m_sink.close)
        end();
    Q_EMIT closed();
}

void CliSession::sendTimeoutNotice()
{
    if (isClosed())
        return;
    writeText(t(texts::timeoutNotice), false);
    closeSession();
}

// ---------------------------------------------------------------------------
// Input

void CliSession::receive(const QByteArray &bytes)
{
    if (isClosed())
        return;
    // Telnet commands from a hand-held client are dropped; 0xFF never occurs in GBK text.
    QByteArray clean;
    clean.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const uchar c = uchar(bytes[i]);
        if (c != 0xFF) {
            clean.append(char(c));
            continue;
        }
        // A 0xFF that is the last byte of the chunk is dropped.
        if (i + 1 >= bytes.size())
            break;
        const uchar cmd = uchar(bytes[i + 1]);
        // IAC IAC drops both bytes: ++i here and the loop's ++i skip them.
        if (cmd == 0xFF) {
            ++i;
        } else if (cmd >= 251 && cmd <= 254) {
            i += 2;
        } else if (cmd == 250) {
            // Subnegotiation is dropped through the closing IAC SE; with no closing pair the rest
            // of the chunk goes.
            const qsizetype end = bytes.indexOf("\xff\xf0", i);
            i = end < 0 ? bytes.size() : end + 1;
        } else {
            ++i;
        }
    }
    m_in.append(clean);
    restartIdle();
    process();
}

void CliSession::process()
{
    // Consumes as much buffered input as forms whole lines or keys; a command that closes the
    // session stops the loop.
    while (!isClosed() && !m_in.isEmpty()) {
        // After a CR, one following LF or NUL is the rest of the same line end and is consumed
        // once.
        if (m_skipLf) {
            m_skipLf = false;
            if (m_in.front() == '\n' || m_in.front() == '\0') {
                m_in.remove(0, 1);
                continue;
            }
        }
        if (m_swallowLineEnd) {
            // The console answers the paging prompt with " \r\n": the line end
            // belongs to the key and is dropped with it.
            m_swallowLineEnd = false;
            if (m_in.front() == '\r') {
                m_in.remove(0, 1);
                m_skipLf = true;
                continue;
            }
            if (m_in.front() == '\n') {
                m_in.remove(0, 1);
                continue;
            }
        }
        // While paging each byte is a key on its own; CR arms skipLf and any other key but LF arms
        // swallowLineEnd, so " \r\n" acts as one key.
        if (m_state == State::Paging) {
            const char key = m_in.front();
            m_in.remove(0, 1);
            if (key == '\r')
                m_skipLf = true;
            else if (key != '\n')
                m_swallowLineEnd = true;
            pagingKey(key);
            continue;
        }
        qsizetype end = -1;
        for (qsizetype i = 0; i < m_in.size(); ++i) {
            if (m_in[i] == '\r' || m_in[i] == '\n') {
                end = i;
                break;
            }
        }
        if (end < 0)
            return; // the rest of the line comes later
        QByteArray raw = m_in.left(end);
        const char terminator = m_in[end];
        m_in.remove(0, end + 1);
        if (terminator == '\r')
            m_skipLf = true;
        // Backspace and delete edit the line as typed by hand.
        QByteArray line;
        // "abx\bc" becomes "abc"; a backspace on an empty line does nothing and NUL bytes are
        // dropped.
        for (char c : std::as_const(raw)) {
            if (c == '\b' || c == '\x7f') {
                if (!line.isEmpty())
                    line.chop(1);
            } else if (c != '\0') {
                line.append(c);
            }
        }
        handleLine(base::fromGbk(line));
    }
}

void CliSession::handleLine(const QString &line)
{
    switch (m_state) {
    case State::LoginUser:
        // The user name is echoed with the password prompt; the password line is never echoed.
        m_user = line;
        m_state = State::LoginPassword;
        m_sink.write(base::toGbk(line) + QByteArrayLiteral("\r\n>>User password:"), false);
        return;
    case State::LoginPassword:
        if (m_user == m_options.user && line == m_options.password) {
            enterCli();
            return;
        }
        ++m_failures;
        m_in.clear(); // the device drops what was typed ahead of a failed login
        m_skipLf = false;
        m_sink.pause(m_options.loginPauseMs);
        m_sink.write(loginFailure(), false);
        // Retries below 1 still allow one try; with loginRetries 3 the third failure closes the
        // session.
        if (m_failures >= std::max(1, m_options.loginRetries)) {
            m_sink.pause(m_options.loginPauseMs);
            closeSession();
            return;
        }
        m_state = State::LoginUser;
        m_sink.pause(m_options.loginPauseMs);
        m_sink.write(userNamePrompt(), false);
        return;
    case State::Cli:
        runCommand(line);
        return;
    case State::Answer: {
        m_device.logCommand(line);
        // The callback is moved out and the state reset before it runs, so it may set a new
        // question without that being cleared afterwards.
        auto onAnswer = std::move(m_onAnswer);
        m_onAnswer = nullptr;
        m_state = State::Cli;
        m_out.clear();
        m_question.clear();
        // The answer becomes the echo that precedes whatever the callback writes.
        m_head = line + QStringLiteral("\r\n");
        onAnswer(line);
        afterStep();
        return;
    }
    case State::Paging:
    case State::Hung:
    case State::Closed:
        return;
    }
}

void CliSession::runCommand(const QString &line)
{
    m_device.logCommand(line);
    // A hung session ignores every later line; only the idle timer or a close ends it.
    if (!m_options.hangOnCommand.isEmpty() && line.contains(m_options.hangOnCommand)) {
        m_state = State::Hung;
        return;
    }
    m_head = line + QStringLiteral("\r\n");
    m_out.clear();
    m_question.clear();
    m_noParamPrompt = false;
    // "| no-more" after a command prints its output without paging.
    m_noMore = false;
    QString command = line;
    const qsizetype bar = line.lastIndexOf(QLatin1Char('|'));
    // "display board 0 | no-more" runs "display board 0" unpaged; a bar at position 0 is not taken
    // as a suffix.
    if (bar > 0 && QStringView(line).sliced(bar + 1).trimmed() == QLatin1String("no-more")) {
        m_noMore = true;
        command = line.left(bar).trimmed();
    }
    execute(command);
    afterStep();
}

void CliSession::afterStep()
{
    if (isClosed())
        return;
    // A question goes out without the CLI prompt; its output so far is written with it and
    // cleared.
    if (m_state == State::Answer) {
        writeText(m_head + joinLines(m_out) + m_question);
        m_out.clear();
        return;
    }
    finish();
}

void CliSession::finish()
{
    const int page = m_options.pageLines;
    QString text;
    // With pageLines 60 and 150 lines, 60 go out with the paging prompt and 90 wait in m_pageRest;
    // pageLines 0 or "| no-more" sends all at once.
    if (page > 0 && !m_noMore && m_out.size() > page) {
        m_pageRest = m_out.mid(page);
        m_pagePos = 0;
        text = m_head + joinLines(m_out.mid(0, page)) + pagingPrompt(m_zh);
        m_state = State::Paging;
    } else {
        text = m_head + joinLines(m_out) + QStringLiteral("\r\n") + prompt();
    }
    m_out.clear();
    // m_line is the last command executed; a match writes half its GBK bytes, then aborts the
    // connection.
    if (!m_options.dropOnCommand.isEmpty() && m_line.text().contains(m_options.dropOnCommand) &&
        !m_quiet) {
        const QByteArray bytes = base::toGbk(text);
        m_sink.write(bytes.left(bytes.size() / 2), true);
        closeSession(true);
        return;
    }
    writeText(text);
}

void CliSession::pagingKey(char key)
{
    const QString promptText = pagingPrompt(m_zh);
    const int n = ReplyRenderer::width(promptText);
    // Moves back over the prompt's width, blanks it, and moves back again, so the next page
    // overwrites it.
    const QString erase = QStringLiteral("%1[%2D%3%1[%2D")
                              .arg(QChar(QLatin1Char(kEsc)))
                              .arg(n)
                              .arg(QString(n, QLatin1Char(' ')));
    // Q discards the rest of the pages and returns to the prompt.
    if (key == 'q' || key == 'Q') {
        m_pageRest.clear();
        m_pagePos = 0;
        m_state = State::Cli;
        writeText(erase + QStringLiteral("\r\n") + prompt());
        return;
    }
    // pageLines below 1 still releases one line per key; with 90 left and 60 per page, the first
    // key sends 60 and a new paging prompt, the second 30 and the CLI prompt.
    const int page = std::max(1, m_options.pageLines);
    const QStringList next = m_pageRest.mid(m_pagePos, page);
    m_pagePos += int(next.size());
    if (m_pagePos >= m_pageRest.size()) {
        m_pageRest.clear();
        m_pagePos = 0;
        m_state = State::Cli;
        writeText(erase + joinLines(next) + QStringLiteral("\r\n") + prompt());
    } else {
        writeText(erase + joinLines(next) + promptText);
    }
}

void CliSession::execute(const QString &line)
{
    // Replaced on every execute, including the re-run from askParams.
    m_line = CommandLine(line);
    if (!m_line.isEmpty())
        runCommandLine(*this);
}

void CliSession::askConfirm(const texts::Text &question, std::function<void()> onYes)
{
    // Only a trimmed "y" or "Y" runs onYes; an empty or any other answer declines.
    m_question = t(question) + QStringLiteral("(y/n)[n]:");
    m_state = State::Answer;
    m_onAnswer = [onYes](const QString &answer) {
        if (answer.trimmed().compare(QLatin1String("y"), Qt::CaseInsensitive) == 0)
            onYes();
    };
}

void CliSession::askParams(const char *choices, std::function<void()> then)
{
    // Set only during the re-run with typed words, so the command acts at once instead of asking
    // again.
    if (m_noParamPrompt) {
        then();
        return;
    }
    m_question = QString::fromUtf8(choices);
    m_state = State::Answer;
    const QString command = m_line.text();
    // An empty answer appends a "Command:" echo block and runs the action; other words re-run the
    // command with them, so "display version" answered "x" executes "display version x".
    m_onAnswer = [this, then, command](const QString &answer) {
        if (answer.trimmed().isEmpty()) {
            m_head +=
                QStringLiteral("\r\n  Command:\r\n          ") + command + QStringLiteral("\r\n");
            then();
            return;
        }
        // Words typed at the prompt continue the command.
        m_noParamPrompt = true;
        execute(command + QLatin1Char(' ') + answer.trimmed());
        m_noParamPrompt = false;
    };
}

void CliSession::askChoice(const texts::Text &question, std::function<void()> then)
{
    m_question = t(question);
    m_state = State::Answer;
    m_onAnswer = [then](const QString &answer) {
        // An empty answer or "1" takes the action; anything else does nothing.
        if (answer.trimmed().isEmpty() || answer.trimmed() == QLatin1String("1"))
            then();
    };
}

void CliSession::setIdleTimeout(int minutes)
{
    m_device.setIdleTimeoutMinutes(minutes);
    // Stored on the device for later sessions and applied to this one at once.
    m_idleMs = qint64(minutes) * 60000;
    restartIdle();
}

void CliSession::logOut()
{
    // Logout writes the echo and a line end but no prompt.
    writeText(m_head + QStringLiteral("\r\n"));
    closeSession();
}

void CliSession::restartSystem()
{
    // Output gathered so far is written before the close, and systemRestart follows the closed
    // signal.
    writeText(m_head + joinLines(m_out));
    m_out.clear();
    closeSession();
    Q_EMIT systemRestart();
}

} // namespace olt::sim
