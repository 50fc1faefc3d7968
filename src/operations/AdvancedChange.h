#pragma once

#include "base/OpContext.h"

#include <QString>
#include <QStringList>

namespace olt::operations {

// The guard of the advanced parameter rows: any empty field shows the
// required-field warning and refuses; otherwise the operator is asked
// (OK/Cancel) whether to change it.
bool confirmAdvancedChange(
    base::OpContext &ctx, const QStringList &fields,
    const QString &question = QStringLiteral("本参数属于高级功能，确实要更改？"));

} // namespace olt::operations
