#pragma once

#include "trade/orders/QZTradeListGrid.h"
#include "uikit/ScreenLifetime.h"

#include "AlertCondOrderMessages.pb.h"

#include <QList>
#include <QObject>
#include <QRectF>
#include <QString>

#include <optional>

class QZSocketManager;
class QZTradeListPrompts;

// The condition-order list of one market without its widget: the query
// (request 114, the latest answer only), the rows' texts, the action and
// tip areas of a row's cells, and pausing, restarting (115) and deleting
// (118) with their confirmations. Each switch or delete answer reaches the
// action it answers (the order's id_p goes with it). Main thread only.
class QZCondOrderListLogic : public QObject
{
    Q_OBJECT

public:
    static constexpr const char *kQueryChannel = "condOrderPage";
    static constexpr const char *kSwitchChannel = "condOrderSwitch";
    static constexpr const char *kDeleteChannel = "condOrderDelete";
    static constexpr const char *kPauseKey = "QZCondOrderPause";
    static constexpr const char *kDeleteKey = "QZCondOrderDel";
    static constexpr const char *kPageSize = "500";

    struct Services
    {
        // The program's manager when null.
        QZSocketManager *sockets = nullptr;
        // The confirmations, failures and "不再提示"; required.
        QZTradeListPrompts *prompts = nullptr;
    };

    // A hot area of a cell and what it does.
    struct Area
    {
        enum class Action { Modify, Switch, Delete, Tip };
        Action action = Action::Tip;
        QRectF rect;
        QString tip;
    };

    QZCondOrderListLogic(qint64 marketType, Services services, QObject *parent = nullptr);

    qint64 marketType() const { return m_marketType; }
    const QList<CondOrder> &dataArray() const { return m_dataArray; }
    const CondOrder *rowAt(int row) const;

    // Asks for the first page of every state.
    void refreshCondiOrder();
    // Empties the rows, whatever the flag.
    void setIsLock(bool isLock);
    // The answer to 114 (tests).
    void condOrderGetCallback(const StockCondOrderPageResponse &answer);

    // Pause (state 1) or restart (state 3) the row's order; delete it.
    void pauseOrderAction(int row);
    void delOrderAction(int row);

    // ---- Texts and areas ---------------------------------------------------------------------
    static QList<QZTradeListGrid::ColumnRule> columnRules();
    // The saved set when it has columns, else the built-in eleven.
    static QList<QZTradeListGrid::Column> columns(const QVariant &saved);
    // A cell's text; "--" for what is empty or unknown.
    static QString cellText(const CondOrder &order, const QString &identifier, qint64 marketType);
    static QString triggerText(const CondOrder &order);
    // "买入" for side 1, else "卖出".
    static bool isBuy(const CondOrder &order) { return order.buyorsell() == 1; }
    // Orders of states 1 and 3 can be modified, paused and restarted.
    static bool canSwitch(int status) { return status == 1 || status == 3; }
    // The price the order went out at, as its tip shows it.
    static QString realPriceText(const CondOrder &order, qint64 marketType);
    // The action cell's areas: clicking (14 pt) or hovering (12 pt).
    static QList<Area> actionAreas(int status, const QRectF &cell, bool forClick);
    // The state cell's failure area (state 6) with errorType as its tip.
    static std::optional<Area> failureArea(const CondOrder &order, const QRectF &cell);
    // The price cell's real-price area (not a given price, states 2 and 6).
    static std::optional<Area> realPriceArea(const CondOrder &order, const QRectF &cell, qint64 marketType);

Q_SIGNALS:
    void rowsChanged();

private:
    void sendSwitch(const CondOrder &order, int restartOrPause);
    void sendDelete(const CondOrder &order);
    void switchAnswered(bool success);
    bool confirmed(const QString &key, const QString &title, const QString &text);

    qz::ScreenLifetime m_lifetime{this};
    qint64 m_marketType;
    Services m_services;
    QList<CondOrder> m_dataArray;
};
