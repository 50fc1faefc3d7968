#include "ui/Wiring.h"

#include "ui/MainWindow.h"
#include "ui/RegistrationWiring.h"

namespace olt::ui {

void wireRegistration(MainWindow &window)
{
    // Owned by the window as its child.
    new RegistrationWiring(window);
}

} // namespace olt::ui
