/*
 * Gathers fixed config.ini keys declared in SettingKeys.h into one array with internal linkage and
 * hands it out as a read-only span, so callers can walk the keys without copying them.
 */
#include "base/SettingKeys.h"

namespace olt::base::keys {

namespace {
// Only keys named here are returned by all(); a key declared in the header but not added here
// stays out of it, and the per-port keys made by portOuterVlan cannot appear.
const SettingKey kAll[] = {
    kOltAddress,
    kOltPort,
    kOltUser,
    kOltPassword,
    kOltIdentification,
    kOltLoginTimeout,
    kLogSwitch,
    kReconnectSwitch,
    kAutoRegistrationSwitch,
    kRelocationSwitch,
    kIptvSwitch,
    kGponLineProfile,
    kGponServiceProfile,
    kEponLineProfile,
    kEponServiceProfile,
    kServiceOuterVlan,
    kServiceInnerVlan,
    kIptvOuterVlan,
    kIptvInnerVlan,
    kMulticastVlan,
    kGemport,
    kServiceVlan,
    kOntFrame,
    kOntSlot,
    kOntPort,
    kServiceBoard,
    kRegistrationPeriod,
    kBatchStart,
    kBatchPattern,
    kGponInterfaceTemplate,
    kGponServiceTemplate,
    kEponInterfaceTemplate,
    kEponServiceTemplate,
    kIptvTemplate,
    kIncrementCounter,
    kDecrementCounter,
    kMethIndex,
    kMethIp,
    kMethMask,
    kManagementVlan,
    kManagementIp,
    kManagementMask,
    kRouteIp,
    kRouteMask,
    kRouteGateway,
    kVlanCreate,
    kVlanUplinkBoard,
    kVlanUplinkPort,
    kNativeBoard,
    kNativePort,
    kNativeVlan,
    kIpOptimiseSwitch,
    kIpSpoofingSwitch,
    kMacFlappingSwitch,
    kMacSpoofingSwitch,
    kDosSwitch,
    kIcmpSwitch,
    kLoopSwitch,
    kIpv6SpoofingSwitch,
    kTimedSaveSwitch,
    kIntervalSaveSwitch,
    kOltProtocol,
    kOltSshPort,
};
} // namespace

std::span<const SettingKey> all()
{
    // The span views the static array itself, which outlives every caller, so the returned span
    // never dangles.
    return kAll;
}

} // namespace olt::base::keys
