#include "ui/Application.h"

#include <QApplication>

namespace olt::ui {

int runConsole(int argc, char *argv[])
{
    QApplication app(argc, argv);
    return 0;
}

} // namespace olt::ui
