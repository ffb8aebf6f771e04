/*
 * Holds one value with its font and colours and paints it as a line of text on a filled, bordered
 * frame. All the drawing entries store valid colours first; the drawing ones then reach the
 * virtual drawWithFrame, which fills and borders the frame unless told that this is done, and
 * calls the virtual drawInteriorWithFrame. While that call runs, member flags tell drawText that
 * the text lies on a plain background and which slot it may use. takeInteriorCopies skips this
 * path and hands the text line to the caller instead.
 */
#include "uikit/grid/QZTableGridCell.h"

#include "uikit/grid/QZTableGridCellGeometry.h"
#include "uikit/grid/QZTableGridTextPainter.h"
#include "uikit/views/QZTitleMeasure.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>

#include <typeinfo>
#include <utility>

using qz::QZTableGridCellGeometry;

namespace {

// The 13-px system font, one shared copy while the application font stays:
// the text painter finds a cell's font among the kept ones at every paint,
// and copies of one font compare at once where equal fonts made apart
// compare field by field.
QFont gridCellSystemFont()
{
    static QFont application;
    static QFont made;
    static bool any = false;
    const QFont current = QGuiApplication::font();
    // Equality alone is not enough: two fonts can compare equal while differing in which
    // attributes were set explicitly, so the resolve mask is compared too. Either difference
    // rebuilds the 13-px font.
    if (!any || !(current == application) || current.resolveMask() != application.resolveMask()) {
        application = current;
        made = qz::QZTitleMeasure::systemFont(13);
        any = true;
    }
    return made;
}

} // namespace

QZTableGridCell::QZTableGridCell(const QString &text)
    : m_font(gridCellSystemFont())
{
    // A null text leaves the value invalid, while an empty but non-null one is stored as a string;
    // stringValue() gives empty text for both.
    if (!text.isNull())
        m_value = text;
}

QZTableGridCell::~QZTableGridCell() = default;

void QZTableGridCell::setObjectValue(const QVariant &value)
{
    m_value = value;
}

void QZTableGridCell::setObjectValue(QVariant &&value)
{
    m_value = std::move(value);
}

QVariant QZTableGridCell::objectValue() const
{
    return m_value;
}

QString QZTableGridCell::stringValue() const
{
    if (m_value.isNull() || !m_value.isValid())
        return QString(QLatin1String(""));
    // Nearly every grid value is text: shared as it is, not converted.
    if (m_value.metaType() == QMetaType::fromType<QString>())
        return *static_cast<const QString *>(m_value.constData());
    return m_value.toString();
}

void QZTableGridCell::setStringValue(const QString &text)
{
    m_value = text;
}

void QZTableGridCell::setFont(const QFont &font)
{
    m_font = font;
    // The cached height belongs to the old font; keeping it would centre the text wrongly.
    // textHeight() measures again on the next use.
    m_textHeight.reset();
}

QFont QZTableGridCell::font() const
{
    return m_font;
}

void QZTableGridCell::setTextColor(const QColor &color)
{
    m_textColor = color.isValid() ? color : QColor(Qt::black);
}

QColor QZTableGridCell::textColor() const
{
    return m_textColor;
}

void QZTableGridCell::setAlignment(int kitAlignment)
{
    m_alignment = kitAlignment;
}

int QZTableGridCell::alignment() const
{
    return m_alignment;
}

QColor QZTableGridCell::bgColor()
{
    if (!m_bgColor)
        m_bgColor = QColor(Qt::white);
    return *m_bgColor;
}

void QZTableGridCell::setBgColor(const QColor &color)
{
    m_bgColor = color;
}

QColor QZTableGridCell::borderColor()
{
    if (!m_borderColor)
        m_borderColor = QColor(Qt::green);
    return *m_borderColor;
}

void QZTableGridCell::setBorderColor(const QColor &color)
{
    m_borderColor = color;
}

void QZTableGridCell::drawWithFrame(QPainter &p, const QRectF &frame, QWidget *view, const QColor &bg,
                                    const QColor &border)
{
    if (bg.isValid())
        setBgColor(bg);
    if (border.isValid())
        setBorderColor(border);
    drawWithFrame(p, frame, view);
}

void QZTableGridCell::drawWithPaintedFrame(QPainter &p, const QRectF &frame, QWidget *view, const QColor &bg,
                                           const QColor &border, qz::QZTableGridTextPainter::Slot *slot)
{
    // The flag and the slot hold for this one call only. Both are cleared afterwards, so a later
    // plain drawWithFrame fills its own frame again, and a slot that no text took is not left
    // behind for another cell's draw.
    m_framePainted = true;
    m_textSlot = slot;
    drawWithFrame(p, frame, view, bg, border);
    m_textSlot = nullptr;
    m_framePainted = false;
}

bool QZTableGridCell::takeInteriorCopies(QPainter &p, const QRectF &frame, const QColor &bg,
                                         const QColor &border,
                                         qz::QZTableGridTextPainter::Slot *slot,
                                         std::vector<qz::QZTableGridTextPainter::LineCopy> &copies,
                                         const qz::QZTableGridTextPainter::Target *target)
{
    // The exact type is compared, since a subclass may override the interior and its extra drawing
    // would be lost if only the text were taken. The caller must then draw the cell itself.
    if (typeid(*this) != typeid(QZTableGridCell))
        return false;
    if (bg.isValid())
        setBgColor(bg);
    if (border.isValid())
        setBorderColor(border);
    // Text, as nearly every value is, is read in place rather than copied.
    const bool inPlace = m_value.metaType() == QMetaType::fromType<QString>();
    // The converted string is a named local so that the reference below stays valid until the line
    // has been taken, whichever branch is chosen.
    const QString converted = inPlace ? QString() : stringValue();
    const QString &text = inPlace ? *static_cast<const QString *>(m_value.constData()) : converted;
    // Empty text counts as done: the caller's fill already shows all there is of this cell.
    if (text.isEmpty())
        return true;
    return qz::QZTableGridTextPainter::takeLineCopy(
        p, textRect(frame, false), text, m_font, m_textColor, m_alignment,
        {bgColor(), QZTableGridCellGeometry::interior(frame)}, slot, copies, target);
}

void QZTableGridCell::drawWithFrame(QPainter &p, const QRectF &frame, QWidget *view)
{
    // The right and bottom lines go over the fill, inside the frame's last unit on each side. For
    // an 80 by 30 frame that leaves an interior of 79 by 29, the area passed on as plain
    // background.
    if (!m_framePainted) {
        p.fillRect(frame, bgColor());
        const QColor border = borderColor();
        p.fillRect(QZTableGridCellGeometry::rightBorder(frame), border);
        p.fillRect(QZTableGridCellGeometry::bottomBorder(frame), border);
    }
    // Set before the interior and cleared right after it, so that text drawn outside this call
    // does not assume a plain background.
    m_interiorOnPlainBackground = true;
    m_plainArea = QZTableGridCellGeometry::interior(frame);
    drawInteriorWithFrame(p, frame, view);
    m_interiorOnPlainBackground = false;
}

void QZTableGridCell::drawInteriorWithFrame(QPainter &p, const QRectF &frame, QWidget *view)
{
    (void)view;
    drawText(p, frame);
}

bool QZTableGridCell::trackMouse(QMouseEvent *event, qint64 column, qint64 row, const QRectF &cellRect,
                                 QWidget *view)
{
    (void)event;
    (void)column;
    (void)row;
    (void)cellRect;
    (void)view;
    return false;
}

bool QZTableGridCell::trackMouseMoved(QMouseEvent *event, qint64 column, qint64 row, const QRectF &cellRect,
                                      QWidget *view)
{
    (void)view;
    // The result is true whether or not a callback is set.
    if (gridCellMouseMovedBlock)
        gridCellMouseMovedBlock(column, row, event, cellRect);
    return true;
}

double QZTableGridCell::textHeight() const
{
    // Measured lazily because font metrics cost more than reading a number; the cache is mutable
    // so that const layout methods can fill it.
    if (!m_textHeight)
        m_textHeight = QFontMetricsF(m_font).height();
    return *m_textHeight;
}

QRectF QZTableGridCell::textRect(const QRectF &frame, bool integral) const
{
    const double th = textHeight();
    return integral ? QZTableGridCellGeometry::integralTextRect(frame, th) : QZTableGridCellGeometry::textRect(frame, th);
}

void QZTableGridCell::drawText(QPainter &p, const QRectF &frame, bool integral) const
{
    const QString text = stringValue();
    if (text.isEmpty())
        return;
    const QRectF rect = textRect(frame, integral);
    if (m_interiorOnPlainBackground) {
        // Taking the slot empties the member, so if an interior draws several texts only the first
        // uses the kept line; the others pass null and cannot overwrite it.
        qz::QZTableGridTextPainter::Slot *slot = std::exchange(m_textSlot, nullptr);
        qz::QZTableGridTextPainter::drawText(p, rect, text, m_font, m_textColor, m_alignment,
                                             {m_bgColor.value_or(QColor(Qt::white)), m_plainArea}, slot);
    } else
        qz::QZTableGridTextPainter::drawText(p, rect, text, m_font, m_textColor, m_alignment);
}

void QZTableGridCell::drawImage(QPainter &p, const QPixmap &image, const QRectF &target)
{
    if (image.isNull())
        return;
    // The source rectangle is in image pixels and the target in points: at ratio 2 a 20 by 20
    // target reads 40 by 40 pixels, which keeps the image at its natural size.
    const double ratio = image.devicePixelRatio();
    // Saved and restored so that the forced blend mode and opacity do not leak into whatever the
    // caller paints next.
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setOpacity(1.0);
    // A source larger than the image draws the image at its own size in the
    // target's top-left corner.
    p.drawPixmap(target, image, QRectF(0, 0, target.width() * ratio, target.height() * ratio));
    p.restore();
}

void QZTableGridCell::drawNamedImage(QPainter &p, const QString &imageName, const QPixmap &image,
                                     const QRectF &target)
{
    (void)imageName;
    drawImage(p, image, target);
}
