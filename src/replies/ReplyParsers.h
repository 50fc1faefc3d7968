#pragma once

#include "replies/Rows.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace olt::replies {

// The text after the first `start` up to the next `end`; empty when either
// is missing or when `end` follows `start` directly. Case-sensitive.
QString textBetween(const QString &text, const QString &start, const QString &end);

// One table line split into cells: the 8-character F/S/P field compacted,
// then split at blanks with the empty pieces dropped.
QStringList tableCells(const QString &line);

// Registered ONTs: lines holding the active control flag "激活".
QList<OntRow> parseOntList(const QString &reply);
// The same rows one at a time, for a reader that keeps none of them; the row
// handed on is reused for the next.
void forEachOntRow(const QString &reply, const std::function<void(const OntRow &)> &f);
// The description tables of an ONT listing: the lines after a header that
// begins with "框/槽/端口" and ends with "描述", from its dashed line to the
// next, each an F/S/P, an ONT number and the description, which may hold
// blanks or be missing. An indented line without an F/S/P continues the
// description above it, as the OLT wraps a long one.
QList<OntDescriptionRow> parseOntDescriptions(const QString &reply);
void forEachOntDescription(const QString &reply,
                           const std::function<void(const OntDescriptionRow &)> &f);
// ONT versions: lines holding "0/".
QList<OntVersionRow> parseOntVersions(const QString &reply);
// Auto-found ONTs: one row per block holding "序列号".
QList<AutoFoundRow> parseAutoFound(const QString &reply);
void forEachAutoFoundRow(const QString &reply, const std::function<void(const AutoFoundRow &)> &f);
// The registration serial field's value: the first "ONT SN" (GPON, technology
// 1) or "ONT MAC" value, without its readable form in parentheses.
QString firstAutoFoundIdentity(const QString &reply, int technology);
// Board lines of "display board 0".
QList<BoardRow> parseBoards(const QString &reply);

} // namespace olt::replies
