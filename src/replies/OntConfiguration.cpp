/*
 * Finds the lines of a configuration listing that concern one ONT, turns them into a script that
 * adds it back under a new number, and saves them as plain text. parse() walks the reply line by
 * line. It tracks whether it is inside the interface block of the ONT's frame/slot, and keeps that
 * ONT's add line, its other ont lines and its service-port lines. restoreScript() rebuilds the
 * block with the new number and drops the service-port indexes. toText() writes a layout that
 * fromText() feeds back through parse().
 */
#include "replies/OntConfiguration.h"

#include <QRegularExpression>

#include <algorithm>

namespace olt::replies {

namespace {

QStringList words(QStringView line)
{
    QStringList out;
    // Only spaces separate words, and empty words are dropped, so runs of blanks collapse.
    for (const QStringView w : line.split(u' ', Qt::SkipEmptyParts))
        out << w.toString();
    return out;
}

// Digits only, as the OLT prints numbers: no sign, no blank of any kind.
bool isNumber(const QString &word, int *value = nullptr)
{
    // More than nine digits is refused, so toInt() cannot overflow an int; 999999999 is the
    // largest accepted.
    if (word.isEmpty() || word.size() > 9 ||
        !std::all_of(word.begin(), word.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return false;
    if (value)
        *value = word.toInt();
    return true;
}

// The index of the ONT's port among the words of an "ont ..." line: the
// first of two numbers in a row after the sub-command's words.
int portWordOf(const QStringList &w)
{
    // Starts past the leading "ont": in "ont add 3 5 sn-auth ..." the pair 3 5 is found at index
    // 2. A quoted word ends the search, so numbers inside a description are never taken.
    for (int i = 1; i + 1 < w.size(); ++i) {
        if (isNumber(w.at(i)) && isNumber(w.at(i + 1)))
            return i;
        if (w.at(i).startsWith(u'"'))
            break;
    }
    return -1;
}

} // namespace

OntConfiguration OntConfiguration::parse(const QString &reply, const QString &fsp, int ontId)
{
    OntConfiguration c;
    const QStringList parts = fsp.split(u'/');
    int frame = -1, slot = -1, port = -1;
    // Anything but three all-digit parts, or a negative number, gives an empty configuration,
    // which complete() rejects.
    if (parts.size() != 3 || !isNumber(parts[0], &frame) || !isNumber(parts[1], &slot) ||
        !isNumber(parts[2], &port) || ontId < 0)
        return c;
    // Rebuilt from the parsed numbers, so an fsp of 00/01/3 still matches the block header 0/1.
    const QString frameSlot = QStringLiteral("%1/%2").arg(frame).arg(slot);
    bool inInterface = false;
    QString technology;
    for (QStringView raw : QStringView(reply).split(u'\n')) {
        const QString line = raw.trimmed().toString();
        const QStringList w = words(line);
        if (w.isEmpty())
            continue;
        if (w.at(0) == QLatin1String("interface")) {
            // Only a gpon or epon block of this exact frame/slot counts; any other interface line
            // leaves the block.
            inInterface = w.size() == 3 &&
                          (w.at(1) == QLatin1String("gpon") || w.at(1) == QLatin1String("epon")) &&
                          w.at(2) == frameSlot;
            technology = inInterface ? w.at(1) : QString();
            continue;
        }
        // The line is still examined below, so a service-port line is matched inside a block or
        // outside it.
        if (w.at(0) == QLatin1String("quit") || w.at(0) == QLatin1String("#") ||
            line.startsWith(u'['))
            inInterface = false;
        if (inInterface && w.at(0) == QLatin1String("ont")) {
            const int at = portWordOf(w);
            // Compared with the canonical numbers: for port 3 and ONT 5 the pair must read exactly
            // 3 and 5.
            if (at < 0 || w.at(at) != QString::number(port) ||
                w.at(at + 1) != QString::number(ontId))
                continue;
            c.technology = technology;
            c.frameSlot = frameSlot;
            // An add line names how the ONT is known after its number.
            if (w.value(1) == QLatin1String("add") && at == 2) {
                if (w.size() > 4)
                    c.addLine = line;
            } else if (!c.ontLines.contains(line)) {
                c.ontLines << line;
            }
            continue;
        }
        // service-port [INDEX] vlan V gpon|epon F/S/P ont ID ...
        if (w.at(0) == QLatin1String("service-port")) {
            const int v = w.indexOf(QStringLiteral("vlan"));
            // The vlan value and four words after it must exist. In "service-port 22 vlan 100 gpon
            // 0/1/3 ont 5" vlan is word 2, so words 4 to 7 are the ones checked.
            if (v < 0 || v + 5 >= w.size())
                continue;
            const QStringList spot = w.mid(v + 2, 4);
            // The F/S/P is compared with fsp exactly as given.
            if ((spot.at(0) == QLatin1String("gpon") || spot.at(0) == QLatin1String("epon")) &&
                spot.at(1) == fsp && spot.at(2) == QLatin1String("ont") &&
                spot.at(3) == QString::number(ontId) && !c.servicePortLines.contains(line))
                c.servicePortLines << line;
        }
    }
    // Set even when nothing matched.
    c.port = port;
    c.ontId = ontId;
    // The first auth keyword decides: the quoted value after sn-, loid- or password-auth, or the
    // bare word after mac-auth. With no add line nothing matches and the serial stays empty.
    static const QRegularExpression auth(
        QStringLiteral(R"re((?:sn-auth|loid-auth|password-auth)\s+"([^"]*)"|mac-auth\s+(\S+))re"));
    const QRegularExpressionMatch a = auth.match(c.addLine);
    if (a.hasMatch())
        c.serial = a.captured(1).isEmpty() ? a.captured(2) : a.captured(1);
    static const QRegularExpression desc(QStringLiteral(R"re(\bdesc\s+"([^"]*)")re"));
    const QRegularExpressionMatch d = desc.match(c.addLine);
    if (d.hasMatch())
        c.description = d.captured(1);
    return c;
}

QString OntConfiguration::restoreScript(int newId) const
{
    if (!complete())
        return {};
    const QString id = QString::number(newId);
    // The words before the port stay; the ONT number is the new one.
    const auto renumbered = [&id](const QString &line) {
        QStringList w = words(line);
        const int at = portWordOf(w);
        if (at >= 0)
            w[at + 1] = id;
        return w.join(u' ');
    };
    QString s =
        QStringLiteral("interface ") + technology + u' ' + frameSlot + QStringLiteral("\r\n");
    s += renumbered(addLine) + QStringLiteral("\r\n");
    for (const QString &line : ontLines)
        s += renumbered(line) + QStringLiteral("\r\n");
    s += QStringLiteral("quit\r\n");
    // Every kept line has a vlan word, since parse() required it.
    for (const QString &line : servicePortLines) {
        QStringList w = words(line);
        const int v = int(w.indexOf(QStringLiteral("vlan")));
        // No index: the OLT gives the next free one, whatever took the old one.
        w = QStringList{QStringLiteral("service-port")} + w.mid(v);
        const int ont = int(w.indexOf(QStringLiteral("ont")));
        if (ont > 0 && ont + 1 < w.size())
            w[ont + 1] = id;
        s += w.join(u' ') + QStringLiteral("\r\n");
    }
    return s;
}

QString OntConfiguration::toText() const
{
    // The interface header is first and the add line second; fromText() depends on that order.
    QStringList lines{QStringLiteral("interface %1 %2").arg(technology, frameSlot), addLine};
    lines += ontLines;
    lines << QStringLiteral("quit");
    lines += servicePortLines;
    return lines.join(u'\n');
}

OntConfiguration OntConfiguration::fromText(const QString &text)
{
    // Frame/slot comes from the header's third word, and port and number from the add line's pair.
    // "interface gpon 0/1" with "ont add 3 5 ..." gives parse(text, "0/1/3", 5). A wrong header or
    // an add line without a pair gives an empty configuration.
    const QStringList lines = text.split(u'\n');
    const QStringList head = words(lines.value(0));
    const QStringList add = words(lines.value(1));
    const int at = portWordOf(add);
    if (head.size() != 3 || at < 0)
        return {};
    return parse(text, head.at(2) + u'/' + QString::number(add.at(at).toInt()),
                 add.at(at + 1).toInt());
}

} // namespace olt::replies
