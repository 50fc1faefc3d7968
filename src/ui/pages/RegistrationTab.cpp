/*
 * Builds the ONT registration tab: a bar of port fields, VLANs, registration mode and increment; a
 * stacked place holding either the serial group or the batch group; the automatic-registration
 * switches; and a text pane. Buttons are wired through Availability to provisioning calls, the
 * session's registration flows and its automatic-registration object, and each handler reads the
 * fields when clicked. For its lifetime the tab is registered as the session's registration form,
 * so flows can fill its serial, address and description and tick its switches. The set...Ticked
 * methods block signals so the operator's handlers do not run a second time.
 */
#include "ui/pages/RegistrationTab.h"

#include "provisioning/FormAutoFind.h"
#include "provisioning/RegistrationState.h"
#include "ui/AutoRegistrationWindow.h"
#include "ui/Availability.h"
#include "ui/HelpTexts.h"
#include "ui/Widgets.h"
#include "ui/pages/ConsolePanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace olt::ui {

namespace prov = olt::provisioning;

// m_fields is built into *m_bar, so m_bar has to be declared before m_fields for this initializer
// list to work.
RegistrationTab::RegistrationTab(app::Session &session, Availability &available,
                                 maintenance::IMaintenanceView &view, ConsolePanel &console)
    : m_session(session)
    , m_ops(session.ops())
    , m_available(available)
    , m_state(session.registration())
    , m_console(console)
    , m_bar(new QHBoxLayout)
    , m_fields(*m_bar, QStringLiteral("reg"))
    , m_timer(session.autoRegistrationTimer())
    , m_flows(session.registrationFlows())
    , m_auto(session.autoRegistration())
{
    // Registering the form lets the session's flows reach this tab's fields; the destructor clears
    // it so they never reach a destroyed tab.
    m_session.setRegistrationForm(this);
    // A serial found by the session lands in the serial field, ready for the register button.
    connect(&m_session, &app::Session::registrationSerialFound, this,
            [this](const QString &serial) { m_serial->setText(serial); });
    setObjectName(QStringLiteral("ontRegistrationTab"));
    m_bar->addWidget(new QLabel(QStringLiteral("外层VLAN：")));
    m_outerVlan = lineEdit(QStringLiteral("regOuterVlan"));
    m_bar->addWidget(m_outerVlan);
    m_bar->addWidget(new QLabel(QStringLiteral("注册方式：")));
    m_mode =
        comboBox(QStringLiteral("regMode"),
                 {QStringLiteral("SN/MAC"), QStringLiteral("LOID"), QStringLiteral("密码")}, false);
    m_bar->addWidget(m_mode);
    m_bar->addWidget(new QLabel(QStringLiteral("业务VLAN：")));
    m_serviceVlan = lineEdit(QStringLiteral("regServiceVlan"));
    m_bar->addWidget(m_serviceVlan);
    m_bar->addWidget(new QLabel(QStringLiteral("inner-vlan：(可选)")));
    m_increment = lineEdit(QStringLiteral("regIncrement"), QStringLiteral("1000"));
    m_bar->addWidget(m_increment);
    m_bar->addStretch();

    QGroupBox *registrationGroup = buildRegistrationGroup();
    QGroupBox *batchGroup = buildBatchGroup();
    // Both groups share one place; the registration mode decides which one shows.
    m_place = new QStackedWidget;
    m_place->setObjectName(QStringLiteral("regPlace"));
    m_place->addWidget(batchGroup);
    m_place->addWidget(registrationGroup);
    // The batch group shows first; only a mode change or placeRegistrationGroup brings the serial
    // group forward.
    m_place->setCurrentWidget(batchGroup);
    QGroupBox *autoGroup = buildAutomaticGroup();

    auto *groups = new QHBoxLayout;
    groups->addWidget(m_place, 2);
    groups->addWidget(autoGroup, 1);

    m_pane = textPane(QStringLiteral("regPane"), help::kRegistration);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(m_bar);
    layout->addLayout(groups);
    layout->addWidget(m_pane, 1);

    // onModeChanged is connected only after the groups exist, because it touches the stacked
    // place, the serial field and the gated buttons.
    connect(m_mode, &QComboBox::currentIndexChanged, this, &RegistrationTab::onModeChanged);
    wire(view);
}

RegistrationTab::~RegistrationTab()
{
    m_session.setRegistrationForm(nullptr);
}

// Builds the single-serial group; its help button writes the registration hint into the pane
// directly, without going through Availability.
QGroupBox *RegistrationTab::buildRegistrationGroup()
{
    // "ONT 注册"
    m_registrationGroup = groupBox(QStringLiteral("regGroup"), QStringLiteral("ONT 注册"));
    auto *grid = new QGridLayout(m_registrationGroup);
    grid->addWidget(new QLabel(QStringLiteral("序列号：")), 0, 0);
    m_serial = lineEdit(QStringLiteral("regSerial"));
    grid->addWidget(m_serial, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("终端备注：")), 1, 0);
    m_description = lineEdit(QStringLiteral("regDescription"));
    grid->addWidget(m_description, 1, 1);
    auto *note = new QLabel(displayText(help::kRegistrationNote));
    note->setObjectName(QStringLiteral("regNote"));
    grid->addWidget(note, 2, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    m_fetchSerial = pushButton(QStringLiteral("regFetchSerial"), QStringLiteral("获取序列号"));
    m_register = pushButton(QStringLiteral("regRegister"), QStringLiteral("注册"));
    m_help = pushButton(QStringLiteral("regHelp"), QStringLiteral("帮助"), true);
    connect(m_help, &QPushButton::clicked, this,
            [this] { m_pane->setPlainText(displayText(help::kRegistration)); });
    buttons->addWidget(m_fetchSerial);
    buttons->addWidget(m_register);
    buttons->addWidget(m_help);
    grid->addLayout(buttons, 3, 0, 1, 2);
    return m_registrationGroup;
}

// Builds the batch group from the start number, count, pattern and padding box; its buttons are
// wired later in wire().
QGroupBox *RegistrationTab::buildBatchGroup()
{
    // "批量生成参数"
    m_batchGroup = groupBox(QStringLiteral("batchGroup"), QStringLiteral("批量生成参数"));
    auto *grid = new QGridLayout(m_batchGroup);
    grid->addWidget(new QLabel(QStringLiteral("起始编号：")), 0, 0);
    m_batchStart = lineEdit(QStringLiteral("batchStart"));
    grid->addWidget(m_batchStart, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("生成数量：")), 0, 2);
    m_batchCount = lineEdit(QStringLiteral("batchCount"));
    grid->addWidget(m_batchCount, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("注册码规则：")), 1, 0);
    m_batchPattern = lineEdit(QStringLiteral("batchPattern"), QStringLiteral("G-(B)-(P)-(O)"));
    grid->addWidget(m_batchPattern, 1, 1, 1, 2);
    m_batchPadding = checkBox(QStringLiteral("batchPadding"), QStringLiteral("编号补偿"), true);
    grid->addWidget(m_batchPadding, 1, 3);
    auto *example = new QLabel(displayText(help::kBatchExample));
    example->setObjectName(QStringLiteral("batchExample"));
    grid->addWidget(example, 2, 0, 1, 4);
    auto *buttons = new QHBoxLayout;
    m_batchPreview = pushButton(QStringLiteral("batchPreview"), QStringLiteral("预览"));
    m_batchRegister = pushButton(QStringLiteral("batchRegister"), QStringLiteral("注册"));
    m_batchHelp = pushButton(QStringLiteral("batchHelp"), QStringLiteral("帮助"));
    buttons->addWidget(m_batchPreview);
    buttons->addWidget(m_batchRegister);
    buttons->addWidget(m_batchHelp);
    grid->addLayout(buttons, 3, 0, 1, 4);
    return m_batchGroup;
}

// Builds the automatic group's three switches, period field and test button; their handlers are
// attached in wire().
QGroupBox *RegistrationTab::buildAutomaticGroup()
{
    // "ONT 自动注册 (自动执行)"
    auto *group = groupBox(QStringLiteral("autoGroup"), QStringLiteral("ONT 自动注册 (自动执行)"));
    auto *grid = new QGridLayout(group);
    m_autoSwitch = checkBox(QStringLiteral("autoRegSwitch"), QStringLiteral("ONT 自动注册"));
    grid->addWidget(m_autoSwitch, 0, 0);
    m_relocateSwitch = checkBox(QStringLiteral("autoRelocateSwitch"), QStringLiteral("自动移机"));
    grid->addWidget(m_relocateSwitch, 0, 1);
    m_iptvSwitch = checkBox(QStringLiteral("iptvSwitch"), QStringLiteral("开启IPTV"));
    grid->addWidget(m_iptvSwitch, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("监控周期(分钟)：")), 1, 0);
    m_autoPeriod = lineEdit(QStringLiteral("autoPeriod"));
    grid->addWidget(m_autoPeriod, 1, 1);
    m_autoTest = pushButton(QStringLiteral("autoTest"), QStringLiteral("自动测试"));
    grid->addWidget(m_autoTest, 1, 2);
    return group;
}

// Read afresh on each call, so preview and batch registration both see the current fields,
// including the shared bar's mode and service VLAN.
prov::BatchRegistrationInput RegistrationTab::batchInput() const
{
    prov::BatchRegistrationInput in;
    in.address = m_fields.read();
    in.pattern = m_batchPattern->text();
    in.start = m_batchStart->text();
    in.quantity = m_batchCount->text();
    in.zeroPadding = m_batchPadding->isChecked();
    in.authMode = m_mode->currentText();
    in.serviceVlan = m_serviceVlan->text();
    return in;
}

// Connects every control of the tab. It is called once from the constructor, after the builder
// methods have created the widgets it reads.
void RegistrationTab::wire(maintenance::IMaintenanceView &view)
{
    // Fetching and registering by serial exist only in the SN/MAC mode.
    const auto serialMode = [this] { return m_mode->currentIndex() == 0; };
    // Availability consults serialMode for these two buttons, and onModeChanged asks it to
    // re-evaluate them.
    m_available.gate(m_fetchSerial, serialMode);
    m_available.gate(m_register, serialMode);

    m_available.wire(m_register, [this] {
        prov::RegistrationForm form;
        form.address = m_fields.read();
        form.identity = m_serial->text();
        form.description = m_description->text();
        form.serviceVlan = m_serviceVlan->text();
        // Registration by serial goes through the session's flows rather than straight to a
        // provisioning call, unlike the batch buttons.
        m_flows.registerFromForm(form);
    });
    m_available.wire(m_fetchSerial, [this, &view] {
        // Takes the port from the shared bar at click time, together with the session's
        // registration state.
        prov::queryFormAutoFind(m_ops, view, m_state, m_fields.read());
    });

    m_available.wire(m_batchPreview, [this] { prov::previewBatch(m_ops, batchInput()); });
    m_available.wire(m_batchRegister,
                     [this] { prov::registerBatch(m_ops, m_state, batchInput()); });
    // The batch group's own help shows the registration hint, as the
    // registration group's does.
    m_available.wire(m_batchHelp,
                     [this] { m_pane->setPlainText(displayText(help::kRegistration)); });

    // Only the operator's own gestures count: start-up and the flows tick
    // these boxes and fill the period field without running the handlers
    // (clicked and textEdited are not emitted for changes made in code).
    m_available.onTick(m_autoSwitch, [this](bool on) {
        // The period text is passed only when switching on; later edits reach m_auto through
        // periodChanged.
        if (on)
            m_auto.switchOn(m_autoPeriod->text());
        else
            m_auto.switchOff();
    });
    m_available.onTick(m_iptvSwitch, [this](bool on) { m_auto.iptvChanged(on); });
    m_available.onTick(m_relocateSwitch, [this](bool on) { m_auto.relocationChanged(on); });
    connect(m_autoPeriod, &QLineEdit::textEdited, this,
            [this](const QString &text) { m_auto.periodChanged(text); });
    m_available.set(m_autoPeriod);
    // Runs one cycle on each click; the switch's state is not checked here.
    m_available.wire(m_autoTest, [this] { m_auto.runCycle(); });
}

// Index 0 is SN/MAC. For example, choosing LOID (1) shows the batch group, disables the serial
// field and re-evaluates the two gated buttons.
void RegistrationTab::onModeChanged(int index)
{
    const bool serialMode = index == 0;
    m_place->setCurrentWidget(serialMode ? static_cast<QWidget *>(m_registrationGroup)
                                         : m_batchGroup);
    m_serial->setEnabled(serialMode);
    m_available.refresh(m_fetchSerial);
    m_available.refresh(m_register);
}

// An intervalMs of 0 or less stops the timer, while for example 300000 sets a five-minute period
// and starts it. The tick flag only ticks the switch through setChecked, which does not emit
// clicked.
void RegistrationTab::startAutomatic(bool tick, int intervalMs)
{
    if (tick)
        m_autoSwitch->setChecked(true);
    m_timer.setInterval(intervalMs);
    if (intervalMs > 0)
        m_timer.start();
    else
        m_timer.stop();
}

// The run callback receives the dialog; once it returns, the switch is unticked and the timer is
// stopped with interval 0. The dialog lives on this stack frame, so its destroyed signal, and the
// switchOff it triggers, fire only after those three lines, as the function exits.
void RegistrationTab::openAutomaticWindow(const base::Settings &settings,
                                          const std::function<void(QDialog &)> &run)
{
    m_autoSwitch->setChecked(true);
    AutoRegistrationWindow dialog(settings, m_timer, window());
    dialog.testButton()->setEnabled(true);
    connect(dialog.testButton(), &QPushButton::clicked, this, [this] { m_auto.runCycle(); });
    // Closing the window ends the automatic registration it started: the
    // switch goes off with everything that follows from it.
    connect(&dialog, &QObject::destroyed, this, [this] { m_auto.switchOff(); });
    run(dialog);
    m_autoSwitch->setChecked(false);
    m_timer.stop();
    m_timer.setInterval(0);
}

// Fills the port fields, the period, the two VLANs and the batch start and pattern; the mode,
// increment, count and serial fields keep their values.
void RegistrationTab::setDefaults(const base::PortAddress &port,
                                  const app::RegistrationDefaults &defaults)
{
    m_fields.set(port);
    m_autoPeriod->setText(defaults.period);
    m_outerVlan->setText(defaults.outerVlan);
    m_serviceVlan->setText(defaults.serviceVlan);
    m_batchStart->setText(defaults.batchStart);
    m_batchPattern->setText(defaults.batchPattern);
}

// Only ticks a box: other SwitchId values do nothing, and nothing is ever unticked. Signals are
// not blocked here.
void RegistrationTab::tickSwitch(app::SwitchId which)
{
    if (which == app::SwitchId::Iptv)
        m_iptvSwitch->setChecked(true);
    else if (which == app::SwitchId::Relocation)
        m_relocateSwitch->setChecked(true);
}

void RegistrationTab::placeRegistrationGroup()
{
    m_place->setCurrentWidget(m_registrationGroup);
}

void RegistrationTab::setDescription(const QString &text)
{
    m_description->setText(text);
}

// A snapshot of the shared bar for the flows, read at call time.
prov::RegistrationFields RegistrationTab::registrationFields() const
{
    prov::RegistrationFields f;
    f.address = m_fields.read();
    f.serviceVlan = m_serviceVlan->text();
    f.outerVlan = m_outerVlan->text();
    f.increment = m_increment->text();
    return f;
}

void RegistrationTab::setRegistrationFsp(const base::PortAddress &address)
{
    m_fields.set(address);
}

bool RegistrationTab::autoRegistrationTicked() const
{
    return m_autoSwitch->isChecked();
}

namespace {
// Blocks every signal of the box, toggled and stateChanged included, until the blocker leaves
// scope after setChecked.
void setTicked(QCheckBox &box, bool ticked)
{
    // The flow has already stored the switch; its handler must not run again.
    const QSignalBlocker blocker(&box);
    box.setChecked(ticked);
}
} // namespace

// Used by flows that have already recorded the new state; see setTicked.
void RegistrationTab::setAutoRegistrationTicked(bool ticked)
{
    setTicked(*m_autoSwitch, ticked);
}

void RegistrationTab::setIptvTicked(bool ticked)
{
    setTicked(*m_iptvSwitch, ticked);
}

void RegistrationTab::setRelocationTicked(bool ticked)
{
    setTicked(*m_relocateSwitch, ticked);
}

// Forwards to the console panel given at construction, which must outlive this tab.
void RegistrationTab::consoleNote(const QString &text)
{
    m_console.appendNote(text);
}

} // namespace olt::ui
