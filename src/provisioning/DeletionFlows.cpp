#include "provisioning/DeletionFlows.h"

#include "base/SettingKeys.h"
#include "provisioning/DeletionScripts.h"
#include "provisioning/RegistrationScripts.h"
#include "provisioning/RegistrationState.h"

namespace olt::provisioning {

namespace {

const QString kSent = QStringLiteral("删除命令已发送，请等待程序执行完毕后重新查询以更新列表！");

} // namespace

DeletionFlows::DeletionFlows(base::OpContext ctx, RegistrationState &state)
    : m_ctx(ctx)
    , m_state(state)
{
}

bool DeletionFlows::deleteByNumber(const base::OntAddress &a)
{
    const QString fsp = a.fsp();
    if (!m_ctx.questions.yesNo(QStringLiteral("确实要删除  框/槽/端口：") + fsp +
                               QStringLiteral(" 编号：") + a.ont + QStringLiteral("  的ONT设备？")))
        return false;
    if (!m_ctx.channel.send(deleteOntScript(Pon::Gpon, fsp, a.ont, readGemport(m_ctx.settings))))
        return false;
    m_ctx.log.write(QStringLiteral("   删除ONT命令已发送，编号：") + a.ont);
    m_ctx.questions.information(kSent);
    return true;
}

bool DeletionFlows::deleteSelected(const operations::SelectedOnt &row)
{
    bool multicast = false;
    if (m_ctx.settings.isOn(base::keys::kIptvSwitch))
        multicast =
            m_ctx.questions.yesNo(QStringLiteral("该端口可能存在组播数据，是否同时删除组播数据"));

    // All questions come before anything is sent: an operator who agrees to the
    // multicast question and then declines the deletion removes nothing.
    if (!m_ctx.questions.yesNo(QStringLiteral("确实要删除 框/槽/端口：") + row.fsp +
                               QStringLiteral(" 编号：") + row.ontId +
                               QStringLiteral("\r\n序列号：") + row.serial +
                               QStringLiteral("  的ONT设备？")))
        return false;
    const Pon pon = ponFromAnswer(m_ctx.pon.ponTechnology());
    const QString deletion = deleteOntScript(pon, row.fsp, row.ontId, readGemport(m_ctx.settings));

    if (multicast) {
        // The listing is part of the deletion: nothing of it goes before the
        // deletion itself may.
        if (!m_ctx.channel.approve(deletion))
            return false;
        // The service-port listing goes out before the deletion, so it still
        // shows the ONT's IPTV service ports.
        m_state.multicastCleanup = true;
        if (!m_ctx.channel.send(servicePortQueryScript(row.fsp, row.ontId))) {
            m_state.multicastCleanup = false;
            return false;
        }
    }
    if (!m_ctx.channel.send(deletion))
        return false;
    m_ctx.log.write(QStringLiteral("   删除ONT命令已发送，编号：") + row.ontId +
                    QStringLiteral("序列号：") + row.serial);
    m_ctx.questions.information(kSent);
    return true;
}

} // namespace olt::provisioning
