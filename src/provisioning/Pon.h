#pragma once

#include <QString>

namespace olt::provisioning {

enum class Pon { Gpon, Epon };

// The registration technology flag kept in RegistrationState: 1 GPON, 0 EPON.
inline int technologyFlag(Pon pon)
{
    return pon == Pon::Gpon ? 1 : 0;
}

// Anything but 1 selects EPON, as the flag has always been read.
inline Pon ponFromFlag(int flag)
{
    return flag == 1 ? Pon::Gpon : Pon::Epon;
}

// The answer to the PON technology question: "gpon", anything else EPON.
inline Pon ponFromAnswer(const QString &answer)
{
    return answer == QLatin1String("gpon") ? Pon::Gpon : Pon::Epon;
}

} // namespace olt::provisioning
