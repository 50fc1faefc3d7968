/*
 * Wires one ResponseDispatcher to collaborators that never touch a network, a user or a window, so
 * a benchmark can feed it replies and read back counts. BenchTargets records the sizes of what the
 * dispatcher shows and passes the rows on to optional callbacks. CountingChannel counts sends and
 * reports success, NullQuestions gives a fixed answer to every question, and NullFollowUps drops
 * every follow-up. PipelineRig owns all of them over a temporary settings directory, and reset
 * builds a fresh dispatcher and zeroes the counters between runs.
 */
#pragma once

#include "base/Channel.h"
#include "base/Questions.h"
#include "base/Settings.h"
#include "connection/Connector.h"
#include "replies/ReplyTargets.h"
#include "replies/ResponseDispatcher.h"

#include <QAbstractTableModel>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace olt::bench {

// Targets that fill grid models the way the main window does and only
// count what goes to the panes; the console pane has its own benchmark.
class BenchTargets : public replies::IReplyTargets, public replies::IDispatchView
{
public:
    std::function<void(const QString &)> console; // unset: counted only
    std::function<void(const replies::OntRowTable &)> ontList;
    std::function<void(const QList<replies::AutoFoundRow> &)> autoFound;
    qsizetype consoleChars = 0;
    qsizetype paneChars = 0;
    qsizetype ontRows = 0;
    qsizetype autoFoundRows = 0;
    replies::QueryFields fields;

    // setPane replaces the tally whichever pane it names and appendPane adds to it, so paneChars
    // is the text length since the last set, summed over panes.
    void setPane(replies::Pane, const QString &text) override { paneChars = text.size(); }
    void appendPane(replies::Pane, const QString &text) override { paneChars += text.size(); }
    void appendConsole(const QString &text) override
    {
        consoleChars += text.size();
        if (console)
            console(text);
    }
    void showOntList(const replies::OntRowTable &rows) override
    {
        // Holds the size of the last table shown, not a running total; the same holds for
        // autoFoundRows.
        ontRows = rows.size();
        if (ontList)
            ontList(rows);
    }
    void showAutoFound(const QList<replies::AutoFoundRow> &rows) override
    {
        autoFoundRows = rows.size();
        if (autoFound)
            autoFound(rows);
    }
    void appendOntVersions(const QList<replies::OntVersionRow> &) override {}
    void showOptical(const QList<replies::OpticalRow> &, bool) override {}
    void showBoards(const QList<replies::BoardRow> &) override {}
    void setRegistrationSerial(const QString &) override {}
    // Returns the list location set in PipelineRig's constructor.
    replies::QueryFields queryFields() const override { return fields; }
    // Fixed answers, the same on every call, so each run takes the same path.
    bool autoRegistrationTicked() const override { return false; }
    int registrationTechnology() const override { return 1; }
    bool multicastCleanupRequested() const override { return false; }
};

class NullFollowUps : public replies::IFollowUps
{
public:
    void autoFound(const QString &) override {}
    void registrationReply(const QString &) override {}
    void lookupReply(const QString &) override {}
    void servicePortReply(const QString &) override {}
};

class NullQuestions : public base::IQuestions
{
public:
    // Every question is answered Ok and every input prompt yields no value, so a path that asks
    // never waits.
    base::Answer ask(const QString &, const QString &, base::Buttons, base::Icon) override
    {
        return base::Answer::Ok;
    }
    std::optional<QString> input(const QString &, const QString &, const QString &) override
    {
        return std::nullopt;
    }
};

class CountingChannel : public base::IChannel, public connection::IConnector
{
public:
    int sends = 0;
    // Sends only count and always report success; connectThen returns false without calling its
    // callback.
    bool send(const QString &) override
    {
        ++sends;
        return true;
    }
    bool connectToOlt() override { return true; }
    void requestConnect() override {}
    bool connectThen(std::function<void()>) override { return false; }
};

// One reply pipeline wired to the above, with an empty settings directory.
struct PipelineRig
{
    // Must stay above settings: members are built in declaration order and settings reads
    // dir.path().
    QTemporaryDir dir;
    base::Settings settings{dir.path()};
    NullQuestions questions;
    CountingChannel channel;
    BenchTargets targets;
    NullFollowUps followUps;
    std::unique_ptr<replies::ResponseDispatcher> pipeline;

    PipelineRig()
    {
        // The frame, slot and port that queryFields reports, as "0", "1" and "0".
        targets.fields.listFrame = QStringLiteral("0");
        targets.fields.listSlot = QStringLiteral("1");
        targets.fields.listPort = QStringLiteral("0");
        reset();
    }
    void reset()
    {
        // The channel serves as both IChannel and IConnector, and the targets serve as both reply
        // targets and dispatch view.
        pipeline = std::make_unique<replies::ResponseDispatcher>(
            settings, questions, channel, channel, targets, followUps, targets);
        // Counters are zeroed but the callbacks and fields set on targets are kept across resets.
        channel.sends = 0;
        targets.consoleChars = targets.paneChars = targets.ontRows = targets.autoFoundRows = 0;
    }
};

} // namespace olt::bench
