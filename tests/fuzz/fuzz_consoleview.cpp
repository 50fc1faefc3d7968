// The console pane's storage against a plain text. Input: operations, one
// byte each with its operands after it: append a piece of the input (UTF-8)
// a number of times, keep the tail under a cap, or clear. The pane holds
// the text appended without its CRs, and a cut drops whole blocks from the
// front, no more than it takes to come down to three quarters of the cap.
#include "FuzzSupport.h"

#include "ui/ConsoleView.h"

#include <QApplication>

namespace {

using olt::ui::ConsoleView;

constexpr qsizetype kMaxText = 4 * ConsoleView::kBlockChars;

ConsoleView &view()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &) {
        if (type == QtFatalMsg)
            std::abort();
    });
    static ConsoleView console;
    return console;
}

void check(const ConsoleView &console, const QString &expected)
{
    if (console.toPlainText() != expected)
        olt::fuzz::fail("the text differs");
    if (console.characterCount() != expected.size() + 1)
        olt::fuzz::fail("the character count differs");
    if (console.endsWithLineBreak() != expected.endsWith(QLatin1Char('\n')))
        olt::fuzz::fail("the end differs");
    const QStringList lines = expected.split(QLatin1Char('\n'));
    if (console.lineCount() != lines.size())
        olt::fuzz::fail("a different number of lines");
    for (int i = 0; i < lines.size(); ++i) {
        if (console.line(i) != lines.at(i))
            olt::fuzz::fail("a line differs");
    }
    if (!console.line(console.lineCount()).isEmpty())
        olt::fuzz::fail("a line past the end");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    ConsoleView &console = view();
    console.clear();
    QString expected;
    olt::fuzz::Input in(data, size);
    while (!in.atEnd()) {
        const std::uint8_t op = in.byte();
        switch (op % 4) {
        case 0:
        case 1: {
            const QString piece = QString::fromUtf8(in.take(in.byte()));
            const int times = 1 + (op >> 2);
            for (int i = 0; i < times && expected.size() + piece.size() <= kMaxText; ++i) {
                console.append(piece);
                expected += QString(piece).remove(QLatin1Char('\r'));
            }
            // The whole text is compared after a cut and at the end.
            if (console.characterCount() != expected.size() + 1 ||
                console.lineCount() != expected.count(QLatin1Char('\n')) + 1)
                olt::fuzz::fail("the size differs");
            continue;
        }
        case 2: {
            const qsizetype cap = 1 + qsizetype(in.byte()) * 512 + in.byte();
            const qsizetype before = expected.size();
            console.keepTail(cap);
            const QString kept = console.toPlainText();
            if (kept.size() > before ||
                QStringView(expected).sliced(before - kept.size()) != QStringView(kept))
                olt::fuzz::fail("what is kept is not the end of the text");
            const qsizetype cut = before - kept.size();
            const qsizetype goal = cap / 4 * 3;
            if (before + 1 <= cap) {
                if (cut != 0)
                    olt::fuzz::fail("text cut under the cap");
            } else {
                if (cut != before && cut % ConsoleView::kBlockChars != 0)
                    olt::fuzz::fail("a cut inside a block");
                if (cut != before && kept.size() + 1 > goal)
                    olt::fuzz::fail("too little cut");
                if (cut >= ConsoleView::kBlockChars &&
                    kept.size() + ConsoleView::kBlockChars + 1 <= goal)
                    olt::fuzz::fail("a block more than needed cut");
            }
            expected = expected.sliced(cut);
            break;
        }
        default:
            console.clear();
            expected.clear();
            break;
        }
        check(console, expected);
    }
    check(console, expected);
    console.selectAll();
    if (console.selectedText() != expected)
        olt::fuzz::fail("the selection of all differs");
    return 0;
}
