/*
 * Declares the settings page, which builds all its tabs in the constructor and offers setDefaults
 * and tickSwitch for start-up. It holds the OpContext and Availability by reference, so both must
 * outlive the page.
 */
#pragma once

#include "app/PageDefaults.h"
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

    void setDefaults(const app::SettingsDefaults &defaults);
    void tickSwitch(app::SwitchId which);

private:
    QWidget *buildBasicTab();
    QWidget *buildUplinkTab();
    QWidget *buildFanTab();

    base::OpContext &m_ops;
    Availability &m_available;
    QLineEdit *m_methIndex, *m_methIp, *m_methMask;
    QLineEdit *m_managementVlan, *m_managementIp, *m_managementMask;
    QLineEdit *m_routeIp, *m_routeMask, *m_routeGateway;
    QLineEdit *m_vlan, *m_uplinkBoard;
    QComboBox *m_uplinkPort;
    QLineEdit *m_nativeBoard;
    QComboBox *m_nativePort;
    QLineEdit *m_nativeVlan;
    // Filled only in buildBasicTab: the eight security boxes plus the timed and interval save
    // boxes, ten in all.
    QHash<app::SwitchId, QCheckBox *> m_switches;
};

} // namespace olt::ui
