#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class PBRequest;
class PBResponse;
class SandboxBroker;

// The platform server's flat watchlist: request 3 adds ("code|name|dataType")
// and request 2 removes ("code|dataType"), several entries joined by ";".
// Each session (the envelope's sid) has its own list, newest first, of at
// most kLimit securities.
class SandboxWatchlist : public QObject
{
    Q_OBJECT

public:
    static constexpr int kLimit = 200;
    // The answer when an addition would pass kLimit.
    static constexpr qint32 kCodeWatchlistFull = 10000;
    static constexpr qint32 kDeleteRequest = 2;
    static constexpr qint32 kAddRequest = 3;

    struct Entry
    {
        QString securityCode;
        QString name;
        QString dataType;
        bool operator==(const Entry &) const = default;
    };

    // The broker's watchlist (made on first call), answering on the platform
    // server. Called again after each start.
    static SandboxWatchlist *install(SandboxBroker *broker);
    static SandboxWatchlist *of(const SandboxBroker *broker);

    ~SandboxWatchlist() override;

    // The session's list, newest first.
    QList<Entry> stocks(const QString &sid) const { return m_lists.value(sid); }
    void setStocks(const QString &sid, const QList<Entry> &entries);
    void clear() { m_lists.clear(); }

    // Apply one request for the session of its sid and fill the answer's
    // code and message; a bad text or payload changes nothing.
    void answerAdd(const PBRequest &request, PBResponse *response);
    void answerDelete(const PBRequest &request, PBResponse *response);

private:
    explicit SandboxWatchlist(SandboxBroker *broker);
    void installHandlers();

    QPointer<SandboxBroker> m_broker;
    QHash<QString, QList<Entry>> m_lists;
};
