/*
 * Serves a grid's text cells to Qt views from one of four stores: a flat row-major string list,
 * the parser's row table, or one of its row lists. Every read goes through cell(), which picks the
 * store with std::visit, so counts, display and export work the same whichever store is held.
 * Setting rows swaps the store inside a model reset. Appending version rows extends a kept list in
 * place; any other append turns the store into the flat list first. The column count is the flat
 * list's stride, so changing it rebuilds the cells.
 */
#include "replies/GridModel.h"

#include "replies/XlsxExport.h"

#include <QSize>

namespace olt::replies {

GridModel::GridModel(QList<GridColumn> columns, QObject *parent)
    : QAbstractTableModel(parent)
    , m_columns(std::move(columns))
{
}

int GridModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    // A flat store holds stride() cells per row: 27 cells over 9 columns give 3 rows. With no
    // columns there are no rows, which also avoids dividing by zero.
    if (const auto *flat = std::get_if<QList<QString>>(&m_store))
        return stride() == 0 ? 0 : int(flat->size() / stride());
    return std::visit([](const auto &rows) { return int(rows.size()); }, m_store);
}

int GridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant GridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::ForegroundRole) {
        // Before setRowForeground() the column is -1, so nothing is coloured; after it, only an
        // exact text match is.
        if (m_foregroundColumn >= 0 && cell(index.row(), m_foregroundColumn) == m_foregroundText)
            return m_foreground;
        return {};
    }
    // The tooltip shows the same full text as the display.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    return cell(index.row(), index.column());
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and sections outside the columns go to the base class.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_columns.at(section).header;
    // The width comes from the column; the height is fixed at 20 pixels.
    if (role == Qt::SizeHintRole)
        return QSize(m_columns.at(section).width, 20);
    return {};
}

void GridModel::setColumns(const QList<GridColumn> &columns)
{
    beginResetModel();
    // Only the flat list depends on the stride, so a changed count rereads every row with the old
    // columns, then flattens with the new: extra cells are cut and missing ones are left empty.
    // Parsed stores become flat too. An empty old column list skips this.
    if (columns.size() != m_columns.size() && !m_columns.isEmpty()) {
        QList<QStringList> rows;
        for (int r = 0; r < rowCount(); ++r)
            rows << row(r);
        m_columns = columns;
        m_store = flatten(rows);
    } else {
        m_columns = columns;
    }
    endResetModel();
}

void GridModel::clear()
{
    // The columns stay, so the header remains.
    setCells({});
}

void GridModel::setStore(Store store)
{
    beginResetModel();
    m_store = std::move(store);
    endResetModel();
}

QList<QString> GridModel::flatCellsOfStore() const
{
    // A parsed store is rebuilt cell by cell through cell(), row-major.
    if (const auto *flat = std::get_if<QList<QString>>(&m_store))
        return *flat;
    QList<QString> out;
    out.reserve(qsizetype(rowCount()) * stride());
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < stride(); ++c)
            out.append(cell(r, c));
    return out;
}

void GridModel::setParsedRows(const OntRowTable &rows)
{
    setStore(rows);
}

void GridModel::setParsedRows(const QList<AutoFoundRow> &rows)
{
    setStore(rows);
}

void GridModel::appendParsedRows(const QList<OntVersionRow> &rows)
{
    if (rows.isEmpty())
        return;
    // In an empty grid the list becomes the store itself, so later version appends can extend it
    // in place.
    if (rowCount() == 0) {
        setStore(rows);
        return;
    }
    auto *kept = std::get_if<QList<OntVersionRow>>(&m_store);
    // Another store is held, so the new rows are turned into cells; appendCells() then flattens
    // the whole store.
    if (!kept) {
        QList<QString> added;
        for (const OntVersionRow &v : rows)
            for (int c = 0; c < stride(); ++c)
                added.append(replies::cell(v, c));
        appendCells(added);
        return;
    }
    const int first = rowCount();
    // The new row range is announced before the list grows, as Qt's insert protocol requires.
    beginInsertRows({}, first, first + int(rows.size()) - 1);
    *kept += rows;
    endInsertRows();
}

QList<QString> GridModel::flatten(const QList<QStringList> &rows) const
{
    QList<QString> cells;
    cells.reserve(rows.size() * stride());
    // value() gives an empty string past a short row's end, and cells past the stride are dropped,
    // so each row yields exactly stride() cells.
    for (const QStringList &r : rows)
        for (int c = 0; c < stride(); ++c)
            cells.append(r.value(c));
    return cells;
}

void GridModel::padLastRow(QList<QString> &cells) const
{
    // For example, 10 cells over 4 columns get 2 empty ones, making 3 rows.
    if (stride() > 0)
        while (cells.size() % stride() != 0)
            cells.append(QString());
}

void GridModel::setRows(const QList<QStringList> &rows)
{
    setCells(flatten(rows));
}

void GridModel::appendRows(const QList<QStringList> &rows)
{
    appendCells(flatten(rows));
}

void GridModel::setCells(QList<QString> cells)
{
    padLastRow(cells);
    setStore(std::move(cells));
}

void GridModel::appendCells(const QList<QString> &cells)
{
    if (cells.isEmpty() || stride() == 0)
        return;
    QList<QString> added = cells;
    padLastRow(added);
    // The row count is read before the store is converted; the new range is the padded cell count
    // divided by the stride.
    const int first = rowCount();
    QList<QString> flat = flatCellsOfStore();
    beginInsertRows({}, first, first + int(added.size() / stride()) - 1);
    flat += added;
    m_store = std::move(flat);
    endInsertRows();
}

QStringList GridModel::row(int r) const
{
    QStringList out;
    out.reserve(stride());
    for (int c = 0; c < stride(); ++c)
        out.append(cell(r, c));
    return out;
}

QString GridModel::cell(int r, int column) const
{
    // Out-of-range positions give an empty string, so row() and the exports never read past a
    // store.
    if (r < 0 || r >= rowCount() || column < 0 || column >= stride())
        return {};
    return std::visit(
        [&](const auto &rows) -> QString {
            using L = std::decay_t<decltype(rows)>;
            if constexpr (std::is_same_v<L, QList<QString>>)
                return rows.at(qsizetype(r) * stride() + column);
            else if constexpr (std::is_same_v<L, OntRowTable>)
                return rows.cell(r, column);
            else
                return replies::cell(rows.at(r), column);
        },
        m_store);
}

QList<QStringList> GridModel::rowsWithHeader() const
{
    QList<QStringList> rows;
    rows.reserve(rowCount() + 1);
    // The header row comes first, in column order.
    rows << headers(m_columns);
    for (int r = 0; r < rowCount(); ++r)
        rows << row(r);
    return rows;
}

QByteArray GridModel::toCsv(CsvEncoding encoding) const
{
    return replies::toCsv(rowsWithHeader(), encoding);
}

QByteArray GridModel::toXlsx(QString *reason) const
{
    QList<int> widths;
    for (const GridColumn &c : m_columns)
        widths << c.width;
    return replies::toXlsx(rowsWithHeader(), widths, reason);
}

void GridModel::setRowForeground(int column, const QString &text, const QVariant &foreground)
{
    m_foregroundColumn = column;
    m_foregroundText = text;
    m_foreground = foreground;
    // Only existing rows are signalled, and only for the foreground role; with no rows there is
    // nothing to repaint.
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                           {Qt::ForegroundRole});
}

} // namespace olt::replies
