#include "charts/data/KLineTechText.h"
#include "charts/data/KLineValueText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// A result kept as its number reads exactly as the text the indicators used
// to write for it, and any other text comes back as it was given.

TEST(KLineTechText, ANumberReadsAsItsPrintedText)
{
    const double values[] = {0.0,
                             -0.0,
                             1.0,
                             -2.5,
                             1.0 / 3.0,
                             123456789.25,
                             1e-7,
                             -1.234567890123456e-300,
                             9007199254740993.0,
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN(),
                             -std::numeric_limits<double>::quiet_NaN()};
    for (double value : values) {
        SCOPED_TRACE(value);
        const KLineTechText text = KLineTechText::number(value);
        EXPECT_EQ(text.text(), KLineValueText::techValue(value));
        EXPECT_FALSE(text.isEmpty());
        EXPECT_FALSE(text.isNull());
        // Read back as the printed text reads.
        EXPECT_EQ(KLineValueText::doubleValue(text),
                  KLineValueText::doubleValue(KLineValueText::techValue(value)));
        EXPECT_EQ(KLineValueText::floatValue(text),
                  KLineValueText::floatValue(KLineValueText::techValue(value)));
        // The chart's own reading: the number, 0 where the text holds none.
        EXPECT_EQ(text.toNumber(), std::isfinite(value) ? value : 0.0);
    }
}

TEST(KLineTechText, IntegersPrintAsIntegersAtEveryMagnitude)
{
    const qint64 values[] = {0,
                             -1,
                             1234567,
                             (qint64(1) << 53),
                             -(qint64(1) << 53),
                             (qint64(1) << 53) + 1,
                             std::numeric_limits<qint64>::max(),
                             std::numeric_limits<qint64>::min()};
    for (qint64 value : values) {
        SCOPED_TRACE(value);
        KLineTechText text;
        text.setInteger(value);
        EXPECT_EQ(text.text(), KLineValueText::integer(value));
        EXPECT_EQ(KLineValueText::longLongValue(text), value);
    }
}

TEST(KLineTechText, NullEmptyAndOtherTextsComeBackAsGiven)
{
    KLineTechText text;
    EXPECT_TRUE(text.isNull());
    EXPECT_TRUE(text.isEmpty());
    EXPECT_TRUE(text.text().isNull());
    EXPECT_EQ(text.toNumber(), 0.0);

    text.setEmpty();
    EXPECT_FALSE(text.isNull());
    EXPECT_TRUE(text.isEmpty());
    EXPECT_FALSE(text.text().isNull());
    EXPECT_TRUE(text.text().isEmpty());

    // Texts no number prints as: kept as they are, read as their text reads.
    for (const char *given : {"--", "stale", "0.10", "1e5", "+3", " 7", "007", "-0.0", "中"}) {
        SCOPED_TRACE(given);
        const KLineTechText kept(QString::fromUtf8(given));
        EXPECT_EQ(kept.text(), QString::fromUtf8(given));
        EXPECT_EQ(kept.toNumber(), KLineValueText::doubleValue(QString::fromUtf8(given)));
    }
    // A text that is the print of its number is held as the number.
    EXPECT_TRUE(KLineTechText(QStringLiteral("0.1")).holdsNumber());
    EXPECT_TRUE(KLineTechText(QStringLiteral("nan")).holdsNumber());
    EXPECT_FALSE(KLineTechText(QStringLiteral("0.10")).holdsNumber());
}

TEST(KLineTechText, ComparesByTextAsQStringsDo)
{
    EXPECT_EQ(KLineTechText::number(0.5), KLineTechText(QStringLiteral("0.5")));
    EXPECT_EQ(KLineTechText::number(0.5), QStringLiteral("0.5"));
    EXPECT_NE(KLineTechText::number(0.0), KLineTechText::number(-0.0));
    EXPECT_NE(KLineTechText::number(0.5), KLineTechText(QStringLiteral("0.50")));
    // Two numbers printing alike are the same text.
    const double a = 0.1;
    const double b = std::nextafter(a, 1.0);
    ASSERT_EQ(KLineValueText::techValue(a), KLineValueText::techValue(b));
    EXPECT_EQ(KLineTechText::number(a), KLineTechText::number(b));
    // Null and empty compare equal, as QStrings do.
    KLineTechText empty;
    empty.setEmpty();
    EXPECT_EQ(KLineTechText(), empty);
    EXPECT_EQ(KLineTechText::number(std::nan("1")), KLineTechText::number(-std::nan("2")));
}
