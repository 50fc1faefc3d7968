#pragma once

#include "ui/CsvTarget.h"
#include "verdicts/OperationRecord.h"

#include <QAbstractTableModel>
#include <QWidget>

#include <functional>

class QComboBox;
class QLineEdit;
class QMenu;
class QSpinBox;
class QTableView;

namespace olt::base {
class IClock;
class IModalHold;
class IQuestions;
} // namespace olt::base
namespace olt::store {
class Store;
}
namespace olt::verdicts {
class OperationRecorder;
}

namespace olt::ui {

class RecordFilterProxy;

// The records as rows: time, verdict, operation, target; newest last. The
// verdict sits by the time so that a narrow dock still shows it. Records of
// earlier runs and of other consoles, read from the store, come before this
// run's.
class OperationRecordModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { Time, Verdict, Caption, Target, ColumnCount };
    enum Role { VerdictKeyRole = Qt::UserRole + 1, OltRole, SearchRole };

    // `currentOlt` names the OLT of this run's records.
    OperationRecordModel(const verdicts::OperationRecorder &recorder,
                         std::function<QString()> currentOlt, QObject *parent = nullptr);

    // Stored records, oldest first, each with its OLT.
    void setEarlier(QList<verdicts::OperationRecord> records, QStringList olts);
    int earlierCount() const { return int(m_earlier.size()); }
    const verdicts::OperationRecord &record(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The cells of a row as shown.
    QStringList cells(int row) const;
    // The export keeps its own order: time, operation, target, verdict, script.
    static QStringList csvHeader();
    QStringList csvRow(int row) const;

private:
    const verdicts::OperationRecorder &m_recorder;
    std::function<QString()> m_currentOlt;
    QList<verdicts::OperationRecord> m_earlier;
    QStringList m_earlierOlts;
};

// "操作记录": the list, its detail on double-click and "导出CSV…" on right
// click; above it, how many days of stored records to show and a filter by
// verdict, OLT and text.
class OperationHistory : public QWidget
{
    Q_OBJECT
public:
    struct Deps
    {
        verdicts::OperationRecorder &recorder;
        base::IQuestions &questions;
        base::IModalHold &hold;
        CsvTargetPicker pickCsvTarget;
        std::function<void(QDialog &)> runDialog;
        store::Store *store = nullptr;
        std::function<QString()> currentOlt = {};
        // Whose "today" the days count back from.
        const base::IClock *clock = nullptr;
    };
    explicit OperationHistory(Deps deps, QWidget *parent = nullptr);

    QTableView &view() const { return *m_view; }
    OperationRecordModel &model() const { return *m_model; }
    RecordFilterProxy &shown() const { return *m_proxy; }
    QSpinBox &daysBox() const { return *m_days; }
    QComboBox &verdictBox() const { return *m_verdict; }
    QComboBox &oltBox() const { return *m_olt; }
    QLineEdit &textBox() const { return *m_text; }

    // Reads the stored records of the days chosen again.
    void reloadEarlier();
    QMenu &menu() const { return *m_menu; }

    // Wide enough for the time and the verdict beside it.
    QSize sizeHint() const override;

    // The detail of one record: the script and the reply that decided.
    static QString detailText(const verdicts::OperationRecord &record);
    // `row` as the list shows it.
    void openDetail(int row);
    bool exportCsv();
    bool exportXlsx();

private:
    // What the list shows, in the export's order, the header first.
    QList<QStringList> shownCsvRows() const;
    bool exportFile(const QString &name,
                    std::optional<CsvTarget> (*dialog)(QWidget *, const QString &),
                    const std::function<QByteArray(const CsvTarget &, QString &reason)> &contents);

    verdicts::OperationRecorder &m_recorder;
    base::IQuestions &m_questions;
    base::IModalHold &m_hold;
    CsvTargetPicker m_pickCsvTarget;
    std::function<void(QDialog &)> m_runDialog;
    store::Store *m_store;
    const base::IClock *m_clock;
    std::function<QString()> m_currentOlt;
    OperationRecordModel *m_model;
    RecordFilterProxy *m_proxy;
    QSpinBox *m_days;
    QComboBox *m_verdict;
    QComboBox *m_olt;
    QLineEdit *m_text;
    QTableView *m_view;
    QMenu *m_menu;
};

} // namespace olt::ui
