#pragma once

#include <QSortFilterProxyModel>
#include <QStringList>

namespace olt::ui {

// The records the operator's filter lets through: by verdict, OLT and text.
class RecordFilterProxy : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    // Outcome keys; empty lets every verdict through.
    void setVerdicts(const QStringList &keys);
    // Empty lets every OLT through.
    void setOlt(const QString &olt);
    // Found in the operation, target, verdict or script, any case.
    void setText(const QString &text);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    QStringList m_verdicts;
    QString m_olt;
    QString m_text;
};

} // namespace olt::ui
