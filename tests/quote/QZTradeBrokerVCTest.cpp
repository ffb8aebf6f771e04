// The quote card's broker queue against the sandbox broker: asks above in
// reverse, bids below, the same stock renewing its subscription, another
// stock showing nothing of the one before while its answer is on the way,
// and the monitor button on the best bid.

#include "quote/brokers/QZTradeBrokerVC.h"

#include "quote/brokers/BrokerQueueTableView.h"
#include "quote/brokers/QZBrokerQueueModel.h"
#include "quote/brokers/QZBrokerRules.h"
#include "tests/quote/BrokerQueueTestSupport.h"

#include "common/QZMainWindowHook.h"
#include "common/QZPreferenceManager.h"
#include "protocol/Request.h"
#include "sandbox/SandboxFaults.h"
#include "uikit/views/HoverButton.h"

#include "PBEnvelope.pb.h"

#include <QTest>

namespace {

using namespace brokerstest;
using qz::QZBrokerQueueModel;

// Holds one vertical card per test. In this layout the buy table and buyArray hold the asks, and
// the sell table and sellArray hold the bids, so the names read the other way round from the sides
// shown.
class QZTradeBrokerVCTest : public BrokerQueueSandboxFixture
{
protected:
    void SetUp() override
    {
        BrokerQueueSandboxFixture::SetUp();
        // The handler is kept outside the fixture and captures it, which is why TearDown has to
        // clear it before the fixture goes away.
        QZMainWindowHook::setShowBrokerMonitorHandler(
            [this](const QVariantMap &broker, const QZStockItem &) { opened << broker; });
        card.reset(QZTradeBrokerVC::initWithIsVertical(true, brokerServices()));
        card->resize(260, 424);
        card->lifetime().appear();
    }
    void TearDown() override
    {
        // The card goes first, while the sandbox and the services it was built on still exist; the
        // base fixture is taken down last.
        card.reset();
        QZMainWindowHook::clearHandlers();
        BrokerQueueSandboxFixture::TearDown();
    }
    // Returns once no request of the card is pending, so the rows are in place. The assertion
    // inside leaves only this helper on failure, not the calling test.
    void show(const QZStockItem &stock)
    {
        card->setStockItem(stock);
        ASSERT_TRUE(waitFor([this] { return qz::Request::pendingCount(card->lifetime().owner()) == 0; }));
    }
    // Builds the expected rows from the broker's own queue with the model's snapshot conversion,
    // so tests need no fixed list of brokers.
    QZBrokerQueueModel::Rows sandboxSide(const QZStockItem &stock, bool bid)
    {
        // Held in a local because the loop walks a list inside it; a temporary would be gone
        // before the first row was read.
        const HqBrokerListDataResponse answer = sandboxQueue(stock);
        QZBrokerQueueModel::Rows rows;
        for (const HqBrokerDataVO &vo : bid ? answer.data().bidbrokerlist() : answer.data().askbrokerlist())
            rows << QZBrokerQueueModel::rowFromSnapshot(vo);
        return rows;
    }

    std::unique_ptr<QZTradeBrokerVC> card;
    QList<QVariantMap> opened;
};

TEST_F(QZTradeBrokerVCTest, AsksStandReversedAboveTheBidsWithTheBestAskAtTheBottom)
{
    show(kTencent);
    const QZBrokerQueueModel::Rows asks = sandboxSide(kTencent, false);
    EXPECT_EQ(card->buyArray(), QZBrokerQueueModel::verticalAskSide(asks, false));
    EXPECT_EQ(card->sellArray(), QZBrokerQueueModel::loadSide(sandboxSide(kTencent, true), QZBrokerQueueModel::Side::Bid, false, true));
    ASSERT_FALSE(card->buyArray().isEmpty());
    // The asks come best first and are reversed for the upper table, so the first one sent ends up
    // last, next to the bids.
    EXPECT_EQ(card->buyArray().last().item, asks.first().item);
    qz::BrokerQueueTableView *upper = card->buyTableView();
    const int last = upper->numberOfRows() - 1;
    EXPECT_FALSE(upper->cell(last).lblLev.hidden);
    EXPECT_EQ(upper->cell(last).lblLev.text, "卖一");
    EXPECT_TRUE(upper->isAtBottom());
}

TEST_F(QZTradeBrokerVCTest, TheCurrentStockHandedInAgainRenewsItsSubscriptionAndSnapshot)
{
    show(kTencent);
    const QZBrokerQueueModel::Rows rows = card->sellArray();
    card->setStockItem(kTencent);
    // The rows stay until the answer replaces them.
    EXPECT_EQ(card->sellArray(), rows);
    // The request is already out while the old rows are still shown, so renewing the same stock
    // does not blank the card.
    EXPECT_EQ(qz::Request::pendingCount(card->lifetime().owner()), 1);
    ASSERT_TRUE(waitFor([this] { return qz::Request::pendingCount(card->lifetime().owner()) == 0; }));
    // The old subscription is cancelled before the new one is made; the other order would leave
    // the stock cancelled at the end.
    EXPECT_EQ(subscriptions->events, QStringList({"sub 16 00700.HK", "cancel 16 00700.HK", "sub 16 00700.HK"}));
}

TEST_F(QZTradeBrokerVCTest, ABidPushChangesOnlyTheLowerTableAndAnAskPushScrollsTheUpperToItsBottom)
{
    show(kTencent);
    const int upper = card->buyTableView()->reloadCount();
    const int lower = card->sellTableView()->reloadCount();
    // Side "0" is the bid side. Two entries give two rows, and the upper table's reload count must
    // not move.
    postPush(BrokerQueueMsgType, brokerPush("00700.HK", "0", {{1799, "B"}, {2299, "B"}}));
    EXPECT_EQ(card->sellTableView()->reloadCount(), lower + 1);
    EXPECT_EQ(card->buyTableView()->reloadCount(), upper);
    EXPECT_EQ(card->sellArray().size(), 2);
    // Side "1" is the ask side. The first entry is 1799 and the last is 2299, so 1799 at the
    // bottom shows that a push is reversed just as a snapshot is.
    postPush(BrokerQueueMsgType,
             brokerPush("00700.HK", "1", {{1799, "A"}, {2299, "A"}, {3436, "A"}, {1, "S"}, {4088, "A"}, {5338, "A"},
                                          {6996, "A"}, {7389, "A"}, {8578, "A"}, {2, "S"}, {9056, "A"}, {1456, "A"},
                                          {2850, "A"}, {6387, "A"}, {1799, "A"}, {2299, "A"}}));
    EXPECT_EQ(card->buyTableView()->reloadCount(), upper + 1);
    EXPECT_EQ(card->buyArray().last().item, "1799");
    EXPECT_TRUE(card->buyTableView()->isAtBottom());
}

TEST_F(QZTradeBrokerVCTest, TheGridSwitchAsksAgainWithoutStoringTheChoice)
{
    show(kTencent);
    QTest::mouseClick(card->findChild<HoverButton *>("verGridBtn"), Qt::LeftButton);
    EXPECT_TRUE(card->isOnlyShowCode());
    // The switch does not just hide columns of the present rows: it sends a new request, and the
    // rows are then laid out with the code-only flag set.
    EXPECT_EQ(qz::Request::pendingCount(card->lifetime().owner()), 1);
    ASSERT_TRUE(waitFor([this] { return qz::Request::pendingCount(card->lifetime().owner()) == 0; }));
    EXPECT_EQ(card->buyArray(), QZBrokerQueueModel::verticalAskSide(sandboxSide(kTencent, false), true));
    // The stored preference still reads true after the click, so the switch holds for this card
    // alone.
    EXPECT_TRUE(QZPreferenceManager::getPreferenceValueByKey(QStringLiteral("QZStockSellBuyBrokerType")).toBool());
}

TEST_F(QZTradeBrokerVCTest, TheMonitorButtonOpensTheBestBidAndRulesRedrawBothTables)
{
    show(kTencent);
    QTest::mouseClick(card->broMonBtn(), Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1);
    // Bids are not reversed, so the best one is the first row of the lower table.
    EXPECT_EQ(opened[0].value("code").toString(), card->sellArray().first().item);
    EXPECT_EQ(opened[0].value("name").toString(), card->sellArray().first().name);
    const int upper = card->buyTableView()->reloadCount();
    const int lower = card->sellTableView()->reloadCount();
    // Removing needs a rule at index 0, hence the assertion. Both tables then redraw once each
    // without a new answer from the broker.
    ASSERT_TRUE(qz::QZBrokerRules::remove(0));
    EXPECT_EQ(card->buyTableView()->reloadCount(), upper + 1);
    EXPECT_EQ(card->sellTableView()->reloadCount(), lower + 1);
}

// Another stock whose snapshot is lost or held back: the card shows no
// broker of the stock before under the new one meanwhile, not even a push
// of the first still waiting for its interval, and the new stock's rows
// once its answer comes.
TEST_F(QZTradeBrokerVCTest, AChangeOfStockWhoseSnapshotDoesNotComeShowsNoRowsOfTheFirst)
{
    // First pass: the new stock's snapshot never comes. Second pass: it comes after 5000 ms, and
    // its rows must then appear.
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "held" : "lost");
        // Faults left from the pass before would also stop the first stock's snapshot, so they are
        // cleared before the card is loaded.
        sandbox.broker.setFaults(SandboxChannel::Quote, SandboxFaults());
        card.reset(QZTradeBrokerVC::initWithIsVertical(true, brokerServices()));
        card->resize(260, 424);
        card->lifetime().appear();
        show(kTencent);
        ASSERT_FALSE(card->buyArray().isEmpty());
        ASSERT_FALSE(card->sellArray().isEmpty());
        // The first bid push is drawn at once, the second waits.
        postPush(BrokerQueueMsgType, brokerPush("00700.HK", "0", {{1799, "B"}}));
        postPush(BrokerQueueMsgType, brokerPush("00700.HK", "0", {{2299, "B"}, {3436, "B"}}));
        // One row means only the first push was drawn; the push with two brokers is still waiting,
        // ready to be drawn under the wrong stock.
        ASSERT_EQ(card->sellArray().size(), 1);

        SandboxFaults faults;
        if (held) {
            faults.heldRequest = SandboxBrokerQueue::kTradingBrokerRequest;
            faults.holdMs = 5000;
        } else {
            faults.silentRequest = SandboxBrokerQueue::kTradingBrokerRequest;
        }
        // Set after the first stock has loaded and before the change, so the fault hits the second
        // stock's request alone.
        sandbox.broker.setFaults(SandboxChannel::Quote, faults);
        card->setStockItem(kAlibaba);
        // Checked before any event is processed: the rows must go within setStockItem itself, not
        // at some later answer.
        EXPECT_TRUE(card->buyArray().isEmpty());
        EXPECT_TRUE(card->sellArray().isEmpty());
        EXPECT_EQ(card->buyTableView()->numberOfRows(), 0);
        EXPECT_EQ(card->sellTableView()->numberOfRows(), 0);
        // Long enough for the waiting push to come due, yet short of the 5000 ms hold, so the new
        // answer cannot fill the tables. The event rounds below then deliver whatever was queued.
        m_scheduler.advance(1000);
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        EXPECT_TRUE(card->buyArray().isEmpty());
        EXPECT_TRUE(card->sellArray().isEmpty());
        if (held) {
            // The clock now stands at 6000 ms since the change, past the hold, so the answer is
            // released.
            m_scheduler.advance(5000);
            const QZBrokerQueueModel::Rows bids = QZBrokerQueueModel::loadSide(
                sandboxSide(kAlibaba, true), QZBrokerQueueModel::Side::Bid, false, true);
            ASSERT_FALSE(bids.isEmpty());
            EXPECT_TRUE(waitFor([&] { return card->sellArray() == bids; }));
        }
    }
    sandbox.broker.setFaults(SandboxChannel::Quote, SandboxFaults());
}

TEST_F(QZTradeBrokerVCTest, AStockTheMemberMayNotSeeCancelsAndClears)
{
    show(kTencent);
    // Taken away only after the first stock is shown, so there are a subscription to cancel and
    // rows to clear.
    lv2 = false;
    card->setStockItem(kAlibaba);
    EXPECT_TRUE(card->buyArray().isEmpty());
    EXPECT_TRUE(card->sellArray().isEmpty());
    // The list ends with the cancel: no subscription to 09988.HK is made without the right to see
    // it.
    EXPECT_EQ(subscriptions->events, QStringList({"sub 16 00700.HK", "cancel 16 00700.HK"}));
}

} // namespace
