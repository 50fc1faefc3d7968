#include "provisioning/BackupExtraction.h"

#include "app/OpContext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace olt::provisioning::backup {

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

QByteArrayView trimmed(QByteArrayView s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && isSpace(s[b]))
        ++b;
    while (e > b && isSpace(s[e - 1]))
        --e;
    return s.sliced(b, e - b);
}

// The text after the first start marker up to the next end marker; empty
// when either is missing.
QByteArrayView between(QByteArrayView text, QByteArrayView start, QByteArrayView end)
{
    const qsizetype s = text.indexOf(start);
    if (s < 0)
        return {};
    const qsizetype from = s + start.size();
    const qsizetype e = text.indexOf(end, from);
    if (e < 0)
        return {};
    return text.sliced(from, e - from);
}

void appendWithout(QByteArray &out, QByteArrayView text, QByteArrayView drop)
{
    qsizetype pos = 0;
    for (qsizetype hit = text.indexOf(drop); hit >= 0; hit = text.indexOf(drop, pos)) {
        out.append(text.sliced(pos, hit - pos));
        pos = hit + drop.size();
    }
    out.append(text.sliced(pos));
}

bool writeWhole(const QString &path, const QByteArray &bytes)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    if (f.write(bytes) != bytes.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

} // namespace

QByteArray extract(QByteArrayView cfg, Pon pon, qsizetype *ontCount)
{
    const bool gpon = pon == Pon::Gpon;
    const QByteArrayView section = gpon ? "[gpon]" : "[epon]";
    const QByteArrayView interfaceWords = gpon ? "interface gpon" : "interface epon";
    const QByteArrayView interfacePrefix = gpon ? "interface gpon 0/" : "interface epon 0/";
    const QByteArrayView authWord = gpon ? "sn-auth" : "mac-auth";
    const QByteArrayView authDrop = gpon ? " sn-auth" : " mac-auth";
    const QByteArrayView management = gpon ? " omci" : " oam";

    QByteArray out;
    qsizetype count = 0;
    const QByteArrayView part = between(cfg, section, "[bbs-config]");
    QByteArray slot;
    qsizetype pos = 0;
    while (pos < part.size()) {
        qsizetype nl = part.indexOf('\n', pos);
        if (nl < 0)
            nl = part.size();
        QByteArrayView line = part.sliced(pos, nl - pos);
        pos = nl + 1;
        if (line.endsWith('\r'))
            line.chop(1);

        if (line.contains(interfaceWords)) {
            slot.clear();
            appendWithout(slot, trimmed(line), interfacePrefix);
        }
        if (line.contains(authWord)) {
            out.append(slot);
            appendWithout(out, between(line, "ont add", management), authDrop);
            out.append(' ');
            out.append(between(line, "desc \"", "\""));
            out.append("\r\n");
            ++count;
        }
    }
    if (ontCount)
        *ontCount = count;
    return out;
}

Result extractFile(const QString &cfgPath, const QString &outDir)
{
    Result r;
    const QFileInfo info(cfgPath);
    if (!info.exists()) {
        r.status = Status::Missing;
        r.path = cfgPath;
        return r;
    }
    QFile in(cfgPath);
    if (info.isDir() || !in.open(QIODevice::ReadOnly)) {
        r.status = Status::Unreadable;
        r.path = cfgPath;
        return r;
    }
    const QByteArray cfg = in.readAll();
    if (in.error() != QFileDevice::NoError) {
        r.status = Status::Unreadable;
        r.path = cfgPath;
        return r;
    }
    in.close();

    const QDir dir(outDir);
    const QString gponPath = dir.filePath(kGponFile);
    const QString eponPath = dir.filePath(kEponFile);
    if (!writeWhole(gponPath, extract(cfg, Pon::Gpon, &r.gponOnts))) {
        r.status = Status::WriteFailed;
        r.path = gponPath;
        return r;
    }
    if (!writeWhole(eponPath, extract(cfg, Pon::Epon, &r.eponOnts))) {
        r.status = Status::WriteFailed;
        r.path = eponPath;
        return r;
    }
    return r;
}

bool run(app::OpContext &ctx)
{
    const QString dir = ctx.settings.directory();
    const Result r = extractFile(QDir(dir).filePath(kBackupFile), dir);
    switch (r.status) {
    case Status::Missing:
        ctx.questions.error(QStringLiteral("未检测到OLT备份文件，请备份后重新提取！"));
        return false;
    case Status::Unreadable:
        ctx.questions.error(QStringLiteral("OLT备份文件无法读取，请检查后重新提取！"));
        return false;
    case Status::WriteFailed:
        ctx.questions.error(QStringLiteral("提取结果无法写入文件：") + QDir::toNativeSeparators(r.path));
        return false;
    case Status::Ok:
        break;
    }
    ctx.questions.information(QStringLiteral("数据提取成功，请核对程序根目录下记事本文件！"));
    ctx.log.write(QStringLiteral("   提取OLT配置文件ONT数据成功"));
    return true;
}

} // namespace olt::provisioning::backup
