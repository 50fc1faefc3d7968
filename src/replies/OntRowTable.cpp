/*
 * Stores ONT list rows compactly. Each row is nine ids, one per column. An id points either into a
 * text list deduplicated per column or, for Latin-1 serials and descriptions, into a byte pool of
 * offsets. fromReply() appends every parsed row, then attaches descriptions by matching F/S/P and
 * ONT number. Reads go through text(), which rebuilds a QString from whichever storage the id
 * names. Appending a row drops the key index that rowOf() builds, so the index is rebuilt on the
 * next lookup.
 */
#include "replies/OntRowTable.h"

#include "replies/ReplyParsers.h"

#include <algorithm>

namespace olt::replies {

namespace {

bool isLatin1(QStringView text)
{
    // Characters below 0x100 fit one byte each, so fromLatin1() gives back the same text.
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
    forEachOntDescription(reply, [&table](const OntDescriptionRow &d) { table.describe(d); });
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
    const QString *fields[kColumns] = {&row.fsp,     &row.ontId,   &row.serial,
                                       &row.control, &row.run,     &row.config,
                                       &row.match,   &row.protect, &row.description};
    std::array<Id, kColumns> ids{};
    for (int c = 0; c < kColumns; ++c)
        ids[size_t(c)] = idOf(c, *fields[c]);
    m_rows.append(ids);
    // A new row would be missing from the key index built by rowOf(), so the index is dropped.
    if (!m_rowByKey.isEmpty())
        m_rowByKey.clear();
}

OntRowTable::Id OntRowTable::idOf(int column, const QString &text)
{
    const auto c = size_t(column);
    // A column's empty text reuses the id it got the first time, skipping both lookups.
    if (text.isEmpty() && m_emptyIds[c] != kNoId)
        return m_emptyIds[c];
    const bool pooled =
        column == kSerialColumn || (column == kDescriptionColumn && !text.isEmpty());
    // Pooled texts are not deduplicated: each call appends its bytes. The pool stops growing below
    // kPooled characters; texts that do not fit go to the shared list.
    if (pooled && isLatin1(text) && m_pool.size() + text.size() < kPooled) {
        const qsizetype at = m_pool.size();
        m_pool.resize(at + text.size());
        for (qsizetype i = 0; i < text.size(); ++i)
            m_pool[at + i] = char(text.at(i).unicode());
        m_poolStarts.append(quint32(m_pool.size()));
        // The entry before the one just appended is this text's start, so the id is that entry's
        // index, and text() reads from it to the new end.
        return kPooled | Id(m_poolStarts.size() - 2);
    }
    // A small cache keyed by the string's data address. A hit needs the same data pointer and
    // length, so equal texts in separate buffers still go through the hash.
    Recent &recent = m_recent[c][(quintptr(text.constData()) / sizeof(QChar)) % kRecent];
    if (!text.isEmpty() && recent.text.constData() == text.constData() &&
        recent.text.size() == text.size())
        return recent.id;
    auto found = m_ids[c].constFind(text);
    Id id = 0;
    if (found != m_ids[c].cend()) {
        id = *found;
    } else {
        // The hash is per column, so the same text in two columns gets two ids. m_columnIds
        // records each new text in first-seen order.
        id = Id(m_texts.size());
        m_texts.append(text);
        m_ids[c].insert(text, id);
        m_columnIds[c].append(id);
    }
    if (text.isEmpty())
        m_emptyIds[c] = id;
    recent = Recent{text, id};
    return id;
}

QString OntRowTable::text(Id id) const
{
    if (!(id & kPooled))
        return m_texts.at(id);
    // With the flag bit cleared, what remains is the pool entry index.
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
    return OntRow{cell(row, 0), cell(row, 1), cell(row, 2),
                  cell(row, 3), cell(row, 4), cell(row, 5),
                  cell(row, 6), cell(row, 7), cell(row, kDescriptionColumn)};
}

void OntRowTable::describe(const OntDescriptionRow &description)
{
    const qsizetype row = rowOf(description);
    if (row < 0)
        return;
    m_rows[row][size_t(kDescriptionColumn)] = idOf(kDescriptionColumn, description.description);
    // The next description is expected on the following row, which rowOf() tries first.
    m_nextDescribed = row + 1;
}

qsizetype OntRowTable::rowOf(const OntDescriptionRow &description)
{
    const qsizetype next = m_nextDescribed;
    if (next < size() && cell(next, 0) == description.fsp && cell(next, 1) == description.ontId)
        return next;
    // A text never seen in these columns means no row can match.
    const auto fsp = m_ids[0].constFind(description.fsp);
    const auto ontId = m_ids[1].constFind(description.ontId);
    if (fsp == m_ids[0].cend() || ontId == m_ids[1].cend())
        return -1;
    // Columns 0 and 1 never go to the pool, so both ids are list indexes and fit 32 bits each.
    const auto key = [](Id f, Id o) { return (quint64(f) << 32) | o; };
    if (m_rowByKey.isEmpty()) {
        // The first of two rows with the same F/S/P and number takes it.
        for (qsizetype r = size() - 1; r >= 0; --r)
            m_rowByKey.insert(key(m_rows.at(r)[0], m_rows.at(r)[1]), r);
    }
    return m_rowByKey.value(key(*fsp, *ontId), -1);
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
    // Each distinct text once, in first-seen order; texts that went to the pool are not recorded
    // here.
    for (const Id id : m_columnIds[size_t(column)])
        out.append(m_texts.at(id));
    return out;
}

} // namespace olt::replies
