/*
 * Records, per service and topic, who subscribed to which security, and works out when the server
 * must hear of a change. subscribe() and cancel() update the book and return a frame for the
 * caller to send, or nothing when the server's view need not change. The order topic has no
 * securities and keeps a plain list of subscribers instead. topicsWithEntries() and
 * hasOrderTopic() supply what a replay needs. Each method that touches the book holds m_mutex
 * while it runs, whereas the static text helpers use no shared state.
 */
#include "protocol/QZSubscriptionBook.h"

#include <QMutexLocker>

QZSubscriptionBook::Service QZSubscriptionBook::serviceForSocketType(qint64 socketType)
{
    return socketType == 0 ? Service::HqPush : Service::Pt;
}

QString QZSubscriptionBook::serviceKey(Service service)
{
    return service == Service::HqPush ? QStringLiteral("/_server_/_hqPush_")
                                      : QStringLiteral("/_server_/_push_");
}

QString QZSubscriptionBook::pairText(const QString &securityCode, const QString &dataType)
{
    return QStringLiteral("{\"securityCode\":\"") + securityCode +
           QStringLiteral("\", \"dataType\":\"") + dataType + QStringLiteral("\"}");
}

QString QZSubscriptionBook::wrapPairTexts(const QString &joinedPairTexts)
{
    return QStringLiteral("{\"securityCodes\":[") + joinedPairTexts + QStringLiteral("]}");
}

void QZSubscriptionBook::appendPairText(QString &joined, const QString &securityCode,
                                        const QString &dataType)
{
    // The comma goes before each pair but the first, so two pairs join as first,second and
    // wrapPairTexts() can add the brackets as they are.
    if (!joined.isEmpty())
        joined += QLatin1Char(',');
    joined += pairText(securityCode, dataType);
}

QZSubscriptionBook::Frame QZSubscriptionBook::makeFrame(const QString &topic,
                                                        const QString &joinedPairTexts)
{
    // Without pairs the text stays empty instead of wrapping an empty list; frames of the order
    // topic take this path.
    return Frame{topic, joinedPairTexts.isEmpty() ? QStringLiteral("")
                                                  : wrapPairTexts(joinedPairTexts)};
}

std::optional<QZSubscriptionBook::Frame>
QZSubscriptionBook::subscribe(Service service, const QString &topic, const Pairs &pairs,
                              const QString &subscriberId, bool reSubscribe)
{
    QMutexLocker lock(&m_mutex);
    // Indexing creates the service and topic when missing, so a topic can exist with nothing in
    // it. Readers therefore test the content, not mere presence.
    Topic &book = m_services[service][topic];
    QString joined;
    bool send = false;

    if (topic == orderTopic()) {
        // A replay sends the topic again and leaves the subscriber list and its flag untouched.
        if (reSubscribe) {
            send = true;
        } else if (!book.hasOrderedObjs || !book.orderedObjs.contains(subscriberId)) {
            book.hasOrderedObjs = true;
            book.orderedObjs.append(subscriberId);
            send = true;
        }
        return send ? std::optional<Frame>(makeFrame(topic, QString())) : std::nullopt;
    }

    for (const Pair &pair : pairs) {
        auto it = book.entries.find(pair.first);
        // Only the first subscriber of a security causes a request. If A holds X and B then
        // subscribes to X and Y, the frame lists Y alone, and B just joins the subscribers of X.
        if (it == book.entries.end()) {
            book.entries.insert(pair.first, Entry{QStringList{subscriberId}, pair.second});
            appendPairText(joined, pair.first, pair.second);
            send = true;
        } else if (reSubscribe) {
            appendPairText(joined, pair.first, pair.second);
            send = true;
        } else if (!it->subscribers.contains(subscriberId)) {
            it->subscribers.append(subscriberId);
        }
    }
    return send ? std::optional<Frame>(makeFrame(topic, joined)) : std::nullopt;
}

std::optional<QZSubscriptionBook::Frame>
QZSubscriptionBook::cancel(Service service, const QString &topic, const Pairs &pairs,
                           const QString &subscriberId)
{
    QMutexLocker lock(&m_mutex);
    Topic &book = m_services[service][topic];
    // A null id means withdraw at the server but leave the book as it is, so a later replay can
    // subscribe again.
    const bool withId = !subscriberId.isNull();

    if (topic == orderTopic()) {
        if (!withId)
            return makeFrame(topic, QString());
        // The list stays, also when it is left empty.
        book.orderedObjs.removeAll(subscriberId);
        if (book.orderedObjs.isEmpty())
            return makeFrame(topic, QString());
        return std::nullopt;
    }

    QString joined;
    bool send = false;
    for (const Pair &pair : pairs) {
        auto it = book.entries.find(pair.first);
        if (it == book.entries.end())
            continue;
        if (withId)
            it->subscribers.removeAll(subscriberId);
        // With an id, the security is withdrawn once its last subscriber has gone: if A and B hold
        // X, cancelling A returns no frame and cancelling B returns one with X. Without an id,
        // each listed security found in the book is withdrawn.
        if (it->subscribers.isEmpty() || !withId) {
            appendPairText(joined, pair.first, pair.second);
            send = true;
            // Erasing invalidates the iterator, so it comes last; the next pair does its own
            // lookup.
            if (withId)
                book.entries.erase(it);
        }
    }
    return send ? std::optional<Frame>(makeFrame(topic, joined)) : std::nullopt;
}

QList<QZSubscriptionBook::TopicPairs> QZSubscriptionBook::topicsWithEntries(Service service) const
{
    QMutexLocker lock(&m_mutex);
    QList<TopicPairs> topics;
    const auto services = m_services.constFind(service);
    if (services == m_services.cend())
        return topics;
    for (auto t = services->cbegin(); t != services->cend(); ++t) {
        // cancel() leaves a topic in the map after its last entry has gone; skipping it avoids a
        // replay request without securities.
        if (t->entries.isEmpty())
            continue;
        TopicPairs topic{t.key(), {}};
        for (auto e = t->entries.cbegin(); e != t->entries.cend(); ++e)
            topic.pairs.append(Pair(e.key(), e->dataType));
        topics.append(std::move(topic));
    }
    return topics;
}

bool QZSubscriptionBook::hasOrderTopic(Service service) const
{
    QMutexLocker lock(&m_mutex);
    const auto services = m_services.constFind(service);
    if (services == m_services.cend())
        return false;
    const auto topic = services->constFind(orderTopic());
    // Tests the flag, not the list, so this remains true after the last order subscriber has
    // cancelled, until removeAll().
    return topic != services->cend() && topic->hasOrderedObjs;
}

void QZSubscriptionBook::removeAll()
{
    QMutexLocker lock(&m_mutex);
    // Drops entries, subscribers and flags together and yields no frame, so the server is not told
    // from here.
    m_services.clear();
}

bool QZSubscriptionBook::isEmpty() const
{
    QMutexLocker lock(&m_mutex);
    for (const Topics &topics : m_services)
        for (const Topic &topic : topics)
            if (!topic.entries.isEmpty() || topic.hasOrderedObjs)
                return false;
    return true;
}

bool QZSubscriptionBook::hasEntry(Service service, const QString &topic,
                                  const QString &securityCode) const
{
    QMutexLocker lock(&m_mutex);
    // value() gives a default for an unknown service or topic, so a lookup inserts nothing and
    // reports no entry. The getters below rely on the same.
    return m_services.value(service).value(topic).entries.contains(securityCode);
}

QStringList QZSubscriptionBook::subscribers(Service service, const QString &topic,
                                            const QString &securityCode) const
{
    QMutexLocker lock(&m_mutex);
    return m_services.value(service).value(topic).entries.value(securityCode).subscribers;
}

QString QZSubscriptionBook::dataType(Service service, const QString &topic,
                                     const QString &securityCode) const
{
    QMutexLocker lock(&m_mutex);
    return m_services.value(service).value(topic).entries.value(securityCode).dataType;
}

QStringList QZSubscriptionBook::orderedObjs(Service service) const
{
    QMutexLocker lock(&m_mutex);
    return m_services.value(service).value(orderTopic()).orderedObjs;
}
