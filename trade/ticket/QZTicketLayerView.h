#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QPixmap>
#include <QWidget>

namespace qz {

// The look the ticket gives its boxes, lines and buttons: a filled, rounded
// rectangle with an optional border, painted so the ticket can restyle any
// of them by colour key at run time and a test can read the look back.
struct QZTicketLayer
{
    QColor background;   // invalid or transparent: nothing filled
    QColor borderColor;  // drawn only with a width above 0
    double borderWidth = 0.0;
    double cornerRadius = 0.0;
};

class QZTicketLayerView : public QWidget
{
    Q_OBJECT

public:
    explicit QZTicketLayerView(QWidget *parent = nullptr);

    const QZTicketLayer &layer() const { return m_layer; }
    void setLayer(const QZTicketLayer &layer);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QZTicketLayer m_layer;
};

// A ticket button: title or image over its layer, with the kit's integer
// tag. Clicks arrive through QAbstractButton::clicked.
class QZTicketButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit QZTicketButton(const QString &title = QString(), QWidget *parent = nullptr);

    const QZTicketLayer &layer() const { return m_layer; }
    void setLayer(const QZTicketLayer &layer);

    QColor titleColor() const { return m_titleColor; }
    void setTitleColor(const QColor &color);
    void setTitlePixelSize(int size);
    void setImage(const QPixmap &image);
    QPixmap image() const { return m_image; }
    // Centred unless set.
    Qt::Alignment titleAlignment() const { return m_alignment; }
    void setTitleAlignment(Qt::Alignment alignment);

    qint64 tag() const { return m_tag; }
    void setTag(qint64 tag) { m_tag = tag; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QZTicketLayer m_layer;
    QColor m_titleColor = Qt::black;
    QPixmap m_image;
    Qt::Alignment m_alignment = Qt::AlignCenter;
    qint64 m_tag = 0;
};

// Paints a layer into a rectangle: shared by the view and the button.
void paintTicketLayer(QWidget *widget, const QZTicketLayer &layer);

// One part of the look of a view or a button, the rest kept.
template <class Layered>
void setLayerBackground(Layered *view, const QColor &color)
{
    QZTicketLayer layer = view->layer();
    layer.background = color;
    view->setLayer(layer);
}

template <class Layered>
void setLayerBorder(Layered *view, const QColor &color, double width)
{
    QZTicketLayer layer = view->layer();
    layer.borderColor = color;
    layer.borderWidth = width;
    view->setLayer(layer);
}

template <class Layered>
void setLayerCornerRadius(Layered *view, double radius)
{
    QZTicketLayer layer = view->layer();
    layer.cornerRadius = radius;
    view->setLayer(layer);
}

} // namespace qz
