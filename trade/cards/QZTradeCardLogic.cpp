/*
 * Holds one card's panels as an ordered list of slots and answers, as plain values, what the
 * widget side should then do: positions, frames, action bits, follow steps. Position carries
 * meaning, since the selected panel is the last one, so select and remove shift positions while
 * keys stay put. The traits picked at construction steer the differences between cards in refresh,
 * follow and intent handling. A stock change needs setSourceKey before followPass, which uses the
 * key up. positionIntent can match a code only after setStockData, and reloadActions reads the
 * counter that stepRefRate advances.
 */
#include "trade/cards/QZTradeCardLogic.h"

#include "common/CommonTools.h"
#include "session/records/UserTradeModel.h"

#include <QStringList>

using CardLogicKinds = QZTradePanelKinds;

// m_traits is built from m_card, which works because the class declares m_card before m_traits;
// members initialise in declaration order.
QZTradeCardLogic::QZTradeCardLogic(qint64 identifTag)
    : m_identifTag(identifTag), m_card(CardLogicKinds::cardForPosition(identifTag)),
      m_traits(CardLogicKinds::traits(m_card))
{
}

void QZTradeCardLogic::setIdentifTag(qint64 identifTag)
{
    // The kind of a card never changes: only custom cards are renumbered.
    m_identifTag = identifTag;
}

int QZTradeCardLogic::append(const QString &className, qint64 marketType)
{
    // Keys count up from 1 and are not reused after a removal, which leaves 0 free to mean "no
    // source" in m_sourceKey.
    m_slots.append(Slot{className, marketType, m_nextKey++});
    return count() - 1;
}

int QZTradeCardLogic::indexOfKey(int key) const
{
    // The position has to be looked up afresh whenever it is needed, as select and remove shift
    // it. A removed panel's key, or 0, gives -1.
    for (int i = 0; i < m_slots.size(); ++i) {
        if (m_slots.at(i).key == key)
            return i;
    }
    return -1;
}

void QZTradeCardLogic::select(int index)
{
    if (index < 0 || index >= count())
        return;
    // With panels A, B, C, select(0) leaves B, C, A: each panel behind the moved one drops one
    // position, so identifiers handed out earlier no longer match.
    m_slots.append(m_slots.takeAt(index));
    m_hasSelect = true;
}

void QZTradeCardLogic::remove(int index)
{
    if (index < 0 || index >= count())
        return;
    // m_hasSelect stays as it was. While it is set, selectedIndex reports whichever panel is last
    // after the removal, or -1 once none is left.
    m_slots.removeAt(index);
}

QList<QZTradeCardLogic::Placement> QZTradeCardLogic::buildPlan(const QVariantMap &entry,
                                                               bool anyMargin)
{
    QList<Placement> plan;
    const QVariantList control = entry.value(QStringLiteral("control")).toList();
    for (const QVariant &v : control) {
        const QVariantList panel = v.toList();
        // value(1) yields an empty variant on a list that is too short, where at(1) would be out
        // of range; the size test only follows below.
        const QVariantList f = panel.value(1).toList();
        // A class, a frame of four numbers, a stock, a market and a style.
        if (panel.size() < 5 || f.size() < 4)
            continue;
        Placement p;
        p.className = panel.at(0).toString();
        // Fractions written after a drag are dropped.
        p.frame = QRect(int(f.at(0).toDouble()), int(f.at(1).toDouble()), int(f.at(2).toDouble()),
                        int(f.at(3).toDouble()));
        const QVariantMap stock = panel.at(2).toMap();
        p.stock = QZStockItem::itemWithCode(stock.value(QStringLiteral("code")).toString(),
                                            stock.value(QStringLiteral("name")).toString(),
                                            stock.value(QStringLiteral("dataType")).toString());
        p.marketType = panel.at(3).toLongLong();
        p.panelStyle = panel.at(4).toLongLong();
        // The stored layouts give every panel the Hong Kong default stock:
        // a US chart or quote card opens on a US stock instead.
        if (p.marketType == 2 && marketOf(p.stock) != 2 &&
            (p.className == CardLogicKinds::kChart || p.className == CardLogicKinds::kQuote))
            p.stock = defaultUsStock();
        if (p.className == CardLogicKinds::kTicket) {
            // A saved frame at x 100 with style 1 and size 440 by 310 matches the widened form.
            // Its right edge is 540, so x becomes 540 less the style's own width, or 5 if that is
            // not above zero. Any other saved size keeps its top left corner and just takes the
            // style's size.
            const QSizeF size = CardLogicKinds::ticketSize(p.panelStyle);
            // Saved while the condition-order form widened it to the left: it
            // comes back where it stood without the form, its right edge kept.
            if (QSizeF(p.frame.size()) == ticketLayoutSize(p.panelStyle, true))
                p.frame = rightAnchored(p.frame, size).toRect();
            else
                p.frame.setSize(size.toSize());
        } else if (p.className == CardLogicKinds::kFunds)
            p.frame.setHeight(int(anyMargin ? CardLogicKinds::kMarginFundHeight : CardLogicKinds::kFundHeight));
        // The sixth element is optional: without it the columns stay empty and the panel is still
        // placed.
        if ((p.className == CardLogicKinds::kPositions || p.className == CardLogicKinds::kOrders) && panel.size() > 5)
            p.columns = panel.at(5).toList();
        plan.append(p);
    }
    return plan;
}

int QZTradeCardLogic::storedSelection(const QVariantMap &entry, int count)
{
    // The range is tested in 64 bits before narrowing, so a huge stored number cannot wrap into a
    // valid position. A missing key counts as -1, no selection.
    const qint64 s = entry.value(QStringLiteral("selectIndex"), -1).toLongLong();
    return s >= 0 && s < count ? int(s) : -1;
}

void QZTradeCardLogic::stepRefRate(qint64 n)
{
    // With n = 9 the counter runs 0, 3, 6, 9, 0 when fullStepAtInterval is set, and 0, 3, 6, 9,
    // 12, 0 when it is not, because 9 > 9 fails and one more step is taken.
    const bool wrap = m_traits.fullStepAtInterval ? m_refRate >= n : m_refRate > n;
    m_refRate = wrap ? 0 : m_refRate + 3;
}

unsigned QZTradeCardLogic::reloadActions(const QString &c, qint64 marketType, qint64 n,
                                         bool unlocked) const
{
    // Only market 0 is throttled, and only strictly between 0 and n. With n = 9, passes at 3 and 6
    // are throttled while those at 0, 9 and 12 query in full. An n of 3 or less throttles no
    // multiple of 3.
    const bool throttled = marketType == 0 && 0 < m_refRate && m_refRate < n;
    if (c == CardLogicKinds::kWatchlist)
        return kRefreshAllStock;
    if (c == CardLogicKinds::kChart)
        return kRefreshChartsData;
    if (c == CardLogicKinds::kQuote)
        return kRefreshQuoteData;
    if (c == CardLogicKinds::kTicket)
        return m_traits.ticketRefreshesBalance ? kRefreshEnableBalance : 0u;
    if (c == CardLogicKinds::kFunds)
        return throttled ? 0u : kRefreshFunds;
    if (c == CardLogicKinds::kPositions) {
        // The lock is tested before the throttle, so a locked card that needs unlocking does not
        // even re-price its rows.
        if (m_traits.positionsNeedUnlock && !unlocked)
            return 0;
        // A full query re-prices on its answer; re-pricing the rows it
        // replaces as well would move the fund summary by prices its own
        // answer of the same pass already holds.
        return throttled ? unsigned(kRepricePositions) : unsigned(kRefreshPositions);
    }
    if (c == CardLogicKinds::kOrders) {
        if (marketType != 0)
            return kRefreshOrderList;
        // Condition orders are asked for on throttled passes too; the throttle holds back just the
        // order list. Other markets return above with the order list alone.
        return (throttled ? 0u : kRefreshOrderList) | kRefreshConditionOrders;
    }
    return 0;
}

QStringList QZTradeCardLogic::shownObservations()
{
    return {QStringLiteral("tradeRemoveSubViewNotification"),
            QStringLiteral("KQZNotificaitonLev2Switch"), QStringLiteral("PositionListKey"),
            QStringLiteral("ClinchaDealNotification")};
}

QList<QZTradeCardLogic::FollowStep> QZTradeCardLogic::followPass()
{
    // For chart A, ticket, chart B, quote card with chart B as source, the steps are A, B and the
    // quote card. If B stood before A, only B and the quote card would follow, since B would be
    // both first and source.
    bool firstChart = true, firstQuote = true, firstTicket = true;
    // A source of 0, or one removed meanwhile, gives -1, which equals no position: only the first
    // panels follow then.
    const int source = indexOfKey(m_sourceKey);
    const bool fromWatchlist = source >= 0 && m_slots.at(source).className == CardLogicKinds::kWatchlist;
    QList<FollowStep> steps;
    for (int i = 0; i < m_slots.size(); ++i) {
        const QString &c = m_slots.at(i).className;
        const bool isSource = i == source;
        if (c == CardLogicKinds::kChart) {
            if (firstChart || isSource) {
                firstChart = false;
                steps.append({i, FollowStep::ShowStock});
            }
        } else if (c == CardLogicKinds::kQuote) {
            if (firstQuote || isSource) {
                firstQuote = false;
                steps.append({i, FollowStep::ShowStock});
            }
        } else if (c == CardLogicKinds::kTicket) {
            const bool jump = m_traits.ticketTakesJump && m_isJumpDeal;
            if (firstTicket && (fromWatchlist || jump)) {
                firstTicket = false;
                // Cleared only when a ticket takes the stock, so a jump stays pending on a card
                // without a ticket. A step caused by the watchlist clears it as well.
                m_isJumpDeal = false;
                steps.append({i, FollowStep::TicketBuy});
            }
        }
    }
    // Each pass needs its source set anew; a key left here would make an old source follow the
    // next, unrelated change.
    m_sourceKey = 0;
    return steps;
}

QZStockItem QZTradeCardLogic::defaultUsStock()
{
    return QZStockItem::itemWithCode(QStringLiteral("AAPL"), QStringLiteral("苹果"),
                                     QStringLiteral("20000"));
}

qint64 QZTradeCardLogic::marketOf(const QZStockItem &stock)
{
    qint64 market = 3;
    CommonTools::judgeMarket(&market, nullptr, stock.dataType());
    return market;
}

QList<int> QZTradeCardLogic::ticketsOf(qint64 market) const
{
    QList<int> out;
    for (int i = 0; i < m_slots.size(); ++i) {
        // The positions hold only until the next select or remove, so a caller changing the order
        // must not go on using the list.
        if (m_slots.at(i).className == CardLogicKinds::kTicket && m_slots.at(i).marketType == market)
            out.append(i);
    }
    return out;
}

int QZTradeCardLogic::firstOf(const QString &className, qint64 market) const
{
    for (int i = 0; i < m_slots.size(); ++i) {
        if (m_slots.at(i).className == className && m_slots.at(i).marketType == market)
            return i;
    }
    return -1;
}

QZTradeCardLogic::PositionIntent QZTradeCardLogic::positionIntent(const QVariantMap &info) const
{
    PositionIntent intent;
    // The default of -1 matters: a missing "TradeType" read as 0 would pass for market 0 and set
    // createsTicket.
    intent.market = info.value(QStringLiteral("TradeType"), -1).toLongLong();
    intent.dire = info.value(QStringLiteral("dire")).toLongLong();
    intent.createsTicket = intent.market == 0 || intent.market == 2;
    const QVariant model = info.value(QStringLiteral("model"));
    QString code, name;
    // The model arrives either as a UserTradeModel, as watchlistDealInfo packs it, or as a plain
    // map with "stockCode" and "stockName".
    if (model.metaType() == QMetaType::fromType<UserTradeModel>()) {
        const UserTradeModel m = model.value<UserTradeModel>();
        code = m.stockCode();
        name = m.stockName;
    } else {
        const QVariantMap m = model.toMap();
        code = m.value(QStringLiteral("stockCode")).toString();
        name = m.value(QStringLiteral("stockName")).toString();
    }
    // The first row with the code wins, and its name and data type replace whatever the info
    // carried. Without a match follows stays false, so the chart and quote card keep their stock.
    for (const QZSearchStockData &row : m_stockData) {
        if (row.code() == code) {
            intent.stock = QZStockItem::itemWithCode(row.code(), row.cnName(), row.dataType());
            intent.follows = m_traits.positionFollows && !row.dataType().isEmpty();
            return intent;
        }
    }
    // Not in the table (or the table still loading): the Hong Kong card
    // hands the bare code, which a ticket cannot place and so empties.
    if (m_traits.positionKeepsUnknownCode)
        intent.stock = QZStockItem::itemWithCode(code, name, QString());
    return intent;
}

QVariantMap QZTradeCardLogic::watchlistDealInfo(const QZStockItem &stock, qint64 cardMarket) const
{
    const qint64 market = m_traits.watchlistDealCardMarket ? cardMarket : marketOf(stock);
    return {{QStringLiteral("model"),
             QVariant::fromValue(UserTradeModel::itemWithCode(stock.securityCode(), stock.name()))},
            {QStringLiteral("TradeType"), market},
            {QStringLiteral("dire"), 0}};
}

QSizeF QZTradeCardLogic::ticketLayoutSize(qint64 layout, std::optional<bool> conditionForm)
{
    // No value and false both reach the second return. Layout 0 grows from 180 to 400 wide when
    // the form shows, layout 1 from 400 to 440, each at an unchanged height.
    if (conditionForm && *conditionForm)
        return layout == 1 ? QSizeF(440, 310) : QSizeF(400, 275);
    return layout == 0 ? QSizeF(180, 275) : QSizeF(400, 310);
}

QRectF QZTradeCardLogic::rightAnchored(const QRectF &f, const QSizeF &size, bool takeHeight)
{
    const double h = takeHeight ? size.height() : f.height();
    // A frame at x 300, 180 wide, resized to 400 moves to x 80 and keeps its right edge at 480.
    // From x 100 the sum is -120, so x becomes 5 and the right edge shifts to 405.
    const double x = f.x() + f.width() - size.width();
    return x > 0 ? QRectF(x, f.y(), size.width(), h) : QRectF(5, f.y(), size.width(), h);
}

QZTradeCardLogic::QuoteFrame QZTradeCardLogic::quoteResize(const QRectF &f, qint64 style,
                                                           const QSizeF &size) const
{
    if (style == 0 || style == 4) {
        // Resizable styles keep the member's height; the Hong Kong card
        // takes the card's own, but only where the frame fits.
        const bool fits = f.x() + f.width() - size.width() > 0;
        return {rightAnchored(f, size, fits && m_traits.quoteTakesHeight), true};
    }
    // Other styles take the whole new size, height included, on each card and do not allow zoom.
    return {rightAnchored(f, size), false};
}
