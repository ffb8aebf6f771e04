/*
 * Supplies what the dashboard tiles share: the themed background, refresh counting, passing
 * appearance on to a lifetime object, and jumps into the market module. A subclass joins in by
 * overriding tileLifetime() and calling noteRefresh() when it is asked to refresh.
 */
#include "market/hot/QZHotMarketTile.h"

#include "common/QZSkinThemeManager.h"
#include "market/module/QZMarketVC.h"
#include "uikit/ScreenLifetime.h"

#include <QPainter>

namespace {

// Shared by the tiles of the process, so stamps can be compared between tiles to see which was
// refreshed later. It is raised before it is stored, so the first stamp is 1 and 0 stays free to
// mean never.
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

void QZHotMarketTile::tileAppear(bool shown)
{
    qz::ScreenLifetime *lifetime = tileLifetime();
    // The base tileLifetime() returns null, so a tile without requests of its own passes through
    // here with no effect.
    if (!lifetime)
        return;
    if (shown)
        lifetime->appear();
    else
        lifetime->disappear();
}

void QZHotMarketTile::paintEvent(QPaintEvent *)
{
    // Asked at paint time, so a skin switch recolours the tile.
    QPainter painter(this);
    painter.fillRect(rect(), QZSkinThemeManager::shareSkinManager()->colorForName("kTheme_kmain_bg"));
}

QZMarketVC *QZHotMarketTile::marketModule() const
{
    // The module is no widget above the tile: the pages hang under its view.
    return QZMarketVC::current();
}

void QZHotMarketTile::jumpThenSort(qint64 firstMenu, qint64 secondMenu, qint64 listCode, const QString &sortKey) const
{
    QZMarketVC *market = marketModule();
    if (!market)
        return;
    market->jumpToFirstMenu(firstMenu, secondMenu,
                            QVariantMap{{QStringLiteral("menuCode"), QStringLiteral("-1")},
                                        {QStringLiteral("menuName"), QStringLiteral("-1")},
                                        {QStringLiteral("menuType"), QStringLiteral("-1")}});
    market->reloadTableData(listCode, sortKey, 1);
}
