/*
 * Runs an order ticket without knowing its controls: texts, focus and outlines go through the
 * fields interface. Taking a security clears what the previous one left, asks for a snapshot and
 * subscribes to quote and order-book pushes; snapshot and pushes then fill the price by the price
 * source stored for the market and side. Typing, level clicks and a frozen price are kept as flags
 * that these fill paths check before they write. Searches run on a worker thread and come back
 * through a guarded pointer and a generation number. Hiding the ticket drops its subscriptions,
 * and the next appearance takes them again if they were live.
 */
#include "trade/ticket/QZBuyAndSellTradeLogic.h"

#include "charts/data/KLineCommon.h"
#include "common/CommonTools.h"
#include "common/QZPreferenceManager.h"
#include "common/QZSkinThemeManager.h"
#include "platform/QZClock.h"
#include "platform/QZDispatch.h"
#include "platform/QZNamedClipboard.h"
#include "platform/QZNotificationCenter.h"
#include "protocol/Push.h"
#include "session/codetable/QZStockList.h"
#include "session/codetable/SearchDataHandle.h"
#include "session/config/QZClientConfig.h"
#include "session/member/UserModel.h"
#include "session/records/UserTradeModel.h"
#include "trade/ticket/QZTradeFigureText.h"
#include "trade/ticket/TradeViewDataRequest.h"

#include "ConnectionAndPushMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QLocale>
#include <QLoggingCategory>
#include <QRegularExpression>

#include <cmath>

namespace {

Q_LOGGING_CATEGORY(lcTicket, "qz.trade.ticket")

using Fields = QZBuyAndSellTradeFields;

// Quote and order book are subscribed under separate topics, so one can be changed or cancelled
// without touching the other.
const QString kQuoteTopic = QStringLiteral("11");
const QString kLevelTopic = QStringLiteral("17");
// Compared with the text shown in the type field, not with m_entrustType, so it must stay
// identical to the menu's wording.
const QString kAuction = QStringLiteral("竞价单");
// The m_entrustType value of a condition order. Snapshots, pushes and resets test it before they
// write the price field.
const QString kConditionType = QStringLiteral("-1");
const QString kNamePlaceholder = QStringLiteral("股票名称");
// Also a signal: refreshStockData compares the amount formatter's result with this text to
// recognise an order that cannot be priced, so the two texts have to match.
const QString kAmountPlaceholder = QStringLiteral("订单金额");

// Quantities are grouped the same way on every machine, so what the ticket
// writes it can always read back.
const QLocale &quantityLocale()
{
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

bool isNonEmpty(const QString &text)
{
    return !text.isEmpty();
}

} // namespace

// A service the caller left empty gets the application's own source, so a test can replace one and
// keep the others. The defaults are in place before loadCodeTable() runs at the end, because it
// copies the code-table service for a worker thread.
QZBuyAndSellTradeLogic::QZBuyAndSellTradeLogic(qint64 panelType, qint64 marketType,
                                               bool isFastTrade, Services services, QObject *parent)
    : QObject(parent), m_services(std::move(services)),
      m_requests(std::make_unique<TradeViewDataRequest>()), m_showType(panelType),
      m_markType(marketType), m_isFastTrade(isFastTrade)
{
    // The fields have no default: f() is used throughout without a null check.
    Q_ASSERT(m_services.fields);
    if (!m_services.codeTable)
        m_services.codeTable = [] { return QZStockList::getStcokData(); };
    // A search that yields no value becomes an empty list, so runSearch has one case to handle,
    // not two.
    if (!m_services.search)
        m_services.search = [](const QString &text, qint64 market) {
            return SearchDataHandle::searchStockDataWithString(text, market, false)
                .value_or(Rows());
        };
    if (!m_services.greyMarketSearch)
        m_services.greyMarketSearch = [](const QString &text, const Rows &rows, qint64 market,
                                         quint64 max) {
            return SearchDataHandle::searchUsePredicateWithStock(text, rows, market, max)
                .value_or(Rows());
        };
    if (!m_services.greyMarketList)
        m_services.greyMarketList = [] {
            return QZClientConfig::shareClientConfig()->preIpoList();
        };
    if (!m_services.isGreyMarketStock)
        m_services.isGreyMarketStock = [](const QString &code) {
            return KLineCommon::isGreyMarketStock(code);
        };
    if (!m_services.canReadLv2)
        m_services.canReadLv2 = [] { return UserModel::currentUser()->canReadLv2(); };
    if (!m_services.pushFrequencyNum)
        m_services.pushFrequencyNum = [] {
            return QZClientConfig::shareClientConfig()->pushFrequencyNum();
        };

    m_lifetime = new qz::ScreenLifetime(m_services.screen ? m_services.screen : this,
                                        m_services.subscriptions);
    m_lifetime->setAppearHandler([this] {
        observeWhileShown();
        resubscribeOnAppear();
    });
    m_lifetime->setDisappearHandler([this] {
        // The lifetime has cancelled both subscriptions; remember whether the
        // prices were live, so the next appearance subscribes them again.
        m_resubscribeOnAppear = m_orderedItem.has_value() || m_levItem.has_value();
        // Only the records are dropped here. Calling reqUnorderStock() instead would cancel a
        // second time and also clear the m_resubscribeOnAppear flag just set.
        m_orderedItem.reset();
        m_levItem.reset();
        // A push still held back by the rate limit must not be drawn into a hidden ticket.
        m_baseDelayObj.cancelDelayAction();
    });

    if (m_services.sockets)
        m_requests->setSockets(m_services.sockets);
    m_requests->setAlertParent(m_services.alertParent);
    m_requests->setQzLoginDelegate(this);
    // With the last drawing in the distant past, the first push is beyond the minimum interval and
    // is drawn at once.
    m_baseDelayObj.setDate(DelayTimeModel::kDistantPast);
    // A stored price source changed elsewhere: also a hidden ticket asks its
    // price again, so it shows the new source when it comes back.
    QZNotificationCenter::defaultCenter()->addObserver(
        this, QString::fromLatin1(kUpDateLock), {},
        [this](const QZNotification &) { upDatePrice(); });
    connectEntryAndPower();
    loadCodeTable();
    connectOrders();
}

QZBuyAndSellTradeLogic::~QZBuyAndSellTradeLogic()
{
    // m_requests is destroyed after this body has run, so it must first forget the delegate, or an
    // answer in between would reach an object that is being torn down.
    m_requests->setQzLoginDelegate(nullptr);
    m_baseDelayObj.cancelDelayAction();
    // Releases the subscriptions and observers; the handlers are not called.
    delete m_lifetime.data();
}

// ---- Construction --------------------------------------------------------------------

void QZBuyAndSellTradeLogic::setDelegate(BuyOrSellTradeViewDelegate *delegate, void *ticket)
{
    m_delegate = delegate;
    // Without a widget the logic stands in as the ticket's identity, so the delegate gets a
    // pointer that is not null.
    m_ticket = ticket ? ticket : static_cast<void *>(this);
}

// True means both that a delegate is set and that it named the callback, so callers use m_delegate
// directly after it without a check of their own.
bool QZBuyAndSellTradeLogic::delegateAnswers(unsigned callback) const
{
    return m_delegate && (m_delegate->implementedCallbacks() & callback);
}

void QZBuyAndSellTradeLogic::viewDidLoad()
{
    m_baseDelayObj.setDate(DelayTimeModel::kDistantPast);
    m_isTxtEdit = false;
    selectDefaultType();
    m_maxBuyNum.clear();
    m_maxSellNum.clear();
    UserModel *user = UserModel::currentUser();
    // Margin status is held per market; the ticket reads the one for its own, and a value other
    // than "1" means no margin.
    m_isMargin = (m_markType == kMarketHK ? user->hkMarginStatus() : user->usMarginStatus()) ==
                 QLatin1String("1");
    setIsBuy(true);
    // No suggestion is marked: Enter in the code field then takes the first row.
    m_searchIndex = -1;
}

QString QZBuyAndSellTradeLogic::title() const
{
    return m_markType == kMarketHK ? QStringLiteral("港股交易") : QStringLiteral("美股交易");
}

QZBuyAndSellTradeLogic::Layout QZBuyAndSellTradeLogic::layoutOf(qint64 showType) const
{
    // Zero is the compact layout and every other value the wide one, the same split
    // placeOrderStyleSelectType makes.
    return showType == 0 ? Fields::kLayoutOne : Fields::kLayoutTwo;
}

QZBuyAndSellTradeLogic::Layout QZBuyAndSellTradeLogic::currentLayout() const
{
    return layoutOf(m_showType);
}

void QZBuyAndSellTradeLogic::setBothTexts(Role role, const QString &text)
{
    f().setText(Fields::kLayoutOne, role, text);
    f().setText(Fields::kLayoutTwo, role, text);
}

void QZBuyAndSellTradeLogic::loadCodeTable()
{
    // A first read of the code-table file may take a while: off the main
    // thread, published back on it.
    const QPointer<QZBuyAndSellTradeLogic> self(this);
    // The service is copied, so the worker needs nothing of this object, which may be gone by the
    // time the table is read.
    auto codeTable = m_services.codeTable;
    QZDispatch::globalAsync([self, codeTable] {
        Rows rows = codeTable();
        QZDispatch::mainAsync([self, rows = std::move(rows)] {
            if (!self)
                return;
            self->m_data = rows;
            // Kept apart from the rows themselves: an empty table counts as loaded too, and
            // runSearch then stops reading the table anew for each search.
            self->m_dataLoaded = true;
        });
    });
}

// ---- Life cycle -------------------------------------------------------------------------

void QZBuyAndSellTradeLogic::appear()
{
    m_lifetime->appear();
    // Locked or unlocked while hidden.
    showLockedPower();
}

// Runs on each lock notification and on each appearance. While the account is logged in it touches
// nothing unless an earlier lock emptied the figures.
void QZBuyAndSellTradeLogic::showLockedPower()
{
    if (UserModel::currentUser()->hasLoginStockAccount()) {
        askPowerEmptiedByLock();
        return;
    }
    // A locked session trades nothing: no figure of before the lock stays
    // shown or feeds a fill.
    resetMaxima();
    m_maxBuyNum.clear();
    m_maxSellNum.clear();
    m_buyNum = 0;
    // Tells askPowerEmptiedByLock() that the figures are missing because of the lock, so an
    // ordinary appearance does not ask for them again.
    m_powerEmptiedByLock = true;
    initBuyOrSellUI();
}

// Unlocked again: the maxima the lock emptied are asked for the security
// and price shown, which the unlock's own reload of the same security does
// not ask again. A buy without a price has nothing to ask, and the focus
// stays where it is.
void QZBuyAndSellTradeLogic::askPowerEmptiedByLock()
{
    if (!m_powerEmptiedByLock)
        return;
    // Cleared before the checks below, so one lock leads to at most one new request, even when
    // there is no security or price to ask with.
    m_powerEmptiedByLock = false;
    if (!m_stockItem)
        return;
    // A sell on the Hong Kong ticket can be asked without a price. A buy in either market, and a
    // sell on the US ticket, need one in the layout shown.
    const bool priced = !f().text(currentLayout(), Fields::kPriceField).isEmpty();
    if (priced || (!m_isBuy && m_markType == kMarketHK))
        reqBiggestSellOrBuy();
}

void QZBuyAndSellTradeLogic::disappear()
{
    // A repeated hide ends here. Otherwise the disappear handler could run again with both
    // subscription records already empty and set m_resubscribeOnAppear to false, leaving the
    // prices dead at the next appearance.
    if (!m_lifetime->isShown())
        return;
    // A fast-trade ticket opens clean next time.
    if (m_isFastTrade)
        selectDefaultType();
    closeOrderWindows();
    defaultSettingStyle(QString());
    m_lifetime->disappear();
}

void QZBuyAndSellTradeLogic::observeWhileShown()
{
    m_lifetime->observe(QString::fromLatin1(kLockActionNotification),
                        [this](const QZNotification &) { showLockedPower(); });
    m_lifetime->observe(QString::fromLatin1(kDealOrderBuySell),
                        [this](const QZNotification &) { reloadBuySellData(); });
    // Position lists post under a name per market, so a ticket hears the list of its own market;
    // with another market value it observes none.
    const char *listKey = m_markType == kMarketHK   ? kHKChiCangInfoKey
                          : m_markType == kMarketUS ? kUSChiCangInfoKey
                                                    : nullptr;
    if (listKey)
        m_lifetime->observe(QString::fromLatin1(listKey),
                            [this](const QZNotification &notification) {
                                listNotificationDataHandling(notification.userInfo);
                            });
}

void QZBuyAndSellTradeLogic::resubscribeOnAppear()
{
    // The flag is taken and cleared before subscribing, because subscriptionPrice() may set it
    // again itself.
    const bool live = m_resubscribeOnAppear;
    m_resubscribeOnAppear = false;
    // Both records must be empty: if a security was taken in the meantime, its subscriptions are
    // already running and need no second request.
    if (live && m_stockItem && !m_orderedItem && !m_levItem)
        subscriptionPrice(*m_stockItem);
}

// The ticket does not remove itself; it posts its identifier and leaves the removal to whoever
// observes the name.
void QZBuyAndSellTradeLogic::removeBtnAction()
{
    QZNotificationCenter::defaultCenter()->post(QString::fromLatin1(kTradeRemoveSubView),
                                                m_identifier);
}

// Puts the keyboard back on the code field of the layout shown. The colour goes to the order
// button's outline, and an empty one, as disappear() passes, clears it.
void QZBuyAndSellTradeLogic::defaultSettingStyle(const QString &colorName)
{
    const Layout layout = currentLayout();
    f().resignFocus(layout, Fields::kQuantityField);
    f().focus(layout, Fields::kCodeField);
    f().setBoxBorder(layout, Fields::kQuantityBox, QStringLiteral("kTheme_f_edit"));
    f().setBoxBorder(layout, Fields::kOrderButtonBox, colorName);
}

void QZBuyAndSellTradeLogic::setIsBuy(bool isBuy)
{
    m_isBuy = isBuy;
    f().showSide(isBuy);
    // A side switch after a level click takes back the fill the click would
    // have skipped: the quantity preset then only clears the flag.
    if (m_isLevClick && m_tempStep != 0)
        fillTradeNumberStyle(0);
}

// Replays the last snapshot for the new side, because each side has its own price source: a buy
// may take the ask where a sell takes the bid. The replay also asks for the maxima again. With no
// snapshot yet, the side alone changes.
void QZBuyAndSellTradeLogic::chooseSide(bool isBuy)
{
    setIsBuy(isBuy);
    if (m_kLineModel) {
        // A copy, because reLoadData() assigns to m_kLineModel while it still reads through the
        // pointer it was given.
        const QZStockInfoEntity snapshot = *m_kLineModel;
        reLoadData(&snapshot);
    }
}

// ---- Security and quote -----------------------------------------------------------------

void QZBuyAndSellTradeLogic::resetQuoteState()
{
    // Goes first: a held push of the old security would otherwise wait to write its price after
    // the reset.
    m_baseDelayObj.cancelDelayAction();
    m_kLineModel.reset();
    // Zero marks the lot as unknown until the next snapshot brings one.
    m_tempStep = 0;
    m_yesterdayClosePrice = 0.0f;
    m_lastPrice.clear();
    m_askPrice.clear();
    m_bidPrice.clear();
    m_currentPrice.clear();
    m_maxBuyNum.clear();
    m_maxSellNum.clear();
    m_buyNum = 0;
    m_keepPriceOnSnapshot = false;
    resetMaxima();
}

void QZBuyAndSellTradeLogic::forgetMemberEntry()
{
    // With the flag down, the next snapshot or push may fill the price field again.
    m_priceSetByMember = false;
    m_quantitySetByMember = false;
}

// The one way a security enters the ticket. It may leave the ticket unchanged (no code, an index,
// the same security) or empty it (another market), so callers that depend on the result compare
// m_stockItem afterwards.
void QZBuyAndSellTradeLogic::requestStockPrice(const QZStockItem &item)
{
    if (item.securityCode().isEmpty())
        return;
    qint64 market = 3;
    qint64 stockType = -1;
    CommonTools::judgeMarket(&market, &stockType, item.dataType());
    // Indexes and stock type 8 are turned away before anything is changed, so the security shown
    // stays as it is.
    if (CommonTools::isIndexType(stockType) || stockType == 8)
        return;
    m_isTxtEdit = false;
    // A security of another market is not ignored: it empties the ticket. The order book belongs
    // to the wide layout and is emptied just there.
    if (market != m_markType) {
        removePlaceOrderData();
        if (m_showType == 1)
            f().orderBookEmpty();
        return;
    }
    // Taking the same security twice does nothing, which keeps typed entries and subscriptions. A
    // caller that wants a fresh snapshot, like upDatePrice(), has to ask m_requests itself.
    if (m_stockItem && m_stockItem->securityCode() == item.securityCode())
        return;

    f().setBoxBorder(currentLayout(), Fields::kCodeBox,
                     QZSkinThemeManager::shareSkinManager()->colorStringForName(
                         QStringLiteral("kTheme_trade_borderColor")));
    setBothTexts(Fields::kCodeField, item.codeShowed());
    setBothTexts(Fields::kNameLabel, item.name());
    // What the member set for another security is not this one's; what was
    // typed into an empty ticket is for the code being taken.
    if (m_stockItem)
        forgetMemberEntry();
    // Set before the request goes out, because requestOneStockData() drops a snapshot whose code
    // differs from this one.
    m_stockItem = item;
    // Nothing of the previous security may serve this one meanwhile: not its
    // lot for the unit check, nor its prices for a fill, nor its maxima on
    // the readouts.
    resetQuoteState();
    emptyPowerReadouts();
    // Asked after the reset, so the answer fills clean state and cannot be wiped by it.
    m_requests->requestStockPrice(item);
    if (m_showType != 0)
        f().orderBookSetStock(m_markType, item);
    Q_EMIT enableBalanceWanted();
    subscriptionPrice(item);
    // Emitted last, when the item, the cleared figures and the subscriptions already agree with
    // each other.
    Q_EMIT stockItemChanged();
}

unsigned QZBuyAndSellTradeLogic::implementedCallbacks() const
{
    // The request builder calls just what is named here, so an override added to this class stays
    // silent until its bit joins this mask.
    return kRequestOneStockData | kQueryCanBuy | kMarginCanBuy | kQueryCanSell |
           kGetConditionSingleStateCallBack | kEntrustSuccessRefreshData |
           kEntrustDefeatedCallBack | kSetConditionSingleStateCallBack | kEntrustResultKnown;
}

void QZBuyAndSellTradeLogic::requestOneStockData(const QZStockInfoEntity &entity)
{
    // Only the snapshot of the security the ticket now trades.
    if (!m_stockItem || entity.stockcode() != m_stockItem->securityCode())
        return;
    reLoadData(&entity);
    // Follows the reload because the lot and prices of the snapshot are in place by then.
    resumeWaitingOrder();
}

// Takes over a snapshot and then prices the order. With a null snapshot the stored quote stays and
// only the amount is worked out again.
void QZBuyAndSellTradeLogic::reLoadData(const QZStockInfoEntity *snapshot)
{
    if (snapshot) {
        m_kLineModel = *snapshot;
        m_askPrice = snapshot->askPrice;
        m_bidPrice = snapshot->bidPrice;
        m_lastPrice = snapshot->price;
        if (m_entrustType == kConditionType && m_condiOrderVC)
            m_condiOrderVC->setDefPrice(snapshot->price);
        // The flag protects the price from one snapshot: it is read and cleared here, so the one
        // after that may fill the price again.
        const bool keepPrice = m_keepPriceOnSnapshot;
        m_keepPriceOnSnapshot = false;
        // The shown layout's fields: an auction order in layout two must not
        // get a price either.
        const Layout layout = currentLayout();
        // Three things keep the snapshot's price out: a price to be kept (a level click or a
        // focused price field), a price typed by the member, and an empty code field.
        if (!keepPrice && !m_priceSetByMember &&
            !f().text(layout, Fields::kCodeField).isEmpty()) {
            m_currentPrice = snapshot->price;
            if (m_entrustType != kConditionType) {
                // An auction order carries no price, so its field is emptied rather than filled
                // from the price source.
                const QString price = f().text(layout, Fields::kTypeField) == kAuction
                                          ? QString()
                                          : judgmentFillWay(snapshot);
                setBothTexts(Fields::kPriceField, price);
            }
        }
        // The lot as a whole number: "100" becomes 100. Text that is not a number gives 0, which
        // the rest of the class reads as an unknown lot.
        m_tempStep = qint64(snapshot->perCount.toDouble());
        m_yesterdayClosePrice = snapshot->yClose().toFloat();
        Q_EMIT biggestSellOrBuyWanted(true);
    }
    refreshStockData();
}

// Prices what the layout shown holds now. It has to run after each write to the price field, as
// reLoadData() and the push handlers do, or the amount lags behind the price.
void QZBuyAndSellTradeLogic::refreshStockData()
{
    const Layout layout = currentLayout();
    const QString quantity = f().text(layout, Fields::kQuantityField);
    const QString price = f().text(layout, Fields::kPriceField);
    // Exact to the cent at any quantity; the placeholder for nothing to price.
    const QString amount = qz::QZTradeFigureText::orderAmountText(
        quantity, price, m_entrustType == QLatin1String("5"));
    // The formatter answers with the placeholder itself when there is nothing to price; without an
    // amount there is also no financing to warn about.
    if (amount == kAmountPlaceholder) {
        f().setText(layout, Fields::kAmountLabel, kAmountPlaceholder);
        f().setMarginTipVisible(false);
        return;
    }
    setBothTexts(Fields::kAmountLabel, amount);
    updateMarginTip(layout);
}

void QZBuyAndSellTradeLogic::upDatePrice()
{
    if (m_stockItem) {
        // A copy, because telling the container may lead back into this ticket and replace
        // m_stockItem.
        const QZStockItem item = *m_stockItem;
        tellStockChanged();
        requestStockPrice(item);
        // The member chose another source: its price replaces the one shown.
        m_keepPriceOnSnapshot = false;
        m_priceSetByMember = false;
        // Needed besides the call above, which returns early for the security already shown and so
        // sends nothing.
        m_requests->requestStockPrice(item);
    }
}

void QZBuyAndSellTradeLogic::tellStockChanged()
{
    if (m_stockItem && delegateAnswers(BuyOrSellTradeViewDelegate::kComboBoxEditStockItem))
        m_delegate->comboBoxEditVC(m_ticket, *m_stockItem);
}

// ---- Subscriptions ----------------------------------------------------------------------

void QZBuyAndSellTradeLogic::subscriptionPrice(const QZStockItem &item)
{
    if (!m_lifetime->isShown()) {
        // A hidden ticket holds no subscription; it takes them when shown.
        reqUnorderStock();
        reqUnorderLevelStock();
        // Must follow the two cancellations, since reqUnorderStock() clears this flag.
        m_resubscribeOnAppear = true;
        m_keepPriceOnSnapshot = false;
        return;
    }
    // The prices follow the market again.
    m_keepPriceOnSnapshot = false;
    reqOrderStockInfo(item);
    reqForLevelInfo(item);
}

void QZBuyAndSellTradeLogic::reqOrderStockInfo(const QZStockItem &item)
{
    // Stays empty when the same security is subscribed again, so changeStock() gives up a code
    // only if another one replaces it.
    QStringList old;
    if (m_orderedItem && m_orderedItem->securityCode() != item.securityCode())
        old << m_orderedItem->securityCode();
    // Recorded before the subscription changes, because dealPushCallback() drops pushes while this
    // record is empty or names another code.
    m_orderedItem = QZStockItem::itemWithCode(item.securityCode(), item.name(), item.dataType());
    QObject *owner = m_lifetime->owner();
    qz::Push::observe<StatisticsNotify>(
        owner, StatisticsMsgType, [this](const StatisticsNotify &push) { dealPushCallback(push); });
    // A grey-market security listens to the pre-IPO statistics as well as the ordinary ones. The
    // order book in reqForLevelInfo() differs: it takes one message type or the other.
    if (m_services.isGreyMarketStock(item.securityCode()))
        qz::Push::observe<StatisticsNotify>(
            owner, StatisticsPreIpoMsgType,
            [this](const StatisticsNotify &push) { dealPushCallback(push); });
    m_lifetime->changeStock(old, {{item.securityCode(), item.dataType()}}, {{0, kQuoteTopic}});
}

void QZBuyAndSellTradeLogic::reqForLevelInfo(const QZStockItem &item)
{
    QStringList old;
    if (m_levItem && m_levItem->securityCode() != item.securityCode())
        old << m_levItem->securityCode();
    // fullNotifyPushCallback() checks this record, not m_orderedItem, so the order book can be
    // given up apart from the quote.
    m_levItem = QZStockItem::itemWithCode(item.securityCode(), item.name(), item.dataType());
    const bool grey = m_services.isGreyMarketStock(item.securityCode());
    qz::Push::observe<OrderBookFullNotify>(
        m_lifetime->owner(), grey ? OrderBookerPreIpoFullMsgType : OrderBookerFullMsgType,
        [this](const OrderBookFullNotify &push) { fullNotifyPushCallback(push); });
    m_lifetime->changeStock(old, {{item.securityCode(), item.dataType()}}, {{0, kLevelTopic}});
}

void QZBuyAndSellTradeLogic::reqUnorderStock()
{
    // Whatever was live is now given up (a frozen price, no security).
    m_resubscribeOnAppear = false;
    if (!m_orderedItem)
        return;
    // Copied before the record is reset, because the cancellation still needs code and data type.
    // With the record empty, a late push is ignored.
    const QZStockItem item = *m_orderedItem;
    m_orderedItem.reset();
    m_baseDelayObj.cancelDelayAction();
    m_lifetime->cancel({{item.securityCode(), item.dataType()}}, {{0, kQuoteTopic}});
}

void QZBuyAndSellTradeLogic::reqUnorderLevelStock()
{
    // Leaves m_resubscribeOnAppear alone: reqUnorderStock() clears that flag, and the callers here
    // run it first.
    if (!m_levItem)
        return;
    const QZStockItem item = *m_levItem;
    m_levItem.reset();
    m_lifetime->cancel({{item.securityCode(), item.dataType()}}, {{0, kLevelTopic}});
}

// Freezes the price once the member turns to the price field, whether by focusing it or by typing.
// Other fields leave the prices running.
void QZBuyAndSellTradeLogic::UnorderSubscibe(Layout layout, Role role)
{
    (void)layout;
    if (!m_stockItem || role != Fields::kPriceField)
        return;
    // A condition order's price field follows no push, and its form's
    // warning that a trigger already holds reads the last price: the quote
    // goes on.
    if (m_entrustType == kConditionType)
        return;
    reqUnorderStock();
    reqUnorderLevelStock();
    // Nor does a snapshot still on its way overwrite the member's price.
    m_keepPriceOnSnapshot = true;
}

// ---- Pushes ------------------------------------------------------------------------------

void QZBuyAndSellTradeLogic::dealPushCallback(const StatisticsNotify &push)
{
    if (!m_stockItem || !m_orderedItem || push.lastprice().empty())
        return;
    const QString code = QString::fromStdString(push.stockcode());
    // The code must match both the security traded and the one subscribed; during a switch the two
    // can differ for a moment.
    if (code != m_stockItem->securityCode() || code != m_orderedItem->securityCode())
        return;
    // The last price is kept in every type: the condition form's warning
    // that a trigger already holds reads it. Only the price field waits.
    const QString last = QString::fromStdString(push.lastprice());
    m_lastPrice = last;
    if (m_entrustType == kConditionType)
        return;
    const double interval = DelayTimeModel::pushInterval(m_services.pushFrequencyNum(),
                                                         DelayTimeModel::ScreenKind::OrderTicket);
    // Read when the push arrives. A held push is later drawn with this source, even if the stored
    // one has changed by then.
    const int source = JudgmentFillStyle();
    const qint64 now = QZClock::shared()->currentMSecsSinceEpoch();
    // The interval is in seconds, the clock in milliseconds. With an interval of 0.5, a push 200
    // ms after the last drawing is below 500 and is held; one after 600 ms is drawn at once.
    if (now - m_baseDelayObj.date() < qRound64(interval * 1000.0)) {
        const QPointer<QZBuyAndSellTradeLogic> self(this);
        m_baseDelayObj.setBackBlock([self, code, last, source](const QVariant &) {
            // The held push belongs to the security it came for.
            if (self && self->m_stockItem && self->m_orderedItem &&
                self->m_stockItem->securityCode() == code)
                self->drawQuotePush(last, source);
        });
        m_baseDelayObj.beginDelayAction(interval);
        return;
    }
    // A held older push is dropped first, or it would fire later and put its older price over this
    // one.
    m_baseDelayObj.cancelDelayAction();
    m_baseDelayObj.setDate(now);
    drawQuotePush(last, source);
}

void QZBuyAndSellTradeLogic::drawQuotePush(const QString &lastPrice, int source)
{
    // Sources 1 and 5 are the two that follow the last price. The member's flag is tested here, at
    // drawing time, so a price typed while a push was held back stays.
    if ((source != 1 && source != 5) || m_priceSetByMember)
        return;
    setBothTexts(Fields::kPriceField, lastPrice);
    refreshStockData();
}

// Follows the best bid and ask. Each push carries one side of the book, so a price source that
// follows the ask is fed by ask pushes alone.
void QZBuyAndSellTradeLogic::fullNotifyPushCallback(const OrderBookFullNotify &push)
{
    if (!m_stockItem || !m_levItem)
        return;
    const QString code = QString::fromStdString(push.stockcode());
    if (code != m_stockItem->securityCode() || code != m_levItem->securityCode() ||
        push.orderbookitemnotifylist_size() == 0 || m_entrustType == kConditionType)
        return;
    const OrderBookItemNotify *first = nullptr;
    // Level 1 is looked up by its number, so the order of the entries does not matter. A level
    // text that is not a number reads as 0 and is passed over.
    for (const OrderBookItemNotify &item : push.orderbookitemnotifylist()) {
        if (QString::fromStdString(item.pricelevel()).toInt() == 1) {
            first = &item;
            break;
        }
    }
    // Without a priced first level the best price known so far is kept, not emptied.
    if (!first || first->price().empty())
        return;
    const QString price = QString::fromStdString(first->price());
    const bool bid = push.side() == "0";
    // Stored before the price source is tested, so the best prices stay current even when neither
    // goes into the field.
    if (bid)
        m_bidPrice = price;
    else
        m_askPrice = price;
    const int s = JudgmentFillStyle();
    // A bid push serves sources 3 and 7, an ask push 2 and 6. With source 2, an ask of 10.52 is
    // written to the price field, while a bid of 10.50 just updates m_bidPrice.
    if (!((bid && (s == 3 || s == 7)) || (!bid && (s == 2 || s == 6))) || m_priceSetByMember)
        return;
    setBothTexts(Fields::kPriceField, price);
    m_currentPrice = price;
    refreshStockData();
}

// ---- Order types --------------------------------------------------------------------------

void QZBuyAndSellTradeLogic::HKSelectRowChangeType(const QString &name, qint64 row)
{
    const Layout layout = currentLayout();
    f().setText(layout, Fields::kTypeField, name);
    applyTypeCover(layout, name);
    if (name != kAuction)
        f().focus(layout, Fields::kCodeField);
    // Indexed by menu row, so it has to keep the menu's order: row 0 gives "2" and row 3 the
    // condition type. A row outside 0 to 4 leaves the type code as it was.
    static const char *const codes[] = {"2", "1", "0", "-1", "6"};
    if (row >= 0 && row < 5)
        m_entrustType = QString::fromLatin1(codes[row]);
}

void QZBuyAndSellTradeLogic::USSelectRowChangeType(const QString &name, qint64 row)
{
    const Layout layout = currentLayout();
    f().setText(layout, Fields::kTypeField, name);
    applyTypeCover(layout, name);
    // Rows 0 and 1 have codes of their own; every other row means a condition order.
    m_entrustType = row == 0   ? QStringLiteral("3")
                    : row == 1 ? QStringLiteral("5")
                               : kConditionType;
    redrawBuyMaxima();
}

void QZBuyAndSellTradeLogic::selectDefaultType()
{
    // Both layouts show the default, so a later switch finds it too.
    if (m_markType == kMarketHK) {
        setBothTexts(Fields::kTypeField, QStringLiteral("增强限价单"));
        // The same code that menu row 0 gives, so the default equals choosing the first entry.
        // This holds for the US default below too.
        m_entrustType = QStringLiteral("2");
    } else {
        setBothTexts(Fields::kTypeField, QStringLiteral("限价单"));
        m_entrustType = QStringLiteral("3");
    }
    m_dealTypeChecked = 0;
    m_pendingDisclosureTag = -1;
    for (Layout layout : {Fields::kLayoutOne, Fields::kLayoutTwo})
        applyTypeCover(layout, f().text(layout, Fields::kTypeField));
    reportConditionForm();
}

// ---- Price sources ----------------------------------------------------------------------

int QZBuyAndSellTradeLogic::JudgmentFillStyle() const
{
    const bool hk = m_markType == kMarketHK;
    const char *key = hk ? (m_isBuy ? kHKBuyPriceSourceKey : kHKSellPriceSourceKey)
                         : (m_isBuy ? kUSBuyPriceSourceKey : kUSSellPriceSourceKey);
    const QVariant stored = QZPreferenceManager::getPreferenceValueByKey(QString::fromLatin1(key));
    bool ok = false;
    const int value = stored.toInt(&ok);
    // A missing value or one that is not a number falls back to the side's default. Another
    // integer passes unchecked; one outside the known sources, such as 9, then matches no case and
    // fills no price.
    if (!stored.isValid() || !ok)
        return m_isBuy ? kDefaultBuyPriceSource : kDefaultSellPriceSource;
    return value;
}

// Sources 4 to 7 mean the same as 0 to 3, so 5 reads like 1. Code that tests a source has to name
// both numbers of the pair.
QString QZBuyAndSellTradeLogic::priceSourceTitle(int source)
{
    switch (source) {
    case 0:
    case 4:
        return QStringLiteral("指定价");
    case 1:
    case 5:
        return QStringLiteral("最新价");
    case 2:
    case 6:
        return QStringLiteral("卖一价");
    case 3:
    case 7:
        return QStringLiteral("买一价");
    default:
        return QString();
    }
}

// Chooses the snapshot price that fits the stored source. Without a snapshot a condition order
// gets the source's title instead, and other orders get nothing.
QString QZBuyAndSellTradeLogic::judgmentFillWay(const QZStockInfoEntity *snapshot) const
{
    const int s = JudgmentFillStyle();
    if (!snapshot)
        return m_entrustType == kConditionType ? priceSourceTitle(s) : QString();
    auto bestLevel = [&](const QString &price) {
        // Best bid and ask of a grey-market security are withheld from a member without level-two
        // rights, unless the ticket is for the US market. The last price in cases 1 and 5 is not
        // subject to this.
        if (!m_services.canReadLv2() && m_services.isGreyMarketStock(snapshot->stockcode()) &&
            m_markType != kMarketUS)
            return QString();
        return price;
    };
    switch (s) {
    case 1:
    case 5:
        return snapshot->price;
    case 2:
    case 6:
        return bestLevel(snapshot->askPrice);
    case 3:
    case 7:
        return bestLevel(snapshot->bidPrice);
    // Covers sources 0 and 4, where the member names the price: reLoadData() writes this empty
    // text and so clears the field.
    default:
        return QString();
    }
}

// ---- Search -------------------------------------------------------------------------------

QZBuyAndSellTradeLogic::Rows QZBuyAndSellTradeLogic::greyMarketMatches(const Services &services,
                                                                       const QString &text,
                                                                       const QStringList &greyCodes,
                                                                       const Rows &table,
                                                                       qint64 market)
{
    // Narrowed to grey-market rows before the search, so the row limit counts those alone and
    // ordinary securities cannot crowd them out.
    return services.greyMarketSearch(text, firstRowsOf(greyCodes, table), market,
                                     kHKSearchRowLimit);
}

// The result follows the order of the codes, not of the table, which keeps recent codes newest
// first. Codes B, X, A against a table holding A and B give B, A: an unknown code is skipped, and
// of repeated rows the first counts.
QZBuyAndSellTradeLogic::Rows QZBuyAndSellTradeLogic::firstRowsOf(const QStringList &codes,
                                                                 const Rows &table)
{
    Rows rows;
    for (const QString &code : codes) {
        for (const QZSearchStockData &row : table) {
            if (row.code() == code) {
                rows.append(row);
                break;
            }
        }
    }
    return rows;
}

QString QZBuyAndSellTradeLogic::recentCodesKey() const
{
    return QString::fromLatin1(m_markType == kMarketUS ? kUSRecentCodesKey : kHKRecentCodesKey);
}

QStringList QZBuyAndSellTradeLogic::recentCodes() const
{
    const QVariant stored = QZPreferenceManager::getPreferenceValueByKey(recentCodesKey());
    // Checked by type because toStringList() would turn a single stored string into a list of one
    // code.
    if (stored.typeId() != QMetaType::QStringList && stored.typeId() != QMetaType::QVariantList)
        return {};
    return stored.toStringList();
}

QStringList QZBuyAndSellTradeLogic::greyMarketCodes()
{
    // Fetched at the first need and then kept by this ticket. An empty list is kept as well and
    // not asked for again.
    if (!m_greyMarketArray)
        m_greyMarketArray = m_services.greyMarketList();
    return *m_greyMarketArray;
}

void QZBuyAndSellTradeLogic::HKSeachResult(Layout layout, bool isClick)
{
    runSearch(layout, isClick, true);
}

void QZBuyAndSellTradeLogic::USSeachResult(Layout layout, bool isClick)
{
    runSearch(layout, isClick, false);
}

// isClick opens the list without a search text: grey-market trading then offers its whole list,
// other types the recent codes. Otherwise the text of the code field is searched.
void QZBuyAndSellTradeLogic::runSearch(Layout layout, bool isClick, bool hongKong)
{
    const QString text = f().text(layout, Fields::kCodeField);
    // Emptied at once, so Enter pressed before the new rows arrive cannot pick one from the
    // previous search.
    m_resultArr.clear();
    const bool grey =
        hongKong && f().text(currentLayout(), Fields::kTypeField) == QStringLiteral("暗盘交易");
    const QStringList greyCodes = grey ? greyMarketCodes() : QStringList();
    // The stored list is read here: the preference store is the main thread's.
    const QStringList recent = (!grey && isClick) ? recentCodes() : QStringList();
    // Each search takes a new number, and closing the list or emptying the ticket advances it too,
    // which makes results still on their way out of date.
    const quint64 generation = ++m_searchGeneration;
    const QString identifier =
        hongKong ? QStringLiteral("HKcodeTextBox") : QStringLiteral("UScodeTextBox");
    const Rows loaded = m_data;
    const bool dataLoaded = m_dataLoaded;
    const qint64 market = m_markType;
    const Services services = m_services;
    const QPointer<QZBuyAndSellTradeLogic> self(this);

    // The worker uses captured copies and static helpers alone. It must not read a member, because
    // the main thread may change or destroy the object meanwhile.
    QZDispatch::globalAsync([=] {
        // Before the table has been published, the worker reads it itself, so an early search
        // still finds something.
        const Rows table = dataLoaded ? loaded : services.codeTable();
        auto rowsOfCodes = [&table](const QStringList &codes) { return firstRowsOf(codes, table); };
        Rows rows;
        if (grey) {
            const Rows g = rowsOfCodes(greyCodes);
            rows = isClick ? g : services.greyMarketSearch(text, g, market, kHKSearchRowLimit);
        } else if (isClick) {
            rows = rowsOfCodes(recent);
        } else {
            rows = services.search(text, market);
            // The cut applies to Hong Kong results; US results are shown in full.
            if (hongKong && rows.size() > kHKSearchRowLimit)
                rows = rows.mid(0, kHKSearchRowLimit);
        }
        QZDispatch::mainAsync([self, generation, identifier, rows = std::move(rows)] {
            // Answers can overtake each other. If "7" was search 5 and "70" is search 6, a late
            // answer to 5 no longer matches and is dropped.
            if (!self || generation != self->m_searchGeneration)
                return;
            self->m_resultArr = rows;
            self->f().showSearchRows(rows, identifier);
        });
    });
}

void QZBuyAndSellTradeLogic::saveSearchCode(const QZSearchStockData &row)
{
    QStringList codes = recentCodes();
    // Removed before it is put in front, so a code used again moves up instead of appearing twice:
    // A, B, C becomes C, A, B when C is used.
    codes.removeOne(row.code());
    codes.prepend(row.code());
    while (codes.size() > kRecentCodeLimit)
        codes.removeLast();
    QZPreferenceManager::setPreferenceValue(codes, recentCodesKey());
}

// Shared by mouse and keyboard selection. The texts are written in any case; the security itself
// is taken only if the container answers the change callback.
void QZBuyAndSellTradeLogic::takeSearchRow(const QZSearchStockData &row, bool record)
{
    // A row without a shown code or name leaves the text in place rather than blanking it.
    if (isNonEmpty(row.codeShowed()))
        setBothTexts(Fields::kCodeField, row.codeShowed());
    if (isNonEmpty(row.cnName()))
        setBothTexts(Fields::kNameLabel, row.cnName());
    if (delegateAnswers(BuyOrSellTradeViewDelegate::kComboBoxEditStockItem)) {
        const QZStockItem item =
            QZStockItem::itemWithCode(row.code(), row.cnName(), row.dataType());
        m_delegate->comboBoxEditVC(m_ticket, item);
        requestStockPrice(item);
    }
    if (record)
        saveSearchCode(row);
}

void QZBuyAndSellTradeLogic::selectedRowCell(int row)
{
    // The row is checked against the current results, which a newer search may have emptied or
    // shortened since the list was drawn.
    if (row >= 0 && row < m_resultArr.size())
        takeSearchRow(m_resultArr.at(row), true);
    // After a successful pick this is the security just taken, and the call returns early.
    if (m_stockItem)
        requestStockPrice(*m_stockItem);
    // Advanced before the list closes, so a search still running cannot open it again.
    ++m_searchGeneration;
    f().closeSearchList();
    m_resultArr.clear();
}

// ---- Text and keys --------------------------------------------------------------------------

void QZBuyAndSellTradeLogic::controlTextDidChange(Layout layout, Role role)
{
    // Only the member's typing comes here: the ticket's own writes are silent.
    if (role == Fields::kPriceField)
        m_priceSetByMember = !f().text(layout, role).isEmpty();
    else if (role == Fields::kQuantityField)
        m_quantitySetByMember = !f().text(layout, role).isEmpty();
    firstTypeOrder(layout, role);
    // Only a buy asks for its maximum again as the price is typed; typing while on the sell side
    // leaves the maximum alone.
    if (m_stockItem && role == Fields::kPriceField && m_isBuy) {
        m_isTxtEdit = true;
        Q_EMIT biggestSellOrBuyWanted(true);
    }
    UnorderSubscibe(layout, role);
}

void QZBuyAndSellTradeLogic::firstTypeOrder(Layout layout, Role role)
{
    if (!isCodeField(role)) {
        entryTextEdited(layout, role);
        return;
    }
    if (f().text(layout, Fields::kCodeField).isEmpty()) {
        // Nothing to search: the list of an earlier search must not open.
        ++m_searchGeneration;
        // With the code gone, price and quantity typed for it are cleared as well and must not
        // block the next security's fill.
        forgetMemberEntry();
        f().setText(layout, Fields::kPriceField, QString());
        f().setText(layout, Fields::kQuantityField, QString());
        f().setText(layout, Fields::kNameLabel, kNamePlaceholder);
        f().setText(layout, Fields::kAmountLabel, kAmountPlaceholder);
        if (layout == Fields::kLayoutOne)
            f().setMarginTipVisible(false);
        else
            f().setTypeHintVisible(layout, false);
        return;
    }
    // The marked row belongs to the previous list; the new one starts without a mark.
    m_searchIndex = -1;
    if (m_markType == kMarketHK)
        HKSeachResult(layout, false);
    else
        USSeachResult(layout, false);
}

// Moves the ticket along by keyboard: code, price, quantity, order button. It returns false on
// each path.
bool QZBuyAndSellTradeLogic::doCommandBySelector(Layout layout, Role role, Command command)
{
    const Layout shown = currentLayout();
    const bool leaves = command == Command::InsertNewline || command == Command::InsertTab;
    // Enter picks a suggestion, whereas Tab leaves the field without taking one.
    const bool picks =
        isCodeField(role) && !m_resultArr.isEmpty() && command == Command::InsertNewline;
    if (picks) {
        // Copied, because the result list is cleared below. With no marked row (-1), or a mark
        // beyond the list, the first row is taken.
        const QZSearchStockData row = m_searchIndex >= 0 && m_searchIndex < m_resultArr.size()
                                          ? m_resultArr.at(m_searchIndex)
                                          : m_resultArr.first();
        takeSearchRow(row, true);
        ++m_searchGeneration;
        f().closeSearchList();
        m_resultArr.clear();
        m_searchIndex = -1;
    }
    if (isCodeField(role)) {
        if (leaves) {
            // The suggestions are the code field's: left by the keyboard,
            // they would stand over the price and power being worked on.
            if (!picks)
                f().closeSearchList();
            // An auction order has no price to enter, so the focus skips to the quantity.
            f().focus(shown, f().text(shown, Fields::kTypeField) == kAuction
                                 ? Fields::kQuantityField
                                 : Fields::kPriceField);
            f().setCrosshairCursor();
        } else if (command == Command::DeleteBackward) {
            // A shortened code no longer belongs to the name beside it.
            f().setText(shown, Fields::kNameLabel, kNamePlaceholder);
        }
    }
    if (role == Fields::kPriceField && leaves) {
        f().focus(layout, Fields::kQuantityField);
        f().setCrosshairCursor();
    }
    if (role == Fields::kQuantityField && leaves) {
        f().resignFocus(layout, Fields::kQuantityField);
        // While the confirmation is open, Enter must not press the order button a second time.
        if (f().isConfirmationOpen())
            return false;
        // Swallows one Enter or Tab and then resets, so the next one presses the button again.
        if (m_isOrder) {
            m_isOrder = false;
            return false;
        }
        const QString edit = QZSkinThemeManager::shareSkinManager()->colorStringForName(
            QStringLiteral("kTheme_f_edit"));
        f().setBoxBorder(layout, Fields::kQuantityBox, edit);
        f().setBoxBorder(layout, Fields::kOrderButtonBox, edit);
        f().pressOrderButton(layout);
    }
    return false;
}

void QZBuyAndSellTradeLogic::txtFieldDidBecomeFirstResponder(Layout layout, Role role)
{
    f().setBoxBorder(layout, Fields::kOrderButtonBox, QString());
    const QString idle = QZSkinThemeManager::shareSkinManager()->colorStringForName(
        QStringLiteral("kTheme_trade_borderColor"));
    // Layout and box are remembered together, so the old highlight is removed even if the ticket
    // has changed its layout since.
    if (m_focusedBox)
        f().setBoxBorder(m_focusedBox->first, m_focusedBox->second, idle);
    const std::optional<Fields::Box> box =
        role == Fields::kCodeField       ? std::optional(Fields::kCodeBox)
        : role == Fields::kPriceField    ? std::optional(Fields::kPriceBox)
        : role == Fields::kQuantityField ? std::optional(Fields::kQuantityBox)
                                         : std::nullopt;
    if (box) {
        f().setBoxBorder(layout, *box,
                         QZSkinThemeManager::shareSkinManager()->colorStringForName(
                             QStringLiteral("kTheme_f_high")));
        m_focusedBox = std::make_pair(layout, *box);
    }
    // Focusing the price field already stops the pushes, so the price does not move while the
    // member prepares to edit it.
    UnorderSubscibe(layout, role);
}

// ---- Links ------------------------------------------------------------------------------------

bool QZBuyAndSellTradeLogic::isOwnMarket(const QZStockItem &item) const
{
    if (item.securityCode().isEmpty())
        return false;
    qint64 market = 3;
    // Checks the market alone. An index of the right market passes here and is turned away later
    // by requestStockPrice().
    CommonTools::judgeMarket(&market, nullptr, item.dataType());
    return market == m_markType;
}

void QZBuyAndSellTradeLogic::switchForLevel(const QZStockItem &item)
{
    if (m_stockItem && m_stockItem->securityCode() == item.securityCode())
        return;
    // Code, lot and prices stay one security's: the ticket takes the level's
    // security fully, and its snapshot leaves the level's price in place.
    requestStockPrice(item);
    // Set after the call, because taking a security clears this flag on its way. The comparison is
    // needed since requestStockPrice() may have refused the item.
    if (m_stockItem && m_stockItem->securityCode() == item.securityCode())
        m_keepPriceOnSnapshot = true;
}

void QZBuyAndSellTradeLogic::convenTradeAction(const QVariantMap &level)
{
    const QVariant stock = level.value(QStringLiteral("stockItem"));
    if (!stock.canConvert<QZStockItem>())
        return;
    const QZStockItem item = stock.value<QZStockItem>();
    if (!isOwnMarket(item))
        return;
    switchForLevel(item);
    // The switch may have been refused, and a level's price must not land on the security shown
    // before.
    if (!m_stockItem || m_stockItem->securityCode() != item.securityCode())
        return;
    const Layout layout = currentLayout();
    f().setText(layout, Fields::kCodeField, item.codeShowed());
    f().setText(layout, Fields::kNameLabel, item.name());
    const QString price = level.value(QStringLiteral("price")).toString();
    m_currentPrice = price;
    convenientlyTradeDire(level.value(QStringLiteral("isBuyLev")).toBool(), price,
                          level.value(QStringLiteral("number")).toString());
    // Pushes must not overwrite the price just taken.
    reqUnorderStock();
    reqUnorderLevelStock();
    // Sets the book even when the ticket already had this security, in which case
    // requestStockPrice() was not reached.
    if (m_showType != 0)
        f().orderBookSetStock(m_markType, item);
    Q_EMIT enableBalanceWanted();
}

void QZBuyAndSellTradeLogic::convenientlyTradeDire(bool isBidLevel, const QString &price,
                                                   const QString &number)
{
    const Layout layout = currentLayout();
    if (!price.isEmpty())
        f().setText(layout, Fields::kPriceField, price);
    // A level without a price or quantity leaves that field as it is. A quantity is grouped on the
    // way in: "1000" is written as "1,000".
    if (!number.isEmpty())
        f().setText(layout, Fields::kQuantityField, thousandsFromString(number));
    // Selling into a bid, buying from an ask.
    setIsBuy(!isBidLevel);
    // Raised after setIsBuy(), which would otherwise use up the flag within this same click.
    if (!number.isEmpty())
        m_isLevClick = true;
    Q_EMIT biggestSellOrBuyWanted(false);
}

void QZBuyAndSellTradeLogic::fiveLevelClickStockItem(const QZStockItem &item, bool tradeDire,
                                                     const QString &tradePrice,
                                                     const QString &tradeNum)
{
    if (!isOwnMarket(item))
        return;
    switchForLevel(item);
    // tradeDire is true for a bid level, so clicking one turns the ticket to sell.
    convenientlyTradeDire(tradeDire, tradePrice, tradeNum);
}

void QZBuyAndSellTradeLogic::fiveLevMouseDownClick()
{
    if (m_entrustType == kConditionType) {
        if (delegateAnswers(BuyOrSellTradeViewDelegate::kConditionOrderReloadUISize))
            m_delegate->dealOrderDealVC(m_ticket, 1, m_showType);
    } else if (delegateAnswers(BuyOrSellTradeViewDelegate::kPlaceOrderSelectType)) {
        m_delegate->placeOrderDealVC(m_ticket, m_showType, m_stockItem.value_or(QZStockItem()));
    }
}

void QZBuyAndSellTradeLogic::positionListChangeDealDireAction(qint64 direction,
                                                              const QZStockItem &item)
{
    // The side comes first, so that the new security's snapshot is filled with the right side's
    // price source. Without a logged-in account the side changes but the security does not.
    isNeedChangeTradeDirection(direction);
    if (UserModel::currentUser()->hasLoginStockAccount())
        requestStockPrice(item);
}

void QZBuyAndSellTradeLogic::isNeedChangeTradeDirection(qint64 direction)
{
    // As the side buttons do: the new side's maximum is asked, also for the
    // security the ticket already shows.
    if (direction == 0)
        chooseSide(true);
    else if (direction == 1)
        chooseSide(false);
}

void QZBuyAndSellTradeLogic::listNotificationDataHandling(const QVariantMap &userInfo)
{
    if (userInfo.isEmpty())
        return;
    // The default of -1 matches neither side, so a notification without a direction keeps the
    // current one.
    isNeedChangeTradeDirection(userInfo.value(QStringLiteral("direction"), -1).toLongLong());
    // Raised before the security is requested, so it is already in place when the answers arrive.
    if (userInfo.value(QStringLiteral("isTradeAll")).toBool())
        m_isAllTrade = true;
    chiCangInfoArr(userInfo);
}

void QZBuyAndSellTradeLogic::chiCangInfoArr(const QVariantMap &userInfo)
{
    const QVariant model = userInfo.value(QStringLiteral("model"));
    QString stockCode;
    QString codeShowed;
    QString stockName;
    // The position arrives either as a UserTradeModel or as a plain map; in a map, a missing shown
    // code is derived from the stock code.
    if (model.metaType() == QMetaType::fromType<UserTradeModel>()) {
        const UserTradeModel m = model.value<UserTradeModel>();
        stockCode = m.stockCode();
        codeShowed = m.codeShowed();
        stockName = m.stockName;
    } else {
        const QVariantMap m = model.toMap();
        stockCode = m.value(QStringLiteral("stockCode")).toString();
        codeShowed =
            m.value(QStringLiteral("codeShowed"), UserTradeModel::codeShowedForCode(stockCode))
                .toString();
        stockName = m.value(QStringLiteral("stockName")).toString();
    }
    if (m_isFastTrade) {
        f().setText(Fields::kLayoutTwo, Fields::kCodeField, codeShowed);
        f().setText(Fields::kLayoutTwo, Fields::kNameLabel, stockName);
    }
    f().setText(Fields::kLayoutOne, Fields::kCodeField, codeShowed);
    f().setText(Fields::kLayoutOne, Fields::kNameLabel, stockName);
    if (!delegateAnswers(BuyOrSellTradeViewDelegate::kComboBoxEditStockItem))
        return;
    // The item is built from the code table's row, which supplies the data type. A code without a
    // row there changes the texts but not the security.
    for (const QZSearchStockData &row : std::as_const(m_data)) {
        if (row.code() == stockCode) {
            const QZStockItem item =
                QZStockItem::itemWithCode(row.code(), row.cnName(), row.dataType());
            m_delegate->comboBoxEditVC(m_ticket, item);
            requestStockPrice(item);
            return;
        }
    }
}

void QZBuyAndSellTradeLogic::reloadBuySellData()
{
    qCInfo(lcTicket) << "======通知刷新可买可卖======";
    Q_EMIT biggestSellOrBuyWanted(false);
}

// ---- Title-bar menu ---------------------------------------------------------------------------

bool QZBuyAndSellTradeLogic::canPaste()
{
    return QZNamedClipboard::pasteboardWithName(QString::fromLatin1(kDealClipboard))
        ->holds(QString::fromLatin1(kPanelClassName));
}

void QZBuyAndSellTradeLogic::minutesItemClick(int tag, const QSize &viewSize,
                                              const QSize &grandparentSize)
{
    // The frame is the view enlarged by 4 in both directions and centred in the grandparent. A 300
    // by 400 view in 1000 by 800 gives width 304, height 404, x 500 - 152 = 348 and y 400 - 202 =
    // 198.
    const int w = viewSize.width() + 4;
    const int h = viewSize.height() + 4;
    const int x = grandparentSize.width() / 2 - w / 2;
    const int y = grandparentSize.height() / 2 - h / 2;
    QVariantMap stock;
    stock.insert(QStringLiteral("code"), m_stockItem ? m_stockItem->securityCode() : QString(""));
    stock.insert(QStringLiteral("name"), m_stockItem ? m_stockItem->name() : QString(""));
    stock.insert(QStringLiteral("dataType"), m_stockItem ? m_stockItem->dataType() : QString(""));
    // Turns null strings into empty ones that are not null, so the three entries are present in
    // the same form even for an empty ticket.
    for (auto it = stock.begin(); it != stock.end(); ++it)
        if (it.value().toString().isEmpty())
            it.value() = QString("");
    // Read by position: class name, frame, security, market, layout. A reader of the notification
    // depends on this order.
    const QVariantList control = {QString::fromLatin1(kPanelClassName), QVariantList{x, y, w, h},
                                  stock, m_markType, m_showType};
    QZNotificationCenter::defaultCenter()->post(
        QString::fromLatin1(kDealClipboardName), QVariant(),
        {{QStringLiteral("tag"), tag}, {QStringLiteral("control"), control}});
}

// ---- Reset and layouts -------------------------------------------------------------------------

void QZBuyAndSellTradeLogic::emptyPowerReadouts()
{
    for (Role role : {Fields::kTradableButton, Fields::kSellableButton, Fields::kMarginButton}) {
        f().setText(Fields::kLayoutOne, role, QStringLiteral("0"));
        f().setTextColorName(Fields::kLayoutOne, role, QStringLiteral("kTheme_Deal_buyBg"));
    }
    // The wide layout has no sellable button of its own, hence the shorter list, and it marks an
    // empty figure with "--" where the compact one shows 0.
    for (Role role : {Fields::kTradableButton, Fields::kMarginButton}) {
        f().setText(Fields::kLayoutTwo, role, QStringLiteral("--"));
        f().setTextColorName(Fields::kLayoutTwo, role, QStringLiteral("kTheme_btnc_infTxt"));
    }
}

void QZBuyAndSellTradeLogic::removePlaceOrderData()
{
    // The security goes with its subscriptions and everything it priced.
    reqUnorderStock();
    reqUnorderLevelStock();
    // A quote still on its way belongs to the security being given up.
    m_requests->cancel(TradeViewDataRequest::kQuoteChannel);
    m_stockItem.reset();
    resetQuoteState();
    forgetMemberEntry();
    ++m_searchGeneration;
    setBothTexts(Fields::kCodeField, QString());
    setBothTexts(Fields::kNameLabel, kNamePlaceholder);
    // The price text of a condition order survives the reset; the other order types lose theirs.
    if (m_entrustType != kConditionType)
        setBothTexts(Fields::kPriceField, QString());
    setBothTexts(Fields::kQuantityField, QString());
    setBothTexts(Fields::kAmountLabel, kAmountPlaceholder);
    emptyPowerReadouts();
    m_tempStep = 0;
    f().setMarginTipVisible(false);
    // The next request builds the type menu afresh; the chosen type stays.
    m_dealTypeMenuBuilt = false;
    Q_EMIT stockItemChanged();
}

void QZBuyAndSellTradeLogic::placeOrderStyleSelectType(qint64 selectType)
{
    // Emptied before the layout changes. It also sets the lot to 0, so the setIsBuy() below cannot
    // fill in a quantity left over from a level click.
    removePlaceOrderData();
    m_showType = selectType == 0 ? 0 : 1;
    setIsBuy(true);
    selectDefaultType();
    if (delegateAnswers(BuyOrSellTradeViewDelegate::kPlaceOrderSelectType))
        m_delegate->placeOrderDealVC(m_ticket, m_showType, m_stockItem.value_or(QZStockItem()));
    if (m_showType == 1)
        f().orderBookEmpty();
}

// ---- Text helpers
// --------------------------------------------------------------------------------

QString QZBuyAndSellTradeLogic::rangeOfString(const QString &text)
{
    QString result = text;
    for (const char *suffix : {".HK", ".hk", ".SH", ".SZ"}) {
        const int at = result.indexOf(QLatin1String(suffix));
        if (at >= 0)
            result = result.left(at);
    }
    return result;
}

// Groups a quantity for display and accepts text that is already grouped, so it can be applied
// twice: "12000.50" gives "12,000.5", and so does that result. Text that is not a number gives an
// empty string.
QString QZBuyAndSellTradeLogic::thousandsFromString(const QString &text)
{
    bool ok = false;
    const double value = stringFromThousands(text).toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return QString();
    QString out = quantityLocale().toString(value, 'f', 3);
    // Zeros are cut only behind a decimal point; without this test "1,000" would lose its own.
    if (out.contains(QLatin1Char('.'))) {
        while (out.endsWith(QLatin1Char('0')))
            out.chop(1);
        if (out.endsWith(QLatin1Char('.')))
            out.chop(1);
    }
    // A small negative value rounds to "-0.000" and is trimmed to "-0"; it should read as plain
    // zero.
    if (out == QLatin1String("-0"))
        out = QStringLiteral("0");
    return out;
}

// The way back from grouped text to a plain number: "-1,234.50" loses its comma and sign, becomes
// "1234.5" and ends as "-1234.5". It works on the text, so no digit is lost to floating point.
QString QZBuyAndSellTradeLogic::stringFromThousands(const QString &text)
{
    // Commas must separate full groups of three: "1,234" and "1234" pass, while "12,34" does not
    // match and yields an empty string.
    static const QRegularExpression grouped(
        QStringLiteral("^\\s*[-+]?(\\d{1,3}(,\\d{3})+|\\d+)?(\\.\\d+)?\\s*$"));
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed == QLatin1String(".") || !grouped.match(trimmed).hasMatch())
        return QString();
    QString plain = trimmed;
    plain.remove(QLatin1Char(','));
    bool negative = false;
    if (plain.startsWith(QLatin1Char('+')) || plain.startsWith(QLatin1Char('-'))) {
        negative = plain.startsWith(QLatin1Char('-'));
        plain.remove(0, 1);
    }
    // The plain number: no leading zeros, no trailing decimal zeros.
    QString whole = plain.section(QLatin1Char('.'), 0, 0);
    QString fraction =
        plain.contains(QLatin1Char('.')) ? plain.section(QLatin1Char('.'), 1) : QString();
    // One digit is kept, so "007" becomes "7" and "0" stays "0".
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    // Text such as ".5" has no whole part and becomes "0.5".
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    QString out = fraction.isEmpty() ? whole : whole + QLatin1Char('.') + fraction;
    // The sign returns at the end, and not to zero: "-0.00" gives "0".
    if (negative && out != QLatin1String("0"))
        out.prepend(QLatin1Char('-'));
    return out;
}
