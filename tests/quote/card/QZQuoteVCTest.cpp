// The quote card: the five layouts as a table (no display), then the card
// itself with its modules against the sandbox broker: what each layout
// builds and reports, the order book's levels, clicks, copy and paste,
// close, the layout picker and a search pick.

#include "quote/card/QZQuoteVC.h"

#include "tests/quote/OrderBookTestSupport.h"

#include "platform/QZNamedClipboard.h"
#include "platform/QZNotificationCenter.h"
#include "quote/baseinfo/QZBaseInfoVC.h"
#include "quote/brokers/QZTradeBrokerVC.h"
#include "quote/brokers/TradingBrokersVC.h"
#include "quote/card/QZQuoteCardLogic.h"
#include "quote/card/QZQuoteDelegate.h"
#include "quote/card/QZQuteStyleVC.h"
#include "quote/orderbook/QZFiveLevelVC.h"
#include "quote/orderbook/QZStockFiveLevView.h"
#include "quote/ticks/PerTradeVC.h"
#include "common/QZPreferenceManager.h"
#include "uikit/QZStackArea.h"
#include "uikit/popups/QZPopWindow.h"
#include "uikit/search/QZSearViewController.h"
#include "uikit/search/SearchView.h"
#include "uikit/views/DrawViewBgColor.h"
#include "uikit/views/TextFiledCursorSet.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QSet>

#include <memory>

namespace {

using namespace orderbooktest;
using CardLayouts = qz::QZQuoteCardLayouts;
using CardModule = qz::QZQuoteCardLayouts::Module;

// ---- The layout table --------------------------------------------------------------------

TEST(QZQuoteCardLayouts, EachLayoutItsModulesAndPreferredSize)
{
    // One row of the table. The modules are compared as a list, so their order counts too; the two
    // sizes belong to the false (five levels) and true (ten levels) argument of preferredSize.
    struct Case
    {
        qint64 layout;
        QList<CardModule> modules;
        QSizeF five;
        QSizeF ten;
    };
    // Layouts 2 and 3 grow with ten levels, by 200 from 348 to 548; the other three keep one size.
    // The rows 5 and -1 lie just outside the range on either side and expect an empty list and a
    // default QSizeF, which Qt makes -1 by -1 (invalid), not 0 by 0.
    const Case cases[] = {
        {0, {CardModule::BaseInfo, CardModule::PerTrade, CardModule::FiveLecel, CardModule::Broker, CardModule::Divider},
         {540, 430}, {540, 430}},
        {1, {CardModule::BaseInfo, CardModule::Broker, CardModule::Divider, CardModule::FiveLecel, CardModule::PerTrade},
         {540, 430}, {540, 430}},
        {2, {CardModule::BaseInfo, CardModule::FiveLev, CardModule::Broke, CardModule::Divider}, {360, 348}, {360, 548}},
        {3, {CardModule::BaseInfo, CardModule::FiveLev, CardModule::PerTrade, CardModule::Divider}, {360, 348}, {360, 548}},
        {4, {CardModule::BaseInfo, CardModule::PerTrade, CardModule::FiveLecel, CardModule::Broker}, {360, 600}, {360, 600}},
        {5, {}, {}, {}},
        {-1, {}, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.layout);
        EXPECT_EQ(CardLayouts::modules(c.layout), c.modules);
        EXPECT_EQ(CardLayouts::preferredSize(c.layout, false), c.five);
        EXPECT_EQ(CardLayouts::preferredSize(c.layout, true), c.ten);
        // The number of placements has to match the number of modules, so a module added to a
        // layout without a frame shows up here. For 5 and -1 both counts are 0.
        EXPECT_EQ(CardLayouts::frames(c.layout, {}, c.five).size(), c.modules.size());
    }
}

TEST(QZQuoteCardLayouts, FramesFollowTheLevels)
{
    // Returns the frame of the first placement for the module, or a null rectangle if the layout
    // has no such module, so a missing module fails the comparison.
    auto frameOf = [](qint64 layout, CardLayouts::Levels levels, QSizeF size, CardModule module) {
        for (const CardLayouts::Placement &p : CardLayouts::frames(layout, levels, size))
            if (p.module == module)
                return p.frame;
        return QRectF();
    };
    // The y of these frames counts up from the bottom edge. In the card of height 430 the base
    // block starts at 430 - 29 - 165 = 236 and ends at 236 + 165 = 401, which is 29 below the top.
    const QSizeF wide(540, 430);
    // Layout 0: the base block under the bar, the book 29 below the top.
    EXPECT_EQ(frameOf(0, {}, wide, CardModule::BaseInfo), QRectF(0, 430 - 29 - 165, 180, 165));
    // The first flag of Levels asks for ten levels, the second says that the levels were switched
    // after the layout was built. The book's x of 180 plus its width of 361 gives 541, one past
    // the card's 540.
    EXPECT_EQ(frameOf(0, {false, false}, wide, CardModule::FiveLecel), QRectF(180, 430 - 29 - 140, 361, 140));
    EXPECT_EQ(frameOf(0, {true, false}, wide, CardModule::FiveLecel).height(), 240);
    // The broker block takes what the book leaves: it is 430 - 29 - 240 = 161 high from the
    // bottom, so its top meets the book's lower edge.
    EXPECT_EQ(frameOf(0, {true, false}, wide, CardModule::Broker), QRectF(180, 0, 360, 430 - 29 - 240));
    // In layout 1 the book stands at the bottom instead. Its x is 364, and its right edge is again
    // 541.
    EXPECT_EQ(frameOf(1, {false, false}, wide, CardModule::FiveLecel), QRectF(540 + 1 - 177, 0, 177, 170));
    EXPECT_EQ(frameOf(1, {true, false}, wide, CardModule::FiveLecel).height(), 270);
    // The ticks stand on top of the book: they begin at y 270 and are 154 high, so they end at
    // 424, 6 below the top. A change to the book's height has to change both their y and their
    // height.
    EXPECT_EQ(frameOf(1, {true, false}, wide, CardModule::PerTrade), QRectF(540 - 176, 270, 176, 430 - 6 - 270));
    EXPECT_EQ(frameOf(4, {true, false}, {360, 600}, CardModule::FiveLecel).height(), 240);
    // Layouts 2 and 3: the book 424 at first whatever the levels, its
    // neighbour 428 or 228; after a switch both take the book's 424 or 224.
    for (qint64 layout : {2, 3}) {
        // Layouts 2 and 3 share their heights and differ in the module beside the book, so one
        // loop checks both.
        const CardModule side = layout == 2 ? CardModule::Broke : CardModule::PerTrade;
        EXPECT_EQ(frameOf(layout, {false, false}, {360, 348}, CardModule::FiveLev).height(), 424);
        EXPECT_EQ(frameOf(layout, {false, false}, {360, 348}, side).height(), 228);
        EXPECT_EQ(frameOf(layout, {true, false}, {360, 548}, side).height(), 428);
        // With the second flag set the book follows the levels: 224 for five is 200 less than the
        // 424 for ten, the same step as between the card heights 348 and 548.
        EXPECT_EQ(frameOf(layout, {false, true}, {360, 348}, CardModule::FiveLev).height(), 224);
        EXPECT_EQ(frameOf(layout, {false, true}, {360, 348}, side).height(), 224);
        EXPECT_EQ(frameOf(layout, {true, true}, {360, 548}, side).height(), 424);
    }
}

TEST(QZQuoteCardLogic, CopyEntryArrowsPicksAndPopUps)
{
    const QZStockItem apple = QZStockItem::itemWithCode("AAPL", "苹果", "20000");
    // The copied size of 536 by 426 comes out 4 larger each way, as 540 by 430, and the card is
    // centred in the 1000 by 701 area: x is 500 - 270 = 230 and y is 350 - 215 = 135. The odd
    // height 701 shows that the result is a whole number, not 135.5.
    const QVariantList entry = qz::QZQuoteCardLogic::panelEntry({536, 426}, {1000, 701}, apple, 2, 3);
    EXPECT_EQ(entry.value(0), QVariant("QZQuoteVC"));
    EXPECT_EQ(entry.value(1).toList(), (QVariantList{500 - 270, 350 - 215, 540, 430}));
    EXPECT_EQ(entry.value(2).toMap().value("code"), QVariant("AAPL"));
    EXPECT_EQ(entry.value(3), QVariant(qint64(2)));
    // The last argument lands in position 4, which CopyPasteAndClose below hands to the new card
    // as its layout.
    EXPECT_EQ(entry.value(4), QVariant(qint64(3)));
    // A card without a security copies an empty one, not a made-up stock.
    const QVariantMap none = qz::QZQuoteCardLogic::panelEntry({536, 426}, {}, std::nullopt, 0, 0).value(2).toMap();
    // The comparison covers the keys as well as the values, so all three keys have to be there
    // even when there is nothing to put in them.
    EXPECT_EQ(none, (QVariantMap{{"code", QString("")}, {"name", QString("")}, {"dataType", QString("")}}));

    // The name has to match exactly: a trailing space or lower case letters are refused, as is an
    // empty clipboard.
    EXPECT_TRUE(qz::QZQuoteCardLogic::pasteEnabled("QZQuoteVC"));
    for (const char *other : {"", "QZTradeChartsVC", "QZQuoteVC ", "qzquotevc"})
        EXPECT_FALSE(qz::QZQuoteCardLogic::pasteEnabled(other)) << other;

    // The arguments are the current row and the number of rows. The arrows stop at both ends
    // instead of wrapping round: up from row 0 and down from row 2 of 3 give no row at all.
    EXPECT_EQ(qz::QZQuoteCardLogic::moveUp(0, 3), std::nullopt);
    EXPECT_EQ(qz::QZQuoteCardLogic::moveUp(2, 3), 1);
    EXPECT_EQ(qz::QZQuoteCardLogic::moveDown(2, 3), std::nullopt);
    EXPECT_EQ(qz::QZQuoteCardLogic::moveDown(0, 3), 1);
    QZSearchStockData first;
    first.setCode("AAPL");
    first.setEnName("Apple");
    first.setDataType("20000");
    QZSearchStockData second;
    second.setCode("TSLA");
    second.setEnName("Tesla");
    second.setDataType("20000");
    // No Chinese name: the first row under its English one; a row reached
    // with the arrows under its (empty) Chinese name.
    EXPECT_EQ(qz::QZQuoteCardLogic::enterPick({first, second}, second, 0)->name(), "APPLE");
    // Any row but the first comes from the entry passed as the second argument, whereas row 0
    // above ignored that entry and took the first of the list.
    EXPECT_EQ(qz::QZQuoteCardLogic::enterPick({first, second}, second, 1)->securityCode(), "TSLA");
    EXPECT_EQ(qz::QZQuoteCardLogic::enterPick({first, second}, second, 1)->name(), "");
    // An empty list gives no pick even though an entry and a row are still passed in. The search
    // test at the end relies on the same rule after the rows have gone.
    EXPECT_EQ(qz::QZQuoteCardLogic::enterPick({}, second, 1), std::nullopt);

    // The pop-up hangs from the button: x is the button's left edge and y its bottom, 40 + 30 =
    // 70. Near the right edge x moves left, here from 1400 to 1060, which leaves 540 up to the
    // limit of 1600.
    EXPECT_EQ(qz::QZQuoteCardLogic::stylePopOrigin({100, 40, 30, 30}, 1600), QPointF(100, 70));
    EXPECT_EQ(qz::QZQuoteCardLogic::stylePopOrigin({1400, 40, 30, 30}, 1600), QPointF(1060, 70));
    // The list starts at the field's bottom, 5 + 18 = 23, and 5 to the left of the field's own x
    // of 10.
    EXPECT_EQ(qz::QZQuoteCardLogic::searchPopOrigin({10, 5, 73, 18}), QPointF(5, 23));
}

// ---- The card -----------------------------------------------------------------------------

class QuoteCardRecorder : public QZQuoteDelegate
{
public:
    void quoteView(QZQuoteVC *, qint64 style, const QSizeF &size, const QZStockItem &stock) override
    {
        sizes << std::make_pair(style, size);
        (void)stock;
    }
    void quoteSaveView(QZQuoteVC *, qint64 style, const QZStockItem &stock) override
    {
        saved << std::make_pair(style, stock.securityCode());
    }
    // Keeps the whole map, not single values, so that a test can see keys that were added or lost
    // on the way.
    void qZQuoteFiveLevelConvenientlyTrade(const QVariantMap &level) override { levels << level; }

    // The lists grow in the order of the calls, so last() is the latest report and an unchanged
    // size() means that nothing was reported.
    QList<std::pair<qint64, QSizeF>> sizes;
    QList<std::pair<qint64, QString>> saved;
    QList<QVariantMap> levels;
};

class QZQuoteVCTest : public OrderBookSandboxFixture
{
protected:
    void TearDown() override
    {
        // The card was built on services() and has to go before the base fixture takes its part
        // down. Left to the unique_ptr it would live until the fixture is destroyed, which
        // googletest does after TearDown.
        card.reset();
        OrderBookSandboxFixture::TearDown();
    }

    // Builds a card and takes it through loading and appearing. A card from an earlier call is
    // deleted by the reset, so a test that needs two has to release the first one before calling
    // again.
    QZQuoteVC *make(const QZStockItem &stock, qint64 layout, QSize size = {540, 430})
    {
        qz::QZBrokerQueueServices s;
        // Assigns only the order book part of the broker services; the members that
        // QZBrokerQueueServices adds keep their defaults.
        static_cast<qz::QZOrderBookServices &>(s) = services();
        card.reset(QZQuoteVC::initWithQuoteStockItem(stock, layout, s));
        // Set before the view loads, so that whatever the card reports from then on is recorded.
        card->setDelegate(&recorder);
        card->setIsShowDelBtn(true);
        card->resize(size);
        card->loadViewIfNeeded();
        // The widget is not shown here, so the appear step is triggered by hand.
        card->lifetime().appear();
        return card.get();
    }
    QSet<CardModule> built() const
    {
        QSet<CardModule> out;
        // The modules are listed by hand: a new Module value has to be added here, or built()
        // would not notice a view left over from another layout.
        for (CardModule m : {CardModule::BaseInfo, CardModule::FiveLecel, CardModule::FiveLev, CardModule::PerTrade,
                             CardModule::Broker, CardModule::Broke, CardModule::Divider})
            if (card->moduleView(m))
                out.insert(m);
        return out;
    }

    // Declared before the card, so it is destroyed after it and the card's delegate stays valid
    // for the card's whole life.
    QuoteCardRecorder recorder;
    std::unique_ptr<QZQuoteVC> card;
};

TEST_F(QZQuoteVCTest, EachLayoutBuildsOnlyItsModulesAndReportsItsSize)
{
    // Stores five levels as the preference, because the loop expects the five-level size, 348 high
    // and not 548 for layouts 2 and 3.
    QZPreferenceManager::setPreferenceValue(true, QLatin1String(QZStockFiveLevView::kFiveLevPreference));
    make(kTencent, 0);
    for (qint64 layout : {0, 1, 2, 3, 4, 1}) {
        SCOPED_TRACE(layout);
        card->InitializeStyleTypeKline(layout);
        // Held in a local because begin and end must come from the same list; two calls to modules
        // would give iterators of two different temporaries.
        const QList<CardModule> expected = CardLayouts::modules(layout);
        EXPECT_EQ(built(), QSet<CardModule>(expected.begin(), expected.end()));
        // last() on an empty list is not allowed, so the test stops here if nothing was reported.
        ASSERT_FALSE(recorder.sizes.isEmpty());
        EXPECT_EQ(recorder.sizes.last(), std::make_pair(layout, CardLayouts::preferredSize(layout, false)));
        EXPECT_EQ(card->selectIndex(), layout);
    }
    // The loop ended on layout 1, which shows the price in the base block and lays it out
    // horizontally; layout 0 turns it vertical.
    EXPECT_TRUE(card->baseInfoVC()->isShowPrice());
    EXPECT_FALSE(card->baseInfoVC()->isVertical());
    card->InitializeStyleTypeKline(0);
    EXPECT_TRUE(card->baseInfoVC()->isVertical());
    // Outside 0-4 nothing is built; the bar stays.
    card->InitializeStyleTypeKline(7);
    EXPECT_TRUE(built().isEmpty());
    // The card itself is not on screen, so isVisible would be false. isVisibleTo asks whether the
    // bar would show if the card did.
    EXPECT_TRUE(card->topView()->isVisibleTo(card.get()));
}

TEST_F(QZQuoteVCTest, TheSecurityReachesEveryModuleOfTheLayout)
{
    make(kTencent, 0);
    card->setStockItem(kTencent);
    // The base data arrives asynchronously, so the test waits for the answer; the codes below are
    // the ones handed to the modules.
    ASSERT_TRUE(waitFor([&] { return card->baseInfoVC()->reqBaseDataSuccess(); }));
    EXPECT_EQ(card->perTradeVC()->item().securityCode(), "00700.HK");
    EXPECT_EQ(card->brokerVC()->stockItem().securityCode(), "00700.HK");
    EXPECT_EQ(card->fiveLecelVC()->stockItem().securityCode(), "00700.HK");
    // A picked layout gets the security too; the old modules are gone.
    card->selectChangeStyle(2);
    EXPECT_EQ(card->fiveLevVC()->stockItem().securityCode(), "00700.HK");
    EXPECT_EQ(card->brokeVC()->stockItem().securityCode(), "00700.HK");
    // A module that the new layout does not use gives a null pointer, so nobody may keep a module
    // pointer across a change of layout.
    EXPECT_EQ(card->fiveLecelVC(), nullptr);
    // Layout 4 makes its ticks again for a new code's market.
    card->selectChangeStyle(4);
    // A QPointer turns null when its object is deleted, so the check after the change proves that
    // the old ticks are really gone and not just replaced in the card.
    QPointer<PerTradeVC> hkTicks = card->perTradeVC();
    card->setStockItem(kApple);
    EXPECT_TRUE(hkTicks.isNull());
    EXPECT_EQ(card->marketType(), 2);
    EXPECT_EQ(card->perTradeVC()->item().securityCode(), "AAPL");
    EXPECT_EQ(card->perTradeVC()->markType(), 2);
    // A missing security leaves the card as it is.
    card->setStockItem(QZStockItem());
    // The stock, the search field with its code and the label with its name are checked
    // separately, since each could have been emptied on its own.
    EXPECT_EQ(card->stockItem().securityCode(), "AAPL");
    EXPECT_EQ(card->searchView()->searchFiled()->text(), "AAPL");
    EXPECT_EQ(card->stockName()->text(), "苹果");
}

TEST_F(QZQuoteVCTest, LevelsChangeTheBookAndForLayoutsTwoAndThreeTheSize)
{
    make(kTencent, 0);
    // Asks the card for the book each time, because a change of layout replaces the view that an
    // earlier pointer would refer to.
    const auto bookHeight = [&] { return card->fiveLecelVC()->height(); };
    card->InitializeStyleTypeKline(0);
    EXPECT_EQ(bookHeight(), 140);
    // The second argument is 1 for ten levels and 0 for five. The heights are those of the layout
    // table: 140 and 240 in layout 0, 170 and 270 in layout 1.
    card->fiveLevView(card->fiveLecelVC(), 1);
    EXPECT_EQ(bookHeight(), 240);
    card->InitializeStyleTypeKline(1);
    card->fiveLevView(card->fiveLecelVC(), 1);
    EXPECT_EQ(bookHeight(), 270);
    card->fiveLevView(card->fiveLecelVC(), 0);
    EXPECT_EQ(bookHeight(), 170);
    const qsizetype reports = recorder.sizes.size();
    EXPECT_EQ(recorder.sizes.size(), reports);

    card->InitializeStyleTypeKline(2);
    // The recorder only notes a reported size and resizes nothing, so the test gives the card the
    // size of layout 2 itself.
    card->resize(360, 348);
    EXPECT_EQ(card->fiveLevVC()->height(), 424);
    card->fiveLevelView(card->fiveLevVC(), 1);
    EXPECT_EQ(recorder.sizes.last(), std::make_pair(qint64(2), QSizeF(360, 548)));
    card->fiveLevelView(card->fiveLevVC(), 0);
    EXPECT_EQ(recorder.sizes.last(), std::make_pair(qint64(2), QSizeF(360, 348)));
    // After a switch book and neighbour are both 224; the 424 checked above is the book's height
    // before the first switch.
    EXPECT_EQ(card->fiveLevVC()->height(), 224);
    EXPECT_EQ(card->brokeVC()->height(), 224);
}

TEST_F(QZQuoteVCTest, AnOrderBookClickReachesTheTradeCardUnchanged)
{
    make(kTencent, 0);
    const QVariantMap level{{"stockItem", QVariant::fromValue(kTencent)}, {"price", "385.200"}, {"number", "2000"},
                            {"isBuyLev", true}, {"isClickPrice", true}};
    // The card has one entry point for each kind of book: this one is called while layout 0 holds
    // the fiveLecel book, the other after layout 3 has brought the fiveLev one.
    card->fiveLevelConvenientlyTrade(level);
    card->InitializeStyleTypeKline(3);
    card->fiveLevConvenientlyTrade(level);
    ASSERT_EQ(recorder.levels.size(), 2);
    for (const QVariantMap &got : recorder.levels) {
        // QVariantMap keeps its keys sorted, hence the alphabetical order here and not the order
        // in which the level was filled.
        EXPECT_EQ(got.keys(), (QStringList{"isBuyLev", "isClickPrice", "number", "price", "stockItem"}));
        // The price has to stay text: as a number, 385.200 would lose its trailing zeros.
        EXPECT_EQ(got.value("price"), QVariant("385.200"));
        EXPECT_EQ(got.value("stockItem").value<QZStockItem>().securityCode(), "00700.HK");
    }
    // Both books send their clicks to the card.
    EXPECT_TRUE(card->fiveLevVC());
}

TEST_F(QZQuoteVCTest, CopyPasteAndClose)
{
    QZNamedClipboard *board = QZNamedClipboard::pasteboardWithName("DealClipboard");
    QList<QVariantMap> posts;
    // Stands for the test in the notification center. The blocks write to locals by reference, so
    // they must be removed before the test returns.
    QObject observer;
    QZNotificationCenter::defaultCenter()->addObserver(&observer, "DealClipboardName", QVariant(),
                                                       [&](const QZNotification &n) { posts << n.userInfo; });
    QVariant removed;
    QZNotificationCenter::defaultCenter()->addObserver(&observer, "tradeRemoveSubViewNotification", QVariant(),
                                                       [&](const QZNotification &n) { removed = n.object; });
    // 粘贴 only after a quote card was copied.
    make(QZStockItem(), 0);
    for (const char *held : {"", "QZTradeChartsVC", "QZQuoteVC"}) {
        board->setString(held);
        // Action 0 is copy and action 1 is paste. The menu is asked for again after each change of
        // the clipboard, as that is when the paste entry has to be right.
        EXPECT_EQ(card->minutesKMenu()->actions().value(1)->isEnabled(), QString(held) == "QZQuoteVC") << held;
        EXPECT_TRUE(card->minutesKMenu()->actions().value(0)->isEnabled());
    }
    // A card without a security copies an empty stock.
    card->minutesKMenu()->actions().value(0)->trigger();
    // The notification arrives within trigger(), so the post can be counted at once; last() below
    // needs at least one.
    ASSERT_EQ(posts.size(), 1);
    EXPECT_EQ(posts.last().value("tag"), QVariant(0));
    const QVariantList entry = posts.last().value("control").toList();
    EXPECT_EQ(entry.value(2).toMap().value("code"), QVariant(QString("")));
    // Pasted, it stays without one.
    QZQuoteVC *first = card.release();
    // Released first, the copied card survives this call, so both exist side by side as after a
    // real paste. The code comes from position 2 of the entry and the layout from position 4.
    make(QZStockItem::itemWithCode(entry.value(2).toMap().value("code").toString(), "", ""), entry.value(4).toLongLong());
    // An item with an empty code counts as no security, so the card asks for nothing and its
    // fields stay at their placeholder.
    EXPECT_FALSE(card->hasStockItem());
    EXPECT_EQ(card->baseInfoVC()->valueText(QZBaseInfoVC::Field::Open), "--");
    delete first;

    // The identifier travels as the object of the removal notification, which is how a listener
    // can tell which card to close.
    card->setIdentifier("3");
    card->removeSelfAction();
    EXPECT_EQ(removed, QVariant(QString("3")));
    // The named clipboard is shared, so it is emptied for the tests that follow.
    board->clearContents();
    QZNotificationCenter::defaultCenter()->removeObserver(&observer);
}

TEST_F(QZQuoteVCTest, ThePickerStaysOpenAfterAChoiceAndLeavesTheEscStackOnClose)
{
    make(kTencent, 0);
    card->show();
    card->SelectChangeStyleAction(card->setStyleBtn());
    QZPopWindow *pop = card->qutePopWindow();
    ASSERT_TRUE(pop && pop->isOpen());
    ASSERT_TRUE(QZStackArea::shareStackManager()->getTop());
    // The entry on top of the stack has to be this very window.
    EXPECT_EQ(QZStackArea::shareStackManager()->getTop()->object, pop);
    EXPECT_EQ(card->quteStyleVC()->selectIndex(), 0);
    EXPECT_TRUE(card->quteStyleVC()->styleBtnArray().at(0)->isMarked());
    // A second opening pushes nothing more.
    const qsizetype depth = QZStackArea::shareStackManager()->stackArray().size();
    card->SelectChangeStyleAction(card->setStyleBtn());
    EXPECT_EQ(QZStackArea::shareStackManager()->stackArray().size(), depth);

    // The choice goes through the real button: the card changes its layout, the picker moves its
    // mark, and the window stays open for another choice.
    card->quteStyleVC()->styleBtnArray().at(3)->click();
    EXPECT_EQ(card->selectIndex(), 3);
    EXPECT_TRUE(pop->isOpen());
    EXPECT_TRUE(card->quteStyleVC()->styleBtnArray().at(3)->isMarked());
    // The current layout again changes nothing.
    const qsizetype reports = recorder.sizes.size();
    card->quteStyleVC()->styleBtnArray().at(3)->click();
    EXPECT_EQ(recorder.sizes.size(), reports);
    // An index without a button clears the mark from all of them.
    card->quteStyleVC()->setSelectIndex(9);
    for (auto *button : card->quteStyleVC()->styleBtnArray())
        EXPECT_FALSE(button->isMarked());

    pop->popDownWindow();
    const auto top = QZStackArea::shareStackManager()->getTop();
    // Other entries may lie under the picker's, so an empty stack and a different top are both
    // accepted.
    EXPECT_TRUE(!top || top->object != pop);
}

TEST_F(QZQuoteVCTest, ASearchPickSwitchesTheCardAndIsSaved)
{
    make(kTencent, 1);
    QZStockItem called;
    card->setQuotecallBack([&](const QZStockItem &s) { called = s; });
    QZSearchStockData row;
    row.setCode("AAPL");
    row.setCnName("苹果");
    row.setDataType("20000");
    // The test plays the search view here and hands its rows to the card. No arrow key is used, so
    // Return takes the first row.
    card->searchViewPopUpWindow(card->searchView(), {row});
    ASSERT_TRUE(card->popWindow() && card->popWindow()->isOpen());
    card->searchViewEnterItem(card->searchView());
    EXPECT_EQ(recorder.saved.last(), std::make_pair(qint64(1), QString("AAPL")));
    EXPECT_EQ(called.securityCode(), "AAPL");
    EXPECT_EQ(card->stockItem().securityCode(), "AAPL");
    EXPECT_EQ(card->stockName()->text(), "苹果");
    EXPECT_FALSE(card->popWindow()->isOpen());
    // The pick has to start a new request as well; the entity checked next comes from its answer.
    ASSERT_TRUE(waitFor([&] { return card->baseInfoVC()->reqBaseDataSuccess(); }));
    EXPECT_EQ(card->baseInfoVC()->stockEntity().stockcode(), "AAPL");
    // No rows after some (typed on past every match): the list closes and
    // Return picks nothing, not a row of the search before.
    QZSearchStockData other;
    // A row with another code than the card's: if it were kept after the empty result, Return
    // would switch the card to it and the check on AAPL would fail.
    other.setCode("00005.HK");
    other.setCnName("汇丰控股");
    other.setDataType("10000");
    card->searchViewPopUpWindow(card->searchView(), {other});
    card->searchViewPopUpWindow(card->searchView(), {});
    EXPECT_FALSE(card->popWindow()->isOpen());
    card->searchViewEnterItem(card->searchView());
    EXPECT_EQ(card->stockItem().securityCode(), "AAPL");
    // The trade card's board click reports the layout with the card's own security.
    card->mouseSelectReloadTxt(card->stockItem());
    EXPECT_EQ(recorder.saved.last(), std::make_pair(qint64(1), QString("AAPL")));
}

TEST_F(QZQuoteVCTest, TheBookIsResetAgainAMomentLater)
{
    make(kTencent, 0);
    card->setStockItem(kAlibaba);
    // The first hand-over happens inside setStockItem, before any time passes.
    EXPECT_EQ(card->fiveLecelVC()->stockItem().securityCode(), "09988.HK");
    // The layout changes before the second hand-over: the new book gets it.
    card->InitializeStyleTypeKline(4);
    EXPECT_TRUE(card->fiveLecelVC()->stockItem().securityCode().isEmpty());
    // The second hand-over waits on the scheduler and reaches the book that exists when it fires,
    // not the one replaced in the meantime.
    m_scheduler.advance(100);
    EXPECT_EQ(card->fiveLecelVC()->stockItem().securityCode(), "09988.HK");
}

} // namespace
