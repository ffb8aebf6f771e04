#pragma once

#include "session/member/QZOptionalStocksManager.h"
#include "session/member/UserModel.h"

#include <QList>

// Gives the signed-in member's watchlist manager an all group of these
// securities, as a group answer would.
inline void qzSeedWatchlist(const QList<QZStockItem> &items)
{
    qz::OptionalGroup all;
    all.groupId = QStringLiteral("0");
    all.groupName = QStringLiteral("全部");
    all.groupOrderNum = QStringLiteral("1");
    all.stocks = items;
    qz::OptionalGroupDict dict;
    dict.present = true;
    dict.system = {all};
    UserModel::currentUser()->optionalStocksManager()->saveOptionalStocks(dict);
}

// Forgets the member's groups in memory, as sign-out does.
inline void qzForgetWatchlist()
{
    UserModel::currentUser()->optionalStocksManager()->clearOptional();
}
