// The fund flow donut: what may be drawn, the slices and their labels in the
// view's y-up measure, the figure in the hole, and slice clicks.

#include "quote/detail/QZCircleView.h"

#include "tests/common/settings/QZSetterTestFixture.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"

#include <QTest>

#include <cmath>

namespace circle_view_test {

using Layout = qz::QZCircleLayout;

const QStringList kCircleNames = {"散户流出", "散户流入", "主力流入", "主力流出"};

// A set of shares passes when its sum, cut to a whole number, is exactly 100, no share is negative
// and there are at most four shares. Names may be left out altogether; otherwise there must be at
// least one per share, so two shares beside four names still pass.
TEST(CircleLayoutTest, Validation)
{
    const struct
    {
        QStringList shares;
        QStringList names;
        bool valid;
    } cases[] = {
        {{"10.00", "30.00", "40.00", "20.00"}, kCircleNames, true},
        {{"0.00", "50.00", "50.00", "0.00"}, {}, true}, // no names at all
        {{"33.33", "33.33", "33.33", "0.01"}, kCircleNames, true},
        {{"33.33", "33.33", "33.33", "0.00"}, kCircleNames, false},   // 99.99 truncates to 99
        {{"50.20", "50.20"}, kCircleNames, true},                     // 100.40 truncates to 100
        {{"-10.00", "60.00", "50.00"}, kCircleNames, false},          // negative, though summing 100
        {{"0.00", "0.00", "0.00", "0.00"}, kCircleNames, false},
        {{}, kCircleNames, false},
        {{"20", "20", "20", "20", "20"}, {}, false},                  // more shares than colours
        {{"25", "25", "25", "25"}, {"a", "b", "c"}, false},           // names for three of four
        {{"0.1", "0.2", "99.7"}, {}, true},                            // floats would not sum to 100
    };
    // The joined shares are printed on a failure, since the expectation alone would not tell which
    // row of the table broke.
    for (const auto &c : cases)
        EXPECT_EQ(Layout::validate(c.shares, c.names), c.valid) << c.shares.join(',').toStdString();
    // The sum is also checked by itself, because validate() only answers yes or no and could
    // refuse or accept for another reason.
    EXPECT_EQ(Layout::truncatedDecimalSum({"0.1", "0.2", "99.7"}), 100);
}

TEST(CircleLayoutTest, ZeroSharesDrawNothingAndLabelsLeadLeftOrRight)
{
    // A zero share yields no slice, yet the drawn slices keep their position in the input as
    // index, so 1 and 2 here and not 0 and 1. The first drawn slice starts at angle 0 and half the
    // total takes it to pi.
    const Layout l = Layout::compute({"0.00", "50.00", "50.00", "0.00"}, kCircleNames, false, "0", QSizeF(400, 258));
    ASSERT_EQ(l.slices.size(), 2);
    EXPECT_EQ(l.slices[0].index, 1);
    EXPECT_EQ(l.slices[1].index, 2);
    EXPECT_NEAR(l.slices[0].endRadians, M_PI, 1e-6);

    // Middles at 45, 135 and 270 degrees.
    const Layout q = Layout::compute({"25", "25", "50"}, kCircleNames, false, "0", QSizeF(400, 258));
    const QPointF centre(200, 129);
    const Layout::Slice &right = q.slices[0];
    EXPECT_EQ(right.middleDegrees, 45);
    // The elbow lies 90 from the middle of the 400 x 258 area, which is (200, 129). At 45 degrees
    // both offsets are about 63.64, giving (263.64, 192.64); the sine is added, not subtracted,
    // because y grows upwards here.
    EXPECT_NEAR(right.elbow.x(), 200 + 90 * std::cos(M_PI / 4), 1e-9);
    EXPECT_NEAR(right.elbow.y(), 129 + 90 * std::sin(M_PI / 4), 1e-9);
    EXPECT_DOUBLE_EQ(right.lineEnd.x(), right.elbow.x() + 25);
    // Label frames are cut to whole units while the line keeps its fractions: 263.64 + 30 becomes
    // 293, 192.64 - 10 becomes 182, and the name sits 15 further down the axis at 167.
    EXPECT_EQ(right.percentFrame.left(), std::trunc(right.elbow.x() + 30));
    EXPECT_EQ(right.percentFrame.top(), std::trunc(right.elbow.y() - 10));
    EXPECT_EQ(right.nameFrame.top(), std::trunc(right.elbow.y() - 25));
    EXPECT_EQ(right.percentText, "25%");
    EXPECT_EQ(right.name, kCircleNames[0]);
    const Layout::Slice &left = q.slices[1];
    EXPECT_EQ(left.middleDegrees, 135);
    // On the left half the label is mirrored: the elbow is at x 136.36, the line runs 25 to the
    // left to 111.36, and the percent frame starts 80 left of the elbow, at 56 after truncation.
    EXPECT_DOUBLE_EQ(left.lineEnd.x(), left.elbow.x() - 25);
    EXPECT_EQ(left.percentFrame.left(), std::trunc(left.elbow.x() - 80));
    (void)centre;
}

TEST(CircleLayoutTest, TheFigureInTheHole)
{
    // From ten thousand the amount is divided and takes 万, from a hundred million 亿: -123456 is
    // -12.3456万, shown as -12.35万. At 2000亿 one decimal is left instead of two. Text that is no
    // number counts as zero, with sign 0.
    const struct
    {
        const char *text;
        const char *figure;
        int sign;
    } cases[] = {
        {"-123456", "-12.35万", -1}, {"150000000", "1.50亿", 1}, {"200000000000", "2000.0亿", 1},
        {"0", "0.00", 0},             {"abc", "0.00", 0},
    };
    for (const auto &c : cases) {
        // The shares are empty on purpose: the figure and its sign are worked out even when there
        // is no slice to draw.
        const Layout l = Layout::compute({}, {}, false, c.text, QSizeF(400, 258));
        EXPECT_EQ(l.figureText, QString::fromUtf8(c.figure)) << c.text;
        EXPECT_EQ(l.figureSign, c.sign) << c.text;
        // The same text twice gives the same figure.
        EXPECT_EQ(Layout::compute({}, {}, false, c.text, QSizeF(400, 258)).figureText, l.figureText);
    }
}

// Plays both roles for the view, handing out the shares a test sets and collecting the reported
// slice positions in order.
class CircleSource : public QZCircleViewDataSource, public QZCircleViewDelegate
{
public:
    QStringList percentOfTheCircle() override { return shares; }
    QStringList textStringOfCircle() override { return names; }
    bool answersTextStringOfCircle() const override { return true; }
    void didSelectCircleViewAtIndex(qint64 index) override { selected << index; }
    QStringList shares;
    QStringList names = kCircleNames;
    QList<qint64> selected;
};

class CircleViewTest : public QZSetterFixture
{
protected:
    void SetUp() override
    {
        QZSetterFixture::SetUp();
        view.setDataSource(&source);
        view.setDelegate(&source);
        view.resize(400, 258);
    }
    // The source is declared before the view, so it is destroyed after it and the view's pointers
    // to it stay valid for the view's whole life.
    CircleSource source;
    QZCircleView view;
};

TEST_F(CircleViewTest, AClickOnTheSecondDrawnSliceReportsOne)
{
    source.shares = {"0.00", "50.00", "50.00", "0.00"};
    view.reloadData();
    // grab() paints the widget synchronously, without a window having to be shown first.
    view.grab();
    ASSERT_EQ(view.drawn().slices.size(), 2);
    // The lower half (y-up below the centre) is the second drawn slice.
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(200, 129 + 55));
    EXPECT_EQ(source.selected, QList<qint64>{1});
    // Emptied so that the next expectation sees the second click alone.
    source.selected.clear();
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(200, 129 - 55));
    EXPECT_EQ(source.selected, QList<qint64>{0});
}

TEST_F(CircleViewTest, InvalidSharesKeepTheLastDrawingAndThePlaceholderShowsQuarters)
{
    source.shares = {"33.33", "33.33", "33.33", "0.00"};
    view.reloadData();
    EXPECT_FALSE(view.canDraw());
    EXPECT_EQ(view.drawCount(), 0); // not redrawn

    // The refused shares are still in the source; with the data marked as nil the view draws its
    // four placeholder slices instead, each labelled 0.00%, and the figure in the hole is shown
    // all the same.
    view.setDataNil(true);
    view.setFundFlowTxt("-123456");
    view.reloadData();
    EXPECT_TRUE(view.canDraw());
    EXPECT_EQ(view.drawCount(), 1);
    ASSERT_EQ(view.drawn().slices.size(), 4);
    for (const Layout::Slice &slice : view.drawn().slices)
        EXPECT_EQ(slice.percentText, "0.00%");
    EXPECT_EQ(view.drawn().figureText, QStringLiteral("-12.35万"));
    // Colour 3 belongs to the fourth share, 主力流出 in the names above. It is compared with what the
    // skin manager gives for the key, so the check does not depend on one theme's colour value.
    EXPECT_EQ(QZCircleView::sliceColour(3),
              QZSkinThemeManager::shareSkinManager()->colorForName(qz::kTheme_MainOutOf_Bg));
}

} // namespace circle_view_test
