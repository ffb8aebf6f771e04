/*
 * Pins how indicator numbers become text and how texts are read back. techValue prints as printf's
 * %.16g does, fixed and integer print plain decimals, and the readers parse a text as a
 * single-precision, double or whole number, with 0 for texts such as "--". A KLineTextNumber memo
 * can travel with a text to spare repeated parsing or printing; the later tests check that it
 * notices when the text or the value has changed.
 */
#include "charts/data/KLineValueText.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

namespace {

struct KlvtTechCase
{
    double value;
    const char *expected;
};

} // namespace

TEST(KLineValueText, TechValueIsPrintfG16)
{
    // Sixteen significant digits are kept: 10.1f widened to double shows its single-precision
    // error, and 9999999999999998 just fits, while 1e16 would need a 17th digit and takes the
    // exponent form. NaN prints without a sign, whichever sign it carries.
    const KlvtTechCase cases[] = {
        {10, "10"},
        {2.5, "2.5"},
        {0.1, "0.1"},
        {1.0 / 3, "0.3333333333333333"},
        {double(10.1f), "10.10000038146973"},
        {0.0001, "0.0001"},   // exponent -4 stays plain
        {1.5e-05, "1.5e-05"}, // below -4 takes the exponent form
        {9999999999999998, "9999999999999998"},
        {1e16, "1e+16"}, // from exponent 16 on
        {123456789012345678.0, "1.234567890123457e+17"},
        {-2.25, "-2.25"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
        {-std::numeric_limits<double>::quiet_NaN(), "nan"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
    };
    for (const KlvtTechCase &c : cases)
        EXPECT_EQ(KLineValueText::techValue(c.value), QLatin1String(c.expected)) << c.expected;
}

TEST(KLineValueText, FixedAndInteger)
{
    EXPECT_EQ(KLineValueText::fixed(10.75, 4), "10.7500");
    EXPECT_EQ(KLineValueText::fixed(double(9.87f), 4), "9.8700");
    EXPECT_EQ(KLineValueText::fixed(0.125, 2), "0.12"); // ties to even, as printf
    EXPECT_EQ(KLineValueText::fixed(1500, 6), "1500.000000");
    EXPECT_EQ(KLineValueText::fixed(-std::nan(""), 2), "nan");
    EXPECT_EQ(KLineValueText::integer(-12345678901234), "-12345678901234");
}

TEST(KLineValueText, ReadingTexts)
{
    // The result is a double that went through single precision, so it equals double(10.1f) and
    // not 10.1.
    EXPECT_EQ(KLineValueText::floatValue(u"10.1"), double(10.1f));
    EXPECT_EQ(KLineValueText::floatValue(u"--"), 0);
    EXPECT_EQ(KLineValueText::floatValue(u""), 0);
    EXPECT_EQ(KLineValueText::doubleValue(u"10.1"), 10.1);
    EXPECT_EQ(KLineValueText::longLongValue(u"12.9"), 12);
    EXPECT_EQ(KLineValueText::longLongValue(u"-50"), -50);
    EXPECT_EQ(KLineValueText::longLongValue(u"abc"), 0);
}

// A number a float cannot hold reads as 0 in single precision, whichever
// way it is read, so no chart draws from an infinite price or volume.
TEST(KLineValueText, ASinglePrecisionReadingPastAFloatsRangeIsZero)
{
    // The largest float is about 3.4028e38, so 3.4e38 is kept while 1e39 reads as 0 instead of
    // infinity. The double reading keeps both.
    const struct
    {
        const char *text;
        double single;
        double wide;
    } cases[] = {
        {"1e39", 0, 1e39},
        {"-1e39", 0, -1e39},
        {"1e300", 0, 1e300},
        {"3.4e38", double(3.4e38f), 3.4e38},
        {"185.06", double(185.06f), 185.06},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromLatin1(c.text);
        KLineTextNumber memo;
        EXPECT_EQ(KLineValueText::floatValue(QStringView(text)), c.single);
        EXPECT_EQ(KLineValueText::floatValue(text, memo), c.single);
        EXPECT_EQ(KLineValueText::floatValue(KLineBarText(text)), c.single);
        EXPECT_EQ(KLineValueText::floatValue(KLineTechText(text)), c.single);
        EXPECT_EQ(KLineValueText::doubleValue(QStringView(text)), c.wide);
    }
}

TEST(KLineValueText, AMemoReadsAsThePlainReadingsAndFollowsItsText)
{
    // One memo carried from text to text, each read twice.
    const QString texts[] = {QStringLiteral("12.5"), QString(), QStringLiteral(""), QStringLiteral(" 3.25"),
                             QStringLiteral("abc"), QStringLiteral("1e3"), QStringLiteral("-0"),
                             QStringLiteral("7.9"), QStringLiteral("nan"), QStringLiteral("12.5")};
    // On a first pass the memo may still hold the previous text's number and must not return it;
    // on the second it has already seen this text. Both must match the reading without a memo.
    KLineTextNumber memo;
    for (const QString &text : texts) {
        for (int pass = 0; pass < 2; ++pass) {
            const double plain = KLineValueText::doubleValue(text);
            const double read = KLineValueText::doubleValue(text, memo);
            // Compares bits, because == would accept 0 for -0. NaN needs its own branch, as its
            // bits may differ between readings.
            EXPECT_TRUE(std::bit_cast<quint64>(read) == std::bit_cast<quint64>(plain) ||
                        (std::isnan(read) && std::isnan(plain)))
                << text.toStdString();
            EXPECT_EQ(KLineValueText::longLongValue(text, memo), KLineValueText::longLongValue(text))
                << text.toStdString();
            EXPECT_EQ(KLineValueText::floatValue(text, memo), KLineValueText::floatValue(text));
        }
    }
}

TEST(KLineValueText, AMemoSeesATextChangedInPlace)
{
    QString text = QStringLiteral("12.5");
    // Gives the string its own buffer, so the write to text[0] changes the characters where they
    // are. Address and length stay the same and can't reveal the change. The text goes from 12.5
    // to 22.5, then 22.55, and chop(4) leaves 2.
    text.detach();
    KLineTextNumber memo;
    ASSERT_EQ(KLineValueText::doubleValue(text, memo), 12.5);
    text[0] = QLatin1Char('2');
    EXPECT_EQ(KLineValueText::doubleValue(text, memo), 22.5);
    text.append(QLatin1Char('5'));
    EXPECT_EQ(KLineValueText::doubleValue(text, memo), 22.55);
    text.chop(4);
    EXPECT_EQ(KLineValueText::longLongValue(text, memo), 2);
}

TEST(KLineValueText, AResultKeepsItsTextWhileItsValueStays)
{
    QString field;
    KLineTextNumber memo;
    KLineValueText::setTechValue(field, 1.0 / 3, memo);
    EXPECT_EQ(field, KLineValueText::techValue(1.0 / 3));
    const QChar *printed = field.constData();
    KLineValueText::setTechValue(field, 1.0 / 3, memo);
    // The same address shows that the second call left the text in place instead of printing it
    // anew.
    EXPECT_EQ(field.constData(), printed);
    // Read through the same memo, a result's text is parsed once too.
    EXPECT_EQ(KLineValueText::doubleValue(field, memo), KLineValueText::doubleValue(field));

    struct Step
    {
        double value;
        const char *expected;
    };
    // 0.0 and -0.0 compare equal but print differently, so comparing values with == would leave a
    // wrong "0" in the field.
    const Step steps[] = {{0.5, "0.5"}, {0.0, "0"}, {-0.0, "-0"}, {-0.0, "-0"},
                          {std::numeric_limits<double>::quiet_NaN(), "nan"}, {2.5, "2.5"}};
    for (const Step &step : steps) {
        KLineValueText::setTechValue(field, step.value, memo);
        EXPECT_EQ(field, QLatin1String(step.expected));
    }
    // A text changed behind the memo's back is printed again.
    field = QStringLiteral("x");
    // The last step already left 2.5 in the memo, so the value alone looks unchanged; the field's
    // text has to be checked as well.
    KLineValueText::setTechValue(field, 2.5, memo);
    EXPECT_EQ(field, QStringLiteral("2.5"));
    field.clear();
    KLineValueText::setTechValue(field, 2.5, memo);
    EXPECT_EQ(field, QStringLiteral("2.5"));
}
