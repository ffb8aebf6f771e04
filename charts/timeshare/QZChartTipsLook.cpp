/*
 * Paints a tips box's translucent background and border and creates its row labels, with the
 * colours read from the current skin at each call.
 */
#include "charts/timeshare/QZChartTipsLook.h"

#include "common/QZSkinThemeManager.h"
#include "uikit/QZChartLabelFactory.h"
#include "uikit/QZLabel.h"

#include <QFont>
#include <QPainter>
#include <QPen>
#include <QRectF>

namespace qz {

void paintChartTipsLook(QPainter &painter, const QRectF &bounds)
{
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    QColor background = skin->colorForName("kTheme_kmain_bg");
    background.setAlphaF(0.8f);
    painter.fillRect(bounds, background);
    painter.setPen(QPen(skin->colorForName("kTheme_f_main"), 1.0));
    painter.setBrush(Qt::NoBrush);
    // The half-unit inset keeps the 1-wide pen inside the bounds: across 0 to 100 its centre runs
    // at 0.5 and 99.5, so no half of the stroke falls outside.
    painter.drawRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5));
}

QZLabel *addChartTipsLabel(const QString &title, QWidget *box, double pixelSize, Qt::Alignment alignment)
{
    const QColor main = QZSkinThemeManager::shareSkinManager()->colorForName("kTheme_t_main");
    return QZChartLabelFactory::addPixelLabelWithTitle(title, box, main, qRound(pixelSize),
                                                       alignment);
}

} // namespace qz
