#pragma once

#include <QRectF>
#include <QSizeF>

class QWidget;

namespace qz {

// What the alert views share: where the message goes, and how a button
// closes the window that shows the view.
class QZAlertLayout
{
public:
    QZAlertLayout() = delete;

    // The message above the buttons, in the view's measure (bottom left,
    // y up): 25 from the sides, 10 above the OK button's top (okMaxY), 35
    // below the view's top.
    static QRectF messageFrame(const QSizeF &view, double okMaxY);

    // Closes the window the view is shown in (the view itself when it is the
    // window). Nothing when there is no view.
    static void closeWindowShowing(QWidget *view);
};

} // namespace qz
