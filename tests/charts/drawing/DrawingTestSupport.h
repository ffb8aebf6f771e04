#pragma once

// A drawing lying on a stand-in chart: bar offsets are taken as given, one
// bar per 6 points, and the chart always has records.

#include "charts/drawing/QZDrawView.h"
#include "charts/drawing/QZKDrawItem.h"

#include <QImage>
#include <QPainter>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <memory>

namespace drawing_test {

class StandInChart : public QZDrawViewHost, public QZDrawViewDataDelegate
{
public:
    bool drawHasRecords() const override { return hasRecords; }
    qsizetype drawView_indexWithOffset(double x) const override { return qsizetype(std::lround(std::max(0.0, x) / 6)); }
    void drawView_changeDrawSpots(QZKDrawItem &item) override
    {
        ++spotChanges;
        for (qsizetype i = 0; i < item.spotsArray().size(); ++i)
            item.spotsArray()[i] = {QString::number(item.spotsCoords()[size_t(i)].index), QStringLiteral("1.000")};
    }
    void drawViewDidSelectedLine(QZDrawView *) override { ++selections; }
    void drawViewDisSelectedLine(QZDrawView *) override { ++deselections; }
    void drawViewDragFinished(QZDrawView *) override { ++finished; }

    bool hasRecords = true;
    int spotChanges = 0;
    int selections = 0;
    int deselections = 0;
    int finished = 0;
};

struct Placed
{
    QZKDrawItemPtr item;
    std::unique_ptr<QZDrawView> view;
};

// A complete drawing of the kind with the given points, on a 600 x 400 view
// whose last bar is at maxX.
inline Placed placedDrawing(StandInChart &chart, qint64 kind, std::initializer_list<QPointF> points,
                            double maxX = 1000, double barWidth = 5)
{
    Placed placed;
    placed.item = QZKDrawItem::make();
    placed.item->setDrawType(kind);
    for (QPointF p : points) {
        placed.item->spotsCoords().push_back({p.x(), p.y(), qsizetype(p.x() / 6)});
        placed.item->spotsArray().append(QZKDrawSpot());
    }
    placed.view = QZDrawView::drawViewWithFrame(QRectF(0, 0, 600, 400), placed.item);
    placed.view->setKChartView(&chart);
    placed.view->setDelegate(&chart);
    placed.view->setMaxXLocation(maxX);
    placed.view->setKLineWidth(barWidth);
    placed.view->setKLinePadding(1);
    return placed;
}

// A white picture of the size with what the function paints, antialiased.
inline QImage drawingTestImage(int width, int height, const std::function<void(QPainter &)> &draw)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    draw(painter);
    return image;
}

} // namespace drawing_test
