#pragma once

#include "replies/Rows.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <initializer_list>

namespace olt::replies {

// The ONT list's rows, held small: a 32,768-row listing as OntRow values
// costs eight string objects a row (about 8 MB), where nearly every cell
// repeats one of a few texts (the port, the ONT number, the state words).
// Here each distinct text of those columns is kept once and a row is nine
// small indices (the OLT's eight cells and the description); the serial
// numbers and descriptions, mostly unique, sit in one shared pool of
// Latin-1 bytes (one with any other character is kept as a text of its own).
class OntRowTable
{
public:
    OntRowTable() = default;
    // A list of rows, as tests and callers that built one hold them.
    OntRowTable(const QList<OntRow> &rows); // NOLINT(google-explicit-constructor)
    OntRowTable(std::initializer_list<OntRow> rows)
        : OntRowTable(QList<OntRow>(rows))
    {
    }

    // The table rows of an ONT listing, as parseOntList() reads them, each
    // with its line of the listing's description table.
    static OntRowTable fromReply(const QString &reply);

    void reserve(qsizetype rows);
    void append(const OntRow &row);
    // Gives the row of that F/S/P and ONT number its description; a
    // description of no row is dropped.
    void describe(const OntDescriptionRow &description);

    qsizetype size() const { return m_rows.size(); }
    // A cell as OntRow has it, columns in its field order; empty past the last.
    QString cell(qsizetype row, int column) const;
    OntRow at(qsizetype row) const;
    QList<OntRow> toList() const;
    // Every distinct text of a column other than the serial and the
    // description, in order of first appearance (the ports of a listing, say).
    QStringList distinctCells(int column) const;

    static constexpr int kColumns = 9;
    static constexpr int kSerialColumn = 2;
    static constexpr int kDescriptionColumn = 8;

private:
    using Id = quint32;
    static constexpr std::array<Id, kColumns> filledWith(Id id)
    {
        std::array<Id, kColumns> ids{};
        for (Id &each : ids)
            each = id;
        return ids;
    }
    // Ids with this bit are serials: an index into m_poolStarts.
    static constexpr Id kPooled = 0x80000000u;

    Id idOf(int column, const QString &text);
    QString text(Id id) const;
    qsizetype rowOf(const OntDescriptionRow &description);

    QList<std::array<Id, kColumns>> m_rows;
    QList<QString> m_texts; // the shared texts of the other columns
    // Per column: text → index in m_texts, and those indices in order of first appearance.
    std::array<QHash<QString, Id>, kColumns> m_ids;
    std::array<QList<Id>, kColumns> m_columnIds;
    QByteArray m_pool; // serials and descriptions back to back, as Latin-1
    QList<quint32> m_poolStarts{0};
    // Per column, the id of the empty text once it has one.
    static constexpr Id kNoId = 0xffffffffu;
    std::array<Id, kColumns> m_emptyIds = filledWith(kNoId);
    // Descriptions come in the order of the rows: the row after the last one
    // described is tried first, the others through a map made on demand.
    qsizetype m_nextDescribed = 0;
    QHash<quint64, qsizetype> m_rowByKey;
    // Recent texts per column by where their characters are: a cell sharing
    // its data with one of them (the row above's, a literal) is that text.
    // Each slot keeps its text, so the data it points at stays alive.
    struct Recent
    {
        QString text;
        Id id = 0;
    };
    // A prime: literals a few characters apart get slots of their own.
    static constexpr int kRecent = 251;
    std::array<std::array<Recent, kRecent>, kColumns> m_recent;
};

} // namespace olt::replies
