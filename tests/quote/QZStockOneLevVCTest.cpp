/*
 * Checks the one-level quote box: a list in the order buy price, buy quantity, sell price, sell
 * quantity becomes two "price(quantity)" texts, and entries after the fourth are ignored.
 */
#include "quote/orderbook/QZStockOneLevVC.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(QZStockOneLevVCTest, ShowsPriceAndQuantityOfBothSidesFromFourEntries)
{
    std::unique_ptr<QZStockOneLevVC> box(QZStockOneLevVC::oneLevVC());
    box->refreshUsLev1Data(QVariantList{"185.61", "300", "185.62", "200", "extra"});
    EXPECT_EQ(box->buyText(), "185.61(300)");
    EXPECT_EQ(box->sellText(), "185.62(200)");
}

TEST(QZStockOneLevVCTest, AnythingButAListOfFourChangesNothing)
{
    std::unique_ptr<QZStockOneLevVC> box(QZStockOneLevVC::oneLevVC());
    box->refreshUsLev1Data(QVariantList{"1", "2", "3", "4"});
    // Three entries, none, an invalid value and a plain string: each must leave the earlier texts
    // standing.
    for (const QVariant &value : {QVariant(QVariantList{"9", "9", "9"}), QVariant(QVariantList{}), QVariant(),
                                  QVariant(QStringLiteral("1,2,3,4"))}) {
        box->refreshUsLev1Data(value);
        EXPECT_EQ(box->buyText(), "1(2)");
        EXPECT_EQ(box->sellText(), "3(4)");
    }
}

} // namespace
