#pragma once

#include "app/Clock.h"
#include "app/Platform.h"
#include "app/Settings.h"
#include "support/PipelineRig.h"
#include "ui/MainWindow.h"

#include <QTemporaryDir>

#include <memory>

namespace olt::bench {

class NullPlatform : public app::IPlatform
{
public:
    bool ping(const QString &, int) override { return false; }
    bool startTool(Tool) override { return false; }
};

// The real main window, shown offscreen, never started up (no connection).
struct WindowRig
{
    QTemporaryDir dir;
    app::Settings settings{dir.path()};
    NullQuestions questions;
    app::SystemClock clock;
    NullPlatform platform;
    std::unique_ptr<ui::MainWindow> window;

    WindowRig()
    {
        window = std::make_unique<ui::MainWindow>(
            ui::MainWindowDeps{settings, questions, clock, platform, [](QDialog &) {}});
        window->resize(1280, 900);
        window->show();
    }
};

} // namespace olt::bench
