#include "quote/panels/QZPanelGrid.h"

#include <cmath>

namespace qz {

QSizeF QZPanelGrid::documentSize(const QSizeF &visibleFrame)
{
    return QSizeF(visibleFrame.width() - kFrameInsetWidth, visibleFrame.height() - kFrameInsetHeight);
}

QZPanelGrid::QZPanelGrid(const QSizeF &documentSize)
    : m_size(documentSize)
{
    const double w = m_size.width() - kGap;
    const double h = m_size.height() - kGap;
    // std::round takes halves away from zero; a negative count is no count.
    m_clomns = std::max<qint64>(0, static_cast<qint64>(std::round(w / kCellPitchWidth)));
    m_rows = std::max<qint64>(0, static_cast<qint64>(std::round(h / kCellPitchHeight)));
    if (m_clomns == 0 || m_rows == 0) {
        m_clomns = m_rows = 0;
        return;
    }
    m_cellWidth = w / static_cast<double>(m_clomns) - kGap;
    m_cellHeight = h / static_cast<double>(m_rows) - kGap;
}

QRect QZPanelGrid::frameAt(qint64 i) const
{
    if (i < 0 || i >= subPanelNums())
        return QRect();
    const double x = (m_cellWidth + kGap) * static_cast<double>(i % m_clomns) + kGap;
    const double y = (m_cellHeight + kGap) * static_cast<double>(i / m_clomns) + kGap;
    return QRect(static_cast<int>(std::trunc(x)), static_cast<int>(std::trunc(y)),
                 static_cast<int>(std::trunc(m_cellWidth)), static_cast<int>(std::trunc(m_cellHeight)));
}

QZPanelGrid::Jump QZPanelGrid::jumpTarget(const QList<bool> &panelHoldsStock)
{
    if (panelHoldsStock.isEmpty())
        return {};
    const qsizetype empty = panelHoldsStock.indexOf(false);
    if (empty >= 0)
        return {empty, false};
    return {0, true};
}

QZStockItem QZPanelGrid::defaultStock()
{
    return QZStockItem::itemWithCode(QStringLiteral("HSI.HK"), QStringLiteral("恒生指数"), QStringLiteral("10001"));
}

} // namespace qz
