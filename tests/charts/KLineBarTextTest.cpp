// A bar's text gives back the characters it was given and reads as the text
// does, whichever of its forms holds it.
#include "charts/data/KLineBarText.h"
#include "charts/data/KLineValueText.h"

#include <QList>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

TEST(KLineBarText, GivesBackTheTextAndReadsAsTheText)
{
    const char *const texts[] = {
        // Plain decimals.
        "0", "7", "10.50", "0.05", "0.00", "-3", "-0.5", "1704067200000", "100.000000",
        "4503599627370495",      // 2^52 - 1
        "9007199254740993",      // 2^53 + 1: read from the text, not the digits
        "18014398509481983",     // 2^54 - 1: over the digits' room
        "0.123456789012345",     // fifteen decimals
        "0.1234567890123456",    // sixteen
        "123456789012.000000",   // a day's turnover as the minute parser writes it
        "99999999999999999999",  // beyond any integer
        // Not plain: packed or kept whole.
        "-0", "-0.00", "00.5", "05", ".5", "5.", "+5", "2024-01-05", "2024-01-05 09:35",
        "09:35", "2024/01/05", "1 2", "1.5e3", "n/a", "day 12", " 12", "12 ", "--",
        "2024-01-05 09:35:00", "名", "0x1f", "1,000"};
    for (const char *latin1 : texts) {
        const QString text = QString::fromUtf8(latin1);
        SCOPED_TRACE(latin1);
        KLineBarText fromQString;
        fromQString = text;
        KLineBarText fromUtf8;
        fromUtf8.setUtf8(std::string(latin1));
        for (const KLineBarText &bar : {fromQString, fromUtf8}) {
            EXPECT_EQ(bar.text(), text);
            EXPECT_EQ(bar.size(), text.size());
            EXPECT_EQ(bar.toStdString(), std::string(latin1));
            EXPECT_FALSE(bar.isNull());
            EXPECT_EQ(bar.toNumber(), KLineValueText::doubleValue(text));
            EXPECT_EQ(bar.toFloatNumber(), KLineValueText::floatValue(text));
            EXPECT_EQ(bar.toInteger(), KLineValueText::longLongValue(text));
            bool ok = false, textOk = false;
            EXPECT_EQ(bar.toDouble(&ok), text.toDouble(&textOk));
            EXPECT_EQ(ok, textOk);
            EXPECT_EQ(bar.toLongLong(&ok), text.toLongLong(&textOk));
            EXPECT_EQ(ok, textOk);
        }
        EXPECT_EQ(fromQString, fromUtf8);
    }
}

TEST(KLineBarText, NullEmptyCopiesAndOrder)
{
    KLineBarText none;
    EXPECT_TRUE(none.isNull());
    EXPECT_TRUE(none.text().isNull());
    KLineBarText empty;
    empty = QStringLiteral("");
    EXPECT_FALSE(empty.isNull());
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_FALSE(empty.text().isNull());
    EXPECT_EQ(none, empty);
    EXPECT_EQ(none.toNumber(), 0);

    // A text kept whole is shared by its copies and outlives the one it came from.
    QList<KLineBarText> copies;
    {
        KLineBarText kept(QStringLiteral("day 12"));
        copies.append(kept);
        copies.append(kept);
        kept = QStringLiteral("10.5");
        EXPECT_EQ(kept, QStringLiteral("10.5"));
    }
    copies.append(KLineBarText(QStringLiteral("day 12")));
    EXPECT_EQ(copies.at(0), copies.at(2));
    EXPECT_EQ(copies.at(1).text(), QStringLiteral("day 12"));
    copies[0] = copies.at(0);
    copies[1] = std::move(copies[2]);
    EXPECT_EQ(copies.at(0), QStringLiteral("day 12"));
    EXPECT_EQ(copies.at(1), QStringLiteral("day 12"));

    // A character written over reads back in its new form.
    KLineBarText volume(QStringLiteral("1500"));
    volume[0] = QLatin1Char('2');
    EXPECT_EQ(volume.toInteger(), 2500);
    volume[1] = QLatin1Char('x');
    EXPECT_EQ(volume, QStringLiteral("2x00"));

    EXPECT_LT(KLineBarText(QStringLiteral("2024-01-05")), KLineBarText(QStringLiteral("2024-01-06")));
    EXPECT_LT(KLineBarText(QStringLiteral("10")), KLineBarText(QStringLiteral("9"))) << "by text";
    EXPECT_EQ(QStringLiteral("at ") + KLineBarText(QStringLiteral("09:35")), QStringLiteral("at 09:35"));
    EXPECT_EQ(KLineBarText::integer(-1234567890123), QStringLiteral("-1234567890123"));
}

// A running turnover written by the minute parser reads as the text
// KLineValueText::fixed prints.
TEST(KLineBarText, FixedIsTheTextOfKLineValueTextFixed)
{
    const struct
    {
        double value;
        int decimals;
    } cases[] = {{0, 6},       {1000, 6},     {3000.5, 6},         {-2.25, 2},  {0.1 + 0.2, 6},
                 {1e20, 6},    {1e300, 6},    {123456789012.5, 6}, {-0.0, 3},   {2.5, 0},
                 {1.0 / 3, 30}, {7.125, 40},  {std::nan(""), 6},   {-std::nan(""), 2},
                 {std::numeric_limits<double>::infinity(), 6}};
    for (const auto &c : cases) {
        const QString expected = KLineValueText::fixed(c.value, c.decimals);
        SCOPED_TRACE(expected.toStdString());
        const KLineBarText bar = KLineBarText::fixed(c.value, c.decimals);
        EXPECT_EQ(bar.text(), expected);
        KLineBarText fromText;
        fromText = expected;
        EXPECT_EQ(bar, fromText);
        EXPECT_EQ(bar.toNumber(), KLineValueText::doubleValue(expected));
    }
}
