/*
 * Builds the fan-unit scripts (alarm permit or forbid, speed mode, fixed speed level, and the
 * display and reset queries) and sends them over ctx.channel. emu wraps every script so that it
 * enters "interface emu 0", runs its lines and quits. The builders return an empty text for an
 * out-of-range index. setFanSpeedMode and setFanSpeedLevel then send nothing, and only
 * setFanSpeedLevel tells the operator why.
 */
#include "maintenance/FanControl.h"

namespace olt::maintenance {

namespace {

QString emu(const QString &body)
{
    // body must end in CRLF itself so that "quit" starts a new line, and every caller's body does.
    return QStringLiteral("interface emu 0\r\n") + body + QStringLiteral("quit\r\n");
}

} // namespace

QString fanAlarmScript(FanAlarm alarm, bool permit)
{
    QString word;
    switch (alarm) {
    case FanAlarm::TemperatureHigh:
        word = QStringLiteral("tem-high");
        break;
    case FanAlarm::Blocked:
        word = QStringLiteral("block");
        break;
    case FanAlarm::SensorReadFailure:
        word = QStringLiteral("read-tem-fault");
        break;
    }
    return emu(QStringLiteral("fan alarmset ") + word +
               (permit ? QStringLiteral(" permit\r\n") : QStringLiteral(" forbid\r\n")));
}

QString fanSpeedModeScript(int index)
{
    switch (index) {
    case 0:
        return emu(QStringLiteral("fan speed mode auto emu\r\n"));
    case 1:
        return emu(QStringLiteral("fan speed mode auto mainboard\r\n"));
    default:
        return {};
    }
}

QString fanSpeedLevelScript(int level)
{
    // Rejects the -1 of an empty selection as well as anything from kFanLevels up. For example,
    // level 3 gives "fan speed adjust 3" inside the emu block.
    if (level < 0 || level >= kFanLevels)
        return {};
    return emu(QStringLiteral("fan speed adjust ") + QString::number(level) +
               QStringLiteral("\r\n"));
}

QString fanQueryScript(FanQuery query)
{
    switch (query) {
    case FanQuery::Reset:
        return emu(QStringLiteral("reset\r\ny\r\n"));
    case FanQuery::Version:
        return emu(QStringLiteral("display version\r\n"));
    case FanQuery::Alarms:
        return emu(QStringLiteral("display fan alarm\r\n"));
    case FanQuery::Parameters:
        return emu(QStringLiteral("display fan system parameter\r\n"));
    case FanQuery::SpeedMode:
        // The doubled spaces are sent exactly as written.
        return emu(QStringLiteral("display  fan  speed mode\r\n"));
    case FanQuery::Environment:
        return emu(QStringLiteral("display fan environment info\r\n"));
    }
    return {};
}

bool setFanAlarm(base::OpContext &ctx, FanAlarm alarm, bool permit)
{
    return ctx.channel.send(fanAlarmScript(alarm, permit));
}

bool setFanSpeedMode(base::OpContext &ctx, int index)
{
    const QString script = fanSpeedModeScript(index);
    if (script.isEmpty())
        return false;
    if (!ctx.channel.send(script))
        return false;
    return true;
}

bool setFanSpeedLevel(base::OpContext &ctx, int level)
{
    const QString script = fanSpeedLevelScript(level);
    // An empty script here means no valid level was chosen, so the operator is told rather than
    // nothing happening silently.
    if (script.isEmpty()) {
        ctx.questions.information(fanNoLevelMessage());
        return false;
    }
    if (!ctx.channel.send(script))
        return false;
    return true;
}

bool runFanQuery(base::OpContext &ctx, FanQuery query)
{
    // No empty check is made here. fanQueryScript is empty only for a value outside the enum.
    return ctx.channel.send(fanQueryScript(query));
}

QString fanPowerFaultTooltip()
{
    return QStringLiteral("OLT未提供电源故障告警的允许/抑制命令，此项不可设置");
}

QString fanNoLevelMessage()
{
    return QStringLiteral("请选择风扇速度后再试！");
}

} // namespace olt::maintenance
