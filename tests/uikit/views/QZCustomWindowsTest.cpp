/*
 * Checks the header zoom rule as a plain function, the simple window that zooms on a header double
 * click, and the borderless popup with its round frame view. The rule is tested with bare numbers;
 * the window tests send mouse events to the header, move a virtual clock past the zoom delay and
 * read the window's geometry. For the popup, events or direct calls go into the frame view, and
 * FrameReportRecorder turns the delegate calls into strings. The rule's points and the delegate's
 * reported positions count y from the bottom, while Qt's events count it from the top.
 */
#include "tests/support/QZQtPrinters.h"

#include "common/QZRoundedRectangle.h"
#include "platform/QZVirtualTime.h"
#include "uikit/views/QMSimpleHeaderView.h"
#include "uikit/views/QMSimpleWindow.h"
#include "uikit/views/QZBorderlessWindow.h"
#include "uikit/views/QZHeaderZoomRule.h"
#include "uikit/views/RoundWindowFrameView.h"
#include "uikit/views/TableDetectionDelegate.h"

#include <QApplication>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

using ZoomAction = qz::QZHeaderZoomRule::Action;

// googletest finds PrintTo through the namespace of its argument, so the overload has to sit where
// QRect is declared. The macros open Qt's namespace if Qt was built with one and are empty
// otherwise.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QRect &r, std::ostream *os)
{
    *os << '(' << r.x() << ", " << r.y() << ", " << r.width() << " x " << r.height() << ')';
}
QT_END_NAMESPACE

class FrameReportRecorder : public TableDetectionDelegate
{
public:
    // Each entry holds the kind of call and, for pointer reports, the coordinates as the delegate
    // received them, so one list comparison covers kind, place and order.
    void mouseMovedIntoLocation(const QPointF &p) override { log.append(QStringLiteral("into %1,%2").arg(p.x()).arg(p.y())); }
    void mouseMovedOutOfViewToLoc(const QPointF &p) override { log.append(QStringLiteral("out %1,%2").arg(p.x()).arg(p.y())); }
    void mouseDownAtLocation(const QPointF &p) override { log.append(QStringLiteral("down %1,%2").arg(p.x()).arg(p.y())); }
    void escapeKeyPressed() override { log.append(QStringLiteral("esc")); }
    void roundWindowViewMouseEntered(RoundWindowFrameView *, QEvent *) override { log.append(QStringLiteral("entered")); }
    void roundWindowViewMouseExited(RoundWindowFrameView *, QEvent *) override { log.append(QStringLiteral("exited")); }
    QStringList log;
};

namespace {

// A double click that zooms: halfway up the header, with no limit on the window's size and no
// remembered frame in preWinFrame. The cases start from this and change a value or two.
qz::QZHeaderZoomRule::Input zoomInput()
{
    qz::QZHeaderZoomRule::Input in;
    in.point = QPointF(100, 11);
    in.headerSize = QSizeF(400, 22);
    in.clickCount = 2;
    in.windowSize = QSizeF(400, 300);
    in.windowMaximumSize = QSizeF(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    in.target = QRectF(1, 1, 798, 598);
    return in;
}

// Worked out from the screen the test runs on, because the target depends on its available area
// and a fixed rectangle would fit one screen size alone.
QRect zoomTargetOfScreen()
{
    return qz::QZHeaderZoomRule::zoomTarget(QGuiApplication::primaryScreen()->availableGeometry()).toRect();
}

} // namespace

// In a header 22 high, y 20 lies 2 points below the top and is refused, while y 0 at the bottom
// edge is accepted. The zoom target is the screen area less 1 point on each side, so 800 by 600
// gives 798 by 598. A window maximum equal to the target still allows the zoom; one point less in
// either direction refuses it.
TEST(QZHeaderZoomRuleTest, DecidesByPlaceCountAndSizes)
{
    using Input = qz::QZHeaderZoomRule::Input;
    const struct
    {
        const char *name;
        std::function<void(Input &)> change;
        ZoomAction expected;
    } cases[] = {
        {"plain double click", [](Input &) {}, ZoomAction::Zoom},
        {"2 pt from the left", [](Input &in) { in.point.setX(2); }, ZoomAction::None},
        {"3 pt from the left", [](Input &in) { in.point.setX(3); }, ZoomAction::Zoom},
        {"2 pt from the right", [](Input &in) { in.point.setX(398); }, ZoomAction::None},
        {"2 pt from the top", [](Input &in) { in.point.setY(20); }, ZoomAction::None},
        {"at the bottom edge", [](Input &in) { in.point.setY(0); }, ZoomAction::Zoom},
        {"single click", [](Input &in) { in.clickCount = 1; }, ZoomAction::None},
        {"triple click", [](Input &in) { in.clickCount = 3; }, ZoomAction::None},
        {"full screen", [](Input &in) { in.fullScreen = true; }, ZoomAction::None},
        {"maximum narrower than the target", [](Input &in) { in.windowMaximumSize = QSizeF(797, 5000); },
         ZoomAction::None},
        {"maximum lower than the target", [](Input &in) { in.windowMaximumSize = QSizeF(5000, 597); },
         ZoomAction::None},
        {"maximum exactly the target", [](Input &in) { in.windowMaximumSize = QSizeF(798, 598); },
         ZoomAction::Zoom},
        {"never zoomed, already the zoom size", [](Input &in) { in.windowSize = QSizeF(798, 598); },
         ZoomAction::None},
        {"zoomed before, at the zoom size",
         [](Input &in) {
             // At the target size the remembered frame decides: with one the answer is Restore,
             // without one there is nothing to go back to and the answer is None.
             in.windowSize = QSizeF(798, 598);
             in.preWinFrame = QRectF(50, 60, 400, 300);
         },
         ZoomAction::Restore},
        {"zoomed before, resized by hand",
         [](Input &in) {
             // The height equals the target's 598 but the width is 500 instead of 798. Both have
             // to match to count as zoomed, so this zooms again.
             in.windowSize = QSizeF(500, 598);
             in.preWinFrame = QRectF(50, 60, 400, 300);
         },
         ZoomAction::Zoom},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so one case's changes do not reach the next.
        Input in = zoomInput();
        c.change(in);
        EXPECT_EQ(qz::QZHeaderZoomRule::decide(in), c.expected);
    }
    EXPECT_EQ(qz::QZHeaderZoomRule::zoomTarget(QRectF(0, 0, 800, 600)), QRectF(1, 1, 798, 598));
}

class QMSimpleWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.setTitle(QStringLiteral("行情"));
        window.setGeometry(60, 70, 400, 300);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Read back after showing, since the window system may place the window elsewhere than
        // asked. Later comparisons use this frame and not the requested numbers.
        start = window.geometry();
    }

    QMSimpleHeaderView *header() { return window.headerView(); }

    // What the platform sends: each press and release, and a double click
    // of the same moment after the second press.
    void sendHeaderMouse(QEvent::Type type, QPoint at)
    {
        // A mouse event's buttons are those held after the event, so a release of the one pressed
        // button reports none.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, header()->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        event.setTimestamp(++timestamp);
        QApplication::sendEvent(header(), &event);
    }

    void clickHeader(QPoint at, bool secondOfPair)
    {
        sendHeaderMouse(QEvent::MouseButtonPress, at);
        if (secondOfPair) {
            // Takes one step back so that the double click gets the same stamp as the press before
            // it. Starting from 1000, a double click sends press 1001, release 1002, press 1003,
            // double click 1003 and release 1004.
            --timestamp;
            sendHeaderMouse(QEvent::MouseButtonDblClick, at);
        }
        sendHeaderMouse(QEvent::MouseButtonRelease, at);
    }

    void doubleClickHeader(QPoint at = QPoint(100, 11))
    {
        clickHeader(at, false);
        clickHeader(at, true);
    }

    quint64 timestamp = 1000;

    // Declared before the window, so the virtual clock is in place when the window is built and is
    // still there when the window is destroyed.
    QZVirtualTimeScope time;
    QMSimpleWindow window;
    QRect start;
};

TEST_F(QMSimpleWindowTest, HeaderIsTheTopStripUnderEverything)
{
    auto *child = new QWidget(&window);
    child->show();
    EXPECT_EQ(header()->geometry(), QRect(0, 0, 400, 22));
    window.resize(520, 300);
    EXPECT_EQ(header()->geometry(), QRect(0, 0, 520, 22));
    // Qt lists sibling widgets from the lowest up. Index 0 means that content added to the window
    // lies over the header and is not hidden by it.
    EXPECT_EQ(window.children().indexOf(header()), 0) << "lowest in the stacking order";
}

TEST_F(QMSimpleWindowTest, ZoomsAfterTheDelayAndRestoresOnTheNextDoubleClick)
{
    doubleClickHeader();
    // The zoom falls due at exactly 120 on the virtual clock: nothing has moved at 119, and one
    // more step carries it out.
    time.advance(119);
    EXPECT_EQ(window.geometry(), start);
    time.advance(1);
    EXPECT_EQ(window.geometry(), zoomTargetOfScreen());
    EXPECT_EQ(header()->preWinFrame(), start);

    time.advance(1000);
    // The window now has the zoom size and a remembered frame, so the same gesture restores
    // instead of zooming, after the same delay.
    doubleClickHeader();
    time.advance(120);
    EXPECT_EQ(window.geometry(), start);
    EXPECT_EQ(header()->preWinFrame(), start) << "kept after restoring";
}

TEST_F(QMSimpleWindowTest, PendingZoomIsDroppedWithTheHeader)
{
    doubleClickHeader();
    // The zoom is still waiting when the header goes. Its timer has to go too, or it would later
    // run for a destroyed header.
    delete window.headerView();
    time.advance(1000);
    EXPECT_EQ(window.geometry(), start);
}

TEST_F(QMSimpleWindowTest, PressesPastTwoStartNoFurtherZoom)
{
    // A triple click: the third press asks for nothing more.
    doubleClickHeader();
    clickHeader(QPoint(100, 11), false);
    // The one pending timer is the zoom asked for by the first two presses.
    EXPECT_EQ(time.scheduler().pendingTimerCount(), 1);
    // Qt names the fourth press a double click again; it is still no pair.
    clickHeader(QPoint(100, 11), true);
    EXPECT_EQ(time.scheduler().pendingTimerCount(), 1);
    time.advance(120);
    EXPECT_EQ(window.geometry(), zoomTargetOfScreen());
    // A second queued zoom would have found the window at the zoom size and restored it. The
    // unchanged frame after a long wait shows that there was just one.
    time.advance(1000);
    EXPECT_EQ(window.geometry(), zoomTargetOfScreen());
}

TEST_F(QMSimpleWindowTest, RefusedZooms)
{
    const struct
    {
        const char *name;
        std::function<void(QMSimpleWindow &)> prepare;
        QPoint at;
    } cases[] = {
        {"2 pt from the left edge", [](QMSimpleWindow &) {}, QPoint(2, 11)},
        {"2 pt from the top edge", [](QMSimpleWindow &) {}, QPoint(100, 2)},
        {"maximum size below the target", [](QMSimpleWindow &w) { w.setMaximumSize(700, 2000); },
         QPoint(100, 11)},
        {"full screen", [](QMSimpleWindow &w) { w.headerView()->setIsFullScreen(true); }, QPoint(100, 11)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare(window);
        doubleClickHeader(c.at);
        time.advance(1000);
        EXPECT_EQ(window.geometry(), start);
        // A refused zoom must leave no remembered frame, since that frame is what makes a later
        // double click at the zoom size restore the window.
        EXPECT_TRUE(header()->preWinFrame().isNull());
        // The cases share one window, so both limits are lifted again. Otherwise a later case
        // could be refused for an earlier case's reason and still pass.
        window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        header()->setIsFullScreen(false);
    }
}

TEST_F(QMSimpleWindowTest, FirstDoubleClickAtTheZoomSizeDoesNothing)
{
    // The window reaches the zoom size without a zoom, so no earlier frame was remembered and the
    // double click has nothing to restore.
    window.setGeometry(zoomTargetOfScreen());
    const QRect before = window.geometry();
    doubleClickHeader();
    time.advance(1000);
    EXPECT_EQ(window.geometry(), before);
    EXPECT_TRUE(header()->preWinFrame().isNull());
}

TEST_F(QMSimpleWindowTest, FullScreenFollowsTheWindowState)
{
    // Here the flag has to follow a real change of the window's state, with no call to
    // setIsFullScreen.
    window.showFullScreen();
    EXPECT_TRUE(header()->isFullScreen());
    window.showNormal();
    EXPECT_FALSE(header()->isFullScreen());
}

TEST_F(QMSimpleWindowTest, TitleColourAndRoundedTopCorners)
{
    EXPECT_FALSE(header()->drawTitle());
    const QColor grey = header()->effectiveTitleColor();
    EXPECT_TRUE(grey == QColor(50, 50, 50) || grey == QColor(80, 80, 80));
    window.setTitleColor(QColor(200, 0, 0));
    EXPECT_TRUE(header()->drawTitle());
    EXPECT_EQ(header()->effectiveTitleColor(), QColor(200, 0, 0));

    window.setBackgroundColor(QColor(0, 0, 255));
    EXPECT_EQ(header()->backgroundColor(), QColor(0, 0, 255));
    // The image starts transparent and render gets no flags, so pixels the header does not paint
    // itself keep alpha 0. The header is 400 by 22, which makes (399, 21) its bottom right pixel.
    // A limit of 128 leaves room for a corner pixel that smoothing covers in part.
    QImage image(header()->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    header()->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    EXPECT_LT(qAlpha(image.pixel(0, 0)), 128) << "top-left corner rounded";
    EXPECT_LT(qAlpha(image.pixel(399, 0)), 128) << "top-right corner rounded";
    EXPECT_EQ(image.pixel(0, 21), QColor(0, 0, 255).rgba()) << "bottom corners square";
    EXPECT_EQ(image.pixel(399, 21), QColor(0, 0, 255).rgba());
}

class QZBorderlessWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(200, 100);
        window.setContentView(new QWidget);
        window.frameView()->setTableDelegate(&recorder);
    }

    QZBorderlessWindow window;
    FrameReportRecorder recorder;
};

TEST_F(QZBorderlessWindowTest, FramelessTranslucentPopup)
{
    EXPECT_EQ(window.windowType(), Qt::Popup);
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(window.testAttribute(Qt::WA_TranslucentBackground));
}

TEST_F(QZBorderlessWindowTest, SecondContentViewKeepsTheFrameView)
{
    window.show();
    RoundWindowFrameView *frame = window.frameView();
    QWidget *first = window.contentView();
    auto *second = new QWidget;
    window.setContentView(second);
    EXPECT_EQ(window.frameView(), frame);
    EXPECT_EQ(window.contentView(), second);
    EXPECT_EQ(second->parentWidget(), frame);
    // The replaced content view is neither deleted nor detached. It remains a child of the frame
    // view until the frame view goes or the caller removes it.
    EXPECT_EQ(first->parentWidget(), frame);
    // The new view gets the full frame at once, with no resize needed, and follows later resizes
    // as well.
    EXPECT_EQ(second->geometry(), QRect(0, 0, 200, 100));
    window.resize(240, 120);
    EXPECT_EQ(frame->geometry(), QRect(0, 0, 240, 120));
    EXPECT_EQ(second->geometry(), QRect(0, 0, 240, 120));
}

TEST_F(QZBorderlessWindowTest, CornersPerUseAndTheWindowMask)
{
    RoundWindowFrameView *frame = window.frameView();
    using R = QZRoundedRectangle;
    EXPECT_EQ(frame->cornerMask(), R::BottomLeft | R::BottomRight);
    // The two sides differ from the plain value 10 by one bit each: 10 + 4 = 14 for side 1 and 10
    // + 1 = 11 for side 0. A side that is neither, such as 7, leaves 10, and all corners together
    // give 15.
    frame->setIsSubmenuOnSide(1);
    EXPECT_EQ(frame->cornerMask(), 14);
    frame->setIsSubmenuOnSide(0);
    EXPECT_EQ(frame->cornerMask(), 11);
    frame->setIsSubmenuOnSide(7);
    EXPECT_EQ(frame->cornerMask(), 10);
    frame->setAllCornersRounded(true);
    EXPECT_EQ(frame->cornerMask(), 15);
    frame->setAllCornersRounded(false);

    frame->setIsSubmenuOnSide(0); // top-left and both bottom corners
    // The window is 200 by 100, so its last pixel is (199, 99). The mask has to follow the corner
    // setting, or clicks and painting would not match the drawn shape.
    const QRegion mask = window.mask();
    EXPECT_FALSE(mask.contains(QPoint(0, 0)));
    EXPECT_TRUE(mask.contains(QPoint(199, 0))) << "top-right stays square";
    EXPECT_FALSE(mask.contains(QPoint(0, 99)));
    EXPECT_FALSE(mask.contains(QPoint(199, 99)));
    EXPECT_TRUE(mask.contains(QPoint(100, 50)));
}

TEST_F(QZBorderlessWindowTest, MovesReportInsideAndSidewaysOnly)
{
    RoundWindowFrameView *frame = window.frameView();
    // Reported as y 70, because the frame view is 100 high and 100 - 30 = 70. The two points
    // outside just above or below leave no entry, while a point past the left or right side is
    // reported as out.
    frame->pointerMovedInWindow(QPointF(20, 30));
    frame->pointerMovedInWindow(QPointF(50, 130)); // below only
    frame->pointerMovedInWindow(QPointF(50, -10)); // above only
    frame->pointerMovedInWindow(QPointF(-5, 50));
    // A move beside the popup arrives at the window under the grab.
    QMouseEvent beside(QEvent::MouseMove, QPointF(230, 50), QPointF(230, 50), QPointF(230, 50), Qt::NoButton,
                       Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &beside);
    EXPECT_EQ(recorder.log, QStringList({QStringLiteral("into 20,70"), QStringLiteral("out -5,50"),
                                         QStringLiteral("out 230,50")}));
}

TEST_F(QZBorderlessWindowTest, PressesReportOnlyWithPositiveCoordinates)
{
    const struct
    {
        // The test applies after the flip: (10, 100) becomes y 0 and is not reported, just as x 0
        // is not, while (199, 99) becomes y 1 and is.
        QPointF at;
        bool reported;
    } cases[] = {{{10, 10}, true}, {{0, 10}, false}, {{10, 100}, false}, {{199, 99}, true}};
    for (const auto &c : cases) {
        recorder.log.clear();
        QMouseEvent press(QEvent::MouseButtonPress, c.at, c.at, c.at, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        window.frameView()->mouseDownInTableViewWithEvent(&press);
        EXPECT_EQ(recorder.log.size(), c.reported ? 1 : 0) << c.at.x() << "," << c.at.y();
    }
    // The log is cleared before each case, so it holds the last press alone.
    EXPECT_EQ(recorder.log, QStringList{QStringLiteral("down 199,1")});
}

TEST_F(QZBorderlessWindowTest, EscapeReportsOnReleaseAndStillPassesOn)
{
    window.show();
    int releasesAtWindow = 0;
    struct Counter : QObject
    {
        int *count;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::KeyRelease)
                ++*count;
            // Returning false lets the event go on to the window, so counting does not change what
            // is being tested.
            return false;
        }
    } counter;
    counter.count = &releasesAtWindow;
    window.installEventFilter(&counter);

    // By default a QWidget popup closes itself on Esc, so the window staying visible shows that
    // this default is not in effect.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)));
    QApplication::sendEvent(window.frameView(), &press);
    EXPECT_TRUE(window.isVisible()) << "the popup leaves Esc to its menu";
    EXPECT_TRUE(recorder.log.isEmpty());

    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)));
    // Qt hands a key event to the parent widget when the receiver ignores it. The frame view
    // therefore has to report Esc and still leave the event unaccepted, or the window's count
    // would stay at 0.
    QApplication::sendEvent(window.frameView(), &release);
    EXPECT_EQ(recorder.log, QStringList{QStringLiteral("esc")});
    EXPECT_EQ(releasesAtWindow, 1) << "the release went on to the window";

    QKeyEvent other(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(window.frameView(), &other);
    EXPECT_EQ(recorder.log.size(), 1);
    window.removeEventFilter(&counter);
}

TEST_F(QZBorderlessWindowTest, EnterAndExitReachTheDelegate)
{
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(window.frameView(), &enter);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(window.frameView(), &leave);
    EXPECT_EQ(recorder.log, QStringList({QStringLiteral("entered"), QStringLiteral("exited")}));
}
