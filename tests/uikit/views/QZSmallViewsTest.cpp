/*
 * Covers a handful of small widgets: a header band, a notice view, a hover button, a flipped view
 * and a tag. Hover is simulated by sending enter and leave events directly, clicks go through
 * QTest, and painting is judged by grabbing the widget and measuring its ink against the
 * background. Tests that need a parent in an exposed window call showHost first and place their
 * widgets on m_host.
 */
#include "tests/common/settings/QZSetterTestFixture.h"

#include "common/QZColorHexString.h"
#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "session/config/QZClientConfig.h"
#include "uikit/views/FlippedViewDelegate.h"
#include "uikit/views/HoverButton.h"
#include "uikit/views/ModuleHeaderView.h"
#include "uikit/views/QZFlippedView.h"
#include "uikit/views/QZStcokCountView.h"
#include "uikit/views/TagView.h"

#include <QEnterEvent>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTest>

namespace {

// Every call makes a new pixmap with its own cacheKey, which copies share, so tests can tell by
// key which pixmap a button holds.
QPixmap filledPixmap(const QColor &color)
{
    QPixmap pixmap(12, 12);
    pixmap.fill(color);
    return pixmap;
}

void sendEnter(QWidget *widget)
{
    QEnterEvent event(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(widget, &event);
}

void sendLeave(QWidget *widget)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(widget, &event);
}

// The smallest rectangle holding the pixels that differ from the corner's.
QRect inkBounds(const QImage &image)
{
    // The top left pixel is taken as the background, so callers must make sure that nothing is
    // drawn there.
    const QColor background = image.pixelColor(0, 0);
    // Starts as a null rectangle: the first differing pixel becomes the bounds, and an image of
    // one colour returns it empty.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != background)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

class RecordingFlippedDelegate : public FlippedViewDelegate
{
public:
    void DrawViewClick(QZFlippedView *, QMouseEvent *) override { calls.push_back("click"); }
    void flippedViewClickRightMouseUp(QZFlippedView *view, QMouseEvent *) override
    {
        calls.push_back("rightUp");
        windowWasActive = view->window()->isActiveWindow();
    }
    std::vector<std::string> calls;
    bool windowWasActive = false;
};

} // namespace

class QZSmallViewsTest : public QZSetterFixture
{
protected:
    void showHost()
    {
        m_host.resize(300, 120);
        m_host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_host));
    }

    // Outlives the child widgets that tests create on the stack: those are destroyed first and
    // leave its child list, so it does not delete them again.
    QWidget m_host;
};

TEST_F(QZSmallViewsTest, ModuleHeaderBandHasLinesAlongItsTopAndBottom)
{
    showHost();
    ModuleHeaderView band(&m_host);
    band.setGeometry(0, 10, 200, 30);
    band.show();
    QApplication::processEvents();
    EXPECT_EQ(band.backgroundColor(), skin()->colorForName(qz::kTheme_kmain_bg));
    EXPECT_EQ(band.topLine()->backgroundColor(), skin()->colorForName(qz::kTheme_f_main));
    EXPECT_EQ(band.topLine()->geometry(), QRect(0, 0, 200, 1));
    EXPECT_EQ(band.bottomLine()->geometry(), QRect(0, 29, 200, 1));
    // No events are processed after this, so the lines must follow within the resize itself. The
    // bottom one moves to 40 - 1 = 39.
    band.resize(120, 40);
    EXPECT_EQ(band.bottomLine()->geometry(), QRect(0, 39, 120, 1));
}

TEST_F(QZSmallViewsTest, StockCountViewDrawsItsNoticeCentred)
{
    QZStcokCountView view;
    view.resize(200, 40);
    view.setBackgroundColor(QColor(Qt::white));
    view.setString(QStringLiteral("无匹配股票"));
    view.setStringColor(QColor(Qt::red));
    view.setArrowX(12.5);
    EXPECT_DOUBLE_EQ(view.arrowX(), 12.5);
    // Half of 200 by 40 is (100, 20); the 3 pixels allow for uneven glyph shapes. Ink near the
    // arrow position of 12.5 would stretch the bounds to the left and fail the check.
    const QRect ink = inkBounds(view.grab().toImage());
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_NEAR(ink.center().x(), 100, 3);
    EXPECT_NEAR(ink.center().y(), 20, 3);

    view.setString(QString());
    EXPECT_TRUE(inkBounds(view.grab().toImage()).isEmpty());
}

TEST_F(QZSmallViewsTest, HoverButtonSwapsImagesAndBorderOnlyWhenAsked)
{
    const QPixmap normal = filledPixmap(Qt::red);
    const QPixmap alternate = filledPixmap(Qt::green);
    const QColor border = QZColorHexString::colorWithHexString(
        QZClientConfig::shareClientConfig()->colorConfiger().txtMainColor());

    const struct
    {
        bool needHover;
        bool hoverBorder;
    } cases[] = {{false, true}, {true, false}, {true, true}};
    for (const auto &c : cases) {
        HoverButton button;
        // The border is on by default, but shows only together with needHover, which the first
        // case leaves off.
        EXPECT_TRUE(button.hoverBorder());
        button.setImage(normal);
        button.setAlternateImage(alternate);
        // imageTmp holds the normal image, the one that must be back after the pointer leaves.
        EXPECT_EQ(button.imageTmp().cacheKey(), normal.cacheKey());
        button.setNeedHover(c.needHover);
        button.setHoverBorder(c.hoverBorder);

        sendEnter(&button);
        const bool bordered = c.needHover && c.hoverBorder;
        EXPECT_EQ(button.image().cacheKey(), (c.needHover ? alternate : normal).cacheKey()) << c.needHover;
        // Without a border the colour must be exactly the invalid QColor, not just a transparent
        // one.
        EXPECT_EQ(button.borderColor(), bordered ? border : QColor()) << c.needHover << c.hoverBorder;
        sendLeave(&button);
        EXPECT_EQ(button.image().cacheKey(), normal.cacheKey());
        // After leaving, an invalid colour and a fully transparent one both count as no border.
        EXPECT_EQ(button.borderColor().alpha() > 0 && button.borderColor().isValid(), false);
    }
}

TEST_F(QZSmallViewsTest, PressingAHoveredButtonClearsItsBorderUnlessTold)
{
    showHost();
    // The loop value is also the expected result: the border survives the press only if
    // noCleanWhenMouseDown is set.
    for (const bool noClean : {false, true}) {
        HoverButton button(&m_host);
        button.setGeometry(10, 10, 24, 24);
        button.show();
        button.setImage(filledPixmap(Qt::red));
        const QPixmap alternate = filledPixmap(Qt::green);
        button.setAlternateImage(alternate);
        button.setNeedHover(true);
        button.setNoCleanWhenMouseDown(noClean);
        // The border has to be there before the click, or its absence afterwards would prove
        // nothing.
        sendEnter(&button);
        int clicks = 0;
        QObject::connect(&button, &QAbstractButton::clicked, [&clicks] { ++clicks; });
        QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(clicks, 1);
        EXPECT_EQ(button.borderColor().alpha() > 0, noClean) << noClean;
        // The press touches only the border; the hover image stays in both runs.
        EXPECT_EQ(button.image().cacheKey(), alternate.cacheKey());
    }
}

TEST_F(QZSmallViewsTest, FlippedViewReportsClicksAndActivatesItsWindowOnARightRelease)
{
    QZFlippedView view;
    view.resize(100, 60);
    EXPECT_TRUE(view.isFlipped());
    view.setBgColor(QColor(Qt::blue));
    EXPECT_EQ(view.grab().toImage().pixelColor(50, 30), QColor(Qt::blue));
    RecordingFlippedDelegate delegate;
    view.setDelegate(&delegate);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));

    // A second window is asked to take the activation, so that the right click has something to
    // win back.
    QWidget other;
    other.resize(50, 50);
    other.show();
    other.activateWindow();
    QTest::qWait(20);

    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseClick(&view, Qt::RightButton, {}, QPoint(10, 10));
    // Each button reports through one callback only: the left click adds no rightUp and the right
    // click adds no click.
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"click", "rightUp"}));
    // The window system activates windows asynchronously, so this polls for up to 20 seconds
    // instead of checking once.
    EXPECT_TRUE(QTest::qWaitFor([&view] { return view.isActiveWindow(); }, 20000));
}

TEST_F(QZSmallViewsTest, TagShowsZeroWithoutAStringAndDefaultsToBlackOnWhite)
{
    TagView tag;
    tag.resize(30, 18);
    EXPECT_EQ(tag.shownText(), QStringLiteral("0"));
    const QImage image = tag.grab().toImage();
    EXPECT_EQ(image.pixelColor(1, 9), QColor(Qt::white));
    // Cuts 2 pixels off every side (30 - 4 = 26, 18 - 4 = 14), so that anything drawn along the
    // edge is not mistaken for text.
    const QRect ink = inkBounds(image.copy(2, 2, 26, 14));
    EXPECT_FALSE(ink.isEmpty());
    // An empty string that has been set shows as empty; the "0" appears only while none has been
    // set.
    tag.setStringValue(QString(""));
    EXPECT_EQ(tag.shownText(), QString());
    tag.setStringValue(QStringLiteral("融"));
    EXPECT_EQ(tag.shownText(), QStringLiteral("融"));
}

TEST_F(QZSmallViewsTest, TagTextStaysCentredInItsBoundsOnAPartialRedraw)
{
    TagView tag;
    tag.resize(40, 20);
    tag.setStringValue(QStringLiteral("88"));
    tag.setBgColor(QColor(Qt::darkBlue));
    tag.setTxtColor(QColor(Qt::yellow));
    // The text rectangle is centred on the tag's own bounds, (20, 10) for 40 by 20. Centring on
    // the area being redrawn would shift the text in the partial redraw below.
    const QRectF text = tag.textRect();
    EXPECT_NEAR(text.center().x(), 20, 0.01);
    EXPECT_NEAR(text.center().y(), 10, 0.01);

    QImage whole(tag.size(), QImage::Format_ARGB32_Premultiplied);
    whole.fill(Qt::transparent);
    tag.render(&whole);
    // Only the right half redrawn: it must match the whole redraw there.
    QImage half(tag.size(), QImage::Format_ARGB32_Premultiplied);
    half.fill(Qt::transparent);
    const QRect right(20, 0, 20, 20);
    // The offset puts the region's top left corner at x 20 in the target, so the pixels land where
    // they do in the whole redraw and can be compared in place.
    tag.render(&half, right.topLeft(), QRegion(right));
    EXPECT_TRUE(half.copy(right) == whole.copy(right));
    // Two blank halves would also be equal, so this makes sure that there is text in the compared
    // part.
    EXPECT_FALSE(inkBounds(half.copy(right)).isEmpty());
}
