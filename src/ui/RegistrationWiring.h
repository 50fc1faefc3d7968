#pragma once

#include "provisioning/AutoRegistration.h"
#include "provisioning/DeletionFlows.h"
#include "provisioning/RegistrationFlows.h"
#include "provisioning/RegistrationFollowUps.h"
#include "ui/RegistrationWindowAdapter.h"

#include <QObject>


namespace olt::ui {

class AutoRegistrationWindow;
class MainWindow;

// Registration, automatic registration, relocation and deletion on the main
// window: owns the flows and the follow-ups the reply pipeline runs, and
// connects the controls that reach them. A child of the window.
class RegistrationWiring : public QObject
{
    Q_OBJECT
public:
    explicit RegistrationWiring(MainWindow &window);

    provisioning::AutoRegistration &autoRegistration() { return m_auto; }

private:
    void wireAutoFoundMenu();
    void wireForm();
    void wireAutomatic();
    void wireAutomaticWindow(AutoRegistrationWindow &dialog);
    void wireDeletion();
    provisioning::AutoFoundSelection selectedAutoFound() const;

    MainWindow &m_window;
    // What the console sends by itself (the cycle's query, the follow-ups)
    // goes straight to the link: it is not an operator command.
    base::OpContext m_consoleOps;
    RegistrationWindowAdapter m_adapter;
    provisioning::RegistrationFlows m_flows;
    provisioning::DeletionFlows m_deletion;
    provisioning::AutoRegistration m_auto;
    provisioning::RegistrationFollowUps m_followUps;
};

} // namespace olt::ui
