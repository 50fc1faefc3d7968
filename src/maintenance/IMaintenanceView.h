#pragma once

#include "operations/SelectedOnt.h"

#include <optional>

namespace olt::maintenance {

// What the maintenance and query flows need from the main window. The main
// window implements it; tests record the calls. Field texts are not read
// through here: each flow takes them in its own input struct.
class IMaintenanceView
{
public:
    virtual ~IMaintenanceView() = default;

    // The ONT list grid's cursor row. Nothing when the grid has no cursor row
    // or its column-0 text is empty (the context menu is not offered then).
    virtual std::optional<operations::SelectedOnt> selectedOnt() const = 0;
    // The ONT version grid's cursor row (column 0 F/S/P, column 1 ONT number;
    // serial left empty). Nothing when there is none or column 0 is empty.
    virtual std::optional<operations::SelectedOnt> selectedOntVersion() const = 0;

    // Empties the console pane (the clear-before-viewing question's Yes).
    virtual void clearConsole() = 0;
    // Empty a grid down to its header row before a refresh is sent.
    virtual void clearOntList() = 0;
    virtual void clearOntVersions() = 0;
    // Empties the output pane of the "查询功能" group.
    virtual void clearQueryOutput() = 0;
    // Sets the "终端备注：" field of the "ONT 注册" group.
    virtual void setRegistrationDescription(const QString &text) = 0;
    // Brings the main tab control to its first page (the chassis view).
    virtual void showChassisPage() = 0;
};

} // namespace olt::maintenance
