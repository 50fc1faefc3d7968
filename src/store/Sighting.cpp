/*
 * Turns the rows of parsed listings into Sighting and OpticalReading values, each stamped with the
 * OLT and the time the listing was taken. Every factory walks its rows in order and fills only the
 * fields its listing carries. The ONT list gives state and description, the auto-found list a
 * serial and a detail line, and the version list a detail line plus a serial looked up through
 * `serialOf`. Optical rows are kept only when at least one power parses as a number.
 */
#include "store/Sighting.h"

#include "replies/OntRowTable.h"
#include "replies/Rows.h"

namespace olt::store {

namespace {

// Gives nullopt for text that is not a number after trimming, such as an empty cell or "-"; "
// -21.5 " gives -21.5.
std::optional<double> number(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

} // namespace

QList<Sighting> Sighting::fromOntList(const replies::OntRowTable &rows, const QString &olt,
                                      const QDateTime &at)
{
    QList<Sighting> out;
    out.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const replies::OntRow row = rows.at(i);
        Sighting s;
        // Only this kind fills description, run and config state; detail stays empty.
        s.kind = Kind::OntList;
        s.seenAt = at;
        s.olt = olt;
        s.fsp = row.fsp;
        s.ontId = row.ontId;
        s.serial = row.serial;
        s.description = row.description;
        s.runState = row.run;
        s.configState = row.config;
        out.append(s);
    }
    return out;
}

QList<Sighting> Sighting::fromAutoFound(const QList<replies::AutoFoundRow> &rows,
                                        const QString &olt, const QDateTime &at)
{
    QList<Sighting> out;
    out.reserve(rows.size());
    for (const replies::AutoFoundRow &row : rows) {
        Sighting s;
        s.kind = Kind::AutoFound;
        s.seenAt = at;
        s.olt = olt;
        // No ONT ID is set, so it stays empty, as the header says for auto-found ONTs.
        s.fsp = row.fsp;
        // The readable form in parentheses is the same SN again.
        s.serial = row.snOrMac().section(u'(', 0, 0).trimmed();
        // Trimming removes only the outer spaces left by empty first or last fields ({"", "V1",
        // ""} gives "V1"); an empty middle field still leaves two spaces.
        s.detail = QStringList{row.equipmentId, row.softwareVersion, row.autoFindTime}
                       .join(u' ')
                       .trimmed();
        out.append(s);
    }
    return out;
}

QList<Sighting> Sighting::fromVersions(const QList<replies::OntVersionRow> &rows,
                                       const QString &olt, const QDateTime &at,
                                       const SerialOf &serialOf)
{
    QList<Sighting> out;
    out.reserve(rows.size());
    for (const replies::OntVersionRow &row : rows) {
        Sighting s;
        s.kind = Kind::Version;
        s.seenAt = at;
        s.olt = olt;
        s.fsp = row.fsp;
        s.ontId = row.ontId;
        // Without a lookup the serial is empty, and appendSightings then writes the row to the
        // history only, never to the latest table.
        s.serial = serialOf ? serialOf(row.fsp, row.ontId) : QString();
        s.detail = QStringList{row.vendorId, row.ontType, row.softwareVersion}.join(u' ').trimmed();
        out.append(s);
    }
    return out;
}

// Values read back from the database are cast from a stored int, so a kind outside the three gives
// an empty label.
QString Sighting::kindText(Kind kind)
{
    switch (kind) {
    case Kind::OntList:
        return QStringLiteral("ONT列表");
    case Kind::AutoFound:
        return QStringLiteral("自动发现");
    case Kind::Version:
        return QStringLiteral("ONT版本");
    }
    return {};
}

QList<OpticalReading> OpticalReading::fromRows(const QList<replies::OpticalRow> &rows,
                                               const QString &olt, const QDateTime &at)
{
    QList<OpticalReading> out;
    out.reserve(rows.size());
    for (const replies::OpticalRow &row : rows) {
        OpticalReading r{at,
                         olt,
                         row.fsp,
                         row.ontId,
                         number(row.rxPower),
                         number(row.txPower),
                         number(row.oltRxPower)};
        // A row with no parsable power is dropped; one parsed value is enough to keep the row,
        // with the other two left empty.
        if (r.ontRx || r.ontTx || r.oltRx)
            out.append(r);
    }
    return out;
}

} // namespace olt::store
