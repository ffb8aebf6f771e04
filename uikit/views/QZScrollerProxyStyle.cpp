/*
 * Answers two questions about scroll bars itself, whether they are transient and how far they
 * overlap the content, and passes the rest to QProxyStyle. Both answers depend on the scroll view
 * found above the widget asked about.
 */
#include "uikit/views/QZScrollerProxyStyle.h"

#include "uikit/views/QZScrollView.h"

#include <QApplication>
#include <QPointer>
#include <QScrollBar>

namespace qz {

QZScrollerProxyStyle::QZScrollerProxyStyle() = default;

QZScrollerProxyStyle *QZScrollerProxyStyle::shared()
{
    // QPointer turns null when the application object deletes the style, so a later call makes a
    // new one instead of returning a dangling pointer.
    static QPointer<QZScrollerProxyStyle> style;
    if (!style) {
        style = new QZScrollerProxyStyle;
        style->setParent(QCoreApplication::instance());
    }
    return style;
}

bool QZScrollerProxyStyle::isInOverlayScrollView(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        // The nearest scroll view decides, even when one further out has another style.
        if (const auto *view = qobject_cast<const QZScrollView *>(w))
            return view->scrollerStyle() == QZScrollerStyle::Overlay;
    }
    return false;
}

int QZScrollerProxyStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                                    QStyleHintReturn *returnData) const
{
    if (hint == SH_ScrollBar_Transient)
        return isInOverlayScrollView(widget) ? 1 : 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

int QZScrollerProxyStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    if (metric == PM_ScrollView_ScrollBarOverlap) {
        if (!isInOverlayScrollView(widget))
            return 0;
        const auto *bar = qobject_cast<const QScrollBar *>(widget);
        return bar ? QProxyStyle::pixelMetric(PM_ScrollBarExtent, option, widget) : 0;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

} // namespace qz
