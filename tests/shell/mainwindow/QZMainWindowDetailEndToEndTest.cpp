// The detail page through the main window against the sandbox broker: a
// security opened as a market list opens it shows on the stock module's
// page with its live quote, its funds tab and news list filled, and a
// warrant's page carries its underlying's line, following its pushes.

#include "tests/quote/OrderBookTestSupport.h"

#include "charts/timeshare/QZTodayCapitalChartVC.h"
#include "common/QZMainWindowHook.h"
#include "protocol/Request.h"
#include "quote/detail/QZFiveDayInflowView.h"
#include "quote/detail/QZFundFlowVC.h"
#include "quote/detail/QZFundInflowVC.h"
#include "quote/detail/QZStockBaseInfoVC.h"
#include "quote/detail/QZStockDetailVC.h"
#include "quote/detail/QZStockInfoHeader.h"
#include "quote/detail/QZStockRelatedStockVC.h"
#include "quote/detail/StockNewsView.h"
#include "session/member/QZMemberProviders.h"
#include "shell/mainwindow/QZMainWindowCtr.h"
#include "shell/mainwindow/QZMainWindowModules.h"
#include "uikit/QZStackArea.h"

#include <QLabel>

namespace main_window_detail_e2e_test {

using orderbooktest::kTencent;

const QZStockItem kDetailWarrant = QZStockItem::itemWithCode("18888.HK", QStringLiteral("腾讯沙盒购A"), "10003");

class MainWindowDetailEndToEndTest : public orderbooktest::OrderBookSandboxFixture
{
protected:
    void SetUp() override
    {
        OrderBookSandboxFixture::SetUp();
        quotes.manager()->setInited(qz::Request::Connection::Platform, true);
        quotes.manager()->setHqPushInited(true);
        m_stack = QZStackArea::shareStackManager()->stackArray();
        qz::QZMainWindowModules modules;
        modules.makeStockDetailVC = [this](const QZStockItem &stock) {
            qz::QZStockDetailServices s;
            s.model.canReadLv2 = [this] { return m_level2; };
            s.model.isGreyMarketStock = [](const QString &) { return false; };
            s.model.aSharePermission = [] { return false; };
            s.fields.sockets = quotes.manager();
            s.fields.subscriptions = subscriptions.get();
            s.fields.pushFrequencyNum = [] { return 0.0; };
            s.header.member = [] { return qz::QZStockInfoHeaderLogic::Member{"6", "0", "0", "0"}; };
            s.header.codeIsExist = [](const QString &) { return false; };
            s.header.queryGroupStocks = [] { return QVariantMap(); };
            s.header.related.subscriptions = subscriptions.get();
            s.header.related.canReadLv2 = [] { return true; };
            s.header.related.pushFrequencyNum = [] { return 0.0; };
            s.orderBook = services();
            s.reportLevel2In = [](const QString &) {};
            s.memberId = [] { return QStringLiteral("QZ80000001"); };
            return std::make_unique<QZStockDetailVC>(stock, nullptr, s);
        };
        ctr = std::make_unique<QZMainWindowCtr>(modules, quotes.manager());
        ctr->setUpMainWindow();

    }
    void TearDown() override
    {
        ctr.reset();
        QZMainWindowHook::clearHandlers();
        QZStackArea::shareStackManager()->setStackArray(m_stack);
        OrderBookSandboxFixture::TearDown();
        // The base leaves its test member installed; the shell's tests after
        // this one run with the member's own providers.
        qz::MemberProviders::install();
    }

    QZStockInfoHeader *header() const { return ctr->stockDetailVc() ? ctr->stockDetailVc()->headerInfo() : nullptr; }

    // The sandbox's price of the security, as the quote shows it.
    QString marketPrice(const QString &code) const
    {
        const SandboxSecurity *security = sandbox.broker.market().security(code);
        return SandboxMarket::priceText(sandbox.broker.market().quote(code)->last, security->decimals);
    }

    bool serverHolds(const QString &topic, const QString &code) const
    {
        for (const SandboxSubscription &held : sandbox.broker.subscriptions(SandboxChannel::QuotePush))
            if (held.topic == topic && held.securityCode == code)
                return true;
        return false;
    }

    // The market part of the right column, by the children's names.
    QStringList marketPart() const
    {
        QStringList out;
        for (qz::DetailPart p : {qz::DetailPart::FundInflow, qz::DetailPart::BmpSwitch, qz::DetailPart::FiveLev,
                                 qz::DetailPart::EachTrade, qz::DetailPart::IndexZdDis, qz::DetailPart::IndexStockList})
            if (QWidget *w = ctr->stockDetailVc()->part(p))
                out << w->objectName();
        return out;
    }

    std::unique_ptr<QZMainWindowCtr> ctr;
    QList<qz::QZStackEntry> m_stack;
    bool m_level2 = true;
};

struct DetailEndToEndCase
{
    const char *code;
    const char *name;
    const char *dataType;
    bool level2;
    QStringList part;
};

// Each security opened from the main window as a market list opens a row:
// its right column by the member's Level-2 right, with live header values.
TEST_F(MainWindowDetailEndToEndTest, EachKindOfSecurityOpensWithItsRightColumnAndLiveHeader)
{
    const QList<DetailEndToEndCase> cases{
        {"00700.HK", "腾讯控股", "10000", true, {"fundInflowVC"}},
        {"00700.HK", "腾讯控股", "10000", false, {"bmpSwithVc"}},
        {"AAPL", "苹果", "20000", true, {"fundInflowVC"}},
        {"HSI.HK", "恒生指数", "10001", true, {"indexZdDis", "indexStockList"}},
    };
    for (const DetailEndToEndCase &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 level2=%2").arg(QLatin1String(c.code)).arg(c.level2).toStdString());
        m_level2 = c.level2;
        // A fresh page each time: leave the module, then open the row.
        ctr->swithToModule(QZMainWindowCtr::kMarketModule, std::nullopt);
        const QZStockItem stock =
            QZStockItem::itemWithCode(QLatin1String(c.code), QString::fromUtf8(c.name), QLatin1String(c.dataType));
        QZMainWindowHook::swithToModuleWithStock(QZMainWindowHook::kStockTab, &stock);
        ASSERT_EQ(ctr->currentTabType(), QZMainWindowCtr::kStockModule);
        ASSERT_NE(ctr->stockDetailVc(), nullptr);
        EXPECT_EQ(ctr->stockDetailVc()->stockItem().securityCode(), QLatin1String(c.code));
        ASSERT_TRUE(waitFor([&] {
            return header() && header()->lblCodeName()->text().contains(QString::fromUtf8(c.name)) &&
                   header()->stockEntity().price == marketPrice(QLatin1String(c.code));
        }));
        EXPECT_EQ(marketPart(), c.part);
    }
}

TEST_F(MainWindowDetailEndToEndTest, AnOpenedStockShowsLiveOnTheDetailPageAndAWarrantCarriesItsUnderlying)
{
    // As a market list opens a row.
    QZMainWindowHook::swithToModuleWithStock(QZMainWindowHook::kStockTab, &kTencent);
    EXPECT_EQ(ctr->currentTabType(), QZMainWindowCtr::kStockModule);
    ASSERT_NE(ctr->stockDetailVc(), nullptr);
    EXPECT_EQ(ctr->stockDetailVc()->stockItem().securityCode(), "00700.HK");
    ASSERT_TRUE(waitFor([&] {
        return header() && header()->lblCodeName()->text().contains(QStringLiteral("腾讯控股"))
               && header()->stockEntity().price == marketPrice("00700.HK");
    }));

    // The market moves: the push reaches the page.
    ASSERT_TRUE(waitFor([&] { return serverHolds("11", "00700.HK"); }));
    const QString opened = header()->stockEntity().price;
    for (int round = 0; round < 20 && marketPrice("00700.HK") == opened; ++round) {
        m_scheduler.advance(1000);
        sandbox.broker.pushNow();
    }
    ASSERT_NE(marketPrice("00700.HK"), opened);
    ASSERT_TRUE(waitFor([&] {
        m_scheduler.advance(100);
        return header()->stockEntity().price == marketPrice("00700.HK");
    }));

    // The funds tab holds the fund flow panel with the day's split and five days.
    auto *funds = qobject_cast<QZFundInflowVC *>(ctr->stockDetailVc()->part(qz::DetailPart::FundInflow));
    ASSERT_NE(funds, nullptr);
    funds->tabViewDidSelectIndex(funds->tabMenu(), 1);
    auto *fundFlow = qobject_cast<QZFundFlowVC *>(funds->child(qz::FundInflowChild::FundFlow));
    ASSERT_NE(fundFlow, nullptr);
    ASSERT_TRUE(waitFor([&] { return fundFlow->fivInflowView()->vals().size() == 5 && fundFlow->circle()->drawCount() > 0; }));
    EXPECT_EQ(fundFlow->stockItem().securityCode(), "00700.HK");
    // ... and the day's capital flow, asked once the tab shows.
    auto *capital = fundFlow->findChild<QZTodayCapitalChartVC *>(QStringLiteral("capitalChartVc"));
    ASSERT_NE(capital, nullptr);
    ASSERT_TRUE(waitFor([&] { return capital->chartEntity() && capital->chartEntity()->recordCount() > 0; }));
    EXPECT_EQ(capital->chartEntity()->stockcode(), QStringLiteral("00700.HK"));
    {
        // Another stock whose fund answers do not come: the panel shows
        // nothing of 00700's split or inflows under it.
        SandboxFaults lost;
        lost.silentRequest = HqPublicQueryMultiFundFlowRequestMsgType;
        lost.heldRequest = HqPublicFundDistributionRequestMsgType;
        lost.holdMs = 3600 * 1000;
        sandbox.broker.setFaults(SandboxChannel::Quote, lost);
        fundFlow->refreshFundFlowData(QZStockItem::itemWithCode("00005.HK", "汇丰控股", "10000"));
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        EXPECT_TRUE(fundFlow->fivInflowView()->vals().isEmpty());
        EXPECT_EQ(fundFlow->percentArray(), QStringList(4, QStringLiteral("0.00")));
        EXPECT_EQ(fundFlow->circle()->fundFlowTxt(), QStringLiteral("资金净流入\n0.00万"));
        sandbox.broker.setFaults(SandboxChannel::Quote, SandboxFaults());
        fundFlow->refreshFundFlowData(QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000"));
        ASSERT_TRUE(waitFor([&] { return fundFlow->fivInflowView()->vals().size() == 5; }));
    }

    // The information bar's news tab lists the stock's news.
    auto *news = qobject_cast<StockNewsView *>(ctr->stockDetailVc()->fastView()->contentViewWithTapType(0));
    ASSERT_NE(news, nullptr);
    ASSERT_TRUE(waitFor([&] { return !news->paging().items().isEmpty(); }));
    EXPECT_TRUE(news->paging().items().first().title.startsWith(QStringLiteral("腾讯控股")));

    // A warrant: its page has the underlying's line with the live quote.
    QZMainWindowHook::swithToModuleWithStock(QZMainWindowHook::kStockTab, &kDetailWarrant);
    EXPECT_EQ(ctr->stockDetailVc()->stockItem().securityCode(), "18888.HK");
    ASSERT_TRUE(waitFor([&] { return header()->relatedStockVc() && header()->relatedStockVc()->isVisibleTo(header()); }));
    QZStockRelatedStockVC *line = header()->relatedStockVc();
    ASSERT_TRUE(waitFor([&] { return line->stockEntity().price == marketPrice("00700.HK"); }));
    EXPECT_EQ(line->stockNameLabel()->text(), QStringLiteral("00700 腾讯控股"));
    EXPECT_TRUE(line->highAndLimitedLabel()->text().startsWith(marketPrice("00700.HK")));
    EXPECT_TRUE(waitFor([&] { return serverHolds("11", "18888.HK") && serverHolds("11", "00700.HK"); }));
    {
        // Another warrant whose snapshot does not come: its underlying is not
        // known, so 18888's line (00700's quote) does not stand under it.
        SandboxFaults lost;
        lost.silentRequest = HqBasicDataQueryBasicRequestMsgType;
        sandbox.broker.setFaults(SandboxChannel::Quote, lost);
        const QZStockItem bull =
            QZStockItem::itemWithCode("55555.HK", QStringLiteral("腾讯沙盒牛B"), "10004");
        QZMainWindowHook::swithToModuleWithStock(QZMainWindowHook::kStockTab, &bull);
        EXPECT_EQ(ctr->stockDetailVc()->stockItem().securityCode(), "55555.HK");
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        EXPECT_EQ(header()->stockEntity().stockcode(), QStringLiteral("55555.HK"));
        EXPECT_TRUE(header()->stockEntity().code.isEmpty());
        EXPECT_FALSE(line->isVisibleTo(header())) << "00700's line under 55555";
        sandbox.broker.setFaults(SandboxChannel::Quote, SandboxFaults());
        QZMainWindowHook::swithToModuleWithStock(QZMainWindowHook::kStockTab, &kDetailWarrant);
        ASSERT_TRUE(waitFor([&] {
            return line->isVisibleTo(header()) &&
                   line->stockEntity().price == marketPrice("00700.HK");
        }));
    }
    // Leaving the stock module stops the underlying's pushes with the page's.
    ctr->swithToModule(QZMainWindowCtr::kMarketModule, std::nullopt);
    EXPECT_TRUE(line->orderedItem().securityCode().isEmpty());
}

} // namespace main_window_detail_e2e_test
