#pragma once

#include "app/Clock.h"
#include "app/OperationLog.h"
#include "app/Questions.h"
#include "app/Settings.h"
#include "connection/Channel.h"

namespace olt::app {

// What every operation flow talks to: settings, log, questions, channel, clock.
struct OpContext
{
    Settings &settings;
    const OperationLog &log;
    IQuestions &questions;
    connection::IChannel &channel;
    const IClock &clock;
};

} // namespace olt::app
