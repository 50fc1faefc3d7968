/*
 * Builds the real MainWindow over an empty temporary settings directory, the system clock, a
 * platform whose pings and tool starts all fail, and questions answered Ok, then sizes it to 1280
 * by 900 and shows it.
 */
#pragma once

#include "base/Clock.h"
#include "base/Platform.h"
#include "base/Settings.h"
#include "support/PipelineRig.h"
#include "ui/MainWindow.h"

#include <QTemporaryDir>

#include <memory>

namespace olt::bench {

class NullPlatform : public base::IPlatform
{
public:
    bool ping(const QString &, int) override { return false; }
    bool startTool(Tool) override { return false; }
};

// The real main window, shown offscreen, never started up (no connection).
struct WindowRig
{
    QTemporaryDir dir;
    base::Settings settings{dir.path()};
    NullQuestions questions;
    base::SystemClock clock;
    NullPlatform platform;
    std::unique_ptr<ui::MainWindow> window;

    WindowRig()
    {
        // The dialog hook does nothing with the dialog it is given.
        window = std::make_unique<ui::MainWindow>(
            ui::MainWindowDeps{settings, questions, clock, platform, [](QDialog &) {}});
        window->resize(1280, 900);
        window->show();
    }
};

} // namespace olt::bench
