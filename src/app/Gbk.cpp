/*
 * Converts between QString and GBK bytes. fromGbk and toGbk handle a whole buffer with stateless
 * codecs. GbkStreamDecoder keeps one decoder's state between calls, so a character split across
 * chunks decodes once its bytes are complete, until reset clears that state.
 */
#include "app/Gbk.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace olt::app {

QString fromGbk(QByteArrayView bytes)
{
    QStringDecoder decoder("GBK", QStringDecoder::Flag::Stateless);
    return decoder.decode(bytes);
}

QByteArray toGbk(const QString &text)
{
    QStringEncoder encoder("GBK", QStringEncoder::Flag::Stateless);
    return encoder.encode(text);
}

struct GbkStreamDecoder::Impl
{
    QStringDecoder decoder{"GBK"};
};

GbkStreamDecoder::GbkStreamDecoder() : m_impl(new Impl) {}

GbkStreamDecoder::~GbkStreamDecoder()
{
    delete m_impl;
}

QString GbkStreamDecoder::decode(QByteArrayView bytes)
{
    return m_impl->decoder.decode(bytes);
}

void GbkStreamDecoder::reset()
{
    m_impl->decoder.resetState();
}

} // namespace olt::app
