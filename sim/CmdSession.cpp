// Commands of the session itself: views, language, idle time and saving.

#include "sim/Commands.h"

namespace olt::sim::commands {

bool breakKey(CommandContext &c)
{
    // It is accepted only as a line of one word.
    return c.size() == 1; // a stray break key does nothing
}

bool switchLanguage(CommandContext &c)
{
    if (c.size() != 2)
        return false;
    // The message is rendered after the flip, so it appears in the newly chosen language.
    c.setChinese(!c.chinese());
    c.say(texts::languageSwitched);
    return true;
}

bool quit(CommandContext &c)
{
    // In User and Enable, quitting asks before logging out. Config goes back to Enable, and every
    // other view returns to Config.
    switch (c.view().mode) {
    case Mode::User:
    case Mode::Enable:
        c.askConfirm(texts::confirmLogOut, [&c] { c.logOut(); });
        return true;
    case Mode::Config:
        c.view().mode = Mode::Enable;
        return true;
    default:
        c.view().mode = Mode::Config;
        return true;
    }
}

bool enable(CommandContext &c)
{
    if (c.size() != 1)
        return false;
    c.view().mode = Mode::Enable;
    return true;
}

bool stayPrivileged(CommandContext &c)
{
    return c.size() == 1;
}

bool config(CommandContext &c)
{
    if (c.size() != 1)
        return false;
    c.view().mode = Mode::Config;
    return true;
}

bool returnToPrivileged(CommandContext &c)
{
    if (c.size() != 1)
        return false;
    c.view().mode = Mode::Enable;
    return true;
}

bool idleTimeout(CommandContext &c)
{
    int minutes = 0;
    // Only whole minutes from 0 to 10000 are accepted; anything else gets a caret at word 1.
    if (!c.intAt(1, minutes) || minutes < 0 || minutes > 10000) {
        c.parameterErrorAt(1);
        return true;
    }
    c.setIdleTimeout(minutes);
    return true;
}

bool save(CommandContext &c)
{
    if (c.size() != 1)
        return false;
    // The save is counted and reported only after the optional-parameters question is answered.
    c.askParams(texts::choices::save, [&c] {
        c.device().countSave();
        c.say(texts::saving);
        c.say(texts::saved);
    });
    return true;
}

} // namespace olt::sim::commands
