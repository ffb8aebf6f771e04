#pragma once

#include "session/records/QZStockItem.h"

#include "AlertCondOrderMessages.pb.h"

#include <QObject>
#include <QPointer>
#include <QString>

class CondOrderDelegate;
class QWidget;

// The condition-order form the ticket and the modify pane embed. Until the
// form itself is built its view is an empty panel of the form's width and
// the form places nothing: what the hosts hand it is kept and read back, the
// operations that would check, confirm or send a condition order do nothing,
// so no condition order can leave from here. It keeps the order it was given
// and hands it back unchanged.
class QZConditionOrderVC : public QObject
{
    Q_OBJECT

public:
    static constexpr int kViewWidth = 220;

    explicit QZConditionOrderVC(QObject *parent = nullptr);
    ~QZConditionOrderVC() override;

    // The form of a market: 0 Hong Kong, 2 US.
    static QZConditionOrderVC *initWithMarketType(qint64 markType, QObject *parent = nullptr);

    // Made on first read, kViewWidth wide.
    QWidget *view();

    // Not owned; must outlive the form or be cleared.
    void setDelegate(CondOrderDelegate *delegate) { m_delegate = delegate; }
    CondOrderDelegate *delegate() const { return m_delegate; }
    void setMarkType(qint64 markType) { m_markType = markType; }
    qint64 markType() const { return m_markType; }

    // The security and prices the form shows and checks against.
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
    // The form's default price; the trigger and time fields empty with it.
    void setDefPrice(const QString &text) { m_defPrice = text; }
    QString defPrice() const { return m_defPrice; }

    // The order as given by setCondOrder; an empty order before.
    CondOrder condOrder() const { return m_condOrder; }
    void setCondOrder(const CondOrder &order) { m_condOrder = order; }

    // Waiting for the form: checks nothing and places nothing (false: no
    // order placed).
    bool conditionalOrderStockItem(const QZStockItem &stockItem, qint64 direc,
                                   const QString &exchangeType, const QString &entrustPri,
                                   const QString &entrustNum);
    // Waiting for the form: there are no validity dates to refresh yet.
    void refreshCondOrderData() {}
    // Waiting for the form: no confirmation window, nothing sent.
    void placeAnOrder() {}
    void conditionOrderTrade() {}
    void windowWillClose() {}

private:
    QPointer<QWidget> m_view;
    CondOrderDelegate *m_delegate = nullptr;
    qint64 m_markType = 0;
    QString m_stockName;
    QString m_stockCode;
    QString m_askPrice;
    QString m_bidPrice;
    QString m_enableBalance;
    QString m_lastPrice;
    QString m_defPrice;
    CondOrder m_condOrder;
};
