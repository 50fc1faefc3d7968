#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>

namespace olt::base {

// The OLT, config.ini and the log all speak GBK; this is the only place that
// knows how to convert.
QString fromGbk(QByteArrayView bytes);
QByteArray toGbk(const QString &text);

// Converts a byte stream that may be cut inside a two-byte character; the
// trailing lead byte is held back until the next call.
class GbkStreamDecoder
{
public:
    GbkStreamDecoder();
    ~GbkStreamDecoder();
    GbkStreamDecoder(const GbkStreamDecoder &) = delete;
    GbkStreamDecoder &operator=(const GbkStreamDecoder &) = delete;

    QString decode(QByteArrayView bytes);
    void reset();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace olt::base
