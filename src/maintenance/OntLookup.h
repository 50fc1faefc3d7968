#pragma once

#include "base/OpContext.h"

#include <QString>
#include <QStringList>

namespace olt::maintenance {

// The "查询类型：" entries of the page "ONT 查询", by index.
QStringList ontLookupEntries();
// Empty for an index outside 0..5.
QString ontLookupScript(int index, const QString &value);

QString ontLookupNoTypeMessage();
QString ontLookupEmptyValueMessage();

// Checks the selection, then the value, then sends; no message afterwards.
bool lookUpOnt(base::OpContext &ctx, int index, const QString &value);

} // namespace olt::maintenance
