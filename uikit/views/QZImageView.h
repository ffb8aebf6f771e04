#pragma once

#include <QPixmap>
#include <QWidget>

class QPainter;

namespace qz {

// Shows one image scaled down to fit its frame, keeping its proportions,
// centred. Clicks pass through to the view below.
class QZImageView : public QWidget
{
    Q_OBJECT

public:
    explicit QZImageView(QWidget *parent = nullptr);

    const QPixmap &image() const { return m_image; }
    void setImage(const QPixmap &image);
    // Painted at this opacity (1 by default); cheaper than a graphics
    // effect, and rendered where the view is when the window is grabbed.
    double opacity() const { return m_opacity; }
    void setOpacity(double opacity);

    // Where an image of that size is drawn in those bounds: scaled down to
    // fit, keeping its proportions, centred.
    static QRectF fittedRect(const QSizeF &image, const QSizeF &bounds);
    static void drawFitted(QPainter &painter, const QPixmap &image, const QSizeF &bounds);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_image;
    double m_opacity = 1.0;
};

} // namespace qz
