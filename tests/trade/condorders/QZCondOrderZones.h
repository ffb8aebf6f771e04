#pragma once

#include <QByteArray>

#include <cstdlib>
#include <ctime>
#include <functional>

// Runs a check under each computer zone the condition-order texts must not
// depend on: UTC, UTC+8 and US Eastern. The zone in force before is put back.
inline void forEachComputerZone(const std::function<void(const char *zone)> &check)
{
    const QByteArray before = qgetenv("TZ");
    const bool had = qEnvironmentVariableIsSet("TZ");
    for (const char *zone : {"UTC", "Asia/Shanghai", "America/New_York"}) {
        qputenv("TZ", zone);
        tzset();
        check(zone);
    }
    if (had)
        qputenv("TZ", before);
    else
        qunsetenv("TZ");
    tzset();
}
