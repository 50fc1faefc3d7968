#include "ui/Wiring.h"

#include "ui/MainWindow.h"

namespace olt::ui {

void wireBulk(MainWindow &window)
{
    Q_UNUSED(window);
}

} // namespace olt::ui
