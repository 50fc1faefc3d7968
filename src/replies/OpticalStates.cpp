/*
 * Turns the optical power texts of a row into a state: the limits come from the settings with the
 * struct's defaults behind them, each reading text becomes a number or nothing, and each number is
 * placed against its limits. A row's state is the worse of its ONT Rx and OLT Rx states, and that
 * state then gives a Chinese label and an alarm test.
 */
#include "replies/OpticalStates.h"

#include "base/SettingKeys.h"
#include "base/Settings.h"

#include <algorithm>

namespace olt::replies {

namespace {

// The text is trimmed before parsing, so " -26.5 " gives -26.5, while an empty or non-numeric
// value such as "abc" gives the fallback.
double limit(const base::Settings &settings, const base::SettingKey &key, double fallback)
{
    bool ok = false;
    const double value = settings.read(key).trimmed().toDouble(&ok);
    return ok ? value : fallback;
}

} // namespace

OpticalThresholds OpticalThresholds::read(const base::Settings &settings)
{
    namespace k = base::keys;
    OpticalThresholds t;
    // Each fallback is the limit `t` already holds, so a key left unset keeps the default of its
    // member alone.
    t.ontRx = {limit(settings, k::kOpticalOntRxLowAlarm, t.ontRx.lowAlarm),
               limit(settings, k::kOpticalOntRxLowWarning, t.ontRx.lowWarning),
               limit(settings, k::kOpticalOntRxHighAlarm, t.ontRx.highAlarm)};
    t.oltRx = {limit(settings, k::kOpticalOltRxLowAlarm, t.oltRx.lowAlarm),
               limit(settings, k::kOpticalOltRxLowWarning, t.oltRx.lowWarning),
               limit(settings, k::kOpticalOltRxHighAlarm, t.oltRx.highAlarm)};
    return t;
}

std::optional<double> opticalValue(const QString &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

// Alarms are tested before the warning: with limits {-27, -25, -8}, -30 is TooLow rather than Low,
// -26 is Low, and exactly -27 is not below the alarm, so it is Low. There is no high warning; only
// values above highAlarm count as high.
OpticalState opticalState(const std::optional<double> &power, const OpticalLimits &limits)
{
    if (!power)
        return OpticalState::NoReading;
    if (*power < limits.lowAlarm)
        return OpticalState::TooLow;
    if (*power > limits.highAlarm)
        return OpticalState::TooHigh;
    if (*power < limits.lowWarning)
        return OpticalState::Low;
    return OpticalState::Normal;
}

OpticalState opticalState(const OpticalRow &row, const OpticalThresholds &thresholds)
{
    const OpticalState ont = opticalState(opticalValue(row.rxPower), thresholds.ontRx);
    const OpticalState olt = opticalState(opticalValue(row.oltRxPower), thresholds.oltRx);
    // This works because the enum lists the worst state first. NoReading is the largest value, so
    // it wins only when both readings are missing.
    return std::min(ont, olt);
}

QString opticalStateText(OpticalState state)
{
    switch (state) {
    case OpticalState::TooLow:
        return QStringLiteral("过低");
    case OpticalState::TooHigh:
        return QStringLiteral("过高");
    case OpticalState::Low:
        return QStringLiteral("偏低");
    case OpticalState::Normal:
        return QStringLiteral("正常");
    case OpticalState::NoReading:
        break;
    }
    // NoReading falls through to here, and so would any value outside the enum's named ones.
    return QStringLiteral("无读数");
}

bool isOpticalAlarm(OpticalState state)
{
    return state == OpticalState::TooLow || state == OpticalState::TooHigh;
}

} // namespace olt::replies
