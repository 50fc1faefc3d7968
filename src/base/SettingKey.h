#pragma once

#include <QString>
#include <QStringView>

namespace olt::base {

// One key of config.ini: where it lives and what a missing key means. The
// keys themselves are listed once, in SettingKeys.h.
struct SettingKey
{
    QStringView section;
    QStringView key;
    QStringView defaultValue = {};

    QString sectionText() const { return section.toString(); }
    QString keyText() const { return key.toString(); }
    QString defaultText() const { return defaultValue.toString(); }

    // The same key read where a missing value must stay empty.
    constexpr SettingKey withoutDefault() const { return {section, key, {}}; }
};

} // namespace olt::base
