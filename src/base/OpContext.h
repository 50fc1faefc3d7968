#pragma once

#include "base/Channel.h"
#include "base/Clock.h"
#include "base/OperationLog.h"
#include "base/Questions.h"
#include "base/Settings.h"

namespace olt::base {

// What every operation flow talks to: settings, log, questions, channel, clock.
struct OpContext
{
    Settings &settings;
    const OperationLog &log;
    IQuestions &questions;
    base::IChannel &channel;
    const IClock &clock;
};

} // namespace olt::base
