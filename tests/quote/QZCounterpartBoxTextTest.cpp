// The ADR and A/H boxes' captions, signs, colours and counterparts.

#include "quote/detail/QZCounterpartBoxText.h"

#include "common/QZThemeKeys.h"

#include <gtest/gtest.h>

namespace counterpart_box_text_test {

using Box = qz::QZCounterpartBoxText::Box;
using qz::QZCounterpartBoxText;

TEST(QZCounterpartBoxTextTest, DifferencesTakeTheirSignAndColour)
{
    struct Case
    {
        const char *text;
        const char *shown;
        const char *colour;
    };
    // Only a number above zero gains a plus, and one already there is not doubled. Zero, an empty
    // text and a dash placeholder stay unsigned and take the neutral colour, but the percent sign
    // is appended to them too.
    const Case cases[] = {
        {"2.5", "+2.5%", qz::kTheme_main_rise}, {"-1.2", "-1.2%", qz::kTheme_main_fall},
        {"0", "0%", qz::kTheme_main_stop},      {"", "%", qz::kTheme_main_stop},
        {"--", "--%", qz::kTheme_main_stop},    {"+2.5", "+2.5%", qz::kTheme_main_rise},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(QZCounterpartBoxText::signedPercent(c.text), QString::fromUtf8(c.shown)) << c.text;
        // The key is found in two steps, text to sign and sign to key. The keys are C strings, so
        // their characters are compared and not their addresses.
        EXPECT_STREQ(QZCounterpartBoxText::colourKey(QZCounterpartBoxText::sign(c.text)), c.colour) << c.text;
    }
}

TEST(QZCounterpartBoxTextTest, TheQuoteLineSignsARiseOnly)
{
    // The price is passed through as it is; the change and the percentage are signed by the same
    // rule, and only the last gets a percent sign.
    EXPECT_EQ(QZCounterpartBoxText::quoteLine("185.64", "1.20", "0.65"), "185.64 +1.20 +0.65%");
    EXPECT_EQ(QZCounterpartBoxText::quoteLine("185.64", "-1.20", "-0.65"), "185.64 -1.20 -0.65%");
    EXPECT_EQ(QZCounterpartBoxText::quoteLine("185.64", "0.00", "0.00"), "185.64 0.00 0.00%");
    // A server that signs its own rise gets one sign, not two.
    EXPECT_EQ(QZCounterpartBoxText::quoteLine("185.64", "+1.20", "+0.65"), "185.64 +1.20 +0.65%");
}

TEST(QZCounterpartBoxTextTest, CaptionsRequestTypesAndCounterpartsByMarket)
{
    // Captions come back as an optional: the ADR box knows markets 0 and 2, the A/H box 0 and 1,
    // and other pairs give nothing. Callers must test the result before they dereference it.
    EXPECT_EQ(QZCounterpartBoxText::captions(Box::ADR, 0)->desc, "ADR");
    EXPECT_EQ(QZCounterpartBoxText::captions(Box::ADR, 2)->desc, "相关港股");
    EXPECT_FALSE(QZCounterpartBoxText::captions(Box::ADR, 1));
    const auto hk = QZCounterpartBoxText::captions(Box::AH, 0);
    EXPECT_EQ(hk->conversion, "A股换算价");
    EXPECT_EQ(hk->compare, "较港股升");
    EXPECT_EQ(hk->desc, "A股");
    const auto a = QZCounterpartBoxText::captions(Box::AH, 1);
    EXPECT_EQ(a->conversion, "H股换算价");
    EXPECT_EQ(a->compare, "较A股升");
    EXPECT_EQ(a->desc, "H股");
    EXPECT_FALSE(QZCounterpartBoxText::captions(Box::AH, 2));

    // The request carries the data type of the stock on the page, not of its counterpart; an
    // unsupported pair gives an empty text.
    EXPECT_EQ(QZCounterpartBoxText::requestDataType(Box::ADR, 0), "10000");
    EXPECT_EQ(QZCounterpartBoxText::requestDataType(Box::ADR, 2), "20000");
    EXPECT_EQ(QZCounterpartBoxText::requestDataType(Box::ADR, 1), "");
    EXPECT_EQ(QZCounterpartBoxText::requestDataType(Box::AH, 1), "30000");
    EXPECT_EQ(QZCounterpartBoxText::requestDataType(Box::AH, 2), "");

    // This is the type of the stock a click opens, thus the other side: the A/H box in market 1
    // asks with 30000 but opens a 10000 stock.
    EXPECT_EQ(QZCounterpartBoxText::counterpartDataType(Box::ADR, 0), "20000");
    EXPECT_EQ(QZCounterpartBoxText::counterpartDataType(Box::ADR, 2), "10000");
    EXPECT_EQ(QZCounterpartBoxText::counterpartDataType(Box::AH, 0), "30000");
    EXPECT_EQ(QZCounterpartBoxText::counterpartDataType(Box::AH, 1), "10000");
    EXPECT_EQ(QZCounterpartBoxText::counterpartDataType(Box::AH, 3), "");
}

TEST(QZCounterpartBoxTextTest, TheHelpTipEndsWithTheExchangeRate)
{
    const QString tip = QZCounterpartBoxText::adrTip("7.8000");
    EXPECT_TRUE(tip.startsWith("ADR换算价（HKD）\n1.美国存托凭证"));
    EXPECT_TRUE(tip.endsWith("3.汇率：1USD=7.8000HKD"));
    // Three line breaks make four lines, the title and three numbered points. The rate is put in
    // as given, trailing zeros included.
    EXPECT_EQ(tip.count('\n'), 3);
}

} // namespace counterpart_box_text_test
