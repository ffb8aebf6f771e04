/*
 * Runs the pane that changes an order already placed, either an ordinary order or a condition
 * order. Loading an order resets the state, fills m_display and then asks for basic data and
 * maxima; the answers and the member's edits update m_display and announce it through
 * emitChanged(). Amount, change and maximum are derived from the displayed texts, so those texts
 * must be set before the figures are refreshed. Sending is limited to one modification at a time
 * by m_modifying, and the window closes before the answer arrives, so the outcome is reported by
 * notification or alert.
 */
#include "trade/ticket/QZTradeModLogic.h"

#include "charts/data/KLineCommon.h"
#include "common/CommonTools.h"
#include "common/text/QZTradeInputRules.h"
#include "common/text/QZTradePriceStep.h"
#include "common/text/TradeDecimal.h"
#include "common/text/TradeQuantityText.h"
#include "platform/QZNotificationCenter.h"
#include "platform/QZScheduler.h"
#include "protocol/Request.h"
#include "protocol/wire/QZMessageMapper.h"
#include "session/codetable/QZStockList.h"
#include "session/config/QZClientConfig.h"
#include "session/member/UserModel.h"
#include "session/records/QZStockInfoEntity.h"
#include "trade/QZTradeNotSent.h"
#include "trade/condorders/QZConditionOrderVC.h"
#include "trade/ticket/QZTradeAlert.h"
#include "trade/ticket/QZTradeFigureText.h"
#include "trade/ticket/QZTradeOrderTypes.h"
#include "trade/ticket/TradeModVCDelegate.h"
#include "trade/ticket/TradeViewDataRequest.h"

#include "BasicReferenceDataMessages.pb.h"
#include "ConnectionAndPushMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QLoggingCategory>

#include <algorithm>
#include <limits>

Q_LOGGING_CATEGORY(lcTradeMod, "qz.trade.modify")

const QString QZTradeModLogic::kModifyUnansweredText =
    QStringLiteral("改单结果未知，请在今日订单中查看。");
const QString QZTradeModLogic::kCondOrderUnansweredText =
    QStringLiteral("条件单修改结果未知，请在条件单列表中查看。");

const QString QZTradeModLogic::kCondOrderNotTakenText = QStringLiteral("条件单修改未成功。");

namespace {

using qz::QZTradeFigureText;
using qz::QZTradeInputRules;
using qz::QZTradeOrderTypes;
using qz::QZTradePriceStep;
using qz::TradeDecimal;
using qz::TradeQuantityText;

// These labels are also state: m_display.typeText is compared with the market, bid and condition
// labels to choose a branch, so writing another text there changes behaviour as well as
// appearance.
const QString kMarketOrderLabel = QStringLiteral("市价单");
const QString kBidOrderLabel = QStringLiteral("竞价单");
const QString kCondOrderLabel = QStringLiteral("条件单");
const QString kNoValue = QStringLiteral("--");
const QString kModifyChannel = QStringLiteral("modify");
const QString kBasicDataChannel = QStringLiteral("basicData");
// Compared for equality with the failure message in modifyEntrustFailed(); the request to log in
// again is added on an exact match.
const QString kLoginTimeoutMessage = QStringLiteral("恒生接口登录超时");

// The code as the pane shows it: cut at the first market suffix.
QString rangeOfCode(QString code)
{
    // The match is case-sensitive: "00700.HK" becomes "00700", while a lower-case ".sh" stays in
    // place.
    for (const char *suffix : {".HK", ".hk", ".SH", ".SZ"}) {
        const qsizetype at = code.indexOf(QLatin1String(suffix));
        if (at >= 0)
            code.truncate(at);
    }
    return code;
}

QString wireText(const std::string &value)
{
    return QString::fromStdString(value);
}

qint64 quantityOf(const QString &grouped)
{
    // Text without a leading count becomes 0, so a caller that must tell "missing" from "zero" has
    // to test the text first.
    return TradeQuantityText::leadingCount(grouped).value_or(0);
}

} // namespace

// The body must use m_services, because the services parameter has been moved from. m_presets is
// built from m_services.store, which requires m_services to be initialised before it.
QZTradeModLogic::QZTradeModLogic(qint64 marketType, bool hasCondOrder, Services services,
                                 QObject *parent)
    : QObject(parent), m_services(std::move(services)), m_marketType(marketType),
      m_hasCondOrder(hasCondOrder), m_dataRequset(std::make_unique<TradeViewDataRequest>()),
      m_lifetime(std::make_unique<qz::ScreenLifetime>(this)), m_presets(m_services.store)
{
    m_dataRequset->setQzLoginDelegate(this);
    if (m_services.sockets)
        m_dataRequset->setSockets(m_services.sockets);
    // The condition form exists just for a pane created with hasCondOrder; elsewhere m_condOrderVC
    // is tested for null before use.
    if (m_hasCondOrder)
        m_condOrderVC = QZConditionOrderVC::initWithMarketType(m_marketType, this, m_services.sockets);
    // A supplied isMargin function takes precedence. Otherwise the account's own status decides,
    // where the text "1" means margin and any market other than Hong Kong uses the US status.
    if (m_services.isMargin) {
        m_isMarign = m_services.isMargin(m_marketType);
    } else {
        const UserModel *user = UserModel::currentUser();
        const QString &status = m_marketType == kMarketHK ? user->hkMarginStatus()
                                                          : user->usMarginStatus();
        m_isMarign = status == QLatin1String("1");
    }
    // Has to follow the margin lookup, because the visibility of the margin row is copied from
    // m_isMarign.
    setBuyOrSellDiretion();
}

QZTradeModLogic::~QZTradeModLogic()
{
    // The pending callback captures this, so it must not fire once destruction has begun.
    if (m_maximumTimer)
        m_maximumTimer->invalidate();
    // Its answers must not reach a half-destroyed delegate.
    m_dataRequset->setQzLoginDelegate(nullptr);
}

// ---- Filling ----------------------------------------------------------------

void QZTradeModLogic::resetForFill()
{
    // Nothing of the order before survives: its answers still on their way
    // are dropped and what it had learnt is forgotten.
    ++m_fillGeneration;
    // Basic data has a channel of its own that is not cancelled here; its late answers are
    // recognised by the generation number raised above.
    for (const QString &channel :
         {TradeViewDataRequest::kQuoteChannel, TradeViewDataRequest::kBuyChannel,
          TradeViewDataRequest::kSellChannel, TradeViewDataRequest::kModifyBuyChannel})
        m_dataRequset->cancel(channel);
    // A delayed query left over from the previous order would otherwise run against the new one.
    if (m_maximumTimer) {
        m_maximumTimer->invalidate();
        m_maximumTimer.reset();
    }
    m_lifetime->appear();
    // Zero stands for "lot size unknown": oddLotTip() lets any quantity through until the basic
    // data sets it.
    m_tempStep = 0;
    m_yClose.clear();
    // An empty maximum means "not known yet", which differs from a known maximum of 0.
    m_cashMaximum.reset();
    m_marginMaximum.reset();
    m_sellMaximum.reset();
    m_oldPrice = 0;
    // Starting from a default Display means a flag set for one kind of order, such as a hidden
    // change or a cover, can't carry over to the next.
    const Display fresh;
    m_display = fresh;
}

// Loads an ordinary order. The steps depend on each other: the entrust type decides whether this
// is a US market order, the side decides which maximum is asked for, and the price and quantity
// must be in m_display before the requests and the amount read them.
void QZTradeModLogic::setModOrderModel(const OrderVo &order)
{
    resetForFill();
    m_isCondOrder = false;
    m_display.sourceEnabled = true;
    m_modOrderModel = order;
    // Needed before the first isUsMarketOrder() call below, which reads it.
    m_entrustType = wireText(order.entrusttypenum());
    const QString typeText = wireText(order.entrusttype());
    m_display.typeText = typeText;

    if (m_marketType == kMarketHK) {
        m_isBidTrade = false;
        m_display.priceVisible = true;
        m_display.priceEnabled = true;
        m_display.hintVisible = false;
        // This type has no price to edit, so the field is hidden and holds "0". m_isBidTrade then
        // keeps the order's own price from overwriting that zero further down.
        if (typeText == QStringLiteral("竞价盘")) {
            m_display.typeText = kBidOrderLabel;
            m_display.priceEnabled = false;
            m_display.priceVisible = false;
            m_display.priceText = QStringLiteral("0");
            m_display.hintVisible = true;
            m_isBidTrade = true;
        } else if (typeText == QStringLiteral("竞价限价盘")) {
            m_display.typeText = QStringLiteral("竞价限价单");
        } else if (const qz::TradeOrderType *type =
                       QZTradeOrderTypes::orderTypeForEntrustType(m_marketType, m_entrustType);
                   type && type->price == qz::TradeOrderType::Price::InUse) {
            // The ticket's own name of the type the order was placed as, not
            // the exchange's ("增强限价盘" is the ticket's "增强限价单").
            m_display.typeText = type->typeText;
        }
    } else {
        m_display.hintVisible = false;
        // Change and maxima depend on a price this order doesn't have, so they begin as "--".
        if (isUsMarketOrder()) {
            m_display.typeText = kMarketOrderLabel;
            m_display.priceVisible = false;
            m_display.priceStepsEnabled = false;
            m_display.zdText = kNoValue;
            m_display.maxText = kNoValue;
            m_display.marginText = kNoValue;
        } else {
            m_display.typeText = QStringLiteral("限价单");
            m_display.priceVisible = true;
            m_display.priceStepsEnabled = true;
        }
    }

    m_display.codeText = rangeOfCode(wireText(order.stockcode()));
    m_display.nameText = wireText(order.stockname());
    m_display.numText = TradeQuantityText::groupedDigits(
        TradeQuantityText::digitsOnly(wireText(order.entrustamount())));
    // isBuy() and the titles follow from the side, so it is set before setBuyOrSellDiretion() and
    // before the maximum is requested.
    m_buyOrSellDire = wireText(order.entrustbs());
    setBuyOrSellDiretion();

    // A US market order skips this block and so gets no basic data: its lot size stays 0 and its
    // change stays "--".
    if (!isUsMarketOrder()) {
        if (!m_isBidTrade)
            m_display.priceText = wireText(order.entrustprice());
        if (!order.entrustprice().empty())
            Q_EMIT priceFocusRequested();
        reqBaseStockInfo(wireText(order.stockcode()));
    }
    // A US market buy keeps its "--" maximum, while a US market sell still asks how much can be
    // sold.
    if (!(isUsMarketOrder() && isBuy()))
        requestBigBuyOrSell();
    // Comes after type, quantity and price are final, because the amount is computed from all
    // three.
    refreshOrderAmountReloadData();
    emitChanged();
}

// Loads a condition order. Unlike an ordinary order, it may switch the pane's market, and its
// price may be a rule instead of a number.
void QZTradeModLogic::setOrder(const CondOrder &order)
{
    resetForFill();
    m_order = order;
    // "K" and "P" select Hong Kong and US; with any other value the market set earlier stays. This
    // comes first because the form, the side and the requests below all use the market.
    const QString exchange = wireText(order.exchangetype());
    if (exchange == QLatin1String("K"))
        m_marketType = kMarketHK;
    else if (exchange == QLatin1String("P"))
        m_marketType = kMarketUS;
    // The form is given its market before the order it is to show.
    if (m_condOrderVC) {
        m_condOrderVC->setMarkType(m_marketType);
        m_condOrderVC->setCondOrder(order);
    }

    // Clears the type and bid flag that an ordinary order loaded earlier may have left, since
    // isUsMarketOrder() and the price logic read them.
    m_entrustType.clear();
    m_isBidTrade = false;
    m_display.sourceEnabled = false;
    m_display.zdVisible = false;
    m_isCondOrder = true;
    m_display.typeText = kCondOrderLabel;
    m_display.codeText = rangeOfCode(wireText(order.securitycode()));
    m_display.nameText = wireText(order.stockname());
    // The numeric side is stored as text, the form in which an ordinary order supplies it, so
    // isBuy() serves both kinds.
    m_buyOrSellDire = QString::number(order.buyorsell());
    setBuyOrSellDiretion();

    // Starts covered and locked; price type 1, a given price, is the one case that opens the
    // field.
    m_display.coverVisible = true;
    m_display.priceEnabled = false;
    switch (order.condpricetype()) {
    case 1:
        m_display.coverVisible = false;
        m_display.priceEnabled = true;
        m_display.priceText = wireText(order.condprice());
        break;
    // For types 2 to 4 the price text is a label, not a number. Code that sends or queries a price
    // must therefore check condpricetype() first, as requestBigBuyOrSell() and
    // sendCondOrderModification() do.
    case 2: m_display.priceText = QStringLiteral("最新价"); break;
    case 3: m_display.priceText = QStringLiteral("买一价"); break;
    case 4: m_display.priceText = QStringLiteral("卖一价"); break;
    default: m_display.priceText = QString(); break;
    }
    m_display.numText = TradeQuantityText::grouped(order.volume());
    reqBaseStockInfo(wireText(order.securitycode()));
    requestBigBuyOrSell();
    refreshOrderAmountReloadData();
    emitChanged();
}

// Applies the side to titles, tones and the margin row, which is shown just for buys on a margin
// account. modTitle is more than a caption: modBtnAction() compares it with "卖出" to choose the
// wording of the odd-lot tip.
void QZTradeModLogic::setBuyOrSellDiretion()
{
    if (isBuy()) {
        m_display.marginVisible = m_isMarign;
        m_display.maxTone = Tone::Buy;
        m_display.marginTone = Tone::Buy;
        m_display.maxTitle = QStringLiteral("可买");
        m_display.modTitle = QStringLiteral("买入");
    } else {
        m_display.marginVisible = false;
        m_display.maxTone = Tone::Sell;
        m_display.maxTitle = QStringLiteral("可卖");
        m_display.modTitle = QStringLiteral("卖出");
    }
}

bool QZTradeModLogic::isUsMarketOrder() const
{
    // Any market that is not Hong Kong is treated as US here.
    return m_marketType != kMarketHK
           && m_entrustType == QLatin1String(QZTradeOrderTypes::kUsMarketEntrustType);
}

bool QZTradeModLogic::marketTypeLabel() const
{
    // Reads the label instead of the entrust type, so a condition order, labelled "条件单", is not
    // taken for a market order.
    return m_display.typeText == kMarketOrderLabel;
}

// ---- Basic data (31) ----------------------------------------------------------

void QZTradeModLogic::reqBaseStockInfo(const QString &code)
{
    // The stock list is fetched once and kept for later orders; an empty list is tried again on
    // the next call.
    if (m_data.isEmpty())
        m_data = m_services.codeTable ? m_services.codeTable() : QZStockList::getStcokData();
    // The comparison needs the full code with its market suffix, not the shortened one on display.
    // If no row matches, nothing is sent, and the lot size and previous close stay unknown.
    for (const QZSearchStockData &row : std::as_const(m_data)) {
        if (row.code() != code)
            continue;
        HqBasicDataQueryBasicRequest request;
        request.set_securitycode(row.code().toStdString());
        request.set_datatype(row.dataType().toStdString());
        qz::Request::Options options;
        options.channel = kBasicDataChannel;
        // The generation travels with the request and comes back with the answer, which is how an
        // answer for an earlier order is told apart.
        options.context = QVariant::fromValue(m_fillGeneration);
        options.sockets = m_services.sockets;
        qz::Request::send<HqQueryBasicResponse>(
            m_lifetime->owner(), qz::Request::Connection::Quote, HqBasicDataQueryBasicRequestMsgType,
            &request,
            [this](const HqQueryBasicResponse &answer, const QVariant &context) {
                // Only for the order still shown.
                if (context.value<quint64>() == m_fillGeneration)
                    baseStockInfoCallback(answer);
            },
            std::move(options));
        // The first matching row is enough; a duplicate further down must not send a second
        // request.
        return;
    }
}

void QZTradeModLogic::baseStockInfoCallback(const HqQueryBasicResponse &answer)
{
    QZStockInfoEntity entity;
    // Parsing fills the entity and the adjustment then works on it, so the fields are read after
    // both.
    KLineCommon::parseStockInfo(QZMessageMapper::dictionaryFromMessage(answer.data()), &entity);
    KLineCommon::adjustStockInfoEntity(&entity);
    m_yClose = entity.yClose();
    // units() is scaled by kScale, so dividing gives whole shares: a lot of 100 is held as 100 x
    // kScale and comes out as 100. A fraction is cut off, and a text reading as 0 leaves the lot
    // size unknown.
    m_tempStep = static_cast<qint64>(TradeDecimal::leadingValue(entity.perCount).units()
                                     / TradeDecimal::kScale);
    if (!m_isCondOrder) {
        // The change is that of the order's price, as the member will send
        // it; the last price stands in only where the order has none.
        const bool ownPrice = !m_isBidTrade && !isUsMarketOrder() &&
                              TradeDecimal::parse(m_display.priceText).has_value();
        // The bid check matters because such an order displays "0", which would parse as a price:
        // against a close of 10 it would give (0 - 10) / 10 x 100 = -100.00%.
        const QString price = ownPrice ? m_display.priceText : entity.price;
        if (const std::optional<QString> change =
                QZTradeFigureText::changePercentText(price, m_yClose, marketTypeLabel())) {
            m_display.zdText = *change;
            // The tone follows the text as written, so a change of -0.003% appears as "0.00%" in
            // the unchanged tone.
            m_display.zdTone = QZTradeFigureText::changeSign(*change) > 0   ? Tone::Rise
                               : QZTradeFigureText::changeSign(*change) < 0 ? Tone::Fall
                                                                            : Tone::Unchanged;
        }
    }
    emitChanged();
}

// ---- Maxima -------------------------------------------------------------------

void QZTradeModLogic::requestBigBuyOrSell()
{
    const QString exchange = QZTradeOrderTypes::exchangeType(m_marketType);
    if (m_display.typeText == kCondOrderLabel) {
        // Without a given price there is no number to query with, so the figures are blanked and
        // no request goes out.
        if (m_order.condpricetype() != 1) {
            setNomDate();
            return;
        }
        // The request carries "0" where the price field has been emptied.
        const QString price =
            m_display.priceText.isEmpty() ? QStringLiteral("0") : m_display.priceText;
        // Any side other than 2 is asked for as a buy, the same rule the odd-lot check applies
        // when a condition order is sent.
        const QString side = m_order.buyorsell() == 2 ? QStringLiteral("2") : QStringLiteral("1");
        m_dataRequset->requestBigBuyOrSell(wireText(m_order.securitycode()), price, side,
                                           int(m_marketType));
        return;
    }
    // A buy sends the order's original price, quantity and filled amount along with the new price.
    // A sell sends just code and price, and queryCanSell() adds the order's own unfilled shares to
    // the answer.
    if (isBuy()) {
        m_dataRequset->reqForChangeOrderBuyAmountCode(
            wireText(m_modOrderModel.stockcode()), m_display.priceText, exchange,
            wireText(m_modOrderModel.entrustprice()), wireText(m_modOrderModel.entrustamount()),
            wireText(m_modOrderModel.businessamount()), QStringLiteral("1"));
    } else {
        m_dataRequset->requestBigBuyOrSell(wireText(m_modOrderModel.stockcode()), m_display.priceText,
                                           QStringLiteral("2"), int(m_marketType));
    }
}

void QZTradeModLogic::setNomDate()
{
    m_display.maxText = kNoValue;
    m_display.marginText = kNoValue;
    m_display.amountText = kNoValue;
    m_display.maxTone = Tone::Unchanged;
    m_display.marginTone = Tone::Unchanged;
}

// Announces which answers this class handles; keep the mask in step with the callbacks implemented
// below.
unsigned QZTradeModLogic::implementedCallbacks() const
{
    return kQueryCanBuy | kMarginCanBuy | kQueryCanSell | kChangeOrderCallBack
           | kRequestOneStockData;
}

void QZTradeModLogic::changeOrderCallBack(const MarginBuyAmountVo &info)
{
    // The raw counts are kept beside the formatted texts because the quantity fills calculate from
    // them through rawMaximum().
    m_cashMaximum = info.enablecashbuyamount();
    m_marginMaximum = info.maxbuyamount();
    m_display.maxText = TradeViewDataRequest::changeValueFormat(double(*m_cashMaximum));
    m_display.marginText = TradeViewDataRequest::changeValueFormat(double(*m_marginMaximum));
    m_display.maxTone = Tone::Buy;
    m_display.marginTone = Tone::Buy;
    emitChanged();
}

void QZTradeModLogic::queryCanBuy(const QString &amount)
{
    // An empty amount means no maximum is known: the value is dropped and "--" shown. An amount of
    // "0" is kept as a real maximum of zero.
    if (amount.isEmpty()) {
        m_cashMaximum.reset();
        m_display.maxText = kNoValue;
    } else {
        m_cashMaximum = quantityOf(amount);
        m_display.maxText = TradeViewDataRequest::changeValueFormat(double(*m_cashMaximum));
    }
    m_display.maxTone = Tone::Ascend;
    emitChanged();
}

void QZTradeModLogic::marginCanBuy(const QString &amount)
{
    // Same rule as for the cash maximum: empty is unknown, zero is a value.
    if (amount.isEmpty()) {
        m_marginMaximum.reset();
        m_display.marginText = kNoValue;
    } else {
        m_marginMaximum = quantityOf(amount);
        m_display.marginText = TradeViewDataRequest::changeValueFormat(double(*m_marginMaximum));
    }
    m_display.marginTone = Tone::Ascend;
    emitChanged();
}

void QZTradeModLogic::queryCanSell(const QString &amount)
{
    // An empty amount counts as 0 here, unlike in the two buy answers, so a sell maximum is set in
    // either case.
    const qint64 value = quantityOf(amount);
    // Tests how the pane was created, not which kind of order is loaded. The answer is then used
    // as it came, with two decimals: 500 is shown as "500.00".
    if (m_hasCondOrder) {
        m_sellMaximum = value;
        m_display.maxText = QString::number(double(value), 'f', 2);
    } else {
        // The order's own unfilled shares are sellable again once it changes.
        const qint64 unfilled = quantityOf(wireText(m_modOrderModel.entrustamount()))
                                - quantityOf(wireText(m_modOrderModel.businessamount()));
        // With 300 sellable and an order for 1000 of which 400 are filled, the unfilled 600 are
        // added and the maximum is 900.
        m_sellMaximum = value + unfilled;
        m_display.maxText = TradeViewDataRequest::changeValueFormat(double(*m_sellMaximum));
    }
    m_display.maxTone = Tone::Sell;
    emitChanged();
}

// Waits for a pause in typing: each price edit cancels the pending query and starts the delay
// again, so a burst of keystrokes leads to one request.
void QZTradeModLogic::scheduleMaximumQuery()
{
    if (m_maximumTimer)
        m_maximumTimer->invalidate();
    m_maximumTimer = m_lifetime->after(kMaximumDelayMs, [this] {
        // Cleared as the timer fires, so a non-null m_maximumTimer means a query is still waiting.
        m_maximumTimer.reset();
        requestBigBuyOrSell();
        // For a condition order without a given price the call above changes the display at once
        // instead of sending, and that has to be announced here.
        emitChanged();
    });
}

// ---- Figures ------------------------------------------------------------------

void QZTradeModLogic::refreshOrderAmountReloadData()
{
    // For example, a quantity of 200 at 10.50 gives "2,100.00". Call this after any change to
    // quantity, price or type text, because the amount is stored and not computed on display.
    m_display.amountText = QZTradeFigureText::orderAmountText(m_display.numText, m_display.priceText,
                                                              marketTypeLabel());
}

void QZTradeModLogic::setPriceTxtColor()
{
    // The change is hidden for condition orders, so it is left alone.
    if (m_isCondOrder)
        return;
    const std::optional<QString> change =
        QZTradeFigureText::changePercentText(m_display.priceText, m_yClose, marketTypeLabel());
    // Until the basic data brings a previous close there is nothing to compare with, and the text
    // and tone shown before remain.
    if (!change)
        return;
    m_display.zdText = *change;
    const int sign = QZTradeFigureText::changeSign(*change);
    m_display.zdTone = sign > 0 ? Tone::Rise : sign < 0 ? Tone::Fall : Tone::Unchanged;
}

// ---- Entry --------------------------------------------------------------------

QString QZTradeModLogic::priceTextDidChange(const QString &typed)
{
    // m_oldPrice holds a number of decimals, not a price. The edit receives the count from before
    // and returns the new one, so code that replaces the price by a step or a quote updates it as
    // well.
    const QZTradeInputRules::PriceEdit edit =
        QZTradeInputRules::editedPrice(typed, m_marketType, m_oldPrice);
    m_oldPrice = edit.decimals;
    m_display.priceText = edit.text;
    refreshOrderAmountReloadData();
    setPriceTxtColor();
    scheduleMaximumQuery();
    emitChanged();
    // The accepted text can differ from what was typed; the caller needs it to keep the input
    // field in line with m_display.
    return edit.text;
}

QString QZTradeModLogic::quantityTextDidChange(const QString &typed)
{
    // No maximum query follows, because requestBigBuyOrSell() takes nothing from the entered
    // quantity.
    m_display.numText = QZTradeInputRules::editedQuantity(typed, qz::TradeEntrySurface::Pane);
    refreshOrderAmountReloadData();
    emitChanged();
    return m_display.numText;
}

// Tags 0 and 1 step the price down and up, tags 2 and 3 the quantity down and up; another tag
// changes no value.
void QZTradeModLogic::priceOrNumAddSubAction(int tag)
{
    if (m_display.codeText.isEmpty())
        return;
    using Direction = QZTradePriceStep::Direction;
    if (tag == 0 || tag == 1) {
        // Both flags count: a US market order switches the steps off, while a bid order or a
        // condition order without a given price locks the field itself.
        if (!m_display.priceStepsEnabled || !m_display.priceEnabled)
            return;
        const std::optional<QString> stepped = QZTradePriceStep::steppedPrice(
            m_display.priceText, m_marketType, tag == 0 ? Direction::Down : Direction::Up);
        // No result means no step is possible from the current text, which then stays as it is.
        if (stepped) {
            m_display.priceText = *stepped;
            m_oldPrice = QZTradeInputRules::decimalCount(*stepped);
        }
        refreshOrderAmountReloadData();
        setPriceTxtColor();
    } else if (tag == 2 || tag == 3) {
        // m_tempStep is passed on as it stands and may still be 0 while the lot size is unknown.
        const std::optional<QString> stepped = QZTradePriceStep::steppedQuantity(
            m_display.numText, m_marketType, m_tempStep, tag == 2 ? Direction::Down : Direction::Up,
            qz::TradeEntrySurface::Pane);
        if (stepped)
            m_display.numText = *stepped;
        refreshOrderAmountReloadData();
    }
    emitChanged();
}

bool QZTradeModLogic::canOpenPriceSourceMenu() const
{
    return !m_hasCondOrder && !m_isCondOrder && m_display.sourceEnabled
           && m_display.typeText != kBidOrderLabel;
}

// Finds the price source to tick for the current side. The stored choice wins, then the one
// remembered in this object, then the side's default.
int QZTradeModLogic::checkedPriceSource()
{
    const bool buy = isBuy();
    // A reference, so the assignments below update m_buyItem or m_sellItem directly.
    int &remembered = buy ? m_buyItem : m_sellItem;
    const int stored = QZTradeOrderTypes::sidePriceSource(
        m_services.store.get(QZTradeOrderTypes::priceSourceKey(m_marketType, buy)), buy);
    // A negative result means the store holds no usable source for this side. The default chosen
    // in that case is remembered here but not written to the store.
    if (stored >= 0)
        remembered = stored;
    else if (remembered < 0)
        remembered = QZTradeOrderTypes::defaultPriceSource(buy);
    return remembered;
}

void QZTradeModLogic::additem(int tag)
{
    if (tag < 0 || tag > 7)
        return;
    // Tags 0 to 3 belong to buying and 4 to 7 to selling. The tag itself decides where the choice
    // is saved, not the side of the order shown.
    const bool buySide = tag < 4;
    (buySide ? m_buyItem : m_sellItem) = tag;
    // Saved before the notification goes out, so a listener that reads the store finds the new
    // choice.
    m_services.store.set(tag, QZTradeOrderTypes::priceSourceKey(m_marketType, buySide));
    QZNotificationCenter::defaultCenter()->post(QLatin1String(kUpDateLock));
    judgmentFillWay(tag);
}

void QZTradeModLogic::judgmentFillWay(int tag)
{
    m_display.coverVisible = false;
    m_display.priceEnabled = true;
    // The first source of each side fetches no price: it empties the field for typing and resets
    // the decimal count to match.
    if (tag == 0 || tag == 4) {
        m_display.priceText.clear();
        m_oldPrice = 0;
        refreshOrderAmountReloadData();
    } else {
        // Maps both sides to the same index: tags 1 and 5 give 0 for the last price, 2 and 6 give
        // 1 for the ask, 3 and 7 give 2 for the bid. For tag 6, 6 % 4 = 2 and 2 - 1 = 1.
        m_index = (tag % 4) - 1;
        // Without a stock item no quote can be requested, and the price already shown stays.
        if (m_stockItem)
            m_dataRequset->requestStockPrice(*m_stockItem);
    }
    emitChanged();
}

void QZTradeModLogic::requestOneStockData(const QZStockInfoEntity &entity)
{
    // m_index is read when the quote arrives, so if the source was changed meanwhile, the latest
    // choice decides which price is taken.
    const QString &price = m_index == 0 ? entity.price : m_index == 1 ? entity.askPrice
                                                                       : entity.bidPrice;
    m_display.priceText = price;
    // Keeps the decimal count matched to the new text, so the next keystroke is judged against the
    // right one.
    m_oldPrice = QZTradeInputRules::decimalCount(price);
    refreshOrderAmountReloadData();
    setPriceTxtColor();
    // A quote is a single change, so the maximum is asked for at once, without the delay used for
    // typing.
    requestBigBuyOrSell();
    emitChanged();
}

QString QZTradeModLogic::presetKey() const
{
    return QZTradeOrderTypes::quantityPresetKey(m_marketType, isBuy());
}

QVariantMap QZTradeModLogic::presetDictionary() const
{
    return m_presets.sideDictionary(m_marketType, isBuy());
}

// Returns nothing while the maximum is unknown. A sale has a single maximum, so its margin button
// gets nothing as well.
std::optional<qint64> QZTradeModLogic::rawMaximum(bool marginButton) const
{
    if (!isBuy())
        return marginButton ? std::nullopt : m_sellMaximum;
    return marginButton ? m_marginMaximum : m_cashMaximum;
}

void QZTradeModLogic::clickCellCallBack()
{
    // A buy on a margin account starts from the margin maximum, other orders from the cash or sell
    // maximum. An unknown maximum counts as 0.
    const qint64 base = rawMaximum(isBuy() && m_isMarign).value_or(0);
    fillTradeNumberStyle(base);
}

void QZTradeModLogic::fillTradeNumberStyle(qint64 base)
{
    QZDealLockLogic::FillContext context;
    context.markType = m_marketType;
    context.isBuy = isBuy();
    context.hasCode = !m_display.codeText.isEmpty();
    // maximum and cap can differ. With 400 on cash and 1000 on margin, a Hong Kong margin buy uses
    // 1000 for both; a US margin buy has a maximum of 1000 and a cap of 400.
    context.maximum = base;
    // A share-count row is capped by the maximum the member sees beside it.
    context.cap = rawMaximum(isBuy() && m_isMarign && m_marketType == kMarketHK).value_or(0);
    context.unit = m_tempStep;
    context.usMarketOrder = isUsMarketOrder();
    context.surface = qz::TradeEntrySurface::Pane;
    const QZDealLockLogic::Fill fill = m_presets.fillTradeNumberStyle(context);
    switch (fill.kind) {
    case QZDealLockLogic::Fill::Kind::Empty: m_display.numText.clear(); break;
    case QZDealLockLogic::Fill::Kind::Quantity: m_display.numText = fill.text(); break;
    // Any other result leaves the quantity as it is and announces no change.
    default: return;
    }
    refreshOrderAmountReloadData();
    emitChanged();
}

void QZTradeModLogic::assignmentNumAction(const QString &title, bool marginButton)
{
    // The quantity is worked out from the button's title and the matching maximum, with 0 standing
    // in for an unknown one.
    const qint64 quantity =
        QZDealLockLogic::displayedQuantity(title, rawMaximum(marginButton).value_or(0));
    m_display.numText = TradeQuantityText::grouped(quantity);
    refreshOrderAmountReloadData();
    emitChanged();
}

// ---- Sending ------------------------------------------------------------------

void QZTradeModLogic::modBtnAction()
{
    if (m_modifying)
        return; // one modification at a time; its answer is still to come
    // A condition order has its own checks, request and closing, so none of the steps below apply
    // to it.
    if (m_isCondOrder) {
        sendCondOrderModification();
        return;
    }
    const qint64 quantity = quantityOf(m_display.numText);
    // Values are compared, not texts: "10.50" equals "10.5" and "1,000" equals "1000". If neither
    // price nor quantity has changed, the window just closes and nothing is sent.
    if (TradeDecimal::leadingValue(m_display.priceText)
            == TradeDecimal::leadingValue(wireText(m_modOrderModel.entrustprice()))
        && quantity == quantityOf(wireText(m_modOrderModel.entrustamount()))) {
        closeWindow();
        return;
    }
    // sendModification() takes the price from the display, so a US market order gets its "0" there
    // first. This stands after the comparison above, which needs the price as it was.
    if (m_marketType != kMarketHK && marketTypeLabel()) {
        m_display.priceText = QStringLiteral("0");
        emitChanged();
    }
    if (const QString tip = oddLotTip(quantity, m_display.modTitle != QStringLiteral("卖出"));
        !tip.isEmpty()) {
        // Nothing is sent in this case; the window closes once the alert has been dismissed.
        dealBounced(tip, true);
        return;
    }
    sendModification();
    // Closes without waiting for the answer, so the callbacks below must not rely on the window
    // being open.
    closeWindow();
}

// An empty result means the quantity is accepted. With a lot of 100, a quantity of 250 leaves 50
// and yields a tip, while 200 passes, and so does 0.
QString QZTradeModLogic::oddLotTip(qint64 quantity, bool buy) const
{
    // The unit is unknown until the basic data arrived (never for a US
    // market order): the server checks the quantity then, as for the ticket.
    if (m_tempStep <= 0 || quantity % m_tempStep == 0)
        return {};
    // A buyer is told the lot size to keep to; a seller may really hold odd shares and is given
    // the telephone number for selling them.
    if (buy)
        return QStringLiteral("数量必须为%1的整数倍。").arg(m_tempStep);
    const QString phone = m_services.oddLotPhone
                              ? m_services.oddLotPhone()
                              : QZClientConfig::shareClientConfig()->oddLotEntrustPhone();
    return QStringLiteral(
               "非每手整数倍的股票(即碎股),不能在桌面端下单,需要通过电话下单.下单电话:%1")
        .arg(phone);
}

// The order's id and code come from the order as loaded; price and quantity come from the display,
// so m_display must be final before this is called.
void QZTradeModLogic::sendModification()
{
    StockModifyEntrustRequest request;
    request.set_entrustid(m_modOrderModel.entrustid());
    request.set_entrustprice(m_display.priceText.toStdString());
    // Converting to a number and back removes the group separators: "1,000" is sent as "1000".
    request.set_entrustamount(QString::number(quantityOf(m_display.numText)).toStdString());
    request.set_stockcode(m_modOrderModel.stockcode());
    request.set_exchangetype(QZTradeOrderTypes::exchangeType(m_marketType).toStdString());
    qCInfo(lcTradeMod).noquote() << "modify" << wireText(request.entrustid()) << "to"
                                 << wireText(request.entrustamount()) << "at" << wireText(request.entrustprice());

    qz::Request::Options options;
    options.channel = kModifyChannel;
    options.sockets = m_services.sockets;
    options.waitsForConnection = false;
    options.onFailure = [this](const qz::RequestFailure &failure) { modifyEntrustFailed(failure); };
    // Raised before send(), so that a failure reported during the call would clear it and not be
    // overwritten afterwards.
    m_modifying = true;
    emitChanged();
    qz::Request::send<CommonBoolResponse>(
        this, qz::Request::Connection::Platform, StockModifyEntrustRequestMsgType, &request,
        [this](const CommonBoolResponse &) { modifyEntrustCallback(); }, std::move(options));
}

// Handles an accepted modification. The parsed answer is not examined, because its arrival is the
// acceptance; modifyEntrustFailed() also comes here when the payload could not be read.
void QZTradeModLogic::modifyEntrustCallback()
{
    // Cleared before anyone is told, so a listener that starts another modification is not turned
    // away.
    m_modifying = false;
    emitChanged();
    if (m_delegate)
        m_delegate->tradeModViewChangeOrderSucess();
    QZNotificationCenter::defaultCenter()->post(QLatin1String(kDealOrderBuySell));
}

void QZTradeModLogic::modifyEntrustFailed(const qz::RequestFailure &failure)
{
    // Cleared for each kind of failure, since otherwise modBtnAction() would ignore every later
    // attempt.
    m_modifying = false;
    emitChanged();
    using Kind = qz::RequestFailure::Kind;
    switch (failure.kind) {
    case Kind::Unreadable:
        // Code 0 is the acceptance; the answer's payload says nothing more.
        modifyEntrustCallback();
        return;
    case Kind::TimedOut:
        // It may have been taken: the list shows what the server holds.
        dealBounced(kModifyUnansweredText);
        QZNotificationCenter::defaultCenter()->post(QLatin1String(kDealOrderBuySell));
        return;
    // These two kinds leave the switch for the failure alert below; the kinds above have returned
    // already.
    case Kind::NotSent:
    case Kind::Refused:
        break;
    }
    qCInfo(lcTradeMod).noquote() << QStringLiteral("responseCode = %1,responseMsg = %2")
                                        .arg(failure.code)
                                        .arg(failure.message);
    Alert alert;
    alert.kind = Alert::Kind::ModifyFailure;
    alert.icon = QString::fromLatin1(QZTradeAlert::kFailureIcon);
    alert.messageText = QStringLiteral("改单操作失败！");
    // The most specific reason wins: a lost connection first, then an expired login with the
    // request to log in again, then the failure's own message.
    alert.informativeText = qz::QZTradeNotSent::connectionDown(failure)
                                ? qz::QZTradeNotSent::connectionDownText(QStringLiteral("改单"))
                            : failure.message == kLoginTimeoutMessage
                                ? QStringLiteral("%1,请重新登录.").arg(failure.message)
                                : failure.message;
    show(alert);
}

// Checks and sends a changed condition order. Price and volume come from the display and are
// written into m_order first; the trigger conditions and times come from the form. A failed check
// shows a tip and leaves the window open.
void QZTradeModLogic::sendCondOrderModification()
{
    if (!m_condOrderVC)
        return;
    const CondOrder form = m_condOrderVC->condOrder();
    // Restricted to type 1 because for the other types the field holds a label such as "最新价",
    // which must not be stored as a price.
    if (m_order.condpricetype() == 1 && !m_display.priceText.isEmpty())
        m_order.set_condprice(m_display.priceText.toStdString());
    // The volume field is 32 bits wide, so the count is limited before the cast: 3,000,000,000
    // becomes 2,147,483,647 instead of wrapping to another number.
    if (!m_display.numText.isEmpty())
        m_order.set_volume(static_cast<qint32>(
            std::clamp<qint64>(quantityOf(m_display.numText), 0, std::numeric_limits<qint32>::max())));
    // Also stops an order whose price type is unknown, since setOrder() leaves its price text
    // empty.
    if (m_display.priceText.isEmpty()) {
        popTipMessage(QStringLiteral("委托价格为空！"));
        return;
    }
    // Condition type "5" is the one that may go without a value.
    if (form.cond1type() != "5" && form.cond1value().empty()) {
        popTipMessage(QStringLiteral("请输入价格条件"));
        return;
    }
    // The second condition needs a value just when condandor is "1"; otherwise an empty one is
    // accepted.
    if (form.cond2value().empty() && form.condandor() == "1") {
        popTipMessage(QStringLiteral("请输入附加价格条件"));
        return;
    }
    // As the ticket checks a new condition order: a volume of no whole lots
    // could never be placed when the condition fires.
    if (const QString tip = oddLotTip(m_order.volume(), m_order.buyorsell() != 2); !tip.isEmpty()) {
        popTipMessage(tip);
        return;
    }
    // A trigger date the trade calendar no longer lists has no instant.
    if (const QString tip = m_condOrderVC->unplaceableTip(); !tip.isEmpty()) {
        popTipMessage(tip);
        return;
    }

    // Identity, side, price and volume are taken from m_order, the conditions, times and stock
    // name from the form.
    StockCondOrderSetRequest request;
    request.set_id(m_order.id());
    request.set_buyorsell(m_order.buyorsell());
    // A 最新价 order goes with its stored price as a given price.
    request.set_condprice(m_order.condprice());
    request.set_condpricetype(1);
    request.set_volume(m_order.volume());
    request.set_cond1type(form.cond1type());
    request.set_cond1value(form.cond1value());
    request.set_condandor(form.condandor());
    request.set_cond2type(form.cond2type());
    request.set_cond2value(form.cond2value());
    request.set_endtime(form.endtime());
    request.set_exchangetype(m_order.exchangetype());
    request.set_securitycode(m_order.securitycode());
    request.set_starttime(form.starttime());
    request.set_stockname(form.stockname());

    qz::Request::Options options;
    options.channel = kModifyChannel;
    options.sockets = m_services.sockets;
    options.waitsForConnection = false;
    // An unreadable answer is not read as acceptance here, unlike for an ordinary order, because a
    // condition order reports its result in the payload.
    options.onFailure = [this](const qz::RequestFailure &failure) {
        m_modifying = false;
        emitChanged();
        // The outcome is unknown after a timeout, so the notification goes out as it does after a
        // success.
        if (failure.kind == qz::RequestFailure::Kind::TimedOut) {
            dealBounced(kCondOrderUnansweredText);
            QZNotificationCenter::defaultCenter()->post(QLatin1String(kClinchaDealNotification));
            return;
        }
        dealBounced(qz::QZTradeNotSent::connectionDown(failure)
                        ? qz::QZTradeNotSent::connectionDownText(QStringLiteral("改单"))
                        : failure.message);
    };
    m_modifying = true;
    emitChanged();
    // The answer's success flag is passed on, because an answer that arrives and parses can still
    // say the change was not taken.
    qz::Request::send<CommonBoolResponse>(
        this, qz::Request::Connection::Platform, StockCondOrderSetRequestMsgType, &request,
        [this](const CommonBoolResponse &answer) { stockCondOrderSetCallback(answer.success()); },
        std::move(options));
    // Reached just when the request has been handed over; each failed check above returns earlier
    // and keeps the window open.
    closeWindow();
}

void QZTradeModLogic::stockCondOrderSetCallback(bool success)
{
    m_modifying = false;
    emitChanged();
    if (success) {
        QZNotificationCenter::defaultCenter()->post(QLatin1String(kClinchaDealNotification));
        return;
    }
    // Not taken: say so even though the window has gone.
    dealBounced(kCondOrderNotTakenText);
}

// closeAfter takes effect when the alert is dismissed, not when it is shown, so the member can
// read the reason with the pane still there.
void QZTradeModLogic::dealBounced(const QString &informative, bool closeAfter)
{
    Alert alert;
    alert.kind = Alert::Kind::TradeFailure;
    alert.icon = QString::fromLatin1(QZTradeAlert::kFailureIcon);
    alert.messageText = QStringLiteral("交易操作失败!");
    alert.windowTitle = QStringLiteral("错误提示");
    alert.informativeText = informative;
    // closeAfter is captured by value because the alert may be dismissed long after this call has
    // returned.
    show(alert, [this, closeAfter] {
        if (closeAfter)
            closeWindow();
    });
}

void QZTradeModLogic::popTipMessage(const QString &informative)
{
    Alert alert;
    alert.kind = Alert::Kind::Tip;
    alert.icon = QString::fromLatin1(QZTradeAlert::kFailureIcon);
    alert.messageText = QStringLiteral("错误提示");
    alert.windowTitle = QStringLiteral("错误");
    alert.informativeText = informative;
    // After the tip the form is loaded again from m_order, which by then contains the price and
    // volume just entered.
    show(alert, [this] {
        if (m_condOrderVC)
            m_condOrderVC->setCondOrder(m_order);
    });
}

// Hands the alert to the supplied presenter together with the follow-up step. Without a presenter
// the text is logged and the follow-up runs at once, so closing the window or reloading the form
// still happens.
void QZTradeModLogic::show(const Alert &alert, std::function<void()> dismissed)
{
    if (m_services.showAlert) {
        m_services.showAlert(alert, std::move(dismissed));
        return;
    }
    qCWarning(lcTradeMod).noquote() << alert.messageText << alert.informativeText;
    // modifyEntrustFailed() passes no follow-up, and calling an empty std::function would throw.
    if (dismissed)
        dismissed();
}

void QZTradeModLogic::closeWindow()
{
    // The hook is optional; without it the call does nothing.
    if (m_services.closeWindow)
        m_services.closeWindow();
}
