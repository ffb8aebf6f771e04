/*
 * Records what a screen acquires and gives it back when the screen disappears or the lifetime is
 * destroyed. Observers hang on a scope object and end with it, while timers and push subscriptions
 * are kept in m_timers and m_subscriptions and released one by one. disappear() clears the shown
 * flag, releases, puts a new scope in place and only then runs its handler. The subscription
 * methods compare each request with m_subscriptions and pass on to the service only what changes.
 */
#include "uikit/ScreenLifetime.h"

#include "platform/QZScheduler.h"
#include "uikit/PushSubscriptionService.h"

#include <algorithm>

namespace qz {

namespace {

QObject *makeScope(QObject *parent)
{
    auto *scope = new QObject(parent);
    scope->setObjectName(QStringLiteral("qz::ScreenLifetime scope"));
    return scope;
}

QZSubscriptionBook::Pairs pairsOf(const QMap<QString, QString> &codeToDataType)
{
    QZSubscriptionBook::Pairs pairs;
    for (auto p = codeToDataType.cbegin(); p != codeToDataType.cend(); ++p)
        pairs.append({p.key(), p.value()});
    return pairs;
}

} // namespace

// The service is kept as a plain pointer and used again in the destructor, so it must outlive this
// object.
ScreenLifetime::ScreenLifetime(QObject *screen, PushSubscriptionService *subscriptions)
    : QObject(screen),
      m_service(subscriptions ? subscriptions : PushSubscriptionService::shared())
{
    m_scope = makeScope(this);
}

ScreenLifetime::~ScreenLifetime()
{
    m_shown = false;
    releaseSubscriptionsAndTimers();
    // Deleted here rather than with the other children in ~QObject, so that destroyed() hooks run
    // while this object's members still exist.
    delete m_scope.data();
}

ScreenLifetime *ScreenLifetime::of(const QObject *screen)
{
    return screen ? screen->findChild<ScreenLifetime *>(QString(), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

void ScreenLifetime::appear()
{
    if (m_shown)
        return;
    // Set before the handler runs, so an appear() called from inside it returns at once.
    m_shown = true;
    if (m_onAppear)
        m_onAppear();
}

void ScreenLifetime::disappear()
{
    if (!m_shown)
        return;
    m_shown = false;
    release();
    if (m_onDisappear)
        m_onDisappear();
}

QObject *ScreenLifetime::owner()
{
    // Someone else deleted the scope: what was on it is gone already.
    if (!m_scope)
        m_scope = makeScope(this);
    return m_scope;
}

void ScreenLifetime::releaseSubscriptionsAndTimers()
{
    // Each is taken out before it is cleared: whatever a released callback
    // registers meanwhile goes to the new state.
    QMap<TopicKey, Held> held;
    held.swap(m_subscriptions);
    for (auto it = held.cbegin(); it != held.cend(); ++it)
        cancelHeld(it.key(), pairsOf(it->pairs), it->wholeTopic);

    std::vector<std::shared_ptr<QZScheduledTimer>> timers;
    timers.swap(m_timers);
    for (const auto &t : timers)
        t->invalidate();
}

void ScreenLifetime::release()
{
    releaseSubscriptionsAndTimers();
    // The fresh scope is in place before the old one goes, so a destroyed()
    // hook that registers again lands on the next appearance's scope.
    QObject *old = m_scope;
    m_scope = makeScope(this);
    delete old;
}

// ---- Notification observers -------------------------------------------------------------

void ScreenLifetime::observe(const QString &name, QZNotificationCenter::Callback callback,
                             const QVariant &object)
{
    auto *center = QZNotificationCenter::defaultCenter();
    QObject *scope = owner();
    // Removing first keeps a repeated observe from running two callbacks for one post.
    center->removeObserver(scope, name, object);
    center->addObserver(scope, name, object, std::move(callback));
}

// ---- Timers -----------------------------------------------------------------------------

std::shared_ptr<QZScheduledTimer> ScreenLifetime::schedule(qint64 intervalMs, bool repeats,
                                                           std::function<void()> fn)
{
    // Timers that are no longer valid are dropped on each call, so the list does not grow for as
    // long as the screen stays shown.
    std::erase_if(m_timers, [](const auto &t) { return !t->isValid(); });
    // The timer holds only a guard on the scope, never the screen itself.
    QPointer<QObject> scope(owner());
    auto timer = QZScheduler::shared()->scheduleTimer(
        intervalMs, repeats, [scope, fn = std::move(fn)] {
            // The guard points to the scope of the time of scheduling, so a late call does nothing
            // even though a new scope has taken its place.
            if (scope)
                fn();
        });
    // Null handles stay out, since the other loops use the entries without a check.
    if (timer)
        m_timers.push_back(timer);
    return timer;
}

int ScreenLifetime::activeTimerCount() const
{
    return int(std::count_if(m_timers.cbegin(), m_timers.cend(),
                             [](const auto &t) { return t->isValid(); }));
}

// ---- Push subscriptions -----------------------------------------------------------------

void ScreenLifetime::subscribe(const Pairs &securities, const QList<Topic> &topics)
{
    for (const Topic &topic : topics) {
        Held &held = m_subscriptions[TopicKey(topic.socketType, topic.topicID)];
        if (securities.isEmpty()) {
            if (held.wholeTopic)
                continue;
            // Recorded before the service is called, so a nested subscribe finds it already held.
            held.wholeTopic = true;
            m_service->subscribe(topic.socketType, topic.topicID, {}, this);
            continue;
        }
        Pairs fresh;
        for (const auto &pair : securities) {
            // Only the code is compared: if A is held with data type 1, asking for A with 2
            // changes nothing until A is cancelled.
            if (held.pairs.contains(pair.first))
                continue;
            held.pairs.insert(pair.first, pair.second);
            fresh.append(pair);
        }
        // An empty list would ask the service for the whole topic, so nothing is sent when all the
        // securities are already held.
        if (!fresh.isEmpty())
            m_service->subscribe(topic.socketType, topic.topicID, fresh, this);
    }
}

void ScreenLifetime::cancelHeld(const TopicKey &key, const Pairs &pairs, bool wholeTopic)
{
    // Here too an empty list stands for the whole topic, so pairs and topic are cancelled by
    // separate calls.
    if (!pairs.isEmpty())
        m_service->cancel(key.first, key.second, pairs, this);
    if (wholeTopic)
        m_service->cancel(key.first, key.second, {}, this);
}

void ScreenLifetime::cancel(const Pairs &securities, const QList<Topic> &topics)
{
    for (const Topic &topic : topics) {
        const TopicKey key(topic.socketType, topic.topicID);
        const auto it = m_subscriptions.find(key);
        if (it == m_subscriptions.end())
            continue;
        Pairs gone;
        bool wholeTopic = false;
        if (securities.isEmpty()) {
            gone = pairsOf(it->pairs);
            wholeTopic = it->wholeTopic;
            m_subscriptions.erase(it);
        } else {
            for (const auto &pair : securities) {
                // The caller's data type is not looked at; the code alone finds the entry.
                const auto p = it->pairs.constFind(pair.first);
                if (p == it->pairs.cend())
                    continue;
                // The data type it was subscribed with, which the cancel must repeat.
                gone.append({p.key(), p.value()});
                // Erased only after the append, because p cannot be read afterwards.
                it->pairs.erase(p);
            }
            // An entry with neither pairs nor the topic must not stay, as hasSubscriptions() only
            // asks whether the map is empty.
            if (it->pairs.isEmpty() && !it->wholeTopic)
                m_subscriptions.erase(it);
        }
        cancelHeld(key, gone, wholeTopic);
    }
}

void ScreenLifetime::changeStock(const QStringList &oldCodes, const Pairs &securities,
                                 const QList<Topic> &topics)
{
    // What stays subscribed: the new securities on the topics asked for.
    const auto kept = [&](const TopicKey &key, const QString &code, const QString &dataType) {
        const bool onTopic = std::any_of(topics.cbegin(), topics.cend(), [&](const Topic &t) {
            return t.socketType == key.first && t.topicID == key.second;
        });
        // Both code and data type must match, so an old code wanted with another data type is
        // cancelled and then subscribed anew.
        return onTopic && securities.contains(QZSubscriptionBook::Pair(code, dataType));
    };

    // Every cancel goes to the book before any subscription, so the book
    // never sees the old security and the new one of this screen at once.
    for (auto it = m_subscriptions.begin(); it != m_subscriptions.end();) {
        // For old codes A and B and new securities B and C on the same topic, with B's data type
        // unchanged, A is cancelled, B stays, and subscribe() below asks only for C.
        Pairs gone;
        for (auto p = it->pairs.begin(); p != it->pairs.end();) {
            if (oldCodes.contains(p.key()) && !kept(it.key(), p.key(), p.value())) {
                gone.append({p.key(), p.value()});
                p = it->pairs.erase(p);
            } else {
                ++p;
            }
        }
        // A subscription to the topic itself survives a change of security.
        cancelHeld(it.key(), gone, false);
        if (it->pairs.isEmpty() && !it->wholeTopic)
            it = m_subscriptions.erase(it);
        else
            ++it;
    }
    // Without this check an empty list would subscribe the topics themselves.
    if (!securities.isEmpty())
        subscribe(securities, topics);
}

ScreenLifetime::Pairs ScreenLifetime::subscribedPairs(const Topic &topic) const
{
    // A topic that is not held reads as a default entry, which gives an empty list.
    return pairsOf(m_subscriptions.value(TopicKey(topic.socketType, topic.topicID)).pairs);
}

bool ScreenLifetime::holdsTopic(const Topic &topic) const
{
    return m_subscriptions.value(TopicKey(topic.socketType, topic.topicID)).wholeTopic;
}

} // namespace qz
