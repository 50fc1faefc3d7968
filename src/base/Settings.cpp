#include "base/Settings.h"

#include "base/Gbk.h"
#include "base/WholeFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>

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

QString directoryInTheWay()
{
    return QStringLiteral("该位置是一个文件夹，不是文件");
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

template<typename F> void forEachLine(const QByteArray &file, F &&f)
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

// A value as read: one pair of matching quotes dropped, the length capped.
QString finishValue(QByteArrayView value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
    if (value.size() > Settings::kMaxValueBytes)
        value = value.first(Settings::kMaxValueBytes);
    return fromGbk(value);
}

// The form in which names compare equal exactly when sameName() says so.
QString normalName(const QString &name)
{
    QString out = name;
    for (QChar &c : out) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + ('a' - 'A'));
    }
    return out;
}

} // namespace

// Every value the file holds, found the way readValue() finds it: the first
// section of a name counts, and in it the first key of a name.
struct Settings::Index
{
    QHash<QString, QHash<QString, QByteArray>> sections;

    explicit Index(const QByteArray &file)
    {
        QHash<QString, QByteArray> *current = nullptr;
        forEachLine(file, [&](const Line &l) {
            const Parsed p = parseLine(viewOf(file, l));
            if (p.kind == Kind::Section) {
                const QString name = normalName(fromGbk(p.name));
                current = sections.contains(name) ? nullptr : &sections[name];
            } else if (p.kind == Kind::Key && current) {
                const QString key = normalName(fromGbk(p.name));
                if (!current->contains(key))
                    current->insert(key, p.value.toByteArray());
            }
            return true;
        });
    }
};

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
    return finishValue(value);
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

Settings::Settings(QString directory)
    : m_directory(std::move(directory))
{
}

QString Settings::filePath() const
{
    return QDir(m_directory).filePath(QStringLiteral("config.ini"));
}

const Settings::Kept &Settings::load(bool withinSnapshot) const
{
    if (withinSnapshot && m_snapshots > 0 && m_snapshotLoaded)
        return *m_kept;
    const QString path = filePath();
    const FileStamp stamp = fileStamp(path);
    if (!m_kept || !m_kept->settled || m_kept->stamp != stamp) {
        QByteArray bytes;
        QString problem;
        if (stamp.isDirectory) {
            problem = directoryInTheWay();
        } else if (QFile f(path); f.exists()) {
            ++m_fileReads;
            if (f.open(QIODevice::ReadOnly))
                bytes = f.readAll();
            else
                problem = f.errorString();
        }
        keep(stamp, std::move(bytes), std::move(problem));
    }
    if (m_snapshots > 0)
        m_snapshotLoaded = true;
    return *m_kept;
}

void Settings::keep(const FileStamp &stamp, QByteArray bytes, QString problem) const
{
    // Time stamps move in steps (milliseconds on most systems, two seconds
    // on FAT), so a file changed in the last step could change again without
    // a new stamp: it is trusted only once older than that.
    constexpr qint64 kStepNs = 2'000'000'000;
    const qint64 nowNs = QDateTime::currentMSecsSinceEpoch() * 1'000'000;
    const bool settled =
        problem.isEmpty() && nowNs - stamp.modifiedNs > kStepNs && fileStamp(filePath()) == stamp;
    m_kept = Kept{stamp, std::move(bytes), std::move(problem), settled, nullptr};
}

QString Settings::read(const QString &section, const QString &key,
                       const QString &defaultValue) const
{
    const Kept &kept = load();
    if (!kept.problem.isEmpty())
        return defaultValue;
    if (kept.settled || m_snapshots > 0) {
        // Many reads of one file: it is parsed once.
        if (!kept.index)
            kept.index = std::make_shared<const Index>(kept.bytes);
        const auto s = kept.index->sections.constFind(normalName(section));
        if (s == kept.index->sections.cend())
            return defaultValue;
        const auto v = s->constFind(normalName(key));
        return v == s->cend() ? defaultValue : finishValue(*v);
    }
    bool found = false;
    const QString v = ini::readValue(kept.bytes, section, key, &found);
    return found ? v : defaultValue;
}

bool Settings::write(const QString &section, const QString &key, const QString &value)
{
    m_lastError.clear();
    // A snapshot's reads keep the bytes they had when the write fails.
    std::optional<Kept> snapshot;
    if (m_snapshots > 0 && m_snapshotLoaded)
        snapshot = m_kept;
    auto fail = [this, &snapshot](QString reason) {
        if (snapshot)
            m_kept = std::move(snapshot);
        m_lastError = std::move(reason);
        return false;
    };
    // The file as it is on disk, even within a snapshot: a write keeps
    // every other byte of it.
    const Kept &old = load(false);
    if (!old.problem.isEmpty())
        return fail(old.problem);
    // Temporary file + rename: a crash or a full disk never loses the templates.
    QByteArray bytes = ini::writeValue(old.bytes, section, key, value);
    const QString path = filePath();
    QString reason;
    if (!writeWholeFile(path, bytes, &reason, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return fail(reason);
    keep(fileStamp(path), std::move(bytes), {});
    return true;
}

QString Settings::saveFailureText() const
{
    return QStringLiteral("配置文件保存失败：") + QDir::toNativeSeparators(filePath()) +
           QStringLiteral("\r\n") + m_lastError;
}

QString Settings::problem() const
{
    const Kept &loaded = load();
    if (!loaded.problem.isEmpty())
        return loaded.problem;
    if (loaded.bytes.contains('\0'))
        return QStringLiteral("文件中含有二进制数据，不是文本格式的配置文件");
    bool content = false;
    bool section = false;
    forEachLine(loaded.bytes, [&](const Line &l) {
        const Kind kind = parseLine(viewOf(loaded.bytes, l)).kind;
        content = content || kind != Kind::Blank;
        section = kind == Kind::Section;
        return !section;
    });
    if (content && !section)
        return QStringLiteral("文件中没有任何节（[...]），不是有效的配置文件");
    return {};
}

Settings::Snapshot::Snapshot(const Settings &settings)
    : m_settings(settings)
{
    ++m_settings.m_snapshots;
}

Settings::Snapshot::~Snapshot()
{
    if (--m_settings.m_snapshots == 0)
        m_settings.m_snapshotLoaded = false;
}

QStringList Settings::removeInterruptedSaves() const
{
    // QSaveFile writes "config.ini." plus six random letters and renames it
    // over config.ini. A name of one case only is left alone: that may be
    // the operator's own copy, such as config.ini.backup.
    static const QRegularExpression temporary(QStringLiteral("^config\\.ini\\.[A-Za-z]{6}$"),
                                              QRegularExpression::CaseInsensitiveOption);
    QStringList removed;
    QDir dir(m_directory);
    const QStringList names =
        dir.entryList({QStringLiteral("config.ini.*")}, QDir::Files | QDir::Hidden);
    for (const QString &name : names) {
        const QString tail = name.right(6);
        const bool mixedCase = tail != tail.toLower() && tail != tail.toUpper();
        if (temporary.match(name).hasMatch() && mixedCase && dir.remove(name))
            removed << name;
    }
    return removed;
}

bool Settings::isOn(const QString &section, const QString &key, const QString &defaultValue) const
{
    return read(section, key, defaultValue) == QString::fromUtf8(kOn);
}

bool Settings::writeSwitch(const QString &section, const QString &key, bool on)
{
    return write(section, key, on ? QStringLiteral("真") : QStringLiteral("假"));
}

QString Settings::read(const SettingKey &key) const
{
    return read(key.sectionText(), key.keyText(), key.defaultText());
}

bool Settings::write(const SettingKey &key, const QString &value)
{
    return write(key.sectionText(), key.keyText(), value);
}

bool Settings::isOn(const SettingKey &key) const
{
    return isOn(key.sectionText(), key.keyText(), key.defaultText());
}

bool Settings::writeSwitch(const SettingKey &key, bool on)
{
    return writeSwitch(key.sectionText(), key.keyText(), on);
}

} // namespace olt::base
