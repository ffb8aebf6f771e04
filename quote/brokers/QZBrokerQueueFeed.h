#pragma once

#include "quote/brokers/QZBrokerQueueModel.h"
#include "quote/brokers/QZBrokerQueueServices.h"
#include "session/records/DelayTimeModel.h"
#include "session/records/QZStockItem.h"

#include <QColor>
#include <QList>
#include <QVariantList>

#include <array>
#include <functional>
#include <memory>

class BrokerQueueNotify;
class BrokerQueueItemNotify;
class HqBrokerListDataResponse;
class HoverButton;

namespace qz {

class ScreenLifetime;

// The live data of one broker queue: the snapshot of request 75, the topic
// "16" subscription and its pushes under a throttle of one record a side.
// It hands each side's rows, as they came, to onSide; the screen shapes and
// draws them. Both broker queues use it, each with the options its own
// behaviour needs.
class QZBrokerQueueFeed
{
public:
    using Side = QZBrokerQueueModel::Side;
    using Rows = QZBrokerQueueModel::Rows;

    struct Options
    {
        // The panel: a stock with the current code is ignored. The card
        // takes every stock handed in again.
        bool ignoreSameCode = true;
        // The panel empties its tables before each snapshot request; the
        // card only when the stock changes.
        bool clearBeforeRequest = true;
    };

    static constexpr const char *kTopic = "16";

    QZBrokerQueueFeed(ScreenLifetime &lifetime, const QZBrokerQueueServices &services, Options options);
    ~QZBrokerQueueFeed();

    // A side's new rows (snapshot or push); empty rows clear it.
    std::function<void(Side, const Rows &)> onSide;
    // Before a snapshot is asked for a new stock (the panel reads its layout
    // preference again).
    std::function<void()> onWillRequest;
    // After the Level-2 right changed.
    std::function<void()> onLev2Changed;
    // After the highlight rules changed; rules() holds the new ones.
    std::function<void()> onRulesChanged;

    // The member's highlight rules, read at load and on every change.
    const QVariantList &rules() const { return m_styleArray; }
    // Opens the broker monitor for a seat or a name, only with the Level-2
    // right.
    void showBroMonitorWC(const QString &code, const QString &name) const;
    // The monitor for the first row of a table; empty texts without one.
    void showBroMonitorForFirstRow(const Rows &rows, bool grid) const;

    const QZBrokerQueueServices &services() const { return m_services; }

    void setStockItem(const QZStockItem &stock);
    const QZStockItem &stockItem() const { return m_stockItem; }
    const QZStockItem &orderedItem() const { return m_orderedItem; }
    bool isPreIpo() const { return m_isPreIpo; }
    void setIsPreIpo(bool isPreIpo) { m_isPreIpo = isPreIpo; }
    bool pullSucess() const { return m_pullSucess; }
    // The Level-2 right, or a grey-market stock.
    bool entitled() const;
    bool canReadLv2() const { return m_services.canReadLv2(); }

    // The lifetime's hooks call these.
    void appear();
    void disappear();

    // The snapshot again (a layout switch, push 1); nothing without a stock.
    void requestSnapshot();
    void lev2SwitchAction();
    // The names come from these: the pre-IPO list for a grey-market stock.
    QZTradeBrokers::Brokers namesInUse() const;

private:
    void subscribe();
    void unSubscribeBrokerData();
    void clear();
    void tradingBrokerCallback(const HqBrokerListDataResponse &answer);
    void brokerPushCallback(const BrokerQueueNotify &push, bool preIpoPush);
    void reloadData(Side side, const QList<BrokerQueueItemNotify> &items);

    ScreenLifetime &m_lifetime;
    QZBrokerQueueServices m_services;
    Options m_options;
    QZStockItem m_stockItem;
    QZStockItem m_orderedItem;
    bool m_isPreIpo = false;
    bool m_pullSucess = false;
    std::array<std::unique_ptr<DelayTimeModel>, 2> m_cacheArr;
    std::array<QList<BrokerQueueItemNotify>, 2> m_waiting;
    QVariantList m_styleArray;
};

// Colours and images of the broker queues, by key.
QColor brokerQueueColor(const char *key);
void brokerQueueImage(HoverButton *button, const char *name);

} // namespace qz
