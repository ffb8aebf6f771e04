#pragma once

// The broker queues and the broker monitor against the sandbox broker: the
// order books' fixture with the broker lists in a store of the test's own.

#include "tests/quote/OrderBookTestSupport.h"

#include "quote/brokers/QZBrokerQueueServices.h"
#include "sandbox/SandboxBrokerQueue.h"
#include "session/records/QZTradeBrokers.h"

#include "ChartTickBrokerMessages.pb.h"

#include <QTest>

namespace brokerstest {

using namespace orderbooktest;

// A seat, or "S" with its item.
struct QueueItem
{
    int item;
    const char *type;
};

inline BrokerQueueNotify brokerPush(const QString &code, const char *side, std::initializer_list<QueueItem> items)
{
    BrokerQueueNotify n;
    n.set_stockcode(code.toStdString());
    n.set_side(side);
    for (const QueueItem &i : items) {
        BrokerQueueItemNotify *item = n.add_brokerqueueitemnotify();
        item->set_item(i.item);
        item->set_type(i.type);
    }
    return n;
}

class BrokerQueueSandboxFixture : public OrderBookSandboxFixture
{
protected:
    void SetUp() override
    {
        OrderBookSandboxFixture::SetUp();
        brokers.setTradeBrokersVo(sandboxBrokers(false));
        brokers.setPreIpoTradeBrokersVo(sandboxBrokers(true));
    }

    // The lists the sandbox answers to 80 and 10042 at its start, worked
    // out once: the sandbox walks its market for them.
    static const QZTradeBrokers::Brokers &sandboxBrokers(bool preIpo)
    {
        static const SandboxMarket market(SandboxMarket::kDefaultSeed);
        static const QZTradeBrokers::Brokers all = SandboxReferenceData::brokers(market);
        static const QZTradeBrokers::Brokers preIpoBrokers = SandboxReferenceData::preIpoBrokers(market);
        return preIpo ? preIpoBrokers : all;
    }

    qz::QZBrokerQueueServices brokerServices()
    {
        qz::QZBrokerQueueServices s;
        static_cast<qz::QZOrderBookServices &>(s) = services();
        s.tradeBrokers = [this] { return &brokers; };
        s.requestGetDealBrokers = [this] { ++brokerListRequests; };
        return s;
    }

    // The queue the sandbox answers for a stock now.
    HqBrokerListDataResponse sandboxQueue(const QZStockItem &stock)
    {
        return SandboxBrokerQueue::snapshot(sandbox.broker.market(), stock.securityCode(), grey.contains(stock.securityCode()));
    }

    QZTradeBrokers brokers;
    int brokerListRequests = 0;
};

} // namespace brokerstest

namespace brokerstest {

// Types the text key by key, Chinese included (QTest::keyClicks takes
// ASCII only).
inline void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

} // namespace brokerstest
