/*
 * Checks a scroll view from the outside: which moves reach its delegate, how offsets are clamped,
 * and how its bars, corner and document behave. Moves come from wheel events, from the scroll bars
 * or from setContentOffset, and the delegate's reports are recorded as a list of words. The end of
 * a scroll and the late change to overlay bars depend on the fixture's scheduler, so tests advance
 * it by hand. Layout follows the real event loop, which is why events are processed before
 * positions or visibility are read.
 */
#include "tests/common/settings/QZSetterTestFixture.h"
#include "tests/support/QZBarSlot.h"

#include "common/QZThemeKeys.h"
#include "uikit/views/QZBaseView.h"
#include "uikit/views/QZScrollView.h"
#include "uikit/views/QZScrollViewDelegate.h"
#include "uikit/views/QZScroller.h"
#include "uikit/views/QZSubScrollView.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QSpontaneKeyEvent>
#include <QWheelEvent>

#include <functional>
#include <memory>

namespace {

struct ScrollRecorder : QZScrollViewDelegate
{
    QStringList calls;
    // Taken inside the callback, because by the time the test can look the scroll may have moved
    // on to another state.
    bool scrollingAtDidScroll = false;

    void scrollViewDidScroll(QZScrollView *scrollView) override
    {
        calls << QStringLiteral("scroll");
        scrollingAtDidScroll = scrollView->isScrolling();
    }
    void scrollViewBeginScroll(QZScrollView *) override { calls << QStringLiteral("begin"); }
    void scrollViewScrollDidEnd(QZScrollView *) override { calls << QStringLiteral("end"); }
    void scrollViewDidScrollToTriggerReload(QZScrollView *) override { calls << QStringLiteral("reload"); }

    int count(const QString &call) const { return int(calls.count(call)); }
};

class QZScrollViewTest : public QZSetterFixture
{
protected:
    // A view of the size showing a plain document of the size, with themed
    // scrollers, shown so the bars are laid out.
    std::unique_ptr<QZScrollView> makeView(QSize view, QSize document,
                                           QZScrollerStyle style = QZScrollerStyle::Legacy)
    {
        auto scrollView = std::make_unique<QZScrollView>();
        scrollView->setHorizontalScrollBar(new QZScroller(Qt::Horizontal));
        scrollView->setVerticalScrollBar(new QZScroller(Qt::Vertical));
        scrollView->setScrollerStyle(style);
        auto *doc = new QZBaseView;
        // The document gets its size before it is handed over, as the ranges of the bars follow
        // from it.
        doc->resize(document);
        scrollView->setDocumentView(doc);
        scrollView->resize(view);
        scrollView->show();
        // Lets the bars and the viewport settle. The delegate is set only after that, so whatever
        // moves during layout is not recorded and each test starts with an empty list.
        QApplication::processEvents();
        scrollView->setDelegate(&recorder);
        return scrollView;
    }

    // A wheel step from the system over the middle of the area, delivered to
    // the deepest widget there and passed up while nobody takes it.
    static void wheel(QWidget *area, int deltaY)
    {
        const QPoint middle(area->width() / 2, area->height() / 2);
        // childAt gives null when nothing lies at the point; the area itself then takes the event.
        QWidget *under = area->childAt(middle);
        QWidget *target = under ? under : area;
        const QPointF at = target->mapFrom(area, QPointF(middle));
        // 120 is one notch of a common mouse wheel in Qt's units. A negative value scrolls towards
        // the end of the document.
        QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, deltaY), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&event);
        // notify keeps the event spontaneous; sendEvent would clear it.
        QCoreApplication::instance()->notify(target, &event);
    }

    ScrollRecorder recorder;
};

TEST_F(QZScrollViewTest, AWheelFlickBeginsOnceScrollsSeveralTimesAndEndsHalfASecondLater)
{
    // 3000 in 300 leaves 2700 to scroll, so none of the five steps hits the end and each one gives
    // a scroll report.
    auto view = makeView(QSize(200, 300), QSize(150, 3000));
    for (int i = 0; i < 5; ++i) {
        wheel(view->viewport(), -120);
        m_scheduler.advance(20);
    }
    EXPECT_GT(view->contentOffset().y(), 0);
    EXPECT_EQ(recorder.count(QStringLiteral("begin")), 1);
    EXPECT_EQ(recorder.count(QStringLiteral("scroll")), 5);
    ASSERT_FALSE(recorder.calls.isEmpty());
    EXPECT_EQ(recorder.calls.first(), QStringLiteral("begin"));
    EXPECT_TRUE(recorder.scrollingAtDidScroll);
    EXPECT_TRUE(view->isScrolling());

    // The clock went on 20 ms after the last wheel step, so this makes 499 and the next
    // millisecond completes the 500.
    m_scheduler.advance(479);
    EXPECT_EQ(recorder.count(QStringLiteral("end")), 0);
    m_scheduler.advance(1);
    EXPECT_EQ(recorder.count(QStringLiteral("end")), 1);
    EXPECT_FALSE(view->isScrolling());
}

// A document that scrolls only sideways (a K-line chart's) takes the
// vertical wheel sideways; one that scrolls down keeps it down.
TEST_F(QZScrollViewTest, AVerticalWheelScrollsADocumentThatOnlyScrollsSideways)
{
    auto wide = makeView(QSize(200, 300), QSize(3000, 150));
    // 150 in 300 leaves no vertical range, and this is what turns the vertical wheel sideways in
    // the steps below.
    ASSERT_EQ(wide->verticalScrollBar()->maximum(), 0);
    wheel(wide->viewport(), -120);
    EXPECT_GT(wide->contentOffset().x(), 0);
    EXPECT_EQ(wide->contentOffset().y(), 0);
    const double right = wide->contentOffset().x();
    // The opposite direction must go back towards the left edge.
    wheel(wide->viewport(), 120);
    EXPECT_LT(wide->contentOffset().x(), right);

    auto both = makeView(QSize(200, 300), QSize(3000, 3000));
    wheel(both->viewport(), -120);
    EXPECT_EQ(both->contentOffset().x(), 0);
    EXPECT_GT(both->contentOffset().y(), 0);
}

TEST_F(QZScrollViewTest, CodeMovesAreTrackedLikeTheUsers)
{
    auto view = makeView(QSize(200, 300), QSize(150, 1000));
    view->verticalScrollBar()->setValue(100);
    view->setContentOffset(QPointF(0, 200));
    // The clock does not move between the two changes, so they belong to one scroll with a single
    // begin.
    EXPECT_EQ(recorder.calls, (QStringList{QStringLiteral("begin"), QStringLiteral("scroll"),
                                           QStringLiteral("scroll")}));
    m_scheduler.advance(500);
    EXPECT_EQ(recorder.calls.last(), QStringLiteral("end"));
}

TEST_F(QZScrollViewTest, ALongDocumentAsksForMorePastThreeHundred)
{
    // 1000 in a viewport of 300 asks for more once the top is past 300, so 300 itself stays quiet
    // and 301 asks.
    auto view = makeView(QSize(200, 300), QSize(150, 1000), QZScrollerStyle::Overlay);
    view->setContentOffset(QPointF(0, 300));
    EXPECT_EQ(recorder.count(QStringLiteral("reload")), 0);
    view->setContentOffset(QPointF(0, 301));
    EXPECT_EQ(recorder.count(QStringLiteral("reload")), 1);
    // Going back up never asks.
    view->setContentOffset(QPointF(0, 320));
    view->setContentOffset(QPointF(0, 310));
    // Of the last two moves only the one down to 320 asks, which takes the count from 1 to 2.
    EXPECT_EQ(recorder.count(QStringLiteral("reload")), 2);
}

TEST_F(QZScrollViewTest, SettingTheOffsetPastTheEndShowsTheLastScreenful)
{
    auto view = makeView(QSize(200, 300), QSize(600, 1000), QZScrollerStyle::Overlay);
    const QSize visible = view->viewport()->size();
    // The figures below need the whole 200 x 300 as viewport; bars that take room would shift the
    // limits.
    ASSERT_EQ(visible, QSize(200, 300));

    // The furthest origin is 600 - 200 = 400 across and 1000 - 300 = 700 down, and each axis is
    // limited by itself. Asking for (900, 100) therefore gives (400, 100).
    const struct
    {
        QPointF asked;
        QPointF answered;
        QPointF shown;
    } cases[] = {
        {QPointF(0, 5000), QPointF(0, 700), QPointF(0, 700)},
        {QPointF(900, 100), QPointF(400, 100), QPointF(400, 100)},
        {QPointF(0, 700), QPointF(0, 700), QPointF(0, 700)},
        {QPointF(50, 699), QPointF(50, 699), QPointF(50, 699)},
        // Before the start: the asked origin is answered, the start is shown.
        {QPointF(0, -10), QPointF(0, -10), QPointF(0, 0)},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(view->setContentOffset(c.asked), c.answered) << c.asked.x() << "," << c.asked.y();
        EXPECT_EQ(view->contentOffset(), c.shown) << c.asked.x() << "," << c.asked.y();
    }
}

TEST_F(QZScrollViewTest, AShortDocumentClampsToItsStart)
{
    auto view = makeView(QSize(200, 300), QSize(100, 100), QZScrollerStyle::Overlay);
    // The document is smaller than the view, so the limit would come out at 100 - 200 = -100; the
    // start is used instead of a negative origin.
    EXPECT_EQ(view->setContentOffset(QPointF(30, 40)), QPointF(0, 0));
    EXPECT_EQ(view->contentOffset(), QPointF(0, 0));
}

TEST_F(QZScrollViewTest, ScrollingOffPassesTheWheelToTheEnclosingViewAndReportsNothing)
{
    auto outer = makeView(QSize(300, 300), QSize(280, 2000));
    ScrollRecorder outerRecorder;
    // Replaces the recorder set by makeView, so the reports of the two views stay apart.
    outer->setDelegate(&outerRecorder);

    // Placed inside the outer view's document, which is its parent and deletes it. A wheel event
    // not taken here travels up to the outer view.
    auto *inner = new QZScrollView(outer->documentView());
    inner->setGeometry(10, 10, 200, 200);
    auto *innerDoc = new QZBaseView;
    // Larger than the inner view in both directions, so both bars are there to be hidden.
    innerDoc->resize(400, 1000);
    inner->setDocumentView(innerDoc);
    inner->show();
    ScrollRecorder innerRecorder;
    inner->setDelegate(&innerRecorder);
    QApplication::processEvents();
    ASSERT_TRUE(inner->verticalScrollBar()->isVisible());

    inner->setScrollEnabled(false);
    QApplication::processEvents();
    EXPECT_FALSE(inner->scrollEnabled());
    EXPECT_FALSE(inner->verticalScrollBar()->isVisible());
    EXPECT_FALSE(inner->horizontalScrollBar()->isVisible());

    wheel(inner->viewport(), -120);
    EXPECT_EQ(inner->contentOffset(), QPointF(0, 0));
    // The step the inner view did not take has moved the outer one.
    EXPECT_GT(outer->contentOffset().y(), 0);
    EXPECT_EQ(outerRecorder.count(QStringLiteral("begin")), 1);

    // Code still moves it, silently.
    inner->setContentOffset(QPointF(0, 100));
    // Waits well past the half second, so an end report that comes late would be caught as well.
    m_scheduler.advance(1000);
    EXPECT_TRUE(innerRecorder.calls.isEmpty());
    EXPECT_FALSE(inner->isScrolling());

    // Back on: the bars return and the wheel is its own again.
    inner->setScrollEnabled(true);
    QApplication::processEvents();
    EXPECT_TRUE(inner->verticalScrollBar()->isVisible());
    const QPointF outerBefore = outer->contentOffset();
    wheel(inner->viewport(), -120);
    // The wheel goes on from the 100 set by code while scrolling was off, so that silent move did
    // take effect.
    EXPECT_GT(inner->contentOffset().y(), 100);
    EXPECT_EQ(outer->contentOffset(), outerBefore);
    // The earlier steps left the list empty, so this is the first scroll the inner view has
    // reported.
    EXPECT_EQ(innerRecorder.count(QStringLiteral("begin")), 1);
}

TEST_F(QZScrollViewTest, LegacyScrollersShowTheCornerSquareInTheSlotColour)
{
    auto view = makeView(QSize(200, 300), QSize(600, 1000));
    const QScrollBar *h = view->horizontalScrollBar();
    const QScrollBar *v = view->verticalScrollBar();
    ASSERT_TRUE(h->isVisible());
    ASSERT_TRUE(v->isVisible());

    QWidget *corner = view->cornerWidget();
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner, view->cornerView());
    EXPECT_TRUE(corner->isVisible());
    // Qt keeps each bar in a container widget of its own, so the positions are mapped to the view
    // to be comparable.
    const QRect hRect(h->mapTo(view.get(), QPoint()), h->size());
    const QRect vRect(v->mapTo(view.get(), QPoint()), v->size());
    // QRect::right() is the last column inside the bar, so the corner begins at + 1. It is as wide
    // as the vertical bar and as high as the horizontal one.
    EXPECT_EQ(QRect(corner->mapTo(view.get(), QPoint()), corner->size()),
              QRect(hRect.right() + 1, hRect.top(), vRect.width(), hRect.height()));
    EXPECT_EQ(view->cornerView()->backgroundColor(), skin()->colorForName(qz::kTheme_src_over));
    // Legacy bars take room beside the content.
    EXPECT_EQ(view->viewport()->size(), QSize(200 - vRect.width(), 300 - hRect.height()));

    // A colour set by hand takes the place of the theme's and reaches the corner that is already
    // showing.
    view->setScrollerSlotBgColor(QColor(1, 2, 3));
    EXPECT_EQ(view->cornerView()->backgroundColor(), QColor(1, 2, 3));
}

// A view whose owner installs no scrollers of its own, and a plain scroll
// area given the kit's: their bars are the kit's, in the skin's slot colour,
// not the platform's light ones, and as thick as the platform's.
TEST_F(QZScrollViewTest, ItsOwnScrollersAndThoseItGivesAPlainAreaWearTheSkin)
{
    const struct
    {
        const char *name;
        // Both makers return the common base class, so the same checks run on the kit's view and
        // on a plain Qt area.
        std::function<std::unique_ptr<QScrollArea>()> make;
    } areas[] = {
        {"scroll view", [] { return std::make_unique<QZScrollView>(); }},
        {"plain area",
         [] {
             auto area = std::make_unique<QScrollArea>();
             QZScroller::install(area.get());
             return area;
         }},
    };
    for (const auto &a : areas) {
        for (const qint64 skinID : {0, 1}) {
            SCOPED_TRACE(std::string(a.name) + " in skin " + std::to_string(skinID));
            // The skin is applied before the area is made, so the bars are built under it.
            applySkin(skinID);
            const std::unique_ptr<QScrollArea> view = a.make();
            auto *doc = new QZBaseView;
            doc->resize(600, 1000);
            view->setWidget(doc);
            view->resize(200, 300);
            view->show();
            QApplication::processEvents();
            for (QScrollBar *bar : {view->horizontalScrollBar(), view->verticalScrollBar()}) {
                // Gives null for a bar that is not one of the kit's, which the assertion below
                // reports.
                auto *scroller = qobject_cast<QZScroller *>(bar);
                ASSERT_NE(scroller, nullptr) << bar->orientation();
                ASSERT_TRUE(bar->isVisible());
                // Compared through rgb(), which leaves out alpha and the way a QColor stores its
                // value.
                EXPECT_EQ(qzBarSlotColour(bar).rgb(), scroller->effectiveSlotColor().rgb())
                    << bar->orientation();
            }
            // A new Qt bar that is never shown serves as the measure of the platform's thickness.
            EXPECT_EQ(view->horizontalScrollBar()->height(),
                      QScrollBar(Qt::Horizontal).sizeHint().height());
        }
    }
    // The loop ends in skin 1, so skin 0 is put back.
    applySkin(0);
}

TEST_F(QZScrollViewTest, OverlayScrollersLieOverTheContentWithoutACorner)
{
    auto view = makeView(QSize(200, 300), QSize(600, 1000));
    ASSERT_NE(view->cornerWidget(), nullptr);
    view->setScrollerStyle(QZScrollerStyle::Overlay);
    QApplication::processEvents();
    EXPECT_EQ(view->cornerWidget(), nullptr);
    EXPECT_EQ(view->cornerView(), nullptr);
    EXPECT_EQ(view->viewport()->size(), QSize(200, 300));
    const QScrollBar *v = view->verticalScrollBar();
    EXPECT_TRUE(v->isVisible());
    // The bar's right edge meets the view's right edge at 200 while the viewport is also 200 wide,
    // so the bar lies on top of the content.
    EXPECT_EQ(v->mapTo(view.get(), QPoint()).x() + v->width(), 200);

    // And back.
    view->setScrollerStyle(QZScrollerStyle::Legacy);
    QApplication::processEvents();
    ASSERT_NE(view->cornerWidget(), nullptr);
    EXPECT_TRUE(view->cornerWidget()->isVisible());
    EXPECT_LT(view->viewport()->width(), 200);
}

TEST_F(QZScrollViewTest, AlwaysAutoHideKeepsTheOverlayStyle)
{
    auto view = makeView(QSize(200, 300), QSize(600, 1000));
    view->setAlwaysAutoHideScrollBar(true);
    EXPECT_EQ(view->scrollerStyle(), QZScrollerStyle::Overlay);
    // The request for legacy bars is dropped without an error as long as auto-hide is on.
    view->setScrollerStyle(QZScrollerStyle::Legacy);
    EXPECT_EQ(view->scrollerStyle(), QZScrollerStyle::Overlay);
    EXPECT_EQ(view->cornerWidget(), nullptr);
}

TEST_F(QZScrollViewTest, ALoadedViewTurnsToOverlayATenthOfASecondLater)
{
    auto view = makeView(QSize(200, 300), QSize(600, 1000));
    view->awakeFromNib();
    // Nothing changes at 99 ms; the switch comes with the millisecond that completes 100.
    m_scheduler.advance(99);
    EXPECT_EQ(view->scrollerStyle(), QZScrollerStyle::Legacy);
    m_scheduler.advance(1);
    EXPECT_EQ(view->scrollerStyle(), QZScrollerStyle::Overlay);
}

TEST_F(QZScrollViewTest, ASwappedOutDocumentStaysAlive)
{
    auto view = makeView(QSize(200, 300), QSize(150, 1000));
    // A QPointer turns null when its widget is deleted, which makes the loss of the document
    // visible. QScrollArea::setWidget deletes the widget it replaces, so the view has to take the
    // old document out first.
    QPointer<QWidget> first = view->documentView();
    auto *second = new QZBaseView;
    second->resize(150, 400);
    view->setDocumentView(second);
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(view->documentView(), second);
    EXPECT_FALSE(first->isVisible());
    view->setDocumentView(first);
    // The first document comes back as the same object, not as a copy.
    EXPECT_EQ(view->widget(), first.data());
}

TEST_F(QZScrollViewTest, OnlyTheSubScrollViewIsFlipped)
{
    EXPECT_FALSE(QZScrollView().isFlipped());
    EXPECT_TRUE(QZSubScrollView().isFlipped());
}

} // namespace
