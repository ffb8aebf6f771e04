#pragma once

#include "session/member/QZOptionalGroupOperateModel.h"
#include "session/records/QZStockItem.h"

#include <QList>
#include <QString>

#include <optional>
#include <variant>

#include "MemberDataMessages.pb.h"

namespace qz {

// What OK of a watchlist group choice sends for a security, from the
// choice's rows: an add (operate types 0, 3 and 4) with the ticked groups,
// "isSystem" "1" when only the whole-list row ("-1") is ticked; a delete (1),
// "isSystem" "1" and no group when the whole-list row is ticked; a move (2)
// to the ticked groups. None for an invalid security. The group dialog and
// the detail page's own pop-up both send it.
using OptionalGroupRequest =
    std::variant<OptStockGroupStocksAddRequest, OptStockGroupStocksDelRequest,
                 OptStockGroupStocksBatchMoveRequest>;
std::optional<OptionalGroupRequest>
optionalGroupRequest(qint64 operateType, const QList<QZOptionalGroupOperateModel> &rows,
                     const QZStockItem &stock, const QString &sourceGroupId);

} // namespace qz
