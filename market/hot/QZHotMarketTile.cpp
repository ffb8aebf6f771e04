#include "market/hot/QZHotMarketTile.h"

#include "common/QZSkinThemeManager.h"

#include <QPainter>

namespace {

quint64 g_hotTileRefreshSequence = 0;

} // namespace

QZHotMarketTile::QZHotMarketTile(qint64 tileType, qint64 marketType, QWidget *parent)
    : QWidget(parent), m_tileType(tileType), m_marketType(marketType)
{
}

QZHotMarketTile::~QZHotMarketTile() = default;

void QZHotMarketTile::noteRefresh()
{
    ++m_refreshCount;
    m_lastRefreshStamp = ++g_hotTileRefreshSequence;
}

void QZHotMarketTile::paintEvent(QPaintEvent *)
{
    // Asked at paint time, so a skin switch recolours the tile.
    QPainter painter(this);
    painter.fillRect(rect(), QZSkinThemeManager::shareSkinManager()->colorForName("kTheme_kmain_bg"));
}

#include "market/hot/QZHotMarketStandInTiles.h"

qint64 *QZHKHotMarketTurnOver::currentSelectedRow(bool canReadLv2)
{
    // Tabs: Hong Kong with Level-2 and A-shares turnover ratio, turnover,
    // volume ratio; Hong Kong without Level-2 turnover only; the US turnover
    // ratio and volume ratio.
    qint64 *hkLv2[] = {&turnOverRateSelectedRow, &turnOverSelectedRow, &relativeRatioSelectedRow};
    qint64 *hkBasic[] = {&turnOverSelectedRow};
    qint64 *us[] = {&turnOverRateSelectedRow, &relativeRatioSelectedRow};
    const auto pick = [this](qint64 **rows, qint64 count) { return curentIndex >= 0 && curentIndex < count ? rows[curentIndex] : nullptr; };
    if (marketType() == 2)
        return pick(us, 2);
    if (marketType() == 0 && !canReadLv2)
        return pick(hkBasic, 1);
    return pick(hkLv2, 3);
}
