#pragma once

#include "replies/Rows.h"

#include <QString>

#include <optional>

namespace olt::base {
class Settings;
}

namespace olt::replies {

// Worst first, so that the worse of two readings is the smaller.
enum class OpticalState { TooLow, TooHigh, Low, Normal, NoReading };

// One received power's limits, dBm.
struct OpticalLimits
{
    double lowAlarm;
    double lowWarning;
    double highAlarm;
};

// The state rule's limits for the ONT's and the OLT's received power.
struct OpticalThresholds
{
    OpticalLimits ontRx{-27.0, -25.0, -8.0};
    OpticalLimits oltRx{-28.0, -26.0, -8.0};

    // From config.ini; a missing or unreadable value keeps its default.
    static OpticalThresholds read(const base::Settings &settings);
};

std::optional<double> opticalValue(const QString &text);
OpticalState opticalState(const std::optional<double> &power, const OpticalLimits &limits);
// The worse of the ONT Rx and OLT Rx states; no reading only when neither has one.
OpticalState opticalState(const OpticalRow &row, const OpticalThresholds &thresholds);
// 过低, 偏低, 过高, 正常, 无读数.
QString opticalStateText(OpticalState state);
bool isOpticalAlarm(OpticalState state);

} // namespace olt::replies
