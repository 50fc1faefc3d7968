#pragma once

#include "app/StartupWindow.h"
#include "base/OpContext.h"

#include <QHash>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace olt::ui {

class Availability;

// "基本设置": the basic, uplink and fan tabs beside backup, system and other.
class SettingsPage : public QWidget
{
    Q_OBJECT
public:
    SettingsPage(base::OpContext &ops, Availability &available);

    void setField(app::FieldId field, const QString &text);
    void tickSwitch(app::SwitchId which);

private:
    QWidget *buildBasicTab();
    QWidget *buildUplinkTab();
    QWidget *buildFanTab();

    base::OpContext &m_ops;
    Availability &m_available;
    // The line edits and drop-downs start-up fills.
    QHash<app::FieldId, QLineEdit *> m_edits;
    QHash<app::FieldId, QComboBox *> m_combos;
    QHash<app::SwitchId, QCheckBox *> m_switches;
};

} // namespace olt::ui
