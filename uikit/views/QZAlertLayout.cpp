#include "uikit/views/QZAlertLayout.h"

#include <QWidget>

namespace qz {

QRectF QZAlertLayout::messageFrame(const QSizeF &view, double okMaxY)
{
    const double y0 = okMaxY + 10;
    return {25, y0, view.width() - 50, view.height() - 35 - y0};
}

void QZAlertLayout::closeWindowShowing(QWidget *view)
{
    if (QWidget *window = view ? view->window() : nullptr)
        window->close();
}

} // namespace qz
