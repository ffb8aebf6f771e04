#pragma once

#include "uikit/popups/QZDropDownWindow.h"

class QZBaseView;
class QZPopWindowDelegate;

// The borderless drop-down in which a screen shows a view of its own below
// the control that opened it. The owner places it (top-left at the anchor's
// bottom-left, through mapToGlobal) and opens it; it closes by itself on a
// press outside it or when a window resigns the focus, telling the delegate
// first. While open every mouse move, key press and mouse press of the
// application reaches the delegate and then its target.
class QZPopWindow : public qz::QZDropDownWindow
{
    Q_OBJECT

public:
    static constexpr double kCornerRadius = 3.0;
    static constexpr double kBorderWidth = 1.0;
    static constexpr const char *kBorderColor = "#B6B6B6";

    explicit QZPopWindow(const QRectF &contentRect, QWidget *parent = nullptr);
    ~QZPopWindow() override;

    // Held without owning; the owner outlives its window.
    QZPopWindowDelegate *popDelegate() const { return m_popDelegate; }
    void setPopDelegate(QZPopWindowDelegate *delegate) { m_popDelegate = delegate; }

    // Both act in setContentView only, so set them first.
    bool needCornerRadius() const { return m_needCornerRadius; }
    void setNeedCornerRadius(bool flag) { m_needCornerRadius = flag; }
    bool needBorderLine() const { return m_needBorderLine; }
    void setNeedBorderLine(bool flag) { m_needBorderLine = flag; }

    // Rounds and borders the view as the options say and installs it.
    void setContentView(QWidget *view);
    bool isContentRounded() const { return m_rounded; }
    bool isContentBordered() const { return m_bordered; }

protected:
    qz::QZEventMonitor::EventMask monitoredEvents() const override;
    void monitoredEvent(QInputEvent *event, QWindow *window) override;
    void windowWillClose() override;

    // Presses and moves that no view inside takes stop here.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateShape();

    QZPopWindowDelegate *m_popDelegate = nullptr;
    bool m_needCornerRadius = false;
    bool m_needBorderLine = false;
    bool m_rounded = false;
    bool m_bordered = false;
    QPointer<QZBaseView> m_borderView;
};
