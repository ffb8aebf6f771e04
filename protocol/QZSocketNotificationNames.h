#pragma once

#include <QString>

// The names under which the connections report. Answers are named by the
// request number they answer, pushes by their notify number.
class QZSocketNotificationNames
{
public:
    QZSocketNotificationNames() = delete;

    // "KSocketPtPbNotifyNamPrefix_%d": answers on the platform connection.
    static QString ptAnswer(int requestMsgType);
    // "KSocketHqPbNotifyNamPrefix_%d": answers on the quote and quote-push connections.
    static QString hqAnswer(int requestMsgType);
    // "KSocketHqPbPushNotifyNamPrefix_%d": pushes of every connection.
    static QString push(int notifyMsgType);
    // "KSocketPtPushNotifyNamPrefix_%@" / "KSocketHqPushNotifyNamPrefix_%@": JSON pushes.
    static QString ptJsonPush(const QString &topicId);
    static QString hqJsonPush(const QString &topicId);
    // "KSocketPtNotifynamePrefix_" / "KSocketHqNotifynamePrefix_" + service name: JSON answers.
    static QString ptJsonAnswer(const QString &serviceName);
    static QString hqJsonAnswer(const QString &serviceName);

    static QString hqPushInited() { return QStringLiteral("QZHqPbPushSocketInitedNotifyName"); }
    static QString loginKicked() { return QStringLiteral("QZLoginKickedNotification"); }
    static QString loginTimeOut() { return QStringLiteral("QZLoginTimeOutNotification"); }
    static QString localNetworkChange() { return QStringLiteral("KLocalNetworkChangeNotification"); }

    static QString ptConnected() { return QStringLiteral("KSocketPtDidConnectedNotification"); }
    static QString hqConnected() { return QStringLiteral("KSocketHqDidConnectedNotification"); }
    static QString hqPushConnected() { return QStringLiteral("KSocketHqPushDidConnectedNotification"); }
    static QString ptDisconnected() { return QStringLiteral("KSocketPtDidDisConnectedNotification"); }
    static QString hqDisconnected() { return QStringLiteral("KSocketHqDidDisConnectedNotification"); }
    static QString hqPushDisconnected()
    {
        return QStringLiteral("KSocketHqPushDidDisConnectedNotification");
    }
};
