/*
 * Table model holding header columns and rows of cell strings. setColumns, setRows and clearRows
 * each replace their part in one model reset, and appendRows inserts at the end. Reads through row
 * and cell accept any index, and out-of-range ones read as empty. A row may hold fewer cells than
 * there are columns; the missing ones show empty.
 */
#include "ui/GridModel.h"

namespace olt::ui {

GridModel::GridModel(QObject *parent) : QAbstractTableModel(parent) {}

void GridModel::setColumns(const QList<Column> &columns)
{
    beginResetModel();
    m_columns = columns;
    endResetModel();
}

void GridModel::clearRows()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

void GridModel::setRows(QList<QStringList> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void GridModel::appendRows(const QList<QStringList> &rows)
{
    if (rows.isEmpty())
        return;
    // Inserted rows cover the old count through old count plus n minus 1. Example: 5 rows plus 3
    // new ones gives rows 5 to 7.
    beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + rows.size() - 1));
    m_rows += rows;
    endInsertRows();
}

QStringList GridModel::row(int index) const
{
    return index >= 0 && index < m_rows.size() ? m_rows.at(index) : QStringList();
}

QString GridModel::cell(int row, int column) const
{
    const QStringList cells = this->row(row);
    return column >= 0 && column < cells.size() ? cells.at(column) : QString();
}

int GridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int GridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant GridModel::data(const QModelIndex &index, int role) const
{
    // The tooltip shows the same text, so a cell cut off by its column width can still be read in
    // full.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    return cell(index.row(), index.column());
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return section >= 0 && section < m_columns.size() ? QVariant(m_columns.at(section).title) : QVariant();
}

} // namespace olt::ui
