/*
 * Checks the alert windows and panels: where their parts sit, what keys and clicks do, and what
 * happens on closing. An alert window places its content under a title bar 37 high, and a pressed
 * button closes the window before its closure runs. Two coordinate systems meet here: geometry()
 * counts from the top left, while the rectangles from subviewFrame() and QZAlertLayout count from
 * the bottom left.
 */
#include "platform/QZVirtualTime.h"
#include "uikit/QZLabel.h"
#include "uikit/views/HoverButton.h"
#include "uikit/views/QZAlertLayout.h"
#include "uikit/views/QZAlertView.h"
#include "uikit/views/QZAlertWindow.h"
#include "uikit/views/QZBaseView.h"
#include "uikit/views/QZDataTimeOutView.h"
#include "uikit/views/QZImageView.h"
#include "uikit/views/QZSureAlertVC.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Sends the event straight to the widget, past the real pointer. The global position is worked out
// from where the widget is at that moment, which matters once a drag has moved the window; buttons
// holds what is still pressed after the event.
void alertMouse(QWidget *widget, QEvent::Type type, QPoint local, Qt::MouseButtons buttons)
{
    const QPointF global = QPointF(widget->mapToGlobal(local));
    QMouseEvent event(type, QPointF(local), QPointF(local), global, Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace

TEST(QZAlertLayout, MessageFillsTheViewAboveTheButtons)
{
    // With the buttons' top edge at 40, the message starts 10 above it, at 50, and is 75 high,
    // which leaves 35 of the 160 free at the top. The width is 300 less 25 on either side.
    EXPECT_EQ(qz::QZAlertLayout::messageFrame(QSizeF(300, 160), 40), QRectF(25, 50, 250, 75));
}

class QZAlertViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_window.setAlertContentView(m_view);
        // The bar takes 37, which leaves the content exactly 300 x 160.
        m_window.setWindowFrame(QRect(100, 100, 300, 160 + 37));
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
        QApplication::processEvents();
    }

    QZAlertWindow m_window;
    // Made without a parent; the window becomes its parent on setAlertContentView and deletes it.
    QZAlertView *m_view = new QZAlertView;
};

TEST_F(QZAlertViewTest, ContentSitsBelowTheBarAndLaysTheMessageOut)
{
    EXPECT_EQ(m_view->parentWidget(), &m_window);
    EXPECT_EQ(m_view->geometry(), QRect(0, 37, 300, 160));
    // Measured from the bottom left, QRectF::bottom() is y plus height and so the button's upper
    // edge.
    EXPECT_EQ(m_view->subviewFrame(m_view->btnOK()).bottom(), 40);
    EXPECT_EQ(m_view->subviewFrame(m_view->lblContent()), QRectF(25, 50, 250, 75));
}

TEST_F(QZAlertViewTest, TabMovesTheDefaultAndReturnPressesIt)
{
    int oks = 0, cancels = 0;
    m_view->setOkBlock([&] { ++oks; });
    m_view->setCancelBlock([&] { ++cancels; });
    ASSERT_TRUE(m_view->btnOK()->isDefault());

    QTest::keyClick(m_view->btnOK(), Qt::Key_Tab);
    EXPECT_TRUE(m_view->btnCancel()->isDefault());
    EXPECT_FALSE(m_view->btnOK()->isDefault());
    // With two buttons the second Tab comes back round to OK.
    QTest::keyClick(m_view->btnCancel(), Qt::Key_Tab);
    EXPECT_TRUE(m_view->btnOK()->isDefault());
    EXPECT_FALSE(m_view->btnCancel()->isDefault());

    QTest::keyClick(m_view->btnOK(), Qt::Key_Return);
    EXPECT_EQ(oks, 1);
    EXPECT_EQ(cancels, 0);
    EXPECT_FALSE(m_window.isVisible());
}

TEST_F(QZAlertViewTest, ReturnAfterOneTabPressesCancel)
{
    int oks = 0, cancels = 0;
    m_view->setOkBlock([&] { ++oks; });
    m_view->setCancelBlock([&] {
        // The window is closed before the closure runs.
        EXPECT_FALSE(m_window.isVisible());
        ++cancels;
    });
    // Keys go to the view itself, not to a button, so the view has to find the default button on
    // its own.
    QTest::keyClick(m_view, Qt::Key_Tab);
    QTest::keyClick(m_view, Qt::Key_Return);
    EXPECT_EQ(oks, 0);
    EXPECT_EQ(cancels, 1);
}

TEST_F(QZAlertViewTest, OkWithoutAClosureOnlyCloses)
{
    QTest::mouseClick(m_view->btnOK(), Qt::LeftButton);
    EXPECT_FALSE(m_window.isVisible());
}

TEST_F(QZAlertViewTest, EmptyTitlesAndNullTipsAreIgnored)
{
    m_view->setTips(QStringLiteral("确认撤单？"));
    // A null text leaves the earlier tip standing instead of blanking it.
    m_view->setTips(QString());
    EXPECT_EQ(m_view->lblContent()->text(), QStringLiteral("确认撤单？"));
    // Compared with its own earlier value, so the check does not depend on the default wording.
    const QString okTitle = m_view->btnOK()->text();
    m_view->setBtnOKTitle(QString());
    m_view->setBtnCancelTitle(QStringLiteral("再想想"));
    EXPECT_EQ(m_view->btnOK()->text(), okTitle);
    EXPECT_EQ(m_view->btnCancel()->text(), QStringLiteral("再想想"));
}

TEST(QZSureAlertVC, ConfirmClosesItsWindowThenRunsTheClosure)
{
    // The caller owns the returned alert.
    std::unique_ptr<QZSureAlertVC> alert(QZSureAlertVC::suerAlertWithTips(QStringLiteral("委托已提交")));
    EXPECT_EQ(alert->lblContent()->text(), QStringLiteral("委托已提交"));
    alert->show();
    // Starts as true, so a closure that never runs fails the check as well.
    bool visibleInClosure = true;
    alert->setOkBlock([&] { visibleInClosure = alert->isVisible(); });
    QTest::mouseClick(alert->btnOK(), Qt::LeftButton);
    EXPECT_FALSE(visibleInClosure);
    EXPECT_EQ(alert->subviewFrame(alert->lblContent()), QRectF(25, 50, 250, 75));
}

TEST(QZAlertWindow, BarCloseButtonAndTitle)
{
    QZAlertWindow window;
    window.setWindowFrame(QRect(50, 50, 320, 200));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(window.barView()->geometry(), QRect(0, 0, 320, 37));
    EXPECT_NE(window.getWindowCloseButton(), nullptr);
    EXPECT_EQ(window.getWindowMiniButton(), nullptr);
    EXPECT_EQ(window.getWindowZoomButton(), nullptr);

    auto *title = new QZLabel(QStringLiteral("开通Level-2"));
    window.setAlertLabel(title);
    EXPECT_EQ(title->parentWidget(), window.barView());
    // A tolerance of 1 allows for rounding to whole pixels: QRect::center() is an integer point.
    EXPECT_NEAR(title->geometry().center().x(), 160, 1);
    // The label sits 5 below the bar's middle: 18.5 + 5 = 23.5 here, and 12 + 5 = 17 once the bar
    // is 24 high.
    EXPECT_NEAR(title->geometry().center().y(), 37 / 2.0 + 5, 1);

    // The shell narrows the bar after adding its label.
    window.setTitleBarHeight(24);
    EXPECT_EQ(window.barView()->height(), 24);
    EXPECT_NEAR(title->geometry().center().y(), 12 + 5, 1);

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(window.getWindowCloseButton(), Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
}

TEST(QZAlertWindow, ContentOfAnotherSizeKeepsTheWindowFrame)
{
    QZAlertWindow window;
    window.setWindowFrame(QRect(50, 50, 320, 200));
    auto *content = new QWidget;
    content->resize(500, 500);
    window.setAlertContentView(content);
    EXPECT_EQ(window.geometry(), QRect(50, 50, 320, 200));
    // The content is cut down to the window rather than the window growing: 200 less the bar's 37
    // leaves 163.
    EXPECT_EQ(content->geometry(), QRect(0, 37, 320, 163));
}

TEST(QZAlertWindow, DraggingTheBarMovesTheWindow)
{
    QZAlertWindow window;
    window.setWindowFrame(QRect(100, 100, 300, 200));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QPoint start = window.pos();
    QWidget *bar = window.barView();
    // The point where the bar is grabbed; the drag is measured from here.
    alertMouse(bar, QEvent::MouseButtonPress, QPoint(50, 10), Qt::LeftButton);
    // Without a window manager's move the window follows by hand.
    alertMouse(bar, QEvent::MouseMove, QPoint(80, 30), Qt::LeftButton);
    // The window has already moved by (30, 20), so the same spot on the screen is now (50, 10)
    // inside the bar. Without the subtraction the release would lie further off than the last
    // move.
    alertMouse(bar, QEvent::MouseButtonRelease, QPoint(80, 30) - QPoint(30, 20), Qt::NoButton);
    EXPECT_EQ(window.pos(), start + QPoint(30, 20));
    // A move after the release leaves it.
    alertMouse(bar, QEvent::MouseMove, QPoint(10, 10), Qt::NoButton);
    EXPECT_EQ(window.pos(), start + QPoint(30, 20));
}

TEST(QZDataTimeOutView, TranslucentRoundedPanelWithTheNotice)
{
    std::unique_ptr<QZDataTimeOutView> view(QZDataTimeOutView::dataTimeOutView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->tipLabel()->text(), QStringLiteral("加载数据超时"));
    EXPECT_EQ(view->tipLabel()->textColor(), QColor(QStringLiteral("#bcc8db")));
    EXPECT_DOUBLE_EQ(view->bgView()->alphaValue(), 0.5);
    view->show();
    view->resize(240, 160);
    // The background panel follows a later resize and keeps filling the whole view.
    EXPECT_EQ(view->bgView()->geometry(), QRect(0, 0, 240, 160));
    EXPECT_NE(view->timeoutImgView(), nullptr);
}
