// The call/put and bull/bear ratio bar: widths and texts from the shares.

#include "screener/warrants/QZWarrantUpDownView.h"

#include "tests/common/settings/QZSetterTestFixture.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

using Shares = qz::QZWarrantFilter::Shares;

// Each rate string goes through typeRates to become a pair of shares, and layoutFor turns those
// into rectangles. At 200 wide, "0.25" gives an up part of 50, so the down part starts at 50 and
// takes the other 150.
TEST(QZWarrantUpDownViewTest, SharesGiveWidthsAndPercentages)
{
    struct Case
    {
        const char *rate;
        qreal upWidth;
        const char *upText;
        const char *downText;
    };
    const std::vector<Case> cases = {
        {"0.25", 50, "25%", "75%"},
        {"0.63", 126, "63%", "37%"},
        {"1", 200, "100%", "0%"},
        {"0", 0, "0%", "100%"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rate);
        qz::QZWarrantFilter::TypeRates rates;
        // A failed parse ends the whole test here, since the layout below would have no valid
        // rates to work on.
        ASSERT_TRUE(qz::QZWarrantFilter::typeRates(
            QVariantMap{{"model", QVariantMap{{"cpRate", QString::fromLatin1(c.rate)}}}}, &rates));
        const auto layout = QZWarrantUpDownView::layoutFor(rates.callPut, QSizeF(200, 20));
        EXPECT_NEAR(layout.up.width(), c.upWidth, 0.01);
        EXPECT_NEAR(layout.down.left(), c.upWidth, 0.01);
        EXPECT_NEAR(layout.down.width(), 200 - c.upWidth, 0.01);
        EXPECT_EQ(layout.up.height(), 20);
        EXPECT_EQ(layout.upText, c.upText);
        EXPECT_EQ(layout.downText, c.downText);
    }
}

TEST(QZWarrantUpDownViewTest, WithoutBothSharesTheBarSplitsEvenly)
{
    // Up comes first, then down: both missing, either one missing, or both zero. A single zero is
    // different: the rate "0" above still gives 0% and 100%.
    const std::vector<Shares> cases = {{}, {"0.3", ""}, {"", "0.7"}, {"0", "0"}};
    for (const Shares &s : cases) {
        SCOPED_TRACE(s.up.toStdString() + "/" + s.down.toStdString());
        const auto layout = QZWarrantUpDownView::layoutFor(s, QSizeF(120, 16));
        EXPECT_EQ(layout.up, QRectF(0, 0, 60, 16));
        EXPECT_EQ(layout.down, QRectF(60, 0, 60, 16));
        EXPECT_EQ(layout.upText, "0%");
        EXPECT_EQ(layout.downText, "0%");
    }
    // A JSON number for the rate counts as missing.
    qz::QZWarrantFilter::TypeRates rates;
    // The parse still succeeds with a number; only the layout's "0%" shows that the rate was not
    // taken, where the string "0.25" would give 25%.
    ASSERT_TRUE(qz::QZWarrantFilter::typeRates(QVariantMap{{"model", QVariantMap{{"bullBearRate", 0.25}}}}, &rates));
    EXPECT_EQ(QZWarrantUpDownView::layoutFor(rates.bullBear, QSizeF(100, 10)).upText, "0%");
}

class QZWarrantUpDownViewWidgetTest : public QZSetterFixture
{
};

TEST_F(QZWarrantUpDownViewWidgetTest, NewBarSplitsEvenlyAndResizeKeepsProportions)
{
    QZWarrantUpDownView bar;
    bar.resize(200, 20);
    auto layout = bar.currentLayout();
    EXPECT_EQ(layout.up.width(), 100);
    EXPECT_EQ(layout.upText, "0%");
    bar.setModel(qz::QZWarrantFilter::shares(QStringLiteral("0.25")));
    // A quarter of 400 is 100, the same up width as the even split of 200 had, so it is the down
    // width of 300 that proves the new shares are used.
    bar.resize(400, 20);
    layout = bar.currentLayout();
    EXPECT_NEAR(layout.up.width(), 100, 0.01);
    EXPECT_NEAR(layout.down.width(), 300, 0.01);
    // The two colours are painted in the two parts.
    QImage image(bar.size(), QImage::Format_ARGB32);
    // With a uniform start, two unpainted pixels would be equal and fail the comparison below.
    image.fill(Qt::transparent);
    bar.render(&image);
    // The up part covers x from 0 to 100 and the down part the rest, so 50 and 350 fall one in
    // each.
    EXPECT_NE(image.pixelColor(50, 2), image.pixelColor(350, 2));
}

} // namespace
