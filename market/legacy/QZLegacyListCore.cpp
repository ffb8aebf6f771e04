/*
 * Holds the steps that the older list screens share: access to the member's rights and watchlist,
 * merging quote answers, finding a column's text, sorting, and the small states of scrolling and
 * header clicks. The services call an injected function where one is set and fall back to the
 * current member's own data. The list functions work on rows the caller owns, changing them in
 * place when passed by non-const reference. Request helpers build codes and options, and the
 * screen's logic sends the quote request itself.
 */
#include "market/legacy/QZLegacyListCore.h"

#include "common/CommonTools.h"
#include "market/legacy/QZLegacyListLogic.h"
#include "market/list/QZListRecordRows.h"
#include "market/list/QZMarketListRules.h"
#include "market/module/QZMarketTool.h"
#include "session/member/QZMemberWatchlist.h"
#include "session/member/UserModel.h"
#include "session/records/QZSortMethod.h"

#include "QuoteSnapshotMessages.pb.h"

#include <QHash>

#include <algorithm>

Q_LOGGING_CATEGORY(lcLegacyList, "qz.market.legacy")

bool QZLegacyListServices::readsLevel2() const
{
    // An injected function wins; the current user is consulted only when none is set. The three
    // functions below choose in the same way, so a screen can run on supplied data.
    return canReadLv2 ? canReadLv2() : UserModel::currentUser()->canReadLv2();
}

QList<QZStockItem> QZLegacyListServices::watchlistNow() const
{
    return watchlist ? watchlist() : qz::memberwatchlist::allStocks();
}

void QZLegacyListServices::addToWatchlist(const QZStockItem &item) const
{
    if (addStock)
        addStock(item);
    else
        qz::memberwatchlist::addStock(item);
}

void QZLegacyListServices::removeFromWatchlist(const QZStockItem &item) const
{
    if (removeStock)
        removeStock(item);
    else
        qz::memberwatchlist::removeStock(item);
}

namespace qz::legacylist {

void mergeAllMatches(QList<QZMraketSocketModel> &rows,
                     const HqDetailBySecurityCodesResponse &answer, bool needsDataType,
                     bool logIncomplete)
{
    // The lambda decides record by record whether it may be merged. With needsDataType a record
    // without a data type is turned down before the log line; with logIncomplete alone an
    // incomplete one is logged and still accepted.
    QZListRecordRows::mergeAllMatchesKeepingSigns(
        rows, answer, [needsDataType, logIncomplete](const HqDetailBySecurityCodesVO &record) {
            if (needsDataType && record.datatype().empty())
                return false;
            if (logIncomplete && (record.name().empty() || record.datatype().empty()))
                qCInfo(lcLegacyList, "name===%s,securityCode===%s,dataType===%s,highAndLow===:%s",
                       record.name().c_str(), record.securitycode().c_str(),
                       record.datatype().c_str(), record.highandlow().c_str());
            return true;
        });
}

bool inWatchlist(const QList<QZStockItem> &watchlist, const QString &code)
{
    return std::any_of(watchlist.begin(), watchlist.end(),
                       [&code](const QZStockItem &item) { return item.securityCode() == code; });
}

const QString *field(const QZMraketSocketModel &r, const QString &id)
{
    using Member = QString QZMraketSocketModel::*;
    // Built once, on the first call, and shared by all rows. The keys are column identifiers,
    // which may differ from the member's name: "ssrq" reads listingDate. A column not entered here
    // draws no text.
    static const QHash<QString, Member> fields{
        {"name", &QZMraketSocketModel::name},
        {"lastPrice", &QZMraketSocketModel::lastPrice},
        {"highAndLow", &QZMraketSocketModel::highAndLow},
        {"highAndLowLimited", &QZMraketSocketModel::highAndLowLimited},
        {"bidPrice", &QZMraketSocketModel::bidPrice},
        {"askPrice", &QZMraketSocketModel::askPrice},
        {"bidVol", &QZMraketSocketModel::bidVol},
        {"askVol", &QZMraketSocketModel::askVol},
        {"volume", &QZMraketSocketModel::volume},
        {"turnOver", &QZMraketSocketModel::turnOver},
        {"openPrice", &QZMraketSocketModel::openPrice},
        {"preClosePrice", &QZMraketSocketModel::preClosePrice},
        {"highPrice", &QZMraketSocketModel::highPrice},
        {"lowPrice", &QZMraketSocketModel::lowPrice},
        {"turnOverRatio", &QZMraketSocketModel::turnOverRatio},
        {"avgTurnoverRate", &QZMraketSocketModel::avgTurnoverRate},
        {"speed", &QZMraketSocketModel::speed},
        {"PE", &QZMraketSocketModel::pe},
        {"PB", &QZMraketSocketModel::pb},
        {"totShr", &QZMraketSocketModel::totShr},
        {"swing", &QZMraketSocketModel::swing},
        {"relativeRatio", &QZMraketSocketModel::relativeRatio},
        {"entrustRatio", &QZMraketSocketModel::entrustRatio},
        {"totalMarketCap", &QZMraketSocketModel::totalMarketCap},
        {"ssrq", &QZMraketSocketModel::listingDate},
    };
    const auto found = fields.constFind(id);
    // The pointer leads into r itself, so it is good only as long as that row lives and stays in
    // place.
    return found == fields.constEnd() ? nullptr : &(r.*(*found));
}

QZStockItem itemOf(const QZMraketSocketModel &row)
{
    return QZStockItem::itemWithCode(row.securityCode(), row.name, row.dataType);
}

std::pair<qint64, qint64> VisibleRows::of(qint64 count) const
{
    return qz::marketlist::visibleRows(start, length, count);
}

QList<QZMraketSocketModel> VisibleRows::rowsOf(const QList<QZMraketSocketModel> &rows) const
{
    const auto [first, count] = of(rows.size());
    // The rows are copies: changing them does not change the list they came from.
    return count > 0 ? rows.mid(first, count) : QList<QZMraketSocketModel>();
}

QPointF ArrowScroll::move(bool left, const QPointF &origin, double headerHeight)
{
    bool &pressed = left ? leftPressed : rightPressed;
    double y = origin.y();
    // Left and right keep separate flags. With a header of 30, a first left press at (250, 40)
    // gives (150, 10) and the next gives (50, 10). At y 0 the header is taken off at every press,
    // giving y -30.
    if (!pressed || y == 0) {
        y -= headerHeight;
        pressed = true;
    }
    return {origin.x() + (left ? -100.0 : 100.0), y};
}

bool HeaderSort::click(const QString &identifier)
{
    // Clicking "name", "name", "volume" gives ascending, descending, ascending. The null test
    // matters because Qt treats a null and an empty string as equal, so a first click on a blank
    // column would otherwise count as a repeat.
    const bool again = !key.isNull() && identifier == key;
    ascending = again ? !ascending : true;
    // A null identifier is stored as an empty one, which keeps a null key meaning that nothing was
    // clicked yet.
    key = identifier.isNull() ? QStringLiteral("") : identifier;
    return ascending;
}

std::string detailCodes(const QList<QZMraketSocketModel> &rows)
{
    // Each code travels with its row's data type, in row order; repeated codes are not merged
    // here.
    QList<QPair<QString, QString>> pairs;
    pairs.reserve(rows.size());
    for (const auto &row : rows)
        pairs.append({row.securityCode(), row.dataType});
    return qz::marketlist::detailCodesJson(pairs).toStdString();
}

qz::Request::Options detailOptions(QZSocketManager *sockets)
{
    qz::Request::Options options;
    options.channel = QStringLiteral("detail");
    options.sockets = sockets;
    return options;
}

void askSigns(QObject *owner, QZSocketManager *sockets, const QList<QZMraketSocketModel> &visible,
              QList<QZMraketSocketModel> &rows)
{
    // The codes are copied out now, while the signs go into rows as it stands when the answer
    // comes, which may be sorted or reloaded by then.
    QStringList codes;
    for (const auto &row : visible)
        codes.append(row.securityCode());
    // The rows outlive the owner: it is the screen's scope.
    qz::marketlist::askRemindSigns(owner, sockets, codes,
                                   [&rows](const QList<QPair<QString, QString>> &signs) {
                                       qz::marketlist::applyRemindSigns(rows, signs);
                                   });
}

void sortRows(QList<QZMraketSocketModel> &rows, const QString &key, bool ascending)
{
    // Rows that sortKey rates equal keep their present order, so sorting by one column and then
    // another leaves ties in the order of the first. Note that sortKey is given the opposite of
    // ascending.
    std::stable_sort(rows.begin(), rows.end(),
                     [&key, ascending](const QZMraketSocketModel &a, const QZMraketSocketModel &b) {
                         return QZSortMethod::sortKey(key, !ascending, a, b) < 0;
                     });
}

bool hasF10(const QString &dataType)
{
    // stockType starts at -1, so a data type that judgeMarket leaves undecided does not pass as a
    // stock, which is 0. The market is asked for only because the call needs it.
    qint64 market = 3;
    qint64 stockType = -1;
    CommonTools::judgeMarket(&market, &stockType, dataType);
    return stockType == 0;
}

void saveOpenedList(const QList<QZMraketSocketModel> &rows, const QZStockItem &opened)
{
    QList<QZStockItem> items;
    items.reserve(rows.size());
    for (const auto &r : rows)
        items.append(itemOf(r));
    QZMarketTool::saveMarketListArrM(items, opened);
}

} // namespace qz::legacylist
