#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>
#include <optional>

namespace olt::base {

// The OLT, config.ini and the log all speak GBK; this is the only place that
// knows how to convert.
QString fromGbk(QByteArrayView bytes);
// The text of bytes that are GBK throughout, else nothing: for files that
// must be GBK, where a byte that is not means the wrong encoding.
std::optional<QString> fromGbkStrictly(QByteArrayView bytes);
QByteArray toGbk(const QString &text);
// The first character (one or two UTF-16 units) that does not come back from
// its GBK bytes as itself, or empty when the whole text does: what would go
// to the OLT is then not what the operator sees.
QString firstNonGbkCharacter(const QString &text);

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
