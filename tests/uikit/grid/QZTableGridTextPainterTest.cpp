#include "common/QZSkinThemeManager.h"
#include "uikit/grid/QZTableGridTextPainter.h"
#include "uikit/views/QZTitleMeasure.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using qz::QZTableGridTextPainter;

namespace gridtextpaintertest {

constexpr int kWidth = 240;
constexpr int kHeight = 40;

struct Line
{
    QString text;
    QFont font;
    QColor color;
    QColor background;
    QRectF rect;
    int alignment;
    QPointF translation;
};

// The line drawn on its background: with the background named (kept
// images) or with the glyphs only; at a pixel ratio above 1 as on a HiDPI
// screen.
QImage draw(const Line &line, bool namedBackground, QImage::Format format = QImage::Format_ARGB32_Premultiplied,
            double pixelRatio = 1, QZTableGridTextPainter::Slot *slot = nullptr)
{
    QImage image(int(kWidth * pixelRatio), int(kHeight * pixelRatio), format);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(line.background);
    QPainter p(&image);
    p.translate(line.translation);
    const QRectF area(0, 0, kWidth - 1, kHeight - 1);
    if (namedBackground)
        QZTableGridTextPainter::drawText(p, line.rect, line.text, line.font, line.color, line.alignment,
                                         {line.background, area.translated(-line.translation)}, slot);
    else
        QZTableGridTextPainter::drawText(p, line.rect, line.text, line.font, line.color, line.alignment);
    p.end();
    return image;
}

QFont font(int pixelSize, bool bold = false)
{
    QFont f = qz::QZTitleMeasure::systemFont(pixelSize);
    f.setBold(bold);
    return f;
}

bool hasInk(const QImage &image, const QColor &background)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != background)
                return true;
    return false;
}

class QZTableGridTextPainterTest : public ::testing::Test
{
protected:
    void SetUp() override { QZTableGridTextPainter::clearCache(); }
    void TearDown() override { QZTableGridTextPainter::clearCache(); }
};

// The kept image of a line gives the very pixels its glyphs do, wherever the
// line falls between pixels, whatever it holds and at any pixel ratio.
TEST_F(QZTableGridTextPainterTest, KeptLinesDrawTheGlyphsPixels)
{
    const QColor white(Qt::white), dark(0x1b, 0x1d, 0x26), rise(0xe6, 0x16, 0x2d), fall(0x0f, 0x9d, 0x58);
    const Line cases[] = {
        {QStringLiteral("12.34"), font(13), rise, white, QRectF(8, 10, 70, 17), 1, {}},
        {QStringLiteral("-1.25%"), font(13), fall, dark, QRectF(8.3, 10.6, 70, 17), 1, {}},
        {QStringLiteral("00700"), font(13), white, dark, QRectF(8.5, 9.5, 70, 17), 0, {}},
        {QStringLiteral("腾讯控股"), font(13), Qt::black, white, QRectF(10.77, 11.2, 90, 17), 0, {}},
        {QStringLiteral("gjpqy Ág"), font(14, true), Qt::black, white, QRectF(8, 10, 120, 18), 2, {}},
        {QStringLiteral("1.2亿"), font(12), rise, QColor(0xfd, 0xe8, 0xe9), QRectF(8, 10, 70, 17), 1, {}},
        // Elided to the width.
        {QStringLiteral("A very long company name that does not fit"), font(13), Qt::black, white,
         QRectF(8, 10, 80, 17), 0, {}},
        // Scrolled content: the painter translated, also between pixels.
        {QStringLiteral("9.98"), font(13), rise, white, QRectF(108, 30, 70, 17), 1, QPointF(-100, -20)},
        {QStringLiteral("10.02"), font(13), rise, white, QRectF(8, 10, 70, 17), 1, QPointF(0.25, 0.5)},
    };
    constexpr auto argb = QImage::Format_ARGB32_Premultiplied;
    for (const double ratio : {1.0, 2.0, 1.5}) {
        for (const Line &line : cases) {
            SCOPED_TRACE(line.text.toStdString() + " at pixel ratio " + std::to_string(ratio));
            QZTableGridTextPainter::clearCache();
            const QImage glyphs = draw(line, false, argb, ratio);
            ASSERT_TRUE(hasInk(glyphs, line.background));
            QZTableGridTextPainter::clearCache();
            // Seen once, the line is drawn with its glyphs and not kept;
            // seen again it is kept, and then drawn from the kept image.
            EXPECT_EQ(draw(line, true, argb, ratio), glyphs);
            EXPECT_EQ(QZTableGridTextPainter::cachedImageBytes(), 0);
            const QImage kept = draw(line, true, argb, ratio);
            EXPECT_EQ(kept, glyphs);
            EXPECT_GT(QZTableGridTextPainter::cachedImageBytes(), 0);
            EXPECT_EQ(draw(line, true, argb, ratio), glyphs);
        }
    }
}

// A line's first sight (its glyphs drawn on the background), its second
// (drawn into the image then kept) and its later ones (the kept image
// copied) give the pixels of the glyphs drawn alone, in either skin, at
// pixel ratios 1 and 2; a line cut to a lower row than its font is clipped
// the same way each time.
TEST_F(QZTableGridTextPainterTest, AFirstSightGivesThePixelsOfLaterOnes)
{
    const QColor white(Qt::white), dark(0x1b, 0x1d, 0x26), rise(0xe6, 0x16, 0x2d), fall(0x0f, 0x9d, 0x58);
    const QColor blink(0xfd, 0xe8, 0xe9), grey(0x8a, 0x8f, 0x99);
    const Line cases[] = {
        {QStringLiteral("-12.345"), font(13), fall, white, QRectF(8.25, 10.5, 70, 17), 1, {}},
        {QStringLiteral("-0.52%"), font(13), fall, dark, QRectF(8, 10, 70, 17), 1, {}},
        {QStringLiteral("+3.08%"), font(13), rise, blink, QRectF(8, 10, 70, 17), 1, {}},
        {QStringLiteral("1,234.50万"), font(12), grey, dark, QRectF(8.6, 10, 90, 17), 1, {}},
        {QStringLiteral("腾讯控股-W"), font(13, true), Qt::black, white, QRectF(10.4, 11, 90, 17), 0, {}},
        {QStringLiteral("汇丰控股有限公司的一个很长的名字"), font(13), white, dark, QRectF(8, 10, 60, 17), 0, {}},
        {QStringLiteral("--"), font(13), grey, white, QRectF(8, 10, 70, 17), 2, {}},
        // Clipped to a row lower than the font; a number elided to its cell.
        {QStringLiteral("98.76"), font(13), rise, white, QRectF(8, 12, 70, 9), 1, {}},
        {QStringLiteral("-98765.4321"), font(13), fall, dark, QRectF(8, 10, 30, 17), 2, {}},
        {QStringLiteral("0.001"), font(13), fall, white, QRectF(108, 30, 70, 17), 1, QPointF(-100.5, -20.25)},
    };
    constexpr auto argb = QImage::Format_ARGB32_Premultiplied;
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    const qint64 before = skin->skinID();
    for (const qint64 id : {0, 1}) {
        skin->switchThemeStyleByID(id);
        for (const double ratio : {1.0, 2.0}) {
            for (const Line &line : cases) {
                SCOPED_TRACE(line.text.toStdString() + " in skin " + std::to_string(id) + " at pixel ratio "
                             + std::to_string(ratio));
                QZTableGridTextPainter::clearCache();
                const QImage glyphs = draw(line, false, argb, ratio);
                ASSERT_TRUE(hasInk(glyphs, line.background));
                QZTableGridTextPainter::clearCache();
                EXPECT_EQ(draw(line, true, argb, ratio), glyphs);
                EXPECT_EQ(draw(line, true, argb, ratio), glyphs);
                EXPECT_EQ(draw(line, true, argb, ratio), glyphs);
                // The glyphs alone, drawn after the line was kept, are still
                // the glyphs: the kept image is not used for them.
                EXPECT_EQ(draw(line, false, argb, ratio), glyphs);
            }
        }
    }
    skin->switchThemeStyleByID(before);
}

// A line drawn once, in another colour or on another background, is kept
// only when drawn again in its own: what decides is the text at its width.
TEST_F(QZTableGridTextPainterTest, ALineIsKeptOnItsSecondSight)
{
    const Line line{QStringLiteral("12.34"), font(13), QColor(0xe6, 0x16, 0x2d), Qt::white, QRectF(8, 10, 70, 17),
                    1, {}};
    Line other = line;
    other.text = QStringLiteral("12.35");
    Line greener = line;
    greener.color = QColor(0x0f, 0x9d, 0x58);
    const QImage lineGlyphs = draw(line, false), otherGlyphs = draw(other, false), greenerGlyphs = draw(greener, false);
    QZTableGridTextPainter::clearCache();
    EXPECT_EQ(draw(line, true), lineGlyphs);
    EXPECT_EQ(draw(other, true), otherGlyphs);
    EXPECT_EQ(QZTableGridTextPainter::cachedImageBytes(), 0);
    EXPECT_EQ(draw(greener, true), greenerGlyphs);
    const qsizetype one = QZTableGridTextPainter::cachedImageBytes();
    EXPECT_GT(one, 0);
    EXPECT_EQ(draw(line, true), lineGlyphs);
    EXPECT_GT(QZTableGridTextPainter::cachedImageBytes(), one);
}

// What changes the pixels changes the image: new text, colour, background
// or font never shows the old line.
TEST_F(QZTableGridTextPainterTest, AChangedLineShowsTheNewPixels)
{
    const Line first{QStringLiteral("12.34"), font(13), QColor(0xe6, 0x16, 0x2d), Qt::white, QRectF(8, 10, 70, 17),
                     1, {}};
    ASSERT_EQ(draw(first, true), draw(first, false));
    Line text = first;
    text.text = QStringLiteral("12.35");
    Line color = first;
    color.color = QColor(0x0f, 0x9d, 0x58);
    Line background = first;
    background.background = QColor(0xfd, 0xe8, 0xe9);
    Line bigger = first;
    bigger.font = font(15);
    Line bold = first;
    bold.font = font(13, true);
    Line narrower = first;
    narrower.text = QStringLiteral("123456789.123456");
    Line narrowest = narrower;
    narrowest.rect.setWidth(40);
    // The first line kept, each change is drawn on its first sight, then
    // kept, then from its image.
    ASSERT_EQ(draw(first, true), draw(first, false));
    ASSERT_GT(QZTableGridTextPainter::cachedImageBytes(), 0);
    for (const Line &changed : {text, color, background, bigger, bold, narrower, narrowest}) {
        const QImage expected = draw(changed, false);
        EXPECT_NE(expected, draw(first, false));
        EXPECT_EQ(draw(changed, true), expected);
        EXPECT_EQ(draw(changed, true), expected);
        EXPECT_EQ(draw(changed, true), expected);
        EXPECT_EQ(draw(first, true), draw(first, false));
    }
}

// A cell's slot, given one line after another as a grid's cell is, draws
// each from what it holds when the line is the one it last held (its size,
// placement and image) and takes the new line's when it is not: every
// drawing has the glyphs' pixels, wherever the cell lies.
TEST_F(QZTableGridTextPainterTest, ASlotDrawsEachLineItHoldsWithItsOwnPlaceAndSize)
{
    const QColor white(Qt::white), dark(0x1b, 0x1d, 0x26), rise(0xe6, 0x16, 0x2d);
    const Line price{QStringLiteral("12.34"), font(13), rise, white, QRectF(8, 10, 70, 17), 1, {}};
    Line wider = price;
    wider.text = QStringLiteral("-1,234.25%");
    wider.alignment = 2;
    Line moved = wider;
    moved.rect.translate(37.5, 6.25);
    Line name = price;
    name.text = QStringLiteral("腾讯控股");
    name.font = font(14, true);
    name.background = dark;
    name.color = white;
    name.alignment = 0;
    Line elided = price;
    elided.text = QStringLiteral("A very long company name that does not fit");
    elided.rect.setWidth(80);
    Line blank = price;
    blank.text = QStringLiteral("   ");
    Line narrower = wider;
    narrower.rect.setWidth(60);
    const Line sequence[] = {price, price, wider, wider, moved, moved, name, price, elided, elided, blank, price,
                             narrower, narrower, wider};
    for (const double ratio : {1.0, 2.0}) {
        QZTableGridTextPainter::clearCache();
        QZTableGridTextPainter::Slot slot;
        int step = 0;
        for (const Line &line : sequence) {
            SCOPED_TRACE(testing::Message() << "step " << step++ << " (" << line.text.toStdString()
                                            << ") at pixel ratio " << ratio);
            const QImage glyphs = draw(line, false, QImage::Format_ARGB32_Premultiplied, ratio);
            QZTableGridTextPainter::prefetch(&slot);
            EXPECT_EQ(draw(line, true, QImage::Format_ARGB32_Premultiplied, ratio, &slot), glyphs);
        }
        // Lines kept before the cache was dropped are not taken from the slot.
        QZTableGridTextPainter::clearCache();
        EXPECT_EQ(draw(wider, true, QImage::Format_ARGB32_Premultiplied, ratio, &slot),
                  draw(wider, false, QImage::Format_ARGB32_Premultiplied, ratio));
        EXPECT_EQ(draw(price, true, QImage::Format_ARGB32_Premultiplied, ratio, &slot),
                  draw(price, false, QImage::Format_ARGB32_Premultiplied, ratio));
    }
    QZTableGridTextPainter::prefetch(nullptr);
}

// Where the kept image cannot give the same pixels the glyphs are drawn: a
// background that is not opaque, an area smaller than the ink or an image
// without alpha; a painter that scales gets the glyphs' pixels either way.
TEST_F(QZTableGridTextPainterTest, OtherwiseTheGlyphsAreDrawn)
{
    const Line line{QStringLiteral("12.34"), font(13), Qt::black, Qt::white, QRectF(8, 10, 70, 17), 1, {}};
    const QImage glyphs = draw(line, false);

    Line translucent = line;
    translucent.background = QColor(255, 255, 255, 128);
    EXPECT_EQ(draw(translucent, true), draw(translucent, false));

    QImage tight(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    tight.fill(Qt::white);
    {
        QPainter p(&tight);
        // The area ends in the middle of the line: the border beyond it keeps
        // the glyphs drawn over it.
        p.fillRect(QRectF(50, 0, 1, kHeight), Qt::blue);
        QZTableGridTextPainter::drawText(p, line.rect, line.text, line.font, line.color, line.alignment,
                                         {Qt::white, QRectF(0, 0, 50, kHeight)});
    }
    QImage expected(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::white);
    {
        QPainter p(&expected);
        p.fillRect(QRectF(50, 0, 1, kHeight), Qt::blue);
        QZTableGridTextPainter::drawText(p, line.rect, line.text, line.font, line.color, line.alignment);
    }
    EXPECT_EQ(tight, expected);

    QImage scaledKept(kWidth * 2, kHeight * 2, QImage::Format_ARGB32_Premultiplied);
    QImage scaledGlyphs = scaledKept;
    for (QImage *image : {&scaledKept, &scaledGlyphs}) {
        image->fill(Qt::white);
        QPainter p(image);
        p.scale(2, 2);
        if (image == &scaledKept)
            QZTableGridTextPainter::drawText(p, line.rect, line.text, line.font, line.color, line.alignment,
                                             {Qt::white, QRectF(0, 0, kWidth, kHeight)});
        else
            QZTableGridTextPainter::drawText(p, line.rect, line.text, line.font, line.color, line.alignment);
    }
    EXPECT_EQ(scaledKept, scaledGlyphs);

    EXPECT_EQ(draw(line, true, QImage::Format_RGB32), draw(line, false, QImage::Format_RGB32));
    EXPECT_EQ(draw(line, true), glyphs);
}

// Painted into a window's backing store, a kept line and its glyphs give
// the same pixels.
class TwoLines : public QWidget
{
public:
    Line line;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), line.background);
        const QRectF lower = line.rect.translated(0, kHeight);
        QZTableGridTextPainter::drawText(p, line.rect, line.text, line.font, line.color, line.alignment);
        QZTableGridTextPainter::drawText(p, lower, line.text, line.font, line.color, line.alignment,
                                         {line.background, QRectF(0, kHeight, kWidth - 1, kHeight - 1)});
    }
};

TEST_F(QZTableGridTextPainterTest, OnAWindowKeptLinesDrawTheGlyphsPixels)
{
    TwoLines widget;
    widget.line = {QStringLiteral("-0.52 腾讯 gj"), font(13), QColor(0x0f, 0x9d, 0x58), QColor(0x1b, 0x1d, 0x26),
                   QRectF(8.4, 10.6, 200, 17), 0, {}};
    widget.resize(kWidth, 2 * kHeight);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    QApplication::processEvents();
    const QImage shown = widget.screen()->grabWindow(widget.winId()).toImage();
    ASSERT_EQ(shown.height(), 2 * kHeight);
    const QImage glyphs = shown.copy(0, 0, kWidth, kHeight);
    ASSERT_TRUE(hasInk(glyphs, widget.line.background));
    EXPECT_TRUE(shown.copy(0, kHeight, kWidth, kHeight) == glyphs);
}

// The most bytes of kept images while 14,000 different prices are drawn in
// turn on a white background.
qsizetype mostKeptBytesDrawingPrices(QPainter &p, const QFont &f)
{
    qsizetype most = 0;
    for (int i = 0; i < 14000; ++i) {
        const QString price = QString::number(100000 + i * 7) + QStringLiteral(".25");
        // Twice: a line is kept from its second sight.
        for (int sight = 0; sight < 2; ++sight)
            QZTableGridTextPainter::drawText(p, QRectF(8, 10, 200, 17), price, f, Qt::black, 1,
                                             {Qt::white, QRectF(0, 0, kWidth, kHeight)});
        most = std::max(most, QZTableGridTextPainter::cachedImageBytes());
    }
    return most;
}

// Prices that keep changing cannot grow the kept images without bound, and
// a skin switch drops them.
TEST_F(QZTableGridTextPainterTest, KeptImagesAreBoundedAndDroppedOnASkinSwitch)
{
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    const QFont f = font(13);
    const qsizetype most = mostKeptBytesDrawingPrices(p, f);
    EXPECT_GT(most, 4 * 1024 * 1024);
    EXPECT_LE(most, 16 * 1024 * 1024 + 64 * 1024);

    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    const qint64 before = skin->skinID();
    skin->switchThemeStyleByID(before == 1 ? 0 : 1);
    for (int sight = 0; sight < 2; ++sight)
        QZTableGridTextPainter::drawText(p, QRectF(8, 10, 200, 17), QStringLiteral("1.00"), f, Qt::black, 1,
                                         {Qt::white, QRectF(0, 0, kWidth, kHeight)});
    EXPECT_GT(QZTableGridTextPainter::cachedImageBytes(), 0);
    EXPECT_LT(QZTableGridTextPainter::cachedImageBytes(), 16 * 1024);
    skin->switchThemeStyleByID(before == 1 ? 1 : 0);
}

// On a painter that scales by 2 (a HiDPI screen) each kept image has four
// times the pixels: the budget counts them at the scale, so a screen of
// lines that would overflow it at its bytes stays kept, and prices that keep
// changing are still bounded.
TEST_F(QZTableGridTextPainterTest, KeptImagesAtScaleTwoAreBudgetedByTheirScale)
{
    QImage image(2 * kWidth, 2 * kHeight, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.scale(2, 2);
    const qsizetype most = mostKeptBytesDrawingPrices(p, font(13));
    EXPECT_GT(most, 16 * 1024 * 1024 + 64 * 1024);
    EXPECT_LE(most, 4 * (16 * 1024 * 1024 + 64 * 1024));
}

} // namespace gridtextpaintertest
