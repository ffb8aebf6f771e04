#include "platform/QZVirtualTime.h"
#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxChartHistory.h"
#include "sandbox/SandboxDayTape.h"
#include "sandbox/SandboxHKBoards.h"
#include "sandbox/SandboxHotMarketLists.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxMarketStatus.h"
#include "sandbox/SandboxOrderBook.h"
#include "sandbox/SandboxPrePostMinutes.h"
#include "sandbox/SandboxPushBuilder.h"
#include "sandbox/SandboxStockDetail.h"
#include "sandbox/SandboxStockNews.h"
#include "sandbox/SandboxTicks.h"
#include "sandbox/SandboxTimeShare.h"
#include "sandbox/SandboxWarrants.h"

#include "BasicReferenceDataMessages.pb.h"
#include "ChartTickBrokerMessages.pb.h"
#include "ConnectionAndPushMessages.pb.h"
#include "MarketListMessages.pb.h"
#include "MessageNewsMessages.pb.h"
#include "QuoteSnapshotMessages.pb.h"
#include "WarrantMessages.pb.h"

#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

namespace {

qint64 sandboxOneSourceAt(const char *zone, int hour, int minute)
{
    return QDateTime(QDate(2024, 1, 2), QTime(hour, minute), QTimeZone(zone)).toMSecsSinceEpoch();
}

qint64 sandboxOneSourcePrice(const std::string &text)
{
    return std::llround(std::atof(text.c_str()) * 1000.0);
}

// The first generated security of the data type: one the day tape keeps no
// day of.
QString sandboxOneSourceFirstGenerated(const SandboxMarket &market,
                                       const std::function<bool(const SandboxSecurity &)> &takes)
{
    const QList<SandboxSecurity> securities = market.securities();
    for (qsizetype i = market.builtInCount(); i < securities.size(); ++i)
        if (takes(securities.at(i)))
            return securities.at(i).securityCode;
    return QString();
}

QString sandboxOneSourceUntaped(const SandboxMarket &market, const QString &dataType)
{
    return sandboxOneSourceFirstGenerated(
        market, [&](const SandboxSecurity &s) { return s.dataType == dataType; });
}

// A minute of the day as the intraday answer labels it.
std::string sandboxOneSourceHHmm(int minuteOfDay)
{
    return QStringLiteral("%1%2")
        .arg(minuteOfDay / 60, 2, 10, QLatin1Char('0'))
        .arg(minuteOfDay % 60, 2, 10, QLatin1Char('0'))
        .toStdString();
}

// A started broker on loopback whose market clock runs from a given moment
// on virtual time; each round is the push timer's.
class SandboxOneSourceTest : public ::testing::Test
{
protected:
    void start(qint64 moment)
    {
        SandboxBroker::Ports ports;
        ports.withHttp = false;
        QString error;
        ASSERT_TRUE(broker.start(QHostAddress(QHostAddress::LocalHost), ports, &error)) << error.toStdString();
        SandboxMarketClock::of(&broker)->runFrom(moment);
    }
    void rounds(int count)
    {
        for (int i = 0; i < count; ++i) {
            time.advance(1000);
            broker.pushNow();
        }
    }
    qint64 now() { return SandboxMarketClock::of(&broker)->currentMSecsSinceEpoch(); }
    const SandboxDayTape *tape() { return SandboxDayTape::of(&broker); }

    QZVirtualTimeScope time;
    SandboxBroker broker;
};

// The last price of a security through every answer that carries it, at
// the same clock tick: snapshot 31, list rows 66, the index list 63, level 1
// of the order book 69, the last minute of 67 and the quote push.
TEST_F(SandboxOneSourceTest, EveryAnswerReadsTheSameLastPriceAtTheSameTick)
{
    struct Case
    {
        const char *name;
        qint64 moment;
        QList<const char *> codes;
    };
    const Case cases[] = {
        {"Hong Kong and A-shares trading",
         sandboxOneSourceAt("Asia/Hong_Kong", 10, 30),
         {"00700.HK", "HSI.HK", "HSCEI.HK", "HSIF.HK", "600519.SH", "000001.SH", "IXIC", "AAPL"}},
        {"New York trading", sandboxOneSourceAt("America/New_York", 11, 0), {"IXIC", "AAPL", "MSFT", "00700.HK"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        start(c.moment);
        for (int round = 0; round < 4; ++round) {
            rounds(30);
            const SandboxMarket &market = broker.market();
            const HqIndexSimpleDataListResponse indexes = SandboxMarketStatus::indexLists(market);
            for (const char *code : c.codes) {
                SCOPED_TRACE(code);
                const QString q = QString::fromLatin1(code);
                const SandboxSecurity &s = *market.security(q);
                const qint64 last = market.quote(q)->last;
                const qint64 preClose = market.quote(q)->preClose;
                const auto basic = SandboxStockDetail::basicWithFlags(market, q, now(), tape());
                ASSERT_TRUE(basic);
                EXPECT_EQ(sandboxOneSourcePrice(basic->data().lastprice()), last);
                EXPECT_EQ(sandboxOneSourcePrice(basic->data().precloseprice()), preClose);
                const HqDetailBySecurityCodesVO row = SandboxHKBoards::record(market, s);
                EXPECT_EQ(sandboxOneSourcePrice(row.lastprice()), last);
                const auto minutes = SandboxTimeShare::minutes(market, q, now(), false, QStringLiteral("1"), tape());
                ASSERT_TRUE(minutes);
                // Before its market's open a day has no minutes yet.
                ASSERT_EQ(minutes->data_size() > 0, !tape()->trades(q).isEmpty());
                if (minutes->data_size() > 0) {
                    EXPECT_EQ(sandboxOneSourcePrice(minutes->data(minutes->data_size() - 1).price()), last);
                }
                const std::optional<StatisticsNotify> push = SandboxPushBuilder::statistics(market, q);
                ASSERT_TRUE(push);
                EXPECT_EQ(sandboxOneSourcePrice(push->lastprice()), last);
                if (s.isIndex()) {
                    bool listed = false;
                    for (const auto *list : {&indexes.hklist(), &indexes.asharelist(), &indexes.uslist()})
                        for (const HqIndexSimpleDataVO &row : *list)
                            if (row.securitycode() == code) {
                                listed = true;
                                EXPECT_EQ(sandboxOneSourcePrice(row.lastprice()), last);
                                const double percent = double(last - preClose) * 100.0 / double(preClose);
                                EXPECT_NEAR(std::atof(row.highandlowlimited().c_str()), percent, 0.006);
                            }
                    EXPECT_TRUE(listed);
                } else if (!SandboxMarket::isFuture(s)) { // the future has no book
                    const HqLevelListDataResponse book = SandboxOrderBook::snapshot(market, q);
                    ASSERT_GT(book.data().bidlevellist_size(), 0);
                    EXPECT_EQ(sandboxOneSourcePrice(book.data().bidlevellist(0).price()), last);
                }
            }
        }
        broker.stop();
    }
}

// The warrant screener's and lists' swing of a warrant the market trades is
// its day's range, as its quote page shows it (a screen row once read 7.22 %
// where the page's high, low and previous close made 5.56 %).
TEST_F(SandboxOneSourceTest, AWarrantsSwingInItsListsIsItsQuotePagesDayRange)
{
    start(sandboxOneSourceAt("Asia/Hong_Kong", 10, 30));
    const QDate today(2024, 1, 2);
    int ranged = 0;
    for (int round = 0; round < 2; ++round) {
        rounds(60);
        const SandboxMarket &market = broker.market();
        // A page's worth of them: each snapshot reads a year of bars.
        int checked = 0;
        for (const SandboxWarrants::Terms &t : SandboxWarrants::universe()) {
            const std::optional<SandboxQuote> quote = market.quote(t.securityCode);
            if (!quote || ++checked > 40)
                continue;
            SCOPED_TRACE(t.securityCode.toStdString());
            const std::optional<HqWarrantDataVO> row = SandboxWarrants::record(market, t, today);
            ASSERT_TRUE(row);
            const auto basic =
                SandboxStockDetail::basicWithFlags(market, t.securityCode, now(), tape());
            ASSERT_TRUE(basic);
            EXPECT_EQ(row->swing(), basic->data().swing());
            if (quote->high > quote->low)
                ++ranged;
        }
    }
    EXPECT_GT(ranged, 0) << "some warrant has traded over a range";
}

// A stock's week to year changes and its runs of rising and falling days in
// the lists are read off its own day chart (forward-adjusted, today's bar
// once its session has begun), so a stock screened for five rising days
// shows them on its 日K. Hong Kong trades; New York's day is the one
// before the New Year holiday, with the year to date reaching back to 2022.
TEST_F(SandboxOneSourceTest, AStocksPeriodChangesAndRunsAreItsDayChartsOwn)
{
    start(sandboxOneSourceAt("Asia/Hong_Kong", 10, 30));
    rounds(60);
    const SandboxMarket &market = broker.market();
    QList<const SandboxSecurity *> stocks;
    int hk = 0;
    int us = 0;
    for (const SandboxSecurity &s : market.securities()) {
        if ((s.dataType == QLatin1String("10000") && ++hk <= 30) ||
            (s.dataType == QLatin1String("20000") && ++us <= 10))
            stocks.append(market.security(s.securityCode));
    }
    ASSERT_EQ(stocks.size(), 40);
    int runs = 0;
    for (const SandboxSecurity *s : std::as_const(stocks)) {
        SCOPED_TRACE(s->securityCode.toStdString());
        const auto chart =
            SandboxChartHistory::kline(market, s->securityCode, 2, 1, 0, 400, now(), tape());
        ASSERT_TRUE(chart);
        QList<QDate> days;
        QList<qint64> closes;
        for (const HqKlineDataVo &bar : chart->data()) {
            days.append(QDate::fromString(QString::fromStdString(bar.klinedate()), Qt::ISODate));
            closes.append(sandboxOneSourcePrice(bar.close()));
        }
        const HqDetailBySecurityCodesVO row = SandboxHKBoards::record(market, *s);
        const qint64 last = closes.last();
        ASSERT_EQ(sandboxOneSourcePrice(row.lastprice()), last);
        const QDate today = SandboxChartHistory::tradeDate(*s, now());
        const QList<std::pair<QDate, std::string>> periods = {
            {today.addDays(-7), row.highandlowlimitedweek()},
            {today.addMonths(-1), row.highandlowlimitedmonth()},
            {today.addMonths(-3), row.highandlowlimited3month()},
            {today.addMonths(-6), row.highandlowlimited6month()},
            {today.addYears(-1), row.highandlowlimitedyear()},
            {QDate(today.year() - 1, 12, 31), row.highandlowlimitedthisyear()}};
        for (const auto &[since, shown] : periods) {
            qsizetype at = days.size() - 1;
            while (at > 0 && days[at] > since)
                --at;
            ASSERT_LT(days[at], today);
            const double change = double(last - closes[at]) * 100.0 / double(closes[at]);
            EXPECT_NEAR(std::atof(shown.c_str()), change, 0.0051)
                << since.toString(Qt::ISODate).toStdString();
        }
        int up = 0;
        int down = 0;
        for (qsizetype i = closes.size() - 1; i > 0 && closes[i] > closes[i - 1]; --i)
            ++up;
        for (qsizetype i = closes.size() - 1; i > 0 && closes[i] < closes[i - 1]; --i)
            ++down;
        EXPECT_EQ(row.upnday(), std::to_string(up));
        EXPECT_EQ(row.downnday(), std::to_string(down));
        runs += up + down >= 2 ? 1 : 0;
    }
    EXPECT_GT(runs, 0) << "some stock has run two days or more";
}

// A closed market keeps its prices: its ticker, lists and pages cannot drift
// from its day's tape while another market trades.
TEST_F(SandboxOneSourceTest, AClosedMarketKeepsItsPricesWhileAnotherTrades)
{
    start(sandboxOneSourceAt("Asia/Hong_Kong", 10, 30)); // New York's night
    const SandboxMarket &market = broker.market();
    const qint64 ixic = market.quote(QStringLiteral("IXIC"))->last;
    const qint64 apple = market.quote(QStringLiteral("AAPL"))->last;
    const qint64 tencent = market.quote(QStringLiteral("00700.HK"))->last;
    const qint64 hsi = market.quote(QStringLiteral("HSI.HK"))->last;
    rounds(300);
    EXPECT_EQ(market.quote(QStringLiteral("IXIC"))->last, ixic);
    EXPECT_EQ(market.quote(QStringLiteral("AAPL"))->last, apple);
    EXPECT_EQ(tape()->totals(QStringLiteral("AAPL"))->last, apple);
    EXPECT_TRUE(market.quote(QStringLiteral("00700.HK"))->last != tencent
                || market.quote(QStringLiteral("HSI.HK"))->last != hsi);
}

// After the close the after-hours period is reckoned from the day's close,
// so its percent moves with its price.
TEST_F(SandboxOneSourceTest, AfterHoursPercentIsFromTheDaysClose)
{
    start(sandboxOneSourceAt("America/New_York", 15, 55));
    rounds(300); // past 16:00
    const SandboxMarket &market = broker.market();
    const qint64 close = tape()->totals(QStringLiteral("AAPL"))->last;
    QSet<std::string> percents;
    for (int round = 0; round < 3; ++round) {
        rounds(120);
        const auto answer = SandboxPrePostMinutes::minutes(market, QStringLiteral("AAPL"), now());
        ASSERT_TRUE(answer);
        ASSERT_EQ(answer->pdate().ptype(), "-2");
        EXPECT_EQ(sandboxOneSourcePrice(answer->pdate().precloseprice()), close);
        const qint64 last = sandboxOneSourcePrice(answer->pdate().lastprice());
        EXPECT_NEAR(std::atof(answer->pdate().highandlowlimited().c_str()),
                    double(last - close) * 100.0 / double(close), 0.006);
        percents.insert(answer->pdate().highandlowlimited());
    }
    EXPECT_GT(percents.size(), 1u) << "the percent follows the after-hours price";
}

// The pre/after-hours movers list ranks the main US stocks by the extended
// hours' own price and change, the same the security's panel shows: the
// period under way, or else the last one to end.
TEST_F(SandboxOneSourceTest, ThePrePostMoversAreRankedByTheExtendedHours)
{
    struct Case
    {
        const char *name;
        QDateTime at; // New York
        const char *pType;
        const char *tradingDay;
        bool panelShowsIt; // the period is under way, so the panel has it too
    };
    const QTimeZone ny("America/New_York");
    const QList<Case> cases = {
        {"after the close", QDateTime(QDate(2024, 1, 2), QTime(17, 30), ny), "-2", "20240102",
         true},
        {"before the open", QDateTime(QDate(2024, 1, 2), QTime(7, 0), ny), "-1", "20240102", true},
        {"regular hours: the morning's pre-market", QDateTime(QDate(2024, 1, 2), QTime(11, 0), ny),
         "-1", "20240102", false},
        {"the small hours: the last session's after-hours, over the holiday",
         QDateTime(QDate(2024, 1, 2), QTime(2, 0), ny), "-2", "20231229", false},
        {"Saturday: Friday's after-hours", QDateTime(QDate(2024, 1, 6), QTime(12, 0), ny), "-2",
         "20240105", true},
    };
    start(cases.constFirst().at.toMSecsSinceEpoch());
    const SandboxMarket &market = broker.market();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SandboxMarketClock::of(&broker)->runFrom(c.at.toMSecsSinceEpoch());
        rounds(2);
        for (const char *order : {"DESC", "ASC"}) {
            SCOPED_TRACE(order);
            const HqPublicQueryPUpLowListResponse page =
                SandboxHotMarketLists::prePostPage(market, QLatin1String(order), 0, 10);
            ASSERT_EQ(page.data_size(), 10);
            EXPECT_EQ(page.ptype(), c.pType);
            double previous = std::strcmp(order, "DESC") == 0 ? 1e9 : -1e9;
            for (const SimpleBysecurityCodesVO &row : page.data()) {
                const QString code = QString::fromStdString(row.securitycode());
                SCOPED_TRACE(row.securitycode());
                const std::optional<HqPDataVO> period =
                    SandboxPrePostMinutes::latestSummary(market, code, now());
                ASSERT_TRUE(period);
                EXPECT_EQ(period->ptype(), c.pType);
                EXPECT_EQ(period->tradingday(), c.tradingDay);
                EXPECT_EQ(row.lastprice(), period->lastprice());
                EXPECT_EQ(row.highandlowlimited(), period->highandlowlimited());
                EXPECT_EQ(row.name(), market.security(code)->name.toStdString());
                const double percent = std::atof(row.highandlowlimited().c_str());
                EXPECT_TRUE(std::strcmp(order, "DESC") == 0 ? percent <= previous
                                                            : percent >= previous);
                previous = percent;
                const auto panel = SandboxPrePostMinutes::minutes(market, code, now());
                ASSERT_TRUE(panel);
                if (c.panelShowsIt) {
                    EXPECT_EQ(panel->pdate().lastprice(), row.lastprice());
                    EXPECT_EQ(panel->pdate().highandlowlimited(), row.highandlowlimited());
                } else {
                    EXPECT_EQ(panel->data_size(), 0);
                }
            }
        }
    }
}

TEST_F(SandboxOneSourceTest, SnapshotCarriesTheYearsRangeAndTheCompanysFigures)
{
    start(sandboxOneSourceAt("Asia/Hong_Kong", 14, 0));
    rounds(600);
    const SandboxMarket &market = broker.market();
    struct Case
    {
        const char *code;
        const char *exchange;
        bool company;
    };
    for (const Case &c : {Case{"00700.HK", "港交所", true}, Case{"AAPL", "纳斯达克", true},
                          Case{"600519.SH", "上交所", true}, Case{"000001.SZ", "深交所", true},
                          Case{"HSI.HK", "港交所", false}, Case{"18888.HK", "港交所", false},
                          Case{"IXIC", "纳斯达克", false}, Case{"02230.HK", "港交所", true},
                          Case{"00632.HK", "港交所", true}}) {
        SCOPED_TRACE(c.code);
        const QString code = QString::fromLatin1(c.code);
        const SandboxSecurity &s = *market.security(code);
        const HqBasicDataVo d = SandboxStockDetail::basicWithFlags(market, code, now(), tape())->data();
        EXPECT_EQ(d.markettype(), c.exchange);
        const qint64 high52 = sandboxOneSourcePrice(d.high52());
        const qint64 low52 = sandboxOneSourcePrice(d.low52());
        EXPECT_GE(high52, sandboxOneSourcePrice(d.highprice()));
        EXPECT_LE(low52, sandboxOneSourcePrice(d.lowprice()));
        EXPECT_GT(low52, 0);
        const QList<SandboxChartHistory::Bar> bars = SandboxChartHistory::bars(s, 2, 0, now());
        ASSERT_GE(bars.size(), 250);
        for (const SandboxChartHistory::Bar &bar : bars.mid(bars.size() - 250)) {
            ASSERT_GE(high52, bar.close);
            ASSERT_LE(low52, bar.close);
        }
        EXPECT_GE(sandboxOneSourcePrice(d.highest()), high52);
        EXPECT_FALSE(d.turnover().empty());
        EXPECT_EQ(d.lotsize(), s.lotSize);
        if (!c.company) {
            EXPECT_TRUE(d.totshr().empty());
            continue;
        }
        const SandboxMarket::Fundamentals f = *market.fundamentals(code);
        const double last = std::atof(d.lastprice().c_str());
        EXPECT_EQ(d.totshr(), std::to_string(f.totalShares));
        EXPECT_EQ(d.issueshr(), std::to_string(f.floatShares));
        EXPECT_LE(f.floatShares, f.totalShares);
        EXPECT_NEAR(std::atof(d.totalmarketcap().c_str()), last * double(f.totalShares), 1.0);
        EXPECT_NEAR(std::atof(d.floatmarketcap().c_str()), last * double(f.floatShares), 1.0);
        // The ratios are the ones a client works from the per-share figures
        // sent (a penny stock's earnings cut to three places once moved its
        // ratio by 2 % between the list and the page).
        const double eps = std::atof(d.perprofit().c_str());
        if (eps > 0)
            EXPECT_NEAR(std::atof(d.pe().c_str()), last / eps, 0.0051);
        else
            EXPECT_EQ(d.pe(), "--");
        const double navps = std::atof(d.pernetassets().c_str());
        EXPECT_GT(navps, 0);
        EXPECT_NEAR(std::atof(d.pb().c_str()), last / navps, 0.0051);
        // The list row reads the same figures.
        const HqDetailBySecurityCodesVO row = SandboxHKBoards::record(market, s);
        EXPECT_EQ(row.pe(), d.pe());
        EXPECT_EQ(row.pettm(), d.pe());
        EXPECT_EQ(row.pb(), d.pb());
    }
    // A warrant carries its conversion ratio, its terms' as the warrant lists have it.
    EXPECT_EQ(SandboxStockDetail::basicWithFlags(market, QStringLiteral("18888.HK"), now(), tape())
                  ->data()
                  .exchangerate(),
              "100.00");
}

// A list's 3日平均换手 is the mean of the last three days' turnover rates
// its day bars show (it was once drawn from the code, 3.04 % beside bars
// of 0.05 to 0.16 %).
TEST_F(SandboxOneSourceTest, TheThreeDayAverageTurnoverIsTheDayBarsOwn)
{
    start(sandboxOneSourceAt("Asia/Hong_Kong", 14, 0));
    rounds(60);
    const SandboxMarket &market = broker.market();
    for (const char *code : {"00700.HK", "00005.HK", "02230.HK", "AAPL", "600519.SH"}) {
        SCOPED_TRACE(code);
        const SandboxSecurity &s = *market.security(QString::fromLatin1(code));
        const QDate today = SandboxChartHistory::tradeDate(s, now());
        QList<SandboxChartHistory::Bar> bars = SandboxChartHistory::bars(market, s, 2, 0, now());
        bars.removeIf([&](const SandboxChartHistory::Bar &bar) { return bar.day >= today; });
        ASSERT_GE(bars.size(), 3);
        double volume = 0;
        for (const SandboxChartHistory::Bar &bar : bars.mid(bars.size() - 3))
            volume += double(bar.volume) / 3.0;
        const SandboxMarket::Fundamentals f = *market.fundamentals(s.securityCode);
        const double floatShares = double(f.floatShares > 0 ? f.floatShares : s.totalShares);
        const std::string rate = SandboxHKBoards::record(market, s).avgturnoverrate();
        EXPECT_NEAR(std::atof(rate.c_str()), volume * 100.0 / floatShares, 0.0051) << rate;
    }
}

// The index future trades on the sandbox: its ticks (request 10048) from
// the day's tape in whole points, its minutes from the evening before, and
// it stands within its basis of the index.
TEST_F(SandboxOneSourceTest, TheIndexFutureHasTicksAndMinutesNearItsIndex)
{
    start(sandboxOneSourceAt("Asia/Hong_Kong", 10, 30));
    rounds(60);
    const SandboxMarket &market = broker.market();
    const QString code = QLatin1String(SandboxMarketStatus::kIndexFutureCode);
    const SandboxSecurity &future = *market.security(code);
    EXPECT_EQ(future.dataType, QLatin1String(SandboxMarketStatus::kIndexFutureDataType));
    const SandboxQuote q = *market.quote(code);
    const QList<SandboxTrade> latest = tape()->latestTrades(code, 50);
    ASSERT_EQ(latest.size(), 50);
    EXPECT_EQ(latest.constLast().price, q.last);
    const HqTradeDataResponse ticks = SandboxTicks::answer(market, code, latest);
    ASSERT_EQ(ticks.data_size(), 50);
    for (const SandboxTrade &t : latest)
        ASSERT_EQ(t.price % 1000, 0);
    const auto minutes = SandboxTimeShare::minutes(market, code, now(), false, QStringLiteral("1"), tape());
    ASSERT_TRUE(minutes);
    EXPECT_EQ(minutes->data(0).klinedatetime(), "1716");
    EXPECT_GT(minutes->data_size(), 465); // the night session and this morning so far
    const qint64 index = market.quote(QLatin1String(SandboxMarketStatus::kIndexFutureIndexCode))->last;
    EXPECT_LE(std::abs(q.last - index), 61000);
    const std::optional<StatisticsNotify> push = SandboxPushBuilder::statistics(market, code);
    ASSERT_TRUE(push);
    const int premium =
        SandboxMarketStatus::premiumOrDiscount(*market.quote(QLatin1String(SandboxMarketStatus::kIndexFutureIndexCode)), q);
    EXPECT_EQ(std::stoi(push->premiumordiscount()), premium);
    const HqBasicDataVo basic = SandboxStockDetail::basicWithFlags(market, code, now(), tape())->data();
    EXPECT_EQ(std::stoi(basic.premiumordiscount()), premium);
    EXPECT_EQ(sandboxOneSourcePrice(basic.lastprice()), q.last);
}

// A stock the day tape does not keep (the generated Hong Kong and A-share
// universe) trades a tick in each minute of its intraday chart, at that
// minute's price and volume, in that minute, the last at the day's price: its
// tick list once stayed empty beside a day's volume of millions.
TEST_F(SandboxOneSourceTest, AnUntapedStocksTicksAreItsIntradayMinutes)
{
    start(sandboxOneSourceAt("Asia/Hong_Kong", 11, 0));
    rounds(120);
    const SandboxMarket &market = broker.market();
    for (const QString &code : {sandboxOneSourceUntaped(market, QStringLiteral("10000")),
                                sandboxOneSourceUntaped(market, QStringLiteral("30000"))}) {
        SCOPED_TRACE(code.toStdString());
        ASSERT_FALSE(tape()->hasTape(code));
        const SandboxSecurity &security = *market.security(code);
        const auto minutes =
            SandboxTimeShare::minutes(market, code, now(), false, QStringLiteral("1"), tape());
        ASSERT_TRUE(minutes);
        const QList<SandboxTrade> trades = SandboxTicks::dayTrades(market, tape(), code, now());
        ASSERT_GT(trades.size(), 10);
        qsizetype next = 0;
        for (const HqMinuteLineDataVO &minute : minutes->data()) {
            if (std::atoll(minute.volume().c_str()) == 0)
                continue;
            ASSERT_LT(next, trades.size());
            const SandboxTrade &t = trades.at(next++);
            EXPECT_EQ(t.number, next);
            EXPECT_EQ(t.price, sandboxOneSourcePrice(minute.price()));
            EXPECT_EQ(t.quantity, std::atoll(minute.volume().c_str()));
            EXPECT_EQ(sandboxOneSourceHHmm(SandboxDayTape::minuteOf(security, t.msecs)),
                      minute.klinedatetime())
                << t.msecs;
        }
        EXPECT_EQ(next, trades.size());
        const SandboxQuote q = *market.quote(code);
        EXPECT_EQ(trades.constLast().price, q.last);
        qint64 volume = 0;
        for (const SandboxTrade &t : trades)
            volume += t.quantity;
        EXPECT_EQ(volume, q.volume);
        // The page's newest ticks are the latest of them.
        const HqTradeDataResponse ticks =
            SandboxTicks::answer(market, code, trades.mid(trades.size() - 20));
        ASSERT_EQ(ticks.data_size(), 20);
        EXPECT_EQ(ticks.offset(), trades.at(trades.size() - 20).number);
    }
}

// Deal statistics fold the day's tape: every price inside the day's range
// of the snapshot, the volumes adding up to its volume.
TEST_F(SandboxOneSourceTest, DealStatisticsAddUpToTheDaysVolumeInsideItsRange)
{
    start(sandboxOneSourceAt("Asia/Hong_Kong", 11, 0));
    rounds(120);
    const SandboxMarket &market = broker.market();
    QStringList codes = {"00700.HK", "09988.HK", "600519.SH", "HSI.HK"};
    codes << sandboxOneSourceUntaped(market, QStringLiteral("10000"))
          << sandboxOneSourceUntaped(market, QStringLiteral("30000"));
    for (const QString &c : std::as_const(codes)) {
        SCOPED_TRACE(c.toStdString());
        const HqBasicDataVo d = SandboxStockDetail::basicWithFlags(market, c, now(), tape())->data();
        const HqTradeStaticsResponse stats = SandboxTicks::statistics(market, tape(), c, now());
        ASSERT_GT(stats.data_size(), 1);
        qint64 volume = 0;
        double share = 0;
        for (const HqTradeStaticsVO &row : stats.data()) {
            const qint64 price = sandboxOneSourcePrice(row.price());
            EXPECT_GE(price, sandboxOneSourcePrice(d.lowprice()));
            EXPECT_LE(price, sandboxOneSourcePrice(d.highprice()));
            volume += std::atoll(row.volume().c_str());
            share += std::atof(row.rate().c_str());
        }
        EXPECT_EQ(volume, std::atoll(d.volume().c_str()));
        EXPECT_NEAR(share, 100.0, 0.01 * stats.data_size());
    }
}

// A taped stock's minute bars reach the extremes of the trades in each of
// their minutes, so the bars' highest and lowest are the day's high and low:
// the bars were made from one price a minute, so the 120分 bar's low stood
// above the day's low beside ticks that went below it.
TEST_F(SandboxOneSourceTest, AStocksMinuteBarsReachTheTradesOfTheirMinutes)
{
    start(sandboxOneSourceAt("Asia/Hong_Kong", 11, 0));
    rounds(120);
    const SandboxMarket &market = broker.market();
    const QString code = QStringLiteral("00700.HK");
    const QList<SandboxTrade> trades = tape()->trades(code);
    ASSERT_GT(trades.size(), 100);
    const SandboxDayTotals totals = *tape()->totals(code);
    for (const int type : {5, 10}) { // 1分 and 120分
        SCOPED_TRACE(type);
        const auto bars =
            SandboxChartHistory::minuteKline(market, code, type, 0, 0, 1, now(), tape());
        ASSERT_TRUE(bars);
        qint64 high = 0;
        qint64 low = std::numeric_limits<qint64>::max();
        qint64 before = 0;
        for (const HqMinuteDataVo &bar : bars->data()) {
            if (bar.minutedate().substr(0, 10) != "2024-01-02")
                continue; // the days before
            const qint64 end = std::stoll(bar.timestamp());
            if (before > 0) {
                // Every trade since the bar before (bars are stamped with
                // their span's end) lies inside the bar.
                for (const SandboxTrade &t : trades)
                    if (t.msecs >= before && t.msecs < end) {
                        EXPECT_LE(t.price, sandboxOneSourcePrice(bar.high())) << bar.minutedate();
                        EXPECT_GE(t.price, sandboxOneSourcePrice(bar.low())) << bar.minutedate();
                    }
            }
            before = end;
            high = std::max(high, sandboxOneSourcePrice(bar.high()));
            low = std::min(low, sandboxOneSourcePrice(bar.low()));
        }
        EXPECT_EQ(high, totals.high);
        EXPECT_EQ(low, totals.low);
    }
}

// The index future's tape opens with one trade carrying its evening and
// early-morning sessions, nine tenths of the day's volume at 10:30. Its
// statistics are its chart's minutes folded, price by price: they once put
// that share at the opening price alone.
TEST_F(SandboxOneSourceTest, TheIndexFuturesDealStatisticsAreItsChartsMinutesByPrice)
{
    start(sandboxOneSourceAt("Asia/Hong_Kong", 10, 30));
    rounds(60);
    const SandboxMarket &market = broker.market();
    const QString code = QLatin1String(SandboxMarketStatus::kIndexFutureCode);
    const auto minutes =
        SandboxTimeShare::minutes(market, code, now(), false, QStringLiteral("1"), tape());
    ASSERT_TRUE(minutes);
    QMap<qint64, qint64> chart;
    qint64 total = 0;
    for (const HqMinuteLineDataVO &minute : minutes->data()) {
        const qint64 volume = std::atoll(minute.volume().c_str());
        if (volume > 0)
            chart[sandboxOneSourcePrice(minute.price())] += volume;
        total += volume;
    }
    const HqTradeStaticsResponse stats = SandboxTicks::statistics(market, tape(), code, now());
    QMap<qint64, qint64> folded;
    double largest = 0;
    for (const HqTradeStaticsVO &row : stats.data()) {
        folded[sandboxOneSourcePrice(row.price())] += std::atoll(row.volume().c_str());
        largest = std::max(largest, std::atof(row.rate().c_str()));
    }
    EXPECT_EQ(folded, chart);
    EXPECT_EQ(total, market.quote(code)->volume);
    EXPECT_LT(largest, 10.0);
    // Asked again, the past minutes and so the statistics stand.
    EXPECT_EQ(SandboxTicks::statistics(market, tape(), code, now()).SerializeAsString(),
              stats.SerializeAsString());
}

// A generated stock's or index's day so far, as the sandbox seeds it and as
// its walk goes on: its high and low are where its intraday minutes went
// (the highest and the lowest of them, so a stock's ticks, one a minute,
// trade both), and a day that stands where it opened still has a range.
// Once asked, its day is taped: a minute shows its last price, and the
// ticks, one a step, trade the high and the low the steps reached.
TEST_F(SandboxOneSourceTest, AGeneratedSecuritysDayRangeIsWhereItsMinutesWent)
{
    start(sandboxOneSourceAt("Asia/Hong_Kong", 11, 0));
    const SandboxMarket &market = broker.market();
    // The followers taped before any ask (the US ones) are left out.
    QSet<QString> tapedFollowers;
    for (const SandboxSecurity &s : market.securities())
        if (!market.indexWeights(s.securityCode).isEmpty() && tape()->hasTape(s.securityCode))
            tapedFollowers.insert(s.securityCode);
    for (const int steps : {0, 120}) {
        SCOPED_TRACE(steps);
        rounds(steps);
        const QList<SandboxSecurity> securities = market.securities();
        int traded = 0;
        int flat = 0;
        int standing = 0; // last where it opened
        int indexes = 0;
        int indexesBetweenOpenAndLast = 0;
        for (qsizetype i = market.builtInCount(); i < securities.size(); ++i) {
            const SandboxSecurity &s = securities.at(i);
            // Every third stock, and the indexes that follow their members
            // (the blocks among them).
            const bool index = !market.indexWeights(s.securityCode).isEmpty();
            if (index ? tapedFollowers.contains(s.securityCode)
                      : (i % 3 != 0 || (s.dataType != QLatin1String("10000") &&
                                        s.dataType != QLatin1String("30000"))))
                continue;
            const SandboxQuote q = *market.quote(s.securityCode);
            if (q.volume <= 0)
                continue;
            ++traded;
            indexes += index;
            indexesBetweenOpenAndLast +=
                index && q.high == std::max(q.open, q.last) && q.low == std::min(q.open, q.last);
            flat += q.high == q.low;
            standing += q.last == q.open;
            const auto minutes = SandboxTimeShare::minutes(market, s.securityCode, now(), false,
                                                           QStringLiteral("1"), tape());
            ASSERT_TRUE(minutes);
            ASSERT_GT(minutes->data_size(), 60);
            qint64 highest = 0;
            qint64 lowest = std::numeric_limits<qint64>::max();
            for (const HqMinuteLineDataVO &row : minutes->data()) {
                highest = std::max(highest, sandboxOneSourcePrice(row.price()));
                lowest = std::min(lowest, sandboxOneSourcePrice(row.price()));
            }
            if (steps > 0) {
                EXPECT_LE(highest, q.high) << s.securityCode.toStdString();
                EXPECT_GE(lowest, q.low) << s.securityCode.toStdString();
                highest = 0;
                lowest = std::numeric_limits<qint64>::max();
                for (const SandboxTrade &trade :
                     SandboxTicks::dayTrades(market, tape(), s.securityCode, now())) {
                    highest = std::max(highest, trade.price);
                    lowest = std::min(lowest, trade.price);
                }
            }
            EXPECT_EQ(highest, q.high) << s.securityCode.toStdString();
            EXPECT_EQ(lowest, q.low) << s.securityCode.toStdString();
        }
        ASSERT_GT(traded, 1000);
        ASSERT_GT(indexes, 200);
        // Seeded from the open and the last price alone, 7 % of the stocks
        // stood at one price all day, the day's standing ones among them,
        // and no index went beyond them.
        EXPECT_GT(standing, traded / 50);
        EXPECT_LT(flat, traded / 100) << flat << " of " << traded;
        EXPECT_LT(indexesBetweenOpenAndLast, indexes / 20)
            << indexesBetweenOpenAndLast << " of " << indexes;
    }
}

// A generated stock's page asks for its quote before its chart: the quote's
// day is the one its chart and ticks tell from then on. Its outer and inner
// volumes (外盘, 内盘) were split by the order book until the chart's ask
// taped the day, and counted trade by trade after, so they jumped.
TEST_F(SandboxOneSourceTest, AGeneratedStocksPageQuoteTellsTheDayItsChartAndTicksTell)
{
    start(sandboxOneSourceAt("Asia/Hong_Kong", 11, 0));
    rounds(30);
    const SandboxMarket &market = broker.market();
    for (const QString &code : {sandboxOneSourceUntaped(market, QStringLiteral("10000")),
                                sandboxOneSourceUntaped(market, QStringLiteral("30000"))}) {
        SCOPED_TRACE(code.toStdString());
        const auto quote = [&] {
            return SandboxStockDetail::basicWithFlags(market, code, now(), tape())->data();
        };
        const HqBasicDataVo first = quote();
        ASSERT_TRUE(
            SandboxTimeShare::minutes(market, code, now(), false, QStringLiteral("1"), tape()));
        const QList<SandboxTrade> ticks = SandboxTicks::dayTrades(market, tape(), code, now());
        const HqBasicDataVo again = quote();
        for (const auto &[name, before, after] :
             {std::tuple{"buy count", first.buycount(), again.buycount()},
              std::tuple{"sell count", first.sellcount(), again.sellcount()},
              std::tuple{"volume", first.volume(), again.volume()},
              std::tuple{"turnover", first.turnover(), again.turnover()},
              std::tuple{"high", first.highprice(), again.highprice()},
              std::tuple{"low", first.lowprice(), again.lowprice()}})
            EXPECT_EQ(before, after) << name;
        qint64 volume = 0;
        for (const SandboxTrade &trade : ticks)
            volume += trade.quantity;
        EXPECT_EQ(std::to_string(volume), again.volume());
    }
}

// A drawn day's minutes once past answer as they did: the chart and the
// ticks of a generated stock, an index that follows its members and the
// index future were drawn anew from the open to the last price at every ask,
// so the morning a page showed changed when it was opened again.
TEST_F(SandboxOneSourceTest, AGeneratedSecuritysPastMinutesAnswerTheSameWhenAskedAgain)
{
    start(sandboxOneSourceAt("Asia/Hong_Kong", 11, 0));
    rounds(30);
    const SandboxMarket &market = broker.market();
    const QString index = sandboxOneSourceFirstGenerated(market, [&](const SandboxSecurity &s) {
        return s.dataType == QLatin1String("10001") &&
               !market.indexWeights(s.securityCode).isEmpty() && !tape()->hasTape(s.securityCode);
    });
    const QStringList codes = {sandboxOneSourceUntaped(market, QStringLiteral("10000")),
                               sandboxOneSourceUntaped(market, QStringLiteral("30000")), index,
                               QLatin1String(SandboxMarketStatus::kIndexFutureCode)};
    const auto ask = [&](const QString &code) {
        return *SandboxTimeShare::minutes(market, code, now(), false, QStringLiteral("1"), tape());
    };
    QHash<QString, HqMinuteLineDataResponse> before;
    QHash<QString, QList<SandboxTrade>> ticksBefore;
    for (const QString &code : codes) {
        before.insert(code, ask(code));
        ticksBefore.insert(code, SandboxTicks::dayTrades(market, tape(), code, now()));
    }
    // Two and a half minutes of trading, the same moment asked twice.
    rounds(150);
    for (const QString &code : codes) {
        SCOPED_TRACE(code.toStdString());
        ASSERT_FALSE(code.isEmpty());
        const HqMinuteLineDataResponse &earlier = before.value(code);
        const HqMinuteLineDataResponse later = ask(code);
        EXPECT_EQ(ask(code).SerializeAsString(), later.SerializeAsString());
        ASSERT_GE(later.data_size(), earlier.data_size() + 2);
        // Every minute said; the newest then was under way, and traded on.
        const auto shown = [](const HqMinuteLineDataVO &m) {
            return m.klinedatetime() + " " + m.price() + " x " + m.volume() + " = " + m.turnover() +
                   " at " + m.timestamp();
        };
        for (int i = 0; i + 1 < earlier.data_size(); ++i)
            EXPECT_EQ(shown(later.data(i)), shown(earlier.data(i)));
        const int newest = earlier.data_size() - 1;
        EXPECT_EQ(later.data(newest).klinedatetime(), earlier.data(newest).klinedatetime());
        EXPECT_GE(std::atoll(later.data(newest).volume().c_str()),
                  std::atoll(earlier.data(newest).volume().c_str()));
        const SandboxQuote q = *market.quote(code);
        qint64 volume = 0;
        for (const HqMinuteLineDataVO &m : later.data()) {
            EXPECT_GE(sandboxOneSourcePrice(m.price()), q.low);
            EXPECT_LE(sandboxOneSourcePrice(m.price()), q.high);
            volume += std::atoll(m.volume().c_str());
        }
        EXPECT_EQ(sandboxOneSourcePrice(later.data(later.data_size() - 1).price()), q.last);
        if (code == QLatin1String(SandboxMarketStatus::kIndexFutureCode))
            continue; // its ticks are the tape's
        EXPECT_EQ(volume, q.volume);
        const QList<SandboxTrade> earlierTicks = ticksBefore.value(code);
        const QList<SandboxTrade> laterTicks = SandboxTicks::dayTrades(market, tape(), code, now());
        ASSERT_GT(earlierTicks.size(), 30);
        ASSERT_GT(laterTicks.size(), earlierTicks.size());
        for (qsizetype i = 0; i < earlierTicks.size(); ++i) {
            const SandboxTrade &a = earlierTicks.at(i);
            const SandboxTrade &b = laterTicks.at(i);
            EXPECT_TRUE(a.number == b.number && a.msecs == b.msecs && a.price == b.price &&
                        a.quantity == b.quantity && a.side == b.side)
                << "tick " << a.number << ": " << a.price << " x " << a.quantity << " at "
                << a.msecs << " became " << b.price << " x " << b.quantity << " at " << b.msecs;
        }
    }
}

// A news item keeps its moment, id and title however often and whenever it
// is asked: the clock moving on five hours brings one newer item and moves
// none of the others, and a page older than an id goes on from it.
TEST_F(SandboxOneSourceTest, ANewsItemKeepsItsMomentAsTheClockMovesOn)
{
    // The clock set by hand: the market need not trade the hours between.
    SandboxMarketClock *clock = SandboxMarketClock::of(&broker);
    qint64 at = sandboxOneSourceAt("Asia/Hong_Kong", 10, 20);
    clock->setPinnedMSecsSinceEpoch(at);
    SandboxStockNews *news = SandboxStockNews::install(&broker);
    const QString code = QStringLiteral("00700.HK");
    const auto momentOf = [](const SandboxStockNews::Item &item) {
        QDateTime at = QDateTime::fromString(item.date, QStringLiteral("yyyy-MM-dd HH:mm"));
        at.setTimeZone(QTimeZone("Asia/Hong_Kong"));
        return at.toMSecsSinceEpoch();
    };
    const QList<SandboxStockNews::Item> first = news->news(code);
    ASSERT_EQ(first.size(), SandboxStockNews::kNewsCount);
    constexpr qint64 kFiveHours = 5 * 3600 * 1000;
    EXPECT_LE(momentOf(first.first()), now());
    EXPECT_GT(momentOf(first.first()), now() - kFiveHours);
    for (qsizetype i = 1; i < first.size(); ++i) {
        EXPECT_EQ(first[i].id, first[i - 1].id - 1) << i;
        EXPECT_EQ(momentOf(first[i]), momentOf(first[i - 1]) - kFiveHours) << i;
    }
    clock->setPinnedMSecsSinceEpoch(at += 60 * 1000);
    const QList<SandboxStockNews::Item> again = news->news(code);
    ASSERT_EQ(again.size(), first.size());
    const auto same = [](const SandboxStockNews::Item &a, const SandboxStockNews::Item &b) {
        return a.id == b.id && a.title == b.title && a.date == b.date;
    };
    const qsizetype moved = same(again.first(), first.first()) ? 0 : 1;
    for (qsizetype i = 0; i + moved < again.size(); ++i)
        EXPECT_TRUE(same(again[i + moved], first[i]))
            << i << " " << again[i + moved].date.toStdString();

    clock->setPinnedMSecsSinceEpoch(at += kFiveHours);
    const QList<SandboxStockNews::Item> later = news->news(code);
    ASSERT_EQ(later.size(), first.size());
    EXPECT_LE(momentOf(later.first()), now());
    EXPECT_GT(momentOf(later.first()), now() - kFiveHours);
    const qsizetype shift = qsizetype(later.first().id - first.first().id);
    ASSERT_GE(shift, 1);
    for (qsizetype i = 0; i + shift < later.size(); ++i)
        EXPECT_TRUE(same(later[i + shift], first[i])) << i;

    const InfoStockNewsResponse older = news->newsPage(code, later[49].id, 50);
    ASSERT_EQ(older.data_size(), 50);
    EXPECT_EQ(older.data(0).id(), std::to_string(later[50].id));
    EXPECT_EQ(older.data(0).releaseddate(), later[50].date.toStdString());
}

// An announcement and a report keep their moment, id, title and page as the
// clock moves on: a minute changes nothing, a day and two hours brings one
// newer slot of each and moves none of the others, and the one spreadsheet
// among the reports stays that report. Announcements come one to a slot but
// on a results day seven at once.
TEST_F(SandboxOneSourceTest, AnAnnouncementAndAReportKeepTheirMomentsAsTheClockMovesOn)
{
    SandboxMarketClock *clock = SandboxMarketClock::of(&broker);
    const qint64 start = sandboxOneSourceAt("Asia/Hong_Kong", 10, 20);
    SandboxStockNews *news = SandboxStockNews::install(&broker);
    const QString code = QStringLiteral("00700.HK");
    constexpr qint64 kSpacing = 26 * 3600 * 1000;
    const auto momentOf = [](const SandboxStockNews::Item &item) {
        QDateTime at = QDateTime::fromString(item.date, QStringLiteral("yyyy-MM-dd HH:mm"));
        at.setTimeZone(QTimeZone("Asia/Hong_Kong"));
        return at.toMSecsSinceEpoch();
    };
    const auto same = [](const SandboxStockNews::Item &a, const SandboxStockNews::Item &b) {
        return a.id == b.id && a.title == b.title && a.date == b.date && a.path == b.path;
    };
    // The items of each moment, newest moment first.
    const auto slots = [&](const QList<SandboxStockNews::Item> &items) {
        QList<QList<SandboxStockNews::Item>> out;
        for (const SandboxStockNews::Item &item : items) {
            EXPECT_EQ(momentOf(item), item.msecs);
            if (out.isEmpty() || momentOf(out.last().first()) != momentOf(item))
                out.append(QList<SandboxStockNews::Item>());
            out.last().append(item);
        }
        return out;
    };
    // Every item of `earlier` no older than the oldest of `later` is in
    // `later` as it was, and `later` holds `newer` slots more in front.
    const auto keeps = [&](const QList<SandboxStockNews::Item> &earlier,
                           const QList<SandboxStockNews::Item> &later, qsizetype newer) {
        const auto before = slots(earlier);
        const auto after = slots(later);
        ASSERT_EQ(after.size(), before.size());
        for (qsizetype i = 0; i + newer < after.size(); ++i) {
            ASSERT_EQ(after[i + newer].size(), before[i].size()) << i;
            for (qsizetype k = 0; k < before[i].size(); ++k)
                EXPECT_TRUE(same(after[i + newer][k], before[i][k]))
                    << i << " " << before[i][k].date.toStdString();
        }
    };
    for (const bool notices : {true, false}) {
        SCOPED_TRACE(notices ? "announcements" : "reports");
        qint64 at = start;
        clock->setPinnedMSecsSinceEpoch(at);
        const QList<SandboxStockNews::Item> first = news->infos(code, notices);
        const auto firstSlots = slots(first);
        ASSERT_EQ(firstSlots.size(),
                  notices ? SandboxStockNews::kNoticeCount : SandboxStockNews::kReportCount);
        EXPECT_LE(momentOf(first.first()), now());
        EXPECT_GT(momentOf(first.first()), now() - kSpacing);
        qsizetype resultsDays = 0;
        for (qsizetype i = 0; i < firstSlots.size(); ++i) {
            if (i > 0) {
                EXPECT_EQ(momentOf(firstSlots[i].first()),
                          momentOf(firstSlots[i - 1].first()) - kSpacing)
                    << i;
            }
            const qsizetype size = firstSlots[i].size();
            EXPECT_TRUE(size == 1 || (notices && size == SandboxStockNews::kResultsNotices)) << i;
            resultsDays += size > 1 ? 1 : 0;
        }
        if (notices) {
            EXPECT_GE(resultsDays,
                      SandboxStockNews::kNoticeCount / SandboxStockNews::kResultsSlots);
            EXPECT_LE(resultsDays,
                      SandboxStockNews::kNoticeCount / SandboxStockNews::kResultsSlots + 1);
        }
        QSet<qint64> ids;
        for (const SandboxStockNews::Item &item : first)
            ids.insert(item.id);
        EXPECT_EQ(ids.size(), first.size()) << "two items with one id";
        const auto sheets = [](const QList<SandboxStockNews::Item> &items) {
            QStringList paths;
            for (const SandboxStockNews::Item &item : items)
                if (item.path.endsWith(QLatin1String(".xls")))
                    paths << item.path;
            return paths;
        };
        EXPECT_EQ(sheets(first).size(), notices ? 0 : 1);

        clock->setPinnedMSecsSinceEpoch(at += 60 * 1000);
        const QList<SandboxStockNews::Item> again = news->infos(code, notices);
        keeps(first, again, momentOf(again.first()) == momentOf(first.first()) ? 0 : 1);

        clock->setPinnedMSecsSinceEpoch(at += kSpacing);
        const QList<SandboxStockNews::Item> later = news->infos(code, notices);
        keeps(again, later, 1);
        // The kept items kept their pages, the spreadsheet's included.
        EXPECT_EQ(sheets(later).size(), notices ? 0 : 1);
    }
}

} // namespace
