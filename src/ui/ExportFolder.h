#pragma once

#include <QString>

namespace olt::ui {

// Where the export dialogs start: the folder of the last file the operator
// chose in this session, else the documents folder; never the program's
// working folder, which is where the program happens to be started.
class ExportFolder
{
public:
    // The suggested file name in that folder.
    static QString startPath(const QString &suggestedName);
    static void remember(const QString &chosenPath);
    // Back to the documents folder, for tests.
    static void forget();

private:
    static QString &last();
};

} // namespace olt::ui
