#pragma once

#include "sim/Device.h"
#include "sim/ReplyTexts.h"

#include <QString>
#include <QStringList>

namespace olt::sim {

// Renders the device's tables as the CLI prints them, in English or in the
// Chinese output mode. Every function returns the output lines without line ends.
class ReplyRenderer
{
public:
    ReplyRenderer(const Device &device, bool chinese)
        : m_device(device)
        , m_zh(chinese)
    {
    }

    QString t(const texts::Text &text) const;
    // Pads to a display width, counting a Chinese character as two columns.
    static QString pad(const QString &text, int width);
    static int width(const QString &text);
    static QString readableSn(const QString &sn);

    QStringList autofind(int frame = -1, int slot = -1, int port = -1, bool epon = false,
                         bool anyTech = true) const;
    // Registered ONTs of a frame, board or port (slot/port -1 for all).
    QStringList ontTable(int frame, int slot, int port) const;
    QStringList ontDetail(const SimOnt &ont) const;
    QStringList ontVersionTable(int frame, int slot, int port) const;
    QStringList ontVersion(const SimOnt &ont) const;
    QStringList servicePorts(const QList<SimServicePort> &ports) const;
    QStringList boards() const;
    QStringList board(int slot) const;
    QStringList currentConfiguration() const;
    QStringList ontConfiguration(const SimOnt &ont) const;
    QStringList vlans() const;
    QStringList profiles(const QMap<int, SimProfile> &profiles) const;
    QStringList alarms() const;
    QStringList version() const;

    QString state(const QString &value) const;
    QString boardStatus(const QString &status) const;

    // One service port as the configuration lists it: " service-port N vlan V gpon F/S/P ont O …".
    static QString servicePortLine(const SimServicePort &sp);
    // The ONT's "ont port native-vlan" lines, as the configuration holds them.
    static QStringList nativeVlanLines(const SimOnt &o);
    QStringList servicePortConfiguration(const SimServicePort &sp) const;

    // Replies of single commands
    QStringList ontInfo(const SimOnt &ont) const; // the detail and the ONT's profiles
    QString ontsAdded(int possible, int added) const;
    QString ontPosition(int port, int id) const;
    QString ontsDeleted(int possible, int deleted) const;
    QStringList opticalPowers(const QList<SimOnt> &onts) const;
    QStringList ontOpticalPower(const SimOnt &ont) const;
    QStringList ontTraffic() const;
    QStringList ontRegisterInfo(const SimOnt &ont) const;
    QStringList ponPort(int frame, int slot, int port) const;
    QString servicePortsReleased(int count) const;
    QStringList statistics() const;
    QStringList arp() const;
    QStringList routingTable() const;
    QStringList ipInterfaces() const;
    QStringList ipStatistics() const;
    QStringList vlanNumbers() const;
    QStringList vlan(const SimVlan &vlan) const;
    QStringList portVlans(int frame, int slot, int port) const;
    QString uplinkPortState(int frame, int slot, int port) const;
    QStringList trafficSuppress(int frame, int slot) const;
    QStringList uplinkTraffic() const;
    QStringList uplinkOpticalPower() const;
    QStringList opticStates(int frame, int slot) const;
    QStringList fanVersion() const;
    QStringList fanAlarms() const;
    QStringList fanParameters(bool withTemperature) const;

    static const QStringList &fanAlarmNames();
    // A static route as the device keeps it: its routing-table row without the indent.
    static QString staticRoute(const QString &destination, const QString &mask,
                               const QString &nextHop, const QString &description);

private:
    QString ontAddLine(const SimOnt &o) const;

    const Device &m_device;
    bool m_zh;
};

} // namespace olt::sim
