#pragma once

#include "uikit/popups/QZDropDownWindow.h"

class QZPopSearchWindowDelegate;

// The drop-down with fixed rounded corners: as QZPopWindow, but any press,
// a key press included, outside it closes it, and closing tells nobody.
class QZPopSearchWindow : public qz::QZDropDownWindow
{
    Q_OBJECT

public:
    static constexpr double kCornerRadius = 5.0;

    explicit QZPopSearchWindow(const QRectF &contentRect, QWidget *parent = nullptr);
    ~QZPopSearchWindow() override;

    QZPopSearchWindowDelegate *popSearchDelegate() const { return m_popSearchDelegate; }
    void setPopSearchDelegate(QZPopSearchWindowDelegate *delegate) { m_popSearchDelegate = delegate; }

    // Installs the view, rounded (5.0).
    void setContentView(QWidget *view);

protected:
    qz::QZEventMonitor::EventMask monitoredEvents() const override;
    void monitoredEvent(QInputEvent *event, QWindow *window) override;

    void mouseMoveEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateShape();

    QZPopSearchWindowDelegate *m_popSearchDelegate = nullptr;
};
