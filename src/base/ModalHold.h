#pragma once

#include "base/EventHold.h"

namespace olt::base {

// The hold kept by whatever shows questions and other modal windows; the
// socket and the timers defer to it.
class IModalHold
{
public:
    virtual ~IModalHold() = default;
    virtual EventHold &eventHold() = 0;
};

} // namespace olt::base
