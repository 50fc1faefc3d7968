#include "replies/OntRowTable.h"

#include "replies/ReplyParsers.h"

#include <algorithm>

namespace olt::replies {

namespace {

bool isLatin1(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x100; });
}

} // namespace

OntRowTable::OntRowTable(const QList<OntRow> &rows)
{
    reserve(rows.size());
    for (const OntRow &row : rows)
        append(row);
}

OntRowTable OntRowTable::fromReply(const QString &reply)
{
    OntRowTable table;
    table.reserve(reply.size() / 64); // table rows are longer than that
    forEachOntRow(reply, [&table](const OntRow &row) { table.append(row); });
    return table;
}

void OntRowTable::reserve(qsizetype rows)
{
    m_rows.reserve(rows);
    m_poolStarts.reserve(rows + 1);
    m_pool.reserve(rows * 16); // a GPON serial is 16 characters
}

void OntRowTable::append(const OntRow &row)
{
    const QString *fields[kColumns] = {&row.fsp, &row.ontId,  &row.serial, &row.control,
                                       &row.run, &row.config, &row.match,  &row.protect};
    std::array<Id, kColumns> ids{};
    for (int c = 0; c < kColumns; ++c)
        ids[size_t(c)] = idOf(c, *fields[c]);
    m_rows.append(ids);
}

OntRowTable::Id OntRowTable::idOf(int column, const QString &text)
{
    const auto c = size_t(column);
    if (column == kSerialColumn && isLatin1(text) && m_pool.size() + text.size() < kPooled) {
        const qsizetype at = m_pool.size();
        m_pool.resize(at + text.size());
        for (qsizetype i = 0; i < text.size(); ++i)
            m_pool[at + i] = char(text.at(i).unicode());
        m_poolStarts.append(quint32(m_pool.size()));
        return kPooled | Id(m_poolStarts.size() - 2);
    }
    Recent &recent = m_recent[c][(quintptr(text.constData()) / sizeof(QChar)) % kRecent];
    if (!text.isEmpty() && recent.text.constData() == text.constData() &&
        recent.text.size() == text.size())
        return recent.id;
    auto found = m_ids[c].constFind(text);
    Id id = 0;
    if (found != m_ids[c].cend()) {
        id = *found;
    } else {
        id = Id(m_texts.size());
        m_texts.append(text);
        m_ids[c].insert(text, id);
        m_columnIds[c].append(id);
    }
    recent = Recent{text, id};
    return id;
}

QString OntRowTable::text(Id id) const
{
    if (!(id & kPooled))
        return m_texts.at(id);
    const qsizetype k = id & ~kPooled;
    const qsizetype from = m_poolStarts.at(k);
    return QString::fromLatin1(m_pool.constData() + from, m_poolStarts.at(k + 1) - from);
}

QString OntRowTable::cell(qsizetype row, int column) const
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= kColumns)
        return {};
    return text(m_rows.at(row)[size_t(column)]);
}

OntRow OntRowTable::at(qsizetype row) const
{
    return OntRow{cell(row, 0), cell(row, 1), cell(row, 2), cell(row, 3),
                  cell(row, 4), cell(row, 5), cell(row, 6), cell(row, 7)};
}

QList<OntRow> OntRowTable::toList() const
{
    QList<OntRow> rows;
    rows.reserve(size());
    for (qsizetype r = 0; r < size(); ++r)
        rows.append(at(r));
    return rows;
}

QStringList OntRowTable::distinctCells(int column) const
{
    QStringList out;
    if (column < 0 || column >= kColumns)
        return out;
    for (const Id id : m_columnIds[size_t(column)])
        out.append(m_texts.at(id));
    return out;
}

} // namespace olt::replies
