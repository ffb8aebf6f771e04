// A chart text drawn through its kept layout draws the pixels QPainter::drawText draws, for the texts,
// rectangles and alignments the chart uses and the ones it hands back.

#include "charts/timeshare/QZChartTagText.h"
#include "tests/charts/kline/KlineChartPixels.h"

#include <QFontDatabase>
#include <QImage>
#include <QPainter>

namespace kline_kept_text_test {

// Each test paints the same texts twice onto equally prepared images, once with QPainter::drawText
// and once through QZChartTagText, and expects equal pictures. drawn() supplies the common canvas,
// so the callback is the only thing that differs between the two. The first test keeps its text
// objects from one picture to the next, to cover both a changed and an unchanged text; the second
// starts each case with a new object.
QImage drawn(QSize size, double ratio, QImage::Format format, const QFont &font, const QColor &color,
             const std::function<void(QPainter &)> &draw)
{
    // The size is in logical units: 120 x 110 at ratio 1.5 gives 180 x 165 device pixels. The
    // ratio has to be set before the painter opens, so that callbacks can use the same logical
    // coordinates at each ratio.
    QImage image(size * ratio, format);
    image.setDevicePixelRatio(ratio);
    // A new QImage holds uninitialised pixels, so without the fill two pictures could differ where
    // nothing was drawn. The lit-pixel count below compares against this same colour; change both
    // together.
    image.fill(QColor(28, 30, 36));
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(color);
    draw(painter);
    // Ends painting before the image is returned, while the painter is still in scope.
    painter.end();
    return image;
}

TEST(QZKlineChartText, DrawsThePixelsOfDrawTextAndFollowsTextFontAndDevice)
{
    QFont chart = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    chart.setPointSizeF(10.0);
    QFont small = chart;
    // A pixel size replaces the point size copied from the chart font.
    small.setPixelSize(9);
    QFont large = chart;
    large.setPointSizeF(12.5);
    // The order matters: texts[6] is drawn last, so it is the text each kept object still holds
    // when the second picture starts.
    const QString texts[] = {QStringLiteral("412.600"), QStringLiteral("-0.035"), QStringLiteral("2023-01-03"),
                             QStringLiteral("1.25万"), QStringLiteral("--"), QStringLiteral("最高 412.6"),
                             QStringLiteral("100.000")};
    struct Place {
        QRectF rect;
        int flags;
    };
    const Place places[] = {
        {QRectF(10.25, 7.5, 54, 12), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip},
        {QRectF(3, 30.75, 80, 14), Qt::AlignRight | Qt::AlignVCenter | Qt::TextDontClip},
        {QRectF(20.5, 50, 60, 16), Qt::AlignCenter},
        // Narrower and lower than the text: drawText clips to the rectangle.
        {QRectF(12, 70.3, 22, 6), Qt::AlignCenter},
        {QRectF(40, 80, 30, 10), Qt::AlignRight | Qt::AlignBottom},
        {QRectF(0, 90, 70, 12), Qt::AlignLeft | Qt::AlignTop},
    };
    for (double ratio : {1.0, 2.0, 1.5}) {
        for (QImage::Format format : {QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB32}) {
            for (const QFont &font : {chart, small, large}) {
                SCOPED_TRACE(testing::Message() << "at " << ratio << " format " << int(format) << " font "
                                                << font.toString().toStdString());
                const QColor color(230, 180, 60);
                // Subtracting the array from the loop reference gives the text's index, so the
                // loops must go by reference. The shift runs from 0 to 6 * 0.37 = 2.22, which puts
                // the texts at different fractions of a pixel. Texts overlap at each place, so
                // both pictures must draw them in the same order.
                const QImage reference = drawn(QSize(120, 110), ratio, format, font, color, [&](QPainter &p) {
                    for (const QString &text : texts)
                        for (const Place &place : places)
                            p.drawText(place.rect.translated(0, double(&text - texts) * 0.37), place.flags, text);
                });
                // One kept text per place, going through every text: each
                // change of text lays out anew.
                std::vector<qz::QZChartTagText> kept(std::size(places));
                const QImage together = drawn(QSize(120, 110), ratio, format, font, color, [&](QPainter &p) {
                    for (const QString &text : texts)
                        for (const Place &place : places)
                            kept[size_t(&place - places)].draw(
                                p, place.rect.translated(0, double(&text - texts) * 0.37), place.flags, text);
                });
                EXPECT_SAME_PICTURE(reference, together);
                // The texts were drawn: a good part of the picture is lit.
                qsizetype lit = 0;
                for (int y = 0; y < reference.height(); ++y)
                    for (int x = 0; x < reference.width(); ++x)
                        lit += reference.pixel(x, y) != QColor(28, 30, 36).rgba();
                // Two blank pictures would also compare equal. At ratio 1 more than 13200 / 20 =
                // 660 pixels must differ from the background.
                EXPECT_GT(lit, reference.width() * reference.height() / 20);
                // And the same text kept from the last picture, drawn again.
                const QImage again = drawn(QSize(120, 110), ratio, format, font, color, [&](QPainter &p) {
                    for (const Place &place : places) {
                        // The text is unchanged but the rectangle is back at its unshifted place,
                        // 2.22 higher than in the last draw, so a kept layout must not hold on to
                        // its old position.
                        kept[size_t(&place - places)].draw(p, place.rect, place.flags, texts[6]);
                        EXPECT_EQ(kept[size_t(&place - places)].advance(p, texts[6]),
                                  p.fontMetrics().horizontalAdvance(texts[6]));
                    }
                });
                // The first reference has all seven texts on top of each other, so this single
                // text needs its own.
                const QImage fresh = drawn(QSize(120, 110), ratio, format, font, color, [&](QPainter &p) {
                    for (const Place &place : places)
                        p.drawText(place.rect, place.flags, texts[6]);
                });
                EXPECT_SAME_PICTURE(fresh, again);
            }
        }
    }
}

TEST(QZKlineChartText, TextsItCannotLayOutGoToDrawText)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSizeF(10.0);
    QFont underlined = font;
    underlined.setUnderline(true);
    struct Case {
        const char *name;
        QString text;
        int flags;
        // Underlining belongs to the font rather than the flags, so each case brings its own.
        QFont font;
    };
    const Case cases[] = {
        {"two lines", QStringLiteral("412.6\n-0.35"), Qt::AlignCenter, font},
        {"a tab", QStringLiteral("MA5\t412.6"), Qt::AlignLeft | Qt::AlignVCenter, font},
        {"spaces at the ends", QStringLiteral(" 412.6 "), Qt::AlignRight | Qt::AlignVCenter, font},
        {"wrapped", QStringLiteral("412.600 413.200 415.800"), Qt::AlignLeft | Qt::TextWordWrap, font},
        {"underlined", QStringLiteral("412.600"), Qt::AlignCenter, underlined},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Wide enough for one price but not for three, so the word-wrap case really breaks, and
        // high enough for more than one line.
        const QRectF rect(4.5, 6, 60, 40);
        const QImage reference = drawn(QSize(80, 60), 1.0, QImage::Format_RGB32, c.font, Qt::white,
                                       [&](QPainter &p) { p.drawText(rect, c.flags, c.text); });
        qz::QZChartTagText kept;
        // Only the pictures are compared, so the check holds whichever way draw() takes to paint
        // the text.
        EXPECT_SAME_PICTURE(reference, drawn(QSize(80, 60), 1.0, QImage::Format_RGB32, c.font, Qt::white,
                                             [&](QPainter &p) { kept.draw(p, rect, c.flags, c.text); }));
    }
}

} // namespace kline_kept_text_test
