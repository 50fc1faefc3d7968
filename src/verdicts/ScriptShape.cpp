/*
 * Turns a script's text into a ScriptShape by reading it one line at a time. Each line is kept as
 * sent and marked a command unless it is blank or a short answer. Queries stop there. Every other
 * command updates one running Target with the port, ONTs, board, VLAN or service port it names.
 * Commands that are not navigation mark the script as a write; the first of them picks the
 * description, and a service-port line replaces it. The target text is filled in only for a write,
 * and a script that does not end in a line feed gives an empty shape.
 */
#include "verdicts/ScriptShape.h"

#include "base/PortAddress.h"

#include <QRegularExpression>

#include <algorithm>

namespace olt::verdicts {

namespace {

// Lines that only move between views or answer a question.
bool isNavigation(const QString &line)
{
    // The whole simplified line must match. The optional second token lets "interface gpon 0/1"
    // and "interface vlanif 100" both count as navigation, even though readTarget has already
    // taken the port or VLAN from them.
    static const QRegularExpression re(
        QStringLiteral("^(?:config|configure|enable|quit|return|q|interface\\s+\\S+(?:\\s+\\S+)?|"
                       "btv|switch language-mode|undo smart|smart|scroll(?:\\s+\\d+)?)$"),
        QRegularExpression::CaseInsensitiveOption);
    return re.match(line).hasMatch();
}

bool isAnswer(const QString &line)
{
    // The empty string matches as well, so a blank line counts as an answer, just as "y", "No" or
    // a single digit do.
    static const QRegularExpression re(QStringLiteral("^(?:y|n|yes|no|\\d)?$"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(line).hasMatch();
}

bool isQuery(const QString &line)
{
    // A line ending in '?' is a help request and is treated as a query, like any "display"
    // command.
    return line.startsWith(QLatin1String("display "), Qt::CaseInsensitive) ||
           line.compare(QLatin1String("display"), Qt::CaseInsensitive) == 0 || line.endsWith(u'?');
}

struct Target
{
    base::PortAddress address;
    QStringList onts; // every ONT the script names on that port, in order
    QString board, vlan, servicePort;

    // A line names an ONT (or only a port) on frame/slot/port; an empty
    // frame or slot keeps the interface's.
    void place(const QString &f, const QString &s, const QString &p, const QString &ont)
    {
        // Example: the address is 0/1/3 with onts ["5"]. A line for port 3 leaves the F/S/P
        // unchanged, so its ONT is added after 5. A line for port 4 changes it to 0/1/4 and clears
        // the list first, because the old ONTs belong to another port.
        const QString before = address.fsp();
        if (!f.isEmpty())
            address.frame = f;
        if (!s.isEmpty())
            address.slot = s;
        address.port = p;
        if (address.fsp() != before)
            onts.clear();
        if (!ont.isEmpty() && !onts.contains(ont))
            onts.append(ont);
    }

    // "5", a run as "6-9", else the numbers as given: a batch names them all.
    QString ontText() const
    {
        // text() calls this only when onts is not empty. Example: ["6","8","7","9"] sorts to 6..9,
        // and 9-6+1 = 4 equals the count, giving "6-9". ["5","7"] gives 7-5+1 = 3, not 2, so it
        // stays "5,7" in the order the script named them.
        if (onts.size() == 1)
            return onts.first();
        QList<int> numbers;
        for (const QString &o : onts)
            numbers.append(o.toInt());
        std::sort(numbers.begin(), numbers.end());
        if (numbers.last() - numbers.first() + 1 == numbers.size() &&
            std::adjacent_find(numbers.begin(), numbers.end()) == numbers.end())
            return QString::number(numbers.first()) + u'-' + QString::number(numbers.last());
        return onts.join(u',');
    }

    QString text() const
    {
        // A port with both slot and port set wins over a board, VLAN or service port. Otherwise
        // the first that is set, in that order, names the target, and "系统" stands for none.
        if (!address.slot.isEmpty() && !address.port.isEmpty()) {
            const QString fsp = address.fsp();
            return onts.isEmpty() ? fsp : fsp + QStringLiteral(" ONT ") + ontText();
        }
        if (!board.isEmpty())
            return QStringLiteral("板卡 ") + board;
        if (!vlan.isEmpty())
            return QStringLiteral("VLAN ") + vlan;
        if (!servicePort.isEmpty())
            return QStringLiteral("业务端口 ") + servicePort;
        return QStringLiteral("系统");
    }
};

void readTarget(const QString &line, Target &t)
{
    // A new frame or slot from an interface line clears the ONTs, which belonged to the old board.
    // The port stays as it was until an ONT line sets it.
    static const QRegularExpression pon(QStringLiteral("^interface\\s+[gex]?pon\\s+(\\d+)/(\\d+)"));
    // The first number is the port and the optional second is the ONT. "ont delete 3 5" gives port
    // 3, ONT 5. "ont add 3 sn-auth …" gives port 3 only, because "sn-auth" is not a number.
    static const QRegularExpression ont(QStringLiteral(
        "^ont\\s+(?:add|delete|modify|reset|reboot|activate|deactivate|confirm|port\\s+\\S+)\\s+"
        "(\\d+)(?:\\s+(\\d+)\\b)?"));
    static const QRegularExpression fspOnt(
        QStringLiteral("\\b[gex]?pon\\s+(\\d+)/(\\d+)/(\\d+)\\s+ont\\s+(\\d+)"));
    static const QRegularExpression portOnt(
        QStringLiteral("\\bport\\s+(\\d+)/(\\d+)/(\\d+)\\s+ont\\s+(\\d+)"));
    static const QRegularExpression board(QStringLiteral("^board\\s+\\S+\\s+(\\d+(?:/\\d+)?)"));
    static const QRegularExpression vlan(
        QStringLiteral("^(?:vlan(?:\\s+attrib|\\s+desc)?|undo\\s+vlan|port\\s+vlan|interface\\s+"
                       "vlanif)\\s+(\\d+)"));
    static const QRegularExpression nativeVlan(QStringLiteral("\\bvlan\\s+(\\d+)$"));
    static const QRegularExpression servicePort(
        QStringLiteral("^(?:undo\\s+)?service-port\\s+(\\d+)\\b"));

    QRegularExpressionMatch m;
    // Only the first pattern that matches is applied. That way a line with a full F/S/P is not
    // read again by the shorter ont pattern, and each line changes a single part of the target.
    if ((m = pon.match(line)).hasMatch()) {
        if (t.address.frame != m.captured(1) || t.address.slot != m.captured(2))
            t.onts.clear();
        t.address.frame = m.captured(1);
        t.address.slot = m.captured(2);
    } else if ((m = fspOnt.match(line)).hasMatch() || (m = portOnt.match(line)).hasMatch()) {
        t.place(m.captured(1), m.captured(2), m.captured(3), m.captured(4));
    } else if ((m = ont.match(line)).hasMatch()) {
        t.place({}, {}, m.captured(1), m.captured(2));
    } else if ((m = board.match(line)).hasMatch()) {
        t.board = m.captured(1);
    } else if ((m = vlan.match(line)).hasMatch()) {
        t.vlan = m.captured(1);
    } else if (line.startsWith(QLatin1String("native-vlan")) &&
               (m = nativeVlan.match(line)).hasMatch()) {
        t.vlan = m.captured(1);
    } else if ((m = servicePort.match(line)).hasMatch()) {
        t.servicePort = m.captured(1);
    }
}

// Words for the operations that write no log line, by their first command.
QString describe(const QString &line)
{
    struct Row
    {
        const char16_t *prefix;
        const char16_t *words;
    };
    // Rows are tried in order and the first match wins, so "ont add" and the other ONT rows must
    // stay ahead of the plain "ont" row.
    static const Row rows[] = {
        {u"ont add", u"注册ONT"},
        {u"ont delete", u"删除ONT"},
        {u"ont modify", u"修改ONT"},
        {u"ont reset", u"复位ONT"},
        {u"ont", u"ONT操作"},
        {u"undo service-port", u"删除业务端口"},
        {u"board", u"板卡操作"},
        {u"vlan", u"创建VLAN"},
        {u"port vlan", u"VLAN加入上联端口"},
        {u"native-vlan", u"设置默认VLAN"},
        {u"ip address", u"网络设置"},
        {u"ip route-static", u"设置默认路由"},
        {u"autosave", u"自动保存设置"},
        {u"save", u"保存OLT数据"},
        {u"security", u"安全设置"},
        {u"ring check", u"环路检测设置"},
        {u"fan", u"风扇设置"},
        {u"reset", u"复位"},
        {u"igmp", u"组播设置"},
        {u"multicast", u"组播设置"},
        {u"idle-timeout", u"设置超时时间"},
        {u"alarm", u"告警操作"},
        {u"load", u"加载文件"},
        {u"backup", u"备份文件"},
    };
    for (const Row &row : rows) {
        const QString prefix = QString::fromUtf16(row.prefix);
        // A prefix must be the whole line or be followed by a space. A command that matches no row
        // is its own description.
        if (line == prefix || line.startsWith(prefix + u' '))
            return QString::fromUtf16(row.words);
    }
    return line;
}

} // namespace

ScriptShape ScriptShape::of(const QString &script)
{
    ScriptShape shape;
    // A script without a line end (a help request) is not a command yet.
    QString text = script;
    // Without a line end, lines and isCommand stay empty and writes stays false.
    if (!text.endsWith(u'\n'))
        return shape;
    // The final line end is removed so that split() gives no trailing empty line. Example:
    // "a\r\nb\r\n" becomes "a\r\nb", which splits into "a\r" and "b"; the loop then chops the
    // "\r".
    text.chop(1);
    if (text.endsWith(u'\r'))
        text.chop(1);
    Target target;
    for (QString line : text.split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        // simplified() collapses runs of whitespace so the patterns see single spaces. The stored
        // line keeps its original spacing.
        const QString simple = line.simplified();
        const bool command = !isAnswer(simple);
        shape.lines.append(line);
        shape.isCommand.append(command);
        // Answers and queries are recorded, but they neither change the target nor make the script
        // a write.
        if (!command || isQuery(simple))
            continue;
        readTarget(simple, target);
        if (isNavigation(simple))
            continue;
        // Only the first write picks the description, so later commands do not replace it.
        if (!shape.writes)
            shape.description = describe(simple);
        shape.writes = true;
        // Only a registration's follow-up adds service ports: its templates
        // may start with any command, so it is named by what it is for.
        if (simple.startsWith(QLatin1String("service-port ")))
            shape.description = QStringLiteral("建立业务流");
    }
    // A read-only script keeps an empty target.
    if (shape.writes)
        shape.target = target.text();
    return shape;
}

QStringList ScriptShape::commands() const
{
    // lines and isCommand share indexes, so this yields the command lines in script order.
    QStringList out;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (isCommand.at(i))
            out.append(lines.at(i));
    }
    return out;
}

} // namespace olt::verdicts
