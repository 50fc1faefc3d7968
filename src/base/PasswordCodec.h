#pragma once

#include <QString>

namespace olt::base {

// The stored form of the OLT password. This is NOT encryption: the key is
// in the program, so it only keeps the password from being read at a glance
// in config.ini.
namespace password {

// The three-character key constant: OLTCONSOLE_PASSWORD_KEY when set,
// otherwise the built-in default.
QString keyConstant();

// salt is 10..99; a negative salt draws one at random.
QString encode(const QString &password, const QString &keyConstant, int salt = -1);
QString decode(const QString &stored, const QString &keyConstant);

inline QString encode(const QString &password)
{
    return encode(password, keyConstant());
}
inline QString decode(const QString &stored)
{
    return decode(stored, keyConstant());
}

} // namespace password
} // namespace olt::base
