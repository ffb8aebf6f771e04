#include "charts/timeshare/QZChartTagText.h"

#include "uikit/views/QZTitleMeasure.h"

#include <QFont>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

struct ChartTagTextCase
{
    const char *text;
    Qt::Alignment alignment;
    QRectF rect;
};

// The tags' own shapes: prices and percents beside the grid on half points,
// volume units, time labels centred under the grid, a rectangle too low and
// one too narrow for its text (drawText() cuts both to the rectangle), text
// drawText() lays out by rules of its own (line breaks, tabs, spaces at an
// end) and an empty one.
const std::vector<ChartTagTextCase> &chartTagTextCases()
{
    static const std::vector<ChartTagTextCase> cases{
        {"388.400", Qt::AlignRight | Qt::AlignVCenter, QRectF(0, 100.5, 52, 15)},
        {"+1.23%", Qt::AlignLeft | Qt::AlignVCenter, QRectF(663, 40.5, 52, 15)},
        {"-0.07%", Qt::AlignLeft | Qt::AlignVCenter, QRectF(663.25, 60.75, 52, 15)},
        {"--", Qt::AlignRight | Qt::AlignVCenter, QRectF(0, 20.5, 52, 15)},
        {"1.235万股", Qt::AlignRight | Qt::AlignVCenter, QRectF(0, 150, 52, 15)},
        {"13:00", Qt::AlignHCenter | Qt::AlignVCenter, QRectF(300.5, 170, 40, 15)},
        {"09:30", Qt::AlignHCenter | Qt::AlignTop, QRectF(54, 170, 40, 15)},
        {"16:00", Qt::AlignRight | Qt::AlignBottom, QRectF(600, 170, 40, 15)},
        {"12345.678", Qt::AlignRight | Qt::AlignVCenter, QRectF(0, 120, 30, 15)},
        {"0.000", Qt::AlignLeft | Qt::AlignVCenter, QRectF(200, 10, 52, 6)},
        {"two\nlines", Qt::AlignLeft | Qt::AlignVCenter, QRectF(200, 30, 80, 40)},
        {"a\ttab", Qt::AlignLeft | Qt::AlignVCenter, QRectF(200, 80, 80, 15)},
        {" 1.00 ", Qt::AlignRight | Qt::AlignVCenter, QRectF(200, 100, 80, 15)},
        {"", Qt::AlignLeft | Qt::AlignVCenter, QRectF(200, 120, 80, 15)},
    };
    return cases;
}

QImage chartTagTextPicture(double ratio, bool opaque, Qt::LayoutDirection direction, const QFont &font,
                           const std::function<void(QPainter &, const ChartTagTextCase &)> &draw)
{
    QImage image(QSize(720, 200) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(opaque ? QColor(Qt::white) : QColor(Qt::transparent));
    QPainter painter(&image);
    painter.setLayoutDirection(direction);
    painter.setPen(QColor(0x33, 0x66, 0x99));
    for (const ChartTagTextCase &entry : chartTagTextCases()) {
        painter.setFont(qz::QZTitleMeasure::fittedFont(font, QString::fromUtf8(entry.text), entry.rect.width()));
        draw(painter, entry);
    }
    return image;
}

// Every tag from the kept layouts has the pixels drawText() gives it, the
// first time and from the kept layout, at both pixel ratios, on an opaque
// and a transparent picture, painted left to right as on a window or in the
// text's own direction as into a picture.
TEST(QZChartTagTextTest, KeptLayoutsPaintDrawTextsPixels)
{
    QFont font;
    font.setPixelSize(10);
    qz::QZChartTagText texts;
    for (const Qt::LayoutDirection direction : {Qt::LayoutDirectionAuto, Qt::LeftToRight}) {
        for (const double ratio : {1.0, 2.0}) {
            for (const bool opaque : {true, false}) {
                const QImage expected = chartTagTextPicture(
                    ratio, opaque, direction, font, [](QPainter &p, const ChartTagTextCase &c) {
                        p.drawText(c.rect, int(c.alignment), QString::fromUtf8(c.text));
                    });
                for (int pass = 0; pass < 2; ++pass) {
                    const QImage painted = chartTagTextPicture(
                        ratio, opaque, direction, font, [&texts](QPainter &p, const ChartTagTextCase &c) {
                            texts.draw(p, c.rect, c.alignment, QString::fromUtf8(c.text));
                        });
                    EXPECT_EQ(painted, expected) << "direction " << int(direction) << " ratio " << ratio
                                                 << (opaque ? " opaque" : " transparent") << " pass " << pass;
                }
            }
        }
    }
    EXPECT_GT(texts.keptLayouts(), 0);
}

// Texts that keep changing start the kept layouts again instead of growing
// them, and what is drawn after that is still right.
TEST(QZChartTagTextTest, KeptLayoutsAreBounded)
{
    QFont font;
    font.setPixelSize(10);
    qz::QZChartTagText texts;
    QImage image(200, 40, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setFont(font);
    for (int i = 0; i < 3 * qz::QZChartTagText::kMaxLayouts; ++i) {
        texts.draw(painter, QRectF(0, 0, 60, 15), Qt::AlignRight | Qt::AlignVCenter, QString::number(i));
        ASSERT_LE(texts.keptLayouts(), qz::QZChartTagText::kMaxLayouts);
    }
    painter.end();

    const auto paint = [&font](const std::function<void(QPainter &)> &draw) {
        QImage picture(80, 20, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::white);
        QPainter p(&picture);
        p.setFont(font);
        p.setPen(Qt::black);
        draw(p);
        return picture;
    };
    const QRectF rect(0, 2.5, 60, 15);
    EXPECT_EQ(paint([&](QPainter &p) { texts.draw(p, rect, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("7")); }),
              paint([&](QPainter &p) { p.drawText(rect, int(Qt::AlignRight | Qt::AlignVCenter), QStringLiteral("7")); }));
}

} // namespace
