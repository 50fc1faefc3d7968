#include "replies/GridColumns.h"

namespace olt::replies {

const QList<GridColumn> &ontListColumns()
{
    static const QList<GridColumn> columns = {
        {QStringLiteral("框/槽/端口"), 150}, {QStringLiteral("ONT编号"), 100},
        {QStringLiteral("序列号"), 200},     {QStringLiteral("控制标志"), 100},
        {QStringLiteral("运行标志"), 100},   {QStringLiteral("配置状态"), 100},
        {QStringLiteral("匹配状态"), 100},   {QStringLiteral("保护侧"), 100},
    };
    return columns;
}

const QList<GridColumn> &autoFoundColumns()
{
    static const QList<GridColumn> columns = {
        {QStringLiteral("序列号"), 50},        {QStringLiteral("框/槽/端口 "), 80},
        {QStringLiteral("ONT SN/MAC"), 150},   {QStringLiteral("密码"), 100},
        {QStringLiteral("逻辑标识"), 150},     {QStringLiteral("校验码"), 80},
        {QStringLiteral("生产厂商ID"), 80},    {QStringLiteral("ONT版本"), 80},
        {QStringLiteral("ONT软件版本"), 120},  {QStringLiteral("ONT设备ID"), 80},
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

QStringList headers(const QList<GridColumn> &columns)
{
    QStringList out;
    for (const GridColumn &c : columns)
        out << c.header;
    return out;
}

QStringList cells(const OntRow &r)
{
    return {r.fsp, r.ontId, r.serial, r.control, r.run, r.config, r.match, r.protect};
}

QStringList cells(const AutoFoundRow &r)
{
    return {r.number,   r.fsp,      r.snOrMac, r.password,        r.loid,        r.checkCode,
            r.vendorId, r.version,  r.softwareVersion, r.equipmentId, r.autoFindTime};
}

QStringList cells(const OntVersionRow &r)
{
    return {r.fsp, r.ontId, r.vendorId, r.ontType, r.softwareVersion, r.ouiVersion};
}

} // namespace olt::replies
