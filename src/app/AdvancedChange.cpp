/*
 * Checks that no required field is empty, answering an empty one with an OK-only notice and false,
 * then returns whether the operator accepts the question.
 */
#include "app/AdvancedChange.h"

namespace olt::app {

bool confirmAdvancedChange(OpContext &ctx, const QStringList &fields, const QString &question)
{
    for (const QString &f : fields) {
        if (f.isEmpty()) {
            ctx.questions.ask(QStringLiteral("必填项不能为空，请检查！"), {}, Buttons::Ok,
                              Icon::None);
            return false;
        }
    }
    return ctx.questions.okCancel(question);
}

} // namespace olt::app
