#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QCoreApplication>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace olt::fuzz {

// Reads a fuzzer's input piece by piece; runs dry without failing.
class Input
{
public:
    Input(const std::uint8_t *data, std::size_t size)
        : m_data(reinterpret_cast<const char *>(data), qsizetype(size))
    {
    }

    bool atEnd() const { return m_at >= m_data.size(); }
    std::uint8_t byte() { return atEnd() ? 0 : static_cast<std::uint8_t>(m_data[m_at++]); }
    // Up to the next `separator` byte (dropped), or the rest.
    QByteArrayView until(char separator)
    {
        const QByteArrayView rest = m_data.sliced(m_at);
        const qsizetype at = rest.indexOf(separator);
        if (at < 0) {
            m_at = m_data.size();
            return rest;
        }
        m_at += at + 1;
        return rest.first(at);
    }
    QByteArrayView take(qsizetype n)
    {
        const QByteArrayView rest = m_data.sliced(m_at);
        n = qMin(n, rest.size());
        m_at += n;
        return rest.first(n);
    }
    QByteArrayView rest()
    {
        const QByteArrayView r = m_data.sliced(m_at);
        m_at = m_data.size();
        return r;
    }

private:
    QByteArrayView m_data;
    qsizetype m_at = 0;
};

// A core application for the code that needs one; Qt's chatter is dropped,
// but a fatal message still ends the run as a crash.
inline void setUpQt()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &) {
        if (type == QtFatalMsg)
            std::abort();
    });
}

// An oracle's verdict: a broken promise is a crash with the reason on stderr.
[[noreturn]] inline void fail(const char *what)
{
    fprintf(stderr, "oracle failed: %s\n", what);
    std::abort();
}

} // namespace olt::fuzz
