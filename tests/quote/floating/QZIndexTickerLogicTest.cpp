// The list window's index ticker: modes, rotation, daytime test and texts.

#include "quote/floating/QZIndexTickerLogic.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QTime>

namespace {

using Tone = QZIndexTickerLogic::Tone;

// Names entries by prefix and position, so "HK" with count 3 gives HK0, HK1 and HK2: a name in a
// result tells both the market and the position the logic picked. Prices and changes are the same
// throughout, and count 0 leaves the list empty.
void indexTickerFill(google::protobuf::RepeatedPtrField<HqIndexSimpleDataVO> *list, const char *prefix, int count)
{
    for (int i = 0; i < count; ++i) {
        HqIndexSimpleDataVO *entry = list->Add();
        entry->set_name(std::string(prefix) + std::to_string(i));
        entry->set_lastprice("100.00");
        entry->set_highandlow("1.5");
        entry->set_highandlowlimited("1.50");
        entry->set_datatype("10001");
    }
}

HqIndexSimpleDataListResponse indexTickerAnswer(int hk = 3, int a = 3, int us = 3)
{
    HqIndexSimpleDataListResponse answer;
    indexTickerFill(answer.mutable_hklist(), "HK", hk);
    indexTickerFill(answer.mutable_asharelist(), "A", a);
    indexTickerFill(answer.mutable_uslist(), "US", us);
    return answer;
}

// The services read the fixture's members at the time of the call, so a test changes the clock,
// the zone or the A-share right by plain assignment, without building the logic again.
class IndexTickerLogicTest : public ::testing::Test
{
protected:
    IndexTickerLogicTest() : logic(services()) {}

    QZIndexTickerLogic::Services services()
    {
        QZIndexTickerLogic::Services s;
        s.send = [this] { ++sent; };
        s.supportAStock = [this] { return aShares; };
        s.now = [this] { return now; };
        s.zone = [this] { return zone; };
        return s;
    }

    // Feeds one answer repeatedly and collects the name after each step. The counter is not reset
    // here: two calls in a row continue one rotation, which the short-list test relies on.
    QStringList names(int answers, const HqIndexSimpleDataListResponse &answer = indexTickerAnswer())
    {
        QStringList shown;
        for (int i = 0; i < answers; ++i)
            shown << logic.changeReloadTypeAction(answer).value_or(QZIndexTickerLogic::Text()).name;
        return shown;
    }

    int sent = 0;
    bool aShares = true;
    QTimeZone zone{"Asia/Shanghai"};
    // Ten in the morning in Shanghai counts as daytime, so the timed switch starts with Hong Kong
    // and A-shares unless a test moves the clock.
    QDateTime now{QDate(2024, 3, 5), QTime(10, 0), QTimeZone("Asia/Shanghai")};
    // Declared last, so that the members its services read are initialised before it and outlive
    // it.
    QZIndexTickerLogic logic;
};

TEST_F(IndexTickerLogicTest, CarouselRunsThroughTheMarkets)
{
    // A fresh logic already runs the carousel as show type 4, while additem(4) picks the timed
    // switch and additem(5) the carousel: the two numberings must not be mixed.
    EXPECT_EQ(logic.showType(), 4);
    // Three markets of three entries take nine answers; the tenth wraps to HK0.
    EXPECT_EQ(names(10), QStringList({"HK0", "HK1", "HK2", "A0", "A1", "A2", "US0", "US1", "US2", "HK0"}));
    aShares = false;
    // Choosing the mode again restarts at HK0, where the old position would have gone on to HK1.
    // Without A-shares the round is six long, so the seventh answer wraps.
    logic.additem(5);
    EXPECT_EQ(names(7), QStringList({"HK0", "HK1", "HK2", "US0", "US1", "US2", "HK0"}));
}

TEST_F(IndexTickerLogicTest, OneMarketModesAndTheSharedCounter)
{
    logic.additem(1);
    // The choice itself sends a request, without waiting for a timer, and puts the counter back to
    // 0.
    EXPECT_EQ(sent, 1);
    EXPECT_EQ(logic.passometer(), 0);
    EXPECT_EQ(names(4), QStringList({"HK0", "HK1", "HK2", "HK0"}));

    // Daytime in Shanghai: the timed switch alternates Hong Kong and
    // A-shares on one counter.
    logic.additem(4);
    EXPECT_TRUE(logic.isAutoReload());
    // The position runs 0, 1, 2, 0 while the market flips with each answer, so A1 follows HK0
    // instead of A0.
    EXPECT_EQ(names(4), QStringList({"HK0", "A1", "HK2", "A0"}));

    // Day with two US entries: the US list.
    logic.additem(4);
    EXPECT_EQ(names(1, indexTickerAnswer(3, 3, 2)), QStringList({"US0"}));
    // Without A-shares: Hong Kong only.
    aShares = false;
    logic.additem(4);
    EXPECT_EQ(names(2), QStringList({"HK0", "HK1"}));
}

TEST_F(IndexTickerLogicTest, DaytimeTestIsStrictAndFollowsTheOffset)
{
    struct Case
    {
        const char *zoneId;
        QTime time;
        bool daytime;
    };
    // Shanghai is 13 hours ahead of New York in its winter: daytime from 05:00.
    const Case cases[] = {
        {"America/New_York", QTime(3, 59, 59), false}, {"America/New_York", QTime(4, 0, 1), true},
        {"America/New_York", QTime(16, 0, 0), false},  {"America/New_York", QTime(15, 59, 59), true},
        {"Asia/Shanghai", QTime(4, 30), false},        {"Asia/Shanghai", QTime(5, 0, 1), true},
    };
    for (const Case &c : cases) {
        zone = QTimeZone(c.zoneId);
        // The January date matters: the Shanghai cases rest on a 13-hour difference, which is 12
        // in New York's summer.
        now = QDateTime(QDate(2024, 1, 10), c.time, zone);
        EXPECT_EQ(logic.comperListStocksStatus(), c.daytime) << c.zoneId << " " << c.time.toString().toStdString();
    }
    zone = QTimeZone("America/New_York");
    now = QDateTime(QDate(2024, 1, 10), QTime(3, 0), zone);
    // 03:00 lies before the New York window, so the timed switch takes the US list although all
    // three lists are full.
    logic.additem(4);
    EXPECT_EQ(names(1), QStringList({"US0"}));
}

TEST_F(IndexTickerLogicTest, EntryTexts)
{
    HqIndexSimpleDataVO future;
    future.set_datatype("10009");
    future.set_lastprice("16500");
    future.set_highandlow("-20");
    struct Case
    {
        const char *premium;
        const char *word;
        const char *value;
        Tone tone;
    };
    // The sign picks the word and the tone and is then dropped from the value: -12 gives 高水, 12
    // and Rise. Zero goes with the positive side.
    const Case cases[] = {{"-12", "高水", "12", Tone::Rise}, {"8", "低水", "8", Tone::Fall}, {"0", "低水", "0", Tone::Fall}};
    for (const Case &c : cases) {
        future.set_premiumordiscount(c.premium);
        const auto text = QZIndexTickerLogic::reload(future);
        EXPECT_EQ(text.name, QStringLiteral("期指"));
        EXPECT_EQ(text.price, QStringLiteral("16500"));
        // The price tone follows the change of -20 and stays Fall even where the premium is Rise.
        EXPECT_EQ(text.tone, Tone::Fall);
        EXPECT_TRUE(text.premiumShown);
        EXPECT_EQ(text.premiumWord, QString::fromUtf8(c.word));
        EXPECT_EQ(text.premiumValue, QString::fromUtf8(c.value));
        EXPECT_EQ(text.premiumTone, c.tone);
    }
    HqIndexSimpleDataVO index;
    index.set_name("恒生指数");
    index.set_lastprice("17000.12");
    index.set_highandlow("0");
    index.set_highandlowlimited("0.00");
    const auto text = QZIndexTickerLogic::reload(index);
    // An index joins price and percentage in one text, whereas the future above shows its price
    // alone.
    EXPECT_EQ(text.price, QStringLiteral("17000.12 0.00%"));
    EXPECT_EQ(text.tone, Tone::Flat);
    EXPECT_FALSE(text.premiumShown);
}

TEST_F(IndexTickerLogicTest, ShortListKeepsTheText)
{
    logic.additem(3);
    const auto answer = indexTickerAnswer(3, 3, 2);
    EXPECT_EQ(names(2, answer), QStringList({"US0", "US1"}));
    // Position 2 has no entry: the text on show stays.
    EXPECT_EQ(names(1, answer), QStringList({"US1"}));
    // The missing position still uses up a step: US0, US1, US1 again, then back to US0.
    EXPECT_EQ(names(1, answer), QStringList({"US0"}));
    // An empty answer before anything was shown shows nothing.
    QZIndexTickerLogic fresh(services());
    // A second logic is needed here, since the fixture's own already holds a text to fall back on.
    EXPECT_FALSE(fresh.changeReloadTypeAction(HqIndexSimpleDataListResponse()).has_value());
}

TEST_F(IndexTickerLogicTest, MenuWithoutAShares)
{
    QStringList titles;
    for (const auto &item : logic.menuItems())
        titles << item.title;
    EXPECT_EQ(titles, QStringList({"港股", "沪深", "美股", "定时切换", "自动轮播"}));
    aShares = false;
    titles.clear();
    for (const auto &item : logic.menuItems())
        titles << item.title;
    EXPECT_EQ(titles, QStringList({"港股", "美股", "定时切换", "自动轮播"}));
}

} // namespace
