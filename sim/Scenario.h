#pragma once

#include "sim/Device.h"

#include <QList>
#include <QString>

namespace olt::sim {

// A device set-up: the built-in "demo" or "full", or a text file. Lines are either
// directives (below) or CLI commands run in the configuration view:
//   chassis standard|empty
//   board <slot> <name> gpon|epon|control|uplink|power|other [status]
//   ont gpon|epon <F/S/P> <SN|MAC> [id=N] [line=N] [srv=N] [desc=TEXT] [state=online|offline]
//   [light=weak|strong]
//   autofind gpon|epon <F/S/P> <SN|MAC> [at=SECONDS] [loid=X] [password=X] [equipment=X]
//   [time=DATE_TIME] fill-frame <ONTs per port>   (16 GPON boards × 16 ports) alarm <text>
// "#" starts a comment line. A CLI line that the device refuses fails the load.
class Scenario
{
public:
    struct TimedAutofind
    {
        int atSeconds = 0;
        SimAutofind entry;
    };

    static QString demoText();
    // The demo frame filled out for showing every page: "full".
    static QString fullText();
    // Applies the scenario to the device. Autofinds with at > 0 are returned for later.
    static bool apply(const QString &text, Device &device, QList<TimedAutofind> &later,
                      QString *error);
    static bool load(const QString &nameOrPath, Device &device, QList<TimedAutofind> &later,
                     QString *error);
    static void fillFrame(Device &device, int perPort);
};

} // namespace olt::sim
