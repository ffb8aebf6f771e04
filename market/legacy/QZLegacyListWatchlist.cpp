/*
 * Runs the watchlist screens: it turns the member's watchlist into rows in leftDataArr, asks for
 * their quotes and merges the answers back in. Both the manual and the periodic refresh end in
 * requestWatchlistDetail, whose answers pass through mergeWatchlistDetail and from there to the
 * redraw signals. The policy picks the variant at each branch, while isFirstIn, canReload and
 * isScrollViewing decide whether a step asks or redraws at all. The selection is held as a row
 * index, so code that reorders rows has to move it too.
 */
#include "market/legacy/QZLegacyListLogic.h"

#include "common/CommonTools.h"
#include "common/QZMainWindowHook.h"
#include "market/legacy/QZLegacyListCore.h"
#include "platform/QZNotificationCenter.h"
#include "protocol/Push.h"
#include "protocol/Request.h"
#include "session/member/QZOptionalStocksManager.h"
#include "uikit/QZStackArea.h"

#include "MarketListMessages.pb.h"
#include "QuoteSnapshotMessages.pb.h"

// The watchlist screens of the core.

namespace {

using Policy = QZLegacyListPolicy;

} // namespace

// Keeps the watchlist's own order. A Hong Kong screen keeps the items judged as market 0, a US
// screen those judged as market 2.
QList<QZStockItem> QZLegacyListLogic::watchlistItemsOfMarket() const
{
    const QList<QZStockItem> all = watchlistNow();
    if (m_policy.watchlistMarket == Policy::WatchlistMarket::All)
        return all;
    const qint64 wanted = m_policy.watchlistMarket == Policy::WatchlistMarket::HongKong ? 0 : 2;
    QList<QZStockItem> out;
    for (const QZStockItem &item : all) {
        // These starting values match neither 0 nor 2, so an item whose market is left unset is
        // dropped from a filtered screen.
        qint64 market = 3;
        qint64 stockType = -1;
        CommonTools::judgeMarket(&market, &stockType, item.dataType());
        if (market == wanted)
            out.append(item);
    }
    return out;
}

namespace {

// Fills only the code, name and data type; the quote fields keep their defaults until an answer is
// merged.
QList<QZMraketSocketModel> legacyRowsOfItems(const QList<QZStockItem> &items)
{
    QList<QZMraketSocketModel> rows;
    rows.reserve(items.size());
    for (const QZStockItem &item : items) {
        QZMraketSocketModel row;
        row.setSecurityCode(item.securityCode());
        row.name = item.name();
        row.dataType = item.dataType();
        rows.append(std::move(row));
    }
    return rows;
}

} // namespace

void QZLegacyListLogic::watchlistDidLoad()
{
    // With isFirstIn off, the list build triggered by the observer below replaces the rows without
    // asking quotes.
    if (m_policy.listBuild == Policy::ListBuild::OnFirstIn)
        isFirstIn = false;
    if (m_policy.firstAppearOpensFirstItem)
        isFirstLoad = true;
    if (m_policy.loadOpensFirstItem) {
        const QList<QZStockItem> items = watchlistItemsOfMarket();
        if (!items.isEmpty()) {
            refreshKLineWithStockItem(items.first());
            // Row 0 belongs to the item just opened, because watchlistRequestStockList() builds
            // the rows from the same filtered list in the same order.
            leftTableSelectedRow = 0;
        }
    }
    // The rows follow the watchlist from load on, shown or not, so a row the
    // member acts on is the stock the watchlist holds; a second load keeps
    // one registration.
    const QString groupsRead = QLatin1String(QZOptionalStocksManager::kQueryOptionalGroupSuccess);
    QZNotificationCenter *center = QZNotificationCenter::defaultCenter();
    center->removeObserver(this, groupsRead);
    center->addObserver(this, groupsRead, QVariant(), [this](const QZNotification &) {
        // Depending on the policy this may replace the rows without redrawing, so the redraw that
        // follows is what shows them.
        watchlistRequestStockList();
        Q_EMIT reloadData();
    });
}

// The order matters: the first item is opened while isFirstLoad is still set, and the flag is
// dropped only after the redraw, so a later appearance does not move the selection back to row 0.
void QZLegacyListLogic::watchlistDidAppear()
{
    const bool lv2 = canReadLv2();
    if (m_policy.firstAppearOpensFirstItem && isFirstLoad) {
        const QList<QZStockItem> items = watchlistItemsOfMarket();
        if (!items.isEmpty()) {
            refreshKLineWithStockItem(items.first());
            leftTableSelectedRow = 0;
        }
    }
    // A US screen leaves isBMP and the basic-quote bar untouched.
    if (!m_policy.isUSAView) {
        isBMP = !lv2;
        Q_EMIT bmpBarWanted(!lv2);
    }
    if (isFirstLoad) {
        Q_EMIT reloadData();
        isFirstLoad = false;
    }
    if (!lv2 && m_policy.refreshOnAppearWithoutLevel2) {
        // Set before the refresh is asked, so that one reaching watchlistRefresh() counts as the
        // first and covers all rows, not just the reduced set of later ticks.
        isFirstIn = true;
        refreshStockListDetail();
    }
    handOff();
}

void QZLegacyListLogic::watchlistRequestStockList()
{
    leftDataArr = legacyRowsOfItems(watchlistItemsOfMarket());
    // Redraws so that rows of an emptied list disappear. The return also ends a cycle: both
    // refresh methods call back here when leftDataArr is empty, and they are called below only
    // when it has rows.
    if (leftDataArr.isEmpty()) {
        Q_EMIT reloadData();
        return;
    }
    switch (m_policy.listBuild) {
    case Policy::ListBuild::ThenManualRefresh:
        watchlistManualRefresh();
        break;
    case Policy::ListBuild::OnCanReload:
        if (canReload) {
            Q_EMIT reloadData();
            // Cleared before asking, so later builds replace the rows silently until something
            // sets canReload again.
            canReload = false;
            watchlistManualRefresh();
        }
        break;
    case Policy::ListBuild::OnFirstIn:
        if (isFirstIn) {
            Q_EMIT reloadData();
            // One build asks; the next ones only replace the rows while the flag stays off.
            isFirstIn = false;
            watchlistRefresh();
        }
        break;
    }
}

void QZLegacyListLogic::loadStockData()
{
    const QList<QZStockItem> all = watchlistNow();
    // Done before the empty check, so an emptied watchlist empties this copy as well.
    if (m_policy.watchlistMarket == Policy::WatchlistMarket::All)
        zxArrM = all;
    if (all.isEmpty())
        return;
    QList<QZStockItem> items = watchlistItemsOfMarket();
    if (m_policy.watchlistMarket == Policy::WatchlistMarket::US) {
        // Stocks and indexes only; the US blocks wait for the list build.
        items.erase(std::remove_if(items.begin(), items.end(),
                                   [](const QZStockItem &item) {
                                       // True means the item is removed: "20001" fails the second
                                       // test and stays, while a type equal to none of the three
                                       // goes.
                                       const QString type = item.dataType();
                                       return type != QLatin1String("20000") && type != QLatin1String("20001") &&
                                              type != QLatin1String("20002");
                                   }),
                    items.end());
    }
    leftDataArr = legacyRowsOfItems(items);
    // Here the manual refresh stands in for the periodic one, so the request goes out on the
    // "__bmp" channel.
    if (m_policy.manualRefreshIsBmp) {
        watchlistManualRefresh();
        Q_EMIT reloadData();
        return;
    }
    Q_EMIT reloadData();
    // If the type filter left no rows, this falls back to watchlistRequestStockList(), which
    // filters by market only and so takes the blocks in.
    watchlistRefresh();
}

void QZLegacyListLogic::watchlistManualRefresh()
{
    if (!m_policy.hasManualRefresh)
        return;
    // Scrolling holds the request back, except during the first refresh of a screen whose manual
    // refresh is not "__bmp". With isScrollViewing and isFirstIn both true, marketAll() goes on
    // and zxHkMarket() returns.
    if (isScrollViewing && (m_policy.manualRefreshIsBmp || !isFirstIn))
        return;
    if (leftDataArr.isEmpty()) {
        watchlistRequestStockList();
        return;
    }
    requestWatchlistDetail(leftDataArr, DetailKind::Manual);
}

// True means this tick was spent on opening row 0, and watchlistRefresh() then asks no quotes. It
// applies only with no stock selected and with the current view state naming this very screen by
// module, first menu and second menu.
bool QZLegacyListLogic::watchlistOpensFirstRowInstead()
{
    if (currentSelectedStockItem)
        return false;
    const std::optional<QVariantMap> state = QZStackArea::shareStackManager()->getPreViewInstance();
    if (!state || state->value(QStringLiteral("module")).toString() != QLatin1String("market") ||
        state->value(QStringLiteral("firstMenu")).toString() != QLatin1String("0") ||
        state->value(QStringLiteral("secondMenu")).toString() != m_policy.secondMenu)
        return false;
    if (const auto item = stockItemAt(0))
        refreshKLineWithStockItem(*item);
    leftTableSelectedRow = 0;
    Q_EMIT reloadData();
    return true;
}

void QZLegacyListLogic::watchlistRefresh()
{
    if (leftDataArr.isEmpty()) {
        watchlistRequestStockList();
        return;
    }
    // The scroll test comes first, so the first row is not opened while the member scrolls.
    if (isScrollViewing || watchlistOpensFirstRowInstead())
        return;
    if (m_policy.basicTick == Policy::BasicTick::AllRows) {
        requestWatchlistDetail(leftDataArr, DetailKind::Tick);
        return;
    }
    // With Level-2 only the rows on screen are asked; the branches below serve a member without
    // it.
    if (canReadLv2()) {
        requestWatchlistDetail(getCurrentScreenVisibleDataArr(), DetailKind::Tick);
        return;
    }
    const bool usAndIndex = m_policy.basicTick == Policy::BasicTick::UsAndIndexBmp;
    // The flag is not cleared here but when an answer is taken, so until one arrives each tick
    // asks for the whole list again.
    if (isFirstIn) {
        if (usAndIndex)
            requestWatchlistDetail(leftDataArr, DetailKind::TickBasic);
        else
            watchlistManualRefresh();
        return;
    }
    // The rest wait for a manual refresh: a basic member's Hong Kong and
    // A-share quotes are not pushed on the tick.
    QList<QZMraketSocketModel> rows;
    for (const auto &row : std::as_const(leftDataArr)) {
        qint64 market = 3;
        qint64 stockType = -1;
        CommonTools::judgeMarket(&market, &stockType, row.dataType);
        if (row.dataType.isEmpty())
            continue;
        // An index (stock type 1) passes under either policy. A row of market 2 with another stock
        // type passes only under UsAndIndexBmp.
        if (stockType == 1 || (usAndIndex && market == 2))
            rows.append(row);
    }
    requestWatchlistDetail(rows, usAndIndex ? DetailKind::TickBasic : DetailKind::Tick);
}

void QZLegacyListLogic::requestWatchlistDetail(const QList<QZMraketSocketModel> &rows, DetailKind kind)
{
    HqRealTimeQueryDetailRequest request;
    request.set_securitycodes(qz::legacylist::detailCodes(rows));
    // One channel per kind: each takes only its latest answer.
    qz::Request::Options options = qz::legacylist::detailOptions(m_services.quoteSockets);
    // On zxHkMarket() a manual refresh gets "__bmp", on marketAll() "__manualRefresh"; a plain
    // tick keeps the bare channel. mergeWatchlistAnswer() reads the same mapping backwards, so the
    // two must change together.
    if (kind == DetailKind::TickBasic || (kind == DetailKind::Manual && m_policy.manualRefreshIsBmp))
        options.channel += QLatin1String("__bmp");
    else if (kind == DetailKind::Manual)
        options.channel += QLatin1String("__manualRefresh");
    qz::Request::send<HqDetailBySecurityCodesResponse>(
        m_lifetime.owner(), qz::Request::Connection::Quote, HqRealTimeQueryDetailRequestMsgType, &request,
        [this, kind](const HqDetailBySecurityCodesResponse &answer) {
            // The first answer is merged even during a scroll, and clearing the flag makes this a
            // single exception. After it, answers arriving during a scroll are dropped, not kept
            // for later.
            if (m_policy.firstAnswerIgnoresScroll && isFirstIn)
                isFirstIn = false;
            else if (isScrollViewing)
                return;
            mergeWatchlistDetail(answer, kind);
        },
        options);
}

// Turns a channel suffix, here without its underscores, back into the kind that
// requestWatchlistDetail() used. "bmp" is ambiguous and is settled by the policy: the manual
// refresh where that is marked "__bmp", otherwise the basic tick. A suffix the screen does not use
// is ignored.
void QZLegacyListLogic::mergeWatchlistAnswer(const HqDetailBySecurityCodesResponse &answer, const QString &suffix)
{
    if (suffix.isEmpty())
        mergeWatchlistDetail(answer, DetailKind::Tick);
    else if (suffix == QLatin1String("bmp"))
        mergeWatchlistDetail(answer, m_policy.manualRefreshIsBmp ? DetailKind::Manual : DetailKind::TickBasic);
    else if (suffix == QLatin1String("manualRefresh") && m_policy.hasManualRefresh && !m_policy.manualRefreshIsBmp)
        mergeWatchlistDetail(answer, DetailKind::Manual);
}

void QZLegacyListLogic::mergeWatchlistDetail(const HqDetailBySecurityCodesResponse &answer, DetailKind kind)
{
    if (answer.data_size() == 0 || leftDataArr.isEmpty())
        return;
    qz::legacylist::mergeAllMatches(leftDataArr, answer, true, false);
    const bool whole = m_policy.redraw == Policy::Redraw::Whole || kind == DetailKind::Manual;
    if (whole) {
        Q_EMIT reloadData();
    } else {
        Q_EMIT reloadVisibleData();
        // A manual answer takes the other branch, so it does not end the first refresh.
        if (m_policy.answerClearsFirstIn)
            isFirstIn = false;
    }
    // Selects the row again after the redraw. The index may have outlived its row, hence the range
    // test.
    if (leftTableSelectedRow >= 0 && leftTableSelectedRow < leftDataArr.size())
        Q_EMIT selectRow(leftTableSelectedRow);
}

void QZLegacyListLogic::moveToFirst()
{
    const qint64 r = leftTableSelectedRow;
    // Row 0 is already first and a negative row means no selection. With rows A, B, C and row 2
    // selected, the move gives C, A, B.
    if (r < 1 || r >= leftDataArr.size())
        return;
    leftDataArr.move(r, 0);
    // Shown at once, so the rows on screen are the rows acted on.
    Q_EMIT reloadData();
    if (m_policy.uploadsOrderAfterDrag)
        updateZXListToServerWithDataArr(leftDataArr);
    else if (m_policy.hasManualRefresh)
        manualRefreshStockListDetail();
    else
        refreshStockListDetail();
    // The selection follows the moved stock to row 0.
    selectionChanged(0, false);
}

// Trade, section and delete act on the item passed in, while search and move-to-first go by
// leftTableSelectedRow, so the selection has to be on that item's row when this is called.
void QZLegacyListLogic::watchlistRowAction(RowAction action, const QZStockItem &item)
{
    switch (action) {
    case RowAction::Trade:
        // Without a trade callback the trade view state is not pushed either.
        if (!dealBlock)
            return;
        dealBlock(item);
        QZStackArea::shareStackManager()->pushPreView({{"module", "trade"}});
        return;
    case RowAction::DeleteOptional:
        // Stored before the signal, so a slot that runs directly already finds both values.
        m_pendingDeleteRow = leftTableSelectedRow;
        m_pendingDelete = item;
        Q_EMIT deleteConfirmationWanted(item);
        return;
    case RowAction::Search:
        jumpToDetailStock(leftTableSelectedRow);
        return;
    case RowAction::MoveToFirst:
        moveToFirst();
        return;
    case RowAction::BelongSection:
        // holdControlR() takes no stock, so the selected one has to be set first.
        QZMainWindowHook::setCurrentSelectedStockItem(&item);
        QZMainWindowHook::holdControlR();
        return;
    case RowAction::Warning:
        stockWarningRightClick();
        return;
    // The watchlist menu does not offer this item, as its rows are in the watchlist already.
    case RowAction::AddOptional:
        return;
    }
}

void QZLegacyListLogic::watchlistDeleteConfirmed(const QZStockItem &asked)
{
    // The stock the member confirmed, wherever the rows moved meanwhile.
    const auto row = std::find_if(leftDataArr.begin(), leftDataArr.end(), [&asked](const QZMraketSocketModel &r) {
        return r.securityCode() == asked.securityCode();
    });
    // If the row has gone in the meantime, no removal is sent.
    if (row == leftDataArr.end())
        return;
    leftDataArr.erase(row);
    m_services.removeFromWatchlist(asked);
    Q_EMIT reloadData();
}
