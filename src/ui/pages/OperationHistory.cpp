/*
 * Shows the operator's command records as a filterable table, with a detail dialog and CSV/XLSX
 * export. OperationRecordModel puts the records read from the store ahead of this run's live
 * records and answers extra roles for verdict key, OLT and search text. RecordFilterProxy filters
 * the model by those roles. OperationHistory wires the day, verdict, OLT and text choices to
 * reloadEarlier() and the proxy. The detail dialog and both exports work on proxy rows, mapped
 * back to model rows.
 */
#include "ui/pages/OperationHistory.h"

#include "base/Clock.h"
#include "base/ModalHold.h"
#include "base/Questions.h"
#include "base/WholeFile.h"
#include "replies/CsvExport.h"
#include "replies/XlsxExport.h"
#include "store/RecordTable.h"
#include "store/Store.h"
#include "ui/Widgets.h"
#include "ui/pages/RecordFilterProxy.h"
#include "verdicts/OperationRecorder.h"

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QSpinBox>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace olt::ui {

namespace {

using verdicts::Outcome;

// Gives each verdict its colour; outcomes listed in the same case share one. Refused,
// UnknownCommand and LinkLost fall through to the colour after the switch, and so does any value
// the switch does not name.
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

// Picks the icon that goes with the colour. A record still running whose verdict is not yet past
// Accepted, in the enum's order, gets the reload icon, whatever its verdict.
QIcon iconOf(const verdicts::OperationRecord &r)
{
    QStyle *style = QApplication::style();
    if (!r.finished() && r.verdict <= Outcome::Accepted)
        return style->standardIcon(QStyle::SP_BrowserReload);
    // Reached only by finished records or those already past Accepted.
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
                                           std::function<QString()> currentOlt, QObject *parent)
    : QAbstractTableModel(parent)
    , m_recorder(recorder)
    , m_currentOlt(std::move(currentOlt))
{
    // A whole reset rather than a row insert: when the recorder drops its oldest record, every
    // later live row shifts up by one, so an insert signal would describe the wrong rows.
    connect(&recorder, &verdicts::OperationRecorder::recordAdded, this, [this](int row) {
        // The recorder has already appended (and may have dropped the oldest).
        beginResetModel();
        endResetModel();
        Q_UNUSED(row);
    });
    connect(&recorder, &verdicts::OperationRecorder::recordChanged, this, [this](int row) {
        // Recorder rows are counted from its own first record. For example, with 3 stored rows,
        // recorder row 2 is model row 5.
        const int shown = row + earlierCount();
        Q_EMIT dataChanged(index(shown, 0), index(shown, ColumnCount - 1));
    });
}

// Records and olts are matched by index, so they must be the same length. data() reads a missing
// OLT as empty through value().
void OperationRecordModel::setEarlier(QList<verdicts::OperationRecord> records, QStringList olts)
{
    beginResetModel();
    m_earlier = std::move(records);
    m_earlierOlts = std::move(olts);
    endResetModel();
}

// Stored rows come first, live ones after. For example, with 4 stored rows, row 4 is the
// recorder's record 0. A row outside 0..rowCount()-1 is not checked here.
const verdicts::OperationRecord &OperationRecordModel::record(int row) const
{
    return row < earlierCount() ? m_earlier.at(row) : m_recorder.records().at(row - earlierCount());
}

int OperationRecordModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : earlierCount() + int(m_recorder.records().size());
}

int OperationRecordModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QStringList OperationRecordModel::cells(int row) const
{
    const verdicts::OperationRecord &r = record(row);
    // The order follows the Column enum: time, verdict, caption, target.
    return {r.time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), r.verdictText(), r.caption,
            r.target};
}

QVariant OperationRecordModel::data(const QModelIndex &index, int role) const
{
    // Rejects rows past the end, since record() does not check them.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const verdicts::OperationRecord &r = record(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return cells(index.row()).value(index.column());
    case Qt::ToolTipRole:
        return r.script.trimmed();
    case Qt::ForegroundRole:
        // While a record is unfinished and its verdict has not passed Accepted, it is coloured as
        // Pending. Only the verdict column gets a colour.
        return index.column() == Verdict
                   ? QVariant(colourOf(r.finished() || r.verdict > Outcome::Accepted
                                           ? r.verdict
                                           : Outcome::Pending))
                   : QVariant();
    case Qt::DecorationRole:
        return index.column() == Verdict ? QVariant(iconOf(r)) : QVariant();
    case Qt::UserRole:
        // The raw enum value, unlike VerdictKeyRole, which gives the key of the verdict as shown.
        return int(r.verdict);
    case VerdictKeyRole:
        return verdicts::outcomeKey(
            r.finished() || r.verdict > Outcome::Accepted ? r.verdict : Outcome::Pending);
    case OltRole:
        // Stored rows carry their own OLT; live rows all take the current OLT name, or empty when
        // no callback was given.
        return index.row() < earlierCount() ? m_earlierOlts.value(index.row())
                                            : (m_currentOlt ? m_currentOlt() : QString());
    case SearchRole:
        // Joins every searchable field into one text, so a single string search covers caption,
        // target, verdict and script.
        return QStringList{r.caption, r.target, r.verdictText(), r.script}.join(u'\n');
    default:
        return {};
    }
}

QVariant OperationRecordModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // The order matches the Column enum. A section outside it gets an empty string from value().
    static const QStringList names{QStringLiteral("时间"), QStringLiteral("结果"),
                                   QStringLiteral("操作"), QStringLiteral("对象")};
    return names.value(section);
}

QStringList OperationRecordModel::csvHeader()
{
    return {QStringLiteral("时间"), QStringLiteral("操作"), QStringLiteral("对象"),
            QStringLiteral("结果"), QStringLiteral("命令")};
}

QStringList OperationRecordModel::csvRow(int row) const
{
    const verdicts::OperationRecord &r = record(row);
    // Matches csvHeader(), which differs from the shown order. CRLF in scripts becomes LF, so a
    // cell has one kind of line break.
    return {r.time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), r.caption, r.target,
            r.verdictText(),
            r.script.trimmed().replace(QStringLiteral("\r\n"), QStringLiteral("\n"))};
}

// m_currentOlt is declared before m_model, so it is already moved in when the model takes its
// copy; m_model must not be read from deps.currentOlt, which has been moved from.
OperationHistory::OperationHistory(Deps deps, QWidget *parent)
    : QWidget(parent)
    , m_recorder(deps.recorder)
    , m_questions(deps.questions)
    , m_hold(deps.hold)
    , m_pickCsvTarget(std::move(deps.pickCsvTarget))
    , m_runDialog(std::move(deps.runDialog))
    , m_store(deps.store)
    , m_clock(deps.clock)
    , m_currentOlt(std::move(deps.currentOlt))
    , m_model(new OperationRecordModel(deps.recorder, m_currentOlt, this))
    , m_proxy(new RecordFilterProxy(this))
    , m_days(new QSpinBox)
    , m_verdict(new QComboBox)
    , m_olt(new QComboBox)
    , m_text(new QLineEdit)
    , m_view(new QTableView)
    , m_menu(new QMenu(this))
{
    setObjectName(QStringLiteral("operationHistory"));
    m_view->setObjectName(QStringLiteral("operationHistoryView"));
    m_proxy->setSourceModel(m_model);
    m_view->setModel(m_proxy);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->verticalHeader()->hide();
    m_view->horizontalHeader()->setStretchLastSection(true);
    m_view->setColumnWidth(OperationRecordModel::Time, 140);
    m_view->setColumnWidth(OperationRecordModel::Verdict, 150);
    m_view->setColumnWidth(OperationRecordModel::Caption, 220);
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);

    // The stored records of the last days (1 is today's), and the filter.
    m_days->setObjectName(QStringLiteral("operationHistoryDays"));
    // 0 shows "仅本次" and makes reloadEarlier() read nothing from the store, leaving only this run's
    // records.
    m_days->setRange(0, 3650);
    m_days->setValue(1);
    m_days->setPrefix(QStringLiteral("近 "));
    m_days->setSuffix(QStringLiteral(" 天"));
    m_days->setSpecialValueText(QStringLiteral("仅本次"));
    m_days->setToolTip(QStringLiteral("显示数据库中最近几天的记录（1 为今天）"));
    m_verdict->setObjectName(QStringLiteral("operationHistoryVerdict"));
    // The item data is a verdict group name, which store::verdictKeysFor turns into the keys the
    // proxy matches; the empty data means no verdict filter.
    m_verdict->addItem(QStringLiteral("全部结果"), QString());
    m_verdict->addItem(QStringLiteral("已执行"), QStringLiteral("accepted"));
    m_verdict->addItem(QStringLiteral("拒绝/错误"), QStringLiteral("refused"));
    m_verdict->addItem(QStringLiteral("结果不明"), QStringLiteral("unknown"));
    m_verdict->addItem(QStringLiteral("未发送"), QStringLiteral("not-sent"));
    m_olt->setObjectName(QStringLiteral("operationHistoryOlt"));
    // The first OLT item, with empty data, is the "all" entry; reloadEarlier() keeps it and
    // rebuilds the rest.
    m_olt->addItem(QStringLiteral("全部OLT"), QString());
    // A narrow dock still shows the list: the choices give way first, whatever
    // the width of the font's Chinese.
    for (QComboBox *box : {m_verdict, m_olt}) {
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(4);
    }
    for (QWidget *choice : std::initializer_list<QWidget *>{m_days, m_verdict, m_olt, m_text})
        choice->setMinimumWidth(48);
    m_text->setObjectName(QStringLiteral("operationHistoryText"));
    m_text->setPlaceholderText(QStringLiteral("筛选：操作、对象、结果或命令"));
    connect(m_days, &QSpinBox::valueChanged, this, [this] { reloadEarlier(); });
    connect(m_verdict, &QComboBox::currentIndexChanged, this, [this] {
        m_proxy->setVerdicts(store::verdictKeysFor(m_verdict->currentData().toString()));
    });
    connect(m_olt, &QComboBox::currentIndexChanged, this,
            [this] { m_proxy->setOlt(m_olt->currentData().toString()); });
    connect(m_text, &QLineEdit::textChanged, m_proxy, &RecordFilterProxy::setText);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *choices = new QHBoxLayout;
    choices->addWidget(m_days);
    choices->addWidget(m_verdict, 1);
    layout->addLayout(choices);
    auto *search = new QHBoxLayout;
    search->addWidget(m_olt);
    search->addWidget(m_text, 1);
    layout->addLayout(search);
    layout->addWidget(m_view);
    // Without an enabled store there is nothing to count days back in or to tell OLTs apart, so
    // both choices are hidden.
    const bool stored = m_store && m_store->enabled();
    m_days->setVisible(stored);
    m_olt->setVisible(stored);

    m_menu->setObjectName(QStringLiteral("operationHistoryMenu"));
    QAction *csv = m_menu->addAction(QStringLiteral("导出CSV…"));
    csv->setObjectName(QStringLiteral("operationHistoryCsv"));
    connect(csv, &QAction::triggered, this, [this] { exportCsv(); });
    if (replies::xlsxAvailable()) {
        QAction *xlsx = m_menu->addAction(QStringLiteral("导出XLSX…"));
        xlsx->setObjectName(QStringLiteral("operationHistoryXlsx"));
        connect(xlsx, &QAction::triggered, this, [this] { exportXlsx(); });
    }
    if (stored) {
        QAction *reload = m_menu->addAction(QStringLiteral("刷新"));
        reload->setObjectName(QStringLiteral("operationHistoryReload"));
        connect(reload, &QAction::triggered, this, [this] { reloadEarlier(); });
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
    connect(m_proxy, &QAbstractItemModel::modelReset, m_view, &QTableView::scrollToBottom);
    // Fills the stored rows and the OLT list once at start; it returns at once when no store is
    // enabled.
    reloadEarlier();
}

void OperationHistory::reloadEarlier()
{
    if (!m_store || !m_store->enabled())
        return;
    QList<verdicts::OperationRecord> records;
    QStringList olts;
    // With 0 days, records and olts stay empty, so stored rows are cleared and the OLT list keeps
    // only the current OLT.
    if (m_days->value() > 0) {
        store::RecordFilter filter;
        const QDate today = m_clock ? m_clock->now().date() : QDate::currentDate();
        // Counts back from midnight today. 1 day gives today 00:00; 3 days gives 00:00 two days
        // before today.
        filter.since = QDateTime(today.addDays(1 - m_days->value()), QTime(0, 0));
        // This run's own records are shown live; the stored copies are left out.
        QSet<QString> live;
        for (const verdicts::OperationRecord &r : m_recorder.records())
            live.insert(store::StoredRecord::timeText(r.time) + r.script);
        for (const store::StoredRecord &stored : m_store->read(filter)) {
            if (live.contains(store::StoredRecord::timeText(stored.sentAt) + stored.script))
                continue;
            records.append(stored.toOperation());
            olts.append(stored.olt);
        }
    }
    // The OLT list offers both the stored records' OLTs and the current one, since live rows
    // report the current OLT.
    QStringList names = olts;
    if (m_currentOlt)
        names.append(m_currentOlt());
    m_model->setEarlier(std::move(records), std::move(olts));
    const QString chosen = m_olt->currentData().toString();
    names.removeDuplicates();
    names.removeAll(QString());
    names.sort();
    // Blocks currentIndexChanged while the items are rebuilt; the proxy is updated once at the end
    // instead.
    const QSignalBlocker block(m_olt);
    while (m_olt->count() > 1)
        m_olt->removeItem(1);
    for (const QString &name : names)
        m_olt->addItem(name, name);
    // findData gives -1 when the earlier choice is gone, so the box falls back to the "all" entry.
    m_olt->setCurrentIndex(std::max(0, m_olt->findData(chosen)));
    m_proxy->setOlt(m_olt->currentData().toString());
}

QSize OperationHistory::sizeHint() const
{
    // Width is time plus verdict column plus both frame edges plus a vertical scroll bar. With 140
    // and 150 columns, that is 290 plus frames and bar, so caption and target may be cut off in a
    // narrow dock.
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
    // The note line appears only when the record has one.
    if (!r.note().isEmpty())
        text += r.note() + u'\n';
    text += QStringLiteral("\n脚本：\n") +
            QString(r.script).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text += QStringLiteral("\n回显：\n");
    // Each sent line shows its outcome and any reason in brackets, followed by the reply excerpt
    // kept for it.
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
    // Rows are proxy rows, as double-click and the current index give them; they are mapped back
    // to the model before reading.
    if (row < 0 || row >= m_proxy->rowCount())
        return;
    const verdicts::OperationRecord record =
        m_model->record(m_proxy->mapToSource(m_proxy->index(row, 0)).row());
    QDialog dialog(window());
    dialog.setObjectName(QStringLiteral("operationDetail"));
    dialog.setWindowTitle(QStringLiteral("操作详细"));
    auto *layout = new QVBoxLayout(&dialog);
    auto *text = new QPlainTextEdit;
    text->setObjectName(QStringLiteral("operationDetailText"));
    text->setReadOnly(true);
    showAsCliText(*text);
    text->setPlainText(detailText(record));
    layout->addWidget(text);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("关闭"));
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.resize(720, 480);
    // The injected runner replaces exec(), so the dialog can be driven without a blocking loop.
    if (m_runDialog)
        m_runDialog(dialog);
    else
        dialog.exec();
}

QList<QStringList> OperationHistory::shownCsvRows() const
{
    // Only rows passing the current filters are exported, in the proxy's order, with the header
    // row first.
    QList<QStringList> rows{OperationRecordModel::csvHeader()};
    for (int row = 0; row < m_proxy->rowCount(); ++row)
        rows.append(m_model->csvRow(m_proxy->mapToSource(m_proxy->index(row, 0)).row()));
    return rows;
}

bool OperationHistory::exportCsv()
{
    return exportFile(QStringLiteral("操作记录.csv"), pickCsvTargetByDialog,
                      [this](const CsvTarget &target, QString &) {
                          return replies::toCsv(shownCsvRows(), target.encoding);
                      });
}

bool OperationHistory::exportXlsx()
{
    return exportFile(QStringLiteral("操作记录.xlsx"), pickXlsxTargetByDialog,
                      [this](const CsvTarget &, QString &reason) {
                          // Five column widths, one for each column of csvHeader().
                          return replies::toXlsx(shownCsvRows(), {140, 220, 110, 90, 400}, &reason);
                      });
}

bool OperationHistory::exportFile(
    const QString &name, std::optional<CsvTarget> (*dialog)(QWidget *, const QString &),
    const std::function<QByteArray(const CsvTarget &, QString &reason)> &contents)
{
    std::optional<CsvTarget> target;
    {
        // The hold guard covers only the choice of a file; it is released before the contents are
        // built and written.
        const base::EventHold::Guard hold(m_hold.eventHold());
        target = m_pickCsvTarget ? m_pickCsvTarget(window(), name) : dialog(window(), name);
    }
    // A cancelled picker or an empty path ends quietly, with no message.
    if (!target || target->path.isEmpty())
        return false;
    QString reason;
    const QByteArray bytes = contents(*target, reason);
    // A reason set while the contents are built counts as a failure even though bytes came back;
    // writeWholeFile sets the reason on its own failure.
    if (!reason.isEmpty() || !base::writeWholeFile(target->path, bytes, &reason)) {
        m_questions.error(QStringLiteral("导出失败：") + reason);
        return false;
    }
    m_questions.information(
        QStringLiteral("已导出 %1 行到 %2").arg(m_proxy->rowCount()).arg(target->path));
    return true;
}

} // namespace olt::ui
