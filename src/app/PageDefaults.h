#pragma once

#include "base/PortAddress.h"

#include <QString>

namespace olt::app {

// "ONT 注册": the registration and batch group's fields.
struct RegistrationDefaults
{
    QString period; // automatic registration, minutes
    QString outerVlan;
    QString serviceVlan;
    QString batchStart;
    QString batchPattern;
};

// "基本设置": the rows of "IP管理" and the VLAN rows of "上行管理".
struct SettingsDefaults
{
    QString methIndex, methIp, methMask;
    QString managementVlan, managementIp, managementMask;
    QString routeIp, routeMask, routeGateway;
    QString vlan, uplinkBoard, uplinkPort;
    QString nativeBoard, nativePort, nativeVlan;
};

// "标准开局": the VLANs and the GEM port.
struct ProvisionDefaults
{
    QString outerVlan, innerVlan;
    QString iptvOuterVlan, iptvInnerVlan, multicastVlan;
    QString gemport;
};

// What start-up reads from config.ini for the pages, grouped by the page that
// shows it; each page takes only its own group.
struct PageDefaults
{
    base::PortAddress ontPort; // the frame, slot and port of every ONT tab
    QString board;             // every board field of "板卡管理"
    RegistrationDefaults registration;
    SettingsDefaults settings;
    ProvisionDefaults provision;
};

} // namespace olt::app
