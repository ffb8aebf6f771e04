/*
 * Draws a cell's text and then the action icons that QZTableGridOrderIcons::actionIcons picks from
 * the deal type, status, cancel flag and frame. The setters only store these values, so they must
 * be set before the draw they are meant for. Each draw also records the amend, revoke and delete
 * images, which the getters return until the next draw. Presses and moves are passed to the
 * owner's blocks with the cell's column, row and rectangle.
 */
#include "uikit/grid/QZTableGridDealActionCell.h"

#include "common/QZSkinThemeManager.h"
#include "uikit/grid/QZTableGridOrderIcons.h"

using qz::QZTableGridOrderIcons;

QZTableGridDealActionCell::QZTableGridDealActionCell(const QString &text)
    : QZTableGridCell(text)
{
}

QZTableGridDealActionCell::~QZTableGridDealActionCell() = default;

void QZTableGridDealActionCell::setDealType(quint64 dealType)
{
    m_dealType = dealType;
}

quint64 QZTableGridDealActionCell::dealType() const
{
    return m_dealType;
}

void QZTableGridDealActionCell::setStatus(int status)
{
    m_status = status;
}

int QZTableGridDealActionCell::status() const
{
    return m_status;
}

void QZTableGridDealActionCell::setCanBeCanceled(int canBeCanceled)
{
    m_canBeCanceled = canBeCanceled;
}

int QZTableGridDealActionCell::canBeCanceled() const
{
    return m_canBeCanceled;
}

QPixmap QZTableGridDealActionCell::amendImage() const
{
    return m_amendImage;
}

QPixmap QZTableGridDealActionCell::revokeImage() const
{
    return m_revokeImage;
}

QPixmap QZTableGridDealActionCell::delImage() const
{
    return m_delImage;
}

void QZTableGridDealActionCell::drawInteriorWithFrame(QPainter &p, const QRectF &frame, QWidget *view)
{
    (void)view;
    drawText(p, frame, true);
    // Cleared first because the cell can be drawn again with other values: after a draw with a
    // delete icon, a draw without one must leave delImage() null.
    m_amendImage = QPixmap();
    m_revokeImage = QPixmap();
    m_delImage = QPixmap();
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    for (const QZTableGridOrderIcons::Icon &icon :
         QZTableGridOrderIcons::actionIcons(m_dealType, m_status, m_canBeCanceled, frame)) {
        const QPixmap image = skin->imageForName(icon.imageName);
        switch (icon.role) {
        case QZTableGridOrderIcons::Role::Amend:
            m_amendImage = image;
            break;
        case QZTableGridOrderIcons::Role::Revoke:
            m_revokeImage = image;
            break;
        case QZTableGridOrderIcons::Role::Delete:
            m_delImage = image;
            break;
        // An icon in another role is still drawn below, it is just not recorded.
        default:
            break;
        }
        drawNamedImage(p, icon.imageName, image, icon.rect);
    }
}

bool QZTableGridDealActionCell::trackMouse(QMouseEvent *event, qint64 column, qint64 row, const QRectF &cellRect,
                                           QWidget *view)
{
    (void)view;
    // With no block set the press does nothing, but it still counts as handled.
    if (mouseDownBlock)
        mouseDownBlock(column, row, event, cellRect);
    return true;
}

bool QZTableGridDealActionCell::trackMouseMoved(QMouseEvent *event, qint64 column, qint64 row,
                                                const QRectF &cellRect, QWidget *view)
{
    (void)view;
    if (mouseMovedBlock)
        mouseMovedBlock(column, row, event, cellRect);
    return true;
}
