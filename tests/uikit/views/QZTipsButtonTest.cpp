/*
 * Checks where tips are placed, how they size themselves and when the buttons that own them open
 * and close them. The first tests call the pure geometry functions with fixed numbers, and later
 * ones repeat the same rules on real windows. Enter and leave events are sent by hand, so the
 * mouse pointer is not involved. Tests built on QZTipsButtonTest also run on virtual time, which
 * lets them step over the five second limit without waiting.
 */
#include "platform/QZVirtualTime.h"
#include "uikit/QZLabel.h"
#include "uikit/views/QZMobileImgView.h"
#include "uikit/views/QZSelTipsButton.h"
#include "uikit/views/QZTipPlacement.h"
#include "uikit/views/QZTipsButton.h"
#include "uikit/views/TipsWindow.h"

#include <QApplication>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using qz::QZTipPlacement;

namespace {

// sendEvent() delivers at once, so a tip opened by the event can be checked on the next line.
void tipsEnter(QWidget *widget)
{
    QEnterEvent event(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(widget, &event);
}

void tipsLeave(QWidget *widget)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(widget, &event);
}

} // namespace

// The tip goes 10 right of the button's left edge and 10 below its bottom: a button at (100, 200)
// that is 20 high gives (110, 230). At 1480 the sum 1480 + 120 is exactly the limit of 1600 and
// the tip stays on the right. At 1500 the sum is 1620, so the tip flips to 1500 - 120 + 10 = 1390.
TEST(QZTipPlacement, NormalTipsHangBelowAndFlipAtTheRightEdge)
{
    struct Case
    {
        const char *name;
        QRectF button;
        double tipWidth;
        QPointF expected;
    } cases[] = {
        {"room to the right", QRectF(100, 200, 30, 20), 120, QPointF(110, 230)},
        {"just fits", QRectF(1480, 200, 30, 20), 120, QPointF(1490, 230)},
        {"passes the edge", QRectF(1500, 200, 30, 20), 120, QPointF(1390, 230)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(QZTipPlacement::normalTopLeft(c.button, c.tipWidth, 1600), c.expected) << c.name;
}

TEST(QZTipPlacement, StatusBarTipStandsAboveAndLeft)
{
    // x is the left edge less the tip width plus 20: 300 - 60 + 20 = 260. y is the button's bottom
    // less 40: 520 - 40 = 480.
    EXPECT_EQ(QZTipPlacement::statusBarTopLeft(QRectF(300, 500, 20, 20), 60), QPointF(260, 480));
}

TEST(QZTipPlacement, SelfSizedTipsAreOneLineOrWrappedAt250)
{
    // Text up to 250 wide stays on one line, with 10 added to its width and a fixed height of 18.
    // From 251 on the width is held at 250 and the height is the wrapped height less 6, so 40
    // gives 34.
    EXPECT_EQ(QZTipPlacement::selfSizedSize(50, 0, 0), QSizeF(60, 18));
    EXPECT_EQ(QZTipPlacement::selfSizedSize(250, 0, 0), QSizeF(260, 18));
    EXPECT_EQ(QZTipPlacement::selfSizedSize(251, 40, 30), QSizeF(250, 34));
    // Never shorter than what shows every wrapped line.
    EXPECT_EQ(QZTipPlacement::selfSizedSize(600, 40, 45), QSizeF(250, 45));
}

TEST(QZTipPlacement, LabelFrameTruncatesToWholePoints)
{
    // Fractions are cut off and not rounded: 40.7 becomes 40 and 19.9 becomes 19.
    EXPECT_EQ(QZTipPlacement::labelFrame(QSizeF(40.7, 19.9)), QRectF(1, -1, 40, 19));
}

TEST(QZMobileImgView, WideImagesStretchAndNarrowOnesCentre)
{
    // A 40 wide image in a 30 wide view fills the whole view, without keeping its proportions. A
    // 10 by 8 image keeps its size and is centred at (30 - 10) / 2 = 10 and (20 - 8) / 2 = 6.
    EXPECT_EQ(QZMobileImgView::drawRect(QSizeF(40, 10), QSizeF(30, 20)), QRectF(0, 0, 30, 20));
    EXPECT_EQ(QZMobileImgView::drawRect(QSizeF(10, 8), QSizeF(30, 20)), QRectF(10, 6, 10, 8));
}

TEST(TipsWindow, IsAFramelessToolTipThatKeepsItsFixedSize)
{
    TipsWindow tip(QSizeF(120, 30), QStringLiteral("提示"));
    EXPECT_TRUE(tip.windowFlags().testFlag(Qt::ToolTip));
    EXPECT_TRUE(tip.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(tip.size(), QSize(120, 30));
    // The label is 6 narrower than the tip, as it is for the 250 wide tip in the next test.
    EXPECT_EQ(tip.tipsTxt()->width(), 114);
    tip.setTipText(QStringLiteral("一段比原来长得多得多得多得多得多的提示文字"));
    EXPECT_EQ(tip.size(), QSize(120, 30));
    EXPECT_EQ(tip.tipsTxt()->text(), QStringLiteral("一段比原来长得多得多得多得多得多的提示文字"));
}

TEST(TipsWindow, SelfSizingFitsEachText)
{
    TipsWindow tip(QSizeF(20, 20), QString(), true);
    const QFont font = TipsWindow::tipFont();

    const QString shortText = QStringLiteral("五日均价");
    tip.setTipText(shortText);
    // The last argument picks what is measured: false gives the width on one line, true the height
    // when wrapped at the given width.
    const double w = TipsWindow::getHeightLineWithString(shortText, 0, font, false);
    EXPECT_DOUBLE_EQ(tip.tipViewSize().width(), w + 10);
    EXPECT_DOUBLE_EQ(tip.tipViewSize().height(), 18);

    QString longText;
    // Growing the text by its measured width makes it need more than two lines of 250 whatever
    // font is installed.
    while (TipsWindow::getHeightLineWithString(longText, 0, font, false) <= 600)
        longText += QStringLiteral("换手率 ");
    tip.setTipText(longText);
    EXPECT_DOUBLE_EQ(tip.tipViewSize().width(), 250);
    EXPECT_EQ(tip.width(), 250);
    // The same 6 is taken off as in selfSizedSize(), but the tip may be taller where the label
    // needs more room.
    EXPECT_GE(tip.tipViewSize().height(),
              TipsWindow::getHeightLineWithString(longText, 250, font, true) - 6);
    // Every wrapped line of the label shows.
    EXPECT_EQ(tip.tipsTxt()->width(), 244);
    EXPECT_GE(tip.tipsTxt()->height(), tip.tipsTxt()->heightForWidth(244));

    EXPECT_EQ(TipsWindow::getHeightLineWithString(QString(), 250, font, true), 0);
}

class QZTipsButtonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_window.resize(400, 300);
        m_window.move(100, 100);
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    }

    // The window owns the button and deletes it, so tests can hold a plain pointer. The empty
    // second argument makes this an image button, and its tip is 80 by 20.
    QZTipsButton *imageButton(const QRect &frame)
    {
        auto *button = new QZTipsButton(frame, QString(), QStringLiteral("自选股"), QSizeF(80, 20), &m_window);
        button->show();
        return button;
    }

    // Declared first and so destroyed last: the window and its buttons go while virtual time is
    // still in force.
    QZVirtualTimeScope m_time;
    QWidget m_window;
};

TEST_F(QZTipsButtonTest, TipHangsBelowTheButton)
{
    QZTipsButton *button = imageButton(QRect(20, 30, 16, 16));
    tipsEnter(button);
    TipsWindow *tip = button->tipWindow();
    ASSERT_TRUE(tip->isVisible());
    const QPoint buttonTopLeft = button->mapToGlobal(QPoint(0, 0));
    // The 16 is the button's height and the 10 is the gap below it.
    EXPECT_EQ(tip->pos(), buttonTopLeft + QPoint(10, 16 + 10));
    EXPECT_EQ(tip->size(), QSize(80, 20));
    EXPECT_EQ(tip->tipsTxt()->text(), QStringLiteral("自选股"));
}

TEST_F(QZTipsButtonTest, TipFlipsLeftAtThePrimaryScreensRightEdge)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The button sits 10 into the window, so its left edge is 50 short of the last column and an
    // 80 wide tip can't fit.
    const int windowLeft = screen.right() - 60;
    m_window.move(windowLeft, 100);
    QApplication::processEvents();
    QZTipsButton *button = imageButton(QRect(10, 30, 16, 16));
    tipsEnter(button);
    const QPoint buttonTopLeft = button->mapToGlobal(QPoint(0, 0));
    // A window manager may put the window somewhere else, so the overlap is confirmed before the
    // flipped position is expected.
    ASSERT_GT(buttonTopLeft.x() + 80, screen.x() + screen.width());
    // Its right edge ends 10 right of the button's left edge.
    EXPECT_EQ(button->tipWindow()->pos(), QPoint(buttonTopLeft.x() - 80 + 10, buttonTopLeft.y() + 26));
}

TEST_F(QZTipsButtonTest, StatusBarTipStandsAboveTheButton)
{
    QZTipsButton *button = imageButton(QRect(200, 250, 16, 16));
    button->setIsPMD(true);
    tipsEnter(button);
    // This tip is as wide as its text and not the 80 given to the button, so the width has to be
    // measured here too.
    const double w = TipsWindow::getHeightLineWithString(button->text(), 0, TipsWindow::tipFont(), false);
    const QPointF bottomLeft = QPointF(button->mapToGlobal(QPoint(0, 16)));
    EXPECT_EQ(button->tipWindow()->pos(), QPointF(bottomLeft.x() - w + 20, bottomLeft.y() - 40).toPoint());
}

TEST_F(QZTipsButtonTest, ClickClosesTheTipBeforeTheClosureRuns)
{
    QZTipsButton *button = imageButton(QRect(20, 30, 16, 16));
    tipsEnter(button);
    ASSERT_TRUE(button->tipWindow()->isVisible());
    int clicks = 0;
    // Starts as true, so a closure that never ran can't pass for a closed tip.
    bool tipShownDuringClick = true;
    button->setClickBlock([&](QZTipsButton *b) {
        ++clicks;
        tipShownDuringClick = b->tipWindow()->isVisible();
    });
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(tipShownDuringClick);
}

TEST_F(QZTipsButtonTest, LeavingClosesTheTipAndEachEntryKeepsItsTipFiveSeconds)
{
    QZTipsButton *button = imageButton(QRect(20, 30, 16, 16));
    tipsEnter(button);
    TipsWindow *tip = button->tipWindow();
    // Stops 100 short of the limit, so the tip closes because of the leave event and not because
    // its time ran out.
    m_time.advance(4900);
    EXPECT_TRUE(tip->isVisible());
    tipsLeave(button);
    EXPECT_FALSE(tip->isVisible());

    tipsEnter(button);
    EXPECT_TRUE(tip->isVisible());
    // This is 9800 after the first entry but 4900 after the second. A close left over from the
    // first entry would have hidden the tip by now.
    m_time.advance(4900); // past the first entry's five seconds
    EXPECT_TRUE(tip->isVisible());
    // Now 5100 after the second entry, so its own close has run, and no timer may be left waiting.
    m_time.advance(200);
    EXPECT_FALSE(tip->isVisible());
    EXPECT_EQ(m_time.scheduler().pendingTimerCount(), 0);
}

TEST_F(QZTipsButtonTest, NewTextReachesTheShownTipButANewSizeDoesNot)
{
    QZTipsButton *button = imageButton(QRect(20, 30, 16, 16));
    // The first entry comes before the changes, so the tip window already exists when the text and
    // size are replaced.
    tipsEnter(button);
    tipsLeave(button);
    button->setText(QStringLiteral("港股通"));
    button->setTipViewSize(QSizeF(200, 40));
    tipsEnter(button);
    EXPECT_EQ(button->tipWindow()->tipsTxt()->text(), QStringLiteral("港股通"));
    EXPECT_EQ(button->tipWindow()->size(), QSize(80, 20));
}

TEST_F(QZTipsButtonTest, LabelModeLaysTheCaptionOutOnePointInAndUp)
{
    auto *button = new QZTipsButton(QRect(0, 0, 30, 10), QStringLiteral("L2"), QStringLiteral("深度行情"),
                                    QSizeF(80, 20), true, Qt::red, &m_window);
    ASSERT_NE(button->displayLabel(), nullptr);
    EXPECT_EQ(button->imageView(), nullptr);
    EXPECT_EQ(button->displayLabel()->font().pixelSize(), 10);
    button->show();
    button->resize(41, 20);
    // (1, -1, 41, 20) measured from the bottom.
    EXPECT_EQ(button->displayLabel()->geometry(), QRect(1, 1, 41, 20));
    EXPECT_EQ(button->subviewFrame(button->displayLabel()), QRectF(1, -1, 41, 20));
}

TEST_F(QZTipsButtonTest, ButtonFromALayoutGetsItsImageViewAtTheFirstResize)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("icon.png"));
    QPixmap icon(8, 8);
    icon.fill(Qt::blue);
    ASSERT_TRUE(icon.save(path));

    auto *plain = new QZTipsButton(&m_window);
    auto *withImage = new QZTipsButton(&m_window);
    // The name is set before there is an image view to show it, so the button has to keep it until
    // the resize below.
    withImage->setImageName(path);
    EXPECT_EQ(plain->imageView(), nullptr);
    plain->show();
    withImage->show();
    plain->resize(16, 16);
    withImage->resize(16, 16);
    ASSERT_NE(plain->imageView(), nullptr);
    ASSERT_NE(withImage->imageView(), nullptr);
    // Without a name the view is still created, just with no image in it.
    EXPECT_TRUE(plain->imageView()->image().isNull());
    EXPECT_EQ(withImage->imageView()->image().size(), QSize(8, 8));
    EXPECT_EQ(withImage->imageView()->geometry(), QRect(0, 0, 16, 16));
    EXPECT_EQ(withImage->state(), 0);
}

TEST_F(QZTipsButtonTest, DestroyingTheButtonClosesItsTip)
{
    QZTipsButton *button = imageButton(QRect(20, 30, 16, 16));
    tipsEnter(button);
    // A QPointer turns null when its object is destroyed, which tells a deleted tip from one that
    // is merely hidden.
    QPointer<TipsWindow> tip = button->tipWindow();
    delete button;
    EXPECT_TRUE(tip.isNull());
    m_time.advance(6000); // the pending close finds no button
}

// Selection is decided first, then hover, then the default fill. Hover counts only with needHover
// on and the mouse inside. A missing colour gives an invalid QColor and not the next choice: a
// selected button without its own colour stays unfilled although a default is set.
TEST(QZSelTipsButton, FillFollowsSelectionAndHover)
{
    const QColor def(Qt::gray), sel(Qt::blue), hover(Qt::green);
    struct Case
    {
        const char *name;
        qint64 state;
        bool needHover;
        bool mouseIn;
        bool withSel;
        bool withDef;
        QColor expected;
    } cases[] = {
        {"selected", 1, false, false, true, true, sel},
        {"selected without colour, no hover", 1, false, false, false, true, QColor()},
        {"plain", 0, false, false, true, true, def},
        {"plain, no colour", 0, false, false, true, false, QColor()},
        {"hovered", 0, true, true, true, true, hover},
        {"hover on, outside", 0, true, false, true, true, def},
        {"selected beats hover", 1, true, true, true, true, sel},
    };
    for (const Case &c : cases) {
        // A new button for each case keeps selection, hover and colours from carrying over.
        QZSelTipsButton button;
        button.setNeedHover(c.needHover);
        if (c.withDef)
            button.setDefBgColor(def);
        if (c.withSel)
            button.setSelBgColor(sel);
        button.setHoverBgColor(hover);
        // A button begins unselected, so the cases with state 0 need no call.
        if (c.state == 1)
            button.setSelectState();
        if (c.mouseIn)
            tipsEnter(&button);
        EXPECT_EQ(button.currentFill(), c.expected) << c.name;
        button.closeWindow();
    }
}
