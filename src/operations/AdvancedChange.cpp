/*
 * Fields are checked in order and the first empty one ends the check with a single warning, so the
 * question is never asked; an empty field list goes straight to the question.
 */
#include "operations/AdvancedChange.h"

namespace olt::operations {

bool confirmAdvancedChange(base::OpContext &ctx, const QStringList &fields, const QString &question)
{
    for (const QString &f : fields) {
        if (f.isEmpty()) {
            ctx.questions.ask(QStringLiteral("必填项不能为空，请检查！"), {}, base::Buttons::Ok,
                              base::Icon::None);
            return false;
        }
    }
    return ctx.questions.okCancel(question);
}

} // namespace olt::operations
