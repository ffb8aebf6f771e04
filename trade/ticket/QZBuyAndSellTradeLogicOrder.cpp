// The order ticket's orders: the checks in their order, the confirmation or
// the direct send, exactly one request 17 in flight, its answer, the
// condition-order hand-off and the risk-disclosure gate in front of the
// condition and grey-market types.

#include "trade/ticket/QZBuyAndSellTradeLogic.h"

#include "common/QZPreferenceManager.h"
#include "common/text/TradeDecimal.h"
#include "common/text/TradeQuantityText.h"
#include "platform/QZNotificationCenter.h"
#include "session/config/QZClientConfig.h"
#include "trade/condorders/QZConditionOrderVC.h"
#include "trade/ticket/QZDealDeteTips.h"
#include "trade/ticket/QZRiskDisclosureWC.h"
#include "trade/ticket/QZTradeAlert.h"
#include "trade/ticket/QZTradeOrderTypes.h"
#include "trade/ticket/TradeViewDataRequest.h"
#include "uikit/views/QZAlertWindow.h"

#include <QCheckBox>
#include <QLoggingCategory>

#include <algorithm>

namespace {

Q_LOGGING_CATEGORY(lcTicketOrder, "qz.trade.ticket.order")

using Fields = QZBuyAndSellTradeFields;

// These names are compared with the text of the type field, so they must match what that field
// shows character for character. submitOrders() picks its branch by them, and a name that matches
// none of them goes on to the price check.
const QString kOrderAuctionName = QStringLiteral("竞价单");
const QString kOrderMarketName = QStringLiteral("市价单");
const QString kOrderConditionName = QStringLiteral("条件单");
// A name label still holding this text counts as no name, and the order then goes on under "--".
const QString kOrderNamePlaceholder = QStringLiteral("股票名称");
const QString kOrderWorkingColour = QStringLiteral("#64b5f6");

// The ticket's type of that name in its market, or null.
const qz::TradeOrderType *orderTypeNamed(qint64 marketType, const QString &name)
{
    // The match is on the exact display text, and the first hit wins. The result points into the
    // market's own list and is not the caller's to free. A field text that names no type of this
    // market gives null, so both callers test the pointer before they read from it.
    for (const qz::TradeOrderType &type : qz::QZTradeOrderTypes::orderTypes(marketType))
        if (type.typeText == name)
            return &type;
    return nullptr;
}

} // namespace

void QZBuyAndSellTradeLogic::connectOrders()
{
    // The request to show the disclosure comes back to this object through its own signal. Connect
    // once per ticket: a second call would add a second connection, and each signal would then run
    // showRiskDisclosure() twice.
    connect(this, &QZBuyAndSellTradeLogic::riskDisclosureWanted, this,
            &QZBuyAndSellTradeLogic::showRiskDisclosure);
}

// ---- The order button -----------------------------------------------------------------------

bool QZBuyAndSellTradeLogic::isConfirmationOpen() const
{
    // The window is kept after it closes so that the next order can reuse it, which is why its
    // existence alone says nothing and visibility has to be asked too.
    return m_delDeteWindow && m_delDeteWindow->isVisible();
}

// The path of an order starts here: take a typed code, wait for the snapshot if needed, check the
// unit size, then go on to submitOrders(). resumeWaitingOrder() runs the same method again from
// the top, so each step must stand being repeated, and the guards are tested again on the second
// run.
void QZBuyAndSellTradeLogic::buyOrSellAction()
{
    // While the disclosure is open the order type is still undecided: passing it applies the
    // wanted type, and closing it goes back to the first one.
    if (m_riskDisclosureWc && m_riskDisclosureWc->isVisible())
        return;
    // Exactly once: nothing new while an order is confirmed or on its way.
    if (m_orderInFlight || isConfirmationOpen())
        return;
    defaultSettingStyle(kOrderWorkingColour);
    // This must come before the snapshot test, because it can replace m_stockItem and with it the
    // unit size that the quantity is checked against.
    if (!takePendingCode())
        return;
    // The unit size belongs to the security's snapshot: the order waits for it.
    if (m_stockItem && !m_kLineModel) {
        // The click ends here but is remembered, and resumeWaitingOrder() repeats it. Without any
        // loaded security there is nothing to wait for, so that case passes on to submitOrders(),
        // which reports the missing code.
        m_orderWaitsForSnapshot = true;
        return;
    }
    // An order that goes ahead now uses up an older wait. If the flag stayed up, the next
    // resumeWaitingOrder() would press the button a second time.
    m_orderWaitsForSnapshot = false;

    const Layout layout = currentLayout();
    // A quantity that cannot be read counts as 0. As 0 is a multiple of any unit, it passes the
    // check below and is left for submitOrders() to judge.
    const qint64 quantity =
        qz::TradeQuantityText::leadingCount(f().text(layout, Fields::kQuantityField)).value_or(0);
    // With a unit of 500, a quantity of 1200 leaves 200 and is refused, while 1500 leaves 0 and
    // goes on. A unit of 0 skips the check, which also keeps the remainder from dividing by zero.
    if (m_tempStep != 0 && quantity % m_tempStep != 0) {
        if (m_isBuy) {
            f().focus(layout, Fields::kQuantityField);
            dealBounced(QStringLiteral("数量必须为%1的整数倍。").arg(m_tempStep));
        } else {
            dealBounced(QStringLiteral("非每手整数倍的股票(即碎股),不能在桌面端下单,需要通过电话下单.下单电话:%1")
                            .arg(QZClientConfig::shareClientConfig()->oddLotEntrustPhone()));
        }
        return;
    }
    submitOrders();
}

// True means that the order may go on, not that a code is there: an empty field also returns true
// and is refused later. False ends the click. When a search row is taken, the security is loaded
// here as well, so the caller usually has to wait for its snapshot next.
bool QZBuyAndSellTradeLogic::takePendingCode()
{
    const Layout layout = currentLayout();
    const QString text = rangeOfString(f().text(layout, Fields::kCodeField).trimmed());
    if (text.isEmpty())
        return true; // the code check says so
    // Both sides go through rangeOfString(), so the loaded security is recognised by its shown
    // code as well as by its plain one. Without this test each press would search again and reload
    // a security the ticket already has.
    if (m_stockItem && (rangeOfString(m_stockItem->codeShowed()) == text
                        || rangeOfString(m_stockItem->securityCode()) == text))
        return true;
    // Typed but not taken: the first row of its search, as Enter would take.
    // A grey-market order looks among the grey-market codes only, as leaving
    // the field does.
    const qz::TradeOrderType *type =
        orderTypeNamed(m_markType, f().text(layout, Fields::kTypeField));
    // Rows that typing has already produced are used as they stand, and a new search runs only
    // when there are none.
    Rows rows = m_resultArr;
    if (rows.isEmpty() && type && type->greyMarketOnly)
        rows = greyMarketMatches(m_services, text, greyMarketCodes(),
                                 m_dataLoaded ? m_data : m_services.codeTable(), m_markType);
    else if (rows.isEmpty())
        rows = m_services.search(text, m_markType);
    if (rows.isEmpty()) {
        f().focus(layout, Fields::kCodeField);
        dealBounced(QStringLiteral("未找到股票代码%1。").arg(text));
        return false;
    }
    const QZSearchStockData row = rows.first();
    ++m_searchGeneration;
    f().closeSearchList();
    m_resultArr.clear();
    m_searchIndex = -1;
    setBothTexts(Fields::kCodeField, row.codeShowed());
    setBothTexts(Fields::kNameLabel, row.cnName());
    saveSearchCode(row);
    const QZStockItem item = QZStockItem::itemWithCode(row.code(), row.cnName(), row.dataType());
    if (delegateAnswers(BuyOrSellTradeViewDelegate::kComboBoxEditStockItem))
        m_delegate->comboBoxEditVC(m_ticket, item);
    // Read before requestStockPrice(), so that it tells what the ticket held at the click,
    // whatever that call does to the field.
    const bool pricedByMember = !f().text(layout, Fields::kPriceField).trimmed().isEmpty();
    requestStockPrice(item);
    // The price the member typed goes with the order, not the snapshot's.
    if (pricedByMember)
        m_keepPriceOnSnapshot = true;
    // If the request left the ticket without a security, the order stops here instead of going on
    // with the typed text alone.
    return m_stockItem.has_value();
}

void QZBuyAndSellTradeLogic::resumeWaitingOrder()
{
    if (!m_orderWaitsForSnapshot)
        return;
    // Lowered before the call, because buyOrSellAction() may raise it again when the snapshot is
    // still not there. Lowering it afterwards would lose that new wait.
    m_orderWaitsForSnapshot = false;
    buyOrSellAction();
}

// The checks run in a fixed order and the first one that fails ends the order, so the member gets
// one alert at a time. Auction and market orders leave early because they carry no price. The rest
// pass the price and quantity checks and then split by side and market, ending in dealEntrust(),
// in the condition form, in an alert or in nothing sent.
void QZBuyAndSellTradeLogic::submitOrders()
{
    const Layout layout = currentLayout();
    const QString code = f().text(layout, Fields::kCodeField).trimmed();
    const QString priceText = f().text(layout, Fields::kPriceField).trimmed();
    const QString quantityText = stringFromThousands(f().text(layout, Fields::kQuantityField));
    const QString typeName = f().text(layout, Fields::kTypeField);
    QString name = f().text(layout, Fields::kNameLabel);
    if (name == kOrderNamePlaceholder || name.isEmpty())
        name = QStringLiteral("--");
    m_currentPrice = priceText;
    const QString bs = qz::QZTradeOrderTypes::entrustBs(m_isBuy);
    // The order goes for the security the ticket loaded, not for the text.
    const QString stockCode = m_stockItem ? m_stockItem->securityCode() : code;

    // This check also protects the code further on: dealEntrust() reads m_stockItem without
    // testing it, so no order may get past here without a loaded security.
    if (code.isEmpty() || !m_stockItem) {
        dealBounced(QStringLiteral("股票代码不能为空."));
        f().focus(layout, Fields::kCodeField);
        return;
    }
    const qint64 quantity = qz::TradeQuantityText::leadingCount(quantityText).value_or(0);
    const QString amount = QString::number(quantity);

    // Both types go out with the price "0" and with codes fixed here instead of taken from the
    // type table: "1" with "K" for an auction order, "5" with "P" for a market order. They return
    // before the price is parsed, so whatever stands in the price field does not hold them up.
    if (typeName == kOrderAuctionName || typeName == kOrderMarketName) {
        if (quantityText.trimmed().isEmpty()) {
            dealBounced(QStringLiteral("委托数量不能为空."));
            return;
        }
        if (typeName == kOrderAuctionName)
            dealEntrust(stockCode, QStringLiteral("0"), amount, bs, QStringLiteral("1"),
                        QStringLiteral("K"));
        else
            dealEntrust(stockCode, QStringLiteral("0"), amount, bs, QStringLiteral("5"),
                        QStringLiteral("P"));
        return;
    }

    // A price is one number: "1.2.3" or a text without a digit is no price.
    const std::optional<qz::TradeDecimal> price = qz::TradeDecimal::parse(priceText);
    // An empty field, a text that is no number and a zero all get the same answer.
    if (!price || price->isZero()) {
        f().focus(layout, Fields::kPriceField);
        dealBounced(QStringLiteral("请输入价格"));
        return;
    }
    // The unit check in buyOrSellAction() lets 0 through, so a missing or zero quantity is caught
    // here.
    if (quantity == 0) {
        f().focus(layout, Fields::kQuantityField);
        dealBounced(QStringLiteral("请输入数量"));
        return;
    }
    if (price->isNegative())
        return;
    // Written as the member wrote it (its decimals, four at most), so the
    // confirmation and the order show the figure the ticket shows.
    const qsizetype point = priceText.indexOf(QLatin1Char('.'));
    // For "12.50" the point is at index 2 and the length is 5, so 5 - 2 - 1 gives 2 decimals and
    // the trailing zero survives. "12" has no point and gets 0. "1.23456" would give 5 and is cut
    // to the limit.
    const int decimals =
        point < 0 ? 0 : int(std::min<qsizetype>(qz::TradeDecimal::kDecimals, priceText.size() - point - 1));
    const QString entrustPrice = price->toString(decimals);

    const qz::TradeOrderType *type = orderTypeNamed(m_markType, typeName);
    // The type named is the type applied: a condition or grey-market type
    // the disclosure has not let through sends nothing, nor does a
    // grey-market type for a security off the grey-market list.
    const bool applied =
        type && type->entrustType == m_entrustType &&
        (!type->greyMarketOnly ||
         qz::QZTradeOrderTypes::greyMarketTypeEnabled(rangeOfString(stockCode), greyMarketCodes()));
    const auto sendByTable = [&](const char *exchange) {
        // The order of the two tests matters: applied is false when the type is null, so
        // type->price is read only through a valid pointer. Types that belong to the condition
        // form never go out as a plain order from here.
        if (!applied || type->price == qz::TradeOrderType::Price::ConditionForm) {
            qCInfo(lcTicketOrder) << "order type not applied, nothing sent:" << typeName;
            return;
        }
        dealEntrust(stockCode, entrustPrice, amount, bs, type->entrustType,
                    QString::fromLatin1(exchange));
    };
    // A sellable quantity that is not known yet counts as none, so a sale that needs holdings is
    // refused until the answer has come.
    const bool hasHoldings = sellable().value_or(0) > 0;

    if (!m_isBuy) {
        if (m_markType == kMarketHK) {
            // A Hong Kong condition sale goes to the form before the holdings are looked at. In
            // the US branch below, the holdings check comes first and covers condition sales too.
            if (typeName == kOrderConditionName) {
                handOffConditionOrder(false, QStringLiteral("K"), priceText, quantityText, name);
                return;
            }
            if (!hasHoldings) {
                dealBounced(QStringLiteral("持仓不足"));
                return;
            }
            sendByTable("K");
        } else if (m_markType == kMarketUS) {
            if (!hasHoldings) {
                dealBounced(QStringLiteral("持仓不足"));
                return;
            }
            if (typeName == kOrderConditionName)
                handOffConditionOrder(false, QStringLiteral("P"), priceText, quantityText, name);
            else
                sendByTable("P");
        } else {
            dealBounced(QStringLiteral("持仓不足"));
        }
        return;
    }
    if (m_markType == kMarketHK || m_markType == kMarketUS) {
        const char *exchange = m_markType == kMarketHK ? "K" : "P";
        if (typeName == kOrderConditionName)
            handOffConditionOrder(true, QString::fromLatin1(exchange), priceText, quantityText, name);
        else
            sendByTable(exchange);
        return;
    }
    dealBounced(QStringLiteral("购买力不足！"));
}

// ---- Alerts ----------------------------------------------------------------------------------

QZAlertWindow *QZBuyAndSellTradeLogic::orderAlert() const
{
    // An alert that has been closed but is still held is reported as null.
    return m_orderAlert && m_orderAlert->isVisible() ? m_orderAlert.data() : nullptr;
}

void QZBuyAndSellTradeLogic::showOrderAlert(const QString &icon, const QString &message,
                                            const QString &informative, const QString &title)
{
    // The ticket shows one order alert at a time. entrustResultKnown() relies on this: its message
    // takes the place of the earlier one instead of opening beside it.
    if (m_orderAlert)
        m_orderAlert->close();
    QWidget *host = m_services.alertParent ? m_services.alertParent->window() : nullptr;
    m_orderAlert =
        QZTradeAlert::make(host, QStringLiteral("orderAlert"), icon, message, informative, title);
    QZTradeAlert::show(m_orderAlert, host);
}

void QZBuyAndSellTradeLogic::dealBounced(const QString &message)
{
    // For refusals decided on the ticket itself, before anything was sent. It therefore leaves
    // m_orderInFlight alone; a refusal that comes as an answer goes through
    // entrustDefeatedCallBack() instead.
    showOrderAlert(QString::fromLatin1(QZTradeAlert::kFailureIcon), QStringLiteral("交易操作失败!"),
                   message, QStringLiteral("错误提示"));
}

// ---- Confirmation and sending ----------------------------------------------------------------

void QZBuyAndSellTradeLogic::dealEntrust(const QString &code, const QString &entrustPrice,
                                         const QString &entrustAmount, const QString &entrustBs,
                                         const QString &entrustType, const QString &exchangeType)
{
    // Both ways end in sendOrder(): directly from here when the setting is on, or through the
    // window and deteDealStockWindow() when it is off.
    if (QZPreferenceManager::getPreferenceValueByKey(
            QLatin1String(QZDealDeteWindow::kOrderConfirmationKey))
            .toBool()) {
        // The same price text the confirmation would have shown and sent, so
        // an order never differs by the confirmation setting.
        QString price = entrustPrice;
        // The US market type has to be tested first, because it also travels with exchange "P" and
        // its "0" would otherwise be formatted as a limit price. Prices for other exchanges go out
        // unchanged.
        if (entrustType == QLatin1String(qz::QZTradeOrderTypes::kUsMarketEntrustType))
            price = QStringLiteral("0");
        else if (exchangeType == QLatin1String("P"))
            price = qz::QZDealDeteTips::usPriceText(entrustPrice, m_markType);
        sendOrder(code, price, entrustAmount, entrustBs, entrustType, exchangeType);
        return;
    }
    // Built on the first confirmed order and then reused. Everything that depends on the order is
    // therefore set again below each time, or the window would show values of the previous one.
    if (!m_delDeteWindow) {
        QWidget *host = m_services.alertParent ? m_services.alertParent->window() : nullptr;
        m_delDeteWindow = new QZDealDeteWindow(host);
        m_delDeteWindow->setDelegate(this);
        if (m_services.sockets)
            m_delDeteWindow->setSockets(m_services.sockets);
        QZDealDeteWindow *window = m_delDeteWindow;
        // The window's parent is the host window, not the ticket, so it can outlive the ticket.
        // The delegate is cleared before hiding, so that closing cannot call into a ticket that is
        // gone. The lambda captures only the window, because destroyed is emitted when the
        // ticket's own members no longer exist.
        connect(this, &QObject::destroyed, window, [window] {
            window->setDelegate(nullptr);
            window->hide();
            window->deleteLater();
        });
        // However it closes, the order button comes back to its idle look
        // unless an order is on its way.
        connect(window, &QDialog::finished, this, [this] {
            if (!m_orderInFlight)
                defaultSettingStyle(QString());
        });
    }
    QZDealDeteWindow *window = m_delDeteWindow;
    // A tick left over from the previous order must not carry over to this one.
    window->promBtn()->setChecked(false);
    window->setStockItem(*m_stockItem);
    // The order travels through the window in this model and comes back in it.
    // deteDealStockWindow() sends these values and does not read the ticket's fields again, so the
    // order sent is the one the window was given, even if the fields have changed since.
    StockEntrustRequest model;
    model.set_stockcode(code.toStdString());
    model.set_entrustprice(entrustPrice.toStdString());
    model.set_entrustamount(entrustAmount.toStdString());
    model.set_entrustbs(entrustBs.toStdString());
    model.set_entrusttype(entrustType.toStdString());
    model.set_exchangetype(exchangeType.toStdString());
    // The side is taken from the order itself, not from m_isBuy. A sale overwrites the balance
    // too, since the reused window would otherwise keep the figure of the last purchase.
    if (entrustBs == QLatin1String("1")) {
        window->setTitleName(QStringLiteral("买入"));
        window->setEnableBalance(enableBalance());
    } else {
        window->setTitleName(QStringLiteral("卖出"));
        window->setEnableBalance(QString());
    }
    const QString name = f().text(currentLayout(), Fields::kNameLabel);
    window->setName(name == kOrderNamePlaceholder ? QStringLiteral("--") : name);
    window->setLastPrice(m_lastPrice);
    window->setClosePrice(m_kLineModel ? m_kLineModel->yClose()
                                       : QString::number(double(m_yesterdayClosePrice)));
    window->setAskPrice(m_askPrice);
    window->setBidPrice(m_bidPrice);
    window->setMarketType(m_markType);
    window->setEntrustModel(model);
    // open() returns at once, so the member's choice arrives later through deteDealStockWindow().
    // All values have to be set before this call.
    window->open();
}

// Receives the choice made in the confirmation window. A refusal only gives the button its idle
// look back. An acceptance sends the order and does not close the window here; the answer does
// that through closeConfirmation().
void QZBuyAndSellTradeLogic::deteDealStockWindow(const StockEntrustRequest &model, bool isOrder)
{
    m_isOrder = isOrder;
    if (!isOrder) {
        defaultSettingStyle(QString());
        return;
    }
    const auto text = [](const std::string &value) { return QString::fromStdString(value); };
    sendOrder(text(model.stockcode()), text(model.entrustprice()), text(model.entrustamount()),
              text(model.entrustbs()), text(model.entrusttype()), text(model.exchangetype()));
}

void QZBuyAndSellTradeLogic::sendOrder(const QString &code, const QString &entrustPrice,
                                       const QString &entrustAmount, const QString &entrustBs,
                                       const QString &entrustType, const QString &exchangeType)
{
    if (m_orderInFlight)
        return; // one order per ticket until it is answered
    // Raised before the request is made. If the request failed at once and called back from inside
    // the call, raising the flag afterwards would leave it up with no answer to come, and the
    // ticket would take no further order.
    m_orderInFlight = true;
    m_requests->reqOrderEffectiveEntrustInfo(code, entrustPrice, entrustAmount, entrustBs,
                                            entrustType, exchangeType);
}

void QZBuyAndSellTradeLogic::closeConfirmation()
{
    if (isConfirmationOpen())
        m_delDeteWindow->close();
}

// Closes what is still waiting for the member's decision. An order that has already been sent is
// not touched, and m_orderInFlight stays up until its answer arrives.
void QZBuyAndSellTradeLogic::closeOrderWindows()
{
    if (isConfirmationOpen())
        m_delDeteWindow->reject();
    // Closed without a passed check: the type goes back to the first one.
    if (m_riskDisclosureWc && m_riskDisclosureWc->isVisible())
        m_riskDisclosureWc->reject();
}

void QZBuyAndSellTradeLogic::entrustSuccessRefreshData()
{
    // Lowered first, because closing the confirmation below runs its finished handler, which
    // restores the idle button only when no order is on its way.
    m_orderInFlight = false;
    QZNotificationCenter::defaultCenter()->post(QLatin1String(kClinchaDealNotification));
    Q_EMIT biggestSellOrBuyWanted(false);
    const Layout layout = currentLayout();
    f().setBoxBorder(layout, Fields::kOrderButtonBox, QString());
    f().resignFocus(layout, Fields::kQuantityField);
    closeConfirmation();
}

void QZBuyAndSellTradeLogic::entrustDefeatedCallBack(const QString &message)
{
    // Lowered before the window closes, for the same reason as after a success.
    m_orderInFlight = false;
    closeConfirmation();
    f().setBoxBorder(currentLayout(), Fields::kOrderButtonBox, QString());
    // The unknown outcome is recognised by its text alone, so the request side has to pass this
    // constant on unchanged. Any other message is shown as a refusal.
    if (message == TradeViewDataRequest::kOrderUnansweredText) {
        // It may have been taken: no refusal, and the lists look again.
        showOrderAlert(QString::fromLatin1(QZTradeAlert::kFailureIcon), QStringLiteral("委托结果未知"),
                       QString::fromUtf8(kOrderUnknownText));
        QZNotificationCenter::defaultCenter()->post(QLatin1String(kDealOrderBuySell));
        return;
    }
    showOrderAlert(QString::fromLatin1(QZTradeAlert::kFailureIcon), QStringLiteral("交易操作失败！"), message);
}

// A late word on an order whose result was first reported as unknown. The in-flight flag came down
// with that report and may by now belong to a newer order, so it is not touched here.
void QZBuyAndSellTradeLogic::entrustResultKnown(bool reached, const QString &message)
{
    // In place of the unknown result's alert; the lists show the order too.
    showOrderAlert(QString::fromLatin1(QZTradeAlert::kFailureIcon),
                   reached ? QStringLiteral("委托已送达") : QStringLiteral("委托未送达"), message);
    QZNotificationCenter::defaultCenter()->post(QLatin1String(kDealOrderBuySell));
}

// ---- Condition orders -----------------------------------------------------------------------

QZConditionOrderVC *QZBuyAndSellTradeLogic::condiOrderVC()
{
    // The form is created on first use, for the market the ticket has at that moment. The signal
    // is connected in the same branch, so repeated calls do not add further connections.
    if (!m_condiOrderVC) {
        m_condiOrderVC = QZConditionOrderVC::initWithMarketType(m_markType, this, m_services.sockets);
        // The funds refresh asks the trade dates again.
        connect(this, &QZBuyAndSellTradeLogic::enableBalanceWanted, m_condiOrderVC,
                &QZConditionOrderVC::refreshCondOrderData);
    }
    return m_condiOrderVC;
}

void QZBuyAndSellTradeLogic::reportConditionForm()
{
    const bool shown = m_entrustType == QLatin1String(qz::QZTradeOrderTypes::kConditionEntrustType);
    // Only a change is reported, so this may be called after any type change without the delegate
    // being told the same state twice. The new state is stored before the signal goes out, so a
    // call made from a receiver returns here.
    if (shown == m_condFormShown)
        return;
    m_condFormShown = shown;
    Q_EMIT conditionFormShown(shown);
    if (delegateAnswers(BuyOrSellTradeViewDelegate::kConditionOrderReloadUISize))
        m_delegate->dealOrderDealVC(m_ticket, shown ? 1 : 0, m_showType);
}

void QZBuyAndSellTradeLogic::handOffConditionOrder(bool isBuy, const QString &exchangeType,
                                                   const QString &price, const QString &quantity,
                                                   const QString &name)
{
    // Only a condition type the disclosure let through reaches the form.
    if (!m_stockItem ||
        m_entrustType != QLatin1String(qz::QZTradeOrderTypes::kConditionEntrustType))
        return;
    QZConditionOrderVC *form = condiOrderVC();
    form->setStockName(name);
    form->setStockCode(f().text(currentLayout(), Fields::kCodeField));
    form->setAskPrice(m_askPrice);
    form->setBidPrice(m_bidPrice);
    form->setEnableBalance(enableBalance());
    form->setLastPrice(m_lastPrice);
    // Called last, when the form already has the name, the quotes and the balance that go with the
    // order. The side is 0 for buying and 1 for selling. Price and quantity are passed on as the
    // ticket's texts, and this ticket does not count the hand-off as an order in flight.
    form->conditionalOrderStockItem(*m_stockItem, isBuy ? 0 : 1, exchangeType, price, quantity);
}

// ---- The risk disclosure in front of condition and grey-market orders ------------------------

QZRiskDisclosureWC *QZBuyAndSellTradeLogic::riskDisclosureWc()
{
    if (m_riskDisclosureWc)
        return m_riskDisclosureWc;
    qz::QZTradePwdDependencies dependencies;
    dependencies.sockets = m_services.sockets;
    QWidget *host = m_services.alertParent ? m_services.alertParent->window() : nullptr;
    auto *window = new QZRiskDisclosureWC(host, dependencies);
    m_riskDisclosureWc = window;
    // Both blocks below capture the ticket, while the window belongs to the host. They are emptied
    // when the ticket goes, so a window that closes later cannot run them on a destroyed object.
    connect(this, &QObject::destroyed, window, [window] {
        window->setSuccessBlock({});
        window->setCancelBlock({});
        window->deleteLater();
    });
    // The window is shared by both kinds of disclosure, so the tag is looked up when the check
    // passes and not when the block is made. That decides which of the two states is reported as
    // signed.
    window->setSuccessBlock([this] {
        if (qz::QZTradeOrderTypes::orderTypeForTag(m_markType, m_disclosureTag)
            && qz::QZTradeOrderTypes::orderTypeForTag(m_markType, m_disclosureTag)->entrustType
                   == QLatin1String(qz::QZTradeOrderTypes::kConditionEntrustType))
            m_requests->requestSetConditionSingleRiskExposureState();
        else
            m_requests->requestSetBlackMarketSingleRiskExposureState(QStringLiteral("1"));
    });
    // Every close without a passed check: back to the first type.
    window->setCancelBlock([this] {
        // A tag of -1 means that no disclosure is pending. An answer that still arrives after a
        // cancel finds it and falls back to the first type.
        m_disclosureTag = -1;
        dealTypeChangeAction(0);
    });
    return window;
}

// Shows the text that fits the type behind the tag. From here either the success block reports the
// signing or the cancel block restores the first type. A tag that names no type in the current
// market changes nothing.
void QZBuyAndSellTradeLogic::showRiskDisclosure(int tag)
{
    const qz::TradeOrderType *type = qz::QZTradeOrderTypes::orderTypeForTag(m_markType, tag);
    if (!type)
        return;
    // Stored before the window is shown, since its success block reads the tag to tell which
    // disclosure was signed.
    m_disclosureTag = tag;
    const bool condition =
        type->entrustType == QLatin1String(qz::QZTradeOrderTypes::kConditionEntrustType);
    // The resource names are Chinese: UTF-8, never Latin-1.
    const QString text = QZRiskDisclosureWC::tipsResource(QString::fromUtf8(
        condition ? QZRiskDisclosureWC::kCondOrderTips : QZRiskDisclosureWC::kGreyMarketTips));
    QZRiskDisclosureWC *window = riskDisclosureWc();
    if (!condition)
        window->setNeedLink(true);
    window->updateTips(text);
    window->showWindow();
}

void QZBuyAndSellTradeLogic::setConditionSingleStateCallBack(bool success)
{
    // The tag is taken and cleared in one step, so one signing can apply a type only once. It is
    // then handed over in m_pendingDisclosureTag, because disclosureStateAnswered() is told only
    // that the state is signed, not for which type.
    const int tag = std::exchange(m_disclosureTag, -1);
    if (!success || tag < 0) {
        dealTypeChangeAction(0);
        return;
    }
    // Signed now: the type applies as a signed state would have applied it.
    m_pendingDisclosureTag = tag;
    disclosureStateAnswered(true);
}
