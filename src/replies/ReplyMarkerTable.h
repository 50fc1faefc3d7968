#pragma once

#include "replies/ReplyTargets.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace olt::replies {

// What a recognised reply is used for.
enum class ReplyAction {
    Boards,       // query output pane + chassis view
    OntList,      // ONT list grid
    OntDetail,    // ONT detail pane
    AutoFound,    // auto-found list, registration serial, automatic registration
    Alarm,        // alarm pane
    QueryOutput,  // query output pane
    OntLookup,    // ONT query pane + relocation follow-up
    Registration, // registration output pane + registration follow-up
    BoardOutput,  // board output pane
    OntVersions,  // ONT version grid
    ServicePorts, // ONT detail pane + multicast cleanup
    Optical,      // optical power grid and chart
};

// Markers built from the current texts of the query fields.
enum class FieldMarkers { None, OntList, OntDetail, OntVersion };

struct ReplyMarkerRow
{
    int number;
    FieldMarkers fieldMarkers;
    QStringList fixedMarkers;
    ReplyAction action;
};

// The rows in their order of precedence: earlier markers shadow later ones
// that they contain.
class ReplyMarkerTable
{
public:
    static const QList<ReplyMarkerRow> &rows();
    static QStringList markers(const ReplyMarkerRow &row, const QueryFields &fields);
    // The first row with a marker in `reply`, or nullptr.
    static const ReplyMarkerRow *match(const QString &reply, const QueryFields &fields);
};

} // namespace olt::replies
