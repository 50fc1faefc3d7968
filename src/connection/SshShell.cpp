/*
 * Runs a libssh client session in non-blocking mode inside the Qt event loop. open sets the
 * options and starts the first step. step calls advance repeatedly whenever a socket notifier
 * fires or a queued call arrives. Each advance moves one phase: connect and host-key check, the
 * method query, password or keyboard-interactive login, channel, pty and shell, and then reading.
 * release tears everything down and bumps m_generation, which step, drain and the host-key
 * question check after emitting or asking, so a close made by a receiver is noticed. Every error
 * goes through fail, which releases before emitting failed.
 */
#include "connection/SshShell.h"

#include "base/Platform.h"
#include "base/Questions.h"
#include "connection/KnownHosts.h"

#include <QFile>
#include <QPointer>
#include <QSocketNotifier>

#include <libssh/libssh.h>

namespace olt::connection {

namespace {

// The whole handshake must finish within this time. The timer stops while the operator is asked
// about a key and when the shell opens.
constexpr int kHandshakeTimeoutMs = 10000;
// A keyboard-interactive server may ask a few rounds (the last often empty);
// more than this is a loop, not a login.
constexpr int kMaxInteractiveRounds = 3;

QString sha256Fingerprint(ssh_key key)
{
    unsigned char *hash = nullptr;
    size_t length = 0;
    // Gives "?" when libssh cannot hash the key.
    if (ssh_get_publickey_hash(key, SSH_PUBLICKEY_HASH_SHA256, &hash, &length) != SSH_OK)
        return QStringLiteral("?");
    char *text = ssh_get_fingerprint_hash(SSH_PUBLICKEY_HASH_SHA256, hash, length);
    // The raw hash is freed once formatted, and the text is freed once copied into the QString.
    ssh_clean_pubkey_hash(&hash);
    const QString fingerprint = text ? QString::fromLatin1(text) : QStringLiteral("?");
    ssh_string_free_char(text);
    return fingerprint;
}

// The fingerprint of the stored key the offered one is refused for: the
// entry of the same key type, else the host's first entry. libssh's own
// lookup hands no entry back when the key differs.
QString storedFingerprint(const QString &file, const QString &hostName, const QString &keyType)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    const QByteArray name = hostName.toUtf8();
    QString first;
    while (!in.atEnd()) {
        const QByteArray line = in.readLine().trimmed();
        // Comment and marker lines are skipped before parsing.
        if (line.isEmpty() || line.startsWith('#') || line.startsWith('@'))
            continue;
        ssh_knownhosts_entry *entry = nullptr;
        // Only a line for which libssh returns SSH_OK with a public key counts.
        const int rc = ssh_known_hosts_parse_line(name.constData(), line.constData(), &entry);
        QString found;
        QString type;
        if (rc == SSH_OK && entry && entry->publickey) {
            found = sha256Fingerprint(entry->publickey);
            type = QString::fromLatin1(ssh_key_type_to_char(ssh_key_type(entry->publickey)));
        }
        // Each parsed entry is freed within its own round.
        ssh_knownhosts_entry_free(entry);
        if (found.isEmpty())
            continue;
        // For example, if an ssh-ed25519 key is offered and the file holds ssh-rsa and then
        // ssh-ed25519 entries, the ed25519 fingerprint is returned. With only the rsa entry, its
        // fingerprint is returned.
        if (type == keyType)
            return found;
        if (first.isEmpty())
            first = found;
    }
    return first.isEmpty() ? QStringLiteral("?") : first;
}

QString lastError(ssh_session session)
{
    return QString::fromLocal8Bit(ssh_get_error(session));
}

} // namespace

SshShell::SshShell(base::IQuestions *questions, QObject *parent)
    : QObject(parent)
    , m_questions(questions)
{
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this,
            [this] { fail(ssh::Failure::Connect, ssh::kTimeoutText); });
}

SshShell::~SshShell()
{
    // Destruction frees the channel and session just as close does.
    release();
}

bool SshShell::open(const Target &target)
{
    // A previous session is released first, so calling open again restarts from scratch.
    release();
    m_target = target;
    m_session = ssh_new();
    if (!m_session) {
        fail(ssh::Failure::Connect, QStringLiteral("SSH初始化失败。"));
        return false;
    }
    const QByteArray host = target.host.trimmed().toUtf8();
    const QByteArray user = target.user.toUtf8();
    const QByteArray knownHosts = base::narrowFileName(target.knownHostsFile);
    const unsigned int port = target.port;
    // ssh_options_set takes a pointer to the value, so the false flag needs a variable.
    const bool no = false;
    // Only what the program was given counts: no ~/.ssh/config, no agent keys.
    const bool set =
        ssh_options_set(m_session, SSH_OPTIONS_PROCESS_CONFIG, &no) == SSH_OK &&
        ssh_options_set(m_session, SSH_OPTIONS_HOST, host.constData()) == SSH_OK &&
        ssh_options_set(m_session, SSH_OPTIONS_PORT, &port) == SSH_OK &&
        ssh_options_set(m_session, SSH_OPTIONS_USER, user.constData()) == SSH_OK &&
        ssh_options_set(m_session, SSH_OPTIONS_KNOWNHOSTS, knownHosts.constData()) == SSH_OK;
    // Bad options, an empty host or port 0 both emit failed and return false.
    if (!set || host.isEmpty() || target.port == 0) {
        fail(ssh::Failure::Connect, QStringLiteral("SSH连接失败：IP地址或SSH端口不正确。"));
        return false;
    }
    // Non-blocking mode makes each libssh call return SSH_AGAIN instead of waiting. The notifiers
    // then resume the step.
    ssh_set_blocking(m_session, 0);
    m_phase = Phase::Connecting;
    m_deadline.start(kHandshakeTimeoutMs);
    step();
    // A failure during the first step has already emitted failed and set the phase back to Idle,
    // so this gives false.
    return m_phase != Phase::Idle;
}

void SshShell::close()
{
    release();
}

bool SshShell::write(const QByteArray &bytes)
{
    // Writes go through only once the shell is open.
    if (m_phase != Phase::Open || !m_channel)
        return false;
    const int written = ssh_channel_write(m_channel, bytes.constData(), uint32_t(bytes.size()));
    // Inside a step the notifiers stay off until the step is over.
    if (!m_stepping)
        watch();
    // Whatever libssh took in while writing is handed on once this event is done.
    QMetaObject::invokeMethod(this, &SshShell::step, Qt::QueuedConnection);
    // A partial write gives false.
    return written == bytes.size();
}

void SshShell::step()
{
    // The guard stops re-entry from nested event loops and stops steps on a released session.
    if (m_stepping || m_phase == Phase::Idle)
        return;
    m_stepping = true;
    // A message box shown by a receiver runs its own event loop: the socket
    // waits until this step is over instead of re-entering libssh.
    if (m_readNotifier)
        m_readNotifier->setEnabled(false);
    if (m_writeNotifier)
        m_writeNotifier->setEnabled(false);
    // A receiver of opened or received may delete the shell, or close and reopen it. Either way
    // this step then stops without touching members.
    const QPointer<SshShell> alive(this);
    const quint64 generation = m_generation;
    while (advance()) {
        if (!alive || generation != m_generation)
            return;
    }
    if (!alive)
        return;
    // When the generation changed, release has already cleared the flag. The notifiers it made
    // belong to the new session or are gone.
    m_stepping = false;
    if (generation == m_generation)
        watch();
}

// One move of the state machine; true when the next phase can go on at once.
bool SshShell::advance()
{
    ssh_session session = m_session;
    switch (m_phase) {
    case Phase::Idle:
        return false;
    case Phase::Connecting: {
        const int rc = ssh_connect(session);
        // The notifiers are made once libssh has a socket, which may be only after an early
        // ssh_connect call.
        if (!m_readNotifier && ssh_get_fd(session) != SSH_INVALID_SOCKET) {
            const qintptr fd = qintptr(ssh_get_fd(session));
            m_readNotifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
            m_writeNotifier = new QSocketNotifier(fd, QSocketNotifier::Write, this);
            connect(m_readNotifier, &QSocketNotifier::activated, this, &SshShell::step);
            connect(m_writeNotifier, &QSocketNotifier::activated, this, &SshShell::step);
        }
        // SSH_AGAIN waits for the next notifier event.
        if (rc == SSH_AGAIN)
            return false;
        if (rc != SSH_OK) {
            fail(ssh::Failure::Connect, QStringLiteral("SSH连接失败：") + lastError(session));
            return false;
        }
        // The host key is checked before any credential is sent.
        if (!checkHostKey())
            return false;
        m_phase = Phase::AuthNone;
        return true;
    }
    case Phase::AuthNone: {
        // Asks the server which methods it takes; no password goes with it.
        const int rc = ssh_userauth_none(session, nullptr);
        if (rc == SSH_AUTH_AGAIN)
            return false;
        // A server that accepts the none method goes straight to the channel.
        if (rc == SSH_AUTH_SUCCESS) {
            m_phase = Phase::OpeningChannel;
            return true;
        }
        if (rc == SSH_AUTH_ERROR) {
            fail(ssh::Failure::Lost, QStringLiteral("SSH登录失败：") + lastError(session));
            return false;
        }
        // Password login is preferred when both password and keyboard-interactive login are
        // offered.
        const int methods = ssh_userauth_list(session, nullptr);
        if (methods & SSH_AUTH_METHOD_PASSWORD) {
            m_phase = Phase::AuthPassword;
        } else if (methods & SSH_AUTH_METHOD_INTERACTIVE) {
            m_interactiveRounds = 0;
            m_phase = Phase::AuthInteractive;
        } else {
            fail(ssh::Failure::NoPasswordAuth, ssh::kNoPasswordAuthText);
            return false;
        }
        return true;
    }
    case Phase::AuthPassword: {
        const QByteArray password = m_target.password.toUtf8();
        const int rc = ssh_userauth_password(session, nullptr, password.constData());
        if (rc == SSH_AUTH_AGAIN)
            return false;
        if (rc == SSH_AUTH_SUCCESS) {
            m_phase = Phase::OpeningChannel;
            return true;
        }
        // Refused once is refused: trying again would only lock the account.
        authenticationFailed(rc);
        return false;
    }
    case Phase::AuthInteractive: {
        const int rc = ssh_userauth_kbdint(session, nullptr, nullptr);
        if (rc == SSH_AUTH_AGAIN)
            return false;
        if (rc == SSH_AUTH_SUCCESS) {
            m_phase = Phase::OpeningChannel;
            return true;
        }
        // Up to three info rounds are answered. A fourth goes to authenticationFailed, which
        // reports Rejected because rc is not SSH_AUTH_ERROR.
        if (rc == SSH_AUTH_INFO && ++m_interactiveRounds <= kMaxInteractiveRounds) {
            const QByteArray password = m_target.password.toUtf8();
            const QByteArray user = m_target.user.toUtf8();
            const int prompts = ssh_userauth_kbdint_getnprompts(session);
            for (int i = 0; i < prompts; ++i) {
                char echo = 0;
                ssh_userauth_kbdint_getprompt(session, unsigned(i), &echo);
                // A hidden answer is the password; a shown one can only be the user name.
                ssh_userauth_kbdint_setanswer(session, unsigned(i),
                                              echo ? user.constData() : password.constData());
            }
            // Returning true calls ssh_userauth_kbdint again, which sends the answers.
            return true;
        }
        authenticationFailed(rc);
        return false;
    }
    case Phase::OpeningChannel: {
        // The channel is kept across SSH_AGAIN returns, so the same open resumes.
        if (!m_channel)
            m_channel = ssh_channel_new(session);
        const int rc = m_channel ? ssh_channel_open_session(m_channel) : SSH_ERROR;
        if (rc == SSH_AGAIN)
            return false;
        if (rc != SSH_OK) {
            fail(ssh::Failure::NoShell, ssh::kNoShellText);
            return false;
        }
        m_phase = Phase::RequestingPty;
        return true;
    }
    case Phase::RequestingPty: {
        // A vt100 terminal of 80 by 24 is requested.
        const int rc = ssh_channel_request_pty_size(m_channel, "vt100", 80, 24);
        if (rc == SSH_AGAIN)
            return false;
        if (rc != SSH_OK) {
            fail(ssh::Failure::NoShell, ssh::kNoShellText);
            return false;
        }
        m_phase = Phase::RequestingShell;
        return true;
    }
    case Phase::RequestingShell: {
        const int rc = ssh_channel_request_shell(m_channel);
        if (rc == SSH_AGAIN)
            return false;
        if (rc != SSH_OK) {
            fail(ssh::Failure::NoShell, ssh::kNoShellText);
            return false;
        }
        m_deadline.stop();
        m_phase = Phase::Open;
        Q_EMIT opened();
        // A receiver of opened may close the shell, in which case the phase is no longer Open and
        // the loop stops.
        return m_phase == Phase::Open;
    }
    case Phase::Open:
        // Once open, every step only drains incoming data.
        drain();
        return false;
    }
    return false;
}

bool SshShell::checkHostKey()
{
    ssh_session session = m_session;
    ssh_key offered = nullptr;
    if (ssh_get_server_publickey(session, &offered) != SSH_OK) {
        fail(ssh::Failure::Connect, QStringLiteral("SSH连接失败：") + lastError(session));
        return false;
    }
    // Key type and fingerprint are taken before the key is freed, for the messages below.
    const QString keyType = QString::fromLatin1(ssh_key_type_to_char(ssh_key_type(offered)));
    const QString fingerprint = sha256Fingerprint(offered);
    ssh_key_free(offered);

    switch (ssh_session_is_known_server(session)) {
    case SSH_KNOWN_HOSTS_OK:
        return true;
    case SSH_KNOWN_HOSTS_CHANGED:
    case SSH_KNOWN_HOSTS_OTHER: {
        // A changed key or one of another type fails with both fingerprints, and the operator is
        // not asked.
        const QString stored =
            storedFingerprint(m_target.knownHostsFile,
                              knownHostName(m_target.host.trimmed(), m_target.port), keyType);
        fail(ssh::Failure::KeyChanged,
             ssh::keyChangedText(m_target.host, m_target.port, stored, fingerprint));
        return false;
    }
    // Only an unknown host or key goes on to the question.
    case SSH_KNOWN_HOSTS_NOT_FOUND:
    case SSH_KNOWN_HOSTS_UNKNOWN:
        break;
    case SSH_KNOWN_HOSTS_ERROR:
        fail(ssh::Failure::KnownHostsFile, QStringLiteral("无法读取主机密钥文件 %1：%2")
                                               .arg(m_target.knownHostsFile, lastError(session)));
        return false;
    }

    // An unattended attempt, or a shell without questions, refuses an unknown key without asking.
    if (!m_target.attended || !m_questions) {
        fail(ssh::Failure::KeyUnattended, ssh::keyUnattendedText(m_target.host, m_target.port));
        return false;
    }
    // The operator may take his time: the deadline is for the network.
    m_deadline.stop();
    const QPointer<SshShell> alive(this);
    const quint64 generation = m_generation;
    const bool accepted = m_questions->yesNo(
        ssh::unknownKeyQuestion(m_target.host, m_target.port, keyType, fingerprint),
        ssh::kUnknownKeyTitle, base::Icon::Warning);
    // The question runs its own event loop, where the shell may have been closed, reopened or
    // deleted.
    if (!alive || generation != m_generation)
        return false;
    if (!accepted) {
        fail(ssh::Failure::KeyDeclined, ssh::kKeyDeclinedText);
        return false;
    }
    // The accepted key is written to the known-hosts file, so later connects find it.
    if (ssh_session_update_known_hosts(session) != SSH_OK) {
        fail(ssh::Failure::KnownHostsFile, QStringLiteral("无法写入主机密钥文件 %1：%2")
                                               .arg(m_target.knownHostsFile, lastError(session)));
        return false;
    }
    // The deadline restarts with a full period for the rest of the handshake.
    m_deadline.start(kHandshakeTimeoutMs);
    return true;
}

void SshShell::drain()
{
    QByteArray chunk;
    char buffer[16384];
    // All readable data is collected into one chunk before it is emitted.
    for (;;) {
        const int n = ssh_channel_read_nonblocking(m_channel, buffer, sizeof buffer, 0);
        if (n > 0) {
            chunk.append(buffer, n);
            continue;
        }
        // 0 or SSH_AGAIN means nothing more is available now.
        if (n == 0 || n == SSH_AGAIN)
            break;
        // An error: what was read still goes out before the end.
        break;
    }
    // The end is checked before emitting, because a receiver may release the channel and session.
    const bool ended = ssh_channel_is_eof(m_channel) || ssh_channel_is_closed(m_channel) ||
                       (ssh_get_status(m_session) & (SSH_CLOSED | SSH_CLOSED_ERROR)) != 0;
    const QPointer<SshShell> alive(this);
    const quint64 generation = m_generation;
    if (!chunk.isEmpty())
        Q_EMIT received(chunk);
    if (!alive || generation != m_generation || !ended)
        return;
    // A remote end closes quietly: closed is emitted, not failed.
    release();
    Q_EMIT closed();
}

void SshShell::authenticationFailed(int rc)
{
    // SSH_AUTH_ERROR counts as a lost link. A denial, partial success or too many info rounds
    // counts as Rejected.
    if (rc == SSH_AUTH_ERROR)
        fail(ssh::Failure::Lost, QStringLiteral("SSH登录失败：") + lastError(m_session));
    else
        fail(ssh::Failure::Rejected, ssh::kRejectedText);
}

void SshShell::fail(ssh::Failure failure, const QString &text)
{
    // Releasing first means a receiver of failed finds the shell idle and can reopen it at once.
    release();
    Q_EMIT failed(failure, text);
}

void SshShell::watch()
{
    if (!m_session || !m_readNotifier)
        return;
    m_readNotifier->setEnabled(true);
    // The write notifier is enabled only while output is pending; otherwise a writable socket
    // would keep firing it.
    m_writeNotifier->setEnabled(ssh_get_poll_flags(m_session) & SSH_WRITE_PENDING);
}

void SshShell::release()
{
    // Bumping the generation tells any step, drain or question still on the stack that its session
    // is gone.
    ++m_generation;
    m_stepping = false;
    m_deadline.stop();
    m_phase = Phase::Idle;
    // The notifiers stop before libssh closes their socket; they may be the
    // sender of the running step, so they go later.
    for (QSocketNotifier *notifier : {m_readNotifier, m_writeNotifier}) {
        if (notifier) {
            notifier->setEnabled(false);
            notifier->deleteLater();
        }
    }
    m_readNotifier = nullptr;
    m_writeNotifier = nullptr;
    if (m_channel) {
        ssh_channel_free(m_channel);
        m_channel = nullptr;
    }
    if (m_session) {
        // The session is disconnected before it is freed.
        ssh_disconnect(m_session);
        ssh_free(m_session);
        m_session = nullptr;
    }
}

} // namespace olt::connection
