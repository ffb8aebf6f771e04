#pragma once

#include <QColor>
#include <QWidget>

class QPainterPath;

// A bar with its two lower corners rounded, for the foot of a window.
class QZWinBottomView : public QWidget
{
    Q_OBJECT
public:
    static constexpr double kCornerRadius = 5;

    explicit QZWinBottomView(QWidget *parent = nullptr);

    // Invalid paints green, so a bar nobody coloured is easy to spot.
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor &color);

    // The filled outline for a bar of the size.
    static QPainterPath outline(const QSizeF &size);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_backgroundColor;
};
