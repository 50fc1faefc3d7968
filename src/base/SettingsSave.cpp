/*
 * Writes setting values through Settings and tells the operator through IQuestions when one cannot
 * be stored. saveSwitch turns a flag into one value and saveSetting wraps one value; both end in
 * saveSettings, which tries every value in turn and shows at most one error.
 */
#include "base/SettingsSave.h"

#include "base/Questions.h"
#include "base/Settings.h"

namespace olt::base {

bool saveSettings(Settings &settings, IQuestions &questions, const QList<SettingValue> &values)
{
    QString failure;
    // Only the first failure's text is kept, so the error names the first write that failed even
    // when several fail.
    for (const SettingValue &v : values) {
        // The rest are still tried: one value lost is better than all.
        if (!settings.write(v.key, v.value) && failure.isEmpty())
            failure = settings.saveFailureText();
    }
    if (failure.isEmpty())
        return true;
    questions.error(failure);
    return false;
}

bool saveSetting(Settings &settings, IQuestions &questions, const SettingKey &key,
                 const QString &value)
{
    return saveSettings(settings, questions, {{key, value}});
}

bool saveSwitch(Settings &settings, IQuestions &questions, const SettingKey &key, bool on)
{
    // A switch is stored as one of two fixed words; only the first of them reads back as on
    // through isOn.
    return saveSetting(settings, questions, key, on ? QStringLiteral("真") : QStringLiteral("假"));
}

} // namespace olt::base
