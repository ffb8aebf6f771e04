// The funds and order-book container's decisions, with a recorder in place
// of its panels.

#include "quote/detail/QZFundInflowModel.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace fund_inflow_model_test {

using qz::FundInflowChild;
using qz::QZFundInflowModel;

const QZStockItem kFundsTencent = QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000");
const QZStockItem kFundsAlibaba = QZStockItem::itemWithCode("09988.HK", "阿里巴巴-W", "10000");
const QZStockItem kFundsApple = QZStockItem::itemWithCode("AAPL", "苹果", "20000");
const QZStockItem kFundsMsft = QZStockItem::itemWithCode("MSFT", "微软", "20000");
const QZStockItem kFundsMoutai = QZStockItem::itemWithCode("600519.SH", "贵州茅台", "30000");

const char *fundsName(FundInflowChild child)
{
    switch (child) {
    case FundInflowChild::EachTrade: return "ticks";
    case FundInflowChild::FiveLev: return "book";
    case FundInflowChild::TradBrokers: return "brokers";
    case FundInflowChild::IndexStockList: return "list";
    case FundInflowChild::BeforeAfterChart: return "chart";
    case FundInflowChild::FundFlow: return "funds";
    }
    return "";
}

class FundsRecorder : public qz::QZFundInflowChildren
{
public:
    void createChild(FundInflowChild child, const QZStockItem &stock) override
    {
        log << QStringLiteral("create %1 %2").arg(fundsName(child), stock.securityCode());
    }
    void removeChild(FundInflowChild child) override { log << QStringLiteral("remove %1").arg(fundsName(child)); }
    void setChildPreIpo(FundInflowChild child, bool isPreIpo) override
    {
        log << QStringLiteral("preIpo %1 %2").arg(fundsName(child)).arg(isPreIpo);
    }
    void refreshChild(FundInflowChild child, const QZStockItem &stock, bool codeChanged) override
    {
        log << QStringLiteral("%1 %2 %3").arg(codeChanged ? "set" : "refresh", fundsName(child), stock.securityCode());
    }
    void refreshFundFlow(const std::optional<QZStockItem> &stock) override
    {
        log << QStringLiteral("refresh funds %1").arg(stock ? stock->securityCode() : QStringLiteral("-"));
    }
    void storeTab(const QString &value) override { log << QStringLiteral("store %1").arg(value); }
    void layoutChanged() override {}
    QStringList take()
    {
        QStringList out = log;
        log.clear();
        return out;
    }
    QStringList log;
};

class FundInflowModelTest : public ::testing::Test
{
protected:
    QZFundInflowModel make()
    {
        QZFundInflowModel::Services s;
        s.isGreyMarketStock = [this](const QString &code) { return grey.contains(code); };
        s.fiveLevPreference = [this] { return fiveLevels; };
        return QZFundInflowModel(&recorder, s);
    }
    FundsRecorder recorder;
    QStringList grey;
    bool fiveLevels = false;
};

TEST_F(FundInflowModelTest, TheStoredTabDecidesTheOpeningTab)
{
    struct Case
    {
        QVariant stored;
        qint64 tab;
    };
    const Case cases[] = {{QVariant(), 0}, {QString(""), 0}, {QString("0"), 0}, {QString("1"), 1}, {QString("2"), 1}};
    for (const Case &c : cases)
        EXPECT_EQ(QZFundInflowModel::tabFromPreference(c.stored), c.tab) << c.stored.toString().toStdString();
}

TEST_F(FundInflowModelTest, OpeningOnTheFundsTabCreatesTheFundFlowPanelOnTheFirstRefresh)
{
    QZFundInflowModel model = make();
    model.load(QString("1"));
    EXPECT_EQ(model.selTabIndex(), 1);
    EXPECT_EQ(recorder.take(), QStringList{"store 1"});
    model.refreshFundInflowDataWithStock(kFundsTencent);
    EXPECT_EQ(recorder.take(), QStringList{"create funds 00700.HK"});
    model.refreshFundInflowDataWithStock(std::nullopt);
    EXPECT_EQ(recorder.take(), QStringList{"refresh funds -"});
    model.refreshFundInflowDataWithStock(kFundsAlibaba);
    EXPECT_EQ(recorder.take(), QStringList{"refresh funds 09988.HK"});
}

TEST_F(FundInflowModelTest, EveryTabSwitchRebuildsThePanelsFromNothing)
{
    QZFundInflowModel model = make();
    model.load(QVariant());
    model.refreshFundInflowDataWithStock(kFundsTencent);
    recorder.take();
    model.tabDidSelect(1);
    EXPECT_EQ(recorder.take(), (QStringList{"remove ticks", "remove book", "remove brokers", "create funds 00700.HK",
                                            "store 1"}));
    model.tabDidSelect(0);
    const QStringList back = recorder.take();
    EXPECT_EQ(back.first(), "remove funds");
    // The held security was cleared: the new panels take it as a new one.
    EXPECT_TRUE(back.contains("set ticks 00700.HK"));
    EXPECT_TRUE(back.contains("set brokers 00700.HK"));
    EXPECT_EQ(back.last(), "store 0");
    model.tabDidSelect(1);
    EXPECT_TRUE(recorder.take().contains("create funds 00700.HK"));
}

TEST_F(FundInflowModelTest, HongKongStackAndRefreshes)
{
    QZFundInflowModel model = make();
    grey << "09988.HK";
    model.load(QVariant());
    model.refreshFundInflowDataWithStock(kFundsTencent);
    EXPECT_EQ(recorder.take(),
              (QStringList{"create ticks 00700.HK", "preIpo ticks 0", "create book 00700.HK", "set book 00700.HK",
                           "create brokers 00700.HK", "preIpo brokers 0", "set brokers 00700.HK", "set ticks 00700.HK"}));
    // The tick: the same security refreshes what is there.
    model.refreshFundInflowDataWithStock(kFundsTencent);
    EXPECT_EQ(recorder.take(), (QStringList{"preIpo ticks 0", "refresh book 00700.HK", "preIpo brokers 0",
                                            "refresh brokers 00700.HK", "refresh ticks 00700.HK"}));
    // A new code recomputes the grey-market flag.
    model.refreshFundInflowDataWithStock(kFundsAlibaba);
    EXPECT_TRUE(model.isPreIpo());
    EXPECT_TRUE(recorder.take().contains("preIpo brokers 1"));
    EXPECT_EQ(model.fiveLevHeight(), 238);
    const QRectF brokers = model.frame(FundInflowChild::TradBrokers, 360, 785);
    EXPECT_EQ(model.frame(FundInflowChild::EachTrade, 360, 785), QRectF(0, -1, 360, 144));
    EXPECT_EQ(model.frame(FundInflowChild::FiveLev, 360, 785), QRectF(0, 143, 360, 238));
    EXPECT_EQ(brokers, QRectF(0, 381, 360, 404));
    // Five levels: the queue moves up.
    model.fiveLevDidSelectType(0);
    EXPECT_EQ(model.frame(FundInflowChild::TradBrokers, 360, 785), QRectF(0, 281, 360, 504));
    model.fiveLevDidSelectType(1);
    EXPECT_EQ(model.fiveLevHeight(), 238);
}

TEST_F(FundInflowModelTest, OrderBookHeightByMarketAndPreference)
{
    struct Case
    {
        QZStockItem stock;
        bool fiveLevels;
        double height;
    };
    const Case cases[] = {{kFundsApple, false, 59},  {kFundsApple, true, 59},   {kFundsTencent, true, 138},
                          {kFundsTencent, false, 238}, {kFundsMoutai, false, 138}, {kFundsMoutai, true, 138}};
    for (const Case &c : cases) {
        fiveLevels = c.fiveLevels;
        QZFundInflowModel model = make();
        model.load(QVariant());
        model.refreshFundInflowDataWithStock(c.stock);
        EXPECT_EQ(model.fiveLevHeight(), c.height) << c.stock.securityCode().toStdString() << c.fiveLevels;
    }
}

TEST_F(FundInflowModelTest, AUsStockHangsItsListBelowThePrePostChartWhileItHasData)
{
    for (const char *dataType : {"20000", "20002"}) {
        QZFundInflowModel model = make();
        model.load(QVariant());
        model.refreshFundInflowDataWithStock(QZStockItem::itemWithCode("AAPL", "苹果", dataType));
        const QStringList log = recorder.take();
        EXPECT_TRUE(log.contains("set chart AAPL")) << dataType;
        EXPECT_FALSE(log.contains("create brokers AAPL"));
        // Until the chart answers the list hangs under the order book.
        EXPECT_EQ(model.frame(FundInflowChild::IndexStockList, 360, 785), QRectF(0, 202, 360, 583));
        model.beforeAfterNoData(false);
        EXPECT_EQ(model.frame(FundInflowChild::BeforeAfterChart, 360, 785), QRectF(0, 202, 360, 206));
        EXPECT_EQ(model.frame(FundInflowChild::IndexStockList, 360, 785), QRectF(0, 408, 360, 377));
        model.beforeAfterNoData(true);
        EXPECT_EQ(recorder.take(), QStringList{"remove chart"});
        EXPECT_FALSE(model.has(FundInflowChild::BeforeAfterChart));
        EXPECT_EQ(model.frame(FundInflowChild::IndexStockList, 360, 785), QRectF(0, 202, 360, 583));
    }
}

TEST_F(FundInflowModelTest, AnAShareNeverAsksForThePrePostChart)
{
    QZFundInflowModel model = make();
    model.load(QVariant());
    model.refreshFundInflowDataWithStock(kFundsMoutai);
    const QStringList log = recorder.take();
    EXPECT_FALSE(log.join(' ').contains("chart"));
    EXPECT_TRUE(log.contains("set list 600519.SH"));
    EXPECT_EQ(model.frame(FundInflowChild::IndexStockList, 360, 785), QRectF(0, 281, 360, 504));
}

TEST_F(FundInflowModelTest, ASameIndustryPickShowsThatSecurityUntilThePageRefreshesWithItsOwn)
{
    QZFundInflowModel model = make();
    model.load(QVariant());
    model.refreshFundInflowDataWithStock(kFundsApple);
    recorder.take();
    model.refreshFundInflowDataWithStock(kFundsMsft);
    EXPECT_TRUE(recorder.take().contains("set ticks MSFT"));
    EXPECT_EQ(model.stockItem()->securityCode(), "MSFT");
    model.refreshFundInflowDataWithStock(kFundsApple);
    EXPECT_TRUE(recorder.take().contains("set book AAPL"));
}

TEST_F(FundInflowModelTest, NothingHeldAndNothingGivenDoesNothing)
{
    QZFundInflowModel model = make();
    model.load(QVariant());
    model.refreshFundInflowDataWithStock(std::nullopt);
    EXPECT_TRUE(recorder.take().isEmpty());
}

} // namespace fund_inflow_model_test
