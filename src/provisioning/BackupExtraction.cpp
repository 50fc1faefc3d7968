/*
 * Turns a saved OLT configuration backup into two plain-text lists of registered ONTs, one for
 * GPON and one for EPON. extractOnts parses the raw bytes through the string_view helpers.
 * extractBackupFile reads the backup whole, then writes the GPON list and after it the EPON list.
 * extractBackup turns the resulting status into an operator message and, on success, a log line.
 */
#include "provisioning/BackupExtraction.h"

#include "base/OpContext.h"
#include "base/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <string_view>

namespace olt::provisioning {

namespace {

// std::string_view searches run as memchr + memcmp, several times faster
// than a general substring search on lines this short.
using View = std::string_view;

// Borrows the bytes without copying, so the view is valid only while the source array lives.
View view(QByteArrayView v)
{
    return View(v.data(), std::size_t(v.size()));
}

// A fixed ASCII set with no locale lookup, so bytes above 0x7F are never taken for blanks.
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

View trimmed(View s)
{
    while (!s.empty() && isSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

bool contains(View text, View what)
{
    return text.find(what) != View::npos;
}

// The text after the first start marker up to the next end marker; empty
// when either is missing.
View between(View text, View start, View end)
{
    const std::size_t s = text.find(start);
    if (s == View::npos)
        return {};
    const std::size_t from = s + start.size();
    // The end marker is searched only after the start marker, so an end marker that appears
    // earlier in the text is ignored.
    const std::size_t e = text.find(end, from);
    if (e == View::npos)
        return {};
    return text.substr(from, e - from);
}

void append(QByteArray &out, View text)
{
    out.append(text.data(), qsizetype(text.size()));
}

// Copies text to out with every occurrence of drop cut out. For example, "interface gpon 0/1"
// minus "interface gpon 0/" leaves "1". drop must not be empty, or the search never advances.
void appendWithout(QByteArray &out, View text, View drop)
{
    std::size_t pos = 0;
    for (std::size_t hit = text.find(drop); hit != View::npos; hit = text.find(drop, pos)) {
        append(out, text.substr(pos, hit - pos));
        pos = hit + drop.size();
    }
    append(out, text.substr(pos));
}

} // namespace

QByteArray extractOnts(QByteArrayView cfg, Pon pon, qsizetype *ontCount)
{
    const bool gpon = pon == Pon::Gpon;
    const View section = gpon ? "[gpon]" : "[epon]";
    const View interfaceWords = gpon ? "interface gpon" : "interface epon";
    const View interfacePrefix = gpon ? "interface gpon 0/" : "interface epon 0/";
    const View authWord = gpon ? "sn-auth" : "mac-auth";
    const View authDrop = gpon ? " sn-auth" : " mac-auth";
    const View management = gpon ? " omci" : " oam";

    QByteArray out;
    qsizetype count = 0;
    // Only the text between the technology's section header and "[bbs-config]" is scanned. If
    // either marker is missing, the count is 0 and the result is empty.
    const View part = between(view(cfg), section, "[bbs-config]");
    QByteArray slot;
    std::size_t pos = 0;
    while (pos < part.size()) {
        std::size_t nl = part.find('\n', pos);
        if (nl == View::npos)
            nl = part.size();
        View line = part.substr(pos, nl - pos);
        pos = nl + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);

        // An interface line sets the slot prefix for the ONT lines after it. ONT lines before any
        // interface line get an empty prefix.
        if (contains(line, interfaceWords)) {
            slot.clear();
            appendWithout(slot, trimmed(line), interfacePrefix);
        }
        // Trace for GPON with slot "1": the line `ont add 0 5 sn-auth "X" omci … desc "room"`
        // gives " 0 5 sn-auth "X"" between "ont add" and " omci". With " sn-auth" removed, the
        // output line is "1 0 5 "X" room" followed by CR LF.
        if (contains(line, authWord)) {
            out.append(slot);
            appendWithout(out, between(line, "ont add", management), authDrop);
            out.append(' ');
            append(out, between(line, "desc \"", "\""));
            out.append("\r\n");
            ++count;
        }
    }
    if (ontCount)
        *ontCount = count;
    return out;
}

ExtractResult extractBackupFile(const QString &cfgPath, const QString &outDir)
{
    ExtractResult r;
    const QFileInfo info(cfgPath);
    // Existence is checked first so that a missing backup is told apart from one that cannot be
    // opened. A directory of that name counts as unreadable.
    if (!info.exists()) {
        r.status = ExtractStatus::Missing;
        r.path = cfgPath;
        return r;
    }
    QFile in(cfgPath);
    if (info.isDir() || !in.open(QIODevice::ReadOnly)) {
        r.status = ExtractStatus::Unreadable;
        r.path = cfgPath;
        return r;
    }
    const QByteArray cfg = in.readAll();
    // readAll itself reports no failure, so the device error is checked to avoid extracting from a
    // partial read.
    if (in.error() != QFileDevice::NoError) {
        r.status = ExtractStatus::Unreadable;
        r.path = cfgPath;
        return r;
    }
    in.close();

    const QDir dir(outDir);
    const QString gponPath = dir.filePath(kGponFile);
    const QString eponPath = dir.filePath(kEponFile);
    // When the GPON write fails, the EPON file is not attempted. When the EPON write fails, the
    // new GPON file is already written.
    if (!base::writeWholeFile(gponPath, extractOnts(cfg, Pon::Gpon, &r.gponOnts))) {
        r.status = ExtractStatus::WriteFailed;
        r.path = gponPath;
        return r;
    }
    if (!base::writeWholeFile(eponPath, extractOnts(cfg, Pon::Epon, &r.eponOnts))) {
        r.status = ExtractStatus::WriteFailed;
        r.path = eponPath;
        return r;
    }
    return r;
}

bool extractBackup(base::OpContext &ctx)
{
    const QString dir = ctx.settings.directory();
    const ExtractResult r = extractBackupFile(QDir(dir).filePath(kBackupFile), dir);
    switch (r.status) {
    case ExtractStatus::Missing:
        ctx.questions.error(QStringLiteral("未检测到OLT备份文件，请备份后重新提取！"));
        return false;
    case ExtractStatus::Unreadable:
        ctx.questions.error(QStringLiteral("OLT备份文件无法读取，请检查后重新提取！"));
        return false;
    case ExtractStatus::WriteFailed:
        ctx.questions.error(QStringLiteral("提取结果无法写入文件：") +
                            QDir::toNativeSeparators(r.path));
        return false;
    case ExtractStatus::Ok:
        break;
    }
    ctx.questions.information(QStringLiteral("数据提取成功，请核对程序根目录下记事本文件！"));
    ctx.log.write(QStringLiteral("   提取OLT配置文件ONT数据成功"));
    return true;
}

} // namespace olt::provisioning
