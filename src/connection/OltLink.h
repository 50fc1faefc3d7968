#pragma once

#include "base/Channel.h"
#include "connection/Connector.h"

#include <QByteArray>
#include <QObject>

class QTcpSocket;

namespace olt::base {
class Settings;
}

namespace olt::connection {

// The one OLT socket: connects from the stored address, sends one script per
// write and hands every received chunk on as it arrives.
class OltLink : public QObject, public base::IChannel, public IConnector
{
    Q_OBJECT
public:
    explicit OltLink(const base::Settings &settings, QObject *parent = nullptr);
    ~OltLink() override;

    // Connect: reads "IP地址" and "端口" and blocks until the attempt ends.
    bool connectToOlt() override;
    void requestConnect() override;
    bool send(const QString &script) override;

Q_SIGNALS:
    void chunkReceived(const QByteArray &chunk);
    void connected();
    void disconnected();

private:
    void onReadyRead();

    const base::Settings &m_settings;
    QTcpSocket *m_socket;
    bool m_connectRequested = false;
};

} // namespace olt::connection
