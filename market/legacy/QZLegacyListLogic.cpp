/*
 * Runs an older list screen from its policy: it requests rows, pages and sorts them, refreshes
 * their quotes, and passes the selected stock on to the right-hand view. Boards, index screens and
 * watchlists share the entry points and branch early. For boards, list answers arrive as plain
 * pages or as sort answers, each with its own pair of offsets, and are taken only while the pair
 * agrees. The row list is the shared state that answers, sorting, drags and menu actions all read
 * or change, so row numbers are checked against it at each use. Load comes before appearance, and
 * the Level-2 right decides how much is asked.
 */
#include "market/legacy/QZLegacyListLogic.h"

#include "common/QZMainWindowHook.h"
#include "market/hk/QZRecordRow.h"
#include "market/legacy/QZLegacyListCore.h"
#include "market/legacy/QZLegacyRowMenu.h"
#include "market/list/QZListRecordRows.h"
#include "market/list/QZMarketListRules.h"
#include "platform/QZClock.h"
#include "platform/QZNotificationCenter.h"
#include "platform/QZScheduler.h"
#include "protocol/Request.h"
#include "session/member/QZOptionalStocksManager.h"
#include "session/member/UserModel.h"
#include "uikit/QZStackArea.h"

#include "AlertCondOrderMessages.pb.h"
#include "MarketListMessages.pb.h"
#include "PBEnvelope.pb.h"
#include "QuoteSnapshotMessages.pb.h"

#include <QLoggingCategory>
#include <QPointer>

#include <algorithm>

namespace {

using Policy = QZLegacyListPolicy;

// An index screen listens to this name twice: from load, to run needSwitchBMP, and while shown, to
// run updateBMPStatus.
const QString kLev2Switch = QStringLiteral("KQZNotificaitonLev2Switch");

QString legacyNumber(qint64 n) { return QString::number(n); }

// Works for any message with these four text fields. Offset and limit travel as text too, which is
// why the offsets are kept as strings and compared as such.
template <typename Message>
void legacyFillPage(Message *m, const QString &key, const QString &order, const QString &offset, const QString &limit)
{
    m->set_key(key.toStdString());
    m->set_order(order.toStdString());
    m->set_offset(offset.toStdString());
    m->set_limit(limit.toStdString());
}

} // namespace

// ---- Life cycle ------------------------------------------------------------------------

QZLegacyListLogic::QZLegacyListLogic(QZLegacyListPolicy policy, QObject *parent)
    : QZLegacyListLogic(std::move(policy), Services(), parent)
{
}

QZLegacyListLogic::QZLegacyListLogic(QZLegacyListPolicy policy, Services services, QObject *parent)
    : QObject(parent), m_policy(std::move(policy)), m_services(std::move(services)), m_lifetime(this)
{
    // An index list comes whole in one answer, so it is marked as loaded from the start and
    // scrolling never asks for a further page.
    isAllLoad = isIndex();
}

QZLegacyListLogic::~QZLegacyListLogic()
{
    // The observer that viewDidLoad adds directly is not tied to the lifetime scope, and its
    // lambda holds this object, so it has to go before the object does.
    QZNotificationCenter::defaultCenter()->removeObserver(this);
}

bool QZLegacyListLogic::canReadLv2() const
{
    return m_services.readsLevel2();
}

QList<QZStockItem> QZLegacyListLogic::watchlistNow() const
{
    return m_services.watchlistNow();
}

void QZLegacyListLogic::viewDidLoad()
{
    leftTableSelectedRow = -1;
    // The lowest value stands for no pending request time. The scroll handler tests for it before
    // subtracting, since the current time minus this value would overflow.
    lastRequestDate = std::numeric_limits<qint64>::min();
    isTableListReqReturn = true;
    if (isIndex()) {
        isRequestingMoreList = false;
        isFirstIn = true;
        // From load until destruction, hidden or shown.
        QZNotificationCenter::defaultCenter()->addObserver(this, kLev2Switch, QVariant(),
                                                           [this](const QZNotification &) { needSwitchBMP(); });
        // An index screen requests nothing on load. Its first refreshStockListDetail finds no rows
        // and fetches the list then.
        return;
    }
    if (isWatchlist()) {
        watchlistDidLoad();
        return;
    }
    if (!isBoard())
        return;
    isFirstIn = true;
    isRequestingMoreList = false;
    pbLastReqOffset = QStringLiteral("0");
    refreshdata();
}

void QZLegacyListLogic::viewDidAppear()
{
    m_lifetime.appear();
    // One registration while shown: the scope replaces a second observe.
    m_lifetime.observe(kLev2Switch, [this](const QZNotification &) { updateBMPStatus(); });
    Q_EMIT refreshLayoutRightView(true);
    if (isIndex()) {
        indexDidAppear();
        return;
    }
    if (isWatchlist()) {
        watchlistDidAppear();
        return;
    }
    if (!isBoard())
        return;
    const bool lv2 = canReadLv2();
    // A list that pages for every member shows no basic-quote bar on appearing, whatever the
    // right.
    isBMP = !lv2 && !m_policy.pagesForEveryMember;
    Q_EMIT bmpBarWanted(isBMP);
    if (!lv2 && m_policy.refreshOnAppearWithoutLevel2)
        refreshStockListDetail();
    // Boards hand the selection over last, after the bar and any refresh have been set going.
    handOff();
}

void QZLegacyListLogic::handOff()
{
    const std::optional<QVariantMap> current = QZStackArea::shareStackManager()->getPreViewInstance();
    // The stored state must be read before it is replaced at the end of this function, or the
    // module test would see the screen now shown.
    const QVariantMap last = m_services.lastViewState ? m_services.lastViewState() : QVariantMap();
    const QVariant module = last.value(QStringLiteral("module"));
    // A state without a module gives an invalid value, which is not text, so the selection is
    // handed over. Only a filled module name other than "market" holds it back.
    const bool isText = module.typeId() == QMetaType::QString;
    if (!isText || module.toString().isEmpty() || module.toString() == QLatin1String("market")) {
        QPointer<QZLegacyListLogic> self(this);
        // The stock is read when the delay ends, not now, so a selection made in between is the
        // one sent.
        m_lifetime.after(kHandOffMs, [self] {
            if (self)
                self->sendDataToRightView();
        });
    }
    if (m_services.setLastViewState)
        m_services.setLastViewState(current.value_or(QVariantMap()));
}

void QZLegacyListLogic::viewWillDisappear()
{
    m_lifetime.disappear();
    // With this policy the next plain answer with rows selects row 0 again, as on the first visit.
    if (m_policy.disappearResetsFirstIn)
        isFirstIn = true;
}

// ---- Table ---------------------------------------------------------------------------

void QZLegacyListLogic::setVisibleRowRange(qint64 start, qint64 length)
{
    m_visible = {start, length};
}

std::pair<qint64, qint64> QZLegacyListLogic::visibleRows() const
{
    return m_visible.of(leftDataArr.size());
}

QList<QZMraketSocketModel> QZLegacyListLogic::getCurrentScreenVisibleDataArr() const
{
    return m_visible.rowsOf(leftDataArr);
}

void QZLegacyListLogic::selectionChanged(qint64 row, bool immediate)
{
    // An immediate selection may repeat the current row but must lie in the list. A delayed one
    // ignores a repeat and takes any other number, even -1; stockItemAt turns a bad one down once
    // it settles.
    if (immediate) {
        if (row < 0 || row >= leftDataArr.size())
            return;
    } else if (row == leftTableSelectedRow) {
        return;
    }
    leftTableSelectedRow = row;
    Q_EMIT selectRow(row);
    if (immediate) {
        selectionSettled();
        return;
    }
    // The delayed step takes no row with it. It reads leftTableSelectedRow when it runs, so moving
    // from row 3 to row 5 before then settles on row 5.
    qz::marketlist::settleAfter(m_lifetime, m_settleTimer, kSettleMs, [this] { selectionSettled(); });
}

void QZLegacyListLogic::selectionSettled()
{
    m_settleTimer.reset();
    // The list may have changed during the delay, so the row is looked up afresh. If it is gone,
    // the earlier stock stays selected.
    const auto item = stockItemAt(leftTableSelectedRow);
    if (!item)
        return;
    currentSelectedStockItem = *item;
    // The pointer handed over is to the member, not to the local item, which ends with this call.
    QZMainWindowHook::setCurrentSelectedStockItem(&*currentSelectedStockItem);
    sendDataToRightView();
}

void QZLegacyListLogic::refreshKLineWithStockItem(const QZStockItem &item)
{
    currentSelectedStockItem = item;
    sendDataToRightView();
    QZMainWindowHook::setCurrentSelectedStockItem(&*currentSelectedStockItem);
}

void QZLegacyListLogic::sendDataToRightView()
{
    if (!currentSelectedStockItem)
        return;
    Q_EMIT sendData({{"isUSAView", m_policy.isUSAView},
                     {"item", QVariant::fromValue(*currentSelectedStockItem)},
                     {"isETF", m_policy.isETF}});
}

// ---- List requests ---------------------------------------------------------------------

void QZLegacyListLogic::refreshdata()
{
    // The old rows stay on screen for now; listAnswer clears them when the answer for offset "0"
    // arrives. The sort key and order are kept as well.
    pbLimit = legacyNumber(m_policy.level2PageSize);
    pbOffset = QStringLiteral("0");
    requestStockList();
}

void QZLegacyListLogic::requestStockList()
{
    if (isIndex()) {
        requestIndexList();
        return;
    }
    if (isWatchlist()) {
        watchlistRequestStockList();
        return;
    }
    if (!isBoard())
        return;
    // Empty sort fields mean no header or program sort has been stored yet, so the policy's
    // defaults apply.
    if (canReadLv2() || m_policy.pagesForEveryMember) {
        // The offset asked is remembered so that listAnswer can tell whether pbOffset has moved
        // since.
        pbLastReqOffset = pbOffset;
        send(sortKey.isEmpty() ? m_policy.defaultKey : sortKey, sortAsc.isEmpty() ? m_policy.defaultOrder : sortAsc,
             pbOffset, pbLimit, Kind::Plain);
        return;
    }
    // Without the right there is one fixed page: always from the top, in the default order,
    // ignoring a stored sort.
    pbOffset = QStringLiteral("0");
    pbLastReqOffset = QStringLiteral("0");
    send(m_policy.defaultKey, m_policy.defaultOrder, QStringLiteral("0"), legacyNumber(m_policy.basicPageSize),
         Kind::Plain);
}

void QZLegacyListLogic::send(const QString &key, const QString &order, const QString &offset, const QString &limit,
                             Kind kind)
{
    // Every message is declared at function level because message points at one of them and must
    // stay valid until the send call below. Only the one for the policy's screen is filled.
    HqPublicQueryMainListRequest main;
    HqPublicQueryGemListRequest gem;
    HqPublicQueryAllListRequest all;
    HqPublicQueryHKETFBlockRequest etf;
    HqPublicQuerySecurityConnRequest connect;
    HqPublicQueryUsMarketBlockRequest usExchange;
    HqPublicQueryChinaConceptRequest usChinese;
    HqPublicQueryUsETFBlockRequest usEtf;
    const auto page = [&](auto &m) -> const google::protobuf::Message * {
        legacyFillPage(&m, key, order, offset, limit);
        return &m;
    };
    const google::protobuf::Message *message = nullptr;
    switch (m_policy.screen) {
    case Policy::Screen::MainBoard:
        message = page(main);
        break;
    case Policy::Screen::Gem:
        message = page(gem);
        break;
    case Policy::Screen::AllStocks:
        // The fields that only one request has are set beside the common page fields, here and for
        // the two US requests below.
        all.set_listtype(m_policy.listType.toStdString());
        message = page(all);
        break;
    case Policy::Screen::Etf:
        message = page(etf);
        break;
    case Policy::Screen::Connect:
        message = page(connect);
        break;
    case Policy::Screen::UsExchange:
        usExchange.set_markettype(m_policy.marketType.toStdString());
        message = page(usExchange);
        break;
    case Policy::Screen::UsChinese:
        message = page(usChinese);
        break;
    case Policy::Screen::UsEtf:
        usEtf.set_code(m_policy.etfCode.toStdString());
        usEtf.set_type(m_policy.etfType.toStdString());
        message = page(usEtf);
        break;
    // These screens have no board request of this kind, so nothing is sent and no flag changes.
    case Policy::Screen::Base:
    case Policy::Screen::Index:
    case Policy::Screen::Watchlist:
        return;
    }
    qz::Request::Options options;
    // All list requests, plain, sort and index, use this one channel, apart from the quote
    // requests' "detail".
    options.channel = QStringLiteral("list");
    options.sockets = m_services.quoteSockets;
    // The kind is captured with the request, since a failure must know which path it belongs to:
    // only a plain one reopens paging.
    options.onFailure = [this, kind](const qz::RequestFailure &) { listFailed(kind); };
    qz::Request::send<HqDetailBySecurityCodesResponse>(
        m_lifetime.owner(), qz::Request::Connection::Quote, RequestMsgType(m_policy.requestNumber), message,
        [this, kind](const HqDetailBySecurityCodesResponse &answer) { listAnswer(answer, kind == Kind::Sort); },
        options);
}

// Appends without looking for duplicates and returns the number of records, by which the callers
// move their offset on. Clearing old rows is the caller's task.
qint64 QZLegacyListLogic::appendRecords(const HqDetailBySecurityCodesResponse &answer)
{
    leftDataArr.reserve(leftDataArr.size() + answer.data_size());
    for (const HqDetailBySecurityCodesVO &record : answer.data())
        leftDataArr.append(QZListRecordRows::rowFromRecord(record));
    return answer.data_size();
}

// Besides failed requests, listAnswer calls this for a plain answer it drops, because that also
// ends a pending page.
void QZLegacyListLogic::listFailed(Kind kind)
{
    // A failed page must not leave the table refusing every click.
    if (kind == Kind::Plain) {
        isRequestingMoreList = false;
        isTableListReqReturn = true;
    }
}

void QZLegacyListLogic::listAnswer(const HqDetailBySecurityCodesResponse &answer, bool sortPath)
{
    const Kind kind = sortPath ? Kind::Sort : Kind::Plain;
    if (sortPath) {
        // A sort sets both offsets to "0". An answer of 20 rows moves pbSortOffset to "20" and
        // leaves the other at "0", so a further answer is dropped until the next sort resets both.
        if (pbSortLastReqOffset != pbSortOffset)
            return;
        if (pbSortOffset == QLatin1String("0"))
            leftDataArr.clear();
        // Taken after the clearing, so an answer from offset "0" always counts as filling an empty
        // table and gets a full reload.
        const bool wasEmpty = leftDataArr.isEmpty();
        const qint64 first = leftDataArr.size();
        const qint64 n = appendRecords(answer);
        if (m_policy.sortAnswerSelectsFirstRow && !leftDataArr.isEmpty()) {
            // The sort path selects the top row by policy alone; the first-visit rule of the plain
            // path is not consulted.
            if (const auto item = stockItemAt(0))
                refreshKLineWithStockItem(*item);
            leftTableSelectedRow = 0;
            Q_EMIT selectRow(0);
            isFirstIn = false;
        }
        pbSortOffset = legacyNumber(pbSortOffset.toLongLong() + n);
        if (wasEmpty)
            Q_EMIT reloadData();
        else if (n > 0)
            Q_EMIT rowsInserted(first, n);
        return;
    }
    // Say a page has 50 rows: after the first answer pbOffset is "50" and pbLastReqOffset "0".
    // Scrolling asks from "50" and makes them equal again, and its answer moves pbOffset to "100".
    if (pbLastReqOffset != pbOffset) {
        listFailed(kind);
        return;
    }
    if (pbOffset == QLatin1String("0"))
        leftDataArr.clear();
    const bool wasEmpty = leftDataArr.isEmpty();
    const qint64 first = leftDataArr.size();
    const qint64 n = appendRecords(answer);
    qCInfo(lcLegacyList) << "list answer" << m_policy.requestNumber << "rows" << n;
    // An empty answer skips the rule, so the first-visit flags survive until rows do arrive.
    if (!leftDataArr.isEmpty())
        applyFirstRowRule();
    pbOffset = legacyNumber(pbOffset.toLongLong() + n);
    // With the top row selected the whole table is redrawn. Otherwise only the new rows are
    // announced, as a first index and a count.
    if (wasEmpty || leftTableSelectedRow == 0)
        Q_EMIT reloadData();
    else if (n > 0)
        Q_EMIT rowsInserted(first, n);
    // The answer reopens paging at once, without waiting for kPagingGateMs.
    isTableListReqReturn = true;
    lastRequestDate = std::numeric_limits<qint64>::min();
    QPointer<QZLegacyListLogic> self(this);
    // The flag is held a little longer than the request itself. The guarded pointer covers a logic
    // that is gone when the delay ends.
    m_lifetime.after(kReleaseMs, [self] {
        if (self)
            self->isRequestingMoreList = false;
    });
}

// True only for a "market" state whose menus name another list. No state, or another module,
// counts as not pointing elsewhere.
bool QZLegacyListLogic::viewStatePointsElsewhere() const
{
    const std::optional<QVariantMap> state = QZStackArea::shareStackManager()->getPreViewInstance();
    if (!state || state->value(QStringLiteral("module")).toString() != QLatin1String("market"))
        return false;
    return !(state->value(QStringLiteral("firstMenu")).toString() == QLatin1String("1") &&
             state->value(QStringLiteral("secondMenu")).toString() == m_policy.secondMenu);
}

void QZLegacyListLogic::applyFirstRowRule()
{
    // A first visit selects row 0 outright. A changed Level-2 right does so only if the view state
    // does not name another list, so that a choice made there is not replaced.
    if (isFirstIn || (updatedBmpStatus && !viewStatePointsElsewhere())) {
        if (const auto item = stockItemAt(0))
            refreshKLineWithStockItem(*item);
        leftTableSelectedRow = 0;
        Q_EMIT selectRow(0);
    }
    // Both flags serve for one answer and are cleared whether or not a row was selected.
    isFirstIn = false;
    updatedBmpStatus = false;
}

void QZLegacyListLogic::scrollViewDidScrollToTriggerReload(double remaining, double documentHeight)
{
    if (m_policy.isOptionalView || isAllLoad)
        return;
    const qint64 now = QZClock::shared()->currentMSecsSinceEpoch();
    // Three ways through: no request time on record, enough time since the last pass, or a list
    // answer received. The first test must stay ahead of the subtraction.
    const bool gateOpen = lastRequestDate == std::numeric_limits<qint64>::min() ||
                          now - lastRequestDate > kPagingGateMs || isTableListReqReturn;
    if (!gateOpen)
        return;
    // The gate closes before the right and the distance are tested, so a stream of scroll events
    // is held back even when no request comes of it.
    isTableListReqReturn = false;
    lastRequestDate = now;
    if (!canReadLv2() && !m_policy.isUSAView)
        return;
    // The next page is asked when less than this remains below: 400 for a document 2000 high, but
    // 300 for one 400 high, where three quarters is the smaller value.
    if (remaining < std::min(400.0, 0.75 * documentHeight)) {
        isRequestingMoreList = true;
        requestStockList();
    }
}

void QZLegacyListLogic::setSortArrow(const QString &key, bool ascending)
{
    m_sortedColumn = key;
    m_sortedAscending = ascending;
    Q_EMIT headerArrowsChanged();
}

void QZLegacyListLogic::headerClicked(const QString &identifier)
{
    // The number column is never a sort key, and a blank one only by policy. The redraw still
    // happens, but the sort state and the arrow stay.
    if ((identifier.isEmpty() && !m_policy.blankColumnSorts) || identifier == QLatin1String("num")) {
        Q_EMIT reloadData();
        return;
    }
    // The click alters the stored direction, so it must run once per click; the sort and the arrow
    // both use its result.
    const bool ascending = m_headerSort.click(identifier);
    sortDescriptorsDidChange(identifier, ascending);
    setSortArrow(identifier, ascending);
    Q_EMIT reloadData();
}

void QZLegacyListLogic::sortDescriptorsDidChange(const QString &identifier, bool ascending)
{
    if (!m_policy.serverSort) {
        localSort(identifier, ascending);
        // After sorting here, a watchlist without the Level-2 right asks for its quotes again.
        if (isWatchlist() && !canReadLv2())
            manualRefreshStockListDetail();
        return;
    }
    // The column is called "ssrq" on screen, but for some lists the server sorts it under
    // "listingDate". The arrow keeps the column's own name.
    const QString key = identifier == QLatin1String("ssrq") && m_policy.renamesListingDate
                            ? QStringLiteral("listingDate")
                            : identifier;
    // The first click on a column gives ascending true and so sends "DESC"; the second sends
    // "ASC".
    const QString order = ascending ? QStringLiteral("DESC") : QStringLiteral("ASC");
    if (canReadLv2() || m_policy.basicHeaderSortIsPlain || m_policy.pagesForEveryMember) {
        pbOffset = QStringLiteral("0");
        // Kept so that later pages, asked through requestStockList, continue in the same order.
        sortKey = key;
        sortAsc = order;
        pbLastReqOffset = QStringLiteral("0");
        // An empty board asks a whole page, not zero rows.
        send(key, order, QStringLiteral("0"), leftDataArr.isEmpty() ? pbLimit : legacyNumber(leftDataArr.size()),
             Kind::Plain);
    } else {
        // The sort path leaves pbOffset, sortKey and sortAsc alone, so a later plain request is
        // not bound to this order.
        pbSortOffset = QStringLiteral("0");
        pbSortLastReqOffset = QStringLiteral("0");
        send(key, order, QStringLiteral("0"), legacyNumber(m_policy.basicPageSize), Kind::Sort);
    }
    // Makes the next plain answer with rows select the top row, since the old selection's row
    // number means another stock after the sort.
    isFirstIn = true;
}

void QZLegacyListLogic::reloadDataSortedBy(const QString &key, qint64 direction)
{
    if (!isBoard())
        return;
    // Only -1 gives "ASC"; 0 and every other value give "DESC".
    const QString order = direction == -1 ? QStringLiteral("ASC") : QStringLiteral("DESC");
    const bool lv2 = canReadLv2() || m_policy.pagesForEveryMember;
    const QString fullLimit = leftDataArr.isEmpty() ? QStringLiteral("100") : legacyNumber(leftDataArr.size());
    // Under this policy the sort path serves everyone. With the right the key is stored too, so
    // that later plain pages follow the same order.
    if (m_policy.programSortBySortPath) {
        Q_EMIT scrollToColumn(key);
        pbSortOffset = QStringLiteral("0");
        if (lv2) {
            sortKey = key;
            sortAsc = order;
        }
        pbSortLastReqOffset = QStringLiteral("0");
        send(key, order, QStringLiteral("0"), lv2 ? fullLimit : legacyNumber(m_policy.basicPageSize), Kind::Sort);
        return;
    }
    if (lv2) {
        pbOffset = QStringLiteral("0");
        sortKey = key;
        sortAsc = order;
        pbLastReqOffset = QStringLiteral("0");
        send(key, order, QStringLiteral("0"), fullLimit, Kind::Plain);
        return;
    }
    pbSortOffset = QStringLiteral("0");
    pbSortLastReqOffset = QStringLiteral("0");
    send(key, order, QStringLiteral("0"), legacyNumber(m_policy.basicPageSize), Kind::Sort);
}

void QZLegacyListLogic::localSort(const QString &key, bool ascending)
{
    // The number column shows the row's position and has no field to sort by.
    if (key == QLatin1String("num"))
        return;
    // The rows themselves are reordered, so row numbers kept from before now point at other
    // stocks. The selection therefore moves to the top below.
    qz::legacylist::sortRows(leftDataArr, key, ascending);
    if (!leftDataArr.isEmpty()) {
        if (const auto item = stockItemAt(0))
            refreshKLineWithStockItem(*item);
    }
    // An empty watchlist selects nothing.
    if (!leftDataArr.isEmpty() || !m_policy.isOptionalView)
        leftTableSelectedRow = 0;
    Q_EMIT reloadData();
}

// ---- Quotes and signs ------------------------------------------------------------------

void QZLegacyListLogic::refreshStockListDetail()
{
    if (isWatchlist()) {
        watchlistRefresh();
        return;
    }
    if (isIndex()) {
        // Nothing is asked while the table scrolls, as the visible rows are still changing.
        if (isScrollViewing)
            return;
        if (leftDataArr.isEmpty()) {
            refreshdata();
            return;
        }
        const QList<QZMraketSocketModel> rows = getCurrentScreenVisibleDataArr();
        // An index screen with no row on screen sends nothing, unlike the boards below.
        if (!rows.isEmpty())
            requestDetail(rows, false);
        return;
    }
    if (!isBoard() || isScrollViewing)
        return;
    if (leftDataArr.isEmpty()) {
        refreshdata();
        return;
    }
    if (m_policy.pagesForEveryMember) {
        // The rows on screen, "[]" when none is.
        requestDetail(getCurrentScreenVisibleDataArr(), false);
        return;
    }
    if (canReadLv2()) {
        // With the right, a list no longer than a basic page goes through requestStockList, which
        // asks from the current pbOffset. A longer one asks quotes for the visible rows only.
        if (leftDataArr.size() <= m_policy.basicPageSize) {
            requestStockList();
            return;
        }
        requestDetail(getCurrentScreenVisibleDataArr(), false);
        return;
    }
    if (!m_policy.basicQuoteRefresh)
        return;
    // Only the first basic page is refreshed here, wherever the table stands; mid stops at the end
    // of a shorter list. The true flag lets mergeDetail choose a full redraw.
    requestDetail(leftDataArr.mid(0, m_policy.basicPageSize), true);
}

void QZLegacyListLogic::manualRefreshStockListDetail()
{
    if (isWatchlist()) {
        watchlistManualRefresh();
        return;
    }
    // By policy a manual refresh goes back to the list request; otherwise it does the same as the
    // timed one, including its refusal while scrolling.
    if (m_policy.manualRefreshReloadsList)
        requestStockList();
    else
        refreshStockListDetail();
}

void QZLegacyListLogic::requestDetail(const QList<QZMraketSocketModel> &rows, bool basic)
{
    HqRealTimeQueryDetailRequest request;
    request.set_securitycodes(qz::legacylist::detailCodes(rows));
    qz::Request::Options options = qz::legacylist::detailOptions(m_services.quoteSockets);
    // The flag travels with the request and comes back with its answer, so a change of the right
    // in between does not alter how that answer is drawn.
    options.context = basic;
    qz::Request::send<HqDetailBySecurityCodesResponse>(
        m_lifetime.owner(), qz::Request::Connection::Quote, HqRealTimeQueryDetailRequestMsgType, &request,
        [this](const HqDetailBySecurityCodesResponse &answer, const QVariant &context) {
            // Tested again because scrolling may have begun after the request left; such an answer
            // is dropped, not kept for later.
            if (isScrollViewing)
                return;
            mergeDetail(answer, context.toBool());
        },
        options);
}

void QZLegacyListLogic::mergeDetail(const HqDetailBySecurityCodesResponse &answer, bool basic)
{
    if (answer.data_size() == 0 || leftDataArr.isEmpty())
        return;
    // These two policies update every row with the record's code. The others below stop at the
    // first row that fits.
    if (m_policy.merge == Policy::Merge::AllMatchesKeepSign ||
        m_policy.merge == Policy::Merge::AllMatchesWithDataType) {
        qz::legacylist::mergeAllMatches(leftDataArr, answer,
                                        m_policy.merge == Policy::Merge::AllMatchesWithDataType,
                                        m_policy.merge == Policy::Merge::AllMatchesKeepSign);
    } else {
        for (const HqDetailBySecurityCodesVO &record : answer.data()) {
            const QString code = QString::fromStdString(record.securitycode());
            // Rows are found by code, not by position, so sorting or dragging between request and
            // answer does no harm.
            for (auto &row : leftDataArr) {
                if (row.securityCode() != code)
                    continue;
                // A row with the right code but another data type is passed over and the search
                // goes on, so the same code under two data types is kept apart.
                if (m_policy.merge == Policy::Merge::NeedsDataType &&
                    !QZRecordRow::sameText(row.dataType, record.datatype()))
                    continue;
                // An index screen's row is the record as it comes.
                if (m_policy.merge == Policy::Merge::FirstMatchFresh)
                    QZListRecordRows::mergeRecord(row, record);
                else
                    QZListRecordRows::mergeRecordKeepingSign(row, record);
                break;
            }
        }
    }
    if (basic && m_policy.redraw == Policy::Redraw::VisibleOrWhole)
        Q_EMIT reloadData();
    else
        Q_EMIT reloadVisibleData();
    // The selection is announced again after the redraw, and only if its row still exists.
    if (leftTableSelectedRow >= 0 && leftTableSelectedRow < leftDataArr.size())
        Q_EMIT selectRow(leftTableSelectedRow);
}

void QZLegacyListLogic::refreshStockWarningSign()
{
    if (isScrollViewing || leftDataArr.isEmpty())
        return;
    // The visible rows only supply the codes; the signs are written into leftDataArr itself when
    // the answer comes.
    qz::legacylist::askSigns(m_lifetime.owner(), m_services.platformSockets,
                             getCurrentScreenVisibleDataArr(), leftDataArr);
}

void QZLegacyListLogic::updateBMPStatus()
{
    const bool lv2 = canReadLv2();
    isBMP = !lv2;
    // The US lists never ask for the bar here, though isBMP is still set for them.
    Q_EMIT bmpBarWanted(!lv2 && !m_policy.isUSAView);
    switch (m_policy.level2Reaction) {
    case Policy::Level2Reaction::RequestList:
        canRequestReloadTable = true;
        // Set before the request so that its answer can select the top row through
        // applyFirstRowRule.
        updatedBmpStatus = true;
        requestStockList();
        break;
    case Policy::Level2Reaction::RefreshQuotes:
        manualRefreshStockListDetail();
        break;
    case Policy::Level2Reaction::Nothing:
        // Even this reaction asks for quotes when the right is absent.
        if (!lv2)
            refreshStockListDetail();
        break;
    }
}

void QZLegacyListLogic::bmpRefresh()
{
    if (!currentSelectedStockItem) {
        if (leftDataArr.isEmpty())
            return;
        // The list was just found not empty, so row 0 exists and the access below has a stock.
        currentSelectedStockItem = stockItemAt(0);
    }
    refreshKLineWithStockItem(*currentSelectedStockItem);
    manualRefreshStockListDetail();
}

// ---- Actions ---------------------------------------------------------------------------

std::optional<QZStockItem> QZLegacyListLogic::stockItemAt(qint64 row) const
{
    // The one range check that the callers lean on: -1, or a row lost to a shorter list, gives no
    // stock, and they do nothing.
    if (row < 0 || row >= leftDataArr.size())
        return std::nullopt;
    return qz::legacylist::itemOf(leftDataArr.at(row));
}

void QZLegacyListLogic::jumpToDetailStock(qint64 selectedRow)
{
    const auto item = stockItemAt(selectedRow);
    if (!item)
        return;
    qz::marketlist::openDetail(*item);
    // The whole list is saved in its present order, with the opened stock beside it.
    qz::legacylist::saveOpenedList(leftDataArr, *item);
}

void QZLegacyListLogic::showF10Window()
{
    if (!currentSelectedStockItem || !qz::legacylist::hasF10(currentSelectedStockItem->dataType()))
        return;
    const std::optional<QUrl> url = qz::marketlist::f10Url(currentSelectedStockItem);
    // The signal goes out even when there is no address; the empty URL then comes with false.
    Q_EMIT f10Requested(url.value_or(QUrl()), url.has_value());
}

void QZLegacyListLogic::stockWarningRightClick()
{
    if (const auto item = stockItemAt(leftTableSelectedRow))
        QZMainWindowHook::stockWarning(*item);
}

QPointF QZLegacyListLogic::horizontalMove(bool left, const QPointF &origin)
{
    return m_arrows.move(left, origin, kHeaderHeight);
}

QPointF QZLegacyListLogic::pageTurningTableData(bool down, const QRectF &visible)
{
    // A page is one header shorter than the visible height: 600 with a header of 30 moves by 570.
    // The result is not limited, so paging up from y 0 gives -570.
    const double step = visible.height() - kHeaderHeight;
    return {visible.x(), visible.y() + (down ? step : -step)};
}

QList<QZLegacyListLogic::RowMenuItem> QZLegacyListLogic::rightClick(qint64 row)
{
    if (row < 0 || row >= leftDataArr.size() || m_policy.rowMenu == Policy::RowMenu::None)
        return {};
    // The clicked row is selected before the menu is built, because rowAction later works on the
    // selected row and is given none of its own.
    selectionChanged(row, true);
    if (m_policy.rowMenu == Policy::RowMenu::Watchlist)
        return QZLegacyRowMenu::watchlistItems(true, leftDataArr.at(row).dataType);
    return QZLegacyRowMenu::items(
        m_policy.rowMenu,
        qz::legacylist::inWatchlist(watchlistNow(), leftDataArr.at(row).securityCode()));
}

void QZLegacyListLogic::rowAction(RowAction action)
{
    const auto item = stockItemAt(leftTableSelectedRow);
    if (!item)
        return;
    if (m_policy.rowMenu == Policy::RowMenu::Watchlist) {
        watchlistRowAction(action, *item);
        return;
    }
    // A board's trade item records the trade view state.
    if (QZLegacyRowMenu::perform(action, *item, QZLegacyRowMenu::traits(m_policy.rowMenu), m_services)) {
        m_pendingDeleteRow = leftTableSelectedRow;
        m_pendingDelete = *item;
        Q_EMIT deleteConfirmationWanted(*item);
    }
}

bool QZLegacyListLogic::acceptDrop(qint64 from, qint64 dropRow)
{
    if (!m_policy.isOptionalView)
        return false;
    const qint64 count = leftDataArr.size();
    // A drop below the last row means the last place: with 5 rows, moving row 1 to 5 puts it at
    // index 4. Moving row 3 up to 1 uses the drop row as given.
    const qint64 target = dropRow < count ? dropRow : count - 1;
    if (from < 0 || from >= count)
        return false;
    if (from >= target) {
        // Reached for upward moves. It also refuses a negative drop row, and the last row dropped
        // below itself.
        if (dropRow < 0 || dropRow >= count)
            return false;
        leftDataArr.move(from, dropRow);
    } else {
        if (target < 0 || target >= count)
            return false;
        leftDataArr.move(from, target);
    }
    Q_EMIT reloadData();
    if (m_policy.uploadsOrderAfterDrag)
        updateZXListToServerWithDataArr(leftDataArr);
    return true;
}

void QZLegacyListLogic::updateZXListToServerWithDataArr(const QList<QZMraketSocketModel> &rows)
{
    // With no rows nothing is saved or uploaded, but the refresh at the end may still run.
    if (!rows.isEmpty()) {
        // A row without a data type takes the watchlist's item of its code.
        const QList<QZStockItem> watchlist = watchlistNow();
        QList<QZStockItem> items;
        items.reserve(rows.size());
        for (const auto &row : rows) {
            if (!row.dataType.isEmpty()) {
                items.append(QZStockItem::itemWithCode(row.securityCode(), row.name, row.dataType));
                continue;
            }
            const auto same = std::find_if(watchlist.begin(), watchlist.end(), [&row](const QZStockItem &item) {
                return item.securityCode() == row.securityCode();
            });
            // A row without a data type whose code is not in the watchlist is left out of the
            // saved items. The order text below is still made from all rows.
            if (same != watchlist.end())
                items.append(QZStockItem::itemWithCode(same->securityCode(), same->name(), same->dataType()));
        }
        if (m_services.saveDataArray) {
            m_services.saveDataArray(items);
        } else if (QZOptionalStocksManager *manager = UserModel::currentUser()->optionalStocksManager()) {
            manager->saveDataArray(items);
        }
        const QString text = qz::marketlist::watchlistOrderText(rows);
        if (m_services.uploadOrder) {
            m_services.uploadOrder(text);
        } else if (QZOptionalStocksManager *manager = UserModel::currentUser()->optionalStocksManager()) {
            manager->updataScoktList(text);
        }
    }
    // Every list but the US watchlist refreshes its quotes after the new order is stored.
    if (!(m_policy.isOptionalView && m_policy.isUSAView))
        manualRefreshStockListDetail();
}

void QZLegacyListLogic::deleteConfirmed(const QString &securityCode)
{
    // Both values are taken out before any test, so one question can be answered once. A second
    // confirmation, or one after a different code, finds nothing to delete.
    const std::optional<QZStockItem> asked = std::exchange(m_pendingDelete, std::nullopt);
    const qint64 row = std::exchange(m_pendingDeleteRow, -1);
    if (!asked || asked->securityCode() != securityCode)
        return;
    if (m_policy.rowMenu == Policy::RowMenu::Watchlist) {
        watchlistDeleteConfirmed(*asked);
        return;
    }
    // If the list has since become too short for the remembered row, the stock is not removed.
    if (row < 0 || row >= leftDataArr.size())
        return;
    // The stock the member was asked about, whatever row stands there now.
    m_services.removeFromWatchlist(*asked);
}

// ---- Index screens ---------------------------------------------------------------------

void QZLegacyListLogic::needSwitchBMP()
{
    // Runs for index screens even while hidden, and acts only when the right is absent and a block
    // has been set.
    if (!canReadLv2() && bmpJumpBlock)
        bmpJumpBlock();
}

void QZLegacyListLogic::requestIndexList()
{
    // Without the right no request leaves, so the rows already held stay as they are.
    if (!canReadLv2())
        return;
    HqPublicQueryIndexConxRequest request;
    request.set_securitycode(m_policy.indexCode.toStdString());
    request.set_order("ASC");
    request.set_key("securityCode");
    qz::Request::Options options;
    options.channel = QStringLiteral("list");
    options.sockets = m_services.quoteSockets;
    qz::Request::send<HqDetailBySecurityCodesResponse>(
        m_lifetime.owner(), qz::Request::Connection::Quote, HqPublicQueryIndexConxRequestMsgType, &request,
        [this](const HqDetailBySecurityCodesResponse &answer) { indexListAnswer(answer); }, options);
}

void QZLegacyListLogic::indexListAnswer(const HqDetailBySecurityCodesResponse &answer)
{
    // No records: the rows, the selection and the flags stay.
    if (answer.data_size() == 0)
        return;
    leftDataArr.clear();
    appendRecords(answer);
    // Only a first answer selects the top row. Later ones replace the rows and leave the selected
    // row number as it was.
    if (isFirstIn) {
        if (const auto item = stockItemAt(0))
            refreshKLineWithStockItem(*item);
        leftTableSelectedRow = 0;
    }
    isFirstIn = false;
    Q_EMIT reloadData();
    QPointer<QZLegacyListLogic> self(this);
    m_lifetime.after(kReleaseMs, [self] {
        if (self)
            self->isRequestingMoreList = false;
    });
}

void QZLegacyListLogic::indexDidAppear()
{
    // Later appearances keep the selection and hand it to the right-hand view after the usual
    // delay. The first one sends row 0 itself if rows are already there.
    if (!isFirstIn) {
        handOff();
        return;
    }
    if (const auto item = stockItemAt(0)) {
        refreshKLineWithStockItem(*item);
        leftTableSelectedRow = 0;
        Q_EMIT reloadData();
    }
    isFirstIn = false;
}
