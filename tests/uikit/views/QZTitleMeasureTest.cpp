#include "uikit/views/QZTitleMeasure.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

namespace {

using qz::QZTitleMeasure;

TEST(QZTitleMeasureFittedFont, KeepsAFittingTextAndShrinksALongOneIntoItsColumn)
{
    const QFont font = QZTitleMeasure::systemFont(11);
    const QString price = QStringLiteral("17136.883");
    const double natural = QFontMetricsF(font).horizontalAdvance(price);

    EXPECT_EQ(QZTitleMeasure::fittedFont(font, price, natural + 1).pixelSize(), 11);

    const double column = natural * 0.8;
    const QFont fitted = QZTitleMeasure::fittedFont(font, price, column);
    EXPECT_LT(fitted.pixelSize(), 11);
    EXPECT_LE(QFontMetricsF(fitted).horizontalAdvance(price), column + 0.5);
    EXPECT_EQ(fitted.family(), font.family());
}

TEST(QZTitleMeasureFittedFont, NeverGoesBelowTheMinimumOrTouchesAnEmptyText)
{
    const QFont font = QZTitleMeasure::systemFont(11);
    EXPECT_EQ(QZTitleMeasure::fittedFont(font, QStringLiteral("1234567890.123"), 4).pixelSize(), 7);
    EXPECT_EQ(QZTitleMeasure::fittedFont(font, QStringLiteral("1234567890.123"), 4, 9).pixelSize(), 9);
    EXPECT_EQ(QZTitleMeasure::fittedFont(font, QString(), 0).pixelSize(), 11);
}

} // namespace
