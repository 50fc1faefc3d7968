/*
 * Holds the fixed table that recognises a reply by fragments of the command it echoes, and the
 * action each recognised reply gets. Each row has a number, some markers built from the query
 * fields' current texts, some fixed markers, and an action. match() tries the rows in table order
 * and returns the first row with any marker found in the reply.
 */
#include "replies/ReplyMarkerTable.h"

namespace olt::replies {

namespace {

QList<ReplyMarkerRow> buildRows()
{
    using A = ReplyAction;
    using F = FieldMarkers;
    // Builds a QString from a UTF-8 literal.
    auto s = [](const char *utf8) { return QString::fromUtf8(utf8); };
    // Order sets precedence: row 1's "isplay board 0\r\n" comes before row 15's "isplay board", so
    // that board listing goes to Boards and other board commands fall to QueryOutput. Rows 2 and
    // 27 have no fixed markers and are matched only through the field texts.
    return {
        {1, F::None, {s("isplay board 0\r\n")}, A::Boards},
        {2, F::OntList, {}, A::OntList},
        {3, F::OntDetail, {s("isplay current-configuration")}, A::OntDetail},
        {4, F::None, {s("isplay ont autofind")}, A::AutoFound},
        {5, F::None, {s("isplay alarm active all detail\r\n")}, A::Alarm},
        {6, F::None, {s("isplay arp all\r\n")}, A::QueryOutput},
        {7, F::None, {s("isplay rogueont 0 all\r\n")}, A::QueryOutput},
        {8, F::None, {s("isplay version\r\n")}, A::QueryOutput},
        {9, F::None, {s("isplay ont info by")}, A::OntLookup},
        {10, F::None, {s("nt add ")}, A::Registration},
        {11, F::None, {s("isplay  statistics  global")}, A::QueryOutput},
        {12, F::None, {s("isplay DBA-profile all")}, A::QueryOutput},
        {13, F::None, {s("isplay ont-lineprofile gpon all")}, A::QueryOutput},
        {14, F::None, {s("isplay ont-srvprofile gpon all")}, A::QueryOutput},
        {15, F::None, {s("isplay board")}, A::QueryOutput},
        {16, F::None, {s("isplay vlan")}, A::QueryOutput},
        {17, F::None, {s("isplay ip routing-table")}, A::QueryOutput},
        {18, F::None, {s("isplay ip interface")}, A::QueryOutput},
        {19, F::None, {s("isplay ip statistics")}, A::QueryOutput},
        {20, F::None, {s("isplay temperature")}, A::QueryOutput},
        {21, F::None, {s("isplay power")}, A::QueryOutput},
        {22, F::None, {s("isplay runstat callinfo")}, A::QueryOutput},
        {23, F::None, {s("oard confirm")}, A::BoardOutput},
        {24, F::None, {s("nt-auto-find enable")}, A::BoardOutput},
        {25, F::None, {s("isplay io-packetfile")}, A::QueryOutput},
        {26, F::None, {s("isplay progress")}, A::QueryOutput},
        {27, F::OntVersion, {}, A::OntVersions},
        {28, F::None, {s("isplay service-port port")}, A::ServicePorts},
        // Whether the command was typed with single or double blanks.
        {29, F::None, {s("optical-info ")}, A::Optical},
    };
}

} // namespace

const QList<ReplyMarkerRow> &ReplyMarkerTable::rows()
{
    // Built once, on the first call; later calls return the same table.
    static const QList<ReplyMarkerRow> table = buildRows();
    return table;
}

QStringList ReplyMarkerTable::markers(const ReplyMarkerRow &row, const QueryFields &f)
{
    // With list fields 0, 1, 2, OntList gives "isplay ont info 0 1 2 all\r\n", then "isplay ont
    // info 0 all\r\n", then "isplay ont info 0 1 all\r\n".
    const QString info = QStringLiteral("isplay ont info ");
    const QString sp = QStringLiteral(" ");
    QStringList out;
    switch (row.fieldMarkers) {
    case FieldMarkers::None:
        break;
    case FieldMarkers::OntList:
        out << info + f.listFrame + sp + f.listSlot + sp + f.listPort + QStringLiteral(" all\r\n")
            << info + f.listFrame + QStringLiteral(" all\r\n")
            << info + f.listFrame + sp + f.listSlot + QStringLiteral(" all\r\n");
        break;
    case FieldMarkers::OntDetail:
        out << info + f.detailFrame + sp + f.detailSlot + sp + f.detailPort + sp + f.detailOnt +
                   QStringLiteral("\r\n");
        break;
    case FieldMarkers::OntVersion:
        out << QStringLiteral("isplay ont version ") + f.versionFrame;
        break;
    }
    // Field markers come first, then the row's fixed markers.
    out << row.fixedMarkers;
    return out;
}

// Markers are rebuilt for every call, so they follow the field texts as they stand now. The
// pointer returned points into the static table and stays valid.
const ReplyMarkerRow *ReplyMarkerTable::match(const QString &reply, const QueryFields &fields)
{
    for (const ReplyMarkerRow &row : rows()) {
        for (const QString &marker : markers(row, fields)) {
            // The first hit ends the search; a later row is never tried once an earlier one has
            // matched.
            if (reply.contains(marker))
                return &row;
        }
    }
    return nullptr;
}

} // namespace olt::replies
