// DBA profiles, and the ONT line and service profiles with their views.

#include "sim/Commands.h"

namespace olt::sim::commands {

namespace {

// "profile-id N" and "profile-name X" after the first two words; false
// (after the incomplete-command reply) when the id is missing.
bool profileArgs(CommandContext &c, int &profile, QString &name)
{
    // The loop reads word pairs from word 2 onward, so "profile-id" and "profile-name" may come in
    // either order. A keyword that is the last word has no value and is ignored. When
    // "profile-name" appears twice, the later name is kept.
    for (int i = 2; i + 1 < c.size(); ++i) {
        if (c.is(i, "profile-id"))
            c.intAt(i + 1, profile);
        else if (c.is(i, "profile-name"))
            name = c.tok(i + 1);
    }
    // The callers start profile at -1, so a line with no "profile-id" pair ends here.
    if (profile < 0) {
        c.incomplete();
        return false;
    }
    return true;
}

} // namespace

// Adds a DBA profile only if its id is new. The whole command line, with its whitespace collapsed,
// is stored as the profile's single line. With no name given, "profile-id 10" is named
// "dba-profile_10". The function returns true in every case, having written its own reply.
bool dbaProfileAdd(CommandContext &c)
{
    int profile = -1;
    QString name;
    if (!profileArgs(c, profile, name))
        return true;
    auto &profiles = c.device().dbaProfiles();
    if (profiles.contains(profile)) {
        c.failure(texts::profileExists);
        return true;
    }
    profiles.insert(
        profile, SimProfile{profile,
                            name.isEmpty() ? QStringLiteral("dba-profile_%1").arg(profile) : name,
                            {c.line().text().simplified()}});
    return true;
}

// Word 1 "epon" selects the EPON set of profiles. A new id is created, named "profile_N" when no
// name is given. An existing profile is renamed only when a name is given. The view then records
// mode, epon and id, which is how profileViewLine finds where to store the lines typed next.
bool ontProfile(CommandContext &c)
{
    const bool epon = c.is(1, "epon");
    int profile = -1;
    QString name;
    if (!profileArgs(c, profile, name))
        return true;
    const bool line = c.is(0, "ont-lineprofile");
    auto &profiles = line ? c.device().lineProfiles(epon) : c.device().srvProfiles(epon);
    if (!profiles.contains(profile))
        profiles.insert(
            profile, SimProfile{profile,
                                name.isEmpty() ? QStringLiteral("profile_%1").arg(profile) : name,
                                {}});
    else if (!name.isEmpty())
        profiles[profile].name = name;
    CliView &v = c.view();
    v.mode = line ? Mode::LineProfile : Mode::SrvProfile;
    v.epon = epon;
    v.id = profile;
    return true;
}

// Display commands are declined here by returning false. Every other line typed in a profile view
// is stored on the profile held in the view, except "commit", which is accepted without being
// stored. operator[] creates an entry if the id is absent.
bool profileViewLine(CommandContext &c)
{
    if (c.is(0, "display"))
        return false;
    const CliView &v = c.view();
    auto &profiles = v.mode == Mode::LineProfile ? c.device().lineProfiles(v.epon)
                                                 : c.device().srvProfiles(v.epon);
    if (!c.is(0, "commit"))
        profiles[v.id].lines.append(c.line().text().trimmed());
    return true;
}

bool displayDbaProfiles(CommandContext &c)
{
    // Only the three-word form is accepted; anything else returns false.
    if (c.size() != 3)
        return false;
    c.out(c.renderer().profiles(c.device().dbaProfiles()));
    return true;
}

bool displayOntProfiles(CommandContext &c)
{
    if (c.size() != 4)
        return false;
    const bool epon = c.is(2, "epon");
    Device &device = c.device();
    c.out(c.renderer().profiles(c.is(1, "ont-lineprofile") ? device.lineProfiles(epon)
                                                           : device.srvProfiles(epon)));
    return true;
}

} // namespace olt::sim::commands
