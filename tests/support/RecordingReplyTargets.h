#pragma once

#include "connection/Connector.h"
#include "provisioning/RegistrationState.h"
#include "replies/ReplyTargets.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

namespace olt::test {

// Records what the reply pipeline hands to the window: pane texts, console
// text, grid contents and the registration serial field. It is also what
// the dispatcher reads: the fields below and the registration state.
class RecordingReplyTargets : public replies::IReplyTargets, public replies::IDispatchView
{
public:
    void setPane(replies::Pane pane, const QString &text) override
    {
        m_panes[pane] = text;
        m_events << QStringLiteral("set:%1").arg(int(pane));
    }
    void appendPane(replies::Pane pane, const QString &text) override
    {
        m_panes[pane] += text;
        m_appended[pane] += text;
        m_events << QStringLiteral("append:%1").arg(int(pane));
    }
    void appendConsole(const QString &text) override { m_console += text; }
    void showOntList(const replies::OntRowTable &rows) override
    {
        m_ontList = rows.toList();
        m_events << QStringLiteral("ontList");
    }
    void showAutoFound(const QList<replies::AutoFoundRow> &rows) override
    {
        m_autoFound = rows;
        m_events << QStringLiteral("autoFound");
    }
    void appendOntVersions(const QList<replies::OntVersionRow> &rows) override
    {
        m_versions += rows;
        m_events << QStringLiteral("versions");
    }
    void showBoards(const QList<replies::BoardRow> &rows) override
    {
        m_boards = rows;
        m_events << QStringLiteral("boards");
    }
    void setRegistrationSerial(const QString &serial) override
    {
        m_serial = serial;
        m_events << QStringLiteral("serial");
    }
    void showOptical(const QList<replies::OpticalRow> &rows, bool single) override
    {
        m_optical = rows;
        m_events << (single ? QStringLiteral("opticalSingle") : QStringLiteral("optical"));
    }
    void markListing(replies::Listing listing, bool complete) override
    {
        m_listings.append({listing, complete});
    }
    replies::QueryFields queryFields() const override { return m_fields; }
    bool autoRegistrationTicked() const override { return m_autoTicked; }
    int registrationTechnology() const override { return m_state ? m_state->technology : 1; }
    bool multicastCleanupRequested() const override { return m_state && m_state->multicastCleanup; }

    QString pane(replies::Pane p) const { return m_panes.value(p); }
    bool paneSet(replies::Pane p) const { return m_panes.contains(p); }
    QString appended(replies::Pane p) const { return m_appended.value(p); }

    replies::QueryFields m_fields;
    bool m_autoTicked = false;
    const provisioning::RegistrationState *m_state = nullptr;
    QMap<replies::Pane, QString> m_panes;
    QList<QPair<replies::Listing, bool>> m_listings; // in the order marked
    QMap<replies::Pane, QString> m_appended;
    QString m_console;
    QList<replies::OntRow> m_ontList;
    QList<replies::AutoFoundRow> m_autoFound;
    QList<replies::OntVersionRow> m_versions;
    QList<replies::BoardRow> m_boards;
    QList<replies::OpticalRow> m_optical;
    QString m_serial;
    QStringList m_events;
};

class RecordingFollowUps : public replies::IFollowUps
{
public:
    void autoFound(const QString &replyText) override
    {
        record(QStringLiteral("autoFound"), replyText);
    }
    void registrationReply(const QString &replyText) override
    {
        record(QStringLiteral("registration"), replyText);
    }
    void lookupReply(const QString &replyText) override
    {
        record(QStringLiteral("lookup"), replyText);
    }
    void servicePortReply(const QString &replyText) override
    {
        record(QStringLiteral("servicePort"), replyText);
    }

    void record(const QString &name, const QString &replyText)
    {
        m_calls << qMakePair(name, replyText);
        if (m_during)
            m_during(name);
    }
    // Runs inside a follow-up call, as a message box's event loop would.
    std::function<void(const QString &)> m_during;

    QStringList names() const
    {
        QStringList out;
        for (const auto &c : m_calls)
            out << c.first;
        return out;
    }
    QList<QPair<QString, QString>> m_calls;
};

class RecordingConnector : public connection::IConnector
{
public:
    bool connectToOlt() override
    {
        ++m_connects;
        if (m_during)
            m_during();
        return m_result;
    }
    // The pipeline asks from inside a data event; the double connects at once
    // so that tests see the order of events.
    void requestConnect() override { connectToOlt(); }
    // Connected at once when the connect succeeds.
    bool connectThen(std::function<void()> then) override
    {
        const bool connected = connectToOlt();
        if (connected)
            then();
        return connected;
    }
    int m_connects = 0;
    bool m_result = true;
    // Runs inside each connect, to record its order or change the channel.
    std::function<void()> m_during;
};

} // namespace olt::test
