/*
 * Builds the command texts for deleting an ONT, for listing and removing its multicast users, and
 * for looking up where a terminal is registered. It also parses the replies to the listing and the
 * lookup. Every function here is a pure text transform over its arguments.
 */
#include "provisioning/DeletionScripts.h"

#include "provisioning/RegistrationScripts.h"
#include "provisioning/ReplyText.h"
#include "provisioning/Shapes.h"
#include "replies/FspParts.h"

namespace olt::provisioning {

// Example: fsp "0/1/3", ont "5", GPON gemport "1" gives "undo service-port port 0/1/3 ont 5
// gemport 1", a blank line and "y". Then comes the interface block, whose "ont delete" uses the
// port part of the split fsp and the ONT number.
QString deleteOntScript(Pon pon, const QString &fsp, const QString &ont, const QString &gemport)
{
    const replies::FspParts parts = replies::FspParts::split(fsp);
    QString s = QStringLiteral("undo service-port port ") + fsp + QStringLiteral(" ont ") + ont;
    if (pon == Pon::Gpon)
        s += QStringLiteral(" gemport ") + gemport;
    s += QStringLiteral("\r\n\r\ny\r\n");
    s += interfaceWord(pon) + parts.frameSlot + QStringLiteral("\r\nont delete ") +
         parts.address.port + QLatin1Char(' ') + ont + QStringLiteral("\r\nquit\r\n");
    return s;
}

QString servicePortQueryScript(const QString &fsp, const QString &ont)
{
    return QStringLiteral("display service-port port ") + fsp + QStringLiteral(" ont ") + ont +
           QStringLiteral("\r\n\r\n");
}

QStringList multicastCleanupScripts(const QString &reply, const QString &iptvOuterVlan,
                                    QStringList *notes)
{
    QStringList scripts;
    for (const QString &line : replyLines(reply)) {
        if (!line.contains(QStringLiteral("common")))
            continue;
        // Columns are split on runs of blanks. The first column is the service-port index passed
        // to "igmp user delete".
        const QStringList pieces = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (pieces.size() < 6 || pieces.at(1) != iptvOuterVlan)
            continue;
        if (!isNumber(pieces.at(0))) {
            if (notes)
                notes->append(QStringLiteral("组播用户未删除：业务虚端口索引格式不符（%1）")
                                  .arg(pieces.at(0)));
            continue;
        }
        scripts << QStringLiteral("btv\r\nigmp user delete service-port ") + pieces.at(0) +
                       QStringLiteral("\r\ny\r\nquit\r\n");
    }
    return scripts;
}

QString relocationQueryScript(Pon pon, const QString &identity)
{
    return (pon == Pon::Gpon ? QStringLiteral("display ont info by-sn ")
                             : QStringLiteral("display ont info by-mac ")) +
           identity + QStringLiteral("\r\n");
}

RelocationValues relocationValues(const QString &reply, Pon pon)
{
    const QString identityLabel =
        pon == Pon::Gpon ? QStringLiteral("序列号") : QStringLiteral("MAC地址");
    RelocationValues r;
    for (const QString &line : replyLines(reply)) {
        if (!line.contains(QStringLiteral("框/槽/端口")) &&
            !line.contains(QStringLiteral("ONT编号")) && !line.contains(identityLabel))
            continue;
        // When the line has no ":", the index is −1, so the whole line, with its blanks removed,
        // is taken.
        QString value = line.mid(line.lastIndexOf(QLatin1Char(':')) + 1);
        value.remove(QLatin1Char(' '));
        r.values << value;
    }
    return r;
}

} // namespace olt::provisioning
