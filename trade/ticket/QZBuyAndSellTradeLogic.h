#pragma once

#include "quote/orderbook/FiveLevDelegate.h"
#include "session/codetable/QZSearchStockData.h"
#include "session/records/DelayTimeModel.h"
#include "session/records/QZStockInfoEntity.h"
#include "session/records/QZStockItem.h"
#include "trade/ticket/BuyOrSellTradeViewDelegate.h"
#include "trade/ticket/LoginDelegate.h"
#include "trade/ticket/QZBuyAndSellTradeFields.h"
#include "trade/condorders/QZConditionOrderVC.h"
#include "trade/ticket/QZDealDeteWindow.h"
#include "trade/ticket/QZRiskDisclosureWC.h"
#include "uikit/views/QZAlertWindow.h"
#include "uikit/ScreenLifetime.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class OrderBookFullNotify;
class QZScheduledTimer;
class QZSocketManager;
class StatisticsNotify;
class QWidget;
class TradeViewDataRequest;

namespace qz {
class PushSubscriptionService;
struct TradeOrderType;
}

// The order ticket without its widget: which security it trades, its quote
// snapshot and live prices, the search in the code field, the links from
// other panels and the effects of a layout switch. It reads and writes the
// shown layout's fields through QZBuyAndSellTradeFields and reports to its
// container through BuyOrSellTradeViewDelegate.
//
// Everything the ticket shows belongs to one security: a change of security
// resets the lot, the prices and the maxima before the snapshot is asked, and
// only the snapshot of the latest quote request for the current security is
// taken. Main thread only.
class QZBuyAndSellTradeLogic : public QObject,
                               public LoginDelegate,
                               public FiveLevDelegate,
                               public QZDealStockDelegate
{
    Q_OBJECT

public:
    using Rows = QList<QZSearchStockData>;
    using Layout = QZBuyAndSellTradeFields::Layout;
    using Role = QZBuyAndSellTradeFields::Role;

    // Markets of a ticket.
    static constexpr qint64 kMarketHK = 0;
    static constexpr qint64 kMarketUS = 2;

    // What the ticket uses; null members take the program's own.
    struct Services
    {
        QZBuyAndSellTradeFields *fields = nullptr; // required
        qz::PushSubscriptionService *subscriptions = nullptr;
        QZSocketManager *sockets = nullptr;
        // The code-table rows, read off the main thread.
        std::function<Rows()> codeTable;
        // The typed search of a market (text, market) and the grey-market
        // search (text, rows, market, max), both run off the main thread.
        std::function<Rows(const QString &, qint64)> search;
        std::function<Rows(const QString &, const Rows &, qint64, quint64)> greyMarketSearch;
        // The configuration's grey-market (pre-IPO) codes, read once.
        std::function<QStringList()> greyMarketList;
        std::function<bool(const QString &code)> isGreyMarketStock;
        std::function<bool()> canReadLv2;
        std::function<double()> pushFrequencyNum;
        // The object the screen lifetime hangs on, found by
        // qz::ScreenLifetime::of(screen); the logic itself when null.
        QObject *screen = nullptr;
        // The widget whose window the trade refusal alerts are shown over.
        QWidget *alertParent = nullptr;
    };

    // Keys of the stored recent codes, newest first, at most kRecentCodeLimit.
    static constexpr const char *kHKRecentCodesKey = "QZPref_HKDealSearchCodeKey";
    static constexpr const char *kUSRecentCodesKey = "QZPref_USDealSearchCodeKey";
    static constexpr int kRecentCodeLimit = 10;
    // Rows a Hong Kong or grey-market typed search keeps.
    static constexpr int kHKSearchRowLimit = 20;

    // Keys of the stored price sources (values 0-3 buy, 4-7 sell).
    static constexpr const char *kHKBuyPriceSourceKey = "dealHKBuySelectPrice";
    static constexpr const char *kHKSellPriceSourceKey = "dealHKSellSelectPrice";
    static constexpr const char *kUSBuyPriceSourceKey = "dealUSBuySelectPrice";
    static constexpr const char *kUSSellPriceSourceKey = "dealUSSellSelectPrice";
    static constexpr int kDefaultBuyPriceSource = 2;  // "卖一价"
    static constexpr int kDefaultSellPriceSource = 7; // "买一价"

    // Notifications.
    static constexpr const char *kDealOrderBuySell = "dealOrderBuySell";
    // The trade lock state may have changed.
    static constexpr const char *kLockActionNotification = "lockAction";
    static constexpr const char *kHKChiCangInfoKey = "HKchiCangInfoKey";
    static constexpr const char *kUSChiCangInfoKey = "USchiCangInfoKey";
    static constexpr const char *kUpDateLock = "upDateLock";
    static constexpr const char *kTradeRemoveSubView = "tradeRemoveSubViewNotification";
    static constexpr const char *kDealClipboardName = "DealClipboardName";
    // The named clipboard of copied panels and what a copied ticket leaves in it.
    static constexpr const char *kDealClipboard = "DealClipboard";
    static constexpr const char *kPanelClassName = "QZBuyAndSellTradeVC";

    // Keyboard commands that leave or act in a field.
    enum class Command {
        InsertNewline,
        InsertTab,
        DeleteBackward,
        Other,
    };

    // panelType: the layout (showType); marketType: kMarketHK or kMarketUS.
    QZBuyAndSellTradeLogic(qint64 panelType, qint64 marketType, bool isFastTrade, Services services,
                           QObject *parent = nullptr);
    ~QZBuyAndSellTradeLogic() override;

    // ---- Construction and configuration --------------------------------------------

    // Trade cards show the close button and name the panel ("%ld" of the
    // card's panel count) before viewDidLoad.
    void setIsShowDelBtn(bool show) { m_isShowDelBtn = show; }
    bool isShowDelBtn() const { return m_isShowDelBtn; }
    void setIdentifier(const QString &identifier) { m_identifier = identifier; }
    const QString &identifier() const { return m_identifier; }

    // The container; `ticket` is what the delegate calls name as the ticket.
    void setDelegate(BuyOrSellTradeViewDelegate *delegate, void *ticket = nullptr);

    // Once the widget's controls exist: market defaults (title, order type),
    // margin status (read once), buy side, empty maxima.
    void viewDidLoad();

    qint64 showType() const { return m_showType; }
    qint64 markType() const { return m_markType; }
    bool isFastTrade() const { return m_isFastTrade; }
    // "港股交易" or "美股交易".
    QString title() const;
    // A fast-trade ticket has neither the layout choice nor a close button.
    bool showsStyleButton() const { return !m_isFastTrade; }
    bool showsCloseButton() const { return m_isShowDelBtn; }

    // ---- Life cycle --------------------------------------------------------------------

    // The screen lifetime the container drives (appear / disappear).
    qz::ScreenLifetime &lifetime() { return *m_lifetime; }
    // Shown: observers of orders and list rows, the security's pushes again
    // unless the member froze the price.
    void appear();
    // Hidden: a fast-trade ticket returns to its default order type, the idle
    // look comes back, observers and subscriptions are released.
    void disappear();

    // The close button.
    void removeBtnAction();
    // The idle look: focus back in the code field, order button outlined in
    // colorName (empty for none).
    void defaultSettingStyle(const QString &colorName);

    // ---- State -------------------------------------------------------------------------

    // Empty while the ticket holds no security.
    const std::optional<QZStockItem> &stockItem() const { return m_stockItem; }
    // The security subscribed on topic "11" / "17", or none.
    const std::optional<QZStockItem> &orderedItem() const { return m_orderedItem; }
    const std::optional<QZStockItem> &levItem() const { return m_levItem; }
    const std::optional<QZStockInfoEntity> &kLineModel() const { return m_kLineModel; }
    qint64 tempStep() const { return m_tempStep; }
    float yesterdayClosePrice() const { return m_yesterdayClosePrice; }
    const QString &lastPrice() const { return m_lastPrice; }
    const QString &askPrice() const { return m_askPrice; }
    const QString &bidPrice() const { return m_bidPrice; }
    const QString &currentPrice() const { return m_currentPrice; }
    const QString &entrustType() const { return m_entrustType; }
    bool isBuy() const { return m_isBuy; }
    bool isMargin() const { return m_isMargin; }
    bool isTxtEdit() const { return m_isTxtEdit; }
    bool priceSetByMember() const { return m_priceSetByMember; }
    bool quantitySetByMember() const { return m_quantitySetByMember; }
    bool isLevClick() const { return m_isLevClick; }
    bool isAllTrade() const { return m_isAllTrade; }
    bool isOrder() const { return m_isOrder; }
    void setIsOrder(bool isOrder) { m_isOrder = isOrder; }
    // Empty while unknown.
    const QString &maxBuyNum() const { return m_maxBuyNum; }
    const QString &maxSellNum() const { return m_maxSellNum; }
    qint64 buyNum() const { return m_buyNum; }
    const Rows &resultArr() const { return m_resultArr; }
    qint64 searchIndex() const { return m_searchIndex; }
    // The code-table rows, once loaded.
    const Rows &data() const { return m_data; }
    bool isDataLoaded() const { return m_dataLoaded; }
    DelayTimeModel &baseDelayObj() { return m_baseDelayObj; }
    TradeViewDataRequest &tradeViewDataRequest() { return *m_requests; }

    // The side: the widget's side buttons call it; fields are redrawn.
    void setIsBuy(bool isBuy);
    // The side as its button chooses it: the new side's price source refills
    // the price and its maximum is asked, for the security already loaded.
    void chooseSide(bool isBuy);

    // ---- Security and quote ---------------------------------------------------------------

    // Makes the item the ticket's security (nothing for indexes, blocks and
    // index futures; another market empties the ticket; the same security
    // only clears isTxtEdit).
    void requestStockPrice(const QZStockItem &item);
    void reLoadData(const QZStockInfoEntity *snapshot);
    // Order amount and margin tip.
    void refreshStockData();
    // Observer of "upDateLock": a stored price source changed elsewhere.
    void upDatePrice();

    // Subscriptions of the security's quote and order book.
    void subscriptionPrice(const QZStockItem &item);
    void reqOrderStockInfo(const QZStockItem &item);
    void reqForLevelInfo(const QZStockItem &item);
    void reqUnorderStock();
    void reqUnorderLevelStock();
    // The member works on the price: pushes no longer overwrite it.
    void UnorderSubscibe(Layout layout, Role role);

    // Pushes (public for the benchmark).
    void dealPushCallback(const StatisticsNotify &push);
    void fullNotifyPushCallback(const OrderBookFullNotify &push);

    // ---- Order types (market defaults) ---------------------------------------------

    // Applies a type by name and row: the type fields and entrustType.
    void HKSelectRowChangeType(const QString &name, qint64 row);
    void USSelectRowChangeType(const QString &name, qint64 row);
    // The market's default type, row 0.
    void selectDefaultType();

    // ---- Price sources ---------------------------------------------------------------

    // The stored source of the ticket's market and side.
    int JudgmentFillStyle() const;
    // The price the source yields from the snapshot; with none, the source's
    // title for a condition order, else empty.
    QString judgmentFillWay(const QZStockInfoEntity *snapshot) const;
    static QString priceSourceTitle(int source);

    // ---- Search and keys ---------------------------------------------------------------

    // Fills and shows the suggestion list for the code field of the layout:
    // isClick true lists the recent (or grey-market) codes.
    void HKSeachResult(Layout layout, bool isClick);
    void USSeachResult(Layout layout, bool isClick);
    void saveSearchCode(const QZSearchStockData &row);
    // The recent codes of the ticket's market, newest first.
    QStringList recentCodes() const;
    // A row picked in the suggestion list.
    void selectedRowCell(int row);

    // The text of a field changed.
    void controlTextDidChange(Layout layout, Role role);
    // A field's text-change checks; here the code field's search.
    void firstTypeOrder(Layout layout, Role role);
    // A key command in a field; the field performs it as well.
    bool doCommandBySelector(Layout layout, Role role, Command command);
    // A field took the focus.
    void txtFieldDidBecomeFirstResponder(Layout layout, Role role);

    // ---- Links from other panels ----------------------------------------------------------

    // A level clicked in another panel's order book: "stockItem"
    // (QZStockItem), "price", "number", "isBuyLev".
    void convenTradeAction(const QVariantMap &level);
    void convenientlyTradeDire(bool isBidLevel, const QString &price, const QString &number);
    void fiveLevelClickStockItem(const QZStockItem &item, bool tradeDire, const QString &tradePrice,
                                 const QString &tradeNum) override;
    void fiveLevMouseDownClick() override;
    void positionListChangeDealDireAction(qint64 direction, const QZStockItem &item);
    // 0 buy, 1 sell, any other value nothing.
    void isNeedChangeTradeDirection(qint64 direction);
    // User info of "HKchiCangInfoKey" / "USchiCangInfoKey".
    void listNotificationDataHandling(const QVariantMap &userInfo);
    void chiCangInfoArr(const QVariantMap &userInfo);
    // Observer of "dealOrderBuySell".
    void reloadBuySellData();

    // ---- Title-bar menu -------------------------------------------------------------------

    // "粘贴" is offered only when a ticket panel was copied.
    static bool canPaste();
    // Copy (tag 0) or paste (tag 1): posts "DealClipboardName".
    void minutesItemClick(int tag, const QSize &viewSize, const QSize &grandparentSize);

    // ---- Reset and layouts ---------------------------------------------------------------

    // Empties the ticket: no security, no entry, readouts reset.
    void removePlaceOrderData();
    // The layout choice: clears the entry, back to buy and the default type,
    // empties the order book and reports the layout to the container.
    void placeOrderStyleSelectType(qint64 selectType);

    // ---- Text helpers ------------------------------------------------------------------

    // The code cut before ".HK", then ".hk", ".SH" and ".SZ".
    static QString rangeOfString(const QString &text);
    // A number with the locale's group separators, at most three decimals.
    static QString thousandsFromString(const QString &text);
    // Back to a plain number text; empty (null) when it does not parse.
    static QString stringFromThousands(const QString &text);

    // ==== Entry: order types, price sources, steps, text rules (own file) ====

    // One item of the type menu or a price-source menu.
    struct EntryMenuItem
    {
        int tag = 0;
        QString title;
        bool enabled = true;
        bool checked = false;
    };

    // The type menu of the ticket's market, in tag order; built on first use
    // with its first item checked; the grey-market item (Hong Kong tag 4) is
    // enabled only for an empty code field or a code of the grey-market list.
    QList<EntryMenuItem> dealTypeMenu();
    // A type item chosen. The condition order and the grey-market type are
    // applied only once the risk-disclosure state says they are accepted.
    void dealTypeChangeAction(int tag);
    // The disclosure state asked for a condition or grey-market type: accepted
    // applies the type, otherwise the disclosure window is wanted first.
    void disclosureStateAnswered(bool accepted);
    // The type waiting for its disclosure state, or -1.
    int pendingDisclosureTag() const { return m_pendingDisclosureTag; }

    // The buy (tags 0-3) or sell (4-7) price-source menu, the stored source
    // checked.
    QList<EntryMenuItem> priceSourceMenu(bool buyMenu) const;
    // The price lock opens the menu of layout one's order button side.
    bool priceLockOpensBuyMenu() const { return m_isBuy; }
    // A price source chosen: stored, the quote followed again and re-asked.
    void additem(int tag);

    // The step buttons: 0 price down, 1 price up, 2 quantity down, 3 up.
    void addOrMinStepAction(int tag);

    // The code field lost the focus: a typed code is completed from the
    // first row of its search.
    void txtFieldDidResignFirstResponder(Layout layout, Role role);
    void automaticFilling();

    // The quantity lock: the side's presets fill the quantity from the kept
    // raw maximum of the side.
    void clickCellCallBack();
    // Fills the quantity from the chosen preset row and the raw maximum. A
    // maximum answer leaves a quantity the member set; a row the member
    // chooses (`chosen`) replaces it.
    void fillTradeNumberStyle(qint64 maximum, bool chosen = false);

    // ==== Buying and selling power (own file) ====

    // The funds of the ticket's market (request 79).
    void refreshEnableBalance();
    // The last accepted available cash of the ticket's market; empty until then.
    const QString &enableBalance() const { return m_enableBalance; }
    // The maximum query: 0.5 s after the last call, or now.
    void requestedBiggestSellOrBuy();
    void reqBiggestSellOrBuy();
    // The raw maxima of the last accepted answers; none while unknown.
    std::optional<qint64> cashBuyable() const { return m_cashBuyable; }
    std::optional<qint64> marginBuyable() const { return m_marginBuyable; }
    std::optional<qint64> sellable() const { return m_sellable; }

    // Quick quantities. Layout one: the cash-buyable, sellable or margin
    // readout (kTradableButton, kSellableButton, kMarginButton).
    void biggestBuyOrSoldAction(Role readout);
    // Layout two: the tradable or margin readout.
    void allSellOrBuyAction(Role readout);
    // Layout two's fraction buttons: tags 0-2 "1/2", "1/3", "1/4" of the
    // tradable quantity, 3-5 of the margin-buyable one.
    void cashOrMarginAction(int tag);
    // The power readouts back to "0".
    void initBuyOrSellUI();

    void queryCanBuy(const QString &amount) override;
    void marginCanBuy(const QString &amount) override;
    void queryCanSell(const QString &amount) override;
    void getConditionSingleStateCallBack(bool signedAlready) override;

    // The debounce of the maximum query.
    static constexpr qint64 kMaximumDebounceMs = 500;
    static const QString kFundChannel;

    // ==== Orders: checks, confirmation, sending (own file) ====

    // What an order in doubt tells the member: it may have been taken.
    static constexpr const char *kOrderUnknownText = "委托结果未知，请在今日订单中查看。";
    static constexpr const char *kClinchaDealNotification = "ClinchaDealNotification";

    // The order button of either layout, and Return in the quantity field.
    // Inert while an order is in flight, the confirmation is open or the
    // disclosure is shown. Code text not yet taken is taken first, and the
    // order waits for the security's snapshot (its lot).
    void buyOrSellAction();
    // The checks after the unit check, in their order; sends or confirms.
    void submitOrders();
    // The validation alert.
    void dealBounced(const QString &message);
    // The confirmation window, or at once with "OrderConfirmation" YES.
    void dealEntrust(const QString &code, const QString &entrustPrice, const QString &entrustAmount,
                     const QString &entrustBs, const QString &entrustType,
                     const QString &exchangeType);
    // One order at a time: from request 17 until its answer or time-out.
    bool isOrderInFlight() const { return m_orderInFlight; }
    bool isOrderWaitingForSnapshot() const { return m_orderWaitsForSnapshot; }
    bool isConfirmationOpen() const;
    // Made on first use; null before.
    QZDealDeteWindow *delDeteWindow() const { return m_delDeteWindow; }
    QZConditionOrderVC *condiOrderVC();
    QZRiskDisclosureWC *riskDisclosureWc();
    bool hasRiskDisclosureWc() const { return m_riskDisclosureWc != nullptr; }
    // The last order alert still open, or null.
    QZAlertWindow *orderAlert() const;
    // The disclosure for a type tag waiting for it (condition or grey market).
    void showRiskDisclosure(int tag);

    // QZDealStockDelegate
    void deteDealStockWindow(const StockEntrustRequest &model, bool isOrder) override;
    // LoginDelegate (request 17 and the disclosure signing)
    void entrustSuccessRefreshData() override;
    void entrustDefeatedCallBack(const QString &message) override;
    void entrustResultKnown(bool reached, const QString &message) override;
    void setConditionSingleStateCallBack(bool success) override;

    // ---- LoginDelegate ---------------------------------------------------------------------

    unsigned implementedCallbacks() const override;
    void requestOneStockData(const QZStockInfoEntity &entity) override;

Q_SIGNALS:
    // Buying and selling power: ask the fund figures again.
    void enableBalanceWanted();
    // Ask the maximum quantities: at once, or after the 0.5 s debounce.
    void biggestSellOrBuyWanted(bool debounced);
    // The shown security changed (for the widget's own readouts).
    void stockItemChanged();
    // A condition or grey-market type needs the risk disclosure accepted.
    void riskDisclosureWanted(int tag);
    // The condition-order form is to be shown (the 条件单 type) or removed.
    void conditionFormShown(bool shown);

private:
    QZBuyAndSellTradeFields &f() const { return *m_services.fields; }
    Layout currentLayout() const;
    Layout layoutOf(qint64 showType) const;
    bool isCodeField(Role role) const { return role == QZBuyAndSellTradeFields::kCodeField; }
    void setBothTexts(Role role, const QString &text);
    // Forgets the previous security's quote state.
    void resetQuoteState();
    // The entry is the ticket's to fill again.
    void forgetMemberEntry();
    // The power readouts as with no security: "0", and "--" in layout two.
    void emptyPowerReadouts();
    // Trading is locked: the power readouts show "0"; unlocked again, the
    // maxima are asked again.
    void showLockedPower();
    void askPowerEmptiedByLock();
    bool delegateAnswers(unsigned callback) const;
    void tellStockChanged();
    void takeSearchRow(const QZSearchStockData &row, bool record);
    // A level of another security switches the ticket to it.
    void switchForLevel(const QZStockItem &item);
    // A security with a code, of the ticket's market.
    bool isOwnMarket(const QZStockItem &item) const;
    void runSearch(Layout layout, bool isClick, bool hongKong);
    void loadCodeTable();
    QStringList greyMarketCodes();
    void drawQuotePush(const QString &lastPrice, int source);
    void observeWhileShown();
    void resubscribeOnAppear();
    QString recentCodesKey() const;

    Services m_services;
    QPointer<qz::ScreenLifetime> m_lifetime;
    std::unique_ptr<TradeViewDataRequest> m_requests;
    BuyOrSellTradeViewDelegate *m_delegate = nullptr;
    void *m_ticket = nullptr;

    qint64 m_showType = 0;
    qint64 m_markType = 0;
    bool m_isFastTrade = false;
    bool m_isShowDelBtn = false;
    QString m_identifier;

    std::optional<QZStockItem> m_stockItem;
    std::optional<QZStockItem> m_orderedItem;
    std::optional<QZStockItem> m_levItem;
    std::optional<QZStockInfoEntity> m_kLineModel;
    qint64 m_tempStep = 0;
    float m_yesterdayClosePrice = 0.0f;
    QString m_lastPrice;
    QString m_askPrice;
    QString m_bidPrice;
    QString m_currentPrice;
    QString m_entrustType;
    bool m_isBuy = true;
    bool m_isMargin = false;
    bool m_isTxtEdit = false;
    bool m_isLevClick = false;
    // The last lock emptied the maxima: the unlock asks them again.
    bool m_powerEmptiedByLock = false;
    bool m_isAllTrade = false;
    bool m_isOrder = false;
    QString m_maxBuyNum;
    QString m_maxSellNum;
    qint64 m_buyNum = 0;
    // The prices were live when the ticket was hidden: subscribe again on
    // appear (a price the member froze stays frozen).
    bool m_resubscribeOnAppear = false;
    // A level's price was taken for a new security, or the member works on
    // the price: a snapshot must not replace it.
    bool m_keepPriceOnSnapshot = false;
    // The member typed, stepped or clicked the price or the quantity of this
    // security: no snapshot, push or maximum answer replaces it until the
    // member chooses a price source or a preset, or the security changes.
    bool m_priceSetByMember = false;
    bool m_quantitySetByMember = false;
    // The box last outlined as focused.
    std::optional<std::pair<Layout, QZBuyAndSellTradeFields::Box>> m_focusedBox;

    Rows m_resultArr;
    qint64 m_searchIndex = -1;
    Rows m_data;
    bool m_dataLoaded = false;
    std::optional<QStringList> m_greyMarketArray;
    // Only the latest search's rows are shown.
    quint64 m_searchGeneration = 0;

    DelayTimeModel m_baseDelayObj;

    // ==== Entry (own file) ====
    void connectEntryAndPower();
    // For each code, the first row of the table with it.
    static Rows firstRowsOf(const QStringList &codes, const Rows &table);
    // A typed code's grey-market matches: the search among the table's rows
    // of the grey-market codes only, at most a Hong Kong list's rows.
    static Rows greyMarketMatches(const Services &services, const QString &text,
                                  const QStringList &greyCodes, const Rows &table, qint64 market);
    void entryTextEdited(Layout layout, Role role);
    void updateMarginTip(Layout layout);
    void applyTypeCover(Layout layout, const QString &typeText);
    void applyOrderType(const qz::TradeOrderType &type);
    bool m_dealTypeMenuBuilt = false;
    int m_dealTypeChecked = 0;
    int m_pendingDisclosureTag = -1;
    int m_oldPrice = 0;
    bool m_inEntryEdit = false;

    // ==== Power (own file) ====
    // What a maximum was asked for: an answer is taken only while the ticket
    // still shows it.
    struct MaximumAsk
    {
        QString code;
        bool isBuy = true;
        QString price;
    };
    bool showsAsked(const std::optional<MaximumAsk> &asked) const;
    void resetMaxima();
    void drawMaximum(Layout layout, Role role, const QString &text, const QString &colorName);
    // A buy maximum on its button (cash or margin) in both layouts, by the
    // order type: a US market order's read "--".
    void drawBuyMaximum(Role button, qint64 value);
    // The kept buy maxima drawn again for the type now chosen.
    void redrawBuyMaxima();
    std::optional<MaximumAsk> m_buyAsked;
    std::optional<MaximumAsk> m_sellAsked;
    std::optional<qint64> m_cashBuyable;
    std::optional<qint64> m_marginBuyable;
    std::optional<qint64> m_sellable;
    // What layout two's tradable readout shows: the last answer wins.
    std::optional<qint64> m_tradableTwo;
    std::shared_ptr<QZScheduledTimer> m_maximumTimer;
    QString m_enableBalance;

    // ==== Orders (own file) ====
    void connectOrders();
    // The code field's text as a security of the ticket, taken as leaving
    // the field would; false when it names none.
    bool takePendingCode();
    void resumeWaitingOrder();
    void sendOrder(const QString &code, const QString &entrustPrice, const QString &entrustAmount,
                   const QString &entrustBs, const QString &entrustType,
                   const QString &exchangeType);
    void handOffConditionOrder(bool isBuy, const QString &exchangeType, const QString &price,
                               const QString &quantity, const QString &name);
    void showOrderAlert(const QString &icon, const QString &message, const QString &informative,
                        const QString &title = QString());
    void closeConfirmation();
    // A hidden ticket confirms nothing and agrees to nothing.
    void closeOrderWindows();
    bool m_orderInFlight = false;
    bool m_orderWaitsForSnapshot = false;
    int m_disclosureTag = -1;
    QPointer<QZDealDeteWindow> m_delDeteWindow;
    QPointer<QZRiskDisclosureWC> m_riskDisclosureWc;
    QPointer<QZConditionOrderVC> m_condiOrderVC;
    bool m_condFormShown = false;
    // Shows or removes the form as the type now asks, telling the container.
    void reportConditionForm();
    QPointer<QZAlertWindow> m_orderAlert;
};
