/*
 * Routes one complete reply to its destination. dispatch asks the marker table for the row
 * matching the reply and the current query fields, then hands that row to route. route switches on
 * the row's action: it fills a pane or grid through IReplyTargets, marks listings as whole or cut
 * short, and passes some replies on to IFollowUps. Both return the row's number, or 0 when no row
 * matched.
 */
#include "replies/ReplyRouter.h"

#include "base/SettingKeys.h"
#include "base/Settings.h"
#include "replies/OpticalParser.h"
#include "replies/ReplyMarkerTable.h"
#include "replies/ReplyParsers.h"

namespace olt::replies {

ReplyRouter::ReplyRouter(base::Settings &settings, IReplyTargets &targets, IFollowUps &followUps,
                         const IDispatchView &view)
    : m_settings(settings)
    , m_targets(targets)
    , m_followUps(followUps)
    , m_view(view)
{
}

int ReplyRouter::dispatch(const QString &reply, bool interrupted)
{
    // The query fields are read fresh for each reply; route is then given the matched row, or
    // nullptr.
    return route(ReplyMarkerTable::match(reply, m_view.queryFields()), reply, interrupted);
}

int ReplyRouter::route(const ReplyMarkerRow *row, const QString &reply, bool interrupted)
{
    // With no row, nothing is shown and 0 tells the caller that no marker took the reply.
    if (!row)
        return 0;

    switch (row->action) {
    case ReplyAction::Boards:
        m_targets.setPane(Pane::QueryOutput, reply);
        m_targets.showBoards(parseBoards(reply));
        break;
    case ReplyAction::OntList:
        m_targets.showOntList(OntRowTable::fromReply(reply));
        // complete is !interrupted, so a listing stopped part-way is marked as holding only the
        // rows that arrived.
        m_targets.markListing(Listing::OntList, !interrupted);
        break;
    case ReplyAction::OntDetail:
        m_targets.setPane(Pane::OntDetail, reply);
        break;
    case ReplyAction::AutoFound:
        autoFound(reply, interrupted);
        break;
    case ReplyAction::Alarm:
        m_targets.setPane(Pane::Alarm, reply);
        break;
    case ReplyAction::QueryOutput:
        m_targets.setPane(Pane::QueryOutput, reply);
        break;
    case ReplyAction::OntLookup:
        m_targets.setPane(Pane::OntQuery, reply);
        // The follow-up knows whether a relocation query of its own is
        // outstanding; the operator's own lookups stop there.
        m_followUps.lookupReply(reply);
        break;
    case ReplyAction::Registration:
        m_targets.setPane(Pane::RegistrationOutput, reply);
        m_followUps.registrationReply(reply);
        break;
    case ReplyAction::BoardOutput:
        m_targets.setPane(Pane::BoardOutput, reply);
        break;
    case ReplyAction::OntVersions:
        // A single ONT's version stays in the console pane.
        if (!reply.contains(QStringLiteral("主用软件版本"))) {
            m_targets.appendOntVersions(parseOntVersions(reply));
            m_targets.markListing(Listing::OntVersions, !interrupted);
        }
        break;
    case ReplyAction::ServicePorts:
        m_targets.setPane(Pane::OntDetail, reply);
        // Both conditions must hold: the IPTV switch setting is on and the operator asked for
        // cleanup. Otherwise the service ports only fill the detail pane.
        if (m_settings.isOn(base::keys::kIptvSwitch) && m_view.multicastCleanupRequested())
            m_followUps.servicePortReply(reply);
        break;
    case ReplyAction::Optical: {
        const OpticalReply optical = parseOptical(reply);
        m_targets.showOptical(optical.rows, optical.single);
        // Readings of single ONTs update existing rows, so only a port or board table is marked as
        // a listing.
        if (!optical.single)
            m_targets.markListing(Listing::Optical, !interrupted);
        break;
    }
    }
    return row->number;
}

void ReplyRouter::autoFound(const QString &reply, bool interrupted)
{
    m_targets.showAutoFound(parseAutoFound(reply));
    m_targets.markListing(Listing::AutoFound, !interrupted);
    // The serial field is set from every auto-found reply, even one that finds no ONTs; the view's
    // technology chooses SN or MAC.
    m_targets.setRegistrationSerial(firstAutoFoundIdentity(reply, m_view.registrationTechnology()));
    // The follow-up also needs the OLT's notice that no auto-found ONT exists to be absent.
    if (m_view.autoRegistrationTicked() && !reply.contains(QStringLiteral("不存在自动发现的ONT")))
        m_followUps.autoFound(reply);
}

} // namespace olt::replies
