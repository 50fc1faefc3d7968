// Takes the screenshots of the README: every main page and the settings
// window, with the console logged in to the simulated OLT's demo scenario.
// Usage: olt-screenshots OUTDIR   (run under xvfb-run for the real look)

#include "base/OpContext.h"
#include "support/WindowRig.h"
#include "ui/ChassisView.h"
#include "ui/ConsoleView.h"
#include "ui/SettingsWindow.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace olt;

namespace {

bool save(QWidget &widget, const QString &path)
{
    // The console's pending refresh has run: its end is in view.
    (void)QTest::qWaitFor([&widget] {
        const auto *console = widget.findChild<ui::ConsoleView *>();
        const QScrollBar *bar = console ? console->verticalScrollBar() : nullptr;
        return !bar || (bar->maximum() == qMax(0, console->lineCount() - bar->pageStep()) &&
                        bar->value() == bar->maximum());
    });
    QCoreApplication::processEvents();
    const bool ok = widget.grab().save(path);
    QTextStream(stdout) << (ok ? "wrote " : "could not write ") << path << Qt::endl;
    return ok;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QString out = app.arguments().value(1, QStringLiteral("docs/screenshots"));
    QDir().mkpath(out);

    sim::SimOptions options;
    options.scenario = QStringLiteral("full");
    test::ConsoleRig h(options);
    h.writeConfig();
    h.t.settings.write(QStringLiteral("OLT"), QStringLiteral("标识"), QStringLiteral("演示"));
    // The chassis is read at the login, as the demo has it.
    h.t.settings.write(QStringLiteral("其他"), QStringLiteral("登录读机框"), QStringLiteral("真"));
    if (!h.start() || !h.settle(20000) || !h.show())
        return 1;

    // A few operations for the records dock: accepted ones and a refusal.
    base::OpContext &ops = h.session().ops();
    for (const char *script :
         {"vlan 300 smart\r\n", "vlan 300 smart\r\n", "port vlan 300 0/19 0\r\ny\r\n"}) {
        if (!ops.channel.send(QString::fromLatin1(script)) || !h.settle(20000))
            return 1;
    }
    h.setText(QStringLiteral("ontListSlot"), QStringLiteral("1"));
    h.setText(QStringLiteral("ontListPort"), QStringLiteral("0"));
    if (!h.press(QStringLiteral("ontListPortQuery")) || !h.settle(20000))
        return 1;

    const QStringList names = {QStringLiteral("chassis"), QStringLiteral("onts"),
                               QStringLiteral("boards"),  QStringLiteral("queries"),
                               QStringLiteral("alarms"),  QStringLiteral("provisioning"),
                               QStringLiteral("settings")};
    bool ok = true;
    for (int page = 0; page < names.size(); ++page) {
        h.window->selectPage(page);
        ok &= save(*h.window,
                   QStringLiteral("%1/page-%2-%3.png").arg(out).arg(page).arg(names.at(page)));
    }
    h.window->selectPage(ui::MainWindow::OntTab);
    auto *ontTabs = h.find<QTabWidget>(QStringLiteral("ontTabs"));
    ontTabs->setCurrentIndex(2);
    if (!h.press(QStringLiteral("ontFindAllQuery")) || !h.settle(20000))
        return 1;
    ok &= save(*h.window, out + QStringLiteral("/page-1-autofound.png"));
    ontTabs->setCurrentIndex(4);
    h.window->placeRegistrationGroup();
    ok &= save(*h.window, out + QStringLiteral("/page-1-ont-registration.png"));

    ontTabs->setCurrentIndex(ontTabs->count() - 1);
    h.setText(QStringLiteral("opticalSlot"), QStringLiteral("1"));
    if (!h.press(QStringLiteral("opticalBoardRead")) || !h.settle(20000))
        return 1;
    // An ONT on too weak a light selected: its trend beside the chart.
    auto *optical = h.find<QTableView>(QStringLiteral("opticalGrid"));
    for (int row = 0; row < optical->model()->rowCount(); ++row) {
        if (optical->model()->index(row, 9).data().toString() == QStringLiteral("过低")) {
            optical->setCurrentIndex(optical->model()->index(row, 0));
            break;
        }
    }
    ok &= save(*h.window, out + QStringLiteral("/page-1-optical.png"));

    ui::SettingsWindow settings(h.t.settings, h.t.questions);
    settings.resize(520, 380);
    settings.show();
    if (!QTest::qWaitForWindowExposed(&settings))
        return 1;
    ok &= save(settings, out + QStringLiteral("/settings-window.png"));
    settings.findChild<QTabWidget *>(QStringLiteral("settingsWindowTabs"))->setCurrentIndex(1);
    ok &= save(settings, out + QStringLiteral("/settings-window-defaults.png"));
    return ok ? 0 : 1;
}
