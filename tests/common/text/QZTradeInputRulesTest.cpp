/*
 * Runs raw field text through the edit rules for price and quantity and compares what the field
 * keeps. A price edit depends on the market and on the decimals held before the keystroke, and it
 * returns the new text with its own count. Quantity edits depend on the entry surface, since
 * ticket and pane treat empty, zero and long input differently.
 */
#include "common/text/QZTradeInputRules.h"

#include <gtest/gtest.h>

namespace {

using qz::QZTradeInputRules;
using qz::TradeEntrySurface;
constexpr qint64 kHK = 0, kUS = 2;

TEST(QZTradeInputRulesTest, PriceTakesBackATrailingSecondDotAndCutsDecimals)
{
    struct Case
    {
        const char *typed;
        qint64 market;
        int previousDecimals;
        const char *kept;
        // Counts the characters after the first dot, further dots included: "1.2.." keeps "1.2.",
        // and the "2." makes 2.
        int decimals;
    };
    // Extra decimals are cut, never rounded: 12.345 becomes 12.34. The US limit is two, or four
    // when the price is below 1 or already had four. That is why 10.9999 survives with a previous
    // count of 4 but shrinks to 10.99 with 2.
    const Case cases[] = {
        {"1.5.", kHK, 1, "1.5", 1},
        {"1.5.", kUS, 1, "1.5", 1},
        {"1.2.3", kHK, 1, "1.2.3", 3},  // kept for the order check to refuse
        {"1.2..", kHK, 1, "1.2.", 2},
        {"1.2345", kHK, 3, "1.234", 3}, // a fourth Hong Kong decimal is cut
        {"1.23456", kHK, 3, "1.234", 3},
        {"12.345", kUS, 2, "12.34", 2},
        {"0.12345", kUS, 4, "0.1234", 4},
        {"0.9999", kUS, 3, "0.9999", 4},
        {"10.9999", kUS, 4, "10.9999", 4}, // rose past 1.00 while typing: keeps its four
        {"10.9999", kUS, 2, "10.99", 2},
        {"12.3456", kUS, 3, "12.34", 2},
        {"1,234.5a", kHK, 0, "1234.5", 1},
        {"abc", kUS, 0, "", 0},
        {"", kHK, 0, "", 0},
        {".", kHK, 0, ".", 0},
        {"1.", kUS, 0, "1.", 0},
    };
    for (const Case &c : cases) {
        const QZTradeInputRules::PriceEdit edit = QZTradeInputRules::editedPrice(
            QString::fromLatin1(c.typed), c.market, c.previousDecimals);
        EXPECT_EQ(edit.text, QString::fromLatin1(c.kept)) << c.typed << " market " << c.market;
        EXPECT_EQ(edit.decimals, c.decimals) << c.typed;
    }
}

TEST(QZTradeInputRulesTest, QuantityRulesOfTicketAndPane)
{
    struct Case
    {
        const char *typed;
        const char *ticket;
        const char *pane;
    };
    // Commas are removed and set anew, so a digit typed into "1,234" still groups as 12,345. Zero
    // or no usable number empties the ticket but shows "0" in the pane.
    const Case cases[] = {
        {"1234", "1,234", "1,234"},
        {"1,2345", "12,345", "12,345"},
        {"0", "", "0"},
        {"", "", "0"},
        {"a", "", "0"},
        {"12a", "",
         "12"}, // the ticket's number reading refuses the text; the pane drops the letter
        {"007", "7", "7"},
        {"1234567890", "123,456,789", "1,234,567,890"}, // a tenth digit is cut in the ticket
        {"123,456,7890", "123,456,789", "1,234,567,890"},
        {"1.50", "15", "150"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(QZTradeInputRules::editedQuantity(QString::fromLatin1(c.typed),
                                                    TradeEntrySurface::Ticket),
                  QString::fromLatin1(c.ticket))
            << c.typed;
        EXPECT_EQ(QZTradeInputRules::editedQuantity(QString::fromLatin1(c.typed),
                                                    TradeEntrySurface::Pane),
                  QString::fromLatin1(c.pane))
            << c.typed;
    }
}

} // namespace
