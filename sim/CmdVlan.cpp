// VLANs: creating, describing and removing them, and their uplink ports.

#include "sim/Commands.h"

namespace olt::sim::commands {

// Word 1 selects the form: "attrib", "desc", or a number that creates a VLAN. For attrib and desc,
// an id that is not a number gets the missing-VLAN failure rather than a caret.
bool vlan(CommandContext &c)
{
    auto &vlans = c.device().vlans();
    const int n = c.size();
    int vlan = 0;
    if (c.is(1, "attrib") && n == 4) {
        if (!c.intAt(2, vlan) || !vlans.contains(vlan)) {
            c.failure(texts::vlanMissing);
            return true;
        }
        static const QStringList attributes = {QStringLiteral("common"), QStringLiteral("q-in-q"),
                                               QStringLiteral("stacking")};
        if (!attributes.contains(c.kw(3))) {
            c.parameterErrorAt(3);
            return true;
        }
        vlans[vlan].attribute = c.kw(3);
        return true;
    }
    if (c.is(1, "desc") && n >= 4 && c.is(3, "description")) {
        if (!c.intAt(2, vlan) || !vlans.contains(vlan)) {
            c.failure(texts::vlanMissing);
            return true;
        }
        // restFrom keeps the description as written, spaces included.
        vlans[vlan].description = c.restFrom(4);
        return true;
    }
    // Creation takes an id from 2 to 4093 and an optional type, "standard" by default. "vlan 100
    // smart" creates VLAN 100 of type smart, and "vlan 1" gets a caret at word 1.
    if (n >= 2 && n <= 3 && c.intAt(1, vlan)) {
        if (vlan < 2 || vlan > 4093) {
            c.parameterErrorAt(1);
            return true;
        }
        static const QStringList types = {QStringLiteral("mux"), QStringLiteral("standard"),
                                          QStringLiteral("smart"), QStringLiteral("super")};
        const QString type = n == 3 ? c.kw(2) : QStringLiteral("standard");
        if (!types.contains(type)) {
            c.parameterErrorAt(2);
            return true;
        }
        if (vlans.contains(vlan)) {
            c.failure(texts::vlanExists);
            return true;
        }
        SimVlan v;
        v.id = vlan;
        v.type = type;
        vlans.insert(vlan, v);
        return true;
    }
    // Any other shape of line gets a caret under word 1.
    c.parameterErrorAt(1);
    return true;
}

// A VLAN still used by any service port is not removed. Its uplink ports do not block removal.
bool undoVlan(CommandContext &c)
{
    int vlan = 0;
    if (c.size() != 3 || !c.intAt(2, vlan))
        return false;
    Device &device = c.device();
    if (!device.vlans().contains(vlan)) {
        c.failure(texts::vlanMissing);
        return true;
    }
    for (const SimServicePort &sp : device.servicePorts())
        if (sp.vlan == vlan) {
            c.failure(texts::vlanHasServicePorts);
            return true;
        }
    device.vlans().remove(vlan);
    return true;
}

// All syntax is checked before the question. The VLAN and board are checked only after a yes,
// against the device as it is then.
bool portVlan(CommandContext &c)
{
    int vlan = 0, frame = 0, slot = 0, port = 0;
    if (c.size() != 5 || !c.intAt(2, vlan)) {
        c.parameterErrorAt(2);
        return true;
    }
    if (!CommandLine::parseFs(c.tok(3), frame, slot)) {
        c.parameterErrorAt(3);
        return true;
    }
    if (!c.intAt(4, port)) {
        c.parameterErrorAt(4);
        return true;
    }
    c.askConfirm(texts::confirmAddStandardPort, [&c, vlan, frame, slot, port] {
        Device &device = c.device();
        if (!device.vlans().contains(vlan)) {
            c.failure(texts::vlanMissing);
            return;
        }
        // Only the board's presence in frame 0 is checked, not its kind.
        const SimBoard *b = frame == 0 ? device.board(slot) : nullptr;
        if (!b) {
            c.failure(texts::boardMissing);
            return;
        }
        // An uplink is stored as "F/S P", so frame 0, slot 19, port 0 gives "0/19 0". A port
        // already in the list is not added again.
        const QString up = QStringLiteral("%1/%2 %3").arg(frame).arg(slot).arg(port);
        auto &ports = device.vlans()[vlan].uplinkPorts;
        if (!ports.contains(up))
            ports.append(up);
    });
    return true;
}

bool displayVlan(CommandContext &c)
{
    const int n = c.size();
    int id = 0;
    if (c.is(2, "all") && n == 3) {
        // Only "all" asks the optional-parameters question first; the other forms reply at once.
        c.askParams(texts::choices::vlans, [&c] { c.out(c.renderer().vlans()); });
        return true;
    }
    if (c.is(2, "number") && n == 3) {
        c.out(c.renderer().vlanNumbers());
        return true;
    }
    if (c.is(2, "loop") && n == 3) {
        c.say(texts::noVlanLoop);
        return true;
    }
    if (n == 3 && c.intAt(2, id)) {
        if (!c.device().vlans().contains(id)) {
            c.failure(texts::vlanMissing);
            return true;
        }
        c.out(c.renderer().vlan(c.device().vlans().value(id)));
        return true;
    }
    c.parameterErrorAt(2);
    return true;
}

bool displayPortVlan(CommandContext &c)
{
    if (c.size() != 4)
        return false;
    int frame = 0, slot = 0, port = 0;
    // Only word 3, as F/S/P, is checked; word 2 is not examined.
    if (!CommandLine::parseFsp(c.tok(3), frame, slot, port)) {
        c.parameterErrorAt(3);
        return true;
    }
    c.out(c.renderer().portVlans(frame, slot, port));
    return true;
}

} // namespace olt::sim::commands
