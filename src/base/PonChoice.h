#pragma once

#include "base/Questions.h"

#include <QString>

namespace olt::base {

// The PON technology an operation acts on: "gpon" or "epon".
class IPonChoice
{
public:
    virtual ~IPonChoice() = default;
    virtual QString ponTechnology() = 0;
};

// The choice as the operator makes it: Yes is GPON, No is EPON.
inline QString askPonTechnology(IQuestions &questions)
{
    return questions.yesNo(QStringLiteral("GPON选是，EPON选否")) ? QStringLiteral("gpon")
                                                                 : QStringLiteral("epon");
}

} // namespace olt::base
