#pragma once

#include "provisioning/RegistrationState.h"
#include "replies/ResponseDispatcher.h"
#include "support/RecordingReplyTargets.h"
#include "support/TestContext.h"

#include <QByteArray>
#include <QList>

#include <memory>

namespace olt::test {

// The reply pipeline wired to recording doubles, with the ONT list fields
// set to 0/1/3.
struct ReplyRig
{
    TestContext t;
    RecordingReplyTargets targets;
    RecordingFollowUps followUps;
    RecordingConnector connector;
    provisioning::RegistrationState state;
    std::unique_ptr<replies::ResponseDispatcher> pipeline;

    ReplyRig()
    {
        targets.m_state = &state;
        pipeline = std::make_unique<replies::ResponseDispatcher>(
            t.settings, t.questions, t.channel, connector, targets, followUps, targets);
        targets.m_fields.listFrame = QStringLiteral("0");
        targets.m_fields.listSlot = QStringLiteral("1");
        targets.m_fields.listPort = QStringLiteral("3");
    }
    void feed(const QByteArray &bytes) { pipeline->onChunk(bytes); }
    // Feeds the bytes in pieces cut at the given offsets.
    void feedSplit(const QByteArray &bytes, const QList<qsizetype> &cuts)
    {
        qsizetype at = 0;
        for (qsizetype cut : cuts) {
            feed(bytes.mid(at, cut - at));
            at = cut;
        }
        feed(bytes.mid(at));
    }
};

} // namespace olt::test
