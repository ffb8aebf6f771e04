#pragma once

#include <QProxyStyle>

namespace qz {

// The style the scroll bars of a QZScrollView use: in the overlay scroller
// style the bars are transient and lie over the content's edge, so the area
// reserves no room for them; otherwise the application's style answers.
class QZScrollerProxyStyle : public QProxyStyle
{
    Q_OBJECT

public:
    // One for the whole program, owned by the application object.
    static QZScrollerProxyStyle *shared();

    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;

    // Whether the widget belongs to a scroll view in the overlay style.
    static bool isInOverlayScrollView(const QWidget *widget);

private:
    QZScrollerProxyStyle();
};

} // namespace qz
