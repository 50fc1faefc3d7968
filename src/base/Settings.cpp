#include "base/Settings.h"

#include "base/Gbk.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace olt::base {

namespace {

const char kOn[] = "真";

// The Windows reader works on the text in the system code page, so a byte
// that follows a GBK lead byte is part of that character and never a
// delimiter, even when it has the value of `]` or `[`.
bool isGbkLead(char c)
{
    const auto b = static_cast<unsigned char>(c);
    return b >= 0x81 && b <= 0xFE;
}

qsizetype indexOfChar(QByteArrayView s, char wanted)
{
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == wanted)
            return i;
        if (isGbkLead(s[i]))
            ++i;
    }
    return -1;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Leading blanks and control characters are skipped, trailing blanks dropped.
QByteArrayView trimName(QByteArrayView s)
{
    qsizetype b = 0;
    while (b < s.size() && (isBlank(s[b]) || (static_cast<unsigned char>(s[b]) < 0x20)))
        ++b;
    qsizetype e = s.size();
    while (e > b && (isBlank(s[e - 1]) || s[e - 1] == '\r'))
        --e;
    return s.sliced(b, e - b);
}

QByteArrayView trimBlanks(QByteArrayView s)
{
    qsizetype b = 0;
    while (b < s.size() && isBlank(s[b]))
        ++b;
    qsizetype e = s.size();
    while (e > b && (isBlank(s[e - 1]) || s[e - 1] == '\r'))
        --e;
    return s.sliced(b, e - b);
}

// Names compare case-insensitively for ASCII letters only, like the Windows reader.
bool sameName(QByteArrayView a, const QString &b)
{
    const QString decoded = fromGbk(a);
    if (decoded.size() != b.size())
        return false;
    for (qsizetype i = 0; i < decoded.size(); ++i) {
        QChar x = decoded[i], y = b[i];
        if (x.unicode() < 128 && y.unicode() < 128) {
            if (std::tolower(x.unicode()) != std::tolower(y.unicode()))
                return false;
        } else if (x != y) {
            return false;
        }
    }
    return true;
}

struct Line
{
    qsizetype begin = 0; // first byte of the line
    qsizetype end = 0;   // one past the last byte before the line break
    qsizetype next = 0;  // first byte of the following line
};

enum class Kind { Blank, Comment, Section, Key, Other };

struct Parsed
{
    Kind kind = Kind::Other;
    QByteArrayView name;  // section or key name
    QByteArrayView value; // key value, blanks trimmed
};

Parsed parseLine(QByteArrayView line)
{
    Parsed p;
    QByteArrayView t = trimBlanks(line);
    if (t.isEmpty()) {
        p.kind = Kind::Blank;
        return p;
    }
    if (t[0] == ';') {
        p.kind = Kind::Comment;
        return p;
    }
    if (t[0] == '[') {
        p.kind = Kind::Section;
        const qsizetype close = indexOfChar(t, ']');
        p.name = trimName(close < 0 ? t.sliced(1) : t.sliced(1, close - 1));
        return p;
    }
    const qsizetype eq = indexOfChar(t, '=');
    if (eq < 0)
        return p;
    p.kind = Kind::Key;
    p.name = trimName(t.first(eq));
    p.value = trimBlanks(t.sliced(eq + 1));
    return p;
}

template<typename F>
void forEachLine(const QByteArray &file, F &&f)
{
    qsizetype pos = 0;
    while (pos < file.size()) {
        qsizetype nl = file.indexOf('\n', pos);
        Line l;
        l.begin = pos;
        if (nl < 0) {
            l.end = file.size();
            l.next = file.size();
        } else {
            l.end = (nl > pos && file[nl - 1] == '\r') ? nl - 1 : nl;
            l.next = nl + 1;
        }
        if (!f(l))
            return;
        pos = l.next;
    }
}

QByteArrayView viewOf(const QByteArray &file, const Line &l)
{
    return QByteArrayView(file).sliced(l.begin, l.end - l.begin);
}

} // namespace

namespace ini {

QString readValue(const QByteArray &file, const QString &section, const QString &key, bool *found)
{
    *found = false;
    bool inSection = false;
    bool sectionSeen = false;
    QByteArrayView value;
    forEachLine(file, [&](const Line &l) {
        const Parsed p = parseLine(viewOf(file, l));
        if (p.kind == Kind::Section) {
            if (sectionSeen)
                return false; // only the first matching section counts
            inSection = sameName(p.name, section);
            sectionSeen = inSection;
            return true;
        }
        if (inSection && p.kind == Kind::Key && sameName(p.name, key)) {
            value = p.value;
            *found = true;
            return false;
        }
        return true;
    });
    if (!*found)
        return {};
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'')
        && value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
    if (value.size() > Settings::kMaxValueBytes)
        value = value.first(Settings::kMaxValueBytes);
    return fromGbk(value);
}

QByteArray writeValue(const QByteArray &file, const QString &section, const QString &key,
                      const QString &value)
{
    const QByteArray newLine = toGbk(key) + '=' + toGbk(value) + "\r\n";

    bool inSection = false;
    bool sectionSeen = false;
    qsizetype keyBegin = -1, keyNext = -1;
    qsizetype lastContentNext = -1; // after the last key line of the section (or its header)
    bool lastContentHasBreak = true;
    forEachLine(file, [&](const Line &l) {
        const Parsed p = parseLine(viewOf(file, l));
        if (p.kind == Kind::Section) {
            if (sectionSeen)
                return false;
            inSection = sameName(p.name, section);
            sectionSeen = inSection;
            if (inSection) {
                lastContentNext = l.next;
                lastContentHasBreak = l.next > l.end;
            }
            return true;
        }
        if (!inSection)
            return true;
        if (p.kind == Kind::Key && sameName(p.name, key)) {
            keyBegin = l.begin;
            keyNext = l.next;
            return false;
        }
        // Comments and blank lines after the last key belong to what follows.
        if (p.kind == Kind::Key || p.kind == Kind::Other) {
            lastContentNext = l.next;
            lastContentHasBreak = l.next > l.end;
        }
        return true;
    });

    QByteArray out = file;
    if (keyBegin >= 0) {
        out.replace(keyBegin, keyNext - keyBegin, newLine);
        return out;
    }
    if (sectionSeen) {
        QByteArray insert = newLine;
        if (!lastContentHasBreak)
            insert.prepend("\r\n");
        out.insert(lastContentNext, insert);
        return out;
    }
    if (!out.isEmpty() && !out.endsWith('\n'))
        out += "\r\n";
    out += '[' + toGbk(section) + "]\r\n" + newLine;
    return out;
}

} // namespace ini

Settings::Settings(QString directory) : m_directory(std::move(directory)) {}

QString Settings::filePath() const
{
    return QDir(m_directory).filePath(QStringLiteral("config.ini"));
}

QString Settings::read(const QString &section, const QString &key, const QString &defaultValue) const
{
    QFile f(filePath());
    if (!f.open(QIODevice::ReadOnly))
        return defaultValue;
    bool found = false;
    const QString v = ini::readValue(f.readAll(), section, key, &found);
    return found ? v : defaultValue;
}

bool Settings::write(const QString &section, const QString &key, const QString &value)
{
    QByteArray old;
    QFile f(filePath());
    const bool existed = f.exists();
    if (existed) {
        if (!f.open(QIODevice::ReadOnly))
            return false;
        old = f.readAll();
        f.close();
    }
    // Temporary file + rename: a crash mid-write never loses the templates.
    QSaveFile out(filePath());
    if (!out.open(QIODevice::WriteOnly))
        return false;
    if (!existed)
        out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    out.write(ini::writeValue(old, section, key, value));
    return out.commit();
}

bool Settings::isOn(const QString &section, const QString &key, const QString &defaultValue) const
{
    return read(section, key, defaultValue) == QString::fromUtf8(kOn);
}

bool Settings::writeSwitch(const QString &section, const QString &key, bool on)
{
    return write(section, key, on ? QStringLiteral("真") : QStringLiteral("假"));
}

} // namespace olt::base
