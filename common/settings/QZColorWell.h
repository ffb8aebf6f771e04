#pragma once

#include <QColor>
#include <QLineF>
#include <QList>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QStringList>
#include <QWidget>

class QZColorPickerView;
class QZColorPopover;
class QZColorWellDelegate;

// A colour button that opens a palette of 30 fixed colours in a pop-up below
// it instead of a colour dialog. The last swatch is the clear colour, which
// stands for no colour and reads "#######" in text. The chosen colour shows in
// the button, is its `color` property (colorChanged() tells those bound to
// it) and goes to the delegate with the palette's text for it.
class QZColorWell : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)

public:
    static const QString kNoColorText; // "#######"
    static constexpr qint32 kPaletteRows = 5;
    static constexpr qint32 kPaletteColumns = 6;
    static constexpr QSizeF kSwatchSize{37.0, 20.0};

    // Row by row, top to bottom: what the swatches show, and the text each
    // reports. The two lists have the same order.
    static const QList<QColor> &colorsForPopover();
    static const QStringList &colorsForSave();

    static QColor clearColor();
    static bool isClearColor(const QColor &color);

    // Starts with the clear colour.
    explicit QZColorWell(QWidget *parent = nullptr);
    ~QZColorWell() override;

    QColor color() const { return m_color; }
    void setColor(const QColor &color);

    QZColorPopover *popover() const;
    QZColorPickerView *popoverView() const;
    bool isPopoverShown() const;

    bool animatePopover() const { return m_animatePopover; }
    void setAnimatePopover(bool animatePopover);

    // Not owned; the delegate outlives the well or is cleared first.
    QZColorWellDelegate *delegate() const { return m_delegate; }
    void setDelegate(QZColorWellDelegate *delegate) { m_delegate = delegate; }

    // Takes the colour and closes the pop-up; presets a well too.
    void setColorAndClose(const QColor &color);
    // The same for a swatch, then tells the delegate the swatch's text.
    void setColorAndClose(const QColor &color, qint64 row, qint64 column);

    // What the well draws, in its own top-left measure: the inner box filled
    // with the colour, the edge stroked round the outer box, the red diagonal
    // of no colour and the light line along the bottom.
    struct Drawing
    {
        QRectF outerBox;
        QRectF innerBox;
        QRectF edge;
        QLineF noColorDiagonal;
        QLineF bottomLine;
    };
    static Drawing drawingForSize(const QSizeF &size);

    QSize sizeHint() const override;

Q_SIGNALS:
    void colorChanged(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void setupPopover();

    QColor m_color;
    QPointer<QZColorPopover> m_popover;
    QPointer<QZColorPickerView> m_popoverView;
    bool m_animatePopover = false;
    QZColorWellDelegate *m_delegate = nullptr;
};
