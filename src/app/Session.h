#pragma once

#include "app/PlainRegistrationForm.h"
#include "base/Clock.h"
#include "base/NotifyingChannel.h"
#include "base/OpContext.h"
#include "base/OperationLog.h"
#include "maintenance/OpticalWatch.h"
#include "provisioning/AutoRegistration.h"
#include "provisioning/DeletionFlows.h"
#include "provisioning/IRegistrationWindow.h"
#include "provisioning/RegistrationFlows.h"
#include "provisioning/RegistrationFollowUps.h"
#include "provisioning/RegistrationState.h"
#include "replies/ExpectedReplies.h"
#include "replies/ExpectingChannel.h"
#include "replies/GridModel.h"
#include "replies/ReplyTargets.h"
#include "store/Store.h"
#include "verdicts/OperationRecorder.h"
#include "verdicts/VerdictChannel.h"

#include <QElapsedTimer>
#include <QMap>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

namespace olt::base {
class IModalHold;
class IPonChoice;
class IQuestions;
class Settings;
} // namespace olt::base

namespace olt::connection {
class OltLink;
}

namespace olt::replies {
class ResponseDispatcher;
}

namespace olt::app {

// One conversation with one OLT, without widgets: the link, the reply
// pipeline, the verdicts, the registration flows and their timer, the optical
// watch, and what the replies fill. A window shows it through the signals
// and lends it the registration form; without one it runs on plain values.
class Session : public QObject,
                public replies::IReplyTargets,
                public replies::IDispatchView,
                public provisioning::IRegistrationWindow
{
    Q_OBJECT
public:
    Session(base::Settings &settings, base::IQuestions &questions, base::IPonChoice &pon,
            base::IModalHold &hold, const base::IClock &clock, QObject *parent = nullptr);
    ~Session() override;

    base::Settings &settings() { return m_settings; }
    base::IQuestions &questions() { return m_questions; }
    const base::IClock &clock() const { return m_clock; }
    base::OperationLog &log() { return m_log; }
    connection::OltLink &link() { return *m_link; }
    replies::ResponseDispatcher &dispatcher() { return *m_dispatcher; }
    verdicts::OperationRecorder &recorder() { return m_recorder; }
    // Where finished records, sightings and readings are kept between runs.
    store::Store &store() { return *m_store; }
    // The OLT's 标识, as the store names it.
    QString oltName() const;
    // The operator's commands: counted, and previewed when the settings say so.
    base::OpContext &ops() { return m_ops; }
    // What the console sends by itself (the cycle's query, the follow-ups,
    // the polling) goes straight to the link: it is not an operator command.
    base::OpContext &consoleOps() { return m_consoleOps; }
    // What the operator types into the console box: recognised by its reply.
    base::OpContext &typedOps() { return m_typedOps; }
    provisioning::RegistrationState &registration() { return m_registration; }
    provisioning::DeletionFlows &deletion() { return m_deletion; }
    provisioning::RegistrationFlows &registrationFlows() { return m_flows; }
    provisioning::AutoRegistration &autoRegistration() { return m_auto; }
    provisioning::RegistrationFollowUps &followUps() { return m_followUps; }
    QTimer &autoRegistrationTimer() { return m_autoTimer; }
    // Gives open records "no answer" once they are past the time-out.
    QTimer &answerTimer() { return m_answerTimer; }

    // The registration form the flows read and tick; null gives back the plain one.
    void setRegistrationForm(provisioning::IRegistrationWindow *form);
    PlainRegistrationForm &plainForm() { return m_plainForm; }
    // Where the reply markers' field texts come from; by default the values
    // given to setQueryFields().
    void setQueryFieldSource(std::function<replies::QueryFields()> source);
    void setQueryFields(const replies::QueryFields &fields) { m_queryFields = fields; }

    // Nothing under way that a polling tick would cut into: no question open,
    // no reply pending, no registration cycle, no relocation lookup.
    bool quiet();

    // What the replies filled.
    replies::GridModel &ontList() { return m_ontList; }
    replies::GridModel &autoFound() { return m_autoFound; }
    replies::GridModel &ontVersions() { return m_ontVersions; }
    const QList<replies::BoardRow> &boards() const { return m_boards; }
    QString paneText(replies::Pane pane) const { return m_panes.value(pane); }
    bool listingComplete(replies::Listing listing) const { return !m_incomplete.contains(listing); }

    // The optical readings on show, the watch behind them and its polling.
    const QList<replies::OpticalRow> &opticalRows() const { return m_opticalRows; }
    maintenance::OpticalWatch &opticalWatch() { return m_watch; }
    QTimer &opticalTimer() { return m_opticalTimer; }
    // Whether crossings raise alarms (the polling switch).
    void setOpticalAlarmsOn(bool on) { m_opticalAlarmsOn = on; }
    // The alarm texts raised so far, oldest first.
    const QStringList &opticalAlarms() const { return m_opticalAlarms; }
    // One polling tick; what the optical timer runs.
    bool opticalTick();
    // The operator reads a port or board: its reply is shown whatever was polled.
    void opticalReadByOperator() { m_polledPort.clear(); }

    // "中断命令" reached the link.
    void interruptSent();

    // IReplyTargets
    void setPane(replies::Pane pane, const QString &text) override;
    void appendPane(replies::Pane pane, const QString &text) override;
    void appendConsole(const QString &text) override;
    void showOntList(const replies::OntRowTable &rows) override;
    void showAutoFound(const QList<replies::AutoFoundRow> &rows) override;
    void appendOntVersions(const QList<replies::OntVersionRow> &rows) override;
    void showBoards(const QList<replies::BoardRow> &rows) override;
    void setRegistrationSerial(const QString &serial) override;
    void showOptical(const QList<replies::OpticalRow> &rows, bool single) override;
    void markListing(replies::Listing listing, bool complete) override;

    // IDispatchView (and the registration form's switch)
    replies::QueryFields queryFields() const override;
    bool autoRegistrationTicked() const override;
    int registrationTechnology() const override { return m_registration.technology; }
    bool multicastCleanupRequested() const override { return m_registration.multicastCleanup; }

    // IRegistrationWindow: the lent form's, or the plain one's.
    provisioning::RegistrationFields registrationFields() const override;
    void setRegistrationFsp(const base::PortAddress &address) override;
    void setAutoRegistrationTicked(bool ticked) override;
    void setIptvTicked(bool ticked) override;
    void setRelocationTicked(bool ticked) override;
    void consoleNote(const QString &text) override;
    void followUpNotice(const QString &text) override;

Q_SIGNALS:
    void consoleAppended(const QString &text);
    // One line of its own in the console, whatever the console ends with.
    void consoleNoted(const QString &text);
    void paneSet(replies::Pane pane, const QString &text);
    void paneAppended(replies::Pane pane, const QString &text);
    // The connection's state in words, for the status bar.
    void statusChanged(const QString &text);
    void linkStateChanged(bool connected);
    // An operator command met no connection.
    void notConnected(const QString &text);
    void boardsShown(const QList<replies::BoardRow> &rows);
    // The link reached the configuration prompt after its login.
    void loggedIn();
    void listingMarked(replies::Listing listing, bool complete);
    // While a reply is awaited: what has come so far and for how long
    // ("等待回显：已收到 120 个ONT，已用 14 秒"); empty once nothing is.
    void progressShown(const QString &text);
    // The ONTs a listing's unfinished reply has brought so far; -1 once it
    // is no longer arriving.
    void listingProgress(replies::Listing listing, int onts);
    void registrationSerialFound(const QString &serial);
    // The optical rows changed; `selectRow` is the row a single ONT's reading
    // updated, or -1.
    void opticalRowsChanged(int selectRow);
    // An ONT crossed into 过低 or 过高 while polling is on.
    void opticalAlarm(const QString &text);
    // The store's state for the status bar: why records wait in memory; empty once they do not.
    void storeStatus(const QString &text);

private:
    void wireLink();
    void startAnswerTimer();
    void showProgress();
    // Hands the finished records, in the order sent, to the store; `all`
    // hands over the open ones too (the session is ending).
    void storeRecords(bool all);

    // State, declared before everything that refers to it.
    base::Settings &m_settings;
    base::IQuestions &m_questions;
    base::IPonChoice &m_pon;
    base::IModalHold &m_hold;
    const base::IClock &m_clock;
    base::OperationLog m_log;
    std::unique_ptr<connection::OltLink> m_link;
    provisioning::RegistrationState m_registration;
    base::NotifyingChannel m_operatorChannel; // counts the operator's commands
    // Every write becomes an operation record; the operator's may be previewed.
    verdicts::OperationRecorder m_recorder;
    verdicts::VerdictChannel m_operatorVerdicts;
    verdicts::VerdictChannel m_consoleVerdicts;
    // The program's scripts are expected back, routed by their own rows.
    replies::ExpectedReplies m_expected;
    replies::ExpectingChannel m_operatorExpecting;
    replies::ExpectingChannel m_consoleExpecting;
    base::OpContext m_ops;
    base::OpContext m_consoleOps;
    base::OpContext m_typedOps;
    PlainRegistrationForm m_plainForm;
    provisioning::IRegistrationWindow *m_form;
    replies::QueryFields m_queryFields;
    std::function<replies::QueryFields()> m_querySource;

    replies::GridModel m_ontList;
    replies::GridModel m_autoFound;
    replies::GridModel m_ontVersions;
    QList<replies::BoardRow> m_boards;
    QMap<replies::Pane, QString> m_panes;
    QList<replies::Listing> m_incomplete;
    QList<replies::OpticalRow> m_opticalRows;
    QString m_polledPort; // the port the last tick asked for, until its reply
    QStringList m_opticalAlarms;
    bool m_opticalAlarmsOn = false;

    // Wiring, destroyed before the state above.
    provisioning::DeletionFlows m_deletion;
    // The automatic registration's only timer; the flows below drive it.
    QTimer m_autoTimer;
    provisioning::RegistrationFlows m_flows;
    provisioning::AutoRegistration m_auto;
    provisioning::RegistrationFollowUps m_followUps;
    maintenance::OpticalWatch m_watch;
    QTimer m_opticalTimer;
    QTimer m_answerTimer;
    // Since when a reply has been awaited, ticking the progress each second.
    QElapsedTimer m_waitClock;
    QTimer m_progressTimer;
    QString m_progressText;
    std::optional<replies::Listing> m_progressListing;
    int m_progressOnts = 0; // what the listing's grid was last told
    std::unique_ptr<replies::ResponseDispatcher> m_dispatcher;
    std::unique_ptr<store::Store> m_store;
    int m_storedId = 0; // the newest record handed to the store
    // A finished record waits a moment: a follow-up's remark may still join it.
    QTimer m_storeTimer;
};

} // namespace olt::app
