#pragma once

#include "ui/CsvTarget.h"

#include <QAbstractTableModel>
#include <QWidget>

#include <functional>

class QMenu;
class QTableView;

namespace olt::base {
class IModalHold;
class IQuestions;
} // namespace olt::base
namespace olt::verdicts {
class OperationRecorder;
struct OperationRecord;
} // namespace olt::verdicts

namespace olt::ui {

// The records as rows: time, verdict, operation, target; newest last. The
// verdict sits by the time so that a narrow dock still shows it.
class OperationRecordModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { Time, Verdict, Caption, Target, ColumnCount };

    explicit OperationRecordModel(const verdicts::OperationRecorder &recorder,
                                  QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The cells of a row as shown.
    QStringList cells(int row) const;
    // The export keeps its own order: time, operation, target, verdict, script.
    QList<QStringList> csvRows() const;

private:
    const verdicts::OperationRecorder &m_recorder;
};

// "操作记录": the list, its detail on double-click and "导出CSV…" on right click.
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
    };
    explicit OperationHistory(Deps deps, QWidget *parent = nullptr);

    QTableView &view() const { return *m_view; }
    OperationRecordModel &model() const { return *m_model; }
    QMenu &menu() const { return *m_menu; }

    // Wide enough for the time and the verdict beside it.
    QSize sizeHint() const override;

    // The detail of one record: the script and the reply that decided.
    static QString detailText(const verdicts::OperationRecord &record);
    void openDetail(int row);
    bool exportCsv();
    bool exportXlsx();

private:
    bool exportFile(const QString &name,
                    std::optional<CsvTarget> (*dialog)(QWidget *, const QString &),
                    const std::function<QByteArray(const CsvTarget &, QString &reason)> &contents);

    verdicts::OperationRecorder &m_recorder;
    base::IQuestions &m_questions;
    base::IModalHold &m_hold;
    CsvTargetPicker m_pickCsvTarget;
    std::function<void(QDialog &)> m_runDialog;
    OperationRecordModel *m_model;
    QTableView *m_view;
    QMenu *m_menu;
};

} // namespace olt::ui
