#pragma once

#include <QString>
#include <QtGlobal>

class QPainter;
class QRectF;
class QWidget;
class QZLabel;

namespace qz {

// The look every chart's tips box shares: the chart background at 0.8 and a
// one-point border of the main frame colour inside the bounds.
void paintChartTipsLook(QPainter &painter, const QRectF &bounds);

// A row text of a tips box in the main text colour. Chart texts measure in
// pixels, as the boxes' row heights and columns assume.
QZLabel *addChartTipsLabel(const QString &title, QWidget *box, double pixelSize, Qt::Alignment alignment);

} // namespace qz
