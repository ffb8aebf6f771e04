// A note's text keeps its layout from frame to frame: painted through the
// note it comes out pixel for pixel as the painter lays out the same text in
// the note's box, for texts that wrap, that a word overflows and that break
// their own lines, in several sizes.

#include "tests/charts/drawing/DrawingTestSupport.h"

#include "charts/drawing/QZKDrawTextView.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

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

} // namespace
} // namespace drawing_test
