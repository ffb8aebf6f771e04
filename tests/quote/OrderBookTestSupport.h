/*
 * Provides the common ground for order book tests: a fixture that runs a broker with a signed-in
 * quote connection, and helpers that build and post pushes. A screen gets its collaborators from
 * services(), so its subscriptions pass through the recorder before they reach the real service.
 * Pushes take a shorter way: bookPush builds the message and postPush hands it straight to the
 * notify centre, without going through the broker. SetUp has to run before services(), since the
 * recorder and the connection do not exist until then.
 */
#pragma once

// The order books against the sandbox broker: a signed-in member with the
// Level-2 right on the quote connection, virtual time, subscriptions
// recorded on their way to the book, and pushes posted as the connection
// layer posts them.

#include "tests/common/settings/QZSetterTestFixture.h"
#include "tests/support/QZTestMember.h"
#include "tests/support/SandboxBrokerFixture.h"
#include "tests/support/SandboxQuoteSession.h"

#include "protocol/QZSocketNotificationNames.h"
#include "protocol/QZSocketNotifyCenter.h"
#include "protocol/wire/QZSocketPayloads.h"
#include "quote/orderbook/QZOrderBookServices.h"
#include "sandbox/SandboxMarket.h"
#include "session/records/QZStockItem.h"
#include "sandbox/SandboxMembers.h"
#include "sandbox/SandboxOrderBook.h"
#include "sandbox/SandboxReferenceData.h"
#include "uikit/PushSubscriptionService.h"

#include "ConnectionAndPushMessages.pb.h"

#include <google/protobuf/any.pb.h>

#include <QStringList>

#include <initializer_list>
#include <memory>
#include <tuple>

namespace orderbooktest {

// Declared inline so that the header can be included in several test files without defining the
// constants twice.
inline const QZStockItem kTencent = QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000");
inline const QZStockItem kAlibaba = QZStockItem::itemWithCode("09988.HK", "阿里巴巴-W", "10000");
inline const QZStockItem kMoutai = QZStockItem::itemWithCode("600519.SH", "贵州茅台", "30000");
inline const QZStockItem kApple = QZStockItem::itemWithCode("AAPL", "苹果", "20000");
inline const QZStockItem kIndexFuture = QZStockItem::itemWithCode("HSIF.HK", "恒指期货", "10009");

// Records what a screen subscribes and cancels, then hands it on.
class RecordingSubscriptions : public qz::PushSubscriptionService
{
public:
    explicit RecordingSubscriptions(QZSocketManager *manager) : qz::PushSubscriptionService(manager) {}
    void subscribe(qint64 socketType, const QString &topicID, const QZSubscriptionBook::Pairs &pairs,
                   const void *handler) override
    {
        // One entry per pair, so a call with two pairs leaves two lines of the form "sub topic
        // key", in the order of the calls.
        for (const auto &pair : pairs)
            events << QStringLiteral("sub %1 %2").arg(topicID, pair.first);
        // Runs after the entries are written but before the real service sees the subscription,
        // once per call however many pairs it has. Cancelling does not trigger it.
        if (onEvent)
            onEvent();
        qz::PushSubscriptionService::subscribe(socketType, topicID, pairs, handler);
    }
    void cancel(qint64 socketType, const QString &topicID, const QZSubscriptionBook::Pairs &pairs,
                const void *handler) override
    {
        for (const auto &pair : pairs)
            events << QStringLiteral("cancel %1 %2").arg(topicID, pair.first);
        qz::PushSubscriptionService::cancel(socketType, topicID, pairs, handler);
    }
    QStringList events;
    // Optional hook for a test; left empty, it is skipped.
    std::function<void()> onEvent;
};

// One item: level, price, quantity, orders.
using Item = std::tuple<int, const char *, const char *, const char *>;

// Builds a push for one side of one stock's book. The numeric level is turned into text, as the
// message wants it, so {1, "", "600", "40"} sends level "1". The pointers in an item must not be
// null and need to live until this returns, by which time the message has its own copies.
inline OrderBookFullNotify bookPush(const QString &code, const char *side, std::initializer_list<Item> items)
{
    OrderBookFullNotify n;
    n.set_stockcode(code.toStdString());
    n.set_side(side);
    for (const Item &i : items) {
        OrderBookItemNotify *item = n.add_orderbookitemnotifylist();
        item->set_pricelevel(std::to_string(std::get<0>(i)));
        item->set_price(std::get<1>(i));
        item->set_quantity(std::get<2>(i));
        item->set_numberoforders(std::get<3>(i));
    }
    return n;
}

inline void postPush(int notifyMsgType, const google::protobuf::Message &message)
{
    // Packed into an Any held by a shared pointer, the form in which fromPayload takes a message,
    // so receivers unpack it as they would a push from the connection.
    auto any = std::make_shared<google::protobuf::Any>();
    any->PackFrom(message);
    QZSocketNotifyCenter::defaultCenter()->postNotificationName(QZSocketNotificationNames::push(notifyMsgType),
                                                                QZSocketPayloads::fromPayload(any));
}

class OrderBookSandboxFixture : public QZSetterFixture
{
protected:
    void SetUp() override
    {
        QZSetterFixture::SetUp();
        QString error;
        ASSERT_TRUE(sandbox.start(&error, true)) << error.toStdString();
        sandbox.broker.setPushInterval(0);
        SandboxMembers::of(&sandbox.broker)->openWellKnownSessions();
        // The demo member with the Level-2 right.
        qz::test::TestMember::installed().sid = QStringLiteral("sandbox-demo-session-1");
        // Comes after the sessions are opened and the member's session id is set, so that the
        // connection is made for a member the broker knows.
        ASSERT_TRUE(quotes.connect());
        subscriptions = std::make_unique<RecordingSubscriptions>(quotes.manager());
    }

    void TearDown() override
    {
        // The recorder works on the connection's manager, so it is released before the connection
        // goes down.
        subscriptions.reset();
        quotes.disconnect();
        sandbox.stop();
        QZSetterFixture::TearDown();
    }

    // The result holds bare pointers and callbacks into this fixture, so a screen built with it
    // has to be gone before TearDown. The callbacks read the fields when they are called: a test
    // can change lv2, grey or pushFrequency after building the screen, and the next question gets
    // the new answer.
    qz::QZOrderBookServices services()
    {
        qz::QZOrderBookServices s;
        s.sockets = quotes.manager();
        s.subscriptions = subscriptions.get();
        s.canReadLv2 = [this] { return lv2; };
        s.isGreyMarketStock = [this](const QString &code) { return grey.contains(code); };
        s.pushFrequencyNum = [this] { return pushFrequency; };
        return s;
    }

    static bool waitFor(const std::function<bool()> &pred) { return qz::test::SandboxQuoteSession::waitFor(pred); }

    qz::test::SandboxBrokerFixture sandbox;
    qz::test::SandboxQuoteSession quotes{sandbox};
    std::unique_ptr<RecordingSubscriptions> subscriptions;
    // By default the member may read Level 2, no stock counts as grey market and the push
    // frequency is 0; a test changes the one it is about.
    bool lv2 = true;
    QStringList grey;
    double pushFrequency = 0;
};

} // namespace orderbooktest
