#include "support/WindowRig.h"

#include "base/PasswordCodec.h"
#include "base/SettingKeys.h"
#include "support/SshKeys.h"
#include "support/WaitUntil.h"
#include "ui/ChassisView.h"
#include "ui/ConsoleView.h"
#include "ui/Widgets.h"
#include "ui/pages/ConsolePanel.h"
#include "ui/pages/GridTable.h"
#include "ui/pages/OntPage.h"
#include "ui/pages/OperationHistory.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSystemTrayIcon>
#include <QTest>

namespace olt::test {

namespace {

// settle() and type() look for this prompt to tell that the device has finished a command.
const QString kConfigPrompt = QStringLiteral("(config)#");

} // namespace

Relay::Relay(quint16 target)
    : m_target(target)
{
    // Failing to listen is fatal, since no test could reach the simulator without the relay.
    if (!m_server.listen(QHostAddress::LocalHost, 0))
        qFatal("the relay could not listen on 127.0.0.1");
    connect(&m_server, &QTcpServer::newConnection, this, &Relay::accept);
}

Relay::~Relay()
{
    // Unhook every pair before its sockets go: a socket being destroyed
    // still emits, and nothing here may run on it then.
    m_server.disconnect(this);
    for (const Pair &pair : std::as_const(m_pairs)) {
        for (QTcpSocket *socket : {pair.console.data(), pair.device.data()}) {
            if (socket)
                socket->disconnect(this);
        }
    }
    // Pairs already cleared by drop() hold null pointers, so only sockets still in use are deleted
    // here.
    for (const Pair &pair : std::as_const(m_pairs)) {
        delete pair.console.data();
        delete pair.device.data();
    }
}

void Relay::accept()
{
    // It loops because one newConnection signal may stand for several pending connections.
    while (QTcpSocket *console = m_server.nextPendingConnection()) {
        // A pair's number indexes both m_pairs and m_sentOn for its whole life. Entries are only
        // reset, never removed, so the numbers captured below stay valid.
        const int number = int(m_pairs.size());
        auto *device = new QTcpSocket(this);
        m_pairs.append(Pair{console, device});
        m_sentOn.append(QByteArray());
        connect(console, &QTcpSocket::readyRead, this, [this, number] { fromConsole(number); });
        connect(device, &QTcpSocket::readyRead, this, [this, number] { fromDevice(number); });
        connect(console, &QTcpSocket::disconnected, this, [this, number] { drop(number); });
        connect(device, &QTcpSocket::disconnected, this, [this, number] { drop(number); });
        device->connectToHost(QHostAddress::LocalHost, m_target);
    }
}

void Relay::fromConsole(int number)
{
    const Pair &pair = m_pairs.at(number);
    // A dropped pair has reset pointers, so late signals for it do nothing.
    if (!pair.console || !pair.device)
        return;
    const QByteArray bytes = pair.console->readAll();
    // m_sent gathers console bytes from every connection, while m_sentOn[number] holds only this
    // pair's.
    m_sent += bytes;
    m_sentOn[number] += bytes;
    pair.device->write(bytes);
}

void Relay::fromDevice(int number)
{
    const Pair &pair = m_pairs.at(number);
    if (!pair.console || !pair.device)
        return;
    const QByteArray bytes = pair.device->readAll();
    // While muted, device output is kept in m_dropped and never reaches the console.
    if (m_muted)
        m_dropped += bytes;
    else
        pair.console->write(bytes);
}

void Relay::drop(int number)
{
    // Copied before the slot is reset, because a reference would then see the empty Pair.
    const Pair pair = m_pairs.at(number);
    // Resetting the slot makes fromConsole, fromDevice and the other socket's disconnected signal
    // find nothing to do for this pair.
    m_pairs[number] = Pair();
    // Unhooked before closing, so closing one socket cannot run drop() again for this pair.
    for (QTcpSocket *socket : {pair.console.data(), pair.device.data()}) {
        if (socket)
            socket->disconnect(this);
    }
    // Whatever is still buffered goes across before the other side closes.
    if (pair.console && pair.device) {
        const QByteArray bytes = pair.console->readAll();
        m_sent += bytes;
        m_sentOn[number] += bytes;
        pair.device->write(bytes);
        // The device's unread output goes back to the console the same way.
        pair.console->write(pair.device->readAll());
    }
    for (QTcpSocket *socket : {pair.console.data(), pair.device.data()}) {
        if (socket) {
            socket->flush();
            socket->disconnectFromHost();
            // deleteLater, because drop() runs inside a signal of one of these sockets.
            socket->deleteLater();
        }
    }
}

// The window is built on the first call and reused after that. The dialog hook records every
// dialog title before passing the dialog to onDialog, and with no csvPicker set the picker yields
// no target.
ui::MainWindow &WindowRig::build()
{
    if (!window) {
        window = std::make_unique<ui::MainWindow>(ui::MainWindowDeps{
            t.settings, t.questions, t.questions, t.questions, t.clock, platform,
            [this](QDialog &dialog) {
                dialogs << dialog.windowTitle();
                if (onDialog)
                    onDialog(dialog);
            },
            [this](QWidget *parent, const QString &name) {
                return csvPicker ? csvPicker(parent, name) : std::optional<ui::CsvTarget>();
            }});
    }
    return *window;
}

bool WindowRig::show(QSize size)
{
    build().resize(size);
    window->show();
    // True once the window has been exposed on screen.
    return QTest::qWaitForWindowExposed(window.get());
}

void WindowRig::pointAt(quint16 port, const QString &user, const QString &password)
{
    const QString olt = QStringLiteral("OLT");
    t.settings.write(olt, QStringLiteral("IP地址"), QStringLiteral("127.0.0.1"));
    t.settings.write(olt, QStringLiteral("端口"), QString::number(port));
    t.settings.write(olt, QStringLiteral("帐号"), user);
    // The password is stored in the encoded form the settings keep, not as plain text.
    t.settings.write(olt, QStringLiteral("密码"), base::password::encode(password));
}

QString WindowRig::text(const QString &objectName) const
{
    // The value is read according to the widget type. An object of any other type, or no object by
    // that name, gives an empty string.
    QObject *object = window->findChild<QObject *>(objectName);
    if (auto *edit = qobject_cast<QLineEdit *>(object))
        return edit->text();
    if (auto *combo = qobject_cast<QComboBox *>(object))
        return combo->currentText();
    if (auto *pane = qobject_cast<QPlainTextEdit *>(object))
        return pane->toPlainText();
    if (auto *box = qobject_cast<QAbstractButton *>(object))
        return box->text();
    return {};
}

void WindowRig::setText(const QString &objectName, const QString &value)
{
    QObject *object = window->findChild<QObject *>(objectName);
    // An unknown name or type is left alone without any report.
    if (auto *edit = qobject_cast<QLineEdit *>(object))
        edit->setText(value);
    else if (auto *combo = qobject_cast<QComboBox *>(object))
        ui::setComboValue(*combo, value);
    else if (auto *pane = qobject_cast<QPlainTextEdit *>(object))
        pane->setPlainText(ui::displayText(value));
}

void WindowRig::setOperationAvailable(const QString &objectName, bool available)
{
    // An unknown name changes nothing.
    if (QObject *object = window->findChild<QObject *>(objectName))
        window->availability().set(object, available);
}

bool WindowRig::operationAvailable(const QString &objectName) const
{
    return window->availability().contains(window->findChild<QObject *>(objectName));
}

ui::GridTable &WindowRig::gridTable(Grid which) const
{
    auto *page = window->findChild<ui::OntPage *>(QStringLiteral("ontTabs"));
    // Grid::OntVersion falls through to the versions grid after the switch, so every path returns
    // a table.
    switch (which) {
    case Grid::OntList:
        return page->ontList();
    case Grid::AutoFound:
        return page->autoFound();
    case Grid::OntVersion:
        break;
    }
    return page->ontVersions();
}

replies::GridModel &WindowRig::grid(Grid which) const
{
    return gridTable(which).model();
}

QTableView &WindowRig::gridView(Grid which) const
{
    return gridTable(which).view();
}

QMenu &WindowRig::gridMenu(Grid which) const
{
    return gridTable(which).menu();
}

QStringList WindowRig::selectedRow(Grid which) const
{
    return gridTable(which).selectedRow();
}

QMenu *WindowRig::contextMenuFor(Grid which, const QModelIndex &index) const
{
    return gridTable(which).contextMenuFor(index);
}

ui::ConsolePanel &WindowRig::consolePanel() const
{
    return *window->findChild<ui::ConsolePanel *>(QStringLiteral("consoleGroup"));
}

ui::ConsoleView &WindowRig::consoleView() const
{
    return consolePanel().pane();
}

ui::ConsoleMirror *WindowRig::mirror() const
{
    return consolePanel().mirror();
}

QSystemTrayIcon &WindowRig::trayIcon() const
{
    return *window->findChild<QSystemTrayIcon *>(QStringLiteral("trayIcon"));
}

ui::ChassisView &WindowRig::chassisView() const
{
    return *window->findChild<ui::ChassisView *>();
}

ui::OperationHistory &WindowRig::operationHistory() const
{
    return *window->findChild<ui::OperationHistory *>(QStringLiteral("operationHistory"));
}

QString WindowRig::console() const
{
    const auto *pane = find<ui::ConsoleView>(QStringLiteral("consolePane"));
    // Empty when no console pane is found.
    return pane ? pane->toPlainText() : QString();
}

bool WindowRig::press(const QString &name)
{
    auto *button = find<QAbstractButton>(name);
    // The failure is recorded with qFail and false is returned, so the caller can return from the
    // test function.
    if (!button) {
        QTest::qFail(qPrintable(QStringLiteral("no button named ") + name), __FILE__, __LINE__);
        return false;
    }
    // A disabled button counts as a failure, because click() on it would silently do nothing.
    if (!button->isEnabled()) {
        QTest::qFail(qPrintable(QStringLiteral("button disabled: ") + name), __FILE__, __LINE__);
        return false;
    }
    button->click();
    return true;
}

bool WindowRig::trigger(const QString &name)
{
    auto *action = find<QAction>(name);
    if (!action) {
        QTest::qFail(qPrintable(QStringLiteral("no action named ") + name), __FILE__, __LINE__);
        return false;
    }
    // A disabled action is reported the same way instead of being triggered.
    if (!action->isEnabled()) {
        QTest::qFail(qPrintable(QStringLiteral("action disabled: ") + name), __FILE__, __LINE__);
        return false;
    }
    action->trigger();
    return true;
}

ConsoleRig::ConsoleRig(sim::SimOptions options)
    : sim(std::move(options))
{
    // The simulator listens first because the relay needs its port as the target.
    if (!sim.listen())
        qFatal("the simulator could not listen on 127.0.0.1");
    relay = std::make_unique<Relay>(sim.port());
}

ConsoleRig::~ConsoleRig()
{
    // The window goes first, while the relay and the simulator still answer.
    window.reset();
}

void ConsoleRig::writeConfig()
{
    writeConfig(sim.options().user, sim.options().password);
}

void ConsoleRig::writeConfig(const QString &user, const QString &password)
{
    pointAt(relay->port(), user, password);
}

void ConsoleRig::serveSsh()
{
    // Only the first call starts SSH; later calls keep the same port and host key.
    if (sim.sshPort() != 0)
        return;
    // The host key is made fresh in the rig's own directory.
    hostKeyFile = keyDir.filePath(QStringLiteral("sim_host_key"));
    QString error;
    if (!writeHostKey(hostKeyFile) || !sim.listenSsh(0, hostKeyFile, &error))
        qFatal("the simulator could not serve SSH: %s", qPrintable(error));
}

void ConsoleRig::writeSshConfig()
{
    writeSshConfig(sim.options().user, sim.options().password);
}

void ConsoleRig::writeSshConfig(const QString &user, const QString &password)
{
    serveSsh();
    // The address still names the relay port, while the SSH port setting names the simulator's SSH
    // listener directly.
    pointAt(relay->port(), user, password);
    t.settings.write(base::keys::kOltProtocol, QStringLiteral("SSH"));
    t.settings.write(base::keys::kOltSshPort, QString::number(sim.sshPort()));
}

bool ConsoleRig::logInOverSsh()
{
    writeSshConfig();
    // One queued Yes answers the yes/no question expected during an SSH start-up.
    t.questions.answer(base::Answer::Yes);
    return start() && settle();
}

bool ConsoleRig::start()
{
    return build().startUp();
}

bool ConsoleRig::logIn()
{
    writeConfig();
    return start() && settle();
}

// Succeeds once the console ends with the configuration prompt, the simulator has logged the
// language switch, and the text has stayed unchanged for five rounds in a row. A round lasts up to
// about 20 ms, so that means at least about 100 ms of quiet. It returns false at the timeout.
bool ConsoleRig::settle(int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    QString last;
    int stableRounds = 0;
    while (timer.elapsed() < timeoutMs) {
        // a round ends with new text, or after 20 ms without any
        (void)waitUntil([&] { return console() != last; }, 20);
        const QString now = console();
        // A configuration prompt shown before the log-in script's "switch language-mode" reaches
        // the device does not count.
        const bool atPrompt =
            now.trimmed().endsWith(kConfigPrompt) &&
            sim.device().commandLog().contains(QStringLiteral("switch language-mode"));
        if (atPrompt && now == last) {
            if (++stableRounds >= 5)
                return true;
        } else {
            // Any change, or a missing prompt, starts the count again from the new text.
            stableRounds = 0;
            last = now;
        }
    }
    return false;
}

bool ConsoleRig::type(const QString &command, int timeoutMs)
{
    auto *box = find<QPlainTextEdit>(QStringLiteral("commandBox"));
    // With no command box, it returns false without pressing anything.
    if (!box)
        return false;
    // Prompts are counted before sending. For example, with 3 prompts already shown, the wait ends
    // at 4, and then settle() waits for quiet.
    const qsizetype prompts = console().count(kConfigPrompt);
    box->setPlainText(command);
    if (!press(QStringLiteral("consoleExecute")))
        return false;
    return waitUntil([&] { return console().count(kConfigPrompt) > prompts; }, timeoutMs) &&
           settle(timeoutMs);
}

} // namespace olt::test
