// The fund summaries' shared texts: the thousands form, the risk levels,
// the exchange types and the account titles.

#include "trade/funds/QZFundsText.h"

#include <gtest/gtest.h>

// Checks the shared text functions with tables of inputs and expected results, needing neither a
// user, a server nor a widget. Each function is tested at its edges: input that is not a number,
// values on and just past a bound, and markets without an exchange type.
TEST(QZFundsTextTest, ThousandsFormGroupsAndKeepsTwoDecimals)
{
    // The leading number counts and the rest is dropped, so "12abc" gives 12.00 and "abc" gives
    // zero. Halves round away from zero (-2500.125 to -2,500.13), and rounding comes before
    // grouping: 999.999 becomes 1,000.00.
    const struct
    {
        const char *sent;
        const char *shown;
    } cases[] = {
        {"1234567.8", "1,234,567.80"}, {"12345.6", "12,345.60"}, {"0", "0.00"},
        {"-2500.125", "-2,500.13"},    {"", "0.00"},            {"abc", "0.00"},
        {"12abc", "12.00"},            {" 7.5", "7.50"},         {".5", "0.50"},
        {"999.999", "1,000.00"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(QZFundsText::thousandsFromString(QString::fromUtf8(c.sent)), QString::fromUtf8(c.shown))
            << c.sent;
}

TEST(QZFundsTextTest, RiskLevelsByTheRatio)
{
    // Each bound (100, 110, 160) still belongs to the level below it. Text without a number counts
    // as zero and so as safe, while "150%" is read as 150.
    const struct
    {
        const char *ratio;
        const char *text;
        const char *key;
    } cases[] = {
        {"100", "安全", "kTheme_t_safe1"},    {"0", "安全", "kTheme_t_safe1"},
        {"", "安全", "kTheme_t_safe1"},       {"letters", "安全", "kTheme_t_safe1"},
        {"100.5", "警示", "kTheme_t_safe2"},  {"110", "警示", "kTheme_t_safe2"},
        {"110.01", "危险", "kTheme_t_safe3"}, {"160", "危险", "kTheme_t_safe3"},
        {"160.01", "平仓", "kTheme_t_safe4"}, {"999.99", "平仓", "kTheme_t_safe4"},
        {"150%", "危险", "kTheme_t_safe3"},
    };
    for (const auto &c : cases) {
        const QZFundsText::RiskLevel level = QZFundsText::riskLevel(QString::fromUtf8(c.ratio));
        EXPECT_EQ(level.text, QString::fromUtf8(c.text)) << c.ratio;
        EXPECT_EQ(level.colorKey, QLatin1String(c.key)) << c.ratio;
    }
}

TEST(QZFundsTextTest, ExchangeTypesAndTitles)
{
    EXPECT_EQ(QZFundsText::exchangeType(0), QStringLiteral("K"));
    EXPECT_EQ(QZFundsText::exchangeType(2), QStringLiteral("P"));
    // Only markets 0 and 2 have an exchange type by default, and the others give an empty string.
    // The second argument, as used for the compact summary, lets market 3 count as Hong Kong.
    EXPECT_TRUE(QZFundsText::exchangeType(1).isEmpty());
    EXPECT_TRUE(QZFundsText::exchangeType(3).isEmpty());
    EXPECT_EQ(QZFundsText::exchangeType(3, true), QStringLiteral("K"));
    EXPECT_EQ(QZFundsText::accountTitle(0, QStringLiteral("8001")), QStringLiteral("港股账户:8001"));
    EXPECT_EQ(QZFundsText::accountTitle(2, QString()), QStringLiteral("美股账户:--"));
}
