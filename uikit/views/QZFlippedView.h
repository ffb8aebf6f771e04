#pragma once

#include <QColor>
#include <QWidget>

class FlippedViewDelegate;

// A container measured from the top left, with an optional background,
// that reports left presses and right releases.
class QZFlippedView : public QWidget
{
    Q_OBJECT

public:
    explicit QZFlippedView(QWidget *parent = nullptr);

    bool isFlipped() const { return true; }

    // Invalid paints nothing.
    QColor bgColor() const { return m_bgColor; }
    void setBgColor(const QColor &color);

    FlippedViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(FlippedViewDelegate *delegate) { m_delegate = delegate; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QColor m_bgColor;
    FlippedViewDelegate *m_delegate = nullptr;
};
