#pragma once

#include <QString>

class QCoreApplication;

namespace olt::ui {

// Loads Qt's own Chinese texts (standard buttons, file dialogs) into `app`,
// from `programDirectory`/translations when the program ships them beside
// itself, else from Qt's translations folder. The window speaks Chinese
// whatever the system's language. Returns false when no file was found; the
// standard texts then stay English.
bool installQtTranslation(QCoreApplication &app, const QString &programDirectory);

} // namespace olt::ui
