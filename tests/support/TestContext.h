#pragma once

#include "base/OpContext.h"
#include "support/FakeClock.h"
#include "support/RecordingChannel.h"
#include "support/ScriptedQuestions.h"

#include <QTemporaryDir>

namespace olt::test {

// A throwaway program directory with its own config.ini and log, plus the
// scripted questions and a recording channel; ctx() hands them to a flow.
struct TestContext
{
    QTemporaryDir dir;
    base::Settings settings{dir.path()};
    FakeClock clock;
    base::OperationLog log{settings, clock};
    ScriptedQuestions questions;
    RecordingChannel channel;

    base::OpContext ctx()
    {
        return {settings, log, questions, channel, clock, questions, questions};
    }
    // The lines of today's log file (empty when none was written).
    QStringList logLines() const;
};

} // namespace olt::test
