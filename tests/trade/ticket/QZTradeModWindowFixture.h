/*
 * Builds the modify-order window over a signed-in sandbox session and fills it with an order.
 * SetUp connects quotes, unlocks trading and turns margin on. openLiveOrder() and openCondOrder()
 * then go through openWindow(), which creates window and pane with the callbacks from services().
 * Those callbacks read and write the fixture's own members, so the window has to go before the
 * fixture does.
 */
#pragma once

#include "tests/trade/signin/QZTradeSandboxSession.h"

#include "session/codetable/QZSearchStockData.h"
#include "session/records/QZStockItem.h"
#include "trade/QZTradModOrdeWindow.h"
#include "trade/ticket/QZTradeModVC.h"
#include "uikit/views/FloatingWindow.h"

#include "AlertCondOrderMessages.pb.h"
#include "TradingMessages.pb.h"

#include <QTest>

#include <memory>

// Opens the modify-order window as the order lists will: one window and pane
// per list, the pane as the window's content, then filled with an OrderVo
// (today's orders) or a CondOrder (condition orders), against the sandbox.
class QZTradeModWindowFixture : public QZTradeSandboxSession
{
protected:
    void SetUp() override
    {
        QZTradeSandboxSession::SetUp();
        // A failed ASSERT in the base returns only from the base's SetUp, so it has to be looked
        // for here before going on. The same holds after the quote connection.
        if (HasFatalFailure())
            return;
        initQuoteConnection();
        if (HasFatalFailure())
            return;
        login->unlock(QLatin1String(kFull));
        // The demo member trades Hong Kong on margin, as the pane is told.
        savedMargin = UserModel::currentUser()->hkMarginStatus();
        UserModel::currentUser()->setHkMarginStatus(QStringLiteral("1"));
    }

    void TearDown() override
    {
        UserModel::currentUser()->setHkMarginStatus(savedMargin);
        pane = nullptr;
        // Destroyed before the base tears down the session, since the pane was given a plain
        // pointer to the socket manager.
        window.reset();
        QZTradeSandboxSession::TearDown();
    }

    QZTradeModLogic::Services services()
    {
        QZTradeModLogic::Services s;
        s.sockets = manager.get();
        // A small code table: two Hong Kong stocks of type 10000 and one US stock of type 20000.
        s.codeTable = [] {
            QList<QZSearchStockData> rows;
            for (const auto &[code, type] : {std::pair{"00700.HK", "10000"}, std::pair{"00005.HK", "10000"},
                                              std::pair{"AAPL", "20000"}}) {
                QZSearchStockData row;
                row.setCode(QLatin1String(code));
                row.setDataType(QLatin1String(type));
                rows.append(row);
            }
            return rows;
        };
        // The writer takes the value first and the key second, the reverse of
        // QVariantMap::insert().
        s.store = {[this](const QString &key) { return prefsStore.value(key); },
                   [this](const QVariant &value, const QString &key) { prefsStore.insert(key, value); }};
        // Only market 0, Hong Kong, counts as margin.
        s.isMargin = [](qint64 market) { return market == 0; };
        return s;
    }

    // The window of the list and its pane, shown; fill it afterwards.
    QZTradeModVC *openWindow(qint64 market, bool condition)
    {
        using Caller = QZTradModOrdeWindow::Caller;
        window = QZTradModOrdeWindow::forCaller(condition ? Caller::CondOrderListModify
                                                          : Caller::OrderListModify,
                                                market);
        pane = QZTradeModVC::createModifyOrderVC(market, condition, services());
        window->setContentView(pane);
        window->window()->show();
        // EXPECT and not ASSERT, because ASSERT can't be used in a function that returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window->window()));
        return pane;
    }

    QZTradeModVC *openLiveOrder(const OrderVo &order, qint64 market = 0)
    {
        QZTradeModVC *vc = openWindow(market, false);
        // The stock is set before the order, with the type that matches its market in the code
        // table.
        vc->setStockItem(QZStockItem::itemWithCode(QString::fromStdString(order.stockcode()),
                                                   QString::fromStdString(order.stockname()),
                                                   market == 0 ? QStringLiteral("10000")
                                                               : QStringLiteral("20000")));
        vc->setModOrderModel(order);
        return vc;
    }

    QZTradeModVC *openCondOrder(const CondOrder &order)
    {
        // Exchange type "P" opens market 2; any other, such as "K", opens market 0.
        QZTradeModVC *vc = openWindow(order.exchangetype() == "P" ? 2 : 0, true);
        vc->setOrder(order);
        return vc;
    }

    // The base order: 1,000 shares at 300.000 with nothing dealt. Each call returns a new copy
    // that a test can change freely.
    static OrderVo tencentBuy()
    {
        OrderVo order;
        order.set_entrustid("9001");
        order.set_stockcode("00700.HK");
        order.set_stockname("腾讯控股");
        order.set_entrustbs("1");
        order.set_entrustprice("300.000");
        order.set_entrustamount("1000");
        order.set_businessamount("0");
        order.set_entrusttype("增强限价盘");
        order.set_entrusttypenum("2");
        return order;
    }

    QVariantMap prefsStore;
    QString savedMargin;
    std::unique_ptr<QZTradModOrdeWindow> window;
    QZTradeModVC *pane = nullptr; // the window's content, deleted with it
};
