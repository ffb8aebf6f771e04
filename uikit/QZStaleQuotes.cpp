/*
 * Tracks which of three socket connections were up and then dropped, and since when, and words
 * this for the screen. The socket manager's signals drive two per-connection records: whether it
 * has been up, and the time it went down, which is empty while it isn't counted as down. Losing a
 * connection fills that time and its next initialisation clears it; each such change is announced
 * through emitChange. The texts are built from these records on request, so a listener should ask
 * again after a signal.
 */
#include "uikit/QZStaleQuotes.h"

#include "common/text/QZDateText.h"
#include "platform/QZClock.h"
#include "session/config/QZClientConfig.h"
#include "session/config/QZTimestamper.h"

#include <QStringList>

namespace qz {

namespace {

// Also sets the order in which statusText() names the connections.
constexpr QZSocketManager::SocketKind kStaleQuotesKinds[] = {
    QZSocketManager::SocketKind::Quote,
    QZSocketManager::SocketKind::QuotePush,
    QZSocketManager::SocketKind::Platform,
};

QString staleQuotesKindName(QZSocketManager::SocketKind kind)
{
    switch (kind) {
    case QZSocketManager::SocketKind::Quote:
        return QStringLiteral("行情");
    case QZSocketManager::SocketKind::QuotePush:
        return QStringLiteral("行情推送");
    case QZSocketManager::SocketKind::Platform:
        break;
    }
    return QStringLiteral("交易");
}

// Returns the time as text in milliseconds. A null answer from the market clock, not merely an
// empty one, is what leads to the machine's clock.
QString staleQuotesServerNow()
{
    // The market clock goes on from the server's offset while the
    // connections are down; before its first answer only the machine's
    // clock is known.
    if (QZTimestamper *clock = QZClientConfig::shareClientConfig()->timestamper()) {
        const QString now = clock->currentSysTimestamp();
        if (!now.isNull())
            return now;
    }
    return QString::number(QZClock::shared()->currentMSecsSinceEpoch());
}

} // namespace

StaleQuotes *StaleQuotes::shared()
{
    return of(QZSocketManager::shareSocketManager());
}

// Each socket manager has one shared tracker, kept as its direct child: the first call creates it,
// later calls find it, and it is destroyed with its manager.
StaleQuotes *StaleQuotes::of(QZSocketManager *sockets)
{
    if (!sockets)
        return nullptr;
    if (auto *found = sockets->findChild<StaleQuotes *>(QString(), Qt::FindDirectChildrenOnly))
        return found;
    return new StaleQuotes(sockets, {}, sockets);
}

StaleQuotes::StaleQuotes(QZSocketManager *sockets, std::function<QString()> nowTimestamp,
                         QObject *parent)
    : QObject(parent), m_sockets(sockets),
      m_nowTimestamp(nowTimestamp ? std::move(nowTimestamp) : staleQuotesServerNow)
{
    // With no sockets nothing is connected, so no drop is ever recorded.
    if (!sockets)
        return;
    // Reads the present state first, so that a connection already up before this object existed
    // counts as stale when it drops.
    restart();
    connect(sockets, &QZSocketManager::connectionLost, this,
            [this](Kind kind) { connectionLost(kind); });
    connect(sockets, &QZSocketManager::connectionInitialised, this,
            [this](Kind kind) { connectionInitialised(kind); });
}

// Forgets all drops and takes the present state as the new starting point. Connections not up now
// are not reported as down until they have come up and dropped again. Signals go out only if
// something was stale before.
void StaleQuotes::restart()
{
    const bool wasStale = isStale();
    for (Kind kind : kStaleQuotesKinds) {
        m_wasUp[index(kind)] = m_sockets && m_sockets->inited(kind);
        m_downSince[index(kind)].reset();
    }
    if (wasStale)
        emitChange(wasStale);
}

bool StaleQuotes::isStale() const
{
    for (const std::optional<QString> &since : m_downSince) {
        if (since)
            return true;
    }
    return false;
}

// A null string means the connection isn't counted as down.
QString StaleQuotes::downSince(Kind kind) const
{
    return m_downSince[index(kind)].value_or(QString());
}

void StaleQuotes::connectionLost(Kind kind)
{
    // A connection that never came up has shown nothing that could go stale;
    // one already down keeps the moment it dropped.
    const int i = index(kind);
    if (!m_wasUp[i] || m_downSince[i])
        return;
    // Must be read before the new time is stored, or emitChange could not tell that the state
    // flipped.
    const bool wasStale = isStale();
    QString since = m_nowTimestamp();
    // Cut for going unanswered: what it fed stopped when it was last heard
    // from, up to two minutes before the cut.
    if (const std::optional<qint64> quiet = m_sockets->state(kind).silentSince) {
        bool ok = false;
        const qint64 now = since.toLongLong(&ok);
        // The length of the silence is measured on the machine's clock alone and then taken off
        // the recorded time, so a difference between the two clocks doesn't matter: a time of
        // 1000000 with 90000 ms of silence becomes 910000. A time that isn't a number is kept as
        // it is.
        const qint64 ago = QZClock::shared()->currentMSecsSinceEpoch() - *quiet;
        if (ok && ago > 0)
            since = QString::number(now - ago);
    }
    m_downSince[i] = since;
    emitChange(wasStale);
}

// Marks the connection as having been up even when it wasn't down, since connectionLost ignores
// those that never were. Only a recovery is announced.
void StaleQuotes::connectionInitialised(Kind kind)
{
    const int i = index(kind);
    m_wasUp[i] = true;
    if (!m_downSince[i])
        return;
    const bool wasStale = isStale();
    m_downSince[i].reset();
    emitChange(wasStale);
}

// Call after the records are updated, with the state from before. If a second connection drops
// while one is down, changed() is emitted but staleChanged() is not, as the whole was stale
// already.
void StaleQuotes::emitChange(bool wasStale)
{
    Q_EMIT changed();
    if (wasStale != isStale())
        Q_EMIT staleChanged(isStale());
}

// Gives the time of the earliest drop among the connections still down, so it can move later when
// the first one recovers. Times that don't parse are skipped, and with none left the text is null.
// The date and the space after it take 11 characters, which are cut off to leave the time of day.
QString StaleQuotes::sinceText() const
{
    std::optional<qint64> earliest;
    for (const std::optional<QString> &since : m_downSince) {
        bool ok = false;
        const qint64 ms = since ? since->toLongLong(&ok) : 0;
        if (ok && (!earliest || ms < *earliest))
            earliest = ms;
    }
    if (!earliest)
        return QString();
    // "yyyy-MM-dd HH:mm:ss" in the market zone.
    return QZDateText::timestampDateTimeText(QString::number(*earliest)).mid(11);
}

// With the quote and trade connections down since 09:30:00 this gives "行情、交易连接断开 自 09:30:00";
// without a usable time the part from "自" on is left out.
QString StaleQuotes::statusText() const
{
    QStringList names;
    for (Kind kind : kStaleQuotesKinds) {
        if (isDown(kind))
            names.append(staleQuotesKindName(kind));
    }
    if (names.isEmpty())
        return QString();
    const QString since = sinceText();
    const QString down = names.join(QStringLiteral("、")) + QStringLiteral("连接断开");
    return since.isEmpty() ? down : QStringLiteral("%1 自 %2").arg(down, since);
}

// Names no connection, only that data is not being updated, and is null while nothing is down. A
// drop without a usable time still shows the badge.
QString StaleQuotes::badgeText() const
{
    if (!isStale())
        return QString();
    const QString since = sinceText();
    return since.isEmpty() ? QStringLiteral("数据未更新")
                           : QStringLiteral("数据未更新 自 %1").arg(since);
}

} // namespace qz
