// The screener result list's query, rows and refresh against the sandbox on
// 127.0.0.1, in virtual time.

#include "screener/results/QZStockPickerListLogic.h"

#include "tests/screener/QZScreenerSandboxFixture.h"
#include "tests/support/QZAlertSeed.h"

#include "common/CommonTools.h"
#include "market/module/QZMarketTool.h"
#include "protocol/QZSocketNotifyCenter.h"
#include "sandbox/SandboxFaults.h"
#include "sandbox/SandboxHKBoards.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxStockPicker.h"

#include "AlertCondOrderMessages.pb.h"
#include "MemberDataMessages.pb.h"
#include "QuoteSnapshotMessages.pb.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

#include <memory>

namespace {

// Tests the list logic from the plan to the rows: showPlan turns a plan into a query,
// configTableViewData turns the answer's codes into rows, and detailAnswer fills them with quotes.
// The broker records what was asked, and queries() and windows() read it back, so counts run from
// the start of the test or from the last clearRecords. settle() has to follow a call that sends
// something before its effects are checked. Other tests skip the network and call the two answer
// methods directly, after setting marketType, the row range and the first-request flag by hand.
QZMyStrategyPlanModel pickerListPlan(const QString &pickType, const QString &pickIndexInfo = QStringLiteral("{}"))
{
    QZMyStrategyPlanModel plan;
    plan.setPickType(pickType);
    plan.setPickIndexInfo(pickIndexInfo);
    return plan;
}

// Codes run C0000, C0001 and so on in row order, and the total equals their number, so a row's
// index can be told from its code.
StockPickerQueryListResponse pickerListAnswer(int count, const QString &prefix = QStringLiteral("C"))
{
    StockPickerQueryListResponse answer;
    answer.set_totalcount(std::to_string(count));
    for (int i = 0; i < count; ++i)
        answer.add_stockcode(QStringLiteral("%1%2").arg(prefix).arg(i, 4, 10, QLatin1Char('0')).toStdString());
    return answer;
}

// A quote with the fields the merge and the sort look at. The data type decides which market the
// record belongs to, and the rate is the sort value.
HqDetailBySecurityCodesVO pickerListRecord(const QString &code, const QString &dataType, const QString &change)
{
    HqDetailBySecurityCodesVO vo;
    vo.set_securitycode(code.toStdString());
    vo.set_datatype(dataType.toStdString());
    vo.set_highandlowlimited(change.toStdString());
    vo.set_lastprice("1.00");
    return vo;
}

// Gives each test a list that is connected to the sandbox, marked as on screen and showing its
// first 40 rows.
class QZStockPickerListLogicTest : public QZScreenerSandboxFixture
{
protected:
    void SetUp() override
    {
        QZScreenerSandboxFixture::SetUp();
        list = std::make_unique<QZStockPickerListLogic>(true);
        // The sockets go in before the list appears, so it has a connection as soon as it counts
        // as shown.
        list->setSockets(session.manager());
        list->lifetime().appear();
        // First row and count. The 40 comes back in the tests as the number of codes asked for
        // alert marks.
        list->setVisibleRowRange(0, 40);
    }
    void TearDown() override
    {
        // The list holds the session's socket manager, so it goes before the base fixture takes
        // the session down.
        list.reset();
        QZScreenerSandboxFixture::TearDown();
    }
    // Hides the base method of the same name and names the list's lifetime owner as the one whose
    // requests are waited for.
    bool settle() { return QZScreenerSandboxFixture::settle(list->lifetime().owner()); }
    // The stock queries the broker has recorded, in the order they were sent.
    std::vector<StockPickerQueryListRequest> queries() const
    {
        return asked<StockPickerQueryListRequest>(SandboxChannel::Quote, SandboxStockPicker::kQueryRequest);
    }
    // The codes travel as JSON text inside a protobuf field, so each request is parsed back into
    // an array. The number chooses the Hong Kong or the US request.
    QList<QJsonArray> windows(qint32 number) const
    {
        QList<QJsonArray> out;
        for (const auto &m : asked<HqRealTimeQueryStockDetailRequest>(SandboxChannel::Quote, number))
            out.append(QJsonDocument::fromJson(QByteArray::fromStdString(m.securitycodes())).array());
        return out;
    }
    // The list's rows without a network: the answer's codes, reloaded whole.
    void fillRows(int count)
    {
        // Without a plan there is nothing for the list to query again on its own.
        list->strategyObj.reset();
        // Clearing the flag makes the answer replace the rows instead of carrying over values of
        // rows on screen.
        list->isFirstReq = false;
        list->configTableViewData(pickerListAnswer(count));
    }

    std::unique_ptr<QZStockPickerListLogic> list;
};

// ---- The query ------------------------------------------------------------------------------

TEST_F(QZStockPickerListLogicTest, PlanConditionsBecomeQueryConditions)
{
    // Worked out by the same helper the code under test uses, because the range moves with the day
    // of the run.
    const QStringList week = QZMarketTool::shareTool()->calculateListingDate(3);
    // One expected condition, with numbers kept as text as in the message. For listingDate the min
    // and max columns are not compared; the week above is used.
    struct Expect
    {
        const char *key, *type;
        QStringList values;
        const char *min, *max, *unit;
    };
    struct Case
    {
        const char *json;
        std::vector<Expect> expected;
    };
    // Conditions come out in key order, so listingDate precedes volume although the JSON has them
    // the other way round. Type 6 is a range, 1 a single choice and 2 a list of codes. Ranges keep
    // the typed numbers and send their scale apart: volume 1 to 5 with unit 10000. An exchangeCode
    // of 1 is sent without a value, while 3 or the number 2 is sent as its text. Empty bounds and
    // empty lists still send their condition.
    const Case cases[] = {
        {R"({"volume":["1","5"],"listingDate":"3"})",
         {{"listingDate", "6", {"3"}, "", "", ""}, {"volume", "6", {}, "1", "5", "10000"}}},
        {R"({"exchangeCode":"3"})", {{"exchangeCode", "1", {"3"}, "", "", ""}}},
        {R"({"exchangeCode":"1"})", {{"exchangeCode", "1", {}, "", "", ""}}},
        {R"({"exchangeCode":2})", {{"exchangeCode", "1", {"2"}, "", "", ""}}},
        {R"({"indexCode":"DJI"})", {{"indexCode", "1", {"DJI"}, "", "", ""}}},
        {R"({"totalMarketCap":["",""],"roe":["",""]})",
         {{"roe", "6", {}, "", "", ""}, {"totalMarketCap", "6", {}, "", "", "100000000"}}},
        {R"({"comShsVal":["1.5",""],"turnOver":["","9"]})",
         {{"comShsVal", "6", {}, "1.5", "", "100000000"}, {"turnOver", "6", {}, "", "9", "10000"}}},
        {R"({"industryCode":["BK1","BK2"],"conceptCode":[]})",
         {{"conceptCode", "2", {}, "", "", ""}, {"industryCode", "2", {"BK1", "BK2"}, "", "", ""}}},
        // Values of the wrong kind are left out; the rest is sent.
        {R"({"roe":"5","peg":["1"],"industryCode":"BK1","listingDate":"12","beta":["0","2"]})",
         {{"beta", "6", {}, "0", "2", ""}}},
        {R"([1,2])", {}},
        {R"(not json)", {}},
    };
    for (const Case &c : cases) {
        // Input that is not a JSON object, such as an array or broken text, ends up as no
        // conditions.
        const QList<PickerConditionParam> params =
            QZStockPickerListLogic::packageRequestParams(CommonTools::dictionaryWithJsonString(c.json));
        // The sizes must agree before the loop indexes both lists.
        ASSERT_EQ(size_t(params.size()), c.expected.size()) << c.json;
        for (size_t i = 0; i < c.expected.size(); ++i) {
            const PickerConditionParam &p = params.at(qsizetype(i));
            const Expect &e = c.expected[i];
            EXPECT_EQ(p.key(), e.key) << c.json;
            EXPECT_EQ(p.pickfieldtype(), e.type) << c.json;
            QStringList values;
            for (const std::string &v : p.value())
                values.append(QString::fromStdString(v));
            EXPECT_EQ(values, e.values) << c.json;
            // The date condition is the one that carries both the chosen value and a computed
            // range.
            if (QLatin1String(e.key) == QLatin1String("listingDate")) {
                // The last 7 days, worked out on this run.
                EXPECT_EQ(QString::fromStdString(p.minval()), week.at(0));
                EXPECT_EQ(QString::fromStdString(p.maxval()), week.at(1));
                // Two empty dates would also compare equal, so the start date is checked to be
                // there.
                EXPECT_FALSE(week.at(0).isEmpty());
            } else {
                EXPECT_EQ(p.minval(), e.min) << c.json;
                EXPECT_EQ(p.maxval(), e.max) << c.json;
            }
            EXPECT_EQ(p.unitval(), e.unit) << c.json;
        }
    }
}

TEST_F(QZStockPickerListLogicTest, ThePlanKindChoosesTheMarketAndTheDefaultSortIsToldTheHeader)
{
    // Connected before the first plan, so the header signal of that query is counted too.
    QSignalSpy header(list.get(), &QZStockPickerListLogic::headerSortChanged);
    list->showPlan(pickerListPlan("3"));
    ASSERT_TRUE(settle());
    // Without an argument the kept plan is asked again, which makes the second of the three
    // queries.
    list->requestStockPicker();
    ASSERT_TRUE(settle());
    list->showPlan(pickerListPlan("2"));
    ASSERT_TRUE(settle());
    const auto sent = queries();
    ASSERT_EQ(sent.size(), 3u);
    // Plan kind 3 asks for exchange type P and kind 2 for K; the middle query repeats the kind 3
    // plan.
    EXPECT_EQ(sent[0].exchangetype(), "P");
    EXPECT_EQ(sent[1].exchangetype(), "P");
    EXPECT_EQ(sent[2].exchangetype(), "K");
    for (const auto &q : sent) {
        EXPECT_EQ(q.orderby(), "highAndLowLimited");
        EXPECT_EQ(q.order(), "DESC");
        EXPECT_EQ(q.lang(), "zh_CN");
        // Offset and limit stay empty, so the query asks for no page of its own; quotes are
        // fetched in windows later.
        EXPECT_TRUE(q.offset().empty());
        EXPECT_TRUE(q.limit().empty());
    }
    // The header is told on every one of the three queries, not just when the sort changes.
    ASSERT_EQ(header.count(), 3);
    EXPECT_EQ(header.at(0).at(0).toString(), "highAndLowLimited");
    EXPECT_EQ(header.at(0).at(1).toString(), "DESC");
    EXPECT_EQ(list->marketType, 0);
}

TEST_F(QZStockPickerListLogicTest, APlanOfAnotherKindOrNoPlanSendsNothing)
{
    list->requestStockPicker();
    const QZMyStrategyPlanModel first = pickerListPlan("1");
    list->requestStockPicker(&first);
    // Nothing should be on its way, so the event loop is just run for a while to give a wrong
    // request time to show up.
    spin();
    EXPECT_TRUE(queries().empty());
    // The refused plan is not stored either; a later refresh would otherwise have one to send.
    EXPECT_FALSE(list->strategyObj.has_value());
    // A warrant plan after a stock plan keeps the stock plan.
    list->showPlan(pickerListPlan("3"));
    const QZMyStrategyPlanModel warrant = pickerListPlan("1");
    list->requestStockPicker(&warrant);
    ASSERT_TRUE(settle());
    // One query from the kind 3 plan and none from the warrant plan, which also leaves the stored
    // plan and the market alone.
    EXPECT_EQ(queries().size(), 1u);
    EXPECT_EQ(list->strategyObj->pickType(), "3");
    EXPECT_EQ(list->marketType, 2);
}

TEST_F(QZStockPickerListLogicTest, TheAnswerBecomesRowsAndTheCountAndTheSandboxScreensItsUniverse)
{
    // An ordinary range, one open at the top and a listing date choice, so the answer depends on
    // several fields at once.
    const QString conditions = QStringLiteral(R"({"lastPrice":["5","400"],"roe":["0",""],"listingDate":"7"})");
    QSignalSpy count(list.get(), &QZStockPickerListLogic::countChanged);
    QSignalSpy reloads(list.get(), &QZStockPickerListLogic::reloadData);
    list->showPlan(pickerListPlan("2", conditions));
    ASSERT_TRUE(settle());
    ASSERT_EQ(queries().size(), 1u);

    // The same conditions over the sandbox's own universe and quotes.
    const SandboxMarket &market = sandbox.broker.market();
    const QStringList dates = QZMarketTool::shareTool()->calculateListingDate(7);
    QStringList expected;
    for (const SandboxSecurity &s : market.securities()) {
        // The query covers ordinary Hong Kong stocks, so indices, blocks and other types are
        // passed over.
        if (s.dataType != QLatin1String("10000"))
            continue;
        const HqDetailBySecurityCodesVO vo = SandboxHKBoards::record(market, s);
        const double last = QString::fromStdString(vo.lastprice()).toDouble();
        bool roeOk = false;
        const double roe = QString::fromStdString(vo.roe()).toDouble(&roeOk);
        // Without the slashes 2004/06/16 becomes 20040616, which compares as text in date order.
        const QString listed = QString::fromStdString(vo.listingdate()).remove(QLatin1Char('/'));
        if (last >= 5 && last <= 400 && roeOk && roe >= 0 && !listed.isEmpty() && listed <= dates.at(1))
            expected.append(s.securityCode);
    }
    // Guards against a trivial pass on two empty lists and makes sure the order check below has
    // its first 20 rows.
    ASSERT_GT(expected.size(), 20);
    QStringList listed;
    for (const auto &row : list->dataArrM)
        listed.append(row.securityCode());
    // Membership is compared on sorted copies; the unsorted list is still needed to check the
    // server's order.
    QStringList sortedListed = listed;
    sortedListed.sort();
    expected.sort();
    EXPECT_EQ(sortedListed, expected);
    EXPECT_EQ(list->stocksCount, expected.size());
    ASSERT_GE(count.count(), 1);
    EXPECT_EQ(count.last().at(0).toLongLong(), expected.size());
    EXPECT_EQ(reloads.count() >= 1, true);
    // The flag is set once an answer has brought rows. An answer without rows leaves it false, as
    // the test of the empty list shows.
    EXPECT_TRUE(list->isFirstReq);
    // Server order: the change, largest first.
    for (qsizetype i = 1; i < 20; ++i) {
        const auto *a = market.security(listed.at(i - 1));
        const auto *b = market.security(listed.at(i));
        // Equal rates may stand in either order, so neighbours are compared with greater or equal.
        EXPECT_GE(SandboxHKBoards::sortNumber(QString::fromStdString(SandboxHKBoards::record(market, *a).highandlowlimited())),
                  SandboxHKBoards::sortNumber(QString::fromStdString(SandboxHKBoards::record(market, *b).highandlowlimited())));
    }
}

TEST_F(QZStockPickerListLogicTest, ABasicQuoteListKeepsTwentyRowsAndCountsTheServerTotal)
{
    UserModel::currentUser()->setCanReadLv2(false);
    // Hong Kong without Level-2 is the one combination that cuts the list; the US half below
    // leaves the right switched off.
    list->marketType = 0;
    list->configTableViewData(pickerListAnswer(35));
    EXPECT_EQ(list->dataArrM.size(), 20);
    EXPECT_EQ(list->onlyCodesNamesArr.size(), 20);
    // The count keeps the total of 35 while 20 rows are held.
    EXPECT_EQ(list->stocksCount, 35);
    EXPECT_EQ(QZStockPickerListLogic::countText(35), QStringLiteral("共有35只标的满足筛选条件"));
    // Start and length of the number within the text: 35 begins after two characters and is two
    // long.
    EXPECT_EQ(QZStockPickerListLogic::countNumberRange(35), std::make_pair(qsizetype(2), qsizetype(2)));
    // A US list is never cut.
    list->marketType = 2;
    // The second answer has the same codes, so the flag is cleared to load it whole instead of as
    // a repeat.
    list->isFirstReq = false;
    list->configTableViewData(pickerListAnswer(35));
    EXPECT_EQ(list->dataArrM.size(), 35);
}

TEST_F(QZStockPickerListLogicTest, ARefusedAnswerLeavesRowsAndCount)
{
    list->showPlan(pickerListPlan("2"));
    ASSERT_TRUE(settle());
    const auto rows = list->dataArrM.size();
    ASSERT_GT(rows, 0);
    SandboxFaults faults = sandbox.broker.faults(SandboxChannel::Quote);
    // Code 1 makes the sandbox refuse the next request on the quote channel, which is the query
    // sent below.
    faults.nextRequestCode = 1;
    sandbox.broker.setFaults(SandboxChannel::Quote, faults);
    // If this query were applied the list would shrink to prices up to 0.5, so unchanged sizes
    // show that the refusal was respected.
    const QZMyStrategyPlanModel narrow = pickerListPlan("2", R"({"lastPrice":["","0.5"]})");
    list->showPlan(narrow);
    ASSERT_TRUE(settle());
    EXPECT_EQ(list->dataArrM.size(), rows);
    EXPECT_EQ(list->stocksCount, rows);
}

TEST_F(QZStockPickerListLogicTest, OnlyTheLatestQueryIsApplied)
{
    // The wide query is held; the narrow one asked after it answers first.
    SandboxFaults faults = sandbox.broker.faults(SandboxChannel::Quote);
    // The hold applies to the query message alone; it is lifted again once the first query has
    // reached the broker.
    faults.heldRequest = SandboxStockPicker::kQueryRequest;
    faults.holdMs = 2000;
    sandbox.broker.setFaults(SandboxChannel::Quote, faults);
    list->showPlan(pickerListPlan("2"));
    // The first query must have arrived while the hold is in force, or lifting it would let both
    // through at once.
    waitFor([this] { return queries().size() == 1; });
    faults.heldRequest.reset();
    sandbox.broker.setFaults(SandboxChannel::Quote, faults);
    list->showPlan(pickerListPlan("2", R"({"lastPrice":["100",""]})"));
    // Rows can come from the narrow query alone at this point, because the wide answer is still
    // held.
    ASSERT_TRUE(waitFor([this] { return list->stocksCount > 0; }));
    const qint64 narrow = list->stocksCount;
    const auto rows = list->dataArrM;
    // Virtual time moves past the 2000 ms hold, so the outdated answer really is delivered before
    // the rows are compared.
    advance(2500);
    spin(300);
    EXPECT_EQ(queries().size(), 2u);
    EXPECT_EQ(list->stocksCount, narrow);
    ASSERT_EQ(list->dataArrM.size(), rows.size());
    // Checks the content as well as the size: a row from the wide answer would most likely be
    // priced under 100.
    for (const auto &row : list->dataArrM) {
        const auto *s = sandbox.broker.market().security(row.securityCode());
        ASSERT_TRUE(s);
        EXPECT_GE(SandboxHKBoards::sortNumber(QString::fromStdString(
                      SandboxHKBoards::record(sandbox.broker.market(), *s).lastprice())),
                  100.0);
    }
}

TEST_F(QZStockPickerListLogicTest, ARepeatedAnswerCarriesOnScreenRowsOnlyWhereTheCodesMatch)
{
    list->marketType = 2;
    fillRows(60);
    list->setVisibleRowRange(10, 5);
    // Prices set by hand mark the old rows 10 to 14, so it can be seen which of them survive.
    for (qint64 i = 10; i < 15; ++i)
        list->dataArrM[i].lastPrice = QStringLiteral("9.99");
    QSignalSpy rowCount(list.get(), &QZStockPickerListLogic::rowCountChanged);
    QSignalSpy reloads(list.get(), &QZStockPickerListLogic::reloadData);
    // Same codes but rows 12 and 13 swapped.
    StockPickerQueryListResponse again = pickerListAnswer(60);
    // The number of rows stays at 60 and two codes on screen change places.
    again.mutable_stockcode()->SwapElements(12, 13);
    list->configTableViewData(again);
    // A repeated answer announces the row count and does not reload, which keeps the values on
    // screen from flashing empty.
    EXPECT_EQ(rowCount.count(), 1);
    EXPECT_EQ(reloads.count(), 0);
    for (qint64 i = 10; i < 15; ++i) {
        // Rows 12 and 13 now hold each other's code, so their old price would belong to the wrong
        // stock and is not carried over.
        const bool kept = i != 12 && i != 13;
        EXPECT_EQ(list->dataArrM.at(i).lastPrice, kept ? QStringLiteral("9.99") : QString()) << i;
        EXPECT_EQ(list->dataArrM.at(i).securityCode(), QString::fromStdString(again.stockcode(int(i))));
    }
}

TEST_F(QZStockPickerListLogicTest, AnAnswerWithoutCodesEmptiesTheGrid)
{
    list->marketType = 2;
    fillRows(10);
    StockPickerQueryListResponse none;
    none.set_totalcount("0");
    QSignalSpy reloads(list.get(), &QZStockPickerListLogic::reloadData);
    list->configTableViewData(none);
    EXPECT_TRUE(list->dataArrM.isEmpty());
    EXPECT_EQ(list->stocksCount, 0);
    // An empty answer must still reload, or the old rows would stay on the grid.
    EXPECT_EQ(reloads.count(), 1);
}

// ---- Refresh ---------------------------------------------------------------------------------

TEST_F(QZStockPickerListLogicTest, TheWindowReachesFiftyAboveAndOneHundredFiftyInAll)
{
    // The number of rows and the first visible one, then the start and length of the window
    // expected.
    struct Case
    {
        int rows;
        qint64 first;
        qint64 start, length;
    };
    // The window starts 50 rows above the first visible one, but not below 0, and takes up to 150
    // rows or what is left. First row 51 starts at 1. With 200 rows and first row 120 it starts at
    // 70 and has 130 left. A first row equal to the row count is past the end and gives start -1
    // and length 0.
    const Case cases[] = {{400, 0, 0, 150}, {400, 30, 0, 150}, {400, 50, 0, 150}, {400, 51, 1, 150},
                          {200, 120, 70, 130}, {90, 0, 0, 90}, {90, 90, -1, 0}};
    list->marketType = 2;
    for (const Case &c : cases) {
        fillRows(c.rows);
        // Clears the range of the case before, so the value checked was set by this call.
        list->lastRefRange = {};
        list->setVisibleRowRange(c.first, 30);
        const auto window = list->getVisibleAndMoreDataArr();
        EXPECT_EQ(window.size(), c.length) << c.rows << " " << c.first;
        EXPECT_EQ(list->lastRefRange, (QZStockPickerListLogic::Range{c.start, c.length})) << c.first;
        if (!window.isEmpty()) {
            EXPECT_EQ(window.first().securityCode(), list->onlyCodesNamesArr.at(c.start).securityCode());
        }
    }
}

TEST_F(QZStockPickerListLogicTest, ThreeTicksRefreshAndTheFourthQueriesEachMarketCountingApart)
{
    list->showPlan(pickerListPlan("2"));
    ASSERT_TRUE(settle());
    // Drops the requests showPlan caused, so the counts below belong to the ticks alone.
    sandbox.broker.clearRecords();
    for (int tick = 1; tick <= 4; ++tick) {
        list->refreshStockPicker();
        ASSERT_TRUE(settle());
        EXPECT_EQ(queries().size(), tick == 4 ? 1u : 0u) << tick;
        // Ticks 1 to 3 ask one window each. Tick 4 asks the query instead, and the window that
        // follows its answer brings the total to 4.
        EXPECT_EQ(windows(SandboxStockPicker::kHKDetailRequest).size(), tick == 4 ? 4 : tick) << tick;
    }
    // The counter starts over after the query, so the cycle repeats every four ticks.
    EXPECT_EQ(list->refCount, 0);
    EXPECT_EQ(asked<StockRemindSignGetRequest>(SandboxChannel::Platform, SandboxHKBoards::kRemindSignRequest).size(),
              4u);
    // A US plan starts its own count.
    list->refCount = 2;
    list->showPlan(pickerListPlan("3"));
    ASSERT_TRUE(settle());
    sandbox.broker.clearRecords();
    list->refreshStockPicker();
    ASSERT_TRUE(settle());
    EXPECT_EQ(list->usRefCount, 1);
    EXPECT_EQ(list->refCount, 2);
    EXPECT_EQ(windows(SandboxStockPicker::kUSDetailRequest).size(), 1);
    EXPECT_TRUE(queries().empty());
}

TEST_F(QZStockPickerListLogicTest, WindowAnswersFillTheRowsKeepingAlertMarks)
{
    list->showPlan(pickerListPlan("2"));
    ASSERT_TRUE(settle());
    // The sandbox must offer more rows than fit on screen, or the count of 40 asked codes would
    // prove nothing.
    ASSERT_GT(list->dataArrM.size(), 40);
    for (const auto &row : list->dataArrM.mid(0, 40)) {
        EXPECT_FALSE(row.lastPrice.isEmpty()) << row.securityCode().toStdString();
        EXPECT_EQ(row.dataType, "10000");
        EXPECT_FALSE(row.roe.isEmpty());
    }
    // The first window asked the rows 0-149 as {"securityCode"} objects.
    const auto windowsAsked = windows(SandboxStockPicker::kHKDetailRequest);
    ASSERT_EQ(windowsAsked.size(), 1);
    // The visible range starts at 0, so the window is the first 150 rows, or the whole list when
    // it is shorter.
    EXPECT_EQ(windowsAsked.at(0).size(), std::min<qsizetype>(150, list->dataArrM.size()));
    EXPECT_EQ(windowsAsked.at(0).at(0).toObject().keys(), QStringList{"securityCode"});
    // The marks of the rows on screen arrive without a repaint and stay
    // through the next window answer.
    const QString code = list->dataArrM.at(3).securityCode();
    // The alert is created on the sandbox for the signed-in member after the rows were loaded, so
    // the mark must come from the refresh below.
    qzSeedAlert(sandbox.broker, QString::fromLatin1(kMember), code);
    QSignalSpy reloads(list.get(), &QZStockPickerListLogic::reloadData);
    list->refreshStockWarningSign();
    ASSERT_TRUE(settle());
    EXPECT_EQ(reloads.count(), 0);
    const auto signsAsked =
        asked<StockRemindSignGetRequest>(SandboxChannel::Platform, SandboxHKBoards::kRemindSignRequest);
    ASSERT_EQ(signsAsked.size(), 1u);
    // Marks are asked for the 40 visible rows and not for the whole window of quotes.
    EXPECT_EQ(signsAsked[0].stockcode_size(), 40);
    // The rows must not have moved, or the next check would look at another stock.
    ASSERT_EQ(list->dataArrM.at(3).securityCode(), code);
    EXPECT_EQ(list->dataArrM.at(3).warningSign, "1");
    list->refreshTableList();
    ASSERT_TRUE(settle());
    // The new window may sort the rows differently, so the stock is looked up by code and not by
    // its old index.
    for (const auto &row : list->dataArrM) {
        if (row.securityCode() == code) {
            EXPECT_EQ(row.warningSign, "1");
        }
    }
}

TEST_F(QZStockPickerListLogicTest, NothingWhileScrollingAndOneWindowAtItsEnd)
{
    list->showPlan(pickerListPlan("3"));
    ASSERT_TRUE(settle());
    sandbox.broker.clearRecords();
    // Until scrollEnded the list must neither ask for quotes nor merge them.
    list->scrollBegan();
    for (int i = 0; i < 5; ++i)
        list->refreshStockPicker();
    list->refreshTableList();
    spin();
    EXPECT_TRUE(sandbox.broker.requests(SandboxChannel::Quote).isEmpty());
    // Five ticks would have been enough to reach a query; ticks during a scroll are not counted at
    // all.
    EXPECT_EQ(list->usRefCount, 0);
    // An answer arriving meanwhile changes no row.
    const auto before = list->dataArrM.first();
    HqDetailBySecurityCodesResponse late;
    *late.add_data() = pickerListRecord(before.securityCode(), "20000", "77.00");
    list->detailAnswer(late, QZStockPickerListLogic::DetailKind::Window);
    EXPECT_EQ(list->dataArrM.first().highAndLowLimited, before.highAndLowLimited);
    list->setVisibleRowRange(20, 30);
    list->scrollEnded();
    ASSERT_TRUE(settle());
    const auto asked = windows(SandboxStockPicker::kUSDetailRequest);
    ASSERT_EQ(asked.size(), 1);
    // The first visible row is now 20, and 50 rows above that is limited to 0, so the window
    // begins with row 0.
    EXPECT_EQ(asked.at(0).at(0).toObject().value("securityCode").toString(), list->onlyCodesNamesArr.at(0).securityCode());
}

TEST_F(QZStockPickerListLogicTest, AWindowAnswerOfTheOtherMarketIsDropped)
{
    list->marketType = 2;
    fillRows(5);
    list->lastRefRange = {0, 5};
    // One Hong Kong record and one US record for a US list, with the foreign one first.
    HqDetailBySecurityCodesResponse hk;
    *hk.add_data() = pickerListRecord("C0000", "10000", "3.00");
    *hk.add_data() = pickerListRecord("C0001", "20000", "3.00");
    QSignalSpy reloads(list.get(), &QZStockPickerListLogic::reloadData);
    list->detailAnswer(hk, QZStockPickerListLogic::DetailKind::Window);
    EXPECT_EQ(reloads.count(), 0);
    // Row 1 is looked at because its own record did match the market: the answer is dropped as a
    // whole, not record by record.
    EXPECT_TRUE(list->dataArrM.at(1).lastPrice.isEmpty());
}

TEST_F(QZStockPickerListLogicTest, ASnapshotSortsAllRowsAndAWindowOnlyItself)
{
    struct Case
    {
        const char *order;
        bool ascending;
    };
    // An empty order is treated like DESC.
    for (const Case c : {Case{"ASC", true}, Case{"DESC", false}, Case{"", false}}) {
        list->marketType = 0;
        // Each case starts from fresh rows, as the snapshot at its end has sorted all of them.
        fillRows(30);
        list->sortAsc = QString::fromLatin1(c.order);
        HqDetailBySecurityCodesResponse answer;
        // Multiplying by 7 modulo 30 gives 30 different rates out of order: rows 10 to 13 get 10,
        // 17, 24 and 1. An unsorted window would therefore fail in both directions.
        for (int i = 0; i < 30; ++i)
            *answer.add_data() =
                pickerListRecord(QStringLiteral("C%1").arg(i, 4, 10, QLatin1Char('0')), "10000", QString::number((i * 7) % 30));
        // The window is rows 10-19: the rest keep the server's order.
        list->lastRefRange = {10, 10};
        list->detailAnswer(answer, QZStockPickerListLogic::DetailKind::Window);
        // These rows have records in the answer too, but lie outside the window and so keep their
        // places.
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(list->dataArrM.at(i).securityCode(), QStringLiteral("C%1").arg(i, 4, 10, QLatin1Char('0')));
        // Starts at 11 so that both neighbours compared lie within the window of rows 10 to 19.
        for (int i = 11; i < 20; ++i) {
            const double a = list->dataArrM.at(i - 1).highAndLowLimited.toDouble();
            const double b = list->dataArrM.at(i).highAndLowLimited.toDouble();
            EXPECT_TRUE(c.ascending ? a <= b : a >= b) << c.order << i;
        }
        // A snapshot sorts every row.
        list->detailAnswer(answer, QZStockPickerListLogic::DetailKind::Snapshot);
        for (int i = 1; i < 30; ++i) {
            const double a = list->dataArrM.at(i - 1).highAndLowLimited.toDouble();
            const double b = list->dataArrM.at(i).highAndLowLimited.toDouble();
            EXPECT_TRUE(c.ascending ? a <= b : a >= b) << c.order << i;
        }
    }
}

TEST_F(QZStockPickerListLogicTest, TheSelectionIsKeptAfterEachReload)
{
    list->marketType = 2;
    fillRows(10);
    list->selectionChanged(4);
    list->lastRefRange = {0, 10};
    // Created after the selection was made, so it counts the signals that follow an answer and not
    // the choice itself.
    QSignalSpy selected(list.get(), &QZStockPickerListLogic::selectGridRow);
    HqDetailBySecurityCodesResponse answer;
    *answer.add_data() = pickerListRecord("C0000", "20000", "1.00");
    list->detailAnswer(answer, QZStockPickerListLogic::DetailKind::Window);
    ASSERT_EQ(selected.count(), 1);
    // The row index is what is kept and sent back to the grid.
    EXPECT_EQ(selected.at(0).at(0).toLongLong(), 4);
    // An index past the rows is not selected again.
    list->selectRow = 40;
    list->detailAnswer(answer, QZStockPickerListLogic::DetailKind::Window);
    EXPECT_EQ(selected.count(), 1);
}

TEST_F(QZStockPickerListLogicTest, ABasicQuoteListTakesOneSnapshotAndNoWindows)
{
    UserModel::currentUser()->setCanReadLv2(false);
    list->showPlan(pickerListPlan("2"));
    ASSERT_TRUE(settle());
    ASSERT_EQ(list->dataArrM.size(), 20);
    // The flag is cleared once the single snapshot has been taken, which keeps later ticks from
    // asking again.
    EXPECT_FALSE(list->isFirstIn);
    const auto snapshots = windows(SandboxStockPicker::kHKDetailRequest);
    ASSERT_EQ(snapshots.size(), 1);
    // The snapshot covers the 20 rows kept, not the total the server reported.
    EXPECT_EQ(snapshots.at(0).size(), 20);
    ASSERT_FALSE(list->dataArrM.first().lastPrice.isEmpty());
    sandbox.broker.clearRecords();
    // Six ticks are more than the four that bring a query with Level-2, so silence here means the
    // cycle does not run for basic quotes.
    for (int tick = 0; tick < 6; ++tick)
        list->refreshStockPicker();
    ASSERT_TRUE(settle());
    EXPECT_TRUE(windows(SandboxStockPicker::kHKDetailRequest).isEmpty());
    EXPECT_TRUE(queries().empty());
    // A first row without a price takes the snapshot again; so does the bar.
    list->dataArrM.first().lastPrice.clear();
    list->refreshStockPicker();
    ASSERT_TRUE(settle());
    EXPECT_EQ(windows(SandboxStockPicker::kHKDetailRequest).size(), 1);
    list->refreshBMP();
    ASSERT_TRUE(settle());
    EXPECT_EQ(windows(SandboxStockPicker::kHKDetailRequest).size(), 2);
}

TEST_F(QZStockPickerListLogicTest, AnEmptyListIsQueriedAgainOnEveryTick)
{
    // No quote is this low, so the answer is valid but has no codes.
    list->showPlan(pickerListPlan("3", R"({"lastPrice":["","0.0001"]})"));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(list->dataArrM.isEmpty());
    for (int tick = 0; tick < 3; ++tick) {
        list->refreshStockPicker();
        ASSERT_TRUE(settle());
    }
    // The first query and one for each of the three ticks; a filled list would not yet have asked
    // again after three.
    EXPECT_EQ(queries().size(), 4u);
    // Stays false after empty answers, so the next answer with codes is loaded whole.
    EXPECT_FALSE(list->isFirstReq);
}

TEST_F(QZStockPickerListLogicTest, TheEventsRunThePlanAgain)
{
    list->showPlan(pickerListPlan("2"));
    ASSERT_TRUE(settle());
    list->selectRow = 3;
    list->hqInitSuccess();
    // The selection is dropped at once, before the new answer arrives.
    EXPECT_EQ(list->selectRow, -1);
    ASSERT_TRUE(settle());
    list->refreshAction();
    ASSERT_TRUE(settle());
    list->sortChanged("buyPrice", "ASC");
    ASSERT_TRUE(settle());
    // Posted through the shared notification centre, the way a change of Level-2 rights reaches
    // the list.
    QZSocketNotifyCenter::defaultCenter()->postNotificationName(QStringLiteral("KQZNotificaitonLev2Switch"));
    ASSERT_TRUE(settle());
    const auto sent = queries();
    // One query each for the plan, the new connection, the refresh, the sort and the Level-2
    // change, in that order.
    ASSERT_EQ(sent.size(), 5u);
    EXPECT_EQ(sent[3].orderby(), "buyPrice");
    EXPECT_EQ(sent[3].order(), "ASC");
    // The chosen sort is kept by the list and used again by queries that name none.
    EXPECT_EQ(sent[4].orderby(), "buyPrice");
    // A US list ignores the Level-2 change.
    list->showPlan(pickerListPlan("3"));
    ASSERT_TRUE(settle());
    QZSocketNotifyCenter::defaultCenter()->postNotificationName(QStringLiteral("KQZNotificaitonLev2Switch"));
    spin();
    // The sixth is the US plan's own query; the notification after it added none.
    EXPECT_EQ(queries().size(), 6u);
}

} // namespace
