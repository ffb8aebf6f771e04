/*
 * Exercises a row of QZButton segments: its starting state, selection by click and by call, layout
 * by title width, and hover colours. A selection made by the user or with the trigger flag first
 * asks the delegate and then tells it, while an untriggered one bypasses it. SegmentRecorder logs
 * these calls in order, so the tests can check both the resulting colours and the conversation
 * that led to them.
 */
#include "uikit/views/QZSegmentView.h"

#include "uikit/views/QZButton.h"
#include "uikit/views/QZSegmentViewDelegate.h"
#include "uikit/views/QZTitleMeasure.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Logs each question and each notice as text in one list, which makes their relative order
// testable. Clearing allow turns it into a delegate that refuses every selection.
struct SegmentRecorder : QZSegmentViewDelegate
{
    bool allow = true;
    QStringList calls;
    bool segmentViewShouldSelectIndex(QZSegmentView *, qint64 index) override
    {
        calls << QStringLiteral("should %1").arg(index);
        return allow;
    }
    void segmentViewDidSelectIndex(QZSegmentView *, qint64 index) override
    {
        calls << QStringLiteral("did %1").arg(index);
    }
};

const QColor kSegNormal(180, 190, 200);
const QColor kSegSelected(250, 200, 60);
const QColor kSegBackground(9, 12, 16);
const QStringList kKinds{QStringLiteral("分时"), QStringLiteral("日K"), QStringLiteral("周K"), QStringLiteral("月K")};

// The row is given a plain delegate pointer, so tests declare the recorder before the row; it is
// then destroyed after it.
std::unique_ptr<QZSegmentView> makeRow(QZSegmentViewDelegate *delegate)
{
    return std::make_unique<QZSegmentView>(kKinds, std::nullopt, kSegNormal, kSegSelected, kSegBackground, QColor(),
                                           QStringList(), QStringList(), 0, QColor(), delegate);
}

} // namespace

TEST(QZSegmentViewTest, StartsOnSegmentZeroWithEqualWidths)
{
    SegmentRecorder delegate;
    auto row = makeRow(&delegate);
    row->resize(200, 24);
    row->show();
    EXPECT_EQ(row->currentIndex(), 0);
    EXPECT_EQ(row->buttonWithIndex(0)->tag(), 0x7342746e);
    EXPECT_EQ(row->buttonWithIndex(0)->state(), 1);
    EXPECT_EQ(row->buttonWithIndex(0)->titleColor(), kSegSelected);
    EXPECT_EQ(row->buttonWithIndex(1)->titleColor(), kSegNormal);
    // There are four segments, so index 4 is one past the end and gives null.
    EXPECT_EQ(row->buttonWithIndex(4), nullptr);
    EXPECT_EQ(row->buttonWithIndex(3)->geometry(), QRect(150, 0, 50, 24));
    // makeRow passes a border width of 0, which the row turns into 0.5; a width of 2, as in the
    // next test, is kept.
    EXPECT_EQ(row->borderWidth(), 0.5);
    EXPECT_EQ(row->backgroundColor(), kSegBackground);
    // The initial selection of segment 0 is not reported to the delegate.
    EXPECT_TRUE(delegate.calls.isEmpty());
}

TEST(QZSegmentViewTest, UnsetColoursTakeTheDefaultsAlsoOnTheFirstSegment)
{
    // Invalid colours stand for unset ones. The defaults must be in place before segment 0 is
    // first coloured as selected, and must still apply when the selection moves.
    QZSegmentView row(kKinds, std::nullopt, QColor(), QColor(), QColor(), QColor(), {}, {}, 2, QColor(), nullptr);
    EXPECT_EQ(row.backgroundColor(), QColor(0x09, 0x0c, 0x10));
    EXPECT_EQ(row.buttonWithIndex(0)->titleColor(), QColor(Qt::black));
    EXPECT_EQ(row.buttonWithIndex(1)->titleColor(), QColor(Qt::white));
    EXPECT_EQ(row.borderWidth(), 2);
    row.selectSegment(1, true);
    EXPECT_EQ(row.buttonWithIndex(1)->titleColor(), QColor(Qt::black));
    EXPECT_EQ(row.buttonWithIndex(0)->titleColor(), QColor(Qt::white));
}

TEST(QZSegmentViewTest, ClickSelectsAfterAskingAndTelling)
{
    SegmentRecorder delegate;
    auto row = makeRow(&delegate);
    row->resize(200, 24);
    row->show();
    QTest::mouseClick(row->buttonWithIndex(2), Qt::LeftButton);
    EXPECT_EQ(delegate.calls, (QStringList{"should 2", "did 2"}));
    EXPECT_EQ(row->currentIndex(), 2);
    // preIndex keeps the segment that was selected before the click.
    EXPECT_EQ(row->preIndex(), 0);
    EXPECT_EQ(row->buttonWithIndex(2)->titleColor(), kSegSelected);
    EXPECT_EQ(row->buttonWithIndex(2)->state(), 1);
    EXPECT_EQ(row->buttonWithIndex(0)->titleColor(), kSegNormal);
    EXPECT_EQ(row->buttonWithIndex(0)->backgroundColor(), kSegBackground);
    EXPECT_EQ(row->buttonWithIndex(0)->state(), 0);
}

TEST(QZSegmentViewTest, ClickOnTheSelectedSegmentChangesNothing)
{
    SegmentRecorder delegate;
    auto row = makeRow(&delegate);
    row->resize(200, 24);
    row->show();
    // A full click leaves the state at 1, whereas the bare selectSeg call below drops it to 0. In
    // neither case is the delegate asked, as the index does not change.
    QTest::mouseClick(row->buttonWithIndex(0), Qt::LeftButton);
    EXPECT_TRUE(delegate.calls.isEmpty());
    EXPECT_EQ(row->buttonWithIndex(0)->state(), 1);
    EXPECT_EQ(row->buttonWithIndex(0)->titleColor(), kSegSelected);
    // Without a press, selectSeg on the current segment only flips the flag.
    row->selectSeg(0);
    EXPECT_EQ(row->buttonWithIndex(0)->state(), 0);
    EXPECT_EQ(row->currentIndex(), 0);
    EXPECT_TRUE(delegate.calls.isEmpty());
    // The flipped flag on segment 0 does not get in the way of choosing another one.
    row->selectSeg(3);
    EXPECT_EQ(row->currentIndex(), 3);
    EXPECT_EQ(delegate.calls, (QStringList{"should 3", "did 3"}));
}

TEST(QZSegmentViewTest, RefusalHoldsOnlyForTriggeredSelections)
{
    SegmentRecorder delegate;
    delegate.allow = false;
    auto row = makeRow(&delegate);
    // With true as second argument the delegate is asked, and its refusal leaves index and colours
    // as they were.
    row->selectSegment(1, true);
    EXPECT_EQ(delegate.calls, QStringList{"should 1"});
    EXPECT_EQ(row->currentIndex(), 0);
    EXPECT_EQ(row->buttonWithIndex(0)->titleColor(), kSegSelected);
    EXPECT_EQ(row->buttonWithIndex(1)->titleColor(), kSegNormal);

    // With false the selection goes through although the delegate still refuses; the log stays at
    // one entry, so it was neither asked nor told.
    row->selectSegment(1, false);
    EXPECT_EQ(delegate.calls, QStringList{"should 1"});
    EXPECT_EQ(row->currentIndex(), 1);
    EXPECT_EQ(row->buttonWithIndex(1)->titleColor(), kSegSelected);
    // An index beyond the last segment is ignored, not clamped.
    row->selectSegment(9, false);
    EXPECT_EQ(row->currentIndex(), 1);
}

TEST(QZSegmentViewTest, AdaptiveSegmentsAreAsWideAsTheirTitles)
{
    const QFont font = qz::QZTitleMeasure::systemFont(12);
    const QStringList titles{QStringLiteral("分时"), QString(), QStringLiteral("五日")};
    // The last three arguments switch on widths by title, give the row height of 30 and set the
    // margin, here 0.
    QZSegmentView row(titles, font, kSegNormal, kSegSelected, kSegBackground, QColor(), {}, {}, 0, QColor(), nullptr,
                      true, QSizeF(0, 30), 0);
    row.resize(300, 30);
    row.show();
    const QSizeF first = qz::QZTitleMeasure::titleSize(font, titles[0]);
    const QRect a = row.buttonWithIndex(0)->geometry();
    // Button geometry is in whole pixels while the measured title is fractional, hence the
    // tolerance of 1.
    EXPECT_NEAR(a.width(), first.width(), 1);
    EXPECT_EQ(a.height(), 30);
    // y up: raised by half the spare height, so Qt's top is above the row.
    EXPECT_NEAR(a.y(), -(30 - first.height()) * 0.5, 1);
    // An empty title with no margin still gets 10 pt.
    EXPECT_EQ(row.buttonWithIndex(1)->geometry().width(), 10);
    EXPECT_NEAR(row.buttonWithIndex(1)->geometry().x(), first.width(), 1);

    QZSegmentView margined(titles, font, kSegNormal, kSegSelected, kSegBackground, QColor(), {}, {}, 0, QColor(),
                           nullptr, true, QSizeF(0, 30), 20);
    margined.resize(300, 30);
    margined.show();
    // The margin alone sets the width of an empty title: 0 + 20 = 20, so the minimum of 10 plays
    // no part.
    EXPECT_EQ(margined.buttonWithIndex(1)->geometry().width(), 20);
    // A new title lays the segment out again, to the text's width plus 20. The segment's state
    // also ends up as 1, although no selection was made.
    margined.updateTitle(QStringLiteral("五分钟"), 1);
    EXPECT_NEAR(margined.buttonWithIndex(1)->geometry().width(),
                qz::QZTitleMeasure::titleSize(font, QStringLiteral("五分钟")).width() + 20, 1);
    EXPECT_EQ(margined.buttonWithIndex(1)->state(), 1);
}

TEST(QZSegmentViewTest, HoverUsesTheBorderColourAndRestoresTheTitle)
{
    auto row = makeRow(nullptr);
    QZButton *segment = row->buttonWithIndex(2);
    // The hover handlers are called directly, with a null event, so no window or cursor is needed.
    // makeRow leaves several colours invalid, so the fill expected here is a built-in default.
    row->qzButtonMouseEntered(segment, nullptr);
    EXPECT_EQ(segment->backgroundColor(), QColor(0xbc, 0xc8, 0xdb));
    // Red makes the check below meaningful: leaving must set the normal colour again, not merely
    // keep what it finds.
    segment->setTitleColor(Qt::red);
    row->qzButtonMouseExited(segment, nullptr);
    // Leaving clears the fill to an invalid colour and does not put kSegBackground back.
    EXPECT_FALSE(segment->backgroundColor().isValid());
    EXPECT_EQ(segment->titleColor(), kSegNormal);
}
