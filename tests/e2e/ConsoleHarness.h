#pragma once

// The end-to-end harness: the simulated OLT in-process on 127.0.0.1, a relay
// that records every byte the console sends, a throwaway program directory and
// the real main window, offscreen, with scripted questions and a fake platform.

#include "base/PasswordCodec.h"
#include "sim/Simulator.h"
#include "support/FakePlatform.h"
#include "support/TestContext.h"
#include "ui/MainWindow.h"

#include <QDialog>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <functional>
#include <memory>

namespace olt::test {

// Forwards one console connection at a time to the simulator and keeps the
// bytes the console sent, so a test sees exactly what went on the wire.
class Relay : public QObject
{
public:
    explicit Relay(quint16 target) : m_target(target)
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, &Relay::onNewConnection);
    }
    ~Relay() override
    {
        // A socket closes while it is destroyed; its handlers would then reach
        // into the other socket of the pair, which may be half destroyed.
        for (QTcpSocket *socket : m_server.findChildren<QTcpSocket *>())
            socket->disconnect();
    }
    quint16 port() const { return m_server.serverPort(); }
    int connections() const { return m_connections; }
    const QByteArray &sent() const { return m_sent; }
    // The bytes the console sent on its n-th connection (from 0).
    QByteArray sentOn(int connection) const { return m_perConnection.value(connection); }
    void clearSent() { m_sent.clear(); }

private:
    void onNewConnection()
    {
        while (QTcpSocket *client = m_server.nextPendingConnection()) {
            const int number = m_connections++;
            m_perConnection.append(QByteArray());
            auto *upstream = new QTcpSocket(client);
            QPointer<QTcpSocket> guardedClient(client);
            connect(upstream, &QTcpSocket::readyRead, client, [client, upstream] { client->write(upstream->readAll()); });
            connect(client, &QTcpSocket::readyRead, upstream, [this, client, upstream, number] {
                const QByteArray bytes = client->readAll();
                m_sent += bytes;
                m_perConnection[number] += bytes;
                upstream->write(bytes);
            });
            connect(upstream, &QTcpSocket::disconnected, client, [guardedClient] {
                if (guardedClient)
                    guardedClient->disconnectFromHost();
            });
            connect(client, &QTcpSocket::disconnected, client, [client, upstream] {
                upstream->disconnectFromHost();
                client->deleteLater();
            });
            upstream->connectToHost(QHostAddress::LocalHost, m_target);
        }
    }

    QTcpServer m_server;
    quint16 m_target;
    int m_connections = 0;
    QByteArray m_sent;
    QList<QByteArray> m_perConnection;
};

struct ConsoleHarness
{
    explicit ConsoleHarness(sim::SimOptions options = {}) : sim(options)
    {
        sim.listen(0);
        relay = std::make_unique<Relay>(sim.port());
    }

    // config.ini pointing at the relay, with the password encoded.
    void writeConfig(const QString &user = QStringLiteral("root"),
                     const QString &password = QStringLiteral("admin123"))
    {
        t.settings.write(QStringLiteral("OLT"), QStringLiteral("IP地址"), QStringLiteral("127.0.0.1"));
        t.settings.write(QStringLiteral("OLT"), QStringLiteral("端口"), QString::number(relay->port()));
        t.settings.write(QStringLiteral("OLT"), QStringLiteral("帐号"), user);
        t.settings.write(QStringLiteral("OLT"), QStringLiteral("密码"), base::password::encode(password));
    }

    ui::MainWindow &build()
    {
        window = std::make_unique<ui::MainWindow>(ui::MainWindowDeps{
            t.settings, t.questions, t.clock, platform, [this](QDialog &dialog) {
                dialogs << dialog.windowTitle();
                if (onDialog)
                    onDialog(dialog);
            }});
        return *window;
    }

    bool start()
    {
        if (!window)
            build();
        return window->startUp();
    }

    QString console() const { return window->console().toPlainText(); }

    static QByteArray loginBytes(const QString &user, const QString &password)
    {
        return (user + QStringLiteral("\r\n") + password
                + QStringLiteral("\r\nQ\r\n\r\nenable\r\nconfig\r\nswitch language-mode\r\n\r\n"))
            .toUtf8();
    }

    sim::Simulator sim;
    std::unique_ptr<Relay> relay;
    TestContext t;
    FakePlatform platform;
    QStringList dialogs;
    std::function<void(QDialog &)> onDialog;
    std::unique_ptr<ui::MainWindow> window;
};

} // namespace olt::test
