/*
 * Builds the simulated device's starting state from a small script language. load always resets
 * the device to a standard chassis, then applies either a built-in script (demoText or fullText)
 * or a UTF-8 file. apply reads the script line by line. Its own directives (chassis, board, ont,
 * autofind, fill-frame, alarm) act on Device directly. Every other line goes to a CliSession
 * logged in on the same device, and the first reply holding "Failure:" or "% " ends the run.
 * Autofind records with a positive "at" are handed back in the later list instead of being placed
 * on the device.
 */
#include "sim/Scenario.h"

#include "sim/CliSession.h"

#include "base/Gbk.h"

#include <QFile>
#include <QRegularExpression>

namespace olt::sim {

// Mixes both kinds of script line: CLI commands, with a bare "y" line answering a command's
// question, and directives. Three of the four autofind records carry at= and so come back as later
// entries instead of appearing at once.
QString Scenario::demoText()
{
    return QStringLiteral(R"(# The demo frame: three GPON boards, one EPON board, a few subscribers.
chassis standard
vlan 100 smart
vlan desc 100 description "PPPOE"
port vlan 100 0/19 0
y
vlan 200 smart
port vlan 200 0/19 0
y
interface gpon 0/1
port 0 ont-auto-find enable
port 1 ont-auto-find enable
quit
interface epon 0/4
port 0 ont-auto-find enable
quit
ont gpon 0/1/0 4B4C56520A1B2C01 desc=2026-01-05
ont gpon 0/1/0 4B4C56520A1B2C02 desc=2026-01-05
ont gpon 0/1/1 4B4C56520A1B2C03 desc=2026-01-06 state=offline
ont gpon 0/2/0 4B4C56520A1B2C04 desc=2026-01-07
ont epon 0/4/0 0011-2233-4401 desc=2026-01-08
service-port vlan 100 gpon 0/1/0 ont 0 gemport 1 multi-service user-vlan 41 tag-transform translate-and-add inner-vlan 41
service-port vlan 100 gpon 0/1/0 ont 1 gemport 1 multi-service user-vlan 41 tag-transform translate-and-add inner-vlan 41
service-port vlan 100 gpon 0/2/0 ont 0 gemport 1 multi-service user-vlan 41 tag-transform translate-and-add inner-vlan 41
service-port vlan 100 epon 0/4/0 ont 0 multi-service user-vlan 41 tag-transform translate-and-add inner-vlan 41
autofind gpon 0/1/0 4B4C565211E70E9A equipment=245H time=2026-01-09_08:30:00+08:00
autofind gpon 0/2/3 4B4C5652DE135E2D at=30 equipment=010H time=2026-01-09_08:31:00+08:00
autofind epon 0/4/1 0011-2233-4460 at=60 time=2026-01-09_08:32:00+08:00
autofind gpon 0/1/5 4B4C5652A475DF9E at=90 time=2026-01-09_08:33:00+08:00
alarm 2026-01-09 08:00:00+08:00  ALARM 0x2e112000 The LOS of the GPON port 0/1/1 occurs
)");
}

// Starts from the whole demo script, so every demo ONT and service port comes first and the
// generated ONTs take the next free ids on the shared ports.
QString Scenario::fullText()
{
    // The demo frame and, around it, a believable office: five GPON boards
    // and the EPON board with a few hundred subscribers, some offline, a few
    // on weak or too strong light, and more ONTs waiting in auto-find.
    QString text = demoText() + QStringLiteral(R"(# The full frame.
board 5 H807GPBH gpon
board 6 H806GPBD gpon
interface gpon 0/3
port 4 ont-auto-find enable
quit
interface gpon 0/5
port 2 ont-auto-find enable
quit
autofind gpon 0/3/4 4B4C5652C0FFEE01 equipment=EG8145V5 time=2026-01-09_08:10:00+08:00
autofind gpon 0/5/2 4B4C5652C0FFEE02 equipment=245H time=2026-01-09_08:12:00+08:00
autofind epon 0/4/0 0011-2233-44AA time=2026-01-09_08:14:00+08:00
)");
    // One counter runs across every GPON and EPON line, so each generated SN, MAC and desc number
    // is different. The EPON loop continues from where the GPON loop stopped, at n = 355.
    int n = 0;
    for (const int slot : {1, 2, 3, 5, 6}) {
        for (int port = 0; port < 8; ++port) {
            // Gives 3 to 15 ONTs per port. For example, slot 1 port 0 gets 7 % 13 + 3 = 10, and
            // slot 2 port 1 gets 19 % 13 + 3 = 9. Summed over the five slots of eight ports this
            // makes 77 + 68 + 72 + 67 + 71 = 355 GPON ONTs.
            const int count = (slot * 7 + port * 5) % 13 + 3;
            for (int i = 0; i < count; ++i, ++n) {
                // The eight lowercase hex digits of 0x10A000 + n complete a 16-digit SN, which
                // normalizeIdentity uppercases. For example, n = 0 gives the suffix "0010a000" and
                // desc user-0001.
                QString line = QStringLiteral("ont gpon 0/%1/%2 4B4C5652%3 desc=user-%4")
                                   .arg(slot)
                                   .arg(port)
                                   .arg(0x10A000 + n, 8, 16, QLatin1Char('0'))
                                   .arg(n + 1, 4, 10, QLatin1Char('0'));
                // The else-if chain gives a line at most one marker, and offline wins. n = 5 is
                // offline, n = 17 (17 % 11 = 6) is weak, and n = 40 is strong.
                if (n % 11 == 5)
                    line += QStringLiteral(" state=offline");
                else if (n % 53 == 17)
                    line += QStringLiteral(" light=weak");
                else if (n % 97 == 40)
                    line += QStringLiteral(" light=strong");
                text += line + u'\n';
            }
        }
    }
    // EPON port p gets 4 + p ONTs, so 22 in all for n = 355 to 376. The MAC ends in n as four hex
    // digits, so n = 355 gives 0011-2234-0163. Every n with n % 7 == 3 is offline.
    for (int port = 0; port < 4; ++port) {
        for (int i = 0; i < 4 + port; ++i, ++n)
            text += QStringLiteral("ont epon 0/4/%1 0011-2234-%2 desc=user-%3%4\n")
                        .arg(port)
                        .arg(n, 4, 16, QLatin1Char('0'))
                        .arg(n + 1, 4, 10, QLatin1Char('0'))
                        .arg(n % 7 == 3 ? QStringLiteral(" state=offline") : QString());
    }
    return text;
}

// Accepts exactly three '/'-separated integers, as in "0/1/0". The outputs are written even when
// it returns false, so callers must not use them then.
static bool parseFsp(const QString &text, int &f, int &s, int &p)
{
    const QStringList parts = text.split(QLatin1Char('/'));
    if (parts.size() != 3)
        return false;
    bool a = false, b = false, c = false;
    f = parts[0].toInt(&a);
    s = parts[1].toInt(&b);
    p = parts[2].toInt(&c);
    return a && b && c;
}

// Returns an empty string for anything it rejects, and the callers treat that as a bad identity.
// For EPON, dashes and colons are dropped and only the length of 12 is checked, so
// "0011:2233:4401" becomes "0011-2233-4401". For GPON, the uppercased text must be exactly 16 hex
// digits.
static QString normalizeIdentity(const QString &text, bool epon)
{
    QString t = text.toUpper();
    if (epon) {
        t.remove(QLatin1Char('-')).remove(QLatin1Char(':'));
        if (t.size() != 12)
            return {};
        return t.left(4) + QLatin1Char('-') + t.mid(4, 4) + QLatin1Char('-') + t.mid(8);
    }
    static const QRegularExpression hex(QStringLiteral("^[0-9A-F]{16}$"));
    return hex.match(t).hasMatch() ? t : QString();
}

// Replaces each of the 16 listed slots with a GPON board and fills all 16 ports with up to
// min(perPort, 128) ONTs, so perPort 4 gives 1024 ONTs. The SN packs slot, port and id into eight
// hex digits: slot 3 port 2 id 5 gives 00030205. The result of addOnt is not checked.
void Scenario::fillFrame(Device &device, int perPort)
{
    for (int slot : {1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 14, 15, 16, 17, 18})
        device.setBoard(slot, QStringLiteral("H807GPBH"), BoardKind::Gpon);
    for (int slot : {1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 14, 15, 16, 17, 18}) {
        for (int port = 0; port < 16; ++port) {
            for (int id = 0; id < perPort && id < 128; ++id) {
                SimOnt o;
                o.slot = slot;
                o.port = port;
                o.sn = QStringLiteral("4B4C5652%1")
                           .arg((slot << 16) | (port << 8) | id, 8, 16, QLatin1Char('0'))
                           .toUpper();
                o.srvProfile = 1;
                o.description = QStringLiteral("ONT_%1_%2_%3").arg(slot).arg(port).arg(id);
                device.addOnt(o, id);
            }
        }
    }
}

// The session writes every reply into output through the sink, and pause does nothing, so no
// command waits. A failure returns at once and leaves the device with the lines applied before it.
bool Scenario::apply(const QString &text, Device &device, QList<TimedAutofind> &later,
                     QString *error)
{
    SimOptions quietOptions;
    quietOptions.pageLines = 0;
    QByteArray output;
    CliSession::Sink sink;
    sink.write = [&output](const QByteArray &bytes, bool) { output += bytes; };
    sink.pause = [](int) {};
    CliSession cli(device, quietOptions, sink);
    cli.startLoggedIn();

    // Reports the 1-based line number, and returns false so that "return fail(...)" ends apply in
    // one step.
    auto fail = [error](int line, const QString &why) {
        if (error)
            *error = QStringLiteral("line %1: %2").arg(line).arg(why);
        return false;
    };
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int n = 0; n < lines.size(); ++n) {
        // Lines are trimmed before use, and those starting with '#' are skipped. Empty lines go on
        // to the CLI like any other line.
        const QString line = lines[n].trimmed();
        if (line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QString head = words.value(0).toLower();
        QMap<QString, QString> options;
        // Collects the key=value words after the head for every line. Keys are lowercased, and
        // underscores in values become spaces, so desc=a_b becomes "a b". Words with no '=' or a
        // leading '=' are ignored, and a repeated key keeps its last value.
        for (const QString &w : words.mid(1)) {
            const int eq = w.indexOf(QLatin1Char('='));
            if (eq > 0)
                options.insert(w.left(eq).toLower(),
                               w.mid(eq + 1).replace(QLatin1Char('_'), QLatin1Char(' ')));
        }
        if (head == QLatin1String("chassis")) {
            if (words.value(1) == QLatin1String("standard"))
                device.setStandardChassis();
            else if (words.value(1) == QLatin1String("empty"))
                device.clear();
            else
                return fail(n + 1, QStringLiteral("unknown chassis"));
            continue;
        }
        // For example, "board 5 H807GPBH gpon" sets slot 5. The kind is case-insensitive, and the
        // status defaults to "Normal" when the fifth word is missing.
        if (head == QLatin1String("board")) {
            static const QMap<QString, BoardKind> kinds = {
                {QStringLiteral("gpon"), BoardKind::Gpon},
                {QStringLiteral("epon"), BoardKind::Epon},
                {QStringLiteral("control"), BoardKind::Control},
                {QStringLiteral("uplink"), BoardKind::Uplink},
                {QStringLiteral("power"), BoardKind::Power},
                {QStringLiteral("other"), BoardKind::Other}};
            bool ok = false;
            const int slot = words.value(1).toInt(&ok);
            if (!ok || words.size() < 4 || !kinds.contains(words[3].toLower()))
                return fail(n + 1, QStringLiteral("board needs: slot name kind [status]"));
            device.setBoard(slot, words[2], kinds.value(words[3].toLower()),
                            words.value(4, QStringLiteral("Normal")));
            continue;
        }
        // Only "ont gpon" and "ont epon" are directives. Any other line starting with "ont" falls
        // through to the CLI.
        if (head == QLatin1String("ont") &&
            (words.value(1) == QLatin1String("gpon") || words.value(1) == QLatin1String("epon"))) {
            SimOnt o;
            o.epon = words[1] == QLatin1String("epon");
            if (!parseFsp(words.value(2), o.frame, o.slot, o.port))
                return fail(n + 1, QStringLiteral("bad F/S/P"));
            const QString id = normalizeIdentity(words.value(3), o.epon);
            if (id.isEmpty())
                return fail(n + 1, QStringLiteral("bad SN or MAC"));
            (o.epon ? o.mac : o.sn) = id;
            o.auth = o.epon ? QStringLiteral("mac") : QStringLiteral("sn");
            o.management = o.epon ? QStringLiteral("oam") : QStringLiteral("omci");
            // Profiles default to 1 for GPON and 2 for EPON. A value that is not a number becomes
            // 0 through toInt.
            o.lineProfile = options
                                .value(QStringLiteral("line"),
                                       o.epon ? QStringLiteral("2") : QStringLiteral("1"))
                                .toInt();
            o.srvProfile = options
                               .value(QStringLiteral("srv"),
                                      o.epon ? QStringLiteral("2") : QStringLiteral("1"))
                               .toInt();
            o.description = options.value(QStringLiteral("desc"));
            o.light = options.value(QStringLiteral("light"));
            // Only state=offline changes the three states. Any other value keeps SimOnt's
            // defaults.
            if (options.value(QStringLiteral("state")) == QLatin1String("offline")) {
                o.runState = QStringLiteral("offline");
                o.configState = QStringLiteral("initial");
                o.matchState = QStringLiteral("initial");
            }
            // Without id= the value -1 is passed on. A negative result from addOnt counts as a
            // failed line.
            if (device.addOnt(
                    o, options.value(QStringLiteral("id"), QStringLiteral("-1")).toInt()) < 0)
                return fail(n + 1, QStringLiteral("ONT id taken or port full"));
            continue;
        }
        if (head == QLatin1String("autofind")) {
            SimAutofind a;
            // Any word other than "epon" in the second place gives a GPON record, since only epon
            // is tested.
            a.epon = words.value(1) == QLatin1String("epon");
            if (!parseFsp(words.value(2), a.frame, a.slot, a.port))
                return fail(n + 1, QStringLiteral("bad F/S/P"));
            const QString id = normalizeIdentity(words.value(3), a.epon);
            if (id.isEmpty())
                return fail(n + 1, QStringLiteral("bad SN or MAC"));
            (a.epon ? a.mac : a.sn) = id;
            a.loid = options.value(QStringLiteral("loid"));
            // The password is set only when given, so an absent key keeps SimAutofind's own
            // default; equipment and time likewise fall back to the field's current value.
            if (options.contains(QStringLiteral("password")))
                a.password = options.value(QStringLiteral("password"));
            a.equipmentId = options.value(QStringLiteral("equipment"), a.equipmentId);
            a.time = options.value(QStringLiteral("time"), a.time);
            const int at = options.value(QStringLiteral("at"), QStringLiteral("0")).toInt();
            // A positive "at" defers the record to the caller through later. Zero, a negative
            // number or a value that is not a number places it on the device now.
            if (at > 0)
                later.append({at, a});
            else
                device.addAutofind(a);
            continue;
        }
        if (head == QLatin1String("fill-frame")) {
            bool ok = false;
            const int per = words.value(1).toInt(&ok);
            if (!ok || per < 0 || per > 128)
                return fail(n + 1, QStringLiteral("fill-frame needs 0-128"));
            fillFrame(device, per);
            continue;
        }
        // Stores the rest of the trimmed line as written, with underscores kept. mid(6) skips the
        // five-letter head and one space, whatever its letter case.
        if (head == QLatin1String("alarm")) {
            device.alarms().append(line.mid(6).trimmed());
            continue;
        }
        // Anything else is a CLI line; empty lines and "y" answers go through as they are.
        output.clear();
        // output was cleared just before, so the reply checked is only this line's. The line goes
        // in GBK with CRLF, as it would arrive on the wire.
        cli.receive(base::toGbk(line) + QByteArrayLiteral("\r\n"));
        const QString reply = base::fromGbk(output);
        if (reply.contains(QLatin1String("Failure:")) || reply.contains(QLatin1String("% ")))
            return fail(n + 1, reply.trimmed());
    }
    // Runs only when every line succeeded, so the script's CLI commands stay out of the device's
    // command log.
    device.clearCommandLog();
    return true;
}

// The device is always cleared and given a standard chassis first, so an empty name yields just
// that chassis and returns true. "demo" and "full" are matched before any file is tried.
bool Scenario::load(const QString &nameOrPath, Device &device, QList<TimedAutofind> &later,
                    QString *error)
{
    device.clear();
    device.setStandardChassis();
    if (nameOrPath.isEmpty())
        return true;
    if (nameOrPath == QLatin1String("demo"))
        return apply(demoText(), device, later, error);
    if (nameOrPath == QLatin1String("full"))
        return apply(fullText(), device, later, error);
    QFile file(nameOrPath);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("cannot read %1").arg(nameOrPath);
        return false;
    }
    return apply(QString::fromUtf8(file.readAll()), device, later, error);
}

} // namespace olt::sim
