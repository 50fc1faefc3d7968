#include "replies/GridModel.h"

#include <QSize>

namespace olt::replies {

GridModel::GridModel(QList<GridColumn> columns, QObject *parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns))
{
}

int GridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || m_columns.isEmpty() ? 0 : int(m_cells.size() / stride());
}

int GridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant GridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    return cell(index.row(), index.column());
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_columns.at(section).header;
    if (role == Qt::SizeHintRole)
        return QSize(m_columns.at(section).width, 20);
    return {};
}

void GridModel::setColumns(const QList<GridColumn> &columns)
{
    beginResetModel();
    if (columns.size() != m_columns.size() && !m_columns.isEmpty()) {
        QList<QStringList> rows;
        for (int r = 0; r < rowCount(); ++r)
            rows << row(r);
        m_columns = columns;
        m_cells = flatten(rows);
    } else {
        m_columns = columns;
    }
    endResetModel();
}

void GridModel::clear()
{
    setCells({});
}

QList<QString> GridModel::flatten(const QList<QStringList> &rows) const
{
    QList<QString> cells;
    cells.reserve(rows.size() * stride());
    for (const QStringList &r : rows)
        for (int c = 0; c < stride(); ++c)
            cells.append(r.value(c));
    return cells;
}

void GridModel::padLastRow(QList<QString> &cells) const
{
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
    beginResetModel();
    m_cells = std::move(cells);
    endResetModel();
}

void GridModel::appendCells(const QList<QString> &cells)
{
    if (cells.isEmpty() || stride() == 0)
        return;
    QList<QString> added = cells;
    padLastRow(added);
    const int first = rowCount();
    beginInsertRows({}, first, first + int(added.size() / stride()) - 1);
    m_cells += added;
    endInsertRows();
}

QStringList GridModel::row(int r) const
{
    if (r < 0 || r >= rowCount())
        return QStringList(stride(), QString());
    return QStringList(m_cells.begin() + qsizetype(r) * stride(),
                       m_cells.begin() + qsizetype(r + 1) * stride());
}

QString GridModel::cell(int r, int column) const
{
    if (r < 0 || r >= rowCount() || column < 0 || column >= stride())
        return {};
    return m_cells.at(qsizetype(r) * stride() + column);
}

QByteArray GridModel::toCsv(CsvEncoding encoding) const
{
    QList<QStringList> rows;
    rows.reserve(rowCount() + 1);
    rows << headers(m_columns);
    for (int r = 0; r < rowCount(); ++r)
        rows << row(r);
    return replies::toCsv(rows, encoding);
}

} // namespace olt::replies
