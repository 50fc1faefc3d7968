#pragma once

#include "replies/CsvExport.h"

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

// Asks the operator for the file; nothing means Cancel. Tests give their own.
using CsvTargetPicker =
    std::function<std::optional<CsvTarget>(QWidget *parent, const QString &suggestedName)>;

// The file dialog.
std::optional<CsvTarget> pickCsvTargetByDialog(QWidget *parent, const QString &suggestedName);

} // namespace olt::ui
