/*
 * Builds and sends the ONT search command for one of six lookup types chosen by index, with the
 * value appended as typed. lookUpOnt checks the type before the value, so an unselected type with
 * an empty value shows only the type message.
 */
#include "maintenance/OntLookup.h"

#include <iterator>

namespace olt::maintenance {

QStringList ontLookupEntries()
{
    return {QStringLiteral("根据IP地址查找ONT"),  QStringLiteral("根据LOID查找ONT"),
            QStringLiteral("根据MAC地址查找ONT"), QStringLiteral("根据密码查找ONT"),
            QStringLiteral("根据SN查找ONT"),      QStringLiteral("根据DESC查找ONT")};
}

QString ontLookupScript(int index, const QString &value)
{
    // The order matches ontLookupEntries; for example, index 2 with value v gives "display ont
    // info by-mac v\r\n".
    static const char *const words[] = {"by-ip",       "by-loid", "by-mac",
                                        "by-password", "by-sn",   "by-desc"};
    if (index < 0 || index >= int(std::size(words)))
        return {};
    return QStringLiteral("display ont info ") + QLatin1StringView(words[index]) + u' ' + value +
           QStringLiteral("\r\n");
}

QString ontLookupNoTypeMessage()
{
    return QStringLiteral("请选择查询类型后再试！");
}

QString ontLookupEmptyValueMessage()
{
    return QStringLiteral("查询参数不能为空！");
}

bool lookUpOnt(base::OpContext &ctx, int index, const QString &value)
{
    const QString script = ontLookupScript(index, value);
    // An empty script here means the index was out of range, since every valid index yields text
    // even for an empty value.
    if (script.isEmpty()) {
        ctx.questions.information(ontLookupNoTypeMessage());
        return false;
    }
    if (value.isEmpty()) {
        ctx.questions.information(ontLookupEmptyValueMessage());
        return false;
    }
    if (!ctx.channel.send(script))
        return false;
    return true;
}

} // namespace olt::maintenance
