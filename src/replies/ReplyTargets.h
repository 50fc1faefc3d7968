#pragma once

#include "replies/OntRowTable.h"
#include "replies/Rows.h"

#include <QString>

namespace olt::replies {

enum class Pane {
    QueryOutput,        // query functions group
    Alarm,              // alarm group
    BoardOutput,        // board management group
    OntDetail,          // "ONT 详细"
    OntQuery,           // "ONT 查询"
    RegistrationOutput, // "ONT 注册"
};

// The grids that listings fill.
enum class Listing { OntList, AutoFound, OntVersions, Optical };

// The current texts of the query fields that reply markers are built from.
struct QueryFields
{
    QString listFrame, listSlot, listPort;                  // above the ONT list grid
    QString detailFrame, detailSlot, detailPort, detailOnt; // above the ONT detail pane
    QString versionFrame;                                   // above the ONT version grid
};

// Where replies end up: implemented by the main window, and by recorders in tests.
class IReplyTargets
{
public:
    virtual ~IReplyTargets() = default;
    virtual void setPane(Pane pane, const QString &text) = 0;
    virtual void appendPane(Pane pane, const QString &text) = 0;
    virtual void appendConsole(const QString &text) = 0;
    // Each of these empties its grid down to the header, then fills it.
    virtual void showOntList(const OntRowTable &rows) = 0;
    virtual void showAutoFound(const QList<AutoFoundRow> &rows) = 0;
    // The version grid is emptied by the query that asks for it, not here.
    virtual void appendOntVersions(const QList<OntVersionRow> &rows) = 0;
    virtual void showBoards(const QList<BoardRow> &rows) = 0;
    virtual void setRegistrationSerial(const QString &serial) = 0;
    // Optical readings: a port or board table replaces the grid, the readings
    // of single ONTs (`single`) update their rows.
    virtual void showOptical(const QList<OpticalRow> &rows, bool single) = 0;
    // After a listing filled its grid: whether it came whole, or "中断命令"
    // stopped it part-way and the grid holds only the rows that came.
    virtual void markListing(Listing listing, bool complete)
    {
        Q_UNUSED(listing);
        Q_UNUSED(complete);
    }
    // Rejected credentials and other messages go through IQuestions, not here.
};

// Read when a script goes (to route its reply) and when a reply completes:
// the query fields the markers are built from and the registration state.
class IDispatchView
{
public:
    virtual ~IDispatchView() = default;
    virtual QueryFields queryFields() const = 0;
    virtual bool autoRegistrationTicked() const = 0;
    // 1 GPON, 0 EPON: which identity the auto-found list's first row gives.
    virtual int registrationTechnology() const = 0;
    // The operator agreed to remove the multicast users of a deleted ONT.
    virtual bool multicastCleanupRequested() const = 0;
};

// The follow-ups that complete replies start (registration, service ports,
// relocation, multicast cleanup). Implemented by the provisioning code.
class IFollowUps
{
public:
    virtual ~IFollowUps() = default;
    // Row 4: the automatic-registration switch is ticked and ONTs were found.
    virtual void autoFound(const QString &replyText) = 0;
    // Row 10: an "ont add" reply (service ports, relocation queries).
    virtual void registrationReply(const QString &replyText) = 0;
    // Row 9: a by-sn / by-mac lookup answer.
    virtual void lookupReply(const QString &replyText) = 0;
    // Row 28: service ports of an ONT, for the multicast cleanup.
    virtual void servicePortReply(const QString &replyText) = 0;
};

} // namespace olt::replies
