/*
 * Draws a text cell and lays a small corner image over it when the row's flag asks for one. The
 * flag stays set until the next setIsRealTime, so a cell that draws several rows shows the last
 * flag it was given.
 */
#include "uikit/grid/QZTableGridImageCell.h"

#include "common/QZSkinThemeManager.h"
#include "uikit/grid/QZTableGridCellGeometry.h"

QZTableGridImageCell::QZTableGridImageCell(const QString &text)
    : QZTableGridCell(text)
    , m_delayImage(QZSkinThemeManager::shareSkinManager()->imageForName(QStringLiteral("QZMarket_delayImage")))
{
}

QZTableGridImageCell::~QZTableGridImageCell() = default;

void QZTableGridImageCell::setIsRealTime(const QString &flag)
{
    m_isRealTime = flag;
}

QString QZTableGridImageCell::isRealTime() const
{
    return m_isRealTime;
}

QPixmap QZTableGridImageCell::delayImage() const
{
    return m_delayImage;
}

bool QZTableGridImageCell::flagShowsDelayMark(const QString &flag)
{
    // The comparison is on exact text: "0" or "01" asks for the mark, while "1", "" and a null
    // string do not.
    return !flag.isEmpty() && flag != QLatin1String("1");
}

void QZTableGridImageCell::drawInteriorWithFrame(QPainter &p, const QRectF &frame, QWidget *view)
{
    // The text goes first so that the mark lies on top of it.
    QZTableGridCell::drawInteriorWithFrame(p, frame, view);
    if (!flagShowsDelayMark(m_isRealTime))
        return;
    // Drawn source-over: a copy would punch the mark's transparent pixels
    // through to black in an opaque window.
    drawNamedImage(p, QStringLiteral("QZMarket_delayImage"), m_delayImage,
                   qz::QZTableGridCellGeometry::cornerIconRect(frame));
}

bool QZTableGridImageCell::trackMouseMoved(QMouseEvent *event, qint64 column, qint64 row, const QRectF &cellRect,
                                           QWidget *view)
{
    (void)view;
    if (imageCellMouseMovedBlock)
        imageCellMouseMovedBlock(column, row, event, cellRect);
    // True whether or not a block is set.
    return true;
}
