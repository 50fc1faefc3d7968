// Boards and system operations of the configuration view.

#include "sim/Commands.h"

#include <QRegularExpression>

namespace olt::sim::commands {

namespace {

// Boards are kept by the device; switch-over and confirm change their status in place.
QMap<int, SimBoard> &boardsOf(Device &device)
{
    return const_cast<QMap<int, SimBoard> &>(device.boards());
}

} // namespace

// Word 1 picks the operation. "board confirm 0" confirms every Auto_find board. Every other form
// needs exactly three words with F/S in word 2.
bool board(CommandContext &c)
{
    Device &device = c.device();
    const int n = c.size();
    int frame = 0, slot = 0;
    const QString what = c.kw(1);
    if (what == QLatin1String("confirm") && n == 3 && c.intAt(2, frame) && frame == 0) {
        for (SimBoard &b : boardsOf(device))
            if (b.status == QLatin1String("Auto_find"))
                b.status = QStringLiteral("Normal");
        return true;
    }
    if (n != 3 || !CommandLine::parseFs(c.tok(2), frame, slot)) {
        // An empty word 1 gives the incomplete reply; otherwise the caret goes under word 2.
        what.isEmpty() ? c.incomplete() : c.parameterErrorAt(2);
        return true;
    }
    // Only frame 0 holds boards, so any other frame counts as a missing board.
    SimBoard *b = frame == 0 ? device.board(slot) : nullptr;
    if (what == QLatin1String("confirm") || what == QLatin1String("power-on")) {
        if (!b) {
            c.failure(texts::boardMissing);
            return true;
        }
        // Both confirm and power-on move Auto_find or Power_off to Normal. Any other status is
        // left as it is, and success adds no reply.
        if (b->status == QLatin1String("Auto_find") || b->status == QLatin1String("Power_off"))
            b->status = QStringLiteral("Normal");
        return true;
    }
    if (what == QLatin1String("delete") || what == QLatin1String("reset") ||
        what == QLatin1String("power-off")) {
        const texts::Text &question = what == QLatin1String("delete") ? texts::confirmDeleteBoard
                                      : what == QLatin1String("reset")
                                          ? texts::confirmResetBoard
                                          : texts::confirmPowerOffBoard;
        // The board is looked up again after the answer instead of reusing pointer b, since the
        // board may no longer exist by then.
        c.askConfirm(question, [&c, what, slot, frame] {
            Device &dev = c.device();
            SimBoard *board = frame == 0 ? dev.board(slot) : nullptr;
            if (!board) {
                c.failure(texts::boardMissing);
                return;
            }
            if (what == QLatin1String("delete")) {
                // Deletion is refused while any ONT exists on ports 0..15 of the slot.
                for (int p = 0; p < 16; ++p)
                    if (!dev.ontsOnPort(0, slot, p).isEmpty()) {
                        c.failure(texts::boardHasService);
                        return;
                    }
                dev.removeBoard(slot);
            } else if (what == QLatin1String("power-off")) {
                board->status = QStringLiteral("Power_off");
            } else {
                // A reset only counts per slot. The first reset of slot 1 stores "1" under "board
                // resets 1" because a missing value reads as 0, and the next stores "2".
                const QString key = QStringLiteral("board resets %1").arg(slot);
                dev.settings()[key] = QString::number(dev.settings().value(key).toInt() + 1);
            }
        });
        return true;
    }
    // Any other operation word gets a caret under word 1.
    c.parameterErrorAt(1);
    return true;
}

bool rebootSystem(CommandContext &c)
{
    if (c.size() != 2)
        return false;
    // After a yes, the message is added first, because restartSystem sends the reply so far and
    // then ends every session.
    c.askConfirm(texts::confirmReboot, [&c] {
        c.say(texts::rebooting);
        c.restartSystem();
    });
    return true;
}

bool eraseFlash(CommandContext &c)
{
    if (c.size() != 4)
        return false;
    c.askConfirm(texts::confirmEraseFlash, [&c] {
        c.device().settings().insert(QStringLiteral("flash data"), QStringLiteral("erased"));
        c.say(texts::flashErased);
    });
    return true;
}

bool activeConfiguration(CommandContext &c)
{
    if (c.size() != 3)
        return false;
    c.askConfirm(texts::confirmActivateConfiguration, [&c] {
        c.device().settings().insert(QStringLiteral("configuration"), QStringLiteral("activated"));
        c.say(texts::configurationActivated);
    });
    return true;
}

bool switchOver(CommandContext &c)
{
    if (c.size() != 2)
        return false;
    c.askConfirm(texts::confirmSwitchOver, [&c] {
        // Active_normal and Standby_normal are swapped on every control board. Other boards and
        // other statuses are left as they are.
        for (SimBoard &b : boardsOf(c.device())) {
            if (b.kind != BoardKind::Control)
                continue;
            if (b.status == QLatin1String("Active_normal"))
                b.status = QStringLiteral("Standby_normal");
            else if (b.status == QLatin1String("Standby_normal"))
                b.status = QStringLiteral("Active_normal");
        }
    });
    return true;
}

bool clearAlarms(CommandContext &c)
{
    if (c.size() != 4)
        return false;
    // The alarms are cleared at once, with no confirmation.
    c.device().alarms().clear();
    return true;
}

bool autosave(CommandContext &c)
{
    auto &s = c.device().settings();
    // The rest of the line is lowercased and its whitespace collapsed, so matching ignores case
    // and spacing. "type data" stores "data" (mid(5) drops "type "), and "interval on" stores "on"
    // (mid(9) drops "interval ").
    const QString rest = c.restFrom(1).simplified().toLower();
    static const QRegularExpression time(QStringLiteral("^time (\\d{1,2}:\\d{2}:\\d{2})$"));
    static const QRegularExpression interval(QStringLiteral("^interval (configuration )?(\\d+)$"));
    if (rest == QLatin1String("type all") || rest == QLatin1String("type data") ||
        rest == QLatin1String("type configuration")) {
        s.insert(QStringLiteral("autosave type"), rest.mid(5));
    } else if (rest == QLatin1String("time on") || rest == QLatin1String("time off")) {
        s.insert(QStringLiteral("autosave time"), rest.mid(5));
    } else if (rest == QLatin1String("interval on") || rest == QLatin1String("interval off")) {
        s.insert(QStringLiteral("autosave interval"), rest.mid(9));
    } else if (const auto m = time.match(rest); m.hasMatch()) {
        s.insert(QStringLiteral("autosave time value"), m.captured(1));
    } else if (const auto m2 = interval.match(rest); m2.hasMatch()) {
        s.insert(m2.captured(1).isEmpty() ? QStringLiteral("autosave interval value")
                                          : QStringLiteral("autosave interval configuration value"),
                 m2.captured(2));
    } else {
        c.parameterErrorAt(1);
    }
    return true;
}

bool securityOrRingCheck(CommandContext &c)
{
    if (c.size() != 3)
        return false;
    static const QStringList defences = {
        QStringLiteral("anti-ipattack"),     QStringLiteral("anti-ipspoofing"),
        QStringLiteral("anti-macduplicate"), QStringLiteral("anti-macspoofing"),
        QStringLiteral("anti-dos"),          QStringLiteral("anti-icmpattack"),
        QStringLiteral("anti-ipv6spoofing")};
    const bool ring = c.is(0, "ring");
    // The key is built before validation. For security it is "security " followed by word 1, as in
    // "security anti-dos".
    const QString key = ring ? QStringLiteral("ring check") : QStringLiteral("security ") + c.kw(1);
    if (!ring && !defences.contains(c.kw(1))) {
        c.parameterErrorAt(1);
        return true;
    }
    if (!c.is(2, "enable") && !c.is(2, "disable")) {
        c.parameterErrorAt(2);
        return true;
    }
    // Only disabling ring check, anti-dos or anti-ipv6spoofing asks first. Every other setting is
    // stored at once.
    const bool confirm = c.is(2, "disable") && (key == QLatin1String("ring check") ||
                                                key == QLatin1String("security anti-dos") ||
                                                key == QLatin1String("security anti-ipv6spoofing"));
    const QString value = c.kw(2);
    if (confirm)
        c.askConfirm(texts::confirmSecurityRisk,
                     [&c, key, value] { c.device().settings().insert(key, value); });
    else
        c.device().settings().insert(key, value);
    return true;
}

bool backupOrLoad(CommandContext &c)
{
    const int n = c.size();
    const bool load = c.is(0, "load");
    // A backup takes five words; a load takes six and must end in "all". Fewer words give the
    // incomplete reply; otherwise the caret goes under word 5.
    if (n != (load ? 6 : 5) || (load && !c.is(5, "all"))) {
        n < (load ? 6 : 5) ? c.incomplete() : c.parameterErrorAt(5);
        return true;
    }
    // Word 1 is what is moved, word 3 the server and word 4 the file. For example "backup data x
    // srv f" stores "srv f" under "backup data".
    const QString what = c.kw(1), server = c.tok(3), file = c.tok(4);
    c.askConfirm(load ? texts::confirmLoadFile : texts::confirmBackUpFile,
                 [&c, load, what, server, file] {
                     // No transfer takes place; the device reports success.
                     c.device().settings().insert(
                         QStringLiteral("%1 %2").arg(
                             load ? QStringLiteral("load") : QStringLiteral("backup"), what),
                         server + QLatin1Char(' ') + file);
                     c.say(load ? texts::fileLoaded : texts::fileBackedUp);
                 });
    return true;
}

bool routeStatic(CommandContext &c)
{
    // Words 2, 3 and 4 are passed on. The text from word 6 becomes the description only when word
    // 5 is "description"; otherwise it is empty.
    if (c.size() < 5)
        return false;
    // The device keeps its routes as the routing table prints them.
    c.device().routes().append(ReplyRenderer::staticRoute(
        c.tok(2), c.tok(3), c.tok(4), c.is(5, "description") ? c.restFrom(6) : QString()));
    return true;
}

} // namespace olt::sim::commands
