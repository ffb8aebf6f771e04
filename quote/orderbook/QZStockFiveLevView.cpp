/*
 * Shows a stock's bid and ask levels as two tables of up to ten rows, under captions, level-count
 * buttons and a ratio bar. resetWithStock picks the stock, then reqOrderTradeLvlData subscribes
 * and asks for a snapshot; pushes are dropped until levDataCallBack has stored it. m_book holds
 * the newest levels, while m_records holds, position by position, what was last drawn and when.
 * reloadSide and configCell compare the two, mark changes and repaint the rows that differ.
 * m_stockItem is the stock on show, m_orderedItem the subscribed one, empty when there is none.
 */
#include "quote/orderbook/QZStockFiveLevView.h"

#include "quote/orderbook/QZFiveLevDelegate.h"

#include "common/CommonTools.h"
#include "common/QZMainWindowHook.h"
#include "common/QZPreferenceManager.h"
#include "common/QZSkinThemeManager.h"
#include "platform/QZClock.h"
#include "protocol/Push.h"
#include "protocol/Request.h"
#include "session/member/QZBMPSwitchHandle.h"
#include "uikit/views/HoverButton.h"

#include "ChartTickBrokerMessages.pb.h"
#include "ConnectionAndPushMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>

#include <tuple>

namespace {

// Used both to subscribe and to cancel, so the two calls name the same topic.
const QString kFiveLevTopic = QStringLiteral("17");

QColor fiveLevColor(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(key);
}

// The leading number of a text, so that a unit suffix is ignored.
double fiveLevLeadingNumber(const QString &text)
{
    // A sign counts only as the first character. "-3.5K" gives -3.5, and text without a leading
    // number gives 0, which configCell treats as nothing to compare with.
    int end = 0;
    const QString t = text.trimmed();
    while (end < t.size() && (t.at(end).isDigit() || t.at(end) == QLatin1Char('.') ||
                              (end == 0 && (t.at(end) == QLatin1Char('-') || t.at(end) == QLatin1Char('+')))))
        ++end;
    return t.left(end).toDouble();
}

} // namespace

QZStockFiveLevView *QZStockFiveLevView::tradeLevVCMarketType(qint64 marketType, bool needSimpleStyle,
                                                            const qz::QZOrderBookServices &services,
                                                            QWidget *parent)
{
    // The parent owns the view through Qt's widget tree; with a null parent the caller has to
    // delete it.
    return new QZStockFiveLevView(needSimpleStyle, marketType, services, parent);
}

QZStockFiveLevView::QZStockFiveLevView(bool needIsSimpleStyle, qint64 marketType,
                                       const qz::QZOrderBookServices &services, QWidget *parent)
    : QWidget(parent),
      m_services(services.resolved()),
      m_lifetime(this, services.subscriptions),
      m_marketType(marketType),
      m_isSimpleStyle(needIsSimpleStyle)
{
    setObjectName(QStringLiteral("QZStockFiveLevView"));
    // It fills itself: its container need not paint under each row repaint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    // All twenty cells are built once and kept for the life of the view, so pointers to them, such
    // as m_hovered, stay valid. Switching between five and ten levels only changes how many are
    // shown.
    for (int side = 0; side < 2; ++side) {
        for (int row = 0; row < 10; ++row) {
            auto cell = std::make_unique<FiveLevCellView>();
            cell->setDelegate(this);
            cell->setIsBuyLev(side == int(Side::Bid));
            cell->setIsSimpleStyle(m_isSimpleStyle);
            // The row's place is worked out when the look changes, so it follows resizes and
            // style. A row beyond the shown count has no place on screen and is skipped.
            cell->setLookChanged([this, side, row] {
                if (row < numberOfRows())
                    update(rowRect(Side(side), row).toAlignedRect());
            });
            m_cells[side][row] = std::move(cell);
        }
    }
    // The buttons are children of this view and are deleted with it. updateBtnState casts them
    // back to HoverButton, so they must be created as that type.
    auto makeButton = [this](const char *name, void (QZStockFiveLevView::*action)()) {
        auto *button = new HoverButton(this);
        button->setObjectName(QLatin1String(name));
        button->setNeedHover(false);
        button->setHoverBorder(false);
        button->setFixedSize(22, 16);
        connect(button, &QAbstractButton::clicked, this, action);
        return button;
    };
    m_btnLev5 = makeButton("btnLev5", &QZStockFiveLevView::fiveLevAction);
    m_btnLev10 = makeButton("btnLev10", &QZStockFiveLevView::tenLevAction);
    m_lifetime.setAppearHandler([this] { onAppear(); });
    m_lifetime.setDisappearHandler([this] { onDisappear(); });
    updateBtnState();
    for (int side = 0; side < 2; ++side)
        for (int row = 0; row < 10; ++row)
            configCell(Side(side), row);
    resize(400, 138);
}

QZStockFiveLevView::~QZStockFiveLevView() = default;

// ---- Access ---------------------------------------------------------------

bool QZStockFiveLevView::isServedOnReset(const QString &code) const
{
    // Reads m_marketType, so judgeMarket must have run for the new stock before this is called.
    return m_services.canReadLv2() || m_services.isGreyMarketStock(code) || m_marketType != 0;
}

// ---- Switching ------------------------------------------------------------------

void QZStockFiveLevView::resetWithStock(const QZStockItem &stock)
{
    // Compared before setStockItem overwrites the old code. An empty old code never counts as the
    // same stock, so the first call takes the path of a new one.
    const bool same = !m_stockItem.securityCode().isEmpty() &&
                      m_stockItem.securityCode() == stock.securityCode();
    CommonTools::judgeMarket(&m_marketType, &m_stockType, stock.dataType());
    const bool served = isServedOnReset(stock.securityCode());
    if (!served) {
        // The stock is remembered even when it isn't served, so that lev2SwitchAction can
        // subscribe to it once the right arrives.
        setStockItem(stock);
        unSubscribeTradeLvlData();
        clearBook();
    } else if (!same) {
        // The new stock must be stored first, because reqOrderTradeLvlData and the snapshot
        // request read m_stockItem. Cancelling still hits the old stock, since it works from
        // m_orderedItem, and it has to come before the request overwrites that.
        setStockItem(stock);
        unSubscribeTradeLvlData();
        reqOrderTradeLvlData(m_stockItem.securityCode(), m_stockItem.dataType());
        clearBook();
    } else if (m_orderedItem.securityCode().isEmpty()) {
        // The same stock without a subscription, as after onDisappear, is subscribed again and its
        // levels stay on show meanwhile. If it is still subscribed, nothing is requested.
        reqOrderTradeLvlData(m_stockItem.securityCode(), m_stockItem.dataType());
    }
    updateBtnState();
}

void QZStockFiveLevView::setStockItem(const QZStockItem &stock)
{
    m_stockItem = QZStockItem::itemWithCode(stock.securityCode(), stock.name(), stock.dataType());
}

void QZStockFiveLevView::unSubscribeDealLvlData()
{
    // Forgetting the stock also drops a snapshot still on its way: its code no longer matches the
    // one requestLevels compares it with.
    m_stockItem = QZStockItem();
    m_book.clear();
    m_records[0].clear();
    m_records[1].clear();
    reloadSide(Side::Bid);
    reloadSide(Side::Ask);
    unSubscribeTradeLvlData();
}

void QZStockFiveLevView::clearBook()
{
    // Book and records are emptied together, because a record describes the level at the same
    // position. Emptying only the book would let the next levels be compared with another stock's.
    m_book.clear();
    m_records[0].clear();
    m_records[1].clear();
    reloadSide(Side::Bid);
    reloadSide(Side::Ask);
    // configCell returns early on an empty side, before it reaches the ratio and best prices, so
    // both are reset by hand here.
    resetRatio();
    m_buyPriceText = m_sellPriceText = QStringLiteral("0.00");
}

void QZStockFiveLevView::resetRatio()
{
    // Even halves; the second width is the remainder, so the two bars fill the view exactly.
    m_buyPercentWidth = width() / 2.0;
    m_sellPercentWidth = width() - m_buyPercentWidth;
    m_buyPercentText = m_sellPercentText = QStringLiteral("0.00%");
    update();
}

// ---- Subscription and snapshot --------------------------------------------------

void QZStockFiveLevView::reqOrderTradeLvlData(const QString &code, const QString &dataType)
{
    if (code.isEmpty() || dataType.isEmpty())
        return;
    // Taken from m_stockItem, not from the arguments, so callers have to pass the code and data
    // type of m_stockItem. From here on fullNotifyPushCallback accepts this stock's pushes, once
    // the snapshot is in.
    m_orderedItem = QZStockItem::itemWithCode(m_stockItem.securityCode(), m_stockItem.name(),
                                              m_stockItem.dataType());
    QObject *owner = m_lifetime.owner();
    // One observer per push number; it follows whatever is subscribed now.
    qz::Push::observe<OrderBookFullNotify>(owner, OrderBookerFullMsgType,
                                           [this](const OrderBookFullNotify &push) { fullNotifyPushCallback(push); });
    if (m_services.isGreyMarketStock(code)) {
        qz::Push::observe<OrderBookFullNotify>(owner, OrderBookerPreIpoFullMsgType,
                                               [this](const OrderBookFullNotify &push) {
                                                   // The observer can outlive the stock it was added
                                                   // for, so the check is made again for whatever is
                                                   // subscribed when the push arrives.
                                                   if (m_services.isGreyMarketStock(m_orderedItem.securityCode()))
                                                       fullNotifyPushCallback(push);
                                               });
    }
    m_lifetime.subscribe(code, dataType, {{0, kFiveLevTopic}});
    // Always after the subscription, so no push between them is missed.
    reqForLevelData();
}

void QZStockFiveLevView::reqForLevelData()
{
    if (m_stockItem.securityCode().isEmpty())
        return;
    // Closes the gate in fullNotifyPushCallback until the answer arrives. Pushes carry changes to
    // single levels, which can't be merged into a book about to be replaced.
    m_reqBaseDataSuccess = false;
    m_services.requestLevels(
        m_lifetime.owner(), m_stockItem, [this] { return m_stockItem.securityCode(); },
        [this](const HqLevelListDataResponse &answer) { levDataCallBack(answer); });
}

void QZStockFiveLevView::levDataCallBack(const HqLevelListDataResponse &answer)
{
    m_reqBaseDataSuccess = true;
    // Set before the sides are reloaded, because configCell colours prices against it. Text that
    // is not a number gives 0.
    m_yClose = QString::fromStdString(answer.precloseprice()).toFloat();
    m_book.applySnapshot(answer);
    // Follows applySnapshot, since the records are copied from the book, and precedes the reloads,
    // so that a fresh snapshot is not marked as a change from old levels. The distant date lets
    // the first push of each level be drawn at once.
    rebuildRecords(Side::Bid, DelayTimeModel::kDistantPast);
    rebuildRecords(Side::Ask, DelayTimeModel::kDistantPast);
    reloadSide(Side::Bid);
    reloadSide(Side::Ask);
    // Reloading updates the ratio only through a filled first row; this call covers an answer with
    // both sides empty.
    updateRatioFromBook();
}

void QZStockFiveLevView::rebuildRecords(Side side, qint64 date)
{
    // Makes one record for each stored level, with `drawn` already equal to it, so the next reload
    // finds no difference to mark.
    std::vector<Record> &records = m_records[int(side)];
    records.clear();
    for (const FiveLevModel &level : m_book.levels(side)) {
        Record record;
        record.delay->setDate(date);
        record.drawn = level;
        records.push_back(std::move(record));
    }
}

void QZStockFiveLevView::unSubscribeTradeLvlData()
{
    if (m_orderedItem.securityCode().isEmpty())
        return;
    // Copied out because m_orderedItem is emptied before the cancel call. Emptying it also makes a
    // second call return at once and stops pushes still on their way.
    const QString code = m_orderedItem.securityCode();
    const QString dataType = m_orderedItem.dataType();
    m_orderedItem = QZStockItem();
    if (code.isEmpty() || dataType.isEmpty())
        return;
    m_lifetime.cancel({{code, dataType}}, {{0, kFiveLevTopic}});
}

// ---- Pushes ---------------------------------------------------------------------

void QZStockFiveLevView::fullNotifyPushCallback(const OrderBookFullNotify &push)
{
    // A push counts only for the subscribed stock, after its snapshot, and with at least one item.
    // Pushes can still arrive for a stock just left.
    if (m_orderedItem.securityCode().isEmpty() ||
        QString::fromStdString(push.stockcode()) != m_orderedItem.securityCode() ||
        !m_reqBaseDataSuccess || push.orderbookitemnotifylist().empty())
        return;
    const Side side = qz::QZOrderBookModel::sideOf(push.side());
    if (m_book.fillEmptySide(push)) {
        // Dated now, unlike after a snapshot, so a following push within the interval waits. The
        // ratio needs no call here: reloading the first row updates it.
        rebuildRecords(side, QZClock::shared()->currentMSecsSinceEpoch());
        reloadSide(side);
        return;
    }
    std::vector<Record> &records = m_records[int(side)];
    const double interval =
        DelayTimeModel::pushInterval(m_services.pushFrequencyNum(), DelayTimeModel::ScreenKind::QuoteView);
    // The interval is in seconds: 0.5 becomes 500 ms. The clock comparison uses milliseconds,
    // while beginDelayAction gets the seconds.
    const qint64 intervalMs = qRound64(interval * 1000.0);
    const bool isUs = m_marketType == 2;
    // Levels of one push that are due now redraw the side once, so each
    // keeps its flash.
    bool redrawNow = false;
    for (const OrderBookItemNotify &item : push.orderbookitemnotifylist()) {
        // Merging reads the stored level, so a later item for the same level in this push builds
        // on what the earlier one stored.
        const std::optional<FiveLevModel> level = m_book.merged(side, item);
        const int position = qz::QZOrderBookModel::levelOf(item) - 1;
        // The record list is checked as well as the book, since `records` is indexed directly
        // below.
        if (!level || position < 0 || position >= int(records.size()))
            continue;
        // For market type 2 items are merged only while the side holds exactly one level; deeper
        // sides stay as they were.
        if (isUs && m_book.count(side) != 1)
            continue;
        Record &record = records[position];
        const qint64 now = QZClock::shared()->currentMSecsSinceEpoch();
        // With an interval of 1000 ms and a last date of 5000, a push at 5600 waits and one at
        // 6200 is drawn now.
        if (now - record.delay->date() >= intervalMs) {
            // A redraw still waiting for this level is no longer needed, as the reload after the
            // loop shows the newer value.
            if (!isUs)
                record.delay->cancelDelayAction();
            record.delay->setDate(now);
            // For market type 2 the record takes the new level before the reload, so configCell
            // sees no difference and sets no change mark on this path.
            if (isUs)
                record.drawn = *level;
            m_book.replace(side, position, *level);
            redrawNow = true;
            continue;
        }
        QPointer<QZStockFiveLevView> self(this);
        // Runs after the delay, when the view may be gone or the book cleared, hence the guarded
        // pointer and the check against the current count. It reads the book then, so it shows the
        // newest of several waiting pushes.
        record.delay->setBackBlock([self, side, position](const QVariant &) {
            if (self && position < self->m_book.count(side))
                self->reloadSide(side);
        });
        // The book is updated at once even though drawing waits. Further pushes then merge into
        // current values, and a click in the meantime uses the new price.
        m_book.replace(side, position, *level);
        record.delay->beginDelayAction(interval);
    }
    if (redrawNow)
        reloadSide(side);
}

// ---- Lifecycle ------------------------------------------------------------------

void QZStockFiveLevView::onAppear()
{
    // Registered on each appearance with the lifetime's current owner, like the observers in
    // reqOrderTradeLvlData.
    qz::Push::observe(m_lifetime.owner(), ToQueryBasicMsgType, [this] { fetchPushBaseStockInfo(); });
    m_lifetime.observe(QZBMPSwitchHandle::lev2SwitchNotification(),
                       [this](const QZNotification &) { lev2SwitchAction(); });
    const bool served = m_services.canReadLv2() || m_marketType != 0;
    // Subscribes only when nothing is subscribed and a stock is known, so a stock set by
    // resetWithStock before the view appeared is not requested twice.
    if (served && m_orderedItem.securityCode().isEmpty() && !m_stockItem.securityCode().isEmpty())
        reqOrderTradeLvlData(m_stockItem.securityCode(), m_stockItem.dataType());
}

void QZStockFiveLevView::onDisappear()
{
    // The lifetime has cancelled the subscription; the book stays on show.
    m_orderedItem = QZStockItem();
    for (std::vector<Record> &records : m_records)
        for (Record &record : records)
            record.delay->cancelDelayAction();
}

void QZStockFiveLevView::fetchPushBaseStockInfo()
{
    // Asks for the snapshot alone and leaves the subscription as it is; pushes pause until the
    // answer is in.
    if (!m_stockItem.securityCode().isEmpty())
        reqForLevelData();
}

void QZStockFiveLevView::lev2SwitchAction()
{
    if (!m_services.canReadLv2() && m_marketType != 2) {
        // m_stockItem is kept, so a later switch that grants the right can subscribe to the same
        // stock without a new resetWithStock.
        unSubscribeTradeLvlData();
        clearBook();
        return;
    }
    // Runs even with a subscription in place, which renews it and reloads the whole book.
    if (!m_stockItem.securityCode().isEmpty())
        reqOrderTradeLvlData(m_stockItem.securityCode(), m_stockItem.dataType());
}

// ---- Rows -----------------------------------------------------------------------

void QZStockFiveLevView::reloadSide(Side side)
{
    ++m_reloads[int(side)];
    // Only the rows that look different are painted again: a push moves a
    // few levels, and text is most of what a row costs to paint.
    for (int row = 0; row < 10; ++row) {
        // The look is copied before configCell changes the cell, or there would be nothing to
        // compare. All ten rows are configured, shown or not, so that the records of hidden rows
        // keep up and a switch to ten levels doesn't mark old changes.
        const FiveLevCellView::Look before = cell(side, row).look();
        configCell(side, row);
        if (row < numberOfRows() && cell(side, row).look() != before)
            update(rowRect(side, row).toAlignedRect());
    }
}

void QZStockFiveLevView::configCell(Side side, int row)
{
    // First sets the row to its blank state, then fills it from the book. A row past the end of
    // the side returns in between and so shows dashes, with no marks left from an earlier level.
    FiveLevCellView &c = cell(side, row);
    const bool bid = side == Side::Bid;
    c.setLayout(m_isSimpleStyle ? FiveLevCellView::Layout::Simple
                : m_marketType == 0 ? FiveLevCellView::Layout::HongKong
                                    : FiveLevCellView::Layout::Us);
    // The row number as text; fiveLevClick reads it back to find the level.
    c.setIdentifier(QString::number(row));
    c.setIsBuyLev(bid);
    c.setWidth(sideWidth());
    const QString rowColor = QLatin1String(row == 0 ? (bid ? "kTheme_level_buy1_bg" : "kTheme_level_sell1_bg")
                                                    : (bid ? "kTheme_level_buy_bg" : "kTheme_level_sell_bg"));
    c.volumeRightAligned = !bid || !m_isSimpleStyle;
    c.labelsHidden = false;
    c.tagText = QString::number(row + 1);
    c.tagBgKey = QLatin1String(bid ? "kTheme_Deal_buyBg" : "kTheme_Deal_sellBg");
    c.tagTxtKey = QLatin1String(bid ? "kTheme_t_buy" : "kTheme_t_sell");
    c.priceText = QStringLiteral("--");
    c.countText = QStringLiteral("--");
    c.volumeText = QStringLiteral("()");
    c.priceColorKey = c.countColorKey = c.volumeColorKey = QStringLiteral("kTheme_t_main");
    c.rowBgKey = rowColor;
    c.setQuantityBgColor(QString());
    c.setNumberBgColor(QString());
    c.setNumberUpDown(0);
    c.setQuantityUpDown(0);
    if (row >= m_book.count(side))
        return;
    const FiveLevModel &cur = m_book.levels(side).at(row);
    std::vector<Record> &records = m_records[int(side)];
    Record *record = row < int(records.size()) ? &records[row] : nullptr;
    // A copy, taken because the last step of this method overwrites the record. It is empty when
    // the row has no record, and then nothing is marked as changed.
    const std::optional<FiveLevModel> prev = record ? record->drawn : std::nullopt;
    // Order counts are compared only for market type 0. Going from 10 to 12 orders passes -1, and
    // from 12 to 10 passes 1. An old count of 0 or unreadable text gives no mark.
    if (prev && m_marketType == 0) {
        const double before = prev->numberOfOrders.toDouble();
        const double now = cur.numberOfOrders.toDouble();
        if (before != 0 && before != now)
            c.setNumberUpDown(now > before ? -1 : 1);
    }
    if (prev) {
        const double before = fiveLevLeadingNumber(prev->aggregateQuantity);
        const double now = fiveLevLeadingNumber(cur.aggregateQuantity);
        // Same signs as for the order count. For market type 2 only the first row is marked.
        if (before != 0 && before != now && (m_marketType != 2 || row == 0)) {
            c.setDefBgColor(rowColor);
            c.setQuantityUpDown(now > before ? -1 : 1);
            c.changeBgLater();
        }
    }
    bool isNumber = false;
    // Both values are compared as float, so a price of 10.1 equals a close of 10.1; against a
    // double it would differ by rounding. A price that is not a number gets the fall colour.
    const float price = cur.price.toFloat(&isNumber);
    c.priceColorKey = QLatin1String(!isNumber || price < float(m_yClose) ? "kTheme_main_fall"
                                    : price > float(m_yClose)           ? "kTheme_main_rise"
                                                                        : "kTheme_main_stop");
    c.refreshData(&cur, m_marketType, m_stockType, m_isSimpleStyle);
    // Placed after refreshData so that the simple style has the last word on these texts and
    // colours.
    if (m_isSimpleStyle) {
        if (m_marketType == 2)
            c.volumeText.clear();
        c.countColorKey = c.volumeColorKey = QLatin1String(bid ? "kTheme_Deal_buyBg" : "kTheme_Deal_sellBg");
    }
    // The ratio and best prices come from the first level of both sides, so reloading either
    // side's first row refreshes them.
    if (row == 0) {
        updateRatioFromBook();
        if (m_isSimpleStyle) {
            auto best = [this](Side s) {
                const QString p = m_book.isEmpty(s) ? QString() : m_book.levels(s).first().price;
                return p.isEmpty() ? QStringLiteral("0.00") : p;
            };
            const QString buy = best(Side::Bid);
            // Compared with the old texts before these are replaced, so the price row is repainted
            // only when a price changed.
            const QString sell = best(Side::Ask);
            // Their row lies in the title bar, which a row repaint does not reach.
            if (buy != m_buyPriceText || sell != m_sellPriceText)
                update(QRectF(0, kTitleHeight, width(), kSimplePriceHeight).toAlignedRect());
            m_buyPriceText = buy;
            m_sellPriceText = sell;
        }
    }
    // Last, after all comparisons. A second reload with the same data therefore finds no
    // difference and clears the marks, which is why fullNotifyPushCallback reloads a side once per
    // push.
    if (record)
        record->drawn = cur;
}

void QZStockFiveLevView::updateRatioFromBook()
{
    // Only the first level of each side counts, and an empty side counts as 0, which the method
    // below handles without dividing by zero.
    const qint64 buy = m_book.isEmpty(Side::Bid) ? 0 : CommonTools::convertNumber(buyArray().first().aggregateQuantity);
    const qint64 sell = m_book.isEmpty(Side::Ask) ? 0 : CommonTools::convertNumber(sellArray().first().aggregateQuantity);
    updateProgressWithBuyCount(buy, sell);
}

void QZStockFiveLevView::updateProgressWithBuyCount(qint64 buyCount, qint64 sellCount)
{
    const double w = width();
    // The tuple holds copies, so `before` keeps the old values while the members change below.
    const auto shown = [this] {
        return std::tuple(m_buyPercentText, m_sellPercentText, m_buyPercentWidth, m_sellPercentWidth);
    };
    const auto before = shown();
    if (sellCount == 0) {
        m_buyPercentText = m_sellPercentText = QStringLiteral("0.00%");
    } else if (buyCount == 0) {
        m_buyPercentText = QStringLiteral("0.00%");
        m_sellPercentText = QStringLiteral("100%");
        // With sellers only, one pixel of the buy bar stays visible.
        m_buyPercentWidth = 1.0;
        m_sellPercentWidth = w;
    } else {
        // A width of 400 with 300 to buy and 100 to sell gives r = 0.75: texts of 75.00% and
        // 25.00%, bars 300 and 100 wide. Both counts are non-zero here.
        const double r = double(buyCount) / double(buyCount + sellCount);
        m_buyPercentText = QString::asprintf("%.2f%%", r * 100.0);
        m_sellPercentText = QString::asprintf("%.2f%%", (1.0 - r) * 100.0);
        m_buyPercentWidth = w * r;
        m_sellPercentWidth = w - m_buyPercentWidth;
    }
    // Most pushes leave the first levels alone, so the bar is repainted only on a visible change.
    if (shown() != before)
        update(ratioRect().toAlignedRect());
}

// ---- Level count ----------------------------------------------------------------

void QZStockFiveLevView::fiveLevAction()
{
    if (m_isFiveLev)
        return;
    m_isFiveLev = true;
    // Must be saved before updateBtnState, which sets m_isFiveLev again from the preference and
    // would otherwise undo the choice.
    QZPreferenceManager::setPreferenceValue(true, QLatin1String(kFiveLevPreference));
    updateBtnState();
    // The delegate gets 0 for five levels and, from tenLevAction, 1 for ten.
    if (m_delegate)
        m_delegate->fiveLevView(this, 0);
    reloadSide(Side::Bid);
    reloadSide(Side::Ask);
}

void QZStockFiveLevView::tenLevAction()
{
    if (!m_isFiveLev)
        return;
    m_isFiveLev = false;
    // Saved first for the same reason as in fiveLevAction. The preference is shared through its
    // key, so other views reading it follow at their next updateBtnState.
    QZPreferenceManager::setPreferenceValue(false, QLatin1String(kFiveLevPreference));
    updateBtnState();
    if (m_delegate)
        m_delegate->fiveLevView(this, 1);
    reloadSide(Side::Bid);
    reloadSide(Side::Ask);
}

bool QZStockFiveLevView::buttonsShown() const
{
    // isHidden reports the flag set by updateBtnState. isVisible would also be false whenever the
    // view itself is not on screen.
    return !m_btnLev5->isHidden();
}

void QZStockFiveLevView::updateBtnState()
{
    const QVariant pref = QZPreferenceManager::getPreferenceValueByKey(QLatin1String(kFiveLevPreference));
    // Without a saved preference five levels are shown.
    const bool prefFive = pref.isValid() ? pref.toBool() : true;
    const bool us = m_marketType == 2;
    const bool aShare = m_marketType == 1;
    // Market type 1 is held at five levels whatever the preference says; the preference itself is
    // left alone and applies again for the next stock of another type.
    m_isFiveLev = aShare ? true : prefFive;
    const bool shown = !us && !aShare;
    m_btnLev5->setHidden(!shown);
    m_btnLev10->setHidden(!shown);
    auto *five = static_cast<HoverButton *>(m_btnLev5);
    auto *ten = static_cast<HoverButton *>(m_btnLev10);
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    five->setImage(skin->imageForName(m_isFiveLev ? QStringLiteral("QZStock_lev5_sel") : QStringLiteral("QZStock_lev5")));
    ten->setImage(skin->imageForName(m_isFiveLev ? QStringLiteral("QZStock_lev10") : QStringLiteral("QZStock_lev10_sel")));
    five->setText(QStringLiteral("5"));
    ten->setText(QStringLiteral("10"));
    // The simple style is tested first, so its captions win over those for the market type and
    // level count.
    if (m_isSimpleStyle) {
        m_leftTips = QStringLiteral("买入");
        m_rightTips = QStringLiteral("卖出");
    } else if (us) {
        m_leftTips = QStringLiteral("买盘一档");
        m_rightTips = QStringLiteral("卖盘一档");
    } else if (m_isFiveLev) {
        m_leftTips = QStringLiteral("买盘五档");
        m_rightTips = QStringLiteral("卖盘五档");
    } else {
        m_leftTips = QStringLiteral("买盘十档");
        m_rightTips = QStringLiteral("卖盘十档");
    }
    update();
}

// ---- Clicks ---------------------------------------------------------------------

void QZStockFiveLevView::fiveLevClick(FiveLevCellView *cell, bool isBuyLev, bool isClickprice)
{
    // Clicks do nothing for these market types and this stock type.
    if (m_marketType == 1 || m_marketType == 3 || m_stockType == 8)
        return;
    const int row = cell->identifier().toInt();
    const Side side = isBuyLev ? Side::Bid : Side::Ask;
    // Blank rows can be clicked too; they lie past the end of the side and are ignored here.
    if (row < 0 || row >= m_book.count(side))
        return;
    const FiveLevModel &level = m_book.levels(side).at(row);
    // Only a click outside the price passes on a quantity, converted from the displayed text to a
    // whole number.
    const QString number = (!isClickprice && !level.aggregateQuantity.isEmpty())
                               ? QString::number(CommonTools::convertNumber(level.aggregateQuantity))
                               : QString(QLatin1String(""));
    const QVariantMap info{
        {QStringLiteral("stockItem"), QVariant::fromValue(m_stockItem)},
        {QStringLiteral("price"), level.price},
        {QStringLiteral("number"), number},
        {QStringLiteral("isBuyLev"), isBuyLev},
        {QStringLiteral("isClickPrice"), isClickprice},
    };
    // On a deal page the delegate takes the click; elsewhere the trade window opens, which needs a
    // known stock.
    if (m_isDealPage) {
        if (m_delegate)
            m_delegate->fiveLevelConvenientlyTrade(info);
    } else if (!m_stockItem.securityCode().isEmpty()) {
        QZMainWindowHook::showFastTradeWin(&m_stockItem, true, 1, true, info);
    }
}

// ---- Geometry, painting and input -------------------------------------------------

QRectF QZStockFiveLevView::tableRect(Side side) const
{
    // The tables start below both the title and the ratio bar. Their height follows the shown
    // rows, so painting and hit tests agree on it.
    const double top = titleHeight() + kRatioHeight;
    const double x = side == Side::Bid ? 0 : sideWidth();
    return QRectF(x, top, sideWidth(), numberOfRows() * FiveLevCellView::kRowHeight);
}

QRectF QZStockFiveLevView::rowRect(Side side, int row) const
{
    // Used for painting, repaint requests and hit tests alike. Callers of update() round it
    // outward with toAlignedRect, so a fractional edge is not left unpainted.
    const QRectF table = tableRect(side);
    return QRectF(table.left(), table.top() + row * FiveLevCellView::kRowHeight, table.width(),
                  FiveLevCellView::kRowHeight);
}

void QZStockFiveLevView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The buttons are 22 wide, so these offsets leave 4 pixels between them and 4 at the right
    // edge.
    m_btnLev10->move(width() - 26, 4);
    m_btnLev5->move(width() - 52, 4);
    if (size() == m_currentSize)
        return;
    m_currentSize = size();
    // Refreshes the buttons and captions for every market type but 2.
    if (m_marketType != 2)
        updateBtnState();
    // Even halves serve an empty book; otherwise the ratio is worked out again just below.
    m_buyPercentWidth = width() / 2.0;
    m_sellPercentWidth = width() - m_buyPercentWidth;
    // The bar keeps showing the percentages beside it, at the new width.
    if (!m_book.isEmpty(Side::Bid) || !m_book.isEmpty(Side::Ask))
        updateRatioFromBook();
    for (auto &side : m_cells)
        for (auto &c : side)
            c->setWidth(sideWidth());
}

void QZStockFiveLevView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setClipRegion(event->region());
    // Needed because the constructor declares the view opaque: Qt no longer clears the exposed
    // area, so old pixels would remain without this fill.
    painter.fillRect(rect(), fiveLevColor("kTheme_kmain_bg"));
    // A push repaints rows only: text outside the exposed area is laid out
    // for nothing even when clipped, so those parts are skipped.
    const QRect exposed = event->rect();
    if (exposed.intersects(QRectF(0, 0, width(), titleHeight()).toAlignedRect()))
        paintTitle(painter);
    if (exposed.intersects(ratioRect().toAlignedRect()))
        paintRatio(painter);
    // Set after the title, which uses the widget's own font. The ratio bar restores the font it
    // changes.
    QFont rowFont = font();
    rowFont.setPixelSize(12);
    painter.setFont(rowFont);
    // The tables: the bid one on the panel's background, the ask one on the sell colour.
    painter.fillRect(QRectF(sideWidth(), titleHeight() + kRatioHeight, sideWidth(), height()),
                     fiveLevColor("kTheme_level_sell_bg"));
    // Only the rows a repaint asked for: a push redraws one side.
    for (int s = 0; s < 2; ++s)
        for (int row = 0; row < numberOfRows(); ++row)
            if (event->region().intersects(rowRect(Side(s), row).toAlignedRect()))
                cell(Side(s), row).paint(painter, rowRect(Side(s), row));
    // The dividers come last so that the row backgrounds don't cover them. The half-pixel shift
    // centres this one on the border between the sides.
    painter.fillRect(QRectF(sideWidth() - 0.5, titleHeight() + kRatioHeight, 1, height()), fiveLevColor("kTheme_f_main"));
    painter.fillRect(QRectF(width() - 1, 0, 1, height()), fiveLevColor("kTheme_f_main"));
}

QRectF QZStockFiveLevView::ratioRect() const
{
    return QRectF(0, titleHeight(), width(), kRatioHeight);
}

void QZStockFiveLevView::paintTitle(QPainter &painter) const
{
    // Title bar and captions.
    painter.fillRect(QRectF(0, 0, width(), titleHeight()), fiveLevColor("kTheme_tit"));
    painter.setPen(fiveLevColor("kTheme_t_main"));
    // Captions are centred in kTitleHeight, not titleHeight(), so they stay in the top strip when
    // the simple style adds its price row.
    painter.drawText(QRectF(8, 0, sideWidth() - 8, kTitleHeight), Qt::AlignLeft | Qt::AlignVCenter, m_leftTips);
    painter.drawText(QRectF(sideWidth() + 8, 0, sideWidth() - 8, kTitleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     m_rightTips);
    if (m_isSimpleStyle) {
        // The best prices in a row of their own under the captions: a narrow
        // book (the quote card's 177 pt) cannot hold caption, price and the
        // level buttons side by side.
        const QRectF buyBox(4, kTitleHeight, sideWidth() - 8, kSimplePriceHeight - 3);
        const QRectF sellBox(sideWidth() + 4, kTitleHeight, sideWidth() - 8, kSimplePriceHeight - 3);
        painter.fillRect(buyBox, fiveLevColor("kTheme_level_buy_bg"));
        painter.fillRect(sellBox, fiveLevColor("kTheme_level_sell_bg"));
        painter.setPen(fiveLevColor("kTheme_Deal_buyBg"));
        painter.drawText(buyBox, Qt::AlignCenter, m_buyPriceText);
        painter.setPen(fiveLevColor("kTheme_Deal_sellBg"));
        painter.drawText(sellBox, Qt::AlignCenter, m_sellPriceText);
        painter.setPen(fiveLevColor("kTheme_t_main"));
    }
}

void QZStockFiveLevView::paintRatio(QPainter &painter) const
{
    // The smaller font and the pen colour set here must not leak into the row painting.
    painter.save();
    const QRectF buyBar(0, titleHeight(), m_buyPercentWidth, kRatioHeight);
    // Begins where the buy bar ends, so the two never overlap.
    const QRectF sellBar(m_buyPercentWidth, titleHeight(), m_sellPercentWidth, kRatioHeight);
    painter.fillRect(buyBar, fiveLevColor("kTheme_Deal_buyBg"));
    painter.fillRect(sellBar, fiveLevColor("kTheme_Deal_sellBg"));
    painter.setPen(fiveLevColor("kTheme_edit_bg"));
    QFont small = painter.font();
    small.setPixelSize(10);
    painter.setFont(small);
    // The texts are tied to the halves of the view, not to the bars, so they stay readable when a
    // bar is only a pixel wide.
    painter.drawText(QRectF(4, titleHeight(), width() / 2.0, kRatioHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     m_buyPercentText);
    painter.drawText(QRectF(width() / 2.0, titleHeight(), width() / 2.0 - 4, kRatioHeight),
                     Qt::AlignRight | Qt::AlignVCenter, m_sellPercentText);
    painter.restore();
}

FiveLevCellView *QZStockFiveLevView::cellAt(const QPointF &pos, QPointF *local, Side *side)
{
    // Tests the shown rows only. QRectF::contains counts edges as inside, so a point on a shared
    // edge goes to the upper row or the bid side. Without a hit, both outputs are left unset.
    for (int s = 0; s < 2; ++s) {
        for (int row = 0; row < numberOfRows(); ++row) {
            const QRectF r = rowRect(Side(s), row);
            if (r.contains(pos)) {
                *local = pos - r.topLeft();
                *side = Side(s);
                return &cell(Side(s), row);
            }
        }
    }
    return nullptr;
}

void QZStockFiveLevView::setHovered(FiveLevCellView *c, const QPointF &local)
{
    // The old cell is told first, so two cells are never hovered at once. Null means the pointer
    // is on no row.
    if (m_hovered && m_hovered != c)
        m_hovered->mouseExited();
    if (c) {
        if (m_hovered != c)
            c->mouseEntered(local);
        else
            c->mouseMoved(local);
    }
    m_hovered = c;
    update();
}

void QZStockFiveLevView::mouseMoveEvent(QMouseEvent *event)
{
    QPointF local;
    Side side;
    setHovered(cellAt(event->position(), &local, &side), local);
}

void QZStockFiveLevView::leaveEvent(QEvent *)
{
    // No move event follows once the pointer has left, so the hovered cell has to be released
    // here.
    setHovered(nullptr, {});
}

void QZStockFiveLevView::mousePressEvent(QMouseEvent *event)
{
    QPointF local;
    Side side;
    FiveLevCellView *c = cellAt(event->position(), &local, &side);
    const bool inTables = tableRect(Side::Bid).contains(event->position()) ||
                          tableRect(Side::Ask).contains(event->position());
    // Runs for a press in either table, before the cell handles it. The cell found above stays
    // valid if the callback switches the stock, because cells are reused and not rebuilt.
    if (inTables && m_stockFivBlock)
        m_stockFivBlock(this);
    if (c)
        c->mouseDown(local);
}
