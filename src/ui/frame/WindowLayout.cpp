/*
 * Turns the window's size and splitter positions into two settings texts and back. read parses
 * both texts into Saved, which restoreSize and restoreSplits apply to a window. save measures the
 * window, fills any group it cannot measure from what read finds already kept, and writes only the
 * texts that changed. A group's place in the text ties it to the splitter of the same position in
 * splitterNames.
 */
#include "ui/frame/WindowLayout.h"

#include "base/SettingKeys.h"

#include <QDockWidget>
#include <QMainWindow>
#include <QScreen>
#include <QSplitter>

#include <algorithm>

namespace olt::ui {

namespace {

const QString kMaximized = QStringLiteral("最大化");
// The dock sits among the splitters but keeps a single width, applied through resizeDocks rather
// than setSizes.
const QString kDockName = QStringLiteral("operationHistoryDock");

// Whole numbers separated by commas, not all zero (a collapsed pane is 0),
// else nothing.
QList<int> numbers(const QString &text)
{
    QList<int> out;
    bool any = false;
    for (const QString &part : text.split(QLatin1Char(','))) {
        bool ok = false;
        const int n = part.trimmed().toInt(&ok);
        // One bad part discards the whole group, so "10,x,20" yields nothing rather than a partial
        // list; parts above 100000 are refused the same way.
        if (!ok || n < 0 || n > 100000)
            return {};
        any = any || n > 0;
        out.append(n);
    }
    // "0,0" gives an empty list, while "0,300" keeps both numbers.
    return any ? out : QList<int>{};
}

} // namespace

const QStringList &WindowLayout::splitterNames()
{
    static const QStringList names = {QStringLiteral("mainSplitter"), kDockName,
                                      QStringLiteral("opticalSplit"),
                                      QStringLiteral("opticalCharts")};
    return names;
}

WindowLayout::Saved WindowLayout::read(const base::Settings &settings)
{
    Saved saved;
    QStringList size = settings.read(base::keys::kWindowSize).split(QLatin1Char(','));
    // With "1200,800,最大化" the marker is dropped before the numbers are read; a marker anywhere
    // else makes the size unreadable.
    if (size.size() == 3 && size.last().trimmed() == kMaximized) {
        saved.maximized = true;
        size.removeLast();
    }
    const QList<int> wh = numbers(size.join(QLatin1Char(',')));
    if (wh.size() == 2 && wh[0] > 0 && wh[1] > 0)
        saved.size = QSize(wh[0], wh[1]);
    else
        saved.maximized = false;
    const QString splits = settings.read(base::keys::kWindowSplits);
    if (!splits.isEmpty()) {
        // An unreadable group still takes its place as an empty list, so the later groups keep
        // their splitter.
        for (const QString &group : splits.split(QLatin1Char(';')))
            saved.splits.append(numbers(group));
    }
    return saved;
}

QString WindowLayout::sizeText(QSize size, bool maximized)
{
    QString text = QStringLiteral("%1,%2").arg(size.width()).arg(size.height());
    if (maximized)
        text += QLatin1Char(',') + kMaximized;
    return text;
}

QString WindowLayout::splitsText(const QList<QList<int>> &splits)
{
    QStringList groups;
    for (const QList<int> &group : splits) {
        QStringList parts;
        for (int n : group)
            parts << QString::number(n);
        groups << parts.join(QLatin1Char(','));
    }
    return groups.join(QLatin1Char(';'));
}

void WindowLayout::restoreSize(QMainWindow &window, const base::Settings &settings,
                               QSize defaultSize)
{
    const Saved saved = read(settings);
    // A size kept on a larger screen still fits this one.
    const QSize available = window.screen()->availableGeometry().size();
    // A kept 2000x1200 on a 1920x1040 area becomes 1824x988.
    window.resize((saved.size.isValid() ? saved.size : defaultSize).boundedTo(available * 0.95));
    if (saved.maximized)
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

void WindowLayout::restoreSplits(QMainWindow &window, const base::Settings &settings)
{
    const Saved saved = read(settings);
    // Extra kept groups beyond the known names are ignored.
    for (int i = 0; i < saved.splits.size() && i < splitterNames().size(); ++i) {
        const QList<int> &sizes = saved.splits.at(i);
        if (sizes.isEmpty())
            continue;
        if (splitterNames().at(i) == kDockName) {
            auto *dock = window.findChild<QDockWidget *>(kDockName);
            if (dock && sizes.size() == 1)
                window.resizeDocks({dock}, {sizes.first()}, Qt::Horizontal);
            continue;
        }
        auto *splitter = window.findChild<QSplitter *>(splitterNames().at(i));
        // A group whose count differs from the splitter's panes is skipped rather than applied in
        // part.
        if (splitter && sizes.size() == splitter->count())
            splitter->setSizes(sizes);
    }
}

bool WindowLayout::save(const QMainWindow &window, base::Settings &settings)
{
    const bool maximized = window.isMaximized();
    // A maximised window stores its normal-state size, which restoreSize resizes to before
    // maximising again.
    const QString size =
        sizeText(maximized ? window.normalGeometry().size() : window.size(), maximized);
    QList<QList<int>> splits;
    for (const QString &name : splitterNames()) {
        if (name == kDockName) {
            const auto *dock = window.findChild<QDockWidget *>(kDockName);
            splits.append(dock && dock->isVisible() ? QList<int>{dock->width()} : QList<int>{});
            continue;
        }
        const auto *splitter = window.findChild<QSplitter *>(name);
        QList<int> sizes = splitter ? splitter->sizes() : QList<int>{};
        // A fully collapsed splitter, or one not found, counts as unmeasured; an empty list also
        // passes all_of.
        if (std::all_of(sizes.begin(), sizes.end(), [](int n) { return n == 0; }))
            sizes.clear();
        splits.append(sizes);
    }
    // What is not on show (a closed dock) keeps what was kept for it.
    const Saved kept = read(settings);
    for (int i = 0; i < splits.size(); ++i) {
        if (splits[i].isEmpty() && i < kept.splits.size())
            splits[i] = kept.splits.at(i);
    }
    bool ok = true;
    if (settings.read(base::keys::kWindowSize) != size)
        ok = settings.write(base::keys::kWindowSize, size) && ok;
    const QString splitText = splitsText(splits);
    if (settings.read(base::keys::kWindowSplits) != splitText)
        ok = settings.write(base::keys::kWindowSplits, splitText) && ok;
    return ok;
}

} // namespace olt::ui
