/*
 * Gathers the OLT link, the reply dispatcher, the operation recorder, the record store and the
 * provisioning flows behind one QObject whose signals a front end shows. Bytes from the link go to
 * the dispatcher, which calls back into the reply-target methods here. These keep the panes, grids
 * and optical table, feed the store and the optical watch, and emit the matching signals. Commands
 * go out through verdict channels that record each operation, and finished records reach the store
 * in send order after a one-second pause. Registration-form calls go to the attached window, or to
 * a plain form when none is attached.
 */
#include "app/Session.h"

#include "base/EventHold.h"
#include "base/ModalHold.h"
#include "base/Questions.h"
#include "base/SettingKeys.h"
#include "base/Settings.h"
#include "connection/LoginTexts.h"
#include "connection/OltLink.h"
#include "replies/GridColumns.h"
#include "replies/OpticalStates.h"
#include "replies/ResponseDispatcher.h"
#include "store/StoredRecord.h"

namespace olt::app {

namespace {

const QString kNotSent = QStringLiteral("未连接OLT，命令未发送！");
const QString kLinkLost = QStringLiteral("与OLT的连接已断开！");

} // namespace

// The three operation contexts differ only in channel. m_ops and m_consoleOps go through expecting
// wrappers over the operator and console verdicts, while m_typedOps uses the operator verdicts
// directly. Only the operator path wraps the link in m_operatorChannel, whose callback increments
// m_registration.operatorCommands; the console verdicts sit on the bare link.
Session::Session(base::Settings &settings, base::IQuestions &questions, base::IPonChoice &pon,
                 base::IModalHold &hold, const base::IClock &clock, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_questions(questions)
    , m_pon(pon)
    , m_hold(hold)
    , m_clock(clock)
    , m_log(m_settings, m_clock)
    , m_link(std::make_unique<connection::OltLink>(m_settings, &m_questions))
    , m_operatorChannel(*m_link, [this] { ++m_registration.operatorCommands; })
    , m_recorder(m_clock)
    , m_operatorVerdicts(m_operatorChannel, m_recorder, {m_settings, m_questions})
    , m_consoleVerdicts(*m_link, m_recorder)
    , m_operatorExpecting(m_operatorVerdicts, m_expected, *this)
    , m_consoleExpecting(m_consoleVerdicts, m_expected, *this)
    , m_ops{m_settings, m_log, m_questions, m_operatorExpecting, m_clock, m_pon, m_hold}
    , m_consoleOps{m_settings, m_log, m_questions, m_consoleExpecting, m_clock, m_pon, m_hold}
    , m_typedOps{m_settings, m_log, m_questions, m_operatorVerdicts, m_clock, m_pon, m_hold}
    , m_plainForm([this](const QString &text) { Q_EMIT consoleNoted(text); })
    , m_form(&m_plainForm)
    , m_ontList(replies::ontListGridColumns())
    , m_autoFound(replies::autoFoundColumns())
    , m_ontVersions(replies::ontVersionColumns())
    , m_opticalAlarmsOn(m_settings.isOn(base::keys::kOpticalWatchSwitch))
    , m_deletion(m_ops, m_registration)
    , m_flows(m_ops, m_registration, *this)
    , m_auto(m_consoleOps, *m_link, *this, m_autoTimer)
    , m_followUps(m_consoleOps, m_registration, *this)
    , m_watch(m_consoleOps, [this] { return !quiet(); })
{
    m_link->setEventHold(&m_hold.eventHold());
    // The log's lines name the operations; they stay as they are.
    m_log.setListener([this](const QString &text) { m_recorder.logLine(text); });
    m_autoTimer.setObjectName(QStringLiteral("autoRegistrationTimer"));
    m_opticalTimer.setObjectName(QStringLiteral("opticalWatchTimer"));

    connect(&m_auto, &provisioning::AutoRegistration::cycleStarting, this,
            [this] { m_followUps.autoRegistrationCycle(); });
    connect(&m_hold.eventHold(), &base::EventHold::heldChanged, this, [this](bool held) {
        if (!held)
            m_followUps.eventsReleased();
    });
    connect(&m_opticalTimer, &QTimer::timeout, this, [this] { opticalTick(); });

    // The follow-ups exist before the response dispatcher that runs them.
    m_dispatcher = std::make_unique<replies::ResponseDispatcher>(
        m_settings, m_questions, *m_link, *m_link, *this, m_followUps, *this);
    m_dispatcher->setTextListener([this](const QString &text) { m_recorder.replyText(text); });
    // The dispatcher gets the same m_expected that both expecting channels were built on, so all
    // three work on one list.
    m_dispatcher->expectFrom(m_expected);
    m_dispatcher->setProgressListener([this] { showProgress(); });
    // The one-second tick keeps the elapsed-seconds part of the progress text moving while no
    // chunk or record change arrives.
    m_progressTimer.setInterval(1000);
    connect(&m_progressTimer, &QTimer::timeout, this, [this] { showProgress(); });
    for (auto signal :
         {&verdicts::OperationRecorder::recordAdded, &verdicts::OperationRecorder::recordChanged,
          &verdicts::OperationRecorder::recordFinished})
        connect(&m_recorder, signal, this, [this] { showProgress(); });

    m_store = std::make_unique<store::Store>(store::StoreConfig::fromSettings(m_settings));
    // Single shot and restarted by every finished record, so a burst of finishes is stored once,
    // one second after the last.
    m_storeTimer.setSingleShot(true);
    m_storeTimer.setInterval(1000);
    connect(&m_storeTimer, &QTimer::timeout, this, [this] { storeRecords(false); });
    connect(&m_recorder, &verdicts::OperationRecorder::recordFinished, this,
            [this] { m_storeTimer.start(); });
    connect(m_store.get(), &store::Store::faultRaised, this,
            [this](const QString &text, const QString &status) {
                consoleNote(text);
                Q_EMIT storeStatus(status);
            });
    connect(m_store.get(), &store::Store::recovered, this, [this](const QString &text) {
        consoleNote(text);
        Q_EMIT storeStatus({});
    });
    connect(m_store.get(), &store::Store::notice, this, &Session::consoleNote);

    wireLink();
    m_operatorVerdicts.setNotConnectedHandler([this] { Q_EMIT notConnected(kNotSent); });
    startAnswerTimer();
}

Session::~Session()
{
    // The link's receivers refer to the members; they go first.
    m_link->disconnect();
    // Stores every record not yet stored, open ones included, before the store is destroyed along
    // with the other members.
    storeRecords(true);
    // Cuts the store's signals to this object, whose slots would otherwise run on a half-destroyed
    // session while the store member is destroyed.
    m_store->disconnect(this);
}

// m_storedId is a high-water mark: records at or below it are skipped, so each goes to the store
// once. Example with m_storedId 4 and records 5 done, 6 open, 7 done: a normal call stores 5 and
// stops. Once 6 is done, the next call stores 6 and 7. With all set, a call stores 5, 6 and 7 at
// once.
void Session::storeRecords(bool all)
{
    if (!m_store->enabled())
        return;
    const QString olt = oltName();
    const QString address = connection::OltLink::peerAddress(m_settings);
    const QString user = store::StoredRecord::currentOsUser();
    for (const verdicts::OperationRecord &record : m_recorder.records()) {
        if (record.id <= m_storedId)
            continue;
        // The chain keeps the order sent: a record still open holds back those after it.
        if (!record.done && !all)
            break;
        m_store->add(store::StoredRecord::fromOperation(record, olt, address, user));
        m_storedId = record.id;
    }
}

// Qt runs a signal's slots in the order connected. On connected, the status goes first, then the
// dispatcher's newConnection, then the follow-ups. On disconnected, the follow-ups hear of it
// before the recorder's linkLost.
void Session::wireLink()
{
    connection::OltLink *link = m_link.get();
    connect(link, &connection::OltLink::connected, this, [this] {
        Q_EMIT statusChanged(QStringLiteral("已连接"));
        Q_EMIT linkStateChanged(true);
    });
    connect(link, &connection::OltLink::disconnected, this, [this] {
        Q_EMIT statusChanged(QStringLiteral("未连接"));
        Q_EMIT linkStateChanged(false);
    });
    connect(link, &connection::OltLink::loggedIn, this, &Session::loggedIn);
    connect(link, &connection::OltLink::chunkReceived, this,
            [this](const QByteArray &chunk) { m_dispatcher->onChunk(chunk); });
    connect(link, &connection::OltLink::connected, this, [this] { m_dispatcher->newConnection(); });
    // Outstanding registration and relocation state belongs to its connection.
    for (auto signal : {&connection::OltLink::connected, &connection::OltLink::disconnected})
        connect(link, signal, this, [this] { m_followUps.connectionChanged(); });
    connect(link, &connection::OltLink::loginPromptMissing, this, [this] {
        Q_EMIT statusChanged(connection::login::kNoPromptStatus);
        appendConsole(connection::login::kNoPromptConsole);
    });
    connect(link, &connection::OltLink::loginIncomplete, this, [this] {
        Q_EMIT statusChanged(connection::login::kIncompleteStatus);
        appendConsole(connection::login::kIncompleteConsole);
    });
    connect(link, &connection::OltLink::failed, this,
            [this](const QString &statusText, const QString &consoleText) {
                Q_EMIT statusChanged(statusText);
                appendConsole(consoleText);
            });
    connect(link, &connection::OltLink::disconnected, this, [this] {
        m_recorder.linkLost();
        Q_EMIT consoleNoted(kLinkLost);
    });
}

void Session::showProgress()
{
    const bool replying = m_dispatcher->replyPending();
    // With no reply pending and no open record, the wait is over. The timer and clock stop, a
    // listing still shown in progress is closed with -1, and an empty text is sent only if some
    // text was on show.
    if (!replying && !m_recorder.hasOpen()) {
        m_progressTimer.stop();
        m_waitClock.invalidate();
        if (m_progressListing) {
            m_progressOnts = 0;
            Q_EMIT listingProgress(*std::exchange(m_progressListing, std::nullopt), -1);
        }
        if (!std::exchange(m_progressText, QString()).isEmpty())
            Q_EMIT progressShown(QString());
        return;
    }
    if (!m_waitClock.isValid())
        m_waitClock.start();
    if (!m_progressTimer.isActive())
        m_progressTimer.start();

    QStringList parts;
    const int onts = replying ? m_dispatcher->ontsSoFar() : 0;
    const std::optional<replies::Listing> listing =
        replying ? m_dispatcher->pendingListing() : std::nullopt;
    // A different listing, or none, closes the earlier one's progress with -1 before the new count
    // is shown.
    if (m_progressListing && m_progressListing != listing) {
        m_progressOnts = 0;
        Q_EMIT listingProgress(*std::exchange(m_progressListing, std::nullopt), -1);
    }
    if (onts > 0) {
        parts << QStringLiteral("已收到 %1 个ONT").arg(onts);
        // The grid hears of a change only, not of every chunk.
        if (listing && (listing != m_progressListing || onts != m_progressOnts)) {
            m_progressListing = listing;
            m_progressOnts = onts;
            Q_EMIT listingProgress(*listing, onts);
        }
    }
    // The newest batch under way.
    const QList<verdicts::OperationRecord> &records = m_recorder.records();
    // Working back from the newest record, the first unfinished one supplies the batch text. The
    // search stops there even when that text is empty.
    for (auto r = records.crbegin(); m_recorder.hasOpen() && r != records.crend(); ++r) {
        if (!r->finished()) {
            const QString done = r->progressText();
            if (!done.isEmpty())
                parts << done;
            break;
        }
    }
    const qint64 seconds = m_waitClock.elapsed() / 1000;
    if (seconds >= 1)
        parts << QStringLiteral("已用 %1 秒").arg(seconds);
    // Example: 12 ONTs received and 3 seconds waited give "等待回显：已收到 12 个ONT，已用 3 秒". Under one
    // second, with no ONT count and no batch text, the text is empty.
    const QString text = parts.isEmpty()
                             ? QString()
                             : QStringLiteral("等待回显：") + parts.join(QStringLiteral("，"));
    // Sent only on change, since both the one-second tick and every chunk call this.
    if (text != m_progressText) {
        m_progressText = text;
        Q_EMIT progressShown(text);
    }
}

void Session::startAnswerTimer()
{
    // A reply kept back by an open box is not late.
    m_recorder.followHold(m_hold.eventHold());
    m_answerTimer.setInterval(1000);
    connect(&m_answerTimer, &QTimer::timeout, this, [this] {
        if (!m_recorder.hasOpen())
            return;
        bool ok = false;
        const int seconds = m_settings.read(base::keys::kAnswerTimeout).toInt(&ok);
        // Example: a timeout setting of "45" expires records after 45 seconds. An empty,
        // non-numeric or zero value falls back to 30.
        m_recorder.expire(ok && seconds > 0 ? seconds : 30);
    });
    m_answerTimer.start();
}

void Session::setRegistrationForm(provisioning::IRegistrationWindow *form)
{
    // A null form falls back to the plain form, so m_form is never null for the forwarding methods
    // below.
    m_form = form ? form : &m_plainForm;
}

void Session::setQueryFieldSource(std::function<replies::QueryFields()> source)
{
    m_querySource = std::move(source);
}

// True only when nothing is under way: no held events, no pending reply, no registration cycle and
// no relocation query identity set. The optical watch is built with this test.
bool Session::quiet()
{
    return !(m_hold.eventHold().holding() || m_dispatcher->replyPending() ||
             m_followUps.cycleRunning() || !m_registration.relocationQueryIdentity.isEmpty());
}

void Session::interruptSent()
{
    m_dispatcher->interruptSent();
}

bool Session::opticalTick()
{
    // Kept to tell the polled port's reply from the operator's reads.
    const QString port = m_watch.tick();
    if (!port.isEmpty())
        m_polledPort = port;
    // Returns whether the watch polled a port. An earlier m_polledPort is left in place when this
    // tick polls nothing.
    return !port.isEmpty();
}

// ---- IReplyTargets ---------------------------------------------------------

void Session::setPane(replies::Pane pane, const QString &text)
{
    m_panes[pane] = text;
    Q_EMIT paneSet(pane, text);
}

void Session::appendPane(replies::Pane pane, const QString &text)
{
    if (text.isEmpty())
        return;
    m_panes[pane] += text;
    Q_EMIT paneAppended(pane, text);
}

void Session::appendConsole(const QString &text)
{
    Q_EMIT consoleAppended(text);
}

void Session::showOntList(const replies::OntRowTable &rows)
{
    m_ontList.setParsedRows(rows);
    m_watch.notePorts(rows);
    m_store->addOntList(rows, oltName(), m_clock.now());
}

void Session::showAutoFound(const QList<replies::AutoFoundRow> &rows)
{
    m_autoFound.setParsedRows(rows);
    m_store->addAutoFound(rows, oltName(), m_clock.now());
}

void Session::appendOntVersions(const QList<replies::OntVersionRow> &rows)
{
    m_ontVersions.appendParsedRows(rows);
    m_store->addVersions(rows, oltName(), m_clock.now());
}

QString Session::oltName() const
{
    return m_settings.read(base::keys::kOltIdentification);
}

void Session::showBoards(const QList<replies::BoardRow> &rows)
{
    m_boards = rows;
    Q_EMIT boardsShown(rows);
    m_watch.noteBoards(rows);
}

void Session::setRegistrationSerial(const QString &serial)
{
    Q_EMIT registrationSerialFound(serial);
    // Every auto-found reply sets the serial: a cycle's query has been answered.
    m_registration.cycleRunning = false;
}

void Session::showOptical(const QList<replies::OpticalRow> &rows, bool single)
{
    // Thresholds are read from the settings on each reply, so a changed threshold applies to the
    // next one.
    const replies::OpticalThresholds thresholds = replies::OpticalThresholds::read(m_settings);
    const QStringList raised = m_watch.record(rows, thresholds);
    m_watch.notePorts(rows);
    m_store->addReadings(rows, oltName(), m_clock.now());
    // The watch records alarms even when this flag is off; only the alarm list and its signal are
    // skipped.
    if (m_opticalAlarmsOn) {
        for (const QString &text : raised) {
            m_opticalAlarms << text;
            Q_EMIT opticalAlarm(text);
        }
    }

    int select = -1;
    // A single ONT's detail updates its row, found by fsp and ONT id, or is appended when absent;
    // select ends as the index of the last row handled. Example: with rows for ONT 3 and ONT 5 on
    // one port, a detail for ONT 5 replaces index 1, keeps the old distance if its own is empty,
    // and selects 1.
    if (single) {
        for (const replies::OpticalRow &row : rows) {
            qsizetype at = 0;
            while (at < m_opticalRows.size() &&
                   (m_opticalRows.at(at).fsp != row.fsp || m_opticalRows.at(at).ontId != row.ontId))
                ++at;
            if (at == m_opticalRows.size()) {
                m_opticalRows.append(row);
            } else {
                // The detail has no distance; the table's stays.
                const QString distance = m_opticalRows.at(at).distance;
                m_opticalRows[at] = row;
                if (row.distance.isEmpty())
                    m_opticalRows[at].distance = distance;
            }
            select = int(at);
        }
    } else {
        if (m_polledPort.isEmpty()) {
            m_opticalRows = rows;
        } else {
            // A polled port updates its own rows where they are on show (a
            // whole board's read keeps its other ports), and nothing else.
            QList<replies::OpticalRow> merged;
            bool placed = false;
            // Example: shown rows a and b on port P, then c on port Q, with P polled and fresh
            // rows a2, b2 and d for it, give a2, b2, d, c. Fresh rows for other ports are left
            // out, and a polled port not on show leaves the table as it was.
            for (const replies::OpticalRow &row : std::as_const(m_opticalRows)) {
                if (row.fsp != m_polledPort) {
                    merged.append(row);
                } else if (!placed) {
                    placed = true;
                    for (const replies::OpticalRow &fresh : rows) {
                        if (fresh.fsp == m_polledPort)
                            merged.append(fresh);
                    }
                }
            }
            if (placed)
                m_opticalRows = merged;
        }
    }
    // Cleared on every optical reply, so only the reply right after a poll is treated as that
    // poll's.
    m_polledPort.clear();
    Q_EMIT opticalRowsChanged(select);
}

void Session::markListing(replies::Listing listing, bool complete)
{
    // Removing and then re-adding keeps each listing at most once, with a fresh incomplete mark at
    // the end.
    m_incomplete.removeAll(listing);
    if (!complete)
        m_incomplete.append(listing);
    Q_EMIT listingMarked(listing, complete);
}

// ---- IDispatchView ---------------------------------------------------------

replies::QueryFields Session::queryFields() const
{
    return m_querySource ? m_querySource() : m_queryFields;
}

bool Session::autoRegistrationTicked() const
{
    return m_form->autoRegistrationTicked();
}

// ---- IRegistrationWindow ---------------------------------------------------

provisioning::RegistrationFields Session::registrationFields() const
{
    return m_form->registrationFields();
}

void Session::setRegistrationFsp(const base::PortAddress &address)
{
    m_form->setRegistrationFsp(address);
}

void Session::setAutoRegistrationTicked(bool ticked)
{
    m_form->setAutoRegistrationTicked(ticked);
}

void Session::setIptvTicked(bool ticked)
{
    m_form->setIptvTicked(ticked);
}

void Session::setRelocationTicked(bool ticked)
{
    m_form->setRelocationTicked(ticked);
}

void Session::consoleNote(const QString &text)
{
    m_form->consoleNote(text);
}

void Session::followUpNotice(const QString &text)
{
    m_form->consoleNote(text);
    // The registration's row and the status bar show it with the verdict.
    m_recorder.remark(text);
}

} // namespace olt::app
