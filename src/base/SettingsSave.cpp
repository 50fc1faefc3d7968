#include "base/SettingsSave.h"

#include "base/Questions.h"
#include "base/Settings.h"

namespace olt::base {

bool saveSettings(Settings &settings, IQuestions &questions, const QList<SettingValue> &values)
{
    if (questions.sendCancelled())
        return true; // the operation did not happen: nothing of it is kept
    QString failure;
    for (const SettingValue &v : values) {
        // The rest are still tried: one value lost is better than all.
        if (!settings.write(v.section, v.key, v.value) && failure.isEmpty())
            failure = settings.saveFailureText();
    }
    if (failure.isEmpty())
        return true;
    questions.error(failure);
    return false;
}

bool saveSetting(Settings &settings, IQuestions &questions, const QString &section,
                 const QString &key, const QString &value)
{
    return saveSettings(settings, questions, {{section, key, value}});
}

bool saveSwitch(Settings &settings, IQuestions &questions, const QString &section,
                const QString &key, bool on)
{
    return saveSetting(settings, questions, section, key,
                       on ? QStringLiteral("真") : QStringLiteral("假"));
}

bool saveSetting(Settings &settings, IQuestions &questions, const SettingKey &key,
                 const QString &value)
{
    return saveSetting(settings, questions, key.sectionText(), key.keyText(), value);
}

bool saveSwitch(Settings &settings, IQuestions &questions, const SettingKey &key, bool on)
{
    return saveSwitch(settings, questions, key.sectionText(), key.keyText(), on);
}

} // namespace olt::base
