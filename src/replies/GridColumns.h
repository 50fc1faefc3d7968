#pragma once

#include "replies/Rows.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace olt::replies {

// A grid column: header text and width in pixels.
struct GridColumn
{
    QString header;
    int width;
};

// The three grids' columns, as the main window sets them up at start.
// ontListColumns() are the eight of the OLT's table, as the command-line
// listing writes them; the grid adds the description after them.
const QList<GridColumn> &ontListColumns();
const QList<GridColumn> &ontListGridColumns();
const QList<GridColumn> &autoFoundColumns();
const QList<GridColumn> &ontVersionColumns();
// The optical grid: the row's readings, then the state column.
const QList<GridColumn> &opticalColumns();
QStringList headers(const QList<GridColumn> &columns);

// A row's cell in a column (empty past the last), and all its cells in
// column order.
QString cell(const OntRow &row, int column);
QString cell(const AutoFoundRow &row, int column);
QString cell(const OntVersionRow &row, int column);
QStringList cells(const OntRow &row);
QStringList cells(const AutoFoundRow &row);
QStringList cells(const OntVersionRow &row);
QStringList cells(const OpticalRow &row); // without the state

template<typename Row> QList<QStringList> cellRows(const QList<Row> &rows)
{
    QList<QStringList> out;
    out.reserve(rows.size());
    for (const Row &r : rows)
        out.append(cells(r));
    return out;
}

} // namespace olt::replies
