// The index ticker's modes, rotation, slot texts and colours, and clicks,
// without widgets.

#include "shell/statusbar/IndexTicker.h"

#include "platform/QZVirtualTime.h"

#include <gtest/gtest.h>

namespace {

using Ticker = qz::IndexTicker;
using Tone = qz::IndexTicker::Tone;

// Fields go in by position, so the order must match Entry's: code, name, price, change,
// percentage, data type, premium. The percentage is given without a sign or a percent mark, so
// whichever of these a title shows was added by the ticker.
Ticker::Entry tickerEntry(const QString &code, const QString &change, const QString &type = "10001")
{
    return {code, code + QStringLiteral("名"), QStringLiteral("100.00"), change,
            QStringLiteral("0.50"), type, QString()};
}

// Codes are the prefix plus the position: "HK" gives HK0, HK1 and HK2, each named after its code.
// One name or code therefore tells a test both the market and the slot. Three is the length the
// ticker accepts; other counts serve the refusal cases.
Ticker::List tickerList(const QString &prefix, int count = 3)
{
    Ticker::List list;
    for (int i = 0; i < count; ++i)
        list.append(tickerEntry(prefix + QString::number(i), QStringLiteral("1.00")));
    return list;
}

// The zone is named outright, so the result is the same on a machine in any zone: 10:00 in
// Shanghai is 02:00 UTC.
qint64 shanghaiMSecs(int year, int month, int day, int hour, int minute, int second)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), QTimeZone("Asia/Shanghai"))
        .toMSecsSinceEpoch();
}

// Member order matters: the virtual clock is in place before the ticker is built and outlives it.
// The ticker's callback reads aShares at the moment it is called, so a test can take the A-share
// right away midway without building a new ticker.
class IndexTickerTest : public ::testing::Test
{
protected:
    // A winter morning in Shanghai: 13 hours ahead of US Eastern.
    QZVirtualTimeScope time{shanghaiMSecs(2024, 1, 2, 10, 0, 0)};
    bool aShares = true;
    Ticker ticker{[this] { return aShares; }};

    // Each call counts as one tick of data and, in rotation, moves the ticker one market on, so
    // the number of calls matters. The arguments run Hong Kong, US, A-shares, while the market
    // numbers run 0 Hong Kong, 1 A-shares, 2 US.
    void answer() { ticker.takeAnswer(tickerList("HK"), tickerList("US"), tickerList("SH")); }
};

TEST_F(IndexTickerTest, AListOfOtherThanThreeEntriesChangesNothing)
{
    // A fixed market keeps rotation out of it: only the length of the Hong Kong list can decide
    // the result.
    ticker.setShowType(Ticker::kModeHK);
    // Two and four lie on either side of the accepted length. The same ticker takes both, so the
    // placeholders after the second round also show that the first left nothing behind.
    for (int count : {2, 4}) {
        ticker.takeAnswer(tickerList("HK", count), tickerList("US"), tickerList("SH"));
        EXPECT_EQ(ticker.slot(0).name, QStringLiteral("------"));
        EXPECT_EQ(ticker.slot(0).title, QStringLiteral("------- ----------"));
        EXPECT_EQ(ticker.slot(0).tone, Tone::Text);
        // -1 stands for no market shown yet, which is distinct from Hong Kong's 0.
        EXPECT_EQ(ticker.shownMarket(), -1);
    }
}

TEST_F(IndexTickerTest, TheChangeSetsSignsAndColour)
{
    struct Case
    {
        const char *change;
        const char *title;
        Tone tone;
    };
    // Only a rise gets plus signs, and then on both figures: 2.25 with 0.50 becomes "+2.25
    // +0.50%". A fall keeps the minus the change came with and leaves the percentage bare. Text
    // that is no number, such as "--", counts as unchanged.
    const Case cases[] = {
        {"0", "100.00 0 0.50%", Tone::Same},
        {"--", "100.00 -- 0.50%", Tone::Same},
        {"-1.5", "100.00 -1.5 0.50%", Tone::Fall},
        {"2.25", "100.00 +2.25 +0.50%", Tone::Rise},
    };
    ticker.setShowType(Ticker::kModeUS);
    for (const Case &c : cases) {
        Ticker::List us = tickerList("US");
        us[1].highAndLow = QString::fromUtf8(c.change);
        // In a fixed mode the other markets' lists may be empty without holding back the one on
        // display.
        ticker.takeAnswer({}, us, {});
        EXPECT_EQ(ticker.slot(1).title, QString::fromUtf8(c.title)) << c.change;
        EXPECT_EQ(ticker.slot(1).tone, c.tone) << c.change;
    }
}

TEST_F(IndexTickerTest, ASlotWithoutAnyTextKeepsItsTexts)
{
    ticker.setShowType(Ticker::kModeHK);
    answer();
    Ticker::List hk = tickerList("HK");
    // Only the code and the data type are filled; name, price, change and percentage are all
    // empty. Such a row must leave slot 0 as the first answer set it, with its name and its rising
    // colour.
    hk[0] = Ticker::Entry{QStringLiteral("X"), {}, {}, {}, {}, QStringLiteral("10001"), {}};
    // A visible change in the neighbouring slot proves that the second list was taken in, and not
    // refused as a whole, which would also have left slot 0 alone.
    hk[1].highAndLow = QStringLiteral("-3");
    ticker.takeAnswer(hk, tickerList("US"), {});
    EXPECT_EQ(ticker.slot(0).name, QStringLiteral("HK0名"));
    EXPECT_EQ(ticker.slot(0).tone, Tone::Rise);
    EXPECT_EQ(ticker.slot(1).tone, Tone::Fall);
}

TEST_F(IndexTickerTest, TheIndexFutureShowsItsPriceAloneAndThePremiumSlot)
{
    struct Case
    {
        const char *premium;
        const char *label;
        const char *title;
        Tone tone;
    };
    // The sign of the premium picks the label and is then dropped: -35 reads 高水 35 in the rising
    // colour, 12 reads 低水 12 in the falling one. Zero goes with the positive side.
    const Case cases[] = {
        {"-35", "高水", "35", Tone::Rise},
        {"12", "低水", "12", Tone::Fall},
        {"0", "低水", "0", Tone::Fall},
    };
    ticker.setShowType(Ticker::kModeHK);
    for (const Case &c : cases) {
        Ticker::List hk = tickerList("HK");
        // The change of -20.00 appears nowhere in the title but still sets the slot's falling
        // colour. The name sent here is replaced as well, by the short 期指.
        hk[2] = {QStringLiteral("HSIF.HK"), QStringLiteral("恒指期货"), QStringLiteral("17100.00"),
                 QStringLiteral("-20.00"), QStringLiteral("-0.12"), QStringLiteral("10009"),
                 QString::fromUtf8(c.premium)};
        ticker.takeAnswer(hk, {}, {});
        EXPECT_EQ(ticker.slot(2).name, QStringLiteral("期指"));
        EXPECT_EQ(ticker.slot(2).title, QStringLiteral("17100.00"));
        EXPECT_EQ(ticker.slot(2).tone, Tone::Fall);
        EXPECT_TRUE(ticker.premium().visible);
        EXPECT_EQ(ticker.premium().label, QString::fromUtf8(c.label)) << c.premium;
        EXPECT_EQ(ticker.premium().title, QString::fromUtf8(c.title)) << c.premium;
        EXPECT_EQ(ticker.premium().tone, c.tone) << c.premium;
    }
    // An ordinary third entry has to undo the special case: the premium slot goes away and slot 2
    // takes its name from the list again.
    ticker.takeAnswer(tickerList("HK"), {}, {});
    EXPECT_FALSE(ticker.premium().visible);
    EXPECT_EQ(ticker.slot(2).name, QStringLiteral("HK2名"));
}

TEST_F(IndexTickerTest, RotationRunsThroughTheMarketsItMayShow)
{
    QList<int> shown;
    for (int i = 0; i < 6; ++i) {
        answer();
        shown << ticker.shownMarket();
    }
    // Six answers make two full rounds, which also shows the wrap from the US back to Hong Kong.
    EXPECT_EQ(shown, (QList<int>{0, 1, 2, 0, 1, 2}));

    // The rotation now stands at Hong Kong again, so the second half starts from 0 without a
    // reset.
    aShares = false;
    shown.clear();
    for (int i = 0; i < 4; ++i) {
        answer();
        shown << ticker.shownMarket();
    }
    EXPECT_EQ(shown, (QList<int>{0, 2, 0, 2}));
}

TEST_F(IndexTickerTest, RotationLeftOnTheASharesPlaceGoesOnFromHongKong)
{
    answer(); // Hong Kong; the next place is the A-shares'
    // The tag is the place the next answer will show, not the one on display: Hong Kong is
    // showing, yet the tag is already 1.
    ASSERT_EQ(ticker.autoCarouselTag(), 1);
    aShares = false;
    ticker.setShowType(Ticker::kModeRotation);
    answer();
    // Place 1 has no market once the right is gone. Hong Kong is shown once more and the tag steps
    // over the A-shares to 2, so the answer after that brings the US.
    EXPECT_EQ(ticker.shownMarket(), Ticker::kMarketHK);
    EXPECT_EQ(ticker.autoCarouselTag(), 2);
    answer();
    EXPECT_EQ(ticker.shownMarket(), Ticker::kMarketUS);
}

TEST_F(IndexTickerTest, AsianHoursWithTheThirteenHourOffset)
{
    struct Case
    {
        int hour, minute, second;
        bool asian;
    };
    // In winter both ends of the window are excluded: 05:00:00 is out and 05:00:01 in, 15:59:59 is
    // in and 16:00:00 out.
    const Case cases[] = {{15, 59, 59, true}, {16, 0, 0, false}, {5, 0, 0, false}, {5, 0, 1, true},
                          {4, 30, 0, false}};
    for (const Case &c : cases) {
        time.clock().setCurrentMSecsSinceEpoch(shanghaiMSecs(2024, 1, 2, c.hour, c.minute, c.second));
        // 13 hours of 3600 seconds make 46800; the offset is in seconds and positive when Shanghai
        // is ahead.
        EXPECT_EQ(Ticker::zoneOffsetFromUSEastern(), 46800);
        EXPECT_EQ(ticker.comperStocksStatus(), c.asian) << c.hour << ":" << c.minute;
    }
    // In summer the offset is 12 hours and the window opens at 04:00.
    time.clock().setCurrentMSecsSinceEpoch(shanghaiMSecs(2024, 7, 2, 4, 30, 0));
    // 04:30 is the very time the last winter row refuses; only the date, and with it the offset,
    // has changed.
    EXPECT_TRUE(ticker.comperStocksStatus());
}

TEST_F(IndexTickerTest, TimedModeAlternatesAsianMarketsAndShowsUSOutsideTheirHours)
{
    // additem takes the number of a menu choice: 4 is the timed mode, as 3 is the US.
    ticker.additem(4);
    ASSERT_EQ(ticker.showType(), Ticker::kModeTimed);
    QList<int> shown;
    for (int i = 0; i < 3; ++i) {
        answer();
        shown << ticker.shownMarket();
    }
    // At 10:00 Asian hours hold, and the alternation opens with the A-shares, not with Hong Kong.
    EXPECT_EQ(shown, (QList<int>{1, 0, 1}));
    aShares = false;
    answer();
    EXPECT_EQ(ticker.shownMarket(), Ticker::kMarketHK);
    // 22:00 is past the 16:00 end of the window, so the US takes over from the alternation.
    time.clock().setCurrentMSecsSinceEpoch(shanghaiMSecs(2024, 1, 2, 22, 0, 0));
    answer();
    EXPECT_EQ(ticker.shownMarket(), Ticker::kMarketUS);
}

// The pointer over a slot (as after a click on it) while the next market
// comes in: the slot shows that market's index, name and figures together.
TEST_F(IndexTickerTest, AHoveredSlotShowsOnlyItsOwnIndex)
{
    ticker.setShowType(Ticker::kModeHK);
    answer();
    // The hover is set between two answers and stays set to the end, so every later check is made
    // with the pointer on slot 0.
    ticker.setHover(0, true);
    Ticker::List hk = tickerList("HK");
    hk[0].lastPrice = QStringLiteral("99.00");
    hk[0].highAndLow = QStringLiteral("-1.00");
    ticker.takeAnswer(hk, tickerList("US"), tickerList("SH"));
    EXPECT_EQ(ticker.slot(0).title, QStringLiteral("99.00 -1.00 0.50%"));
    EXPECT_EQ(ticker.slot(0).tone, Tone::Fall);
    EXPECT_TRUE(ticker.hover(0));

    // A price no other list holds: if the name changed while the figures stayed behind, the title
    // would still read 99.00.
    Ticker::List us = tickerList("US");
    us[0].lastPrice = QStringLiteral("15058.00");
    ticker.setShowType(Ticker::kModeUS);
    ticker.takeAnswer(hk, us, tickerList("SH"));
    EXPECT_EQ(ticker.slot(0).name, QStringLiteral("US0名"));
    EXPECT_EQ(ticker.slot(0).title, QStringLiteral("15058.00 +1.00 +0.50%"));
    ticker.setShowType(Ticker::kModeHK);
    ticker.takeAnswer(hk, us, tickerList("SH"));
    EXPECT_EQ(ticker.slot(0).name, QStringLiteral("HK0名"));
    EXPECT_EQ(ticker.slot(0).title, QStringLiteral("99.00 -1.00 0.50%"));
}

TEST_F(IndexTickerTest, ClicksNeedBothHongKongAndUSLists)
{
    ticker.setShowType(Ticker::kModeHK);
    // The Hong Kong list is whole and its market is the chosen one, yet the short US list alone is
    // enough to refuse the click.
    ticker.takeAnswer(tickerList("HK"), tickerList("US", 2), tickerList("SH"));
    EXPECT_FALSE(ticker.JumpOnMarketAction(0, QStringLiteral("x")));
    // The complete Hong Kong list of the answer before does not make up for the empty one in this
    // answer.
    ticker.takeAnswer(tickerList("HK", 0), tickerList("US"), tickerList("SH"));
    EXPECT_FALSE(ticker.JumpOnMarketAction(0, QStringLiteral("x")));
    answer();
    // With both lists present, the click still needs a text that is not empty and a slot from 0 to
    // 2.
    EXPECT_FALSE(ticker.JumpOnMarketAction(0, QString()));
    EXPECT_FALSE(ticker.JumpOnMarketAction(3, QStringLiteral("x")));
    const auto entry = ticker.JumpOnMarketAction(1, QStringLiteral("x"));
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->securityCode, QStringLiteral("HK1"));
}

TEST_F(IndexTickerTest, ClicksOpenTheMarketOnDisplay)
{
    // Rotation: the place already points at the next market.
    QStringList opened;
    for (int i = 0; i < 3; ++i) {
        answer();
        opened << ticker.JumpOnMarketAction(0, QStringLiteral("x"))->securityCode;
    }
    // After the first answer the tag is already 1, but the click must open HK0; going by the tag
    // would open SH0.
    EXPECT_EQ(opened, (QStringList{"HK0", "SH0", "US0"}));
    aShares = false;
    ticker.setAutoCarouselTag(0);
    opened.clear();
    for (int i = 0; i < 2; ++i) {
        answer();
        opened << ticker.JumpOnMarketAction(2, QStringLiteral("x"))->securityCode;
    }
    // Without the A-shares the second answer shows the US, so the click finds US2 and the skipped
    // place never supplies an entry.
    EXPECT_EQ(opened, (QStringList{"HK2", "US2"}));
}

TEST_F(IndexTickerTest, InTimedModeAClickKeepsTheMarketOneAnswerMore)
{
    ticker.additem(4);
    answer();
    ASSERT_EQ(ticker.shownMarket(), Ticker::kMarketAShare);
    // The click itself is what holds the market: without it the next answer would alternate to
    // Hong Kong.
    EXPECT_EQ(ticker.JumpOnMarketAction(0, QStringLiteral("x"))->securityCode, QStringLiteral("SH0"));
    answer();
    EXPECT_EQ(ticker.shownMarket(), Ticker::kMarketAShare);
    answer();
    // The hold is used up by a single answer, after which the alternation goes on.
    EXPECT_EQ(ticker.shownMarket(), Ticker::kMarketHK);
}

TEST_F(IndexTickerTest, TheMenuOffersTheASharesOnlyWithTheirSupportAndResetsToRotation)
{
    // Leaving rotation first makes the reset below visible, as rotation is also the mode a new
    // ticker starts in.
    ticker.additem(3);
    ASSERT_EQ(ticker.showType(), Ticker::kModeUS);
    QStringList titles;
    // Building the menu is not a plain read: it also puts the mode back to rotation, so a choice
    // made earlier is lost.
    for (const auto &item : ticker.buildMenu())
        titles << item.title;
    EXPECT_EQ(titles, (QStringList{"港股", "沪深", "美股", "定时切换", "自动轮播"}));
    EXPECT_EQ(ticker.showType(), Ticker::kModeRotation);
    aShares = false;
    titles.clear();
    for (const auto &item : ticker.buildMenu())
        titles << item.title;
    EXPECT_EQ(titles, (QStringList{"港股", "美股", "定时切换", "自动轮播"}));
}

TEST(IndexTickerDates, CompareDateOrdersTexts)
{
    QZVirtualTimeScope time;
    // The result is 1 when the second text is the later one and -1 when the first is, the reverse
    // of the usual compare convention.
    EXPECT_EQ(Ticker::compareDate("2024-01-02 05:00:00", "2024-01-02 10:00:00"), 1);
    EXPECT_EQ(Ticker::compareDate("2024-01-02 16:00:00", "2024-01-02 10:00:00"), -1);
    EXPECT_EQ(Ticker::compareDate("2024-01-02 10:00:00", "2024-01-02 10:00:00"), 0);
}

} // namespace
