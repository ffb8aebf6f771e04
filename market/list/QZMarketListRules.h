#pragma once

#include "market/list/QZBaseMarketListLogic.h"
#include "uikit/grid/QZGridColumn.h"
#include "uikit/grid/QZSortDescriptor.h"

#include <QList>
#include <QPair>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QUrl;
class QZScheduledTimer;
class QZStockItem;
class QZTableGridCell;
class StockRemindSignMapResponse;
class HqDetailBySecurityCodesResponse;
class QZMraketSocketModel;
class QObject;
class QZSocketManager;

// The list rules the list base and the A+H list (no subclass of it) have in
// common, over their own rows and columns. Each list keeps the rules where
// they differ. Main thread only.
namespace qz::marketlist {

// A sortable column between the lists' width limits; dataCell null for a
// plain text cell.
std::shared_ptr<QZGridColumn> makeColumn(const QString &identifier, const QString &title, qint64 tag, double width,
                                         std::shared_ptr<QZTableGridCell> dataCell, int alignment);
// Takes the sort the market module shares across lists into key and asc:
// false, changing nothing, when it has none or the list already sorts so.
bool takeSharedSort(QString &key, QString &asc);
// Moves the column of the tag in front of the one of targetTag; false, moving
// nothing, when either is missing or they are the same.
bool moveColumnInFront(QZGridColumnArray &columns, qint64 tag, qint64 targetTag);
// The header arrows after a click on the column: that one primary, its
// direction from the grid's sort list when it sorts by it; the rest reset.
void setSortArrows(const QZGridColumnArray &columns, qint64 column, const std::vector<QZSortDescriptor> &descriptors);
// The delayed-quote tip over a code cell of a row with that flag: Show over
// the 20 by 20 icon at the cell's right end of a delayed row ("0"), Hide
// elsewhere in it; other rows leave the tip alone.
QZBaseMarketListLogic::DelayTip delayTip(const QString &isRealTime, const QPointF &mouse, const QRectF &cellFrame,
                                         QRectF *iconRect);
// The row menu's alert and trade items for a security of the data type.
void appendAlertAndTradeItems(QList<QZBaseMarketListLogic::MenuTag> &items, const QString &dataType,
                              qint64 stockListType);
// The stock module on the item, remembered for the way back.
void openDetail(const QZStockItem &item);
// Only the remembering: the stock page on the item, its first tabs.
void rememberDetail(const QZStockItem &item);
void openTrade(const QZStockItem &item);
// A click on the bell: the item's alerts, when the row has any.
void openAlertsIfSigned(const QString &warningSign, const QZStockItem &item);
// The selection settles delayMs after its last change: a running timer is
// put off, otherwise one is started in the lifetime.
void settleAfter(ScreenLifetime &lifetime, std::shared_ptr<QZScheduledTimer> &timer, qint64 delayMs,
                 std::function<void()> settled);

// The visible rows of a list of count rows for the table's visible range
// (start < 0: none): their first index and count, cut at the last row.
std::pair<qint64, qint64> visibleRows(qint64 start, qint64 length, qint64 count);
// The securityCodes text of request 66 for (code, data type) pairs: a JSON
// array of {"securityCode","dataType"} objects in order, without blanks; "[]"
// for none.
QString detailCodesJson(const QList<QPair<QString, QString>> &codesAndTypes);
// The (code, sign) entries of a 107 answer, in answer order.
QList<QPair<QString, QString>> remindSigns(const StockRemindSignMapResponse &answer);
// Asks 107 for `codes` on the "signs" channel of `owner` (on `sockets`, or
// the shared platform connection); `apply` takes the answer's (code, sign)
// entries.
void askRemindSigns(QObject *owner, QZSocketManager *sockets, const QStringList &codes,
                    std::function<void(const QList<QPair<QString, QString>> &)> apply);
// A quote answer's records replace the rows of their codes, each row keeping
// its alert mark; of two records of one code the later wins. Records without
// a name are left out when `dropEmptyName`. False when no record was taken.
bool mergeQuotesKeepingSigns(QList<QZMraketSocketModel> &rows, const HqDetailBySecurityCodesResponse &answer,
                             bool dropEmptyName);
// Every row of an entry's code takes its sign; several rows of one code all do.
template <typename Rows>
void applyRemindSigns(Rows &rows, const QList<QPair<QString, QString>> &signs)
{
    for (const auto &sign : signs) {
        for (auto &row : rows) {
            if (row.securityCode() == sign.first)
                row.warningSign = sign.second;
        }
    }
}
// The company-profile address of the stock: ordinary stocks only, and only
// while an address is configured.
std::optional<QUrl> f10Url(const std::optional<QZStockItem> &stock);
// The watchlist order text: "code|name|dataType" per row joined by ";".
template <typename Rows>
QString watchlistOrderText(const Rows &rows)
{
    QStringList texts;
    for (const auto &row : rows)
        texts.append(QStringLiteral("%1|%2|%3").arg(row.securityCode(), row.name, row.dataType));
    return texts.join(QLatin1Char(';'));
}

} // namespace qz::marketlist
