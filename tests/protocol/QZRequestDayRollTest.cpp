// The sandbox's day roll read through the client's own request path: the
// previous close it carries to the new day is what a typed answer gives.

#include "tests/support/SandboxBrokerFixture.h"
#include "tests/support/SandboxQuoteSession.h"

#include "platform/QZVirtualTime.h"
#include "protocol/Request.h"
#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxMarketClock.h"

#include "BasicReferenceDataMessages.pb.h"
#include "ChartTickBrokerMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QDateTime>
#include <QObject>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

qint64 hongKongAt(const QDate &date, int hour)
{
    return QDateTime(date, QTime(hour, 0),
                     SandboxMarketClock::zone(SandboxMarketClock::Market::HongKong))
        .toMSecsSinceEpoch();
}

// The client's own request path (its socket manager, framing and typed
// answers) reads the carried close after the roll.
TEST(QZRequestDayRoll, TheClientsTypedRequestsReadTheCarriedCloseAfterTheRoll)
{
    QZVirtualTimeScope time;
    qz::test::SandboxBrokerFixture sandbox;
    QString error;
    ASSERT_TRUE(sandbox.start(&error, false)) << error.toStdString();
    qz::test::SandboxQuoteSession session(sandbox);
    ASSERT_TRUE(session.connect());
    SandboxMarketClock *clock = SandboxMarketClock::of(&sandbox.broker);
    const QDate finished(2026, 12, 15);
    clock->setPinnedMSecsSinceEpoch(hongKongAt(finished, 14));
    for (int i = 0; i < 3; ++i)
        sandbox.broker.pushNow();
    clock->setPinnedMSecsSinceEpoch(hongKongAt(finished, 17));
    const SandboxQuote closed = *sandbox.broker.market().quote(QStringLiteral("00700.HK"));
    clock->setPinnedMSecsSinceEpoch(hongKongAt(QDate(2026, 12, 16), 9));

    QObject owner;
    qz::Request::Options options;
    options.sockets = session.manager();
    std::optional<HqBasicDataVo> basic;
    std::optional<HqKlineDataVo> newestBar;
    HqBasicDataQueryBasicRequest basicQuery;
    basicQuery.set_securitycode("00700.HK");
    qz::Request::send<HqQueryBasicResponse>(
        &owner, qz::Request::Connection::Quote, HqBasicDataQueryBasicRequestMsgType, &basicQuery,
        [&basic](const HqQueryBasicResponse &answer) { basic = answer.data(); }, options);
    HqHistoryQueryKlineRequest barsQuery;
    barsQuery.set_securitycode("00700.HK");
    barsQuery.set_datatype("10000");
    barsQuery.set_type("2");
    barsQuery.set_fqtype("1");
    barsQuery.set_offset("0");
    barsQuery.set_limit("2");
    qz::Request::send<HqHistoryQueryKlineResponse>(
        &owner, qz::Request::Connection::Quote, HqHistoryQueryKlineRequestMsgType, &barsQuery,
        [&newestBar](const HqHistoryQueryKlineResponse &answer) {
            if (answer.data_size() > 0)
                newestBar = answer.data(answer.data_size() - 1);
        },
        options);
    ASSERT_TRUE(qz::test::SandboxQuoteSession::waitFor([&] { return basic && newestBar; }));
    const std::string close = SandboxMarket::priceText(closed.last, 3).toStdString();
    EXPECT_EQ(basic->precloseprice(), close);
    EXPECT_EQ(basic->lastprice(), close);
    EXPECT_EQ(basic->volume(), "0");
    EXPECT_EQ(newestBar->klinedate(), "2026-12-15");
    EXPECT_EQ(newestBar->close(), close);
    EXPECT_EQ(newestBar->volume(), std::to_string(closed.volume));
}

} // namespace
