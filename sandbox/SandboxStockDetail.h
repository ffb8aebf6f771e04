#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>
#include <string>

class HqPullBasicDataResponse;
class HqQueryBasicResponse;
class HqSecurityStatusResponse;
class SandboxBroker;
class SandboxDayTape;
class SandboxMarket;
class StockQueryMarginRatioResponse;

// What the servers answer the stock detail page beyond the chart data:
// - the basic data (request 31) with the security's trading flags (short
//   selling, Stock Connect, closing auction) and a warrant's underlying;
// - outer/inner volume and order ratio (request 32), moving with the market;
// - the trading status of a list of securities (request 10023), one demo
//   security suspended;
// - the margin ratio of a security (request 78, platform).
class SandboxStockDetail : public QObject
{
    Q_OBJECT

public:
    static constexpr qint32 kBasicRequest = 31;
    static constexpr qint32 kBasicResponse = 23;
    static constexpr qint32 kPullRequest = 32;
    static constexpr qint32 kPullResponse = 24;
    static constexpr qint32 kStatusRequest = 10023;
    static constexpr qint32 kStatusResponse = 83;
    static constexpr qint32 kMarginRequest = 78;
    static constexpr qint32 kMarginResponse = 21;

    // The suspended demo security.
    static constexpr const char *kSuspendedCode = "01299.HK";

    static SandboxStockDetail *install(SandboxBroker *broker);

    // nowMSecs: the market clock; the quote time and trading phase come from it.
    // The prices are the day tape's when one is given, as the pushes' are.
    static std::optional<HqQueryBasicResponse> basicWithFlags(const SandboxMarket &market, const QString &code,
                                                              qint64 nowMSecs = 0,
                                                              const SandboxDayTape *tape = nullptr);
    // The figures derived from the book and the day's volume, one place for
    // the snapshot, the pull, the pushes and the lists: 委比 from the five
    // best levels of each side; 外盘 and 内盘 the tape's active buys and
    // sells when the security has a tape, else the day's volume split as the
    // book leans (no book, no split: empty texts), in the units the volume is
    // shown in ("74.63万"); 量比 the volume per minute so far over an average
    // day's per minute.
    struct OrderFigures
    {
        std::string entrustRatio;
        std::string buyCount;
        std::string sellCount;
        std::string relativeRatio;
    };
    static OrderFigures orderFigures(const SandboxMarket &market, const QString &code,
                                     qint64 volume, qint64 nowMSecs,
                                     const SandboxDayTape *tape = nullptr);
    // The two ratios alone, for those that show no split: 委比 (empty
    // without a book) and 量比, as orderFigures has them.
    static std::string entrustRatio(const SandboxMarket &market, const QString &code);
    static std::string relativeRatio(const SandboxMarket &market, const QString &code,
                                     qint64 volume, qint64 nowMSecs);
    static std::optional<HqPullBasicDataResponse> pullData(const SandboxMarket &market,
                                                           const QString &code, qint64 nowMSecs = 0,
                                                           const SandboxDayTape *tape = nullptr);
    // securityCodes: a JSON array of {"securityCode", "dataType"}; nullopt
    // when it is not one.
    static std::optional<HqSecurityStatusResponse> status(const SandboxMarket &market, const QString &securityCodes);
    static std::optional<StockQueryMarginRatioResponse> marginRatio(const SandboxMarket &market, const QString &code);

private:
    explicit SandboxStockDetail(SandboxBroker *broker);
    void installHandlers();

    QPointer<SandboxBroker> m_broker;
};
