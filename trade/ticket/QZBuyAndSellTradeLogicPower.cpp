// The order ticket's buying and selling power: the fund query, the debounced
// maximum-quantity query with its answers, and the quick quantities. Every
// maximum is kept as the raw integer of the answer, with what it was asked
// for; the readouts only show it abbreviated.

#include "trade/ticket/QZBuyAndSellTradeLogic.h"

#include "common/text/TradeDecimal.h"
#include "common/text/TradeQuantityText.h"
#include "platform/QZClock.h"
#include "platform/QZScheduler.h"
#include "protocol/Request.h"
#include "session/member/UserModel.h"
#include "trade/ticket/QZDealLockLogic.h"
#include "trade/ticket/QZTradeOrderTypes.h"
#include "trade/ticket/TradeViewDataRequest.h"

#include "PBEnvelope.pb.h"
#include "TradingMessages.pb.h"

#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcTicketPower, "qz.trade.ticket.power")

using PowerFields = QZBuyAndSellTradeFields;

// These are names of theme colours, not colour values; drawMaximum() passes them on by name.
const QString kPowerBuyColor = QStringLiteral("kTheme_Deal_buyBg");
const QString kPowerSellColor = QStringLiteral("kTheme_Deal_sellBg");
const QString kPowerInfoColor = QStringLiteral("kTheme_btnc_infTxt");

// An answer's quantity text as an integer; none when it is not one.
std::optional<qint64> powerAmount(const QString &amount)
{
    // " 1200 " gives 1200 and "-300" is raised to 0, while "12.5" and an empty text give none. The
    // callers treat none as an answer they cannot use, which differs from a true maximum of 0.
    bool ok = false;
    const qint64 value = amount.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return std::max<qint64>(value, 0);
}

QString powerDisplay(qint64 value)
{
    // The formatter takes a double, which holds whole numbers exactly up to 2^53. The text is for
    // reading only, and the quick quantities use the stored integer as their limit.
    return value == 0 ? QStringLiteral("0")
                      : TradeViewDataRequest::changeValueFormat(double(value));
}

} // namespace

const QString QZBuyAndSellTradeLogic::kFundChannel = QStringLiteral("fund");

// ---- Funds ----------------------------------------------------------------------------------

void QZBuyAndSellTradeLogic::refreshEnableBalance()
{
    // The exchange type is sent and also kept as the context of the request. If the member changes
    // the market before the answer comes, the two no longer agree and the answer is dropped. A
    // dropped answer, or one without fund data, leaves the last balance standing.
    const QString exchangeType = qz::QZTradeOrderTypes::exchangeType(m_markType);
    StockQueryHoldsListRequest message;
    message.set_exchangetype(exchangeType.toStdString());
    qz::Request::Options options;
    options.channel = kFundChannel;
    options.context = exchangeType;
    options.sockets = m_services.sockets;
    qz::Request::send<StockQueryHoldsFundInfoResponse>(
        this, qz::Request::Connection::Platform, StockQueryHoldsFundInfoRequestMsgType, &message,
        [this](const StockQueryHoldsFundInfoResponse &answer, const QVariant &context) {
            // The cash of the ticket's own market only.
            if (context.toString() != qz::QZTradeOrderTypes::exchangeType(m_markType) ||
                !answer.has_fundinfo())
                return;
            m_enableBalance = QString::fromStdString(answer.fundinfo().enablebalance());
        },
        std::move(options));
}

// ---- Maximum query ----------------------------------------------------------------------

void QZBuyAndSellTradeLogic::requestedBiggestSellOrBuy()
{
    // Each call moves the query to one full delay from now, so a run of quick edits ends in a
    // single query after the last one. Two calls half a delay apart, for example, fire once, one
    // and a half delays after the first.
    const qint64 fireDate = QZClock::shared()->currentMSecsSinceEpoch() + kMaximumDebounceMs;
    if (m_maximumTimer && m_maximumTimer->isValid()) {
        m_maximumTimer->setFireDate(fireDate);
        return;
    }
    m_maximumTimer = m_lifetime->after(kMaximumDebounceMs, [this] {
        // The handle is released before the query runs, so that a new request made from inside it
        // starts a fresh timer instead of moving one that has already fired.
        m_maximumTimer.reset();
        reqBiggestSellOrBuy();
    });
}

// Asks for the maximum of the side shown and notes what it was asked for. Without a security or a
// logged-in stock account, the readouts go back to zero and nothing is asked.
void QZBuyAndSellTradeLogic::reqBiggestSellOrBuy()
{
    const Layout layout = currentLayout();
    m_currentPrice = f().text(layout, PowerFields::kPriceField);
    if (!m_stockItem || !UserModel::currentUser()->hasLoginStockAccount()) {
        initBuyOrSellUI();
        return;
    }
    const QString code = m_stockItem->securityCode();
    if (m_currentPrice.isEmpty() && m_isBuy) {
        // A buy maximum needs a price.
        f().focus(layout, PowerFields::kPriceField);
        return;
    }
    // A US sell maximum is asked only with a price; a Hong Kong one without.
    if (!m_isBuy && m_markType != kMarketHK && m_currentPrice.isEmpty()) {
        initBuyOrSellUI();
        return;
    }
    // The answers bring only an amount, so this note is the only record of what they belong to. It
    // is stored before the request is made, so that even an immediate answer finds it. Each side
    // has its own note, and a newer query for the same side replaces it. A sale is noted without a
    // price.
    const MaximumAsk ask{code, m_isBuy, m_isBuy ? m_currentPrice : QString()};
    if (m_isBuy)
        m_buyAsked = ask;
    else
        m_sellAsked = ask;
    m_requests->requestBigBuyOrSell(code, ask.price, qz::QZTradeOrderTypes::entrustBs(m_isBuy),
                                    int(m_markType));
}

// Decides whether an answer still fits the ticket. Code and side must match, and for a purchase
// the price as well.
bool QZBuyAndSellTradeLogic::showsAsked(const std::optional<MaximumAsk> &asked) const
{
    if (!asked || !m_stockItem || asked->code != m_stockItem->securityCode() ||
        asked->isBuy != m_isBuy)
        return false;
    // A buy maximum is one price's; the sellable quantity is no price's.
    if (!asked->isBuy)
        return true;
    const QString shown = f().text(currentLayout(), PowerFields::kPriceField);
    const std::optional<qz::TradeDecimal> a = qz::TradeDecimal::parse(asked->price);
    const std::optional<qz::TradeDecimal> b = qz::TradeDecimal::parse(shown);
    // Prices are compared as numbers when both can be read, so "10.5" and "10.50" count as the
    // same. If either cannot be read, the texts must be identical.
    return a && b ? *a == *b : asked->price == shown;
}

// Forgets the maxima and everything still on its way to them. With the notes cleared, an answer
// that slips through despite the cancelling fails showsAsked() and is not stored. The readouts are
// not redrawn here; initBuyOrSellUI() does that.
void QZBuyAndSellTradeLogic::resetMaxima()
{
    m_buyAsked.reset();
    m_sellAsked.reset();
    m_cashBuyable.reset();
    m_marginBuyable.reset();
    m_sellable.reset();
    m_tradableTwo.reset();
    if (m_maximumTimer)
        m_maximumTimer->invalidate();
    m_maximumTimer.reset();
    // The request object may not exist yet when this runs.
    if (m_requests) {
        m_requests->cancel(TradeViewDataRequest::kBuyChannel);
        m_requests->cancel(TradeViewDataRequest::kSellChannel);
    }
}

void QZBuyAndSellTradeLogic::drawMaximum(Layout layout, Role role, const QString &text,
                                         const QString &colorName)
{
    f().setText(layout, role, text);
    f().setTextColorName(layout, role, colorName);
}

void QZBuyAndSellTradeLogic::drawBuyMaximum(Role button, qint64 value)
{
    // A maximum depends on a price, and the US market type has none, so its readouts show "--".
    // The stored figure is kept, and redrawBuyMaxima() can show it again when the type changes
    // back.
    const bool market = m_entrustType == QLatin1String(qz::QZTradeOrderTypes::kUsMarketEntrustType);
    const QString text = market ? QStringLiteral("--") : powerDisplay(value);
    drawMaximum(PowerFields::kLayoutOne, button, text, kPowerBuyColor);
    drawMaximum(PowerFields::kLayoutTwo, button, text, kPowerInfoColor);
}

void QZBuyAndSellTradeLogic::redrawBuyMaxima()
{
    // A type switch asks nothing again: without this a market order would
    // show the figures of the last limit price. Selling, layout two's
    // button shows the sellable quantity.
    if (!m_isBuy)
        return;
    // An empty value means that no usable answer has come, and its readout is then left as it is.
    if (m_marginBuyable)
        drawBuyMaximum(PowerFields::kMarginButton, *m_marginBuyable);
    if (m_cashBuyable)
        drawBuyMaximum(PowerFields::kTradableButton, *m_cashBuyable);
}

void QZBuyAndSellTradeLogic::marginCanBuy(const QString &amount)
{
    const std::optional<qint64> value = powerAmount(amount);
    if (!value || !showsAsked(m_buyAsked)) {
        // Not the security, side or price shown: asked again for what is.
        qCDebug(lcTicketPower) << "margin maximum dropped";
        requestedBiggestSellOrBuy();
        return;
    }
    m_marginBuyable = *value;
    drawBuyMaximum(PowerFields::kMarginButton, *value);
    // Cash and margin maxima arrive separately. Both are stored and drawn, but only the one that
    // matches the ticket's account mode becomes the limit for the quantity.
    if (m_isMargin && m_isBuy) {
        m_maxBuyNum = QString::number(*value);
        fillTradeNumberStyle(*value);
    }
}

void QZBuyAndSellTradeLogic::queryCanBuy(const QString &amount)
{
    const std::optional<qint64> value = powerAmount(amount);
    if (!value || !showsAsked(m_buyAsked)) {
        // A margin answer asked again already.
        if (!m_isMargin)
            requestedBiggestSellOrBuy();
        return;
    }
    m_cashBuyable = *value;
    // The second layout has one button for both sides, so this field holds the cash maximum while
    // buying and the sellable quantity while selling. The quick quantities there read it without
    // asking for the side.
    m_tradableTwo = *value;
    drawBuyMaximum(PowerFields::kTradableButton, *value);
    m_buyNum = *value;
    if (!m_isMargin && m_isBuy) {
        m_maxBuyNum = QString::number(*value);
        fillTradeNumberStyle(*value);
    }
    refreshStockData();
}

void QZBuyAndSellTradeLogic::queryCanSell(const QString &amount)
{
    const std::optional<qint64> value = powerAmount(amount);
    if (!value || !showsAsked(m_sellAsked)) {
        // The answer is not used, and the debounced query asks again for what the ticket shows
        // now.
        requestedBiggestSellOrBuy();
        return;
    }
    m_sellable = *value;
    m_tradableTwo = *value;
    const QString text = powerDisplay(*value);
    drawMaximum(PowerFields::kLayoutOne, PowerFields::kSellableButton, text, kPowerSellColor);
    // The second layout has no sellable button of its own, so the figure goes on its tradable
    // button. redrawBuyMaxima() keeps off that button while selling for this reason.
    drawMaximum(PowerFields::kLayoutTwo, PowerFields::kTradableButton, text, kPowerInfoColor);
    if (!m_isBuy) {
        m_maxSellNum = QString::number(*value);
        fillTradeNumberStyle(*value);
    }
}

// Only the readouts are set to zero. The stored maxima stay as they are until resetMaxima() clears
// them or a new answer replaces them.
void QZBuyAndSellTradeLogic::initBuyOrSellUI()
{
    for (Role role :
         {PowerFields::kTradableButton, PowerFields::kSellableButton, PowerFields::kMarginButton})
        drawMaximum(PowerFields::kLayoutOne, role, QStringLiteral("0"),
                    role == PowerFields::kSellableButton && !m_isBuy ? kPowerSellColor
                                                                     : kPowerBuyColor);
    for (Role role : {PowerFields::kTradableButton, PowerFields::kMarginButton})
        drawMaximum(PowerFields::kLayoutTwo, role, QStringLiteral("0"), kPowerInfoColor);
}

// ---- Quick quantities -------------------------------------------------------------------------

void QZBuyAndSellTradeLogic::biggestBuyOrSoldAction(Role readout)
{
    // The readout pressed decides which stored maximum is the limit. One that has not been
    // answered counts as 0, which leads to the branch that empties the field and puts the cursor
    // there for typing.
    const std::optional<qint64> raw = readout == PowerFields::kMarginButton ? m_marginBuyable
                                      : readout == PowerFields::kSellableButton ? m_sellable
                                                                                : m_cashBuyable;
    // Never more than the answer said, whatever its short form reads back as.
    const qint64 quantity = QZDealLockLogic::displayedQuantity(
        f().text(PowerFields::kLayoutOne, readout), raw.value_or(0));
    if (quantity > 0) {
        f().setText(PowerFields::kLayoutOne, PowerFields::kQuantityField,
                    qz::TradeQuantityText::grouped(quantity));
        m_quantitySetByMember = true;
    } else {
        f().setText(PowerFields::kLayoutOne, PowerFields::kQuantityField, QString());
        f().focus(PowerFields::kLayoutOne, PowerFields::kQuantityField);
    }
    refreshStockData();
}

void QZBuyAndSellTradeLogic::allSellOrBuyAction(Role readout)
{
    // Two sources are enough here, because m_tradableTwo already follows the side. A missing
    // maximum is written as a zero quantity instead of clearing the field.
    const std::optional<qint64> raw =
        readout == PowerFields::kMarginButton ? m_marginBuyable : m_tradableTwo;
    const qint64 quantity = QZDealLockLogic::displayedQuantity(
        f().text(PowerFields::kLayoutTwo, readout), raw.value_or(0));
    f().setText(PowerFields::kLayoutTwo, PowerFields::kQuantityField,
                qz::TradeQuantityText::grouped(quantity));
    // A zero result does not count as a quantity chosen by the member.
    m_quantitySetByMember = quantity > 0;
    refreshStockData();
}

void QZBuyAndSellTradeLogic::cashOrMarginAction(int tag)
{
    qint64 quantity = 0;
    // Without a known unit size no fraction can be worked out, so the quantity becomes 0. A tag
    // outside 0 to 5 gives exactly one unit.
    if (m_tempStep == 0) {
        quantity = 0;
    } else if (tag < 0 || tag > 5) {
        quantity = m_tempStep;
    } else {
        const std::optional<qint64> raw = tag < 3 ? m_tradableTwo : m_marginBuyable;
        const Role base = tag < 3 ? PowerFields::kTradableButton : PowerFields::kMarginButton;
        // The base as shown, capped at the raw figure it abbreviates.
        const qint64 maximum = QZDealLockLogic::displayedQuantity(
            f().text(PowerFields::kLayoutTwo, base), raw.value_or(0));
        // Tags 0 to 2 take the tradable quantity and 3 to 5 the margin one, and within each group
        // the divisor runs 2, 3, 4. Tag 4, for example, picks the margin maximum and passes 2 + 4
        // % 3 = 3. The unit size goes along as the last argument.
        quantity = QZDealLockLogic::quickFraction(maximum, 2 + tag % 3, m_tempStep);
    }
    f().setText(PowerFields::kLayoutTwo, PowerFields::kQuantityField,
                qz::TradeQuantityText::grouped(quantity));
    m_quantitySetByMember = quantity > 0;
    refreshStockData();
}
