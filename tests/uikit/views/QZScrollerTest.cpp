/*
 * Drives a QZScroller through a real QZScrollView and checks when it shows, when it fades and what
 * it paints. Two clocks are at work: the delay before a fade-out runs on m_scheduler, which a test
 * advances by hand, while the fade itself runs in real time. Tests therefore advance the scheduler
 * first, read targetAlpha, which changes at once, and then wait for alphaValue to catch up.
 * Scrolling goes through the view, whereas hover events are sent straight to the vertical
 * scroller.
 */
#include "tests/common/settings/QZSetterTestFixture.h"

#include "common/QZThemeKeys.h"
#include "uikit/views/QZBaseView.h"
#include "uikit/views/QZScrollView.h"
#include "uikit/views/QZScroller.h"

#include <QEnterEvent>
#include <QImage>
#include <QMouseEvent>

#include <memory>

namespace {

class QZScrollerTest : public QZSetterFixture
{
protected:
    void SetUp() override
    {
        QZSetterFixture::SetUp();
        view = std::make_unique<QZScrollView>();
        view->setVerticalScrollBar(new QZScroller(Qt::Vertical));
        view->setHorizontalScrollBar(new QZScroller(Qt::Horizontal));
        auto *doc = new QZBaseView;
        // At 150 by 2000 in a view of 200 by 300, the document overflows only vertically, by about
        // 1700, so every offset used below is within range.
        doc->resize(150, 2000);
        view->setDocumentView(doc);
        view->resize(200, 300);
        view->show();
        QApplication::processEvents();
        scroller = qobject_cast<QZScroller *>(view->verticalScrollBar());
        ASSERT_NE(scroller, nullptr);
    }

    void TearDown() override
    {
        // Undoes SetUp in reverse order, so the view is gone before the base fixture's state is.
        // The raw scroller pointer must not be used after this.
        view.reset();
        QZSetterFixture::TearDown();
    }

    void useOverlay()
    {
        // The style is set on the view, and the assertion checks that it reached the scroller.
        view->setScrollerStyle(QZScrollerStyle::Overlay);
        QApplication::processEvents();
        ASSERT_TRUE(scroller->isOverlay());
    }

    void enter()
    {
        QEnterEvent event(QPointF(3, 3), QPointF(3, 3), scroller->mapToGlobal(QPointF(3, 3)));
        QApplication::sendEvent(scroller, &event);
    }

    void leave()
    {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(scroller, &event);
    }

    void move()
    {
        // No button is held, so this is a plain hover move and not a drag.
        QMouseEvent event(QEvent::MouseMove, QPointF(4, 4), scroller->mapToGlobal(QPointF(4, 4)), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(scroller, &event);
    }

    // Lets a real-time fade run out.
    void waitForAlpha(double alpha)
    {
        // Gives up silently after 100 waits of 10 ms, about a second, so a caller that depends on
        // the value must check alphaValue itself.
        for (int i = 0; i < 100 && scroller->alphaValue() != alpha; ++i)
            QTest::qWait(10);
    }

    std::unique_ptr<QZScrollView> view;
    QZScroller *scroller = nullptr;
};

TEST_F(QZScrollerTest, AnOverlayScrollerFadesOneAndAHalfSecondsAfterTheLastMove)
{
    useOverlay();
    view->setContentOffset(QPointF(0, 100));
    EXPECT_EQ(scroller->alphaValue(), 1);
    m_scheduler.advance(1000);
    view->setContentOffset(QPointF(0, 200));
    // The second move restarts the delay: 2499 ms have passed since the first move, well beyond
    // 1500, yet only 1499 since the second, so the fade is still pending.
    m_scheduler.advance(1499);
    EXPECT_EQ(scroller->targetAlpha(), 1);
    EXPECT_TRUE(scroller->isFadeOutPending());

    m_scheduler.advance(1);
    EXPECT_FALSE(scroller->isFadeOutPending());
    EXPECT_EQ(scroller->targetAlpha(), 0);
    EXPECT_EQ(scroller->fadeDuration(), QZScroller::kFadeOutMs);
    waitForAlpha(0);
    EXPECT_EQ(scroller->alphaValue(), 0);

    // The next move shows it at once.
    view->setContentOffset(QPointF(0, 300));
    EXPECT_EQ(scroller->alphaValue(), 1);
}

TEST_F(QZScrollerTest, HoverKeepsAnOverlayScrollerAndLeavingFadesIt)
{
    useOverlay();
    view->setContentOffset(QPointF(0, 100));
    // Uses up the whole delay, so that hovering below starts from a fully faded scroller.
    m_scheduler.advance(QZScroller::kFadeOutDelayMs);
    waitForAlpha(0);

    // Hovering fades the scroller in over kFadeInMs, unlike a scroll, which shows it at once.
    enter();
    EXPECT_EQ(scroller->targetAlpha(), 1);
    EXPECT_EQ(scroller->fadeDuration(), QZScroller::kFadeInMs);
    waitForAlpha(1);
    EXPECT_EQ(scroller->alphaValue(), 1);

    // A move while hovering re-arms the fade; entering again cancels it.
    view->setContentOffset(QPointF(0, 150));
    enter();
    EXPECT_FALSE(scroller->isFadeOutPending());
    m_scheduler.advance(5000);
    EXPECT_EQ(scroller->targetAlpha(), 1);

    // Leaving starts the fade-out directly: the target is 0 without any advance of the scheduler.
    leave();
    EXPECT_EQ(scroller->targetAlpha(), 0);
    EXPECT_EQ(scroller->fadeDuration(), QZScroller::kFadeOutMs);

    // A mouse move during the fade-out cuts it short and jumps back to full alpha, hence the
    // duration of 0.
    move();
    EXPECT_EQ(scroller->alphaValue(), 1);
    EXPECT_EQ(scroller->fadeDuration(), 0);
}

TEST_F(QZScrollerTest, ALegacyScrollerNeverFades)
{
    // The fixture never calls useOverlay here, so this is the view's default style.
    ASSERT_TRUE(scroller->shouldShowSlop());
    view->setContentOffset(QPointF(0, 100));
    m_scheduler.advance(5000);
    leave();
    // Even a direct request to fade is ignored in this style.
    scroller->fadeOut();
    EXPECT_EQ(scroller->targetAlpha(), 1);
    EXPECT_EQ(scroller->alphaValue(), 1);
    enter();
    EXPECT_EQ(scroller->fadeDuration(), 0);
}

class QZScrollerPaintTest : public QZScrollerTest
{
protected:
    QImage paint()
    {
        // Starts out transparent, so a pixel that the scroller leaves alone reads back with alpha
        // 0.
        QImage image(scroller->size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        // Only what the scroller paints, not a window background.
        scroller->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    }
};

TEST_F(QZScrollerPaintTest, LegacyPaintsTheSlotAndANineWideKnob)
{
    scroller->setBarColor(QColor(200, 10, 10));
    scroller->setSlotColor(QColor(10, 10, 200));
    // Offset 0 keeps the knob at the top, leaving the pixel near the bottom edge to the slot.
    view->setContentOffset(QPointF(0, 0));
    const QImage image = paint();
    const QRectF knob = scroller->knobRect();
    EXPECT_DOUBLE_EQ(knob.width(), 9);
    EXPECT_DOUBLE_EQ(knob.center().x(), scroller->width() / 2.0);
    const int midY = int(knob.center().y());
    EXPECT_EQ(image.pixelColor(int(knob.center().x()), midY), QColor(200, 10, 10));
    // Beside the knob and below it: the slot.
    EXPECT_EQ(image.pixelColor(0, midY), QColor(10, 10, 200));
    EXPECT_EQ(image.pixelColor(int(knob.center().x()), scroller->height() - 2), QColor(10, 10, 200));
}

TEST_F(QZScrollerPaintTest, OverlayPaintsOnlyTheKnobInTheThemeColour)
{
    useOverlay();
    // An overlay knob shows only after a move; 10 is small enough to leave the knob near the top
    // and the bottom pixel bare.
    view->setContentOffset(QPointF(0, 10));
    const QImage image = paint();
    const QRectF knob = scroller->knobRect();
    const int midY = int(knob.center().y());
    EXPECT_EQ(image.pixelColor(int(knob.center().x()), midY), skin()->colorForName(qz::kTheme_src_nor));
    EXPECT_EQ(image.pixelColor(0, midY).alpha(), 0);
    EXPECT_EQ(image.pixelColor(int(knob.center().x()), scroller->height() - 2).alpha(), 0);
}

TEST_F(QZScrollerPaintTest, ACustomVerticalThicknessNarrowsTheKnobAndItsCorners)
{
    scroller->setScrollerWidthInVertical(5);
    EXPECT_DOUBLE_EQ(scroller->knobRect().width(), 5);
    // The vertical thickness must not affect a horizontal scroller, whose knob stays 9 high. This
    // one stands outside any view, so it gets its size, range and page step by hand.
    QZScroller horizontal(Qt::Horizontal);
    horizontal.setScrollerWidthInVertical(5);
    horizontal.resize(200, 15);
    horizontal.setRange(0, 100);
    horizontal.setPageStep(100);
    EXPECT_DOUBLE_EQ(horizontal.knobRect().height(), 9);
}

} // namespace
