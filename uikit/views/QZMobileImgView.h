#pragma once

#include <QPixmap>
#include <QWidget>

// The image of a tips button: drawn at its own size and centred, or
// stretched to the whole view when it is wider than the view. Clicks pass
// through to the button.
class QZMobileImgView : public QWidget
{
    Q_OBJECT

public:
    explicit QZMobileImgView(QWidget *parent = nullptr);

    QPixmap image() const { return m_image; }
    void setImage(const QPixmap &image);

    // Where an image of that size is drawn in those bounds.
    static QRectF drawRect(const QSizeF &image, const QSizeF &bounds);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_image;
};
