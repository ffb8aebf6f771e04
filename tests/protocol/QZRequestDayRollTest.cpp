// The sandbox's day roll read through the client's own request path: the
// previous close it carries to the new day is what a typed answer gives, a
// day not traded yet has no open, and a closed market's book stands still.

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

using Market = SandboxMarketClock::Market;

qint64 marketAt(Market market, const QDate &date, int hour, int minute = 0)
{
    return QDateTime(date, QTime(hour, minute), SandboxMarketClock::zone(market))
        .toMSecsSinceEpoch();
}

qint64 hongKongAt(const QDate &date, int hour)
{
    return marketAt(Market::HongKong, date, hour);
}

// A sandbox of the test's own and the client's quote connection to it.
class QZRequestDayRoll : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(sandbox.start(&error, false)) << error.toStdString();
        ASSERT_TRUE(session.connect());
    }

    SandboxMarketClock *clock() { return SandboxMarketClock::of(&sandbox.broker); }
    // A session that trades at the moment: three push rounds of it.
    void tradeAt(qint64 msecs)
    {
        clock()->setPinnedMSecsSinceEpoch(msecs);
        for (int i = 0; i < 3; ++i)
            sandbox.broker.pushNow();
    }

    // One typed answer through the client's request path.
    template <typename Answer>
    std::optional<Answer> ask(RequestMsgType msgType, const google::protobuf::Message &query)
    {
        QObject owner;
        qz::Request::Options options;
        options.sockets = session.manager();
        std::optional<Answer> got;
        qz::Request::send<Answer>(
            &owner, qz::Request::Connection::Quote, msgType, &query,
            [&got](const Answer &answer) { got = answer; }, options);
        if (!qz::test::SandboxQuoteSession::waitFor([&] { return got.has_value(); }))
            return std::nullopt;
        return got;
    }

    QZVirtualTimeScope time; // before the broker, gone after it
    qz::test::SandboxBrokerFixture sandbox;
    qz::test::SandboxQuoteSession session{sandbox};
};

// The client's own request path (its socket manager, framing and typed
// answers) reads the carried close after the roll.
TEST_F(QZRequestDayRoll, TheClientsTypedRequestsReadTheCarriedCloseAfterTheRoll)
{
    const QDate finished(2026, 12, 15);
    tradeAt(hongKongAt(finished, 14));
    clock()->setPinnedMSecsSinceEpoch(hongKongAt(finished, 17));
    const SandboxQuote closed = *sandbox.broker.market().quote(QStringLiteral("00700.HK"));
    clock()->setPinnedMSecsSinceEpoch(hongKongAt(QDate(2026, 12, 16), 9));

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

// While New York is closed its book stands still through the push rounds
// of the open markets (the page's buy and sell bar over the book with it),
// and after its day roll, before its open, the client's typed answer has no
// open, high or low: a price of 0, which the client's pages show as "--".
TEST_F(QZRequestDayRoll, BeforeNewYorksOpenTheClientReadsNoOpenAndAStillBook)
{
    tradeAt(marketAt(Market::US, QDate(2026, 12, 15), 14));

    // Hong Kong's and Shanghai's morning is New York's night.
    clock()->setPinnedMSecsSinceEpoch(marketAt(Market::HongKong, QDate(2026, 12, 16), 10, 30));
    ASSERT_EQ(clock()->phase(Market::US), SandboxMarketClock::Phase::Closed);
    ASSERT_EQ(clock()->phase(Market::AShare), SandboxMarketClock::Phase::Trading);
    const auto book = [this](const char *code, const char *dataType) {
        HqRealTimeQueryTenLevelRequest query;
        query.set_securitycode(code);
        query.set_datatype(dataType);
        const std::optional<HqLevelListDataResponse> answer =
            ask<HqLevelListDataResponse>(HqRealTimeQueryTenLevelRequestMsgType, query);
        EXPECT_TRUE(answer && answer->data().bidlevellist_size() > 0) << code;
        return answer ? answer->SerializeAsString() : std::string();
    };
    struct Case
    {
        const char *code;
        const char *dataType;
        bool moves;
    };
    const Case cases[] = {{"AAPL", "20000", false}, {"600519.SH", "30000", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        const std::string before = book(c.code, c.dataType);
        bool moved = false;
        for (int i = 0; i < 4; ++i) {
            sandbox.broker.pushNow();
            moved = book(c.code, c.dataType) != before || moved;
        }
        EXPECT_EQ(moved, c.moves);
    }

    // New York after its roll at 04:00, before its open.
    clock()->setPinnedMSecsSinceEpoch(marketAt(Market::US, QDate(2026, 12, 16), 5));
    sandbox.broker.pushNow();
    const SandboxQuote rolled = *sandbox.broker.market().quote(QStringLiteral("AAPL"));
    HqBasicDataQueryBasicRequest basicQuery;
    basicQuery.set_securitycode("AAPL");
    const std::optional<HqQueryBasicResponse> basic =
        ask<HqQueryBasicResponse>(HqBasicDataQueryBasicRequestMsgType, basicQuery);
    ASSERT_TRUE(basic);
    const std::string close = SandboxMarket::priceText(rolled.last, 2).toStdString();
    EXPECT_EQ(basic->data().lastprice(), close);
    EXPECT_EQ(basic->data().precloseprice(), close);
    EXPECT_EQ(basic->data().volume(), "0");
    for (const std::string &price :
         {basic->data().openprice(), basic->data().highprice(), basic->data().lowprice()})
        EXPECT_EQ(price, "0.00");
}

} // namespace
