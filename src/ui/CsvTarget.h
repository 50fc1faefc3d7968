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
// It answers the XLSX exports too: their suggested name ends in ".xlsx", and
// the encoding is not read.
using CsvTargetPicker =
    std::function<std::optional<CsvTarget>(QWidget *parent, const QString &suggestedName)>;

// The file dialogs, starting where the last export went.
std::optional<CsvTarget> pickCsvTargetByDialog(QWidget *parent, const QString &suggestedName);
std::optional<CsvTarget> pickXlsxTargetByDialog(QWidget *parent, const QString &suggestedName);

} // namespace olt::ui
