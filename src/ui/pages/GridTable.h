#pragma once

#include "replies/GridColumns.h"
#include "ui/CsvTarget.h"

#include <QStringList>

#include <functional>

class QAction;
class QLabel;
class QMenu;
class QModelIndex;
class QTableView;
class QWidget;

namespace olt::base {
class IModalHold;
class IQuestions;
} // namespace olt::base
namespace olt::replies {
class GridModel;
}

namespace olt::ui {

// One result grid: its model, its view and the menu its right click opens.
class GridTable
{
public:
    // The view goes into the caller's layout; the menu, and the model unless
    // one is given, are owned by `owner`.
    GridTable(const QList<replies::GridColumn> &columns, const QString &name,
              const QString &menuTitle, const QString &menuName, QWidget &owner,
              replies::GridModel *model = nullptr);

    replies::GridModel &model() const { return *m_model; }
    QTableView &view() const { return *m_view; }
    QMenu &menu() const { return *m_menu; }
    // The line above the grid that says its listing was stopped part-way,
    // or how much of one has come while it arrives; the caller lays it out
    // with the view.
    QLabel &incompleteNote() const { return *m_incompleteNote; }

    // Whether the rows came from a whole listing; the note shows when not.
    void setListingComplete(bool complete);
    bool listingComplete() const { return m_listingComplete; }
    // The ONTs a listing for this grid has brought so far; below zero once
    // it no longer arrives (the note is then the listing's own).
    void setListingProgress(int onts);

    // The right-click rule: the menu that would open, or nullptr.
    QMenu *contextMenuFor(const QModelIndex &index) const;
    // The cells of the cursor row (empty when there is none).
    QStringList selectedRow() const;
    // Rewrites the header row and the column widths; the rows stay.
    void setHeaders();

    // "导出CSV…" at the end of the menu: pick a file, write the grid, tell the operator.
    QAction *addCsvExport(const QString &actionName, const QString &suggestedName,
                          const CsvTargetPicker &picker, base::IQuestions &questions,
                          base::IModalHold &hold);
    // Returns whether a file was written.
    bool exportCsv(const QString &suggestedName, const CsvTargetPicker &picker,
                   base::IQuestions &questions, base::IModalHold &hold);
    // "导出XLSX…" after "导出CSV…": the same rows, every cell a text cell.
    QAction *addXlsxExport(const QString &actionName, const QString &suggestedName,
                           const CsvTargetPicker &picker, base::IQuestions &questions,
                           base::IModalHold &hold);
    bool exportXlsx(const QString &suggestedName, const CsvTargetPicker &picker,
                    base::IQuestions &questions, base::IModalHold &hold);
    // Fits every column to its header and cells after each fill; the
    // operator can still drag them wider or narrower.
    void fitColumnsAfterFill();

private:
    QAction *addExportAction(const QString &actionName, const QString &text,
                             std::function<void()> run);
    bool exportFile(const QString &suggestedName, const CsvTargetPicker &picker,
                    std::optional<CsvTarget> (*dialog)(QWidget *, const QString &),
                    base::IQuestions &questions, base::IModalHold &hold,
                    const std::function<QByteArray(const CsvTarget &, QString &reason)> &contents);
    void fitColumns();

    const QList<replies::GridColumn> &m_columns;
    replies::GridModel *m_model;
    QTableView *m_view;
    QMenu *m_menu;
    QLabel *m_incompleteNote;
    bool m_listingComplete = true;
    bool m_showingProgress = false; // the note counts a listing as it arrives
};

} // namespace olt::ui
