#include "replies/GridModel.h"

#include <QSize>

namespace olt::replies {

GridModel::GridModel(QList<GridColumn> columns, QObject *parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns))
{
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
    m_columns = columns;
    endResetModel();
}

void GridModel::clear()
{
    setRows({});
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
    const int first = int(m_rows.size());
    beginInsertRows({}, first, first + int(rows.size()) - 1);
    m_rows += rows;
    endInsertRows();
}

QStringList GridModel::row(int r) const
{
    QStringList out = m_rows.value(r);
    while (out.size() < m_columns.size())
        out << QString();
    return out.mid(0, m_columns.size());
}

QString GridModel::cell(int r, int column) const
{
    if (r < 0 || r >= m_rows.size() || column < 0 || column >= m_columns.size())
        return {};
    return m_rows.at(r).value(column);
}

QByteArray GridModel::toCsv(CsvEncoding encoding) const
{
    QList<QStringList> rows;
    rows.reserve(m_rows.size() + 1);
    rows << headers(m_columns);
    for (int r = 0; r < m_rows.size(); ++r)
        rows << row(r);
    return replies::toCsv(rows, encoding);
}

} // namespace olt::replies
