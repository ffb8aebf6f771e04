/*
 * Shows the current colour in a small button and toggles a pop-up palette when pressed. The
 * palette comes from one list of texts: colorsForSave() holds them and colorsForPopover() turns
 * them into colours, so a swatch's row and column lead back to its text. A pick that arrives with
 * row and column sets the colour, closes the pop-up and then reports the text to the delegate. A
 * colour set in any other way reaches listeners through colorChanged() alone.
 */
#include "common/settings/QZColorWell.h"

#include "common/QZColorHexString.h"
#include "common/settings/QZColorPickerView.h"
#include "common/settings/QZColorPopover.h"
#include "common/settings/QZColorWellDelegate.h"
#include "uikit/QZFlipGeometry.h"

#include <QMouseEvent>
#include <QPainter>

// colorsForSave() copies this on its first call, so that call must come after this file's statics
// are set up.
const QString QZColorWell::kNoColorText = QStringLiteral("#######");

// The order is part of the contract: a swatch's entry is row * 6 + column, so row 1, column 2 is
// entry 8, "#61D836".
const QStringList &QZColorWell::colorsForSave()
{
    static const QStringList texts{
        QStringLiteral("#55C1FF"), QStringLiteral("#73FEEA"), QStringLiteral("#88FA4E"),
        QStringLiteral("#FFFC66"), QStringLiteral("#FF958D"), QStringLiteral("#FF8DC5"),
        QStringLiteral("#00A2FF"), QStringLiteral("#15E7CF"), QStringLiteral("#61D836"),
        QStringLiteral("#FAE231"), QStringLiteral("#FF644D"), QStringLiteral("#EF5FA7"),
        QStringLiteral("#0076BA"), QStringLiteral("#00A79E"), QStringLiteral("#1CB100"),
        QStringLiteral("#F9BA00"), QStringLiteral("#EE210A"), QStringLiteral("#CB297B"),
        QStringLiteral("#004D80"), QStringLiteral("#007B75"), QStringLiteral("#007100"),
        QStringLiteral("#FF9200"), QStringLiteral("#B51600"), QStringLiteral("#99185E"),
        // The darkest swatch is #000001, not black.
        QStringLiteral("#FFFFFF"), QStringLiteral("#D5D5D5"), QStringLiteral("#929292"),
        QStringLiteral("#5E5E5E"), QStringLiteral("#000001"), kNoColorText,
    };
    return texts;
}

const QList<QColor> &QZColorWell::colorsForPopover()
{
    static const QList<QColor> colors = [] {
        QList<QColor> list;
        const QStringList &texts = colorsForSave();
        // Stops one short of the end because the last text is no hex number; the clear colour
        // takes its place and keeps both lists at 30 entries.
        for (qsizetype i = 0; i + 1 < texts.size(); ++i)
            list.append(QZColorHexString::colorWithHexString(texts.at(i)));
        list.append(clearColor());
        return list;
    }();
    return colors;
}

QColor QZColorWell::clearColor()
{
    return QColor(0, 0, 0, 0);
}

bool QZColorWell::isClearColor(const QColor &color)
{
    // Compares all four channels, so a fully transparent colour with some red in it does not count
    // as clear.
    return color.isValid() && color.rgba() == clearColor().rgba();
}

QZColorWell::QZColorWell(QWidget *parent)
    : QWidget(parent)
    , m_color(clearColor())
{
    setObjectName(QStringLiteral("QZColorWell"));
    setupPopover();
}

QZColorWell::~QZColorWell() = default;

void QZColorWell::setupPopover()
{
    m_popover = new QZColorPopover(this);
    m_popover->setAnimates(m_animatePopover);
    // 30 colours in 5 rows give 6 columns. This must agree with kPaletteColumns, which
    // setColorAndClose() uses to find the text again.
    const qint32 columns = qint32(colorsForPopover().size() / kPaletteRows);
    m_popoverView = new QZColorPickerView(colorsForPopover(), kPaletteRows, columns, kSwatchSize, this);
    m_popover->setContentView(m_popoverView);
}

void QZColorWell::setColor(const QColor &color)
{
    // Setting the same colour again neither repaints nor signals, which also stops two bound
    // properties from calling each other for ever.
    if (color == m_color)
        return;
    m_color = color;
    update();
    Q_EMIT colorChanged(m_color);
}

QZColorPopover *QZColorWell::popover() const
{
    return m_popover;
}

QZColorPickerView *QZColorWell::popoverView() const
{
    return m_popoverView;
}

bool QZColorWell::isPopoverShown() const
{
    return m_popover && m_popover->isVisible();
}

void QZColorWell::setAnimatePopover(bool animatePopover)
{
    m_animatePopover = animatePopover;
    if (m_popover)
        m_popover->setAnimates(animatePopover);
}

void QZColorWell::setColorAndClose(const QColor &color)
{
    setColor(color);
    if (m_popover)
        m_popover->close();
}

void QZColorWell::setColorAndClose(const QColor &color, qint64 row, qint64 column)
{
    setColorAndClose(color);
    // Row 4, column 5 gives 5 + 4 * 6 = 29, the "#######" entry.
    const qint64 index = column + row * kPaletteColumns;
    const QStringList &texts = colorsForSave();
    // By now the colour is set and the pop-up closed; a position outside the palette only keeps
    // the delegate from being told.
    if (index < 0 || index >= texts.size())
        return;
    if (m_delegate)
        m_delegate->colorWell(this, color, texts.at(index));
}

QZColorWell::Drawing QZColorWell::drawingForSize(const QSizeF &size)
{
    // Measured from the bottom left, as the well's numbers are.
    const QRectF bounds(QPointF(0, 0), size);
    // A 44 by 23 well gives x 1 to 43 and y 2 to 23, so the box touches the top and leaves 2 units
    // free below it.
    const QRectF outer = bounds.adjusted(1, 1, -1, -1).translated(0, 1);
    const QRectF inner = outer.adjusted(2, 2, -2, -2);
    // The half-unit inset puts the middle of a 1-unit pen on pixel centres, so the antialiased
    // edge stays sharp.
    const QRectF edge = outer.adjusted(0.5, 0.5, -0.5, -0.5);
    const QLineF diagonal(outer.left(), outer.top(), outer.right(), outer.bottom());
    // With y counted upwards, top() is the box's lower side: 2 - 0.5 = 1.5, just under the box.
    const double bottomY = outer.top() - 0.5;
    const QLineF bottom(outer.left(), bottomY, outer.right(), bottomY);

    const double height = size.height();
    return {QZFlipGeometry::toQt(outer, height, false), QZFlipGeometry::toQt(inner, height, false),
            QZFlipGeometry::toQt(edge, height, false), QZFlipGeometry::toQt(diagonal, height, false),
            QZFlipGeometry::toQt(bottom, height, false)};
}

QSize QZColorWell::sizeHint() const
{
    return {44, 23};
}

void QZColorWell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Drawing drawing = drawingForSize(size());
    const bool enabled = isEnabled();

    if (!enabled) {
        painter.fillRect(drawing.innerBox, QColor::fromRgbF(0.9, 0.9, 0.9));
    } else if (isClearColor(m_color)) {
        painter.fillRect(drawing.innerBox, Qt::white);
        painter.save();
        // The clip cuts off the round caps that would stick out at the corners; restore() lifts it
        // before the edge is drawn.
        painter.setClipRect(drawing.outerBox);
        QPen red(QColor(Qt::red), 1.0);
        red.setCapStyle(Qt::RoundCap);
        painter.setPen(red);
        painter.drawLine(drawing.noColorDiagonal);
        painter.restore();
    } else {
        painter.fillRect(drawing.innerBox, m_color);
    }

    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(enabled ? QZColorHexString::colorWithHexString(QStringLiteral("#dadada"))
                                : QColor::fromRgbF(0.75, 0.75, 0.75),
                        1.0));
    painter.drawRect(drawing.edge);

    painter.setPen(QPen(enabled ? QColor(255, 255, 255) : QColor(255, 255, 255, 64), 1.0));
    painter.drawLine(drawing.bottomLine);
}

void QZColorWell::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (!isEnabled() || !m_popover)
        return;
    // A second press closes the pop-up, so the well works as a toggle.
    if (m_popover->isVisible()) {
        m_popover->close();
        return;
    }
    // Below the well, as placed in its parent.
    m_popover->showRelativeToRect(QRect(mapToGlobal(QPoint(0, 0)), size()));
}
