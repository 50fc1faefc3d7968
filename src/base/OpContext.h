#pragma once

#include "base/Channel.h"
#include "base/Clock.h"
#include "base/ModalHold.h"
#include "base/OperationLog.h"
#include "base/PonChoice.h"
#include "base/Questions.h"
#include "base/Settings.h"

namespace olt::base {

// What every operation flow talks to: settings, log, questions, channel, clock,
// the PON choice and the hold its questions keep.
struct OpContext
{
    Settings &settings;
    const OperationLog &log;
    IQuestions &questions;
    base::IChannel &channel;
    const IClock &clock;
    IPonChoice &pon;
    IModalHold &hold;
};

} // namespace olt::base
