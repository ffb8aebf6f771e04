/*
 * Checks how DrawViewBgColor groups changes of its frame into scroll bursts, which mouse events it
 * passes on, and how its background covers the view behind. The delegate writes down each call by
 * a short name, with the virtual time attached where a test needs it. Time stands still until
 * advance() is called, so the end of a burst can be checked to the millisecond without real
 * waiting. A burst begins with a change to an already recorded frame and ends 400 ms after the
 * last change.
 */
#include "platform/QZVirtualTime.h"
#include "uikit/views/DrawViewBgColor.h"
#include "uikit/views/QZDrawViewiewDelegate.h"

#include <QContextMenuEvent>
#include <QImage>
#include <QPixmap>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class RecordingDrawViewDelegate : public QZDrawViewiewDelegate
{
public:
    // The time source is borrowed and may be null; then calls are noted by name alone.
    explicit RecordingDrawViewDelegate(QZVirtualTimeScope *time = nullptr)
        : m_time(time)
    {
    }
    void DrawViewClick(DrawViewBgColor *, QMouseEvent *) override { note("click"); }
    void DrawViewDidScroll(DrawViewBgColor *) override { note("did"); }
    void DrawViewBeginScroll(DrawViewBgColor *) override { note("begin"); }
    void DrawViewScrollDidEnd(DrawViewBgColor *) override { note("end"); }
    void drawViewActionRightMouseUp(DrawViewBgColor *, QMouseEvent *) override { note("rightUp"); }

    // 100 ms after the start, "begin" is stored as "begin@100". Subtracting the clock's start
    // value keeps the expected strings small.
    void note(const std::string &what)
    {
        // With virtual time, each call carries its time since the start.
        calls.push_back(m_time ? what + "@" + std::to_string(m_time->now() - QZVirtualClock::kDefaultStartMSecs)
                               : what);
    }

    std::vector<std::string> calls;

private:
    QZVirtualTimeScope *m_time;
};

} // namespace

// Counts the context menus that reach it.
class ContextMenuHost : public QWidget
{
public:
    int menus = 0;

protected:
    // An ignored context menu event travels from a child to its parent, so a count of zero proves
    // that the child kept it.
    void contextMenuEvent(QContextMenuEvent *event) override
    {
        ++menus;
        event->accept();
    }
};

class DrawViewBgColorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_host.resize(300, 200);
        m_host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_host));
    }

    // Declared before the host, so virtual time is in place before any widget exists and lasts
    // until the host is destroyed.
    QZVirtualTimeScope m_time;
    ContextMenuHost m_host;
};

TEST_F(DrawViewBgColorTest, BurstsOfFrameChangesBeginScrollAndEnd)
{
    DrawViewBgColor view(QColor(Qt::red), &m_host);
    RecordingDrawViewDelegate delegate(&m_time);
    view.setDelegate(&delegate);
    view.show();
    EXPECT_TRUE(view.reportsFrameChanges());

    // The first change is only recorded.
    view.setGeometry(0, 0, 50, 50);
    EXPECT_TRUE(delegate.calls.empty());
    // No end timer is armed either, since no burst has begun.
    EXPECT_EQ(m_time.scheduler().pendingTimerCount(), 0);

    m_time.advance(100);
    view.resize(60, 50);
    m_time.advance(100);
    // A move and a resize of one change count once.
    view.setGeometry(5, 5, 70, 50);
    m_time.advance(100);
    view.move(10, 10);
    EXPECT_TRUE(view.isInBurst());
    // Each change restarts the 400 ms wait. The last one came at 300, so the end is due at 700,
    // and at 699 it must still be missing.
    m_time.advance(399);
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"begin@100", "did@200", "did@300"}));
    m_time.advance(1);
    EXPECT_EQ(delegate.calls.back(), "end@700");
    EXPECT_FALSE(view.isInBurst());

    // The next change starts a new burst.
    view.resize(90, 50);
    // The old frame is already known, so unlike the very first change this one begins a burst at
    // once.
    EXPECT_EQ(delegate.calls.back(), "begin@700");
    m_time.advance(400);
    EXPECT_EQ(delegate.calls.back(), "end@1100");
}

TEST_F(DrawViewBgColorTest, AViewMadeWithAFrameNeverReportsFrameChanges)
{
    DrawViewBgColor view(QRect(10, 10, 40, 40), QColor(Qt::red), &m_host);
    RecordingDrawViewDelegate delegate(&m_time);
    view.setDelegate(&delegate);
    view.show();
    EXPECT_EQ(view.geometry(), QRect(10, 10, 40, 40));
    // Widths 50, 51 and 52 are three real changes; a view made without a frame would report begin,
    // did and end for them.
    for (int i = 0; i < 3; ++i) {
        view.resize(50 + i, 40);
        m_time.advance(100);
    }
    m_time.advance(1000);
    EXPECT_FALSE(view.reportsFrameChanges());
    EXPECT_TRUE(delegate.calls.empty());
    EXPECT_EQ(m_time.scheduler().pendingTimerCount(), 0);
}

TEST_F(DrawViewBgColorTest, ADeletedViewEndsNoBurst)
{
    RecordingDrawViewDelegate delegate(&m_time);
    auto *view = new DrawViewBgColor(QColor(Qt::red), &m_host);
    view->setDelegate(&delegate);
    view->show();
    view->resize(10, 10);
    // The first resize is only recorded and this one begins the burst, so the view is deleted
    // while its end is pending.
    view->resize(20, 10);
    ASSERT_EQ(delegate.calls.size(), 1u);
    delete view;
    // Well past the 400 ms after which "end" would have come.
    m_time.advance(1000);
    EXPECT_EQ(delegate.calls.size(), 1u);
}

TEST_F(DrawViewBgColorTest, LeftPressesAndRightReleasesReachTheDelegateAndNoMenuOpens)
{
    DrawViewBgColor view(QRect(0, 0, 100, 100), QColor(Qt::red), &m_host);
    view.show();
    // No time source here, so the names come without a time.
    RecordingDrawViewDelegate delegate;
    view.setDelegate(&delegate);

    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(20, 20));
    // The press alone makes the click; the left release adds nothing. The right button works the
    // other way round and reports on release.
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"click"}));

    QTest::mousePress(&view, Qt::RightButton, {}, QPoint(20, 20));
    EXPECT_EQ(delegate.calls.size(), 1u);
    QTest::mouseRelease(&view, Qt::RightButton, {}, QPoint(20, 20));
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"click", "rightUp"}));

    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(20, 20), view.mapToGlobal(QPoint(20, 20)));
    // Sent by hand, because simulated mouse presses do not produce a context menu event.
    QApplication::sendEvent(&view, &menu);
    EXPECT_EQ(m_host.menus, 0);
}

TEST_F(DrawViewBgColorTest, AClearColourLetsTheViewBehindShowThrough)
{
    QWidget back;
    back.resize(40, 40);
    back.setAutoFillBackground(true);
    QPalette palette = back.palette();
    palette.setColor(QPalette::Window, Qt::blue);
    back.setPalette(palette);
    DrawViewBgColor view(QRect(0, 0, 40, 40), QColor(Qt::transparent), &back);

    // grab() paints the widget with its children, so neither has to be shown. The transparent view
    // leaves the parent's blue in place until an opaque colour is set.
    EXPECT_EQ(back.grab().toImage().pixelColor(20, 20), QColor(Qt::blue));
    view.setBgColor(QColor(Qt::green));
    EXPECT_EQ(back.grab().toImage().pixelColor(20, 20), QColor(Qt::green));
    view.setText(QStringLiteral("卡片"));
    EXPECT_EQ(view.text(), QStringLiteral("卡片"));
}
