#pragma once

// The real main window, offscreen, with a throwaway program directory,
// scripted questions, a fake platform and a hook for modal windows
// (WindowRig); and the same window talking to the simulated OLT on 127.0.0.1
// through a relay that records every byte the console sends (ConsoleRig).
// Controls are found by objectName only.

#include "sim/SimOptions.h"
#include "sim/Simulator.h"
#include "support/FakePlatform.h"
#include "support/TestContext.h"
#include "ui/ConsoleView.h"
#include "ui/frame/MainWindow.h"
#include "ui/pages/ConsolePanel.h"

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QSize>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class QDialog;
class QMenu;
class QModelIndex;
class QSystemTrayIcon;
class QTableView;

namespace olt::replies {
class GridModel;
}
namespace olt::ui {
class ChassisView;
class ConsoleMirror;
class GridTable;
class OperationHistory;
} // namespace olt::ui

namespace olt::test {

// Forwards each console connection to the simulator and keeps the bytes the
// console sent on it, so a test sees exactly what went on the wire. When
// either side closes, the pair is unhooked before anything is torn down.
class Relay : public QObject
{
public:
    explicit Relay(quint16 target);
    ~Relay() override;

    quint16 port() const { return m_server.serverPort(); }
    int connections() const { return int(m_sentOn.size()); }
    // Everything sent since the start or the last clearSent().
    const QByteArray &sent() const { return m_sent; }
    // The bytes the console sent on its n-th connection (from 0).
    QByteArray sentOn(int connection) const { return m_sentOn.value(connection); }
    void clearSent() { m_sent.clear(); }
    // While muted, what the device sends is read and thrown away: replies
    // lost on the way, with the connection still up.
    void setMuted(bool muted) { m_muted = muted; }
    // What was thrown away while muted.
    const QByteArray &dropped() const { return m_dropped; }

private:
    struct Pair
    {
        QPointer<QTcpSocket> console;
        QPointer<QTcpSocket> device;
    };

    void accept();
    void fromConsole(int number);
    void fromDevice(int number);
    void drop(int number);

    QTcpServer m_server;
    quint16 m_target;
    QList<Pair> m_pairs;
    QByteArray m_sent;
    QList<QByteArray> m_sentOn;
    bool m_muted = false;
    QByteArray m_dropped;
};

// The result grids of the ONT page.
enum class Grid { OntList, AutoFound, OntVersion };

class WindowRig
{
public:
    WindowRig() = default;
    WindowRig(const WindowRig &) = delete;
    WindowRig &operator=(const WindowRig &) = delete;
    virtual ~WindowRig() = default;

    // Builds the window through its public constructor (once).
    ui::MainWindow &build();
    // Shows the window at a desktop size; false when it never got exposed.
    [[nodiscard]] bool show(QSize size = QSize(1280, 900));
    // config.ini pointing at 127.0.0.1:port, with the password encoded.
    void pointAt(quint16 port, const QString &user = QStringLiteral("root"),
                 const QString &password = QStringLiteral("admin123"));

    // The window's child with this objectName and type; warns when missing.
    template<typename T> T *find(const QString &name) const
    {
        T *child = window ? window->findChild<T *>(name) : nullptr;
        if (!child)
            qWarning("no %s named %s", T::staticMetaObject.className(), qPrintable(name));
        return child;
    }
    // The current text of a line edit, combo box, text box or button.
    QString text(const QString &objectName) const;
    // Sets a line edit, picks a combo box entry or fills a text box, as code would.
    void setText(const QString &objectName, const QString &value);
    // Marks a control available or not, as the window's own rules do.
    void setOperationAvailable(const QString &objectName, bool available = true);
    bool operationAvailable(const QString &objectName) const;

    // The parts.
    app::Session &session() const { return window->session(); }
    ui::GridTable &gridTable(Grid which) const;
    replies::GridModel &grid(Grid which) const;
    QTableView &gridView(Grid which) const;
    QMenu &gridMenu(Grid which) const;
    // The cells of the grid's cursor row (empty when there is none).
    QStringList selectedRow(Grid which) const;
    // The right-click rule of the grids: the menu that would open, or nullptr.
    QMenu *contextMenuFor(Grid which, const QModelIndex &index) const;
    ui::ConsolePanel &consolePanel() const;
    ui::ConsoleView &consoleView() const;
    ui::ConsoleMirror *mirror() const;
    QSystemTrayIcon &trayIcon() const;
    ui::ChassisView &chassisView() const;
    ui::OperationHistory &operationHistory() const;

    // The console pane's text.
    QString console() const;
    // Clicks the named button, or triggers the named action, as the operator
    // would. A missing or disabled control fails the running test and gives
    // false: use as QVERIFY(rig.press(...)).
    [[nodiscard]] bool press(const QString &name);
    [[nodiscard]] bool trigger(const QString &name);

    TestContext t;
    FakePlatform platform;
    QStringList dialogs; // titles of the modal windows opened, in order
    std::function<void(QDialog &)> onDialog;
    // Where "导出CSV…" writes; none answers as Cancel would.
    ui::CsvTargetPicker csvPicker;
    std::unique_ptr<ui::MainWindow> window;
};

class ConsoleRig : public WindowRig
{
public:
    explicit ConsoleRig(sim::SimOptions options = {});
    ~ConsoleRig() override;

    // config.ini pointing at the relay; the simulator's own credentials
    // unless others are given.
    void writeConfig();
    void writeConfig(const QString &user, const QString &password);
    // Builds the window when needed and runs its start-up; false when the
    // start-up ends the program.
    bool start();
    // writeConfig(), start() and settle(): the window logged in and idle.
    [[nodiscard]] bool logIn();
    // Waits until the conversation is idle at the configuration prompt: the
    // login script has reached the device, the console ends in "(config)#"
    // and nothing new arrived for five rounds.
    [[nodiscard]] bool settle(int timeoutMs = 15000);
    // Serves SSH beside Telnet with a host key made for this rig (once).
    void serveSsh();
    // config.ini with "协议" = "SSH" and the simulator's SSH port.
    void writeSshConfig();
    void writeSshConfig(const QString &user, const QString &password);
    // serveSsh(), writeSshConfig(), Yes to the first-use host key question,
    // start() and settle().
    [[nodiscard]] bool logInOverSsh();
    // Types a CLI line into the command box, executes it and waits for the
    // reply's prompt.
    [[nodiscard]] bool type(const QString &command, int timeoutMs = 15000);

    sim::Simulator sim;
    std::unique_ptr<Relay> relay;
    QString hostKeyFile; // the simulator's private key, outside the program directory
    QTemporaryDir keyDir;
};

} // namespace olt::test
