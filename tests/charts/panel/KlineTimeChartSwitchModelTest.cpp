// The chart panel's state without widgets: which requests each tab, page and
// reload sends, the 2.0 s K-line gate, where answers go (and which late ones
// are dropped), the indicator strip's rules and the hot keys. A recording
// request sink stands in for the request path; time is virtual.

#include "tests/charts/panel/PanelTestSupport.h"

#include "BlockFundFlowMessages.pb.h"
#include "WarrantMessages.pb.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace panel_test {

using Model = qz::KlineTimeChartSwitchModel;

// ---- Requests by tab ----------------------------------------------------------------------

struct TabCase
{
    qint64 type;
    qint64 limit;
};

class PanelRequestTable : public PanelModelFixture, public ::testing::WithParamInterface<TabCase>
{
};

TEST_P(PanelRequestTable, EachTabAsksItsLimitFromOffsetZero)
{
    auto model = make();
    model->setStockItem(hkStock());
    model->setChartViewType(GetParam().type);
    const Sent *chart = requests.lastChart();
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->type, GetParam().type);
    EXPECT_EQ(chart->limit, GetParam().limit);
    EXPECT_EQ(chart->offset, 0);
    EXPECT_EQ(model->klineLimit(), GetParam().limit);
    // Every switch also asks the snapshot and the industry.
    EXPECT_EQ(requests.count("stockInfo"), 1);
    EXPECT_EQ(requests.count("section"), 1);
    EXPECT_EQ(prefs.value("QZStockMainChartType"), QVariant(GetParam().type));
}

INSTANTIATE_TEST_SUITE_P(AllTabs, PanelRequestTable,
                         ::testing::Values(TabCase{1, 400}, TabCase{2, 400}, TabCase{3, 400}, TabCase{4, 400},
                                           TabCase{5, 2}, TabCase{6, 10}, TabCase{7, 20}, TabCase{8, 40},
                                           TabCase{9, 80}, TabCase{10, 120}));

struct CountCase
{
    const char *dataType;
    qint64 timeShareCount;
    qint64 fiveDayCount;
};

class PanelCountTable : public PanelModelFixture, public ::testing::WithParamInterface<CountCase>
{
};

TEST_P(PanelCountTable, TimeShareAndFiveDayCountsFollowTheMarket)
{
    auto model = make();
    model->setStockItem(QZStockItem::itemWithCode(QStringLiteral("X1"), QString(),
                                                  QString::fromLatin1(GetParam().dataType)));
    model->reloadData();
    model->didReceiveFsChartData(&minutesAnswer(), requests.lastChartContext());
    ASSERT_NE(model->entity(), nullptr);
    EXPECT_EQ(model->entity()->count, GetParam().timeShareCount);
    EXPECT_FALSE(model->changeKlineType());

    model->segmentViewDidSelectIndex(1);
    model->didReceiveFiveDayData(&fiveDayAnswer(), requests.lastChartContext());
    ASSERT_NE(model->entity(), nullptr);
    EXPECT_EQ(model->entity()->count, GetParam().fiveDayCount);
}

INSTANTIATE_TEST_SUITE_P(Markets, PanelCountTable,
                         ::testing::Values(CountCase{"10000", 331, 415}, CountCase{"20000", 391, 490},
                                           CountCase{"30000", 241, 300}));

TEST_F(PanelModelFixture, NothingIsSentWithoutTheQuoteConnection)
{
    hq = false;
    auto model = make();
    model->setStockItem(hkStock());
    model->reloadData();
    EXPECT_EQ(requests.count("chart"), 0);
    hq = true;
    model->reqKlineTimeChartData();
    EXPECT_EQ(requests.count("chart"), 1);
}

// ---- The K-line gate ------------------------------------------------------------------------

TEST_F(PanelModelFixture, SecondDayKRequestWaitsOutTwoSeconds)
{
    auto model = dayK();
    ASSERT_EQ(requests.count("chart"), 1);
    time.advance(1000);
    model->reqKlineTimeChartData();
    EXPECT_EQ(requests.count("chart"), 1);
    time.advance(1100);
    model->reqKlineTimeChartData();
    EXPECT_EQ(requests.count("chart"), 2);
}

TEST_F(PanelModelFixture, ChoosingATabResetsTheGate)
{
    auto model = dayK();
    EXPECT_FALSE(model->isKlineReqReturn());
    model->segmentViewDidSelectIndex(3);
    EXPECT_EQ(requests.count("chart"), 2);
    EXPECT_EQ(requests.lastChart()->type, 3);
}

TEST_F(PanelModelFixture, EmptyDayKAnswerLeavesTheGateOutstanding)
{
    auto model = dayK();
    HqHistoryQueryKlineResponse empty;
    model->didReceiveKLineData(&empty, requests.lastChartContext());
    EXPECT_FALSE(model->isKlineReqReturn());
    EXPECT_FALSE(model->changeKlineType());
    model->reqKlineTimeChartData();
    EXPECT_EQ(requests.count("chart"), 1);
}

// ---- Paging ------------------------------------------------------------------------------------

TEST_F(PanelModelFixture, PagingADayChartPutsTheOlderPageInFront)
{
    auto model = dayK();
    model->didReceiveKLineData(keep(dayBars(400, QDate(2020, 1, 1))), requests.lastChartContext());
    flush();
    ASSERT_EQ(model->entity()->recordCount(), 400);
    EXPECT_TRUE(model->isKlineReqReturn());
    EXPECT_FALSE(model->changeStock());

    model->kLineChartDidScrollToLeftTop();
    ASSERT_EQ(requests.lastChart()->offset, 400);
    EXPECT_EQ(model->volChartOffset(), 400);
    model->didReceiveKLineData(keep(dayBars(400, QDate(2018, 1, 1))), requests.lastChartContext());
    flush();
    const auto &bars = *model->entity()->recordsOf<KLineChartRecordEntity>();
    ASSERT_EQ(bars.size(), 800);
    EXPECT_EQ(model->entity()->count, 800);
    EXPECT_EQ(bars.first().date, QStringLiteral("2018-01-01"));
    EXPECT_EQ(bars.at(400).date, QStringLiteral("2020-01-01"));
    EXPECT_EQ(model->klineOffset(), 0);
    // The overlay and the panes are computed over all 800 bars.
    EXPECT_TRUE(bars.last().maObj.has_value());
}

// A day chart of 400 bars from 2020 whose older page from 2018 is answered
// and not yet put in front.
class PanelOlderPageAnswered : public PanelModelFixture
{
protected:
    std::unique_ptr<Model> pagedOnce()
    {
        auto model = dayK();
        model->didReceiveKLineData(keep(dayBars(400, QDate(2020, 1, 1))), requests.lastChartContext());
        flush();
        model->kLineChartDidScrollToLeftTop();
        model->didReceiveKLineData(keep(dayBars(400, QDate(2018, 1, 1))), requests.lastChartContext());
        return model;
    }
};

TEST_F(PanelOlderPageAnswered, OlderPagesAnsweredBeforeTheRedrawGoInFrontInTheirOrder)
{
    auto model = pagedOnce();
    // Scrolled on before the redraw: the page answered counts as held.
    time.advance(2100);
    model->kLineChartDidScrollToLeftTop();
    ASSERT_EQ(requests.lastChart()->offset, 800);
    model->didReceiveKLineData(keep(dayBars(400, QDate(2016, 1, 1))), requests.lastChartContext());
    flush();
    const auto &bars = *model->entity()->recordsOf<KLineChartRecordEntity>();
    ASSERT_EQ(bars.size(), 1200);
    EXPECT_EQ(model->entity()->count, 1200);
    EXPECT_EQ(bars.at(0).date, QStringLiteral("2016-01-01"));
    EXPECT_EQ(bars.at(400).date, QStringLiteral("2018-01-01"));
    EXPECT_EQ(bars.at(800).date, QStringLiteral("2020-01-01"));
    EXPECT_TRUE(bars.first().maObj.has_value());
}

TEST_F(PanelOlderPageAnswered, AnOlderPageNotYetPlacedIsDroppedWithItsDataSet)
{
    auto model = pagedOnce();
    // The week tab before the redraw: its bars alone, none of the day page.
    model->segmentViewDidSelectIndex(3);
    model->didReceiveKLineData(keep(dayBars(50, QDate(2021, 1, 4))), requests.lastChartContext());
    flush();
    const auto &bars = *model->entity()->recordsOf<KLineChartRecordEntity>();
    ASSERT_EQ(bars.size(), 50);
    EXPECT_EQ(bars.first().date, QStringLiteral("2021-01-04"));
}

TEST_F(PanelModelFixture, FiveMinuteOffsetsGrowByTheLimit)
{
    auto model = make();
    model->setStockItem(hkStock());
    model->minutesItemClick(6);
    ASSERT_EQ(requests.lastChart()->type, 6);
    EXPECT_EQ(requests.lastChart()->offset, 0);
    EXPECT_EQ(requests.lastChart()->limit, 10);
    model->didRecvMinKlineData(keep(minuteBars(10, 0)), requests.lastChartContext());
    EXPECT_EQ(model->klineOffset(), 10);
    model->kLineChartDidScrollToLeftTop();
    EXPECT_EQ(requests.lastChart()->offset, 10);
    model->didRecvMinKlineData(keep(minuteBars(10, 10)), requests.lastChartContext());
    EXPECT_EQ(model->klineOffset(), 20);
    flush();
    EXPECT_EQ(model->entity()->recordCount(), 20);
}

TEST_F(PanelModelFixture, AnOlderMinutePageJoinsTheHeldBarsAsOneAnswerWould)
{
    const auto fiveMinutes = [this] {
        auto model = make();
        model->setStockItem(hkStock());
        model->minutesItemClick(6);
        return model;
    };
    auto whole = fiveMinutes();
    whole->didRecvMinKlineData(keep(minuteBars(20, 0)), requests.lastChartContext());
    flush();
    auto paged = fiveMinutes();
    paged->didRecvMinKlineData(keep(minuteBars(10, 10)), requests.lastChartContext());
    flush();
    paged->kLineChartDidScrollToLeftTop();
    paged->didRecvMinKlineData(keep(minuteBars(10, 0)), requests.lastChartContext());
    flush();
    const auto &bars = *paged->entity()->recordsOf<KLineChartRecordEntity>();
    const auto &expected = *whole->entity()->recordsOf<KLineChartRecordEntity>();
    ASSERT_EQ(bars.size(), 20);
    // The day's running volume goes on across the seam; the seam bar opens no day.
    EXPECT_EQ(bars.at(10).volumeNotCurrent, QStringLiteral("11000"));
    EXPECT_EQ(bars.at(10).sepType, expected.at(10).sepType);
    EXPECT_TRUE(bars == expected);
}

TEST_F(PanelModelFixture, EmptyMinuteAnswerStillAdvancesTheOffset)
{
    auto model = make();
    model->setStockItem(hkStock());
    model->minutesItemClick(6);
    HqHistoryQueryMinuteResponse empty;
    model->didRecvMinKlineData(&empty, requests.lastChartContext());
    EXPECT_EQ(model->klineOffset(), 10);
    EXPECT_TRUE(model->isKlineReqReturn());
}

TEST_F(PanelModelFixture, ForcedReloadOnAMinuteTabAsksTheNextPage)
{
    auto model = make();
    model->setStockItem(hkStock());
    model->minutesItemClick(6);
    model->didRecvMinKlineData(keep(minuteBars(10, 10)), requests.lastChartContext());
    flush();
    model->setChangeKlineType(true);
    model->reloadData();
    ASSERT_EQ(requests.lastChart()->offset, 10);
    model->didRecvMinKlineData(keep(minuteBars(10, 0)), requests.lastChartContext());
    flush();
    const auto &bars = *model->entity()->recordsOf<KLineChartRecordEntity>();
    ASSERT_EQ(bars.size(), 20);
    EXPECT_EQ(bars.first().date.toStdString(), minuteBars(10, 0).data(0).minutedate());
}

TEST_F(PanelModelFixture, QuoteConnectionBackOnAMinuteTabStartsFromTheNewestPage)
{
    auto model = make();
    model->setStockItem(hkStock());
    model->minutesItemClick(6);
    model->didRecvMinKlineData(keep(minuteBars(10, 10)), requests.lastChartContext());
    flush();
    ASSERT_EQ(model->klineOffset(), 10);
    model->fetchBasicInfo();
    ASSERT_EQ(requests.lastChart()->offset, 0);
    // The newest page, with the minutes missed while the connection was down.
    model->didRecvMinKlineData(keep(minuteBars(10, 20)), requests.lastChartContext());
    flush();
    const auto &bars = *model->entity()->recordsOf<KLineChartRecordEntity>();
    ASSERT_EQ(bars.size(), 10);
    EXPECT_EQ(bars.first().date.toStdString(), minuteBars(10, 20).data(0).minutedate());
    EXPECT_EQ(model->klineOffset(), 10);
}

// A push type 1 comes at every change of a market's phase too, while the
// member may be deep in a chart's past: the newest page reaches as far back
// as the bars held, and the next older page is the tab's own again.
TEST_F(PanelModelFixture, QuoteConnectionBackAsksTheNewestBarsAsFarBackAsTheMemberPaged)
{
    // 800 day bars: the newest page from 2020 and one older from 2018.
    const auto pagedDayK = [this] {
        auto model = dayK();
        model->didReceiveKLineData(keep(dayBars(400, QDate(2020, 1, 1))),
                                   requests.lastChartContext());
        flush();
        model->kLineChartDidScrollToLeftTop();
        model->didReceiveKLineData(keep(dayBars(400, QDate(2018, 1, 1))),
                                   requests.lastChartContext());
        flush();
        return model;
    };
    const std::pair<const char *, std::function<void(Model &)>> askedAgain[] = {
        {"日K paged once, the panel asks again", [](Model &m) { m.fetchBasicInfo(); }},
        {"日K paged once, the page asks again",
         [](Model &m) {
             m.setChangeKlineType(true);
             m.reloadData();
         }},
    };
    for (const auto &[trace, ask] : askedAgain) {
        SCOPED_TRACE(trace);
        auto model = pagedDayK();
        ASSERT_EQ(model->entity()->recordCount(), 800);
        ask(*model);
        ASSERT_EQ(requests.lastChart()->offset, 0);
        EXPECT_EQ(requests.lastChart()->limit, 800);
        model->didReceiveKLineData(keep(dayBars(800, QDate(2018, 1, 1))),
                                   requests.lastChartContext());
        flush();
        EXPECT_EQ(model->entity()->recordCount(), 800);
        model->kLineChartDidScrollToLeftTop();
        EXPECT_EQ(requests.lastChart()->offset, 800);
        EXPECT_EQ(requests.lastChart()->limit, 400);
    }
    {
        SCOPED_TRACE("5分 paged once");
        auto model = make();
        model->setStockItem(hkStock());
        model->minutesItemClick(6);
        model->didRecvMinKlineData(keep(minuteBars(10, 10)), requests.lastChartContext());
        flush();
        model->kLineChartDidScrollToLeftTop();
        model->didRecvMinKlineData(keep(minuteBars(10, 0)), requests.lastChartContext());
        flush();
        ASSERT_EQ(model->klineOffset(), 20);
        model->fetchBasicInfo();
        ASSERT_EQ(requests.lastChart()->offset, 0);
        EXPECT_EQ(requests.lastChart()->limit, 20);
        model->didRecvMinKlineData(keep(minuteBars(20, 0)), requests.lastChartContext());
        flush();
        EXPECT_EQ(model->entity()->recordCount(), 20);
        EXPECT_EQ(model->klineOffset(), 20);
        model->kLineChartDidScrollToLeftTop();
        EXPECT_EQ(requests.lastChart()->offset, 20);
        EXPECT_EQ(requests.lastChart()->limit, 10);
    }
    {
        SCOPED_TRACE("日K, another tab before the answer");
        auto model = pagedDayK();
        // An older page still out holds the reload back, and the week's
        // first page is its own.
        model->kLineChartDidScrollToLeftTop();
        const int sent = requests.count("chart");
        model->fetchBasicInfo();
        ASSERT_EQ(requests.count("chart"), sent);
        model->segmentViewDidSelectIndex(3);
        EXPECT_EQ(requests.lastChart()->type, 3);
        EXPECT_EQ(requests.lastChart()->limit, 400);
    }
}

TEST_F(PanelModelFixture, QuoteConnectionBackWithoutLevel2OnlyRefreshesThePreIpoFlag)
{
    lv2 = false;
    auto model = dayK();
    model->didReceiveKLineData(keep(dayBars(10, QDate(2020, 1, 1))), requests.lastChartContext());
    flush();
    greyCodes = {QStringLiteral("00700.HK")};
    const size_t sent = requests.sent.size();
    const int redraws = this->redraws;
    model->fetchBasicInfo();
    EXPECT_TRUE(model->isPreIpo());
    // A grey-market security reloads; the flag came first.
    EXPECT_GT(requests.sent.size(), sent);

    greyCodes.clear();
    const size_t after = requests.sent.size();
    model->fetchBasicInfo();
    EXPECT_FALSE(model->isPreIpo());
    EXPECT_EQ(requests.sent.size(), after);
    EXPECT_GT(this->redraws, redraws);
}

// ---- Reloads ---------------------------------------------------------------------------------

TEST_F(PanelModelFixture, SameCodeChangesNothingAndLoadedTabsAreNotAskedAgain)
{
    auto model = dayK();
    model->didReceiveKLineData(keep(dayBars(10, QDate(2020, 1, 1))), requests.lastChartContext());
    flush();
    model->setStockItem(QZStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("other"),
                                                  QStringLiteral("10003")));
    EXPECT_FALSE(model->changeStock());
    EXPECT_EQ(model->dataType(), QStringLiteral("10000"));
    const size_t sent = requests.sent.size();
    model->reloadData();
    EXPECT_EQ(requests.sent.size(), sent);
}

TEST_F(PanelModelFixture, BlocksOnTheTimeShareTabAndTheFiveDayTabAskOnEveryReload)
{
    struct Case
    {
        qint64 tab;
        const char *dataType;
        int chartRequests; // after the first answer, on the next reload
    };
    for (const Case c : {Case{0, "10006", 1}, Case{0, "10007", 1}, Case{0, "10000", 0}, Case{1, "10000", 1}}) {
        requests.sent.clear();
        auto model = make();
        model->setStockItem(QZStockItem::itemWithCode(QStringLiteral("B1"), QString(), QString::fromLatin1(c.dataType)));
        model->setChartViewType(c.tab);
        model->reloadData();
        if (c.tab == 0)
            model->didReceiveFsChartData(&minutesAnswer(), requests.lastChartContext());
        else
            model->didReceiveFiveDayData(&fiveDayAnswer(), requests.lastChartContext());
        model->setStockItem(QZStockItem::itemWithCode(QStringLiteral("B1"), QString(), QString::fromLatin1(c.dataType)));
        const int before = requests.count("chart");
        model->reloadData();
        EXPECT_EQ(requests.count("chart") - before, c.chartRequests) << c.tab << " " << c.dataType;
    }
}

// ---- Late answers ------------------------------------------------------------------------------

TEST_F(PanelModelFixture, LateDayKAnswerAfterASwitchToWeekIsDropped)
{
    auto model = dayK();
    const qz::ChartDataRequestContext dayRequest = requests.lastChartContext();
    model->segmentViewDidSelectIndex(3);
    ASSERT_EQ(model->chartViewType(), 3);
    model->didReceiveKLineData(keep(dayBars(400, QDate(2020, 1, 1))), dayRequest);
    flush();
    EXPECT_TRUE(model->entity() == nullptr || model->entity()->recordCount() == 0);
    EXPECT_TRUE(model->changeKlineType());
    EXPECT_FALSE(model->isKlineReqReturn());
    EXPECT_EQ(model->klineOffset(), 0);

    // Nor does it land on a minute tab whose offset has grown.
    model->minutesItemClick(7);
    model->didRecvMinKlineData(keep(minuteBars(20, 0)), requests.lastChartContext());
    ASSERT_EQ(model->klineOffset(), 20);
    model->didReceiveKLineData(keep(dayBars(400, QDate(2020, 1, 1))), dayRequest);
    EXPECT_EQ(model->klineOffset(), 20);
}

TEST_F(PanelModelFixture, LateAnswerOfThePreviousAdjustmentIsNotDrawnAsTheNewOne)
{
    auto model = dayK();
    const qz::ChartDataRequestContext forward = requests.lastChartContext();
    model->klineToolBarChooseRevertRightType(2);
    // The new adjustment's request leaves at once, superseding the old one.
    ASSERT_EQ(requests.count("chart"), 2);
    EXPECT_EQ(requests.lastChart()->fq, 2);
    model->didReceiveKLineData(keep(dayBars(10, QDate(2020, 1, 1))), forward);
    EXPECT_EQ(model->entity()->recordCount(), 0);
    model->didReceiveKLineData(keep(dayBars(10, QDate(2020, 1, 1))), requests.lastChartContext());
    EXPECT_EQ(model->entity()->recordCount(), 10);
}

// The chart's live logic reads the adjustment off the data set it draws:
// without it a backward-adjusted day K took the raw quote into its last bar
// (its open and high adjusted, its low and close raw).
TEST_F(PanelModelFixture, TheDrawnDataSetCarriesTheAdjustmentItsLiveLogicReads)
{
    auto model = dayK();
    for (const qint64 fq : {qint64(2), qint64(0), qint64(1)}) {
        SCOPED_TRACE(fq);
        model->klineToolBarChooseRevertRightType(fq);
        model->didReceiveKLineData(keep(dayBars(10, QDate(2020, 1, 1))),
                                   requests.lastChartContext());
        ASSERT_NE(model->entity(), nullptr);
        EXPECT_EQ(model->entity()->klineFqType, fq);
    }
}

TEST_F(PanelModelFixture, AnswerForAnotherSecurityIsDropped)
{
    auto model = dayK();
    const qz::ChartDataRequestContext old = requests.lastChartContext();
    model->setStockItem(QZStockItem::itemWithCode(QStringLiteral("00005.HK"), QString(), QStringLiteral("10000")));
    model->reloadData();
    model->didReceiveKLineData(keep(dayBars(10, QDate(2020, 1, 1))), old);
    EXPECT_EQ(model->entity()->recordCount(), 0);
    EXPECT_EQ(model->entity()->stockcode(), QStringLiteral("00005.HK"));
}

TEST_F(PanelModelFixture, InfoMinesAskedOnlyForEightDigitSpans)
{
    auto model = dayK();
    model->didReceiveKLineData(keep(dayBars(5, QDate(2020, 1, 1))), requests.lastChartContext());
    ASSERT_EQ(requests.count("infoMines"), 1);
    EXPECT_EQ(requests.sent.back().code, QStringLiteral("20200101-20200105"));

    time.advance(2100);
    model->kLineChartDidScrollToLeftTop();
    HqHistoryQueryKlineResponse odd = dayBars(2, QDate(2019, 1, 1));
    odd.mutable_data(0)->set_klinedate("2019-1-1");
    model->didReceiveKLineData(&odd, requests.lastChartContext());
    EXPECT_EQ(requests.count("infoMines"), 1);
}

// ---- Snapshot, industry and underlying ---------------------------------------------------------

TEST_F(PanelModelFixture, WarrantSnapshotAsksTheUnderlying)
{
    for (const auto &[dataType, asks] : {std::pair{"10003", 1}, std::pair{"10004", 1}, std::pair{"10002", 0}}) {
        requests.sent.clear();
        auto model = make();
        model->setStockItem(QZStockItem::itemWithCode(QStringLiteral("18888.HK"), QString(), QString::fromLatin1(dataType)));
        model->reloadData();
        model->didReceiveStockInfoData({{QStringLiteral("securityCode"), QStringLiteral("18888.HK")},
                                        {QStringLiteral("code"), QStringLiteral("18888")}});
        EXPECT_EQ(requests.count("warrant"), asks) << dataType;
        // A snapshot of another security is not this one's.
        model->didReceiveStockInfoData({{QStringLiteral("securityCode"), QStringLiteral("00700.HK")}});
        EXPECT_EQ(requests.count("warrant"), asks) << dataType;
    }
}

TEST_F(PanelModelFixture, UnderlyingAndIndustryGoIntoTheEntity)
{
    auto model = make();
    model->setStockItem(QZStockItem::itemWithCode(QStringLiteral("18888.HK"), QString(), QStringLiteral("10003")));
    HqSecurityDefinitionResponse underlying;
    underlying.mutable_data()->set_securitycode("00700.HK");
    underlying.mutable_data()->set_name("腾讯");
    underlying.mutable_data()->set_datatype("10000");
    model->pbQueryWarrantCodeCallback(underlying, QStringLiteral("55555.HK"));
    EXPECT_FALSE(model->entity()->relatedStockItem);
    model->pbQueryWarrantCodeCallback(underlying, QStringLiteral("18888.HK"));
    ASSERT_TRUE(model->entity()->relatedStockItem);
    EXPECT_EQ(model->entity()->relatedStockItem->securityCode(), QStringLiteral("00700.HK"));

    HqBelongBlockBySecurityCodesResponse blocks;
    auto *conceptBlock = blocks.add_data();
    conceptBlock->set_type("2");
    conceptBlock->set_industrycode("C1");
    model->pbSpecifiedSectionCallback(blocks, QStringLiteral("18888.HK"));
    EXPECT_FALSE(model->entity()->industryIndexItem);
    auto *industry = blocks.add_data();
    industry->set_type("1");
    industry->set_industrycode("I42");
    industry->set_industryname("互联网");
    model->pbSpecifiedSectionCallback(blocks, QStringLiteral("00700.HK"));
    EXPECT_FALSE(model->entity()->industryIndexItem);
    model->pbSpecifiedSectionCallback(blocks, QStringLiteral("18888.HK"));
    ASSERT_TRUE(model->entity()->industryIndexItem);
    EXPECT_EQ(model->entity()->industryIndexItem->securityCode(), QStringLiteral("I42"));
    EXPECT_EQ(model->entity()->industryIndexItem->dataType(), QStringLiteral("10006"));
}

// ---- Indicator strip ---------------------------------------------------------------------------

TEST_F(PanelModelFixture, ANewPaneGoesFirstAndPushesOutTheLast)
{
    prefs["QZKLineTechIdxTypes"] = QVariantList{1, 2, 3};
    auto model = dayK();
    std::vector<qint64> deselected;
    model->onDeselectSegment = [&](qint64 s) { deselected.push_back(s); };
    model->multiSegViewDidSelectedIndex(Model::menuIndexOfVolType(10));
    EXPECT_EQ(model->volCharts(), (QList<qint64>{10, 1, 2}));
    EXPECT_EQ(prefs.value("QZKLineTechIdxTypes"), (QVariantList{10, 1, 2}));
    EXPECT_EQ(deselected, std::vector<qint64>{Model::menuIndexOfVolType(3)});
    // A kind already shown changes nothing.
    model->multiSegViewDidSelectedIndex(Model::menuIndexOfVolType(1));
    EXPECT_EQ(model->volCharts(), (QList<qint64>{10, 1, 2}));
}

TEST_F(PanelModelFixture, DeselectingMAStoresNoOverlayAndBollThenDeselectsNothing)
{
    auto model = dayK();
    std::vector<qint64> deselected;
    model->onDeselectSegment = [&](qint64 s) { deselected.push_back(s); };
    model->multiSegViewDidDeselectedIndex(0);
    EXPECT_EQ(model->mainTechIdxType(), -1);
    EXPECT_EQ(prefs.value("QZKLineMainTechIdxType"), QVariant(-1));
    EXPECT_TRUE(deselected.empty() || deselected == std::vector<qint64>{0});
    deselected.clear();
    model->multiSegViewDidSelectedIndex(Model::menuIndexOfVolType(17));
    EXPECT_TRUE(deselected.empty());
    EXPECT_EQ(prefs.value("QZKLineMainTechIdxType"), QVariant(17));
    // BOLL while BOLL is the overlay: its own segment is dropped, then taken again.
    model->multiSegViewDidSelectedIndex(Model::menuIndexOfVolType(16));
    EXPECT_EQ(deselected, std::vector<qint64>{Model::menuIndexOfVolType(17)});
    EXPECT_EQ(model->stripSelection().count(0), 1u);
}

// The member's MACD and KDJ under a stock; an index draws VOL alone, and the
// strip lights that, not the choice it does not draw.
TEST_F(PanelModelFixture, TheStripLightsThePanesDrawn)
{
    prefs["QZKLineTechIdxTypes"] = QVariantList{1, 2};
    auto model = make();
    const auto lit = [&] {
        std::set<qint64> panes = model->stripSelection();
        panes.erase(Model::menuIndexOfVolType(model->mainTechIdxType()));
        return panes;
    };
    model->setStockItem(hkStock());
    model->setChartViewType(2);
    EXPECT_EQ(lit(),
              (std::set<qint64>{Model::menuIndexOfVolType(1), Model::menuIndexOfVolType(2)}));
    model->setStockItem(QZStockItem::itemWithCode(
        QStringLiteral("HSI.HK"), QStringLiteral("恒生指数"), QStringLiteral("10001")));
    model->setChartViewType(3);
    EXPECT_EQ(model->drawnVolCharts(), QList<qint64>{0});
    EXPECT_EQ(lit(), std::set<qint64>{Model::menuIndexOfVolType(0)});
    // The choice is kept for the next stock.
    model->setStockItem(hkStock());
    EXPECT_EQ(model->drawnVolCharts(), (QList<qint64>{1, 2}));
}

TEST_F(PanelModelFixture, AnEmptyPaneListStartsTheNextPanelOnMACD)
{
    prefs["QZKLineTechIdxTypes"] = QVariantList{0};
    auto model = dayK();
    model->multiSegViewDidDeselectedIndex(Model::menuIndexOfVolType(0));
    EXPECT_TRUE(model->volCharts().isEmpty());
    EXPECT_EQ(prefs.value("QZKLineTechIdxTypes"), QVariantList());
    auto next = make();
    EXPECT_EQ(next->volCharts(), QList<qint64>{1});
    // Stored kinds without a segment (DMI) are left out as well.
    prefs["QZKLineTechIdxTypes"] = QVariantList{7, 3};
    EXPECT_EQ(make()->volCharts(), QList<qint64>{3});
}

TEST_F(PanelModelFixture, OverlayOnlyOnKlineTabsAndStoredOverlayChecked)
{
    prefs["QZKLineMainTechIdxType"] = 3;
    auto model = make();
    EXPECT_EQ(model->mainTechIdxType(), 16);
    model->_selectMainTechIdxType(17);
    EXPECT_EQ(model->mainTechIdxType(), 16);
    EXPECT_EQ(prefs.value("QZKLineMainTechIdxType"), QVariant(3));
}

TEST_F(PanelModelFixture, StripTablesRoundTrip)
{
    for (qint64 i = 0; i < Model::kStripSegments; ++i)
        EXPECT_EQ(Model::menuIndexOfVolType(Model::volTypeWithMenuIndex(i)), i);
    EXPECT_EQ(Model::volTypeWithMenuIndex(17), -1);
    for (qint64 t : {-1, 7, 18})
        EXPECT_EQ(Model::menuIndexOfVolType(t), Model::kNotFound);
    EXPECT_EQ(Model::techIdxConfigName(4), QStringLiteral("ARBR"));
    EXPECT_EQ(Model::techIdxConfigName(7), QStringLiteral("ARBR"));
    EXPECT_EQ(Model::techIdxConfigName(10), QStringLiteral("WR"));
}

// ---- Tabs and hot keys ---------------------------------------------------------------------------

TEST_F(PanelModelFixture, StoredTabOutsideTheRangeOpensTheTimeShare)
{
    for (const QVariant &v : {QVariant(11), QVariant(-1), QVariant(QStringLiteral("x")), QVariant()})
        EXPECT_EQ(Model::storedMainChartType(v), 0);
    EXPECT_EQ(Model::storedMainChartType(QVariant(10)), 10);
    auto model = make();
    model->setChartViewType(42);
    EXPECT_EQ(model->chartViewType(), 0);
}

TEST_F(PanelModelFixture, MarketKlineOpensDayKWithVolumeAndNeverStoresTheTab)
{
    auto model = make(true);
    EXPECT_EQ(model->chartViewType(), 2);
    EXPECT_EQ(model->volCharts(), QList<qint64>{0});
    model->setChartViewType(3);
    EXPECT_FALSE(prefs.contains("QZStockMainChartType"));
}

TEST_F(PanelModelFixture, F5AndEnterSwitchBetweenTimeShareAndDayK)
{
    struct Case
    {
        qint64 from;
        qint64 to;
    };
    for (const Case c : {Case{0, 2}, Case{1, 2}, Case{2, 0}, Case{8, 0}, Case{4, 0}}) {
        auto model = make();
        model->setStockItem(hkStock());
        model->setChartViewType(c.from);
        model->hotKeysForF5();
        EXPECT_EQ(model->chartViewType(), c.to) << c.from;
    }
    auto model = dayK();
    model->dayKTipsOnBar = [] { return false; };
    model->hotKeysForEnter();
    EXPECT_EQ(model->chartViewType(), 0);

    auto withoutTabbar = make();
    withoutTabbar->setIsNeedTabbar(false);
    withoutTabbar->hotKeysForF5();
    EXPECT_EQ(withoutTabbar->chartViewType(), 0);
}

// The detail page on 5分; the market's right-hand charts and the dashboards'
// (no tab bar) switch their own types, and the page's stored period stays.
TEST_F(PanelModelFixture, OnlyThePanelWithTheTabBarStoresTheDetailPagesChartType)
{
    auto page = make();
    page->setStockItem(hkStock());
    page->minutesItemClick(6);
    EXPECT_EQ(prefs.value("QZStockMainChartType"), QVariant(6));
    auto side = make();
    side->setIsNeedTabbar(false);
    side->setStockItem(hkStock());
    for (qint64 type : {qint64(2), qint64(0)}) {
        side->setChartViewType(type);
        EXPECT_EQ(side->chartViewType(), type);
    }
    EXPECT_EQ(prefs.value("QZStockMainChartType"), QVariant(6));
}

TEST_F(PanelModelFixture, CtrlBAndCtrlAToggleTheAdjustment)
{
    prefs["SelectRevertRightsType"] = 0;
    auto model = dayK();
    model->hotKeysForCtrB();
    EXPECT_EQ(model->klineFqType(), 1);
    EXPECT_EQ(prefs.value("SelectRevertRightsType"), QVariant(1));
    EXPECT_EQ(requests.lastChart()->fq, 1);
    model->hotKeysForCtrB();
    EXPECT_EQ(model->klineFqType(), 0);
    model->hotKeysForCtrB();
    model->hotKeysForCtrA();
    EXPECT_EQ(model->klineFqType(), 2);
    model->hotKeysForCtrA();
    EXPECT_EQ(model->klineFqType(), 0);

    auto timeShare = make();
    timeShare->hotKeysForCtrB();
    EXPECT_EQ(timeShare->klineFqType(), 0);
}

TEST_F(PanelModelFixture, DoubleClickFlipsTheCrossHairOnlyWhenAllowed)
{
    prefs["QZShowCrossCurveLine"] = true;
    auto model = make();
    EXPECT_FALSE(model->toggleCrossCurveLine());
    EXPECT_EQ(prefs.value("QZShowCrossCurveLine"), QVariant(true));
    model->setAllowCrossCurveLine(true);
    EXPECT_EQ(model->toggleCrossCurveLine(), std::optional<bool>(false));
    EXPECT_EQ(prefs.value("QZShowCrossCurveLine"), QVariant(false));
}

TEST_F(PanelModelFixture, DeferredRedrawDoesNotOutliveTheModel)
{
    auto model = dayK();
    model->didReceiveKLineData(keep(dayBars(10, QDate(2020, 1, 1))), requests.lastChartContext());
    model.reset();
    flush();
    SUCCEED();
}

} // namespace panel_test
