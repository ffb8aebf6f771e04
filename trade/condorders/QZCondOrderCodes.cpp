/*
 * Translates the codes and instants of a condition order to and from the texts the form shows, in
 * static functions without state. Texts become instants in instantText, which reads the wall clock
 * in the zone it is given and answers "0" for what it cannot read, so a caller has to test for "0"
 * before using the result as a time.
 */
#include "trade/condorders/QZCondOrderCodes.h"

#include "platform/QZMarketZone.h"

#include <QDateTime>

Q_LOGGING_CATEGORY(lcCondOrders, "lanzhou.trade.condorders")

QString QZCondOrderCodes::stateText(int status)
{
    switch (status) {
    case 1: return QStringLiteral("待触发");
    case 2: return QStringLiteral("触发成功");
    case 3: return QStringLiteral("失效");
    case 4: return QStringLiteral("过期未触发");
    case 6: return QStringLiteral("触发失败");
    default: return QString();
    }
}

QString QZCondOrderCodes::comparisonTitle(const QString &code)
{
    return code == QLatin1String(kPriceAtLeast) ? QStringLiteral("价格≥") : QStringLiteral("价格≤");
}

QString QZCondOrderCodes::priceTypeLabel(int condPriceType)
{
    switch (condPriceType) {
    case 1: return QStringLiteral("指定价");
    case 2: return QStringLiteral("最新价");
    case 3: return QStringLiteral("买一价");
    case 4: return QStringLiteral("卖一价");
    default: return QString();
    }
}

const QTimeZone &QZCondOrderCodes::zoneForMarket(qint64 markType)
{
    return markType == kMarketHK ? QZMarketZone::hongKong() : QZMarketZone::usEastern();
}

const QTimeZone &QZCondOrderCodes::zoneForExchange(const QString &exchangeType)
{
    return zoneForMarket(exchangeType == QLatin1String("K") ? kMarketHK : kMarketUS);
}

// The fallback lets the form pass its present market, so an unknown exchange type changes nothing
// there.
qint64 QZCondOrderCodes::marketOfExchange(const QString &exchangeType, qint64 otherwise)
{
    if (exchangeType == QLatin1String("K"))
        return kMarketHK;
    if (exchangeType == QLatin1String("P"))
        return kMarketUS;
    return otherwise;
}

QString QZCondOrderCodes::instantText(const QString &dateTime, const QTimeZone &zone)
{
    // Date and time are read apart so the computer's zone never takes part
    // (a time in its own daylight-saving gap would not parse).
    const QString trimmed = dateTime.trimmed();
    const qsizetype blank = trimmed.indexOf(QLatin1Char(' '));
    // A date alone, such as "2026/12/21", has no time to read and counts as unreadable.
    if (blank < 0)
        return QStringLiteral("0");
    const QDate date = QDate::fromString(trimmed.left(blank), QStringLiteral("yyyy/MM/dd"));
    // The second trim allows more than one blank between date and time.
    const QTime time = QTime::fromString(trimmed.mid(blank + 1).trimmed(), QStringLiteral("HH:mm:ss"));
    if (!date.isValid() || !time.isValid())
        return QStringLiteral("0");
    const QDateTime instant(date, time, zone);
    if (!instant.isValid())
        return QStringLiteral("0");
    // "2026/12/21 09:30:00" in New York is 14:30 UTC and gives "1797863400000".
    return QString::number(instant.toSecsSinceEpoch() * 1000);
}

QString QZCondOrderCodes::serverInstantText(const QString &dashedDateTime, const QTimeZone &zone)
{
    QString text = dashedDateTime;
    // Only the separators differ from the form's own texts; after the swap both follow the same
    // parsing and the same "0" rule.
    text.replace(QLatin1Char('-'), QLatin1Char('/'));
    return instantText(text, zone);
}

QString QZCondOrderCodes::dateTimeOfInstant(const QString &milliseconds, const QTimeZone &zone)
{
    bool ok = false;
    const qint64 ms = milliseconds.toLongLong(&ok);
    if (!ok)
        return QString();
    return QDateTime::fromMSecsSinceEpoch(ms, zone).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString QZCondOrderCodes::withoutYear(const QString &dateTime)
{
    if (dateTime.size() <= 5)
        return dateTime;
    QString text = dateTime.mid(5);
    text.replace(QLatin1Char('-'), QLatin1Char('/'));
    return text;
}
