/*
 * Paints a label by one of four routes chosen in paintEvent: a custom cell, QLabel itself when
 * nothing is elided, glyphs kept from an earlier paint, or the style when those cannot be used.
 * The elided text and the laid-out glyphs are cached separately. No setter clears either cache;
 * each compares its stored inputs when used, so a new input that affects the text must join that
 * comparison. The text colour is held beside the palette, so it can be put back after a style
 * sheet changes it.
 */
#include "uikit/QZLabel.h"

#include "uikit/QZLabelDelegate.h"
#include "uikit/views/QZTextFieldCell.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace {

// Shared by all labels in the process. Changing it repaints nothing; it is read at a label's next
// paint.
bool qzLabelKeepsLaidOutText = true;

} // namespace

void QZLabel::setKeepsLaidOutText(bool keeps)
{
    qzLabelKeepsLaidOutText = keeps;
}

QZLabel::QZLabel(QWidget *parent)
    : QZLabel(QString(), parent)
{
}

QZLabel::QZLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(false);
    setTextInteractionFlags(Qt::NoTextInteraction);
}

QZLabel::~QZLabel() = default;

// An invalid colour keeps the previous ground; to remove the ground, pass a transparent colour,
// which paintEvent skips.
void QZLabel::setBackgroundColor(const QColor &color)
{
    if (!color.isValid())
        return;
    m_backgroundColor = color;
    update();
}

// Takes ownership and destroys the previous cell; passing null returns the label to its own text
// drawing.
void QZLabel::setCell(std::unique_ptr<qz::QZTextFieldCell> cell)
{
    m_cell = std::move(cell);
    update();
}

bool QZLabel::becomeFirstResponder()
{
    if (m_qzDelegate)
        m_qzDelegate->qzLabelDidBecomeFirstResponder(this);
    return true;
}

void QZLabel::focusInEvent(QFocusEvent *event)
{
    // A window switch or a pop-up hands the focus back; the label had it all along.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        becomeFirstResponder();
}

QColor QZLabel::textColor() const
{
    return palette().color(QPalette::WindowText);
}

void QZLabel::setTextColor(const QColor &color)
{
    if (!color.isValid())
        return;
    // A refilled cell sets its colour on every refresh, and each palette
    // change walks the application's palettes: the same colour is left.
    if (color == m_textColor && palette().color(QPalette::WindowText) == color
        && palette().color(QPalette::Text) == color)
        return;
    // Stored before setPalette, which delivers the palette change at once: changeEvent compares
    // against this value and, under a style sheet, would otherwise put the old colour back.
    m_textColor = color;
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, color);
    pal.setColor(QPalette::Text, color);
    setPalette(pal);
}

void QZLabel::clearTextColor()
{
    // Forgotten first for the same reason, so changeEvent does not restore it. The empty palette
    // then lets the inherited colours through.
    m_textColor = QColor();
    setPalette(QPalette());
}

void QZLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() != QEvent::PaletteChange || !m_textColor.isValid() ||
        !style()->inherits("QStyleSheetStyle"))
        return;
    // Ends the recursion: the setPalette below brings another palette change, which finds both
    // roles right and returns here.
    if (palette().color(QPalette::WindowText) == m_textColor &&
        palette().color(QPalette::Text) == m_textColor)
        return;
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, m_textColor);
    pal.setColor(QPalette::Text, m_textColor);
    setPalette(pal);
}

void QZLabel::setElideMode(Qt::TextElideMode mode)
{
    m_elideMode = mode;
    update();
}

bool QZLabel::elides() const
{
    return m_elideMode != Qt::ElideNone && textFormat() != Qt::RichText && !wordWrap();
}

// Eliding, the cell and the drawing all use this one area, so text is cut to the width it is drawn
// in. Contents 100 wide with a margin of 4 leave 92.
QRect QZLabel::textArea() const
{
    return contentsRect().adjusted(margin(), margin(), -margin(), -margin());
}

QString QZLabel::shownText() const
{
    if (!elides())
        return text();
    const QString &source = text();
    const int width = textArea().width();
    const QFont &labelFont = font();
    const int dpi = logicalDpiY();
    // The resolution is part of the comparison because the same font can measure differently on
    // another screen.
    if (m_elided.width != width || m_elided.mode != m_elideMode || m_elided.dpi != dpi
        || m_elided.source != source || m_elided.font != labelFont) {
        m_elided.shown = fontMetrics().elidedText(source, m_elideMode, width);
        m_elided.source = source;
        m_elided.font = labelFont;
        m_elided.dpi = dpi;
        m_elided.width = width;
        m_elided.mode = m_elideMode;
    }
    return m_elided.shown;
}

void QZLabel::paintEvent(QPaintEvent *event)
{
    if (m_backgroundColor.alpha() > 0 || m_cell) {
        // Lives only inside this block: QLabel's paintEvent opens its own painter, and a widget
        // can have just one active at a time.
        QPainter painter(this);
        if (m_backgroundColor.alpha() > 0)
            painter.fillRect(rect(), m_backgroundColor);
        if (m_cell) {
            m_cell->drawInteriorWithFrame(painter, textArea(), *this);
            return;
        }
    }
    if (!elides()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const QString shown = shownText();
    // A false return means nothing was drawn yet, so the style can draw the whole text without
    // doubling it.
    if (!paintLaidOutText(painter, shown))
        style()->drawItemText(&painter, textArea(), int(alignment()), palette(), isEnabled(), shown,
                              foregroundRole());
}

bool QZLabel::paintLaidOutText(QPainter &painter, const QString &shown)
{
    // What the style draws as it is: a disabled look, a patterned pen, a
    // style sheet's rules, and texts the painter lays out in its own way
    // (tabs, breaks, length variants, right to left).
    const QBrush pen = palette().brush(foregroundRole());
    const Qt::Alignment align = alignment();
    if (!qzLabelKeepsLaidOutText || shown.isEmpty() || !isEnabled() ||
        pen.style() != Qt::SolidPattern || style()->inherits("QStyleSheetStyle") ||
        layoutDirection() != Qt::LeftToRight ||
        (align & (Qt::AlignJustify | Qt::AlignAbsolute | Qt::AlignBaseline)) ||
        shown.isRightToLeft())
        return false;
    // Under a whole scale the kept glyphs land where the painter's own land;
    // at 1.5 a 64th apart now and then.
    const QTransform toDevice = painter.deviceTransform();
    // Scales 1 and 2 pass; 1.5 fails the floor test and 0.5 the lower bound. Rotation, shear,
    // unequal scales and fractional offsets also go to the style.
    const double scale = toDevice.m11();
    if (toDevice.type() > QTransform::TxScale || scale != toDevice.m22() || scale < 1 ||
        scale != std::floor(scale) || toDevice.dx() != std::floor(toDevice.dx()) ||
        toDevice.dy() != std::floor(toDevice.dy()))
        return false;
    for (const QChar c : shown) {
        if (c == u'\n' || c == u'\r' || c == u'\t' || c == QChar(0x9c) ||
            c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return false;
    }
    const QFont &shownFont = painter.font();
    // Only text and font are compared. Position and colour are worked out at each paint, so
    // resizing, realigning or recolouring reuses the glyphs as long as the shown text stays the
    // same.
    if (m_laidOut.text != shown || m_laidOut.font != shownFont) {
        // Laid out as the painter lays out a one-line text in a box.
        QTextLayout layout(shown, shownFont);
        QTextOption option;
        option.setTextDirection(Qt::LeftToRight);
        option.setFlags(QTextOption::IncludeTrailingSpaces);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        // Asking for a second line is a test: if there is one, the first did not take the whole
        // text. The cache is still untouched at this point.
        if (!line.isValid() || layout.createLine().isValid()) {
            layout.endLayout();
            return false;
        }
        // Wide enough that the width does not break the line.
        line.setLineWidth(0x01000000);
        layout.endLayout();
        m_laidOut.text = shown;
        m_laidOut.font = shownFont;
        m_laidOut.advance = line.horizontalAdvance();
        m_laidOut.naturalWidth = line.naturalTextWidth();
        m_laidOut.height = line.ascent() + line.descent();
        m_laidOut.leading = std::max(0.0, line.leading());
        m_laidOut.glyphs = QStaticText(shown);
        m_laidOut.glyphs.setTextFormat(Qt::PlainText);
        m_laidOut.glyphs.setPerformanceHint(QStaticText::AggressiveCaching);
    }
    const QRectF box = textArea();
    // Left and top alignment keep these zeros. A text 14 high centred in a box 20 high gets y 3;
    // an advance of 60 aligned right in a box 100 wide gets x 40.
    double x = 0;
    double y = 0;
    if (align & Qt::AlignBottom)
        y = box.height() - m_laidOut.height;
    else if (align & Qt::AlignVCenter)
        y = (box.height() - m_laidOut.height) / 2;
    if (align & Qt::AlignRight)
        x = box.width() - m_laidOut.advance;
    else if (align & Qt::AlignHCenter)
        x = (box.width() - m_laidOut.advance) / 2;
    const QRectF bounds(box.x() + x, box.y() + y, m_laidOut.naturalWidth, m_laidOut.height);
    painter.save();
    painter.setPen(pen.color());
    // A text larger than its box can start outside it: an advance of 60 aligned right in 50 gives
    // x -10. Intersecting keeps the clip already set for this paint.
    if (!box.contains(bounds))
        painter.setClipRect(box, Qt::IntersectClip);
    // On the painter's 64ths of a point, as it places a line it lays out;
    // the kept layout sets its baseline below the line's leading.
    const auto sixtyFourths = [](double v) { return std::trunc(v * 64) / 64; };
    // For example, 3.3 times 64 is 211.2, cut to 211, which gives 3.296875. The leading is taken
    // off after this step, so it is not rounded with the position.
    painter.drawStaticText(
        QPointF(sixtyFourths(box.x() + x), sixtyFourths(box.y() + y) - m_laidOut.leading),
        m_laidOut.glyphs);
    painter.restore();
    return true;
}
