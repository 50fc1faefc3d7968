#pragma once

namespace olt::ui {

// Parses the command line (--dir PATH), builds the main window and runs.
int runConsole(int argc, char *argv[]);

} // namespace olt::ui
