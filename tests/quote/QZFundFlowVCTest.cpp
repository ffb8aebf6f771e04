// The fund flow panel: the share split, and the panel against the sandbox
// broker (requests 10030 and 10029, the capital chart's reloads, answers for
// a stock no longer shown).

#include "quote/detail/QZFundFlowVC.h"

#include "tests/quote/OrderBookTestSupport.h"

#include "quote/detail/QZFiveDayInflowView.h"
#include "quote/detail/QZFundFlowShares.h"
#include "sandbox/SandboxFundFlow.h"

#include "BlockFundFlowMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QTest>

namespace fund_flow_test {

using orderbooktest::kApple;
using orderbooktest::kTencent;

TEST(FundFlowSharesTest, SharesInSliceOrder)
{
    const struct
    {
        const char *retailSell, *retailBuy, *largeSell, *largeBuy;
        QStringList shares;
    } cases[] = {
        {"100", "300", "200", "400", {"10.00", "30.00", "40.00", "20.00"}},
        {"100", "100", "100", "0", {"33.33", "33.33", "0.01", "33.33"}},
        {"1", "1", "1", "x", {"33.33", "33.33", "0.01", "33.33"}}, // not a number is 0
    };
    for (const auto &c : cases) {
        const qz::QZFundFlowShares split = qz::QZFundFlowShares::split(c.retailSell, c.retailBuy, c.largeSell, c.largeBuy);
        EXPECT_FALSE(split.placeholder);
        EXPECT_EQ(split.shares, c.shares);
    }
    EXPECT_TRUE(qz::QZFundFlowShares::split("0", "", "0.00", "abc").placeholder);
}

// Counts what the panel asks of the capital chart.
struct FundFlowChartCalls
{
    QStringList stocks;
    int reloads = 0;
};

class FundFlowPanelTest : public orderbooktest::OrderBookSandboxFixture
{
protected:
    qz::QZFundFlowServices panelServices()
    {
        qz::QZFundFlowServices s;
        s.sockets = quotes.manager();
        s.capitalChart = [this](const QZStockItem &, QWidget *parent) {
            qz::QZFundFlowCapitalChart chart;
            chart.view = new QWidget(parent);
            chart.setStockItem = [this](const QZStockItem &stock) { chartCalls.stocks << stock.securityCode(); };
            chart.reloadData = [this] { ++chartCalls.reloads; };
            return chart;
        };
        return s;
    }

    int requestCount(qint32 type) const { return int(sandbox.broker.requests(SandboxChannel::Quote, type).size()); }

    // The donut's figure and shares as the sandbox computes them.
    QString expectedFigure(const QZStockItem &stock)
    {
        return QString::fromStdString(SandboxFundFlow::distribution(sandbox.broker, stock.securityCode())->data().fundflow());
    }

    FundFlowChartCalls chartCalls;
};

TEST_F(FundFlowPanelTest, BuildingAsksBothFiguresAndShowsThem)
{
    auto panel = std::unique_ptr<QZFundFlowVC>(QZFundFlowVC::initWithStockItem(kTencent, panelServices()));
    EXPECT_EQ(chartCalls.stocks, QStringList{"00700.HK"});
    EXPECT_EQ(chartCalls.reloads, 1);
    ASSERT_TRUE(waitFor([&] { return panel->fivInflowView()->reloadCount() == 1 && panel->circle()->drawCount() > 0; }));
    const auto split = SandboxFundFlow::distribution(sandbox.broker, "00700.HK")->data();
    const qz::QZFundFlowShares shares = qz::QZFundFlowShares::split(
        QString::fromStdString(split.retailsell()), QString::fromStdString(split.retailbuy()),
        QString::fromStdString(split.largesell()), QString::fromStdString(split.largebuy()));
    ASSERT_FALSE(shares.placeholder);
    EXPECT_EQ(panel->percentArray(), shares.shares);
    EXPECT_EQ(panel->circle()->fundFlowTxt(), expectedFigure(kTencent));
    EXPECT_FALSE(panel->circle()->dataNil());
    // Five days, oldest first, today's last and equal to the net inflow.
    const QStringList vals = panel->fivInflowView()->vals();
    ASSERT_EQ(vals.size(), 5);
    EXPECT_EQ(vals.last(), expectedFigure(kTencent));
    EXPECT_LT(panel->fivInflowView()->refs().first(), panel->fivInflowView()->refs().last());
    const auto asked = sandbox.broker.requests(SandboxChannel::Quote, SandboxFundFlow::kMultiDayRequest);
    ASSERT_EQ(asked.size(), 1);
}

TEST_F(FundFlowPanelTest, RefreshingWithNothingOnlyReloadsTheCapitalChart)
{
    auto panel = std::make_unique<QZFundFlowVC>(kTencent, panelServices());
    ASSERT_TRUE(waitFor([&] { return panel->fivInflowView()->reloadCount() == 1; }));
    const int splits = requestCount(SandboxFundFlow::kDistributionRequest);
    panel->refreshFundFlowData(std::nullopt);
    QTest::qWait(50);
    EXPECT_EQ(requestCount(SandboxFundFlow::kDistributionRequest), splits);
    EXPECT_EQ(requestCount(SandboxFundFlow::kMultiDayRequest), 1);
    EXPECT_EQ(chartCalls.stocks, (QStringList{"00700.HK", "00700.HK"}));
    EXPECT_EQ(chartCalls.reloads, 2);
}

TEST_F(FundFlowPanelTest, AnAnswerForTheStockNoLongerShownIsDropped)
{
    auto panel = std::make_unique<QZFundFlowVC>(kTencent, panelServices());
    // A quick change: both answers come back, only Apple's is for the stock
    // shown. The change itself empties the bars at once (one reload), then
    // Apple's answer draws them (the other).
    panel->refreshFundFlowData(kApple);
    EXPECT_TRUE(panel->fivInflowView()->vals().isEmpty());
    ASSERT_TRUE(waitFor([&] {
        return requestCount(SandboxFundFlow::kMultiDayRequest) == 2 &&
               panel->fivInflowView()->reloadCount() >= 2;
    }));
    EXPECT_EQ(panel->fivInflowView()->reloadCount(), 2);
    EXPECT_EQ(panel->circle()->fundFlowTxt(), expectedFigure(kApple));
    EXPECT_EQ(panel->stockItem().securityCode(), "AAPL");
    EXPECT_EQ(chartCalls.stocks.last(), "AAPL");
}

TEST_F(FundFlowPanelTest, AllZeroFlowsShowThePlaceholderAndARefusalLeavesTheDonut)
{
    sandbox.broker.setRequestHandler(
        SandboxChannel::Quote, SandboxFundFlow::kDistributionRequest,
        [](SandboxConnection &, const PBRequest &, PBResponse *response) {
            HqPublicFundDistributionResponse answer;
            HqFundDistributionDataVO *data = answer.mutable_data();
            data->set_retailbuy("0");
            data->set_retailsell("0");
            data->set_fundflow("-123456");
            SandboxBroker::answerOk(response, SandboxFundFlow::kDistributionResponse, answer);
        });
    sandbox.broker.setRequestHandler(SandboxChannel::Quote, SandboxFundFlow::kMultiDayRequest,
                                     [](SandboxConnection &, const PBRequest &, PBResponse *response) {
                                         SandboxBroker::answerOk(response, SandboxFundFlow::kMultiDayResponse,
                                                                 HqPublicQueryMultiFundFlowResponse());
                                     });
    auto panel = std::make_unique<QZFundFlowVC>(kTencent, panelServices());
    ASSERT_TRUE(waitFor([&] { return panel->circle()->dataNil() && panel->fivInflowView()->reloadCount() == 1; }));
    EXPECT_EQ(panel->percentArray(), QStringList(4, "0.00"));
    EXPECT_EQ(panel->circle()->shares(), QStringList(4, "25.0"));
    EXPECT_EQ(panel->circle()->fundFlowTxt(), "-123456");
    EXPECT_TRUE(panel->fivInflowView()->refs().isEmpty());
    EXPECT_TRUE(panel->fivInflowView()->vals().isEmpty());

    // Code 1: the donut stays as it is.
    sandbox.broker.answerNextRequestWithCode(SandboxChannel::Quote, 1);
    panel->refreshFundFlowData(kTencent);
    ASSERT_TRUE(waitFor([&] { return requestCount(SandboxFundFlow::kMultiDayRequest) == 2
                                     && panel->fivInflowView()->reloadCount() == 2; }));
    EXPECT_TRUE(panel->circle()->dataNil());
    EXPECT_EQ(panel->circle()->fundFlowTxt(), "-123456");
}

} // namespace fund_flow_test
