// The detail page's broker queue against the sandbox broker: the snapshot,
// the per-side push throttle, entitlement, stale answers, the layouts, the
// highlight rules and the way to the broker monitor.

#include "quote/brokers/TradingBrokersVC.h"

#include "quote/brokers/BrokerQueueTableView.h"
#include "quote/brokers/QZBrokerQueueModel.h"
#include "quote/brokers/QZBrokerRuleNames.h"
#include "quote/brokers/QZBrokerRules.h"
#include "tests/quote/BrokerQueueTestSupport.h"

#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxOrderBook.h"
#include "sandbox/SandboxPushBuilder.h"

#include "common/QZMainWindowHook.h"
#include "common/QZPreferenceManager.h"
#include "platform/QZNotificationCenter.h"
#include "protocol/QZSocketNotificationNames.h"
#include "protocol/QZSocketNotifyCenter.h"
#include "protocol/Request.h"
#include "session/member/QZBMPSwitchHandle.h"
#include "uikit/views/HoverButton.h"

#include "PBEnvelope.pb.h"

#include <QTest>

namespace {

using namespace brokerstest;
using QueueSide = TradingBrokersVC::Side;
using qz::QZBrokerQueueModel;

// Drives a TradingBrokersVC against the sandbox broker and compares its rows, redraw counts and
// subscriptions with what the sandbox holds. Snapshot answers come through the event loop, so show
// waits until the panel has no request pending; pushes given to postPush act at once, and the
// throttle runs on the virtual time of m_scheduler. The right to Level 2 has two independent ends:
// lv2 is what the client believes, and the member's sid decides what the sandbox grants. Clicks
// that lead to the broker monitor end in opened and openedFor through a main window hook.
class TradingBrokersVCTest : public BrokerQueueSandboxFixture
{
protected:
    void SetUp() override
    {
        BrokerQueueSandboxFixture::SetUp();
        // The hook is static and outlives the test, while the handler writes into this fixture.
        // TearDown therefore has to clear it.
        QZMainWindowHook::setShowBrokerMonitorHandler([this](const QVariantMap &broker, const QZStockItem &stock) {
            opened << broker;
            openedFor = stock;
        });
        make();
    }
    void TearDown() override
    {
        // The panel goes first, while the services and the handler it may still use exist. The
        // base fixture is taken down last.
        panel.reset();
        QZMainWindowHook::clearHandlers();
        BrokerQueueSandboxFixture::TearDown();
    }
    // Tests call this again after changing rights or broker lists, so that a panel starts out with
    // them. The new panel is built before reset destroys the old one, so for a moment both exist.
    void make()
    {
        panel.reset(TradingBrokersVC::initWithIsVertical(true, brokerServices()));
        panel->resize(420, 240);
        panel->lifetime().appear();
    }
    // No pending request means answered or refused, not successful, which is why tests go on to
    // check pullSucess or the rows. An ASSERT that fails in here leaves this helper only; the
    // calling test carries on.
    void show(const QZStockItem &stock)
    {
        panel->setStockItem(stock);
        ASSERT_TRUE(waitFor([this] { return qz::Request::pendingCount(panel->lifetime().owner()) == 0; }));
    }
    // Tests compare this count with an earlier reading, as the panel may have reloaded before the
    // part under test.
    int reloads(QueueSide side) const { return panel->tableView(side)->reloadCount(); }
    static QStringList codes(const QZBrokerQueueModel::Rows &rows)
    {
        QStringList out;
        for (const TradingBroker &row : rows)
            out << row.item;
        return out;
    }
    // Builds the expected rows from the sandbox's queue with the panel's own model functions,
    // rowFromSnapshot and then loadSide. A comparison with it proves that the panel took the right
    // stock, side and layout; a change inside loadSide would move both sides of the comparison
    // alike.
    QZBrokerQueueModel::Rows expectedSide(const QZStockItem &stock, QueueSide side, bool grid = false)
    {
        const HqBrokerListDataResponse answer = sandboxQueue(stock);
        QZBrokerQueueModel::Rows rows;
        // The loop runs over a list inside answer, so answer has to be a named object that lives
        // until the loop ends.
        for (const HqBrokerDataVO &vo : side == QueueSide::Bid ? answer.data().bidbrokerlist() : answer.data().askbrokerlist())
            rows << QZBrokerQueueModel::rowFromSnapshot(vo);
        return QZBrokerQueueModel::loadSide(rows, side, grid);
    }

    std::unique_ptr<TradingBrokersVC> panel;
    QList<QVariantMap> opened;
    QZStockItem openedFor;
};

TEST_F(TradingBrokersVCTest, TheSnapshotFillsBothSidesWithNamedSeatsAndSubscribesTheQueue)
{
    show(kTencent);
    ASSERT_TRUE(panel->pullSucess());
    EXPECT_EQ(panel->buyDataArray(), expectedSide(kTencent, QueueSide::Bid));
    EXPECT_EQ(panel->sellDataArray(), expectedSide(kTencent, QueueSide::Ask));
    ASSERT_FALSE(panel->buyDataArray().isEmpty());
    EXPECT_FALSE(panel->buyDataArray().first().name.isEmpty());
    EXPECT_EQ(panel->buyTableView()->cell(0).lblLev.text, "买一");
    EXPECT_EQ(panel->sellTableView()->cell(0).lblLev.text, "卖一");
    // An entry reads as action, topic and code. Comparing the whole list also proves that nothing
    // else was subscribed or cancelled.
    EXPECT_EQ(subscriptions->events, QStringList({"sub 16 00700.HK"}));
    // The same code again asks for nothing.
    panel->setStockItem(kTencent);
    // No events have run since the call, so a request made by it would still be counted here.
    EXPECT_EQ(qz::Request::pendingCount(panel->lifetime().owner()), 0);
    EXPECT_EQ(subscriptions->events, QStringList({"sub 16 00700.HK"}));
}

TEST_F(TradingBrokersVCTest, APushWithinTheIntervalWaitsForItsEndAndALaterOneReplacesIt)
{
    show(kTencent);
    const int bids = reloads(QueueSide::Bid);
    const int asks = reloads(QueueSide::Ask);
    // The first push of a side is drawn at once.
    postPush(BrokerQueueMsgType, brokerPush("00700.HK", "0", {{1799, "B"}}));
    EXPECT_EQ(reloads(QueueSide::Bid), bids + 1);
    EXPECT_EQ(codes(panel->buyDataArray()), QStringList({"1799"}));
    // Counted from the first push, two more arrive at 100 ms and are held. At 399 ms nothing is
    // drawn yet; at 400 ms one redraw shows the later of the two, and seat 2299 never appears.
    m_scheduler.advance(100);
    postPush(BrokerQueueMsgType, brokerPush("00700.HK", "0", {{2299, "B"}}));
    postPush(BrokerQueueMsgType, brokerPush("00700.HK", "0", {{3436, "B"}, {1, "S"}, {5, "B"}}));
    m_scheduler.advance(299);
    EXPECT_EQ(reloads(QueueSide::Bid), bids + 1);
    m_scheduler.advance(1);
    EXPECT_EQ(reloads(QueueSide::Bid), bids + 2);
    // The item of type "S" gives no row of its own but moves the seats after it to the next level,
    // so seat 5 gets level "2". Codes are padded to four digits, hence "0005".
    EXPECT_EQ(codes(panel->buyDataArray()), QStringList({"3436", "0005"}));
    EXPECT_EQ(panel->buyDataArray().at(1).level, "2");
    // QueueSide "0" touched the left table only.
    EXPECT_EQ(reloads(QueueSide::Ask), asks);
    // A push without items changes nothing.
    m_scheduler.advance(1000);
    postPush(BrokerQueueMsgType, brokerPush("00700.HK", "1", {}));
    // This side has had no push yet, so an accepted one would be drawn at once. The unchanged
    // count means that the push was dropped, not held back.
    EXPECT_EQ(reloads(QueueSide::Ask), asks);
    // Another stock's push neither.
    postPush(BrokerQueueMsgType, brokerPush("09988.HK", "1", {{1799, "A"}}));
    EXPECT_EQ(reloads(QueueSide::Ask), asks);
}

TEST_F(TradingBrokersVCTest, AGreyMarketStockWithoutLevel2GetsItsSnapshotButNoPushes)
{
    lv2 = false;
    grey << kAlibaba.securityCode();
    // The sandbox is given the same list as the client side, so that both ends treat the stock as
    // a grey-market one.
    SandboxReferenceData::of(&sandbox.broker)->setPreIpoList(grey);
    qz::test::TestMember::installed().sid = QStringLiteral("sandbox-demo-session-2");
    // Replaces the panel from SetUp, which was made before lv2 was taken away. The new one has its
    // monitor button hidden from the start.
    make();
    EXPECT_TRUE(panel->broMonBtn()->isHidden());
    show(kAlibaba);
    ASSERT_TRUE(panel->pullSucess());
    const QZBrokerQueueModel::Rows bids = panel->buyDataArray();
    ASSERT_FALSE(bids.isEmpty());
    // Names of a grey-market stock come from the pre-IPO brokers.
    for (const TradingBroker &row : bids)
        EXPECT_EQ(row.name.isEmpty(), !SandboxReferenceData::isPreIpoSeat(row.item.toInt())) << row.item.toStdString();
    postPush(BrokerQueuePreIpoMsgType, brokerPush(kAlibaba.securityCode(), "0", {{1799, "B"}}));
    // The push had the grey-market type and named this very stock, so what kept it out is the
    // missing right.
    EXPECT_EQ(panel->buyDataArray(), bids);
    // Clicking a seat opens nothing without the right.
    panel->clickTextFieldCallBack(QStringLiteral("0123"));
    EXPECT_TRUE(opened.isEmpty());
    // After a quote re-initialisation the snapshot comes again.
    const int before = reloads(QueueSide::Bid);
    QZSocketNotifyCenter::defaultCenter()->postNotificationName(QZSocketNotificationNames::push(ToQueryBasicMsgType), QVariant());
    // The pending count is already zero before the panel reacts, so it cannot be the only
    // condition. The higher reload count proves that a new snapshot was drawn.
    ASSERT_TRUE(waitFor([&] { return reloads(QueueSide::Bid) > before && qz::Request::pendingCount(panel->lifetime().owner()) == 0; }));
    EXPECT_EQ(panel->buyDataArray(), bids);
}

TEST_F(TradingBrokersVCTest, AStockTheMemberMayNotSeeClearsThePreviousRows)
{
    // Rows of a first stock have to be there, or the empty lists below would prove nothing.
    show(kTencent);
    ASSERT_FALSE(panel->buyDataArray().isEmpty());
    lv2 = false;
    panel->setStockItem(kAlibaba);
    // Checked without waiting: the old rows must be gone when setStockItem returns, as no answer
    // will come to replace them.
    EXPECT_TRUE(panel->buyDataArray().isEmpty());
    EXPECT_TRUE(panel->sellDataArray().isEmpty());
    EXPECT_EQ(subscriptions->events, QStringList({"sub 16 00700.HK", "cancel 16 00700.HK"}));
}

TEST_F(TradingBrokersVCTest, TheSandboxRefusesTheQueueToAMemberWithoutLevel2)
{
    qz::test::TestMember::installed().sid = QStringLiteral("sandbox-demo-session-2");
    show(kTencent); // the client believes in the right, the server does not
    // A refusal also ends the pending request, so show succeeds here and pullSucess is what tells
    // the two outcomes apart.
    EXPECT_FALSE(panel->pullSucess());
    EXPECT_TRUE(panel->buyDataArray().isEmpty());
}

TEST_F(TradingBrokersVCTest, BrokerListsThatArriveLateStillNameAndApplyThePushes)
{
    // The lists are emptied before the panel is made, so that it starts without names and has to
    // ask for the lists itself.
    brokers.setTradeBrokersVo({});
    brokers.setPreIpoTradeBrokersVo({});
    make();
    EXPECT_GE(brokerListRequests, 1);
    show(kTencent);
    // The snapshot is shown even without broker lists; these rows serve to prove that the push
    // below left them alone.
    const QZBrokerQueueModel::Rows bids = panel->buyDataArray();
    postPush(BrokerQueueMsgType, brokerPush("00700.HK", "0", {{1799, "B"}}));
    EXPECT_EQ(panel->buyDataArray(), bids); // no names yet: dropped
    // Moves well past the throttle interval, so the next push is drawn at once and the check need
    // not wait.
    m_scheduler.advance(5000);
    brokers.setTradeBrokersVo(sandboxBrokers(false));
    postPush(BrokerQueueMsgType, brokerPush("00700.HK", "0", {{1799, "B"}}));
    EXPECT_EQ(codes(panel->buyDataArray()), QStringList({"1799"}));
    EXPECT_EQ(panel->buyDataArray().first().name, QString::fromStdString(SandboxReferenceData::broker(1799).name()));
}

TEST_F(TradingBrokersVCTest, ALateAnswerForThePreviousStockIsDropped)
{
    // Both stocks are set before any event runs, so the first request is still unanswered when the
    // second stock replaces it.
    panel->setStockItem(kTencent);
    panel->setStockItem(kAlibaba);
    ASSERT_TRUE(waitFor([this] { return qz::Request::pendingCount(panel->lifetime().owner()) == 0 && panel->pullSucess(); }));
    // One connection answers in order: the first answer came before the second.
    EXPECT_EQ(panel->buyDataArray(), expectedSide(kAlibaba, QueueSide::Bid));
    EXPECT_EQ(panel->sellDataArray(), expectedSide(kAlibaba, QueueSide::Ask));
    // Shows that the two queues differ; were they equal, the comparisons above could not tell a
    // stale answer from the right one.
    EXPECT_NE(expectedSide(kAlibaba, QueueSide::Bid), expectedSide(kTencent, QueueSide::Bid));
    EXPECT_EQ(subscriptions->events, QStringList({"sub 16 00700.HK", "cancel 16 00700.HK", "sub 16 09988.HK"}));
}

TEST_F(TradingBrokersVCTest, TheGridButtonStoresItsChoiceAndTheNextAnswerComesAsSeatRows)
{
    show(kTencent);
    QTest::mouseClick(panel->findChild<HoverButton *>("gridBtn"), Qt::LeftButton);
    EXPECT_TRUE(panel->isOnlyShowCode());
    // The stored value is true for the layout by levels and false for the grid, the opposite of
    // isOnlyShowCode.
    EXPECT_FALSE(QZPreferenceManager::getPreferenceValueByKey(TradingBrokersVC::kLayoutPreference).toBool());
    // A change of layout asks for the snapshot again, so the rows in the new form are there only
    // after this answer.
    ASSERT_TRUE(waitFor([this] { return qz::Request::pendingCount(panel->lifetime().owner()) == 0; }));
    EXPECT_EQ(panel->buyDataArray(), expectedSide(kTencent, QueueSide::Bid, true));
    // Rows of the grid carry their seats in fields such as firstCode.
    EXPECT_FALSE(panel->buyDataArray().first().firstCode.isEmpty());
    QTest::mouseClick(panel->findChild<HoverButton *>("dangWeiSwitch"), Qt::LeftButton);
    ASSERT_TRUE(waitFor([this] { return qz::Request::pendingCount(panel->lifetime().owner()) == 0; }));
    EXPECT_FALSE(panel->isOnlyShowCode());
    EXPECT_EQ(panel->buyDataArray(), expectedSide(kTencent, QueueSide::Bid));
    EXPECT_TRUE(QZPreferenceManager::getPreferenceValueByKey(TradingBrokersVC::kLayoutPreference).toBool());
}

TEST_F(TradingBrokersVCTest, ANewRuleRestylesTheQueueAtOnce)
{
    show(kTencent);
    // A copy, since the rule saved below makes the panel reload its rows.
    const TradingBroker first = panel->buyDataArray().first();
    const int before = reloads(QueueSide::Bid);
    qz::QZBrokerRules::Editor editor;
    // The rule matches by seat code instead of by name, and its code is taken from the first row
    // so that it is sure to hit a visible cell.
    editor.nameMode = false;
    editor.firstSeat = first.item;
    editor.bold = true;
    editor.borderColorStr = QStringLiteral("#FF0000");
    ASSERT_EQ(qz::QZBrokerRules::save(editor, true, -1, {}).outcome, qz::QZBrokerRules::SaveResult::Outcome::Saved);
    // The count is read right after save returned, with no events run between, so the redraw must
    // happen within the call, and only once.
    EXPECT_EQ(reloads(QueueSide::Bid), before + 1);
    const DealBrokerCell &cell = panel->buyTableView()->cell(0);
    EXPECT_TRUE(cell.lblCode.font.bold());
    EXPECT_EQ(cell.lblCode.borderColor, QColor(QStringLiteral("#FF0000")));
    // The rule sets a border and bold type but no text colour, so the text keeps the main colour
    // of the skin.
    EXPECT_EQ(cell.lblCode.textColor, QZSkinThemeManager::shareSkinManager()->colorForName("kTheme_t_main"));
}

TEST_F(TradingBrokersVCTest, ClickingASeatOrTheMonitorButtonOpensTheBrokerMonitor)
{
    show(kTencent);
    qz::BrokerQueueTableView *table = panel->buyTableView();
    panel->show();
    const DealBrokerCell &cell = table->cell(0);
    int blocks = 0;
    panel->setTradVCBlock([&blocks](TradingBrokersVC *) { ++blocks; });
    // The label's frame is relative to its cell, so the row's corner is added to get a point in
    // the viewport: a row at y = 40 and a label centre at y = 10 give a click at y = 50.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, (table->rowRect(0).topLeft() + cell.lblName.frame.center()).toPoint());
    EXPECT_EQ(blocks, 1);
    ASSERT_EQ(opened.size(), 1);
    // A click on the name passes the name and leaves the code empty. The monitor button below
    // passes both, taken from the first row of the sell side.
    EXPECT_EQ(opened[0].value("code").toString(), "");
    EXPECT_EQ(opened[0].value("name").toString(), panel->buyDataArray().first().name);
    EXPECT_EQ(openedFor.securityCode(), "00700.HK");
    QTest::mouseClick(panel->broMonBtn(), Qt::LeftButton);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[1].value("code").toString(), panel->sellDataArray().first().item);
    EXPECT_EQ(opened[1].value("name").toString(), panel->sellDataArray().first().name);
    EXPECT_FALSE(opened[1].value("isPreIpo").toBool());
}

TEST_F(TradingBrokersVCTest, LosingLevel2ClearsAndCancelsAndRegainingItAsksAgain)
{
    show(kTencent);
    ASSERT_FALSE(panel->broMonBtn()->isHidden());
    lv2 = false;
    // Changing the flag alone tells the panel nothing; it looks at its right again when this
    // notification arrives. The rows, the button and the subscription are checked straight after,
    // so all three must change within the post.
    QZNotificationCenter::defaultCenter()->post(QZBMPSwitchHandle::lev2SwitchNotification());
    EXPECT_TRUE(panel->buyDataArray().isEmpty());
    EXPECT_TRUE(panel->broMonBtn()->isHidden());
    EXPECT_EQ(subscriptions->events, QStringList({"sub 16 00700.HK", "cancel 16 00700.HK"}));
    lv2 = true;
    QZNotificationCenter::defaultCenter()->post(QZBMPSwitchHandle::lev2SwitchNotification());
    ASSERT_TRUE(waitFor([this] { return qz::Request::pendingCount(panel->lifetime().owner()) == 0; }));
    EXPECT_FALSE(panel->buyDataArray().isEmpty());
    EXPECT_FALSE(panel->broMonBtn()->isHidden());
    // The subscription cancelled above is made again, not just the snapshot fetched.
    EXPECT_EQ(subscriptions->events.last(), "sub 16 00700.HK");
}

TEST_F(TradingBrokersVCTest, DisappearingCancelsAndAppearingAsksAgain)
{
    show(kTencent);
    panel->lifetime().disappear();
    EXPECT_EQ(subscriptions->events, QStringList({"sub 16 00700.HK", "cancel 16 00700.HK"}));
    // The panel forgets which stock it had subscribed, while the stock it shows stays set. That is
    // why appear below can subscribe and ask again without a new setStockItem.
    EXPECT_TRUE(panel->orderedItem().securityCode().isEmpty());
    panel->lifetime().appear();
    ASSERT_TRUE(waitFor([this] { return qz::Request::pendingCount(panel->lifetime().owner()) == 0; }));
    EXPECT_EQ(subscriptions->events.last(), "sub 16 00700.HK");
    EXPECT_FALSE(panel->buyDataArray().isEmpty());
}

// Looks at the subscriptions the broker itself holds on the push channel, whereas
// subscriptions->events records what the client side asked for.
bool holdsQueue(const SandboxBroker &broker, const QString &code)
{
    for (const SandboxSubscription &s : broker.subscriptions(SandboxChannel::QuotePush))
        if (s.topic == QLatin1String("16") && s.securityCode == code)
            return true;
    return false;
}

TEST_F(TradingBrokersVCTest, TheSandboxPushesTheQueueOfWhatIsSubscribed)
{
    // The push connection has to count as ready for the subscription to reach the broker, which
    // the wait below looks for.
    quotes.manager()->setHqPushInited(true);
    show(kTencent);
    // Pushing before the broker holds the topic would send this panel nothing, and the wait for a
    // reload would run out.
    ASSERT_TRUE(waitFor([this] { return holdsQueue(sandbox.broker, "00700.HK"); }));
    const int before = reloads(QueueSide::Bid);
    // Moves the market on, so that the queue pushed is a later one than that of the snapshot.
    for (int i = 0; i < 5; ++i)
        sandbox.broker.market().step();
    sandbox.broker.pushNow();
    ASSERT_TRUE(waitFor([&] { return reloads(QueueSide::Bid) > before; }));
    // The pushed queue, named from the lists.
    QZBrokerQueueModel::Rows pushed;
    // The market has not been stepped since pushNow, so building the notifications again gives the
    // queue that was sent. Seats of a push carry no names: they are matched with the broker list
    // first and laid out by loadSide after that.
    for (const BrokerQueueNotify &n : SandboxPushBuilder::brokerQueue(sandbox.broker.market(), "00700.HK"))
        if (n.side() == "0")
            pushed = QZBrokerQueueModel::matchBrokerName(
                brokers.tradeBrokersVo(),
                QList<BrokerQueueItemNotify>(n.brokerqueueitemnotify().begin(), n.brokerqueueitemnotify().end()), QueueSide::Bid);
    EXPECT_EQ(panel->buyDataArray(), QZBrokerQueueModel::loadSide(pushed, QueueSide::Bid, false));
}

TEST_F(TradingBrokersVCTest, AGreyMarketStocksQueueComesAsPush24)
{
    quotes.manager()->setHqPushInited(true);
    grey << kAlibaba.securityCode();
    SandboxReferenceData::of(&sandbox.broker)->setPreIpoList(grey);
    show(kAlibaba);
    ASSERT_TRUE(waitFor([this] { return holdsQueue(sandbox.broker, kAlibaba.securityCode()); }));
    const int before = reloads(QueueSide::Ask);
    // One step and one push are enough here, as the test checks which list the names come from and
    // not the exact rows.
    sandbox.broker.market().step();
    sandbox.broker.pushNow();
    ASSERT_TRUE(waitFor([&] { return reloads(QueueSide::Ask) > before; }));
    // Named from the pre-IPO brokers only.
    for (const TradingBroker &row : panel->sellDataArray())
        EXPECT_EQ(row.name.isEmpty(), !SandboxReferenceData::isPreIpoSeat(row.item.toInt())) << row.item.toStdString();
}

TEST_F(TradingBrokersVCTest, TheSandboxRefusesTheQueueTopicToAMemberWithoutTheRight)
{
    quotes.manager()->setHqPushInited(true);
    qz::test::TestMember::installed().sid = QStringLiteral("sandbox-demo-session-3");
    panel->setStockItem(kTencent);
    // The snapshot request and the subscription travel on separate channels and are refused
    // separately. Waiting for the recorded refusal matters, because the broker holds no topic
    // before it has answered either.
    ASSERT_TRUE(waitFor([this] {
        const QList<SandboxRequestRecord> subs = sandbox.broker.requests(SandboxChannel::QuotePush, 9);
        return !subs.isEmpty() && subs.last().responseCode == SandboxOrderBook::kCodeNoLevel2;
    }));
    EXPECT_FALSE(holdsQueue(sandbox.broker, "00700.HK"));
}

} // namespace
