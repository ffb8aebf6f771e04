#pragma once

#include "uikit/views/QZBaseView.h"

#include <QPainterPath>

class QMouseEvent;
class TableDetectionDelegate;

// The frame of a borderless window: a filled shape with 4-pt corners rounded
// per use, also set as the window's mask so the corners are cut even without
// a compositor. It tells its delegate where the pointer goes.
class RoundWindowFrameView : public QZBaseView
{
    Q_OBJECT

public:
    static constexpr float kCornerRadius = 4;

    explicit RoundWindowFrameView(QWidget *parent = nullptr);

    // Invalid paints white.
    QColor bgColor() const { return m_bgColor; }
    void setBgColor(const QColor &color);

    bool allCornersRounded() const { return m_allCornersRounded; }
    void setAllCornersRounded(bool rounded);

    bool isSubmenu() const { return m_isSubmenu; }
    qint32 submenuSide() const { return m_submenuSide; }
    void setIsSubmenuOnSide(qint32 side);

    TableDetectionDelegate *tableDelegate() const { return m_tableDelegate; }
    void setTableDelegate(TableDetectionDelegate *delegate) { m_tableDelegate = delegate; }

    // The rounded corners (common/QZRoundedRectangle's bits) for the settings.
    int cornerMask() const;
    // The filled shape in the view's y-up measure.
    QPainterPath shapePath() const;

    // A pointer move at a point in the window's Qt measure; the window hands
    // over the moves it sees outside this view.
    void pointerMovedInWindow(const QPointF &windowQtPoint);
    // The menu's table calls this on its presses.
    void mouseDownInTableViewWithEvent(QMouseEvent *event);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    QPointF windowPoint(const QPointF &windowQtPoint) const;
    void shapeChanged();

    QColor m_bgColor;
    bool m_allCornersRounded = false;
    bool m_isSubmenu = false;
    qint32 m_submenuSide = 0;
    TableDetectionDelegate *m_tableDelegate = nullptr;
};
