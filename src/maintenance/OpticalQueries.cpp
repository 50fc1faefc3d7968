#include "maintenance/OpticalQueries.h"

namespace olt::maintenance {

namespace {

constexpr int kBoardPorts = 16;

QString head(const QString &pon, const PortFields &f)
{
    return QStringLiteral("interface ") + pon + u' ' + f.frame + u'/' + f.slot +
           QStringLiteral("\r\n");
}

QString portRead(const QString &port)
{
    // The device asks whether to go on with a long listing.
    return QStringLiteral("display ont optical-info ") + port +
           QStringLiteral(" all | no-more\r\ny\r\n");
}

} // namespace

QString opticalPortScript(const QString &pon, const PortFields &fields)
{
    return head(pon, fields) + portRead(fields.port) + QStringLiteral("quit\r\n");
}

QString opticalBoardScript(const QString &pon, const PortFields &fields)
{
    QString script = head(pon, fields);
    for (int port = 0; port < kBoardPorts; ++port)
        script += portRead(QString::number(port));
    return script + QStringLiteral("quit\r\n");
}

QString opticalOntScript(const QString &pon, const PortFields &fields)
{
    // A blank line answers the optional-words prompt.
    return head(pon, fields) + QStringLiteral("display ont optical-info ") + fields.port + u' ' +
           fields.ont + QStringLiteral(" | no-more\r\n     \r\nquit\r\n");
}

} // namespace olt::maintenance
