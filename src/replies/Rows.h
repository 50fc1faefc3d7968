#pragma once

#include <QList>
#include <QString>

namespace olt::replies {

// One row of the ONT list grid; cells hold the text as the OLT printed it.
struct OntRow
{
    QString fsp; // 0/1/3, spaces removed
    QString ontId;
    QString serial; // SN (GPON) or MAC (EPON)
    QString control;
    QString run;
    QString config;
    QString match;
    QString protect;
    // From the listing's second table (F/S/P, ONT number, description):
    // the grid's last column, not one of the OLT table's eight cells.
    QString description = {};
};

// One line of the description table that follows the ONT table of a listing.
struct OntDescriptionRow
{
    QString fsp; // 0/1/3, spaces removed
    QString ontId;
    QString description; // as printed, blanks at its ends removed
};

// One row of the auto-found ONT list (11 columns).
struct AutoFoundRow
{
    QString number; // running number of the row, from 1
    QString fsp;
    QString serial; // "ONT SN" with its readable form in parentheses
    QString password;
    QString loid;
    QString checkCode;
    QString vendorId;
    QString version;
    QString softwareVersion;
    QString equipmentId;
    QString autoFindTime;
    QString mac; // "ONT MAC"; GPON terminals print one too, often "-"

    // What the grid shows in its third column: the SN, or the MAC of a
    // terminal without one.
    QString snOrMac() const { return serial.isEmpty() ? mac : serial; }
};

// One row of the ONT version grid (6 columns, filled by position).
struct OntVersionRow
{
    QString fsp;
    QString ontId;
    QString vendorId;
    QString ontType;
    QString softwareVersion;
    QString ouiVersion;
};

// One board line of "display board 0".
struct BoardRow
{
    int slot = -1;
    QString slotText; // first 5 characters, trimmed
    QString name;     // "H" + the word after the first " H"
    QString state;    // the status word after the name, as printed
    bool normal = false;
};

// One ONT's optical readings, numbers as the OLT printed them without their
// units (the column headers carry those); a reading the OLT gave as "-" is empty.
struct OpticalRow
{
    QString fsp;
    QString ontId;
    QString rxPower;     // ONT Rx, dBm
    QString txPower;     // ONT Tx, dBm
    QString oltRxPower;  // OLT Rx from this ONT, dBm
    QString temperature; // C
    QString voltage;     // V
    QString biasCurrent; // mA
    QString distance;    // m
};

} // namespace olt::replies

// Rows hold only QStrings, so lists of them can grow by moving memory.
Q_DECLARE_TYPEINFO(olt::replies::OntRow, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(olt::replies::AutoFoundRow, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(olt::replies::OntVersionRow, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(olt::replies::OntDescriptionRow, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(olt::replies::BoardRow, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(olt::replies::OpticalRow, Q_RELOCATABLE_TYPE);
