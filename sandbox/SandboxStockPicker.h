#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class PBRequest;
class PBResponse;
class SandboxBroker;
class SandboxMarket;
class StockPickerQueryListRequest;

// The quote server's stock screener over the sandbox's own universe and its
// moving quotes:
// - request 10050 keeps the stocks of the market of exchangeType ("K" Hong
//   Kong, "P" US) that meet every condition and answers totalCount and the
//   whole code list, sorted by orderBy and order ("DESC" largest first,
//   anything else ascending); ranges compare the record's value with minVal
//   and maxVal times unitVal (an empty bound is open; a stock without a value
//   fails a bounded range), "listingDate" its date, "industryCode" and
//   "conceptCode" block membership, "exchangeCode" ("2" NYSE, "3" AMEX) and
//   "indexCode" (an index's constituents); unknown keys are refused;
// - requests 10046 (Hong Kong) and 10047 (US) answer the full records of the
//   codes of their JSON text, in its order.
// A child of its broker; main thread only.
class SandboxStockPicker : public QObject
{
    Q_OBJECT

public:
    static constexpr int kQueryRequest = 10050;
    static constexpr int kHKDetailRequest = 10046;
    static constexpr int kUSDetailRequest = 10047;
    static constexpr int kQueryResponse = 113;
    static constexpr int kDetailResponse = 34;

    static SandboxStockPicker *install(SandboxBroker *broker);
    static SandboxStockPicker *of(const SandboxBroker *broker);

    // The codes the query selects, sorted; false (with why) for a query the
    // server refuses.
    static bool evaluate(const SandboxMarket &market, const StockPickerQueryListRequest &query,
                         QStringList *codes, QString *why = nullptr);
    // The record field a sort key names ("buyPrice" is bidPrice, "ssrq" the
    // listing date ...).
    static QString sortFieldOf(const QString &orderBy);

private:
    explicit SandboxStockPicker(SandboxBroker *broker);
    void answerQuery(const PBRequest &request, PBResponse *response) const;
    void answerDetail(const PBRequest &request, PBResponse *response) const;

    QPointer<SandboxBroker> m_broker;
};
