#pragma once

#include "session/records/QZStockItem.h"
#include "trade/condorders/QZCondOrderCalendar.h"
#include "uikit/ScreenLifetime.h"

#include "AlertCondOrderMessages.pb.h"
#include "TradingMessages.pb.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QZSocketManager;

// The condition-order form without its widget: the trigger kind, the price
// and time conditions, the trade calendar's dates, the checks and warnings
// when the ticket hands an order over, the confirmation and request 113; and,
// for the modify pane, filling from an order and reading it back.
//
// Every instant is built and read in the market's zone (Hong Kong or New
// York), whatever the computer's zone; "now" is the server clock. A time
// trigger on a date the calendar does not list is refused with a tip, never
// sent as the instant "0". Main thread only.
class QZCondOrderFormLogic : public QObject
{
    Q_OBJECT

public:
    static constexpr const char *kSetChannel = "condOrderSet";
    static constexpr const char *kClinchaDealNotification = "ClinchaDealNotification";
    static constexpr const char *kOrderConfirmationKey = "OrderConfirmation";
    static constexpr int kWarningSeconds = 300;
    static constexpr int kMenuDates = 5;
    // The first tag of the trigger-date menu; `index` is this plus the date's
    // position (this for a price trigger).
    static constexpr int kTriggerTagBase = 9;

    static const QString kNoticeText;
    static const QString kPriceMissingText;
    static const QString kAddPriceMissingText;
    static const QString kPriceMetText;
    static const QString kPriceMetSoonText;
    static const QString kSoonText;
    static const QString kUnlistedDateText;
    static const QString kUnreadableTimeText;
    static const QString kNotTakenText;
    static const QString kUnansweredText;
    static const QString kTimeBlockTitle;

    // What the confirmation window shows.
    struct Confirmation
    {
        bool isPriOrder = true;
        QString name;
        QZStockItem stockItem;
        qint64 marketType = 0;
        QString askPrice;
        QString bidPrice;
        QString enableBalance;
        QString startPrice;
        QString condPrice; // price trigger: the rounded trigger price
        QString condTime;  // time trigger: "yyyy/MM/dd" of the trigger date
        QString condText;  // 价格≥10.50, or 时间到达12/21周一10:30:00且价格≤9.800
        QString titleName; // "买入" or "卖出"
        StockEntrustRequest model;
    };

    struct Services
    {
        // The program's manager when null.
        QZSocketManager *sockets = nullptr;
        // The server clock, milliseconds since 1970; the timestamper's (the
        // program's clock before it is synchronised) when empty.
        std::function<qint64()> now;
        // "OrderConfirmation" (confirmation off); the account's preference when empty.
        std::function<bool()> confirmationOff;
        // The stored trade calendars; the application's settings by default.
        QZCondOrderCalendar::Store store = QZCondOrderCalendar::Store::settings();
        // An error alert ("错误提示"); dismissed runs when it goes.
        std::function<void(const QString &text, std::function<void()> dismissed)> showTip;
        // A warning with "确定" (true) and "取消" (false).
        std::function<void(const QString &text, std::function<void(bool)> answered)> showWarning;
        // The confirmation window; answered(true) on its confirm, false however
        // else it closes.
        std::function<void(const Confirmation &, std::function<void(bool)> answered)> showConfirmation;
        // "触发时间需在交易时间段"; dismissed runs when it goes.
        std::function<void(std::function<void()> dismissed)> showTradingHoursAlert;
    };

    QZCondOrderFormLogic(qint64 markType, Services services, QObject *parent = nullptr);
    ~QZCondOrderFormLogic() override;

    qz::ScreenLifetime &lifetime() { return m_lifetime; }
    QZCondOrderCalendar &calendar() { return *m_calendar; }
    const QZCondOrderCalendar &calendar() const { return *m_calendar; }

    // ---- What the hosts set ----------------------------------------------------------
    qint64 markType() const { return m_markType; }
    void setMarkType(qint64 markType);
    void setStockName(const QString &text) { m_stockName = text; }
    QString stockName() const { return m_stockName; }
    void setStockCode(const QString &text) { m_stockCode = text; }
    QString stockCode() const { return m_stockCode; }
    void setAskPrice(const QString &text) { m_askPrice = text; }
    QString askPrice() const { return m_askPrice; }
    void setBidPrice(const QString &text) { m_bidPrice = text; }
    QString bidPrice() const { return m_bidPrice; }
    void setEnableBalance(const QString &text) { m_enableBalance = text; }
    QString enableBalance() const { return m_enableBalance; }
    void setLastPrice(const QString &text) { m_lastPrice = text; }
    QString lastPrice() const { return m_lastPrice; }
    // Stores the default price and empties both price fields.
    void setDefPrice(const QString &text);
    QString defPrice() const { return m_defPrice; }

    // ---- Loading and the calendar ---------------------------------------------------
    // The stored calendar, then a query.
    void load();
    void refreshCondOrderData();

    // ---- The form's state ---------------------------------------------------------------
    bool isPriOrder() const { return m_isPriOrder; }
    QString condPriType() const { return m_condPriType; }
    QString condAddPriType() const { return m_condAddPriType; }
    bool isAppendOn() const { return m_appendOn; }
    QString priceText() const { return m_priceText; }
    QString addPriceText() const { return m_addPriceText; }
    // The titles of the trigger-date and validity drop-downs.
    QString triggerLabel() const { return m_triggerLabel; }
    QString validityLabel() const { return m_validityLabel; }
    int index() const { return m_index; }
    // The picker's time, "HH:mm:ss".
    QString pickerTime() const { return m_pickerTime; }
    int oldPrice() const { return m_oldPrice; }

    // The first five labels of the calendar.
    QStringList dateMenuLabels() const;
    // Which validity items may be chosen: none before the trigger date.
    QList<bool> validityMenuEnabled() const;

    // ---- The member's actions ----------------------------------------------------------
    void orderTypeSwitch(bool timeTrigger);
    void appendConditiond();
    // The comparisons: "1" (≥) or "2" (≤).
    void setCondPriType(const QString &code);
    void setCondAddPriType(const QString &code);
    void chooseValidity(int position);
    void chooseTriggerDate(int position);
    // The price fields as typed; the text they keep.
    QString priceTextDidChange(const QString &text);
    QString addPriceTextDidChange(const QString &text);
    // The step buttons of the trigger price and the additional price.
    void setStepAtion(bool up);
    void setTimeStepAtion(bool up);
    // The picker's time changed (no check).
    void setPickerTime(const QString &time);
    // The picker's report 0.5 s after the last change: the trading-hours rule.
    void datePickerTimeStr(const QString &text);
    // The trigger-price field took the focus.
    void txtFieldDidBecomeFirstResponder();

    // ---- Placing ----------------------------------------------------------------------------
    // The ticket's buy or sell (direc 0 buy, 1 sell): checks, warns, confirms
    // and sends. False when it stopped at a check.
    bool conditionalOrderStockItem(const QZStockItem &stockItem, qint64 direc,
                                   const QString &exchangeType, const QString &entrustPri,
                                   const QString &entrustNum);
    void placeAnOrder();
    // Sends request 113.
    void conditionOrderTrade();
    // The request as it would go now.
    StockCondOrderSetRequest setRequest() const;
    // The answer to 113 (tests).
    void stockCondOrderSetCallback(bool success);

    // ---- Modifying ----------------------------------------------------------------------------
    void setCondOrder(const CondOrder &order);
    // The form written into the order given; the order otherwise unchanged.
    CondOrder condOrder();
    // Why the order in the form cannot go (a time trigger on a date the
    // calendar does not list); empty when it can.
    QString unplaceableTip() const;

    // ---- Pure rules (tests) -----------------------------------------------------------------
    // One step of the price in the market; the text unchanged where it does not step.
    static QString steppedPrice(qint64 markType, const QString &text, bool up);
    // The price text as the field keeps it; oldPrice is read and updated.
    static QString filteredPrice(qint64 markType, const QString &text, int *oldPrice);
    // A price as the confirmation shows it.
    static QString displayPrice(qint64 markType, double price);
    // Whether the last price meets the comparison.
    static bool priceMet(const QString &comparison, double entered, double last);

Q_SIGNALS:
    // Something shown changed.
    void changed();
    // The picker must show this time.
    void pickerTimeWanted(const QString &time);
    // CondOrderDelegate's two calls.
    void handleCallBack();
    void resultCallBack();
    // Request 113 left.
    void orderSent(const StockCondOrderSetRequest &request);

private:
    qint64 nowMs() const;
    int triggerEntry() const;
    QString triggerDateTime() const;
    QString triggerInstant() const;
    QString endTime() const;
    void popTipMessage(const QString &text);
    void popWcMessage(const QString &text);
    void finished();
    void takeCalendar(bool fromStore);

    qz::ScreenLifetime m_lifetime{this};
    Services m_services;
    qint64 m_markType;
    QZCondOrderCalendar *m_calendar = nullptr;

    QString m_stockName;
    QString m_stockCode;
    QString m_askPrice;
    QString m_bidPrice;
    QString m_enableBalance;
    QString m_lastPrice;
    QString m_defPrice;

    bool m_isPriOrder = true;
    QString m_condPriType = QStringLiteral("1");
    QString m_condAddPriType = QStringLiteral("1");
    bool m_appendOn = false;
    QString m_priceText;
    QString m_addPriceText;
    QString m_triggerLabel = QZCondOrderCalendar::placeholderLabel();
    QString m_validityLabel = QZCondOrderCalendar::placeholderLabel();
    // The validity shown is that of the order being changed, not a calendar date.
    bool m_validityOfOrder = false;
    int m_index = kTriggerTagBase;
    QString m_pickerTime = QStringLiteral("15:59:00");
    int m_oldPrice = 0;

    // Handed over by the ticket at each check.
    qint32 m_dire = 1;
    QString m_entrusBs = QStringLiteral("1");
    QString m_entrustPrice;
    QString m_entrustNum;
    QString m_exchangeType;
    QZStockItem m_stockItem;

    CondOrder m_condOrder;
};
