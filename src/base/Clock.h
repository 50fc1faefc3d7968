#pragma once

#include <QDateTime>
#include <QString>

namespace olt::base {

class IClock
{
public:
    virtual ~IClock() = default;
    virtual QDateTime now() const = 0;
};

class SystemClock : public IClock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

// HH:MM:SS with the given separator (":" when empty).
QString timeStampText(const QDateTime &when, const QString &separator = {});
// year-MM-DD with the given separator ("-" when empty); the year is not padded.
QString dateText(const QDateTime &when, const QString &separator = {});

} // namespace olt::base
