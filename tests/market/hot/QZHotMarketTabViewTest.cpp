/*
 * Checks the tab strip on two levels: the static frame calculation with plain numbers, and a shown
 * strip with real buttons that is driven by clicks and by calls. A recording delegate notes which
 * index it was told and how the new tab looked at that moment, which pins the order of telling
 * first and repainting after.
 */
#include "market/hot/QZHotMarketTabView.h"

#include "uikit/views/QZButton.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// Writes down what it was told and what the strip showed meanwhile.
class HotTabStripDelegate : public QZHotMarketTabViewDelegate
{
public:
    void widthSelfFitTabViewDidSelectIndex(QZHotMarketTabView *tabView, qint64 index) override
    {
        // Looks at the tab while the call is still running; true would mean that it already had
        // the selected colour before the delegate heard of the change.
        told.append(index);
        stateOfNewDuringCall = tabView->buttonAt(index)->titleColor() == tabView->selectColor();
    }
    QList<qint64> told;
    bool stateOfNewDuringCall = false;
};

// The strip and the expected widths must use the same font, because titleWidth measures the text
// with it.
QFont hotTabStripFont()
{
    QFont font;
    font.setPointSizeF(12);
    return font;
}

// Without skin keys the strip takes its own colours: white, yellow, a dark grey.
std::unique_ptr<QZHotMarketTabView> hotTabStrip(const QStringList &titles, HotTabStripDelegate *delegate)
{
    auto strip = std::make_unique<QZHotMarketTabView>(titles, hotTabStripFont(), nullptr, nullptr, nullptr, nullptr,
                                                      delegate, 24.0, 16.0);
    strip->resize(400, 24);
    strip->show();
    return strip;
}

TEST(QZHotMarketTabViewTest, TabsAreSixteenHighFourUpFourInAndTenApart)
{
    // Each tab is its title's width plus 16, rounded: 30.4 + 16 = 46.4 gives 46. The next tab
    // starts 10 after the end of the last, so at 4 + 46 + 10 = 60, and the third at 60 + 67 + 10 =
    // 137.
    const QList<QRectF> frames = QZHotMarketTabView::tabFrames({30.4, 50.5, 12.0}, 24.0, 16.0);
    ASSERT_EQ(frames.size(), 3);
    EXPECT_EQ(frames.at(0), QRectF(4, 4, 46, 16));
    // Halves go away from zero: 50.5 + 16 = 66.5 gives 67.
    EXPECT_EQ(frames.at(1), QRectF(4 + 46 + 10, 4, 67, 16));
    EXPECT_EQ(frames.at(2), QRectF(60 + 67 + 10, 4, 28, 16));

    HotTabStripDelegate delegate;
    auto strip = hotTabStrip({"涨幅榜", "跌幅榜", "成交额"}, &delegate);
    // In Qt's measure the 24-point strip puts a 16-point tab 4 from its bottom.
    const QRect first = strip->buttonAt(0)->geometry();
    EXPECT_EQ(first.x(), 4);
    EXPECT_EQ(first.height(), 16);
    EXPECT_EQ(24 - (first.y() + first.height()), 4);
    EXPECT_EQ(strip->buttonAt(1)->geometry().x(), first.x() + first.width() + 10);
    EXPECT_EQ(first.width(), qRound(QZHotMarketTabView::titleWidth("涨幅榜", hotTabStripFont()) + 16));
}

TEST(QZHotMarketTabViewTest, NoTabIsWiderThanItsTwoHundredPointBoxAllows)
{
    // 120 wide characters at 12 points far exceed 200, so the cap applies; with the 16 added the
    // button may reach 216.
    const QString longTitle(120, QChar(u'宽'));
    EXPECT_LE(QZHotMarketTabView::titleWidth(longTitle, hotTabStripFont()), 200.0);
    HotTabStripDelegate delegate;
    auto strip = hotTabStrip({longTitle}, &delegate);
    EXPECT_LE(strip->buttonAt(0)->geometry().width(), 216);
}

TEST(QZHotMarketTabViewTest, TheDelegateIsToldBeforeTheRepaintAndOnlyOfAChange)
{
    HotTabStripDelegate delegate;
    auto strip = hotTabStrip({"换手率", "成交额", "量比"}, &delegate);
    EXPECT_EQ(strip->currentIndex(), 0);
    EXPECT_EQ(strip->buttonAt(0)->state(), 1);
    EXPECT_EQ(strip->cornerRadiusAt(0), 2.0);
    // Tab 0 is already selected and tab 7 does not exist among three; both calls are ignored
    // without telling the delegate.
    strip->selectTab(0);
    strip->selectTab(7);
    EXPECT_TRUE(delegate.told.isEmpty());

    QTest::mouseClick(strip->buttonAt(2), Qt::LeftButton);
    ASSERT_EQ(delegate.told, QList<qint64>{2});
    // During the call the new tab still showed the old colours.
    EXPECT_FALSE(delegate.stateOfNewDuringCall);
    EXPECT_EQ(strip->currentIndex(), 2);
    // The strip remembers the tab it came from, whose colour and corner radius have to be put
    // back.
    EXPECT_EQ(strip->preIndex(), 0);
    EXPECT_EQ(strip->buttonAt(2)->titleColor(), strip->selectColor());
    EXPECT_EQ(strip->buttonAt(0)->titleColor(), QColor(Qt::white));
    EXPECT_EQ(strip->selectColor(), QColor(Qt::yellow));
    EXPECT_EQ(strip->backgroundColor(), QColor(41, 41, 49));
    EXPECT_EQ(strip->cornerRadiusAt(0), 0.0);
    // A click on the selected tab does nothing.
    QTest::mouseClick(strip->buttonAt(2), Qt::LeftButton);
    EXPECT_EQ(delegate.told.size(), 1);
    EXPECT_EQ(strip->buttonAt(2)->state(), 1);
    // By program without telling.
    strip->selectTab(1, false);
    EXPECT_EQ(strip->currentIndex(), 1);
    EXPECT_EQ(delegate.told.size(), 1);
}

TEST(QZHotMarketTabViewTest, ANewTitleKeepsTheTabsWidthAndAnEmptyListHasNoTabs)
{
    HotTabStripDelegate delegate;
    auto strip = hotTabStrip({"行业", "概念"}, &delegate);
    const QRect before = strip->buttonAt(0)->geometry();
    const QRect second = strip->buttonAt(1)->geometry();
    // The longer title does not lay the strip out again, so the neighbouring tab stays where it
    // is. The call for tab 5 below names a tab that does not exist and is ignored.
    strip->updateTitle(QStringLiteral("热门行业板块"), 0);
    strip->updateTitle(QStringLiteral("x"), 5);
    EXPECT_EQ(strip->buttonAt(0)->title(), "热门行业板块");
    EXPECT_EQ(strip->buttonAt(0)->geometry(), before);
    EXPECT_EQ(strip->buttonAt(1)->geometry(), second);

    auto empty = hotTabStrip({}, &delegate);
    EXPECT_EQ(empty->count(), 0);
    EXPECT_TRUE(empty->backgroundColor().isValid());
}

} // namespace
