/*
 * Holds the state of one simulated chassis: boards by slot, registered ONTs, auto-find entries,
 * service ports, VLANs, profiles, multicast data and settings. ONTs sit in a map keyed by a packed
 * frame/slot/port integer and then by ONT id. Four hashes map the upper-cased SN, MAC, LOID and
 * password back to that key and id. addOnt and removeOnt keep these indexes in step with the ONT
 * map. Code that edits identity fields through the non-const ont() must call reindexIdentity with
 * copies from before and after the edit.
 */
#include "sim/Device.h"

namespace olt::sim {

Device::Device(QObject *parent)
    : QObject(parent)
{
    // A new device starts with VLAN 1 and the default profiles but no boards; setStandardChassis
    // fills the slots.
    clear();
}

// The idle timeout, save count and command log are left as they are.
void Device::clear()
{
    m_boards.clear();
    m_onts.clear();
    m_ontCount = 0;
    m_bySn.clear();
    m_byMac.clear();
    m_byLoid.clear();
    m_byPassword.clear();
    m_autofinds.clear();
    m_servicePorts.clear();
    m_vlans.clear();
    m_multicastVlans.clear();
    m_multicastUsers.clear();
    m_settings.clear();
    m_alarms.clear();
    m_routes.clear();
    // VLAN 1 is put back as standard, so it exists after every clear.
    SimVlan one;
    one.id = 1;
    one.type = QStringLiteral("standard");
    m_vlans.insert(1, one);
    addDefaultProfiles();
}

void Device::addDefaultProfiles()
{
    m_dba.clear();
    m_gponLine.clear();
    m_gponSrv.clear();
    m_eponLine.clear();
    m_eponSrv.clear();
    // This creates DBA profiles 1-9, plus line and service profiles 0-2 for both GPON and EPON,
    // each named with its id, such as "dba-profile_3".
    for (int id = 1; id <= 9; ++id)
        m_dba.insert(id, SimProfile{id, QStringLiteral("dba-profile_%1").arg(id), {}});
    for (int id = 0; id <= 2; ++id) {
        m_gponLine.insert(id,
                          SimProfile{id, QStringLiteral("line-profile_default_%1").arg(id), {}});
        m_gponSrv.insert(id, SimProfile{id, QStringLiteral("srv-profile_default_%1").arg(id), {}});
        m_eponLine.insert(id,
                          SimProfile{id, QStringLiteral("line-profile_default_%1").arg(id), {}});
        m_eponSrv.insert(id, SimProfile{id, QStringLiteral("srv-profile_default_%1").arg(id), {}});
    }
}

void Device::setStandardChassis()
{
    // Only the boards are replaced; ONTs and service ports on the old slots stay.
    m_boards.clear();
    setBoard(1, QStringLiteral("H807GPBH"), BoardKind::Gpon);
    setBoard(2, QStringLiteral("H805GPFD"), BoardKind::Gpon);
    setBoard(3, QStringLiteral("H806GPBD"), BoardKind::Gpon);
    setBoard(4, QStringLiteral("H802EPBD"), BoardKind::Epon);
    setBoard(9, QStringLiteral("H801SCUN"), BoardKind::Control, QStringLiteral("Active_normal"));
    setBoard(10, QStringLiteral("H801SCUN"), BoardKind::Control, QStringLiteral("Standby_normal"));
    setBoard(19, QStringLiteral("H801GICF"), BoardKind::Uplink);
    setBoard(21, QStringLiteral("H801PRTE"), BoardKind::Power);
    setBoard(22, QStringLiteral("H801PRTE"), BoardKind::Power);
}

SimBoard *Device::board(int slot)
{
    auto it = m_boards.find(slot);
    return it == m_boards.end() ? nullptr : &it.value();
}

void Device::setBoard(int slot, const QString &name, BoardKind kind, const QString &status)
{
    SimBoard b;
    b.slot = slot;
    b.name = name;
    b.kind = kind;
    b.status = status;
    // insert replaces any board already in that slot, including its auto-find ports.
    m_boards.insert(slot, b);
}

void Device::removeBoard(int slot)
{
    m_boards.remove(slot);
}

QList<SimOnt> Device::onts() const
{
    QList<SimOnt> all;
    // QMap iterates keys in order, so the list runs by port key and then by id. Reserving the
    // count lets the list allocate once.
    all.reserve(m_ontCount);
    for (const auto &port : m_onts)
        for (const auto &o : port)
            all.append(o);
    return all;
}

const SimOnt *Device::ont(int frame, int slot, int port, int id) const
{
    return ontAt(portKey(frame, slot, port), id);
}

const SimOnt *Device::ontAt(int key, int id) const
{
    auto p = m_onts.constFind(key);
    if (p == m_onts.constEnd())
        return nullptr;
    auto o = p->constFind(id);
    return o == p->constEnd() ? nullptr : &o.value();
}

SimOnt *Device::ont(int frame, int slot, int port, int id)
{
    auto p = m_onts.find(portKey(frame, slot, port));
    if (p == m_onts.end())
        return nullptr;
    auto o = p->find(id);
    return o == p->end() ? nullptr : &o.value();
}

QList<SimOnt> Device::ontsOnPort(int frame, int slot, int port) const
{
    return m_onts.value(portKey(frame, slot, port)).values();
}

QList<const SimOnt *> Device::ontsUnder(int frame, int slot, int port) const
{
    QList<const SimOnt *> found;
    for (auto p = m_onts.constBegin(); p != m_onts.constEnd(); ++p) {
        const int key = p.key();
        // This unpacks the port key: frame 0, slot 2 and port 5 pack to 0x205, which gives back f
        // 0, s 2, pt 5.
        const int f = key >> 16, s = (key >> 8) & 0xff, pt = key & 0xff;
        if (f != frame || (slot >= 0 && s != slot) || (port >= 0 && pt != port))
            continue;
        for (const SimOnt &o : p.value())
            found.append(&o);
    }
    return found;
}

int Device::freeOntId(int frame, int slot, int port) const
{
    const auto p = m_onts.constFind(portKey(frame, slot, port));
    // A port with no map yet has every id free, so the answer is 0.
    for (int id = 0; id < 128; ++id)
        if (p == m_onts.constEnd() || !p->contains(id))
            return id;
    return -1;
}

static void indexInto(QHash<QString, QPair<int, int>> &index, const QString &key, int port, int id)
{
    if (!key.isEmpty())
        index.insert(key.toUpper(), {port, id});
}

int Device::addOnt(SimOnt ont, int id)
{
    if (id < 0)
        id = freeOntId(ont.frame, ont.slot, ont.port);
    // An explicit id outside 0-127 and a full port are both refused.
    if (id < 0 || id > 127)
        return -1;
    const int key = portKey(ont.frame, ont.slot, ont.port);
    auto &port = m_onts[key];
    if (port.contains(id))
        return -1;
    // The id is set before index() runs, so the indexes point at the stored id.
    ont.id = id;
    port.insert(id, ont);
    ++m_ontCount;
    index(ont);
    return id;
}

bool Device::removeOnt(int frame, int slot, int port, int id)
{
    const int key = portKey(frame, slot, port);
    auto p = m_onts.find(key);
    if (p == m_onts.end() || !p->contains(id))
        return false;
    const SimOnt o = p->take(id);
    // A port emptied by the removal is erased, so removals leave no empty ports in m_onts.
    if (p->isEmpty())
        m_onts.erase(p);
    --m_ontCount;
    // unindex works from the copy that was taken out, since the stored ONT is gone.
    unindex(o);
    return true;
}

void Device::reindexIdentity(const SimOnt &before, const SimOnt &after)
{
    unindex(before);
    index(after);
}

void Device::index(const SimOnt &ont)
{
    const int key = portKey(ont.frame, ont.slot, ont.port);
    indexInto(m_bySn, ont.sn, key, ont.id);
    indexInto(m_byMac, ont.mac, key, ont.id);
    indexInto(m_byLoid, ont.loid, key, ont.id);
    indexInto(m_byPassword, ont.password, key, ont.id);
}

void Device::unindex(const SimOnt &ont)
{
    m_bySn.remove(ont.sn.toUpper());
    m_byMac.remove(ont.mac.toUpper());
    m_byLoid.remove(ont.loid.toUpper());
    m_byPassword.remove(ont.password.toUpper());
}

const SimOnt *Device::lookup(const QHash<QString, QPair<int, int>> &table, const QString &key) const
{
    // The stored keys and this key are both upper-cased, so lookups ignore case. An entry whose
    // ONT no longer exists gives nullptr through ontAt.
    const auto it = table.constFind(key.toUpper());
    return it == table.constEnd() ? nullptr : ontAt(it->first, it->second);
}

const SimOnt *Device::findBySn(const QString &sn) const
{
    return lookup(m_bySn, sn);
}
const SimOnt *Device::findByMac(const QString &mac) const
{
    return lookup(m_byMac, mac);
}
const SimOnt *Device::findByLoid(const QString &loid) const
{
    return lookup(m_byLoid, loid);
}
const SimOnt *Device::findByPassword(const QString &pw) const
{
    return lookup(m_byPassword, pw);
}

void Device::addAutofind(const SimAutofind &entry)
{
    // A new entry replaces any earlier one with the same identity, compared without case, and goes
    // to the end of the list.
    removeAutofindByIdentity(entry.identity());
    m_autofinds.append(entry);
}

void Device::removeAutofindByIdentity(const QString &identity)
{
    // An empty identity removes nothing, so entries with no SN or MAC accumulate.
    if (identity.isEmpty())
        return;
    m_autofinds.removeIf([&](const SimAutofind &a) {
        return a.identity().compare(identity, Qt::CaseInsensitive) == 0;
    });
}

int Device::addServicePort(SimServicePort port, int index)
{
    // The port gets the lowest free index from 0: with 0, 1 and 3 in use, it gets 2.
    if (index < 0) {
        index = 0;
        while (m_servicePorts.contains(index))
            ++index;
    } else if (m_servicePorts.contains(index)) {
        // A given index that is already in use is refused rather than overwritten.
        return -1;
    }
    port.index = index;
    m_servicePorts.insert(index, port);
    return index;
}

bool Device::removeServicePort(int index)
{
    // Multicast users tied to this index are dropped first, even when no such service port exists.
    m_multicastUsers.removeIf(
        [&](const SimMulticastUser &u) { return u.servicePortIndex == index; });
    return m_servicePorts.remove(index) > 0;
}

QList<SimServicePort> Device::servicePortsOf(int frame, int slot, int port, int ont) const
{
    QList<SimServicePort> out;
    for (const auto &sp : m_servicePorts)
        if (sp.frame == frame && sp.slot == slot && (port < 0 || sp.port == port) &&
            (ont < 0 || sp.ont == ont))
            out.append(sp);
    return out;
}

int Device::servicePortCount(int frame, int slot, int port, int ont) const
{
    int n = 0;
    for (const auto &sp : m_servicePorts)
        if (sp.frame == frame && sp.slot == slot && sp.port == port && sp.ont == ont)
            ++n;
    return n;
}

} // namespace olt::sim
