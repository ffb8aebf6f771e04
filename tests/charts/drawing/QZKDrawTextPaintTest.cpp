// A note's text keeps its layout from frame to frame: painted through the
// note it comes out pixel for pixel as the painter lays out the same text in
// the note's box, for texts that wrap, that a word overflows and that break
// their own lines, in several sizes. A rise or fall mark comes out as its
// skin's picture, the current skin's after a switch.

#include "tests/charts/drawing/DrawingTestSupport.h"

#include "charts/drawing/QZDrawGeometry.h"
#include "charts/drawing/QZKDrawTextView.h"
#include "common/QZSkinThemeManager.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

namespace drawing_test {
namespace {

TEST(QZKDrawTextPaint, ANoteLooksAsThePainterLaysOutItsText)
{
    StandInChart chart;
    const QString texts[] = {
        QStringLiteral("关注这里的支撑位"),
        QStringLiteral("关注这里的支撑位关注这里的支撑位关注这里的支撑位关注这里的支撑位"),
        QStringLiteral("Support near the lows of March, watch the volume here"),
        QStringLiteral("混合 mixed 文字 text 12.50 元"),
        QStringLiteral("Averyveryverylongwordthatdoesnotfitinthenoteatallreally ok"),
        QStringLiteral("line one\nline two"),
        QStringLiteral("tab\there"),
        QStringLiteral(" "),
    };
    for (const char *size : {"9", "12", "18"}) {
        for (const QString &text : texts) {
            Placed placed = placedDrawing(chart, QZKDrawItem::Text, {{120.3, 200.6}});
            placed.item->tagsArray() = {{text, QString::fromLatin1(size)}};
            auto *note = dynamic_cast<QZKDrawTextView *>(placed.view.get());
            ASSERT_NE(note, nullptr);
            QZDrawPaintContext context;
            context.top = 400;
            // Twice: the second paint is the one that reuses the layout.
            for (int frame = 0; frame < 2; ++frame) {
                const QImage byNote = drawingTestImage(600, 400, [&](QPainter &p) { note->paint(p, context); });
                const QImage byPainter = drawingTestImage(600, 400, [&](QPainter &p) {
                    const QRectF area = context.toQt(note->tipsFrameWithPoint(QPointF(120.3, 200.6))).adjusted(2, 2, -2, -2);
                    p.setFont(note->tipsFont());
                    p.setPen(note->lineColor());
                    p.drawText(area, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
                });
                EXPECT_EQ(byNote, byPainter) << text.toStdString() << " size " << size << " frame " << frame;
            }
        }
    }
}

// A rise or fall mark comes out as its skin's picture drawn into its box by
// the painter, in each skin (switched to and back), at one and two device
// pixels per point.
TEST(QZKDrawMarkPaint, AMarkLooksAsTheSkinsPictureInItsBox)
{
    StandInChart chart;
    QZSkinThemeManager *skins = QZSkinThemeManager::shareSkinManager();
    const qint64 before = skins->skinID();
    for (const qint64 skin : {0, 1, 0}) {
        skins->switchThemeStyleByID(skin);
        for (const qint64 kind : {QZKDrawItem::Up, QZKDrawItem::Down}) {
            for (const double ratio : {1.0, 2.0}) {
                Placed placed = placedDrawing(chart, kind, {{120, 200}});
                QZDrawPaintContext context;
                context.top = 400;
                const auto picture = [&](const std::function<void(QPainter &)> &draw) {
                    QImage image(QSize(300, 300) * ratio, QImage::Format_ARGB32_Premultiplied);
                    image.setDevicePixelRatio(ratio);
                    image.fill(Qt::white);
                    QPainter painter(&image);
                    draw(painter);
                    return image;
                };
                const QImage byMark = picture([&](QPainter &p) { placed.view->paint(p, context); });
                const QPixmap skinPicture = skins->imageForName(
                    kind == QZKDrawItem::Up ? QStringLiteral("QZStock_zhang") : QStringLiteral("QZStock_die"));
                ASSERT_FALSE(skinPicture.isNull());
                const QImage byPainter = picture([&](QPainter &p) {
                    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
                    p.drawPixmap(context.toQt(qz::QZDrawGeometry::markRect({120, 200})), skinPicture,
                                 QRectF(skinPicture.rect()));
                });
                int largest = 0;
                for (int y = 0; y < byMark.height(); ++y)
                    for (int x = 0; x < byMark.width(); ++x) {
                        const QRgb a = byMark.pixel(x, y);
                        const QRgb b = byPainter.pixel(x, y);
                        largest = std::max({largest, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                            std::abs(qBlue(a) - qBlue(b))});
                    }
                EXPECT_LE(largest, 12) << "skin " << skin << " kind " << kind << " at " << ratio;
                EXPECT_NE(byMark, drawingTestImage(300 * int(ratio), 300 * int(ratio), [](QPainter &) {}))
                    << "skin " << skin << " kind " << kind << " at " << ratio;
            }
        }
    }
    skins->switchThemeStyleByID(before);
}

} // namespace
} // namespace drawing_test
