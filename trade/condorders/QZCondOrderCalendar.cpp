/*
 * Keeps the trade dates of one market as lists that share an index: the entries, their day-type
 * flags and their end-of-day instants. Dates arrive from the stored JSON through loadStored or
 * from the server through query, and an answer that carries flags is written back for the next
 * run. Both paths rebuild the instants before they emit datesChanged, so a listener finds dates
 * and instants in step. A source without a usable date emits nothing.
 */
#include "trade/condorders/QZCondOrderCalendar.h"

#include "protocol/Request.h"
#include "trade/condorders/QZCondOrderCodes.h"
#include "uikit/ScreenLifetime.h"

#include "BasicReferenceDataMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QSettings>


QZCondOrderCalendar::Store QZCondOrderCalendar::Store::settings()
{
    Store store;
    store.read = [](const QString &key) { return QSettings().value(key).toString(); };
    store.write = [](const QString &key, const QString &json) {
        QSettings settings;
        settings.setValue(key, json);
        // Writes the value out at once instead of leaving it to the event loop, so the dates are
        // there even if the run ends abruptly.
        settings.sync();
    };
    return store;
}

QZCondOrderCalendar::QZCondOrderCalendar(qint64 markType, qz::ScreenLifetime *lifetime,
                                         QZSocketManager *sockets, Store store, QObject *parent)
    : QObject(parent), m_markType(markType), m_lifetime(lifetime), m_sockets(sockets),
      m_store(std::move(store))
{
}

// A market other than Hong Kong falls to the US key, just as zoneForMarket falls to New York, so
// key and zone agree.
QString QZCondOrderCalendar::storeKey(qint64 markType)
{
    return markType == QZCondOrderCodes::kMarketHK ? QStringLiteral("QZHKCondOrderDateKey")
                                                   : QStringLiteral("QZUSCondOrderDateKey");
}

QString QZCondOrderCalendar::dataType(qint64 markType)
{
    return markType == QZCondOrderCodes::kMarketHK ? QStringLiteral("10000") : QStringLiteral("20000");
}

QString QZCondOrderCalendar::weekdayName(const QDate &date)
{
    static const char *const names[] = {"周一", "周二", "周三", "周四", "周五", "周六", "周日"};
    // Qt counts Monday as 1 and Sunday as 7, hence the index day - 1. An invalid date gives 0 and
    // so the empty text.
    const int day = date.dayOfWeek();
    return day >= 1 && day <= 7 ? QString::fromUtf8(names[day - 1]) : QString();
}

bool QZCondOrderCalendar::isTradeDate(const QString &entry)
{
    // The weekday behind the tenth character takes no part in the check. "2026/02/30周一" is refused
    // because that day does not exist.
    return QDate::fromString(dateOf(entry), QStringLiteral("yyyy/MM/dd")).isValid();
}

std::optional<QString> QZCondOrderCalendar::tradingHoursReset(qint64 markType, const QString &flag,
                                                              const QString &time)
{
    if (markType != QZCondOrderCodes::kMarketHK && markType != QZCondOrderCodes::kMarketUS)
        return std::nullopt;
    const bool full = flag == QLatin1String(kFullDay);
    if (!full && flag != QLatin1String(kHalfDay))
        return std::nullopt;
    // Hour and minute only: 12:00:30 is still 12:00.
    const int hhmm = time.left(2).toInt() * 100 + time.mid(3, 2).toInt();
    // Both ends belong to the hours. On a full Hong Kong day 16:00 passes and 16:01 does not, and
    // 12:30 falls into the gap between the two sessions.
    const auto within = [hhmm](int from, int to) { return from <= hhmm && hhmm <= to; };
    bool allowed = false;
    if (markType == QZCondOrderCodes::kMarketHK)
        allowed = full ? within(930, 1200) || within(1300, 1600) : within(930, 1200);
    else
        allowed = full ? within(930, 1600) : within(930, 1300);
    if (allowed)
        return std::nullopt;
    // The reset depends on the flag alone, and each value lies inside the hours of both markets,
    // so a second check of it passes. A US half day at 13:30 goes back to 11:59:00.
    return full ? QStringLiteral("15:59:00") : QStringLiteral("11:59:00");
}

const QTimeZone &QZCondOrderCalendar::zone() const
{
    return QZCondOrderCodes::zoneForMarket(m_markType);
}

bool QZCondOrderCalendar::loadStored()
{
    m_dateArray.clear();
    m_halfDayArray.clear();
    const QString json = m_store.read ? m_store.read(storeKey(m_markType)) : QString();
    // Text that is no JSON gives an empty array, so a missing or damaged store ends in false like
    // an empty one.
    const QJsonArray entries = QJsonDocument::fromJson(json.toUtf8()).array();
    for (const QJsonValue &value : entries) {
        const QJsonObject entry = value.toObject();
        const QString date = entry.value(QLatin1String("date")).toString();
        // Date and flag are skipped together, or the later flags would slide onto the wrong dates.
        if (!isTradeDate(date))
            continue;
        m_dateArray.append(date);
        m_halfDayArray.append(entry.value(QLatin1String("allDay")).toString());
    }
    if (m_dateArray.isEmpty())
        return false;
    rebuildTimestamps();
    Q_EMIT datesChanged();
    return true;
}

void QZCondOrderCalendar::query()
{
    // The request is sent in the name of the lifetime's owner; once the lifetime is gone there is
    // nobody to ask for.
    if (!m_lifetime)
        return;
    HqPublicQueryTradeDateListRequest request;
    request.set_datatype(dataType(m_markType).toStdString());
    request.set_tradedate("");
    request.set_limit("");
    qz::Request::Options options;
    options.channel = QLatin1String(kChannel);
    options.sockets = m_sockets;
    // The form deletes its calendar when the market changes, while the lifetime that owns the
    // request lives on. The guarded pointer drops an answer that arrives after that.
    const QPointer<QZCondOrderCalendar> self(this);
    qz::Request::send<HqPublicQueryTradeDateListResponse>(
        m_lifetime->owner(), qz::Request::Connection::Quote, HqPublicQueryTradeDateListRequestMsgType,
        &request,
        [self](const HqPublicQueryTradeDateListResponse &answer) {
            if (self)
                self->queryTradeDateCallback(answer);
        },
        std::move(options));
}

void QZCondOrderCalendar::queryTradeDateCallback(const HqPublicQueryTradeDateListResponse &answer)
{
    // A date that does not parse is dropped with its flag; an answer left
    // without dates keeps what the form offers.
    QStringList dates;
    QStringList flags;
    const bool flagged = answer.bool__size() > 0;
    for (int i = 0; i < answer.data_size(); ++i) {
        const QString date = QString::fromStdString(answer.data(i));
        if (!isTradeDate(date)) {
            qCWarning(lcCondOrders) << "trade date refused:" << date;
            continue;
        }
        dates.append(date);
        // The flag is read at the answer's index, not at the list's. With a refused date at 1,
        // dates 0 and 2 keep flags 0 and 2; a date beyond the last flag gets an empty one.
        if (flagged)
            flags.append(i < answer.bool__size() ? QString::fromStdString(answer.bool_(i)) : QString());
    }
    if (dates.isEmpty())
        return;
    m_dateArray = std::move(dates);
    m_halfDayArray = std::move(flags);
    // An answer without flags serves this run but is not stored, so the stored list keeps the
    // flags it has.
    if (!m_halfDayArray.isEmpty() && m_store.write) {
        QJsonArray entries;
        for (int i = 0; i < m_dateArray.size(); ++i)
            entries.append(QJsonObject{{QStringLiteral("date"), m_dateArray.at(i)},
                                       {QStringLiteral("allDay"), m_halfDayArray.value(i)}});
        m_store.write(storeKey(m_markType),
                      QString::fromUtf8(QJsonDocument(entries).toJson(QJsonDocument::Compact)));
    }
    rebuildTimestamps();
    qCInfo(lcCondOrders) << "trade dates of market" << m_markType << ":" << m_dateArray.size();
    Q_EMIT datesChanged();
}

void QZCondOrderCalendar::rebuildTimestamps()
{
    m_timestampArray.clear();
    for (int i = 0; i < m_dateArray.size(); ++i)
        m_timestampArray.append(endOfDay(i));
}

int QZCondOrderCalendar::indexOfLabel(const QString &label) const
{
    // Labels carry no year, so two entries can share one. Searching from the back makes the later
    // entry win, as the form's endTime does too.
    for (int i = int(m_dateArray.size()) - 1; i >= 0; --i)
        if (labelOf(m_dateArray.at(i)) == label)
            return i;
    return -1;
}

QString QZCondOrderCalendar::flagOfLabel(const QString &label) const
{
    const int i = indexOfLabel(label);
    // An answer without flags leaves the flag list empty; value() then gives the empty text, for
    // which tradingHoursReset applies no rule.
    return i >= 0 ? m_halfDayArray.value(i) : QString();
}

QString QZCondOrderCalendar::endOfDay(int index) const
{
    if (index < 0 || index >= m_dateArray.size())
        return QString();
    // For "2026/12/21周一" in Hong Kong this reads "2026/12/21 16:00:00", which is 08:00 UTC, and
    // gives "1797840000000".
    return QZCondOrderCodes::instantText(dateOf(m_dateArray.at(index)) + QStringLiteral(" 16:00:00"), zone());
}

QString QZCondOrderCalendar::labelOfInstant(const QString &milliseconds) const
{
    bool ok = false;
    const qint64 ms = milliseconds.toLongLong(&ok);
    if (!ok)
        return QString();
    // The zone is applied before day and weekday are taken, so both are the market's. In Hong Kong
    // "1797840000000" gives "12/21周一".
    const QDateTime instant = QDateTime::fromMSecsSinceEpoch(ms, zone());
    return instant.toString(QStringLiteral("MM/dd")) + weekdayName(instant.date());
}
