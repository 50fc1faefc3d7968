// Displays of the frame and the system.

#include "sim/Commands.h"

namespace olt::sim::commands {

// "display board 0" lists the whole frame and "display board 0/5" a single board; any other frame
// fails, and every path returns true.
bool displayBoard(CommandContext &c)
{
    const int n = c.size();
    int frame = 0, slot = 0;
    // A plain number is tried first, so only a token that is not one reaches parseFs.
    if (n == 3 && c.intAt(2, frame)) {
        if (frame != 0) {
            c.failure(texts::frameMissing);
            return true;
        }
        c.out(c.renderer().boards());
        return true;
    }
    if (n == 3 && CommandLine::parseFs(c.tok(2), frame, slot)) {
        // Only frame 0 holds boards, so any other frame is reported like a missing slot.
        if (frame != 0 || !c.device().board(slot))
            c.failure(texts::boardMissing);
        else
            c.out(c.renderer().board(slot));
        return true;
    }
    c.parameterErrorAt(2);
    return true;
}

bool displayCurrentConfiguration(CommandContext &c)
{
    const int n = c.size();
    int frame = 0, slot = 0, port = 0, id = 0;
    if (n == 2) {
        c.out(c.renderer().currentConfiguration());
        return true;
    }
    // "simple" asks for parameters first; the configuration is written once the answer comes or
    // the re-run skips the question.
    if (c.is(2, "simple") && n == 3) {
        c.askParams(texts::choices::configurationSimple,
                    [&c] { c.out(c.renderer().currentConfiguration()); });
        return true;
    }
    // "display current-configuration ont 0/1/0 5" has five tokens: frame, slot and port from token
    // 3, ONT id from token 4.
    if (c.is(2, "ont") && n == 5 && CommandLine::parseFsp(c.tok(3), frame, slot, port) &&
        c.intAt(4, id)) {
        const SimOnt *o = c.device().ont(frame, slot, port, id);
        if (!o)
            c.failure(texts::ontMissing);
        else
            c.out(c.renderer().ontConfiguration(*o));
        return true;
    }
    // Service ports are looked up by their id in the device's table.
    if (c.is(2, "service-port") && n == 4 && c.intAt(3, id)) {
        if (!c.device().servicePorts().contains(id)) {
            c.failure(texts::servicePortMissing);
            return true;
        }
        c.out(c.renderer().servicePortConfiguration(c.device().servicePorts().value(id)));
        return true;
    }
    // Any other shape is reported at token 2, the first token past "display
    // current-configuration".
    c.parameterErrorAt(2);
    return true;
}

bool displayVersion(CommandContext &c)
{
    // Returning false here leaves this line unhandled by this function.
    if (c.size() != 2)
        return false;
    c.askParams(texts::choices::version, [&c] { c.out(c.renderer().version()); });
    return true;
}

bool displayStatistics(CommandContext &c)
{
    if (c.size() != 3)
        return false;
    c.out(c.renderer().statistics());
    return true;
}

bool displayArp(CommandContext &c)
{
    if (c.size() != 3)
        return false;
    c.askParams(texts::choices::none, [&c] { c.out(c.renderer().arp()); });
    return true;
}

bool displayRogueOnt(CommandContext &c)
{
    if (c.size() != 4)
        return false;
    c.say(texts::noRogueOnt);
    return true;
}

// Takes any number of tokens, as displayRunState does.
bool displayAlarms(CommandContext &c)
{
    c.out(c.renderer().alarms());
    return true;
}

bool displayRoutingTable(CommandContext &c)
{
    if (c.size() != 3)
        return false;
    c.askParams(texts::choices::routingTable, [&c] { c.out(c.renderer().routingTable()); });
    return true;
}

bool displayIpInterfaces(CommandContext &c)
{
    if (c.size() != 4)
        return false;
    c.askParams(texts::choices::none, [&c] { c.out(c.renderer().ipInterfaces()); });
    return true;
}

bool displayIpStatistics(CommandContext &c)
{
    if (c.size() != 3)
        return false;
    c.out(c.renderer().ipStatistics());
    return true;
}

bool displayTemperature(CommandContext &c)
{
    if (c.size() != 3)
        return false;
    c.say(texts::temperature);
    return true;
}

bool displayPower(CommandContext &c)
{
    if (c.size() != 3)
        return false;
    c.say(texts::power);
    return true;
}

bool displayRunState(CommandContext &c)
{
    c.say(texts::cpuUsage);
    return true;
}

bool displayPacketFiles(CommandContext &c)
{
    if (c.size() != 3)
        return false;
    // The text appears only after the parameter question is answered.
    c.askParams(texts::choices::boardId, [&c] { c.say(texts::driversLoaded); });
    return true;
}

bool displayProgress(CommandContext &c)
{
    if (c.size() != 3)
        return false;
    c.askParams(texts::choices::none, [&c] { c.say(texts::noOperation); });
    return true;
}

bool unknownDisplay(CommandContext &c)
{
    c.unknownAt(1);
    return true;
}

} // namespace olt::sim::commands
