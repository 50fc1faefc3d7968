#pragma once

#include "ui/CsvTarget.h"

namespace olt::base {
class IModalHold;
class IQuestions;
} // namespace olt::base

namespace olt::ui {

// What the grid tabs need to offer "导出CSV…".
struct CsvExportDeps
{
    const CsvTargetPicker &picker;
    base::IQuestions &questions;
    base::IModalHold &hold;
};

} // namespace olt::ui
