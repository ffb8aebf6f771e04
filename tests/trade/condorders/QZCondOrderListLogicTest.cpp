// The condition-order list's texts and hot areas, and its confirmations:
// "不再提示" is kept only when the member confirms.

#include "trade/condorders/QZCondOrderListLogic.h"
#include "trade/orders/QZOrderListLogic.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// Checks what the condition-order list shows and asks. Most tests pass one order to static
// functions of QZCondOrderListLogic and compare cell texts, clickable areas or columns. The last
// test builds a real list, fills it through its page callback and runs row actions against this
// recorder, which gives preset answers and notes each question. Keys the list asks it to keep are
// reported back as suppressed, so a later action meets the effect of an earlier one.
class ListPromptsRecorder : public QZTradeListPrompts
{
public:
    bool answer = true;
    bool tick = false;
    QStringList asked;
    QStringList failures;
    QStringList suppressed;
    bool confirm(const QString &title, const QString &, bool *suppress) override
    {
        // The tick is handed over whatever the answer, so the list itself has to check the answer
        // before it keeps the key.
        asked << title;
        *suppress = tick;
        return answer;
    }
    void fail(const QString &title, const QString &informative) override { failures << title + ":" + informative; }
    bool isSuppressed(const QString &key) override { return suppressed.contains(key); }
    void setSuppressed(const QString &key) override { suppressed << key; }
};

// An order for Hong Kong at a given price, with that price left empty. The tests change single
// fields, so values set here are part of their expected texts.
CondOrder listOrder(int status)
{
    CondOrder order;
    order.set_id("L1");
    order.set_status(status);
    order.set_exchangetype("K");
    order.set_securitycode("00700.HK");
    order.set_stockname("腾讯控股");
    order.set_buyorsell(1);
    order.set_condprice("");
    order.set_condpricetype(1);
    order.set_volume(2000);
    order.set_cond1type("1");
    order.set_cond1value("350.000");
    order.set_endtime("2019-05-31 16:00:00");
    order.set_updatetime("2019-05-30 09:31:02");
    return order;
}

TEST(QZCondOrderListLogic, CellTexts)
{
    CondOrder order = listOrder(1);
    // The order is captured by reference, so the changes made further down show in the next call.
    const auto text = [&order](const char *identifier) {
        return QZCondOrderListLogic::cellText(order, QLatin1String(identifier), 0);
    };
    EXPECT_EQ(text("code"), QStringLiteral("00700"));
    EXPECT_EQ(text("tradeDirection"), QStringLiteral("买入"));
    EXPECT_EQ(text("triggerCondi"), QStringLiteral("最新价≥350.000"));
    EXPECT_EQ(text("entrustNum"), QStringLiteral("2,000.00"));
    EXPECT_EQ(text("entrustPrice"), QStringLiteral("--")) << "a given price that is empty";
    EXPECT_EQ(text("validity"), QStringLiteral("05/31 16:00:00"));
    EXPECT_EQ(text("upDateTime"), QStringLiteral("05/30 09:31:02"));
    EXPECT_EQ(text("triggerTime"), QStringLiteral("--"));
    // This column is empty and not "--", while an identifier the list does not know gets the
    // dashes.
    EXPECT_EQ(text("handle"), QString());
    EXPECT_EQ(text("unknown"), QStringLiteral("--"));
    // State 5 has no text of its own, and the cell shows dashes in its place.
    const std::pair<int, const char *> states[] = {{1, "待触发"}, {2, "触发成功"}, {3, "失效"},
                                                   {4, "过期未触发"}, {5, "--"},     {6, "触发失败"}};
    for (const auto &[status, expected] : states) {
        order.set_status(status);
        EXPECT_EQ(text("tradeState"), QString::fromUtf8(expected));
    }
    order.set_buyorsell(2);
    EXPECT_EQ(text("tradeDirection"), QStringLiteral("卖出"));
    // These types name a quote in place of a price, so the label appears although the order's
    // price is empty; type 1 above gave dashes.
    for (const auto &[type, label] : {std::pair{2, "最新价"}, std::pair{3, "买一价"}, std::pair{4, "卖一价"}}) {
        order.set_condpricetype(type);
        EXPECT_EQ(text("entrustPrice"), QString::fromUtf8(label));
    }
    order.set_cond1type("2");
    EXPECT_EQ(text("triggerCondi"), QStringLiteral("最新价≤350.000"));
    order.set_cond1type("7");
    EXPECT_EQ(text("triggerCondi"), QStringLiteral("--"));
}

TEST(QZCondOrderListLogic, TimeTriggersShowTheirYearAndTheSecondCondition)
{
    CondOrder order = listOrder(1);
    order.set_cond1type("5");
    // The zone is named outright, so the instant is the same on any computer.
    const QDateTime at(QDate(2026, 12, 31), QTime(10, 30), QTimeZone("Asia/Hong_Kong"));
    order.set_cond1value(std::to_string(at.toMSecsSinceEpoch()));
    EXPECT_EQ(QZCondOrderListLogic::triggerText(order), QStringLiteral("时间到达2026-12-31 10:30:00"));
    order.set_condandor("1");
    order.set_cond2type("2");
    order.set_cond2value("300.5");
    EXPECT_EQ(QZCondOrderListLogic::triggerText(order), QStringLiteral("时间到达2026-12-31 10:30:00 且 价格≤300.5"));
    // Type "3" is no known comparison, and the whole second half is left out, joining word
    // included.
    order.set_cond2type("3");
    EXPECT_EQ(QZCondOrderListLogic::triggerText(order), QStringLiteral("时间到达2026-12-31 10:30:00"));
    // The stored instant does not change, only the zone it is read in: 10:30 in Hong Kong is 02:30
    // UTC, which is 21:30 of the day before in New York.
    order.set_exchangetype("P");
    order.set_cond2type("1");
    EXPECT_EQ(QZCondOrderListLogic::triggerText(order), QStringLiteral("时间到达2026-12-30 21:30:00 且 价格≥300.5"));
}

TEST(QZCondOrderListLogic, ActionAndTipAreasFollowTheState)
{
    // The areas are in the same coordinates as the cell, so the expected positions include its
    // left edge of 100: 103 is 3 into the cell.
    const QRectF cell(100, 24, 68, 24);
    const auto actions = [&cell](int status, bool click) {
        QStringList tips;
        for (const QZCondOrderListLogic::Area &area : QZCondOrderListLogic::actionAreas(status, cell, click))
            tips << area.tip + "@" + QString::number(area.rect.x());
        return tips;
    };
    // The spacing follows the state: 25 between areas in state 1, 24 in state 3. A lone delete
    // area sits 27 into the cell.
    EXPECT_EQ(actions(1, false), (QStringList{"改单@103", "暂停@128", "删除@153"}));
    EXPECT_EQ(actions(3, true), (QStringList{"改单@103", "启动@127", "删除@151"}));
    for (const int status : {2, 4, 5, 6})
        EXPECT_EQ(actions(status, true), QStringList{"删除@127"}) << status;

    CondOrder failed = listOrder(6);
    failed.set_errortype("可卖数量不足");
    const auto failure = QZCondOrderListLogic::failureArea(failed, cell);
    // The result may be empty, and the test must stop here before the lines below dereference it.
    ASSERT_TRUE(failure);
    // The area hangs on the right side: it ends at 164, 4 short of the cell's edge at 168.
    EXPECT_EQ(failure->rect, QRectF(146, 29, 18, 18));
    EXPECT_EQ(failure->tip, QStringLiteral("可卖数量不足"));
    EXPECT_FALSE(QZCondOrderListLogic::failureArea(listOrder(2), cell));

    CondOrder filled = listOrder(2);
    EXPECT_FALSE(QZCondOrderListLogic::realPriceArea(filled, cell, 2)) << "a given price has none";
    filled.set_condpricetype(2);
    // A missing real price is shown as zero and does not remove the area. The last argument is the
    // market: 2 gives four decimals, 0 gives three.
    EXPECT_EQ(QZCondOrderListLogic::realPriceArea(filled, cell, 2)->tip, QStringLiteral("0.0000"));
    filled.set_realentrustprice("191.5");
    EXPECT_EQ(QZCondOrderListLogic::realPriceArea(filled, cell, 2)->tip, QStringLiteral("191.5000"));
    EXPECT_EQ(QZCondOrderListLogic::realPriceArea(filled, cell, 0)->tip, QStringLiteral("191.500"));
    EXPECT_FALSE(QZCondOrderListLogic::realPriceArea(listOrder(1), cell, 0));
}

TEST(QZCondOrderListLogic, SavedColumnSets)
{
    // With nothing saved the list falls back to its eleven standard columns; a saved set replaces
    // them whole, in its own order and with its own widths.
    EXPECT_EQ(QZCondOrderListLogic::columns(QVariant()).size(), 11);
    const QVariantList two = {QVariantMap{{"identif", "name"}, {"colName", "名称"}, {"width", 90}},
                              QVariantMap{{"identif", "code"}, {"colName", "代码"}, {"width", 60}}};
    const QList<QZTradeListGrid::Column> columns = QZCondOrderListLogic::columns(two);
    ASSERT_EQ(columns.size(), 2);
    EXPECT_EQ(columns.at(0).identifier, QStringLiteral("name"));
    EXPECT_EQ(columns.at(0).width, 90);
}

TEST(QZCondOrderListLogic, DoNotAskAgainIsKeptOnlyWithConfirm)
{
    ListPromptsRecorder prompts;
    QZCondOrderListLogic::Services services;
    // The list works through this pointer, so the recorder is declared first and outlives it.
    services.prompts = &prompts;
    QZCondOrderListLogic list(0, services);
    StockCondOrderPageResponse page;
    *page.add_data() = listOrder(1);
    *page.add_data() = listOrder(5);
    list.condOrderGetCallback(page);
    // The actions below take row positions: row 0 is in state 1, row 1 in state 5.
    ASSERT_EQ(list.dataArray().size(), 2);

    // Ticked and cancelled: nothing kept, nothing sent; asked again next time.
    prompts.tick = true;
    prompts.answer = false;
    list.pauseOrderAction(0);
    list.delOrderAction(1);
    EXPECT_TRUE(prompts.suppressed.isEmpty());
    list.pauseOrderAction(0);
    // The third question is the proof: had the cancelled tick been kept, the second pause would
    // not have asked.
    EXPECT_EQ(prompts.asked, (QStringList{"订单失效", "订单删除", "订单失效"}));
    // Ticked and confirmed: kept; the next one is not asked.
    prompts.answer = true;
    list.pauseOrderAction(0);
    // Only the key for pausing is stored, so a tick given for one action does not silence the
    // question for deleting.
    EXPECT_EQ(prompts.suppressed, QStringList{QLatin1String(QZCondOrderListLogic::kPauseKey)});
    prompts.asked.clear();
    list.pauseOrderAction(0);
    EXPECT_TRUE(prompts.asked.isEmpty());
    // Only states 1 and 3 pause or restart.
    list.pauseOrderAction(1);
    // Position 7 lies beyond the two rows and has to be ignored.
    list.pauseOrderAction(7);
    EXPECT_TRUE(prompts.asked.isEmpty());
    // Locking empties the rows.
    list.setIsLock(true);
    EXPECT_TRUE(list.dataArray().isEmpty());
}

} // namespace
