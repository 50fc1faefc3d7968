// BTV (multicast users) and the multicast VLAN view.

#include "sim/Commands.h"

namespace olt::sim::commands {

namespace {

// Looks up the settings list of the multicast VLAN that the current view has open, keyed by the
// view's id. Indexing with operator[] adds an empty list when that id has no entry yet.
QStringList &multicastSettings(CommandContext &c)
{
    return c.device().multicastVlans()[c.view().id];
}

// Replaces the setting lines starting with `key` by `line`.
void replaceSetting(QStringList &settings, const QString &key, const QString &line)
{
    // Every line that begins with key is dropped, so issuing the same command again leaves a
    // single line, and that line moves to the end of the list.
    settings.removeIf([&](const QString &l) { return l.startsWith(key); });
    settings.append(line);
}

} // namespace

bool btv(CommandContext &c)
{
    // Only the bare one-word command enters the BTV view; a longer line returns false so another
    // handler can try it.
    if (c.size() != 1)
        return false;
    c.view().mode = Mode::Btv;
    return true;
}

bool igmpUser(CommandContext &c)
{
    // Word 2 is the action, word 3 must be service-port and word 4 the service-port index.
    if (!c.is(3, "service-port") || c.size() < 5)
        return false;
    int index = 0;
    if (!c.intAt(4, index)) {
        c.parameterErrorAt(4);
        return true;
    }
    auto &users = c.device().multicastUsers();
    const bool exists = std::any_of(users.begin(), users.end(), [&](const SimMulticastUser &u) {
        return u.servicePortIndex == index;
    });
    if (c.is(2, "add")) {
        if (!c.device().servicePorts().contains(index)) {
            c.failure(texts::servicePortMissing);
            return true;
        }
        if (exists) {
            c.failure(texts::multicastUserExists);
            return true;
        }
        // A user can only be added for a service port that exists, and only once per index.
        users.append({index, 0});
        return true;
    }
    if (c.is(2, "delete") && c.size() == 5) {
        // The removal runs later, only once the prompt is confirmed, so it fetches the list again
        // inside the lambda. It holds c by reference and the index by value.
        c.askConfirm(texts::confirmDeleteMulticastUser, [&c, index] {
            auto &list = c.device().multicastUsers();
            const auto before = list.size();
            list.removeIf([&](const SimMulticastUser &u) { return u.servicePortIndex == index; });
            // An unchanged size means no user had that index.
            if (list.size() == before)
                c.failure(texts::multicastUserMissing);
        });
        return true;
    }
    c.parameterErrorAt(2);
    return true;
}

bool multicastVlan(CommandContext &c)
{
    if (c.size() != 2)
        return false;
    int vlan = 0;
    // A non-numeric word and an unknown VLAN both report vlanMissing.
    if (!c.intAt(1, vlan) || !c.device().vlans().contains(vlan)) {
        c.failure(texts::vlanMissing);
        return true;
    }
    // Indexing creates an empty settings entry, so the VLAN counts as a multicast VLAN even before
    // any setting is stored.
    c.device().multicastVlans()[vlan];
    c.view().mode = Mode::Mvlan;
    c.view().id = vlan;
    return true;
}

bool igmpVersion(CommandContext &c)
{
    if (c.size() != 3)
        return false;
    // The whole line, with whitespace collapsed, is kept as the setting, so settings are stored in
    // the form they were typed.
    const QString line = c.line().text().simplified();
    c.askConfirm(texts::confirmIgmpVersion, [&c, line] {
        replaceSetting(multicastSettings(c), QStringLiteral("igmp version"), line);
    });
    return true;
}

bool igmpMode(CommandContext &c)
{
    if (c.size() != 3)
        return false;
    const QString line = c.line().text().simplified();
    c.askConfirm(texts::confirmIgmpMode, [&c, line] {
        replaceSetting(multicastSettings(c), QStringLiteral("igmp mode"), line);
    });
    return true;
}

// There is no size check here, so any form of the command replaces the stored match-mode line.
bool igmpMatchMode(CommandContext &c)
{
    replaceSetting(multicastSettings(c), QStringLiteral("igmp match mode"),
                   c.line().text().simplified());
    return true;
}

bool igmpUplinkPort(CommandContext &c)
{
    QStringList &settings = multicastSettings(c);
    if (c.size() != 3)
        return false;
    int f = 0, s = 0, p = 0;
    // The frame/slot/port is only checked for its form; the values are not kept, and the full line
    // is stored instead.
    if (!CommandLine::parseFsp(c.tok(2), f, s, p)) {
        c.parameterErrorAt(2);
        return true;
    }
    replaceSetting(settings, QStringLiteral("igmp uplink-port"), c.line().text().simplified());
    return true;
}

bool igmpMulticastSetting(CommandContext &c)
{
    // The line is appended without replacing anything, so repeating a command adds another line.
    multicastSettings(c).append(c.line().text().simplified());
    return true;
}

} // namespace olt::sim::commands
