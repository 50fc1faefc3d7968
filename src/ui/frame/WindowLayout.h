#pragma once

#include "base/Settings.h"

#include <QList>
#include <QSize>
#include <QString>

class QMainWindow;

namespace olt::ui {

// The operator's window size and splitter positions, kept in config.ini
// between runs: "窗口大小" is "width,height" with ",最大化" when the window
// was maximised; "分隔位置" holds one group per splitter, separated by ";"
// (the pages and the console; the records dock's width; the optical grid and
// its charts; the bar chart and the trend). A missing or unreadable group
// leaves that splitter as the window lays it out.
class WindowLayout
{
public:
    struct Saved
    {
        QSize size; // invalid: none kept
        bool maximized = false;
        QList<QList<int>> splits; // per splitter; empty: none kept
    };

    // Splitters by object name, in the order of "分隔位置"; the dock has one size.
    static const QStringList &splitterNames();

    static Saved read(const base::Settings &settings);
    static QString sizeText(QSize size, bool maximized);
    static QString splitsText(const QList<QList<int>> &splits);

    // The kept size (else the default), bounded by 95 % of the window's screen.
    static void restoreSize(QMainWindow &window, const base::Settings &settings, QSize defaultSize);
    // The kept splitter positions; call once the window is laid out.
    static void restoreSplits(QMainWindow &window, const base::Settings &settings);
    // Writes what differs from the kept values; false when a write failed.
    static bool save(const QMainWindow &window, base::Settings &settings);
};

} // namespace olt::ui
