// The detail page's smaller entry points: the Esc-back entry when it goes,
// the compact watchlist's picks, the forced reload without change flags.

#include "quote/detail/QZStockDetailVC.h"

#include "tests/common/settings/QZSetterTestFixture.h"
#include "tests/quote/OrderBookTestSupport.h"

#include "common/QZMainWindowHook.h"
#include "quote/detail/QZStockFast.h"
#include "uikit/QZStackArea.h"

namespace detail_page_hooks_test {

using orderbooktest::kAlibaba;
using orderbooktest::kTencent;

class DetailPageHooksTest : public QZSetterFixture
{
protected:
    // The stack area is shared by the whole process, so its two lists are saved before the page
    // can change them and put back in TearDown().
    void SetUp() override
    {
        QZSetterFixture::SetUp();
        m_stack = QZStackArea::shareStackManager()->stackArray();
        m_preView = QZStackArea::shareStackManager()->preViewArrM();
        qz::QZStockDetailServices s;
        // With this right a Hong Kong stock gets the funds container, which the reload test looks
        // up as a part.
        s.model.canReadLv2 = [] { return true; };
        s.model.isGreyMarketStock = [](const QString &) { return false; };
        s.model.aSharePermission = [] { return false; };
        s.header.member = [] { return qz::QZStockInfoHeaderLogic::Member{"6", "0", "0", "0"}; };
        s.header.codeIsExist = [](const QString &) { return false; };
        s.header.queryGroupStocks = [] { return QVariantMap(); };
        s.reportLevel2In = [](const QString &) {};
        s.memberId = [] { return QStringLiteral("QZ80000001"); };
        s.selectInWatchlist = [this](const QZStockItem &stock) { watchlistSelections << stock.securityCode(); };
        page = std::make_unique<QZStockDetailVC>(kTencent, nullptr, s);
        page->view()->resize(1400, 900);
        page->lifetime().appear();
        page->refreshDataWithStock(kTencent);
        // Installed after the page has opened, so selected holds what a test does and nothing from
        // the setup. A null stock is recorded as an empty string.
        QZMainWindowHook::setCurrentSelectedStockItemHandlers(
            [] { return static_cast<const QZStockItem *>(nullptr); },
            [this](const QZStockItem *stock) { selected << (stock ? stock->securityCode() : QString()); });
    }
    void TearDown() override
    {
        // The page goes first, while the handlers it may call still exist. The handlers capture
        // this fixture and must be cleared before it is destroyed. The saved lists come back after
        // that, which overwrites whatever the page left there.
        page.reset();
        QZMainWindowHook::clearHandlers();
        QZStackArea::shareStackManager()->setStackArray(m_stack);
        QZStackArea::shareStackManager()->setPreViewArrM(m_preView);
        QZSetterFixture::TearDown();
    }

    std::unique_ptr<QZStockDetailVC> page;
    QStringList watchlistSelections;
    QStringList selected;
    // Copies of the shared lists as they stood before the test.
    QList<qz::QZStackEntry> m_stack;
    QList<QVariantMap> m_preView;
};

TEST_F(DetailPageHooksTest, GoingAwayLeavesAnEscBackEntryForTheStockModule)
{
    // Emptied so that the top entry found below can come from the page alone.
    QZStackArea::shareStackManager()->setStackArray({});
    page->lifetime().disappear();
    const std::optional<qz::QZStackEntry> top = QZStackArea::shareStackManager()->getTop();
    // Ends the test before an empty optional is dereferenced.
    ASSERT_TRUE(top.has_value());
    EXPECT_EQ(top->object.data(), page->view());
    EXPECT_EQ(top->firstLevelMenu, "1");
    EXPECT_EQ(top->secondLevelMenu, "-1");
    EXPECT_EQ(top->thirdLevelMenu, "-1");
    EXPECT_FALSE(page->isKLineDrawEditWindowVisible());
}

TEST_F(DetailPageHooksTest, AWatchlistPickShowsTheSecurityAndIsRememberedOnlyInTheStockModule)
{
    QZStackArea *stack = QZStackArea::shareStackManager();
    stack->pushPreView({{"module", "stock"}});
    // Taken as a baseline after the push, since the push itself may count as a write.
    const qint64 writes = stack->preViewWrites();
    page->fastOpHandle(kAlibaba);
    // Written once, the security and the tab together.
    EXPECT_EQ(stack->preViewWrites(), writes + 1);
    EXPECT_EQ(page->stockItem().securityCode(), "09988.HK");
    EXPECT_EQ(selected, QStringList{"09988.HK"});
    const QVariantMap state = stack->getPreViewInstance().value_or(QVariantMap());
    EXPECT_EQ(state.value("module"), "stock");
    EXPECT_EQ(state.value("bottomFastViewSelTab"), "0");
    // Compares the whole map, so an extra or missing key fails as well.
    EXPECT_EQ(state.value("optionalListSelModel").toMap(),
              (QVariantMap{{"code", "09988.HK"}, {"name", QStringLiteral("阿里巴巴-W")}, {"dataType", "10000"}}));

    stack->pushPreView({{"module", "market"}});
    page->fastOpHandle(kTencent);
    // With another module on top the page still takes the pick, but the view state must stay
    // exactly as it was pushed.
    EXPECT_EQ(stack->getPreViewInstance().value_or(QVariantMap()), (QVariantMap{{"module", "market"}}));

    page->selectFastOptionalList(kAlibaba);
    EXPECT_EQ(watchlistSelections, QStringList{"09988.HK"});
}

// A security taken any other way than a pick (a search, the ticker; a
// list's row writes its own view state after) is remembered with the
// information bar's tab by its position in that security's own strip:
// 投资笔记 is a stock's fifth tab and an index's third. The stock's
// position was once kept, and a restart opened the index on 新闻, as a
// position beyond its strip reads.
TEST_F(DetailPageHooksTest, ASecurityTakenIsRememberedWithItsTabsPositionInItsOwnStrip)
{
    QZStackArea *stack = QZStackArea::shareStackManager();
    stack->pushPreView({{"module", "stock"}});
    QZStockFast *bar = page->fastView();
    ASSERT_NE(bar, nullptr);
    // The position of tab type 4 in this stock's strip. As the fifth tab it is position 4, counted
    // from zero.
    const qsizetype notes = bar->types().indexOf(4);
    // Rejects -1, a type that is not in the strip, and also 0, which could not be told from the
    // first tab.
    ASSERT_GT(notes, 0);
    bar->tabViewDidSelectIndex(nullptr, notes);
    EXPECT_EQ(stack->getPreViewInstance().value_or(QVariantMap()).value("bottomFastViewSelTab"),
              QString::number(notes));

    page->refreshDataWithStock(QZStockItem::itemWithCode("HSI.HK", "恒生指数", "10001"));
    // The selected type survives the change of security; what differs is its place, now the third
    // tab and so position 2.
    ASSERT_EQ(bar->selectedType(), 4);
    const qsizetype there = bar->types().indexOf(4);
    ASSERT_GE(there, 0);
    // Guards the test itself: with equal positions a stale value would pass the check below.
    ASSERT_NE(there, notes);
    const QVariantMap state = stack->getPreViewInstance().value_or(QVariantMap());
    EXPECT_EQ(state.value("bottomFastViewSelTab"), QString::number(there));
    EXPECT_EQ(state.value("optionalListSelModel").toMap().value("code"), "HSI.HK");
}

TEST_F(DetailPageHooksTest, FetchBaseInfoReloadsWithoutRebuildingTheMarketPart)
{
    // The widget's address is kept to show that the container is the same one after the reload,
    // not a rebuilt one.
    QWidget *funds = page->part(qz::DetailPart::FundInflow);
    ASSERT_NE(funds, nullptr);
    // Opening the page has already reloaded the table, so the count is compared with this baseline
    // and not with zero.
    const int reloads = page->stockBaseInfo()->reloadCount();
    page->fetchBaseInfo();
    EXPECT_EQ(page->part(qz::DetailPart::FundInflow), funds);
    EXPECT_GT(page->stockBaseInfo()->reloadCount(), reloads);
}

} // namespace detail_page_hooks_test
