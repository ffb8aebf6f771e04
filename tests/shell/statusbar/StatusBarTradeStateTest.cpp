// Trade-status texts, reachability, the link-state table and the tip size.

#include "shell/statusbar/StatusBarTradeState.h"

#include "BasicReferenceDataMessages.pb.h"

#include <gtest/gtest.h>

namespace {

using State = qz::StatusBarTradeState;

struct LinkRow
{
    bool local, hq, pt, push;
    const char *image;
    const char *text;
};

class StatusBarLinkTable : public ::testing::TestWithParam<LinkRow>
{
};

TEST_P(StatusBarLinkTable, GivesTheRowsIconAndText)
{
    const LinkRow &row = GetParam();
    const State::LinkState state = State::linkStateFor(row.local, row.hq, row.pt, row.push);
    EXPECT_STREQ(state.imageName, row.image);
    EXPECT_EQ(state.text, QString::fromUtf8(row.text));
}

INSTANTIATE_TEST_SUITE_P(
    SevenRows, StatusBarLinkTable,
    ::testing::Values(LinkRow{false, true, true, true, "QZCommon_unlink", "网络断开"},
                      LinkRow{true, true, true, true, "QZCommon_link", "已连接"},
                      LinkRow{true, true, false, true, "QZCommon_unlink", "交易断开"},
                      LinkRow{true, false, false, true, "QZCommon_unlink", "行情断开"},
                      LinkRow{true, true, true, false, "QZCommon_unlink", "[行情断开]"},
                      LinkRow{true, false, true, false, "QZCommon_unlink", "服务断开"},
                      LinkRow{true, true, false, false, "QZCommon_unlink", "[服务断开]"}));

TEST(StatusBarTradeState, AnUnknownReachabilityKeepsTheLastState)
{
    State state;
    EXPECT_TRUE(state.localNetConnected());
    state.localNetworkChange(0);
    EXPECT_FALSE(state.localNetConnected());
    state.localNetworkChange(-1);
    EXPECT_FALSE(state.localNetConnected());
    state.localNetworkChange(2);
    EXPECT_TRUE(state.localNetConnected());
    state.localNetworkChange(7);
    EXPECT_TRUE(state.localNetConnected());
    state.localNetworkChange(0);
    state.localNetworkChange(1);
    EXPECT_TRUE(state.localNetConnected());
}

TEST(StatusBarTradeState, TipSizeFollowsTheMeasuredText)
{
    EXPECT_EQ(State::tipSize(100, 0), QSizeF(110, 18));
    EXPECT_EQ(State::tipSize(120, 0), QSizeF(130, 18));
    EXPECT_EQ(State::tipSize(200, 40), QSizeF(120, 34));
}

TEST(StatusBarTradeState, AMissingOrEmptyMarketReadsDashes)
{
    State state;
    EXPECT_EQ(state.hkText(), QStringLiteral("----"));
    HqPublicQuerySimpleResponse answer;
    answer.mutable_data()->mutable_tradestatusus()->set_description("交易中");
    answer.mutable_data()->mutable_tradestatushk()->set_code("5");
    state.takeAnswer(answer);
    EXPECT_EQ(state.usText(), QStringLiteral("交易中"));
    EXPECT_EQ(state.aShareText(), QStringLiteral("----"));
    EXPECT_EQ(state.hkText(), QStringLiteral("----"));
    state.takeAnswer(HqPublicQuerySimpleResponse());
    EXPECT_EQ(state.usText(), QStringLiteral("----"));
}

TEST(StatusBarTradeState, GoingStaleForgetsTheAnswerAndReadsDashesUntilLive)
{
    State state;
    HqPublicQuerySimpleResponse answer;
    answer.mutable_data()->mutable_tradestatushk()->set_description("交易中");
    answer.mutable_data()->mutable_tradestatusashare()->set_description("交易中");
    state.takeAnswer(answer);
    state.setStale(true);
    EXPECT_TRUE(state.isStale());
    EXPECT_EQ(state.hkText(), QStringLiteral("----"));
    EXPECT_EQ(state.aShareText(), QStringLiteral("----"));
    // The last answer from before the drop is gone once live again.
    state.setStale(false);
    EXPECT_EQ(state.hkText(), QStringLiteral("----"));
    state.takeAnswer(answer);
    EXPECT_EQ(state.hkText(), QStringLiteral("交易中"));
    // Staying stale across several changes keeps what came in meanwhile.
    state.setStale(true);
    state.takeAnswer(answer);
    state.setStale(true);
    state.setStale(false);
    EXPECT_EQ(state.hkText(), QStringLiteral("交易中"));
}

} // namespace
