#pragma once

#include "store/Database.h"
#include "store/Sighting.h"

#include <QDateTime>
#include <QList>

namespace olt::store {

// Appends the sightings and brings the latest row of each ONT (by OLT and
// serial) up to date, as one transaction.
DbError appendSightings(QSqlDatabase db, StoreKind kind, const QList<Sighting> &sightings);
DbError appendReadings(QSqlDatabase db, StoreKind kind, const QList<OpticalReading> &readings);

// One ONT's readings since `since`, oldest first.
QList<OpticalReading> readReadings(QSqlDatabase db, StoreKind kind, const QString &olt,
                                   const QString &fsp, const QString &ontId, const QDateTime &since,
                                   DbError *error = nullptr);

struct SerialHistory
{
    QList<Sighting> latest;  // one per OLT that has seen it, the newest first
    QList<Sighting> history; // every sighting, the newest first
};
SerialHistory findSerial(QSqlDatabase db, StoreKind kind, const QString &serial, int limit,
                         DbError *error = nullptr);

// Removes sightings and readings older than their keeping time (days; 0
// keeps them). The latest row of each ONT stays.
DbError purgeOlderThan(QSqlDatabase db, StoreKind kind, const QDateTime &now, int sightingDays,
                       int readingDays);

} // namespace olt::store
