/*
 * Runs a section screen whose single table shows either the list of blocks or, once a block is
 * opened, that block's stocks. Opening a block row goes through setBlockCode(), which empties the
 * table, and then requestAllOfData(), which picks the request by mode. Answers fill data, and
 * between list requests the tick refreshes quotes of the visible rows. Three pieces of state tie
 * this together: pbOffset against pbLastReqOffset exposes outdated answers, isFirstIn makes the
 * next filled list select its first row, and canReqDataList makes the tick ask for the list again.
 */
#include "market/legacy/QZLegacySectionLogic.h"

#include "common/QZMainWindowHook.h"
#include "market/hk/QZHKSectionListLogic.h"
#include "market/legacy/QZLegacyColumnMenu.h"
#include "market/legacy/QZLegacyRowMenu.h"
#include "market/list/QZListRecordRows.h"
#include "market/list/QZMarketListRules.h"
#include "platform/QZScheduler.h"
#include "protocol/Request.h"
#include "uikit/QZStackArea.h"

#include "AlertCondOrderMessages.pb.h"
#include "BlockFundFlowMessages.pb.h"
#include "PBEnvelope.pb.h"
#include "QuoteSnapshotMessages.pb.h"

#include <QLoggingCategory>

#include <algorithm>

Q_LOGGING_CATEGORY(lcLegacySection, "qz.market.legacy.section")

// ---- Core ------------------------------------------------------------------------------

QZLegacySectionLogic::QZLegacySectionLogic(QZLegacySectionPolicy policy, Services services,
                                           QObject *screen, QObject *parent)
    : QZLegacyTableLogic(std::move(services), parent), m_policy(std::move(policy)), m_screen(screen)
{
    pbLimit = QString::number(m_policy.pageSize);
}

QZLegacySectionLogic::~QZLegacySectionLogic() = default;

// Lines up entry by entry with titlesFor(): the sixth identifier, "highAndLowLimited", belongs to
// the sixth title, "涨跌幅". Both block lists have 17 entries, the last one blank, so a column has to
// be added or moved in both.
QStringList QZLegacySectionLogic::identifiersFor(bool constituents)
{
    if (constituents)
        return QZLegacyColumnMenu::identifiers();
    return {"num",       "securityCode",  "name",      "lastPrice", "highAndLow", "highAndLowLimited",
            "volume",    "turnOver",      "openPrice", "preClosePrice", "highPrice", "lowPrice",
            "PE",        "PB",            "swing",     "totalMarketCap", ""};
}

QStringList QZLegacySectionLogic::titlesFor(bool constituents)
{
    if (constituents)
        return QZLegacyColumnMenu::titles();
    return {"序号", "代码", "名称", "最新价", "涨跌额", "涨跌幅", "成交量", "成交额", "今开",
            "昨收", "最高价", "最低价", "市盈率", "市净率", "振幅", "市值", ""};
}

QZLegacyListPolicy::ColumnMenu QZLegacySectionLogic::columnMenu() const
{
    return isConstituentMode() ? m_policy.constituentColumnMenu : m_policy.blockColumnMenu;
}

QZLegacyListPolicy::RowMenu QZLegacySectionLogic::rowMenu() const
{
    return isConstituentMode() ? m_policy.constituentRowMenu : m_policy.blockRowMenu;
}

// ---- Life cycle ------------------------------------------------------------------------

void QZLegacySectionLogic::observe()
{
    // A second observe of a name replaces the first.
    m_lifetime.observe(QStringLiteral("KQZNotificaitonLev2Switch"), [this](const QZNotification &) { applyLayout(); });
    // Asks nothing itself; the flag makes the next tick request the whole list instead of quotes.
    m_lifetime.observe(QStringLiteral("KQZNotificationHqInitSuccess"),
                       [this](const QZNotification &) { canReqDataList = true; });
    // A watchlist change needs only a redraw, since the row menu reads the watchlist afresh at
    // each right click.
    for (const char *name : {"KQZNotificationRemoveZXStockSuccess", "KQZNotificationAddZXStockSuccess"})
        m_lifetime.observe(QString::fromLatin1(name), [this](const QZNotification &) { Q_EMIT reloadData(); });
}

void QZLegacySectionLogic::applyLayout() { Q_EMIT bmpBarWanted(!canReadLv2()); }

void QZLegacySectionLogic::viewDidLoad()
{
    pbOffset = QStringLiteral("0");
    pbLastReqOffset = QStringLiteral("0");
    pbLimit = QString::number(m_policy.pageSize);
    selectRow = -1;
    isFirstIn = true;
    observe();
    Q_EMIT tableRebuilt(m_blockCode);
    applyLayout();
    // With clickItem set the block list is not asked for here, and blockListAnswer() would discard
    // it anyway.
    if (!clickItem)
        refreshdata();
}

void QZLegacySectionLogic::viewDidAppear()
{
    m_lifetime.appear();
    observe();
    Q_EMIT refreshLayoutRightView(true);
    applyLayout();
    // Sends the selected row out again, so that the shared selection is this screen's stock once
    // more.
    if (leftTableSelectedItem)
        requestRightBottomStock(*leftTableSelectedItem);
}

// ---- Mode ------------------------------------------------------------------------------

void QZLegacySectionLogic::setBlockCode(const QString &code)
{
    // Switches the mode but sends no request; the caller does that. The page offset is not touched
    // either, so it has to be set to "0" before asking, as jumpToDetailStock() does. The sort is
    // cleared because a key chosen in one list should not carry over to the other.
    m_blockCode = code;
    data.clear();
    selectRow = 0;
    isFirstIn = true;
    clearSort();
    Q_EMIT tableRebuilt(code);
    applyLayout();
    // An empty code leads back to the block list, which needs no entry on the stack.
    if (code.isEmpty())
        return;
    QZStackArea *stack = QZStackArea::shareStackManager();
    const std::optional<qz::QZStackEntry> top = stack->getTop();
    // Opening another block while this screen is already on top must not stack it a second time.
    if (m_screen && top && top->object == m_screen)
        return;
    stack->push(qz::QZStackEntry{m_screen.data(), m_policy.escFirstLevel, m_policy.escSecondLevel,
                                 m_policy.escThirdLevel});
}

// ---- Requests --------------------------------------------------------------------------

void QZLegacySectionLogic::refreshdata()
{
    pbOffset = QStringLiteral("0");
    pbLimit = QString::number(m_policy.pageSize);
    requestAllOfData();
}

void QZLegacySectionLogic::requestAllOfData()
{
    // Remembers which offset this request was sent for; the answer is compared with it.
    pbLastReqOffset = pbOffset;
    if (isConstituentMode()) {
        // The policy's order holds until a header click sets one; after that, further pages are
        // asked in the member's order, so they continue the rows already loaded.
        sendConstituents(sortKey.isNull() ? m_policy.constituentKey : sortKey,
                         sortAsc.isNull() ? m_policy.constituentOrder : sortAsc, pbOffset, pbLimit);
        return;
    }
    // The order makes a round trip: "ASC" becomes -1, which reloadDataSortedBy() turns back into
    // "ASC"; anything else becomes 1 and goes out as "DESC".
    reloadDataSortedBy(m_policy.blockKey, m_policy.blockOrder == QLatin1String("ASC") ? -1 : 1);
}

void QZLegacySectionLogic::reloadDataSortedBy(const QString &key, qint64 direction)
{
    // A refused or failed answer frees the selection; none else would.
    sendBlockList(
        m_policy.blockDataType, key,
        direction == -1 ? QStringLiteral("ASC") : QStringLiteral("DESC"),
        [this](const HqPublicQueryBlockListResponse &answer) { blockListAnswer(answer); },
        [this] { unlockSelection(); });
}

void QZLegacySectionLogic::sendConstituents(const QString &key, const QString &order, const QString &offset,
                                            const QString &limit)
{
    sendRelation(
        m_blockCode, m_policy.blockDataType, key, order, offset, limit,
        [this](const HqPublicQueryBlockRelationResponse &answer) { constituentAnswer(answer); },
        [this] { unlockSelection(); });
}

// Marks a page request as running. A policy with a lock time of 0 or less does without the lock.
void QZLegacySectionLogic::lockSelection()
{
    if (m_policy.selectionLockMs <= 0)
        return;
    isRequestingMoreList = true;
    // Drops a release still pending from an earlier answer, which would otherwise end this new
    // lock early.
    m_lockTimer.reset();
}

void QZLegacySectionLogic::unlockSelection()
{
    m_lockTimer.reset();
    isRequestingMoreList = false;
}

// After a good answer the lock stays for selectionLockMs more; refused, failed and outdated
// answers use unlockSelection() and free it at once.
void QZLegacySectionLogic::unlockSelectionLater()
{
    if (m_policy.selectionLockMs > 0)
        m_lockTimer = m_lifetime.after(m_policy.selectionLockMs, [this] { isRequestingMoreList = false; });
}

void QZLegacySectionLogic::blockListAnswer(const HqPublicQueryBlockListResponse &answer)
{
    // The block list makes this test only if the policy asks for it, whereas constituentAnswer()
    // makes it unconditionally.
    if (m_policy.blockListOffsetTest && pbLastReqOffset != pbOffset) {
        unlockSelection();
        return;
    }
    // Blocks never fill a block's stock columns.
    if (clickItem || isConstituentMode())
        return;
    QList<QZMraketSocketModel> rows;
    rows.reserve(answer.data_size());
    for (const HqBlockListDataVO &record : answer.data())
        rows.append(QZHKSectionListLogic::rowFromBlockRecord(record));
    // The block list comes whole, so it replaces the rows where constituents are appended page by
    // page.
    data = std::move(rows);
    firstRowSelection();
    Q_EMIT reloadData();
    // Cleared by the answer and not by the request, so ticks keep asking until a list has arrived.
    canReqDataList = false;
    unlockSelectionLater();
}

void QZLegacySectionLogic::constituentAnswer(const HqPublicQueryBlockRelationResponse &answer)
{
    if (pbLastReqOffset != pbOffset) {
        unlockSelection();
        return;
    }
    // Offset "0" marks a fresh list, which replaces the rows; a later page is appended.
    if (pbOffset == QLatin1String("0"))
        data.clear();
    const qint64 first = data.size();
    data.reserve(first + answer.data_size());
    for (const HqDetailBySecurityCodesVO &record : answer.data())
        data.append(QZListRecordRows::rowFromRecord(record));
    const qint64 n = answer.data_size();
    qCInfo(lcLegacySection) << "constituents of" << m_blockCode << "at" << pbOffset << "rows" << n;
    // Advances by the rows received, not by the page size. With 100 rows loaded and 50 arriving at
    // offset "100", first is 100, the offset becomes "150" and the table is told of 50 rows
    // inserted at 100. An empty page leaves the offset where it was. Because pbLastReqOffset still
    // says "100", a repeated answer to the same request is then dropped.
    pbOffset = QString::asprintf("%ld", long(pbOffset.toLongLong() + n));
    firstRowSelection();
    if (first > 0) {
        // A later page without rows changes nothing on screen, but an empty first page still
        // redraws to clear the old rows.
        if (n > 0)
            Q_EMIT rowsInserted(first, n);
    } else {
        Q_EMIT reloadData();
    }
    canReqDataList = false;
    unlockSelectionLater();
}

// Works once per fresh list. An empty answer leaves isFirstIn set, so the selection waits for the
// first answer that brings rows.
void QZLegacySectionLogic::firstRowSelection()
{
    if (data.isEmpty() || !isFirstIn)
        return;
    leftTableSelectedItem = data.first();
    requestRightBottomStock(data.first());
    // The chart follows only stocks; selecting the first block leaves it alone.
    if (isConstituentMode())
        Q_EMIT refreshKLineWithData(qz::legacylist::itemOf(data.first()));
    selectRow = 0;
    isFirstIn = false;
}

void QZLegacySectionLogic::requestRightBottomStock(const QZMraketSocketModel &row)
{
    const QZStockItem item = qz::legacylist::itemOf(row);
    Q_EMIT sendData({{"isUSAView", m_policy.isUSAView}, {"item", QVariant::fromValue(item)}, {"isETF", false}});
    QZMainWindowHook::setCurrentSelectedStockItem(&item);
}

// ---- The tick --------------------------------------------------------------------------

void QZLegacySectionLogic::refreshHKMarketAllData()
{
    // Comes before the scroll and empty tests, so a pending list request goes out even from an
    // empty table.
    if (canReqDataList) {
        requestAllOfData();
        return;
    }
    if (isScrollViewing || data.isEmpty())
        return;
    sendQuotes(getCurrentScreenVisibleDataArr(), !m_policy.plainQuoteRequest);
}

void QZLegacySectionLogic::quoteAnswer(const HqDetailBySecurityCodesResponse &answer)
{
    // Scrolling is tested again here because it may have begun after the request went out.
    if (isScrollViewing || answer.data_size() == 0 || data.isEmpty())
        return;
    // Each row looks its code up among the answer's; of two records of one
    // code the later wins, as taking them in order does.
    if (!qz::marketlist::mergeQuotesKeepingSigns(data, answer, m_policy.dropEmptyName))
        return;
    Q_EMIT reloadVisibleData();
    if (selectRow >= 0 && selectRow < data.size())
        Q_EMIT selectTableRow(selectRow);
}

// ---- Table -----------------------------------------------------------------------------

void QZLegacySectionLogic::selectionChanged(qint64 row, bool immediate)
{
    if (row < 0 || row >= data.size())
        return;
    // Moving onto the selected row again does nothing, but an immediate selection goes through, so
    // a right click on that row still sends its stock out.
    if (!immediate && row == selectRow)
        return;
    leftTableSelectedItem = data.at(row);
    selectRow = row;
    Q_EMIT selectTableRow(row);
    if (immediate) {
        selectionSettled();
        return;
    }
    // The table marks the row at once, while the stock goes out only after kSettleMs.
    // selectionSettled() reads selectRow when it runs, so it sends the row selected by then and
    // not the one that started the wait.
    qz::marketlist::settleAfter(m_lifetime, m_settleTimer, kSettleMs, [this] { selectionSettled(); });
}

void QZLegacySectionLogic::selectionSettled()
{
    m_settleTimer.reset();
    // The rows may have been cleared during the wait, for instance by opening a block.
    if (selectRow < 0 || selectRow >= data.size())
        return;
    requestRightBottomStock(data.at(selectRow));
}

void QZLegacySectionLogic::headerClicked(const QString &identifier)
{
    const std::optional<bool> ascending = headerClick(identifier);
    if (!ascending)
        return;
    sortDescriptorsDidChange(identifier, *ascending);
    markSorted(identifier, *ascending);
}

// Constituents are sorted by the server, since only some pages may be loaded; the block list is
// complete and is sorted in place.
void QZLegacySectionLogic::sortDescriptorsDidChange(const QString &key, bool ascending)
{
    if (isConstituentMode()) {
        const QString order = ascending ? QStringLiteral("DESC") : QStringLiteral("ASC");
        sortKey = key;
        sortAsc = order;
        pbOffset = QStringLiteral("0");
        // The reordered list has a new first row, and this makes the answer select it.
        isFirstIn = true;
        // This path bypasses requestAllOfData(), so the sent offset has to be recorded here; with
        // an older value constituentAnswer() would discard the sorted rows.
        pbLastReqOffset = pbOffset;
        // As many rows as are loaded come back in the new order; an empty
        // list asks a whole page, not none.
        const QString limit = data.isEmpty() ? QString::number(m_policy.pageSize)
                                             : QString::asprintf("%ld", long(data.size()));
        // With 150 rows loaded this asks for 150 from offset "0". pbLimit is left alone, so the
        // next scroll to the bottom again asks for one page.
        sendConstituents(key, order, pbOffset, limit);
        return;
    }
    if (data.isEmpty())
        return;
    qz::legacylist::sortRows(data, key, ascending);
    leftTableSelectedItem = data.first();
    requestRightBottomStock(data.first());
    selectRow = 0;
    Q_EMIT reloadData();
}

void QZLegacySectionLogic::scrollViewScrollDidEnd(bool atBottom)
{
    isScrollViewing = false;
    // Only constituents are paged; reaching the end of the block list asks nothing.
    if (!atBottom || !isConstituentMode())
        return;
    lockSelection();
    requestAllOfData();
}

// ---- Actions ---------------------------------------------------------------------------

void QZLegacySectionLogic::jumpToDetailStock(qint64 selectedRow)
{
    if (selectedRow < 0 || selectedRow >= data.size())
        return;
    // Has to be a copy: setBlockCode() below clears data, and a reference into it would no longer
    // be valid.
    const QZMraketSocketModel record = data.at(selectedRow);
    const QZStockItem item = qz::legacylist::itemOf(record);
    // The data type tells the two kinds of row apart: a block opens within this screen, anything
    // else is handed on as a stock.
    if (record.dataType == m_policy.blockDataType) {
        if (blockOpenedBlock)
            blockOpenedBlock(item);
        setBlockCode(record.securityCode());
        pbOffset = QStringLiteral("0");
        requestAllOfData();
        // The view state always gets a code and a name: "-1" stands in for an empty code and the
        // policy's menu name for an empty name.
        const QString code = m_blockCode.isEmpty() ? QStringLiteral("-1") : m_blockCode;
        const QString name = item.name().isEmpty() ? m_policy.defaultMenuName : item.name();
        QZStackArea::shareStackManager()->pushPreView(
            {{"module", "market"},
             {"firstMenu", m_policy.firstMenu},
             {"secondMenu", m_policy.secondMenu},
             {"thirdMenuDic", QVariantMap{{"menuCode", code}, {"menuName", name}, {"menuType", "-1"}}}});
        // Runs after setBlockCode(), so m_blockCode is already the opened block.
        if (doubleClickSaveItemBlock)
            doubleClickSaveItemBlock(QZStockItem::itemWithCode(m_blockCode, item.name(), m_policy.kindWord));
        return;
    }
    if (stockOpenedBlock)
        openStock(stockOpenedBlock, item);
}

QList<QZLegacySectionLogic::RowMenuItem> QZLegacySectionLogic::rightClick(qint64 row)
{
    if (row < 0 || row >= data.size())
        return {};
    // Selects at once, without the settling delay, so the shared selection is already the clicked
    // row when the menu appears.
    selectionChanged(row, true);
    return QZLegacyRowMenu::items(
        rowMenu(), qz::legacylist::inWatchlist(watchlistNow(), data.at(row).securityCode()));
}
