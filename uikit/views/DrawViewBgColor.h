#pragma once

#include <QColor>
#include <QWidget>

#include <memory>

class QZDrawViewiewDelegate;
class QZScheduledTimer;

// A view filled with one colour that reports clicks, right releases and
// bursts of frame changes (moves and resizes) to its delegate. Screens use
// it as card and panel backgrounds.
class DrawViewBgColor : public QWidget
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

    // A clear (or invalid) colour paints nothing, so what lies behind shows.
    QColor bgColor() const { return m_bgColor; }
    void setBgColor(const QColor &color);

    // Kept for the owner; not drawn.
    QString text() const { return m_text; }
    void setText(const QString &text) { m_text = text; }

    QZDrawViewiewDelegate *delegate() const { return m_delegate; }
    void setDelegate(QZDrawViewiewDelegate *delegate) { m_delegate = delegate; }

    bool reportsFrameChanges() const { return m_reportsFrameChanges; }
    // Whether a burst is running.
    bool isInBurst() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void frameChanged();
    void burstEnded();

    std::shared_ptr<QZScheduledTimer> m_scrollTimer;
    bool m_firstNotification = false;
    bool m_reportsFrameChanges = false;
    // A move and a resize of one geometry change count once.
    QRect m_lastFrame;
    QColor m_bgColor;
    QZDrawViewiewDelegate *m_delegate = nullptr;
    QString m_text;
};
