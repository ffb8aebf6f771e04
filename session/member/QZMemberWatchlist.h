#pragma once

#include "session/member/QZOptionalGroupOperateLogic.h"
#include "session/member/QZOptionalStocksManager.h"
#include "session/member/UserModel.h"

#include <QList>
#include <QString>

// The signed-in member's watchlist, as the screens that only read it or
// add and remove one security ask it. Without a manager a code is not in it
// and nothing is added or removed.
namespace qz::memberwatchlist {

inline bool codeIsExist(const QString &code)
{
    const QZOptionalStocksManager *manager = UserModel::currentUser()->optionalStocksManager();
    return manager && manager->codeIsExist(code);
}

inline bool isExist(const QString &code)
{
    const QZOptionalStocksManager *manager = UserModel::currentUser()->optionalStocksManager();
    return manager && manager->isExist(code);
}

// Whether the all group as every screen shows it holds the code.
inline bool holdsCode(const QString &code)
{
    const QZOptionalStocksManager *manager = UserModel::currentUser()->optionalStocksManager();
    return manager && manager->holdsCode(code);
}

// The all group's securities as every screen shows them.
inline QList<QZStockItem> allStocks()
{
    const QZOptionalStocksManager *manager = UserModel::currentUser()->optionalStocksManager();
    return manager ? manager->itemQueryOptional() : QList<QZStockItem>();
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

// A group choice's OK: the add, delete or move goes to the server through
// the member's manager.
inline void sendGroupChoice(const OptionalGroupRequest &request)
{
    QZOptionalStocksManager *manager = UserModel::currentUser()->optionalStocksManager();
    if (!manager)
        return;
    if (const auto *add = std::get_if<OptStockGroupStocksAddRequest>(&request))
        manager->addStockToGroupRequest(*add);
    else if (const auto *del = std::get_if<OptStockGroupStocksDelRequest>(&request))
        manager->deleteStockFromGroupRequest(*del);
    else if (const auto *move = std::get_if<OptStockGroupStocksBatchMoveRequest>(&request))
        manager->moveStockToAnotherGroupRequest(*move);
}

} // namespace qz::memberwatchlist
