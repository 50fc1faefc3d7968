#pragma once

// The real main window, offscreen, logged in to the simulated OLT over TCP on
// 127.0.0.1. Questions go to the scripted interface; modal windows to a hook.

#include "base/PasswordCodec.h"
#include "sim/Simulator.h"
#include "support/FakePlatform.h"
#include "support/TestContext.h"
#include "ui/MainWindow.h"

#include <QAbstractButton>
#include <QDialog>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QtTest>

#include <functional>
#include <memory>

namespace olt::test {

struct E2eFixture
{
    TestContext t;
    FakePlatform platform;
    sim::Simulator sim;
    std::unique_ptr<ui::MainWindow> window;
    QStringList dialogs;
    std::function<void(QDialog &)> onDialog;
    // Where "导出CSV…" writes; set before the export.
    ui::CsvTargetPicker csvPicker;

    explicit E2eFixture(sim::SimOptions options = {}) : sim(std::move(options))
    {
        if (!sim.listen())
            qFatal("the simulator could not listen on 127.0.0.1");
        t.settings.write("OLT", "IP地址", "127.0.0.1");
        t.settings.write("OLT", "端口", QString::number(sim.port()));
        t.settings.write("OLT", "帐号", sim.options().user);
        t.settings.write("OLT", "密码", base::password::encode(sim.options().password));
    }

    // Builds the window, runs the start-up sequence and waits for "(config)#".
    [[nodiscard]] bool start()
    {
        window = std::make_unique<ui::MainWindow>(ui::MainWindowDeps{
            t.settings, t.questions, t.clock, platform, [this](QDialog &dialog) {
                dialogs << dialog.windowTitle();
                if (onDialog)
                    onDialog(dialog);
            },
            [this](QWidget *parent, const QString &name) {
                return csvPicker ? csvPicker(parent, name) : std::optional<ui::CsvTarget>();
            }});
        if (!window->startUp())
            return false;
        return settle();
    }

    QString console() const { return window->console().toPlainText(); }

    // Waits until the conversation is idle at the configuration prompt: the
    // console ends in "(config)#" and nothing new arrived for five rounds.
    [[nodiscard]] bool settle(int timeoutMs = 15000)
    {
        QElapsedTimer timer;
        timer.start();
        QString last;
        int stableRounds = 0;
        while (timer.elapsed() < timeoutMs) {
            QTest::qWait(20);
            const QString now = console();
            if (now == last && now.trimmed().endsWith(QStringLiteral("(config)#"))) {
                if (++stableRounds >= 5)
                    return true;
            } else {
                stableRounds = 0;
                last = now;
            }
        }
        return false;
    }

    // Clicks the named button as the operator would; false when it is missing
    // or disabled.
    [[nodiscard]] bool press(const QString &name)
    {
        auto *button = window->find<QAbstractButton>(name);
        if (!button || !button->isEnabled())
            return false;
        button->click();
        return true;
    }

    // Sends a CLI line as the operator would type it and waits for the reply.
    [[nodiscard]] bool type(const QString &command)
    {
        window->setText(QStringLiteral("commandBox"), command);
        window->executeCustomCommand();
        return settle();
    }
};

} // namespace olt::test
