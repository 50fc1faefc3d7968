// Interface views: entering them, and the uplink, fan and IP interface views.

#include "sim/Commands.h"

#include <QRegularExpression>

namespace olt::sim::commands {

namespace {

// Sets mode, frame, slot and name only; epon and id keep what they held.
void enterView(CommandContext &c, Mode mode, int frame, int slot, const QString &name)
{
    CliView &v = c.view();
    v.mode = mode;
    v.frame = frame;
    v.slot = slot;
    v.name = name;
}

bool enterInterface(CommandContext &c)
{
    const QString type = c.kw(1);
    const int n = c.size();
    int frame = 0, slot = 0;
    if (type == QLatin1String("gpon") || type == QLatin1String("epon")) {
        if (n != 3 || !CommandLine::parseFs(c.tok(2), frame, slot)) {
            c.parameterErrorAt(2);
            return true;
        }
        const bool epon = type == QLatin1String("epon");
        // A rejected slot leaves the view unchanged.
        if (!c.ponBoard(frame, slot, epon))
            return true;
        // Kept in the view, where the line and service profile prompts read it.
        c.view().epon = epon;
        // The name doubles as the prompt label: "gpon-0/1" gives "MA5680T(config-if-gpon-0/1)#".
        enterView(c, epon ? Mode::Epon : Mode::Gpon, frame, slot,
                  QStringLiteral("%1-%2/%3").arg(type).arg(frame).arg(slot));
        return true;
    }
    if (type == QLatin1String("giu") || type == QLatin1String("scu") ||
        type == QLatin1String("mcu") || type == QLatin1String("eth")) {
        if (n != 3 || !CommandLine::parseFs(c.tok(2), frame, slot)) {
            c.parameterErrorAt(2);
            return true;
        }
        // Boards exist only in frame 0 here.
        const SimBoard *b = frame == 0 ? c.device().board(slot) : nullptr;
        if (!b) {
            c.failure(texts::boardMissing);
            return true;
        }
        // scu and mcu need a control board, giu and eth an uplink board; giu enters Giu mode and
        // the others OtherIf.
        const bool control = type == QLatin1String("scu") || type == QLatin1String("mcu");
        if ((control && b->kind != BoardKind::Control) ||
            (!control && b->kind != BoardKind::Uplink)) {
            c.failure(texts::boardTypeWrong);
            return true;
        }
        enterView(c, type == QLatin1String("giu") ? Mode::Giu : Mode::OtherIf, frame, slot,
                  QStringLiteral("%1-%2/%3").arg(type).arg(frame).arg(slot));
        return true;
    }
    CliView &v = c.view();
    // An emu view takes a bare number and checks no board.
    if (type == QLatin1String("emu")) {
        int id = 0;
        if (n != 3 || !c.intAt(2, id)) {
            c.parameterErrorAt(2);
            return true;
        }
        v.mode = Mode::Emu;
        v.id = id;
        v.name = QStringLiteral("emu-%1").arg(id);
        return true;
    }
    // Compiled once; it accepts "meth0" as one token, while "meth 0" as two tokens goes through
    // the second test.
    static const QRegularExpression meth(QStringLiteral("^meth(\\d+)$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const auto mm = meth.match(c.tok(1));
    // A match on "meth0" needs no token count, while the two-token form reads its id from token 2.
    if (mm.hasMatch() || (type == QLatin1String("meth") && n == 3)) {
        int id = 0;
        if (mm.hasMatch())
            id = mm.captured(1).toInt();
        else if (!c.intAt(2, id)) {
            c.parameterErrorAt(2);
            return true;
        }
        v.mode = Mode::Meth;
        v.id = id;
        v.name = QStringLiteral("meth%1").arg(id);
        return true;
    }
    if (type == QLatin1String("vlanif")) {
        int id = 0;
        // VLAN ids must lie in 1 to 4095 and already exist on the device.
        if (n != 3 || !c.intAt(2, id) || id < 1 || id > 4095) {
            c.parameterErrorAt(2);
            return true;
        }
        if (!c.device().vlans().contains(id)) {
            c.failure(texts::vlanMissing);
            return true;
        }
        v.mode = Mode::Vlanif;
        v.id = id;
        v.name = QStringLiteral("vlanif%1").arg(id);
        return true;
    }
    c.unknownAt(1);
    return true;
}

} // namespace

bool interface(CommandContext &c)
{
    // A bare "interface" is reported as incomplete.
    if (c.size() < 2) {
        c.incomplete();
        return true;
    }
    return enterInterface(c);
}

bool nativeVlan(CommandContext &c)
{
    if (c.size() != 4 || !c.is(2, "vlan"))
        return false;
    int port = 0, vlan = 0;
    // Ports above 47 are rejected; the VLAN must lie in 1 to 4095 and exist.
    if (!c.intAt(1, port) || port > 47) {
        c.parameterErrorAt(1);
        return true;
    }
    if (!c.intAt(3, vlan) || vlan < 1 || vlan > 4095) {
        c.parameterErrorAt(3);
        return true;
    }
    if (!c.device().vlans().contains(vlan)) {
        c.failure(texts::vlanMissing);
        return true;
    }
    // Keyed by view name and port: view "giu-0/9", port 0, VLAN 100 stores "native-vlan giu-0/9 0"
    // = "100", replacing any earlier value.
    c.device().settings().insert(QStringLiteral("native-vlan %1 %2").arg(c.view().name).arg(port),
                                 QString::number(vlan));
    return true;
}

bool displayUplinkState(CommandContext &c)
{
    if (c.size() != 4)
        return false;
    const ReplyRenderer r = c.renderer();
    const CliView &v = c.view();
    int port = 0;
    // "all" prints ports 0 to 3 of the board the current view stands on.
    if (c.is(3, "all")) {
        for (int p = 0; p < 4; ++p)
            c.out(r.uplinkPortState(v.frame, v.slot, p));
    } else if (c.intAt(3, port) && port < 4) {
        c.out(r.uplinkPortState(v.frame, v.slot, port));
    } else {
        c.parameterErrorAt(3);
    }
    return true;
}

bool displayTrafficSuppress(CommandContext &c)
{
    if (c.size() != 3)
        return false;
    c.askParams(texts::choices::none,
                [&c] { c.out(c.renderer().trafficSuppress(c.view().frame, c.view().slot)); });
    return true;
}

bool displayUplinkTraffic(CommandContext &c)
{
    if (c.size() != 4)
        return false;
    int port = 0;
    if (!c.intAt(3, port) || port > 3) {
        c.parameterErrorAt(3);
        return true;
    }
    // A third token "traffic" picks traffic; any other picks optical power.
    c.out(c.is(2, "traffic") ? c.renderer().uplinkTraffic() : c.renderer().uplinkOpticalPower());
    return true;
}

bool displayOpticState(CommandContext &c)
{
    if (c.size() != 4)
        return false;
    c.out(c.renderer().opticStates(c.view().frame, c.view().slot));
    return true;
}

bool fan(CommandContext &c)
{
    const int n = c.size();
    auto &s = c.device().settings();
    // Only "fan speed mode auto emu" or "... mainboard" is accepted, and the last word is stored.
    if (c.is(1, "speed") && c.is(2, "mode") && c.is(3, "auto") && n == 5 &&
        (c.is(4, "emu") || c.is(4, "mainboard"))) {
        s.insert(QStringLiteral("fan speed mode"), c.kw(4));
        return true;
    }
    int level = 0;
    if (c.is(1, "speed") && c.is(2, "adjust") && n == 4) {
        // Levels 0 to 5 are stored; anything else is reported at token 3.
        if (!c.intAt(3, level) || level < 0 || level > 5)
            c.parameterErrorAt(3);
        else
            s.insert(QStringLiteral("fan speed level"), QString::number(level));
        return true;
    }
    if (c.is(1, "alarmset") && n == 4 && (c.is(3, "permit") || c.is(3, "forbid"))) {
        // The alarm name must be one the renderer knows; its permit or forbid is stored under that
        // name.
        if (!ReplyRenderer::fanAlarmNames().contains(c.kw(2))) {
            c.parameterErrorAt(2);
            return true;
        }
        s.insert(QStringLiteral("fan alarmset ") + c.kw(2), c.kw(3));
        return true;
    }
    c.parameterErrorAt(1);
    return true;
}

bool fanReset(CommandContext &c)
{
    if (c.size() != 1)
        return false;
    c.askConfirm(texts::confirmResetFan, [&c] {
        auto &s = c.device().settings();
        // A missing count reads as 0, so the first confirmed reset stores "1"; declining leaves it
        // unchanged.
        s[QStringLiteral("fan resets")] =
            QString::number(s.value(QStringLiteral("fan resets")).toInt() + 1);
    });
    return true;
}

bool displayFanVersion(CommandContext &c)
{
    if (c.size() != 2)
        return false;
    c.out(c.renderer().fanVersion());
    return true;
}

bool displayFan(CommandContext &c)
{
    // Lowercased with spaces collapsed, so "Speed   Mode" matches "speed mode".
    const QString rest = c.restFrom(2).simplified().toLower();
    if (rest == QLatin1String("alarm")) {
        c.out(c.renderer().fanAlarms());
        return true;
    }
    if (rest == QLatin1String("system parameter") || rest == QLatin1String("speed mode") ||
        rest == QLatin1String("environment info")) {
        // Only "environment info" passes true.
        c.out(c.renderer().fanParameters(rest == QLatin1String("environment info")));
        return true;
    }
    return false;
}

bool ipAddress(CommandContext &c)
{
    if (c.size() < 4)
        return false;
    auto &s = c.device().settings();
    const QString name = c.view().name;
    // Tokens 2 and 3 are stored together under the view name: in view "vlanif100", "ip address A
    // B" stores "vlanif100 ip address" = "A B".
    s.insert(name + QStringLiteral(" ip address"), c.tok(2) + QLatin1Char(' ') + c.tok(3));
    // An optional description is stored from token 5 to the end of the line.
    if (c.is(4, "description"))
        s.insert(name + QStringLiteral(" description"), c.restFrom(5));
    return true;
}

} // namespace olt::sim::commands
