// ONTs: their displays, and the commands of a GPON or EPON board view.

#include "sim/Commands.h"

namespace olt::sim::commands {

namespace {

// Scans the profiles in map order and returns the id of the first one with that name, or -1 when
// no name matches.
int profileByName(const QMap<int, SimProfile> &profiles, const QString &name)
{
    for (const SimProfile &p : profiles)
        if (p.name == name)
            return p.id;
    return -1;
}

// Takes the ONT port number of a board view command, 0-15.
bool takePonPort(CommandLine::Reader &words, int &port)
{
    int number = 0;
    // Reads through a copy so that, on failure, the caller's reader still stands on the rejected
    // word and the error caret can point at it. For example, "16" reads as a number but exceeds
    // 15, so words is left on "16".
    CommandLine::Reader next = words;
    if (!next.takeNumber(number) || number > 15)
        return false;
    port = number;
    words = next;
    return true;
}

// Takes up to four numbers (frame, slot, port, ONT); returns how many.
int takeAddress(CommandLine::Reader &words, int (&numbers)[4])
{
    int count = 0;
    // Stops at the first word that is not a number, or after four numbers. For example, "0 1 all"
    // gives a count of 2 and leaves the reader on "all".
    while (count < 4 && words.takeNumber(numbers[count]))
        ++count;
    return count;
}

} // namespace

bool displayAutofind(CommandContext &c)
{
    // display ont autofind all
    CommandLine::Reader words(c.line(), 3);
    if (!words.take("all") || !words.atEnd())
        return false;
    c.out(c.renderer().autofind());
    return true;
}

bool displayOntInfo(CommandContext &c)
{
    const ReplyRenderer r = c.renderer();
    Device &device = c.device();
    CommandLine::Reader words(c.line(), 3);
    // The position of the first word after the command is kept so that a malformed address marks
    // that word.
    const int first = words.index();
    // display ont info by-sn|by-mac|by-loid|by-password|by-desc|by-ip <value>
    const QString by = words.peek();
    if (by.startsWith(QLatin1String("by-"))) {
        words.word();
        // The value is the rest of the line, so a description that contains spaces can still
        // match.
        const QString value = words.rest();
        if (value.isEmpty()) {
            c.incomplete();
            return true;
        }
        QList<const SimOnt *> found;
        if (by == QLatin1String("by-sn")) {
            const QString sn = CommandLine::normalizeSn(value);
            // A value that normalizes is searched in its normalized form; otherwise the raw text
            // is searched as typed.
            if (const SimOnt *o = device.findBySn(sn.isEmpty() ? value : sn))
                found.append(o);
        } else if (by == QLatin1String("by-mac")) {
            const QString mac = CommandLine::normalizeMac(value);
            if (const SimOnt *o = device.findByMac(mac.isEmpty() ? value : mac))
                found.append(o);
        } else if (by == QLatin1String("by-loid")) {
            if (const SimOnt *o = device.findByLoid(value))
                found.append(o);
        } else if (by == QLatin1String("by-password")) {
            if (const SimOnt *o = device.findByPassword(value))
                found.append(o);
        } else if (by == QLatin1String("by-desc")) {
            // Only by-desc can collect several ONTs, and it searches every port. The other lookups
            // find at most one.
            for (const auto &p : device.ontsByPort())
                for (const SimOnt &o : p)
                    if (o.description == value)
                        found.append(&o);
        } else if (by !=
                   QLatin1String("by-ip")) { // no simulated ONT has an IP address: by-ip finds none
            c.parameterErrorAt(first);
            return true;
        }
        if (found.isEmpty()) {
            c.failure(texts::ontMissing);
            return true;
        }
        for (const SimOnt *o : found)
            c.out(r.ontDetail(*o));
        // The empty line closes the listing.
        c.out(QString());
        return true;
    }
    // display ont info <frame> [<slot> [<port>]] all | <frame> <slot> <port> <ont>
    int numbers[4] = {};
    const int count = takeAddress(words, numbers);
    // Numbers that were not read stay 0; each one is used only when count shows it was given.
    const auto [frame, slot, port, id] = numbers;
    if (count >= 1 && count <= 3 && words.take("all") && words.atEnd()) {
        // A level that was not given becomes -1. For example, "0 1 all" has count 2 and renders
        // ontTable(0, 1, -1).
        c.out(r.ontTable(frame, count > 1 ? slot : -1, count > 2 ? port : -1));
        return true;
    }
    if (count == 4 && words.atEnd()) {
        const SimOnt *o = device.ont(frame, slot, port, id);
        if (!o) {
            c.failure(texts::ontMissing);
            return true;
        }
        c.out(r.ontInfo(*o));
        return true;
    }
    c.parameterErrorAt(first);
    return true;
}

bool displayOntVersion(CommandContext &c)
{
    const ReplyRenderer r = c.renderer();
    CommandLine::Reader words(c.line(), 3);
    const int first = words.index();
    int numbers[4] = {};
    const int count = takeAddress(words, numbers);
    const auto [frame, slot, port, id] = numbers;
    // display ont version <frame> [<slot> [<port>]] all
    if (count >= 1 && c.line().endsWith("all")) {
        if (count <= 3 && words.take("all") && words.atEnd())
            c.out(r.ontVersionTable(frame, count > 1 ? slot : -1, count > 2 ? port : -1));
        else
            c.parameterErrorAt(first + 1);
        return true;
    }
    // display ont version <frame> <slot> <port> <ont>
    if (count == 4 && words.atEnd()) {
        // Structured bindings are captured by copy into names of their own.
        c.askParams(texts::choices::none, [&c, f = frame, s = slot, p = port, n = id] {
            const SimOnt *o = c.device().ont(f, s, p, n);
            if (!o)
                c.failure(texts::ontMissing);
            else
                c.out(c.renderer().ontVersion(*o));
        });
        return true;
    }
    c.parameterErrorAt(first);
    return true;
}

bool ponDisplayAutofind(CommandContext &c)
{
    // display ont autofind all|<port>
    if (c.size() != 4)
        return false;
    const CliView &v = c.view();
    CommandLine::Reader words(c.line(), 3);
    int port = 0;
    if (words.take("all")) {
        // A port of -1 lists the autofind entries of every port on the board in this view.
        c.out(c.renderer().autofind(v.frame, v.slot, -1, v.epon, false));
        return true;
    }
    if (!takePonPort(words, port)) {
        c.parameterErrorAt(words.index());
        return true;
    }
    c.askParams(texts::choices::none, [&c, port] {
        const CliView &pv = c.view();
        c.out(c.renderer().autofind(pv.frame, pv.slot, port, pv.epon, false));
    });
    return true;
}

bool ponDisplayOntStatus(CommandContext &c)
{
    // display ont optical-info|traffic|register-info <port> <ont>|all
    if (c.size() != 5)
        return false;
    // A line that is neither optical-info nor traffic is treated as register-info.
    const bool optical = c.line().is(2, "optical-info");
    const bool traffic = c.line().is(2, "traffic");
    CommandLine::Reader words(c.line(), 3);
    int port = 0, id = 0;
    if (!takePonPort(words, port)) {
        c.parameterErrorAt(words.index());
        return true;
    }
    // Only optical-info accepts "all". For traffic or register-info, "all" then fails takeNumber
    // and gets a parameter error.
    if (optical && words.take("all")) {
        c.askConfirm(texts::confirmLongOperation, [&c, port] {
            // The ONTs are gathered only after confirmation, and an empty port reports
            // noOntAvailable.
            const auto onts = c.device().ontsOnPort(c.view().frame, c.view().slot, port);
            if (onts.isEmpty()) {
                c.failure(texts::noOntAvailable);
                return;
            }
            c.out(c.renderer().opticalPowers(onts));
            for (const SimOnt &o : onts)
                ++c.device().ont(o.frame, o.slot, o.port, o.id)->opticalReads;
        });
        return true;
    }
    if (!words.takeNumber(id)) {
        c.parameterErrorAt(words.index());
        return true;
    }
    c.askParams(texts::choices::none, [&c, port, id, optical, traffic] {
        const SimOnt *o = c.device().ont(c.view().frame, c.view().slot, port, id);
        if (!o) {
            c.failure(texts::ontMissing);
            return;
        }
        if (optical) {
            c.out(c.renderer().ontOpticalPower(*o));
            // A single optical read is counted the same way as one read under "all".
            ++c.device().ont(o->frame, o->slot, o->port, o->id)->opticalReads;
        } else if (traffic)
            c.out(c.renderer().ontTraffic());
        else
            c.out(c.renderer().ontRegisterInfo(*o));
    });
    return true;
}

bool ponDisplayPort(CommandContext &c)
{
    // display port info|state <port>
    if (c.size() != 4)
        return false;
    CommandLine::Reader words(c.line(), 3);
    int port = 0;
    if (!takePonPort(words, port)) {
        c.parameterErrorAt(words.index());
        return true;
    }
    auto show = [&c, port] { c.out(c.renderer().ponPort(c.view().frame, c.view().slot, port)); };
    // The state form is answered through askParams; the info form prints at once.
    if (c.line().is(2, "state"))
        c.askParams(texts::choices::none, show);
    else
        show();
    return true;
}

bool ontAdd(CommandContext &c)
{
    // ont add <port> [<ont>] <auth> <value> ... <management> <profiles> desc <text>
    const CliView &view = c.view();
    Device &device = c.device();
    CommandLine::Reader words(c.line(), 2);
    int port = 0;
    // An absent port word means the line is incomplete; a port that is out of range or not a
    // number is a parameter error.
    if (!takePonPort(words, port)) {
        if (words.atEnd())
            c.incomplete();
        else
            c.parameterErrorAt(words.index());
        return true;
    }
    SimOnt ont;
    ont.epon = view.epon;
    ont.frame = view.frame;
    ont.slot = view.slot;
    ont.port = port;
    // These fields start empty, and the service profile starts at -1, so the checks after the loop
    // can tell what the command supplied.
    ont.management.clear();
    ont.auth.clear();
    ont.srvProfile = -1;
    int wantedId = -1;
    int lineProfile = -1, srvProfile = -1;
    QString lineName, srvName;
    int id = 0;
    // A number directly after the port is taken as the requested ONT id; otherwise -1 lets the
    // device choose one.
    if (words.takeNumber(id))
        wantedId = id;
    while (!words.atEnd()) {
        const int at = words.index();
        const QString k = words.word().toLower();
        // A keyword without what it needs is no word the device knows here.
        auto refuse = [&c, at] {
            c.parameterErrorAt(at);
            return true;
        };
        // sn-auth is accepted only on a GPON view and mac-auth only on an EPON view. The wrong one
        // falls through to refuse().
        if ((k == QLatin1String("sn-auth") && !view.epon) ||
            (k == QLatin1String("mac-auth") && view.epon) || k == QLatin1String("loid-auth") ||
            k == QLatin1String("password-auth")) {
            if (words.atEnd()) {
                c.incomplete();
                return true;
            }
            const int valueAt = words.index();
            const QString value = words.word();
            if (k == QLatin1String("sn-auth")) {
                ont.sn = CommandLine::normalizeSn(value);
                ont.auth = QStringLiteral("sn");
                // A value that does not normalize is an error at the value word, not at the
                // keyword.
                if (ont.sn.isEmpty()) {
                    c.parameterErrorAt(valueAt);
                    return true;
                }
            } else if (k == QLatin1String("mac-auth")) {
                ont.mac = CommandLine::normalizeMac(value);
                ont.auth = QStringLiteral("mac");
                if (ont.mac.isEmpty()) {
                    c.parameterErrorAt(valueAt);
                    return true;
                }
            } else if (k == QLatin1String("loid-auth")) {
                ont.loid = value;
                ont.auth = QStringLiteral("loid");
                // A LOID may have up to 24 characters and a password up to 10.
                if (value.size() > 24) {
                    c.parameterErrorAt(valueAt);
                    return true;
                }
            } else {
                ont.password = value;
                ont.auth = QStringLiteral("password");
                if (value.size() > 10) {
                    c.parameterErrorAt(valueAt);
                    return true;
                }
            }
        } else if (k == QLatin1String("checkcode")) {
            if (words.atEnd())
                return refuse();
            words.word(); // accepted, not kept
        } else if (k == QLatin1String("always-on")) {
            ont.alwaysOn = true;
        } else if (k == QLatin1String("once-on")) {
            // an optional duration and its unit
            int duration = 0;
            // When a number follows once-on, the next word is consumed as its unit without any
            // check.
            if (words.takeNumber(duration))
                words.word();
        } else if (k == QLatin1String("omci") || k == QLatin1String("oam") ||
                   k == QLatin1String("snmp")) {
            // A management keyword is refused unless an auth keyword came before it.
            if (ont.auth.isEmpty())
                return refuse();
            ont.management = k;
        } else if (k == QLatin1String("ont-lineprofile-id")) {
            if (!words.takeNumber(lineProfile))
                return refuse();
        } else if (k == QLatin1String("ont-lineprofile-name")) {
            if (words.atEnd())
                return refuse();
            lineName = words.word();
        } else if (k == QLatin1String("ont-srvprofile-id")) {
            if (!words.takeNumber(srvProfile))
                return refuse();
        } else if (k == QLatin1String("ont-srvprofile-name")) {
            if (words.atEnd())
                return refuse();
            srvName = words.word();
        } else if (k == QLatin1String("desc")) {
            if (words.atEnd())
                return refuse();
            ont.description = words.word();
        } else {
            return refuse();
        }
    }
    // An ONT needs an auth mode, a management mode and a line profile given by id or by name;
    // anything less is incomplete.
    if (ont.auth.isEmpty() || ont.management.isEmpty() || (lineProfile < 0 && lineName.isEmpty())) {
        c.incomplete();
        return true;
    }
    const auto &lines = device.lineProfiles(view.epon);
    const auto &srvs = device.srvProfiles(view.epon);
    // A name overrides an id given in the same line. An unknown name yields -1, which then fails
    // the contains check.
    if (!lineName.isEmpty())
        lineProfile = profileByName(lines, lineName);
    if (!srvName.isEmpty())
        srvProfile = profileByName(srvs, srvName);
    if (!lines.contains(lineProfile)) {
        c.failure(texts::lineProfileMissing);
        return true;
    }
    // Only an snmp-managed ONT may be added without a service profile.
    if (ont.management != QLatin1String("snmp") && srvProfile < 0 && srvName.isEmpty()) {
        c.incomplete();
        return true;
    }
    // A service profile given by an unknown name has become -1 and is reported missing here.
    if ((srvProfile >= 0 || !srvName.isEmpty()) && !srvs.contains(srvProfile)) {
        c.failure(texts::srvProfileMissing);
        return true;
    }
    ont.lineProfile = lineProfile;
    ont.srvProfile = srvProfile;
    // SN, MAC and LOID must each be unique on the whole device. A password must be unique only
    // when it is the auth mode.
    if (!ont.sn.isEmpty() && device.findBySn(ont.sn)) {
        c.failure(texts::snExists);
        return true;
    }
    if (!ont.mac.isEmpty() && device.findByMac(ont.mac)) {
        c.failure(texts::macExists);
        return true;
    }
    if (!ont.loid.isEmpty() && device.findByLoid(ont.loid)) {
        c.failure(texts::loidExists);
        return true;
    }
    if (!ont.password.isEmpty() && ont.auth == QLatin1String("password") &&
        device.findByPassword(ont.password)) {
        c.failure(texts::passwordExists);
        return true;
    }
    // A requested id must be 127 or less and not already in use on this port.
    if (wantedId >= 0 && (wantedId > 127 || device.ont(ont.frame, ont.slot, port, wantedId))) {
        c.failure(texts::ontIdExists);
        return true;
    }
    // This check runs even when an id was requested, so a full port refuses the add either way.
    if (device.freeOntId(ont.frame, ont.slot, port) < 0) {
        c.failure(texts::portFull);
        return true;
    }
    // An ONT the OLT has already found comes up at once; one it has not seen waits offline.
    bool seen = false;
    for (const SimAutofind &a : device.autofinds()) {
        // SN and MAC match an autofind entry on any port, ignoring case. LOID and password match
        // only on the same slot and port.
        const bool match =
            (!ont.sn.isEmpty() && a.sn.compare(ont.sn, Qt::CaseInsensitive) == 0) ||
            (!ont.mac.isEmpty() && a.mac.compare(ont.mac, Qt::CaseInsensitive) == 0) ||
            (!ont.loid.isEmpty() && a.loid == ont.loid && a.slot == ont.slot && a.port == port) ||
            (ont.auth == QLatin1String("password") && a.password == ont.password &&
             a.slot == ont.slot && a.port == port);
        if (match) {
            seen = true;
            ont.vendorId = a.vendorId;
            ont.version = a.version;
            ont.softwareVersion = a.softwareVersion;
            ont.equipmentId = a.equipmentId;
            // The matching autofind entry is removed and the search stops, so only the first match
            // supplies the version fields.
            device.removeAutofindByIdentity(a.identity());
            break;
        }
    }
    if (!seen) {
        ont.runState = QStringLiteral("offline");
        ont.configState = QStringLiteral("initial");
        ont.matchState = QStringLiteral("initial");
    }
    // addOnt returns the id the ONT received, which is the one shown in the reply.
    const int given = device.addOnt(ont, wantedId);
    const ReplyRenderer r = c.renderer();
    c.out(r.ontsAdded(1, 1));
    c.out(r.ontPosition(port, given));
    return true;
}

bool ontConfirm(CommandContext &c)
{
    // ont confirm P all sn-auth|mac-auth omci|oam ont-lineprofile-id L ont-srvprofile-id S
    const CliView &view = c.view();
    Device &device = c.device();
    int port = 0, line = -1, srv = -1;
    CommandLine::Reader words(c.line(), 2);
    if (!takePonPort(words, port)) {
        c.parameterErrorAt(words.index());
        return true;
    }
    if (!words.take("all")) {
        c.parameterErrorAt(words.index());
        return true;
    }
    // Management defaults by board type: oam on EPON and omci on GPON.
    QString management = view.epon ? QStringLiteral("oam") : QStringLiteral("omci");
    while (!words.atEnd()) {
        const int at = words.index();
        const QString k = words.word().toLower();
        // A profile keyword not followed by a number falls through and is refused at the keyword.
        if (k == QLatin1String("ont-lineprofile-id") && words.takeNumber(line))
            continue;
        if (k == QLatin1String("ont-srvprofile-id") && words.takeNumber(srv))
            continue;
        if (k == QLatin1String("omci") || k == QLatin1String("oam") || k == QLatin1String("snmp"))
            management = k;
        else if (k != QLatin1String("sn-auth") && k != QLatin1String("mac-auth")) {
            c.parameterErrorAt(at);
            return true;
        }
    }
    // A line profile is required, since line stays -1 when it is not given. A service profile is
    // optional and is checked only when given.
    if (!device.lineProfiles(view.epon).contains(line)) {
        c.failure(texts::lineProfileMissing);
        return true;
    }
    if (srv >= 0 && !device.srvProfiles(view.epon).contains(srv)) {
        c.failure(texts::srvProfileMissing);
        return true;
    }
    QList<SimAutofind> found;
    // The matching entries are copied into found, so removing them from the device inside the loop
    // leaves this iteration intact.
    for (const SimAutofind &a : device.autofinds())
        if (a.epon == view.epon && a.frame == view.frame && a.slot == view.slot && a.port == port)
            found.append(a);
    if (found.isEmpty()) {
        c.failure(texts::noAutofoundOnt);
        return true;
    }
    const ReplyRenderer r = c.renderer();
    QStringList added;
    for (const SimAutofind &a : found) {
        SimOnt o;
        o.epon = a.epon;
        o.frame = a.frame;
        o.slot = a.slot;
        o.port = a.port;
        o.auth = a.epon ? QStringLiteral("mac") : QStringLiteral("sn");
        o.sn = a.sn;
        o.mac = a.mac;
        o.management = management;
        o.lineProfile = line;
        o.srvProfile = srv;
        o.vendorId = a.vendorId;
        o.version = a.version;
        o.softwareVersion = a.softwareVersion;
        o.equipmentId = a.equipmentId;
        // An ONT whose SN or MAC already exists is skipped, and its autofind entry stays in place.
        if ((!o.sn.isEmpty() && device.findBySn(o.sn)) ||
            (!o.mac.isEmpty() && device.findByMac(o.mac)))
            continue;
        const int id = device.addOnt(o);
        // A negative id means addOnt could not place the ONT, so the remaining entries are not
        // tried.
        if (id < 0)
            break;
        device.removeAutofindByIdentity(a.identity());
        added << r.ontPosition(port, id);
    }
    // Found counts every matching entry and added counts only the ONTs placed. For example, three
    // found with one duplicate renders ontsAdded(3, 2).
    c.out(r.ontsAdded(int(found.size()), int(added.size())));
    c.out(added);
    return true;
}

bool ontDelete(CommandContext &c)
{
    const CliView &view = c.view();
    Device &device = c.device();
    // ont delete <port> <ont>|all
    int port = 0, id = 0;
    CommandLine::Reader words(c.line(), 2);
    if (!takePonPort(words, port)) {
        c.parameterErrorAt(words.index());
        return true;
    }
    // The check works on a copy, so when "all" is absent, words still stands on the id word.
    if (CommandLine::Reader all = words; all.take("all") && all.atEnd()) {
        c.askConfirm(texts::confirmDeleteOnts, [&c, port] {
            Device &dev = c.device();
            const auto onts = dev.ontsOnPort(c.view().frame, c.view().slot, port);
            if (onts.isEmpty()) {
                c.failure(texts::noOntAvailable);
                return;
            }
            int done = 0;
            for (const SimOnt &o : onts) {
                // ONTs that still have service ports are skipped. For example, four ONTs with one
                // of them in use gives ontsDeleted(4, 3).
                if (dev.servicePortCount(o.frame, o.slot, o.port, o.id) > 0)
                    continue;
                dev.removeOnt(o.frame, o.slot, o.port, o.id);
                ++done;
            }
            c.out(c.renderer().ontsDeleted(int(onts.size()), done));
        });
        return true;
    }
    // The position is taken before reading, so a bad id or trailing words mark the id word.
    if (const int at = words.index(); !words.takeNumber(id) || !words.atEnd()) {
        c.parameterErrorAt(at);
        return true;
    }
    if (!device.ont(view.frame, view.slot, port, id)) {
        c.failure(texts::ontMissing);
        return true;
    }
    // A single ONT with service ports is refused outright instead of being skipped.
    if (device.servicePortCount(view.frame, view.slot, port, id) > 0) {
        c.failure(texts::ontHasServicePorts);
        return true;
    }
    device.removeOnt(view.frame, view.slot, port, id);
    c.out(c.renderer().ontsDeleted(1, 1));
    return true;
}

bool ontModify(CommandContext &c)
{
    // ont modify <port> <ont> <what> <value>
    int port = 0, id = 0;
    CommandLine::Reader words(c.line(), 2);
    if (!takePonPort(words, port)) {
        c.parameterErrorAt(words.index());
        return true;
    }
    if (!words.takeNumber(id)) {
        c.parameterErrorAt(words.index());
        return true;
    }
    const int whatAt = words.index();
    const QString what = words.word().toLower();
    const int valueAt = words.index();
    const QString value = words.word();
    // A missing kind or value makes the line incomplete.
    if (what.isEmpty() || value.isEmpty()) {
        c.incomplete();
        return true;
    }
    static const QStringList known = {QStringLiteral("loid"),
                                      QStringLiteral("password"),
                                      QStringLiteral("sn"),
                                      QStringLiteral("desc"),
                                      QStringLiteral("ont-srvprofile-id"),
                                      QStringLiteral("ont-lineprofile-id"),
                                      QStringLiteral("mac")};
    if (!known.contains(what)) {
        c.parameterErrorAt(whatAt);
        return true;
    }
    // A description takes the rest of the line.
    const QString fullValue = what == QLatin1String("desc") ? c.line().restFrom(valueAt) : value;
    auto apply = [&c, port, id, what, fullValue] {
        Device &device = c.device();
        SimOnt *o = device.ont(c.view().frame, c.view().slot, port, id);
        if (!o) {
            c.failure(texts::ontMissing);
            return;
        }
        // The old state is kept so that reindexIdentity can swap the old identity keys for the new
        // ones.
        const SimOnt before = *o;
        int number = 0;
        if (what == QLatin1String("loid")) {
            // Finding the ONT itself is not a conflict, so setting an unchanged LOID succeeds.
            if (const SimOnt *other = device.findByLoid(fullValue); other && other != o) {
                c.failure(texts::loidExists);
                return;
            }
            o->loid = fullValue;
        } else if (what == QLatin1String("password")) {
            o->password = fullValue;
        } else if (what == QLatin1String("sn")) {
            const QString sn = CommandLine::normalizeSn(fullValue);
            // An SN can be set only on a GPON ONT and a MAC only on an EPON ONT; the wrong board
            // type reports an invalid value.
            if (sn.isEmpty() || o->epon) {
                c.failure(texts::snInvalid);
                return;
            }
            if (const SimOnt *other = device.findBySn(sn); other && other != o) {
                c.failure(texts::snExists);
                return;
            }
            o->sn = sn;
        } else if (what == QLatin1String("mac")) {
            const QString mac = CommandLine::normalizeMac(fullValue);
            if (mac.isEmpty() || !o->epon) {
                c.failure(texts::macInvalid);
                return;
            }
            if (const SimOnt *other = device.findByMac(mac); other && other != o) {
                c.failure(texts::macExists);
                return;
            }
            o->mac = mac;
        } else if (what == QLatin1String("desc")) {
            o->description = fullValue;
        } else {
            bool ok = false;
            // Text that is not a number fails toInt and is reported as a missing profile.
            number = fullValue.toInt(&ok);
            const bool line = what == QLatin1String("ont-lineprofile-id");
            const auto &profiles =
                line ? device.lineProfiles(o->epon) : device.srvProfiles(o->epon);
            if (!ok || !profiles.contains(number)) {
                c.failure(line ? texts::lineProfileMissing : texts::srvProfileMissing);
                return;
            }
            (line ? o->lineProfile : o->srvProfile) = number;
        }
        device.reindexIdentity(before, *o);
    };
    const bool identity = what == QLatin1String("loid") || what == QLatin1String("password") ||
                          what == QLatin1String("sn") || what == QLatin1String("mac");
    // Trailing words are refused before anything is asked; desc is exempt because it already took
    // the rest of the line.
    if (!words.atEnd() && what != QLatin1String("desc")) {
        c.parameterErrorAt(words.index());
        return true;
    }
    c.askParams(identity ? texts::choices::modifyIdentity : texts::choices::modifyOther,
                [&c, identity, apply] {
                    if (!identity) {
                        apply();
                        return;
                    }
                    // A new identity asks when it takes effect; "1" (now) is the default.
                    c.askChoice(texts::chooseIdentityMode, apply);
                });
    return true;
}

namespace {

bool resetOrRestore(CommandContext &c, bool restore)
{
    // ont reset|factory-setting-restore <port> <ont>|all
    int port = 0, id = -1;
    CommandLine::Reader words(c.line(), 2);
    if (!takePonPort(words, port)) {
        c.parameterErrorAt(words.index());
        return true;
    }
    const int at = words.index();
    const bool all = words.take("all");
    // The command takes either "all" or one id, with nothing after it; any other form marks the
    // word after the port.
    if ((!all && !words.takeNumber(id)) || !words.atEnd()) {
        c.parameterErrorAt(at);
        return true;
    }
    c.askConfirm(restore ? texts::confirmRestoreOnts : texts::confirmResetOnts,
                 [&c, port, id, all, restore] {
                     Device &device = c.device();
                     const CliView &view = c.view();
                     QList<int> ids;
                     // With "all", the ids are gathered when the prompt is confirmed, not when the
                     // line is parsed.
                     if (all) {
                         for (const SimOnt &o : device.ontsOnPort(view.frame, view.slot, port))
                             ids.append(o.id);
                     } else if (device.ont(view.frame, view.slot, port, id)) {
                         ids.append(id);
                     }
                     if (ids.isEmpty()) {
                         c.failure(texts::ontMissing);
                         return;
                     }
                     for (int one : ids) {
                         // Every id in the list was just found on this port, and the loop itself
                         // removes nothing.
                         SimOnt *o = device.ont(view.frame, view.slot, port, one);
                         if (restore)
                             ++o->factoryRestores;
                         else
                             ++o->resets;
                     }
                 });
    return true;
}

} // namespace

bool ontReset(CommandContext &c)
{
    return resetOrRestore(c, false);
}

bool ontRestore(CommandContext &c)
{
    return resetOrRestore(c, true);
}

bool ontPortNativeVlan(CommandContext &c)
{
    // ont port native-vlan <port> <ont> eth <n> vlan <v> [priority <p>]
    const CliView &view = c.view();
    CommandLine::Reader words(c.line(), 3);
    int port = 0, id = 0, eth = 0, vlan = 0, priority = 0;
    // Each word in turn; the first that is wrong is the one the caret marks.
    const auto fails = [&c, &words](bool taken) {
        if (taken)
            return false;
        words.atEnd() ? c.incomplete() : c.parameterErrorAt(words.index());
        return true;
    };
    if (fails(takePonPort(words, port)) || fails(words.takeNumber(id)) || fails(words.take("eth")))
        return true;
    int at = words.index();
    if (fails(words.takeNumber(eth)))
        return true;
    // Ranges: eth 1 to 8, vlan 1 to 4095, priority at most 7.
    if (eth < 1 || eth > 8) {
        c.parameterErrorAt(at);
        return true;
    }
    if (fails(words.take("vlan")))
        return true;
    at = words.index();
    if (fails(words.takeNumber(vlan)))
        return true;
    if (vlan < 1 || vlan > 4095) {
        c.parameterErrorAt(at);
        return true;
    }
    // The priority part is optional and defaults to 0; any malformed tail marks the first word
    // after the VLAN.
    if (!words.atEnd()) {
        at = words.index();
        if (!words.take("priority") || !words.takeNumber(priority) || priority > 7 ||
            !words.atEnd()) {
            c.parameterErrorAt(at);
            return true;
        }
    }
    SimOnt *o = c.device().ont(view.frame, view.slot, port, id);
    if (!o) {
        c.failure(texts::ontMissing);
        return true;
    }
    // Both maps are keyed by eth number, so a later command for the same port overwrites the
    // earlier one.
    o->nativeVlans[eth] = vlan;
    o->nativePriorities[eth] = priority;
    return true;
}

bool unknownOntCommand(CommandContext &c)
{
    c.unknownAt(1);
    return true;
}

bool portAutoFind(CommandContext &c)
{
    // port <port> ont-auto-find enable|disable
    CommandLine::Reader words(c.line(), 1);
    // The port word is read from a copy after the keyword is checked, so a line of another form
    // returns false before the port is validated.
    CommandLine::Reader portWord = words;
    words.word();
    if (c.size() != 4 || !words.take("ont-auto-find"))
        return false;
    int port = 0;
    if (!takePonPort(portWord, port)) {
        c.parameterErrorAt(portWord.index());
        return true;
    }
    SimBoard *b = c.device().board(c.view().slot);
    if (words.take("enable"))
        b->autoFindPorts.insert(port);
    else if (words.take("disable"))
        b->autoFindPorts.remove(port);
    else
        c.parameterErrorAt(words.index());
    return true;
}

} // namespace olt::sim::commands
