#pragma once

#include "base/OpContext.h"
#include "maintenance/IMaintenanceView.h"

#include <QString>
#include <QStringList>

namespace olt::maintenance {

// The "功能查询：" drop-down: 24 entries, separators of twenty hyphens.
QStringList functionQueryEntries();
bool isFunctionQuerySeparator(int index);

// What an entry needs before its script can be built.
enum class FunctionQueryInput { None, Pon, Prompt, Nothing /* separator or no entry */ };
FunctionQueryInput functionQueryInput(int index);
// The input box of the members with a prompt (no title).
struct FunctionQueryPrompt
{
    QString prompt;
    QString initial;
};
FunctionQueryPrompt functionQueryPrompt(int index);

// argument is the PON keyword or the entered text; empty text for the others.
// An index that sends nothing gives an empty text.
QString functionQueryScript(int index, const QString &argument = {});

// Empties the query output pane first, then acts on the index. Cancel on an
// input box, a separator or no selection send nothing and show nothing.
bool runFunctionQuery(base::OpContext &ctx, IMaintenanceView &view, int index);

} // namespace olt::maintenance
