#pragma once

#include "protocol/Request.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <utility>

// The requests of one trading list. A channel (a list it asks again and
// again) keeps one request: a new one supersedes the one before, and ending
// the channel drops what waits there. Actions (cancels) ride on the list's
// own scope, each answered to its own request. Every request carries the
// list's identifier. Main thread only.
class QZTradeListChannels : public QObject
{
public:
    explicit QZTradeListChannels(QObject *parent = nullptr) : QObject(parent) {}

    // The program's manager unless set (tests).
    void setSockets(QZSocketManager *sockets) { m_sockets = sockets; }

    template <class Answer, class Handler>
    void send(const QString &channel, qz::Request::Connection connection, RequestMsgType number,
              const google::protobuf::Message &message, const QVariant &context, Handler onAnswer,
              std::function<void(const qz::RequestFailure &)> onFailure = {},
              bool waitsForConnection = true)
    {
        qz::Request::Options options;
        options.waitsForConnection = waitsForConnection;
        options.channel = channel;
        options.context = context;
        options.sockets = m_sockets;
        options.identifierOwner = this;
        options.onFailure = std::move(onFailure);
        QObject *owner = this;
        if (!channel.isEmpty()) {
            QObject *&scope = m_scopes[channel];
            if (!scope)
                scope = new QObject(this);
            owner = scope;
        }
        qz::Request::send<Answer>(owner, connection, number, &message, std::move(onAnswer),
                                  std::move(options));
    }

    // Drops what waits on the channel.
    void end(const QString &channel) { delete m_scopes.take(channel); }
    bool isPending(const QString &channel) const
    {
        const QObject *scope = m_scopes.value(channel);
        return scope && qz::Request::isPending(scope, channel);
    }

private:
    QZSocketManager *m_sockets = nullptr;
    QHash<QString, QObject *> m_scopes;
};
