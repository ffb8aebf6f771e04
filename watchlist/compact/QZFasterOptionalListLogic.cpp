/*
 * Runs a compact watchlist: the group's members are loaded first, a snapshot then fills in their
 * quotes, and its answer subscribes the rows in view so that pushes keep them moving. Rows and
 * their throttles sit in two parallel lists, so whatever adds, moves or clears a row must do the
 * same to both. The selection is a row number, but it is carried over a reload by security code.
 * Clock, timers, requests and drawing come in as callbacks that are tested before use, so an unset
 * one skips its step or falls back to a default.
 */
#include "watchlist/compact/QZFasterOptionalListLogic.h"

#include "common/CommonTools.h"
#include "common/text/QZNumberText.h"
#include "platform/QZScheduler.h"
#include "quote/floating/QZSnapshotRows.h"

#include <QDebug>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

QString fastListText(const std::string &s)
{
    return QString::fromStdString(s);
}

std::string fastListUtf8(const QString &s)
{
    return s.toStdString();
}

// Both values are preset, so a data type that judgeMarket leaves alone reads as market 3 and stock
// type -1. groupAnswer relies on that 3 to drop such members.
void fastListDecode(const QString &dataType, qint64 *market, qint64 *stockType)
{
    *market = 3;
    *stockType = -1;
    CommonTools::judgeMarket(market, stockType, dataType);
}

} // namespace

QZFasterOptionalListLogic::QZFasterOptionalListLogic(Services services) : m_services(std::move(services)) {}

QZFasterOptionalListLogic::~QZFasterOptionalListLogic()
{
    // The timers' callbacks capture this, so none may fire once the object is gone. A timer that
    // was never started, or was reset after firing, is null here.
    for (auto *timer : {&m_tableSelTimer, &m_scrollTimer, &m_flashTimer})
        if (*timer)
            (*timer)->invalidate();
}

// The US list counts as live even without the Level-2 right; an unset canReadLv2 counts as not
// having it.
bool QZFasterOptionalListLogic::isLive() const
{
    return (m_services.canReadLv2 && m_services.canReadLv2()) || m_type == kUS;
}

// Indexes of market 0 do not count, so they go on being refreshed and subscribed where Hong Kong
// stocks are left out.
bool QZFasterOptionalListLogic::isHongKongStock(const QString &dataType)
{
    qint64 market = 3, stockType = -1;
    fastListDecode(dataType, &market, &stockType);
    return market == 0 && !CommonTools::isIndexType(stockType);
}

// ---- Data --------------------------------------------------------------------------------

void QZFasterOptionalListLogic::resetRows()
{
    // The selected row number stays as it was, so whoever needs the selected code must read it
    // before the rows go. A flash timer still running finds no entries and does nothing.
    m_data.clear();
    m_cache.clear();
    m_flashEnds.clear();
}

void QZFasterOptionalListLogic::appendRow(const Row &row)
{
    m_data.append(row);
    // The throttle starts out holding the row as loaded. flashRow later compares the new price
    // with this stored copy, so the throttle must stand at the same index as its row.
    auto throttle = std::make_unique<DelayTimeModel>();
    throttle->setEntityModel(QVariant::fromValue(QByteArray::fromStdString(row.SerializeAsString())));
    m_cache.push_back(std::move(throttle));
}

QString QZFasterOptionalListLogic::selectedCode() const
{
    return m_selectRow >= 0 && m_selectRow < m_data.size()
               ? fastListText(m_data.at(m_selectRow).securitycode())
               : QString();
}

void QZFasterOptionalListLogic::loadLocalStcokData()
{
    // The rows go until the answer: the selection waits for it by its code.
    if (m_wantedCode.isEmpty())
        m_wantedCode = selectedCode();
    // Rows are cleared for any type, but only types up to kUserGroup send a request. The group tag
    // goes along for the user's own group alone.
    resetRows();
    if (m_services.requestGroup && m_type <= kUserGroup)
        m_services.requestGroup(m_type, m_type == kUserGroup ? m_optionalGroupTag : QString());
}

void QZFasterOptionalListLogic::groupAnswer(quint64 type, const QString &groupTag,
                                           const OptStockGroupStocksGetResponse &answer)
{
    // Only into the group it was asked for: a late answer of the group shown
    // before a switch fills nothing.
    if (type != m_type || (type == kUserGroup && groupTag != m_optionalGroupTag))
        return;
    const bool aShares = m_services.supportAStock && m_services.supportAStock();
    QList<Row> rows;
    for (const MemberOptionalStock &stock : answer.optionstocks()) {
        const QString dataType = fastListText(stock.datatype());
        qint64 market = 3, stockType = -1;
        fastListDecode(dataType, &market, &stockType);
        if (dataType.isEmpty() || market == 3)
            continue;
        if (market == 1 && !aShares)
            continue;
        // Only code, name and data type are known at this point. The prices stay empty until a
        // snapshot fills them, and applyPush checks for that.
        Row row;
        row.set_securitycode(stock.securitycode());
        row.set_name(stock.name());
        row.set_datatype(stock.datatype());
        rows.append(row);
    }
    // The selection follows its security, not its row number: a new answer
    // may order the group otherwise or no longer hold it.
    const QString follow = m_wantedCode.isEmpty() ? selectedCode() : m_wantedCode;
    m_wantedCode.clear();
    resetRows();
    for (const Row &row : rows)
        appendRow(row);
    // A followed security that has left the group gives -1, so no other row inherits its
    // selection.
    m_selectRow = follow.isEmpty() ? -1 : rowOfCode(follow);
    if (m_view.reloadTable)
        m_view.reloadTable();
    // BMPManualRefresh loads the group again when there are no rows. Without this check an empty
    // group would go round between request and answer without end.
    if (!rows.isEmpty())
        BMPManualRefresh();
}

QString QZFasterOptionalListLogic::snapshotCodes(const QList<Row> &rows)
{
    return qz::snapshotCodesJson(rows);
}

void QZFasterOptionalListLogic::BMPManualRefresh()
{
    // With no rows there are no codes to ask for, so the members are fetched first and groupAnswer
    // comes back here once it has some.
    if (m_data.isEmpty()) {
        loadLocalStcokData();
        return;
    }
    if (m_services.requestSnapshot)
        m_services.requestSnapshot(snapshotCodes(m_data));
}

void QZFasterOptionalListLogic::refreshAllStock()
{
    if (m_data.isEmpty()) {
        loadLocalStcokData();
        m_ifFirstRef = true;
        return;
    }
    // With Level-2 the periodic refresh asks for nothing, as the subscribed rows are fed by
    // pushes.
    if (m_services.canReadLv2 && m_services.canReadLv2())
        return;
    // Until a snapshot has been taken without Level-2, every row is asked for, Hong Kong stocks
    // included, so that they have at least one price. snapshotAnswer then clears the flag and
    // later rounds leave those stocks out.
    if (m_ifFirstRef) {
        BMPManualRefresh();
        return;
    }
    QList<Row> rows;
    for (const Row &row : std::as_const(m_data))
        if (!isHongKongStock(fastListText(row.datatype())))
            rows.append(row);
    if (!rows.isEmpty() && m_services.requestSnapshot)
        m_services.requestSnapshot(snapshotCodes(rows));
}

void QZFasterOptionalListLogic::snapshotRefused(int code, const QString &message)
{
    qWarning().noquote() << QStringLiteral("自选股%1,%2").arg(code).arg(message);
}

void QZFasterOptionalListLogic::snapshotAnswer(const HqQuerySimpleBySecurityCodesResponse &answer)
{
    if (answer.data().empty())
        return;
    // A snapshot may leave the name out; the group's stays.
    qz::mergeSnapshotRows(m_data, answer);
    if (m_view.reloadTable)
        m_view.reloadTable();
    // Remembers that the prices shown were taken without the right, so that lev2Switched knows
    // whether a fresh snapshot is due when it returns.
    m_heldWithoutLv2 = !(m_services.canReadLv2 && m_services.canReadLv2());
    if (m_heldWithoutLv2)
        m_ifFirstRef = false;
    if (m_selectRow >= 0 && m_selectRow < m_data.size() && m_view.selectInTable)
        m_view.selectInTable(m_selectRow);
    // Subscribing waits for the snapshot because applyPush needs the previous close it brings to
    // work out a change.
    if (const auto rows = takeVisibleStockData())
        subscribeOptionalListInfo(*rows);
}

// Start and length, not start and end. The length is cut at the last row: with 20 rows, a range of
// (15, 10) becomes (15, 5). A start outside the list is returned untouched for the caller to
// reject.
QPair<qsizetype, qsizetype> QZFasterOptionalListLogic::takeVisibleStockRange() const
{
    QPair<qsizetype, qsizetype> range =
        m_services.visibleRange ? m_services.visibleRange() : QPair<qsizetype, qsizetype>(0, m_data.size());
    if (range.first >= 0 && range.first < m_data.size() && range.first + range.second > m_data.size())
        range.second = m_data.size() - range.first;
    return range;
}

// No value means the view's range does not start on a row; an empty list means that each row in
// view was filtered out.
std::optional<QList<QZFasterOptionalListLogic::Row>> QZFasterOptionalListLogic::takeVisibleStockData() const
{
    const auto range = takeVisibleStockRange();
    if (range.first < 0 || range.first >= m_data.size())
        return std::nullopt;
    const qsizetype end = std::min(m_data.size(), range.first + range.second);
    // Without Level-2, Hong Kong stocks in view are not subscribed. Only these two list types are
    // filtered; a user group keeps them.
    const bool leaveOutHK =
        !(m_services.canReadLv2 && m_services.canReadLv2()) && (m_type == kAll || m_type == kHongKong);
    QList<Row> rows;
    for (qsizetype i = range.first; i < end; ++i) {
        if (leaveOutHK && isHongKongStock(fastListText(m_data.at(i).datatype())))
            continue;
        rows.append(m_data.at(i));
    }
    return rows;
}

QZFasterOptionalListLogic::Pairs QZFasterOptionalListLogic::pairsOf(const QList<Row> &rows) const
{
    Pairs pairs;
    for (const Row &row : rows)
        pairs.append({fastListText(row.securitycode()), fastListText(row.datatype())});
    return pairs;
}

void QZFasterOptionalListLogic::subscribeOptionalListInfo(const QList<Row> &rows)
{
    if (rows.isEmpty())
        return;
    // What the previous record held and is no longer in view is given up,
    // so subscriptions do not pile up with every snapshot.
    Pairs gone;
    // The comparison takes code and data type together and ignores prices, which differ between
    // the two records. If A, B and C were held and B, C and D are wanted, A is cancelled and all
    // of B, C and D are subscribed.
    const Pairs wanted = pairsOf(rows);
    for (const auto &pair : pairsOf(m_subscribeData))
        if (!wanted.contains(pair))
            gone.append(pair);
    if (!gone.isEmpty() && m_services.cancel)
        m_services.cancel(gone);
    // The record is replaced before pushes are observed and subscribed, because applyPush accepts
    // only securities found in it.
    m_subscribeData = rows;
    bool grey = false;
    // One grey-market security among the wanted rows is enough to set the flag for the whole
    // subscription.
    if (m_services.isGreyMarketStock)
        for (const auto &pair : wanted)
            grey = grey || m_services.isGreyMarketStock(pair.first);
    if (m_services.observePushes)
        m_services.observePushes(grey);
    if (m_services.subscribe)
        m_services.subscribe(wanted);
}

void QZFasterOptionalListLogic::cancelSubscribeOptionalListInfo()
{
    // Cancels what was recorded at subscription, not what is in view now, since the rows may have
    // been cleared or reordered in between.
    const Pairs pairs = pairsOf(m_subscribeData);
    if (!pairs.isEmpty() && m_services.cancel)
        m_services.cancel(pairs);
    m_subscribeData.clear();
}

void QZFasterOptionalListLogic::againSubscribe()
{
    // Drops the whole record first, so the rows now in view are subscribed from nothing.
    // moveToFirst needs this because its reordering changes which rows those are.
    if (!m_subscribeData.isEmpty())
        cancelSubscribeOptionalListInfo();
    if (m_subscribeData.isEmpty())
        if (const auto rows = takeVisibleStockData())
            subscribeOptionalListInfo(*rows);
}

// Gives the first row with the code, or -1. Delayed work keeps a code and looks the row up here,
// since row numbers shift with reloads, moves and drops.
qsizetype QZFasterOptionalListLogic::rowOfCode(const QString &code) const
{
    const std::string c = fastListUtf8(code);
    for (qsizetype i = 0; i < m_data.size(); ++i)
        if (m_data.at(i).securitycode() == c)
            return i;
    return -1;
}

void QZFasterOptionalListLogic::applyPush(const StatisticsNotify &push)
{
    if (push.lastprice().empty())
        return;
    const bool fresh = std::any_of(m_subscribeData.cbegin(), m_subscribeData.cend(), [&](const Row &row) {
        return row.securitycode() == push.stockcode() && row.lastprice() != push.lastprice();
    });
    if (!fresh)
        return;
    // The floor holds even when the configured frequency is 0 or unset, so one row cannot be
    // redrawn at full push speed.
    const double interval =
        std::max(m_services.pushFrequencyNum ? m_services.pushFrequencyNum() : 0.0, kPushFloorSeconds);
    const qsizetype index = rowOfCode(fastListText(push.stockcode()));
    if (index < 0)
        return;
    Row &row = m_data[index];
    // Without a previous close no change can be worked out. The push is dropped and a snapshot of
    // the whole list is asked for, which brings both prices.
    if (row.precloseprice().empty()) {
        BMPManualRefresh();
        return;
    }
    const float last = QString::fromStdString(push.lastprice()).toFloat();
    const float preClose = QString::fromStdString(row.precloseprice()).toFloat();
    float change = 0;
    // A zero on either side leaves the change at 0 and avoids dividing by zero. A last price of
    // 10.50 against a previous close of 10.00 gives 5.00%.
    if (last != 0 && preClose != 0)
        change = (last - preClose) / preClose * 100.0f;
    const QString changeText =
        qz::QZNumberText::unsignedZero(QString::asprintf("%.2f%%", double(change)));
    DelayTimeModel &throttle = *m_cache.at(size_t(index));
    const qint64 now = m_services.now ? m_services.now() : 0;
    const double elapsed = double(now - throttle.date()) / 1000.0;
    // A row not yet drawn by a push, or one whose interval has run out, is drawn at once. The
    // clock counts milliseconds and the interval seconds, hence the division above.
    if (throttle.date() == DelayTimeModel::kDistantPast || elapsed >= interval) {
        // A delayed draw still waiting is covered by this one and would only repeat it.
        throttle.cancelDelayAction();
        // The copy must be taken before the new price is written. Taken afterwards, it would equal
        // the row and flashRow would find no rise or fall.
        throttle.setEntityModel(QVariant::fromValue(QByteArray::fromStdString(row.SerializeAsString())));
        throttle.setDate(now);
        row.set_highandlowlimited(fastListUtf8(changeText));
        row.set_lastprice(push.lastprice());
        flashRow(index, Flash::None);
        return;
    }
    // Inside the interval: the row takes the price now and is drawn once
    // when the interval runs out.
    row.set_highandlowlimited(fastListUtf8(changeText));
    row.set_lastprice(push.lastprice());
    const QString code = fastListText(push.stockcode());
    // The block keeps the code rather than the index, as the row may have moved or gone by the
    // time the wait ends.
    throttle.setBackBlock([this, code](const QVariant &) {
        const qsizetype at = rowOfCode(code);
        if (at >= 0 && at < m_data.size())
            flashRow(at, Flash::None);
    });
    // Waits only for what is left: with an interval of 3 seconds and 1 already past, the draw
    // comes in 2.
    throttle.beginDelayAction(interval - elapsed);
}

// The row must be a valid index. The flash passed in is not used: the kind is worked out here from
// the stored copy and the row's present price.
void QZFasterOptionalListLogic::flashRow(qsizetype row, Flash)
{
    const Row shown = m_data.at(row);
    Row before;
    before.ParseFromString(m_cache.at(size_t(row))->entityModel().toByteArray().toStdString());
    const float diff = QString::fromStdString(shown.lastprice()).toFloat() -
                       QString::fromStdString(before.lastprice()).toFloat();
    // A difference under 0.001 counts as no movement and gives the plain flash, which still gets a
    // deadline. From 10.00 to 10.02 is a rise, and the reverse a fall.
    Flash flash = Flash::Plain;
    if (std::fabs(diff) >= 0.001f)
        flash = diff > 0 ? Flash::Rise : Flash::Fall;
    // The highlighted row keeps its selection colour.
    if (row == m_selectRow)
        flash = Flash::None;
    if (m_view.reloadRow)
        m_view.reloadRow(row, flash);
    if (flash == Flash::None)
        return;
    const QString code = fastListText(shown.securitycode());
    const qint64 end = (m_services.now ? m_services.now() : 0) + kFlashMs;
    // Each security has at most one entry, so a second flash moves its end further out and the
    // first deadline does not cut it short.
    for (auto &pending : m_flashEnds)
        if (pending.first == code) {
            pending.second = end;
            armFlashDeadline();
            return;
        }
    m_flashEnds.append({code, end});
    armFlashDeadline();
}

// One timer serves all flashes and is set for the earliest end. With ends at 1000 and 1400 it
// fires at 1000, ends the first, and the call at the close of the callback arms it for 1400.
void QZFasterOptionalListLogic::armFlashDeadline()
{
    if (m_flashEnds.isEmpty() || !m_services.after)
        return;
    qint64 soonest = m_flashEnds.first().second;
    for (const auto &pending : std::as_const(m_flashEnds))
        soonest = std::min(soonest, pending.second);
    // A timer already set for the same moment is kept, so frequent pushes do not keep replacing
    // it.
    if (m_flashTimer && m_flashTimer->isValid() && m_flashTimerAt == soonest)
        return;
    if (m_flashTimer)
        m_flashTimer->invalidate();
    const qint64 now = m_services.now ? m_services.now() : 0;
    m_flashTimerAt = soonest;
    m_flashTimer = m_services.after(std::max<qint64>(0, soonest - now), [this] {
        m_flashTimer.reset();
        const qint64 at = m_services.now ? m_services.now() : 0;
        QList<QPair<QString, qint64>> left;
        QList<qsizetype> ended;
        for (const auto &pending : std::as_const(m_flashEnds)) {
            if (pending.second <= at) {
                // A security that has left the list meanwhile has no row to restore, so its entry
                // is simply dropped.
                const qsizetype row = rowOfCode(pending.first);
                if (row >= 0)
                    ended.append(row);
            } else {
                left.append(pending);
            }
        }
        // The remaining entries are stored before the view is told, so the list is already up to
        // date if drawing leads back here.
        m_flashEnds = left;
        for (qsizetype row : ended)
            if (m_view.flashEnded)
                m_view.flashEnded(row);
        armFlashDeadline();
    });
}

// ---- Scrolling and lifecycle -----------------------------------------------------------------

void QZFasterOptionalListLogic::scrollBegan()
{
    // A live list gives up its pushes while it moves, and scrollEnded subscribes whatever is then
    // in view.
    if (isLive())
        cancelSubscribeOptionalListInfo();
}

void QZFasterOptionalListLogic::scrollEnded()
{
    if (const auto rows = takeVisibleStockData())
        subscribeOptionalListInfo(*rows);
}

void QZFasterOptionalListLogic::frameChanged()
{
    // The first notification is only noted, so it causes no reload.
    if (!m_firstNotification) {
        m_firstNotification = true;
        return;
    }
    const qint64 now = m_services.now ? m_services.now() : 0;
    // A run of size changes ends in one reload. The first change waits 400 ms and each later one
    // resets the wait to 250 ms from itself: changes at 0 and 300 reload at 550.
    if (m_scrollTimer && m_scrollTimer->isValid()) {
        m_scrollTimer->setFireDate(now + 250);
        return;
    }
    scrollBegan();
    if (!m_services.after)
        return;
    m_scrollTimer = m_services.after(400, [this] {
        m_scrollTimer.reset();
        loadLocalStcokData();
        if (m_view.reloadTable)
            m_view.reloadTable();
    });
}

void QZFasterOptionalListLogic::appeared()
{
    if (isLive() && !m_subscribeData.isEmpty())
        cancelSubscribeOptionalListInfo();
    // Nothing is subscribed here. The group's answer asks for a snapshot, and the snapshot's
    // answer subscribes the rows in view.
    loadLocalStcokData();
    if (m_view.reloadTable)
        m_view.reloadTable();
}

void QZFasterOptionalListLogic::disappeared()
{
    cancelSubscribeOptionalListInfo();
}

void QZFasterOptionalListLogic::lev2Switched()
{
    if (!(m_services.canReadLv2 && m_services.canReadLv2())) {
        // Losing the right gives up every subscription, not only those of Hong Kong rows.
        cancelSubscribeOptionalListInfo();
        m_heldWithoutLv2 = true;
        return;
    }
    // The right back: the Hong Kong rows still stand at the snapshot taken
    // without it, while every other screen is live again. A fresh snapshot,
    // whose answer subscribes the rows in view, brings them up to the market.
    // A list still loading, or one already live, has nothing to catch up.
    if (!std::exchange(m_heldWithoutLv2, false) || m_data.isEmpty())
        return;
    BMPManualRefresh();
}

// ---- Selection ---------------------------------------------------------------------------------

std::optional<QZStockItem> QZFasterOptionalListLogic::stockAt(qsizetype row) const
{
    if (row < 0 || row >= m_data.size())
        return std::nullopt;
    const Row &r = m_data.at(row);
    return QZStockItem::itemWithCode(fastListText(r.securitycode()), fastListText(r.name()),
                                     fastListText(r.datatype()));
}

// Adjusts only the selection; the row itself is not removed here. With row 5 selected, removing
// row 2 makes it 4, and removing row 5 leaves none.
void QZFasterOptionalListLogic::changeSelectForRow(qsizetype row, bool isRemoveFasterOptional)
{
    if (row < 0 || row >= m_data.size())
        return;
    if (isRemoveFasterOptional) {
        if (m_selectRow == row)
            m_selectRow = -1;
        else if (m_selectRow > row)
            --m_selectRow;
        if (m_view.reloadTable)
            m_view.reloadTable();
    } else {
        m_selectRow = row;
        if (m_view.reloadTable)
            m_view.reloadTable();
        if (m_view.selectInTable)
            m_view.selectInTable(row);
    }
    if (m_view.scrollToRow)
        m_view.scrollToRow(m_selectRow);
}

void QZFasterOptionalListLogic::clickTabToSelectRow(const QZStockItem &stock)
{
    m_selectRow = -1;
    // Set directly, this code takes precedence over both the old selection and any code still
    // waiting from an earlier load. groupAnswer selects it once the rows are there.
    m_wantedCode = stock.securityCode();
    loadLocalStcokData();
    if (m_view.reloadTable)
        m_view.reloadTable();
}

void QZFasterOptionalListLogic::tableSelectionChanged(qsizetype row, bool rightClick)
{
    // Selecting the row already selected stops here and reports nothing again. A right click
    // passes even then, because its menu needs the stock reported each time.
    if (!rightClick && (row < 0 || row >= m_data.size() || row == m_selectRow))
        return;
    m_selectRow = row;
    if (m_view.reloadTable)
        m_view.reloadTable();
    if (rightClick) {
        selectDidEnd();
        return;
    }
    settleSelection();
}

void QZFasterOptionalListLogic::settleSelection()
{
    // Moving quickly through the rows, as with a held arrow key, pushes the one timer back, so
    // only the row it comes to rest on is reported.
    const qint64 now = m_services.now ? m_services.now() : 0;
    if (m_tableSelTimer && m_tableSelTimer->isValid()) {
        m_tableSelTimer->setFireDate(now + kSettleMs);
        return;
    }
    if (m_services.after)
        m_tableSelTimer = m_services.after(kSettleMs, [this] { selectDidEnd(); });
}

void QZFasterOptionalListLogic::selectDidEnd()
{
    m_tableSelTimer.reset();
    // The stock is read when the timer fires, not when the row was chosen, so a list emptied
    // meanwhile reports nothing.
    if (const auto stock = stockAt(m_selectRow); stock && m_handlers.stockListHandle)
        m_handlers.stockListHandle(*stock);
}

void QZFasterOptionalListLogic::mouseClick(qsizetype row, int column)
{
    // Runs for every click, even one beside the rows; only column 0 of a real row goes on to open
    // the stock.
    if (m_handlers.stockHandleBlock)
        m_handlers.stockHandleBlock();
    const auto stock = stockAt(row);
    if (column != 0 || !stock)
        return;
    if (m_handlers.stockListHandle)
        m_handlers.stockListHandle(*stock);
    if (m_handlers.saveMarketListArrM && m_services.itemQueryOptional)
        m_handlers.saveMarketListArrM(m_services.itemQueryOptional(), *stock);
}

void QZFasterOptionalListLogic::doubleClick(qsizetype row)
{
    if (const auto stock = stockAt(row); stock && m_handlers.stockListDetailsHandle)
        m_handlers.stockListDetailsHandle(*stock);
}

bool QZFasterOptionalListLogic::rightMouseDown(qsizetype row)
{
    // Cleared first, so a click outside the rows cannot leave the previous menu's stock in force.
    m_menuStock.reset();
    if (row < 0 || row >= m_data.size())
        return false;
    tableSelectionChanged(row, true);
    // The menu acts on this security, whatever the rows become meanwhile.
    m_menuStock = stockAt(row);
    return true;
}

// With 30 rows and 10 to a page, row 25 goes to 15 by page, while row 5 would reach -5 and goes to
// row 0 as a move to the top.
std::optional<QZFasterOptionalListLogic::PageMove>
QZFasterOptionalListLogic::pageUp(qsizetype selected, qsizetype rows, qsizetype rowsPerPage)
{
    if (selected < 0 || selected >= rows)
        return std::nullopt;
    const qsizetype n = selected - rowsPerPage;
    // At exactly 0 the first row, as below it.
    if (n <= 0)
        return PageMove{0, PageMove::ToTop};
    if (n < rows)
        return PageMove{n, PageMove::ByPage};
    return std::nullopt;
}

// With 30 rows and 10 to a page, row 19 lands on 29, still by page. Row 25 would reach 35 and is
// held at 29 as a move to the bottom.
std::optional<QZFasterOptionalListLogic::PageMove>
QZFasterOptionalListLogic::pageDown(qsizetype selected, qsizetype rows, qsizetype rowsPerPage)
{
    if (selected < 0 || selected >= rows)
        return std::nullopt;
    const qsizetype n = selected + rowsPerPage;
    if (n <= rows - 1)
        return PageMove{n, PageMove::ByPage};
    return PageMove{rows - 1, PageMove::ToBottom};
}

QList<QZFasterOptionalListLogic::MenuItem> QZFasterOptionalListLogic::menuItems() const
{
    // Looked up by code in the current rows, so the entries are disabled once the security has
    // left the list.
    const bool exists = m_menuStock && rowOfCode(m_menuStock->securityCode()) >= 0;
    qint64 market = 3, stockType = -1;
    if (m_menuStock)
        fastListDecode(m_menuStock->dataType(), &market, &stockType);
    QList<MenuItem> items;
    items.append({QStringLiteral("查看报价"), exists});
    // The trade entry is left out altogether for indexes, market 1 and stock type 8, whereas the
    // alert entry below stays visible and is only disabled.
    if (!CommonTools::isIndexType(stockType) && market != 1 && stockType != 8)
        items.append({QStringLiteral("交易"), exists});
    items.append({QStringLiteral("置顶"), exists});
    items.append({QStringLiteral("删除自选"), exists});
    items.append({QStringLiteral("股票预警"), exists && stockType != 6 && stockType != 7});
    return items;
}

void QZFasterOptionalListLogic::menuChosen(const QString &title)
{
    if (!m_menuStock)
        return;
    const QZStockItem stock = *m_menuStock;
    // Checked again because the rows may have changed while the menu was open. The titles compared
    // below must match those in menuItems exactly, or the choice does nothing.
    if (rowOfCode(stock.securityCode()) < 0)
        return;
    if (title == QStringLiteral("查看报价")) {
        if (m_handlers.stockListDetailsHandle)
            m_handlers.stockListDetailsHandle(stock);
    } else if (title == QStringLiteral("交易")) {
        if (m_handlers.stockListDealHanle)
            m_handlers.stockListDealHanle(stock);
    } else if (title == QStringLiteral("置顶")) {
        moveToFirst(stock.securityCode());
    } else if (title == QStringLiteral("删除自选")) {
        if (m_handlers.deleteStock)
            m_handlers.deleteStock(stock);
    } else if (title == QStringLiteral("股票预警")) {
        if (m_handlers.stockWarning)
            m_handlers.stockWarning(stock);
    }
}

// Entries are joined by semicolons with none at the end, unlike groupSortText: two items give
// "A|x|1;B|y|2".
QString QZFasterOptionalListLogic::wholeWatchlistText(const QList<QZStockItem> &items)
{
    QStringList entries;
    for (const QZStockItem &item : items)
        entries << QStringLiteral("%1|%2|%3").arg(item.securityCode(), item.name(), item.dataType());
    return entries.join(QLatin1Char(';'));
}

void QZFasterOptionalListLogic::moveToFirst(const QString &securityCode)
{
    const qsizetype row = rowOfCode(securityCode);
    // Covers both a security not in the list (-1) and one already at the top (0).
    if (row <= 0)
        return;
    m_data.move(row, 0);
    // Gives the throttles the same move as the rows: with row 3, the order 0, 1, 2, 3 becomes 3,
    // 0, 1, 2.
    std::rotate(m_cache.begin(), m_cache.begin() + row, m_cache.begin() + row + 1);
    // A group of the member's own keeps its order as a drag stores it: the
    // whole watchlist's order left the group as it was and moved the row to
    // the top of 全部 instead.
    if (m_type == kUserGroup && m_services.sortGroup)
        m_services.sortGroup(groupSortText(m_data), m_optionalGroupTag, QStringLiteral("0"));
    else
        saveWholeWatchlistWithFirst(m_data.first());
    BMPManualRefresh();
    againSubscribe();
}

void QZFasterOptionalListLogic::saveWholeWatchlistWithFirst(const Row &moved)
{
    const QString securityCode = fastListText(moved.securitycode());
    // The whole watchlist as the member holds it, hidden A-shares included,
    // built and sent here on the main thread.
    QList<QZStockItem> items = m_services.wholeWatchlist ? m_services.wholeWatchlist() : QList<QZStockItem>();
    QZStockItem first = QZStockItem::itemWithCode(securityCode, fastListText(moved.name()),
                                                  fastListText(moved.datatype()));
    // The stored entry replaces the one built from the row only when the row has no data type.
    for (const QZStockItem &item : std::as_const(items))
        if (item.securityCode() == securityCode && first.dataType().isEmpty())
            first = item;
    // Every entry with the code goes before the one at the front is added, so the saved list holds
    // it once.
    items.removeIf([&](const QZStockItem &item) { return item.securityCode() == securityCode; });
    items.prepend(first);
    if (m_services.saveWholeWatchlist)
        m_services.saveWholeWatchlist(wholeWatchlistText(items));
}

// Positions count from 1 and each entry ends in a semicolon, as in "A|t|1;B|t|2;".
QString QZFasterOptionalListLogic::groupSortText(const QList<Row> &rows)
{
    QString text;
    for (qsizetype i = 0; i < rows.size(); ++i)
        text += QStringLiteral("%1|%2|%3;")
                    .arg(fastListText(rows.at(i).securitycode()), fastListText(rows.at(i).datatype()))
                    .arg(i + 1);
    return text;
}

bool QZFasterOptionalListLogic::acceptDrop(qsizetype from, qsizetype dropRow)
{
    if (dropRow < 0 || dropRow > m_data.size() || from < 0 || from >= m_data.size())
        return false;
    // dropRow names a gap between rows, so it may equal the row count. Taking the row out shifts
    // later gaps down by one: from 1 to gap 4 lands at 3, from 4 to gap 1 lands at 1.
    const qsizetype to = from < dropRow ? dropRow - 1 : dropRow;
    Row row = m_data.takeAt(from);
    // The throttle travels with its row, so its stored copy and its time of last drawing still
    // belong to the same security.
    auto throttle = std::move(m_cache[size_t(from)]);
    m_cache.erase(m_cache.begin() + from);
    m_data.insert(to, row);
    m_cache.insert(m_cache.begin() + to, std::move(throttle));
    if (m_view.reloadTable)
        m_view.reloadTable();
    if (m_view.selectInTable)
        m_view.selectInTable(to);
    tableSelectionChanged(to);
    if (m_services.sortGroup) {
        // The flag sent with the order is "1" when the tag resolves to one of the four system
        // group names, otherwise "0".
        const QString name = m_services.systemGroupName ? m_services.systemGroupName(m_optionalGroupTag) : QString();
        const bool system = name == QStringLiteral("全部") || name == QStringLiteral("港股") ||
                            name == QStringLiteral("美股") || name == QStringLiteral("沪深");
        m_services.sortGroup(groupSortText(m_data), m_optionalGroupTag,
                             system ? QStringLiteral("1") : QStringLiteral("0"));
    }
    return true;
}
