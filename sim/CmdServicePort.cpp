// Service ports: adding, releasing and listing them.

#include "sim/Commands.h"

namespace olt::sim::commands {

// The words are parsed in order with a moving index i. A missing keyword gives the incomplete
// reply when the line has already ended, and a caret at that word otherwise. For "service-port 5
// vlan 100 gpon 0/1/0 ont 3", index becomes 5, and i steps through 2, 4, 6 and 8, leaving an empty
// tail.
bool servicePort(CommandContext &c)
{
    // service-port [index] vlan V gpon|epon F/S/P ont N [gemport G] [the rest as written]
    Device &device = c.device();
    const int n = c.size();
    int i = 1, index = -1, vlan = 0, frame = 0, slot = 0, port = 0, ont = 0, gem = -1;
    // An optional leading number is the requested index. Without one, index stays -1 and is passed
    // as -1 to addServicePort.
    if (int given = 0; c.intAt(i, given)) {
        index = given;
        ++i;
    }
    if (!c.is(i, "vlan")) {
        n > i ? c.parameterErrorAt(i) : c.incomplete();
        return true;
    }
    // Only the range 1..4095 is checked here; whether the VLAN exists is not.
    if (!c.intAt(i + 1, vlan) || vlan < 1 || vlan > 4095) {
        c.parameterErrorAt(i + 1);
        return true;
    }
    i += 2;
    const bool epon = c.is(i, "epon");
    if (!epon && !c.is(i, "gpon")) {
        n > i ? c.parameterErrorAt(i) : c.incomplete();
        return true;
    }
    if (!CommandLine::parseFsp(c.tok(i + 1), frame, slot, port)) {
        c.parameterErrorAt(i + 1);
        return true;
    }
    i += 2;
    if (!c.is(i, "ont") || !c.intAt(i + 1, ont)) {
        n > i ? c.parameterErrorAt(i) : c.incomplete();
        return true;
    }
    i += 2;
    if (c.is(i, "gemport")) {
        if (!c.intAt(i + 1, gem)) {
            c.parameterErrorAt(i + 1);
            return true;
        }
        i += 2;
    }
    SimServicePort sp;
    sp.vlan = vlan;
    sp.epon = epon;
    sp.frame = frame;
    sp.slot = slot;
    sp.port = port;
    sp.ont = ont;
    sp.gemport = gem;
    // The tail is the line's own text from word i onward, with its original spacing. column(i) is
    // the character offset of word i.
    sp.tail = i < n ? c.line().text().mid(c.line().column(i)).trimmed() : QString();
    // "user-vlan" is searched for anywhere in the tail, and its last occurrence wins.
    for (int j = i; j + 1 < n; ++j)
        if (c.is(j, "user-vlan"))
            sp.userVlan = c.tok(j + 1);
    // The board, ONT and index checks come only after parsing, so syntax errors are reported
    // before any device state is consulted. ponBoard writes its own failure reply.
    if (!c.ponBoard(frame, slot, epon))
        return true;
    if (!device.ont(frame, slot, port, ont)) {
        c.failure(texts::ontMissing);
        return true;
    }
    if (index >= 0 && device.servicePorts().contains(index)) {
        c.failure(texts::servicePortIndexExists);
        return true;
    }
    device.addServicePort(sp, index);
    return true;
}

bool undoServicePort(CommandContext &c)
{
    int frame = 0, slot = 0, port = -1, ont = -1, gem = -1, index = 0;
    const int n = c.size();
    // Three words ending in a number remove that single index directly, with no question asked.
    if (n == 3 && c.intAt(2, index)) {
        if (!c.device().removeServicePort(index))
            c.failure(texts::servicePortMissing);
        return true;
    }
    if (c.is(2, "port") && n >= 4 && CommandLine::parseFsp(c.tok(3), frame, slot, port)) {
        // After the F/S/P, only "ont N" and "gemport G" pairs are accepted, in any order. Any
        // other word gets a caret at that word.
        for (int i = 4; i < n; i += 2) {
            if (c.is(i, "ont") && c.intAt(i + 1, ont))
                continue;
            if (c.is(i, "gemport") && c.intAt(i + 1, gem))
                continue;
            c.parameterErrorAt(i);
            return true;
        }
    } else if (c.is(2, "board") && n == 4 && CommandLine::parseFs(c.tok(3), frame, slot)) {
        // A port of -1, with ont left at -1, asks servicePortsOf for the whole board.
        port = -1;
    } else {
        c.parameterErrorAt(2);
        return true;
    }
    // The filter values are captured by value so they are still available when the answers arrive.
    // Indexes are gathered first and removed afterwards. If nothing matches, the no-service-port
    // failure is the only reply.
    c.askParams(texts::choices::releaseServicePorts, [&c, frame, slot, port, ont, gem] {
        c.askConfirm(texts::confirmReleaseServicePorts, [&c, frame, slot, port, ont, gem] {
            QList<int> gone;
            for (const SimServicePort &sp : c.device().servicePortsOf(frame, slot, port, ont))
                if (gem < 0 || sp.gemport == gem)
                    gone.append(sp.index);
            if (gone.isEmpty()) {
                c.failure(texts::noServicePortToOperate);
                return;
            }
            for (int idx : gone)
                c.device().removeServicePort(idx);
            c.out(c.renderer().servicePortsReleased(int(gone.size())));
        });
    });
    return true;
}

// Four forms are accepted in word 2: port F/S/P with options, board F/S, "all", or a single index.
bool displayServicePort(CommandContext &c)
{
    Device &device = c.device();
    const int n = c.size();
    int frame = 0, slot = 0, port = 0, id = 0;
    QList<SimServicePort> ports;
    bool prompt = false;
    if (c.is(2, "port") && CommandLine::parseFsp(c.tok(3), frame, slot, port)) {
        int ont = -1, i = 4;
        bool sorted = false;
        while (i < n) {
            if (c.is(i, "ont") && c.intAt(i + 1, ont))
                i += 2;
            else if (c.is(i, "sort-by") && i + 1 < n) {
                sorted = true;
                i += 2;
            } else if (c.is(i, "gemport") && i + 1 < n)
                i += 2;
            else {
                c.parameterErrorAt(i);
                return true;
            }
        }
        ports = device.servicePortsOf(frame, slot, port, ont);
        // The optional-parameters question is asked only when an ONT is named and "sort-by" is
        // absent. The sort-by value itself is not used here.
        prompt = ont >= 0 && !sorted;
    } else if (c.is(2, "board") && CommandLine::parseFs(c.tok(3), frame, slot)) {
        ports = device.servicePortsOf(frame, slot, -1, -1);
    } else if (c.is(2, "all") && n == 3) {
        ports = device.servicePorts().values();
    } else if (n == 3 && c.intAt(2, id)) {
        if (device.servicePorts().contains(id))
            ports.append(device.servicePorts().value(id));
    } else {
        c.parameterErrorAt(2);
        return true;
    }
    if (prompt) {
        // The ports are captured by value, so what is shown is the list as it was found before the
        // question.
        c.askParams(texts::choices::servicePortsOfOnt,
                    [&c, ports] { c.out(c.renderer().servicePorts(ports)); });
        return true;
    }
    c.out(c.renderer().servicePorts(ports));
    return true;
}

} // namespace olt::sim::commands
