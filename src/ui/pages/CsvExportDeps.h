#pragma once

#include "ui/CsvTarget.h"

namespace olt::base {
class IQuestions;
}

namespace olt::ui {

// What the grid tabs need to offer "导出CSV…".
struct CsvExportDeps
{
    const CsvTargetPicker &picker;
    base::IQuestions &questions;
};

} // namespace olt::ui
