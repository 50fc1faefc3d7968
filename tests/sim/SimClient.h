#pragma once

// A plain socket client for the simulator's own tests: it keeps every chunk
// as it arrived so that write boundaries can be checked.

#include "base/Gbk.h"
#include "support/TerminalBytes.h"
#include "support/WaitUntil.h"

#include <QByteArray>
#include <QList>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>

namespace olt::sim::test {

class SimClient
{
public:
    explicit SimClient(quint16 port)
    {
        QObject::connect(&m_socket, &QTcpSocket::readyRead, [this] {
            const QByteArray chunk = m_socket.readAll();
            m_chunks.append(chunk);
            m_all += chunk;
        });
        QObject::connect(&m_socket, &QTcpSocket::disconnected, [this] { m_closed = true; });
        m_socket.connectToHost(QStringLiteral("127.0.0.1"), port);
        m_socket.waitForConnected(5000);
    }

    bool waitFor(const QByteArray &needle, int timeoutMs = 10000)
    {
        (void)olt::test::waitUntil([&] { return m_all.indexOf(needle, m_mark) >= 0 || m_closed; },
                                   timeoutMs);
        return m_all.indexOf(needle, m_mark) >= 0;
    }
    bool waitFor(const QString &text, int timeoutMs = 10000)
    {
        return waitFor(base::toGbk(text), timeoutMs);
    }

    bool waitClosed(int timeoutMs = 10000)
    {
        return olt::test::waitUntil([&] { return m_closed; }, timeoutMs);
    }

    // Everything received after the mark; send() moves the mark.
    QByteArray since() const { return m_all.mid(m_mark); }
    QString sinceText() const { return base::fromGbk(since()); }
    void send(const QByteArray &bytes)
    {
        m_mark = m_all.size();
        m_firstChunk = m_chunks.size();
        m_socket.write(bytes);
        m_socket.flush();
    }
    void send(const QString &text) { send(base::toGbk(text)); }
    // Sends and waits for the prompt that ends the reply.
    QString command(const QString &script,
                    const QByteArray &prompt = QByteArrayLiteral("MA5680T(config)#"))
    {
        send(script);
        waitFor(prompt);
        return sinceText();
    }

    // The console's own login: credentials and the login script in one write.
    bool loginLikeConsole(const QByteArray &user = "root", const QByteArray &password = "admin123")
    {
        if (!waitFor(QByteArrayLiteral("\r\n>>User name:")))
            return false;
        send(olt::test::loginBytes(user, password));
        // the last empty line gives the last prompt, after the language reply
        if (!waitFor(QByteArrayLiteral("switch language-mode")))
            return false;
        return olt::test::waitUntil(
            [&] { return m_all.count(QByteArrayLiteral("MA5680T(config)#")) >= 3; }, 10000);
    }

    // What the device wrote since the mark, up to its echo of a probe line
    // sent now: it answers lines in order, so no more of the reply can come.
    // Not for a paging prompt, which would take the probe as its key.
    QByteArray replyBeforeProbe(int timeoutMs = 10000)
    {
        static const QByteArray probe = QByteArrayLiteral("reply-ends-here");
        m_socket.write(probe + "\r\n");
        m_socket.flush();
        if (!waitFor(probe, timeoutMs))
            return {};
        return m_all.mid(m_mark, m_all.indexOf(probe, m_mark) - m_mark);
    }

    const QList<QByteArray> &chunks() const { return m_chunks; }
    QList<QByteArray> chunksSinceSend() const { return m_chunks.mid(m_firstChunk); }
    const QByteArray &all() const { return m_all; }
    bool closed() const { return m_closed; }
    QTcpSocket &socket() { return m_socket; }

private:
    QTcpSocket m_socket;
    QList<QByteArray> m_chunks;
    QByteArray m_all;
    qsizetype m_mark = 0;
    qsizetype m_firstChunk = 0;
    bool m_closed = false;
};

} // namespace olt::sim::test
