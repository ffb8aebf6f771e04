/*
 * Supplies a broker queue screen from two sources that meet in onSide: a requested snapshot that
 * replaces both sides, and pushes that replace one side at a time. setStockItem drops the old
 * subscription, asks for the snapshot and subscribes; appear and lev2SwitchAction repeat parts of
 * that path. m_stockItem is the stock wanted, m_orderedItem the stock subscribed to, and pushes
 * are checked against the second. The snapshot answer also creates each side's throttle, so pushes
 * before the first answer are dropped.
 */
#include "quote/brokers/QZBrokerQueueFeed.h"

#include "quote/brokers/QZBrokerRuleNames.h"

#include "common/QZMainWindowHook.h"
#include "common/QZPreferenceManager.h"
#include "common/QZSkinThemeManager.h"
#include "platform/QZNotificationCenter.h"
#include "protocol/Push.h"
#include "session/member/QZBMPSwitchHandle.h"
#include "uikit/ScreenLifetime.h"
#include "uikit/views/HoverButton.h"

#include "ChartTickBrokerMessages.pb.h"
#include "ConnectionAndPushMessages.pb.h"
#include "PBEnvelope.pb.h"

namespace qz {

QZBrokerQueueFeed::QZBrokerQueueFeed(ScreenLifetime &lifetime, const QZBrokerQueueServices &services, Options options)
    : m_lifetime(lifetime), m_services(services.resolved()), m_options(options)
{
    const auto readRules = [this] {
        m_styleArray = QZPreferenceManager::getPreferenceValueByKey(QLatin1String(QZBrokerRuleNames::kStyleKey)).toList();
    };
    readRules();
    // The lifetime lives as long as the screen: the rules are followed from
    // load to destruction.
    QZNotificationCenter::defaultCenter()->addObserver(&m_lifetime, QLatin1String(QZBrokerRuleNames::kAlterNotification),
                                                       QVariant(), [this, readRules](const QZNotification &) {
                                                           readRules();
                                                           if (onRulesChanged)
                                                               onRulesChanged();
                                                       });
    // Names are read from the shared lists whenever a push needs them;
    // empty lists are asked for once more.
    const QZTradeBrokers *brokers = m_services.tradeBrokers();
    if (!brokers || brokers->tradeBrokersVo().isEmpty() || brokers->preIpoTradeBrokersVo().isEmpty())
        m_services.requestGetDealBrokers();
}

QZBrokerQueueFeed::~QZBrokerQueueFeed()
{
    // The observer is registered under the lifetime, not under this object, and its lambda holds
    // this; left in place, a later rule change would call into a destroyed feed.
    QZNotificationCenter::defaultCenter()->removeObserver(&m_lifetime, QLatin1String(QZBrokerRuleNames::kAlterNotification));
}

void QZBrokerQueueFeed::showBroMonitorWC(const QString &code, const QString &name) const
{
    // This asks for the right itself and not entitled(), so a grey-market stock alone does not
    // open the monitor.
    if (!canReadLv2())
        return;
    const QVariantMap broker{
        {QStringLiteral("isPreIpo"), m_isPreIpo},
        {QStringLiteral("code"), code},
        {QStringLiteral("name"), name},
    };
    QZMainWindowHook::showBrokerMonitor(broker, m_stockItem);
}

void QZBrokerQueueFeed::showBroMonitorForFirstRow(const Rows &rows, bool grid) const
{
    QString code = QStringLiteral("");
    QString name = QStringLiteral("");
    if (!rows.isEmpty()) {
        // A grid row keeps its first seat in firstCode and firstName, a plain row in item and
        // name.
        const TradingBroker &first = rows.first();
        const QString item = grid ? first.firstCode : first.item;
        const QString broker = grid ? first.firstName : first.name;
        if (!item.isEmpty())
            code = item;
        if (!broker.isEmpty())
            name = broker;
    }
    showBroMonitorWC(code, name);
}

QColor brokerQueueColor(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(QLatin1String(key));
}

void brokerQueueImage(HoverButton *button, const char *name)
{
    const QPixmap image = QZSkinThemeManager::shareSkinManager()->imageForName(QLatin1String(name));
    button->setImage(image);
    button->setAlternateImage(image);
}

bool QZBrokerQueueFeed::entitled() const
{
    return m_services.canReadLv2() || m_isPreIpo;
}

QZTradeBrokers::Brokers QZBrokerQueueFeed::namesInUse() const
{
    const QZTradeBrokers *brokers = m_services.tradeBrokers();
    if (!brokers)
        return {};
    return m_isPreIpo ? brokers->preIpoTradeBrokersVo() : brokers->tradeBrokersVo();
}

void QZBrokerQueueFeed::setStockItem(const QZStockItem &stock)
{
    if (stock.securityCode().isEmpty())
        return;
    const bool changed = stock.securityCode() != m_stockItem.securityCode();
    if (m_options.ignoreSameCode && !changed)
        return;
    m_stockItem = stock;
    // Set before entitled() is asked, which lets a grey-market stock through on this flag.
    m_isPreIpo = m_services.isGreyMarketStock(stock.securityCode());
    // Works on m_orderedItem, so it still cancels the previous stock although m_stockItem is
    // already the new one.
    unSubscribeBrokerData();
    if (!entitled()) {
        // Another stock's brokers must not stand under this one.
        clear();
        return;
    }
    // Nor while its snapshot is on the way, or for good if none comes: the
    // card keeps its rows over a refresh of the same stock only.
    if (changed && !m_options.clearBeforeRequest)
        clear();
    if (onWillRequest)
        onWillRequest();
    requestSnapshot();
    subscribe();
}

void QZBrokerQueueFeed::clear()
{
    // A delayed push left pending would fill the tables again after they were emptied. The models
    // are null until the first snapshot answer.
    for (auto &model : m_cacheArr)
        if (model)
            model->cancelDelayAction();
    if (onSide) {
        onSide(Side::Bid, {});
        onSide(Side::Ask, {});
    }
}

void QZBrokerQueueFeed::requestSnapshot()
{
    if (m_stockItem.securityCode().isEmpty())
        return;
    if (m_options.clearBeforeRequest)
        clear();
    // The code goes in twice: as it is now, and as a callable that reads m_stockItem when called,
    // so after a change of stock the two differ.
    m_services.requestQueue(
        m_lifetime.owner(), m_stockItem.securityCode(), [this] { return m_stockItem.securityCode(); },
        [this](const HqBrokerListDataResponse &answer) { tradingBrokerCallback(answer); });
}

void QZBrokerQueueFeed::tradingBrokerCallback(const HqBrokerListDataResponse &answer)
{
    Rows bids;
    Rows asks;
    for (const HqBrokerDataVO &vo : answer.data().bidbrokerlist())
        bids.append(QZBrokerQueueModel::rowFromSnapshot(vo));
    for (const HqBrokerDataVO &vo : answer.data().askbrokerlist())
        asks.append(QZBrokerQueueModel::rowFromSnapshot(vo));
    m_pullSucess = true;
    for (auto &model : m_cacheArr)
        model = std::make_unique<DelayTimeModel>();
    // A callback still pending from before would read this list when it runs; emptied, it makes
    // reloadData return, so older push rows cannot cover the snapshot.
    m_waiting = {};
    if (onSide) {
        onSide(Side::Bid, bids);
        onSide(Side::Ask, asks);
    }
}

void QZBrokerQueueFeed::subscribe()
{
    const QString code = m_stockItem.securityCode();
    if (code.isEmpty())
        return;
    QObject *owner = m_lifetime.owner();
    // Both message types are observed whatever the stock; brokerPushCallback keeps the one that
    // fits it. The handlers are in place before the topic is ordered.
    Push::observe<BrokerQueueNotify>(owner, BrokerQueueMsgType,
                                     [this](const BrokerQueueNotify &push) { brokerPushCallback(push, false); });
    Push::observe<BrokerQueueNotify>(owner, BrokerQueuePreIpoMsgType,
                                     [this](const BrokerQueueNotify &push) { brokerPushCallback(push, true); });
    m_lifetime.subscribe(code, m_stockItem.dataType(), {{0, QLatin1String(kTopic)}});
    m_orderedItem = m_stockItem;
}

void QZBrokerQueueFeed::unSubscribeBrokerData()
{
    if (m_orderedItem.securityCode().isEmpty())
        return;
    // Copied out first, because the item is reset before the cancel. An empty m_orderedItem means
    // nothing is subscribed and makes a second call return at once.
    const QString code = m_orderedItem.securityCode();
    const QString dataType = m_orderedItem.dataType();
    m_orderedItem = QZStockItem();
    m_lifetime.cancel({{code, dataType}}, {{0, QLatin1String(kTopic)}});
}

void QZBrokerQueueFeed::brokerPushCallback(const BrokerQueueNotify &push, bool preIpoPush)
{
    // 24 carries a grey-market stock's queue, 7 any other.
    if (preIpoPush != m_services.isGreyMarketStock(m_orderedItem.securityCode()))
        return;
    const QZTradeBrokers *brokers = m_services.tradeBrokers();
    // The code must match the ordered stock, so a late push of the previous stock is dropped.
    if (!brokers || brokers->tradeBrokersVo().isEmpty() || !m_services.canReadLv2() || !m_pullSucess ||
        m_orderedItem.securityCode().isEmpty() || QString::fromStdString(push.stockcode()) != m_orderedItem.securityCode())
        return;
    const Side side = QZBrokerQueueModel::sideOf(push.side());
    DelayTimeModel *model = m_cacheArr[int(side)].get();
    if (!model)
        return;
    const QList<BrokerQueueItemNotify> items(push.brokerqueueitemnotify().begin(), push.brokerqueueitemnotify().end());
    // Only the newest push of a side is kept. The callback reads this list when it runs, not the
    // items it was set up with, so if two pushes arrive while one run is pending, that run draws
    // the second.
    m_waiting[int(side)] = items;
    const double interval = DelayTimeModel::pushInterval(m_services.pushFrequencyNum(), DelayTimeModel::ScreenKind::BrokerQueue);
    model->pushArrived(interval, [this, side](const QVariant &) { reloadData(side, m_waiting[int(side)]); });
}

void QZBrokerQueueFeed::reloadData(Side side, const QList<BrokerQueueItemNotify> &items)
{
    // An empty push leaves the rows on screen; a side is emptied through clear() or by a snapshot.
    if (items.isEmpty() || !onSide)
        return;
    onSide(side, QZBrokerQueueModel::matchBrokerName(namesInUse(), items, side));
}

void QZBrokerQueueFeed::appear()
{
    if (!m_stockItem.securityCode().isEmpty() && entitled()) {
        requestSnapshot();
        subscribe();
    }
    // Observed whatever the right: a grey-market stock set later is asked
    // again after a re-initialisation as well.
    Push::observe(m_lifetime.owner(), ToQueryBasicMsgType, [this] {
        if (entitled())
            requestSnapshot();
    });
    m_lifetime.observe(QZBMPSwitchHandle::lev2SwitchNotification(), [this](const QZNotification &) { lev2SwitchAction(); });
}

void QZBrokerQueueFeed::disappear()
{
    // The lifetime has cancelled the subscription already.
    m_orderedItem = QZStockItem();
    // A delayed run would still hand rows to a screen that has gone. m_stockItem is kept, so
    // appear can ask for the same stock again.
    for (auto &model : m_cacheArr)
        if (model)
            model->cancelDelayAction();
}

void QZBrokerQueueFeed::lev2SwitchAction()
{
    if (!m_orderedItem.securityCode().isEmpty()) {
        // With ignoreSameCode set and the stock still entitled, the old order is not cancelled
        // before subscribe() runs again below; in the other cases it is. Without entitlement the
        // feed ends unsubscribed with empty sides.
        if (!m_options.ignoreSameCode || !entitled())
            unSubscribeBrokerData();
        clear();
    }
    if (!m_stockItem.securityCode().isEmpty() && entitled()) {
        requestSnapshot();
        subscribe();
    }
    if (onLev2Changed)
        onLev2Changed();
}

} // namespace qz
