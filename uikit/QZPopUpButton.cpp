/*
 * A combo box whose items are found by an integer tag kept as item data, and which paints its own
 * box, title and arrow. The tag methods all go through tagOfItemAtIndex, so a bad index and an
 * empty selection give the same -1. Sizing and painting share the inset and arrow-strip constants,
 * so a change to one of these moves both. Hover state is kept by the enter and leave handlers and
 * read by the next paint.
 */
#include "uikit/QZPopUpButton.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "uikit/popups/QZPopupPalette.h"

#include <QAbstractItemView>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kQzPopUpTextInset = 8;
constexpr int kQzPopUpArrowWidth = 22;
constexpr int kQzPopUpMinHeight = 24;
constexpr double kQzPopUpRadius = 3.0;

} // namespace

QZPopUpButton::QZPopUpButton(QWidget *parent)
    : QComboBox(parent)
{
    setEditable(false);
    // Focus comes by Tab or click, but not by the wheel as it would with a combo box's default
    // policy.
    setFocusPolicy(Qt::StrongFocus);
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    setAttribute(Qt::WA_Hover);
}

// The first item added to an empty button becomes the current one, as QComboBox does by itself, so
// selectedTag() is then that item's tag. The tag is stored as item data, where tagOfItemAtIndex
// reads it back.
void QZPopUpButton::addItemWithTitle(const QString &title, qint64 tag)
{
    addItem(title, QVariant::fromValue<qint64>(tag));
}

// Searches from the top, so of several items with one tag the first is found. Avoid -1 as a tag:
// tagOfItemAtIndex couldn't tell it from a bad index.
int QZPopUpButton::indexOfItemWithTag(qint64 tag) const
{
    for (int i = 0; i < count(); ++i) {
        if (tagOfItemAtIndex(i) == tag)
            return i;
    }
    return -1;
}

qint64 QZPopUpButton::tagOfItemAtIndex(int index) const
{
    if (index < 0 || index >= count())
        return -1;
    return itemData(index).toLongLong();
}

bool QZPopUpButton::selectItemWithTag(qint64 tag)
{
    const int index = indexOfItemWithTag(tag);
    if (index < 0)
        return false;
    // Setting the index in code doesn't emit activated(), which stays reserved for the user's own
    // choices.
    setCurrentIndex(index);
    return true;
}

qint64 QZPopUpButton::selectedTag() const
{
    return tagOfItemAtIndex(currentIndex());
}

QString QZPopUpButton::titleOfSelectedItem() const
{
    if (currentIndex() < 0)
        return QString();
    return itemText(currentIndex());
}

// The palette is set on both the list view and the container around it, so that the edge around
// the items matches them. It must be done before the base call, which puts the list on screen.
void QZPopUpButton::showPopup()
{
    // The list is a window of its own; it takes the skin's colours as it opens.
    const QPalette pal = qz::skinPopupPalette(view()->palette(), qz::kTheme_pop_bg);
    view()->setPalette(pal);
    if (QWidget *container = view()->parentWidget())
        container->setPalette(pal);
    QComboBox::showPopup();
}

// Measures each title, with the width of "XX" as the least, so an empty button still has some
// room. A widest title of 60 gives 8 + 60 + 22 = 90; a font 14 high gives max(24, 22) = 24, one 20
// high gives 28.
QSize QZPopUpButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    int textWidth = metrics.horizontalAdvance(QStringLiteral("XX"));
    for (int i = 0; i < count(); ++i)
        textWidth = qMax(textWidth, metrics.horizontalAdvance(itemText(i)));
    return {kQzPopUpTextInset + textWidth + kQzPopUpArrowWidth,
            qMax(kQzPopUpMinHeight, metrics.height() + 8)};
}

// Same as the preferred size, so a layout won't squeeze the button until its longest title is cut.
QSize QZPopUpButton::minimumSizeHint() const
{
    return sizeHint();
}

void QZPopUpButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    const bool enabled = isEnabled();
    // Drawn in by half a pixel so the one-pixel outline falls on whole pixels: a 100 x 24 button
    // gets a box from (0.5, 0.5) to (99.5, 23.5).
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);

    QPainterPath outline;
    outline.addRoundedRect(box, kQzPopUpRadius, kQzPopUpRadius);
    painter.fillPath(outline, skin->colorForName(enabled ? qz::kTheme_edit_bg : qz::kTheme_f_inenable));
    // The outline stays lit while the list is open, even when the pointer has moved off the button
    // into the list.
    const bool lit = enabled && (m_hovered || hasFocus() || view()->isVisible());
    painter.setPen(QPen(skin->colorForName(lit ? qz::kTheme_f_focus : qz::kTheme_f_edit), 1.0));
    painter.drawPath(outline);

    const QRect textRect = rect().adjusted(kQzPopUpTextInset, 0, -kQzPopUpArrowWidth, 0);
    painter.setPen(skin->colorForName(enabled ? qz::kTheme_t_main : qz::kTheme_t_inenable));
    painter.setFont(font());
    // Cut to the space left of the arrow strip; this matters when the button is given less width
    // than sizeHint() asks for.
    const QString title = painter.fontMetrics().elidedText(titleOfSelectedItem(), Qt::ElideRight,
                                                           textRect.width());
    painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, title);

    // A small chevron pointing down, centred in the arrow strip.
    const QPointF centre(width() - kQzPopUpArrowWidth / 2.0, height() / 2.0 + 1.0);
    QPainterPath chevron;
    chevron.moveTo(centre + QPointF(-3.5, -2.0));
    chevron.lineTo(centre + QPointF(0.0, 1.5));
    chevron.lineTo(centre + QPointF(3.5, -2.0));
    QPen arrowPen(skin->colorForName(enabled ? qz::kTheme_t_secondary : qz::kTheme_t_inenable), 1.4);
    arrowPen.setCapStyle(Qt::RoundCap);
    arrowPen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(arrowPen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(chevron);
}

void QZPopUpButton::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    QComboBox::enterEvent(event);
}

void QZPopUpButton::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QComboBox::leaveEvent(event);
}

// Handles the listed keys itself and never calls QComboBox::keyPressEvent, which would step
// through the items or pick one by its first letter. Other keys go to QWidget, which ignores them
// so that they reach the parent.
void QZPopUpButton::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F4:
        event->accept();
        showPopup();
        return;
    default:
        // Typing does not pick an item behind the user's back either.
        QWidget::keyPressEvent(event);
        return;
    }
}

void QZPopUpButton::wheelEvent(QWheelEvent *event)
{
    // Left to whatever scrolls behind the button.
    event->ignore();
}
