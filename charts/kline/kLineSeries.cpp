#include "charts/kline/kLine.h"

#include <QPainter>

void kLine::drawTechSeries(QPainter &painter, double height) const
{
    Q_UNUSED(painter);
    Q_UNUSED(height);
}
