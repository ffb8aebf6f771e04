/*
 * Runs one broker inside the test process and drives it two ways: trader() opens a client on the
 * platform port, and entrust(), modify() and funds() send their requests through it by way of
 * ask(), while the pointers filled in SetUp() let a test arrange or check the same broker's state
 * directly. With the timed rounds off, a test moves the broker on by calling broker.pushNow()
 * itself. Request failures come back as values, such as code -1, an empty id or an empty pair, so
 * the test has to check them.
 */
#pragma once

// A started sandbox with its market clock pinned to a Hong Kong trading
// morning and the push rounds stopped, and members' platform clients on
// topic "21", for the trade account and order matching tests.

#include "SandboxTcpTestClient.h"

#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxMemberNotices.h"
#include "sandbox/SandboxMembers.h"
#include "sandbox/SandboxOrderMatching.h"
#include "sandbox/SandboxStockReminds.h"
#include "sandbox/SandboxTradeAccounts.h"
#include "sandbox/SandboxTradeLogin.h"

#include "AlertCondOrderMessages.pb.h"
#include "ConnectionAndPushMessages.pb.h"
#include "TradingMessages.pb.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString kTradeMargin = QStringLiteral("QZ80000001"); // Hong Kong margin, US cash
const QString kTradeCash = QStringLiteral("QZ80000002");   // Hong Kong cash
const QString kTradeUsMargin = QStringLiteral("QZ80000005");

// A Wednesday, 10:30 in Hong Kong and in New York.
qint64 tradeMoment(const char *zone)
{
    // The zone decides the instant: 10:30 in Hong Kong is 02:30 UTC and 10:30 in New York is 15:30
    // UTC on this date, so a US test has to pin the clock again after SetUp().
    return QDateTime(QDate(2026, 12, 16), QTime(10, 30), QTimeZone(zone)).toMSecsSinceEpoch();
}

class SandboxTradeFixture : public ::testing::Test
{
protected:
    // A failed ASSERT here returns at once, and gtest then skips the test body, so no test runs on
    // a broker that didn't start.
    void SetUp() override
    {
        SandboxBroker::Ports ports;
        ports.withHttp = false;
        ASSERT_TRUE(broker.start(QHostAddress(QHostAddress::LocalHost), ports));
        broker.setPushInterval(0);
        SandboxMarketClock::of(&broker)->setPinnedMSecsSinceEpoch(tradeMoment("Asia/Hong_Kong"));
        members = SandboxMembers::of(&broker);
        login = SandboxTradeLogin::of(&broker);
        accounts = SandboxTradeAccounts::of(&broker);
        matching = SandboxOrderMatching::of(&broker);
        ASSERT_NE(accounts, nullptr);
        ASSERT_NE(matching, nullptr);
    }

    // An initialised platform client of the member on topic "21", its trade
    // session unlocked unless told.
    std::unique_ptr<SandboxTcpTestClient> trader(const QString &qzNo, bool unlocked = true)
    {
        auto client = std::make_unique<SandboxTcpTestClient>();
        // The session is opened under this same sid before the client connects; for QZ80000001 it
        // is "sid-QZ80000001", so two clients of one member share it.
        client->sid = QStringLiteral("sid-") + qzNo;
        if (!members->openSession(qzNo, client->sid) || !client->connectTo(broker.platformPort()))
            return nullptr;
        const PBResponse *init = client->answer(client->init());
        const PBResponse *topic =
            init ? client->answer(client->subscribe(9, QStringLiteral("21"), QString())) : nullptr;
        // An unanswered init leaves topic null as well, so testing topic first also keeps init
        // from being read through a null pointer.
        if (!topic || init->responsecode() != 0 || topic->responsecode() != 0)
            return nullptr;
        if (unlocked)
            login->unlock(qzNo);
        return client;
    }

    // The answer, or one with code -1 when none came.
    static PBResponse ask(SandboxTcpTestClient &client, qint32 number, const google::protobuf::Message *payload)
    {
        const PBResponse *answer = client.answer(client.request(number, payload));
        if (answer)
            return *answer;
        // No real answer is needed for callers to go on: -1 isn't 0, so entrustId() and funds()
        // treat silence like a refusal.
        PBResponse none;
        none.set_responsecode(-1);
        return none;
    }

    // Price and amount travel as text. Side "1" buys and "2" sells; type "2" carries a limit
    // price, and type "5" is a market order, sent with price "0".
    static PBResponse entrust(SandboxTcpTestClient &client, const char *code, const char *price, const char *amount,
                              const char *side, const char *type, const char *exchange = "K")
    {
        StockEntrustRequest order;
        order.set_stockcode(code);
        order.set_entrustprice(price);
        order.set_entrustamount(amount);
        order.set_entrustbs(side);
        order.set_entrusttype(type);
        order.set_exchangetype(exchange);
        return ask(client, SandboxOrderMatching::kEntrustRequest, &order);
    }
    // A price alert on 00700 down to 99,999, met at the next round.
    static PBResponse setAlertMetAtOnce(SandboxTcpTestClient &client)
    {
        StockRemindSetRequest alert;
        alert.set_stockcode("00700.HK");
        alert.set_exchangetype("K");
        StockRemindParam *param = alert.add_reminds();
        param->set_remindtype(2);
        param->set_remindvalue("99999");
        param->set_status(1);
        return ask(client, SandboxStockReminds::kSetRequest, &alert);
    }
    // Empty when the order was refused, unanswered or answered with another payload type, so check
    // it before looking the order up.
    static QString entrustId(const PBResponse &answer)
    {
        CommonStringResponse id;
        return answer.responsecode() == 0 && answer.payload().UnpackTo(&id) ? QString::fromStdString(id.data())
                                                                           : QString();
    }

    // The defaults suit a 00700.HK order only; for another stock pass both its code and its
    // exchange.
    static PBResponse modify(SandboxTcpTestClient &client, const QString &id, const char *price, const char *amount,
                             const char *code = "00700.HK", const char *exchange = "K")
    {
        StockModifyEntrustRequest change;
        change.set_entrustid(id.toStdString());
        change.set_entrustprice(price);
        change.set_entrustamount(amount);
        change.set_stockcode(code);
        change.set_exchangetype(exchange);
        return ask(client, SandboxOrderMatching::kModifyRequest, &change);
    }

    // Request 79's free cash and reserved cash.
    static std::pair<QString, QString> funds(SandboxTcpTestClient &client, const char *exchange = "K")
    {
        // With 180000.00 in cash, a waiting buy holding 150210.76 gives {"29789.24", "150210.76"}.
        // A failed request gives two empty strings, which can't be mistaken for "0.00".
        StockQueryHoldsListRequest query;
        query.set_exchangetype(exchange);
        StockQueryHoldsFundInfoResponse info;
        const PBResponse answer = ask(client, SandboxTradeAccounts::kFundInfoRequest, &query);
        if (answer.responsecode() != 0 || !answer.payload().UnpackTo(&info))
            return {};
        return {QString::fromStdString(info.fundinfo().enablebalance()),
                QString::fromStdString(info.fundinfo().frozenbalance())};
    }

    // The order pushes the client has got, in order.
    static QList<StockDeliverNotify> orderPushes(const SandboxTcpTestClient &client)
    {
        QList<StockDeliverNotify> pushes;
        for (const PBNotify *notify : client.pushes(SandboxMemberNotices::kOrderPush)) {
            StockDeliverNotify push;
            // A push that doesn't unpack is left out, so the list can be shorter than the client's
            // own.
            if (notify->payload().UnpackTo(&push))
                pushes.append(push);
        }
        return pushes;
    }
    static QStringList statuses(const SandboxTcpTestClient &client)
    {
        QStringList result;
        for (const StockDeliverNotify &push : orderPushes(client))
            result.append(QString::fromStdString(push.entruststatus()));
        return result;
    }

    // The price is in thousandths, so adding 5000 bids 5.000 above the ask. The code must have a
    // book with at least one ask, as neither is checked here.
    SandboxMarket::BookLevel bestAsk(const char *code) const
    {
        return broker.market().orderBook(QLatin1String(code), 1)->asks.constFirst();
    }

    // gtest builds a new fixture for each test, so changes to cash, holdings or the clock don't
    // carry over. A client held in a test body is destroyed before the broker.
    SandboxBroker broker;
    SandboxMembers *members = nullptr;
    SandboxTradeLogin *login = nullptr;
    SandboxTradeAccounts *accounts = nullptr;
    SandboxOrderMatching *matching = nullptr;
};

} // namespace
