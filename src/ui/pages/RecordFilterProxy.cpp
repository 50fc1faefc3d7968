/*
 * Each setter stores one criterion and re-runs filtering. A row passes only when it meets every
 * criterion that is not empty.
 */
#include "ui/pages/RecordFilterProxy.h"

#include "ui/pages/OperationHistory.h"

namespace olt::ui {

void RecordFilterProxy::setVerdicts(const QStringList &keys)
{
    m_verdicts = keys;
    invalidateFilter();
}

void RecordFilterProxy::setOlt(const QString &olt)
{
    m_olt = olt;
    invalidateFilter();
}

void RecordFilterProxy::setText(const QString &text)
{
    // The text is trimmed, so a search made only of spaces counts as empty and lets every row
    // through.
    m_text = text.trimmed();
    invalidateFilter();
}

bool RecordFilterProxy::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    // All three roles are read from column 0 of the source row.
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    if (!m_verdicts.isEmpty() &&
        !m_verdicts.contains(index.data(OperationRecordModel::VerdictKeyRole).toString()))
        return false;
    if (!m_olt.isEmpty() && index.data(OperationRecordModel::OltRole).toString() != m_olt)
        return false;
    return m_text.isEmpty() || index.data(OperationRecordModel::SearchRole)
                                   .toString()
                                   .contains(m_text, Qt::CaseInsensitive);
}

} // namespace olt::ui
