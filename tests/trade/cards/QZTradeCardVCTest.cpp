#include "tests/trade/cards/QZTradeCardVCTest.h"
#include "tests/support/QZBarSlot.h"
#include "tests/support/QZTradeWatchlistSupport.h"

#include "common/QZSkinThemeManager.h"
#include "platform/QZNotificationCenter.h"
#include "platform/QZVirtualTime.h"
#include "quote/card/QZQuoteVC.h"
#include "session/member/UserModel.h"
#include "trade/cards/QZTradeCardPanel.h"
#include "trade/cards/QZTradeCardPlaceholder.h"
#include "trade/cards/QZTradePanelKinds.h"
#include "trade/funds/QZAccountInfoVC.h"
#include "trade/orders/QZOrderListVC.h"
#include "trade/orders/QZOrderListView.h"
#include "trade/positions/QZAccountsListView.h"
#include "uikit/grid/QZGridColumn.h"
#include "uikit/grid/QZTableGrid.h"
#include "uikit/views/QZFlippedView.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTest>

#include <algorithm>

using CardVCKinds = QZTradePanelKinds;

namespace {

// A card of the kind, shown, over an in-memory store.
class TradeCardFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_member = UserModel::currentUser();
        m_savedLv2 = m_member->canReadLv2();
        m_savedHk = m_member->hkMarginStatus();
        m_savedUs = m_member->usMarginStatus();
        m_savedUnlocked = m_member->hasLoginStockAccount();
        m_member->setHkMarginStatus("0");
        m_member->setUsMarginStatus("0");
    }
    void TearDown() override
    {
        m_cards.clear();
        m_member->setCanReadLv2(m_savedLv2);
        m_member->setHkMarginStatus(m_savedHk);
        m_member->setUsMarginStatus(m_savedUs);
        m_member->setHasLoginStockAccount(m_savedUnlocked);
    }

    template <class Card, class... Args>
    Card *makeCard(Args &&...args)
    {
        auto card = std::make_unique<Card>(std::forward<Args>(args)..., nullptr, m_memory.store());
        Card *raw = card.get();
        raw->resize(1200, 900);
        raw->show();
        raw->lifetime().appear();
        m_cards.push_back(std::move(card));
        return raw;
    }

    qz::test::CardStoreMemory m_memory;
    UserModel *m_member = nullptr;
    std::vector<std::unique_ptr<QZTradeCardVC>> m_cards;
    bool m_savedLv2 = false, m_savedUnlocked = false;
    QString m_savedHk, m_savedUs;
};

template <class Panel = qz::TradeCardPlaceholder>
Panel *cardPanelAt(const QZTradeCardVC *card, qsizetype i)
{
    QZTradeCardPanel *panel = card->subViewArray().value(i);
    return panel ? qobject_cast<Panel *>(panel->panelView()) : nullptr;
}

QStringList cardIdentifiers(const QZTradeCardVC *card)
{
    QStringList out;
    for (QZDragView *f : card->dragViewArray())
        out.append(f->identifier());
    return out;
}

TEST_F(TradeCardFixture, AnEmptyEntryShowsOnlyTheBackgroundImage)
{
    *m_memory.value = QVariantList{qz::test::cardTestEntry({})};
    QZHkTradeVC *card = makeCard<QZHkTradeVC>();
    EXPECT_TRUE(card->dragViewArray().isEmpty());
    ASSERT_TRUE(card->backgroundImage());
    EXPECT_EQ(card->backgroundImage()->size(), QSize(150, 150));
    EXPECT_EQ(card->backgroundImage()->geometry().center(), card->bgView()->rect().center());
    // Made once the canvas shows, so it shows only when told to; it once stayed
    // hidden until a skin change built the card again.
    EXPECT_TRUE(card->backgroundImage()->isVisible());

    // A card whose position has no entry builds nothing and never fails.
    QZAddTradeCardVC *custom = makeCard<QZAddTradeCardVC>(5);
    EXPECT_TRUE(custom->dragViewArray().isEmpty());
    custom->createDesignationModuleView(2);
    EXPECT_EQ(custom->dragViewArray().size(), 1);
    EXPECT_EQ(m_memory.value->toList().size(), 1);
}

TEST_F(TradeCardFixture, StoredPanelsAreBuiltWithTheirKindsSizes)
{
    m_member->setUsMarginStatus("1");
    *m_memory.value = QVariantList{qz::test::cardTestEntry(
        {qz::test::cardTestPanel(CardVCKinds::kTicket, {10, 10, 250, 250}, 0, 1),
         qz::test::cardTestPanel(CardVCKinds::kTicket, {500, 10, 250, 250}, 0, 0),
         qz::test::cardTestPanel(CardVCKinds::kFunds, {10.7, 400.2, 480, 90}),
         qz::test::cardTestPanel("NoSuchPanel", {700, 400, 100, 100})},
        2)};
    QZHkTradeVC *card = makeCard<QZHkTradeVC>();
    const auto &frames = card->dragViewArray();
    ASSERT_EQ(frames.size(), 4);
    EXPECT_EQ(frames[0]->frameRect(), QRectF(10, 10, 400, 310));
    EXPECT_EQ(frames[1]->frameRect(), QRectF(500, 10, 180, 275));
    EXPECT_EQ(frames[2]->frameRect(), QRectF(10, 400, 480, 140));
    EXPECT_EQ(card->subViewArray()[3], nullptr); // an empty frame
    EXPECT_EQ(cardIdentifiers(card), (QStringList{"0", "1", "2", "3"}));
    // The stored selection is highlighted and the ticket cannot be resized.
    EXPECT_TRUE(card->hasSelect());
    EXPECT_FALSE(frames[0]->allowZoom());
    EXPECT_EQ(frames[0]->minSize(), QSizeF(180, 275));
    // The panel lies 2 pt inside its frame and fits it: the funds scroll inside.
    const QWidget *fundsView = card->subViewArray()[2]->panelView();
    EXPECT_EQ(fundsView->geometry().topLeft(), QPoint(2, 2));
    EXPECT_EQ(fundsView->height(), 136);
    EXPECT_EQ(fundsView->width(), 476);
    auto *funds = cardPanelAt<QZAccountInfoVC>(card, 2);
    ASSERT_TRUE(funds);
    EXPECT_TRUE(funds->isShowDelBtn());
}

TEST_F(TradeCardFixture, ClosingTheSecondOfThreeRenumbersAndAHiddenCardTakesNothing)
{
    *m_memory.value = QVariantList{qz::test::cardTestEntry({qz::test::cardTestPanel(CardVCKinds::kQuote, {0, 0, 360, 275}),
                                                  qz::test::cardTestPanel(CardVCKinds::kChart, {400, 0, 540, 430}),
                                                  qz::test::cardTestPanel(CardVCKinds::kQuote, {0, 500, 360, 275})},
                                                 2)};
    QZHkTradeVC *card = makeCard<QZHkTradeVC>();
    QZQuoteVC *placeholder = cardPanelAt<QZQuoteVC>(card, 2);
    ASSERT_TRUE(placeholder);
    QZNotificationCenter::defaultCenter()->post("tradeRemoveSubViewNotification", QString("1"));
    EXPECT_EQ(cardIdentifiers(card), (QStringList{"0", "1"}));
    EXPECT_EQ(cardPanelAt<QZQuoteVC>(card, 1), placeholder);
    EXPECT_EQ(placeholder->identifier(), "1");
    EXPECT_EQ(m_memory.control(0).size(), 2);
    EXPECT_EQ(m_memory.selectIndex(0), 1);

    // Off screen the card hears no close request, Level-2 change or deal.
    card->lifetime().disappear();
    QZNotificationCenter::defaultCenter()->post("tradeRemoveSubViewNotification", QString("0"));
    EXPECT_EQ(card->dragViewArray().size(), 2);
    const int calls = placeholder->quoteRefreshes();
    QZNotificationCenter::defaultCenter()->post("ClinchaDealNotification");
    EXPECT_EQ(placeholder->quoteRefreshes(), calls);
    card->lifetime().appear();
    QZNotificationCenter::defaultCenter()->post("ClinchaDealNotification");
    EXPECT_EQ(placeholder->quoteRefreshes(), calls + 1);
    // A close request that names no panel of the card is ignored.
    QZNotificationCenter::defaultCenter()->post("tradeRemoveSubViewNotification", QString("x"));
    QZNotificationCenter::defaultCenter()->post("tradeRemoveSubViewNotification", QString("7"));
    EXPECT_EQ(card->dragViewArray().size(), 2);
}

TEST_F(TradeCardFixture, AFrameDraggedByItsTopStripSnapsToItsNeighbourAndIsSaved)
{
    *m_memory.value = QVariantList{qz::test::cardTestEntry({qz::test::cardTestPanel(CardVCKinds::kChart, {100, 100, 360, 275}),
                                                  qz::test::cardTestPanel(CardVCKinds::kChart, {480, 100, 360, 275})})};
    QZHkTradeVC *card = makeCard<QZHkTradeVC>();
    card->setIsHasAdsorb(true);
    QZDragView *moving = card->dragViewArray()[1];
    // 10 pt left lands on the neighbour's right edge (460); a 1-pt step stays.
    qz::test::cardDrag(moving, {{500, 110}, {490, 110}, {489, 110}});
    EXPECT_EQ(moving->frameRect().topLeft(), QPointF(460, 100));
    const QVariantList saved = m_memory.control(0).value(1).toList().value(1).toList();
    EXPECT_EQ(saved, (QVariantList{460.0, 100.0, 360.0, 275.0}));
    EXPECT_EQ(m_memory.selectIndex(0), 1);

    // A press inside the panel below the strip only selects.
    QZDragView *other = card->dragViewArray()[0];
    qz::test::cardDrag(other, {{200, 300}, {250, 350}});
    EXPECT_EQ(other->frameRect().topLeft(), QPointF(100, 100));
    EXPECT_EQ(card->dragViewArray().last(), other);
}

TEST_F(TradeCardFixture, ResizingByAnEdgeKeepsThePanelInsideWithinTheLimits)
{
    *m_memory.value = QVariantList{qz::test::cardTestEntry({qz::test::cardTestPanel(CardVCKinds::kChart, {100, 100, 400, 300})})};
    QZHkTradeVC *card = makeCard<QZHkTradeVC>();
    QZDragView *frame = card->dragViewArray()[0];
    // The right edge, 1 pt in, dragged 100 pt right.
    qz::test::cardDrag(frame, {{499, 250}, {599, 250}});
    EXPECT_EQ(frame->frameRect(), QRectF(100, 100, 499, 300));
    EXPECT_EQ(card->subViewArray()[0]->panelView()->geometry(), QRect(2, 2, 495, 296));
    // Past the 720-pt maximum nothing changes.
    // The press itself is the first step (598 - 100).
    qz::test::cardDrag(frame, {{598, 250}, {900, 250}});
    EXPECT_EQ(frame->frameRect().width(), 498);
}

TEST_F(TradeCardFixture, ModulesArePlacedInTheMiddleOfTheReferenceArea)
{
    *m_memory.value = QVariantList{qz::test::cardTestEntry({}), qz::test::cardTestEntry({}), qz::test::cardTestEntry({})};
    QZHkTradeVC *hk = makeCard<QZHkTradeVC>();
    hk->bgView()->resize(1000, 800);
    hk->createDesignationModuleView(0);
    hk->createDesignationModuleView(4);
    EXPECT_EQ(hk->dragViewArray()[0]->frameRect(), QRectF(390, 95, 220, 704));
    EXPECT_EQ(hk->dragViewArray()[1]->frameRect(), QRectF(110, 355, 480, 90));
    EXPECT_EQ(m_memory.control(0).size(), 2);
    EXPECT_EQ(m_memory.selectIndex(0), 1);
    hk->createDesignationModuleView(11);
    EXPECT_EQ(hk->dragViewArray().size(), 2);

    // Module 6 is a Hong Kong and 10 a US orders panel in every card.
    QZUsTradeVC *us = makeCard<QZUsTradeVC>();
    QZAddTradeCardVC *custom = makeCard<QZAddTradeCardVC>(2);
    for (QZTradeCardVC *card : {static_cast<QZTradeCardVC *>(hk), static_cast<QZTradeCardVC *>(us),
                                static_cast<QZTradeCardVC *>(custom)}) {
        card->createDesignationModuleView(6);
        card->createDesignationModuleView(10);
        const qsizetype n = card->subViewArray().size();
        auto *hkOrders = cardPanelAt<QZOrderListVC>(card, n - 2);
        auto *usOrders = cardPanelAt<QZOrderListVC>(card, n - 1);
        ASSERT_TRUE(hkOrders && usOrders);
        EXPECT_EQ(hkOrders->markType(), 0);
        EXPECT_EQ(usOrders->markType(), 2);
    }
    // The custom card centres on its own view.
    EXPECT_EQ(custom->dragViewArray().last()->frameRect().topLeft(),
              QPointF(custom->width() / 2.0 - 390, custom->height() / 2.0 - 150));
}

// A card larger than its window scrolls both ways: its bars wear the skin,
// dark in the dark one, as the rest of the page does.
TEST_F(TradeCardFixture, TheCardsScrollBarsWearTheSkin)
{
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    const auto restore = qScopeGuard([skin] { skin->switchThemeStyleByID(0); });
    const struct
    {
        qint64 skinID;
        bool dark;
    } skins[] = {{0, false}, {1, true}};
    for (const auto &c : skins) {
        SCOPED_TRACE(c.skinID);
        skin->switchThemeStyleByID(c.skinID);
        QZHkTradeVC *card = makeCard<QZHkTradeVC>();
        card->resize(400, 300);
        card->bgView()->resize(1000, 1000);
        QCoreApplication::sendPostedEvents();
        for (QScrollBar *bar : {card->bgScrollView()->horizontalScrollBar(),
                                card->bgScrollView()->verticalScrollBar()}) {
            ASSERT_TRUE(bar->isVisible());
            const QColor slot = qzBarSlotColour(bar);
            EXPECT_EQ(slot.lightness() < 128, c.dark)
                << bar->orientation() << " " << slot.name().toStdString();
        }
    }
}

TEST_F(TradeCardFixture, ALevel2ChangeScrollsTheHongKongCardOnlyWithoutTheRight)
{
    QZVirtualTimeScope time;
    *m_memory.value = QVariantList{qz::test::cardTestEntry({}), qz::test::cardTestEntry({})};
    QZHkTradeVC *hk = makeCard<QZHkTradeVC>();
    QZUsTradeVC *us = makeCard<QZUsTradeVC>();
    for (QZTradeCardVC *c : {static_cast<QZTradeCardVC *>(hk), static_cast<QZTradeCardVC *>(us)}) {
        c->resize(300, 200);
        c->bgView()->resize(1000, 1000);
        QCoreApplication::sendPostedEvents();
        c->bgScrollView()->verticalScrollBar()->setValue(300);
        ASSERT_EQ(c->bgScrollView()->verticalScrollBar()->value(), 300);
    }
    m_member->setCanReadLv2(true);
    QZNotificationCenter::defaultCenter()->post("KQZNotificaitonLev2Switch");
    time.advance(9);
    EXPECT_EQ(us->bgScrollView()->verticalScrollBar()->value(), 300);
    time.advance(1);
    EXPECT_EQ(hk->bgScrollView()->verticalScrollBar()->value(), 300);
    EXPECT_EQ(us->bgScrollView()->verticalScrollBar()->value(), 0);
    m_member->setCanReadLv2(false);
    // Off screen the US card hears nothing.
    us->bgScrollView()->verticalScrollBar()->setValue(300);
    us->lifetime().disappear();
    QZNotificationCenter::defaultCenter()->post("KQZNotificaitonLev2Switch");
    time.advance(10);
    EXPECT_EQ(hk->bgScrollView()->verticalScrollBar()->value(), 0);
    EXPECT_EQ(us->bgScrollView()->verticalScrollBar()->value(), 300);
}

TEST_F(TradeCardFixture, RenumberedCustomCardFramesSnapAgainstTheirOwnCardsPanels)
{
    const QVariantMap third = qz::test::cardTestEntry({qz::test::cardTestPanel(CardVCKinds::kChart, {600, 600, 360, 275})});
    const QVariantMap fourth = qz::test::cardTestEntry({qz::test::cardTestPanel(CardVCKinds::kChart, {100, 100, 360, 275}),
                                              qz::test::cardTestPanel(CardVCKinds::kChart, {480, 100, 360, 275})});
    *m_memory.value = QVariantList{qz::test::cardTestEntry({}), qz::test::cardTestEntry({}), third, fourth};
    QZAddTradeCardVC *card = makeCard<QZAddTradeCardVC>(3);
    card->setIsHasAdsorb(true);
    // The page closes card 2: the entry of card 3 moves down and so does it.
    m_memory.store().removeCard(2);
    card->setIdentifTag(2);
    QZDragView *moving = card->dragViewArray()[1];
    qz::test::cardDrag(moving, {{500, 110}, {490, 110}, {489, 110}});
    EXPECT_EQ(moving->frameRect().topLeft(), QPointF(460, 100));
    EXPECT_EQ(m_memory.control(2).value(1).toList().value(1).toList().value(0), QVariant(460.0));
}

TEST_F(TradeCardFixture, TheRefreshPassFollowsTheReloadTableAndStepsTheCounter)
{
    // The watchlist, funds and orders panels are real ones; their calls are
    // QZTradeCardLogic.ReloadTablePerKindAndCard's, which the panel adapter
    // makes when the panel has them. The quote card counts its refreshes.
    *m_memory.value = QVariantList{qz::test::cardTestEntry({qz::test::cardTestPanel(CardVCKinds::kWatchlist, {0, 0, 225, 400}),
                                                  qz::test::cardTestPanel(CardVCKinds::kQuote, {400, 0, 540, 430}),
                                                  qz::test::cardTestPanel(CardVCKinds::kFunds, {0, 500, 480, 90})})};
    QZHkTradeVC *card = makeCard<QZHkTradeVC>();
    m_member->setHasLoginStockAccount(true);
    static_assert(requires(QZFasterOptionalVC &w) { w.refreshAllStock(); });
    QZQuoteVC *quote = cardPanelAt<QZQuoteVC>(card, 1);
    ASSERT_TRUE(cardPanelAt<QZFasterOptionalVC>(card, 0) && quote && cardPanelAt<QZAccountInfoVC>(card, 2));
    card->refreshHKJumpTradeData(std::nullopt);
    EXPECT_EQ(quote->quoteRefreshes(), 1);
    // Without an interval the counter stays at 0: every pass is a full one.
    EXPECT_EQ(card->logic().refRate(), 0);
}

// The member's widths and order of the positions and orders grids go to the
// store when the card goes off screen, and the next card built from it shows
// them; a grid the member never opened keeps what the store held.
TEST_F(TradeCardFixture, TheGridsColumnsComeBackOnTheNextCard)
{
    m_member->setHasLoginStockAccount(false);
    for (bool hk : {true, false}) {
        SCOPED_TRACE(hk ? "Hong Kong" : "US");
        const qint64 market = hk ? 0 : 2;
        QVariantList orders =
            qz::test::cardTestPanel(CardVCKinds::kOrders, {10, 400, 780, 300}, market);
        const QVariantList keptCondition{
            QVariantMap{{"identif", "kept"}, {"colName", "x"}, {"width", 77}}};
        orders.append(
            QVariant(QVariantList{QVariantList(), QVariant(keptCondition), QVariantList()}));
        const QList<QVariantList> panels{
            qz::test::cardTestPanel(CardVCKinds::kPositions, {10, 10, 780, 300}, market), orders};
        *m_memory.value =
            hk ? QVariantList{qz::test::cardTestEntry(panels)}
               : QVariantList{qz::test::cardTestEntry({}), qz::test::cardTestEntry(panels)};
        QZTradeCardVC *card = hk ? static_cast<QZTradeCardVC *>(makeCard<QZHkTradeVC>())
                                 : static_cast<QZTradeCardVC *>(makeCard<QZUsTradeVC>());
        auto *positions = cardPanelAt<QZAccountsListView>(card, 0);
        auto *ordersPanel = cardPanelAt<QZOrderListVC>(card, 1);
        ASSERT_TRUE(positions && ordersPanel);
        // The member widens the positions' third column and moves the
        // first order column to the end.
        qz::QZGridColumnArray &held = *positions->tableGrid()->gridColumns();
        const QString widened = held.at(2)->identifier();
        held.at(2)->setCurrentWidth(held.at(2)->currentWidth() + 40);
        const double width = held.at(2)->currentWidth();
        const size_t positionCount = held.size();
        qz::QZGridColumnArray &todays =
            *ordersPanel->orderListView()->orderTableGrid()->gridColumns();
        const QString moved = todays.front()->identifier();
        std::rotate(todays.begin(), todays.begin() + 1, todays.end());
        const size_t orderCount = todays.size();
        card->lifetime().disappear();

        const int entry = hk ? 0 : 1;
        const QVariantList savedOrders =
            m_memory.control(entry).value(1).toList().value(5).toList();
        EXPECT_EQ(savedOrders.value(1).toList(), keptCondition)
            << "a grid never built dropped its columns";
        m_cards.clear();
        QZTradeCardVC *again = hk ? static_cast<QZTradeCardVC *>(makeCard<QZHkTradeVC>())
                                  : static_cast<QZTradeCardVC *>(makeCard<QZUsTradeVC>());
        auto *positionsAgain = cardPanelAt<QZAccountsListView>(again, 0);
        auto *ordersAgain = cardPanelAt<QZOrderListVC>(again, 1);
        ASSERT_TRUE(positionsAgain && ordersAgain);
        const auto &columns = *positionsAgain->tableGrid()->gridColumns();
        ASSERT_EQ(columns.size(), positionCount);
        EXPECT_EQ(columns.at(2)->identifier(), widened);
        EXPECT_DOUBLE_EQ(columns.at(2)->currentWidth(), width);
        const auto &ordersAgainColumns =
            *ordersAgain->orderListView()->orderTableGrid()->gridColumns();
        ASSERT_FALSE(ordersAgainColumns.empty());
        EXPECT_EQ(ordersAgainColumns.back()->identifier(), moved);
        EXPECT_EQ(ordersAgainColumns.size(), orderCount);
        m_cards.clear();
    }
}

// Keys typed in a panel's field that the field leaves unused (the arrows in
// the ticket's code box, where its list is open) never move the card: the
// next click must land where the member sees it.
TEST_F(TradeCardFixture, KeysInAPanelsFieldNeverScrollTheCard)
{
    *m_memory.value = QVariantList{qz::test::cardTestEntry(
        {qz::test::cardTestPanel(CardVCKinds::kTicket, {10, 300, 250, 250}, 0, 0)})};
    QZHkTradeVC *card = makeCard<QZHkTradeVC>();
    card->resize(400, 300);
    card->bgView()->resize(1000, 1200);
    QCoreApplication::sendPostedEvents();
    QScrollBar *bar = card->bgScrollView()->verticalScrollBar();
    bar->setValue(200);
    ASSERT_EQ(bar->value(), 200);
    auto *code = card->findChild<QLineEdit *>(QStringLiteral("codeTextBox"));
    ASSERT_NE(code, nullptr);
    for (Qt::Key key :
         {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_End, Qt::Key_Home}) {
        SCOPED_TRACE(int(key));
        QTest::keyClick(code, key);
        EXPECT_EQ(bar->value(), 200);
    }
    // The member's own scrolling still moves it.
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_GT(bar->value(), 200);
}

// The resize band lies over the panel's outer points: a press a few points
// inside the drawn border resizes the frame instead of reaching the panel,
// and the bottom right corner draws its grip. A frame that does not resize
// leaves those points to its panel.
TEST_F(TradeCardFixture, APointerFindsTheResizeBandOverThePanel)
{
    *m_memory.value = QVariantList{qz::test::cardTestEntry(
        {qz::test::cardTestPanel(CardVCKinds::kChart, {100, 100, 400, 300}),
         qz::test::cardTestPanel(CardVCKinds::kTicket, {600, 100, 180, 275})})};
    QZHkTradeVC *card = makeCard<QZHkTradeVC>();
    QZDragView *frame = card->dragViewArray()[0];
    QZDragView *ticketFrame = card->dragViewArray()[1];
    QWidget *ticket = card->subViewArray()[1]->panelView();
    ASSERT_TRUE(frame->allowZoom());
    QWidget *panel = card->subViewArray()[0]->panelView();
    // 3 pt inside the frame's right edge, over the panel.
    const QPoint inside(frame->width() - 3, 150);
    QWidget *hit = frame->childAt(inside);
    ASSERT_NE(hit, nullptr);
    EXPECT_FALSE(hit == panel || panel->isAncestorOf(hit)) << "the panel takes the band";
    const QPoint at = hit->mapFrom(frame, inside);
    QTest::mousePress(hit, Qt::LeftButton, {}, at);
    QTest::mouseMove(hit, at + QPoint(60, 0));
    QTest::mouseRelease(hit, Qt::LeftButton, {}, at + QPoint(60, 0));
    EXPECT_GT(frame->frameRect().width(), 440);
    // The ticket does not resize: its outer points are its own.
    ASSERT_FALSE(ticketFrame->allowZoom());
    QWidget *ticketHit = ticketFrame->childAt(QPoint(ticketFrame->width() - 3, 150));
    EXPECT_TRUE(ticketHit == ticket || ticket->isAncestorOf(ticketHit));
}

// A frame snaps to the edge its neighbour draws: a quote card resized by its
// style keeps its stored frame until it is next clicked.
TEST_F(TradeCardFixture, AFrameSnapsToTheDrawnEdgeOfItsNeighbour)
{
    *m_memory.value = QVariantList{qz::test::cardTestEntry(
        {qz::test::cardTestPanel(CardVCKinds::kQuote, {100, 100, 360, 430}),
         qz::test::cardTestPanel(CardVCKinds::kChart, {600, 100, 360, 275})})};
    QZHkTradeVC *card = makeCard<QZHkTradeVC>();
    card->setIsHasAdsorb(true);
    QZDragView *quote = card->dragViewArray()[0];
    QZDragView *chart = card->dragViewArray()[1];
    // The quote card as its style draws it, 10 pt narrower than stored.
    quote->setFrameRect(QRectF(110, 100, 340, 430));
    ASSERT_EQ(m_memory.control(0).value(0).toList().value(1).toList().value(2).toDouble(), 360.0);
    // The chart's left edge dropped 8 pt right of the drawn edge (450).
    qz::test::cardDrag(chart, {{610, 110}, {468, 110}, {467, 110}});
    EXPECT_EQ(chart->frameRect().left(), 450);
}

} // namespace
