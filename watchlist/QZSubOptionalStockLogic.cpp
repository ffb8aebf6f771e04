/*
 * Keeps the rows of the watchlist groups, fetches their stocks and quotes, and sorts what the grid
 * shows. The shown group's rows sit in dataArrM while the others are parked in their own lists,
 * and setStockListType() swaps them. Stocks come from the server or from the manager's local copy,
 * pass through buildRows(), and then get their quotes through refreshGroup(),
 * reqestRefreshStocks() and mergeRows(). Requests carry the group they were made for, and an
 * answer is dropped when another group shows by then. The suffix of a quote request travels with
 * it and decides whether its answer re-sorts the grid or only redraws it.
 */
#include "watchlist/QZSubOptionalStockLogic.h"

#include "common/CommonTools.h"
#include "market/hk/QZSubHKStockLogic.h"
#include "market/module/QZMarketTool.h"
#include "protocol/Request.h"
#include "session/member/QZOptionalStocksManager.h"
#include "session/member/UserModel.h"
#include "session/records/QZSortMethod.h"

#include "MemberDataMessages.pb.h"
#include "PBEnvelope.pb.h"
#include "QuoteSnapshotMessages.pb.h"

#include <QHash>

#include <algorithm>

namespace {

// The starting values are the ones groupStocksAnswer() rejects, so a data type that judgeMarket()
// leaves unset counts as unknown.
struct QZOptionalMarket
{
    qint64 market = 3;
    qint64 stockType = -1;
};

QZOptionalMarket optionalMarketOf(const QString &dataType)
{
    QZOptionalMarket m;
    CommonTools::judgeMarket(&m.market, &m.stockType, dataType);
    return m;
}

// With no current user the answer is false, so stocks of market 1 are left out.
bool optionalSupportsAStock()
{
    const UserModel *user = UserModel::currentUser();
    return user && user->whiteList().supportAStock();
}

// Null when there is no current user. Callers then build from an empty list, which clears the
// group.
const QZOptionalStocksManager *optionalListManager()
{
    const UserModel *user = UserModel::currentUser();
    return user ? user->optionalStocksManager() : nullptr;
}

// The context a request carries: the group it was asked for.
QVariant optionalContext(qint64 listType, const QString &groupId)
{
    return QVariantList{listType, groupId};
}

} // namespace

QZSubOptionalStockLogic::QZSubOptionalStockLogic(QObject *parent) : QZBaseMarketListLogic(parent)
{
    stockListType = All;
}

// Where a group's rows wait while another group shows. The shown group's own parked list is
// normally empty, because its rows were moved into dataArrM. All custom groups share one list.
// Null means the type has no rows here.
QList<QZMarketListBlinkModel> *QZSubOptionalStockLogic::parkedArray(qint64 listType)
{
    switch (listType) {
    case All:
        return &allDataArrM;
    case HK:
        return &hkDataArrM;
    case US:
        return &usDataArrM;
    case HS:
        return &hsDataArrM;
    case Custom:
        return &customDataArrM;
    default:
        return nullptr;
    }
}

// With All shown, asking for All gives dataArrM and asking for HK gives hkDataArrM. Code that
// changes a group's rows should go through here, since writing to the shown group's parked list
// would not reach the grid.
QList<QZMarketListBlinkModel> *QZSubOptionalStockLogic::groupArray(qint64 listType)
{
    // The group shown is dataArrM itself, so a sort or a merge of the rows
    // shown is one of the group's rows, never a copy.
    if (listType == stockListType && parkedArray(listType))
        return &dataArrM;
    return parkedArray(listType);
}

// Moves rows instead of copying them. Going from All with 5 rows to HK with 2, allDataArrM takes
// the 5, dataArrM gets the 2 and hkDataArrM ends empty. No signal is emitted, so redrawing is left
// to the caller.
void QZSubOptionalStockLogic::setStockListType(qint64 listType)
{
    if (listType == stockListType)
        return;
    if (auto *parked = parkedArray(stockListType))
        *parked = std::move(dataArrM);
    // Needed when the old type has no parked list: its rows would otherwise stay and show under
    // the new type.
    dataArrM.clear();
    stockListType = listType;
    if (auto *parked = parkedArray(listType)) {
        dataArrM = std::move(*parked);
        parked->clear();
    }
}

// ---- Fetching ---------------------------------------------------------------------

void QZSubOptionalStockLogic::newRequestStockList()
{
    // A custom group is asked for by its id, the system groups by their number, so they need
    // different messages. Both answers have the same type and end in groupStocksAnswer().
    if (stockListType == Custom) {
        newCustomRequestStockList(currentIdentifierTag);
        return;
    }
    if (stockListType < All || stockListType > HS)
        return;
    OptStockGroupStocksGetBySysGroupRequest request;
    request.set_systemgroupindex(QString::number(stockListType).toStdString());
    qz::Request::Options options;
    options.channel = QStringLiteral("group stocks");
    options.sockets = platformSockets();
    // The type and group id come back with the answer, which can arrive after the user has moved
    // to another group.
    options.context = optionalContext(stockListType, QString());
    qz::Request::send<OptStockGroupStocksGetResponse>(
        lifetime().owner(), qz::Request::Connection::Platform, OptStockGroupStocksGetBySysGroupRequestMsgType,
        &request,
        [this](const OptStockGroupStocksGetResponse &answer, const QVariant &context) {
            const QVariantList c = context.toList();
            groupStocksAnswer(answer, c.value(0).toLongLong(), c.value(1).toString());
        },
        options);
}

void QZSubOptionalStockLogic::newCustomRequestStockList(const QString &groupId)
{
    // Set before sending, because groupStocksAnswer() compares the answer's group id with it. The
    // list type is not changed here: unless Custom is the shown type, the answer is dropped.
    currentIdentifierTag = groupId;
    OptStockGroupStocksGetRequest request;
    request.set_id(groupId.toStdString());
    qz::Request::Options options;
    options.channel = QStringLiteral("group stocks");
    options.sockets = platformSockets();
    options.context = optionalContext(Custom, groupId);
    qz::Request::send<OptStockGroupStocksGetResponse>(
        lifetime().owner(), qz::Request::Connection::Platform, OptStockGroupStocksGetRequestMsgType, &request,
        [this](const OptStockGroupStocksGetResponse &answer, const QVariant &context) {
            const QVariantList c = context.toList();
            groupStocksAnswer(answer, c.value(0).toLongLong(), c.value(1).toString());
        },
        options);
}

void QZSubOptionalStockLogic::groupStocksAnswer(const OptStockGroupStocksGetResponse &answer, qint64 listType,
                                                const QString &groupId)
{
    // Built into the group it was asked for, and only while that one shows.
    if (listType != stockListType || (listType == Custom && groupId != currentIdentifierTag))
        return;
    const bool aStock = optionalSupportsAStock();
    QList<QZStockItem> stocks;
    stocks.reserve(answer.optionstocks_size());
    for (const MemberOptionalStock &s : answer.optionstocks()) {
        const QString dataType = QString::fromStdString(s.datatype());
        const QZOptionalMarket m = optionalMarketOf(dataType);
        // Drops stocks whose market or type is unknown, and market 1 when the user has no A-share
        // support. For a custom group this is the only filter, since buildRows() keeps every row
        // of Build::Custom.
        if (m.market == 3 || m.stockType == -1 || (m.market == 1 && !aStock))
            continue;
        stocks.append(QZStockItem::itemWithCodeOrderNum(QString::fromStdString(s.securitycode()),
                                                        QString::fromStdString(s.name()), dataType,
                                                        QString::number(s.ordernum())));
    }
    switch (listType) {
    case All:
        return handleAllStockList(stocks);
    case HK:
        return handleHKStockList(stocks);
    case US:
        return handleUSStockList(stocks);
    case HS:
        return handleHSStockList(stocks);
    default:
        return handleCustomStockList(stocks);
    }
}

// ---- Building rows ----------------------------------------------------------------

void QZSubOptionalStockLogic::handleAllStockList(const QList<QZStockItem> &stocks) { buildRows(All, stocks, Build::All); }
// A server answer for HK is kept whole through HKAnswer, while the local path uses HKLocal, which
// picks market 0. US and HS are filtered by market on both paths.
void QZSubOptionalStockLogic::handleHKStockList(const QList<QZStockItem> &stocks) { buildRows(HK, stocks, Build::HKAnswer); }
void QZSubOptionalStockLogic::handleUSStockList(const QList<QZStockItem> &stocks) { buildRows(US, stocks, Build::US); }
void QZSubOptionalStockLogic::handleHSStockList(const QList<QZStockItem> &stocks) { buildRows(HS, stocks, Build::HS); }
void QZSubOptionalStockLogic::handleCustomStockList(const QList<QZStockItem> &stocks)
{
    buildRows(Custom, stocks, Build::Custom);
}

void QZSubOptionalStockLogic::requestStockList()
{
    const QZOptionalStocksManager *manager = optionalListManager();
    buildRows(All, manager ? manager->itemQueryOptional() : QList<QZStockItem>(), Build::All);
}

// Starts from the same manager list as All; buildRows() then keeps only the rows of this market.
void QZSubOptionalStockLogic::hkRequestStockList()
{
    const QZOptionalStocksManager *manager = optionalListManager();
    buildRows(HK, manager ? manager->itemQueryOptional() : QList<QZStockItem>(), Build::HKLocal);
}

void QZSubOptionalStockLogic::usRequestStockList()
{
    const QZOptionalStocksManager *manager = optionalListManager();
    buildRows(US, manager ? manager->itemQueryOptional() : QList<QZStockItem>(), Build::US);
}

void QZSubOptionalStockLogic::hsRequestStockList()
{
    const QZOptionalStocksManager *manager = optionalListManager();
    buildRows(HS, manager ? manager->itemQueryOptional() : QList<QZStockItem>(), Build::HS);
}

void QZSubOptionalStockLogic::customRequestStockList(const QString &groupId)
{
    // Later refreshes rebuild from this id and answers are checked against it, so it has to change
    // together with the rows.
    currentIdentifierTag = groupId;
    const QZOptionalStocksManager *manager = optionalListManager();
    buildRows(Custom, manager ? manager->queryCustomGroupStocksWithTag(groupId) : QList<QZStockItem>(),
              Build::Custom);
}

// Replaces a group's rows with ones built from the source. A group that is not shown is only
// stored; the shown one is also redrawn, given its first selection if that is due, and asked
// quotes for.
void QZSubOptionalStockLogic::buildRows(qint64 listType, const QList<QZStockItem> &source, Build build)
{
    QList<QZMarketListBlinkModel> *group = groupArray(listType);
    if (!group)
        return;
    const bool shown = listType == stockListType;
    if (source.isEmpty()) {
        // An empty source empties the group too, so removed stocks do not linger, and no quotes
        // are asked for.
        group->clear();
        if (shown)
            Q_EMIT reloadData();
        return;
    }
    const bool aStock = optionalSupportsAStock();
    QList<QZMarketListBlinkModel> rows;
    rows.reserve(source.size());
    for (const QZStockItem &item : source) {
        const qint64 market = optionalMarketOf(item.dataType()).market;
        // For a source with one stock each of markets 0, 1 and 2 and no A-share support, All keeps
        // markets 0 and 2, HKLocal keeps 0, US keeps 2 and HS keeps 1. HKAnswer and Custom fall
        // through to true and keep all three.
        const bool keep = build == Build::All      ? (market != 1 || aStock)
                          : build == Build::HKLocal ? market == 0
                          : build == Build::US      ? market == 2
                          : build == Build::HS      ? market == 1
                                                    : true;
        if (!keep)
            continue;
        // Only code, name and data type are known at this point; the quote fields are filled when
        // mergeRows() gets an answer.
        QZMraketSocketModel row;
        row.setSecurityCode(item.securityCode());
        row.name = item.name();
        row.dataType = item.dataType();
        rows.append(makeRow(row));
    }
    *group = std::move(rows);
    if (!shown)
        return;
    // Comes before the selection below, so the grid has the new rows when it is told to select
    // one.
    Q_EMIT reloadData();
    // The filter can drop every row of a source that was not empty. Going on would be endless: the
    // refresh below would find dataArrM empty, rebuild from the same source and come back here.
    if (dataArrM.isEmpty())
        return;
    // Used up only once there are rows, so a group that starts out empty still gets its first
    // selection later.
    if (isFirstIn) {
        // 全部 shows its first stock without selecting it; the others select it.
        selectFirstBuiltRow(build != Build::All);
        isFirstIn = false;
    }
    // Each branch asks for all rows with the suffix that makes mergeRows() sort this type, so the
    // new rows fall into the chosen order once their quotes arrive.
    switch (build) {
    case Build::All:
        return manualRefreshStockListDetail();
    case Build::HKAnswer:
    case Build::HKLocal:
        return hkManualRefreshStockListDetail();
    case Build::US:
        return usRefreshStockListDetail();
    case Build::HS:
        return hsRefreshStockListDetail();
    case Build::Custom:
        return customManualRefreshStockListDetail();
    }
}

void QZSubOptionalStockLogic::selectFirstBuiltRow(bool selectInGrid)
{
    // Row 0 goes to the right panel in either case. Without selectInGrid, selectRow keeps its
    // value, so later merges do not light row 0 on this account. A missing or invalid stock
    // changes nothing.
    const auto item = stockItemAt(0);
    if (!item || !QZStockItem::isValid(*item))
        return;
    refreshRightViewData(*item);
    if (!selectInGrid)
        return;
    selectRow = 0;
    Q_EMIT selectGridRow(0);
}

// ---- Quotes -----------------------------------------------------------------------

QList<QZMarketListBlinkModel> QZSubOptionalStockLogic::bmpRows(bool withMarkets) const
{
    // Picks the rows a tick asks for without Level-2. Stock type 1 passes in any market, and
    // withMarkets adds everything in markets 1 and 2. A market 2 row of another type is therefore
    // kept for All and Custom but not for HK, and a market 0 row of another type is left out for
    // both.
    QList<QZMarketListBlinkModel> rows;
    for (const auto &row : dataArrM) {
        const QZOptionalMarket m = optionalMarketOf(row.dataType);
        if (m.stockType == 1 || (withMarkets && (m.market == 1 || m.market == 2)))
            rows.append(row);
    }
    return rows;
}

// The common path of the refreshes: rebuild if there are no rows, otherwise ask for quotes. While
// the grid scrolls nothing is asked for, and an empty group is rebuilt only if
// rebuildWhileScrolling is set. The rebuild asks for quotes itself, so each rebuild branch
// returns.
void QZSubOptionalStockLogic::refreshGroup(const std::function<void()> &rebuild, bool rebuildWhileScrolling, Ask ask,
                                           Suffix suffix)
{
    // An empty group is built again from the manager's copy instead; some
    // refreshes do that even while the grid scrolls.
    if (dataArrM.isEmpty() && rebuildWhileScrolling) {
        rebuild();
        return;
    }
    if (isScrollViewing)
        return;
    if (dataArrM.isEmpty()) {
        rebuild();
        return;
    }
    // The suffix argument counts only for Ask::Every. A tick picks its own: None with Level-2,
    // where only the rows on screen are asked for, and Bmp without it, where bmpRows() chooses the
    // rows.
    if (ask == Ask::Every)
        reqestRefreshStocks(dataArrM, suffix);
    else if (canReadLv2())
        reqestRefreshStocks(getCurrentScreenVisibleDataArr(), Suffix::None);
    else
        reqestRefreshStocks(bmpRows(ask == Ask::TickWithMarkets), Suffix::Bmp);
}

void QZSubOptionalStockLogic::refreshStockListDetail()
{
    refreshGroup([this] { requestStockList(); }, true, Ask::TickWithMarkets, Suffix::None);
}

void QZSubOptionalStockLogic::manualRefreshStockListDetail()
{
    // ManualRefresh makes the merge re-sort the whole list, unlike the tick above, which redraws
    // only the visible rows.
    refreshGroup([this] { requestStockList(); }, false, Ask::Every, Suffix::ManualRefresh);
}

void QZSubOptionalStockLogic::hkRefreshStockListDetail()
{
    // Without Level-2 this tick asks only for rows of stock type 1, as TickIndexesOnly leaves
    // markets 1 and 2 out of bmpRows().
    refreshGroup([this] { hkRequestStockList(); }, true, Ask::TickIndexesOnly, Suffix::None);
}

void QZSubOptionalStockLogic::hkManualRefreshStockListDetail()
{
    // For HK the Bmp suffix is one that re-sorts in mergeRows(); for All and Custom the same
    // suffix only redraws.
    refreshGroup([this] { hkRequestStockList(); }, true, Ask::Every, Suffix::Bmp);
}

void QZSubOptionalStockLogic::usRefreshStockListDetail()
{
    // For US and HS the meaning of None is the reverse of All: it re-sorts, while Current below
    // redraws without moving rows. Both ask for every row.
    refreshGroup([this] { usRequestStockList(); }, false, Ask::Every, Suffix::None);
}

void QZSubOptionalStockLogic::usRefreshCurrentScreenListDetail()
{
    refreshGroup([this] { usRequestStockList(); }, false, Ask::Every, Suffix::Current);
}

void QZSubOptionalStockLogic::hsRefreshStockListDetail()
{
    refreshGroup([this] { hsRequestStockList(); }, false, Ask::Every, Suffix::None);
}

void QZSubOptionalStockLogic::hsRefreshCurrentScreenListDetail()
{
    refreshGroup([this] { hsRequestStockList(); }, false, Ask::Every, Suffix::Current);
}

void QZSubOptionalStockLogic::customRefreshStockListDetail()
{
    refreshGroup([this] { customRequestStockList(currentIdentifierTag); }, true, Ask::TickWithMarkets,
                 Suffix::None);
}

void QZSubOptionalStockLogic::customManualRefreshStockListDetail()
{
    refreshGroup([this] { customRequestStockList(currentIdentifierTag); }, false, Ask::Every,
                 Suffix::ManualRefresh);
}

QString QZSubOptionalStockLogic::suffixText(Suffix suffix)
{
    // The text only keeps the request channels apart; the merge reads the enum value from the
    // context.
    switch (suffix) {
    case Suffix::Current:
        return QStringLiteral("__current");
    case Suffix::Bmp:
        return QStringLiteral("__bmp");
    case Suffix::ManualRefresh:
        return QStringLiteral("__manualRefresh");
    case Suffix::None:
        break;
    }
    return QString();
}

void QZSubOptionalStockLogic::reqestRefreshStocks(const QList<QZMarketListBlinkModel> &rows, Suffix suffix)
{
    HqRealTimeQueryDetailRequest request;
    request.set_securitycodes(detailCodesJson(rows).toStdString());
    qz::Request::Options options;
    // One channel per suffix: a tick never supersedes the full refresh that
    // re-sorts.
    options.channel = QStringLiteral("quotes") + suffixText(suffix);
    options.sockets = quoteSockets();
    // The group id is left blank for system groups, as detailAnswer() compares it only for Custom.
    // The suffix is stored as an int and cast back when the answer comes.
    QVariantList context{stockListType, stockListType == Custom ? currentIdentifierTag : QString(), int(suffix)};
    options.context = context;
    qz::Request::send<HqDetailBySecurityCodesResponse>(
        lifetime().owner(), qz::Request::Connection::Quote, HqRealTimeQueryDetailRequestMsgType, &request,
        [this](const HqDetailBySecurityCodesResponse &answer, const QVariant &context) {
            const QVariantList c = context.toList();
            detailAnswer(answer, c.value(0).toLongLong(), c.value(1).toString(), Suffix(c.value(2).toInt()));
        },
        options);
}

void QZSubOptionalStockLogic::detailAnswer(const HqDetailBySecurityCodesResponse &answer, qint64 listType,
                                           const QString &groupId, Suffix suffix)
{
    // Dropped and not kept for later, so rows do not change or move under a scrolling grid; a
    // later refresh brings new quotes.
    if (isScrollViewing)
        return;
    if (listType != stockListType || (listType == Custom && groupId != currentIdentifierTag))
        return;
    mergeRows(answer, suffix);
}

// Puts fresh quotes into the shown rows, then redraws as much as the group and suffix call for. An
// answer without records leaves the rows as they are and only reloads the grid.
void QZSubOptionalStockLogic::mergeRows(const HqDetailBySecurityCodesResponse &answer, Suffix suffix)
{
    if (answer.data_size() == 0) {
        Q_EMIT reloadData();
        return;
    }
    if (!parkedArray(stockListType))
        return;
    QHash<QString, QZMraketSocketModel> fresh;
    fresh.reserve(answer.data_size());
    for (const HqDetailBySecurityCodesVO &record : answer.data()) {
        // A record without a data type is skipped, so it cannot overwrite a row. Records are keyed
        // by security code alone; if a code comes twice, the last one counts.
        if (record.datatype().empty())
            continue;
        QZMraketSocketModel row = QZSubHKStockLogic::rowFromRecord(record);
        const QString code = row.securityCode();
        fresh.insert(code, std::move(row));
    }
    replaceRowsByCode(fresh);
    enum class Redraw { Visible, SortAll, Nothing };
    Redraw redraw = Redraw::Visible;
    // Examples: ManualRefresh sorts All, Custom and HK, but for US and HS it merges the quotes
    // without a redraw. Current redraws the visible rows of All, Custom, US and HS, yet sorts HK.
    switch (stockListType) {
    case All:
    case Custom:
        redraw = suffix == Suffix::ManualRefresh ? Redraw::SortAll : Redraw::Visible;
        break;
    case HK:
        redraw = suffix == Suffix::None ? Redraw::Visible : Redraw::SortAll;
        break;
    default: // 美股, 沪深
        redraw = suffix == Suffix::None ? Redraw::SortAll : suffix == Suffix::Current ? Redraw::Visible : Redraw::Nothing;
        break;
    }
    // A sort can move any row, so the whole grid is reloaded after it. Without a sort the rows
    // keep their places and the visible ones are enough.
    if (redraw == Redraw::SortAll) {
        sortRows();
        Q_EMIT reloadData();
    } else if (redraw == Redraw::Visible) {
        Q_EMIT reloadVisibleData();
    }
    // -1 means no selection. The upper bound matters because the group may have shrunk: with
    // selectRow 4 and 3 rows left, nothing is selected.
    if (selectRow != -1 && selectRow < dataArrM.size()) {
        Q_EMIT selectGridRow(selectRow);
        // The selection stays on its row number: a re-sort can put another
        // stock there, and the right panel shows the row that is lit.
        if (redraw == Redraw::SortAll)
            showSelectedRowIfMoved();
    }
}

void QZSubOptionalStockLogic::showSelectedRowIfMoved()
{
    const auto item = stockItemAt(selectRow);
    if (!item || !QZStockItem::isValid(*item))
        return;
    // Code and data type together identify the stock. If row 2 held one stock before the sort and
    // holds the same one after, the panel is left alone; if another moved in, the panel changes to
    // it.
    if (currentSelectedStockItem &&
        currentSelectedStockItem->securityCode() == item->securityCode() &&
        currentSelectedStockItem->dataType() == item->dataType())
        return;
    refreshRightViewData(*item);
}

// ---- Sorting ----------------------------------------------------------------------

void QZSubOptionalStockLogic::sortRows()
{
    // Without a sort key the rows keep the order they were built in.
    if (sortKey.isEmpty() || dataArrM.size() < 2)
        return;
    const bool ascending = sortAsc == QLatin1String("ASC");
    const QString key = sortKey;
    // Stable, so rows with equal values keep their order and do not swap places at each refresh.
    // The direction is handled inside QZSortMethod, so the test is below zero for both.
    std::stable_sort(dataArrM.begin(), dataArrM.end(), [&key, ascending](const auto &a, const auto &b) {
        return QZSortMethod::sortKey(key, ascending, a, b) < 0;
    });
}

void QZSubOptionalStockLogic::sortAndShowFirst()
{
    // The grid's selection stays where it is; row 0 goes to the right panel.
    if (dataArrM.isEmpty())
        return;
    sortRows();
    // Set without emitting selectGridRow, so the grid's highlight can differ from selectRow until
    // the next merge emits it for row 0.
    selectRow = 0;
    Q_EMIT reloadVisibleData();
    if (const auto item = stockItemAt(0))
        refreshRightViewData(*item);
}

void QZSubOptionalStockLogic::sortDescriptorsDidChange(const std::vector<qz::QZSortDescriptor> &descriptors)
{
    // Only the first descriptor is used; an empty list leaves the current sort in place.
    if (descriptors.empty())
        return;
    const QString order = descriptors.front().ascending ? QStringLiteral("DESC") : QStringLiteral("ASC");
    // This column's key differs from the key the sort uses, so it is translated before being
    // stored. Other keys pass unchanged.
    const QString key =
        descriptors.front().key == QLatin1String("ssrq") ? QStringLiteral("listingDate") : descriptors.front().key;
    sortKey = key;
    sortAsc = order;
    // Shared beyond this list: reloadTableListBySorted() reads the tool back, and because the same
    // pair is stored here, it finds no difference after the user's own click.
    QZMarketTool::shareTool()->setSortAsc(order);
    QZMarketTool::shareTool()->setSortKey(key);
    sortAndShowFirst();
}

void QZSubOptionalStockLogic::reloadTableListBySorted()
{
    // Takes over a sort that was set in the shared tool by something other than this list. Nothing
    // happens if the tool has no complete sort or holds the one already in use, so the selection
    // is not reset without need.
    const QZMarketTool *tool = QZMarketTool::shareTool();
    if (tool->sortKey().isEmpty() || tool->sortAsc().isEmpty())
        return;
    if (tool->sortKey() == sortKey && tool->sortAsc() == sortAsc)
        return;
    sortKey = tool->sortKey();
    sortAsc = tool->sortAsc();
    // Makes the next build of the shown group pick its first row again, to match the new order.
    isFirstIn = true;
    updateHeaderCellSortLogoBySortedKey(sortKey, sortAsc);
    sortAndShowFirst();
}

// ---- Basic quotes and Level-2 -----------------------------------------------------

void QZSubOptionalStockLogic::updateBmpLv2View()
{
    // Emitted with false as well as true, so the bar also goes away when Level-2 becomes readable
    // or the view changes to US or A shares.
    Q_EMIT bmpBarWanted(!judgeCurrentViewIsUSView() && !judgeCurrentViewIsAStockView() && !canReadLv2());
}

void QZSubOptionalStockLogic::stockListBmpManualRefresh()
{
    // US and HS are left out, in line with updateBmpLv2View(), which wants no bar for US and
    // A-share views.
    switch (stockListType) {
    case All:
        return manualRefreshStockListDetail();
    case HK:
        return hkManualRefreshStockListDetail();
    case Custom:
        return customManualRefreshStockListDetail();
    default:
        return;
    }
}

void QZSubOptionalStockLogic::switchBMP()
{
    updateBmpLv2View();
    stockListBmpManualRefresh();
    // The right panel is handed the same stock again so that it, too, follows the changed quote
    // level.
    if (currentSelectedStockItem)
        refreshRightViewData(*currentSelectedStockItem);
}

void QZSubOptionalStockLogic::listDidAppear()
{
    Q_EMIT refreshLayoutRightView(true);
    updateBmpLv2View();
    if (currentSelectedStockItem && QZStockItem::isValid(*currentSelectedStockItem))
        refreshRightViewData(*currentSelectedStockItem);
    updateTableColumnsPreference();
    // One observer for the name: a second observe replaces the first.
    lifetime().observe(QStringLiteral("KQZNotificaitonLev2Switch"), [this](const QZNotification &) { switchBMP(); });
    // Comes last because a sort changed elsewhere puts row 0 in the right panel, replacing the
    // stock shown again above.
    reloadTableListBySorted();
}
