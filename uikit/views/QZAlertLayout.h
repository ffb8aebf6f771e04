#pragma once

#include <QRectF>
#include <QSizeF>

class QPushButton;
class QZLabel;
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

    // The wrapped, centred message label (objectName "lblContent").
    static QZLabel *makeMessageLabel(QWidget *parent);

    // Skin looks for an alert button: the default one filled, the other
    // outlined. Asked of the skin when the view is built.
    static void styleButton(QPushButton *button);
};

} // namespace qz
