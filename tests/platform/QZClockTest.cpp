/*
 * Checks that the system clock, also one that has already answered, and the shared clock follow
 * changes of TZ, with a scope object in both tests that restores the variable afterwards.
 */
#include "platform/QZClock.h"

#include <gtest/gtest.h>

namespace {

// Sets TZ for one test and puts the pinned zone back afterwards.
class QZClockZoneScope
{
public:
    // m_had tells an unset TZ from an empty one, since qgetenv() gives an empty array for both.
    QZClockZoneScope() : m_saved(qgetenv("TZ")), m_had(qEnvironmentVariableIsSet("TZ")) {}
    ~QZClockZoneScope()
    {
        if (m_had)
            qputenv("TZ", m_saved);
        else
            qunsetenv("TZ");
    }
    QZClockZoneScope(const QZClockZoneScope &) = delete;
    QZClockZoneScope &operator=(const QZClockZoneScope &) = delete;

private:
    QByteArray m_saved;
    bool m_had;
};

TEST(QZSystemClockTest, KeepsTheSystemZoneAndFollowsAChange)
{
    QZClockZoneScope scope;
    QZSystemClock clock;
    ASSERT_EQ(clock.timeZone().id(), QTimeZone::systemTimeZoneId());
    EXPECT_EQ(clock.timeZone(), clock.timeZone());

    for (const char *id : {"America/New_York", "Europe/London", "Asia/Hong_Kong"}) {
        qputenv("TZ", id);
        EXPECT_EQ(clock.timeZone().id(), QByteArray(id));
        // The zone's own rules, not only its name: 2026-07-01 12:00 UTC.
        const QDateTime summer = QDateTime::fromMSecsSinceEpoch(1782907200000, clock.timeZone());
        // A zone with the right name but the wrong rules fails here: New York is at UTC-4 in July,
        // not at its winter UTC-5.
        EXPECT_EQ(summer.offsetFromUtc(), QTimeZone(id).offsetFromUtc(summer)) << id;
    }
}

TEST(QZSystemClockTest, SharedClockIsTheSystemClockUnlessReplaced)
{
    QZClockZoneScope scope;
    qputenv("TZ", "Asia/Tokyo");
    EXPECT_EQ(QZClock::shared()->timeZone().id(), QByteArray("Asia/Tokyo"));
    EXPECT_EQ(QZClock::shared()->now().offsetFromUtc(), 9 * 3600);
}

} // namespace
