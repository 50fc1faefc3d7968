#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

namespace olt::sim {

enum class BoardKind { Gpon, Epon, Control, Uplink, Power, Other };

struct SimBoard
{
    int slot = 0;
    QString name; // H805GPFD …
    BoardKind kind = BoardKind::Other;
    QString status = QStringLiteral(
        "Normal");           // Normal, Active_normal, Standby_normal, Auto_find, Failed, Power_off
    QSet<int> autoFindPorts; // PON ports with ont-auto-find enabled
};

struct SimOnt
{
    bool epon = false;
    int frame = 0, slot = 0, port = 0, id = 0;
    QString auth = QStringLiteral("sn"); // sn, mac, loid, password
    QString sn;                          // 16 hex digits (GPON)
    QString mac;                         // XXXX-XXXX-XXXX (EPON)
    QString loid;
    QString password;
    QString management = QStringLiteral("omci"); // omci, oam, snmp
    bool alwaysOn = false;
    QString controlFlag = QStringLiteral("active");
    QString runState = QStringLiteral("online");
    QString configState = QStringLiteral("normal");
    QString matchState = QStringLiteral("match");
    QString protectSide = QStringLiteral("no");
    int lineProfile = 1;
    int srvProfile = -1; // -1: none (snmp)
    QString description;
    QString vendorId = QStringLiteral("KLVR");
    QString version = QStringLiteral("494.B");
    QString softwareVersion = QStringLiteral("V3R015C10S150");
    QString equipmentId = QStringLiteral("245H");
    int resets = 0;
    int factoryRestores = 0;
    QString light;                   // "", "weak" or "strong": how its received power reads
    int opticalReads = 0;            // optical readings so far; each read drifts a little
    QMap<int, int> nativeVlans;      // ONT Ethernet port -> its native VLAN
    QMap<int, int> nativePriorities; // ONT Ethernet port -> the priority set with it
    QString identity() const { return epon ? mac : sn; }
};

struct SimAutofind
{
    bool epon = false;
    int frame = 0, slot = 0, port = 0;
    QString sn;
    QString mac;
    QString password = QStringLiteral("0x00000000000000000000");
    QString loid;
    QString checkcode;
    QString vendorId = QStringLiteral("KLVR");
    QString version = QStringLiteral("494.B");
    QString softwareVersion = QStringLiteral("V3R015C10S150");
    QString equipmentId = QStringLiteral("245H");
    QString time = QStringLiteral("2026-01-01 00:00:00+08:00");
    QString identity() const { return epon ? mac : sn; }
};

struct SimServicePort
{
    int index = 0;
    int vlan = 0;
    bool epon = false;
    int frame = 0, slot = 0, port = 0, ont = 0;
    int gemport = -1; // -1: none (EPON)
    QString type = QStringLiteral("common");
    QString userVlan; // the user-vlan word, when given
    QString tail;     // everything after the ONT/gemport words, as written
};

struct SimVlan
{
    int id = 0;
    QString type = QStringLiteral("smart");
    QString description;
    QString attribute = QStringLiteral("common");
    QStringList uplinkPorts; // "0/19 0"
};

struct SimProfile
{
    int id = 0;
    QString name;
    QStringList lines; // commands given inside the profile view
};

struct SimMulticastUser
{
    int servicePortIndex = 0;
    int multicastVlan = 0;
};

// The one chassis shared by every CLI session of a simulator.
class Device : public QObject
{
    Q_OBJECT
public:
    explicit Device(QObject *parent = nullptr);

    // A standard frame: GPON boards in 1-3, EPON in 4, control in 9/10, uplink 19, power 21/22.
    void setStandardChassis();
    void clear();

    // Boards
    const QMap<int, SimBoard> &boards() const { return m_boards; }
    SimBoard *board(int slot);
    void setBoard(int slot, const QString &name, BoardKind kind,
                  const QString &status = QStringLiteral("Normal"));
    void removeBoard(int slot);

    // Registered ONTs, ordered by frame/slot/port then ONT id
    QList<SimOnt> onts() const;
    int ontCount() const { return m_ontCount; }
    const SimOnt *ont(int frame, int slot, int port, int id) const;
    SimOnt *ont(int frame, int slot, int port, int id);
    QList<SimOnt> ontsOnPort(int frame, int slot, int port) const;
    // The ONTs of a frame, or of one board or port in it (slot/port -1: any), in
    // the order above. The pointers hold until the next change of the ONTs.
    QList<const SimOnt *> ontsUnder(int frame, int slot, int port) const;
    const QMap<int, QMap<int, SimOnt>> &ontsByPort() const { return m_onts; }
    // Lowest free ONT id of the port (0-127), or -1 when the port is full.
    int freeOntId(int frame, int slot, int port) const;
    // Adds with the given id (-1: lowest free). Returns the id, or -1 when the port is full or the
    // id taken.
    int addOnt(SimOnt ont, int id = -1);
    bool removeOnt(int frame, int slot, int port, int id);
    const SimOnt *findBySn(const QString &sn) const;
    const SimOnt *findByMac(const QString &mac) const;
    const SimOnt *findByLoid(const QString &loid) const;
    const SimOnt *findByPassword(const QString &password) const;
    void reindexIdentity(const SimOnt &before, const SimOnt &after);

    // Auto-found ONTs
    const QList<SimAutofind> &autofinds() const { return m_autofinds; }
    void addAutofind(const SimAutofind &entry);
    void removeAutofindByIdentity(const QString &identity);

    // Service ports
    const QMap<int, SimServicePort> &servicePorts() const { return m_servicePorts; }
    int addServicePort(SimServicePort port,
                       int index = -1); // -1: next free index; returns index or -1
    bool removeServicePort(int index);
    QList<SimServicePort> servicePortsOf(int frame, int slot, int port, int ont = -1) const;
    int servicePortCount(int frame, int slot, int port, int ont) const;

    // VLANs, profiles, multicast
    QMap<int, SimVlan> &vlans() { return m_vlans; }
    const QMap<int, SimVlan> &vlans() const { return m_vlans; }
    QMap<int, SimProfile> &dbaProfiles() { return m_dba; }
    QMap<int, SimProfile> &lineProfiles(bool epon) { return epon ? m_eponLine : m_gponLine; }
    QMap<int, SimProfile> &srvProfiles(bool epon) { return epon ? m_eponSrv : m_gponSrv; }
    const QMap<int, SimProfile> &lineProfiles(bool epon) const
    {
        return epon ? m_eponLine : m_gponLine;
    }
    const QMap<int, SimProfile> &srvProfiles(bool epon) const
    {
        return epon ? m_eponSrv : m_gponSrv;
    }
    QMap<int, QStringList> &multicastVlans() { return m_multicastVlans; } // VLAN -> settings lines
    QList<SimMulticastUser> &multicastUsers() { return m_multicastUsers; }
    const QList<SimMulticastUser> &multicastUsers() const { return m_multicastUsers; }

    // System state
    QMap<QString, QString> &settings() { return m_settings; } // autosave, security, fan, ip …
    const QMap<QString, QString> &settings() const { return m_settings; }
    QStringList &alarms() { return m_alarms; }
    const QStringList &alarms() const { return m_alarms; }
    QStringList &routes() { return m_routes; }
    const QStringList &routes() const { return m_routes; }
    int idleTimeoutMinutes() const { return m_idleMinutes; }
    void setIdleTimeoutMinutes(int minutes) { m_idleMinutes = minutes; }
    int saves() const { return m_saves; }
    void countSave() { ++m_saves; }

    // Every command line received by any session, in order.
    const QStringList &commandLog() const { return m_commandLog; }
    void logCommand(const QString &line) { m_commandLog.append(line); }
    void clearCommandLog() { m_commandLog.clear(); }

    static int portKey(int frame, int slot, int port) { return (frame << 16) | (slot << 8) | port; }

private:
    void addDefaultProfiles();
    const SimOnt *ontAt(int key, int id) const;
    // The identity indexes (SN, MAC, LOID, password) point at an ONT by port key and id.
    void index(const SimOnt &ont);
    void unindex(const SimOnt &ont);
    const SimOnt *lookup(const QHash<QString, QPair<int, int>> &table, const QString &key) const;

    QMap<int, SimBoard> m_boards;
    QMap<int, QMap<int, SimOnt>> m_onts; // portKey -> id -> ONT
    int m_ontCount = 0;
    QHash<QString, QPair<int, int>> m_bySn, m_byMac, m_byLoid, m_byPassword;
    QList<SimAutofind> m_autofinds;
    QMap<int, SimServicePort> m_servicePorts;
    QMap<int, SimVlan> m_vlans;
    QMap<int, SimProfile> m_dba, m_gponLine, m_gponSrv, m_eponLine, m_eponSrv;
    QMap<int, QStringList> m_multicastVlans;
    QList<SimMulticastUser> m_multicastUsers;
    QMap<QString, QString> m_settings;
    QStringList m_alarms;
    QStringList m_routes;
    int m_idleMinutes = 5;
    int m_saves = 0;
    QStringList m_commandLog;
};

} // namespace olt::sim
