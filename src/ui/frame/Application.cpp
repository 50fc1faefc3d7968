/*
 * Starts the GUI program. It creates the QApplication and resolves the program directory from
 * --dir or the default. It then builds the settings, question dialogs, clock and platform and
 * hands them to MainWindow. The event loop runs only if the window's start-up sequence lets it
 * continue.
 */
#include "ui/frame/Application.h"

#include "base/Clock.h"
#include "base/Platform.h"
#include "base/ProgramDirectory.h"
#include "base/Settings.h"
#include "base/Version.h"
#include "ui/WidgetQuestions.h"
#include "ui/frame/MainWindow.h"
#include "ui/frame/QtTranslation.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>

namespace olt::ui {

int runConsole(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("olt-console"));
    QApplication::setApplicationDisplayName(MainWindow::programTitle());
    QApplication::setApplicationVersion(QStringLiteral(OLT_VERSION_TEXT));
    // The window hides in the tray; only the confirmed exit ends the program.
    QApplication::setQuitOnLastWindowClosed(false);

    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addVersionOption();
    QCommandLineOption dirOption(
        QStringLiteral("dir"), QStringLiteral("Program directory holding config.ini and the log."),
        QStringLiteral("PATH"));
    parser.addOption(dirOption);
    // process() handles --help and --version itself and ends the program before any directory is
    // created.
    parser.process(app);
    // A relative --dir is resolved once against the current working directory.
    const QString directory = parser.isSet(dirOption)
                                  ? QDir(parser.value(dirOption)).absolutePath()
                                  : base::programDirectory(QApplication::applicationDirPath());
    QDir().mkpath(directory);
    installQtTranslation(app, QApplication::applicationDirPath());

    // These objects are declared before the window, so they are destroyed after it and stay valid
    // for its whole life.
    base::Settings settings(directory);
    WidgetQuestions questions;
    base::SystemClock clock;
    std::unique_ptr<base::IPlatform> platform = base::createPlatform();

    MainWindow window({settings, questions, questions, questions, clock, *platform});
    questions.setParent(&window);
    // Queued, so quit happens after confirmExit and the close handling have returned to the event
    // loop.
    QObject::connect(&window, &MainWindow::programEnded, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    // When start-up does not continue, the program returns 0 without showing the window or
    // entering the loop.
    if (!window.startUp())
        return 0;
    window.show();
    return app.exec();
}

} // namespace olt::ui
