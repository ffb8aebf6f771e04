#pragma once

#include <QList>
#include <QMap>
#include <QMutex>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

// The reference-counting book of push subscriptions. The server is asked to
// subscribe a security only for its first subscriber and to unsubscribe it
// only when its last subscriber leaves. Topic "21" (the member's order pushes,
// on the platform connection) has no securities, only a list of subscribers.
// The book decides what to send; the connection manager sends it.
class QZSubscriptionBook
{
public:
    // Security code and data-type code.
    using Pair = QPair<QString, QString>;
    using Pairs = QList<Pair>;

    // Socket type 0: the quote-push connection; any other: the platform one.
    enum class Service { HqPush, Pt };
    static Service serviceForSocketType(qint64 socketType);
    // "/_server_/_hqPush_" and "/_server_/_push_".
    static QString serviceKey(Service service);

    static QString orderTopic() { return QStringLiteral("21"); }

    // The topic and relatedParam of a request 9 or 10 to send.
    struct Frame
    {
        QString topicId;
        QString relatedParam;
    };

    // A topic of the book with the securities it holds, for the replay and
    // the withdrawal of everything.
    struct TopicPairs
    {
        QString topic;
        Pairs pairs;
    };

    QZSubscriptionBook() = default;
    QZSubscriptionBook(const QZSubscriptionBook &) = delete;
    QZSubscriptionBook &operator=(const QZSubscriptionBook &) = delete;

    // Records subscriberId for the pairs. A new security (or, with
    // reSubscribe, every security given) goes into the request to send;
    // reSubscribe leaves existing entries as they are. nullopt when nothing
    // is to be sent.
    std::optional<Frame> subscribe(Service service, const QString &topic, const Pairs &pairs,
                                   const QString &subscriberId, bool reSubscribe);
    // Removes subscriberId; a security whose last subscriber left goes into
    // the request to send and leaves the book. A null subscriberId withdraws
    // the securities at the server and keeps the book as it is.
    std::optional<Frame> cancel(Service service, const QString &topic, const Pairs &pairs,
                                const QString &subscriberId);

    // Topics holding at least one security, each with its securities and
    // their data-type codes. Topic "21" is not among them.
    QList<TopicPairs> topicsWithEntries(Service service) const;
    // Whether topic "21" has its subscriber list, even an empty one.
    bool hasOrderTopic(Service service) const;

    // Empties the book (skin and colour switches); nothing is sent.
    void removeAll();

    // Reading the book.
    bool isEmpty() const;
    bool hasEntry(Service service, const QString &topic, const QString &securityCode) const;
    QStringList subscribers(Service service, const QString &topic,
                            const QString &securityCode) const;
    QString dataType(Service service, const QString &topic, const QString &securityCode) const;
    QStringList orderedObjs(Service service) const;

    // {"securityCode":"C", "dataType":"D"}, as the servers expect it.
    static QString pairText(const QString &securityCode, const QString &dataType);
    // {"securityCodes":[...]} around pair texts joined by ",".
    static QString wrapPairTexts(const QString &joinedPairTexts);

private:
    struct Entry
    {
        QStringList subscribers;
        QString dataType;
    };
    struct Topic
    {
        QMap<QString, Entry> entries;
        bool hasOrderedObjs = false;
        QStringList orderedObjs; // "OrderedObjs" of topic "21"
    };
    using Topics = QMap<QString, Topic>;

    static Frame makeFrame(const QString &topic, const QString &joinedPairTexts);
    static void appendPairText(QString &joined, const QString &securityCode,
                               const QString &dataType);

    mutable QMutex m_mutex;
    QMap<Service, Topics> m_services;
};
