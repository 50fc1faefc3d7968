#pragma once

#include "replies/CsvExport.h"
#include "ui/MainWindow.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace olt::ui {

// Where the operator wants a grid written, and in which encoding.
struct CsvTarget
{
    QString path;
    replies::CsvEncoding encoding = replies::CsvEncoding::Gbk;
};

// Asks the operator for the file; nothing means Cancel. Tests replace it.
using CsvTargetPicker = std::function<std::optional<CsvTarget>(QWidget *parent, const QString &suggestedName)>;

// Replaces the file dialog; an empty picker restores it.
void setCsvTargetPicker(CsvTargetPicker picker);

// "导出CSV…": pick a file, write the grid to it, tell the operator.
// Returns whether a file was written.
bool exportGridCsv(MainWindow &window, MainWindow::Grid which);

} // namespace olt::ui
