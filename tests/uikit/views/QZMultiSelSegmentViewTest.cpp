/*
 * Checks a row of segments that switch on and off independently, with a more button and menu for
 * those that do not fit. Selecting through selectSegs is queued until the event loop turns, while
 * clicks, menu choices and deselecting act at once, so tests turn the loop after selectSegs before
 * they read the result. A recording delegate writes its reports into one list, which lets a test
 * compare their order and number together. The row is built from five segments of 50, so 250 is
 * the width at which everything just fits.
 */
#include "uikit/views/QZMultiSelSegmentView.h"

#include "uikit/views/QZButton.h"
#include "uikit/views/QZMultiSegmentViewDelegate.h"
#include "uikit/views/QZSegmentGeometry.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Writes both kinds of report into the same list, so that the order between them can be checked
// too.
struct MultiRecorder : QZMultiSegmentViewDelegate
{
    QStringList calls;
    void multiSegViewDidDeselectedIndex(QZMultiSelSegmentView *, qint64 index) override
    {
        calls << QStringLiteral("deselected %1").arg(index);
    }
    void multiSegViewDidSelectedIndex(QZMultiSelSegmentView *, qint64 index) override
    {
        calls << QStringLiteral("selected %1").arg(index);
    }
};

const QStringList kIndicators{QStringLiteral("MA"), QStringLiteral("BOLL"), QStringLiteral("MACD"),
                              QStringLiteral("KDJ"), QStringLiteral("RSI")};
const QColor kMultiNormal(150, 160, 170);
const QColor kMultiSelected(255, 255, 255);
const QColor kMultiBackground(21, 26, 36);
const QColor kMultiSelectedBackground(50, 60, 90);

// The delegate is not owned here. Tests declare it before the row, so it is destroyed after the
// row that points to it.
std::unique_ptr<QZMultiSelSegmentView> makeMulti(QZMultiSegmentViewDelegate *delegate)
{
    return std::make_unique<QZMultiSelSegmentView>(kIndicators, 50, std::nullopt, kMultiNormal, kMultiSelected,
                                                   kMultiBackground, kMultiSelectedBackground, delegate);
}

void turnEventLoop()
{
    // Runs the calls queued so far. Without it the row still shows the state from before
    // selectSegs.
    QCoreApplication::processEvents();
}

QStringList menuItems(const QMenu *menu)
{
    // Gives a line such as "4 RSI checked" per item. The number is the segment's index stored in
    // the action, not the item's place in the menu.
    QStringList items;
    for (const QAction *action : menu->actions())
        items << QStringLiteral("%1 %2 %3")
                     .arg(action->data().toLongLong())
                     .arg(action->text())
                     .arg(action->isChecked() ? QStringLiteral("checked") : QStringLiteral("-"));
    return items;
}

} // namespace

TEST(QZMultiSelSegmentViewTest, TagsAndStartState)
{
    auto row = makeMulti(nullptr);
    EXPECT_EQ(row->arrBtn().size(), 5);
    EXPECT_EQ(row->arrBtn().at(3)->tag(), 0x7342746e + 3);
    // Segment tags count up from a base, and the more button takes the number after the last
    // segment, so it can be told from all of them.
    EXPECT_EQ(row->btnMore()->tag(), 0x7342746e + 5);
    EXPECT_EQ(row->btnMore()->title(), QStringLiteral("更多"));
    EXPECT_TRUE(row->selectedIndexes().empty());
    EXPECT_EQ(row->hideIdx(), qz::QZSegmentGeometry::kNotFound);
    EXPECT_EQ(row->arrBtn().at(0)->titleColor(), kMultiNormal);
}

TEST(QZMultiSelSegmentViewTest, OverflowByWidth)
{
    // When not all five fit, the more button takes one of the places. At 240 there is room for 4,
    // so 3 segments show and the button sits at 3 * 50 = 150; at 199 there is room for 3, so 2
    // show and it sits at 100. At exactly 250 no button is needed.
    const struct
    {
        int width;
        int shown; // segments 0 ..< shown are visible
        int moreX; // < 0: no more button
    } cases[] = {
        {240, 3, 150},
        {250, 5, -1},
        {199, 2, 100},
        {400, 5, -1},
    };
    for (const auto &c : cases) {
        auto row = makeMulti(nullptr);
        row->resize(c.width, 24);
        row->show();
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(row->arrBtn().at(i)->isVisible(), i < c.shown) << c.width << " segment " << i;
            // Hidden segments keep their place in the row as well; only their visibility changes.
            EXPECT_EQ(row->arrBtn().at(i)->geometry(), QRect(i * 50, 0, 50, 24)) << c.width;
        }
        EXPECT_EQ(row->btnMore()->isVisible(), c.moreX >= 0) << c.width;
        if (c.moreX >= 0) {
            EXPECT_EQ(row->btnMore()->geometry(), QRect(c.moreX, 0, 50, 24)) << c.width;
            // The first hidden segment has the index that equals the number shown.
            EXPECT_EQ(row->hideIdx(), c.shown) << c.width;
        } else {
            EXPECT_EQ(row->hideIdx(), qz::QZSegmentGeometry::kNotFound) << c.width;
        }
    }
}

TEST(QZMultiSelSegmentViewTest, MoreMenuListsTheHiddenSegmentsWithCheckMarks)
{
    MultiRecorder delegate;
    auto row = makeMulti(&delegate);
    row->resize(240, 24);
    row->show();
    // Segment 4 is hidden at this width and can still be selected. Passing false keeps this step
    // out of the delegate's list.
    row->selectSegs({4}, false);
    turnEventLoop();

    QTest::mouseClick(row->btnMore(), Qt::LeftButton);
    QMenu *menu = row->menuMore();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(menuItems(menu), (QStringList{"3 KDJ -", "4 RSI checked"}));

    // Choosing the checked item deselects that segment.
    menu->actions().at(1)->trigger();
    // Item 1 of the menu stands for segment 4, because the list starts at the first hidden
    // segment, 3.
    EXPECT_EQ(row->selectedIndexes(), QZMultiSelSegmentView::IndexSet{});
    EXPECT_EQ(delegate.calls, QStringList{"deselected 4"});
    menu->hide();

    // Opened again, the menu is built afresh.
    QTest::mouseClick(row->btnMore(), Qt::LeftButton);
    // The pointer from the first opening is used again, so the menu object has to be refilled and
    // not replaced by a new one.
    EXPECT_EQ(menuItems(menu), (QStringList{"3 KDJ -", "4 RSI -"}));
    menu->actions().at(0)->trigger();
    EXPECT_EQ(row->selectedIndexes(), QZMultiSelSegmentView::IndexSet{3});
    menu->hide();
}

TEST(QZMultiSelSegmentViewTest, MoreButtonDoesNothingWhenAllFit)
{
    auto row = makeMulti(nullptr);
    row->resize(250, 24);
    row->show();
    // The button is hidden at this width and cannot be clicked, so its handler is called directly.
    // The menu does not exist until it is first needed.
    row->buttonMoreClick(row->btnMore());
    EXPECT_EQ(row->menuMore(), nullptr);
}

TEST(QZMultiSelSegmentViewTest, SelectSegsTakesEffectAfterTheEventLoopTurns)
{
    MultiRecorder delegate;
    auto row = makeMulti(&delegate);
    // Index 9 is outside the five segments and is dropped. The others are reported in ascending
    // order, whatever order they were given in.
    row->selectSegs({4, 1, 9}, true);
    EXPECT_TRUE(row->selectedIndexes().empty());
    EXPECT_TRUE(delegate.calls.isEmpty());
    turnEventLoop();
    EXPECT_EQ(row->selectedIndexes(), (QZMultiSelSegmentView::IndexSet{1, 4}));
    EXPECT_EQ(delegate.calls, (QStringList{"selected 1", "selected 4"}));
    EXPECT_EQ(row->arrBtn().at(1)->titleColor(), kMultiSelected);
    EXPECT_EQ(row->arrBtn().at(1)->backgroundColor(), kMultiSelectedBackground);
    EXPECT_EQ(row->arrBtn().at(1)->state(), 1);

    // Without trigger nobody is told.
    delegate.calls.clear();
    row->selectSegs({2}, false);
    turnEventLoop();
    // selectSegs adds to the selection: 1 and 4 stay on when 2 is selected.
    EXPECT_EQ(row->selectedIndexes(), (QZMultiSelSegmentView::IndexSet{1, 2, 4}));
    EXPECT_TRUE(delegate.calls.isEmpty());
}

TEST(QZMultiSelSegmentViewTest, QueuedSelectionsOfADestroyedRowDoNothing)
{
    MultiRecorder delegate;
    auto row = makeMulti(&delegate);
    row->selectSegs({0, 1}, true);
    // The row goes while its calls are still queued. The delegate lives on, so a call that ran all
    // the same would leave a trace in the list.
    row.reset();
    turnEventLoop();
    EXPECT_TRUE(delegate.calls.isEmpty());
}

TEST(QZMultiSelSegmentViewTest, DeselectingIsImmediate)
{
    MultiRecorder delegate;
    auto row = makeMulti(&delegate);
    row->selectSegs({0, 2, 3}, false);
    turnEventLoop();
    // Segment 4 was not selected, so it is skipped without a report. No turn of the event loop is
    // needed before reading the result.
    row->deselectSegs({2, 4}, true);
    EXPECT_EQ(row->selectedIndexes(), (QZMultiSelSegmentView::IndexSet{0, 3}));
    EXPECT_EQ(delegate.calls, QStringList{"deselected 2"});
    EXPECT_EQ(row->arrBtn().at(2)->titleColor(), kMultiNormal);
    EXPECT_EQ(row->arrBtn().at(2)->backgroundColor(), kMultiBackground);
    EXPECT_EQ(row->arrBtn().at(2)->state(), 0);

    row->deselectAll(true);
    EXPECT_TRUE(row->selectedIndexes().empty());
    EXPECT_EQ(delegate.calls, (QStringList{"deselected 2", "deselected 0", "deselected 3"}));
    row->deselectAll(true);
    // With nothing left selected a second call has nothing to report, and the count stays at 3.
    EXPECT_EQ(delegate.calls.size(), 3);
}

TEST(QZMultiSelSegmentViewTest, ClickTogglesASegment)
{
    MultiRecorder delegate;
    auto row = makeMulti(&delegate);
    // At 250 all segments are visible, so the clicks land on a segment and not on the more button.
    row->resize(250, 24);
    row->show();
    QTest::mouseClick(row->arrBtn().at(1), Qt::LeftButton);
    EXPECT_EQ(row->selectedIndexes(), QZMultiSelSegmentView::IndexSet{1});
    QTest::mouseClick(row->arrBtn().at(1), Qt::LeftButton);
    EXPECT_TRUE(row->selectedIndexes().empty());
    EXPECT_EQ(delegate.calls, (QStringList{"selected 1", "deselected 1"}));
}

TEST(QZMultiSelSegmentViewTest, LeavingASegmentRestoresItsLook)
{
    auto row = makeMulti(nullptr);
    row->selectSegs({1}, false);
    turnEventLoop();
    // The handlers are called with a null event, so they must work from the button alone.
    row->qzButtonMouseEntered(row->arrBtn().at(1), nullptr);
    EXPECT_NE(row->arrBtn().at(1)->backgroundColor(), kMultiSelectedBackground);
    row->qzButtonMouseExited(row->arrBtn().at(1), nullptr);
    EXPECT_EQ(row->arrBtn().at(1)->backgroundColor(), kMultiSelectedBackground);
    // Leaving picks the colour from the selection: segment 1 goes back to the selected background,
    // segment 2 to the normal one.
    row->qzButtonMouseExited(row->arrBtn().at(2), nullptr);
    EXPECT_EQ(row->arrBtn().at(2)->backgroundColor(), kMultiBackground);
    // The more button has no index among the segments and must fall back to the normal background.
    row->qzButtonMouseExited(row->btnMore(), nullptr);
    EXPECT_EQ(row->btnMore()->backgroundColor(), kMultiBackground);
}
