/*
 * Checks the decisions behind the market side panel without any widget: a fake host records the
 * calls it gets, and tests compare these records with what a selection, a tick or an answer should
 * cause. An ordinary row is charted at once, whereas a warrant first sends a lookup for its
 * underlying to the sandbox broker and is charted when the answer arrives. Tests often replace the
 * host's record after a selection, so that later counts belong to the next step alone. The Level-2
 * right is read through a callback, which lets a test change it between two ticks.
 */
#include "market/panel/QZMarketSatelliteInfoLogic.h"

#include "tests/common/settings/QZSetterTestFixture.h"
#include "tests/support/SandboxBrokerFixture.h"
#include "tests/support/SandboxQuoteSession.h"

#include "protocol/Request.h"
#include "sandbox/SandboxFaults.h"
#include "sandbox/SandboxWarrantUnderlying.h"

#include "WarrantMessages.pb.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Bottom = QZMarketSatelliteInfoLogic::Bottom;
using Inset = QZMarketSatelliteInfoLogic::Inset;
using qz::test::SandboxQuoteSession;

// Records what the panel was told to do.
class QZSatelliteFakeHost : public QZMarketSatelliteInfoLogic::Host
{
public:
    void refreshKLineChartWithItem(const QZStockItem &item) override { charts << item.securityCode(); }
    void forgetKLineCharts() override { ++forgets; }
    void rebuildBottom(const QZMarketSatelliteInfoLogic::Decision &decision, const QZStockItem &item) override
    {
        bottoms << decision;
        bottomItems << item.securityCode();
    }
    void refreshStockListDetail() override { ++listRefreshes; }
    void refreshDetailUnderlyingStock() override { ++warrantRefreshes; }
    void setWarrantTitle(const QString &name) override { titles << name; }

    // Codes are kept in call order, so one comparison shows both what was charted and how often.
    QStringList charts;
    int forgets = 0;
    QList<QZMarketSatelliteInfoLogic::Decision> bottoms;
    QStringList bottomItems;
    int listRefreshes = 0;
    int warrantRefreshes = 0;
    QStringList titles;
};

// Builds the dictionary a list sends for a chosen row. The name is decoded as UTF-8 because the
// literals are Chinese.
QVariantMap satelliteSelection(const char *code, const char *name, const char *dataType, bool usa, bool etf = false)
{
    return {{"item", QVariant::fromValue(QZStockItem::itemWithCode(code, QString::fromUtf8(name), dataType))},
            {"isUSAView", usa ? 1 : 0},
            {"isETF", etf}};
}

class QZMarketSatelliteInfoLogicTest : public QZSetterFixture
{
protected:
    void SetUp() override
    {
        QZSetterFixture::SetUp();
        QString error;
        ASSERT_TRUE(sandbox.start(&error, false)) << error.toStdString();
        ASSERT_TRUE(quotes.connect());
        // The callback reads the fixture's member at the time of the call, so a changed lv2 takes
        // effect on the next tick without a new selection.
        logic = std::make_unique<QZMarketSatelliteInfoLogic>(&host, [this] { return lv2; });
        logic->setSockets(quotes.manager());
    }
    void TearDown() override
    {
        // The logic is destroyed before the session closes and the broker stops, since it works on
        // their sockets.
        logic.reset();
        quotes.disconnect();
        sandbox.stop();
        QZSetterFixture::TearDown();
    }
    // Waits until no request is pending under the logic's lifetime owner. It suits tests whose
    // requests are answered; the one with the silent broker waits on asked65() or on the charts.
    bool settle()
    {
        QObject *owner = logic->lifetime().owner();
        return SandboxQuoteSession::waitFor([owner] { return qz::Request::pendingCount(owner) == 0; });
    }
    // Counts the lookups of an underlying that have reached the broker since the test began. One
    // still on its way is missing, so tests wait before they read it, and replacing the host does
    // not reset it.
    int asked65() const
    {
        return int(sandbox.broker.requests(SandboxChannel::Quote, SandboxWarrantUnderlying::kRequest).size());
    }

    qz::test::SandboxBrokerFixture sandbox;
    SandboxQuoteSession quotes{sandbox};
    // The logic holds this object's address, so tests clear the record by assigning a fresh value
    // to it. It is declared before the logic and therefore outlives it.
    QZSatelliteFakeHost host;
    bool lv2 = true;
    std::unique_ptr<QZMarketSatelliteInfoLogic> logic;
};

TEST_F(QZMarketSatelliteInfoLogicTest, TheBottomAreaTable)
{
    // Rows that differ in one input show what that input decides. AAPL moves from inset A to B
    // with the US page flag. 00700.HK is Industry as a plain stock but Empty as an ETF list row,
    // so the flag outranks the data type. Without Level-2, 600519.SH keeps its Industry list but
    // the tick refreshes nothing, while AAPL is still refreshed.
    const struct
    {
        const char *what;
        const char *code;
        const char *dataType;
        bool usa, etf, lv2;
        Bottom bottom;
        Inset inset;
        // Quote re-queries of the bottom list one tick asks for (a panel
        // without a list does nothing with it).
        int listRefreshes;
    } cases[] = {
        {"HSI with Level-2", "HSI.HK", "10001", false, false, true, Bottom::Constituents, Inset::A, 1},
        {"HSI without Level-2", "HSI.HK", "10001", false, false, false, Bottom::Empty, Inset::A, 0},
        {"QQQ in a watchlist", "QQQ", "20000", false, false, true, Bottom::Empty, Inset::A, 1},
        {"US stock in a watchlist", "AAPL", "20000", false, false, true, Bottom::Industry, Inset::A, 1},
        {"US page stock with Level-2", "AAPL", "20000", true, false, true, Bottom::Industry, Inset::B, 1},
        {"US page stock without Level-2", "AAPL", "20000", true, false, false, Bottom::Industry, Inset::B, 1},
        {"US page index", "DJI", "20001", true, false, false, Bottom::Constituents, Inset::A, 1},
        {"A-share stock without Level-2", "600519.SH", "30000", true, false, false, Bottom::Industry, Inset::B, 0},
        {"A-share stock with Level-2", "600519.SH", "30000", true, false, true, Bottom::Industry, Inset::B, 1},
        {"Hong Kong stock", "00700.HK", "10000", false, false, true, Bottom::Industry, Inset::A, 1},
        {"industry block", "HKI001.HK", "10006", false, false, true, Bottom::Constituents, Inset::A, 1},
        {"ETF list row", "00700.HK", "10000", false, true, true, Bottom::Empty, Inset::A, 1},
        {"Hong Kong ETF", "02800.HK", "10002", false, false, true, Bottom::Empty, Inset::A, 0},
        {"US ETF", "SPY", "20002", true, false, true, Bottom::Empty, Inset::A, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Set before the selection, which already depends on it: HSI.HK gets Constituents with
        // Level-2 and Empty without.
        lv2 = c.lv2;
        // Only the record starts anew. The logic lives on through all the rows, so each later row
        // also tests the change from the one before it.
        host = QZSatelliteFakeHost();
        logic->requestWithSelectedStockItemDict(satelliteSelection(c.code, "名", c.dataType, c.usa, c.etf));
        ASSERT_EQ(host.bottoms.size(), 1);
        EXPECT_EQ(host.bottoms[0].bottom, c.bottom);
        // The inset is compared for Industry alone; in the other rows the A in the table is
        // filler.
        if (c.bottom == Bottom::Industry) {
            EXPECT_EQ(host.bottoms[0].inset, c.inset);
        }
        EXPECT_EQ(host.bottomItems, QStringList{c.code});
        // Not a warrant: both charts show the row at once and on the tick.
        EXPECT_EQ(host.charts, QStringList{c.code});
        EXPECT_EQ(host.forgets, 0);
        logic->threeSecondRefresh();
        EXPECT_EQ(host.charts, (QStringList{c.code, c.code}));
        EXPECT_EQ(host.listRefreshes, c.listRefreshes);
        EXPECT_EQ(host.warrantRefreshes, 0);
    }
    // No row has data type 10003 or 10004, the warrant types of these tests, so no lookup may have
    // been sent.
    EXPECT_EQ(asked65(), 0);
}

TEST_F(QZMarketSatelliteInfoLogicTest, AWarrantWaitsForItsUnderlyingThenChartsIt)
{
    // An ordinary stock is charted first so that there are charts to forget. Replacing the host
    // then leaves just the warrant's own calls on record.
    logic->requestWithSelectedStockItemDict(satelliteSelection("00005.HK", "汇丰控股", "10000", false));
    host = QZSatelliteFakeHost();
    logic->requestWithSelectedStockItemDict(satelliteSelection("18888.HK", "腾讯沙盒购A", "10003", false));
    // The charts of the previous security go at once, the underlying's come
    // with the answer.
    EXPECT_EQ(host.forgets, 1);
    EXPECT_TRUE(host.charts.isEmpty());
    ASSERT_EQ(host.bottoms.size(), 1);
    EXPECT_EQ(host.bottoms[0].bottom, Bottom::WarrantCBBC);
    EXPECT_EQ(host.bottomItems, QStringList{"18888.HK"});
    ASSERT_TRUE(settle());
    EXPECT_EQ(asked65(), 1);
    EXPECT_EQ(host.charts, QStringList{"00700.HK"});
    // The title is the name of the underlying from the answer, not the name of the warrant.
    EXPECT_EQ(host.titles, QStringList{"腾讯控股"});
    ASSERT_TRUE(logic->underlyingStock());
    logic->threeSecondRefresh();
    EXPECT_EQ(host.charts, (QStringList{"00700.HK", "00700.HK"}));
    EXPECT_EQ(host.warrantRefreshes, 1);
    // The tick reuses the underlying already found: it charts again but sends no second lookup.
    EXPECT_EQ(asked65(), 1);

    // Without Level-2 the tick charts the underlying only.
    lv2 = false;
    logic->threeSecondRefresh();
    EXPECT_EQ(host.warrantRefreshes, 1);
    EXPECT_EQ(host.listRefreshes, 0);

    // Another row forgets the underlying.
    logic->requestWithSelectedStockItemDict(satelliteSelection("00005.HK", "汇丰控股", "10000", false));
    EXPECT_FALSE(logic->underlyingStock());
}

// The underlying's lookup is lost: the charts stay empty, not on the row
// before, the tick asks again, and the same warrant chosen again (a list's
// refresh) does not empty the charts of its underlying once found.
TEST_F(QZMarketSatelliteInfoLogicTest, AWarrantWhoseUnderlyingIsNotFoundLeavesTheChartsEmpty)
{
    logic->requestWithSelectedStockItemDict(
        satelliteSelection("00005.HK", "汇丰控股", "10000", false));
    SandboxFaults silent;
    // The broker still receives this request, so asked65() counts it, but no answer comes back.
    silent.silentRequest = SandboxWarrantUnderlying::kRequest;
    sandbox.broker.setFaults(SandboxChannel::Quote, silent);
    host = QZSatelliteFakeHost();
    logic->requestWithSelectedStockItemDict(
        satelliteSelection("18888.HK", "腾讯沙盒购A", "10003", false));
    logic->threeSecondRefresh();
    // The selection sent one lookup and the tick another, because no underlying was known yet.
    ASSERT_TRUE(SandboxQuoteSession::waitFor([this] { return asked65() == 2; }));
    // Lets an unexpected answer come through before the test claims that nothing was charted.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(host.forgets, 1);
    EXPECT_TRUE(host.charts.isEmpty());
    EXPECT_FALSE(logic->underlyingStock());

    sandbox.broker.setFaults(SandboxChannel::Quote, SandboxFaults());
    logic->threeSecondRefresh();
    // Waits for the chart and not for settle(), as the two earlier lookups were left without an
    // answer.
    ASSERT_TRUE(SandboxQuoteSession::waitFor([this] { return !host.charts.isEmpty(); }));
    EXPECT_EQ(host.charts, QStringList{"00700.HK"});
    logic->requestWithSelectedStockItemDict(
        satelliteSelection("18888.HK", "腾讯沙盒购A", "10003", false));
    EXPECT_EQ(host.forgets, 1);
    // Another warrant empties them again.
    logic->requestWithSelectedStockItemDict(
        satelliteSelection("55555.HK", "腾讯沙盒牛B", "10004", false));
    EXPECT_EQ(host.forgets, 2);
}

TEST_F(QZMarketSatelliteInfoLogicTest, AnUnderlyingWithoutANameChangesNothingAndTheTickAsksAgain)
{
    logic->requestWithSelectedStockItemDict(satelliteSelection("55555.HK", "腾讯沙盒牛B", "10004", false));
    ASSERT_TRUE(settle());
    // The first warrant's lookup is already in the count, so later checks are made against this
    // baseline.
    const int before = asked65();
    host = QZSatelliteFakeHost();
    logic->requestWithSelectedStockItemDict(satelliteSelection("18888.HK", "腾讯沙盒购A", "10003", false));
    HqSecurityDefinitionResponse nameless;
    nameless.mutable_data()->set_securitycode("00700.HK");
    nameless.mutable_data()->set_datatype("10000");
    // The answer is handed over directly, with the code of the warrant it was asked for. The event
    // loop has not run since the selection, so the broker's own answer cannot have come first.
    logic->underlyingAnswer(nameless, QStringLiteral("18888.HK"));
    EXPECT_TRUE(host.charts.isEmpty());
    EXPECT_TRUE(host.titles.isEmpty());
    EXPECT_FALSE(logic->underlyingStock());
    logic->threeSecondRefresh();
    ASSERT_TRUE(settle());
    // The selection's request and the tick's.
    EXPECT_EQ(asked65(), before + 2);
    // Two lookups went out, yet the underlying is charted once and not once per request.
    EXPECT_EQ(host.charts, QStringList{"00700.HK"});
}

TEST_F(QZMarketSatelliteInfoLogicTest, AnAnswerForAnEarlierWarrantChartsNothing)
{
    logic->requestWithSelectedStockItemDict(satelliteSelection("18888.HK", "腾讯沙盒购A", "10003", false));
    // The member moves on before the answer.
    logic->requestWithSelectedStockItemDict(satelliteSelection("00005.HK", "汇丰控股", "10000", false));
    ASSERT_TRUE(settle());
    EXPECT_EQ(host.charts, QStringList{"00005.HK"});
    EXPECT_FALSE(logic->underlyingStock());
    HqSecurityDefinitionResponse late;
    late.mutable_data()->set_securitycode("00700.HK");
    late.mutable_data()->set_name("腾讯控股");
    late.mutable_data()->set_datatype("10000");
    // The second argument names the warrant the lookup was made for. The selection is now
    // 00005.HK, so even a complete answer for 18888.HK has to be dropped.
    logic->underlyingAnswer(late, QStringLiteral("18888.HK"));
    EXPECT_EQ(host.charts, QStringList{"00005.HK"});
    EXPECT_FALSE(logic->underlyingStock());
}

TEST_F(QZMarketSatelliteInfoLogicTest, TheSameRowTwiceRebuildsTheBottomList)
{
    logic->requestWithSelectedStockItemDict(satelliteSelection("HSI.HK", "恒生指数", "10001", false));
    logic->requestWithSelectedStockItemDict(satelliteSelection("HSI.HK", "恒生指数", "10001", false));
    // Choosing the same row again is not skipped: two selections, two rebuilds.
    EXPECT_EQ(host.bottoms.size(), 2);
    // A selection without an item is no selection.
    logic->requestWithSelectedStockItemDict({{"isUSAView", 0}});
    EXPECT_EQ(host.bottoms.size(), 2);
    // No selection yet: the tick does nothing.
    QZSatelliteFakeHost fresh;
    // This logic gets no sockets, so its tick has to end before it would need them. Its host is
    // declared first and outlives it.
    QZMarketSatelliteInfoLogic idle(&fresh, [] { return true; });
    idle.threeSecondRefresh();
    EXPECT_TRUE(fresh.charts.isEmpty());
}

} // namespace
