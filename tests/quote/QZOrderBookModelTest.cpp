/*
 * Checks an in-memory order book that keeps a bid list and an ask list, through three ways data
 * can reach it. A snapshot replaces both lists, a pushed item is merged with the stored level of
 * its number, and a full push fills a side that holds nothing yet. The two builders below make the
 * broker messages that the tests feed in, and the expected values are read straight off their
 * loops. The tests also pin how level and side texts are read, since those choose which stored
 * entry a push touches.
 */
#include "quote/orderbook/QZOrderBookModel.h"

#include "ChartTickBrokerMessages.pb.h"
#include "ConnectionAndPushMessages.pb.h"

#include <gtest/gtest.h>

namespace {

using Side = qz::QZOrderBookModel::Side;

// Bids run away from the 10.0 close, so level 3 has price 7, quantity 300 and 3 orders; the asks
// are 11 and 12, both with quantity 1.5K and 7 orders. The tests below repeat these numbers, so a
// change here changes their expected values.
HqLevelListDataResponse threeBidsTwoAsks()
{
    HqLevelListDataResponse answer;
    answer.set_precloseprice("10.0");
    for (int i = 1; i <= 3; ++i) {
        HqLevelDataVO *b = answer.mutable_data()->add_bidlevellist();
        b->set_pricelevel(std::to_string(i));
        b->set_price(std::to_string(10 - i));
        b->set_aggregatequantity(std::to_string(i * 100));
        b->set_numberoforders(std::to_string(i));
    }
    for (int i = 1; i <= 2; ++i) {
        HqLevelDataVO *a = answer.mutable_data()->add_asklevellist();
        a->set_pricelevel(std::to_string(i));
        a->set_price(std::to_string(10 + i));
        a->set_aggregatequantity("1.5K");
        a->set_numberoforders("7");
    }
    return answer;
}

OrderBookItemNotify item(const char *level, const char *price, const char *quantity, const char *orders)
{
    OrderBookItemNotify i;
    i.set_pricelevel(level);
    i.set_price(price);
    i.set_quantity(quantity);
    i.set_numberoforders(orders);
    return i;
}

TEST(QZOrderBookModelTest, SnapshotReplacesBothSidesInServerOrder)
{
    qz::QZOrderBookModel book;
    // A blank bid put in first: had the snapshot appended instead of replacing, the count would be
    // 4.
    book.append(Side::Bid, FiveLevModel());
    book.applySnapshot(threeBidsTwoAsks());
    ASSERT_EQ(book.count(Side::Bid), 3);
    ASSERT_EQ(book.count(Side::Ask), 2);
    EXPECT_EQ(book.levels(Side::Bid).at(0).price, "9");
    EXPECT_EQ(book.levels(Side::Ask).at(1).price, "12");
    EXPECT_EQ(book.levels(Side::Ask).at(1).aggregateQuantity, "1.5K");
    EXPECT_EQ(book.preClosePrice(), "10.0");
}

TEST(QZOrderBookModelTest, MergeKeepsStoredFieldsForEmptyItemFields)
{
    qz::QZOrderBookModel book;
    book.applySnapshot(threeBidsTwoAsks());
    // The empty price keeps the stored 7, while 900 and 12 take the place of 300 and 3.
    const std::optional<FiveLevModel> m = book.merged(Side::Bid, item("3", "", "900", "12"));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->price, "7");
    EXPECT_EQ(m->aggregateQuantity, "900");
    EXPECT_EQ(m->numberOfOrders, "12");
    const std::optional<FiveLevModel> ordersOnly = book.merged(Side::Ask, item("1", "", "", "3"));
    ASSERT_TRUE(ordersOnly);
    EXPECT_EQ(ordersOnly->price, "11");
    EXPECT_EQ(ordersOnly->aggregateQuantity, "1.5K");
    EXPECT_EQ(ordersOnly->numberOfOrders, "3");
}

TEST(QZOrderBookModelTest, LevelsOutsideTheSideAreNotMerged)
{
    qz::QZOrderBookModel book;
    book.applySnapshot(threeBidsTwoAsks());
    // With three bids the valid levels are 1 to 3, so 4 is the first one past the end; the empty
    // text and x give no level at all.
    for (const char *level : {"0", "4", "-1", "", "x"})
        EXPECT_FALSE(book.merged(Side::Bid, item(level, "1", "1", "1"))) << level;
}

// Pushed levels at and past the ends of int: the level a caller may subtract
// 1 from, and no merge outside the side's three levels.
TEST(QZOrderBookModelTest, LevelsAtTheEndsOfIntAreReadSafely)
{
    struct Case
    {
        const char *level;
        int expected;
    };
    // A text that does not fit an int, such as 2147483648, reads as 0, and so does the lowest int,
    // from which 1 could not be subtracted without overflow. Blanks around a number are accepted.
    const Case cases[] = {
        {"-2147483648", 0}, {"2147483647", 2147483647}, {"0", 0}, {"x", 0}, {"", 0},
        {"2147483648", 0},  {"-9223372036854775808", 0}, {" 2 ", 2},
    };
    qz::QZOrderBookModel book;
    book.applySnapshot(threeBidsTwoAsks());
    for (const Case &c : cases) {
        const OrderBookItemNotify pushed = item(c.level, "1", "1", "1");
        EXPECT_EQ(qz::QZOrderBookModel::levelOf(pushed), c.expected) << c.level;
        // Level 2 is the one case here inside the three bids, so it alone may yield a merged
        // entry; 0 and 2147483647 must not.
        EXPECT_EQ(book.merged(Side::Bid, pushed).has_value(), c.expected == 2) << c.level;
    }
}

TEST(QZOrderBookModelTest, APushFillsOnlyAnEmptySideInItsOrder)
{
    qz::QZOrderBookModel book;
    OrderBookFullNotify push;
    push.set_side("1");
    *push.add_orderbookitemnotifylist() = item("2", "5.1", "300", "2");
    *push.add_orderbookitemnotifylist() = item("1", "5.0", "100", "1");
    ASSERT_TRUE(book.fillEmptySide(push));
    ASSERT_EQ(book.count(Side::Ask), 2);
    // Level 2 was pushed before level 1 and stays in front: the side is not sorted by level.
    EXPECT_EQ(book.levels(Side::Ask).at(0).priceLevel, "2");
    EXPECT_EQ(book.count(Side::Bid), 0);
    // The same push again is refused because the ask side now has entries; appending would have
    // made 4.
    EXPECT_FALSE(book.fillEmptySide(push));
    EXPECT_EQ(book.count(Side::Ask), 2);
}

TEST(QZOrderBookModelTest, SideZeroIsTheBidSide)
{
    EXPECT_EQ(qz::QZOrderBookModel::sideOf("0"), Side::Bid);
    EXPECT_EQ(qz::QZOrderBookModel::sideOf("1"), Side::Ask);
    EXPECT_EQ(qz::QZOrderBookModel::sideOf("B"), Side::Ask);
}

} // namespace
