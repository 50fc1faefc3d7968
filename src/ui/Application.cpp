/*
 * Starts the desktop program: it builds the QApplication, takes the program directory from --dir
 * or the default, makes sure that directory exists, and hands settings, questions, clock and
 * platform to the main window. If startUp fails the program exits with 0 without entering the
 * event loop.
 */
#include "ui/Application.h"

#include "app/Clock.h"
#include "app/Platform.h"
#include "app/ProgramDirectory.h"
#include "app/Settings.h"
#include "ui/MainWindow.h"
#include "ui/WidgetQuestions.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>

namespace olt::ui {

int runConsole(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("olt-console"));
    QApplication::setApplicationDisplayName(MainWindow::programTitle());
    QApplication::setApplicationVersion(QStringLiteral("2.10.2"));
    // The window hides in the tray; only the confirmed exit ends the program.
    QApplication::setQuitOnLastWindowClosed(false);

    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addVersionOption();
    QCommandLineOption dirOption(QStringLiteral("dir"),
                                 QStringLiteral("Program directory holding config.ini and the log."),
                                 QStringLiteral("PATH"));
    parser.addOption(dirOption);
    parser.process(app);
    // A relative --dir is resolved against the current directory.
    const QString directory = parser.isSet(dirOption)
                                  ? QDir(parser.value(dirOption)).absolutePath()
                                  : app::programDirectory(QApplication::applicationDirPath());
    // Created before Settings reads config.ini from it.
    QDir().mkpath(directory);

    app::Settings settings(directory);
    WidgetQuestions questions;
    app::SystemClock clock;
    std::unique_ptr<app::IPlatform> platform = app::createPlatform();

    MainWindow window({settings, questions, clock, *platform});
    questions.setParent(&window);
    // Queued, so quit runs only after the code that emitted programEnded has returned to the event
    // loop.
    QObject::connect(&window, &MainWindow::programEnded, &app, &QApplication::quit, Qt::QueuedConnection);
    if (!window.startUp())
        return 0;
    window.show();
    return app.exec();
}

} // namespace olt::ui
