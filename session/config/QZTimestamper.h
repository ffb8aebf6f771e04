#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

class HqPublicQueryTradeDateResponse;
class QZClientConfig;
class QZScheduledTimer;
class QZSocketManager;

// A clock that follows the broker's server time, ticking once a second and
// re-synchronising on the 70th tick after each request. It also asks the
// quote connection whether today is a trading day in each market and keeps
// the answers in its configuration. Main thread only.
class QZTimestamper : public QObject
{
    Q_OBJECT

public:
    static constexpr const char *kSystemTimePath = "/app/config/systemCurrentTime";
    static constexpr int kSyncEveryTicks = 70;

    // The trading-day flags go to config (the shared configuration when
    // none is given), which must outlive the clock.
    explicit QZTimestamper(QZClientConfig *config = nullptr, QObject *parent = nullptr);
    ~QZTimestamper() override;

    // Asks the server for its time and restarts the clock from the answer,
    // or from the machine's clock when there is no usable answer.
    void reqForSystemTime();
    // Sets the six fields from sysTimestamp (unchanged when it cannot be
    // read) and restarts the one-second tick.
    void parseTimestamp();
    // One tick. Crossing midnight also moves the date on.
    void handlerTimer();
    void stopTimer();
    bool isTicking() const { return bool(m_sysTimeTimer); }

    // The running clock as milliseconds since 1970; null before the first
    // synchronisation (year outside 1000 to 9999).
    QString currentSysTimestamp() const;
    // The same instant with the US Eastern wall clock read in the machine's
    // zone.
    QString currentUSSysTimestamp() const;
    // The start of the next minute on the running clock, same day.
    QString generalRecordTimestamp() const;

    // The trading-day query on the quote connection; queryTradDateCallback
    // takes its answer with code 0. A newer query supersedes an older one.
    void queryTradingDay();
    void queryTradDateCallback(const HqPublicQueryTradeDateResponse &answer);
    // Asks again on every local push 1 (the quote connection initialised).
    void setupQueryTradingDay();
    void fetchPushBaseStockInfo();
    // The connections the query leaves on; the program's when not set.
    void setSocketManager(QZSocketManager *sockets) { m_sockets = sockets; }
    void reqForTradingState() {}

    const QString &sysTimestamp() const { return m_sysTimestamp; }
    void setSysTimestamp(const QString &timestamp) { m_sysTimestamp = timestamp; }
    qint64 year() const { return m_year; }
    qint64 month() const { return m_month; }
    qint64 day() const { return m_day; }
    qint64 hour() const { return m_hour; }
    qint64 minute() const { return m_minute; }
    qint64 seconds() const { return m_seconds; }
    qint64 hkTradeStatus() const { return m_hkTradeStatus; }
    qint64 usTradeStatus() const { return m_usTradeStatus; }
    qint64 counter() const { return m_counter; }

private:
    QZClientConfig *config() const;
    void synchroniseWith(const QString &timestamp);

    QZClientConfig *m_config;
    QZSocketManager *m_sockets = nullptr; // outlives this
    std::shared_ptr<QZScheduledTimer> m_sysTimeTimer;
    QString m_sysTimestamp;
    qint64 m_year = 0;
    qint64 m_month = 0;
    qint64 m_day = 0;
    qint64 m_hour = 0;
    qint64 m_minute = 0;
    qint64 m_seconds = 0;
    qint64 m_hkTradeStatus = 0;
    qint64 m_usTradeStatus = 0;
    qint64 m_counter = 0;
    // Server time less the machine's at the last readable answer.
    std::optional<qint64> m_serverOffsetMs;
};
