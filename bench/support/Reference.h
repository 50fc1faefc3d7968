#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstddef>

namespace olt::bench {

// The yardstick every benchmark is measured against: a raw split of the same
// bytes into lines and blank-separated fields, plus one GBK decode.
std::size_t referenceSplit(QByteArrayView bytes);
QString referenceDecode(QByteArrayView bytes);
// Both of the above on the same bytes; returns something that depends on both.
std::size_t reference(QByteArrayView bytes);

} // namespace olt::bench
