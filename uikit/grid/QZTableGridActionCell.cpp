/*
 * Paints a text cell with a bell over its corner and turns a press on that bell into a callback.
 * The sign set before a draw decides whether drawInteriorWithFrame adds the bell; when it does,
 * the bell's square is kept relative to the cell. trackMouse later lays that square over the
 * pressed cell, so before a first bell is drawn the square is empty and no press is handled.
 */
#include "uikit/grid/QZTableGridActionCell.h"

#include "common/QZSkinThemeManager.h"
#include "uikit/grid/QZTableGridCellGeometry.h"

#include <QMouseEvent>

using qz::QZTableGridCellGeometry;

QZTableGridActionCell::QZTableGridActionCell(const QString &text)
    : QZTableGridCell(text)
    , m_warningImage(QZSkinThemeManager::shareSkinManager()->imageForName(QStringLiteral("QZCommon_icon_bellset")))
    , m_delayImage(QZSkinThemeManager::shareSkinManager()->imageForName(QStringLiteral("QZMarket_delayImage")))
{
}

QZTableGridActionCell::~QZTableGridActionCell() = default;

void QZTableGridActionCell::setWarningSign(const QString &sign)
{
    m_warningSign = sign;
}

QString QZTableGridActionCell::warningSign() const
{
    return m_warningSign;
}

QPixmap QZTableGridActionCell::warningImage() const
{
    return m_warningImage;
}

QPixmap QZTableGridActionCell::delayImage() const
{
    return m_delayImage;
}

QRectF QZTableGridActionCell::warningImageRect() const
{
    return m_warningImageRect;
}

bool QZTableGridActionCell::signShowsBell(const QString &sign)
{
    return !sign.isEmpty() && sign != QLatin1String("0");
}

void QZTableGridActionCell::drawInteriorWithFrame(QPainter &p, const QRectF &frame, QWidget *view)
{
    // The text goes first because it may be copied together with its plain background, which would
    // cover an icon already drawn there.
    QZTableGridCell::drawInteriorWithFrame(p, frame, view);
    if (m_warningImage.isNull() || !signShowsBell(m_warningSign))
        return;
    drawNamedImage(p, QStringLiteral("QZCommon_icon_bellset"), m_warningImage,
                   QZTableGridCellGeometry::cornerIconRect(frame));
    // One object serves many rows, so the frame's origin is left out: a bell drawn in frame (100,
    // 40, 80, 30) is kept as (60, 0, 20, 20), and for a cell at (100, 70) trackMouse tests (160,
    // 70, 20, 20).
    m_warningImageRect = QZTableGridCellGeometry::cornerIconRectInCell(frame);
}

bool QZTableGridActionCell::trackMouse(QMouseEvent *event, qint64 column, qint64 row, const QRectF &cellRect,
                                       QWidget *view)
{
    (void)view;
    if (!event)
        return false;
    const QRectF bell = m_warningImageRect.translated(cellRect.topLeft());
    if (!QZTableGridCellGeometry::containsPoint(bell, event->position()))
        return false;
    // A press on the bell counts as handled even with no callback set.
    if (clickWarningImgBlock)
        clickWarningImgBlock(column, row);
    return true;
}
