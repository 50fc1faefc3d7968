#include "ui/pages/OperationHistory.h"

#include "base/ModalHold.h"
#include "base/Questions.h"
#include "base/WholeFile.h"
#include "replies/CsvExport.h"
#include "replies/XlsxExport.h"
#include "ui/Widgets.h"
#include "verdicts/OperationRecorder.h"

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace olt::ui {

namespace {

using verdicts::Outcome;

QColor colourOf(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Accepted:
        return QColor(0x1b, 0x7a, 0x2e);
    case Outcome::Pending:
        return QColor(0x60, 0x60, 0x60);
    case Outcome::Unanswered:
    case Outcome::NoAnswer:
        return QColor(0xb3, 0x6b, 0x00);
    case Outcome::NotSent:
        return QColor(0x7b, 0x1f, 0xa2);
    case Outcome::Refused:
    case Outcome::UnknownCommand:
    case Outcome::LinkLost:
        break;
    }
    return QColor(0xc0, 0x1c, 0x1c);
}

QIcon iconOf(const verdicts::OperationRecord &r)
{
    QStyle *style = QApplication::style();
    if (!r.finished() && r.verdict <= Outcome::Accepted)
        return style->standardIcon(QStyle::SP_BrowserReload);
    switch (r.verdict) {
    case Outcome::Pending:
        return style->standardIcon(QStyle::SP_BrowserReload);
    case Outcome::Accepted:
        return style->standardIcon(QStyle::SP_DialogApplyButton);
    case Outcome::Unanswered:
    case Outcome::NoAnswer:
        return style->standardIcon(QStyle::SP_MessageBoxWarning);
    case Outcome::NotSent:
        return style->standardIcon(QStyle::SP_DialogCancelButton);
    case Outcome::Refused:
    case Outcome::UnknownCommand:
    case Outcome::LinkLost:
        break;
    }
    return style->standardIcon(QStyle::SP_MessageBoxCritical);
}

} // namespace

OperationRecordModel::OperationRecordModel(const verdicts::OperationRecorder &recorder,
                                           QObject *parent)
    : QAbstractTableModel(parent)
    , m_recorder(recorder)
{
    connect(&recorder, &verdicts::OperationRecorder::recordAdded, this, [this](int row) {
        // The recorder has already appended (and may have dropped the oldest).
        beginResetModel();
        endResetModel();
        Q_UNUSED(row);
    });
    connect(&recorder, &verdicts::OperationRecorder::recordChanged, this,
            [this](int row) { Q_EMIT dataChanged(index(row, 0), index(row, ColumnCount - 1)); });
}

int OperationRecordModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_recorder.records().size());
}

int OperationRecordModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QStringList OperationRecordModel::cells(int row) const
{
    const verdicts::OperationRecord &r = m_recorder.records().at(row);
    return {r.time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), r.verdictText(), r.caption,
            r.target};
}

QVariant OperationRecordModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const verdicts::OperationRecord &r = m_recorder.records().at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return cells(index.row()).value(index.column());
    case Qt::ToolTipRole:
        return r.script.trimmed();
    case Qt::ForegroundRole:
        return index.column() == Verdict
                   ? QVariant(colourOf(r.finished() || r.verdict > Outcome::Accepted
                                           ? r.verdict
                                           : Outcome::Pending))
                   : QVariant();
    case Qt::DecorationRole:
        return index.column() == Verdict ? QVariant(iconOf(r)) : QVariant();
    case Qt::UserRole:
        return int(r.verdict);
    default:
        return {};
    }
}

QVariant OperationRecordModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const QStringList names{QStringLiteral("时间"), QStringLiteral("结果"),
                                   QStringLiteral("操作"), QStringLiteral("对象")};
    return names.value(section);
}

QList<QStringList> OperationRecordModel::csvRows() const
{
    QList<QStringList> rows{{QStringLiteral("时间"), QStringLiteral("操作"), QStringLiteral("对象"),
                             QStringLiteral("结果"), QStringLiteral("命令")}};
    for (const verdicts::OperationRecord &r : m_recorder.records())
        rows.append({r.time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), r.caption, r.target,
                     r.verdictText(),
                     r.script.trimmed().replace(QStringLiteral("\r\n"), QStringLiteral("\n"))});
    return rows;
}

OperationHistory::OperationHistory(Deps deps, QWidget *parent)
    : QWidget(parent)
    , m_recorder(deps.recorder)
    , m_questions(deps.questions)
    , m_hold(deps.hold)
    , m_pickCsvTarget(std::move(deps.pickCsvTarget))
    , m_runDialog(std::move(deps.runDialog))
    , m_model(new OperationRecordModel(deps.recorder, this))
    , m_view(new QTableView)
    , m_menu(new QMenu(this))
{
    setObjectName(QStringLiteral("operationHistory"));
    m_view->setObjectName(QStringLiteral("operationHistoryView"));
    m_view->setModel(m_model);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->verticalHeader()->hide();
    m_view->horizontalHeader()->setStretchLastSection(true);
    m_view->setColumnWidth(OperationRecordModel::Time, 140);
    m_view->setColumnWidth(OperationRecordModel::Verdict, 150);
    m_view->setColumnWidth(OperationRecordModel::Caption, 220);
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);

    m_menu->setObjectName(QStringLiteral("operationHistoryMenu"));
    QAction *csv = m_menu->addAction(QStringLiteral("导出CSV…"));
    csv->setObjectName(QStringLiteral("operationHistoryCsv"));
    connect(csv, &QAction::triggered, this, [this] { exportCsv(); });
    if (replies::xlsxAvailable()) {
        QAction *xlsx = m_menu->addAction(QStringLiteral("导出XLSX…"));
        xlsx->setObjectName(QStringLiteral("operationHistoryXlsx"));
        connect(xlsx, &QAction::triggered, this, [this] { exportXlsx(); });
    }
    QAction *detail = m_menu->addAction(QStringLiteral("详细…"));
    detail->setObjectName(QStringLiteral("operationHistoryDetail"));
    connect(detail, &QAction::triggered, this, [this] {
        if (m_view->currentIndex().isValid())
            openDetail(m_view->currentIndex().row());
    });
    connect(m_view, &QTableView::customContextMenuRequested, this,
            [this](const QPoint &at) { m_menu->popup(m_view->viewport()->mapToGlobal(at)); });
    connect(m_view, &QTableView::doubleClicked, this,
            [this](const QModelIndex &index) { openDetail(index.row()); });
    // The newest row stays in sight.
    connect(m_model, &QAbstractItemModel::modelReset, m_view, &QTableView::scrollToBottom);
}

QSize OperationHistory::sizeHint() const
{
    const int columns = m_view->columnWidth(OperationRecordModel::Time) +
                        m_view->columnWidth(OperationRecordModel::Verdict);
    const int frame = 2 * m_view->frameWidth();
    const int scrollBar = m_view->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    return {columns + frame + scrollBar, QWidget::sizeHint().height()};
}

QString OperationHistory::detailText(const verdicts::OperationRecord &r)
{
    QString text = QStringLiteral("时间：") +
                   r.time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
                   QStringLiteral("\n操作：") + r.caption + QStringLiteral("\n对象：") + r.target +
                   QStringLiteral("\n结果：") + r.verdictText() + u'\n';
    if (!r.note().isEmpty())
        text += r.note() + u'\n';
    text += QStringLiteral("\n脚本：\n") +
            QString(r.script).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text += QStringLiteral("\n回显：\n");
    for (const verdicts::LineVerdict &line : r.lines) {
        text += QStringLiteral("> ") + line.command + QStringLiteral("    [") +
                verdicts::outcomeText(line.outcome) +
                (line.reason.isEmpty() ? QString() : QStringLiteral(": ") + line.reason) +
                QStringLiteral("]\n");
        for (const QString &excerpt : line.excerpt)
            text += excerpt + u'\n';
    }
    return text;
}

void OperationHistory::openDetail(int row)
{
    if (row < 0 || row >= m_recorder.records().size())
        return;
    QDialog dialog(window());
    dialog.setObjectName(QStringLiteral("operationDetail"));
    dialog.setWindowTitle(QStringLiteral("操作详细"));
    auto *layout = new QVBoxLayout(&dialog);
    auto *text = new QPlainTextEdit;
    text->setObjectName(QStringLiteral("operationDetailText"));
    text->setReadOnly(true);
    showAsCliText(*text);
    text->setPlainText(detailText(m_recorder.records().at(row)));
    layout->addWidget(text);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("关闭"));
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.resize(720, 480);
    if (m_runDialog)
        m_runDialog(dialog);
    else
        dialog.exec();
}

bool OperationHistory::exportCsv()
{
    return exportFile(QStringLiteral("操作记录.csv"), pickCsvTargetByDialog,
                      [this](const CsvTarget &target, QString &) {
                          return replies::toCsv(m_model->csvRows(), target.encoding);
                      });
}

bool OperationHistory::exportXlsx()
{
    return exportFile(
        QStringLiteral("操作记录.xlsx"), pickXlsxTargetByDialog,
        [this](const CsvTarget &, QString &reason) {
            return replies::toXlsx(m_model->csvRows(), {140, 220, 110, 90, 400}, &reason);
        });
}

bool OperationHistory::exportFile(
    const QString &name, std::optional<CsvTarget> (*dialog)(QWidget *, const QString &),
    const std::function<QByteArray(const CsvTarget &, QString &reason)> &contents)
{
    std::optional<CsvTarget> target;
    {
        const base::EventHold::Guard hold(m_hold.eventHold());
        target = m_pickCsvTarget ? m_pickCsvTarget(window(), name) : dialog(window(), name);
    }
    if (!target || target->path.isEmpty())
        return false;
    QString reason;
    const QByteArray bytes = contents(*target, reason);
    if (!reason.isEmpty() || !base::writeWholeFile(target->path, bytes, &reason)) {
        m_questions.error(QStringLiteral("导出失败：") + reason);
        return false;
    }
    m_questions.information(
        QStringLiteral("已导出 %1 行到 %2").arg(m_model->rowCount()).arg(target->path));
    return true;
}

} // namespace olt::ui
