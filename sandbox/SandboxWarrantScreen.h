#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

class HqRealTimeSortWarrantsRequest;
class HqSortWarrantDataResponse;
class SandboxBroker;
class SandboxMarket;
class QDate;

// The quant service's warrant screener: the signed filter POST over the
// sandbox's warrants and CBBCs at their moving values, the call/put and
// bull/bear shares of an underlying by count (a plain GET), and request 119
// that sorts given warrant codes on any field of the warrant record.
namespace SandboxWarrantScreen {

constexpr const char *kFilterPath = "/api/widget/stock/screen/hkwarrant/filter";
constexpr const char *kTypeRatePath = "/api/widget/stock/screen/hkwarrant/typeRate";
constexpr qint32 kSortRequest = 119;
constexpr qint32 kSortResponse = 106;

void install(SandboxBroker *broker);

// {"isSuccess": true, "model": [{"code", "dataType", "securityName"}]} of
// the filter's members (the client's buzz object).
QJsonObject filter(const SandboxMarket &market, const QJsonObject &conditions, const QDate &today);
// {"model": {"cpRate", "bullBearRate"}} as strings; "0" without warrants of a side.
QJsonObject typeRate(const QString &underlying);
// The listed codes that are warrants, in the order of the field; nullopt
// when the list is not readable.
std::optional<HqSortWarrantDataResponse> sort(const SandboxMarket &market, const HqRealTimeSortWarrantsRequest &request,
                                               const QDate &today);

} // namespace SandboxWarrantScreen
