/*
 * Describes the function-query drop-down as one flat index space: the entry list, which indexes
 * are separator rows, what input each index needs, the prompt for prompted ones, and the command
 * each builds. runFunctionQuery ties these together. It clears the output pane, gathers the
 * argument (the PON keyword from the context, or text typed into an input box) and sends the built
 * script. Entry positions, separator indexes, input kinds, prompts and script cases all key on the
 * same hard-coded numbers, so they must change together.
 */
#include "maintenance/FunctionQuery.h"

namespace olt::maintenance {

namespace {

QString separator()
{
    // Twenty hyphens, used for each divider row of the list.
    return QString(20, u'-');
}

} // namespace

QStringList functionQueryEntries()
{
    return {
        QStringLiteral("查询所有DBA模板"),
        QStringLiteral("查询PON线路模板"),
        QStringLiteral("查询PON业务模板"),
        QStringLiteral("查询单板信息"),
        separator(),
        QStringLiteral("查询系统VLAN信息"),
        QStringLiteral("查询系统VLAN环回"),
        QStringLiteral("查询所有类型VLAN数量"),
        separator(),
        QStringLiteral("查询IP路由表信息"),
        QStringLiteral("查询IP接口基本配置"),
        QStringLiteral("查询IP报文统计信息"),
        separator(),
        QStringLiteral("查询系统背板温度"),
        QStringLiteral("查询设备用电功率"),
        separator(),
        QStringLiteral("查询系统资源信息"),
        QStringLiteral("查询系统运行时间"),
        QStringLiteral("查询系统当前配置"),
        QStringLiteral("查询系统板卡驱动"),
        QStringLiteral("查询加载的进度"),
        QStringLiteral("查询软件升级状态"),
        separator(),
        QStringLiteral("查询上行光衰"),
    };
}

bool isFunctionQuerySeparator(int index)
{
    // These are the positions of the separator() calls in functionQueryEntries. Inserting or
    // removing an entry shifts every index here and in the input, prompt and script functions
    // below.
    return index == 4 || index == 8 || index == 12 || index == 15 || index == 22;
}

FunctionQueryInput functionQueryInput(int index)
{
    // Negative indexes such as no selection, indexes past the last entry 23, and separator rows
    // all give Nothing, so runFunctionQuery sends nothing.
    if (index < 0 || index > 23 || isFunctionQuerySeparator(index))
        return FunctionQueryInput::Nothing;
    // Indexes 1 and 2 take the PON keyword, and 3, 13, 14 and 23 ask for text. Every other entry
    // sends a fixed command.
    switch (index) {
    case 1:
    case 2:
        return FunctionQueryInput::Pon;
    case 3:
    case 13:
    case 14:
    case 23:
        return FunctionQueryInput::Prompt;
    default:
        return FunctionQueryInput::None;
    }
}

FunctionQueryPrompt functionQueryPrompt(int index)
{
    // Only the four prompted indexes get texts; any other index gets empty strings, which
    // runFunctionQuery never reads.
    switch (index) {
    case 3:
        return {QStringLiteral("请输入机框及单板卡槽号"), QStringLiteral("0/8")};
    case 13:
        return {QStringLiteral("请输入机框号"), QStringLiteral("0")};
    case 14:
        return {QStringLiteral("请输入机框及单板卡槽号，填0为总功率"), QStringLiteral("0/8")};
    case 23:
        return {QStringLiteral("请输入机框及单板卡槽号"), QStringLiteral("0/19")};
    default:
        return {};
    }
}

QString functionQueryScript(int index, const QString &argument)
{
    switch (index) {
    case 0:
        return QStringLiteral("display DBA-profile all\r\n");
    case 1:
        return QStringLiteral("display ont-lineprofile ") + argument + QStringLiteral(" all\r\n");
    case 2:
        return QStringLiteral("display ont-srvprofile ") + argument + QStringLiteral(" all\r\n");
    case 3:
        return QStringLiteral("display board ") + argument + QStringLiteral("\r\n");
    case 5:
        return QStringLiteral("display vlan all\r\n\r\n");
    case 6:
        return QStringLiteral("display vlan loop\r\n");
    case 7:
        return QStringLiteral("display vlan number\r\n");
    case 9:
        return QStringLiteral("display ip routing-table\r\n\r\n");
    case 10:
        return QStringLiteral("display ip interface brief\r\n\r\n");
    case 11:
        return QStringLiteral("display ip statistics\r\n");
    case 13:
        return QStringLiteral("display temperature ") + argument + QStringLiteral("\r\n");
    case 14:
        return QStringLiteral("display power ") + argument + QStringLiteral("\r\n");
    case 16:
        return QStringLiteral("display runstat callinfo\r\n");
    case 17:
        return QStringLiteral("display version\r\n\r\n");
    case 18:
        return QStringLiteral("display current-configuration simple\r\n\r\n");
    case 19:
        return QStringLiteral("display io-packetfile information\r\n\r\n");
    case 20:
        return QStringLiteral("display progress load\r\n\r\n");
    case 21:
        return QStringLiteral("display progress upgrade\r\n\r\n");
    // One write enters the interface view for the typed frame/slot, runs the query for port 0 and
    // leaves with quit.
    case 23:
        return QStringLiteral("interface giu ") + argument +
               QStringLiteral("\r\ndisplay port ddm-info 0\r\nquit\r\n");
    // Separators and out-of-range indexes give an empty script, e.g. index 4 or 22.
    default:
        return {};
    }
}

bool runFunctionQuery(base::OpContext &ctx, IMaintenanceView &view, int index)
{
    // The pane is emptied before the index is checked, so a separator or a cancelled prompt still
    // leaves it blank.
    view.clearQueryOutput();
    QString argument;
    switch (functionQueryInput(index)) {
    case FunctionQueryInput::Nothing:
        return false;
    case FunctionQueryInput::None:
        break;
    case FunctionQueryInput::Pon:
        argument = ctx.pon.ponTechnology();
        break;
    case FunctionQueryInput::Prompt: {
        const FunctionQueryPrompt p = functionQueryPrompt(index);
        // No title is passed. An empty optional means the box was cancelled, and nothing is sent.
        const std::optional<QString> entry = ctx.questions.input(p.prompt, {}, p.initial);
        if (!entry)
            return false;
        argument = *entry;
        break;
    }
    }
    if (!ctx.channel.send(functionQueryScript(index, argument)))
        return false;
    return true;
}

} // namespace olt::maintenance
