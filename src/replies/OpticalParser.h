#pragma once

#include "replies/Rows.h"

#include <QList>
#include <QString>
#include <QStringView>

namespace olt::replies {

// What an optical-info reply held: the rows of its port tables, or the
// readings of single ONTs.
struct OpticalReply
{
    QList<OpticalRow> rows;
    bool single = false; // one ONT's detail, not a port table
};

// A reading of the single-ONT detail, by its label in either output language.
struct OpticalLabel
{
    QStringView english;
    QStringView chinese;
    QString OpticalRow::*field;
};
const QList<OpticalLabel> &opticalLabels();

// Port tables are recognised by their shape: between dashed lines, a row is
// an ONT number followed by seven readings, each a number or "-". The F/S/P
// comes from the echoed "interface" command or prompt and the port number
// of each echoed "optical-info" command, so one reply may hold many ports.
OpticalReply parseOptical(const QString &reply);

} // namespace olt::replies
