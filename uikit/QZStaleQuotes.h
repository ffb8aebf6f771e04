#pragma once

#include "protocol/QZSocketManager.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace qz {

// Whether what the screens show is live: from the moment a connection that
// was initialised drops until it is initialised again, every figure fed by
// the connections is stale. One per connection manager; the status bar and
// the veils over the price screens read it.
class StaleQuotes : public QObject
{
    Q_OBJECT

public:
    using Kind = QZSocketManager::SocketKind;

    // The program's manager's.
    static StaleQuotes *shared();
    // The one of a manager, made (as its child) on first use.
    static StaleQuotes *of(QZSocketManager *sockets);

    // nowTimestamp: the market clock as a timestamp text (ms since 1970),
    // for the moment of a drop; the server clock, else the machine's, when
    // not given.
    explicit StaleQuotes(QZSocketManager *sockets, std::function<QString()> nowTimestamp = {},
                         QObject *parent = nullptr);

    // A fresh start (a new main window): what is initialised now counts as
    // up, nothing as down.
    void restart();

    bool isStale() const;
    bool isDown(Kind kind) const { return m_downSince[index(kind)].has_value(); }
    // The market-clock timestamp of the drop; null while the connection is up.
    QString downSince(Kind kind) const;

    // The status bar's plain words: which connections are down and since
    // when, "行情、交易连接断开 自 10:31:05"; empty while live.
    QString statusText() const;
    // The veil's short mark, "数据未更新 自 10:31:05"; empty while live.
    QString badgeText() const;

Q_SIGNALS:
    // Any change of the down connections or their times.
    void changed();
    void staleChanged(bool stale);

private:
    static int index(Kind kind) { return int(kind); }
    void connectionLost(Kind kind);
    void connectionInitialised(Kind kind);
    void emitChange(bool wasStale);
    // The earliest drop as "HH:mm:ss" on the market clock.
    QString sinceText() const;

    QPointer<QZSocketManager> m_sockets;
    std::function<QString()> m_nowTimestamp;
    std::array<bool, 3> m_wasUp{};
    std::array<std::optional<QString>, 3> m_downSince;
};

} // namespace qz
