/*
 * Makes the names that answers and pushes are posted under by joining a fixed prefix to a number
 * or to a text. The numbered names come from one table per prefix, filled on the first call for
 * that prefix and only read afterwards. The names that end in a topic or service text are joined
 * on each call.
 */
#include "protocol/QZSocketNotificationNames.h"

#include <array>

namespace {

// Pushes and answers arrive by the thousand a second; their names are made once
// for the numbers below this (every notify number, the usual request numbers).
constexpr int kQZSocketNamesCached = 256;

class QZSocketNamesTable
{
public:
    explicit QZSocketNamesTable(const QString &prefix) : m_prefix(prefix)
    {
        for (int i = 0; i < kQZSocketNamesCached; ++i)
            m_names[size_t(i)] = m_prefix + QString::number(i);
    }

    QString name(int number) const
    {
        // The sign is tested before the cast, since a negative int would turn into a huge index.
        // 255 is the last number read from the table; 256 and -1 are joined below.
        if (number >= 0 && number < kQZSocketNamesCached)
            return m_names[size_t(number)];
        return m_prefix + QString::number(number);
    }

private:
    QString m_prefix;
    std::array<QString, kQZSocketNamesCached> m_names;
};

} // namespace

QString QZSocketNotificationNames::ptAnswer(int requestMsgType)
{
    // Built on the first call; C++ makes that initialisation safe between threads, and the const
    // table needs no lock afterwards.
    static const QZSocketNamesTable table(QStringLiteral("KSocketPtPbNotifyNamPrefix_"));
    return table.name(requestMsgType);
}

QString QZSocketNotificationNames::hqAnswer(int requestMsgType)
{
    static const QZSocketNamesTable table(QStringLiteral("KSocketHqPbNotifyNamPrefix_"));
    return table.name(requestMsgType);
}

QString QZSocketNotificationNames::push(int notifyMsgType)
{
    static const QZSocketNamesTable table(QStringLiteral("KSocketHqPbPushNotifyNamPrefix_"));
    return table.name(notifyMsgType);
}

QString QZSocketNotificationNames::ptJsonPush(const QString &topicId)
{
    return QStringLiteral("KSocketPtPushNotifyNamPrefix_") + topicId;
}

QString QZSocketNotificationNames::hqJsonPush(const QString &topicId)
{
    return QStringLiteral("KSocketHqPushNotifyNamPrefix_") + topicId;
}

QString QZSocketNotificationNames::ptJsonAnswer(const QString &serviceName)
{
    return QStringLiteral("KSocketPtNotifynamePrefix_") + serviceName;
}

QString QZSocketNotificationNames::hqJsonAnswer(const QString &serviceName)
{
    return QStringLiteral("KSocketHqNotifynamePrefix_") + serviceName;
}
