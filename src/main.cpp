/*
 * Hands the command-line arguments to runConsole and returns its exit code.
 */
#include "ui/frame/Application.h"

int main(int argc, char *argv[])
{
    return olt::ui::runConsole(argc, argv);
}
