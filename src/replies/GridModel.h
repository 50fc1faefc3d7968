#pragma once

#include "replies/CsvExport.h"
#include "replies/GridColumns.h"
#include "replies/OntRowTable.h"
#include "replies/Rows.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

#include <variant>

namespace olt::replies {

// A list grid's contents: fixed columns, rows of text cells. Rows are set or
// appended as a whole list, so tens of thousands arrive in one reset. Parsed
// rows are kept as the parser made them (the list is shared, not copied);
// other cells in one flat row-major list.
class GridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit GridModel(QList<GridColumn> columns, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    const QList<GridColumn> &columns() const { return m_columns; }
    void setColumns(const QList<GridColumn> &columns);
    // Empties the grid down to its header.
    void clear();
    void setRows(const QList<QStringList> &rows);
    void appendRows(const QList<QStringList> &rows);
    // Row-major cells, columnCount() per row; a short tail is padded.
    void setCells(QList<QString> cells);
    void appendCells(const QList<QString> &cells);
    // Parsed rows, kept as they are.
    void setParsedRows(const OntRowTable &rows);
    void setParsedRows(const QList<AutoFoundRow> &rows);
    void appendParsedRows(const QList<OntVersionRow> &rows);
    // The cells of a data row (0-based); empty cells beyond the row's end.
    QStringList row(int row) const;
    QString cell(int row, int column) const;

    // Header row first.
    QByteArray toCsv(CsvEncoding encoding) const;
    // Header row first, every cell a text cell; empty on failure (see toXlsx()).
    QByteArray toXlsx(QString *reason = nullptr) const;

    // Rows whose cell in `column` is `text` answer Qt::ForegroundRole with
    // `foreground` (a colour, which this layer only carries).
    void setRowForeground(int column, const QString &text, const QVariant &foreground);

private:
    QList<QStringList> rowsWithHeader() const;
    QList<QString> flatten(const QList<QStringList> &rows) const;
    void padLastRow(QList<QString> &cells) const;
    int stride() const { return int(m_columns.size()); }

    QList<GridColumn> m_columns;
    using Store =
        std::variant<QList<QString>, OntRowTable, QList<AutoFoundRow>, QList<OntVersionRow>>;
    QList<QString> flatCellsOfStore() const;
    void setStore(Store store);

    Store m_store;
    int m_foregroundColumn = -1;
    QString m_foregroundText;
    QVariant m_foreground;
};

} // namespace olt::replies
