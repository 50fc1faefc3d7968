#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

namespace olt::app {

// Keeps two copies from sharing one config.ini. The name joins the instance
// identifier with a hash of the program directory, so copies running from
// different directories never block each other.
class InstanceGuard : public QObject
{
    Q_OBJECT
public:
    explicit InstanceGuard(const QString &programDirectory, QObject *parent = nullptr);
    ~InstanceGuard() override;

    static QString serverName(const QString &programDirectory);
    QString name() const { return m_name; }

    // True when this copy is the first one; otherwise the first copy has been
    // asked to come to the front and this one should end.
    bool claim();

Q_SIGNALS:
    // Another copy started from the same directory.
    void activationRequested();

private:
    void onNewConnection();

    QString m_name;
    QLocalServer *m_server = nullptr;
};

} // namespace olt::app
