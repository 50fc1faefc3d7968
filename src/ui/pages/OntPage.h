#pragma once

#include "app/PageDefaults.h"
#include "base/OpContext.h"
#include "maintenance/IMaintenanceView.h"
#include "replies/ReplyTargets.h"
#include "ui/CsvTarget.h"

#include <QTabWidget>

#include <functional>

class QPlainTextEdit;

namespace olt::app {
class Session;
}

namespace olt::ui {

class Availability;
class ConsolePanel;
class GridTable;
class OntDetailTab;
class OntFindTab;
class OntFlashTab;
class OntListTab;
class OntLookupTab;
class OntVersionTab;
class OpticalTab;
class RegistrationTab;

// "ONT管理": the ONT tabs. As the maintenance flows' view it reads the grids'
// cursor rows and empties the grids; the rest of that view is other pages'.
class OntPage : public QTabWidget, public maintenance::IMaintenanceView
{
    Q_OBJECT
public:
    struct Deps
    {
        app::Session &session;
        Availability &available;
        ConsolePanel &console;
        const CsvTargetPicker &csvPicker;
        // What this page asks of the query page and the main tabs.
        std::function<void()> clearQueryOutput;
        std::function<void()> showChassisPage;
    };
    explicit OntPage(Deps deps);
    ~OntPage() override;

    GridTable &ontList() const;
    GridTable &autoFound() const;
    GridTable &ontVersions() const;
    // The grid a listing fills.
    GridTable &gridOf(replies::Listing listing) const;
    RegistrationTab &registration() const { return *m_registration; }
    OpticalTab &optical() const { return *m_optical; }
    QPlainTextEdit *pane(replies::Pane pane) const;
    replies::QueryFields queryFields() const;
    // Start-up: the F/S/P of every tab, and the registration tab's own fields.
    void setDefaults(const base::PortAddress &port, const app::RegistrationDefaults &registration);

    // IMaintenanceView
    std::optional<operations::SelectedOnt> selectedOnt() const override;
    std::optional<operations::SelectedOnt> selectedOntVersion() const override;
    void clearConsole() override;
    void clearOntList() override;
    void clearOntVersions() override;
    void clearQueryOutput() override;
    void setRegistrationDescription(const QString &text) override;
    void showChassisPage() override;

private:
    app::Session &m_session;
    ConsolePanel &m_console;
    std::function<void()> m_clearQueryOutput;
    std::function<void()> m_showChassisPage;
    RegistrationTab *m_registration;
    OntListTab *m_list;
    OntDetailTab *m_detail;
    OntFindTab *m_find;
    OntLookupTab *m_lookup;
    OntVersionTab *m_version;
    OntFlashTab *m_flash;
    OpticalTab *m_optical;
};

} // namespace olt::ui
