/*
 * Picks an image name from the kind bits: a lone dividend or report has its own, both together (16
 * + 256 = 272) share one, and the rest, 0 included, get the bulletin's.
 */
#include "charts/kline/QZKInfoMinesImgView.h"

QString QZKInfoMinesImgView::imageNameFor(qint64 type, bool hover)
{
    QString name;
    if (type == kDividend)
        name = QStringLiteral("QZStock_K_Dividend");
    else if (type == kFinReport)
        name = QStringLiteral("QZStock_K_financial");
    else if ((type & kFinReport) && (type & kDividend))
        name = QStringLiteral("QZStock_K_coincide");
    else
        name = QStringLiteral("QZStock_K_Bulletin");
    return hover ? name + QStringLiteral("_hover") : name;
}
