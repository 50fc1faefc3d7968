#pragma once

#include "maintenance/IMaintenanceView.h"

#include <QObject>

namespace olt::ui {

class MainWindow;

// The main window as the maintenance and query flows see it, read through
// the window's widgets by objectName. One per window, owned by it.
class MaintenanceViewAdapter : public QObject, public maintenance::IMaintenanceView
{
    Q_OBJECT
public:
    explicit MaintenanceViewAdapter(MainWindow &window);

    // The window's adapter, made on first use.
    static MaintenanceViewAdapter &of(MainWindow &window);

    std::optional<operations::SelectedOnt> selectedOnt() const override;
    std::optional<operations::SelectedOnt> selectedOntVersion() const override;
    void clearConsole() override;
    void clearOntList() override;
    void clearOntVersions() override;
    void clearQueryOutput() override;
    void setRegistrationDescription(const QString &text) override;
    void showChassisPage() override;

private:
    MainWindow &m_window;
};

} // namespace olt::ui
