// Golden transcripts: every script of fixtures/sim/transcripts.txt is played into a
// fresh in-process session, once as written and once in the other output
// language, and every byte the session sends (with its write boundaries,
// pauses and closes) must match fixtures/sim/transcripts.golden.
//
// After a deliberate change of the simulator's replies, regenerate with
// OLT_UPDATE_TRANSCRIPTS=1 and review the diff of the golden file.

#include "base/Gbk.h"
#include "sim/CliSession.h"
#include "sim/Device.h"
#include "sim/Scenario.h"
#include "support/TestFiles.h"

#include <QtTest>

using namespace olt;

namespace {

// Both paths are relative to the fixtures directory that readFixture and OLT_FIXTURES_DIR point
// to.
const QString kScripts = QStringLiteral("sim/transcripts.txt");
const QString kGolden = QStringLiteral("sim/transcripts.golden");

// One script is a block of the scripts file that starts with a "== name key=value…" header line.
struct Script
{
    QString name;
    QMap<QString, QString> options; // page=N scenario=X fill=N drop=TEXT
    QStringList steps;              // "> escaped bytes", ". command line", "@timeout"
};

// Reads the escapes of a script line: \r \n \t \e \\ \xNN; other text is GBK.
QByteArray unescape(const QString &text)
{
    QByteArray out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A plain character, or a backslash that ends the line, is converted to GBK on its own.
        if (text[i] != QLatin1Char('\\') || i + 1 >= text.size()) {
            out += base::toGbk(QString(text[i]));
            continue;
        }
        const QChar c = text[++i];
        if (c == QLatin1Char('r'))
            out += '\r';
        else if (c == QLatin1Char('n'))
            out += '\n';
        else if (c == QLatin1Char('t'))
            out += '\t';
        else if (c == QLatin1Char('e'))
            out += '\x1b';
        else if (c == QLatin1Char('0'))
            out += '\0';
        else if (c == QLatin1Char('x') && i + 2 < text.size()) {
            // The two characters after "\x" are read as hex. If fewer than two follow, the branch
            // is skipped and a literal 'x' is written instead.
            out += char(text.mid(i + 1, 2).toInt(nullptr, 16));
            i += 2;
        } else
            out += c.toLatin1();
    }
    return out;
}

// One write as readable text: GBK decoded when it converts back byte for
// byte, control bytes escaped, a file line after every line feed.
QString render(const QByteArray &bytes, QChar marker)
{
    const QString decoded = base::fromGbk(bytes);
    // The write is shown as text only when the GBK round trip gives back the same bytes; otherwise
    // every byte is escaped.
    const bool text = base::toGbk(decoded) == bytes;
    QString escaped;
    auto escapeByte = [&escaped](uchar b) {
        if (b == '\\')
            escaped += QStringLiteral("\\\\");
        else if (b == '\r')
            escaped += QStringLiteral("\\r");
        else if (b == '\n')
            escaped += QStringLiteral("\\n\n| ");
        else if (b < 0x20 || b >= 0x7f)
            escaped += QStringLiteral("\\x%1").arg(b, 2, 16, QLatin1Char('0'));
        else
            escaped += QChar(b);
    };
    if (text) {
        for (const QChar c : decoded) {
            if (c.unicode() < 0x80)
                escapeByte(uchar(c.unicode()));
            else
                escaped += c;
        }
    } else {
        for (const char b : bytes)
            escapeByte(uchar(b));
    }
    // A write ending in a line feed would leave a dangling prefix, so it is cut. For example,
    // "ok\r\n" with marker '{' renders as "{ ok\r\n" with the escapes shown literally, followed by
    // one newline.
    if (escaped.endsWith(QStringLiteral("\n| ")))
        escaped.chop(3);
    // The second character is a space for text and 'x' for escaped raw bytes.
    return QString(marker) + (text ? QLatin1Char(' ') : QLatin1Char('x')) + escaped +
           QLatin1Char('\n');
}

QList<Script> readScripts()
{
    QList<Script> scripts;
    const QStringList lines =
        QString::fromUtf8(test::readFixture(kScripts)).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        // Options are split at the first '='. For example, "page=20" gives the key "page" and the
        // value "20", and a word without '=' maps to an empty value.
        if (line.startsWith(QLatin1String("== "))) {
            Script s;
            const QStringList words = line.mid(3).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            s.name = words.value(0);
            for (const QString &w : words.mid(1))
                s.options.insert(w.section(QLatin1Char('='), 0, 0), w.section(QLatin1Char('='), 1));
            scripts.append(s);
        } else if (!scripts.isEmpty() &&
                   (line.startsWith(QLatin1String("> ")) || line.startsWith(QLatin1String(". ")) ||
                    line == QLatin1String(".") || line.startsWith(QLatin1Char('@')))) {
            // Only step lines that follow a header are kept; blank lines, comments and anything
            // before the first header are dropped.
            scripts.last().steps.append(line);
        }
    }
    return scripts;
}

// Plays a script; `toggle` switches the output language right after the login.
QString play(const Script &script, bool toggle)
{
    // Each play builds its own Device and session with no network, so both languages start from
    // identical state.
    sim::Device device;
    QList<sim::Scenario::TimedAutofind> later;
    QString error;
    if (!sim::Scenario::load(
            script.options.value(QStringLiteral("scenario"), QStringLiteral("demo")), device, later,
            &error))
        qFatal("scenario: %s", qPrintable(error));
    for (const auto &timed : later) // terminals plugged in later are there from the start
        device.addAutofind(timed.entry);
    if (script.options.contains(QStringLiteral("fill")))
        sim::Scenario::fillFrame(device, script.options.value(QStringLiteral("fill")).toInt());

    sim::SimOptions options;
    // Without a page option the session pages at 60 lines.
    options.pageLines = script.options.value(QStringLiteral("page"), QStringLiteral("60")).toInt();
    options.dropOnCommand = script.options.value(QStringLiteral("drop"));
    QString out;
    sim::CliSession::Sink sink;
    // Writes flagged as faults are marked '<' and ordinary writes '{', so they can be told apart
    // in the golden file.
    sink.write = [&out](const QByteArray &bytes, bool faults) {
        out += render(bytes, faults ? u'<' : u'{');
    };
    sink.pause = [&out](int ms) { out += QStringLiteral("~ pause %1\n").arg(ms); };
    sink.close = [&out] { out += QStringLiteral("# close\n"); };
    sink.abort = [&out] { out += QStringLiteral("# abort\n"); };
    sim::CliSession session(device, options, sink);
    QObject::connect(&session, &sim::CliSession::systemRestart,
                     [&out] { out += QStringLiteral("# restart\n"); });
    session.start();
    // With no toggle requested this starts true, so the language switch is never sent.
    bool toggled = !toggle;
    for (const QString &step : script.steps) {
        if (step == QLatin1String("@timeout")) {
            out += QStringLiteral("@timeout\n");
            // A timeout notice is sent to the session instead of bytes, and the marker is logged
            // in its place.
            session.sendTimeoutNotice();
            continue;
        }
        QByteArray bytes = unescape(step.mid(2));
        // A "." step is a command line, so a CRLF is appended; a bare "." sends just the CRLF.
        if (step.startsWith(QLatin1Char('.')))
            bytes += "\r\n";
        out += render(bytes, u'>');
        session.receive(bytes);
        if (!toggled && out.contains(QLatin1String("Copyright"))) {
            // logged in: one more line switches the output language
            toggled = true;
            out += render("switch language-mode\r\n", u'>');
            session.receive("switch language-mode\r\n");
        }
    }
    return out;
}

QString header(const Script &script, bool toggle)
{
    return QStringLiteral("== %1 %2\n")
        .arg(script.name, toggle ? QStringLiteral("toggled") : QStringLiteral("plain"));
}

// The golden file cut into its sections, by header line.
QMap<QString, QString> goldenSections()
{
    QMap<QString, QString> sections;
    const QString text = QString::fromUtf8(test::readFixture(kGolden));
    // Any text before the first header line is skipped.
    qsizetype at = text.startsWith(QLatin1String("== ")) ? 0 : text.indexOf(QLatin1String("\n== "));
    while (at >= 0 && at < text.size()) {
        if (text[at] == QLatin1Char('\n'))
            ++at;
        const qsizetype next = text.indexOf(QLatin1String("\n== "), at);
        // Each section keeps its trailing newline, and its key is the header line with its
        // newline, matching what header() produces.
        const QString section = text.mid(at, next < 0 ? -1 : next + 1 - at);
        sections.insert(section.left(section.indexOf(QLatin1Char('\n')) + 1), section);
        at = next;
    }
    return sections;
}

} // namespace

class TestTranscripts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Without the variable set, the golden file is only read. With it set, the file is
        // rewritten here before any comparison runs, so the comparisons that follow read the new
        // file.
        if (!qEnvironmentVariableIsSet("OLT_UPDATE_TRANSCRIPTS"))
            return;
        QString all;
        for (const Script &s : readScripts())
            for (bool toggle : {false, true})
                all += header(s, toggle) + play(s, toggle);
        test::writeFile(QStringLiteral(OLT_FIXTURES_DIR "/") + kGolden, all.toUtf8());
    }

    void repliesAreUnchanged_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("toggle");
        const QList<Script> scripts = readScripts();
        QVERIFY(!scripts.isEmpty());
        for (int i = 0; i < scripts.size(); ++i) {
            // Both variants are added for each script, so every script yields exactly two rows.
            QTest::addRow("%s plain", qPrintable(scripts[i].name)) << i << false;
            QTest::addRow("%s toggled", qPrintable(scripts[i].name)) << i << true;
        }
    }
    void repliesAreUnchanged()
    {
        QFETCH(int, index);
        QFETCH(bool, toggle);
        // Static locals parse the fixtures once for all rows. The index matches because
        // readScripts returns the same order as in the _data function.
        static const QList<Script> scripts = readScripts();
        static const QMap<QString, QString> golden = goldenSections();
        const Script &script = scripts.at(index);
        const QString key = header(script, toggle);
        QVERIFY2(golden.contains(key), qPrintable(QStringLiteral("no golden section ") + key));
        const QString expected = golden.value(key);
        const QString actual = key + play(script, toggle);
        if (actual == expected)
            return;
        // Only the first differing line is reported, numbered from the section's header line.
        const QStringList a = actual.split(QLatin1Char('\n')),
                          e = expected.split(QLatin1Char('\n'));
        for (int i = 0; i < std::max(a.size(), e.size()); ++i)
            if (a.value(i) != e.value(i))
                QFAIL(qPrintable(
                    QStringLiteral("line %1 of the section differs\n  actual:   %2\n  expected: %3")
                        .arg(i + 1)
                        .arg(a.value(i), e.value(i))));
        QFAIL("the section differs");
    }
};

QTEST_GUILESS_MAIN(TestTranscripts)
#include "tst_transcripts.moc"
