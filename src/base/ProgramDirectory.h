#pragma once

#include <QString>

namespace olt::base {

// The directory of config.ini, the 日志 folder and the backup files. Operators
// keep them beside the program; an installed package (built with OLT_PACKAGED)
// or a program directory the user cannot write uses perUserDirectory() instead.
QString programDirectory(const QString &executableDir);
QString programDirectory(const QString &executableDir, bool packaged);

// <generic data location>/olt-console: $XDG_DATA_HOME/olt-console, else
// ~/.local/share/olt-console (on Windows %LOCALAPPDATA%\olt-console).
QString perUserDirectory();

// True when this build is the installed package.
bool isPackagedBuild();

} // namespace olt::base
