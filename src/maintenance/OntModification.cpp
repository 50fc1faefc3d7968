/*
 * Changes one attribute of the ONT selected in the ONT list. ontModifyTexts holds a fixed bundle
 * of texts for each attribute: prompt, title, initial value, command keyword, script tail, log
 * labels and closing message. modifyOnt confirms the row, asks for the new value, reads the PON
 * keyword and sends one interface-view script. The log line and closing message follow only an
 * accepted write. The password is masked in the log line, while the script carries the typed
 * value.
 */
#include "maintenance/OntModification.h"

namespace olt::maintenance {

namespace {

QString finalText(const QString &what)
{
    return what + QStringLiteral("命令已发送，请等待程序执行完毕后重新查询以更新列表！");
}

} // namespace

OntModifyTexts ontModifyTexts(OntAttribute attribute)
{
    // LOID, password and serial changes end with an extra 1 line before quit. Description and the
    // two profile IDs end with blank lines and quit.
    const QString withOne = QStringLiteral("\r\n\r\n1\r\nquit\r\n");
    const QString plain = QStringLiteral("\r\n\r\nquit\r\n");
    switch (attribute) {
    case OntAttribute::Loid:
        return {QStringLiteral("逻辑标识"),
                QStringLiteral("LOID"),
                {},
                QStringLiteral(" loid "),
                withOne,
                QStringLiteral("   修改ONT逻辑标识命令已发送，编号："),
                QStringLiteral(" 原列号："),
                QStringLiteral("  新逻辑标识："),
                finalText(QStringLiteral("修改ONT逻辑标识"))};
    case OntAttribute::Description:
        return {QStringLiteral("ONT描述信息"),
                QStringLiteral("ONT备注"),
                {},
                QStringLiteral(" desc "),
                plain,
                QStringLiteral("   修改ONT备注命令已发送，编号："),
                QStringLiteral(" 序列号："),
                QStringLiteral("  新备注："),
                finalText(QStringLiteral("修改ONT备注"))};
    case OntAttribute::ServiceProfile:
        // The two profile-ID attributes start their input box at 1; the others start empty.
        return {QStringLiteral("ONT业务模板编号 <0,8192> "),
                QStringLiteral("业务模板编号"),
                QStringLiteral("1"),
                QStringLiteral(" ont-srvprofile-id "),
                plain,
                QStringLiteral("   修改ONT业务模板编号命令已发送，编号："),
                QStringLiteral(" 序列号："),
                QStringLiteral("  新业务模板编号："),
                finalText(QStringLiteral("修改ONT业务模板编号"))};
    case OntAttribute::Password:
        return {QStringLiteral("请输入ONT的新密码"),
                QStringLiteral("ONT密码"),
                {},
                QStringLiteral(" password "),
                withOne,
                QStringLiteral("   修改ONT密码命令已发送，编号："),
                QStringLiteral(" 原序列号："),
                QStringLiteral("  新密码："),
                finalText(QStringLiteral("修改ONT密码"))};
    case OntAttribute::Serial:
        return {QStringLiteral("ONT序列号,格式必须为<XXXXXXXXXXXXXX>,<XXXXXXXXXXXXXXXX>或<XXXX-"
                               "XXXXXXXX>"),
                QStringLiteral("ONT序列号"),
                {},
                QStringLiteral(" sn "),
                withOne,
                QStringLiteral("   修改ONT序列号命令已发送，编号："),
                QStringLiteral(" 原序列号："),
                QStringLiteral("  新序列号："),
                finalText(QStringLiteral("修改ONT序列号"))};
    case OntAttribute::LineProfile:
        return {QStringLiteral("ONT线路模板编号 <0,8192> "),
                QStringLiteral("线路模板编号"),
                QStringLiteral("1"),
                QStringLiteral(" ont-lineprofile-id "),
                plain,
                QStringLiteral("   修改ONT线路模板编号命令已发送，编号："),
                QStringLiteral(" 序列号："),
                QStringLiteral("  新线路模板编号："),
                finalText(QStringLiteral("修改ONT线路模板编号"))};
    }
    // Reached only for a value outside the enumerators, in which case all texts are empty.
    return {};
}

QString ontModifyScript(OntAttribute attribute, const QString &pon,
                        const operations::SelectedOnt &row, const QString &value)
{
    const OntModifyTexts t = ontModifyTexts(attribute);
    // The keyword carries its own surrounding spaces. For example, Description with value X gives
    // the line "ont modify <port> <ontId> desc X", followed by the tail.
    return QStringLiteral("interface ") + pon + u' ' + row.frameSlot() +
           QStringLiteral("\r\nont modify ") + row.port() + u' ' + row.ontId + t.keyword + value +
           t.tail;
}

QString ontModifyLogText(OntAttribute attribute, const operations::SelectedOnt &row,
                         const QString &value)
{
    const OntModifyTexts t = ontModifyTexts(attribute);
    // Only the password is replaced by kMaskedPassword; every other value is logged as entered.
    const QString shown =
        attribute == OntAttribute::Password ? QString::fromUtf16(kMaskedPassword) : value;
    return t.logHead + row.ontId + t.serialLabel + row.serial + t.valueLabel + shown;
}

QString ontModifyQuestion(const operations::SelectedOnt &row)
{
    return QStringLiteral("确实要修改 框/槽/端口：") + row.fsp + QStringLiteral(" 编号：") +
           row.ontId + QStringLiteral("\r\n序列号：") + row.serial +
           QStringLiteral("  的ONT设备？");
}

bool modifyOnt(base::OpContext &ctx, const IMaintenanceView &view, OntAttribute attribute)
{
    const std::optional<operations::SelectedOnt> row = view.selectedOnt();
    // Same row rule as the bulk actions: a missing row or an empty F/S/P stops without any
    // question.
    if (!row || row->fsp.isEmpty())
        return false;
    if (!ctx.questions.yesNo(ontModifyQuestion(*row)))
        return false;
    const OntModifyTexts t = ontModifyTexts(attribute);
    // An empty optional means the box was cancelled. An empty string is not rejected and goes into
    // the script as is.
    const std::optional<QString> value = ctx.questions.input(t.prompt, t.title, t.initial);
    if (!value)
        return false;
    // The row question comes before the value box, and the PON keyword is read last, just before
    // the write.
    const QString pon = ctx.pon.ponTechnology();
    if (!ctx.channel.send(ontModifyScript(attribute, pon, *row, *value)))
        return false;
    ctx.log.write(ontModifyLogText(attribute, *row, *value));
    ctx.questions.information(t.finalMessage);
    return true;
}

} // namespace olt::maintenance
