#pragma once

#include <QString>

namespace olt::provisioning {

// What the OLT printed is outside input: before a value taken from a reply
// goes into a command it must have one of these shapes.
bool isSerialNumber(const QString &text); // 16 hexadecimal digits
bool isMacAddress(const QString &text);   // xxxx-xxxx-xxxx, hexadecimal
bool isFsp(const QString &text);          // digits/digits/digits
bool isNumber(const QString &text);       // digits only, at least one

} // namespace olt::provisioning
