#pragma once

#include "uikit/views/QZColorClickView.h"

#include <memory>

class QZDrawViewiewDelegate;
class QZScheduledTimer;

// A view filled with one colour that reports clicks, right releases and
// bursts of frame changes (moves and resizes) to its delegate. Screens use
// it as card and panel backgrounds.
class DrawViewBgColor : public qz::QZColorClickView
{
    Q_OBJECT

public:
    // Bursts end after this long without a frame change.
    static constexpr qint64 kBurstEndMs = 400;

    // Starts with a zero frame and reports frame-change bursts; the first
    // change after construction is only recorded.
    explicit DrawViewBgColor(const QColor &bgColor, QWidget *parent = nullptr);
    // Starts at the given geometry (in the parent) and never reports frame
    // changes.
    DrawViewBgColor(const QRect &geometry, const QColor &bgColor, QWidget *parent = nullptr);
    ~DrawViewBgColor() override;

    // Kept for the owner; not drawn.
    QString text() const { return m_text; }
    void setText(const QString &text) { m_text = text; }

    QZDrawViewiewDelegate *delegate() const { return m_delegate; }
    void setDelegate(QZDrawViewiewDelegate *delegate) { m_delegate = delegate; }

    bool reportsFrameChanges() const { return m_reportsFrameChanges; }
    // Whether a burst is running.
    bool isInBurst() const;

protected:
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void leftPressed(QMouseEvent *event) override;
    void rightReleased(QMouseEvent *event) override;
    // Right presses are swallowed, so no context menu opens through the view.
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void frameChanged();
    void burstEnded();

    std::shared_ptr<QZScheduledTimer> m_scrollTimer;
    bool m_firstNotification = false;
    bool m_reportsFrameChanges = false;
    // A move and a resize of one geometry change count once.
    QRect m_lastFrame;
    QZDrawViewiewDelegate *m_delegate = nullptr;
    QString m_text;
};
