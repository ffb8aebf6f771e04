#pragma once

#include "trade/orders/QZTradeListGrid.h"

#include "TradingMessages.pb.h"

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>

// Which cancel a request for the cancellable orders serves: one order,
// chosen by its number when the member chose it, or every cancellable order.
struct QZCancelPurpose
{
    bool all = false;
    QString entrustId;
};
Q_DECLARE_METATYPE(QZCancelPurpose)

// What today's order list sends. The lists ("orders", "deals") are channels:
// asking again supersedes the request before. Cancels are actions: each
// answer reaches the request it answers.
class QZOrderListSender
{
public:
    virtual ~QZOrderListSender() = default;
    virtual void requestOrders(const QString &exchangeType) = 0;            // 27
    virtual void requestDeals(const QString &exchangeType) = 0;             // 26
    virtual void requestCancelList(const QString &exchangeType,
                                   const QZCancelPurpose &purpose) = 0;     // 20
    virtual void requestCancel(const OrderVo &entry, const QString &exchangeType) = 0; // 30
    virtual void requestBatchCancel(const QList<BatchCancelEntrustVo> &entries) = 0;   // 15
    // Drops what waits on the list channels.
    virtual void endChannels() = 0;
};

// The alerts of the trading lists and the "不再提示" preferences behind them;
// tests answer them.
class QZTradeListPrompts
{
public:
    virtual ~QZTradeListPrompts() = default;
    // A confirmation: true for "确认". suppress is the state of "不再提示"
    // when the alert closed.
    virtual bool confirm(const QString &title, const QString &informative, bool *suppress) = 0;
    // A failure with one "确认" button.
    virtual void fail(const QString &title, const QString &informative) = 0;
    virtual bool isSuppressed(const QString &key) = 0;
    virtual void setSuppressed(const QString &key) = 0;
};

// Today's orders and deals of one market: the lists, status groups and
// filter, the lock gate, and cancelling one order or all. The view lays out,
// paints and forwards. Main thread only.
class QZOrderListLogic : public QObject
{
    Q_OBJECT

public:
    enum Filter { kAll = 0, kFilled = 1, kPending = 2 };

    // A cell's text and its colour role.
    enum class Tint { Text, Buy, Sell };
    struct Cell
    {
        QString text;
        Tint tint = Tint::Text;
        friend bool operator==(const Cell &, const Cell &) = default;
    };

    static const QString kSingleRemindKey;   // "CancellationsToRemind"
    static const QString kAllRemindKey;      // "AllCancellationsToRemind"
    static constexpr int kQueryCount = 500;
    static constexpr qint32 kBatchPartlyFailedCode = 20023;

    // Neither is owned; both must outlive the logic.
    QZOrderListLogic(QZOrderListSender *sender, QZTradeListPrompts *prompts,
                     QObject *parent = nullptr);

    static const QList<QZTradeListGrid::ColumnRule> &orderColumnRules();
    static const QList<QZTradeListGrid::ColumnRule> &dealColumnRules();
    // The order and deal grids' columns from a configuration [orders, deals]
    // (each taken only at its default length); the fast-deal variant takes
    // its stored order entry at any non-empty length.
    static QList<QZTradeListGrid::Column> orderColumns(const QVariant &configuration, bool fastDeal);
    static QList<QZTradeListGrid::Column> dealColumns(const QVariant &configuration);
    // Heights of the order and deal grids in a view of that height (the deal
    // grid is 0 in the fast-deal variant).
    static QPair<int, int> gridHeights(double viewHeight, bool fastDeal);

    static Cell orderCell(const OrderVo &order, const QString &identifier, int marketType);
    static Cell dealCell(const OrderVo &deal, const QString &identifier, int marketType);
    // Whether the state cell shows the remark tip.
    static bool hasRemarkTip(const OrderVo &order);
    // Whether the row offers modification and cancellation.
    static bool canModify(const OrderVo &order);
    static bool canCancel(const OrderVo &order);
    static bool isFilledStatus(const QString &status);
    static bool isPendingStatus(const QString &status);

    int markType() const { return m_markType; }
    QString exchangeType() const { return QZTradeListGrid::exchangeType(m_markType); }
    // Stores the market; fetches when fetch is true (a signed-in stock account).
    void setMarkType(int markType, bool fetch);
    void setAccount(const QString &account);
    bool isLock() const { return m_isLock; }
    // Stores the flag, empties the shown lists and ends the list channels.
    void setIsLock(bool isLock);
    // Requests 27 and 26 for the market; nothing for other markets.
    void requestData();

    void setFilter(Filter filter);
    Filter filter() const { return m_filter; }

    const QList<OrderVo> &reqListArray() const { return m_reqList; }
    const QList<OrderVo> &hasBeenDeal() const { return m_hasBeenDeal; }
    const QList<OrderVo> &waitDeal() const { return m_waitDeal; }
    const QList<OrderVo> &entrustList() const { return m_entrustList; }
    const QList<OrderVo> &deliverList() const { return m_deliverList; }
    const QList<OrderVo> &cancellList() const { return m_cancellList; }
    bool isNotAllCancel() const { return m_isNotAllCancel; }

    // Answers (code 0), with the exchange type each was asked for.
    void ordersAnswered(const QString &exchangeType, const QList<OrderVo> &orders);
    void dealsAnswered(const QString &exchangeType, const QList<OrderVo> &deals);

    // Cancels the order at the row of the shown list (after the confirmation).
    void chilckAction(int row);
    // Cancel-all of the market.
    void allCancel();
    void cancelListAnswered(const QZCancelPurpose &purpose, const QList<OrderVo> &entries);
    // The list never came: the cancel it served is not sent. A non-empty
    // shownText tells the member why.
    void cancelListRefused(const QZCancelPurpose &purpose, const QString &shownText);
    void cancelAnswered(qint32 code, const QString &message);
    void batchCancelAnswered(qint32 code, const QString &message,
                             const QList<ErrorEntrustVo> &errors);
    // The failure text of a partly failed batch over its cancellable orders.
    static QString batchFailureText(const QList<ErrorEntrustVo> &errors,
                                    const QList<OrderVo> &cancellList);

Q_SIGNALS:
    void ordersChanged();
    void dealsChanged();

private:
    void regroup();
    void applyFilter();

    QZOrderListSender *m_sender;
    QZTradeListPrompts *m_prompts;
    int m_markType = 0;
    QString m_account;
    bool m_isLock = true;
    Filter m_filter = kAll;
    bool m_isNotAllCancel = false;
    QList<OrderVo> m_reqList;
    QList<OrderVo> m_hasBeenDeal;
    QList<OrderVo> m_waitDeal;
    QList<OrderVo> m_entrustList;
    QList<OrderVo> m_deliverList;
    QList<OrderVo> m_cancellList;
    // The cancellable orders a batch was built from, for its failure text.
    QList<OrderVo> m_batchList;
};
