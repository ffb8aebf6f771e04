#pragma once

#include "session/codetable/QZSearchStockData.h"
#include "session/records/QZStockItem.h"
#include "trade/condorders/QZConditionOrderVC.h"
#include "trade/ticket/LoginDelegate.h"
#include "trade/ticket/QZDealLockLogic.h"
#include "uikit/ScreenLifetime.h"

#include "AlertCondOrderMessages.pb.h"
#include "TradingMessages.pb.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

class HqQueryBasicResponse;
class QZScheduledTimer;
class QZSocketManager;
class TradeModVCDelegate;
class TradeViewDataRequest;

namespace qz {
struct RequestFailure;
}

// The modify-order pane without its widget: a live order (request 77) or a
// condition order (request 113) is filled in, its price and quantity edited,
// stepped, taken from a price source or a preset, and sent once.
//
// Everything shown belongs to the order shown: every fill resets the unit
// size, the previous close and the maxima, and drops whatever answer is still
// on its way for the order before. Maxima are kept as raw integers, so a
// shortened display ("12.4K") never fills more than there is. Only one
// modification is in flight; the answer read is the one to the modification
// sent. Main thread only.
class QZTradeModLogic : public QObject, public LoginDelegate
{
    Q_OBJECT

public:
    static constexpr qint64 kMarketHK = 0;
    static constexpr qint64 kMarketUS = 2;
    static constexpr qint64 kMaximumDelayMs = 250;

    static constexpr const char *kUpDateLock = "upDateLock";
    static constexpr const char *kDealOrderBuySell = "dealOrderBuySell";
    static constexpr const char *kClinchaDealNotification = "ClinchaDealNotification";
    // Said when a modification got no answer in time: it may have been taken.
    static const QString kModifyUnansweredText;
    static const QString kCondOrderUnansweredText;
    // A condition-order change the server answered but did not take.
    static const QString kCondOrderNotTakenText;

    // A modal alert with one button "确认".
    struct Alert
    {
        enum class Kind {
            TradeFailure, // "交易操作失败!"
            ModifyFailure, // "改单操作失败！"
            Tip,          // the condition-order checks; the window stays open
        };
        Kind kind = Kind::TradeFailure;
        QString icon;
        QString messageText;
        QString windowTitle;
        QString informativeText;
    };

    // The colour a maximum or change text takes.
    enum class Tone {
        Buy,       // "kTheme_Deal_buyBg"
        Sell,      // "kTheme_Deal_sellBg"
        Ascend,    // the client configuration's rise colour
        Rise,
        Fall,
        Unchanged, // "kTheme_main_stop"
    };

    // What the pane shows.
    struct Display
    {
        QString typeText;
        QString codeText;
        QString nameText;
        QString priceText;
        bool priceVisible = true;
        bool priceEnabled = true;
        bool priceStepsEnabled = true;
        // The cover over the price box while the price comes from a source.
        bool coverVisible = false;
        QString numText;
        QString zdText = QStringLiteral("0.00%");
        Tone zdTone = Tone::Unchanged;
        bool zdVisible = true;
        QString maxTitle = QStringLiteral("可买");
        QString maxText = QStringLiteral("--");
        Tone maxTone = Tone::Buy;
        bool marginVisible = false;
        QString marginText = QStringLiteral("--");
        Tone marginTone = Tone::Buy;
        QString amountText = QStringLiteral("订单金额");
        // "买入" or "卖出".
        QString modTitle = QStringLiteral("买入");
        bool sourceEnabled = true;
        bool hintVisible = false;
    };

    struct Services
    {
        // The program's manager when null.
        QZSocketManager *sockets = nullptr;
        // The security code table; the program's own when empty.
        std::function<QList<QZSearchStockData>()> codeTable;
        // Price sources and presets; the account's preferences by default.
        QZDealLockLogic::Store store = QZDealLockLogic::Store::preferences();
        // The phone of odd-lot orders; the client configuration's when empty.
        std::function<QString()> oddLotPhone;
        // Whether the member trades the market on margin; the member's margin
        // status when empty.
        std::function<bool(qint64 marketType)> isMargin;
        // Shows an alert; `dismissed` runs once when it goes. Alerts are
        // logged and dismissed at once when empty.
        std::function<void(const Alert &alert, std::function<void()> dismissed)> showAlert;
        // Closes the window the pane is in.
        std::function<void()> closeWindow;
    };

    QZTradeModLogic(qint64 marketType, bool hasCondOrder, Services services,
                    QObject *parent = nullptr);
    ~QZTradeModLogic() override;

    // ---- State -------------------------------------------------------------
    qint64 marketType() const { return m_marketType; }
    bool hasCondOrder() const { return m_hasCondOrder; }
    bool isCondOrder() const { return m_isCondOrder; }
    bool isMarign() const { return m_isMarign; }
    bool isBidTrade() const { return m_isBidTrade; }
    bool isBuy() const { return m_buyOrSellDire == QLatin1String("1"); }
    const QString &buyOrSellDire() const { return m_buyOrSellDire; }
    const QString &entrustType() const { return m_entrustType; }
    qint64 tempStep() const { return m_tempStep; }
    const QString &yClose() const { return m_yClose; }
    const OrderVo &modOrderModel() const { return m_modOrderModel; }
    const CondOrder &order() const { return m_order; }
    const std::optional<QZStockItem> &stockItem() const { return m_stockItem; }
    // Raw maxima of the order shown; none until answered.
    std::optional<qint64> cashMaximum() const { return m_cashMaximum; }
    std::optional<qint64> marginMaximum() const { return m_marginMaximum; }
    std::optional<qint64> sellMaximum() const { return m_sellMaximum; }
    const Display &display() const { return m_display; }
    // The embedded form, condition mode only.
    QZConditionOrderVC *condOrderVC() const { return m_condOrderVC; }
    TradeViewDataRequest &dataRequset() { return *m_dataRequset; }
    qz::ScreenLifetime &lifetime() { return *m_lifetime; }
    // A modification sent and not yet answered.
    bool isModifying() const { return m_modifying; }

    void setDelegate(TradeModVCDelegate *delegate) { m_delegate = delegate; }

    // ---- Filling -----------------------------------------------------------
    void setStockItem(const QZStockItem &item) { m_stockItem = item; }
    void setModOrderModel(const OrderVo &order);
    void setOrder(const CondOrder &order);

    // ---- Entry -------------------------------------------------------------
    // The price or quantity field after the member typed; returns the text
    // the field then shows.
    QString priceTextDidChange(const QString &text);
    QString quantityTextDidChange(const QString &text);
    // The steppers: 0 price down, 1 price up, 2 quantity down, 3 quantity up.
    void priceOrNumAddSubAction(int tag);
    // The source button opens the side's menu: never for "竞价单" or in a
    // condition pane.
    bool canOpenPriceSourceMenu() const;
    // The entry of the side's menu to check: the stored source when it
    // belongs to the side, else the one checked before.
    int checkedPriceSource();
    // A menu entry chosen (tags 0-3 buy, 4-7 sell).
    void additem(int tag);

    // The preset list: the dictionary key and dictionary of the pane's side.
    QString presetKey() const;
    QVariantMap presetDictionary() const;
    // A row of the list was chosen.
    void clickCellCallBack();
    // A quantity button: the number its title stands for, never more than
    // the raw maximum it shows.
    void assignmentNumAction(const QString &title, bool marginButton);

    // ---- Sending -----------------------------------------------------------
    void modBtnAction();

    // ---- Answers (TradeViewDataRequest) ------------------------------------
    unsigned implementedCallbacks() const override;
    void queryCanBuy(const QString &amount) override;
    void marginCanBuy(const QString &amount) override;
    void queryCanSell(const QString &amount) override;
    void changeOrderCallBack(const MarginBuyAmountVo &info) override;
    void requestOneStockData(const QZStockInfoEntity &entity) override;

Q_SIGNALS:
    // The display changed.
    void changed();
    // The price field should take the keyboard focus.
    void priceFocusRequested();

private:
    void resetForFill();
    void setBuyOrSellDiretion();
    void reqBaseStockInfo(const QString &code);
    void baseStockInfoCallback(const HqQueryBasicResponse &answer);
    void requestBigBuyOrSell();
    void setNomDate();
    void refreshOrderAmountReloadData();
    void setPriceTxtColor();
    void scheduleMaximumQuery();
    void judgmentFillWay(int tag);
    void fillTradeNumberStyle(qint64 base);
    std::optional<qint64> rawMaximum(bool marginButton) const;
    bool isUsMarketOrder() const;
    bool marketTypeLabel() const;

    void sendModification();
    void sendCondOrderModification();
    // The alert's text for a quantity of no whole lots, the buy's or the
    // sell's; empty for whole lots or an unknown unit.
    QString oddLotTip(qint64 quantity, bool buy) const;
    void modifyEntrustCallback();
    void modifyEntrustFailed(const qz::RequestFailure &failure);
    void stockCondOrderSetCallback(bool success);
    // closeAfter: the window closes once the alert has gone.
    void dealBounced(const QString &text, bool closeAfter = false);
    void popTipMessage(const QString &text);
    void show(const Alert &alert, std::function<void()> dismissed = {});
    void closeWindow();
    void emitChanged() { Q_EMIT changed(); }

    Services m_services;
    qint64 m_marketType;
    bool m_hasCondOrder;
    bool m_isCondOrder = false;
    bool m_isMarign = false;
    bool m_isBidTrade = false;
    QString m_buyOrSellDire = QStringLiteral("1");
    QString m_entrustType;
    QString m_yClose;
    qint64 m_tempStep = 0;
    int m_oldPrice = 0;
    int m_index = 0;
    OrderVo m_modOrderModel;
    CondOrder m_order;
    std::optional<QZStockItem> m_stockItem;
    std::optional<qint64> m_cashMaximum;
    std::optional<qint64> m_marginMaximum;
    std::optional<qint64> m_sellMaximum;
    // Which fill the answers on their way belong to.
    quint64 m_fillGeneration = 0;
    Display m_display;
    QList<QZSearchStockData> m_data;
    int m_buyItem = -1;
    int m_sellItem = -1;
    bool m_modifying = false;
    QPointer<QZConditionOrderVC> m_condOrderVC;
    std::unique_ptr<TradeViewDataRequest> m_dataRequset;
    std::unique_ptr<qz::ScreenLifetime> m_lifetime;
    std::shared_ptr<QZScheduledTimer> m_maximumTimer;
    QZDealLockLogic m_presets;
    TradeModVCDelegate *m_delegate = nullptr;
};
