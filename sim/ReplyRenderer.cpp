/*
 * Renders the simulated device's text replies (tables, detail blocks and configuration dumps) as
 * lists of lines built from the state read through m_device. Every translatable label goes through
 * t, which picks the Chinese or English side by m_zh. Columns are padded by pad, which measures in
 * GBK bytes, so a Chinese character takes two columns. Status words pass through state or
 * boardStatus, which translate only known English values. The configuration views share
 * ontAddLine, nativeVlanLines and servicePortLine, and optical readings come from a hash of each
 * ONT so that repeated reads stay stable.
 */
#include "sim/ReplyRenderer.h"

#include "base/Gbk.h"

namespace olt::sim {

namespace {
// Separator rows. The name gives the dash count, and the i3 row has a three-space indent instead
// of two.
const QString kDash77 = QStringLiteral("  ") + QString(77, QLatin1Char('-'));
const QString kDash76i3 = QStringLiteral("   ") + QString(76, QLatin1Char('-'));
const QString kDash73 = QStringLiteral("  ") + QString(73, QLatin1Char('-'));
const QString kDash74 = QStringLiteral("  ") + QString(74, QLatin1Char('-'));

QString fspSpaced(int frame, int slot, int port)
{
    // "  0/ 1/0 " as the registered-ONT table prints it
    return QStringLiteral("%1/%2/%3").arg(frame, 3).arg(slot, 2).arg(QString::number(port), -2);
}

// Unpadded form: 0/1/0 for frame 0, slot 1, port 0.
QString fspPlain(int frame, int slot, int port)
{
    return QStringLiteral("%1/%2/%3").arg(frame).arg(slot).arg(port);
}
} // namespace

// Both sides of a Text are UTF-8 byte strings, and m_zh alone picks which one is shown.
QString ReplyRenderer::t(const texts::Text &text) const
{
    return QString::fromUtf8(m_zh ? text.chinese : text.english);
}

int ReplyRenderer::width(const QString &text)
{
    // Width in columns as the device counts them: an ASCII character is one GBK byte and a Chinese
    // one is two, so 激活 measures 4.
    return int(base::toGbk(text).size());
}

QString ReplyRenderer::pad(const QString &text, int w)
{
    const int have = width(text);
    // Never truncates. A text already at or past w columns comes back unchanged, so a long value
    // pushes the rest of its row to the right.
    return have >= w ? text : text + QString(w - have, QLatin1Char(' '));
}

static QString labelLine(const QString &indent, const QString &label, int w, const QString &value)
{
    // A 5-column label padded to 20 puts the colon right after column 20 of the label field. An
    // empty value leaves the line ending at the colon, with no trailing space.
    QString line = indent + ReplyRenderer::pad(label, w) + QLatin1Char(':');
    if (!value.isEmpty())
        line += QLatin1Char(' ') + value;
    return line;
}

QString ReplyRenderer::readableSn(const QString &sn)
{
    // Only a 16-character SN whose first 8 characters are four hex pairs in the printable ASCII
    // range gets the readable form. Anything else, including a pair that fails to parse, is
    // returned as given.
    if (sn.size() != 16)
        return sn;
    QString vendor;
    for (int i = 0; i < 8; i += 2) {
        bool ok = false;
        const int c = sn.mid(i, 2).toInt(&ok, 16);
        if (!ok || c < 0x20 || c > 0x7e)
            return sn;
        vendor += QChar(c);
    }
    // For example, 4142434412345678 becomes 4142434412345678 (ABCD-12345678).
    return QStringLiteral("%1 (%2-%3)").arg(sn, vendor, sn.mid(8));
}

namespace {

// A value the device prints in English in both modes but for these.
QString translated(const QString &value, const QList<texts::Text> &table,
                   const ReplyRenderer &renderer)
{
    // Matching is exact and case sensitive on the English side, and a value missing from the table
    // comes back untranslated.
    for (const texts::Text &text : table) {
        if (value == QLatin1String(text.english))
            return renderer.t(text);
    }
    return value;
}

} // namespace

QString ReplyRenderer::state(const QString &v) const
{
    // Lower-case control, run, config and match values, as the ONT fields hold them.
    static const QList<texts::Text> states = {
        {"active", "激活"},
        {"deactivated", "去激活"},
        {"configuring", "配置中"},
        {"online", "在线"},
        {"offline", "离线"},
        {"normal", "正常"},
        {"initial", "初始"},
        {"failing", "失败"},
        {"match", "匹配"},
        {"mismatch", "不匹配"},
        {"no", "否"},
        {"yes", "是"},
    };
    return translated(v, states, *this);
}

QString ReplyRenderer::boardStatus(const QString &s) const
{
    // Capitalised board status forms, matched exactly, so they cannot share the table in state.
    static const QList<texts::Text> statuses = {
        {"Normal", "正常"},
        {"Active_normal", "主用正常"},
        {"Standby_normal", "备用正常"},
        {"Standby_failed", "备用故障"},
        {"Failed", "故障"},
        {"Auto_find", "自动发现"},
        {"Power_off", "断电"},
        {"Resetting", "复位中"},
    };
    return translated(s, statuses, *this);
}

QStringList ReplyRenderer::autofind(int frame, int slot, int port, bool epon, bool anyTech) const
{
    QStringList out;
    int number = 0, gpon = 0, eponCount = 0;
    const int w = 20;
    for (const SimAutofind &a : m_device.autofinds()) {
        // A negative frame, slot or port matches any. With anyTech set, the EPON flag is not
        // checked.
        if ((frame >= 0 && a.frame != frame) || (slot >= 0 && a.slot != slot) ||
            (port >= 0 && a.port != port))
            continue;
        if (!anyTech && a.epon != epon)
            continue;
        // Numbers run from 1 across the blocks that pass the filters, and each block adds to the
        // GPON or EPON count used in the summary.
        ++number;
        (a.epon ? eponCount : gpon)++;
        // Each block opens with its own rule, and one closing rule is added after the loop.
        out << kDash76i3;
        out << labelLine(QStringLiteral("   "), t({"Number", "序列号"}), w,
                         QString::number(number));
        out << labelLine(QStringLiteral("   "), t({"F/S/P", "框/槽/端口"}), w,
                         fspPlain(a.frame, a.slot, a.port));
        // An EPON block names its MAC where a GPON block names its SN.
        if (a.epon)
            out << labelLine(QStringLiteral("   "), t({"Ont MAC", "ONT MAC"}), w, a.mac);
        else
            out << labelLine(QStringLiteral("   "), t({"Ont SN", "ONT SN"}), w, readableSn(a.sn));
        // Password, LOID and the fields after them print as stored. An empty one leaves its line
        // ending at the colon.
        out << labelLine(QStringLiteral("   "), t({"Password", "密码"}), w, a.password);
        out << labelLine(QStringLiteral("   "), t({"Loid", "逻辑标识"}), w, a.loid);
        out << labelLine(QStringLiteral("   "), t({"Checkcode", "校验码"}), w, a.checkcode);
        out << labelLine(QStringLiteral("   "), t({"VendorID", "生产厂商ID"}), w, a.vendorId);
        out << labelLine(QStringLiteral("   "), t({"Ont Version", "ONT版本"}), w, a.version);
        out << labelLine(QStringLiteral("   "), t({"Ont SoftwareVersion", "ONT软件版本"}), w,
                         a.softwareVersion);
        out << labelLine(QStringLiteral("   "), t({"Ont EquipmentID", "ONT设备ID"}), w,
                         a.equipmentId);
        // GPON firmware also prints the terminal's MAC, "-" when it reports none.
        if (!a.epon)
            out << labelLine(QStringLiteral("   "), t({"Ont MAC", "ONT MAC"}), w,
                             a.mac.isEmpty() ? QStringLiteral("-") : a.mac);
        out << labelLine(QStringLiteral("   "), t({"Ont autofind time", "ONT自动发现时间"}), w,
                         a.time);
    }
    // No match yields a single message line, with no separators or counts.
    if (number == 0)
        return {t(texts::noAutofoundOnt)};
    out << kDash76i3;
    // Each summary line appears only when its count is non-zero, so a mixed listing ends with
    // both.
    if (gpon)
        out << t({"   The number of GPON autofind ONT is %1", "   GPON自动发现ONT的数量为 %1"})
                   .arg(gpon);
    if (eponCount)
        out << t({"   The number of EPON autofind ONT is %1", "   EPON自动发现ONT的数量为 %1"})
                   .arg(eponCount);
    return out;
}

QStringList ReplyRenderer::ontTable(int frame, int slot, int port) const
{
    // Rows come from ontsUnder with the same negative-means-any scoping, and an empty result gives
    // the one-line message.
    const QList<const SimOnt *> rows = m_device.ontsUnder(frame, slot, port);
    if (rows.isEmpty())
        return {t(texts::noOntAvailable)};

    QStringList out;
    // Two lines per ONT across the two sections, plus about a dozen fixed lines.
    out.reserve(rows.size() * 2 + 12);
    out << kDash77;
    out << t({"  F/S/P   ONT         SN         Control     Run      Config   Match    Protect",
              "  框/槽/端口 ONT  SN                控制标志    运行     配置     匹配     保护"});
    out << t({"          ID                     flag        state    state    state    side",
              "             编号                               状态     状态     状态     侧"});
    out << kDash77;
    int online = 0;
    for (const SimOnt *o : rows) {
        // Only an exact online run state counts toward the footer's online total.
        if (o->runState == QLatin1String("online"))
            ++online;
        // The ID is right-aligned in 4 columns, or 3 when the port has two digits. States are
        // translated before padding, so Chinese words are padded by their doubled width.
        out << QStringLiteral("%1%2  %3  %4%5%6%7%8")
                   .arg(fspSpaced(o->frame, o->slot, o->port))
                   .arg(o->id, o->port > 9 ? 3 : 4)
                   .arg(pad(o->identity(), 16))
                   .arg(pad(state(o->controlFlag), 12))
                   .arg(pad(state(o->runState), 9))
                   .arg(pad(state(o->configState), 9))
                   .arg(pad(state(o->matchState), 9))
                   .arg(state(o->protectSide));
    }
    out << kDash77;
    out << t({"  F/S/P   ONT-ID   Description", "  框/槽/端口 ONT编号  描述"});
    out << kDash77;
    for (const SimOnt *o : rows)
        out << QStringLiteral("%1%2   %3")
                   .arg(fspSpaced(o->frame, o->slot, o->port))
                   .arg(o->id, o->port > 9 ? 6 : 7)
                   .arg(o->description);
    out << kDash77;
    QString where;
    // The footer names the narrowest scope given. Port 3 on frame 0, slot 1 gives In port 0/ 1/3,
    // since trimming removes only the outer spaces; slot 1 with port -1 gives In slot 0/1.
    if (port >= 0)
        where = t({"In port %1", "在端口 %1"}).arg(fspSpaced(frame, slot, port).trimmed());
    else if (slot >= 0)
        where = t({"In slot %1/%2", "在单板 %1/%2"}).arg(frame).arg(slot);
    else
        where = t({"In frame %1", "在框 %1"}).arg(frame);
    out << t({"  %1 , the total of ONTs are: %2, online: %3",
              "  %1 下，ONT总数为: %2，在线数为: %3"})
               .arg(where)
               .arg(rows.size())
               .arg(online);
    out << kDash77;
    return out;
}

QStringList ReplyRenderer::ontDetail(const SimOnt &o) const
{
    // Labels are padded to 24 columns. The F/S/P value is trimmed here but keeps the space before
    // a one-digit slot.
    const int w = 24;
    const QString in = QStringLiteral("  ");
    QStringList out;
    out << kDash77;
    out << labelLine(in, t({"F/S/P", "框/槽/端口"}), w,
                     fspSpaced(o.frame, o.slot, o.port).trimmed());
    out << labelLine(in, t({"ONT-ID", "ONT编号"}), w, QString::number(o.id));
    out << labelLine(in, t({"Control flag", "控制标志"}), w, state(o.controlFlag));
    out << labelLine(in, t({"Run state", "运行状态"}), w, state(o.runState));
    out << labelLine(in, t({"Config state", "配置状态"}), w, state(o.configState));
    out << labelLine(in, t({"Match state", "匹配状态"}), w, state(o.matchState));
    out << labelLine(in, t({"DBA type", "DBA类型"}), w, QStringLiteral("SR"));
    // Distance is a fixed figure for an online ONT and a dash otherwise.
    out << labelLine(in, t({"ONT distance(m)", "ONT距离(m)"}), w,
                     o.runState == QLatin1String("online") ? QStringLiteral("1074")
                                                           : QStringLiteral("-"));
    QString authText;
    // Any auth value other than mac, loid or password is shown as SN authentication.
    if (o.auth == QLatin1String("mac"))
        authText = t({"MAC-auth", "MAC认证"});
    else if (o.auth == QLatin1String("loid"))
        authText = t({"LOID-auth", "LOID认证"});
    else if (o.auth == QLatin1String("password"))
        authText = t({"Password-auth", "密码认证"});
    else
        authText = t({"SN-auth", "SN认证"});
    out << labelLine(in, t({"Authentic type", "认证方式"}), w, authText);
    // An EPON ONT shows its MAC where a GPON one shows its SN.
    if (o.epon)
        out << labelLine(in, t({"MAC", "MAC地址"}), w, o.mac);
    else
        out << labelLine(in, t({"SN", "序列号"}), w, readableSn(o.sn));
    // LOID and password lines are printed only when set.
    if (!o.loid.isEmpty())
        out << labelLine(in, t({"LOID", "逻辑标识"}), w, o.loid);
    if (!o.password.isEmpty())
        out << labelLine(in, t({"Password", "密码"}), w, o.password);
    out << labelLine(in, t({"Management mode", "管理方式"}), w, o.management.toUpper());
    out << labelLine(in, t({"Software work mode", "软件工作模式"}), w,
                     state(QStringLiteral("normal")));
    out << labelLine(in, t({"Isolation state", "隔离状态"}), w, state(QStringLiteral("normal")));
    out << labelLine(in, t({"Description", "描述"}), w, o.description);
    out << labelLine(in, t({"Last down cause", "最后一次下线原因"}), w, QStringLiteral("-"));
    return out;
}

QStringList ReplyRenderer::ontVersionTable(int frame, int slot, int port) const
{
    // Same scoping and empty-result message as ontTable. The OUI version column holds the same
    // fixed text for every row.
    const QList<const SimOnt *> onts = m_device.ontsUnder(frame, slot, port);
    if (onts.isEmpty())
        return {t(texts::noOntAvailable)};
    QStringList out;
    out << kDash77;
    out << t({"  F/S/P    ONT-ID  Vendor-ID  ONT-Type         Software-Version   OUI-Version",
              "  框/槽/端口 ONT编号 生产厂商ID ONT类型          软件版本           OUI版本"});
    out << kDash77;
    for (const SimOnt *o : onts)
        out << QStringLiteral("%1%2  %3%4%5%6")
                   .arg(fspSpaced(o->frame, o->slot, o->port))
                   .arg(o->id, o->port > 9 ? 3 : 4)
                   .arg(pad(o->vendorId, 11))
                   .arg(pad(o->equipmentId, 17))
                   .arg(pad(o->softwareVersion, 19))
                   .arg(QStringLiteral("1.0"));
    out << kDash77;
    out << t({"  The total of ONTs are: %1", "  ONT总数为: %1"}).arg(onts.size());
    out << kDash77;
    return out;
}

QStringList ReplyRenderer::ontVersion(const SimOnt &o) const
{
    // Labels use 25 columns under 74-dash rules. Main and standby both show the one
    // softwareVersion.
    const int w = 25;
    const QString in = QStringLiteral("  ");
    QStringList out;
    out << kDash74;
    out << labelLine(in, t({"F/S/P", "框/槽/端口"}), w, fspPlain(o.frame, o.slot, o.port));
    out << labelLine(in, t({"ONT-ID", "ONT编号"}), w, QString::number(o.id));
    out << labelLine(in, t({"Vendor-ID", "生产厂商ID"}), w, o.vendorId);
    out << labelLine(in, t({"ONT Version", "ONT版本"}), w, o.version);
    out << labelLine(in, t({"Equipment-ID", "设备ID"}), w, o.equipmentId);
    out << labelLine(in, t({"Main Software Version", "主用软件版本"}), w, o.softwareVersion);
    out << labelLine(in, t({"Standby Software Version", "备用软件版本"}), w, o.softwareVersion);
    out << kDash74;
    return out;
}

QStringList ReplyRenderer::servicePorts(const QList<SimServicePort> &ports) const
{
    // An empty list gives only the message line.
    if (ports.isEmpty())
        return {t(texts::noServicePortToOperate)};
    QStringList out;
    out << t({"  Switch-Oriented Flow List", "  面向交换的业务流列表"});
    out << kDash77;
    out << t({"   INDEX VLAN VLAN     PORT F/ S/ P VPI  VCI   FLOW  FLOW       RX   TX   STATE",
              "   索引  VLAN VLAN     端口 F/ S/ P VPI  VCI   流    流         RX   TX   状态"});
    out << t({"         ID   ATTR     TYPE                    TYPE  PARA",
              "         ID   属性     类型                    类型  参数"});
    out << kDash77;
    for (const SimServicePort &sp : ports) {
        // Built as 0/1 /3 for frame 0, slot 1, port 3, then padded to 7. In the row, a gemport
        // below 0 and an empty user VLAN each print as a dash.
        const QString fsp = QStringLiteral("%1/%2 /%3").arg(sp.frame).arg(sp.slot).arg(sp.port);
        // "      22  100 common" as the device prints it: index and VLAN stay
        // apart even with a four-digit VLAN.
        out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 vlan  %8 6    6    up")
                   .arg(sp.index, 8)
                   .arg(sp.vlan, 4)
                   .arg(pad(sp.type, 8))
                   .arg(sp.epon ? QStringLiteral("epon") : QStringLiteral("gpon"))
                   .arg(pad(fsp, 7))
                   .arg(pad(QString::number(sp.ont), 4))
                   .arg(pad(sp.gemport < 0 ? QStringLiteral("-") : QString::number(sp.gemport), 5))
                   .arg(pad(sp.userVlan.isEmpty() ? QStringLiteral("-") : sp.userVlan, 10));
    }
    out << kDash77;
    // The same count fills both the total and the up figure, and the down figure is the literal 0.
    out << t({"   Total : %1  (Up/Down :    %1/0)", "   总数 : %1  (Up/Down :    %1/0)"})
               .arg(ports.size());
    return out;
}

QStringList ReplyRenderer::boards() const
{
    QStringList out;
    out << kDash73;
    out << t({"  SlotID  BoardName  Status          SubType0 SubType1    Online/Offline",
              "  槽位号  单板名称   状态            子类型0  子类型1     在线/离线"});
    out << kDash73;
    // Slots run from 0 to at least 22, or to the highest board slot if that is larger. An empty
    // slot prints its number alone.
    int last = 22;
    if (!m_device.boards().isEmpty())
        last = std::max(last, m_device.boards().lastKey());
    for (int slot = 0; slot <= last; ++slot) {
        const auto it = m_device.boards().constFind(slot);
        if (it == m_device.boards().constEnd()) {
            out << QStringLiteral("  %1").arg(slot);
            continue;
        }
        QString sub;
        // Only control boards get a subtype.
        if (it->kind == BoardKind::Control)
            sub = QStringLiteral("CPCB");
        // Trimming drops the trailing padding when there is no subtype, and the two-space indent
        // is then put back.
        out << (QStringLiteral("  ") + pad(QString::number(slot), 8) + pad(it->name, 11) +
                pad(boardStatus(it->status), 16) + sub)
                   .trimmed()
                   .prepend(QStringLiteral("  "));
    }
    out << kDash73;
    return out;
}

QStringList ReplyRenderer::board(int slot) const
{
    const auto it = m_device.boards().constFind(slot);
    // A slot with no board gives the one-line message.
    if (it == m_device.boards().constEnd())
        return {t(texts::boardMissing)};
    const int w = 16;
    QStringList out;
    out << kDash73;
    out << labelLine(QStringLiteral("  "), t({"Board Name", "单板名称"}), w, it->name);
    out << labelLine(QStringLiteral("  "), t({"Board Status", "单板状态"}), w,
                     boardStatus(it->status));
    out << kDash73;
    // Port rows appear only for GPON and EPON boards: 16 of them, with the port type padded to 10
    // columns in Chinese and 11 in English, and the ONT count read for frame 0 at this slot.
    if (it->kind == BoardKind::Gpon || it->kind == BoardKind::Epon) {
        const bool epon = it->kind == BoardKind::Epon;
        out << t({"  Port  Port Type  Autofind  ONTs", "  端口  端口类型  自动发现  ONT数量"});
        out << kDash73;
        for (int p = 0; p < 16; ++p)
            out << QStringLiteral("  %1%2%3%4")
                       .arg(pad(QString::number(p), 6))
                       .arg(pad(epon ? QStringLiteral("EPON") : QStringLiteral("GPON"),
                                m_zh ? 10 : 11))
                       .arg(pad(it->autoFindPorts.contains(p) ? t({"enable", "使能"})
                                                              : t({"disable", "去使能"}),
                                10))
                       .arg(m_device.ontsByPort().value(Device::portKey(0, slot, p)).size());
        out << kDash73;
    }
    return out;
}

QString ReplyRenderer::ontAddLine(const SimOnt &o) const
{
    QString auth;
    // Any auth value other than mac, loid or password builds an sn-auth clause. always-on is added
    // only to loid and password clauses.
    if (o.auth == QLatin1String("mac"))
        auth = QStringLiteral("mac-auth %1").arg(o.mac);
    else if (o.auth == QLatin1String("loid"))
        auth = QStringLiteral("loid-auth \"%1\"").arg(o.loid) +
               (o.alwaysOn ? QStringLiteral(" always-on") : QString());
    else if (o.auth == QLatin1String("password"))
        auth = QStringLiteral("password-auth \"%1\"").arg(o.password) +
               (o.alwaysOn ? QStringLiteral(" always-on") : QString());
    else
        auth = QStringLiteral("sn-auth \"%1\"").arg(o.sn);
    // The two-string arg fills %3 and %4 together, leaving %5 for the line profile.
    QString line = QStringLiteral(" ont add %1 %2 %3 %4 ont-lineprofile-id %5")
                       .arg(o.port)
                       .arg(o.id)
                       .arg(auth, o.management)
                       .arg(o.lineProfile);
    // A negative service profile or an empty description leaves its clause out.
    if (o.srvProfile >= 0)
        line += QStringLiteral(" ont-srvprofile-id %1").arg(o.srvProfile);
    if (!o.description.isEmpty())
        line += QStringLiteral(" desc \"%1\"").arg(o.description);
    return line;
}

QStringList ReplyRenderer::nativeVlanLines(const SimOnt &o)
{
    QStringList out;
    // One line per ETH port key in nativeVlans, with the priority looked up in nativePriorities
    // under the same key.
    for (auto it = o.nativeVlans.cbegin(); it != o.nativeVlans.cend(); ++it)
        out << QStringLiteral(" ont port native-vlan %1 %2 eth %3 vlan %4 priority %5")
                   .arg(o.port)
                   .arg(o.id)
                   .arg(it.key())
                   .arg(it.value())
                   .arg(o.nativePriorities.value(it.key()));
    return out;
}

QString ReplyRenderer::servicePortLine(const SimServicePort &sp)
{
    // Frame, slot and port are joined without spaces here, unlike the table view. Gemport and tail
    // are appended only when present, the tail verbatim.
    QString line = QStringLiteral(" service-port %1 vlan %2 %3 %4/%5/%6 ont %7")
                       .arg(sp.index)
                       .arg(sp.vlan)
                       .arg(sp.epon ? QStringLiteral("epon") : QStringLiteral("gpon"))
                       .arg(sp.frame)
                       .arg(sp.slot)
                       .arg(sp.port)
                       .arg(sp.ont);
    if (sp.gemport >= 0)
        line += QStringLiteral(" gemport %1").arg(sp.gemport);
    if (!sp.tail.isEmpty())
        line += QLatin1Char(' ') + sp.tail;
    return line;
}

QStringList ReplyRenderer::currentConfiguration() const
{
    QStringList out;
    out << QStringLiteral("[MA5680T: ]");
    out << QStringLiteral("#");
    out << QStringLiteral("[global-config]");
    out << QStringLiteral("  <global-config>");
    out << QStringLiteral(" sysname MA5680T");
    out << QStringLiteral(" idle-timeout %1").arg(m_device.idleTimeoutMinutes());
    out << QStringLiteral("#");
    out << QStringLiteral("[vlan-config]");
    out << QStringLiteral("  <vlan-config>");
    for (const SimVlan &v : m_device.vlans()) {
        // VLAN 1 is left out of the dump. An attrib line appears only for non-common VLANs, a desc
        // line only when a description is set, and one port vlan line follows for each uplink
        // port.
        if (v.id == 1)
            continue;
        out << QStringLiteral(" vlan %1 %2").arg(v.id).arg(v.type);
        if (v.attribute != QLatin1String("common"))
            out << QStringLiteral(" vlan attrib %1 %2").arg(v.id).arg(v.attribute);
        if (!v.description.isEmpty())
            out << QStringLiteral(" vlan desc %1 description \"%2\"").arg(v.id).arg(v.description);
        for (const QString &up : v.uplinkPorts)
            out << QStringLiteral(" port vlan %1 %2").arg(v.id).arg(up);
    }
    out << QStringLiteral("#");
    // GPON boards come first, then EPON. Each section is closed by # even when no board matches.
    for (const bool epon : {false, true}) {
        out << (epon ? QStringLiteral("[epon]") : QStringLiteral("[gpon]"));
        for (const SimBoard &b : m_device.boards()) {
            if (b.kind != (epon ? BoardKind::Epon : BoardKind::Gpon))
                continue;
            const QString name = (epon ? QStringLiteral("epon") : QStringLiteral("gpon"));
            out << QStringLiteral("  <%1-0/%2>").arg(name).arg(b.slot);
            out << QStringLiteral(" interface %1 0/%2").arg(name).arg(b.slot);
            // The autofind ports are sorted first, so the enable lines come out in ascending port
            // order.
            QList<int> ports = b.autoFindPorts.values();
            std::sort(ports.begin(), ports.end());
            for (int p : ports)
                out << QStringLiteral(" port %1 ont-auto-find enable").arg(p);
            // ONTs are gathered for ports 0 to 15 on frame 0 of this slot, in port order.
            for (int p = 0; p < 16; ++p)
                for (const SimOnt &o : m_device.ontsByPort().value(Device::portKey(0, b.slot, p)))
                    out << ontAddLine(o);
            // As the backup has them: after every add line of the interface.
            for (int p = 0; p < 16; ++p)
                for (const SimOnt &o : m_device.ontsByPort().value(Device::portKey(0, b.slot, p)))
                    out << nativeVlanLines(o);
        }
        out << QStringLiteral("#");
    }
    out << QStringLiteral("[bbs-config]");
    out << QStringLiteral("  <bbs-config>");
    // Every service port on the device is listed here, not only those of the ONTs above.
    for (const SimServicePort &sp : m_device.servicePorts())
        out << servicePortLine(sp);
    out << QStringLiteral("#");
    out << QStringLiteral("[btv]");
    out << QStringLiteral("  <btv-config>");
    // One igmp line per multicast user, naming its service port index.
    for (auto it = m_device.multicastUsers().constBegin();
         it != m_device.multicastUsers().constEnd(); ++it)
        out << QStringLiteral(" igmp user add service-port %1").arg(it->servicePortIndex);
    out << QStringLiteral("#");
    out << QStringLiteral("return");
    return out;
}

QStringList ReplyRenderer::ontConfiguration(const SimOnt &o) const
{
    const QString name = o.epon ? QStringLiteral("epon") : QStringLiteral("gpon");
    QStringList out;
    // A one-ONT slice in the same format: its interface, add line, native VLAN lines and only its
    // own service ports.
    out << QStringLiteral("[%1]").arg(name);
    out << QStringLiteral("  <%1-%2/%3>").arg(name).arg(o.frame).arg(o.slot);
    out << QStringLiteral(" interface %1 %2/%3").arg(name).arg(o.frame).arg(o.slot);
    out << ontAddLine(o);
    out << nativeVlanLines(o);
    out << QStringLiteral("#");
    out << QStringLiteral("[bbs-config]");
    out << QStringLiteral("  <bbs-config>");
    for (const SimServicePort &sp : m_device.servicePortsOf(o.frame, o.slot, o.port, o.id))
        out << servicePortLine(sp);
    out << QStringLiteral("#");
    out << QStringLiteral("return");
    return out;
}

QStringList ReplyRenderer::vlans() const
{
    QStringList out;
    out << kDash77;
    out << t({"  VLAN  Type      Attribute  STND-Port NUM  SERV-Port NUM  Description",
              "  VLAN  类型      属性       标准端口数  业务虚端口数  描述"});
    out << kDash77;
    for (const SimVlan &v : m_device.vlans()) {
        // Service ports per VLAN are counted by scanning every service port for each VLAN.
        int sps = 0;
        for (const SimServicePort &sp : m_device.servicePorts())
            if (sp.vlan == v.id)
                ++sps;
        out << QStringLiteral("  %1%2%3%4%5%6")
                   .arg(pad(QString::number(v.id), 6))
                   .arg(pad(v.type, 10))
                   .arg(pad(v.attribute, 11))
                   .arg(pad(QString::number(v.uplinkPorts.size()), m_zh ? 12 : 15))
                   .arg(pad(QString::number(sps), m_zh ? 14 : 15))
                   .arg(v.description);
    }
    out << kDash77;
    out << t({"  Total: %1", "  VLAN总数: %1"}).arg(m_device.vlans().size());
    return out;
}

QStringList ReplyRenderer::profiles(const QMap<int, SimProfile> &profiles) const
{
    QStringList out;
    out << kDash77;
    // The header stays English in both modes; only the total line is translated.
    out << QStringLiteral("  %1  Profile-name").arg(pad(QStringLiteral("Profile-ID"), 12));
    out << kDash77;
    for (const SimProfile &p : profiles)
        out << QStringLiteral("  %1  %2").arg(pad(QString::number(p.id), 12), p.name);
    out << kDash77;
    out << t({"  Total: %1", "  模板总数: %1"}).arg(profiles.size());
    return out;
}

QStringList ReplyRenderer::alarms() const
{
    // With no alarms the reply is a single failure line.
    if (m_device.alarms().isEmpty())
        return {t(
            {"  Failure: There is no alarm in the alarm buffer", "  失败: 告警缓冲区中没有告警"})};
    QStringList out;
    out << kDash77;
    for (const QString &a : m_device.alarms())
        out << QStringLiteral("  ") + a;
    out << kDash77;
    return out;
}

QStringList ReplyRenderer::version() const
{
    // Fixed text in which only the uptime line is translated.
    return {QStringLiteral("  {"),
            QStringLiteral("    MainBoard: 9"),
            QStringLiteral("  }"),
            QString(),
            QStringLiteral("  VERSION : MA5680TV800R018C10"),
            QStringLiteral("  PRODUCT : MA5680T"),
            t({"  Uptime is 0 day(s), 0 hour(s), 0 minute(s), 0 second(s)",
               "  运行时间为 0 天 0 小时 0 分 0 秒"})};
}

// ---------------------------------------------------------------------------
// Short replies of single commands

namespace {
QString dashes(int n)
{
    // A two-space indent and then n dashes, so dashes(60) is 62 characters.
    return QStringLiteral("  ") + QString(n, QLatin1Char('-'));
}

QString valueLine(const QString &label, int w, const QString &value)
{
    // The label is padded to w columns before the colon, so values line up across lines that share
    // w.
    return QStringLiteral("  %1: %2").arg(ReplyRenderer::pad(label, w), value);
}
} // namespace

QStringList ReplyRenderer::ontInfo(const SimOnt &o) const
{
    // Extends ontDetail with the line profile ID and name and, only when srvProfile is not
    // negative, the service profile ones. Names are looked up by ID in the EPON or GPON profile
    // set, as o.epon selects.
    QStringList lines = ontDetail(o);
    lines << kDash77;
    lines << valueLine(t({"Line profile ID", "线路模板ID"}), 20, QString::number(o.lineProfile));
    lines << valueLine(t({"Line profile name", "线路模板名称"}), 20,
                       m_device.lineProfiles(o.epon).value(o.lineProfile).name);
    if (o.srvProfile >= 0) {
        lines << kDash77;
        lines << valueLine(t({"Service profile ID", "业务模板ID"}), 20,
                           QString::number(o.srvProfile));
        lines << valueLine(t({"Service profile name", "业务模板名称"}), 20,
                           m_device.srvProfiles(o.epon).value(o.srvProfile).name);
    }
    lines << kDash77;
    return lines;
}

QString ReplyRenderer::ontsAdded(int possible, int added) const
{
    return t({"  Number of ONTs that can be added: %1, success: %2",
              "  可以增加的ONT数量: %1, 成功: %2"})
        .arg(possible)
        .arg(added);
}

QString ReplyRenderer::ontPosition(int port, int id) const
{
    return t({"  PortID :%1, ONTID :%2", "  端口号 :%1, ONT号 :%2"}).arg(port).arg(id);
}

QString ReplyRenderer::ontsDeleted(int possible, int deleted) const
{
    return t({"  Number of ONTs that can be deleted: %1, success: %2",
              "  可以删除的ONT数量: %1, 成功: %2"})
        .arg(possible)
        .arg(deleted);
}

namespace {

// Plausible readings, the same for the same ONT and read count: a hash of its
// place and identity (not qHash, which is seeded per process).
struct Optical
{
    QString rx, tx, oltRx, temperature, voltage, current, distance;
};

quint32 opticalHash(const SimOnt &o)
{
    // A 32-bit multiply-xor hash over each UTF-16 unit of frame/slot/port/id/ followed by the
    // identity, so its value depends only on those fields.
    quint32 h = 2166136261u;
    const QString key =
        QStringLiteral("%1/%2/%3/%4/").arg(o.frame).arg(o.slot).arg(o.port).arg(o.id) +
        o.identity();
    for (QChar c : key) {
        h ^= c.unicode();
        h *= 16777619u;
    }
    return h;
}

Optical opticalOf(const SimOnt &o)
{
    // An offline ONT gets every field empty, and callers print each one through orDash as a dash.
    if (o.runState != QLatin1String("online"))
        return {};
    const quint32 h = opticalHash(o);
    // A step of 0.02 dB up or down per read, within 0.2 dB of the ONT's own level.
    const double drift = int((h / 7 + quint32(o.opticalReads) * 3) % 21 - 10) * 0.02;
    // Base receive level before the drift: normal -15.50 to -23.99 dBm, weak -28.40 to -29.29,
    // strong -6.40 to -6.99.
    double rx = -15.5 - (h % 850) / 100.0;
    if (o.light == QLatin1String("weak"))
        rx = -28.4 - (h % 90) / 100.0;
    else if (o.light == QLatin1String("strong"))
        rx = -6.4 - (h % 60) / 100.0;
    rx += drift;
    // The OLT-side level is the ONT's level minus 1.0, plus 0.00 to 1.49 dB.
    const double oltRx = rx - 1.0 + ((h >> 8) % 150) / 100.0;
    auto dbm = [](double v) { return QString::number(v, 'f', 2); };
    // The other fields take separate bit ranges of the hash: tx 2.00 to 3.99 dBm, temperature 30
    // to 59, voltage 3.200 to 3.340, current 5 to 19, distance 150 to 9149.
    return {dbm(rx),
            dbm(2.0 + ((h >> 4) % 200) / 100.0),
            dbm(oltRx),
            QString::number(30 + (h >> 12) % 30),
            QString::number(3.2 + ((h >> 16) % 8) * 0.02, 'f', 3),
            QString::number(5 + (h >> 20) % 15),
            QString::number(150 + (h >> 3) % 9000)};
}

QString orDash(const QString &value)
{
    return value.isEmpty() ? QStringLiteral("-") : value;
}

} // namespace

QStringList ReplyRenderer::opticalPowers(const QList<SimOnt> &onts) const
{
    // Widths of the first seven columns. An eighth cell, distance, is appended unpadded.
    const int w[] = {5, 12, 12, 15, 13, 9, 10};
    auto row = [&w](const QStringList &cells) {
        QString line = QStringLiteral("  ");
        for (qsizetype k = 0; k < cells.size(); ++k)
            line += k < qsizetype(std::size(w)) ? pad(cells[k], w[k]) : cells[k];
        return line;
    };
    QStringList lines{kDash77};
    lines << row({QStringLiteral("ONT"), t({"Rx power", "接收光功率"}),
                  t({"Tx power", "发送光功率"}), t({"OLT Rx ONT", "OLT接收光功率"}),
                  t({"Temperature", "温度"}), t({"Voltage", "电压"}), t({"Current", "偏置电流"}),
                  t({"Distance", "距离"})});
    lines << row({QStringLiteral("ID"), QStringLiteral("(dBm)"), QStringLiteral("(dBm)"),
                  t({"power(dBm)", "(dBm)"}), QStringLiteral("(C)"), QStringLiteral("(V)"),
                  QStringLiteral("(mA)"), QStringLiteral("(m)")});
    lines << kDash77;
    for (const SimOnt &o : onts) {
        const Optical v = opticalOf(o);
        // ONT IDs are right-aligned in 3 columns, and each reading of an offline ONT prints as a
        // dash.
        lines << row({QStringLiteral("%1").arg(o.id, 3), orDash(v.rx), orDash(v.tx),
                      orDash(v.oltRx), orDash(v.temperature), orDash(v.voltage), orDash(v.current),
                      orDash(v.distance)});
    }
    lines << kDash77;
    return lines;
}

QStringList ReplyRenderer::ontOpticalPower(const SimOnt &o) const
{
    const Optical v = opticalOf(o);
    // Warning thresholds print as [-,-]. Alarm thresholds and module fields are fixed text.
    const QString none = QStringLiteral("[-,-]");
    const QString type = o.epon ? QStringLiteral("EPON") : QStringLiteral("GPON");
    auto line = [this](const texts::Text &label, const QString &value) {
        // Labels are padded to 39 columns, and the longest English labels here are exactly that
        // long.
        return QStringLiteral("  %1: %2").arg(pad(t(label), 39), value);
    };
    return {kDash77,
            line({"ONU NNI port ID", "ONU NNI端口ID"}, QStringLiteral("0")),
            line({"Module type", "模块类型"}, type),
            line({"Module sub-type", "模块子类型"}, QStringLiteral("CLASS B+")),
            line({"Used type", "使用类型"}, QStringLiteral("ONU")),
            line({"Encapsulation Type", "封装类型"}, QStringLiteral("BOSA ON BOARD")),
            line({"Optical power precision(dBm)", "光功率精度(dBm)"}, QStringLiteral("3.0")),
            line({"Vendor name", "厂商名称"}, QStringLiteral("KELVAR")),
            line({"Vendor rev", "厂商版本"}, QStringLiteral("-")),
            line({"Vendor PN", "厂商部件号"}, QStringLiteral("KV-BOB-0007")),
            line({"Date Code", "生产日期"}, QStringLiteral("19-12-22")),
            line({"Rx optical power(dBm)", "ONT接收光功率(dBm)"}, orDash(v.rx)),
            line({"Rx power current warning threshold(dBm)", "接收光功率预警门限(dBm)"}, none),
            line({"Rx power current alarm threshold(dBm)", "接收光功率告警门限(dBm)"},
                 QStringLiteral("[-29.0,-7.0]")),
            line({"Tx optical power(dBm)", "ONT发送光功率(dBm)"}, orDash(v.tx)),
            line({"Tx power current warning threshold(dBm)", "发送光功率预警门限(dBm)"}, none),
            line({"Tx power current alarm threshold(dBm)", "发送光功率告警门限(dBm)"},
                 QStringLiteral("[0.0,5.0]")),
            line({"Laser bias current(mA)", "激光器偏置电流(mA)"}, orDash(v.current)),
            line({"Tx bias current warning threshold(mA)", "偏置电流预警门限(mA)"}, none),
            line({"Tx bias current alarm threshold(mA)", "偏置电流告警门限(mA)"},
                 QStringLiteral("[2.000,100.000]")),
            line({"Temperature(C)", "温度(C)"}, orDash(v.temperature)),
            line({"Temperature warning threshold(C)", "温度预警门限(C)"}, none),
            line({"Temperature alarm threshold(C)", "温度告警门限(C)"}, QStringLiteral("[-61,95]")),
            line({"Voltage(V)", "电压(V)"}, orDash(v.voltage)),
            line({"Supply voltage warning threshold(V)", "电压预警门限(V)"}, none),
            line({"Supply voltage alarm threshold(V)", "电压告警门限(V)"},
                 QStringLiteral("[3.000,3.600]")),
            line({"OLT Rx ONT optical power(dBm)", "OLT接收ONT光功率(dBm)"}, orDash(v.oltRx)),
            line({"CATV Rx optical power(dBm)", "CATV接收光功率(dBm)"}, QStringLiteral("-")),
            line({"CATV Rx power alarm threshold(dBm)", "CATV接收光功率告警门限(dBm)"}, none),
            kDash77};
}

QStringList ReplyRenderer::ontTraffic() const
{
    // Both traffic figures are fixed at 0.
    return {valueLine(t({"Up traffic (kbps)", "上行流量(kbps)"}), 24, QStringLiteral("0")),
            valueLine(t({"Down traffic (kbps)", "下行流量(kbps)"}), 24, QStringLiteral("0"))};
}

QStringList ReplyRenderer::ontRegisterInfo(const SimOnt &o) const
{
    // The register count is 1 plus the ONT's reset count, so an ONT reset twice shows 3.
    return {valueLine(t({"Register times", "注册次数"}), 24, QString::number(1 + o.resets))};
}

QStringList ReplyRenderer::ponPort(int frame, int slot, int port) const
{
    const auto board = m_device.boards().constFind(slot);
    // Autofind is read from the board at this slot, whatever the frame, and a missing board reads
    // as disabled. The port state is printed as online in every case.
    const bool autoFind =
        board != m_device.boards().constEnd() && board->autoFindPorts.contains(port);
    return {valueLine(t({"F/S/P", "框/槽/端口"}), 20, fspPlain(frame, slot, port)),
            valueLine(t({"Port state", "端口状态"}), 20, t({"Online", "在线"})),
            valueLine(t({"Autofind", "自动发现"}), 20,
                      autoFind ? t({"Enable", "使能"}) : t({"Disable", "去使能"})),
            valueLine(t({"ONT number", "ONT数量"}), 20,
                      QString::number(m_device.ontsOnPort(frame, slot, port).size()))};
}

QString ReplyRenderer::servicePortsReleased(int count) const
{
    // count fills both total and success, and failure is fixed at 0.
    return t({"  Total: %1, success: %1, failure: 0", "  总数: %1, 成功: %1, 失败: 0"}).arg(count);
}

QStringList ReplyRenderer::servicePortConfiguration(const SimServicePort &sp) const
{
    return {QStringLiteral("[bbs-config]"), QStringLiteral("  <bbs-config>"), servicePortLine(sp),
            QStringLiteral("#"), QStringLiteral("return")};
}

QStringList ReplyRenderer::statistics() const
{
    // Counts are read from the device at call time, between 62-character rules.
    return {dashes(60),
            valueLine(t({"ONT number", "ONT数量"}), 24, QString::number(m_device.ontCount())),
            valueLine(t({"Service port number", "业务虚端口数量"}), 24,
                      QString::number(m_device.servicePorts().size())),
            valueLine(t({"VLAN number", "VLAN数量"}), 24, QString::number(m_device.vlans().size())),
            dashes(60)};
}

QStringList ReplyRenderer::arp() const
{
    return {QStringLiteral("  IP address      MAC address     VLAN  Port"), dashes(60),
            QStringLiteral("  192.168.88.254  0000-5e00-0101  50    0/19/0"), dashes(60),
            t({"  Total: 1", "  总数: 1"})};
}

QString ReplyRenderer::staticRoute(const QString &destination, const QString &mask,
                                   const QString &nextHop, const QString &description)
{
    // Returned without the two-space indent, which routingTable adds when listing stored routes. A
    // non-empty description follows after one space.
    QString route =
        QStringLiteral("%1/%2  Static 60   0     RD    %3").arg(destination, mask, nextHop);
    if (!description.isEmpty())
        route += QLatin1Char(' ') + description;
    return route;
}

QStringList ReplyRenderer::routingTable() const
{
    // Header lines only, with no total, and each stored route is indented by two spaces.
    QStringList lines{QStringLiteral("  Route Flags: R - relay, D - download to fib"), dashes(60),
                      QStringLiteral("  Destination/Mask    Proto  Pre  Cost  Flags NextHop")};
    for (const QString &route : m_device.routes())
        lines << QStringLiteral("  ") + route;
    return lines;
}

QStringList ReplyRenderer::ipInterfaces() const
{
    QStringList lines{
        QStringLiteral("  Interface          IP Address/Mask      Physical  Protocol")};
    const auto &settings = m_device.settings();
    // Only settings keys ending in " ip address" count. The interface name is the key's first
    // space-separated word, so vlanif50 ip address gives vlanif50.
    for (auto it = settings.constBegin(); it != settings.constEnd(); ++it)
        if (it.key().endsWith(QLatin1String(" ip address")))
            lines << QStringLiteral("  %1 %2 up        up")
                         .arg(pad(it.key().section(QLatin1Char(' '), 0, 0), 18),
                              pad(it.value(), 20));
    return lines;
}

QStringList ReplyRenderer::ipStatistics() const
{
    return {QStringLiteral("  Input:  0 packets"), QStringLiteral("  Output: 0 packets")};
}

QStringList ReplyRenderer::vlanNumbers() const
{
    // Counts per VLAN type are listed in the map's sorted key order, followed by a total of all
    // VLANs.
    QMap<QString, int> byType;
    for (const SimVlan &v : m_device.vlans())
        byType[v.type]++;
    QStringList lines{dashes(40)};
    for (auto it = byType.constBegin(); it != byType.constEnd(); ++it)
        lines << valueLine(it.key(), 12, QString::number(it.value()));
    lines << valueLine(t({"total", "总数"}), 12, QString::number(m_device.vlans().size()));
    lines << dashes(40);
    return lines;
}

QStringList ReplyRenderer::vlan(const SimVlan &v) const
{
    // Fields print untranslated and unpadded, followed by one Standard port line per uplink.
    QStringList lines{QStringLiteral("  VLAN ID: %1").arg(v.id),
                      QStringLiteral("  VLAN type: %1").arg(v.type),
                      QStringLiteral("  VLAN attribute: %1").arg(v.attribute),
                      QStringLiteral("  VLAN description: %1").arg(v.description)};
    for (const QString &up : v.uplinkPorts)
        lines << QStringLiteral("  Standard port: %1").arg(up);
    return lines;
}

QStringList ReplyRenderer::portVlans(int frame, int slot, int port) const
{
    QStringList lines{dashes(40)};
    // Uplink ports are matched as the exact text frame/slot port, e.g. 0/19 0 for frame 0, slot
    // 19, port 0.
    const QString uplink = QStringLiteral("%1/%2 %3").arg(frame).arg(slot).arg(port);
    for (const SimVlan &v : m_device.vlans())
        if (v.uplinkPorts.contains(uplink))
            lines << QStringLiteral("  VLAN %1 %2").arg(v.id).arg(v.type);
    lines << dashes(40);
    return lines;
}

QString ReplyRenderer::uplinkPortState(int frame, int slot, int port) const
{
    return QStringLiteral("  %1 %2 %3")
        .arg(pad(fspPlain(frame, slot, port), 10), pad(QStringLiteral("GE"), 6),
             t({"up", "激活态"}));
}

QStringList ReplyRenderer::trafficSuppress(int frame, int slot) const
{
    QStringList lines;
    // Four ports, 0 to 3, each with the same fixed levels.
    for (int p = 0; p < 4; ++p)
        lines << QStringLiteral("  %1/%2/%3  broadcast: 7  multicast: 7  unknown-unicast: 7")
                     .arg(frame)
                     .arg(slot)
                     .arg(p);
    return lines;
}

QStringList ReplyRenderer::uplinkTraffic() const
{
    return {QStringLiteral("  %1: 0").arg(pad(t({"Input rate (kbps)", "输入速率(kbps)"}), 22)),
            QStringLiteral("  %1: 0").arg(pad(t({"Output rate (kbps)", "输出速率(kbps)"}), 22))};
}

QStringList ReplyRenderer::uplinkOpticalPower() const
{
    return {QStringLiteral("  %1: -5.20").arg(pad(t({"RX power(dBm)", "接收光功率(dBm)"}), 22)),
            QStringLiteral("  %1: -4.80").arg(pad(t({"TX power(dBm)", "发送光功率(dBm)"}), 22))};
}

QStringList ReplyRenderer::opticStates(int frame, int slot) const
{
    QStringList lines;
    // Four ports, 0 to 3, each reported normal.
    for (int p = 0; p < 4; ++p)
        lines << QStringLiteral("  %1/%2/%3  %4")
                     .arg(frame)
                     .arg(slot)
                     .arg(p)
                     .arg(t({"normal", "正常"}));
    return lines;
}

const QStringList &ReplyRenderer::fanAlarmNames()
{
    // Shared by fanAlarms, where each name is also the suffix of its setting key.
    static const QStringList names = {QStringLiteral("tem-high"), QStringLiteral("block"),
                                      QStringLiteral("read-tem-fault")};
    return names;
}

QStringList ReplyRenderer::fanVersion() const
{
    return {QStringLiteral("  %1: H902FMSA").arg(pad(t({"Fan board", "风扇板"}), 16)),
            QStringLiteral("  %1: 100").arg(pad(t({"Version", "版本"}), 16))};
}

QStringList ReplyRenderer::fanAlarms() const
{
    QStringList lines;
    for (const QString &a : fanAlarmNames())
        lines << QStringLiteral("  %1 %2").arg(
            pad(a, 16), m_device.settings().value(QStringLiteral("fan alarmset ") + a,
                                                  QStringLiteral("permit")));
    return lines;
}

QStringList ReplyRenderer::fanParameters(bool withTemperature) const
{
    const auto &s = m_device.settings();
    // An unset speed mode shows emu and an unset level shows 0.
    QStringList lines{valueLine(t({"Speed mode", "调速方式"}), 16,
                                s.value(QStringLiteral("fan speed mode"), QStringLiteral("emu"))),
                      valueLine(t({"Speed level", "速度级别"}), 16,
                                s.value(QStringLiteral("fan speed level"), QStringLiteral("0")))};
    // The temperature is a fixed 32C, added only when asked for.
    if (withTemperature)
        lines << QStringLiteral("  %1: 32C").arg(pad(t({"Temperature", "温度"}), 16));
    return lines;
}

} // namespace olt::sim
