/*
 * Keeps a chart's data sets moving while its screen is shown. handlePushLogic requests a snapshot
 * for the followed securities; an answer is parsed into its data set and only then is the quote
 * topic subscribed, so pushes and the timer build on a loaded state. Merging and drawing are left
 * to the strategy, and a merge that changed data ends in beginDelayAction. m_orderedItem and
 * m_orderedItems record what is subscribed and decide which quote pushes count, so subscribing,
 * cancelling and a change of screen have to keep them in step. setLifetime comes first: without a
 * lifetime handlePushLogic does nothing.
 */
#include "charts/live/LiveChartEngine.h"

#include "charts/data/KLineChartEntity.h"
#include "charts/data/KLineCommon.h"
#include "charts/live/LiveChartStrategy.h"
#include "charts/live/LiveTradingTime.h"
#include "common/CommonTools.h"
#include "common/HMWeakTimer.h"
#include "platform/QZClock.h"
#include "platform/QZNotificationCenter.h"
#include "platform/QZScheduler.h"
#include "protocol/Push.h"
#include "protocol/Request.h"
#include "protocol/wire/QZMessageMapper.h"
#include "session/config/QZClientConfig.h"
#include "session/config/QZTimestamper.h"
#include "session/member/QZBMPSwitchHandle.h"
#include "session/member/UserModel.h"
#include "uikit/ScreenLifetime.h"

#include <algorithm>

#include "BasicReferenceDataMessages.pb.h"
#include "ChartTickBrokerMessages.pb.h"
#include "ConnectionAndPushMessages.pb.h"
#include "PBEnvelope.pb.h"

namespace qz {

namespace {

const ScreenLifetime::Topic kQuoteTopic{0, QStringLiteral("11")};
const ScreenLifetime::Topic kTickTopic{0, QStringLiteral("14")};
constexpr qint64 kUSMarket = 2;
constexpr qint64 kHongKongMarket = 0;

QString liveText(const std::string &text)
{
    return QString::fromStdString(text);
}

} // namespace

LiveChartServices LiveChartServices::resolved() const
{
    LiveChartServices s = *this;
    if (!s.canReadLv2)
        s.canReadLv2 = [] { return UserModel::currentUser()->canReadLv2(); };
    if (!s.pushFrequencyNum)
        s.pushFrequencyNum = [] { return QZClientConfig::shareClientConfig()->pushFrequencyNum(); };
    if (!s.isTradingDayForMarket)
        s.isTradingDayForMarket = [](qint64 market) {
            return QZClientConfig::shareClientConfig()->isTradingDayForMarket(market);
        };
    if (!s.serverTimestamp)
        s.serverTimestamp = [] {
            return QZClientConfig::shareClientConfig()->timestamper()->currentSysTimestamp();
        };
    return s;
}

LiveChartEngine::LiveChartEngine(LiveChartStrategy *strategy, LiveChartServices services)
    : m_strategy(strategy), m_services(services.resolved())
{
    m_delayModel.setDate(DelayTimeModel::kDistantPast);
}

LiveChartEngine::~LiveChartEngine()
{
    // Cancelling comes first because it needs the items and the lifetime. It already deletes some
    // of the observers; a QPointer is null once its object is gone, so the deletes below then do
    // nothing.
    cancelPushLogic();
    HMWeakTimer::invalidateTimer(m_timer);
    delete m_baseObservers;
    delete m_quoteObservers;
    delete m_tickObservers;
}

ScreenLifetime *LiveChartEngine::lifetimeOf(const QObject *view)
{
    for (const QObject *o = view; o; o = o->parent()) {
        if (ScreenLifetime *lifetime = ScreenLifetime::of(o))
            return lifetime;
    }
    return nullptr;
}

void LiveChartEngine::setLifetime(ScreenLifetime *lifetime)
{
    if (m_lifetime == lifetime)
        return;
    // The cancellations go through the old lifetime, so they run before m_lifetime is replaced.
    // Nothing restarts here: the cleared scope makes the next handlePushLogic run setup for the
    // new screen.
    cancelPushLogic();
    HMWeakTimer::invalidateTimer(m_timer);
    m_timer.reset();
    delete m_baseObservers;
    m_lifetime = lifetime;
    m_scope = nullptr;
}

// The lifetime drops its scope when the screen disappears, and with it the
// observers, subscriptions and timers; what the engine held is gone then.
bool LiveChartEngine::scopeChanged()
{
    if (!m_lifetime)
        return false;
    QObject *owner = m_lifetime->owner();
    // m_scope is a QPointer and turns null when the old owner is destroyed, so a new owner counts
    // as a change even if it gets the same address.
    if (m_scope == owner)
        return false;
    m_scope = owner;
    m_orderedItem.reset();
    m_tickItem.reset();
    m_orderedItems.clear();
    HMWeakTimer::invalidateTimer(m_timer);
    m_timer.reset();
    delete m_baseObservers;
    delete m_quoteObservers;
    delete m_tickObservers;
    setup();
    return true;
}

void LiveChartEngine::setup()
{
    // Push 1: the quote connection has (re)initialised; every subscription
    // is renewed.
    m_baseObservers = new QObject(m_scope);
    // Both observers hang on m_baseObservers, a child of the scope, so they go with the screen or
    // with the engine, whichever ends first. reqBaseStockInfo needs this object too and sends
    // nothing while it is null.
    Push::observe(m_baseObservers, ToQueryBasicMsgType, [this] { handlePushLogic(true); });
    QZNotificationCenter::defaultCenter()->addObserver(
        m_baseObservers, QZBMPSwitchHandle::lev2SwitchNotification(), QVariant(),
        [this](const QZNotification &) { handlePushLogic(true); });
}

void LiveChartEngine::setupTimer()
{
    if (!m_lifetime)
        return;
    // One timer serves the whole scope: it is created once, then only paused and resumed. A caller
    // that cancels first has to call this afterwards, because cancelPushLogic pauses it.
    if (!m_timer)
        m_timer = m_lifetime->repeat(1000, [this] { timerHandler(); });
    HMWeakTimer::resumeTimer(m_timer);
}

void LiveChartEngine::pauseTimer()
{
    HMWeakTimer::pauseTimer(m_timer);
}

bool LiveChartEngine::timerRunning() const
{
    return m_timer && m_timer->isValid() && m_timer->fireDate() < QZScheduledTimer::kDistantFuture;
}

bool LiveChartEngine::isEligible() const
{
    // Stock types 6 and 7 are never followed. In Hong Kong a user without the Level-2 right gets
    // live updates only for indexes and on a pre-IPO chart; in other markets the right is not
    // asked for.
    const KLineChartEntity *own = m_strategy->dataSet();
    if (!own)
        return false;
    const qint64 type = own->stockType;
    if (type == 6 || type == 7)
        return false;
    return !(m_strategy->marketType() == kHongKongMarket && !m_services.canReadLv2() &&
             !m_strategy->isPreIpo() && !CommonTools::isIndexType(type));
}

// Goes through the chart's conditions in turn and cancels what stands when one fails. When they
// all hold, an unforced call with m_orderedItem set only resumes the timer. m_orderedItem is set
// by the snapshot's answer, so an unforced call before that answer requests everything again.
void LiveChartEngine::handlePushLogic(bool force)
{
    if (!m_lifetime)
        return;
    // Comes before the test of m_orderedItem, or an item left from an earlier scope would pass for
    // a standing subscription.
    scopeChanged();
    if (!m_strategy->allowsPush() || !m_strategy->dataSet()) {
        cancelPushLogic();
        return;
    }
    if (!m_strategy->followsOwnSecurity()) {
        // The five-day chart moves by its timer only.
        cancelPushLogic();
        setupTimer();
        return;
    }
    if (!isEligible()) {
        cancelPushLogic();
        return;
    }
    if (force || !m_orderedItem) {
        // Everything old goes first: the chart may show another code by now, and reqOrderStockInfo
        // appends to m_orderedItems without looking for duplicates.
        unSubscribeStockInfo();
        unSubscribeSuperimposeStocks();
        const KLineChartEntity &own = *m_strategy->dataSet();
        reqBaseStockInfo(own.stockcode(), own.dataType());
        subscribeSuperimposeStocks();
        if (m_strategy->wantsTicks(own))
            reqOrderEachTradeData(own.stockcode(), own.dataType());
    }
    setupTimer();
}

void LiveChartEngine::cancelPushLogic()
{
    // The order settles who cancels a code held both as own and as superimposed: the first call
    // leaves it alone and clears m_orderedItem, and the second then no longer skips it. With both
    // records empty, the shared quote observers go too.
    unSubscribeStockInfo();
    unSubscribeSuperimposeStocks();
    pauseTimer();
    m_delayModel.cancelDelayAction();
}

void LiveChartEngine::subscribeSuperimposeStocks()
{
    if (!m_lifetime)
        return;
    // This can be the first call after a screen change, and without setup there would be no
    // m_baseObservers and so no request.
    scopeChanged();
    for (const KLineChartEntity *entry : m_strategy->superimposed())
        reqBaseStockInfo(entry->stockcode(), entry->dataType());
}

void LiveChartEngine::unSubscribeSuperimposeStocks()
{
    if (m_lifetime && !m_orderedItems.isEmpty()) {
        for (const QZStockItem &item : std::as_const(m_orderedItems)) {
            // The own security stays subscribed when superimposed on itself.
            if (m_orderedItem && m_orderedItem->securityCode() == item.securityCode())
                continue;
            m_lifetime->cancel({{item.securityCode(), item.dataType()}}, {kQuoteTopic});
        }
    }
    m_orderedItems.clear();
    dropQuoteObserversWhenUnused();
}

// The quote observers serve the own security and the superimposed ones
// alike, so they go only when neither is subscribed.
void LiveChartEngine::dropQuoteObserversWhenUnused()
{
    if (!m_orderedItem && m_orderedItems.isEmpty())
        delete m_quoteObservers;
}

void LiveChartEngine::reqBaseStockInfo(const QString &code, const QString &dataType)
{
    if (code.isEmpty() || dataType.isEmpty() || !m_lifetime || !m_strategy->allowsPush())
        return;
    HqBasicDataQueryBasicRequest request;
    request.set_securitycode(code.toStdString());
    request.set_datatype(dataType.toStdString());
    Request::Options options;
    // One channel per security, so the superimposed snapshots do not
    // supersede one another.
    options.channel = QStringLiteral("liveBasic_") + code;
    options.context = code;
    options.sockets = m_services.sockets;
    // Owned by the engine's own observers, not the screen: a chart removed
    // while its screen stays shown must not be called back.
    if (!m_baseObservers)
        return;
    Request::send<HqQueryBasicResponse>(
        m_baseObservers.data(), Request::Connection::Quote, HqBasicDataQueryBasicRequestMsgType, &request,
        [this](const HqQueryBasicResponse &answer) { baseStockInfoCallback(answer); }, options);
}

KLineChartEntity *LiveChartEngine::dataSetFor(const QString &code)
{
    // The own data set is looked up first and wins when a superimposed entry has the same code.
    // Null means that the chart no longer holds the security, and the callers drop the answer or
    // push.
    KLineChartEntity *own = m_strategy->dataSet();
    if (own && own->stockcode() == code)
        return own;
    for (KLineChartEntity *entry : m_strategy->superimposed()) {
        if (entry->stockcode() == code)
            return entry;
    }
    return nullptr;
}

void LiveChartEngine::baseStockInfoCallback(const HqQueryBasicResponse &answer)
{
    // The answer may arrive after the chart has moved on, so the push permission is tested again
    // and the target is looked up by the code in the answer. Outside trading hours the snapshot
    // still fills the data set and the quote topic is still subscribed; only the merge is left
    // out.
    if (!m_strategy->allowsPush() || !answer.has_data())
        return;
    const QVariantMap data = QZMessageMapper::dictionaryFromMessage(answer.data());
    KLineChartEntity *target = dataSetFor(data.value(QStringLiteral("securityCode")).toString());
    if (!target)
        return;
    KLineCommon::parseStockInfo(data, target);
    KLineCommon::adjustStockInfoEntity(target);
    if (isTrading() && m_strategy->mergeQuote(*target))
        beginDelayAction();
    reqOrderStockInfo(*target);
}

void LiveChartEngine::observeQuotes()
{
    if (m_quoteObservers)
        return;
    // isPreIpo is read only when the observers are created, so a changed state takes effect once
    // they have been dropped and made again. Both message types end in the same callback.
    m_quoteObservers = new QObject(m_scope);
    Push::observe<StatisticsNotify>(m_quoteObservers, StatisticsMsgType,
                                    [this](const StatisticsNotify &push) { pushCallback(push); });
    if (m_strategy->isPreIpo())
        Push::observe<StatisticsNotify>(m_quoteObservers, StatisticsPreIpoMsgType,
                                        [this](const StatisticsNotify &push) { pushCallback(push); });
}

void LiveChartEngine::reqOrderStockInfo(const KLineChartEntity &dataSet)
{
    const QZStockItem item =
        QZStockItem::itemWithCode(dataSet.stockcode(), dataSet.stockname, dataSet.dataType());
    if (&dataSet == m_strategy->dataSet())
        m_orderedItem = item;
    else
        m_orderedItems.append(item);
    observeQuotes();
    m_lifetime->subscribe(item.securityCode(), item.dataType(), {kQuoteTopic});
}

void LiveChartEngine::reqOrderEachTradeData(const QString &code, const QString &dataType)
{
    if (code.isEmpty() || dataType.isEmpty())
        return;
    if (!m_tickObservers) {
        m_tickObservers = new QObject(m_scope);
        Push::observe<TradeTickerNotify>(m_tickObservers, TradeTickerMsgType,
                                         [this](const TradeTickerNotify &push) { eachTradePushCallback(push); });
        if (m_strategy->isPreIpo())
            Push::observe<TradeTickerNotify>(m_tickObservers, TradeTickerPreIpoMsgType,
                                             [this](const TradeTickerNotify &push) { eachTradePushCallback(push); });
    }
    m_tickItem = QZStockItem::itemWithCode(code, QString(), dataType);
    m_lifetime->subscribe(code, dataType, {kTickTopic});
}

void LiveChartEngine::unSubscribeStockInfo()
{
    if (m_lifetime && m_orderedItem) {
        const bool superimposedToo = std::any_of(
            m_orderedItems.cbegin(), m_orderedItems.cend(),
            [&](const QZStockItem &item) { return item.securityCode() == m_orderedItem->securityCode(); });
        if (!superimposedToo)
            m_lifetime->cancel({{m_orderedItem->securityCode(), m_orderedItem->dataType()}}, {kQuoteTopic});
    }
    if (m_lifetime && m_tickItem)
        m_lifetime->cancel({{m_tickItem->securityCode(), m_tickItem->dataType()}}, {kTickTopic});
    delete m_tickObservers;
    m_tickItem.reset();
    m_orderedItem.reset();
    dropQuoteObserversWhenUnused();
}

void LiveChartEngine::pushCallback(const StatisticsNotify &push)
{
    // The five-day chart subscribes its superimposed securities but moves
    // by its timer only.
    if (!m_strategy->followsOwnSecurity() || !m_strategy->allowsPush() || !isTrading())
        return;
    const QString code = liveText(push.stockcode());
    // A code enters these records only when its snapshot has been answered, so a push that comes
    // earlier is not merged into a data set still waiting for it.
    const bool own = m_orderedItem && m_orderedItem->securityCode() == code;
    const bool superimposed = std::any_of(m_orderedItems.cbegin(), m_orderedItems.cend(),
                                          [&](const QZStockItem &item) { return item.securityCode() == code; });
    if (!own && !superimposed)
        return;
    KLineChartEntity *target = dataSetFor(code);
    if (!target)
        return;
    KLineCommon::parsePushStockInfo(&push, target);
    if (m_strategy->mergeQuote(*target))
        beginDelayAction();
}

void LiveChartEngine::eachTradePushCallback(const TradeTickerNotify &push)
{
    if (!m_strategy->allowsPush())
        return;
    const QString code = liveText(push.stockcode());
    if (!m_tickItem || m_tickItem->securityCode() != code)
        return;
    KLineChartEntity *target = dataSetFor(code);
    if (!target || !m_strategy->wantsTicks(*target))
        return;
    HqTradeDataVO tick;
    tick.set_securitycode(push.stockcode());
    tick.set_time(push.tradetime());
    tick.set_price(push.price());
    tick.set_volume(push.volume());
    tick.set_type(push.side());
    tick.set_tp(push.trdtype());
    // The merge places a tick by its timestamp, so one without it is given the server's present
    // time.
    QString timestamp = liveText(push.timestamp());
    if (timestamp.isEmpty())
        timestamp = m_services.serverTimestamp();
    tick.set_timestamp(timestamp.toStdString());
    if (m_strategy->mergeTick(tick, *target))
        beginDelayAction();
}

LiveClockTime LiveChartEngine::now(qint64 market) const
{
    const auto t = LiveClockTime::fromTimestamp(m_services.serverTimestamp(), market);
    return t.value_or(LiveClockTime{});
}

bool LiveChartEngine::isTrading() const
{
    const KLineChartEntity *own = m_strategy->dataSet();
    const qint64 market = m_strategy->marketType();
    // The trading hours depend on the security as well as the market. Where windows returns false,
    // the trading day alone decides; otherwise a clock that cannot be read counts as not trading.
    LiveTradingTime::Security security;
    security.market = int(market);
    security.stockType = own ? int(own->stockType) : 0;
    security.isPreIpo = m_strategy->isPreIpo();
    security.tradeDateStatus = m_strategy->tradeDateStatus();
    if (LiveTradingTime::windows(m_strategy->chartKind(), security)) {
        const auto t = LiveClockTime::fromTimestamp(m_services.serverTimestamp(), market);
        if (!t || !LiveTradingTime::isTradingTime(m_strategy->chartKind(), security, t->hour, t->minute))
            return false;
    }
    return m_services.isTradingDayForMarket(market);
}

void LiveChartEngine::timerHandler()
{
    if (!m_strategy->allowsPush() || !m_strategy->dataSet())
        return;
    // Only setupTimer resumes a paused timer, so a resting K-line moves again after a later
    // handlePushLogic, while the other charts notice the start of trading by themselves.
    if (!isTrading()) {
        // The K-line rests until the next start; the time-share charts keep
        // looking.
        if (m_strategy->chartKind() == LiveTradingTime::Chart::KLine)
            pauseTimer();
        return;
    }
    if (!isEligible()) {
        pauseTimer();
        return;
    }
    // The clock's minute waits for the security's snapshot: it may tell the
    // market closed early, which the trading hours do not know.
    if (m_strategy->followsOwnSecurity() && !m_orderedItem)
        return;
    // Both readings are passed whatever the chart's market. roll says whether a point or bar was
    // added, so a second that adds none asks for no redraw.
    if (m_strategy->roll(now(kHongKongMarket), now(kUSMarket)))
        beginDelayAction();
}

void LiveChartEngine::beginDelayAction()
{
    const double interval =
        DelayTimeModel::pushInterval(m_services.pushFrequencyNum(), DelayTimeModel::ScreenKind::Chart);
    // The model is a member, so its pending timer dies with the engine.
    m_delayModel.pushArrived(interval, [this](const QVariant &) { m_strategy->redraw(); });
}

} // namespace qz
