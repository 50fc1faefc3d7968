/*
 * Shows optical power readings as a grid with a state column, a bar chart per ONT and a trend
 * chart for the selected ONT. Buttons send read scripts through the channel; the session later
 * emits opticalRowsChanged, and showRows() then runs refresh(), which rebuilds grid and bars from
 * the session's rows and current thresholds. Grid rows and session rows share their order, so one
 * row index serves the grid, the bars and the trend. The watch bar turns periodic polling and
 * alarms on and off, and threshold edits are saved and reapplied through refresh().
 */
#include "ui/pages/OpticalTab.h"

#include "base/SettingKeys.h"
#include "base/SettingsSave.h"
#include "maintenance/OpticalQueries.h"
#include "replies/GridModel.h"
#include "replies/XlsxExport.h"
#include "ui/Availability.h"
#include "ui/OpticalChart.h"
#include "ui/Widgets.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace olt::ui {

namespace {

namespace keys = base::keys;
using replies::OpticalState;

// The index of the state text that refresh() appends after the row's own cells; the state delegate
// is installed on this column.
constexpr int kStateColumn = 9;
// How far back the trend reaches into the store.
constexpr int kStoredTrendDays = 7;

// Maps shown state text back to its state. Text that matches none of the four, including the
// no-reading text, gives NoReading.
OpticalState stateOfText(const QString &text)
{
    for (OpticalState s :
         {OpticalState::TooLow, OpticalState::TooHigh, OpticalState::Low, OpticalState::Normal}) {
        if (replies::opticalStateText(s) == text)
            return s;
    }
    return OpticalState::NoReading;
}

// Paints the state cell in its state's colour.
class StateDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const QString text = index.data().toString();
        // An empty cell keeps the default look.
        if (text.isEmpty())
            return;
        const OpticalState state = stateOfText(text);
        // Normal keeps the default look; every other state, NoReading included, gets its chart
        // colour with white text.
        if (state == OpticalState::Normal)
            return;
        option->backgroundBrush = OpticalChart::stateColour(state);
        option->palette.setColor(QPalette::Text, Qt::white);
    }
};

struct ThresholdField
{
    const char *name;
    const char *caption;
    const base::SettingKey &key;
};
// Each entry gives the edit's object name, its label and the setting it reads and writes. The
// captions are UTF-8 and the names Latin-1, matching how buildThresholdBar converts them.
const ThresholdField kThresholds[] = {
    {"opticalOntRxLowAlarm", "ONT接收 过低<", keys::kOpticalOntRxLowAlarm},
    {"opticalOntRxLowWarning", "偏低<", keys::kOpticalOntRxLowWarning},
    {"opticalOntRxHighAlarm", "过高>", keys::kOpticalOntRxHighAlarm},
    {"opticalOltRxLowAlarm", "OLT接收 过低<", keys::kOpticalOltRxLowAlarm},
    {"opticalOltRxLowWarning", "偏低<", keys::kOpticalOltRxLowWarning},
    {"opticalOltRxHighAlarm", "过高>", keys::kOpticalOltRxHighAlarm},
};

// Builds one "header：value" line per column, with "-" for an empty cell. The state is appended so
// that it lines up with the state column's header.
QString rowText(const replies::OpticalRow &row, const QString &state)
{
    const QStringList headers = replies::headers(replies::opticalColumns());
    QStringList cells = replies::cells(row);
    cells << state;
    QStringList lines;
    for (qsizetype i = 0; i < headers.size(); ++i)
        lines << headers.at(i) + QStringLiteral("：") +
                     (cells.value(i).isEmpty() ? QStringLiteral("-") : cells.value(i));
    return lines.join(u'\n');
}

} // namespace

OpticalTab::OpticalTab(app::Session &session, Availability &available, CsvExportDeps csv)
    : m_session(session)
    , m_ops(session.ops())
    , m_bar(new QHBoxLayout)
    , m_fields(*m_bar, QStringLiteral("optical"))
    , m_grid(replies::opticalColumns(), QStringLiteral("opticalGrid"), QStringLiteral("光功率"),
             QStringLiteral("opticalMenu"), *this)
    , m_chart(new OpticalChart)
    , m_history(new OpticalHistoryChart)
{
    setObjectName(QStringLiteral("opticalTab"));
    m_chart->setObjectName(QStringLiteral("opticalChart"));
    m_history->setObjectName(QStringLiteral("opticalHistory"));

    auto *portButton = pushButton(QStringLiteral("opticalPortRead"), QStringLiteral("端口光功率"));
    auto *boardButton =
        pushButton(QStringLiteral("opticalBoardRead"), QStringLiteral("板卡光功率"));
    auto *ontButton = pushButton(QStringLiteral("opticalOntRead"), QStringLiteral("查看选中ONT"));
    for (QPushButton *b : {portButton, boardButton, ontButton})
        m_bar->addWidget(b);
    // A port read needs frame, slot and port; a board read needs only frame and slot. The session
    // is told of an operator read only after the fields pass.
    const auto filled = [this](bool port) {
        const base::PortAddress f = m_fields.read();
        if (f.frame.trimmed().isEmpty() || f.slot.trimmed().isEmpty() ||
            (port && f.port.trimmed().isEmpty())) {
            m_ops.questions.information(QStringLiteral("请填写机框、业务板和端口"));
            return false;
        }
        m_session.opticalReadByOperator();
        return true;
    };
    // A read only fills the table when its reply comes: nothing follows the
    // send, and one that did not go is the channel's to tell.
    available.wire(portButton, [this, filled] {
        if (filled(true))
            static_cast<void>(
                m_ops.channel.send(maintenance::opticalPortScript(pon(), m_fields.read())));
    });
    available.wire(boardButton, [this, filled] {
        if (filled(false))
            static_cast<void>(
                m_ops.channel.send(maintenance::opticalBoardScript(pon(), m_fields.read())));
    });
    available.wire(ontButton, [this] {
        const QStringList row = m_grid.selectedRow();
        // The grid's first cell holds the address as frame/slot/port and the second the ONT id.
        // Anything other than three parts, or a missing id, is treated as no selection.
        const QStringList fsp = row.value(0).split(u'/');
        if (fsp.size() != 3 || row.value(1).isEmpty()) {
            m_ops.questions.information(QStringLiteral("请先在表格中选中一个ONT"));
            return;
        }
        const base::OntAddress ont{{fsp.at(0), fsp.at(1), fsp.at(2)}, row.value(1)};
        static_cast<void>(
            m_ops.channel.send(maintenance::opticalOntScript(watch().ponOf(ont.slot), ont)));
    });
    m_bar->addStretch();

    auto *watchBar = new QHBoxLayout;
    buildWatchBar(*watchBar, available);
    buildThresholdBar(*watchBar);
    watchBar->addStretch();

    // The view takes ownership of the delegate as its parent.
    m_grid.view().setItemDelegateForColumn(kStateColumn, new StateDelegate(&m_grid.view()));
    available.set(m_grid.addCsvExport(QStringLiteral("opticalExportCsv"),
                                      QStringLiteral("ONT光功率.csv"), csv.picker, csv.questions,
                                      csv.hold));
    if (replies::xlsxAvailable())
        available.set(m_grid.addXlsxExport(QStringLiteral("opticalExportXlsx"),
                                           QStringLiteral("ONT光功率.xlsx"), csv.picker,
                                           csv.questions, csv.hold));
    // Moving through the grid redraws the trend for the new current row.
    connect(m_grid.view().selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { showHistoryOfRow(current.row()); });
    // A bar's index is a grid row, since both are built from the same session rows.
    connect(m_chart, &OpticalChart::barClicked, this, [this](int index) { selectRow(index); });

    // The bar chart gets the full width under the grid: a 128-ONT port needs it.
    m_chart->setMinimumWidth(320);
    m_history->setMinimumWidth(200);
    auto *charts = new QSplitter(Qt::Horizontal);
    charts->setObjectName(QStringLiteral("opticalCharts"));
    charts->addWidget(m_chart);
    charts->addWidget(m_history);
    charts->setSizes({760, 300});
    auto *split = new QSplitter(Qt::Vertical);
    split->setObjectName(QStringLiteral("opticalSplit"));
    split->addWidget(&m_grid.view());
    split->addWidget(charts);
    split->setSizes({260, 240});
    m_grid.setHeaders();

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(m_bar);
    layout->addLayout(watchBar);
    layout->addWidget(&m_grid.incompleteNote());
    layout->addWidget(split, 1);

    connect(&m_session, &app::Session::opticalRowsChanged, this, &OpticalTab::showRows);
    connect(&m_session, &app::Session::opticalAlarm, this, &OpticalTab::alarmRaised);
    refresh();
}

void OpticalTab::buildWatchBar(QHBoxLayout &bar, Availability &available)
{
    m_watchSwitch = checkBox(QStringLiteral("opticalWatchSwitch"), QStringLiteral("光功率巡检"));
    m_watchSwitch->setChecked(m_ops.settings.isOn(keys::kOpticalWatchSwitch));
    // Crossings raise alarms only while the box is ticked, however it got ticked.
    m_session.setOpticalAlarmsOn(m_watchSwitch->isChecked());
    connect(m_watchSwitch, &QCheckBox::toggled, this,
            [this](bool on) { m_session.setOpticalAlarmsOn(on); });
    bar.addWidget(m_watchSwitch);
    bar.addWidget(new QLabel(QStringLiteral("周期(分钟)：")));
    m_period = lineEdit(QStringLiteral("opticalWatchPeriod"),
                        m_ops.settings.read(keys::kOpticalWatchPeriod));
    m_period->setMaximumWidth(60);
    bar.addWidget(m_period);
    // Only the operator's ticks save the switch; the toggled connection above also covers changes
    // made in code.
    available.onTick(m_watchSwitch, [this](bool on) {
        base::saveSwitch(m_ops.settings, m_ops.questions, keys::kOpticalWatchSwitch, on);
        applyPeriod();
    });
    connect(m_period, &QLineEdit::editingFinished, this, [this] {
        // Saves only a changed period, so an untouched default is not written. The timer is
        // reapplied either way.
        if (m_period->text() != m_ops.settings.read(keys::kOpticalWatchPeriod))
            base::saveSetting(m_ops.settings, m_ops.questions, keys::kOpticalWatchPeriod,
                              m_period->text());
        applyPeriod();
    });
    applyPeriod();
}

void OpticalTab::buildThresholdBar(QHBoxLayout &bar)
{
    bar.addSpacing(20);
    for (const ThresholdField &field : kThresholds) {
        bar.addWidget(new QLabel(QString::fromUtf8(field.caption)));
        QLineEdit *edit = lineEdit(QString::fromLatin1(field.name), m_ops.settings.read(field.key));
        edit->setMaximumWidth(50);
        bar.addWidget(edit);
        const base::SettingKey &key = field.key;
        // Written only when the operator changes a value: defaults stay out of the file.
        connect(edit, &QLineEdit::editingFinished, this, [this, edit, &key] {
            bool ok = false;
            // A value that is not a number reverts to the stored one without saving.
            edit->text().trimmed().toDouble(&ok);
            if (!ok) {
                edit->setText(m_ops.settings.read(key));
                return;
            }
            if (edit->text().trimmed() != m_ops.settings.read(key))
                base::saveSetting(m_ops.settings, m_ops.questions, key, edit->text().trimmed());
            // Thresholds decide each row's state and the chart lines, so the grid and charts are
            // rebuilt.
            refresh();
        });
    }
}

void OpticalTab::applyPeriod()
{
    bool ok = false;
    const int minutes = m_period->text().trimmed().toInt(&ok);
    // Polling stops when the switch is off, or when the period is not an integer or is not above
    // zero.
    if (!m_watchSwitch->isChecked() || !ok || minutes <= 0) {
        watchTimer().stop();
        return;
    }
    // Minutes to milliseconds; for example, 5 gives 300000.
    watchTimer().start(minutes * 60000);
}

QString OpticalTab::pon() const
{
    // Goes through the watch to find the PON of the slot in the fields.
    return m_session.opticalWatch().ponOf(m_fields.read().slot);
}

void OpticalTab::readPort(const QString &fsp)
{
    // Expects "frame/slot/port"; any other shape is ignored without a message.
    const QStringList parts = fsp.split(u'/');
    if (parts.size() != 3)
        return;
    const base::PortAddress address{parts.at(0), parts.at(1), parts.at(2)};
    // Fills the fields first, so they show the port whose reply will fill the grid.
    m_fields.set(address);
    m_session.opticalReadByOperator();
    // Nothing follows the read; one that did not go is the channel's to tell.
    static_cast<void>(
        m_ops.channel.send(maintenance::opticalPortScript(watch().ponOf(address.slot), address)));
}

void OpticalTab::showRows(int select)
{
    refresh();
    if (select >= 0)
        selectRow(select);
}

void OpticalTab::refresh()
{
    const replies::OpticalThresholds thresholds = replies::OpticalThresholds::read(m_ops.settings);
    QList<QStringList> cells;
    QList<OpticalChart::Bar> bars;
    const QList<replies::OpticalRow> &rows = m_session.opticalRows();
    cells.reserve(rows.size());
    bars.reserve(rows.size());
    for (const replies::OpticalRow &row : rows) {
        const OpticalState state = replies::opticalState(row, thresholds);
        const QString stateText = replies::opticalStateText(state);
        QStringList line = replies::cells(row);
        line << stateText;
        cells << line;
        bars << OpticalChart::Bar{row.ontId, rowText(row, stateText),
                                  replies::opticalValue(row.rxPower), state, row.fsp};
    }
    // The ONT the operator was reading stays selected, and the grid where
    // it was scrolled to, when new readings come in (a polling tick).
    const int current = m_grid.view().currentIndex().row();
    // The current row is remembered by address and ONT id, not by index, because the new rows may
    // come in a different order.
    const QStringList currentKey =
        current >= 0 && current < m_grid.model().rowCount()
            ? QStringList{m_grid.model().cell(current, 0), m_grid.model().cell(current, 1)}
            : QStringList{};
    // Taken before setRows, which may reset the scroll position.
    const int scrolled = m_grid.view().verticalScrollBar()->value();
    m_grid.model().setRows(cells);
    m_chart->setBars(bars, thresholds.ontRx);
    int keep = -1;
    // No break, so if two rows match, the last one is selected.
    for (int i = 0; !currentKey.isEmpty() && i < rows.size(); ++i) {
        if (rows.at(i).fsp == currentKey.at(0) && rows.at(i).ontId == currentKey.at(1))
            keep = i;
    }
    if (keep >= 0)
        selectRow(keep);
    else
        showHistoryOfRow(-1);
    m_grid.view().verticalScrollBar()->setValue(scrolled);
}

void OpticalTab::selectRow(int row)
{
    // Out-of-range rows, such as -1 from the chart or from showRows, are ignored.
    if (row < 0 || row >= m_grid.model().rowCount())
        return;
    m_grid.view().setCurrentIndex(m_grid.model().index(row, 0));
    showHistoryOfRow(row);
}

void OpticalTab::showHistoryOfRow(int row)
{
    const replies::OpticalThresholds thresholds = replies::OpticalThresholds::read(m_ops.settings);
    const QList<replies::OpticalRow> &rows = m_session.opticalRows();
    // -1 or a stale index clears the trend while keeping the threshold lines.
    if (row < 0 || row >= rows.size()) {
        m_history->setReadings(QString(), {}, thresholds.ontRx);
        return;
    }
    const replies::OpticalRow &r = rows.at(row);
    QList<OpticalHistoryChart::Point> points;
    const QList<maintenance::OpticalWatch::Reading> recent = watch().history(r.fsp, r.ontId);
    // Earlier runs' readings from the store come before this run's, which
    // the store may not hold yet.
    if (m_session.store().enabled()) {
        const QDateTime now = m_session.clock().now();
        // Stored readings are kept only if strictly older than the first in-memory reading. With
        // no in-memory readings, the cut-off is one second after now, so all stored readings up to
        // now are kept.
        const QDateTime before = recent.isEmpty() ? now.addSecs(1) : recent.first().at;
        // The store is searched by this OLT's name, the ONT's address and id, over the last
        // kStoredTrendDays days.
        for (const store::OpticalReading &stored : m_session.store().readings(
                 m_session.oltName(), r.fsp, r.ontId, now.addDays(-kStoredTrendDays))) {
            // Times are turned to local time before comparing and plotting, to match the clock's
            // readings.
            const QDateTime at = stored.at.toLocalTime();
            if (at.toSecsSinceEpoch() < before.toSecsSinceEpoch())
                points << OpticalHistoryChart::Point{stored.ontRx, stored.oltRx, at};
        }
    }
    for (const maintenance::OpticalWatch::Reading &reading : recent)
        points << OpticalHistoryChart::Point{reading.rx, reading.oltRx, reading.at};
    m_history->setReadings(
        QStringLiteral("%1 ONT %2 接收光功率（蓝：ONT，紫：OLT）").arg(r.fsp, r.ontId), points,
        thresholds.ontRx);
}

} // namespace olt::ui
