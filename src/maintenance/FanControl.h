#pragma once

#include "base/OpContext.h"

#include <QString>

namespace olt::maintenance {

// The fan alarms that have a command. "电源故障" has none: the OLT's fan unit
// offers no alarm word for it, so its check box stays disabled.
enum class FanAlarm { TemperatureHigh, Blocked, SensorReadFailure };

enum class FanQuery {
    Reset,       // "复位风扇"
    Version,     // "显示风扇版本号"
    Alarms,      // "查询风扇告警信息"
    Parameters,  // "查询风扇配置参数"
    SpeedMode,   // "设定风扇调速方式"
    Environment, // "查询风扇状态"
};

inline constexpr int kFanLevels = 6; // "0级" .. "5级"

QString fanAlarmScript(FanAlarm alarm, bool permit);
// Index 0 "板内自动温控", 1 "主控指定调速"; anything else gives an empty text.
QString fanSpeedModeScript(int index);
// Levels 0..5; anything else (an empty selection gives -1) gives an empty text.
QString fanSpeedLevelScript(int level);
QString fanQueryScript(FanQuery query);

// No question, log or message, as for every fan action; an empty script is not sent.
bool setFanAlarm(base::OpContext &ctx, FanAlarm alarm, bool permit);
bool setFanSpeedMode(base::OpContext &ctx, int index);
// With no level selected this refuses with a message instead of sending -1.
bool setFanSpeedLevel(base::OpContext &ctx, int level);
bool runFanQuery(base::OpContext &ctx, FanQuery query);

// Tooltip for the disabled "电源故障" box.
QString fanPowerFaultTooltip();
QString fanNoLevelMessage();

} // namespace olt::maintenance
