#pragma once

#include "uikit/views/QZBaseView.h"
#include "uikit/views/QZClickCounter.h"

#include <QRect>

// The painted strip at the top of a QMSimpleWindow: a fill with rounded top
// corners, the window's title when asked, and a double click that zooms the
// window to the screen and back.
class QMSimpleHeaderView : public QZBaseView
{
    Q_OBJECT

public:
    static constexpr int kHeaderHeight = 22;

    explicit QMSimpleHeaderView(QWidget *parent = nullptr);

    // Invalid paints white.
    QColor backgroundColor() const { return m_fillColor; }
    void setBackgroundColor(const QColor &color);

    bool drawTitle() const { return m_drawTitle; }
    void setDrawTitle(bool drawTitle) { m_drawTitle = drawTitle; }

    // Invalid uses the grey of the window's active state.
    QColor titleColor() const { return m_titleColor; }
    void setTitleColor(const QColor &color) { m_titleColor = color; }

    // The window's geometry before the last zoom; null before any.
    QRect preWinFrame() const { return m_preWinFrame; }
    void setPreWinFrame(const QRect &frame) { m_preWinFrame = frame; }

    bool isFullScreen() const { return m_isFullScreen; }
    void setIsFullScreen(bool fullScreen) { m_isFullScreen = fullScreen; }

    // The title colour painted now.
    QColor effectiveTitleColor() const;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void watchWindow();
    void pressed(QMouseEvent *event);

    QColor m_fillColor;
    bool m_drawTitle = false;
    QColor m_titleColor;
    QRect m_preWinFrame;
    bool m_isFullScreen = false;
    QWidget *m_watchedWindow = nullptr;
    qz::QZClickCounter m_clickCounter;
    quint64 m_lastPressTimestamp = 0;
};
