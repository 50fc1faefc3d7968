/*
 * Wraps a grid model in a read-only, single-row-selection table view with a context menu and a
 * note about incomplete listings, and exports the model's rows as CSV or XLSX. Each export menu
 * item funnels into exportFile, which picks a target while events are held, asks for the bytes,
 * writes the whole file and reports through the questions interface. The note doubles as a grey
 * progress line while rows arrive and shows red once setListingComplete(false) is called.
 */
#include "ui/pages/GridTable.h"

#include "base/ModalHold.h"
#include "base/Questions.h"
#include "base/WholeFile.h"
#include "replies/GridModel.h"
#include "replies/XlsxExport.h"
#include "ui/ExportFolder.h"
#include "ui/Widgets.h"

#include <QFileDialog>

#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QStyle>
#include <QTableView>

#include <algorithm>

namespace olt::ui {

namespace {
const QString kGbkFilter = QStringLiteral("CSV 文件，GBK (*.csv)");
const QString kUtf8Filter = QStringLiteral("CSV 文件，UTF-8 (*.csv)");
const QString kXlsxFilter = QStringLiteral("Excel 工作簿 (*.xlsx)");
const QString kIncompleteNote = QStringLiteral("列表不完整：查询已被中断，只显示中断前收到的行");
const QString kIncompleteExport = QStringLiteral("（列表不完整：查询已被中断）");
} // namespace

// The dialog writes the chosen filter back into filter; only an exact match with the UTF-8 entry
// selects UTF-8 with BOM, so anything else falls back to GBK. A cancelled dialog returns an empty
// path and so no target.
std::optional<CsvTarget> pickCsvTargetByDialog(QWidget *parent, const QString &suggestedName)
{
    QString filter = kGbkFilter;
    const QString path = QFileDialog::getSaveFileName(
        parent, QStringLiteral("导出CSV"), ExportFolder::startPath(suggestedName),
        kGbkFilter + QStringLiteral(";;") + kUtf8Filter, &filter);
    if (path.isEmpty())
        return std::nullopt;
    // remember is called only once a path came back.
    ExportFolder::remember(path);
    return CsvTarget{path, filter == kUtf8Filter ? replies::CsvEncoding::Utf8Bom
                                                 : replies::CsvEncoding::Gbk};
}

std::optional<CsvTarget> pickXlsxTargetByDialog(QWidget *parent, const QString &suggestedName)
{
    const QString path = QFileDialog::getSaveFileName(
        parent, QStringLiteral("导出XLSX"), ExportFolder::startPath(suggestedName), kXlsxFilter);
    if (path.isEmpty())
        return std::nullopt;
    ExportFolder::remember(path);
    // The encoding is unused here, because exportXlsx's contents ignore the target's encoding.
    return CsvTarget{path, replies::CsvEncoding::Utf8};
}

GridTable::GridTable(const QList<replies::GridColumn> &columns, const QString &name,
                     const QString &menuTitle, const QString &menuName, QWidget &owner,
                     replies::GridModel *model)
    : m_columns(columns)
    , m_model(model ? model : new replies::GridModel(columns, &owner))
    , m_view(new QTableView)
    , m_menu(new QMenu(menuTitle, &owner))
    , m_incompleteNote(new QLabel(kIncompleteNote))
{
    m_incompleteNote->setObjectName(name + QStringLiteral("Incomplete"));
    m_incompleteNote->setStyleSheet(QStringLiteral("color: #b00000;"));
    m_incompleteNote->hide();
    m_model->setObjectName(name + QStringLiteral("Model"));
    m_view->setObjectName(name);
    m_view->setModel(m_model);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->verticalHeader()->setDefaultSectionSize(22);
    // The grids carry no row numbers of their own (the auto-found list has its
    // own running-number column), and a 32,768-row header costs on every fill.
    m_view->verticalHeader()->hide();
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    m_menu->setObjectName(menuName);
    // A right click first makes the clicked row current; on empty space the menu follows the row
    // that is already current, if any.
    QObject::connect(m_view, &QTableView::customContextMenuRequested, m_view,
                     [this](const QPoint &pos) {
                         const QModelIndex index = m_view->indexAt(pos);
                         if (index.isValid())
                             m_view->setCurrentIndex(index);
                         if (QMenu *menu = contextMenuFor(m_view->currentIndex()))
                             menu->popup(m_view->viewport()->mapToGlobal(pos + QPoint(3, 3)));
                     });
}

QMenu *GridTable::contextMenuFor(const QModelIndex &index) const
{
    // No menu when no row is current or its first cell is empty.
    if (!index.isValid() || m_model->cell(index.row(), 0).isEmpty())
        return nullptr;
    return m_menu;
}

QStringList GridTable::selectedRow() const
{
    const QModelIndex current = m_view->currentIndex();
    return current.isValid() ? m_model->row(current.row()) : QStringList();
}

void GridTable::setListingComplete(bool complete)
{
    m_listingComplete = complete;
    // Leaves progress mode, so the next setListingProgress call restores the grey style and shows
    // the note again.
    m_showingProgress = false;
    m_incompleteNote->setText(kIncompleteNote);
    m_incompleteNote->setStyleSheet(QStringLiteral("color: #b00000;"));
    m_incompleteNote->setVisible(!complete);
}

void GridTable::setListingProgress(int onts)
{
    if (onts < 0) {
        // A negative count ends the progress display by reapplying the last complete flag: the
        // note hides if the listing was complete, or turns back to the red text.
        setListingComplete(m_listingComplete);
        return;
    }
    m_incompleteNote->setText(QStringLiteral("正在接收…已收到 %1 个ONT").arg(onts));
    // Style and visibility are set once per progress run; later counts only change the text.
    if (!m_showingProgress) {
        m_showingProgress = true;
        m_incompleteNote->setStyleSheet(QStringLiteral("color: #606060;"));
        m_incompleteNote->show();
    }
}

void GridTable::fitColumnsAfterFill()
{
    // Refits after a full refill and after rows are appended; each call adds another pair of
    // connections.
    QObject::connect(m_model, &QAbstractItemModel::modelReset, m_view, [this] { fitColumns(); });
    QObject::connect(m_model, &QAbstractItemModel::rowsInserted, m_view, [this] { fitColumns(); });
}

void GridTable::fitColumns()
{
    // The header's own size hint is the fixed start-up width, so the header
    // text is measured here: an empty column shrinks to its caption.
    const QHeaderView &header = *m_view->horizontalHeader();
    const QAbstractItemView &cells = *m_view;
    const int margin = 2 * header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    for (int c = 0; c < m_model->columnCount(); ++c) {
        const QString caption = m_model->headerData(c, Qt::Horizontal).toString();
        // Caption width plus both header margins plus 8: an 80-pixel caption with a 3-pixel margin
        // gives 94, kept unless the cells need more.
        const int captionWidth = header.fontMetrics().horizontalAdvance(caption) + margin + 8;
        m_view->setColumnWidth(c, std::max(captionWidth, cells.sizeHintForColumn(c)));
    }
}

void GridTable::setHeaders()
{
    // Restores the model's columns and the fixed start-up widths, undoing any fitColumns.
    m_model->setColumns(m_columns);
    for (int i = 0; i < m_columns.size(); ++i)
        m_view->setColumnWidth(i, m_columns.at(i).width);
}

QAction *GridTable::addExportAction(const QString &actionName, const QString &text,
                                    std::function<void()> run)
{
    // The action is parented to the menu's parent, the owner widget; the view is the connection's
    // context, so the handler goes when the view is destroyed.
    QAction *action = menuAction(m_menu->parent(), actionName, text, true);
    m_menu->addAction(action);
    QObject::connect(action, &QAction::triggered, m_view, std::move(run));
    return action;
}

QAction *GridTable::addCsvExport(const QString &actionName, const QString &suggestedName,
                                 const CsvTargetPicker &picker, base::IQuestions &questions,
                                 base::IModalHold &hold)
{
    // The separator is added only before the CSV item, so a CSV item followed by an XLSX item form
    // one group.
    m_menu->addSeparator();
    return addExportAction(actionName, QStringLiteral("导出CSV…"),
                           [this, suggestedName, &picker, &questions, &hold] {
                               exportCsv(suggestedName, picker, questions, hold);
                           });
}

QAction *GridTable::addXlsxExport(const QString &actionName, const QString &suggestedName,
                                  const CsvTargetPicker &picker, base::IQuestions &questions,
                                  base::IModalHold &hold)
{
    return addExportAction(actionName, QStringLiteral("导出XLSX…"),
                           [this, suggestedName, &picker, &questions, &hold] {
                               exportXlsx(suggestedName, picker, questions, hold);
                           });
}

bool GridTable::exportCsv(const QString &suggestedName, const CsvTargetPicker &picker,
                          base::IQuestions &questions, base::IModalHold &hold)
{
    return exportFile(
        suggestedName, picker, pickCsvTargetByDialog, questions, hold,
        [this](const CsvTarget &target, QString &) { return m_model->toCsv(target.encoding); });
}

bool GridTable::exportXlsx(const QString &suggestedName, const CsvTargetPicker &picker,
                           base::IQuestions &questions, base::IModalHold &hold)
{
    return exportFile(
        suggestedName, picker, pickXlsxTargetByDialog, questions, hold,
        [this](const CsvTarget &, QString &reason) { return m_model->toXlsx(&reason); });
}

bool GridTable::exportFile(
    const QString &suggestedName, const CsvTargetPicker &picker,
    std::optional<CsvTarget> (*dialog)(QWidget *, const QString &), base::IQuestions &questions,
    base::IModalHold &hold,
    const std::function<QByteArray(const CsvTarget &, QString &reason)> &contents)
{
    std::optional<CsvTarget> target;
    {
        // The file dialog is modal: events wait behind it as behind a message box.
        const base::EventHold::Guard guard(hold.eventHold());
        // A non-empty picker replaces the file dialog. The guard's scope ends right after the
        // choice, so events are released before the file is built and written.
        target = picker ? picker(m_view->window(), suggestedName)
                        : dialog(m_view->window(), suggestedName);
    }
    // Cancelling, or a picker returning an empty path, ends the export with false and no message.
    if (!target || target->path.isEmpty())
        return false;
    // A failed write leaves any earlier file as it was.
    QString reason;
    const QByteArray bytes = contents(*target, reason);
    // A reason from the contents step skips the write; writeWholeFile fills reason when it fails,
    // and either way a single error message is shown.
    if (!reason.isEmpty() || !base::writeWholeFile(target->path, bytes, &reason)) {
        questions.error(QStringLiteral("导出失败：") + reason);
        return false;
    }
    // Counts every row in the model, including those of an interrupted listing, whose incomplete
    // mark is then appended.
    questions.information(
        QStringLiteral("已导出 %1 行到 %2").arg(m_model->rowCount()).arg(target->path) +
        (m_listingComplete ? QString() : kIncompleteExport));
    return true;
}

} // namespace olt::ui
