/*
 * Paints the interval band and turns mouse events into calls on the model, flipping between Qt's
 * y-down points and the model's y-up ones at the border. A left press either closes the band or
 * starts a drag, moves repaint it, and the release hands the new rectangle to dragBlock. Events
 * the band has no use for are ignored, which lets Qt offer them to the parent widget.
 */
#include "charts/kline/QZExtentMaskView.h"

#include "common/QZColorHexString.h"
#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "uikit/QZFlipGeometry.h"

#include <QFontDatabase>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// A one-way resize cursor: a bar with an arrow pointing away from it.
QCursor extentOneWayCursor(bool left)
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath arrow;
    // The right-hand form mirrors the left one about x = 8, so 1 pairs with 15, 7 with 9 and 12
    // with 4.
    const double tip = left ? 1 : 15;
    const double base = left ? 7 : 9;
    arrow.moveTo(tip, 8);
    arrow.lineTo(base, 3);
    arrow.lineTo(base, 6);
    arrow.lineTo(left ? 12 : 4, 6);
    arrow.lineTo(left ? 12 : 4, 10);
    arrow.lineTo(base, 10);
    arrow.lineTo(base, 13);
    arrow.closeSubpath();
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(Qt::black);
    p.drawPath(arrow);
    p.fillRect(QRectF(left ? 13 : 1, 2, 2, 12), Qt::black);
    // The painter must let go of the pixmap before the cursor is made from it.
    p.end();
    // The hot spot is the arrow's tip.
    return QCursor(picture, left ? 1 : 15, 8);
}

} // namespace

QZExtentMaskView::QZExtentMaskView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("extentMaskView"));
    // Without tracking, Qt sends moves only while a button is held, and the hover cursors would
    // not change.
    setMouseTracking(true);
    setAttribute(Qt::WA_TranslucentBackground);
    // The colours are read once here; after that they change only through setBgColor and
    // setLineColor.
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    m_bgColor = QZColorHexString::colorWithHexString(
        skin->colorStringForName(QString::fromLatin1(qz::kTheme_t_kinterval_item_bg)), 0.07);
    m_lineColor = QZColorHexString::colorWithHexString(
        skin->colorStringForName(QString::fromLatin1(qz::kTheme_t_kinterval_item_dashline)));
}

void QZExtentMaskView::setMarginFrame(const QRectF &frame)
{
    m_model.setMarginFrame(frame);
    update();
}

QPointF QZExtentMaskView::toModel(const QPointF &qtPoint) const
{
    // The flip is its own inverse.
    return QZFlipGeometry::toQt(qtPoint, height(), false);
}

QRectF QZExtentMaskView::toQt(const QRectF &modelRect) const
{
    return QZFlipGeometry::toQt(modelRect, height(), false);
}

QCursor QZExtentMaskView::cursorFor(qz::QZExtentMaskModel::Cursor cursor)
{
    using C = qz::QZExtentMaskModel::Cursor;
    switch (cursor) {
    case C::ResizeLeft:
        return extentOneWayCursor(true);
    case C::ResizeRight:
        return extentOneWayCursor(false);
    case C::ResizeLeftRight:
        return QCursor(Qt::SizeHorCursor);
    case C::OpenHand:
        return QCursor(Qt::OpenHandCursor);
    default:
        return QCursor(Qt::ArrowCursor);
    }
}

void QZExtentMaskView::paintEvent(QPaintEvent *event)
{
    (void)event;
    QPainter p(this);
    // A colour that is not valid falls back to yellow for the lines and, below, black for the
    // fill.
    const QColor line = m_lineColor.isValid() ? m_lineColor : QColor(Qt::yellow);
    const QRectF band = toQt(m_model.drawRect());
    p.fillRect(band, m_bgColor.isValid() ? m_bgColor : QColor(Qt::black));
    QPen dash(line, 1.0);
    // Dash lengths count in pen widths, so with a pen of 1 they are 5 on and 5 off.
    dash.setDashPattern({5.0, 5.0});
    dash.setDashOffset(1.0);
    p.setPen(dash);
    p.setBrush(Qt::NoBrush);
    // The half-point inset keeps the one-point line within the band instead of straddling its
    // edge.
    p.drawRect(band.adjusted(0.5, 0.5, -0.5, -0.5));
    // Drawn after the outline so that the squares cover it; the handles reach 4 points beyond the
    // band on either side.
    for (const QRectF &square : {m_model.areaLeft(), m_model.areaRight(), m_model.closeRect()})
        p.fillRect(toQt(square), line);
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(12);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(toQt(m_model.closeRect()), Qt::AlignCenter, QStringLiteral("X"));
}

void QZExtentMaskView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    using Part = qz::QZExtentMaskModel::Part;
    // This call also sets the model's drag state, which the move and release handlers rely on.
    const Part part = m_model.press(toModel(event->position()));
    if (part == Part::Close) {
        event->accept();
        if (closeBlock)
            closeBlock();
        return;
    }
    if (part == Part::None) {
        // The click goes on to the chart.
        event->ignore();
        return;
    }
    event->accept();
}

void QZExtentMaskView::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF at = toModel(event->position());
    // The button is checked as well as the drag state, so a move without the left button takes the
    // hover path even if a drag is still open.
    if (m_model.dragging() && (event->buttons() & Qt::LeftButton)) {
        // A false answer means the edge crossed the other and the drag is over; the rectangle did
        // not change, so nothing needs repainting.
        if (m_model.drag(at))
            update();
        event->accept();
        return;
    }
    setCursor(cursorFor(m_model.cursorAt(at)));
    // The chart's cross-hair follows the pointer over the band too.
    event->ignore();
}

void QZExtentMaskView::mouseReleaseEvent(QMouseEvent *event)
{
    // A drag that ended on its own no longer counts as dragging, so its release is passed on and
    // dragBlock stays silent.
    if (event->button() != Qt::LeftButton || !m_model.dragging()) {
        event->ignore();
        return;
    }
    event->accept();
    // A plain click on the band's body also reports, with the rectangle unchanged. A release past
    // the opposite edge yields nothing.
    if (const std::optional<QRectF> rect = m_model.release(toModel(event->position()))) {
        if (dragBlock)
            dragBlock(*rect);
    }
}
