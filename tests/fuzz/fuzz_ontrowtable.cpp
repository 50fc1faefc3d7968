// The compact ONT table against a plain list of rows. Input: operations, one
// byte each with its operands after it: append a row of cells taken from a
// few shared texts, texts of their own (built afresh, so freed memory is
// reused for other texts), the cell above or bytes of the input; reserve;
// or check. Every cell, row, the whole list and the distinct texts of each
// column read as the plain list has them.
#include "FuzzSupport.h"

#include "replies/OntRowTable.h"

#include <QList>

namespace {

using olt::replies::OntRow;
using olt::replies::OntRowTable;

QString &field(OntRow &row, int column)
{
    QString *fields[OntRowTable::kColumns] = {&row.fsp,     &row.ontId,   &row.serial,
                                              &row.control, &row.run,     &row.config,
                                              &row.match,   &row.protect, &row.description};
    return *fields[column];
}

const QString &field(const OntRow &row, int column)
{
    return field(const_cast<OntRow &>(row), column);
}

const QString &sharedText(std::uint8_t pick)
{
    static const QString texts[] = {QStringLiteral("0/1/3"),
                                    QStringLiteral("0/11/12"),
                                    QStringLiteral("激活"),
                                    QStringLiteral("在线"),
                                    QStringLiteral("离线"),
                                    QStringLiteral("正常"),
                                    QStringLiteral("-"),
                                    QStringLiteral("7"),
                                    QStringLiteral("4B4C5652ABCD1234"),
                                    QString(),
                                    QStringLiteral("é"),
                                    QStringLiteral("序列号")};
    return texts[pick % std::size(texts)];
}

void check(const OntRowTable &table, const QList<OntRow> &rows)
{
    if (table.size() != rows.size())
        olt::fuzz::fail("a different number of rows");
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const OntRow &expected = rows.at(r);
        const OntRow got = table.at(r);
        for (int c = 0; c < OntRowTable::kColumns; ++c) {
            if (table.cell(r, c) != field(expected, c))
                olt::fuzz::fail("a cell differs");
            if (field(got, c) != field(expected, c))
                olt::fuzz::fail("a row differs");
        }
    }
    if (!table.cell(rows.size(), 0).isEmpty() || !table.cell(0, OntRowTable::kColumns).isEmpty() ||
        !table.cell(-1, 0).isEmpty())
        olt::fuzz::fail("a cell past the end is not empty");
    const QList<OntRow> list = table.toList();
    if (list.size() != rows.size())
        olt::fuzz::fail("the list has a different size");
    for (qsizetype r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < OntRowTable::kColumns; ++c) {
            if (field(list.at(r), c) != field(rows.at(r), c))
                olt::fuzz::fail("the list differs");
        }
    }
    for (int c = 0; c < OntRowTable::kColumns; ++c) {
        if (c == OntRowTable::kSerialColumn || c == OntRowTable::kDescriptionColumn)
            continue;
        QStringList distinct;
        for (const OntRow &row : rows) {
            if (!distinct.contains(field(row, c)))
                distinct.append(field(row, c));
        }
        if (table.distinctCells(c) != distinct)
            olt::fuzz::fail("the distinct texts of a column differ");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    olt::fuzz::Input in(data, size);
    OntRowTable table;
    QList<OntRow> rows;
    OntRow previous;
    while (!in.atEnd()) {
        const std::uint8_t op = in.byte();
        switch (op % 4) {
        case 0:
        case 1: {
            OntRow row;
            for (int c = 0; c < OntRowTable::kColumns; ++c) {
                const std::uint8_t how = in.byte();
                QString &cell = field(row, c);
                switch (how % 4) {
                case 0:
                    cell = sharedText(how >> 2);
                    break;
                case 1:
                    // A text of its own, built the way a parser builds one.
                    cell = QString::number(how >> 2);
                    break;
                case 2:
                    cell = QString::fromUtf8(in.take(how >> 4));
                    break;
                default:
                    // The cell above, sharing its data.
                    cell = field(previous, c);
                    break;
                }
            }
            table.append(row);
            // The list keeps copies of its own, so the row's texts are freed
            // when it goes and their memory may serve the next row's texts.
            OntRow copy;
            for (int c = 0; c < OntRowTable::kColumns; ++c)
                field(copy, c) = QString(field(row, c).constData(), field(row, c).size());
            rows.append(copy);
            previous = row;
            break;
        }
        case 2:
            table.reserve(in.byte());
            break;
        default:
            check(table, rows);
            break;
        }
    }
    check(table, rows);
    // The same rows given at once, as a list.
    check(OntRowTable(rows), rows);
    return 0;
}
