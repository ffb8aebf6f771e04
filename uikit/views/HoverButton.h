#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QPixmap>

// An image button that shows its alternate image while the pointer is over
// it (with needHover) and outlines itself with a thin border meanwhile (with
// hoverBorder, on from the start).
class HoverButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit HoverButton(QWidget *parent = nullptr);

    // The image shown now.
    QPixmap image() const { return m_image; }
    void setImage(const QPixmap &image);
    QPixmap alternateImage() const { return m_alternateImage; }
    // Also remembers the image shown now, to come back to on leaving.
    void setAlternateImage(const QPixmap &image);
    QPixmap imageTmp() const { return m_imageTmp; }

    bool needHover() const { return m_needHover; }
    void setNeedHover(bool needHover) { m_needHover = needHover; }
    bool hoverBorder() const { return m_hoverBorder; }
    void setHoverBorder(bool hoverBorder) { m_hoverBorder = hoverBorder; }
    // Keeps the hover border through a press.
    bool noCleanWhenMouseDown() const { return m_noCleanWhenMouseDown; }
    void setNoCleanWhenMouseDown(bool noClean) { m_noCleanWhenMouseDown = noClean; }

    // Invalid until the first hover with a border; clear after leaving.
    QColor borderColor() const { return m_borderColor; }
    static constexpr double kBorderWidth = 0.5;
    static constexpr double kBorderRadius = 0.5;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPixmap m_image;
    QPixmap m_alternateImage;
    QPixmap m_imageTmp;
    bool m_needHover = false;
    bool m_hoverBorder = true;
    bool m_noCleanWhenMouseDown = false;
    bool m_hasBorderLayer = false;
    QColor m_borderColor;
};
