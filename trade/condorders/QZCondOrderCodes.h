#pragma once

#include "AlertCondOrderMessages.pb.h"

#include <QLoggingCategory>
#include <QString>
#include <QTimeZone>
#include <QtGlobal>

Q_DECLARE_LOGGING_CATEGORY(lcCondOrders)

// The codes and text forms of a condition order, shared by the form, the
// calendar and the list. Every instant a condition order carries is a wall
// clock of its market: it is built and read in that market's zone ("K" Hong
// Kong, "P" New York), never in the computer's.
class QZCondOrderCodes
{
public:
    QZCondOrderCodes() = delete;

    static constexpr qint64 kMarketHK = 0;
    static constexpr qint64 kMarketUS = 2;

    // The first condition.
    static constexpr const char *kPriceAtLeast = "1";
    static constexpr const char *kPriceAtMost = "2";
    static constexpr const char *kTimeReached = "5";
    // The second condition joins the first only with "1".
    static constexpr const char *kJoinAnd = "1";
    static constexpr const char *kJoinNoneModified = "0";

    // "待触发" ... "触发失败"; the empty text for a state without one (5).
    static QString stateText(int status);
    // "价格≥" for "1", "价格≤" for anything else.
    static QString comparisonTitle(const QString &code);
    // "指定价", "最新价", "买一价", "卖一价"; empty for another code.
    static QString priceTypeLabel(int condPriceType);

    // The zone of a market type (0 Hong Kong, otherwise New York).
    static const QTimeZone &zoneForMarket(qint64 markType);
    // "K" Hong Kong, "P" (or anything else) New York.
    static const QTimeZone &zoneForExchange(const QString &exchangeType);
    // The market type of an exchange type: "K" 0, "P" 2, otherwise unchanged.
    static qint64 marketOfExchange(const QString &exchangeType, qint64 otherwise);

    // "yyyy/MM/dd HH:mm:ss" read in the zone, as whole seconds times 1000 in
    // decimal ("...000"); "0" for a text that does not parse.
    static QString instantText(const QString &dateTime, const QTimeZone &zone);
    // The server's "yyyy-MM-dd HH:mm:ss" read the same way.
    static QString serverInstantText(const QString &dashedDateTime, const QTimeZone &zone);
    // Milliseconds since 1970 (decimal text) as "yyyy-MM-dd HH:mm:ss" in the
    // zone; empty for a text that is no number.
    static QString dateTimeOfInstant(const QString &milliseconds, const QTimeZone &zone);
    // A "yyyy-MM-dd HH:mm:ss" text without its year, "-" as "/":
    // "05/31 16:00:00". A text of five characters or fewer is kept as it is.
    static QString withoutYear(const QString &dateTime);

    static QString wire(const std::string &text) { return QString::fromStdString(text); }
};
