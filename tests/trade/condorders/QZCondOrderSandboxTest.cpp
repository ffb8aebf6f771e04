// Condition orders end to end against the sandbox, the market moving and the
// clock virtual: the form sets an order, the server triggers it on a step
// and places it through the order road, the list shows the outcome and the
// notice arrives; a refused order, a paused one, an expired one; the list's
// own answers and its switch and delete refusals.

#include "tests/trade/condorders/QZCondOrderTestSupport.h"
#include "tests/trade/signin/QZTradeSandboxSession.h"

#include "protocol/Push.h"
#include "sandbox/SandboxCondOrders.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxMemberNotices.h"
#include "sandbox/SandboxOrderMatching.h"
#include "sandbox/SandboxTradeAccounts.h"
#include "trade/condorders/QZCondOrderListLogic.h"
#include "trade/orders/QZOrderListLogic.h"

#include "ConnectionAndPushMessages.pb.h"

#include <QDateTime>
#include <QTimeZone>

namespace {

// Runs the real form and list logics against the sandbox broker and compares what the server holds
// with what the screens show. A test that needs an order submits it through the form, moves the
// market with pushNow, and then reads the result both from the server objects and from a list's
// answer. Requests and pushes are answered asynchronously, so their effects are awaited with
// waitFor, while the effect of a market step is read straight after it. The prompts class stands
// in for the user: it agrees to each confirmation and records failures as title:text, which the
// refusal tests compare.
class CondSandboxPrompts : public QZTradeListPrompts
{
public:
    QStringList failures;
    bool confirm(const QString &, const QString &, bool *suppress) override
    {
        *suppress = false;
        return true;
    }
    void fail(const QString &title, const QString &informative) override { failures << title + ":" + informative; }
    bool isSuppressed(const QString &) override { return false; }
    void setSuppressed(const QString &) override {}
};

class QZCondOrderSandboxTest : public QZTradeSandboxSession
{
protected:
    void SetUp() override
    {
        QZTradeSandboxSession::SetUp();
        // An ASSERT that fails in the base SetUp returns from that function alone, so the failure
        // has to be checked here before the broker is used.
        if (HasFatalFailure())
            return;
        // A Hong Kong morning, Friday 2026-12-18 10:00.
        const QDateTime morning(QDate(2026, 12, 18), QTime(10, 0), QTimeZone("Asia/Hong_Kong"));
        // The broker's time stands still at this instant until a test pins another, so validity
        // and trade dates don't depend on the day the test runs.
        clock()->setPinnedMSecsSinceEpoch(morning.toMSecsSinceEpoch());
        conditions = SandboxCondOrders::of(&sandbox.broker);
        accounts = SandboxTradeAccounts::of(&sandbox.broker);
        ASSERT_TRUE(conditions && accounts);
        // The demo orders would trigger too.
        for (const CondOrder &order : conditions->orders(QLatin1String(kFull))) {
            // Works on a copy and puts it back in state 3, paused. The demo orders stay on the
            // server, so tests compare counts before and after and never expect an empty list.
            CondOrder gone = order;
            gone.set_status(3);
            conditions->setOrder(QLatin1String(kFull), gone);
        }
        unlockTrading(QLatin1String(kFull));
        initQuoteConnection();
        manager->subscribePbPushWithSocketType(1, QStringLiteral("21"), {}, QStringLiteral("condTest"), &pushOwner);
        // The observer is tied to pushOwner and collects the notices in arrival order; constLast
        // is therefore the latest one.
        qz::Push::observe<StockCondOrderNotify>(&pushOwner, StockCondOrderMsgType,
                                                [this](const StockCondOrderNotify &push) { notices << push; });
        // Listening is set up asynchronously. A trigger fired before the server knows a listening
        // member could have its notice missed.
        ASSERT_TRUE(waitFor([this] { return !SandboxMemberNotices::listeningMembers(sandbox.broker).isEmpty(); }));
        // With confirmation off, a submitted order goes out without a question in between.
        h.confirmationOff = true;
        // The form reads its time from h.now, not from the broker's clock. A test that later pins
        // the broker's clock leaves the form at 10:00.
        h.now = morning.toMSecsSinceEpoch();
    }

    SandboxMarketClock *clock() { return SandboxMarketClock::of(&sandbox.broker); }
    qint64 last(const char *code) const { return sandbox.broker.market().quote(QLatin1String(code))->last; }
    // The same text is typed into the form and compared with the server's fields, so both sides
    // must go through this one conversion.
    static QString price(qint64 thousandths) { return SandboxMarket::priceText(thousandths, 3); }

    // A form on the sandbox with its trade dates.
    QZCondOrderFormLogic &form()
    {
        // The harness services carry no connection; adding the manager's sockets is what makes
        // this form talk to the sandbox.
        QZCondOrderFormLogic::Services services = h.services();
        services.sockets = manager.get();
        // Replaces the form of an earlier call, so a reference returned by that call must not be
        // used any more.
        h.logic = std::make_unique<QZCondOrderFormLogic>(0, std::move(services));
        QObject::connect(h.logic.get(), &QZCondOrderFormLogic::orderSent,
                         [this](const StockCondOrderSetRequest &r) { h.sent << r; });
        h.logic->load();
        // EXPECT and not ASSERT, because ASSERT returns without a value and this method returns a
        // reference. The dates must be there before an order is sent, since its end time comes
        // from them.
        EXPECT_TRUE(waitFor([this] { return !h.logic->calendar().isEmpty(); }));
        h.logic->setStockCode(QStringLiteral("00700.HK"));
        h.logic->setStockName(QStringLiteral("腾讯控股"));
        return *h.logic;
    }
    // The member's newest order once the server holds one more than `before`.
    std::optional<CondOrder> newest(int before)
    {
        // Waits for a strictly larger count, so `before` must be taken ahead of the send. On a
        // timeout the caller gets nullopt and fails at its own ASSERT.
        if (!waitFor([&] { return conditions->orders(QLatin1String(kFull)).size() > before; }))
            return std::nullopt;
        // The server lists condition orders newest first.
        return conditions->orders(QLatin1String(kFull)).constFirst();
    }
    // A price trigger from the form at `trigger` ("1" ≥, "2" ≤) with the last
    // price at `lastPrice`, sent as the ticket's buy (0) or sell (1); the
    // server's new order.
    std::optional<CondOrder> submitPriceTrigger(const char *comparison, qint64 lastPrice, qint64 trigger,
                                                qint64 direc, qint64 entrust, const char *quantity)
    {
        QZCondOrderFormLogic &logic = form();
        logic.setLastPrice(price(lastPrice));
        logic.setCondPriType(QLatin1String(comparison));
        logic.priceTextDidChange(price(trigger));
        // Counted before the send; counted after it, a quick answer could already be included and
        // newest would wait in vain.
        const int before = int(conditions->orders(QLatin1String(kFull)).size());
        EXPECT_TRUE(logic.conditionalOrderStockItem(
            QZStockItem::itemWithCode(QStringLiteral("00700.HK"), QString(), QStringLiteral("10000")), direc,
            QStringLiteral("K"), price(entrust), QLatin1String(quantity)));
        return newest(before);
    }
    // Market steps until the order leaves state 1 (at most `steps`).
    int stepUntilTriggered(const QString &id, int steps)
    {
        // Returns the 1-based number of the step after which the state was no longer 1, or 0 if
        // that never happened. Leaving state 1 is not the same as success: failed (6), expired (4)
        // and paused (3) count as well, so callers check the state themselves. The order must
        // exist, as the pointer is used unchecked.
        for (int i = 1; i <= steps; ++i) {
            sandbox.broker.pushNow();
            if (conditions->order(id)->status() != 1)
                return i;
        }
        return 0;
    }
    QZCondOrderListLogic &list()
    {
        QZCondOrderListLogic::Services services;
        services.sockets = manager.get();
        services.prompts = &prompts;
        // Held through unique_ptr so that the references handed out stay valid when a second list
        // makes the vector grow.
        lists.push_back(std::make_unique<QZCondOrderListLogic>(0, services));
        return *lists.back();
    }
    // The pointer leads into the list's own rows; look it up again after a new answer, which may
    // replace them.
    const CondOrder *rowOf(QZCondOrderListLogic &l, const QString &id)
    {
        for (const CondOrder &row : l.dataArray())
            if (QString::fromStdString(row.id()) == id)
                return &row;
        return nullptr;
    }
    // Asks once and then polls the rows. A missing row counts as not yet answered, so an order
    // that never shows up ends in false and not in a null access.
    bool refreshed(QZCondOrderListLogic &l, const QString &id, int status)
    {
        l.refreshCondiOrder();
        return waitFor([&] {
            const CondOrder *row = rowOf(l, id);
            return row && row->status() == status;
        });
    }

    QZCondOrderFormHarness h;
    SandboxCondOrders *conditions = nullptr;
    SandboxTradeAccounts *accounts = nullptr;
    // Declared ahead of the lists, which keep a pointer to it: members are destroyed in reverse
    // order, so the lists go first.
    CondSandboxPrompts prompts;
    std::vector<std::unique_ptr<QZCondOrderListLogic>> lists;
    QObject pushOwner;
    QList<StockCondOrderNotify> notices;
};

TEST_F(QZCondOrderSandboxTest, ABuyTriggerFiresWhenTheMarketCrossesItAndFillsThroughTheOrderRoad)
{
    // Prices are whole numbers here, so steps add up exactly. With a start of 382400 and a step of
    // 200, the trigger is 382600 and the order price 390400; the 40 steps of room keep the buy
    // above the market when it is placed.
    const qint64 start = last("00700.HK");
    const qint64 step = SandboxMarket::priceStep(1, start);
    // Just above the last price, or just below when the path falls: it crosses either way.
    const std::optional<CondOrder> held = submitPriceTrigger("1", start, start + step, 0, start + 40 * step, "100");
    ASSERT_TRUE(held);
    const QString id = QString::fromStdString(held->id());
    EXPECT_EQ(held->status(), 1);
    EXPECT_EQ(held->cond1value(), price(start + step).toStdString());
    EXPECT_FALSE(held->createtime().empty());
    EXPECT_EQ(held->endtime(), "2026-12-18 16:00:00") << "valid to the first listed date's close";

    // The cap of 3000 steps ends the test with a message if the path never reaches the trigger.
    const int steps = stepUntilTriggered(id, 3000);
    ASSERT_GT(steps, 0) << "the market never reached the trigger";
    EXPECT_GE(last("00700.HK"), start + step);
    // A copy, because more market steps follow and the list's row is compared with this state
    // further down.
    const CondOrder triggered = *conditions->order(id);
    EXPECT_EQ(triggered.status(), 2);
    EXPECT_EQ(triggered.realentrustprice(), price(start + 40 * step).toStdString());
    EXPECT_EQ(QString::fromStdString(triggered.entrusttime()).left(10), QStringLiteral("2026-12-18"));
    // Today's orders hold it; the next steps fill it.
    QList<SandboxTradeAccounts::Order> orders = accounts->orders(QLatin1String(kFull), QStringLiteral("K"));
    ASSERT_FALSE(orders.isEmpty());
    // Account orders run the other way round from condition orders: the newest is last.
    const QString entrustId = orders.constLast().entrustId;
    EXPECT_EQ(orders.constLast().stockCode, QStringLiteral("00700.HK"));
    // Stops at state "8", filled, or after 20 steps; the check after the loop tells the two apart.
    for (int i = 0; i < 20 && accounts->order(entrustId)->status != QLatin1String("8"); ++i)
        sandbox.broker.pushNow();
    EXPECT_EQ(accounts->order(entrustId)->status, QStringLiteral("8"));

    QZCondOrderListLogic &shown = list();
    ASSERT_TRUE(refreshed(shown, id, 2));
    const CondOrder *row = rowOf(shown, id);
    EXPECT_EQ(QZCondOrderListLogic::cellText(*row, QStringLiteral("tradeState"), 0), QStringLiteral("触发成功"));
    EXPECT_EQ(row->realentrustprice(), triggered.realentrustprice());
    EXPECT_NE(QZCondOrderListLogic::cellText(*row, QStringLiteral("triggerTime"), 0), QStringLiteral("--"));
    // The notice travels over the push connection, so it may arrive later than the state change on
    // the server.
    ASSERT_TRUE(waitFor([this] { return !notices.isEmpty(); }));
    EXPECT_EQ(notices.constLast().condid(), id.toStdString());
    EXPECT_EQ(notices.constLast().title(), "条件单已触发");
}

TEST_F(QZCondOrderSandboxTest, ASellWithoutHoldingsFailsWithItsReason)
{
    // The comparison is "at or below" and the trigger is twice the last price, so the condition
    // holds on the first step. The 900000 shares are more than can be sold, which makes the
    // placing fail and not the trigger.
    const qint64 now = last("00700.HK");
    // Met at once.
    const std::optional<CondOrder> held = submitPriceTrigger("2", now, now * 2, 1, now, "900000");
    ASSERT_TRUE(held);
    const QString id = QString::fromStdString(held->id());
    // ASSERT on exactly 1: the condition was met from the start, so a later step would mean the
    // trigger was evaluated wrongly.
    ASSERT_EQ(stepUntilTriggered(id, 3), 1);
    EXPECT_EQ(conditions->order(id)->status(), 6);
    EXPECT_EQ(conditions->order(id)->errortype(), "可卖数量不足");
    QZCondOrderListLogic &shown = list();
    ASSERT_TRUE(refreshed(shown, id, 6));
    const CondOrder *row = rowOf(shown, id);
    EXPECT_EQ(QZCondOrderListLogic::cellText(*row, QStringLiteral("tradeState"), 0), QStringLiteral("触发失败"));
    // The server's errortype reaches the user unchanged as the tip of the failure area in the
    // state cell.
    EXPECT_EQ(QZCondOrderListLogic::failureArea(*row, QRectF(0, 0, 84, 24))->tip, QStringLiteral("可卖数量不足"));
    ASSERT_TRUE(waitFor([this] { return !notices.isEmpty(); }));
    EXPECT_EQ(notices.constLast().title(), "条件单触发失败");
}

TEST_F(QZCondOrderSandboxTest, APausedOrderWaitsAndFiresOnceRestartedAndDeleteRemovesIt)
{
    const qint64 now = last("00700.HK");
    // Its condition is already met, so the pause is the one thing that holds it back. No market
    // step may be made before the pause has reached the server, or the order would fire.
    const std::optional<CondOrder> held = submitPriceTrigger("2", now, now * 2, 0, now, "100");
    ASSERT_TRUE(held);
    const QString id = QString::fromStdString(held->id());

    QZCondOrderListLogic &shown = list();
    ASSERT_TRUE(refreshed(shown, id, 1));
    // Looks the row up again at each use, because an answer in between can change its position.
    const auto rowIndex = [&] {
        for (int i = 0; i < shown.dataArray().size(); ++i)
            if (QString::fromStdString(shown.dataArray().at(i).id()) == id)
                return i;
        return -1;
    };
    // One action does both jobs: on a row in state 1 it pauses, on a row in state 3 it restarts.
    shown.pauseOrderAction(rowIndex());
    ASSERT_TRUE(waitFor([&] { return conditions->order(id)->status() == 3; }));
    ASSERT_TRUE(waitFor([&] { return rowOf(shown, id) && rowOf(shown, id)->status() == 3; })) << "asked again";
    // The helper returns 1 here because state 3 already differs from 1 after the first step. That
    // the order did not fire is shown by the state check that follows.
    EXPECT_EQ(stepUntilTriggered(id, 3), 1) << "a paused order leaves state 1 only by a restart";
    EXPECT_EQ(conditions->order(id)->status(), 3);
    // Pausing it again is refused with the server's text.
    const int row = rowIndex();
    // Forges an outdated row: the list is told the order runs (1) while the server holds it paused
    // (3). The action then asks for a pause, which the server must refuse; with the true row it
    // would ask for a restart.
    CondOrder stale = shown.dataArray().at(row);
    stale.set_status(1);
    StockCondOrderPageResponse page;
    *page.add_data() = stale;
    shown.condOrderGetCallback(page);
    // Index 0, as the forged page holds a single row.
    shown.pauseOrderAction(0);
    ASSERT_TRUE(waitFor([this] { return !prompts.failures.isEmpty(); }));
    EXPECT_TRUE(prompts.failures.constFirst().startsWith(QStringLiteral("启动/暂停条件单:")));
    EXPECT_TRUE(prompts.failures.constFirst().contains(QStringLiteral("不能暂停")));

    // A true answer has to replace the forged row first, otherwise the next action would ask for a
    // pause again.
    ASSERT_TRUE(refreshed(shown, id, 3));
    shown.pauseOrderAction(rowIndex()); // restart
    ASSERT_TRUE(waitFor([&] { return conditions->order(id)->status() == 1; }));
    // The same order with the same trigger now fires on the first step, so the pause alone had
    // kept it from firing.
    EXPECT_EQ(stepUntilTriggered(id, 3), 1);
    EXPECT_EQ(conditions->order(id)->status(), 2);

    ASSERT_TRUE(refreshed(shown, id, 2));
    shown.delOrderAction(rowIndex());
    ASSERT_TRUE(waitFor([&] { return !conditions->order(id); }));
    ASSERT_TRUE(waitFor([&] { return !rowOf(shown, id); })) << "gone with the next answer";
    // Deleting it again: the server's text.
    prompts.failures.clear();
    // Borrows any order still on the server, such as a demo order, as a filled-in row and gives it
    // the deleted id. The list then offers a row the server no longer knows. The failures were
    // cleared before, since constFirst would otherwise return the refused pause.
    StockCondOrderPageResponse again;
    *again.add_data() = *conditions->orders(QLatin1String(kFull)).begin();
    again.mutable_data(0)->set_id(id.toStdString());
    shown.condOrderGetCallback(again);
    shown.delOrderAction(0);
    ASSERT_TRUE(waitFor([this] { return !prompts.failures.isEmpty(); }));
    EXPECT_EQ(prompts.failures.constFirst(), QStringLiteral("删除条件单:条件单不存在"));
}

TEST_F(QZCondOrderSandboxTest,
       APauseOrDeleteChosenWhileTheTradingServerIsDownSaysSoAndNeverGoesLater)
{
    // A trigger at half the last price with "at or below" is not met, so the order stays in state
    // 1 unless a request changes it.
    const qint64 now = last("00700.HK");
    const std::optional<CondOrder> held = submitPriceTrigger("2", now, now / 2, 0, now, "100");
    ASSERT_TRUE(held);
    const QString id = QString::fromStdString(held->id());
    QZCondOrderListLogic &shown = list();
    ASSERT_TRUE(refreshed(shown, id, 1));
    int row = -1;
    for (int i = 0; i < shown.dataArray().size(); ++i)
        if (QString::fromStdString(shown.dataArray().at(i).id()) == id)
            row = i;
    ASSERT_GE(row, 0);
    // Counts of requests sent so far; the test compares against them because earlier steps may
    // have sent some too.
    const int switchesBefore = sent(StockCondOrderSwitchRequestMsgType);
    const int deletesBefore = sent(StockCondOrderDelRequestMsgType);
    takeTradingServerDown();

    shown.pauseOrderAction(row);
    shown.delOrderAction(row);
    const QString notSent = qz::RequestFailure{}.shownText();
    // Compared without waiting: both failures must be there as soon as the actions return, in the
    // order they were chosen.
    EXPECT_EQ(prompts.failures, (QStringList{QStringLiteral("启动/暂停条件单:") + notSent,
                                             QStringLiteral("删除条件单:") + notSent}));

    bringTradingServerBack();
    // Gives a request that had been kept back the time to go out after the reconnect. Without this
    // the counts would be equal even if one was still queued.
    settle();
    EXPECT_EQ(sent(StockCondOrderSwitchRequestMsgType), switchesBefore);
    EXPECT_EQ(sent(StockCondOrderDelRequestMsgType), deletesBefore);
    ASSERT_TRUE(conditions->order(id));
    EXPECT_EQ(conditions->order(id)->status(), 1);
}

TEST_F(QZCondOrderSandboxTest, AnOrderPastItsValidityExpires)
{
    // A trigger at three times the last price is out of reach, so running out of time is the one
    // change expected.
    const qint64 now = last("00700.HK");
    // Far away.
    const std::optional<CondOrder> held = submitPriceTrigger("1", now, now * 3, 0, now, "100");
    ASSERT_TRUE(held);
    const QString id = QString::fromStdString(held->id());
    sandbox.broker.pushNow();
    EXPECT_EQ(conditions->order(id)->status(), 1);
    // One second past the order's end time of 16:00:00. The clock is moved first and then a market
    // step made, after which the state is read.
    const QDateTime evening(QDate(2026, 12, 18), QTime(16, 0, 1), QTimeZone("Asia/Hong_Kong"));
    clock()->setPinnedMSecsSinceEpoch(evening.toMSecsSinceEpoch());
    sandbox.broker.pushNow();
    EXPECT_EQ(conditions->order(id)->status(), 4);
    QZCondOrderListLogic &shown = list();
    ASSERT_TRUE(refreshed(shown, id, 4));
    EXPECT_EQ(QZCondOrderListLogic::cellText(*rowOf(shown, id), QStringLiteral("tradeState"), 0),
              QStringLiteral("过期未触发"));
}

// After the close the day's validity has ended: the form opened then
// offers the next trade date first, and one opened before the close whose
// validity is that day is refused with its reason, not taken only to read
// 过期未触发 at once.
TEST_F(QZCondOrderSandboxTest, AfterTheCloseTheDatesStartTomorrowAndAnEndedValidityIsRefused)
{
    // Opened while the clock is at 10:00, so its calendar starts with the 18th and keeps that date
    // after the clock has moved.
    QZCondOrderFormLogic &before = form();
    ASSERT_EQ(before.calendar().dateArray().value(0), QStringLiteral("2026/12/18周五"));
    const QDateTime afterClose(QDate(2026, 12, 18), QTime(16, 0, 1), QTimeZone("Asia/Hong_Kong"));
    clock()->setPinnedMSecsSinceEpoch(afterClose.toMSecsSinceEpoch());
    // Asked of the server's function directly, giving the dates the reopened form is compared
    // with. The 19th and 20th are a weekend, so Monday the 21st comes first.
    const auto [dates, flags] =
        SandboxCondOrders::tradeDates(QStringLiteral("K"), afterClose.toMSecsSinceEpoch());
    EXPECT_EQ(dates.value(0), QStringLiteral("2026/12/21周一"));
    EXPECT_EQ(dates.size(), SandboxCondOrders::kTradeDates);
    // New York's day is still on: its close is 16:00 there.
    EXPECT_EQ(SandboxCondOrders::tradeDates(QStringLiteral("P"), afterClose.toMSecsSinceEpoch())
                  .first.value(0),
              QStringLiteral("2026/12/18周五"));

    // The form of the morning still ends its order at the 18th's 16:00.
    before.setLastPrice(price(last("00700.HK")));
    before.setCondPriType(QStringLiteral("2"));
    before.priceTextDidChange(price(last("00700.HK") / 2));
    const qsizetype held = conditions->orders(QLatin1String(kFull)).size();
    // Cleared so that the first tip found below is the one this submission causes.
    h.tips.clear();
    // True although the order is refused in the end: the form accepts and sends it, and the
    // refusal comes back later as a tip.
    EXPECT_TRUE(before.conditionalOrderStockItem(
        QZStockItem::itemWithCode(QStringLiteral("00700.HK"), QString(), QStringLiteral("10000")),
        0, QStringLiteral("K"), price(last("00700.HK") / 2), QStringLiteral("100")));
    ASSERT_TRUE(waitFor([&] { return !h.tips.isEmpty(); }));
    EXPECT_EQ(h.tips.constFirst(), QStringLiteral("有效期已过，请重新选择有效期"));
    EXPECT_EQ(conditions->orders(QLatin1String(kFull)).size(), held);

    // Asked again (as the ticket does with its funds), the form's dates
    // start at the 21st, and an order valid to it is held.
    before.refreshCondOrderData();
    // The new dates arrive asynchronously. Choosing index 0 before they are in would pick the 18th
    // again.
    ASSERT_TRUE(waitFor([&] { return before.calendar().dateArray().value(0) == dates.value(0); }));
    before.chooseValidity(0);
    EXPECT_EQ(before.validityLabel(), QStringLiteral("12/21周一"));
    const std::optional<CondOrder> taken = [&]() -> std::optional<CondOrder> {
        EXPECT_TRUE(before.conditionalOrderStockItem(
            QZStockItem::itemWithCode(QStringLiteral("00700.HK"), QString(),
                                      QStringLiteral("10000")),
            0, QStringLiteral("K"), price(last("00700.HK") / 2), QStringLiteral("100")));
        // `held` still serves as the count to exceed, because the refused order added nothing.
        return newest(int(held));
    }();
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->status(), 1);
    EXPECT_EQ(taken->endtime(), "2026-12-21 16:00:00");
}

TEST_F(QZCondOrderSandboxTest, TheServerHoldsOnlyWhatItMayAndEachListReadsItsOwnAnswers)
{
    // Trade dates of both markets with their half days.
    const auto [dates, flags] = SandboxCondOrders::tradeDates(QStringLiteral("K"), clock()->currentMSecsSinceEpoch());
    EXPECT_EQ(dates.value(0), QStringLiteral("2026/12/18周五"));
    EXPECT_EQ(dates.value(1), QStringLiteral("2026/12/21周一"));
    // Dates and flags are parallel lists, so the date's position finds its flag. If the 24th were
    // missing, indexOf would give -1 and value an empty string, which fails the check without a
    // crash.
    EXPECT_EQ(flags.value(dates.indexOf(QStringLiteral("2026/12/24周四"))), QStringLiteral("2"));
    EXPECT_FALSE(dates.contains(QStringLiteral("2026/12/25周五")));
    EXPECT_EQ(dates.size(), SandboxCondOrders::kTradeDates);

    // Two lists: one asks, the other keeps its rows.
    QZCondOrderListLogic &asking = list();
    QZCondOrderListLogic &quiet = list();
    asking.refreshCondiOrder();
    ASSERT_TRUE(waitFor([&] { return !asking.dataArray().isEmpty(); }));
    // Leaves time for an answer to reach the second list by mistake; checked at once, its empty
    // rows would prove little.
    settle();
    EXPECT_TRUE(quiet.dataArray().isEmpty());
}

} // namespace
