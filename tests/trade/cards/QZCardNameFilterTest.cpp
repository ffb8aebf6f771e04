#include "trade/cards/QZCardNameFilter.h"

#include <gtest/gtest.h>

TEST(QZCardNameFilter, EachChangeKeepsTheNameRules)
{
    struct Case
    {
        const char *what;
        QString typed;
        QString kept;
    };
    const Case cases[] = {
        {"letters, ideographs and digits stay", "港股ab12", "港股ab12"},
        {"a trailing space goes", "abc ", "abc"},
        {"a trailing punctuation mark goes", "abc,", "abc"},
        {"a half-width ! after two letters goes", "ab!", "ab"},
        {"letters around an emoji: the letters", QString::fromUtf8("ab\xF0\x9F\x98\x80" "cd"), "abcd"},
        {"an emoji of the symbol blocks goes", QString::fromUtf8("ab\xE2\x9C\x88" "c"), "abc"},
        {"15 letters: the first 12", "abcdefghijklmno", "abcdefghijkl"},
        {"13 with spaces: the first 12, spaces kept", "ab cd ef gh ij", "ab cd ef gh "},
        {"five with a middle space: only the last drops", "ab cd", "ab c"},
        {"full-width digits stay", QString::fromUtf8("卡\xEF\xBC\x91\xEF\xBC\x92"),
         QString::fromUtf8("卡\xEF\xBC\x91\xEF\xBC\x92")},
        {"12 ideographs stay", QString(12, QChar(0x4E2D)), QString(12, QChar(0x4E2D))},
        {"13 after the emoji goes count the kept ones",
         QString::fromUtf8("abcdefghijk\xF0\x9F\x98\x80" "l"), "abcdefghijkl"},
        {"empty stays empty", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(qz::CardNameFilter::filterName(c.typed), c.kept);
    }
}

TEST(QZCardNameFilter, TheKeptRangesAndTheCharacterRule)
{
    // Above U+FFFF goes as one character, never half of it.
    EXPECT_EQ(qz::CardNameFilter::disable_emoji(QString::fromUtf8("a\xF0\xA0\x80\x80" "b")), "ab");
    EXPECT_EQ(qz::CardNameFilter::disable_emoji(QString::fromUtf8("a\xE2\x80\x9C\xE2\x80\xA0")),
              QString::fromUtf8("a\xE2\x80\x9C"));
    EXPECT_EQ(qz::CardNameFilter::disable_emoji("a\r\nb"), "a\r\nb");
    EXPECT_TRUE(qz::CardNameFilter::isInputRuleNotBlank(QString()));
    EXPECT_TRUE(qz::CardNameFilter::isInputRuleNotBlank(QString::fromUtf8("龥一Az09")));
    EXPECT_FALSE(qz::CardNameFilter::isInputRuleNotBlank(QString::fromUtf8("\xE9\xBE\xA6"))); // U+9FA6
    EXPECT_FALSE(qz::CardNameFilter::isInputRuleNotBlank("a b"));
    EXPECT_FALSE(qz::CardNameFilter::isInputRuleNotBlank(QString::fromUtf8("ａ"))); // full-width letter
}
