/*
 * Builds the add, delete or move message for one security from the dialog's rows, keeping no state
 * between calls. It follows the same rules as OptionalGroupOperateLogic::okRequest but takes the
 * type and rows as arguments, so a change to the rules in one has to be repeated in the other to
 * keep their messages alike.
 */
#include "session/member/QZOptionalGroupRequest.h"

namespace qz {

namespace {

// Must stay equal to the constants of the same names in OptionalGroupOperateLogic; nothing here
// ties them together. A type that matches neither is built as an add.
constexpr qint64 kDelete = 1;
constexpr qint64 kMove = 2;
const QString kOperateWholeList = QStringLiteral("-1");

} // namespace

std::optional<OptionalGroupRequest>
optionalGroupRequest(qint64 operateType, const QList<QZOptionalGroupOperateModel> &rows,
                     const QZStockItem &stock, const QString &sourceGroupId)
{
    if (!QZStockItem::isValid(stock))
        return std::nullopt;
    const std::string security = QStringLiteral("%1|%2|%3")
                                     .arg(stock.securityCode(), stock.name(), stock.dataType())
                                     .toStdString();
    switch (operateType) {
    case kDelete: {
        OptStockGroupStocksDelRequest request;
        request.set_deletestocks(security);
        for (const QZOptionalGroupOperateModel &row : rows) {
            // An unselected whole-watchlist row is passed over without touching issystem; a
            // selected one discards the ids gathered so far and ends the loop.
            if (row.groupId == kOperateWholeList) {
                if (row.isSelected) {
                    request.set_issystem("1");
                    request.clear_groupid();
                    break;
                }
                continue;
            }
            request.set_issystem("0");
            if (row.isSelected)
                request.add_groupid(row.groupId.toStdString());
        }
        return request;
    }
    case kMove: {
        OptStockGroupStocksBatchMoveRequest request;
        request.set_movestocks(security);
        // The source group is used by the move alone; the other two branches ignore it.
        request.set_sourcegroupid(sourceGroupId.toStdString());
        for (const QZOptionalGroupOperateModel &row : rows) {
            if (row.isSelected)
                request.add_targetgroupids(row.groupId.toStdString());
        }
        return request;
    }
    default: {
        OptStockGroupStocksAddRequest request;
        request.set_addstocks(security);
        qsizetype selected = 0;
        bool wholeOnly = false;
        for (const QZOptionalGroupOperateModel &row : rows) {
            if (!row.isSelected)
                continue;
            ++selected;
            wholeOnly = row.groupId == kOperateWholeList;
            if (row.groupId != kOperateWholeList)
                request.add_groupid(row.groupId.toStdString());
        }
        // Selecting "-1" together with a group sends "0": just the group's id is listed, and "-1"
        // itself is not sent as an id.
        request.set_issystem(selected == 1 && wholeOnly ? "1" : "0");
        return request;
    }
    }
}

} // namespace qz
