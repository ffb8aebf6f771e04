/*
 * Runs a wall clock from separate date and time fields that a one-second timer advances, and
 * corrects it from the server at intervals. The constructor only subscribes to the push that
 * triggers the trading-day query; the clock starts with reqForSystemTime, or with parseTimestamp
 * on a given timestamp. Both outcomes of a time request pass through synchroniseWith, which picks
 * the timestamp, and parseTimestamp, which fills the fields and replaces the timer. Trading-day
 * answers are separate and go straight to the configuration.
 */
#include "session/config/QZTimestamper.h"

#include "common/CommonTools.h"
#include "common/text/QZDateText.h"
#include "platform/QZClock.h"
#include "platform/QZScheduler.h"
#include "protocol/Push.h"
#include "protocol/Request.h"
#include "session/config/QZClientConfig.h"
#include "common/QZKeyValueConversion.h"
#include "session/http/QZNetworking.h"
#include "session/http/QZRequestManager.h"
#include "session/QZSessionLog.h"

#include "BasicReferenceDataMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QDate>
#include <QPointer>

#include <cmath>

QZTimestamper::QZTimestamper(QZClientConfig *config, QObject *parent)
    : QObject(parent), m_config(config)
{
    setupQueryTradingDay();
}

QZTimestamper::~QZTimestamper()
{
    stopTimer();
}

QZClientConfig *QZTimestamper::config() const
{
    // Looked up at each use, so the shared configuration is not touched during construction.
    return m_config ? m_config : QZClientConfig::shareClientConfig();
}

// ---- Server time --------------------------------------------------------------------

void QZTimestamper::reqForSystemTime()
{
    // Reset when asking, not when answered, so a request that fails or hangs is followed by the
    // next one after a further 70 ticks.
    m_counter = 0;
    QPointer<QZTimestamper> self(this);
    QZNetworking::sharedRequest()->reqDataInGet(
        QZRequestManager::memberAPIHost(), QLatin1String(kSystemTimePath), QVariantMap(), true,
        [self](const QVariant &answer) {
            if (self)
                self->synchroniseWith(QZKeyValueConversion::toText(
                    answer.toMap().value(QStringLiteral("systemCurrentTime"))));
        },
        [self](const QZNetworkingError &error) {
            if (!self)
                return;
            qCInfo(lcSession, "server time unavailable: %s",
                   qUtf8Printable(error.localizedDescription()));
            // A failure takes the same path as an unreadable answer, so the clock keeps running
            // without the server.
            self->synchroniseWith(QString());
        });
}

void QZTimestamper::synchroniseWith(const QString &timestamp)
{
    // An answer without a readable time (an error "ro", say) is no better
    // than no answer: the clock goes on from the server's last offset to the
    // machine's clock, or runs from the machine's clock until a first answer.
    const qint64 machineNow = QZClock::shared()->currentMSecsSinceEpoch();
    // The null outputs mean only readability is tested here; parseTimestamp reads the fields
    // later.
    if (qz::QZDateText::timestampFields(timestamp, nullptr, nullptr, nullptr, nullptr, nullptr,
                                           nullptr)) {
        m_sysTimestamp = timestamp;
        // With the server at 1000600 and the machine at 1000000 the offset is 600. If a later
        // answer fails at machine time 1070000, the clock is set to 1070600.
        m_serverOffsetMs =
            std::llround(QZKeyValueConversion::doubleFromText(timestamp)) - machineNow;
    } else if (m_serverOffsetMs) {
        m_sysTimestamp = QString::number(machineNow + *m_serverOffsetMs);
    } else {
        m_sysTimestamp = qz::QZDateText::timestampText(QZClock::shared()->now());
    }
    parseTimestamp();
}

void QZTimestamper::parseTimestamp()
{
    // Read into locals first, so an unreadable timestamp leaves the running fields as they were.
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (qz::QZDateText::timestampFields(m_sysTimestamp, &year, &month, &day, &hour, &minute,
                                           &second)) {
        m_year = year;
        m_month = month;
        m_day = day;
        m_hour = hour;
        m_minute = minute;
        m_seconds = second;
    }
    // The old timer has to go before a new one starts, or two would tick and the clock would run
    // at double speed.
    stopTimer();
    QPointer<QZTimestamper> self(this);
    m_sysTimeTimer = QZScheduler::shared()->scheduleTimer(1000, true, [self] {
        if (self)
            self->handlerTimer();
    });
}

void QZTimestamper::handlerTimer()
{
    // The counter is 0 after a request, so the 70th tick finds it at 69 and asks again. The fields
    // still advance on that tick, because the answer comes later.
    if (m_counter++ >= kSyncEveryTicks - 1)
        reqForSystemTime();

    ++m_seconds;
    // Each carry is checked after the one below it, so 23:59:59 rolls over to 00:00:00 and the
    // next date within one tick.
    if (m_seconds >= 60) {
        ++m_minute;
        m_seconds = 0;
    }
    if (m_minute >= 60) {
        m_minute = 0;
        ++m_hour;
    }
    if (m_hour == 24) {
        m_hour = 0;
        // Midnight moves the date on too, so the clock never reads the start
        // of the day that just ended.
        const QDate today{int(m_year), int(m_month), int(m_day)};
        // Before the first synchronisation the date is 0-0-0, which is invalid and stays so.
        // Otherwise QDate handles the ends of months and years: 31 December becomes 1 January.
        if (today.isValid()) {
            const QDate tomorrow = today.addDays(1);
            m_year = tomorrow.year();
            m_month = tomorrow.month();
            m_day = tomorrow.day();
        }
    }
}

void QZTimestamper::stopTimer()
{
    if (m_sysTimeTimer) {
        m_sysTimeTimer->invalidate();
        m_sysTimeTimer.reset();
    }
}

QString QZTimestamper::currentSysTimestamp() const
{
    return qz::QZDateText::timestampFromFields(m_year, m_month, m_day, m_hour, m_minute, m_seconds);
}

QString QZTimestamper::currentUSSysTimestamp() const
{
    const QString timestamp = currentSysTimestamp();
    // Before the clock is set there is no instant to convert, so null is passed on.
    if (timestamp.isNull())
        return QString();
    return qz::QZDateText::timestampText(
        qz::QZDateText::toUSWallClock(qz::QZDateText::dateFromTimestamp(timestamp)));
}

QString QZTimestamper::generalRecordTimestamp() const
{
    // Works on copies, so the clock itself does not move. At 10:59:30 the result is 11:00:00, and
    // at exactly 10:15:00 it is 10:16:00.
    qint64 minute = m_minute + 1;
    qint64 hour = m_hour;
    if (minute == 60) {
        minute = 0;
        hour += 1;
    }
    if (hour == 24)
        hour = 0;
    return qz::QZDateText::timestampFromFields(m_year, m_month, m_day, hour, minute, 0);
}

// ---- Trading days -------------------------------------------------------------------

void QZTimestamper::setupQueryTradingDay()
{
    qz::Push::observe(this, ToQueryBasicMsgType, [this] { fetchPushBaseStockInfo(); });
}

void QZTimestamper::fetchPushBaseStockInfo()
{
    queryTradingDay();
}

void QZTimestamper::queryTradingDay()
{
    qz::Request::send<HqPublicQueryTradeDateResponse>(
        this, qz::Request::Connection::Quote, HqPublicQueryTradeDateRequestMsgType, nullptr,
        [this](const HqPublicQueryTradeDateResponse &answer) { queryTradDateCallback(answer); },
        {.channel = QStringLiteral("tradeDate"), .sockets = m_sockets});
}

void QZTimestamper::queryTradDateCallback(const HqPublicQueryTradeDateResponse &answer)
{
    const HqTradeDateVo &days = answer.data();
    const auto flag = [](const std::string &text) {
        return QZKeyValueConversion::boolFromText(QString::fromStdString(text));
    };
    // Each answer overwrites all three flags.
    QZClientConfig *target = config();
    target->setIsHKTradingDay(flag(days.istradedatehk()));
    target->setIsUSTradingDay(flag(days.istradedateus()));
    target->setIsHSTradingDay(flag(days.istradedateashare()));
}
