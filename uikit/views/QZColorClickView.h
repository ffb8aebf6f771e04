#pragma once

#include <QColor>
#include <QWidget>

namespace qz {

// A view filled with one colour that hands left presses (after Qt's own
// handling) and right releases to its subclass. It takes right presses, so
// their releases come back to it.
class QZColorClickView : public QWidget
{
    Q_OBJECT

public:
    // A clear (or invalid) colour paints nothing, so what lies behind shows.
    QColor bgColor() const { return m_bgColor; }
    void setBgColor(const QColor &color);

protected:
    explicit QZColorClickView(const QColor &bgColor, QWidget *parent = nullptr);

    virtual void leftPressed(QMouseEvent *event) { (void)event; }
    virtual void rightReleased(QMouseEvent *event) { (void)event; }

    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QColor m_bgColor;
};

} // namespace qz
