/*
 * Checks that a font's pixel size is cut just far enough for a text to fit a width, down to a
 * lower limit. The widths are derived from the measured advance of the text rather than written as
 * pixels, so the expectations follow whichever font the platform supplies.
 */
#include "uikit/views/QZTitleMeasure.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using qz::QZTitleMeasure;

TEST(QZTitleMeasureFittedFont, KeepsAFittingTextAndShrinksALongOneIntoItsColumn)
{
    const QFont font = QZTitleMeasure::systemFont(11);
    const QString price = QStringLiteral("17136.883");
    const double natural = QFontMetricsF(font).horizontalAdvance(price);

    EXPECT_EQ(QZTitleMeasure::fittedFont(font, price, natural + 1).pixelSize(), 11);

    // Four fifths of the natural width scales 11 to int(8.8) = 8, which is still above the minimum
    // of 7.
    const double column = natural * 0.8;
    const QFont fitted = QZTitleMeasure::fittedFont(font, price, column);
    EXPECT_LT(fitted.pixelSize(), 11);
    // Advances need not shrink in exact proportion to the pixel size, hence the half pixel of
    // slack.
    EXPECT_LE(QFontMetricsF(fitted).horizontalAdvance(price), column + 0.5);
    EXPECT_EQ(fitted.family(), font.family());
}

TEST(QZTitleMeasureFittedFont, NeverGoesBelowTheMinimumOrTouchesAnEmptyText)
{
    const QFont font = QZTitleMeasure::systemFont(11);
    // Four pixels cannot hold fourteen characters, so the minimum wins over fitting: 7 when none
    // is passed, otherwise the one given.
    EXPECT_EQ(QZTitleMeasure::fittedFont(font, QStringLiteral("1234567890.123"), 4).pixelSize(), 7);
    EXPECT_EQ(QZTitleMeasure::fittedFont(font, QStringLiteral("1234567890.123"), 4, 9).pixelSize(), 9);
    EXPECT_EQ(QZTitleMeasure::fittedFont(font, QString(), 0).pixelSize(), 11);
}

// The answers are kept per font, text, width and minimum: asked again in any
// order, each gives what measuring it afresh gives.
TEST(QZTitleMeasureFittedFont, AnswersAskedAgainMatchAFreshMeasure)
{
    const QString price = QStringLiteral("17136.883");
    const auto fresh = [&price](const QFont &font, double width, int minimum) {
        const double advance = QFontMetricsF(font).horizontalAdvance(price);
        // At half the natural width, 11 becomes int(5.5) = 5 and is then raised to 7 or 10.
        return advance <= width ? font.pixelSize() : std::max(minimum, int(font.pixelSize() * width / advance));
    };
    QFont bold = QZTitleMeasure::systemFont(11);
    bold.setBold(true);
    const QFont fonts[] = {QZTitleMeasure::systemFont(11), QZTitleMeasure::systemFont(14), bold};
    const double natural = QFontMetricsF(fonts[0]).horizontalAdvance(price);
    // The second round repeats each question after the others have been asked, so an answer kept
    // under too coarse a key would show.
    for (int round = 0; round < 2; ++round) {
        for (const QFont &font : fonts) {
            for (const double width : {natural * 0.5, natural * 0.8, natural + 1, natural * 2}) {
                for (const int minimum : {7, 10}) {
                    const QFont fitted = QZTitleMeasure::fittedFont(font, price, width, minimum);
                    EXPECT_EQ(fitted.pixelSize(), fresh(font, width, minimum))
                        << font.pixelSize() << " " << font.bold() << " " << width << " " << minimum;
                    EXPECT_EQ(fitted.bold(), font.bold());
                }
            }
        }
    }
}

} // namespace
