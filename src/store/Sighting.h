#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace olt::replies {
class OntRowTable;
struct AutoFoundRow;
struct OntVersionRow;
struct OpticalRow;
} // namespace olt::replies

namespace olt::store {

// What a listing told about one ONT at one time.
struct Sighting
{
    enum class Kind { OntList = 1, AutoFound = 2, Version = 3 };

    Kind kind = Kind::OntList;
    QDateTime seenAt;
    QString olt;
    QString fsp;
    QString ontId;  // empty for an auto-found ONT
    QString serial; // SN or MAC; empty where the listing does not say and it is not known
    QString description;
    QString runState;
    QString configState;
    QString detail; // what else the listing said: versions, the auto-found time

    static QList<Sighting> fromOntList(const replies::OntRowTable &rows, const QString &olt,
                                       const QDateTime &at);
    static QList<Sighting> fromAutoFound(const QList<replies::AutoFoundRow> &rows,
                                         const QString &olt, const QDateTime &at);
    // `serialOf` gives the SN of F/S/P and ONT ID where an ONT list told it.
    using SerialOf = std::function<QString(const QString &fsp, const QString &ontId)>;
    static QList<Sighting> fromVersions(const QList<replies::OntVersionRow> &rows,
                                        const QString &olt, const QDateTime &at,
                                        const SerialOf &serialOf);
    static QString kindText(Kind kind);
};

// One ONT's optical reading at one time, dBm.
struct OpticalReading
{
    QDateTime at;
    QString olt;
    QString fsp;
    QString ontId;
    std::optional<double> ontRx;
    std::optional<double> ontTx;
    std::optional<double> oltRx;

    static QList<OpticalReading> fromRows(const QList<replies::OpticalRow> &rows,
                                          const QString &olt, const QDateTime &at);
};

} // namespace olt::store
