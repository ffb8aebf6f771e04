/*
 * Drives a QZButton inside a shown host widget and checks its start state, layout, presses, hover
 * and setters. Presses go through QTest, while enter and leave are built and sent by hand, so the
 * hover test needs no real pointer movement. RecordingButtonDelegate and a test's own action can
 * write to one list, which makes the order of delegate call, state change and action visible.
 * Label and image geometry depends on a layout having run, so tests process events or call
 * layoutIfNeeded after setting the geometry.
 */
#include "uikit/QZLabel.h"
#include "uikit/views/QZButton.h"
#include "uikit/views/QZButtonLayout.h"
#include "uikit/views/QZButtonProtocol.h"
#include "uikit/views/QZImageView.h"

#include <QEnterEvent>
#include <QFontMetricsF>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

QPixmap solidPixmap(int side, const QColor &color)
{
    // A new QPixmap has undefined pixels, so it has to be filled before use.
    QPixmap pixmap(side, side);
    pixmap.fill(color);
    return pixmap;
}

// Writes down every callback, with the button's state at that moment.
class RecordingButtonDelegate : public QZButtonProtocol
{
public:
    void qzButtonMouseEntered(QZButton *button, QEvent *) override { note("entered", button); }
    void qzButtonMouseExited(QZButton *button, QEvent *) override { note("exited", button); }
    void qzButtonMouseDown(QZButton *button, QMouseEvent *) override { note("down", button); }
    void qzButtonMouseUp(QZButton *button, QMouseEvent *) override { note("up", button); }

    void note(const std::string &what, QZButton *button)
    {
        // The state is read while the callback runs, so "down:0" followed by "action:1" shows that
        // the flip happened between the two.
        calls.push_back(what + ":" + std::to_string(button->state()));
    }

    std::vector<std::string> calls;
};

} // namespace

class QZButtonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_host.resize(200, 100);
        m_host.show();
        // A failed ASSERT in SetUp keeps the test body from running, so no test sends input to a
        // host that is not on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_host));
    }

    void enter(QZButton &button)
    {
        QEnterEvent event(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QApplication::sendEvent(&button, &event);
    }
    void leave(QZButton &button)
    {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(&button, &event);
    }

    // Parent of the buttons. A button on a test's stack is destroyed before the fixture and takes
    // itself out of the host's child list, so the host does not delete it a second time.
    QWidget m_host;
};

TEST_F(QZButtonTest, StartsAsTheOwnerExpects)
{
    QZButton button(QStringLiteral("买入"), QPixmap(), false, &m_host);
    EXPECT_EQ(button.size(), QSize(0, 0));
    EXPECT_TRUE(button.enable());
    EXPECT_FALSE(button.isVertical());
    EXPECT_EQ(button.state(), 0);
    EXPECT_EQ(button.imgView(), nullptr);
    EXPECT_EQ(button.lblTitle()->text(), QStringLiteral("买入"));
    EXPECT_EQ(button.lblTitle()->font().pixelSize(), 13);
    EXPECT_EQ(button.lblTitle()->textColor(), QColor(Qt::white));
    EXPECT_EQ(button.lblTitle()->alignment(), Qt::AlignCenter);

    // With an image, the image view lies under the label.
    QZButton withImage(QString(), solidPixmap(16, Qt::red), false, &m_host);
    ASSERT_NE(withImage.imgView(), nullptr);
    const QObjectList children = withImage.children();
    // Qt keeps sibling widgets in stacking order, the lowest first, so the smaller index is the
    // one drawn underneath.
    EXPECT_LT(children.indexOf(withImage.imgView()), children.indexOf(withImage.lblTitle()));
    EXPECT_EQ(withImage.title(), QString());
}

TEST_F(QZButtonTest, LaysOutFromTheBottomLeftOnResize)
{
    QZButton button(QStringLiteral("自选"), solidPixmap(24, Qt::red), false, &m_host);
    button.setIsVertical(true);
    button.setGeometry(10, 10, 64, 64);
    button.show();
    QApplication::processEvents();
    EXPECT_EQ(button.currentSize(), QSizeF(64, 64));

    const double textHeight = QFontMetricsF(button.lblTitle()->font()).height();
    qz::QZButtonLayout::Input input;
    input.size = {64, 64};
    // A vertical title spans the whole button, so its text width does not matter and 0 will do.
    // The height is taken from the label's own font because font metrics differ between systems.
    input.textSize = {0, textHeight};
    input.hasImage = true;
    input.imageWidth = 24;
    input.vertical = true;
    input.currentWidth = 64;
    const qz::QZButtonLayout::Frames frames = qz::QZButtonLayout::frames(input);
    // Flips the frame by hand: a frame at y with height h starts 64 - y - h below the top. The
    // casts drop fractions before the subtraction, so the expected rectangle is in whole pixels.
    // The image's x is (64 - 24) / 2 = 20.
    EXPECT_EQ(button.lblTitle()->geometry(), QRect(0, 64 - int(frames.title.y()) - int(frames.title.height()), 64,
                                                   int(frames.title.height())));
    EXPECT_EQ(button.imgView()->geometry(), QRect(20, 64 - int(frames.image.y()) - 24, 24, 24));
    // Image above title on screen.
    EXPECT_LT(button.imgView()->geometry().bottom(), button.lblTitle()->geometry().top());
}

TEST_F(QZButtonTest, TitleBeforeTheFirstLayoutHasNoWidthAndLongTitlesAreCut)
{
    QZButton button(QString(), QPixmap(), false, &m_host);
    button.setTitle(QStringLiteral("港股通"));
    // The title's width is limited by the last laid out width, which is still 0 here, so setting a
    // text cannot widen the label yet.
    EXPECT_EQ(button.lblTitle()->width(), 0);
    button.setGeometry(0, 0, 80, 24);
    button.layoutIfNeeded();
    EXPECT_GT(button.lblTitle()->width(), 0);

    // Once a layout has run, setTitle places the label by itself, with no event processing in
    // between. The width stops at the button's 80 and the label ends the shown text with an
    // ellipsis, U+2026.
    button.setTitle(QStringLiteral("一个比按钮宽得多的标题文字一个比按钮宽得多的标题文字"));
    EXPECT_EQ(button.lblTitle()->width(), 80);
    EXPECT_TRUE(button.lblTitle()->shownText().endsWith(QChar(0x2026)));
}

TEST_F(QZButtonTest, FontChangeAloneMovesNothingUntilSizeOrTitleChange)
{
    QZButton button(QStringLiteral("A"), QPixmap(), false, &m_host);
    button.setGeometry(0, 0, 120, 30);
    button.layoutIfNeeded();
    const QRect before = button.lblTitle()->geometry();
    QFont big = button.lblTitle()->font();
    big.setPixelSize(30);
    button.setTitleFont(big);
    EXPECT_EQ(button.lblTitle()->font().pixelSize(), 30);
    EXPECT_EQ(button.lblTitle()->geometry(), before);
    // The same text again still triggers a layout, which now measures with the 30 pixel font. An
    // early return for an unchanged title would leave the old frame in place and break this.
    button.setTitle(QStringLiteral("A"));
    EXPECT_NE(button.lblTitle()->geometry(), before);
}

TEST_F(QZButtonTest, PressTellsTheDelegateThenFlipsStateThenActs)
{
    QZButton button(QStringLiteral("卖出"), QPixmap(), false, &m_host);
    button.setGeometry(0, 0, 80, 24);
    button.show();
    RecordingButtonDelegate delegate;
    button.setDelegate(&delegate);
    button.addTarget([&delegate](QZButton *b) { delegate.note("action", b); });

    // The delegate hears of the press while the state is still 0, then the state becomes 1, then
    // the action runs. The action belongs to the press, so the release adds just "up:1".
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"down:0", "action:1"}));
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(delegate.calls.back(), "up:1");

    // Any state other than 0 flips to 0.
    button.setState(5);
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(button.state(), 0);

    // A right press is not the button's.
    delegate.calls.clear();
    QTest::mouseClick(&button, Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_TRUE(delegate.calls.empty());
    EXPECT_EQ(button.state(), 0);
}

TEST_F(QZButtonTest, DisabledPressSendsNothingButTheReleaseStillArrives)
{
    QZButton button(QStringLiteral("撤单"), QPixmap(), false, &m_host);
    button.setGeometry(0, 0, 80, 24);
    button.show();
    RecordingButtonDelegate delegate;
    button.setDelegate(&delegate);
    int actions = 0;
    button.addTarget([&actions](QZButton *) { ++actions; });
    // Disabling stops the press path alone: no delegate call, no flip, no action. The release is
    // still reported, so a delegate has to cope with an "up" that had no "down" before it.
    button.setEnable(false);

    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(delegate.calls.empty());
    EXPECT_EQ(button.state(), 0);
    EXPECT_EQ(actions, 0);
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"up:0"}));
}

TEST_F(QZButtonTest, ActionWithAGoneTargetIsNotRunAndAnActionMayDeleteTheButton)
{
    // On the heap, because the last action deletes the button itself.
    auto *button = new QZButton(QStringLiteral("删除"), QPixmap(), false, &m_host);
    button->setGeometry(0, 0, 80, 24);
    button->show();
    int runs = 0;
    {
        QObject target;
        button->addTarget(&target, [&runs](QZButton *) { ++runs; });
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(runs, 1);
    }
    // The action is bound to the lifetime of target, which ended with the block above, so this
    // click leaves runs at 1.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(runs, 1);

    QPointer<QZButton> watch(button);
    button->addTarget([&runs](QZButton *b) {
        ++runs;
        delete b;
    });
    // A press without a release, since the action deletes the button during the press and a
    // release would go to a dead pointer. For the same reason the button's press handling must not
    // touch its members once the action has returned. The QPointer turns null when the object is
    // destroyed.
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(watch.isNull());
}

TEST_F(QZButtonTest, HoverChangesOnlyWithSupportHover)
{
    const QPixmap normal = solidPixmap(16, Qt::red);
    const QPixmap hover = solidPixmap(16, Qt::green);
    for (const bool supportHover : {false, true}) {
        QZButton button(QStringLiteral("行情"), normal, supportHover, &m_host);
        button.setGeometry(0, 0, 80, 24);
        RecordingButtonDelegate delegate;
        button.setDelegate(&delegate);
        button.setHoverImage(hover);
        button.setTitleColor(QColor(Qt::gray));
        button.setHoverTitleColor(QColor(Qt::yellow));
        button.setDefaultBgColor(QColor(Qt::black));
        button.setHoverBgColor(QColor(Qt::blue));
        EXPECT_EQ(button.cursor().shape(), supportHover ? Qt::PointingHandCursor : Qt::ArrowCursor);

        enter(button);
        if (supportHover) {
            // Copies of a QPixmap share one cache key, so equal keys show which pixmap the view
            // holds without comparing pixels.
            EXPECT_EQ(button.imgView()->image().cacheKey(), hover.cacheKey());
            EXPECT_EQ(button.lblTitle()->textColor(), QColor(Qt::yellow));
            EXPECT_EQ(button.backgroundColor(), QColor(Qt::blue));
        } else {
            EXPECT_EQ(button.imgView()->image().cacheKey(), normal.cacheKey());
            EXPECT_EQ(button.lblTitle()->textColor(), QColor(Qt::gray));
            // Without hover support the background stays unset through both events: neither the
            // hover colour nor the default one is applied, though both were given.
            EXPECT_FALSE(button.backgroundColor().isValid());
        }
        leave(button);
        EXPECT_EQ(button.imgView()->image().cacheKey(), normal.cacheKey());
        EXPECT_EQ(button.lblTitle()->textColor(), QColor(Qt::gray));
        if (supportHover) {
            EXPECT_EQ(button.backgroundColor(), QColor(Qt::black));
            EXPECT_EQ(delegate.calls, (std::vector<std::string>{"entered:0", "exited:0"}));
        } else {
            EXPECT_FALSE(button.backgroundColor().isValid());
            EXPECT_TRUE(delegate.calls.empty());
        }
    }
}

TEST_F(QZButtonTest, EmptySettersChangeNothing)
{
    QZButton button(QStringLiteral("设置"), QPixmap(), false, &m_host);
    button.setTitleColor(QColor(Qt::cyan));
    const QFont font = button.lblTitle()->font();

    // An invalid colour and a null pixmap are ignored, so the old colour stays and no image view
    // is created. An empty font leaves titleFont without a value while the label keeps the font it
    // had.
    button.setTitleColor(QColor());
    button.setTitleFont(std::nullopt);
    button.setImage(QPixmap());

    EXPECT_EQ(button.titleColor(), QColor(Qt::cyan));
    EXPECT_EQ(button.lblTitle()->textColor(), QColor(Qt::cyan));
    EXPECT_FALSE(button.titleFont().has_value());
    EXPECT_EQ(button.lblTitle()->font(), font);
    EXPECT_EQ(button.imgView(), nullptr);
    EXPECT_TRUE(button.image().isNull());
}

TEST_F(QZButtonTest, LateImageWaitsForTheNextLayout)
{
    QZButton button(QStringLiteral("K线"), QPixmap(), false, &m_host);
    button.setGeometry(0, 0, 80, 24);
    button.layoutIfNeeded();
    button.setImage(solidPixmap(16, Qt::red));
    ASSERT_NE(button.imgView(), nullptr);
    EXPECT_EQ(button.imgView()->geometry(), QRect(0, 0, 0, 0));
    // One more pixel of height is enough to bring on a new layout. Until then the image view
    // exists but is 0 by 0, so the late image is not visible.
    button.setGeometry(0, 0, 80, 25);
    button.layoutIfNeeded();
    EXPECT_EQ(button.imgView()->size(), QSize(16, 16));
}

TEST_F(QZButtonTest, AlignmentNumbersReachTheLabel)
{
    QZButton button(QStringLiteral("左"), QPixmap(), false, &m_host);
    // 0 means left and 1 means right; both keep the text centred vertically.
    button.setAlignMent(0);
    EXPECT_EQ(button.lblTitle()->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
    button.setAlignMent(1);
    EXPECT_EQ(button.alignMent(), 1u);
    EXPECT_EQ(button.lblTitle()->alignment(), Qt::AlignRight | Qt::AlignVCenter);
}
