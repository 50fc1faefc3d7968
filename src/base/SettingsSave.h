#pragma once

#include "base/SettingKey.h"

#include <QList>
#include <QString>

namespace olt::base {

class IQuestions;
class Settings;

struct SettingValue
{
    SettingKey key;
    QString value;
};

// Stores the values in order. When any cannot be stored the operator is told
// once, with the file and the reason; returns whether all were stored.
bool saveSettings(Settings &settings, IQuestions &questions, const QList<SettingValue> &values);
bool saveSetting(Settings &settings, IQuestions &questions, const SettingKey &key,
                 const QString &value);
bool saveSwitch(Settings &settings, IQuestions &questions, const SettingKey &key, bool on);

} // namespace olt::base
