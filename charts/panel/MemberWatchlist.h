#pragma once

#include "session/member/QZOptionalStocksManager.h"
#include "session/member/UserModel.h"

#include <QString>

class QZStockItem;

// The signed-in member's watchlist, the default of the services that ask it
// (the chart's context menu, the detail page's header). Without a manager a
// code is not in it and nothing is added or removed.
namespace qz::memberwatchlist {

inline bool codeIsExist(const QString &code)
{
    const QZOptionalStocksManager *manager = UserModel::currentUser()->optionalStocksManager();
    return manager && manager->codeIsExist(code);
}

inline void addStock(const QZStockItem &stock)
{
    if (QZOptionalStocksManager *manager = UserModel::currentUser()->optionalStocksManager())
        manager->addStock(stock);
}

inline void removeStock(const QZStockItem &stock)
{
    if (QZOptionalStocksManager *manager = UserModel::currentUser()->optionalStocksManager())
        manager->removeStock(stock);
}

} // namespace qz::memberwatchlist
