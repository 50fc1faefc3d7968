#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

namespace olt::ui {

// One of the three ONT grids: header titles and widths, rows of cell texts.
// Filling replaces the rows in one reset, so tens of thousands appear at once.
class GridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    struct Column
    {
        QString title;
        int width = 100;
    };

    explicit GridModel(QObject *parent = nullptr);

    void setColumns(const QList<Column> &columns);
    const QList<Column> &columns() const { return m_columns; }

    // Empties the grid down to its header.
    void clearRows();
    void setRows(QList<QStringList> rows);
    void appendRows(const QList<QStringList> &rows);
    QStringList row(int index) const;
    QString cell(int row, int column) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QList<Column> m_columns;
    QList<QStringList> m_rows;
};

} // namespace olt::ui
