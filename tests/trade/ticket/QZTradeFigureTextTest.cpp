#include "trade/ticket/QZTradeFigureText.h"

#include <gtest/gtest.h>

namespace {

using qz::QZTradeFigureText;

TEST(QZTradeFigureTextTest, OrderAmountsAreExactToTheCent)
{
    struct Case
    {
        const char *quantity;
        const char *price;
        bool marketOrder;
        const char *amount;
    };
    const Case cases[] = {
        {"123,456,789", "9995.000", false, "1,233,950,606,055.00"},
        {"10,000", "2.50", false, "25,000.00"},
        {"16,777,217", "0.10", false, "1,677,721.70"}, // single precision drops the odd share
        {"0", "12.5", false, "订单金额"},
        {"", "12.5", false, "订单金额"},
        {"100", "", false, "订单金额"},
        {"1", "0.001", false, "订单金额"}, // rounds to 0.00
        {"1", "0.005", false, "0.01"},
        {"100", "12.5", true, "订单金额"}, // a US market order has no price of its own
        {"999,999,999", "99999999999", false, "订单金额"}, // beyond range
    };
    for (const Case &c : cases)
        EXPECT_EQ(QZTradeFigureText::orderAmountText(QString::fromLatin1(c.quantity),
                                                     QString::fromLatin1(c.price), c.marketOrder),
                  QString::fromUtf8(c.amount))
            << c.quantity << " x " << c.price;
}

TEST(QZTradeFigureTextTest, ChangeAgainstThePreviousClose)
{
    struct Case
    {
        const char *price;
        const char *close;
        bool marketOrder;
        const char *text; // "=" leaves the text as it was
    };
    const Case cases[] = {
        {"10.5", "10", false, "5.00%"},
        {"9.995", "10", false, "-0.05%"},
        {"1.00005", "1", false, "0.01%"},
        {"10", "10", false, "0.00%"},
        {"10.0004", "10", false, "0.00%"},
        {"12", "0", false, "="},
        {"12", "", false, "="},
        {"12", "10", true, "0.00%"},
        {"", "10", false, "-100.00%"},
    };
    for (const Case &c : cases) {
        const std::optional<QString> text = QZTradeFigureText::changePercentText(
            QString::fromLatin1(c.price), QString::fromLatin1(c.close), c.marketOrder);
        EXPECT_EQ(text.value_or(QStringLiteral("=")), QString::fromLatin1(c.text))
            << c.price << " / " << c.close;
    }
    EXPECT_EQ(QZTradeFigureText::changeSign(u"5.00%"), 1);
    EXPECT_EQ(QZTradeFigureText::changeSign(u"-0.05%"), -1);
    EXPECT_EQ(QZTradeFigureText::changeSign(u"0.00%"), 0);
}

} // namespace
