// The screener's result grid without its widget, against the sandbox: the
// server sort (119), the row details (71) around the screen, the tick
// counter, the basic-quote snapshot and the answers it must drop.

#include "screener/warrants/QZWarrantResultLogic.h"

#include "tests/screener/QZScreenerSandboxFixture.h"

#include "sandbox/SandboxFaults.h"
#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxWarrantScreen.h"
#include "sandbox/SandboxWarrants.h"

#include "WarrantMessages.pb.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>

#include <memory>

namespace {

// Runs the grid logic against the sandbox broker and checks both sides: the requests that reached
// the broker, and the rows, counters and callbacks the logic ended with. makeLogic replaces the
// logic's services and callbacks with recorders, so reloads, redraws, requeries, plan posts and
// the count line become plain values. A typical test loads a result, waits with settled() until
// the sort answer and the details that follow it are in, and then reads the rows. Where an answer
// has to be late, hold() comes before the request and the faults are cleared afterwards.
class QZWarrantResultLogicTest : public QZScreenerSandboxFixture
{
protected:
    void makeLogic(bool formMode = true)
    {
        QZWarrantResultServices services;
        services.quoteSockets = session.manager();
        // The lambda reads lv2 when it is asked, not when the logic is built.
        services.canReadLv2 = [this] { return lv2; };
        // Answers are kept instead of called, so a test decides when and in which order they
        // arrive. postedPlans[i] and planAnswers[i] belong to the same post.
        services.postFilter = [this](const QVariantMap &parameters, std::function<void(const QVariant &)> answer) {
            postedPlans.append(parameters);
            planAnswers.push_back(std::move(answer));
        };
        logic = std::make_unique<QZWarrantResultLogic>(formMode, services);
        logic->reloadGrid = [this] { ++reloads; };
        logic->redrawVisible = [this] { ++redraws; };
        logic->countLine = [this](qint64 n) { count = QZWarrantResultLogic::countText(n); };
        logic->requestDataBlock = [this] { ++requeries; };
        // There is no widget to report what is on screen, so the visible rows are set by hand.
        logic->setVisibleRows(0, 30);
    }
    // Takes the date from the sandbox clock in Hong Kong time, so the filter does not hang on the
    // machine's day or zone: 17:00 UTC is already 01:00 of the next day there.
    QDate today()
    {
        const qint64 now = SandboxMarketClock::of(&sandbox.broker)->currentMSecsSinceEpoch();
        return QDateTime::fromMSecsSinceEpoch(now, QTimeZone("Asia/Hong_Kong")).date();
    }
    // The sandbox's filter answer for an underlying's warrants of every type.
    QVariant result(const char *underlying)
    {
        const QJsonObject conditions{{"warrantTypeList", QJsonArray{1, 2, 3, 4}},
                                     {"issuers", QJsonArray{"ALL"}},
                                     {"refSecurityCode", QString::fromLatin1(underlying)}};
        return SandboxWarrantScreen::filter(sandbox.broker.market(), conditions, today())
            .value("model")
            .toArray()
            .toVariantList();
    }
    // Gathers the sort requests received so far. Every call reads them again, so a size taken
    // before a step can be compared with the size after it.
    std::vector<HqRealTimeSortWarrantsRequest> sorts() const
    {
        return asked<HqRealTimeSortWarrantsRequest>(SandboxChannel::Quote, 119);
    }
    std::vector<HqRealTimeRefreshWarrantsRequest> details() const
    {
        return asked<HqRealTimeRefreshWarrantsRequest>(SandboxChannel::Quote, 71);
    }
    // Counts the entries of a JSON array. Text that is no array also gives 0, so a test that cares
    // about an empty list compares the text itself.
    static qsizetype codesIn(const std::string &json)
    {
        return QJsonDocument::fromJson(QByteArray::fromStdString(json)).array().size();
    }
    // Delays the answers to one request number on the quote channel. The request itself still
    // arrives and is counted by sorts() or details(), which lets a test wait for it while its
    // answer is outstanding. Default faults lift the delay.
    void hold(qint32 request, qint64 ms)
    {
        SandboxFaults faults;
        faults.heldRequest = request;
        faults.holdMs = ms;
        sandbox.broker.setFaults(SandboxChannel::Quote, faults);
    }
    bool settled() { return settle(logic->lifetime().owner()); }
    // One beat of the refresh timer, followed by a wait for its answers. A failing ASSERT leaves
    // this helper but not the calling test.
    void tick()
    {
        logic->refreshWarrantStrategyTableData();
        ASSERT_TRUE(settled());
    }

    bool lv2 = true;
    std::unique_ptr<QZWarrantResultLogic> logic;
    QList<QVariantMap> postedPlans;
    std::vector<std::function<void(const QVariant &)>> planAnswers;
    int reloads = 0;
    int redraws = 0;
    int requeries = 0;
    QString count;
};

TEST_F(QZWarrantResultLogicTest, NewResultSortsOnTheServerThenFillsTheWindow)
{
    makeLogic();
    const QVariant model = result("HSI.HK");
    const qsizetype total = model.toList().size();
    // With more than 20 rows, the full count in the sort request below also shows that the 20-row
    // cut made without Level 2 does not apply here.
    ASSERT_GT(total, 20);
    logic->setVisibleRows(0, 30);
    logic->configStrategyTableData(model);
    EXPECT_EQ(count, QStringLiteral("共有%1只标的满足筛选条件").arg(total));
    EXPECT_EQ(reloads, 0) << "the first sort answer reloads";
    ASSERT_TRUE(settled());
    ASSERT_EQ(sorts().size(), 1u);
    // The sort carries the codes of the whole result, since the server must rank all of them; the
    // details are asked for one window of at most 150.
    EXPECT_EQ(codesIn(sorts()[0].securitycodes()), total);
    EXPECT_EQ(sorts()[0].orderby(), "highAndLowLimited");
    EXPECT_EQ(sorts()[0].order(), "DESC");
    ASSERT_EQ(details().size(), 1u);
    EXPECT_EQ(codesIn(details()[0].securitycodes()), std::min<qsizetype>(total, 150));
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(redraws, 1);
    ASSERT_EQ(logic->dataArrM.size(), total);
    // The window has quotes, in the server's falling order of change.
    EXPECT_FALSE(logic->dataArrM.first().lastPrice.isEmpty());
    EXPECT_FALSE(logic->dataArrM.first().name.isEmpty());
    // The comparison stops where the details stop: with 35 rows it covers all 35, with 400 the
    // first 150.
    for (qsizetype i = 1; i < std::min<qsizetype>(total, 150); ++i)
        EXPECT_GE(logic->dataArrM[i - 1].highAndLowLimited.toDouble(), logic->dataArrM[i].highAndLowLimited.toDouble())
            << i;
}

TEST_F(QZWarrantResultLogicTest, TicksRefreshThriceThenResortAndNeverAskMoreThan150)
{
    makeLogic();
    // Every warrant of the sandbox: more than one window.
    QVariantList all;
    for (const char *u : {"HSI.HK", "HSCEI.HK", "00700.HK", "00005.HK", "09988.HK", "01299.HK"})
        all += result(u).toList();
    logic->configStrategyTableData(all);
    ASSERT_TRUE(settled());
    logic->setVisibleRows(300, 30);
    for (int t = 1; t <= 8; ++t) {
        SCOPED_TRACE(t);
        const size_t sortsBefore = sorts().size();
        const size_t detailsBefore = details().size();
        tick();
        // The cycle has four beats. Ticks 1 to 3 ask for details; ticks 4 and 8 ask for a sort,
        // and its answer brings the details of the window, so the detail count grows by one on
        // every tick.
        if (t % 4 == 0) {
            EXPECT_EQ(sorts().size(), sortsBefore + 1);
            EXPECT_EQ(details().size(), detailsBefore + 1) << "the sorted window's details";
        } else {
            EXPECT_EQ(sorts().size(), sortsBefore);
            ASSERT_EQ(details().size(), detailsBefore + 1);
        }
        EXPECT_LE(codesIn(details().back().securitycodes()), 150);
    }
    if (all.size() > 350) {
        EXPECT_EQ(logic->lastRefLocation, 250);
        EXPECT_EQ(logic->lastRefLength, 150);
    }
    // A tick while scrolling does nothing and is not counted.
    logic->isScrollViewing = true;
    const size_t before = details().size() + sorts().size();
    logic->refreshWarrantStrategyTableData();
    EXPECT_EQ(details().size() + sorts().size(), before);
    // Tick 8 ended a cycle and put the counter back to 0, so a tick that was counted while
    // scrolling would show here as 1.
    EXPECT_EQ(logic->refCount, 0);
}

TEST_F(QZWarrantResultLogicTest, RefreshWindow)
{
    makeLogic();
    QVariantList rows;
    for (int i = 0; i < 400; ++i)
        rows.append(QVariantMap{{"code", QString(QString::number(10000 + i) + ".HK")}, {"dataType", "10003"}});
    // The sort answer is held back so that the windows are worked out on these 400 rows in the
    // order given, with no answer replacing them halfway.
    hold(119, 60000);
    logic->configStrategyTableData(rows);
    struct Case
    {
        qint64 first, count, location, length;
    };
    // The window starts 50 rows above the first visible row, but not below 0, and runs for 150
    // rows or to the end. First row 51 gives 1 and 50 gives 0; 390 gives 340, with 400 - 340 = 60
    // rows left. A first row past the end (400) or none (-1) gives an empty window at 0.
    for (const Case c : {Case{0, 30, 0, 150}, Case{51, 30, 1, 150}, Case{50, 30, 0, 150}, Case{300, 30, 250, 150},
                         Case{390, 10, 340, 60}, Case{400, 10, 0, 0}, Case{-1, 0, 0, 0}}) {
        logic->setVisibleRows(c.first, c.count);
        // This call works out the window and stores it in lastRefLocation and lastRefLength, so it
        // must come before they are read.
        const qsizetype n = logic->getVisibleAndMoreDataArr().size();
        EXPECT_EQ(logic->lastRefLocation, c.location) << c.first;
        EXPECT_EQ(logic->lastRefLength, c.length) << c.first;
        EXPECT_EQ(n, c.length) << c.first;
    }
}

TEST_F(QZWarrantResultLogicTest, WithoutLevel2TwentyRowsAndOneSnapshotRepeatedUntilItArrives)
{
    lv2 = false;
    makeLogic();
    const QVariant model = result("HSI.HK");
    ASSERT_GT(model.toList().size(), 20);
    // With the detail answer held, the snapshot stays open and isFirstIn stays true, which is the
    // state in which ticks repeat the request.
    hold(71, 60000);
    logic->configStrategyTableData(model);
    EXPECT_TRUE(logic->isFirstIn);
    ASSERT_TRUE(waitFor([this] { return details().size() == 1; }));
    // The result is cut to 20 rows, and the request carries the same 20 codes.
    EXPECT_EQ(logic->dataArrM.size(), 20);
    EXPECT_EQ(codesIn(details()[0].securitycodes()), 20);
    // The snapshot is out: the tick asks again, the latest one counts.
    logic->refreshWarrantStrategyTableData();
    ASSERT_TRUE(waitFor([this] { return details().size() == 2; }));
    sandbox.broker.setFaults(SandboxChannel::Quote, SandboxFaults());
    logic->refreshWarrantStrategyTableData();
    ASSERT_TRUE(settled());
    EXPECT_FALSE(logic->isFirstIn);
    EXPECT_FALSE(logic->dataArrM.first().lastPrice.isEmpty());
    // With a price in the first row the ticks send nothing more.
    const size_t before = details().size() + sorts().size();
    // Five ticks go past the fourth beat, where a grid with Level 2 would sort again, so this also
    // shows that no sort goes out.
    for (int i = 0; i < 5; ++i)
        tick();
    EXPECT_EQ(details().size() + sorts().size(), before);
}

TEST_F(QZWarrantResultLogicTest, OldSortAnswerAfterANewResultIsDropped)
{
    makeLogic();
    hold(119, 1000);
    logic->configStrategyTableData(result("HSI.HK"));
    // The new result must come after the broker has the first sort; otherwise no old answer would
    // be under way to drop.
    ASSERT_TRUE(waitFor([this] { return sorts().size() == 1; }));
    // The member changes conditions; nothing matches now.
    logic->configStrategyTableData(QVariantList());
    EXPECT_EQ(count, QStringLiteral("共有0只标的满足筛选条件"));
    sandbox.broker.setFaults(SandboxChannel::Quote, SandboxFaults());
    // Moves the time to the end of the 1000 ms hold so that the old answer is delivered, and
    // spin() lets it be handled.
    advance(1000);
    spin();
    ASSERT_TRUE(settled());
    EXPECT_TRUE(logic->dataArrM.isEmpty());
    EXPECT_TRUE(logic->onlyCodesNamesArr.isEmpty());
    // An accepted sort answer would be followed by a detail request, so an empty list shows that
    // the old one was dropped before it had any effect.
    EXPECT_TRUE(details().empty());
}

TEST_F(QZWarrantResultLogicTest, EmptyResultRequeriesOnTicksAndSortsAnEmptyList)
{
    makeLogic();
    logic->configStrategyTableData(QVariant(QStringLiteral("not an array")));
    // A model that is no array counts as an empty result. There is nothing to sort, so the reload
    // comes at once instead of with a sort answer.
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(count, QStringLiteral("共有0只标的满足筛选条件"));
    for (int i = 0; i < 4; ++i)
        tick();
    // The same four beats with no rows: ticks 1 to 3 run the query again, in case something
    // matches by now, and tick 4 sends the sort with "[]".
    EXPECT_EQ(requeries, 3);
    ASSERT_EQ(sorts().size(), 1u);
    EXPECT_EQ(sorts()[0].securitycodes(), "[]");
}

TEST_F(QZWarrantResultLogicTest, AnswersWhileScrollingAreDroppedAndMarksKept)
{
    makeLogic();
    QVariantList rows = result("HSI.HK").toList();
    logic->configStrategyTableData(rows);
    ASSERT_TRUE(settled());
    // The warrant is remembered by its code, because the re-sort may move it to another row.
    const QString first = logic->dataArrM.first().securityCode();
    // The mark is set in both lists: the rows shown, and the code list from which marks survive a
    // server sort.
    logic->dataArrM.first().warningSign = QStringLiteral("1");
    logic->onlyCodesNamesArr.first().warningSign = QStringLiteral("1");
    const auto before = logic->dataArrM;
    logic->isScrollViewing = true;
    logic->refreshTableList();
    ASSERT_TRUE(settled());
    EXPECT_EQ(logic->dataArrM.size(), before.size());
    logic->isScrollViewing = false;
    // A plain refresh and a re-sort keep the mark of the warrant.
    logic->refreshTableList();
    ASSERT_TRUE(settled());
    logic->refreshSortedCodes();
    ASSERT_TRUE(settled());
    for (const QZMraketSocketModel &row : std::as_const(logic->dataArrM)) {
        if (row.securityCode() == first) {
            EXPECT_EQ(row.warningSign, "1");
        }
    }
}

TEST_F(QZWarrantResultLogicTest, PlanModeRunsTheSavedPlanWithTheSameKeys)
{
    makeLogic(false);
    QZMyStrategyPlanModel plan;
    plan.setPickIndexInfo(QStringLiteral(
        R"({"ZG":"HSI.HK","FXR":[],"DQR":3,"ZXJ":["1",""],"CJL":["1.5",""],"YJ":["5"],"ZGNAME":"恒指"})"));
    logic->requestDataWithStrategyPlan(plan);
    ASSERT_EQ(postedPlans.size(), 1);
    const QVariantMap p = postedPlans[0];
    // The saved plan says nothing about types, and then all four are sent.
    EXPECT_EQ(p.value("warrantTypeList").toList(), (QVariantList{1, 2, 3, 4}));
    EXPECT_EQ(p.value("refSecurityCode").toString(), "HSI.HK");
    // An empty issuer list is left out of the parameters, not sent as an empty list.
    EXPECT_FALSE(p.contains("issuers"));
    EXPECT_EQ(p.value("dueDate").toInt(), 3);
    EXPECT_EQ(p.value("minLastPrice").toString(), "1");
    // A range with two entries sends both ends, the open one as an empty text.
    EXPECT_EQ(p.value("maxLastPrice").toString(), "");
    // The volume is saved in units of ten thousand: 1.5 becomes 1.5 x 10000, written with six
    // decimals. The price above goes out as it was saved.
    EXPECT_EQ(p.value("minVolume").toString(), "15000.000000");
    EXPECT_EQ(p.value("maxVolume").toString(), "");
    EXPECT_FALSE(p.contains("minPremium")) << "a single-entry range is not sent";
    EXPECT_FALSE(p.contains("ZGNAME"));
    // Not JSON: the types alone.
    plan.setPickIndexInfo(QStringLiteral("{broken"));
    logic->requestDataWithStrategyPlan(plan);
    EXPECT_EQ(postedPlans[1].keys(), QStringList{"warrantTypeList"});
    // The older answer arriving last is dropped; a false isSuccess changes nothing.
    planAnswers[1](QVariantMap{{"isSuccess", true}, {"model", result("HSI.HK")}});
    const qsizetype shown = logic->onlyCodesNamesArr.size();
    // Rows must be showing here, or the checks that a dropped answer leaves them alone would prove
    // nothing.
    ASSERT_GT(shown, 0);
    planAnswers[0](QVariantMap{{"isSuccess", true}, {"model", QVariantList()}});
    EXPECT_EQ(logic->onlyCodesNamesArr.size(), shown);
    logic->requestDataWithStrategyPlan(plan);
    planAnswers[2](QVariantMap{{"isSuccess", false}, {"model", QVariantList()}});
    EXPECT_EQ(logic->onlyCodesNamesArr.size(), shown);
    // A plain refresh without rows asks nothing of a plan grid.
    logic->dataArrM.clear();
    logic->refreshTableList();
    EXPECT_EQ(requeries, 0);
}

} // namespace

namespace {

TEST_F(QZWarrantResultLogicTest, CellsShowTheServerTextsAndTypeNames)
{
    makeLogic();
    logic->issuerRecords = {QVariantMap{{"code", "SB"}, {"shortName", "沙盒"}}};
    logic->inWatchlist = [](const QString &code) { return code == "20001.HK"; };
    QZMraketSocketModel row;
    row.setSecurityCode("20001.HK");
    row.name = "恒指购A";
    // The price is above the previous close while the change amount below is negative. The two
    // disagree so that the checks can tell which field colours which cell: the price follows the
    // close, the per cent text follows the amount.
    row.lastPrice = "0.250";
    row.preClosePrice = "0.240";
    row.highAndLow = "-0.010";
    row.highAndLowLimited = "4.17";
    row.issuer = "SB";
    row.warningSign = "1";
    logic->dataArrM = {row};
    struct Case
    {
        const char *type;
        const char *text;
    };
    // A missing type reads "--" and an unknown one nothing, not "熊证".
    for (const Case c : {Case{"1", "认购"}, Case{"2", "认沽"}, Case{"3", "牛证"}, Case{"4", "熊证"}, Case{"", "--"},
                         Case{"7", ""}}) {
        logic->dataArrM[0].warrantType = c.type;
        EXPECT_EQ(logic->cellValue("warrantType", 0)->text, c.text) << c.type;
    }
    // Row numbers count from 1, and the code is shown without its ".HK" ending.
    EXPECT_EQ(logic->cellValue("num", 0)->text, "1");
    EXPECT_EQ(logic->cellValue("securityCode", 0)->text, "20001");
    EXPECT_EQ(logic->cellValue("securityCode", 0)->tone, QZWarrantResultLogic::Tone::Watch);
    EXPECT_TRUE(logic->cellValue("name", 0)->bell);
    EXPECT_EQ(logic->cellValue("lastPrice", 0)->tone, QZWarrantResultLogic::Tone::Rise);
    // The change in per cent takes the colour of the change amount.
    EXPECT_EQ(logic->cellValue("highAndLowLimited", 0)->text, "4.17%");
    EXPECT_EQ(logic->cellValue("highAndLowLimited", 0)->tone, QZWarrantResultLogic::Tone::Fall);
    EXPECT_EQ(logic->cellValue("issuer", 0)->text, "沙盒");
    // The row has no premium set, and an empty field reads "--".
    EXPECT_EQ(logic->cellValue("premium", 0)->text, "--");
    EXPECT_EQ(logic->cellValue("askPrice", 0)->tone, QZWarrantResultLogic::Tone::Title);
    // A row past the end or an unknown column gives no cell at all, which differs from a cell with
    // empty text.
    EXPECT_FALSE(logic->cellValue("premium", 1));
    EXPECT_FALSE(logic->cellValue("unknownColumn", 0));
}

TEST_F(QZWarrantResultLogicTest, BareRowsAfterAServerSortReadDashForTheirType)
{
    makeLogic();
    logic->configStrategyTableData(result("HSI.HK"));
    ASSERT_TRUE(settled());
    ASSERT_GT(logic->dataArrM.size(), 150) << "rows beyond the window";
    // With the first visible row at 0 the window covers rows 0 to 149, so the first row has its
    // details and the last row carries what the sort left it with.
    EXPECT_NE(logic->cellValue("warrantType", 0)->text, "--");
    EXPECT_EQ(logic->cellValue("warrantType", logic->dataArrM.size() - 1)->text, "--");
}

TEST_F(QZWarrantResultLogicTest, HeaderSortAndTheMenuRecord)
{
    makeLogic();
    logic->sortDescriptorsDidChange("bidVol", true);
    // The column's name differs from the name the server sorts by, so the logic translates
    // "bidVol" before it asks.
    EXPECT_EQ(logic->sortKey, "buyVolume");
    // The flag works the other way round: true sorts falling and false rising.
    EXPECT_EQ(logic->sortAsc, "DESC") << "the first click sorts from the largest";
    EXPECT_EQ(requeries, 1);
    logic->sortDescriptorsDidChange("lastPrice", false);
    EXPECT_EQ(logic->sortAsc, "ASC");

    // A tick re-sorts while the menu is open: the command stays on the clicked warrant.
    logic->configStrategyTableData(result("00700.HK"));
    ASSERT_TRUE(settled());
    // In a list of exactly 5, row 2 is the middle one and reversing would leave it in place.
    ASSERT_GT(logic->dataArrM.size(), 5);
    logic->selectRow = 2;
    // The record is a copy, so it keeps its warrant when the rows below the menu change places.
    const auto clicked = logic->menuRecord(2);
    ASSERT_TRUE(clicked);
    std::reverse(logic->dataArrM.begin(), logic->dataArrM.end());
    EXPECT_NE(logic->dataArrM.at(2).securityCode(), clicked->securityCode());
    // The base address already has a query, so the code must be added to it and not start a second
    // one.
    const std::optional<QUrl> url = QZWarrantResultLogic::f10Url("https://f10.example/page?x=1", *clicked);
    ASSERT_TRUE(url);
    EXPECT_TRUE(url->query().contains("securityCode=" + clicked->securityCode())) << url->toString().toStdString();
    // Rows outside the list give no record, at -1 as well as one past the end.
    EXPECT_FALSE(logic->menuRecord(-1));
    EXPECT_FALSE(logic->menuRecord(logic->dataArrM.size()));
}

TEST(QZWarrantResultCountTest, CountLine)
{
    EXPECT_EQ(QZWarrantResultLogic::countText(35), "共有35只标的满足筛选条件");
}

} // namespace
