/*
 * Checks the conversion between hex text and QColor in both directions. Parsing drops the '#'
 * characters, picks a layout from the number of digits left (3, 4, 6 or 8) and reads each
 * component as a fraction of 255; other lengths give an invalid colour and fill the error. Writing
 * gives six upper-case digits and leaves alpha out.
 */
#include "common/QZColorHexString.h"

#include <gtest/gtest.h>

namespace {

struct HexColorCase
{
    QString text;
    double alpha;
    int red;
    int green;
    int blue;
    // Differs from alpha when the text carries its own: "#7FFF8200" with 0.2 passed in still gives
    // 0x7F / 255.
    double expectedAlpha;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// HexColorCase; otherwise failures print the raw bytes of the struct.
void PrintTo(const HexColorCase &c, std::ostream *os)
{
    *os << '"' << c.text.toStdString() << "\" alpha " << c.alpha;
}

class HexColorAcceptedTest : public ::testing::TestWithParam<HexColorCase>
{
};

TEST_P(HexColorAcceptedTest, ReadsComponents)
{
    const HexColorCase &c = GetParam();
    QZColorHexString::Error error;
    const QColor color = QZColorHexString::colorWithHexString(c.text, c.alpha, &error);
    ASSERT_TRUE(color.isValid());
    EXPECT_EQ(color.red(), c.red);
    EXPECT_EQ(color.green(), c.green);
    EXPECT_EQ(color.blue(), c.blue);
    // QColor keeps channels as 16-bit integers, so 0.25 comes back as 16384 / 65535, slightly off.
    // Hence a tolerance and not an exact comparison.
    EXPECT_NEAR(color.alphaF(), c.expectedAlpha, 1e-4);
    EXPECT_TRUE(error.name.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Forms, HexColorAcceptedTest,
    ::testing::Values(HexColorCase{"#E6162D", 1.0, 230, 22, 45, 1.0},
                      HexColorCase{"E6162D", 1.0, 230, 22, 45, 1.0},
                      HexColorCase{"##E6162D", 1.0, 230, 22, 45, 1.0},
                      HexColorCase{"E6#16#2D#", 1.0, 230, 22, 45, 1.0},
                      HexColorCase{"#e6162d", 1.0, 230, 22, 45, 1.0},
                      // three digits equal six with each digit doubled
                      HexColorCase{"FC0", 1.0, 255, 204, 0, 1.0},
                      HexColorCase{"#FFCC00", 1.0, 255, 204, 0, 1.0},
                      HexColorCase{"fc0", 0.25, 255, 204, 0, 0.25},
                      // alpha first in the four- and eight-digit forms; the argument is ignored
                      HexColorCase{"8F00", 1.0, 255, 0, 0, 0x88 / 255.0},
                      HexColorCase{"#7FFF8200", 1.0, 255, 0x82, 0, 0x7F / 255.0},
                      HexColorCase{"#7FFF8200", 0.2, 255, 0x82, 0, 0x7F / 255.0},
                      HexColorCase{"#FF8200", 0.5, 255, 0x82, 0, 0.5},
                      // a pair that starts with a non-hex character reads as 0
                      HexColorCase{"GG0000", 1.0, 0, 0, 0, 1.0},
                      HexColorCase{"1G2H3Z", 1.0, 1, 2, 3, 1.0}));

TEST(HexColorTest, RefusesEveryOtherLengthWithTheInvalidColourError)
{
    // Length counts after the '#' characters are gone: "##" is empty and "#12345" has five digits,
    // so both are refused.
    const QString refused[] = {QString(), "",        "#",         "F", "FF",
                               "#12345",  "1234567", "123456789", "##"};
    for (const QString &text : refused) {
        QZColorHexString::Error error;
        EXPECT_FALSE(QZColorHexString::colorWithHexString(text, 1.0, &error).isValid())
            << text.toStdString();
        // The error pointer is optional; a refusal without it still returns an invalid colour.
        EXPECT_FALSE(QZColorHexString::colorWithHexString(text).isValid());
        EXPECT_EQ(error.name, QStringLiteral("Invalid color value"));
        // The reason quotes the text as it was passed in, with its '#' characters.
        EXPECT_EQ(error.reason,
                  QStringLiteral("Color value %1 is invalid.  It should be a hex value of the form "
                                 "#RBG, #ARGB, #RRGGBB, or #AARRGGBB")
                      .arg(text));
    }
}

TEST(HexColorTest, ComponentsReadUpToTheFirstNonHexCharacter)
{
    struct Case
    {
        QString text;
        qsizetype start;
        qsizetype length;
        int value; // out of 255
    };
    // A single digit is doubled before reading, so "F" is 0xFF and not 0x0F. A pair is read as a
    // number that skips a leading space and stops at the first non-hex character: " F" gives 15,
    // "1G" gives 1 and "G1" gives 0.
    const Case cases[] = {
        {"E6162D", 0, 2, 0xE6}, {"E6162D", 4, 2, 0x2D}, {"F", 0, 1, 0xFF}, {"ABC", 1, 1, 0xBB},
        {" F", 0, 2, 0x0F},     {"G1", 0, 2, 0},        {"1G", 0, 2, 1},   {"00", 0, 2, 0},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(QZColorHexString::colorComponentFrom(c.text, c.start, c.length),
                         c.value / 255.0)
            << c.text.toStdString() << " " << c.start;
}

TEST(HexColorTest, WritesRRGGBBTruncatingComponents)
{
    EXPECT_EQ(
        QZColorHexString::colorToHexString(QColor::fromRgbF(10 / 255.0f, 11 / 255.0f, 12 / 255.0f)),
        QStringLiteral("0A0B0C"));
    // 0.5 * 255 is 127.5, cut to 127 or 7F; rounding would give 80. In the same way 0.9 becomes
    // 229, E5, below, where the alpha of 0.3 leaves no trace.
    EXPECT_EQ(QZColorHexString::colorToHexString(QColor::fromRgbF(1.0f, 0.5f, 0.0f)),
              QStringLiteral("FF7F00"));
    EXPECT_EQ(QZColorHexString::colorToHexString(QColor::fromRgbF(0.9f, 0.9f, 0.9f, 0.3f)),
              QStringLiteral("E5E5E5"));
    EXPECT_EQ(QZColorHexString::colorToHexString(QColor(Qt::black)), QStringLiteral("000000"));

    // The inputs are upper-case and have no '#', the form the writer produces, so the text can be
    // compared directly.
    for (const char *hex : {"E6162D", "000000", "FFFFFF", "0A0B0C", "7F8081"})
        EXPECT_EQ(QZColorHexString::colorToHexString(QZColorHexString::colorWithHexString(hex)),
                  QString::fromLatin1(hex));
}

TEST(HexColorTest, HexDigitsAndPadding)
{
    EXPECT_EQ(QZColorHexString::ToHex(0), QStringLiteral("0"));
    EXPECT_EQ(QZColorHexString::ToHex(15), QStringLiteral("F"));
    EXPECT_EQ(QZColorHexString::ToHex(16), QStringLiteral("10"));
    EXPECT_EQ(QZColorHexString::ToHex(255), QStringLiteral("FF"));
    EXPECT_EQ(QZColorHexString::ToHex(4096), QStringLiteral("1000"));

    // ToHex does not pad, so a component below 16 needs this step to fill its two places. Empty
    // text stays empty and does not become "00".
    EXPECT_EQ(QZColorHexString::fixStrLength("A"), QStringLiteral("0A"));
    EXPECT_EQ(QZColorHexString::fixStrLength("AB"), QStringLiteral("AB"));
    EXPECT_EQ(QZColorHexString::fixStrLength(""), QStringLiteral(""));
}

} // namespace
