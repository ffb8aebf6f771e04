#include "uikit/views/QZTipPlacement.h"

#include <algorithm>
#include <cmath>

namespace qz {

QPointF QZTipPlacement::normalTopLeft(const QRectF &button, double tipWidth, double screenRight)
{
    double x = button.left();
    if (x + tipWidth > screenRight)
        x -= tipWidth;
    return {x + 10, button.bottom() + 10};
}

QPointF QZTipPlacement::statusBarTopLeft(const QRectF &button, double textWidth)
{
    return {button.left() - textWidth + 20, button.bottom() - 40};
}

QSizeF QZTipPlacement::selfSizedSize(double lineWidth, double wrappedHeight, double fitHeight)
{
    if (lineWidth > kWrapWidth)
        return {kWrapWidth, std::max(wrappedHeight - 6, fitHeight)};
    return {lineWidth + 10, 18};
}

QRectF QZTipPlacement::labelFrame(const QSizeF &buttonSize)
{
    return {1, -1, std::trunc(buttonSize.width()), std::trunc(buttonSize.height())};
}

} // namespace qz
