#pragma once

#include <QDateTime>
#include <QTimeZone>

#include <memory>

// Where the program asks for "now" and for its time zone. Tests install a
// virtual clock (QZVirtualTime.h) so time-outs run without sleeping.
class QZClock
{
public:
    virtual ~QZClock() = default;

    virtual qint64 currentMSecsSinceEpoch() const = 0;
    virtual QTimeZone timeZone() const = 0;

    // Seconds since 1970 as a double, like the platform's time interval.
    double currentTimeInterval() const { return currentMSecsSinceEpoch() / 1000.0; }
    QDateTime now() const
    {
        return QDateTime::fromMSecsSinceEpoch(currentMSecsSinceEpoch(), timeZone());
    }

    // The clock in use: the system clock unless a test installed another.
    static QZClock *shared();
    // Installs a clock (not owned); nullptr restores the system clock.
    static void setShared(QZClock *clock);
};

// Wall clock and the machine's time zone. Asking the system for its zone means
// resolving the zone file each time, and parsers ask once per row: the zone is
// kept and looked up again only when TZ changes or, checked at most once a
// second, the zone files (/etc/localtime, /etc/timezone) change.
class QZSystemClock : public QZClock
{
public:
    QZSystemClock();
    ~QZSystemClock() override;

    qint64 currentMSecsSinceEpoch() const override;
    QTimeZone timeZone() const override;

private:
    struct ZoneCache;
    std::unique_ptr<ZoneCache> m_zone;
};
