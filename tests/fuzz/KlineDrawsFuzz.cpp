// The member's chart drawings as the quote server answers request 87: every
// entry made into a drawing and laid on a day chart (dates looked up, prices
// read, kinds, styles and note texts as sent), then pressed, dragged, deleted
// and painted. Piece kinds: 0 an answer, 1 a press and drag at the point its
// bytes give, 2 a paint, 3 the Delete key.

#include "tests/fuzz/QZFuzzPieces.h"
#include "tests/fuzz/QZFuzzSupport.h"

#include "charts/data/KLineChartEntity.h"
#include "charts/drawing/QZKDrawItem.h"
#include "charts/kline/QZKlineChart.h"
#include "charts/kline/QZKlineDrawLayer.h"

#include "MemberDataMessages.pb.h"

#include <QDate>
#include <QImage>
#include <QPainter>
#include <QApplication>
#include <QMouseEvent>

namespace {

// Plays the input's pieces in order on one chart of fixed bars, which is built on the first run
// and kept for later ones. Drawings stay between pieces, so a drag, a paint or a delete acts on
// what the last parsed answer and the pieces since have left. The bars never depend on the input,
// which makes the drawings the part that varies.
KLineChartEntity fuzzDrawBars()
{
    KLineChartEntity entity;
    entity.setStockcode(QStringLiteral("00700.HK"));
    entity.entityType = 2;
    entity.mainTechIdxType = 16;
    QList<KLineChartRecordEntity> bars;
    QDate day(2024, 1, 2);
    for (int i = 0; i < 80; ++i) {
        KLineChartRecordEntity bar;
        bar.date = day.addDays(i).toString(QStringLiteral("yyyy-MM-dd"));
        // Closes climb from 300 to 324 and start over every 17 bars: bar 20 has 20 % 17 = 3, so it
        // closes at 304.5, between a low of 301.5 and a high of 306.5.
        const double close = 300 + (i % 17) * 1.5;
        bar.open = QString::number(close - 1, 'f', 3);
        bar.high = QString::number(close + 2, 'f', 3);
        bar.low = QString::number(close - 3, 'f', 3);
        bar.price = QString::number(close, 'f', 3);
        bar.yClose = bar.open;
        bar.volume = QStringLiteral("1000");
        bars.append(bar);
    }
    entity.records = bars;
    entity.count = bars.size();
    return entity;
}

void fuzzDrawMouse(QWidget *target, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
{
    // A move names no button of its own; the held one is passed in buttons, which is empty on
    // release.
    QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

} // namespace

QZ_FUZZ_TARGET(kline_draws)(const uint8_t *data, size_t size)
{
    static QZKlineChart *chart = [] {
        auto *made = new QZKlineChart(true, false);
        made->resize(600, 300);
        made->show();
        made->drawKLineChart(fuzzDrawBars(), false, true);
        return made;
    }();
    // The chart outlives each run, so the drawings of the previous input are dropped first.
    chart->setDrawItems({});
    for (const qz::fuzz::Piece &p : qz::fuzz::pieces(data, size)) {
        switch (p.kind % 4) {
        case 0: {
            MemberQueryKlineDrawResponse answer;
            // An answer that does not parse leaves the current drawings in place.
            if (!answer.ParseFromArray(p.bytes.constData(), int(p.bytes.size())))
                break;
            QList<QZKDrawItemPtr> items;
            for (const KlineDraw &draw : answer.drawlist())
                items.append(QZKDrawItem::kDrawItemFrom(draw));
            chart->setDrawItems(items);
            break;
        }
        case 1: {
            // A short piece is padded with zeros to the four bytes read below, so an empty one
            // presses and releases at 0, 0.
            const QByteArray b = p.bytes.leftJustified(4, '\0');
            // Scales a byte to the 600 by 300 chart: 128 gives x 300, and 255 gives x 597 and y
            // 298, still inside. The quint8 cast keeps bytes above 127 from turning negative.
            const QPoint at(quint8(b[0]) * 600 / 256, quint8(b[1]) * 300 / 256);
            const QPoint to(quint8(b[2]) * 600 / 256, quint8(b[3]) * 300 / 256);
            fuzzDrawMouse(chart->viewport(), QEvent::MouseButtonPress, at, Qt::LeftButton);
            fuzzDrawMouse(chart->viewport(), QEvent::MouseMove, to, Qt::LeftButton);
            fuzzDrawMouse(chart->viewport(), QEvent::MouseButtonRelease, to, Qt::NoButton);
            break;
        }
        case 2: {
            QImage image(600, 300, QImage::Format_ARGB32_Premultiplied);
            QPainter painter(&image);
            chart->paintDocument(painter);
            break;
        }
        default:
            chart->deleteDrawView();
            break;
        }
    }
    chart->closeDrawEditWin();
    return 0;
}
