/*
 * Holds each grid's headers and pixel widths, and maps each parsed row type to its cells through
 * tables of member pointers. cell() reads one field by index and cells() reads them all from the
 * same table. A header and its value line up only while a field table and its column list keep the
 * same order. The auto-found identity column is overridden in both paths with the SN-or-MAC value.
 */
#include "replies/GridColumns.h"

namespace olt::replies {

const QList<GridColumn> &ontListColumns()
{
    // A function-local static, built once on the first call; the returned reference stays valid
    // for the rest of the program.
    static const QList<GridColumn> columns = {
        {QStringLiteral("框/槽/端口"), 150}, {QStringLiteral("ONT编号"), 100},
        {QStringLiteral("序列号"), 200},     {QStringLiteral("控制标志"), 100},
        {QStringLiteral("运行标志"), 100},   {QStringLiteral("配置状态"), 100},
        {QStringLiteral("匹配状态"), 100},   {QStringLiteral("保护侧"), 100},
    };
    return columns;
}

const QList<GridColumn> &ontListGridColumns()
{
    // Built from ontListColumns(), so the grid's first eight columns always match the listing's;
    // nine in all.
    static const QList<GridColumn> columns =
        ontListColumns() + QList<GridColumn>{{QStringLiteral("描述"), 200}};
    return columns;
}

const QList<GridColumn> &autoFoundColumns()
{
    static const QList<GridColumn> columns = {
        {QStringLiteral("序列号"), 50},           {QStringLiteral("框/槽/端口 "), 80},
        {QStringLiteral("ONT SN/MAC"), 150},      {QStringLiteral("密码"), 100},
        {QStringLiteral("逻辑标识"), 150},        {QStringLiteral("校验码"), 80},
        {QStringLiteral("生产厂商ID"), 80},       {QStringLiteral("ONT版本"), 80},
        {QStringLiteral("ONT软件版本"), 120},     {QStringLiteral("ONT设备ID"), 80},
        {QStringLiteral("ONT自动发现时间"), 200},
    };
    return columns;
}

const QList<GridColumn> &ontVersionColumns()
{
    static const QList<GridColumn> columns = {
        {QStringLiteral("框/槽/端口"), 150}, {QStringLiteral("ONT编号"), 100},
        {QStringLiteral("生产厂商ID"), 150}, {QStringLiteral("ONT类型"), 200},
        {QStringLiteral("软件版本"), 220},   {QStringLiteral("OUI版本"), 100},
    };
    return columns;
}

const QList<GridColumn> &opticalColumns()
{
    static const QList<GridColumn> columns = {
        {QStringLiteral("框/槽/端口"), 90},
        {QStringLiteral("ONT编号"), 70},
        {QStringLiteral("ONT接收光功率(dBm)"), 130},
        {QStringLiteral("ONT发送光功率(dBm)"), 130},
        {QStringLiteral("OLT接收光功率(dBm)"), 130},
        {QStringLiteral("温度(C)"), 70},
        {QStringLiteral("电压(V)"), 70},
        {QStringLiteral("偏置电流(mA)"), 100},
        {QStringLiteral("距离(m)"), 80},
        {QStringLiteral("状态"), 70},
    };
    return columns;
}

QStringList headers(const QList<GridColumn> &columns)
{
    QStringList out;
    for (const GridColumn &c : columns)
        out << c.header;
    return out;
}

namespace {

// Each row type's fields in column order: the grids, the CSV export and the
// command-line listing all read them from here.
const QString OntRow::*const kOntFields[] = {&OntRow::fsp,     &OntRow::ontId,  &OntRow::serial,
                                             &OntRow::control, &OntRow::run,    &OntRow::config,
                                             &OntRow::match,   &OntRow::protect};
// The serial sits third here, but cell() and cells() both replace that column with snOrMac().
const QString AutoFoundRow::*const kAutoFoundFields[] = {
    &AutoFoundRow::number,      &AutoFoundRow::fsp,         &AutoFoundRow::serial,
    &AutoFoundRow::password,    &AutoFoundRow::loid,        &AutoFoundRow::checkCode,
    &AutoFoundRow::vendorId,    &AutoFoundRow::version,     &AutoFoundRow::softwareVersion,
    &AutoFoundRow::equipmentId, &AutoFoundRow::autoFindTime};
// Six fields, one for each of ontVersionColumns().
const QString OntVersionRow::*const kOntVersionFields[] = {
    &OntVersionRow::fsp,     &OntVersionRow::ontId,           &OntVersionRow::vendorId,
    &OntVersionRow::ontType, &OntVersionRow::softwareVersion, &OntVersionRow::ouiVersion};

// Nine fields against opticalColumns()' ten; the tenth, the state, has no field here.
const QString OpticalRow::*const kOpticalFields[] = {
    &OpticalRow::fsp,     &OpticalRow::ontId,       &OpticalRow::rxPower,
    &OpticalRow::txPower, &OpticalRow::oltRxPower,  &OpticalRow::temperature,
    &OpticalRow::voltage, &OpticalRow::biasCurrent, &OpticalRow::distance};

// A negative column, or one at N or beyond, gives an empty string instead of reading past the
// array. For example, column 8 of an OntRow, past its eight fields, gives an empty string.
template<typename Row, std::size_t N>
QString pick(const Row &row, const QString Row::*const (&fields)[N], int column)
{
    return column >= 0 && column < int(N) ? row.*fields[column] : QString();
}

// Exactly N entries, one per member pointer, in table order.
template<typename Row, std::size_t N>
QStringList all(const Row &row, const QString Row::*const (&fields)[N])
{
    QStringList out;
    out.reserve(qsizetype(N));
    for (const auto field : fields)
        out.append(row.*field);
    return out;
}

} // namespace

QString cell(const OntRow &row, int column)
{
    return pick(row, kOntFields, column);
}

// The third column is the SN, or the MAC of a terminal without one.
constexpr int kAutoFoundIdentityColumn = 2;

// The identity column skips the field table, so a terminal without an SN shows its MAC.
QString cell(const AutoFoundRow &row, int column)
{
    return column == kAutoFoundIdentityColumn ? row.snOrMac() : pick(row, kAutoFoundFields, column);
}

QString cell(const OntVersionRow &row, int column)
{
    return pick(row, kOntVersionFields, column);
}

QStringList cells(const OntRow &row)
{
    return all(row, kOntFields);
}

QStringList cells(const AutoFoundRow &row)
{
    QStringList out = all(row, kAutoFoundFields);
    // all() put the serial at index 2; overwriting it keeps the list in step with cell() for that
    // column.
    out[kAutoFoundIdentityColumn] = row.snOrMac();
    return out;
}

QStringList cells(const OntVersionRow &row)
{
    return all(row, kOntVersionFields);
}

QStringList cells(const OpticalRow &row)
{
    // Nine cells for ten columns; GridModel::flatten() fills the missing last cell with an empty
    // string.
    return all(row, kOpticalFields);
}

} // namespace olt::replies
