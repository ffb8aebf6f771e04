#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "uikit/views/QZSplitGeometry.h"
#include "uikit/views/QZSplitView.h"
#include "uikit/views/QZSplitViewDelegate.h"
#include "uikit/views/ScrollSplitView.h"
#include "uikit/views/ScrollSplitViewDelegate.h"

#include <QApplication>
#include <QEnterEvent>
#include <QTest>

#include <gtest/gtest.h>

class SplitUpDownRecorder : public ScrollSplitViewDelegate
{
public:
    void scrollSplitViewDidChangeSplitDown(ScrollSplitView *) override { reports.append(QStringLiteral("down")); }
    void scrollSplitViewDidChangeSplitUp(ScrollSplitView *) override { reports.append(QStringLiteral("up")); }
    QStringList reports;
};

namespace {

struct SplitLayoutCase
{
    const char *name;
    double height;
    double separatorY;
    bool truncate;
    double expectedY;
};

class SplitEndRecorder : public QZSplitViewDelegate
{
public:
    void splitViewDidChangeSplitSize(QZSplitView *) override { ++changes; }
    void splitViewChangeSizeEnd(QZSplitView *) override { ++ends; }
    int changes = 0;
    int ends = 0;
};

void sendSplitEnter(QWidget *widget, QPoint at)
{
    QEnterEvent event(at, widget->mapTo(widget->window(), at), widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &event);
}

} // namespace

TEST(QZSplitGeometryTest, LaysTheLineAtTheBottomHeight)
{
    const SplitLayoutCase cases[] = {
        {"default bottom while unplaced", 600, 0, false, 250},
        {"placed line kept", 600, 310, false, 310},
        {"one decimal, toward zero", 600, 250.37, true, 250.3},
        {"whole value unchanged", 600, 250, true, 250},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto frames = qz::QZSplitGeometry::layout(800, c.height, c.separatorY, 250, c.truncate);
        EXPECT_DOUBLE_EQ(frames.separator.y(), c.expectedY);
        EXPECT_DOUBLE_EQ(frames.separator.height(), 1);
        EXPECT_DOUBLE_EQ(frames.separator.width(), 800);
        EXPECT_DOUBLE_EQ(frames.bottom.y(), 0);
        EXPECT_DOUBLE_EQ(frames.bottom.height(), c.expectedY);
        EXPECT_DOUBLE_EQ(frames.top.y(), c.expectedY + 1);
        EXPECT_NEAR(frames.top.y() + frames.top.height(), c.height, 1e-9);
    }
}

TEST(QZSplitGeometryTest, TrackingStripReachesBelowTheLine)
{
    const QRectF strip = qz::QZSplitGeometry::trackingRect(QRectF(0, 250, 400, 1), 3);
    EXPECT_EQ(strip, QRectF(0, 247, 400, 4));
}

TEST(QZSplitViewTest, SixHundredHighWithDefaultBottom)
{
    QZSplitView view;
    view.resize(800, 600);
    view.show();
    EXPECT_EQ(view.separatorFrame(), QRectF(0, 250, 800, 1));
    EXPECT_EQ(view.bottomView()->geometry(), QRect(0, 350, 800, 250));
    EXPECT_EQ(view.separatorLine()->geometry(), QRect(0, 349, 800, 1));
    EXPECT_EQ(view.topView()->geometry(), QRect(0, 0, 800, 349));
    // The panes and line in creation order, the line last (on top).
    EXPECT_EQ(view.children().indexOf(view.separatorLine()), 2);
}

TEST(QZSplitViewTest, WidthChangeKeepsTheSplitAndSettingTheFrameWaits)
{
    QZSplitView view;
    view.resize(800, 600);
    view.show();
    view.resize(500, 600);
    EXPECT_EQ(view.separatorFrame(), QRectF(0, 250, 500, 1));
    EXPECT_EQ(view.bottomView()->geometry(), QRect(0, 350, 500, 250));

    view.setSeparatorFrame(QRectF(0, 310, 500, 1));
    EXPECT_EQ(view.bottomView()->height(), 250) << "no layout before the next size change";
    view.resize(500, 600);
    EXPECT_EQ(view.bottomView()->height(), 250) << "same size is no change";
    view.resize(520, 600);
    EXPECT_EQ(view.bottomView()->height(), 310);
    EXPECT_EQ(view.topView()->geometry(), QRect(0, 0, 520, 289));
}

TEST(QZSplitViewTest, LineTakesTheThemeColour)
{
    QZSplitView view;
    view.resize(100, 100);
    view.show();
    const QImage image = view.separatorLine()->grab().toImage();
    EXPECT_EQ(image.pixelColor(5, 0).rgb(),
              QZSkinThemeManager::shareSkinManager()->colorForName(qz::kTheme_f_main).rgb());
}

TEST(QZSplitViewTest, PressOnTheLineStartsNoResize)
{
    QZSplitView view;
    SplitEndRecorder delegate;
    view.setDelegate(&delegate);
    view.resize(400, 600);
    view.show();
    sendSplitEnter(view.separatorLine(), QPoint(10, 0));
    QTest::mousePress(view.separatorLine(), Qt::LeftButton, {}, QPoint(10, 0));
    QTest::mouseMove(view.separatorLine(), QPoint(10, 40));
    QTest::mouseRelease(view.separatorLine(), Qt::LeftButton, {}, QPoint(10, 40));
    EXPECT_FALSE(view.canResize());
    EXPECT_FALSE(view.isResizing());
    EXPECT_EQ(delegate.ends, 0);
    EXPECT_EQ(delegate.changes, 0);
    EXPECT_EQ(view.bottomView()->height(), 250);
}

class ScrollSplitViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        view.setDelegate(&delegate);
        view.resize(400, 600);
        view.show();
    }

    ScrollSplitView view;
    SplitUpDownRecorder delegate;
};

TEST_F(ScrollSplitViewTest, LaysOutAtOneDecimal)
{
    view.setSeparatorFrame(QRectF(0, 250.37, 400, 1));
    view.resize(420, 600);
    EXPECT_DOUBLE_EQ(view.separatorFrame().y(), 250.3);
    EXPECT_EQ(view.separatorFrame().height(), 1);
    EXPECT_DOUBLE_EQ(view.trackingRect().y(), 248.3);
    EXPECT_DOUBLE_EQ(view.trackingRect().height(), 3);
}

TEST_F(ScrollSplitViewTest, CursorOverTheLineAndBackOnLeaving)
{
    EXPECT_TRUE(view.canResize()) << "starts able to resize";
    sendSplitEnter(view.topView(), QPoint(10, 100));
    EXPECT_NE(view.cursor().shape(), Qt::SizeVerCursor);

    // Down across the line: the resize cursor, kept over the strip below it.
    QTest::mouseMove(view.separatorLine(), QPoint(10, 0));
    EXPECT_EQ(view.cursor().shape(), Qt::SizeVerCursor);
    QTest::mouseMove(view.bottomView(), QPoint(10, 1));
    EXPECT_EQ(view.cursor().shape(), Qt::SizeVerCursor);
    QTest::mouseMove(view.bottomView(), QPoint(10, 20));
    EXPECT_EQ(view.cursor().shape(), Qt::ArrowCursor);

    // Up from below through the strip: the entry is below the line, so no cursor.
    QTest::mouseMove(view.bottomView(), QPoint(10, 1));
    EXPECT_EQ(view.cursor().shape(), Qt::ArrowCursor);
}

TEST_F(ScrollSplitViewTest, PressAndReleaseWithoutChangeReportsNothing)
{
    QTest::mouseMove(view.separatorLine(), QPoint(10, 0));
    QTest::mousePress(view.separatorLine(), Qt::LeftButton, {}, QPoint(10, 0));
    EXPECT_TRUE(view.isResizing());
    EXPECT_EQ(view.preBottemHeight(), 250);
    QTest::mouseMove(view.separatorLine(), QPoint(10, 30));
    EXPECT_EQ(view.bottomView()->height(), 250) << "dragging moves nothing";
    QTest::mouseRelease(view.separatorLine(), Qt::LeftButton, {}, QPoint(10, 30));
    EXPECT_TRUE(delegate.reports.isEmpty());
    EXPECT_FALSE(view.isResizing());
    EXPECT_FALSE(view.canResize());
    EXPECT_EQ(view.cursor().shape(), Qt::ArrowCursor);
}

TEST_F(ScrollSplitViewTest, ReportsLowerOrHigherBottomAfterThePress)
{
    const struct
    {
        const char *name;
        double newBottom;
        const char *report;
    } cases[] = {{"lower", 200, "down"}, {"higher", 300, "up"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        delegate.reports.clear();
        // Re-arm: entering across the line again.
        QTest::mouseMove(view.topView(), QPoint(10, 5));
        QTest::mouseMove(view.separatorLine(), QPoint(10, 0));
        QTest::mousePress(view.separatorLine(), Qt::LeftButton, {}, QPoint(10, 0));
        // The owner moves the line while the button is down.
        view.setSeparatorFrame(QRectF(0, c.newBottom, view.width(), 1));
        view.resize(view.width() + 1, 600);
        QTest::mouseRelease(view.separatorLine(), Qt::LeftButton, {}, QPoint(10, 0));
        EXPECT_EQ(delegate.reports, QStringList{QString::fromLatin1(c.report)});
    }
}
