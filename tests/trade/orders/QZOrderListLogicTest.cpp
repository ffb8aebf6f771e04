// Today's order list logic: status groups, filter, lock gate, exchange type
// of answers, cell texts, columns and layout, and cancelling.

#include "trade/orders/QZOrderListLogic.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QStringList>

namespace {

// Logs requests as short texts in the order they are made, so one list comparison checks what was
// sent, how often and in which sequence. Objects that come with a request go into lists of their
// own.
class OrderListSenderLog : public QZOrderListSender
{
public:
    QStringList sent;
    QList<QZCancelPurpose> purposes;
    QList<OrderVo> cancels;
    QList<QList<BatchCancelEntrustVo>> batches;

    void requestOrders(const QString &exchange) override { sent << "27:" + exchange; }
    void requestDeals(const QString &exchange) override { sent << "26:" + exchange; }
    // Keeps the purpose so that a test can hand the same one back to cancelListAnswered, which is
    // how the logic learns whether the list was asked for one order or for all.
    void requestCancelList(const QString &exchange, const QZCancelPurpose &purpose) override
    {
        sent << "20:" + exchange;
        purposes << purpose;
    }
    void requestCancel(const OrderVo &entry, const QString &exchange) override
    {
        sent << "30:" + exchange + ":" + QString::fromStdString(entry.entrustid());
        cancels << entry;
    }
    void requestBatchCancel(const QList<BatchCancelEntrustVo> &entries) override
    {
        sent << QStringLiteral("15:%1").arg(entries.size());
        batches << entries;
    }
    void endChannels() override { sent << "end"; }
};

// Stands in for the dialogs and the stored preferences. The answer and the tick are set by the
// test beforehand, and suppressed keys stay in the map, so a preference stored by one click is
// seen by the next.
class OrderListPromptLog : public QZTradeListPrompts
{
public:
    bool answer = true;
    bool tick = false;
    QStringList shown;
    QMap<QString, bool> stored;

    // Writes the tick whatever the answer is, so a test can combine a ticked box with a refusal.
    // The caller has to pass a valid pointer.
    bool confirm(const QString &title, const QString &, bool *suppress) override
    {
        shown << "confirm:" + title;
        *suppress = tick;
        return answer;
    }
    void fail(const QString &title, const QString &informative) override
    {
        shown << title + ":" + informative;
    }
    // QMap::value gives false for a key that was never stored and does not insert it.
    bool isSuppressed(const QString &key) override { return stored.value(key); }
    void setSuppressed(const QString &key) override { stored[key] = true; }
};

// Orders made with the defaults share time, name, code, side and amount, so just the id and the
// status tell them apart. No exchange type is set, which lets the batch test see where that field
// comes from.
OrderVo logicOrder(const char *id, const char *status, int cancellable = 0,
                 const char *time = "10:00:00", const char *name = "腾讯控股")
{
    OrderVo order;
    order.set_entrustid(id);
    order.set_status(status);
    order.set_canbecanceled(cancellable);
    order.set_entrusttime(time);
    order.set_businesstime(time);
    order.set_stockname(name);
    order.set_stockcode("00700.HK");
    order.set_entrustbs("1");
    order.set_entrustamount("1000");
    return order;
}

// Keeps the order of the rows, so comparisons check the sequence as well as the contents.
QStringList orderIdsOf(const QList<OrderVo> &orders)
{
    QStringList result;
    for (const OrderVo &order : orders)
        result << QString::fromStdString(order.entrustid());
    return result;
}

class QZOrderListLogicTest : public ::testing::Test
{
protected:
    // The logic is built with the addresses of the two logs, so they are declared before it and
    // outlive it. googletest builds a fresh fixture for each test, so nothing carries over.
    OrderListSenderLog sender;
    OrderListPromptLog prompts;
    QZOrderListLogic logic{&sender, &prompts};
};

TEST_F(QZOrderListLogicTest, StatusGroupsAndFilters)
{
    // One order per status, with the id as its label: "8" and "5" count as filled, "2", "7" and
    // "H" as pending, while "6", "9" and "X" show up under kAll alone.
    const QList<OrderVo> orders = {logicOrder("a", "2"), logicOrder("b", "8"), logicOrder("c", "6"),
                                   logicOrder("d", "9"), logicOrder("e", "7"), logicOrder("f", "5"),
                                   logicOrder("g", "H"), logicOrder("h", "X")};
    logic.ordersAnswered("K", orders);
    struct Case
    {
        QZOrderListLogic::Filter filter;
        QStringList shown;
    };
    const QList<Case> cases = {
        {QZOrderListLogic::kAll, {"a", "b", "c", "d", "e", "f", "g", "h"}},
        {QZOrderListLogic::kFilled, {"b", "f"}},
        {QZOrderListLogic::kPending, {"a", "e", "g"}},
    };
    // The answer came once, before the loop, so each pass has to derive its rows from the kept
    // orders. Going from two filled rows to three pending ones shows that a filter does not throw
    // away what it hides.
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.filter));
        logic.setFilter(c.filter);
        EXPECT_EQ(orderIdsOf(logic.entrustList()), c.shown);
    }
}

TEST_F(QZOrderListLogicTest, RefreshKeepsTheFilterAndLateAnswersOfAnotherMarketAreDropped)
{
    // Set before any answer, so the filter must apply to rows that arrive later.
    logic.setFilter(QZOrderListLogic::kPending);
    logic.ordersAnswered("K", {logicOrder("a", "2"), logicOrder("b", "7")});
    EXPECT_EQ(orderIdsOf(logic.entrustList()), (QStringList{"a", "b"}));
    // Order a goes from "2" to "8" and so leaves the pending group, while b stays. The filter
    // itself must survive the refresh.
    logic.ordersAnswered("K", {logicOrder("a", "8"), logicOrder("b", "7")});
    EXPECT_EQ(logic.filter(), QZOrderListLogic::kPending);
    EXPECT_EQ(orderIdsOf(logic.entrustList()), QStringList{"b"});

    // Market 2 is asked for as "P" and market 0 as "K". Passing true fetches at once, orders
    // before deals.
    logic.setMarkType(2, true);
    EXPECT_EQ(sender.sent, (QStringList{"27:P", "26:P"}));
    // A Hong Kong answer asked before the switch.
    logic.ordersAnswered("K", {logicOrder("z", "2")});
    logic.dealsAnswered("K", {logicOrder("z", "8")});
    // Row b is still the one from before the switch: changing the market does not empty the list,
    // and z must not replace it because its answer carries "K" while "P" is current.
    EXPECT_EQ(orderIdsOf(logic.entrustList()), QStringList{"b"});
    EXPECT_TRUE(logic.deliverList().isEmpty());
    logic.dealsAnswered("P", {logicOrder("y", "8")});
    EXPECT_EQ(orderIdsOf(logic.deliverList()), QStringList{"y"});
}

TEST_F(QZOrderListLogicTest, MarketsOtherThanHongKongAndUsSendNothing)
{
    // The prompt log answers yes by default, so an empty send log here cannot come from a refused
    // confirmation: the market alone stops the cancel-all.
    for (int market : {1, 3}) {
        SCOPED_TRACE(market);
        sender.sent.clear();
        logic.setMarkType(market, true);
        logic.requestData();
        logic.allCancel();
        EXPECT_TRUE(sender.sent.isEmpty());
    }
    // With false the switch to market 0 sends nothing by itself; the fetch comes with requestData.
    logic.setMarkType(0, false);
    EXPECT_TRUE(sender.sent.isEmpty());
    logic.requestData();
    EXPECT_EQ(sender.sent, (QStringList{"27:K", "26:K"}));
}

TEST_F(QZOrderListLogicTest, LockEmptiesTheListsAndEndsTheChannels)
{
    logic.ordersAnswered("K", {logicOrder("a", "2")});
    logic.dealsAnswered("K", {logicOrder("b", "8")});
    logic.setIsLock(true);
    // The whole log is compared, so locking ends the channels once and sends nothing else.
    EXPECT_EQ(sender.sent, QStringList{"end"});
    EXPECT_TRUE(logic.entrustList().isEmpty());
    EXPECT_TRUE(logic.deliverList().isEmpty());
    EXPECT_TRUE(logic.waitDeal().isEmpty());
    // The answer as received outlives the lock; just the lists derived from it for display are
    // emptied.
    EXPECT_EQ(logic.reqListArray().size(), 1);

    // Closed gate: the orders are kept but not shown.
    logic.setIsLock(false);
    logic.ordersAnswered("K", {logicOrder("c", "2")});
    // setIsLock(false) alone does not bring rows back: the new answer replaces the kept one, c
    // instead of a, and the shown list stays empty.
    EXPECT_EQ(orderIdsOf(logic.reqListArray()), QStringList{"c"});
    EXPECT_TRUE(logic.entrustList().isEmpty());
}

TEST_F(QZOrderListLogicTest, CellTexts)
{
    // Base row for the table below. The empty dealt amount and the price with its trailing zeros
    // are deliberate inputs: the first must give a blank cell and not a zero, the second must come
    // out unchanged.
    OrderVo order = logicOrder("a", "9", 1);
    order.set_entrustamount("1000");
    order.set_businessamount("");
    order.set_entrustprice("350.600");
    order.set_statusdesc("已拒绝");
    struct Case
    {
        const char *name;
        std::function<void(OrderVo &)> edit;
        const char *identifier;
        int market;
        // Holds the text and the tint together. A case that gives just a text takes Cell's default
        // for the tint.
        QZOrderListLogic::Cell cell;
    };
    using Tint = QZOrderListLogic::Tint;
    // Quantities are grouped with two decimals, "1000" becoming "1,000.00", and the code loses its
    // ".HK". For buyType in market 0, type number "2" gives 增强限价单 although the order says 增强限价盘;
    // number "1" shows the order's own text. Without a type, market 0 shows "--" but market 2
    // shows 限价单.
    const QList<Case> cases = {
        {"quantity", {}, "count", 0, {"1,000.00"}},
        {"empty quantity blank", {}, "alredyTradeNum", 0, {""}},
        {"price as sent", {}, "tradePrice", 0, {"350.600"}},
        {"code cut", {}, "code", 0, {"00700"}},
        {"state", {}, "tradeState", 0, {"已拒绝"}},
        {"buy", {}, "tradeDirection", 0, {"买入", Tint::Buy}},
        {"sell 2", [](OrderVo &o) { o.set_entrustbs("2"); }, "tradeDirection", 0, {"卖出", Tint::Sell}},
        {"sell S", [](OrderVo &o) { o.set_entrustbs("S"); }, "tradeDirection", 0, {"卖出", Tint::Sell}},
        {"no side", [](OrderVo &o) { o.set_entrustbs(""); }, "tradeDirection", 0, {""}},
        {"enhanced limit",
         [](OrderVo &o) { o.set_entrusttypenum("2"); o.set_entrusttype("增强限价盘"); }, "buyType", 0,
         {"增强限价单"}},
        {"other HK type",
         [](OrderVo &o) { o.set_entrusttypenum("1"); o.set_entrusttype("竞价盘"); }, "buyType", 0,
         {"竞价盘"}},
        {"HK without type", {}, "buyType", 0, {"--"}},
        {"US without type", {}, "buyType", 2, {"限价单"}},
        {"US type", [](OrderVo &o) { o.set_entrusttypenum("5"); o.set_entrusttype("市价单"); },
         "buyType", 2, {"市价单"}},
        {"A-share type", [](OrderVo &o) { o.set_entrusttypenum("2"); }, "buyType", 1, {"--"}},
        {"unknown column", {}, "nothing", 0, {""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A copy per case, so one case's edit cannot leak into the next.
        OrderVo row = order;
        // Cases written with {} hold an empty std::function, and calling one would throw
        // std::bad_function_call.
        if (c.edit)
            c.edit(row);
        EXPECT_EQ(QZOrderListLogic::orderCell(row, QLatin1String(c.identifier), c.market), c.cell);
    }
    // Deals have their own cell function. The balance is grouped like a quantity, and the opponent
    // seat shows in market 0 but is blank in market 2 although the deal carries one.
    OrderVo deal = logicOrder("d", "8");
    deal.set_businessbalance("350600");
    deal.set_opponentseat("1234");
    EXPECT_EQ(QZOrderListLogic::dealCell(deal, "chengJiaoAmount", 0).text, "350,600.00");
    EXPECT_EQ(QZOrderListLogic::dealCell(deal, "rivalBroker", 0).text, "1234");
    EXPECT_EQ(QZOrderListLogic::dealCell(deal, "rivalBroker", 2).text, "");
}

TEST_F(QZOrderListLogicTest, RemarkTipModifyAndCancelRules)
{
    struct Case
    {
        const char *status;
        const char *remarkType;
        int cancellable;
        const char *typeNum;
        bool tip, modify, cancel;
    };
    // The tip needs status "9" together with remark type "1": the first three rows change one of
    // the two at a time. Cancelling follows the cancellable flag, and modifying needs that flag as
    // well as a type other than "6".
    const QList<Case> cases = {
        {"9", "1", 0, "2", true, false, false},
        {"9", "0", 0, "2", false, false, false},
        {"2", "1", 1, "2", false, true, true},
        // Type 6 offers no modification, in the menu either.
        {"2", "", 1, "6", false, false, true},
        {"8", "", 0, "2", false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString("%1/%2/%3").arg(c.status, c.remarkType, c.typeNum).toStdString());
        OrderVo order = logicOrder("a", c.status, c.cancellable);
        order.set_remarktype(c.remarkType);
        order.set_entrusttypenum(c.typeNum);
        EXPECT_EQ(QZOrderListLogic::hasRemarkTip(order), c.tip);
        EXPECT_EQ(QZOrderListLogic::canModify(order), c.modify);
        EXPECT_EQ(QZOrderListLogic::canCancel(order), c.cancel);
    }
}

TEST_F(QZOrderListLogicTest, ColumnsAndLayout)
{
    // Builds column records named c0, c1 and so on. Their first identifier differs from the
    // built-in "code", so a test can tell which set was used.
    const auto records = [](int count) {
        QVariantList list;
        for (int i = 0; i < count; ++i)
            list << QVariantMap{{"identif", QString("c%1").arg(i)}, {"colName", "t"}, {"width", 33}};
        return list;
    };
    struct Case
    {
        const char *name;
        QVariant configuration;
        bool fast;
        QString firstOrder;
        QString firstDeal;
        int orderCount;
    };
    // The normal layout takes a pair of lists, orders first and deals second, and accepts them at
    // 11 and 7 records. Lists of 10 and 8 fall back to the built-in columns, hence 11 order
    // columns again. The fast layout takes one flat list for the orders, here of 9.
    const QList<Case> cases = {
        {"none", QVariant(), false, "code", "code", 11},
        {"exact lengths", QVariantList{records(11), records(7)}, false, "c0", "c0", 11},
        {"ten records ignored", QVariantList{records(10), records(8)}, false, "code", "code", 11},
        {"fast deal any length", records(9), true, "c0", "code", 9},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto orders = QZOrderListLogic::orderColumns(c.configuration, c.fast);
        EXPECT_EQ(orders.size(), c.orderCount);
        EXPECT_EQ(orders.value(0).identifier, c.firstOrder);
        // The flat list of the fast layout describes orders, so the deals get an empty
        // configuration there and must fall back to their built-in columns.
        EXPECT_EQ(QZOrderListLogic::dealColumns(c.fast ? QVariant() : c.configuration).value(0).identifier,
                  c.firstDeal);
    }
    EXPECT_EQ(QZOrderListLogic::orderColumns({}, false).value(10).width, 90);
    // Without the flag the two grids get equal heights: 125 gives 50 each and 126 gives 51 each.
    // With the flag the first grid takes all the room and the second gets 0. The results are whole
    // numbers even for 126.7.
    EXPECT_EQ(QZOrderListLogic::gridHeights(125, false), qMakePair(50, 50));
    EXPECT_EQ(QZOrderListLogic::gridHeights(126, false), qMakePair(51, 51));
    EXPECT_EQ(QZOrderListLogic::gridHeights(126.7, true), qMakePair(102, 0));
}

TEST_F(QZOrderListLogicTest, SingleCancelGoesOnlyToTheChosenOrder)
{
    // The stored key skips the confirmation, so the check at the end that nothing was shown covers
    // the cancel itself.
    prompts.stored[QZOrderListLogic::kSingleRemindKey] = true;
    // Two cancellable orders of the same time and name.
    logic.ordersAnswered("K", {logicOrder("a", "2", 1), logicOrder("b", "2", 1)});
    // The argument is a row of the shown list. The row is turned into an order id at the click,
    // and the purpose carries that id, not the row.
    logic.chilckAction(1);
    ASSERT_EQ(sender.purposes.size(), 1);
    EXPECT_FALSE(sender.purposes[0].all);
    EXPECT_EQ(sender.purposes[0].entrustId, "b");
    // A refresh between the click and the answer moves the rows.
    logic.ordersAnswered("K", {logicOrder("c", "2", 1), logicOrder("a", "2", 1), logicOrder("b", "2", 1)});
    // Row 1 was b at the click and is a now, with b at row 2. Going by the row would cancel a;
    // going by the id in the purpose still finds b.
    logic.cancelListAnswered(sender.purposes[0], {logicOrder("c", "2", 1), logicOrder("a", "2", 1),
                                                  logicOrder("b", "2", 1)});
    EXPECT_EQ(sender.sent.last(), "30:K:b");
    EXPECT_EQ(sender.cancels.size(), 1);

    // The order no longer cancellable: nothing sent, nothing said.
    sender.sent.clear();
    logic.cancelListAnswered({false, "b"}, {logicOrder("a", "2", 1)});
    EXPECT_TRUE(sender.sent.isEmpty());
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_F(QZOrderListLogicTest, ConfirmationAndNoRemindPreference)
{
    logic.ordersAnswered("K", {logicOrder("a", "2", 1)});
    struct Case
    {
        bool answer, tick;
        QStringList sent;
        bool stored;
    };
    // The sequence matters: the first case must leave nothing stored, or the second would not be
    // asked. The second stores the preference although the user refused.
    const QList<Case> cases = {
        {false, false, {}, false},
        // Ticked and cancelled: nothing now, but the next one goes unasked.
        {false, true, {}, true},
    };
    for (const Case &c : cases) {
        prompts.answer = c.answer;
        prompts.tick = c.tick;
        prompts.shown.clear();
        sender.sent.clear();
        logic.chilckAction(0);
        EXPECT_EQ(prompts.shown, QStringList{"confirm:撤单确认"});
        EXPECT_EQ(sender.sent, c.sent);
        EXPECT_EQ(prompts.stored.value(QZOrderListLogic::kSingleRemindKey), c.stored);
    }
    // The prompt log would still answer no, so the request that goes out shows that the stored key
    // bypasses the question.
    prompts.shown.clear();
    logic.chilckAction(0);
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_EQ(sender.sent, QStringList{"20:K"});
}

TEST_F(QZOrderListLogicTest, CancelAnswers)
{
    logic.ordersAnswered("K", {logicOrder("a", "2", 1)});
    // A code other than 0 shows the text that came with it and fetches nothing. Code 0 is silent
    // and fetches both lists again.
    logic.cancelAnswered(30001, "已成交，不能撤单");
    EXPECT_EQ(prompts.shown, QStringList{"撤单失败:已成交，不能撤单"});
    EXPECT_TRUE(sender.sent.isEmpty());
    logic.cancelAnswered(0, {});
    EXPECT_EQ(sender.sent, (QStringList{"27:K", "26:K"}));
}

TEST_F(QZOrderListLogicTest, CancelAll)
{
    prompts.stored[QZOrderListLogic::kAllRemindKey] = true;
    prompts.stored[QZOrderListLogic::kSingleRemindKey] = true;
    // Nothing cancellable: no batch.
    logic.allCancel();
    // True while a cancel-all is waiting for its list, despite how the name reads. An empty list
    // or a refused one sets it back to false.
    EXPECT_TRUE(logic.isNotAllCancel());
    logic.cancelListAnswered(sender.purposes.last(), {});
    EXPECT_FALSE(logic.isNotAllCancel());
    EXPECT_EQ(sender.sent, QStringList{"20:K"});

    // A refused list ends the cancel-all; a single cancel then cancels its
    // own order only.
    logic.ordersAnswered("K", {logicOrder("a", "2", 1), logicOrder("b", "2", 1)});
    logic.allCancel();
    logic.cancelListRefused(sender.purposes.last(), QString());
    EXPECT_TRUE(prompts.shown.isEmpty()) << "a refused list ends the cancel silently";
    EXPECT_FALSE(logic.isNotAllCancel());
    sender.sent.clear();
    logic.chilckAction(0);
    // The list holds both orders, yet the purpose names the order of row 0, so a alone is
    // cancelled and no batch is made.
    logic.cancelListAnswered(sender.purposes.last(), {logicOrder("a", "2", 1), logicOrder("b", "2", 1)});
    EXPECT_EQ(sender.sent, (QStringList{"20:K", "30:K:a"}));

    // A batch of every entry, with the market's exchange type.
    sender.sent.clear();
    logic.allCancel();
    logic.cancelListAnswered(sender.purposes.last(), {logicOrder("a", "2", 1), logicOrder("b", "2", 1)});
    // The batch log is not cleared in this test, so a count of 1 also shows that neither the empty
    // list nor the single cancel produced a batch.
    ASSERT_EQ(sender.batches.size(), 1);
    EXPECT_EQ(sender.batches[0].size(), 2);
    EXPECT_EQ(sender.batches[0][1].entrustid(), "b");
    // logicOrder sets no exchange type, so "K" has to come from the logic's current market.
    EXPECT_EQ(sender.batches[0][1].exchangetype(), "K");

    struct Case
    {
        const char *name;
        qint32 code;
        QStringList sent;
        QStringList shown;
    };
    // Both cases are given the same message; with code 0 it must not reach the user.
    const QList<Case> cases = {
        {"success fetches again", 0, {"27:K", "26:K"}, {}},
        {"another code says so", 20099, {}, {"撤单失败:系统繁忙"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        sender.sent.clear();
        prompts.shown.clear();
        logic.batchCancelAnswered(c.code, "系统繁忙", {});
        EXPECT_EQ(sender.sent, c.sent);
        EXPECT_EQ(prompts.shown, c.shown);
    }
}

TEST_F(QZOrderListLogicTest, PartlyFailedBatchLinesAndCount)
{
    QList<OrderVo> entries;
    QList<ErrorEntrustVo> errors;
    // The errors carry just an id, so time, side, amount and name in each line have to be looked
    // up in the entries. Even ids buy and odd ids sell, which makes a wrong match visible.
    for (int i = 0; i < 7; ++i) {
        entries << logicOrder(qPrintable(QString::number(i)), "2", 1, "10:00:00");
        entries.last().set_entrustbs(i % 2 ? "2" : "1");
        ErrorEntrustVo error;
        error.set_entrustid(QString::number(i).toStdString());
        errors << error;
    }
    struct Case
    {
        int failures;
        int lines;
        bool countLine;
    };
    // At most five failures get a line. Seven give five lines plus the closing count, which states
    // the total of 7 and not the 2 left out; exactly five need no count.
    for (const Case &c : QList<Case>{{7, 5, true}, {5, 5, false}, {1, 1, false}}) {
        SCOPED_TRACE(c.failures);
        const QString text =
            QZOrderListLogic::batchFailureText(errors.mid(0, c.failures), entries);
        EXPECT_EQ(text.count("当前时间不能进行撤销操作.\n"), c.lines);
        EXPECT_EQ(text.contains(QStringLiteral("共 %1 个订单无法撤销，具体查看订单列表").arg(c.failures)),
                  c.countLine);
    }
    EXPECT_TRUE(QZOrderListLogic::batchFailureText(errors.mid(0, 2), entries)
                    .startsWith("10:00:00 买入 1000股 腾讯控股,当前时间不能进行撤销操作.\n"
                                "10:00:00 卖出 1000股 腾讯控股"));

    // Through the answer: 20023 shows the alert and fetches nothing.
    prompts.stored[QZOrderListLogic::kAllRemindKey] = true;
    // The batch answer brings the errors but not the orders, so the list has to be answered first
    // to give the logic the entries of this batch.
    logic.allCancel();
    logic.cancelListAnswered(sender.purposes.last(), entries);
    sender.sent.clear();
    logic.batchCancelAnswered(QZOrderListLogic::kBatchPartlyFailedCode, "部分失败", errors);
    EXPECT_TRUE(sender.sent.isEmpty());
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_TRUE(prompts.shown[0].startsWith("撤单失败:"));
    EXPECT_TRUE(prompts.shown[0].endsWith("共 7 个订单无法撤销，具体查看订单列表"));
}

} // namespace
