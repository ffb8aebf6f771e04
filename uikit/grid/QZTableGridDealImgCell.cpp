/*
 * Draws a cell's text and then the marks that QZTableGridOrderIcons::stateMarks picks from the
 * values set on the cell. The setters store their values without checking them or asking for a
 * repaint, so they must run before the draw they are meant for. The delay mark's image is loaded
 * once, in the constructor, while the other marks are looked up by name during the draw. Mouse
 * moves go to mouseMovedBlock; presses are consumed without any effect.
 */
#include "uikit/grid/QZTableGridDealImgCell.h"

#include "common/QZSkinThemeManager.h"
#include "uikit/grid/QZTableGridOrderIcons.h"

using qz::QZTableGridOrderIcons;

QZTableGridDealImgCell::QZTableGridDealImgCell(const QString &text)
    : QZTableGridCell(text)
    , m_isRealTimeImage(QZSkinThemeManager::shareSkinManager()->imageForName(QStringLiteral("QZTrade_Yan")))
{
}

QZTableGridDealImgCell::~QZTableGridDealImgCell() = default;

void QZTableGridDealImgCell::setListType(quint64 listType)
{
    m_listType = listType;
}

quint64 QZTableGridDealImgCell::listType() const
{
    return m_listType;
}

void QZTableGridDealImgCell::setStatus(const QString &status)
{
    m_status = status;
}

QString QZTableGridDealImgCell::status() const
{
    return m_status;
}

void QZTableGridDealImgCell::setRemarkType(const QString &remarkType)
{
    m_remarkType = remarkType;
}

QString QZTableGridDealImgCell::remarkType() const
{
    return m_remarkType;
}

void QZTableGridDealImgCell::setIsRealTime(const QString &flag)
{
    m_isRealTime = flag;
}

QString QZTableGridDealImgCell::isRealTime() const
{
    return m_isRealTime;
}

void QZTableGridDealImgCell::setCellType(const QString &cellType)
{
    m_cellType = cellType;
}

QString QZTableGridDealImgCell::cellType() const
{
    return m_cellType;
}

void QZTableGridDealImgCell::setCondPriceType(int condPriceType)
{
    m_condPriceType = condPriceType;
}

int QZTableGridDealImgCell::condPriceType() const
{
    return m_condPriceType;
}

QPixmap QZTableGridDealImgCell::isRealTimeImage() const
{
    return m_isRealTimeImage;
}

QPixmap QZTableGridDealImgCell::stockStatusImage() const
{
    return m_stockStatusImage;
}

void QZTableGridDealImgCell::drawInteriorWithFrame(QPainter &p, const QRectF &frame, QWidget *view)
{
    (void)view;
    drawText(p, frame, true);
    // Reset before the marks are chosen, so that a draw with no state mark does not report the one
    // from the draw before.
    m_stockStatusImage = QPixmap();
    // Snapshot of the setters' values; stateMarks gets them together with the frame, so the choice
    // of marks rests on this struct and not on the cell.
    QZTableGridOrderIcons::MarkState state;
    state.listType = m_listType;
    state.status = m_status;
    state.remarkType = m_remarkType;
    state.isRealTime = m_isRealTime;
    state.cellType = m_cellType;
    state.condPriceType = m_condPriceType;
    for (const QZTableGridOrderIcons::Icon &icon : QZTableGridOrderIcons::stateMarks(state, frame)) {
        // The delay mark uses the preloaded image and skips the lines below, so it never ends up
        // in stockStatusImage().
        if (icon.role == QZTableGridOrderIcons::Role::DelayMark) {
            drawNamedImage(p, icon.imageName, m_isRealTimeImage, icon.rect);
            continue;
        }
        // If several state marks come back, all are drawn and the last one is kept.
        m_stockStatusImage = QZSkinThemeManager::shareSkinManager()->imageForName(icon.imageName);
        drawNamedImage(p, icon.imageName, m_stockStatusImage, icon.rect);
    }
}

bool QZTableGridDealImgCell::trackMouse(QMouseEvent *event, qint64 column, qint64 row, const QRectF &cellRect,
                                        QWidget *view)
{
    (void)event;
    (void)column;
    (void)row;
    (void)cellRect;
    (void)view;
    return true;
}

bool QZTableGridDealImgCell::trackMouseMoved(QMouseEvent *event, qint64 column, qint64 row,
                                             const QRectF &cellRect, QWidget *view)
{
    (void)view;
    if (mouseMovedBlock)
        mouseMovedBlock(column, row, event, cellRect);
    return true;
}
