#include "sim/CliSession.h"

#include "sim/ReplyRenderer.h"

#include "base/Gbk.h"

#include <QRegularExpression>

namespace olt::sim {

namespace {
const char kEsc = '\x1b';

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
    : QObject(parent), m_device(device), m_options(options), m_sink(std::move(sink))
{
    m_idle.setSingleShot(true);
    connect(&m_idle, &QTimer::timeout, this, &CliSession::sendTimeoutNotice);
}

QByteArray CliSession::userNamePrompt() { return QByteArrayLiteral("\r\n>>User name:"); }
QByteArray CliSession::banner() { return QByteArrayLiteral("\r\n  Kelvar Integrated Access Software."); }
QByteArray CliSession::loginFailure() { return QByteArrayLiteral("\r\n  Username or password invalid."); }

QString CliSession::pagingPrompt(bool chinese)
{
    return chinese ? QStringLiteral("---- 任意键继续显示 ( 'Q' 键退出 ) ----")
                   : QStringLiteral("---- More ( Press 'Q' to break ) ----");
}

QString CliSession::t(const char *english, const char *chinese) const
{
    return m_zh ? QString::fromUtf8(chinese) : QString::fromUtf8(english);
}

ReplyRenderer CliSession::renderer() const
{
    return ReplyRenderer(m_device, m_zh);
}

void CliSession::start()
{
    m_state = State::LoginUser;
    m_idleMs = m_options.idleSeconds > 0 ? qint64(m_options.idleSeconds) * 1000 : qint64(m_device.idleTimeoutMinutes()) * 60000;
    m_sink.write(userNamePrompt(), false);
    restartIdle();
}

void CliSession::startLoggedIn()
{
    m_state = State::Cli;
    m_mode = Mode::Config;
    m_quiet = true;
}

void CliSession::restartIdle()
{
    if (m_quiet || isClosed())
        return;
    if (m_idleMs > 0)
        m_idle.start(int(std::min<qint64>(m_idleMs, std::numeric_limits<int>::max())));
    else
        m_idle.stop();
}

QString CliSession::prompt() const
{
    switch (m_mode) {
    case Mode::User: return QStringLiteral("MA5680T>");
    case Mode::Enable: return QStringLiteral("MA5680T#");
    case Mode::Config: return QStringLiteral("MA5680T(config)#");
    case Mode::Gpon:
    case Mode::Epon:
    case Mode::Giu:
    case Mode::Emu:
    case Mode::Meth:
    case Mode::Vlanif:
    case Mode::OtherIf: return QStringLiteral("MA5680T(config-if-%1)#").arg(m_viewName);
    case Mode::Btv: return QStringLiteral("MA5680T(config-btv)#");
    case Mode::Mvlan: return QStringLiteral("MA5680T(config-mvlan%1)#").arg(m_viewId);
    case Mode::LineProfile:
        return QStringLiteral("MA5680T(config-%1-lineprofile-%2)#").arg(m_viewEpon ? QStringLiteral("epon") : QStringLiteral("gpon")).arg(m_viewId);
    case Mode::SrvProfile:
        return QStringLiteral("MA5680T(config-%1-srvprofile-%2)#").arg(m_viewEpon ? QStringLiteral("epon") : QStringLiteral("gpon")).arg(m_viewId);
    }
    return {};
}

void CliSession::writeText(const QString &text, bool faults)
{
    if (isClosed() || !m_sink.write)
        return;
    m_sink.write(base::toGbk(text), faults);
}

void CliSession::closeSession(bool abort)
{
    if (isClosed())
        return;
    m_idle.stop();
    m_state = State::Closed;
    if (const auto &end = abort ? m_sink.abort : m_sink.close)
        end();
    Q_EMIT closed();
}

void CliSession::sendTimeoutNotice()
{
    if (isClosed())
        return;
    writeText(t("\r\n\r\n  Configuration console time out, please retry to log on\r\n",
                "\r\n\r\n  配置控制台超时，请重建连接后登录\r\n"),
              false);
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
        if (i + 1 >= bytes.size())
            break;
        const uchar cmd = uchar(bytes[i + 1]);
        if (cmd == 0xFF) {
            ++i;
        } else if (cmd >= 251 && cmd <= 254) {
            i += 2;
        } else if (cmd == 250) {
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
    while (!isClosed() && !m_in.isEmpty()) {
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
        m_user = line;
        m_state = State::LoginPassword;
        m_sink.write(base::toGbk(line) + QByteArrayLiteral("\r\n>>User password:"), false);
        return;
    case State::LoginPassword:
        if (m_user == m_options.user && line == m_options.password) {
            m_failures = 0;
            m_state = State::Cli;
            m_mode = Mode::User;
            // The banner and the failure text each arrive as a chunk of their own.
            m_sink.pause(m_options.loginPauseMs);
            m_sink.write(banner(), false);
            m_sink.pause(m_options.loginPauseMs);
            writeText(QStringLiteral("\r\n  Copyright (C) 2002-2026. All rights reserved.\r\n\r\n") + prompt(), false);
            return;
        }
        ++m_failures;
        m_in.clear(); // the device drops what was typed ahead of a failed login
        m_skipLf = false;
        m_sink.pause(m_options.loginPauseMs);
        m_sink.write(loginFailure(), false);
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
        auto onAnswer = std::move(m_onAnswer);
        m_onAnswer = nullptr;
        m_state = State::Cli;
        m_out.clear();
        m_question.clear();
        m_head = line + QStringLiteral("\r\n");
        onAnswer(line);
        afterStep();
        return;
    }
    case State::Paging:
    case State::Closed:
        return;
    }
}

void CliSession::runCommand(const QString &line)
{
    m_device.logCommand(line);
    m_current = line;
    m_head = line + QStringLiteral("\r\n");
    m_out.clear();
    m_question.clear();
    m_noParamPrompt = false;
    execute(line);
    afterStep();
}

void CliSession::afterStep()
{
    if (isClosed())
        return;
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
    if (page > 0 && m_out.size() > page) {
        m_pageRest = m_out.mid(page);
        m_pagePos = 0;
        text = m_head + joinLines(m_out.mid(0, page)) + pagingPrompt(m_zh);
        m_state = State::Paging;
    } else {
        text = m_head + joinLines(m_out) + QStringLiteral("\r\n") + prompt();
    }
    m_out.clear();
    if (!m_options.dropOnCommand.isEmpty() && m_current.contains(m_options.dropOnCommand) && !m_quiet) {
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
    const QString erase = QStringLiteral("%1[%2D%3%1[%2D").arg(QChar(QLatin1Char(kEsc))).arg(n).arg(QString(n, QLatin1Char(' ')));
    if (key == 'q' || key == 'Q') {
        m_pageRest.clear();
        m_pagePos = 0;
        m_state = State::Cli;
        writeText(erase + QStringLiteral("\r\n") + prompt());
        return;
    }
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

void CliSession::askConfirm(const QString &question, std::function<void()> onYes)
{
    m_question = question + QStringLiteral("(y/n)[n]:");
    m_state = State::Answer;
    m_onAnswer = [this, onYes](const QString &answer) {
        if (answer.trimmed().compare(QLatin1String("y"), Qt::CaseInsensitive) == 0)
            onYes();
    };
}

void CliSession::askParams(const QString &choices, std::function<void()> then)
{
    if (m_noParamPrompt) {
        then();
        return;
    }
    m_question = choices;
    m_state = State::Answer;
    const QString command = m_current;
    m_onAnswer = [this, then, command](const QString &answer) {
        if (answer.trimmed().isEmpty()) {
            m_head += QStringLiteral("\r\n  Command:\r\n          ") + command + QStringLiteral("\r\n");
            then();
            return;
        }
        // Words typed at the prompt continue the command.
        m_current = command + QLatin1Char(' ') + answer.trimmed();
        m_noParamPrompt = true;
        execute(m_current);
        m_noParamPrompt = false;
    };
}

void CliSession::askChoice(const QString &question, std::function<void()> then)
{
    m_question = question;
    m_state = State::Answer;
    m_onAnswer = [then](const QString &answer) {
        if (answer.trimmed().isEmpty() || answer.trimmed() == QLatin1String("1"))
            then();
    };
}

void CliSession::failure(const char *english, const char *chinese)
{
    out(t(english, chinese));
}

void CliSession::errorAt(int tokenIndex, const QString &message)
{
    const int pos = tokenIndex < m_toks.size() ? m_toks[tokenIndex].pos : int(m_current.size());
    const int col = ReplyRenderer::width(prompt()) + ReplyRenderer::width(m_current.left(pos));
    out(QString(col, QLatin1Char(' ')) + QLatin1Char('^'));
    out(message);
}

void CliSession::unknownAt(int tokenIndex)
{
    errorAt(tokenIndex, QStringLiteral("  % Unknown command, the error locates at '^'"));
}

void CliSession::parameterErrorAt(int tokenIndex)
{
    errorAt(tokenIndex, QStringLiteral("  % Parameter error, the error locates at '^'"));
}

void CliSession::incomplete()
{
    out(QStringLiteral("  % Incomplete command, the error locates at '^'"));
}

// ---------------------------------------------------------------------------
// Tokens

QString CliSession::kw(int i) const
{
    return tok(i).toLower();
}

bool CliSession::is(int i, const char *keyword) const
{
    return i < m_toks.size() && m_toks[i].text.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0;
}

QString CliSession::restFrom(int i) const
{
    if (i >= m_toks.size())
        return {};
    QString rest = m_current.mid(m_toks[i].pos).trimmed();
    if (rest.size() >= 2 && rest.startsWith(QLatin1Char('"')) && rest.endsWith(QLatin1Char('"')))
        rest = rest.mid(1, rest.size() - 2);
    return rest;
}

bool CliSession::intAt(int i, int &value) const
{
    bool ok = false;
    value = tok(i).toInt(&ok);
    return ok && !tok(i).startsWith(QLatin1Char('+'));
}

bool CliSession::profileArgs(int &profile, QString &name)
{
    for (int i = 2; i + 1 < m_toks.size(); ++i) {
        if (is(i, "profile-id"))
            intAt(i + 1, profile);
        else if (is(i, "profile-name"))
            name = tok(i + 1);
    }
    if (profile < 0) {
        incomplete();
        return false;
    }
    return true;
}

bool CliSession::parseFsp(const QString &text, int &frame, int &slot, int &port)
{
    const QStringList parts = text.split(QLatin1Char('/'));
    if (parts.size() != 3)
        return false;
    bool a = false, b = false, c = false;
    frame = parts[0].toInt(&a);
    slot = parts[1].toInt(&b);
    port = parts[2].toInt(&c);
    return a && b && c && frame >= 0 && slot >= 0 && slot < 256 && port >= 0 && port < 256;
}

bool CliSession::parseFs(const QString &text, int &frame, int &slot)
{
    const QStringList parts = text.split(QLatin1Char('/'));
    if (parts.size() != 2)
        return false;
    bool a = false, b = false;
    frame = parts[0].toInt(&a);
    slot = parts[1].toInt(&b);
    return a && b && frame >= 0 && slot >= 0 && slot < 256;
}

QString CliSession::normalizeSn(const QString &text)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{16}$"));
    static const QRegularExpression readable(QStringLiteral("^([A-Za-z0-9]{4})-([0-9A-Fa-f]{8})$"));
    if (hex.match(text).hasMatch())
        return text.toUpper();
    const auto m = readable.match(text);
    if (m.hasMatch())
        return QString::fromLatin1(m.captured(1).toUpper().toLatin1().toHex()).toUpper() + m.captured(2).toUpper();
    return {};
}

QString CliSession::normalizeMac(const QString &text)
{
    QString digits = text;
    digits.remove(QLatin1Char('-')).remove(QLatin1Char(':')).remove(QLatin1Char('.'));
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{12}$"));
    if (!hex.match(digits).hasMatch())
        return {};
    digits = digits.toUpper();
    return digits.left(4) + QLatin1Char('-') + digits.mid(4, 4) + QLatin1Char('-') + digits.mid(8);
}

bool CliSession::boardFor(int frame, int slot, bool epon, bool *typeError)
{
    if (typeError)
        *typeError = false;
    const SimBoard *b = frame == 0 ? m_device.board(slot) : nullptr;
    if (!b) {
        failure("  Failure: The board does not exist", "  失败: 该板不存在");
        return false;
    }
    if (b->kind != (epon ? BoardKind::Epon : BoardKind::Gpon)) {
        if (typeError)
            *typeError = true;
        failure("  Failure: The board type is wrong", "  失败: 单板类型错误");
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Commands

void CliSession::execute(const QString &line)
{
    m_toks.clear();
    static const QRegularExpression word(QStringLiteral("\"[^\"]*\"|\\S+"));
    for (auto it = word.globalMatch(line); it.hasNext();) {
        const auto m = it.next();
        QString text = m.captured(0);
        if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"')))
            text = text.mid(1, text.size() - 2);
        m_toks.append({text, int(m.capturedStart(0))});
    }
    if (m_toks.isEmpty())
        return;
    const QString k0 = kw(0);
    if (m_toks.size() == 1 && k0 == QLatin1String("q"))
        return; // a stray break key does nothing
    if (k0 == QLatin1String("switch") && is(1, "language-mode") && m_toks.size() == 2) {
        m_zh = !m_zh;
        out(t("  Info: Change language mode to English.", "  提示: 语言模式已切换为中文。"));
        return;
    }
    if (k0 == QLatin1String("quit")) {
        switch (m_mode) {
        case Mode::User:
        case Mode::Enable:
            askConfirm(t("  Are you sure to log out? ", "  确定要注销吗? "), [this] {
                writeText(m_head + QStringLiteral("\r\n"));
                closeSession();
            });
            return;
        case Mode::Config:
            m_mode = Mode::Enable;
            return;
        default:
            m_mode = Mode::Config;
            return;
        }
    }
    if (m_mode == Mode::User) {
        if (k0 == QLatin1String("enable") && m_toks.size() == 1) {
            m_mode = Mode::Enable;
            return;
        }
        if (k0 == QLatin1String("display") && execDisplay())
            return;
        unknownAt(0);
        return;
    }
    if (k0 == QLatin1String("enable") && m_toks.size() == 1)
        return;
    if ((k0 == QLatin1String("config") || k0 == QLatin1String("configure")) && m_toks.size() == 1) {
        m_mode = Mode::Config;
        return;
    }
    if (k0 == QLatin1String("return") && m_toks.size() == 1) {
        m_mode = Mode::Enable;
        return;
    }
    if (k0 == QLatin1String("idle-timeout")) {
        int minutes = 0;
        if (!intAt(1, minutes) || minutes < 0 || minutes > 10000) {
            parameterErrorAt(1);
            return;
        }
        m_device.setIdleTimeoutMinutes(minutes);
        m_idleMs = qint64(minutes) * 60000;
        restartIdle();
        return;
    }
    if (k0 == QLatin1String("save") && m_toks.size() == 1) {
        askParams(QStringLiteral("{ <cr>|configuration<K>|data<K> }:"), [this] {
            m_device.countSave();
            out(t("  Please wait for a moment, the data is being saved...", "  正在保存数据，请稍候..."));
            out(t("  The data of the system has been saved successfully", "  系统数据保存成功"));
        });
        return;
    }
    bool handled = false;
    switch (m_mode) {
    case Mode::Gpon:
    case Mode::Epon: handled = execPonView(); break;
    case Mode::Giu:
    case Mode::OtherIf: handled = execGiuView(); break;
    case Mode::Emu: handled = execEmuView(); break;
    case Mode::Btv: handled = execBtv(); break;
    case Mode::Mvlan: handled = execMvlan(); break;
    case Mode::Meth:
    case Mode::Vlanif:
        if (k0 == QLatin1String("ip") && is(1, "address") && m_toks.size() >= 4) {
            m_device.settings().insert(m_viewName + QStringLiteral(" ip address"), tok(2) + QLatin1Char(' ') + tok(3));
            if (is(4, "description"))
                m_device.settings().insert(m_viewName + QStringLiteral(" description"), restFrom(5));
            handled = true;
        }
        break;
    case Mode::LineProfile:
    case Mode::SrvProfile: {
        auto &profiles = m_mode == Mode::LineProfile ? m_device.lineProfiles(m_viewEpon) : m_device.srvProfiles(m_viewEpon);
        if (k0 != QLatin1String("display")) {
            if (k0 != QLatin1String("commit"))
                profiles[m_viewId].lines.append(m_current.trimmed());
            handled = true;
        }
        break;
    }
    default: break;
    }
    if (handled)
        return;
    if (k0 == QLatin1String("display")) {
        if (!execDisplay())
            unknownAt(1);
        return;
    }
    if (m_mode == Mode::Config && execConfig())
        return;
    unknownAt(0);
}

bool CliSession::execInterface()
{
    const QString type = kw(1);
    int frame = 0, slot = 0;
    if (type == QLatin1String("gpon") || type == QLatin1String("epon")) {
        if (m_toks.size() != 3 || !parseFs(tok(2), frame, slot)) {
            parameterErrorAt(2);
            return true;
        }
        const bool epon = type == QLatin1String("epon");
        if (!boardFor(frame, slot, epon))
            return true;
        m_mode = epon ? Mode::Epon : Mode::Gpon;
        m_viewEpon = epon;
        m_viewFrame = frame;
        m_viewSlot = slot;
        m_viewName = QStringLiteral("%1-%2/%3").arg(type).arg(frame).arg(slot);
        return true;
    }
    if (type == QLatin1String("giu") || type == QLatin1String("scu") || type == QLatin1String("mcu") || type == QLatin1String("eth")) {
        if (m_toks.size() != 3 || !parseFs(tok(2), frame, slot)) {
            parameterErrorAt(2);
            return true;
        }
        const SimBoard *b = frame == 0 ? m_device.board(slot) : nullptr;
        if (!b) {
            failure("  Failure: The board does not exist", "  失败: 该板不存在");
            return true;
        }
        const bool control = type == QLatin1String("scu") || type == QLatin1String("mcu");
        if ((control && b->kind != BoardKind::Control) || (!control && b->kind != BoardKind::Uplink)) {
            failure("  Failure: The board type is wrong", "  失败: 单板类型错误");
            return true;
        }
        m_mode = type == QLatin1String("giu") ? Mode::Giu : Mode::OtherIf;
        m_viewFrame = frame;
        m_viewSlot = slot;
        m_viewName = QStringLiteral("%1-%2/%3").arg(type).arg(frame).arg(slot);
        return true;
    }
    if (type == QLatin1String("emu")) {
        int id = 0;
        if (m_toks.size() != 3 || !intAt(2, id)) {
            parameterErrorAt(2);
            return true;
        }
        m_mode = Mode::Emu;
        m_viewId = id;
        m_viewName = QStringLiteral("emu-%1").arg(id);
        return true;
    }
    static const QRegularExpression meth(QStringLiteral("^meth(\\d+)$"), QRegularExpression::CaseInsensitiveOption);
    const auto mm = meth.match(tok(1));
    if (mm.hasMatch() || (type == QLatin1String("meth") && m_toks.size() == 3)) {
        int id = 0;
        if (mm.hasMatch())
            id = mm.captured(1).toInt();
        else if (!intAt(2, id)) {
            parameterErrorAt(2);
            return true;
        }
        m_mode = Mode::Meth;
        m_viewId = id;
        m_viewName = QStringLiteral("meth%1").arg(id);
        return true;
    }
    if (type == QLatin1String("vlanif")) {
        int id = 0;
        if (m_toks.size() != 3 || !intAt(2, id) || id < 1 || id > 4095) {
            parameterErrorAt(2);
            return true;
        }
        if (!m_device.vlans().contains(id)) {
            failure("  Failure: The VLAN does not exist", "  失败: VLAN不存在");
            return true;
        }
        m_mode = Mode::Vlanif;
        m_viewId = id;
        m_viewName = QStringLiteral("vlanif%1").arg(id);
        return true;
    }
    unknownAt(1);
    return true;
}

bool CliSession::execDisplay()
{
    const ReplyRenderer r = renderer();
    const QString k1 = kw(1);
    const int n = int(m_toks.size());
    int frame = 0, slot = 0, port = 0, id = 0;
    if (m_mode == Mode::User && k1 != QLatin1String("version"))
        return false;

    if (k1 == QLatin1String("board")) {
        if (n == 3 && intAt(2, frame)) {
            if (frame != 0) {
                failure("  Failure: The frame does not exist", "  失败: 该框不存在");
                return true;
            }
            out(r.boards());
            return true;
        }
        if (n == 3 && parseFs(tok(2), frame, slot)) {
            if (frame != 0 || !m_device.board(slot))
                failure("  Failure: The board does not exist", "  失败: 该板不存在");
            else
                out(r.board(slot));
            return true;
        }
        parameterErrorAt(2);
        return true;
    }
    if (k1 == QLatin1String("ont")) {
        const QString k2 = kw(2);
        if (k2 == QLatin1String("autofind")) {
            if (is(3, "all") && n == 4) {
                out(r.autofind());
                return true;
            }
            return false;
        }
        if (k2 == QLatin1String("info")) {
            const QString k3 = kw(3);
            if (k3.startsWith(QLatin1String("by-"))) {
                const QString value = restFrom(4);
                if (value.isEmpty()) {
                    incomplete();
                    return true;
                }
                QList<const SimOnt *> found;
                if (k3 == QLatin1String("by-sn")) {
                    const QString sn = normalizeSn(value);
                    if (const SimOnt *o = m_device.findBySn(sn.isEmpty() ? value : sn))
                        found.append(o);
                } else if (k3 == QLatin1String("by-mac")) {
                    const QString mac = normalizeMac(value);
                    if (const SimOnt *o = m_device.findByMac(mac.isEmpty() ? value : mac))
                        found.append(o);
                } else if (k3 == QLatin1String("by-loid")) {
                    if (const SimOnt *o = m_device.findByLoid(value))
                        found.append(o);
                } else if (k3 == QLatin1String("by-password")) {
                    if (const SimOnt *o = m_device.findByPassword(value))
                        found.append(o);
                } else if (k3 == QLatin1String("by-desc")) {
                    for (const auto &p : m_device.ontsByPort())
                        for (const SimOnt &o : p)
                            if (o.description == value)
                                found.append(&o);
                } else if (k3 != QLatin1String("by-ip")) { // no simulated ONT has an IP address: by-ip finds none
                    parameterErrorAt(3);
                    return true;
                }
                if (found.isEmpty()) {
                    failure("  Failure: The ONT does not exist", "  失败: ONT不存在");
                    return true;
                }
                for (const SimOnt *o : found)
                    out(r.ontDetail(*o));
                out(QString());
                return true;
            }
            // display ont info F [S [P]] all | F S P O
            if (n >= 5 && is(n - 1, "all") && intAt(3, frame)) {
                if (n == 5) {
                    out(r.ontTable(frame, -1, -1));
                    return true;
                }
                if (n == 6 && intAt(4, slot)) {
                    out(r.ontTable(frame, slot, -1));
                    return true;
                }
                if (n == 7 && intAt(4, slot) && intAt(5, port)) {
                    out(r.ontTable(frame, slot, port));
                    return true;
                }
            }
            if (n == 7 && intAt(3, frame) && intAt(4, slot) && intAt(5, port) && intAt(6, id)) {
                const SimOnt *o = m_device.ont(frame, slot, port, id);
                if (!o) {
                    failure("  Failure: The ONT does not exist", "  失败: ONT不存在");
                    return true;
                }
                out(r.ontDetail(*o));
                out(QStringLiteral("  ") + QString(77, QLatin1Char('-')));
                out(QStringLiteral("  %1: %2").arg(ReplyRenderer::pad(t("Line profile ID", "线路模板ID"), 20)).arg(o->lineProfile));
                out(QStringLiteral("  %1: %2").arg(ReplyRenderer::pad(t("Line profile name", "线路模板名称"), 20), m_device.lineProfiles(o->epon).value(o->lineProfile).name));
                if (o->srvProfile >= 0) {
                    out(QStringLiteral("  ") + QString(77, QLatin1Char('-')));
                    out(QStringLiteral("  %1: %2").arg(ReplyRenderer::pad(t("Service profile ID", "业务模板ID"), 20)).arg(o->srvProfile));
                    out(QStringLiteral("  %1: %2").arg(ReplyRenderer::pad(t("Service profile name", "业务模板名称"), 20), m_device.srvProfiles(o->epon).value(o->srvProfile).name));
                }
                out(QStringLiteral("  ") + QString(77, QLatin1Char('-')));
                return true;
            }
            parameterErrorAt(3);
            return true;
        }
        if (k2 == QLatin1String("version")) {
            if (n >= 5 && is(n - 1, "all") && intAt(3, frame)) {
                if (n == 5)
                    out(r.ontVersionTable(frame, -1, -1));
                else if (n == 6 && intAt(4, slot))
                    out(r.ontVersionTable(frame, slot, -1));
                else if (n == 7 && intAt(4, slot) && intAt(5, port))
                    out(r.ontVersionTable(frame, slot, port));
                else
                    parameterErrorAt(4);
                return true;
            }
            if (n == 7 && intAt(3, frame) && intAt(4, slot) && intAt(5, port) && intAt(6, id)) {
                askParams(QStringLiteral("{ <cr>||<K> }:"), [this, frame, slot, port, id] {
                    const SimOnt *o = m_device.ont(frame, slot, port, id);
                    if (!o)
                        failure("  Failure: The ONT does not exist", "  失败: ONT不存在");
                    else
                        out(renderer().ontVersion(*o));
                });
                return true;
            }
            parameterErrorAt(3);
            return true;
        }
        return false;
    }
    if (k1 == QLatin1String("service-port")) {
        QList<SimServicePort> ports;
        bool prompt = false;
        if (is(2, "port") && parseFsp(tok(3), frame, slot, port)) {
            int ont = -1, i = 4;
            bool sorted = false;
            while (i < n) {
                if (is(i, "ont") && intAt(i + 1, ont))
                    i += 2;
                else if (is(i, "sort-by") && i + 1 < n) {
                    sorted = true;
                    i += 2;
                } else if (is(i, "gemport") && i + 1 < n)
                    i += 2;
                else {
                    parameterErrorAt(i);
                    return true;
                }
            }
            ports = m_device.servicePortsOf(frame, slot, port, ont);
            prompt = ont >= 0 && !sorted;
        } else if (is(2, "board") && parseFs(tok(3), frame, slot)) {
            ports = m_device.servicePortsOf(frame, slot, -1, -1);
        } else if (is(2, "all") && n == 3) {
            ports = m_device.servicePorts().values();
        } else if (n == 3 && intAt(2, id)) {
            if (m_device.servicePorts().contains(id))
                ports.append(m_device.servicePorts().value(id));
        } else {
            parameterErrorAt(2);
            return true;
        }
        if (prompt) {
            askParams(QStringLiteral("{ <cr>|gemport<K>|sort-by<K> }:"), [this, ports] { out(renderer().servicePorts(ports)); });
            return true;
        }
        out(r.servicePorts(ports));
        return true;
    }
    if (k1 == QLatin1String("current-configuration")) {
        if (n == 2) {
            out(r.currentConfiguration());
            return true;
        }
        if (is(2, "simple") && n == 3) {
            askParams(QStringLiteral("{ <cr>|section<K>||<K> }:"), [this] { out(renderer().currentConfiguration()); });
            return true;
        }
        if (is(2, "ont") && n == 5 && parseFsp(tok(3), frame, slot, port) && intAt(4, id)) {
            const SimOnt *o = m_device.ont(frame, slot, port, id);
            if (!o)
                failure("  Failure: The ONT does not exist", "  失败: ONT不存在");
            else
                out(r.ontConfiguration(*o));
            return true;
        }
        if (is(2, "service-port") && n == 4 && intAt(3, id)) {
            if (!m_device.servicePorts().contains(id)) {
                failure("  Failure: The service virtual port does not exist", "  失败: 业务虚端口不存在");
                return true;
            }
            out(QStringLiteral("[bbs-config]"));
            out(QStringLiteral("  <bbs-config>"));
            out(ReplyRenderer::servicePortLine(m_device.servicePorts().value(id)));
            out(QStringLiteral("#"));
            out(QStringLiteral("return"));
            return true;
        }
        parameterErrorAt(2);
        return true;
    }
    if (k1 == QLatin1String("version") && n == 2) {
        askParams(QStringLiteral("{ <cr>|backplane<K>|frameid/slotid<S><Length 1-15> }:"), [this] { out(renderer().version()); });
        return true;
    }
    if (k1 == QLatin1String("statistics") && is(2, "global") && n == 3) {
        out(QStringLiteral("  ") + QString(60, QLatin1Char('-')));
        out(QStringLiteral("  %1: %2").arg(ReplyRenderer::pad(t("ONT number", "ONT数量"), 24)).arg(m_device.ontCount()));
        out(QStringLiteral("  %1: %2").arg(ReplyRenderer::pad(t("Service port number", "业务虚端口数量"), 24)).arg(m_device.servicePorts().size()));
        out(QStringLiteral("  %1: %2").arg(ReplyRenderer::pad(t("VLAN number", "VLAN数量"), 24)).arg(m_device.vlans().size()));
        out(QStringLiteral("  ") + QString(60, QLatin1Char('-')));
        return true;
    }
    if (k1 == QLatin1String("arp") && is(2, "all") && n == 3) {
        askParams(QStringLiteral("{ <cr>||<K> }:"), [this] {
            out(QStringLiteral("  IP address      MAC address     VLAN  Port"));
            out(QStringLiteral("  ") + QString(60, QLatin1Char('-')));
            out(QStringLiteral("  192.168.88.254  0000-5e00-0101  50    0/19/0"));
            out(QStringLiteral("  ") + QString(60, QLatin1Char('-')));
            out(t("  Total: 1", "  总数: 1"));
        });
        return true;
    }
    if (k1 == QLatin1String("rogueont") && n == 4) {
        out(t("  Info: No rogue ONT is detected", "  提示: 未检测到流氓ONT"));
        return true;
    }
    if (k1 == QLatin1String("alarm") && is(2, "active") && is(3, "all")) {
        out(r.alarms());
        return true;
    }
    if (k1 == QLatin1String("vlan")) {
        if (is(2, "all") && n == 3) {
            askParams(QStringLiteral("{ <cr>|vlanattr<K>|vlantype<K> }:"), [this] { out(renderer().vlans()); });
            return true;
        }
        if (is(2, "number") && n == 3) {
            QMap<QString, int> byType;
            for (const SimVlan &v : m_device.vlans())
                byType[v.type]++;
            out(QStringLiteral("  ") + QString(40, QLatin1Char('-')));
            for (auto it = byType.constBegin(); it != byType.constEnd(); ++it)
                out(QStringLiteral("  %1: %2").arg(ReplyRenderer::pad(it.key(), 12)).arg(it.value()));
            out(QStringLiteral("  %1: %2").arg(ReplyRenderer::pad(t("total", "总数"), 12)).arg(m_device.vlans().size()));
            out(QStringLiteral("  ") + QString(40, QLatin1Char('-')));
            return true;
        }
        if (is(2, "loop") && n == 3) {
            out(t("  Info: No VLAN loop is detected", "  提示: 未检测到VLAN环回"));
            return true;
        }
        if (n == 3 && intAt(2, id)) {
            if (!m_device.vlans().contains(id)) {
                failure("  Failure: The VLAN does not exist", "  失败: VLAN不存在");
                return true;
            }
            const SimVlan v = m_device.vlans().value(id);
            out(QStringLiteral("  VLAN ID: %1").arg(v.id));
            out(QStringLiteral("  VLAN type: %1").arg(v.type));
            out(QStringLiteral("  VLAN attribute: %1").arg(v.attribute));
            out(QStringLiteral("  VLAN description: %1").arg(v.description));
            for (const QString &up : v.uplinkPorts)
                out(QStringLiteral("  Standard port: %1").arg(up));
            return true;
        }
        parameterErrorAt(2);
        return true;
    }
    if (k1 == QLatin1String("port") && is(2, "vlan") && n == 4) {
        if (!parseFsp(tok(3), frame, slot, port)) {
            parameterErrorAt(3);
            return true;
        }
        out(QStringLiteral("  ") + QString(40, QLatin1Char('-')));
        for (const SimVlan &v : m_device.vlans())
            if (v.uplinkPorts.contains(QStringLiteral("%1/%2 %3").arg(frame).arg(slot).arg(port)))
                out(QStringLiteral("  VLAN %1 %2").arg(v.id).arg(v.type));
        out(QStringLiteral("  ") + QString(40, QLatin1Char('-')));
        return true;
    }
    if (k1 == QLatin1String("dba-profile") && is(2, "all") && n == 3) {
        out(r.profiles(m_device.dbaProfiles()));
        return true;
    }
    if ((k1 == QLatin1String("ont-lineprofile") || k1 == QLatin1String("ont-srvprofile")) && n == 4 && is(3, "all")
        && (is(2, "gpon") || is(2, "epon"))) {
        const bool epon = is(2, "epon");
        out(r.profiles(k1 == QLatin1String("ont-lineprofile") ? m_device.lineProfiles(epon) : m_device.srvProfiles(epon)));
        return true;
    }
    if (k1 == QLatin1String("ip")) {
        if (is(2, "routing-table") && n == 3) {
            askParams(QStringLiteral("{ <cr>|ip-address<I><X.X.X.X>|protocol<K>|statistics<K>|verbose<K>||<K> }:"), [this] {
                out(QStringLiteral("  Route Flags: R - relay, D - download to fib"));
                out(QStringLiteral("  ") + QString(60, QLatin1Char('-')));
                out(QStringLiteral("  Destination/Mask    Proto  Pre  Cost  Flags NextHop"));
                for (const QString &route : std::as_const(m_device.routes()))
                    out(QStringLiteral("  ") + route);
            });
            return true;
        }
        if (is(2, "interface") && is(3, "brief") && n == 4) {
            askParams(QStringLiteral("{ <cr>||<K> }:"), [this] {
                out(QStringLiteral("  Interface          IP Address/Mask      Physical  Protocol"));
                for (auto it = m_device.settings().constBegin(); it != m_device.settings().constEnd(); ++it)
                    if (it.key().endsWith(QLatin1String(" ip address")))
                        out(QStringLiteral("  %1 %2 up        up").arg(ReplyRenderer::pad(it.key().section(QLatin1Char(' '), 0, 0), 18), ReplyRenderer::pad(it.value(), 20)));
            });
            return true;
        }
        if (is(2, "statistics") && n == 3) {
            out(QStringLiteral("  Input:  0 packets"));
            out(QStringLiteral("  Output: 0 packets"));
            return true;
        }
        return false;
    }
    if (k1 == QLatin1String("temperature") && n == 3) {
        out(t("  The temperature of the frame is 32C", "  机框温度为 32C"));
        return true;
    }
    if (k1 == QLatin1String("power") && n == 3) {
        out(t("  The power consumption is 320W", "  设备用电功率为 320W"));
        return true;
    }
    if (k1 == QLatin1String("runstat") && is(2, "callinfo")) {
        out(t("  CPU usage: 12%, memory usage: 40%", "  CPU占用率: 12%, 内存占用率: 40%"));
        return true;
    }
    if (k1 == QLatin1String("io-packetfile") && is(2, "information") && n == 3) {
        askParams(QStringLiteral("{ <cr>|frameid/slotid<S><Length 1-15> }:"), [this] {
            out(t("  Info: All board drivers are loaded", "  提示: 所有单板驱动已加载"));
        });
        return true;
    }
    if (k1 == QLatin1String("progress") && (is(2, "load") || is(2, "upgrade")) && n == 3) {
        askParams(QStringLiteral("{ <cr>||<K> }:"), [this] { out(t("  Info: No operation is in progress", "  提示: 当前没有正在进行的操作")); });
        return true;
    }
    return false;
}

bool CliSession::execPonDisplay()
{
    const int n = int(m_toks.size());
    int port = 0, id = 0;
    if (is(1, "ont") && is(2, "autofind") && n == 4) {
        if (is(3, "all")) {
            out(renderer().autofind(m_viewFrame, m_viewSlot, -1, m_viewEpon, false));
            return true;
        }
        if (!intAt(3, port) || port > 15) {
            parameterErrorAt(3);
            return true;
        }
        askParams(QStringLiteral("{ <cr>||<K> }:"), [this, port] { out(renderer().autofind(m_viewFrame, m_viewSlot, port, m_viewEpon, false)); });
        return true;
    }
    if (is(1, "ont") && (is(2, "optical-info") || is(2, "traffic") || is(2, "register-info")) && n == 5) {
        const QString what = kw(2);
        if (!intAt(3, port) || port > 15) {
            parameterErrorAt(3);
            return true;
        }
        if (is(4, "all") && what == QLatin1String("optical-info")) {
            askConfirm(t("  It will take a long time. Are you sure to continue? ", "  该操作需要较长时间，确定要继续吗? "), [this, port] {
                const auto onts = m_device.ontsOnPort(m_viewFrame, m_viewSlot, port);
                if (onts.isEmpty()) {
                    failure("  Failure: There is no ONT available", "  失败: 没有可用的ONT");
                    return;
                }
                out(t("  ONT  Rx power(dBm)  Tx power(dBm)", "  ONT  接收光功率(dBm)  发送光功率(dBm)"));
                for (const SimOnt &o : onts)
                    out(QStringLiteral("  %1 -19.52          2.31").arg(o.id, -4));
            });
            return true;
        }
        if (!intAt(4, id)) {
            parameterErrorAt(4);
            return true;
        }
        askParams(QStringLiteral("{ <cr>||<K> }:"), [this, port, id, what] {
            const SimOnt *o = m_device.ont(m_viewFrame, m_viewSlot, port, id);
            if (!o) {
                failure("  Failure: The ONT does not exist", "  失败: ONT不存在");
                return;
            }
            if (what == QLatin1String("optical-info")) {
                out(QStringLiteral("  %1: -19.52").arg(ReplyRenderer::pad(t("Rx optical power(dBm)", "接收光功率(dBm)"), 24)));
                out(QStringLiteral("  %1: 2.31").arg(ReplyRenderer::pad(t("Tx optical power(dBm)", "发送光功率(dBm)"), 24)));
            } else if (what == QLatin1String("traffic")) {
                out(QStringLiteral("  %1: 0").arg(ReplyRenderer::pad(t("Up traffic (kbps)", "上行流量(kbps)"), 24)));
                out(QStringLiteral("  %1: 0").arg(ReplyRenderer::pad(t("Down traffic (kbps)", "下行流量(kbps)"), 24)));
            } else {
                out(QStringLiteral("  %1: %2").arg(ReplyRenderer::pad(t("Register times", "注册次数"), 24)).arg(1 + o->resets));
            }
        });
        return true;
    }
    if (is(1, "port") && (is(2, "info") || is(2, "state")) && n == 4) {
        if (!intAt(3, port) || port > 15) {
            parameterErrorAt(3);
            return true;
        }
        auto show = [this, port] {
            const SimBoard *b = m_device.board(m_viewSlot);
            out(QStringLiteral("  %1: %2").arg(ReplyRenderer::pad(t("F/S/P", "框/槽/端口"), 20), QStringLiteral("%1/%2/%3").arg(m_viewFrame).arg(m_viewSlot).arg(port)));
            out(QStringLiteral("  %1: %2").arg(ReplyRenderer::pad(t("Port state", "端口状态"), 20), t("Online", "在线")));
            out(QStringLiteral("  %1: %2").arg(ReplyRenderer::pad(t("Autofind", "自动发现"), 20),
                                                 b && b->autoFindPorts.contains(port) ? t("Enable", "使能") : t("Disable", "去使能")));
            out(QStringLiteral("  %1: %2").arg(ReplyRenderer::pad(t("ONT number", "ONT数量"), 20)).arg(m_device.ontsOnPort(m_viewFrame, m_viewSlot, port).size()));
        };
        if (is(2, "state"))
            askParams(QStringLiteral("{ <cr>||<K> }:"), show);
        else
            show();
        return true;
    }
    return false;
}

bool CliSession::execPonView()
{
    const QString k0 = kw(0);
    if (k0 == QLatin1String("display"))
        return execPonDisplay();
    if (k0 == QLatin1String("ont")) {
        const QString k1 = kw(1);
        if (k1 == QLatin1String("add"))
            ontAdd();
        else if (k1 == QLatin1String("confirm"))
            ontConfirm();
        else if (k1 == QLatin1String("delete"))
            ontDelete();
        else if (k1 == QLatin1String("modify"))
            ontModify();
        else if (k1 == QLatin1String("reset"))
            ontResetOrRestore(false);
        else if (k1 == QLatin1String("factory-setting-restore"))
            ontResetOrRestore(true);
        else
            unknownAt(1);
        return true;
    }
    if (k0 == QLatin1String("port") && m_toks.size() == 4 && is(2, "ont-auto-find")) {
        int port = 0;
        if (!intAt(1, port) || port > 15) {
            parameterErrorAt(1);
            return true;
        }
        SimBoard *b = m_device.board(m_viewSlot);
        if (is(3, "enable"))
            b->autoFindPorts.insert(port);
        else if (is(3, "disable"))
            b->autoFindPorts.remove(port);
        else
            parameterErrorAt(3);
        return true;
    }
    return false;
}

void CliSession::ontAdd()
{
    const int n = int(m_toks.size());
    int port = 0;
    if (!intAt(2, port) || port > 15) {
        if (n <= 2)
            incomplete();
        else
            parameterErrorAt(2);
        return;
    }
    SimOnt ont;
    ont.epon = m_viewEpon;
    ont.frame = m_viewFrame;
    ont.slot = m_viewSlot;
    ont.port = port;
    ont.management.clear();
    ont.auth.clear();
    ont.srvProfile = -1;
    int wantedId = -1;
    int lineProfile = -1, srvProfile = -1;
    QString lineName, srvName;
    int i = 3;
    int id = 0;
    if (i < n && intAt(i, id)) {
        wantedId = id;
        ++i;
    }
    while (i < n) {
        const QString k = kw(i);
        if ((k == QLatin1String("sn-auth") && !m_viewEpon) || (k == QLatin1String("mac-auth") && m_viewEpon)
            || k == QLatin1String("loid-auth") || k == QLatin1String("password-auth")) {
            if (i + 1 >= n) {
                incomplete();
                return;
            }
            const QString value = tok(i + 1);
            if (k == QLatin1String("sn-auth")) {
                ont.sn = normalizeSn(value);
                ont.auth = QStringLiteral("sn");
                if (ont.sn.isEmpty()) {
                    parameterErrorAt(i + 1);
                    return;
                }
            } else if (k == QLatin1String("mac-auth")) {
                ont.mac = normalizeMac(value);
                ont.auth = QStringLiteral("mac");
                if (ont.mac.isEmpty()) {
                    parameterErrorAt(i + 1);
                    return;
                }
            } else if (k == QLatin1String("loid-auth")) {
                ont.loid = value;
                ont.auth = QStringLiteral("loid");
                if (value.size() > 24) {
                    parameterErrorAt(i + 1);
                    return;
                }
            } else {
                ont.password = value;
                ont.auth = QStringLiteral("password");
                if (value.size() > 10) {
                    parameterErrorAt(i + 1);
                    return;
                }
            }
            i += 2;
        } else if (k == QLatin1String("checkcode") && i + 1 < n) {
            i += 2; // accepted, not kept
        } else if (k == QLatin1String("always-on")) {
            ont.alwaysOn = true;
            ++i;
        } else if (k == QLatin1String("once-on")) {
            ++i;
            int dummy = 0;
            if (intAt(i, dummy))
                i += 2;
        } else if ((k == QLatin1String("omci") || k == QLatin1String("oam") || k == QLatin1String("snmp")) && !ont.auth.isEmpty()) {
            ont.management = k;
            ++i;
        } else if (k == QLatin1String("ont-lineprofile-id") && intAt(i + 1, lineProfile)) {
            i += 2;
        } else if (k == QLatin1String("ont-lineprofile-name") && i + 1 < n) {
            lineName = tok(i + 1);
            i += 2;
        } else if (k == QLatin1String("ont-srvprofile-id") && intAt(i + 1, srvProfile)) {
            i += 2;
        } else if (k == QLatin1String("ont-srvprofile-name") && i + 1 < n) {
            srvName = tok(i + 1);
            i += 2;
        } else if (k == QLatin1String("desc") && i + 1 < n) {
            ont.description = tok(i + 1);
            i += 2;
        } else {
            parameterErrorAt(i);
            return;
        }
    }
    if (ont.auth.isEmpty() || ont.management.isEmpty() || (lineProfile < 0 && lineName.isEmpty())) {
        incomplete();
        return;
    }
    const auto &lines = m_device.lineProfiles(m_viewEpon);
    const auto &srvs = m_device.srvProfiles(m_viewEpon);
    auto byName = [](const QMap<int, SimProfile> &profiles, const QString &name) {
        for (const SimProfile &p : profiles)
            if (p.name == name)
                return p.id;
        return -1;
    };
    if (!lineName.isEmpty())
        lineProfile = byName(lines, lineName);
    if (!srvName.isEmpty())
        srvProfile = byName(srvs, srvName);
    if (!lines.contains(lineProfile)) {
        failure("  Failure: The ont-lineprofile does not exist", "  失败: ONT线路模板不存在");
        return;
    }
    if (ont.management != QLatin1String("snmp") && srvProfile < 0 && srvName.isEmpty()) {
        incomplete();
        return;
    }
    if ((srvProfile >= 0 || !srvName.isEmpty()) && !srvs.contains(srvProfile)) {
        failure("  Failure: The ont-srvprofile does not exist", "  失败: ONT业务模板不存在");
        return;
    }
    ont.lineProfile = lineProfile;
    ont.srvProfile = srvProfile;
    if (!ont.sn.isEmpty() && m_device.findBySn(ont.sn)) {
        failure("  Failure: SN already exists", "  失败: 序列码已经存在");
        return;
    }
    if (!ont.mac.isEmpty() && m_device.findByMac(ont.mac)) {
        failure("  Failure: MAC already exists", "  失败: MAC地址已存在");
        return;
    }
    if (!ont.loid.isEmpty() && m_device.findByLoid(ont.loid)) {
        failure("  Failure: LOID already exists", "  失败: 逻辑标识已经存在");
        return;
    }
    if (!ont.password.isEmpty() && ont.auth == QLatin1String("password") && m_device.findByPassword(ont.password)) {
        failure("  Failure: Password already exists", "  失败: 密码已经存在");
        return;
    }
    if (wantedId >= 0 && (wantedId > 127 || m_device.ont(ont.frame, ont.slot, port, wantedId))) {
        failure("  Failure: The ONT ID has already existed", "  失败: ONT编号已经存在");
        return;
    }
    if (m_device.freeOntId(ont.frame, ont.slot, port) < 0) {
        failure("  Failure: The number of ONTs on the port reaches the maximum", "  失败: 端口下ONT数量已达上限");
        return;
    }
    // An ONT the OLT has already found comes up at once; one it has not seen waits offline.
    bool seen = false;
    for (const SimAutofind &a : m_device.autofinds()) {
        const bool match = (!ont.sn.isEmpty() && a.sn.compare(ont.sn, Qt::CaseInsensitive) == 0)
                           || (!ont.mac.isEmpty() && a.mac.compare(ont.mac, Qt::CaseInsensitive) == 0)
                           || (!ont.loid.isEmpty() && a.loid == ont.loid && a.slot == ont.slot && a.port == port)
                           || (ont.auth == QLatin1String("password") && a.password == ont.password && a.slot == ont.slot && a.port == port);
        if (match) {
            seen = true;
            ont.vendorId = a.vendorId;
            ont.version = a.version;
            ont.softwareVersion = a.softwareVersion;
            ont.equipmentId = a.equipmentId;
            m_device.removeAutofindByIdentity(a.identity());
            break;
        }
    }
    if (!seen) {
        ont.runState = QStringLiteral("offline");
        ont.configState = QStringLiteral("initial");
        ont.matchState = QStringLiteral("initial");
    }
    const int given = m_device.addOnt(ont, wantedId);
    out(t("  Number of ONTs that can be added: 1, success: 1", "  可以增加的ONT数量: 1, 成功: 1"));
    out(m_zh ? QStringLiteral("  端口号 :%1, ONT号 :%2").arg(port).arg(given) : QStringLiteral("  PortID :%1, ONTID :%2").arg(port).arg(given));
}

void CliSession::ontConfirm()
{
    // ont confirm P all sn-auth|mac-auth omci|oam ont-lineprofile-id L ont-srvprofile-id S
    int port = 0, line = -1, srv = -1;
    if (!intAt(2, port) || port > 15) {
        parameterErrorAt(2);
        return;
    }
    if (!is(3, "all")) {
        parameterErrorAt(3);
        return;
    }
    QString management = m_viewEpon ? QStringLiteral("oam") : QStringLiteral("omci");
    for (int i = 4; i < m_toks.size(); ++i) {
        const QString k = kw(i);
        if (k == QLatin1String("ont-lineprofile-id") && intAt(i + 1, line))
            ++i;
        else if (k == QLatin1String("ont-srvprofile-id") && intAt(i + 1, srv))
            ++i;
        else if (k == QLatin1String("omci") || k == QLatin1String("oam") || k == QLatin1String("snmp"))
            management = k;
        else if (k != QLatin1String("sn-auth") && k != QLatin1String("mac-auth")) {
            parameterErrorAt(i);
            return;
        }
    }
    if (!m_device.lineProfiles(m_viewEpon).contains(line)) {
        failure("  Failure: The ont-lineprofile does not exist", "  失败: ONT线路模板不存在");
        return;
    }
    if (srv >= 0 && !m_device.srvProfiles(m_viewEpon).contains(srv)) {
        failure("  Failure: The ont-srvprofile does not exist", "  失败: ONT业务模板不存在");
        return;
    }
    QList<SimAutofind> found;
    for (const SimAutofind &a : m_device.autofinds())
        if (a.epon == m_viewEpon && a.frame == m_viewFrame && a.slot == m_viewSlot && a.port == port)
            found.append(a);
    if (found.isEmpty()) {
        failure("  Failure: The automatically found ONTs do not exist", "  失败: 不存在自动发现的ONT");
        return;
    }
    QStringList added;
    for (const SimAutofind &a : found) {
        SimOnt o;
        o.epon = a.epon;
        o.frame = a.frame;
        o.slot = a.slot;
        o.port = a.port;
        o.auth = a.epon ? QStringLiteral("mac") : QStringLiteral("sn");
        o.sn = a.sn;
        o.mac = a.mac;
        o.management = management;
        o.lineProfile = line;
        o.srvProfile = srv;
        o.vendorId = a.vendorId;
        o.version = a.version;
        o.softwareVersion = a.softwareVersion;
        o.equipmentId = a.equipmentId;
        if ((!o.sn.isEmpty() && m_device.findBySn(o.sn)) || (!o.mac.isEmpty() && m_device.findByMac(o.mac)))
            continue;
        const int id = m_device.addOnt(o);
        if (id < 0)
            break;
        m_device.removeAutofindByIdentity(a.identity());
        added << (m_zh ? QStringLiteral("  端口号 :%1, ONT号 :%2").arg(port).arg(id) : QStringLiteral("  PortID :%1, ONTID :%2").arg(port).arg(id));
    }
    out(m_zh ? QStringLiteral("  可以增加的ONT数量: %1, 成功: %2").arg(found.size()).arg(added.size())
             : QStringLiteral("  Number of ONTs that can be added: %1, success: %2").arg(found.size()).arg(added.size()));
    out(added);
}

void CliSession::ontDelete()
{
    int port = 0, id = 0;
    if (!intAt(2, port) || port > 15) {
        parameterErrorAt(2);
        return;
    }
    if (is(3, "all") && m_toks.size() == 4) {
        askConfirm(t("  Are you sure to delete all the ONTs on the port? ", "  确定要删除该端口下的所有ONT吗? "), [this, port] {
            const auto onts = m_device.ontsOnPort(m_viewFrame, m_viewSlot, port);
            if (onts.isEmpty()) {
                failure("  Failure: There is no ONT available", "  失败: 没有可用的ONT");
                return;
            }
            int done = 0;
            for (const SimOnt &o : onts) {
                if (m_device.servicePortCount(o.frame, o.slot, o.port, o.id) > 0)
                    continue;
                m_device.removeOnt(o.frame, o.slot, o.port, o.id);
                ++done;
            }
            out(m_zh ? QStringLiteral("  可以删除的ONT数量: %1, 成功: %2").arg(onts.size()).arg(done)
                     : QStringLiteral("  Number of ONTs that can be deleted: %1, success: %2").arg(onts.size()).arg(done));
        });
        return;
    }
    if (m_toks.size() != 4 || !intAt(3, id)) {
        parameterErrorAt(3);
        return;
    }
    if (!m_device.ont(m_viewFrame, m_viewSlot, port, id)) {
        failure("  Failure: The ONT does not exist", "  失败: ONT不存在");
        return;
    }
    if (m_device.servicePortCount(m_viewFrame, m_viewSlot, port, id) > 0) {
        failure("  Failure: This configured object has some service virtual ports", "  失败: 该ONT下存在业务虚端口");
        return;
    }
    m_device.removeOnt(m_viewFrame, m_viewSlot, port, id);
    out(t("  Number of ONTs that can be deleted: 1, success: 1", "  可以删除的ONT数量: 1, 成功: 1"));
}

void CliSession::ontModify()
{
    int port = 0, id = 0;
    if (!intAt(2, port) || port > 15) {
        parameterErrorAt(2);
        return;
    }
    if (!intAt(3, id)) {
        parameterErrorAt(3);
        return;
    }
    const QString what = kw(4);
    const QString value = tok(5);
    if (what.isEmpty() || value.isEmpty()) {
        incomplete();
        return;
    }
    static const QStringList known = {QStringLiteral("loid"), QStringLiteral("password"), QStringLiteral("sn"), QStringLiteral("desc"),
                                      QStringLiteral("ont-srvprofile-id"), QStringLiteral("ont-lineprofile-id"), QStringLiteral("mac")};
    if (!known.contains(what)) {
        parameterErrorAt(4);
        return;
    }
    const QString fullValue = what == QLatin1String("desc") ? restFrom(5) : value;
    auto apply = [this, port, id, what, fullValue] {
        SimOnt *o = m_device.ont(m_viewFrame, m_viewSlot, port, id);
        if (!o) {
            failure("  Failure: The ONT does not exist", "  失败: ONT不存在");
            return;
        }
        const SimOnt before = *o;
        int number = 0;
        if (what == QLatin1String("loid")) {
            if (const SimOnt *other = m_device.findByLoid(fullValue); other && other != o) {
                failure("  Failure: LOID already exists", "  失败: 逻辑标识已经存在");
                return;
            }
            o->loid = fullValue;
        } else if (what == QLatin1String("password")) {
            o->password = fullValue;
        } else if (what == QLatin1String("sn")) {
            const QString sn = normalizeSn(fullValue);
            if (sn.isEmpty() || o->epon) {
                failure("  Failure: The SN is invalid", "  失败: 序列号格式错误");
                return;
            }
            if (const SimOnt *other = m_device.findBySn(sn); other && other != o) {
                failure("  Failure: SN already exists", "  失败: 序列码已经存在");
                return;
            }
            o->sn = sn;
        } else if (what == QLatin1String("mac")) {
            const QString mac = normalizeMac(fullValue);
            if (mac.isEmpty() || !o->epon) {
                failure("  Failure: The MAC is invalid", "  失败: MAC地址格式错误");
                return;
            }
            if (const SimOnt *other = m_device.findByMac(mac); other && other != o) {
                failure("  Failure: MAC already exists", "  失败: MAC地址已存在");
                return;
            }
            o->mac = mac;
        } else if (what == QLatin1String("desc")) {
            o->description = fullValue;
        } else {
            bool ok = false;
            number = fullValue.toInt(&ok);
            const bool line = what == QLatin1String("ont-lineprofile-id");
            const auto &profiles = line ? m_device.lineProfiles(o->epon) : m_device.srvProfiles(o->epon);
            if (!ok || !profiles.contains(number)) {
                if (line)
                    failure("  Failure: The ont-lineprofile does not exist", "  失败: ONT线路模板不存在");
                else
                    failure("  Failure: The ont-srvprofile does not exist", "  失败: ONT业务模板不存在");
                return;
            }
            (line ? o->lineProfile : o->srvProfile) = number;
        }
        m_device.reindexIdentity(before, *o);
    };
    const bool identity = what == QLatin1String("loid") || what == QLatin1String("password") || what == QLatin1String("sn")
                          || what == QLatin1String("mac");
    if (m_toks.size() > 6 && what != QLatin1String("desc")) {
        parameterErrorAt(6);
        return;
    }
    askParams(identity ? QStringLiteral("{ <cr>|checkcode<K>|desc<K> }:") : QStringLiteral("{ <cr>|desc<K>||<K> }:"), [this, identity, apply] {
        if (!identity) {
            apply();
            return;
        }
        // A new identity asks when it takes effect; "1" (now) is the default.
        askChoice(t("  Please select the mode (1: take effect now, 2: take effect after re-registration)[1]:",
                    "  请选择生效方式(1: 立即生效, 2: 重新注册后生效)[1]:"),
                  apply);
    });
}

void CliSession::ontResetOrRestore(bool restore)
{
    int port = 0, id = -1;
    if (!intAt(2, port) || port > 15) {
        parameterErrorAt(2);
        return;
    }
    const bool all = is(3, "all");
    if (m_toks.size() != 4 || (!all && !intAt(3, id))) {
        parameterErrorAt(3);
        return;
    }
    const QString question = restore ? t("  Are you sure to restore the factory settings of the ONT(s)? ", "  确定要将ONT恢复出厂设置吗? ")
                                     : t("  Are you sure to reset the ONT(s)? ", "  确定要复位ONT吗? ");
    askConfirm(question, [this, port, id, all, restore] {
        QList<int> ids;
        if (all) {
            for (const SimOnt &o : m_device.ontsOnPort(m_viewFrame, m_viewSlot, port))
                ids.append(o.id);
        } else if (m_device.ont(m_viewFrame, m_viewSlot, port, id)) {
            ids.append(id);
        }
        if (ids.isEmpty()) {
            failure("  Failure: The ONT does not exist", "  失败: ONT不存在");
            return;
        }
        for (int one : ids) {
            SimOnt *o = m_device.ont(m_viewFrame, m_viewSlot, port, one);
            if (restore)
                ++o->factoryRestores;
            else
                ++o->resets;
        }
    });
}

bool CliSession::execGiuView()
{
    const int n = int(m_toks.size());
    int port = 0, vlan = 0;
    if (is(0, "native-vlan") && n == 4 && is(2, "vlan")) {
        if (!intAt(1, port) || port > 47) {
            parameterErrorAt(1);
            return true;
        }
        if (!intAt(3, vlan) || vlan < 1 || vlan > 4095) {
            parameterErrorAt(3);
            return true;
        }
        if (!m_device.vlans().contains(vlan)) {
            failure("  Failure: The VLAN does not exist", "  失败: VLAN不存在");
            return true;
        }
        m_device.settings().insert(QStringLiteral("native-vlan %1 %2").arg(m_viewName).arg(port), QString::number(vlan));
        return true;
    }
    if (m_mode != Mode::Giu || !is(0, "display"))
        return false;
    auto portLine = [this](int p) {
        out(QStringLiteral("  %1 %2 %3").arg(ReplyRenderer::pad(QStringLiteral("%1/%2/%3").arg(m_viewFrame).arg(m_viewSlot).arg(p), 10),
                                              ReplyRenderer::pad(QStringLiteral("GE"), 6), t("up", "激活态")));
    };
    if (is(1, "port") && is(2, "state") && n == 4) {
        if (is(3, "all")) {
            for (int p = 0; p < 4; ++p)
                portLine(p);
        } else if (intAt(3, port) && port < 4) {
            portLine(port);
        } else {
            parameterErrorAt(3);
        }
        return true;
    }
    if (is(1, "traffic-suppress") && is(2, "all") && n == 3) {
        askParams(QStringLiteral("{ <cr>||<K> }:"), [this] {
            for (int p = 0; p < 4; ++p)
                out(QStringLiteral("  %1/%2/%3  broadcast: 7  multicast: 7  unknown-unicast: 7").arg(m_viewFrame).arg(m_viewSlot).arg(p));
        });
        return true;
    }
    if (is(1, "port") && (is(2, "traffic") || is(2, "ddm-info")) && n == 4) {
        if (!intAt(3, port) || port > 3) {
            parameterErrorAt(3);
            return true;
        }
        if (is(2, "traffic")) {
            out(QStringLiteral("  %1: 0").arg(ReplyRenderer::pad(t("Input rate (kbps)", "输入速率(kbps)"), 22)));
            out(QStringLiteral("  %1: 0").arg(ReplyRenderer::pad(t("Output rate (kbps)", "输出速率(kbps)"), 22)));
        } else {
            out(QStringLiteral("  %1: -5.20").arg(ReplyRenderer::pad(t("RX power(dBm)", "接收光功率(dBm)"), 22)));
            out(QStringLiteral("  %1: -4.80").arg(ReplyRenderer::pad(t("TX power(dBm)", "发送光功率(dBm)"), 22)));
        }
        return true;
    }
    if (is(1, "port") && is(2, "opticstate") && is(3, "all") && n == 4) {
        for (int p = 0; p < 4; ++p)
            out(QStringLiteral("  %1/%2/%3  %4").arg(m_viewFrame).arg(m_viewSlot).arg(p).arg(t("normal", "正常")));
        return true;
    }
    return false;
}

bool CliSession::execEmuView()
{
    const int n = int(m_toks.size());
    auto &s = m_device.settings();
    if (is(0, "fan")) {
        if (is(1, "speed") && is(2, "mode") && is(3, "auto") && n == 5 && (is(4, "emu") || is(4, "mainboard"))) {
            s.insert(QStringLiteral("fan speed mode"), kw(4));
            return true;
        }
        int level = 0;
        if (is(1, "speed") && is(2, "adjust") && n == 4) {
            if (!intAt(3, level) || level < 0 || level > 5)
                parameterErrorAt(3);
            else
                s.insert(QStringLiteral("fan speed level"), QString::number(level));
            return true;
        }
        if (is(1, "alarmset") && n == 4 && (is(3, "permit") || is(3, "forbid"))) {
            static const QStringList alarms = {QStringLiteral("tem-high"), QStringLiteral("block"), QStringLiteral("read-tem-fault")};
            if (!alarms.contains(kw(2))) {
                parameterErrorAt(2);
                return true;
            }
            s.insert(QStringLiteral("fan alarmset ") + kw(2), kw(3));
            return true;
        }
        parameterErrorAt(1);
        return true;
    }
    if (is(0, "reset") && n == 1) {
        askConfirm(t("  Are you sure to reset the fan? ", "  确定要复位风扇吗? "), [this] {
            m_device.settings()[QStringLiteral("fan resets")] = QString::number(m_device.settings().value(QStringLiteral("fan resets")).toInt() + 1);
        });
        return true;
    }
    if (!is(0, "display"))
        return false;
    if (is(1, "version") && n == 2) {
        out(QStringLiteral("  %1: H902FMSA").arg(ReplyRenderer::pad(t("Fan board", "风扇板"), 16)));
        out(QStringLiteral("  %1: 100").arg(ReplyRenderer::pad(t("Version", "版本"), 16)));
        return true;
    }
    if (is(1, "fan")) {
        const QString rest = restFrom(2).simplified().toLower();
        if (rest == QLatin1String("alarm")) {
            for (const QString &a : {QStringLiteral("tem-high"), QStringLiteral("block"), QStringLiteral("read-tem-fault")})
                out(QStringLiteral("  %1 %2").arg(ReplyRenderer::pad(a, 16), s.value(QStringLiteral("fan alarmset ") + a, QStringLiteral("permit"))));
            return true;
        }
        if (rest == QLatin1String("system parameter") || rest == QLatin1String("speed mode") || rest == QLatin1String("environment info")) {
            out(QStringLiteral("  %1: %2").arg(ReplyRenderer::pad(t("Speed mode", "调速方式"), 16), s.value(QStringLiteral("fan speed mode"), QStringLiteral("emu"))));
            out(QStringLiteral("  %1: %2").arg(ReplyRenderer::pad(t("Speed level", "速度级别"), 16), s.value(QStringLiteral("fan speed level"), QStringLiteral("0"))));
            if (rest == QLatin1String("environment info"))
                out(QStringLiteral("  %1: 32C").arg(ReplyRenderer::pad(t("Temperature", "温度"), 16)));
            return true;
        }
    }
    return false;
}

bool CliSession::execBtv()
{
    int index = 0;
    if (is(0, "igmp") && is(1, "user") && is(3, "service-port") && m_toks.size() >= 5) {
        if (!intAt(4, index)) {
            parameterErrorAt(4);
            return true;
        }
        auto &users = m_device.multicastUsers();
        const bool exists = std::any_of(users.begin(), users.end(), [&](const SimMulticastUser &u) { return u.servicePortIndex == index; });
        if (is(2, "add")) {
            if (!m_device.servicePorts().contains(index)) {
                failure("  Failure: The service virtual port does not exist", "  失败: 业务虚端口不存在");
                return true;
            }
            if (exists) {
                failure("  Failure: The multicast user already exists", "  失败: 该组播用户已经存在");
                return true;
            }
            users.append({index, 0});
            return true;
        }
        if (is(2, "delete") && m_toks.size() == 5) {
            askConfirm(t("  Are you sure to delete the multicast user? ", "  确定要删除该组播用户吗? "), [this, index] {
                auto &list = m_device.multicastUsers();
                const auto before = list.size();
                list.removeIf([&](const SimMulticastUser &u) { return u.servicePortIndex == index; });
                if (list.size() == before)
                    failure("  Failure: The multicast user does not exist", "  失败: 该组播用户不存在");
            });
            return true;
        }
        parameterErrorAt(2);
        return true;
    }
    return false;
}

bool CliSession::execMvlan()
{
    auto &settings = m_device.multicastVlans()[m_viewId];
    auto setting = [&settings](const QString &key, const QString &line) {
        settings.removeIf([&](const QString &l) { return l.startsWith(key); });
        settings.append(line);
    };
    if (!is(0, "igmp"))
        return false;
    const QString line = m_current.simplified();
    if (is(1, "version") && m_toks.size() == 3) {
        askConfirm(t("  Changing the IGMP version will clear the multicast data. Are you sure? ", "  修改IGMP版本将清除组播数据，确定要继续吗? "),
                   [this, line] {
                       auto &s = m_device.multicastVlans()[m_viewId];
                       s.removeIf([](const QString &l) { return l.startsWith(QLatin1String("igmp version")); });
                       s.append(line);
                   });
        return true;
    }
    if (is(1, "mode") && m_toks.size() == 3) {
        askConfirm(t("  Changing the IGMP mode will clear the multicast data. Are you sure? ", "  修改IGMP模式将清除组播数据，确定要继续吗? "),
                   [this, line] {
                       auto &s = m_device.multicastVlans()[m_viewId];
                       s.removeIf([](const QString &l) { return l.startsWith(QLatin1String("igmp mode")); });
                       s.append(line);
                   });
        return true;
    }
    if (is(1, "match") && is(2, "mode")) {
        setting(QStringLiteral("igmp match mode"), line);
        return true;
    }
    if (is(1, "uplink-port") && m_toks.size() == 3) {
        int f = 0, s = 0, p = 0;
        if (!parseFsp(tok(2), f, s, p)) {
            parameterErrorAt(2);
            return true;
        }
        setting(QStringLiteral("igmp uplink-port"), line);
        return true;
    }
    if (is(1, "multicast-vlan") || is(1, "program")) {
        settings.append(line);
        return true;
    }
    return false;
}

void CliSession::servicePortAdd(int first)
{
    // service-port [index] vlan V gpon|epon F/S/P ont N [gemport G] [the rest as written]
    const int n = int(m_toks.size());
    int i = first, index = -1, vlan = 0, frame = 0, slot = 0, port = 0, ont = 0, gem = -1;
    if (int given = 0; intAt(i, given)) {
        index = given;
        ++i;
    }
    if (!is(i, "vlan")) {
        n > i ? parameterErrorAt(i) : incomplete();
        return;
    }
    if (!intAt(i + 1, vlan) || vlan < 1 || vlan > 4095) {
        parameterErrorAt(i + 1);
        return;
    }
    i += 2;
    const bool epon = is(i, "epon");
    if (!epon && !is(i, "gpon")) {
        n > i ? parameterErrorAt(i) : incomplete();
        return;
    }
    if (!parseFsp(tok(i + 1), frame, slot, port)) {
        parameterErrorAt(i + 1);
        return;
    }
    i += 2;
    if (!is(i, "ont") || !intAt(i + 1, ont)) {
        n > i ? parameterErrorAt(i) : incomplete();
        return;
    }
    i += 2;
    if (is(i, "gemport")) {
        if (!intAt(i + 1, gem)) {
            parameterErrorAt(i + 1);
            return;
        }
        i += 2;
    }
    SimServicePort sp;
    sp.vlan = vlan;
    sp.epon = epon;
    sp.frame = frame;
    sp.slot = slot;
    sp.port = port;
    sp.ont = ont;
    sp.gemport = gem;
    sp.tail = i < n ? m_current.mid(m_toks[i].pos).trimmed() : QString();
    for (int j = i; j + 1 < n; ++j)
        if (is(j, "user-vlan"))
            sp.userVlan = tok(j + 1);
    if (!boardFor(frame, slot, epon))
        return;
    if (!m_device.ont(frame, slot, port, ont)) {
        failure("  Failure: The ONT does not exist", "  失败: ONT不存在");
        return;
    }
    if (index >= 0 && m_device.servicePorts().contains(index)) {
        failure("  Failure: The service virtual port index has already existed", "  失败: 业务虚端口索引已经存在");
        return;
    }
    m_device.addServicePort(sp, index);
}

void CliSession::undoServicePort()
{
    int frame = 0, slot = 0, port = -1, ont = -1, gem = -1, index = 0;
    const int n = int(m_toks.size());
    if (n == 3 && intAt(2, index)) {
        if (!m_device.removeServicePort(index))
            failure("  Failure: The service virtual port does not exist", "  失败: 业务虚端口不存在");
        return;
    }
    if (is(2, "port") && n >= 4 && parseFsp(tok(3), frame, slot, port)) {
        for (int i = 4; i < n; i += 2) {
            if (is(i, "ont") && intAt(i + 1, ont))
                continue;
            if (is(i, "gemport") && intAt(i + 1, gem))
                continue;
            parameterErrorAt(i);
            return;
        }
    } else if (is(2, "board") && n == 4 && parseFs(tok(3), frame, slot)) {
        port = -1;
    } else {
        parameterErrorAt(2);
        return;
    }
    askParams(QStringLiteral("{ <cr>|gemport<K>|vlan<K> }:"), [this, frame, slot, port, ont, gem] {
        askConfirm(t("  Are you sure to release service virtual port(s)? ", "  确定要释放业务虚端口吗? "), [this, frame, slot, port, ont, gem] {
            QList<int> gone;
            for (const SimServicePort &sp : m_device.servicePortsOf(frame, slot, port, ont))
                if (gem < 0 || sp.gemport == gem)
                    gone.append(sp.index);
            if (gone.isEmpty()) {
                failure("  Failure: No service virtual port can be operated", "  失败: 没有可操作的业务虚端口");
                return;
            }
            for (int idx : gone)
                m_device.removeServicePort(idx);
            out(m_zh ? QStringLiteral("  总数: %1, 成功: %1, 失败: 0").arg(gone.size())
                     : QStringLiteral("  Total: %1, success: %1, failure: 0").arg(gone.size()));
        });
    });
}

bool CliSession::execConfig()
{
    const QString k0 = kw(0);
    const int n = int(m_toks.size());
    auto &s = m_device.settings();
    int frame = 0, slot = 0, vlan = 0;

    if (k0 == QLatin1String("interface")) {
        if (n < 2) {
            incomplete();
            return true;
        }
        return execInterface();
    }
    if (k0 == QLatin1String("btv") && n == 1) {
        m_mode = Mode::Btv;
        return true;
    }
    if (k0 == QLatin1String("board")) {
        const QString what = kw(1);
        if (what == QLatin1String("confirm") && n == 3 && intAt(2, frame) && frame == 0) {
            for (SimBoard &b : const_cast<QMap<int, SimBoard> &>(m_device.boards()))
                if (b.status == QLatin1String("Auto_find"))
                    b.status = QStringLiteral("Normal");
            return true;
        }
        if (n != 3 || !parseFs(tok(2), frame, slot)) {
            what.isEmpty() ? incomplete() : parameterErrorAt(2);
            return true;
        }
        SimBoard *b = frame == 0 ? m_device.board(slot) : nullptr;
        if (what == QLatin1String("confirm") || what == QLatin1String("power-on")) {
            if (!b) {
                failure("  Failure: The board does not exist", "  失败: 该板不存在");
                return true;
            }
            if (b->status == QLatin1String("Auto_find") || b->status == QLatin1String("Power_off"))
                b->status = QStringLiteral("Normal");
            return true;
        }
        if (what == QLatin1String("delete") || what == QLatin1String("reset") || what == QLatin1String("power-off")) {
            const char *en = what == QLatin1String("delete") ? "  Are you sure to delete the board? "
                             : what == QLatin1String("reset") ? "  Are you sure to reset the board? "
                                                              : "  Are you sure to power off the board? ";
            const char *zh = what == QLatin1String("delete") ? "  确定要删除该单板吗? "
                             : what == QLatin1String("reset") ? "  确定要复位该单板吗? "
                                                              : "  确定要对该单板断电吗? ";
            askConfirm(t(en, zh), [this, what, slot, frame] {
                SimBoard *board = frame == 0 ? m_device.board(slot) : nullptr;
                if (!board) {
                    failure("  Failure: The board does not exist", "  失败: 该板不存在");
                    return;
                }
                if (what == QLatin1String("delete")) {
                    for (int p = 0; p < 16; ++p)
                        if (!m_device.ontsOnPort(0, slot, p).isEmpty()) {
                            failure("  Failure: The board has service configuration", "  失败: 该单板存在业务配置");
                            return;
                        }
                    m_device.removeBoard(slot);
                } else if (what == QLatin1String("power-off")) {
                    board->status = QStringLiteral("Power_off");
                } else {
                    m_device.settings()[QStringLiteral("board resets %1").arg(slot)] =
                        QString::number(m_device.settings().value(QStringLiteral("board resets %1").arg(slot)).toInt() + 1);
                }
            });
            return true;
        }
        parameterErrorAt(1);
        return true;
    }
    if (k0 == QLatin1String("service-port")) {
        servicePortAdd(1);
        return true;
    }
    if (k0 == QLatin1String("undo") && is(1, "service-port")) {
        undoServicePort();
        return true;
    }
    if (k0 == QLatin1String("vlan")) {
        if (is(1, "attrib") && n == 4) {
            if (!intAt(2, vlan) || !m_device.vlans().contains(vlan)) {
                failure("  Failure: The VLAN does not exist", "  失败: VLAN不存在");
                return true;
            }
            static const QStringList attributes = {QStringLiteral("common"), QStringLiteral("q-in-q"), QStringLiteral("stacking")};
            if (!attributes.contains(kw(3))) {
                parameterErrorAt(3);
                return true;
            }
            m_device.vlans()[vlan].attribute = kw(3);
            return true;
        }
        if (is(1, "desc") && n >= 4 && is(3, "description")) {
            if (!intAt(2, vlan) || !m_device.vlans().contains(vlan)) {
                failure("  Failure: The VLAN does not exist", "  失败: VLAN不存在");
                return true;
            }
            m_device.vlans()[vlan].description = restFrom(4);
            return true;
        }
        if (n >= 2 && n <= 3 && intAt(1, vlan)) {
            if (vlan < 2 || vlan > 4093) {
                parameterErrorAt(1);
                return true;
            }
            static const QStringList types = {QStringLiteral("mux"), QStringLiteral("standard"), QStringLiteral("smart"), QStringLiteral("super")};
            const QString type = n == 3 ? kw(2) : QStringLiteral("standard");
            if (!types.contains(type)) {
                parameterErrorAt(2);
                return true;
            }
            if (m_device.vlans().contains(vlan)) {
                failure("  Failure: The VLAN already exists", "  失败: VLAN已经存在");
                return true;
            }
            SimVlan v;
            v.id = vlan;
            v.type = type;
            m_device.vlans().insert(vlan, v);
            return true;
        }
        parameterErrorAt(1);
        return true;
    }
    if (k0 == QLatin1String("undo") && is(1, "vlan") && n == 3 && intAt(2, vlan)) {
        if (!m_device.vlans().contains(vlan)) {
            failure("  Failure: The VLAN does not exist", "  失败: VLAN不存在");
            return true;
        }
        for (const SimServicePort &sp : m_device.servicePorts())
            if (sp.vlan == vlan) {
                failure("  Failure: The VLAN has service virtual ports", "  失败: 该VLAN下存在业务虚端口");
                return true;
            }
        m_device.vlans().remove(vlan);
        return true;
    }
    if (k0 == QLatin1String("port") && is(1, "vlan")) {
        int port = 0;
        if (n != 5 || !intAt(2, vlan)) {
            parameterErrorAt(2);
            return true;
        }
        if (!parseFs(tok(3), frame, slot)) {
            parameterErrorAt(3);
            return true;
        }
        if (!intAt(4, port)) {
            parameterErrorAt(4);
            return true;
        }
        askConfirm(t("  It will take several minutes, and console may timeout, please use command idle-timeout to set time limit\r\n"
                     "  Are you sure to add standard port(s)? ",
                     "  该操作可能需要几分钟，控制台可能超时，请用idle-timeout命令设置超时时间\r\n"
                     "  确定要增加标准端口吗? "),
                   [this, vlan, frame, slot, port] {
                       if (!m_device.vlans().contains(vlan)) {
                           failure("  Failure: The VLAN does not exist", "  失败: VLAN不存在");
                           return;
                       }
                       const SimBoard *b = frame == 0 ? m_device.board(slot) : nullptr;
                       if (!b) {
                           failure("  Failure: The board does not exist", "  失败: 该板不存在");
                           return;
                       }
                       const QString up = QStringLiteral("%1/%2 %3").arg(frame).arg(slot).arg(port);
                       auto &ports = m_device.vlans()[vlan].uplinkPorts;
                       if (!ports.contains(up))
                           ports.append(up);
                   });
        return true;
    }
    if (k0 == QLatin1String("multicast-vlan") && n == 2) {
        if (!intAt(1, vlan) || !m_device.vlans().contains(vlan)) {
            failure("  Failure: The VLAN does not exist", "  失败: VLAN不存在");
            return true;
        }
        m_device.multicastVlans()[vlan];
        m_mode = Mode::Mvlan;
        m_viewId = vlan;
        return true;
    }
    if (k0 == QLatin1String("dba-profile") && is(1, "add")) {
        int profile = -1;
        QString name;
        if (!profileArgs(profile, name))
            return true;
        if (m_device.dbaProfiles().contains(profile)) {
            failure("  Failure: The profile already exists", "  失败: 模板已经存在");
            return true;
        }
        m_device.dbaProfiles().insert(profile, SimProfile{profile, name.isEmpty() ? QStringLiteral("dba-profile_%1").arg(profile) : name,
                                                          {m_current.simplified()}});
        return true;
    }
    if ((k0 == QLatin1String("ont-lineprofile") || k0 == QLatin1String("ont-srvprofile")) && (is(1, "gpon") || is(1, "epon"))) {
        const bool epon = is(1, "epon");
        int profile = -1;
        QString name;
        if (!profileArgs(profile, name))
            return true;
        const bool line = k0 == QLatin1String("ont-lineprofile");
        auto &profiles = line ? m_device.lineProfiles(epon) : m_device.srvProfiles(epon);
        if (!profiles.contains(profile))
            profiles.insert(profile, SimProfile{profile, name.isEmpty() ? QStringLiteral("profile_%1").arg(profile) : name, {}});
        else if (!name.isEmpty())
            profiles[profile].name = name;
        m_mode = line ? Mode::LineProfile : Mode::SrvProfile;
        m_viewEpon = epon;
        m_viewId = profile;
        return true;
    }
    if (k0 == QLatin1String("reboot") && is(1, "system") && n == 2) {
        askConfirm(t("  Please check whether data has saved, the unsaved data will lose if reboot system, are you sure to reboot system? ",
                     "  请检查数据是否已保存，复位系统将丢失未保存的数据，确定要复位系统吗? "),
                   [this] {
                       out(t("  System is rebooting, please wait...", "  系统正在重启，请稍候..."));
                       writeText(m_head + joinLines(m_out));
                       m_out.clear();
                       closeSession();
                       Q_EMIT systemRestart();
                   });
        return true;
    }
    if (k0 == QLatin1String("erase") && is(1, "flash") && is(2, "data") && is(3, "active") && n == 4) {
        askConfirm(t("  The data in the flash will be erased. Are you sure? ", "  该操作将擦除主板数据库，确定要继续吗? "), [this] {
            m_device.settings().insert(QStringLiteral("flash data"), QStringLiteral("erased"));
            out(t("  Erasing the flash data succeeded", "  擦除主板数据成功"));
        });
        return true;
    }
    if (k0 == QLatin1String("active") && is(1, "configuration") && is(2, "system") && n == 3) {
        askConfirm(t("  The configuration will be activated. Are you sure? ", "  确定要激活配置吗? "), [this] {
            m_device.settings().insert(QStringLiteral("configuration"), QStringLiteral("activated"));
            out(t("  The configuration is activated successfully", "  配置激活成功"));
        });
        return true;
    }
    if (k0 == QLatin1String("system") && is(1, "switch-over") && n == 2) {
        askConfirm(t("  Are you sure to switch over the control boards? ", "  确定要进行主备倒换吗? "), [this] {
            for (SimBoard &b : const_cast<QMap<int, SimBoard> &>(m_device.boards())) {
                if (b.kind != BoardKind::Control)
                    continue;
                if (b.status == QLatin1String("Active_normal"))
                    b.status = QStringLiteral("Standby_normal");
                else if (b.status == QLatin1String("Standby_normal"))
                    b.status = QStringLiteral("Active_normal");
            }
        });
        return true;
    }
    if (k0 == QLatin1String("alarm") && is(1, "active") && is(2, "clear") && is(3, "all") && n == 4) {
        m_device.alarms().clear();
        return true;
    }
    if (k0 == QLatin1String("autosave")) {
        const QString rest = restFrom(1).simplified().toLower();
        static const QRegularExpression time(QStringLiteral("^time (\\d{1,2}:\\d{2}:\\d{2})$"));
        static const QRegularExpression interval(QStringLiteral("^interval (configuration )?(\\d+)$"));
        if (rest == QLatin1String("type all") || rest == QLatin1String("type data") || rest == QLatin1String("type configuration")) {
            s.insert(QStringLiteral("autosave type"), rest.mid(5));
        } else if (rest == QLatin1String("time on") || rest == QLatin1String("time off")) {
            s.insert(QStringLiteral("autosave time"), rest.mid(5));
        } else if (rest == QLatin1String("interval on") || rest == QLatin1String("interval off")) {
            s.insert(QStringLiteral("autosave interval"), rest.mid(9));
        } else if (const auto m = time.match(rest); m.hasMatch()) {
            s.insert(QStringLiteral("autosave time value"), m.captured(1));
        } else if (const auto m2 = interval.match(rest); m2.hasMatch()) {
            s.insert(m2.captured(1).isEmpty() ? QStringLiteral("autosave interval value") : QStringLiteral("autosave interval configuration value"),
                     m2.captured(2));
        } else {
            parameterErrorAt(1);
        }
        return true;
    }
    if ((k0 == QLatin1String("security") && n == 3) || (k0 == QLatin1String("ring") && is(1, "check") && n == 3)) {
        static const QStringList defences = {QStringLiteral("anti-ipattack"), QStringLiteral("anti-ipspoofing"), QStringLiteral("anti-macduplicate"),
                                             QStringLiteral("anti-macspoofing"), QStringLiteral("anti-dos"), QStringLiteral("anti-icmpattack"),
                                             QStringLiteral("anti-ipv6spoofing")};
        const QString key = k0 == QLatin1String("ring") ? QStringLiteral("ring check") : QStringLiteral("security ") + kw(1);
        if (k0 == QLatin1String("security") && !defences.contains(kw(1))) {
            parameterErrorAt(1);
            return true;
        }
        if (!is(2, "enable") && !is(2, "disable")) {
            parameterErrorAt(2);
            return true;
        }
        const bool confirm = is(2, "disable") && (key == QLatin1String("ring check") || key == QLatin1String("security anti-dos")
                                                  || key == QLatin1String("security anti-ipv6spoofing"));
        const QString value = kw(2);
        if (confirm)
            askConfirm(t("  This operation may cause security risks. Are you sure? ", "  该操作可能带来安全风险，确定要继续吗? "),
                       [this, key, value] { m_device.settings().insert(key, value); });
        else
            s.insert(key, value);
        return true;
    }
    if ((k0 == QLatin1String("backup") || k0 == QLatin1String("load")) && (is(1, "configuration") || is(1, "data")) && is(2, "tftp")) {
        const bool load = k0 == QLatin1String("load");
        if (n != (load ? 6 : 5) || (load && !is(5, "all"))) {
            n < (load ? 6 : 5) ? incomplete() : parameterErrorAt(5);
            return true;
        }
        const QString what = kw(1), server = tok(3), file = tok(4);
        askConfirm(load ? t("  The file will be loaded from the server. Are you sure? ", "  将从服务器加载文件，确定要继续吗? ")
                        : t("  The file will be backed up to the server. Are you sure? ", "  将备份文件到服务器，确定要继续吗? "),
                   [this, load, what, server, file] {
                       // No transfer takes place; the device reports success.
                       m_device.settings().insert(QStringLiteral("%1 %2").arg(load ? QStringLiteral("load") : QStringLiteral("backup"), what),
                                                  server + QLatin1Char(' ') + file);
                       out(load ? t("  Loading the file succeeded", "  加载文件成功") : t("  Backing up the file succeeded", "  备份文件成功"));
                   });
        return true;
    }
    if (k0 == QLatin1String("ip") && is(1, "route-static") && n >= 5) {
        QString route = QStringLiteral("%1/%2  Static 60   0     RD    %3").arg(tok(2), tok(3), tok(4));
        if (is(5, "description"))
            route += QLatin1Char(' ') + restFrom(6);
        m_device.routes().append(route);
        return true;
    }
    return false;
}

} // namespace olt::sim
