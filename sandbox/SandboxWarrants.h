#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "sandbox/SandboxSecurity.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace google::protobuf {
class Message;
}
class HqRealTimeQueryWarrantsRequest;
class HqWarrantDataResponse;
class HqWarrantDataVO;
class SandboxMarket;

// The Hong Kong warrants and CBBCs of the sandbox: calls, puts, bulls and
// bears on the Hang Seng Index, the China Enterprises index and four large
// stocks, issued by the issuers of the reference data. Their terms are fixed
// by a seed of their own (the same in every sandbox); their dates stand a
// fixed number of days from the market clock's day, so the maturity bands
// hold whatever the date. The market carries them after every other
// security (so the others keep their order and prices) and prices each from
// its underlying at every step (priceAt), so they move with it; the two
// hand-written ones (18888.HK, 55555.HK) keep their own walk.
namespace SandboxWarrants {

constexpr qint32 kListRequest = 70;
constexpr qint32 kListResponse = 44;
// The page an empty limit asks for.
constexpr int kDefaultLimit = 100;

struct Terms
{
    QString securityCode;
    QString name;
    QString englishName;
    QString cnSpell;     // the name's pinyin
    QString cnSpellAbbr; // its initials
    int warrantType = 1; // 1 call, 2 put, 3 bull, 4 bear
    QString underlying;
    QString issuer;      // the issuer's short name
    double strike = 0;   // in the underlying's currency
    double callPrice = 0; // CBBCs: the mandatory call price
    double ratio = 10;    // warrants to one share (one index point for indexes)
    double volatility = 0.3;
    int dueDays = 0;     // from the market day to expiry
    int listedDaysAgo = 0;
    int lotSize = 10000;
    qint64 issueSize = 0;
    double streetShare = 0; // percent of the issue held outside the issuer
    int dailyLots = 1;      // how busy it trades

    bool isCbbc() const { return warrantType >= 3; }
    QString dataType() const { return isCbbc() ? QStringLiteral("10004") : QStringLiteral("10003"); }
};

// Every warrant and CBBC, grouped by underlying.
const QList<Terms> &universe();
const Terms *terms(const QString &securityCode);
// The generated ones as securities of the market, in universe order (the
// hand-written two are the market's own already).
const QList<SandboxSecurity> &securities();
// A warrant's price in thousandths, on the spread table and never under
// 0.010, at an underlying price in thousandths, its years to expiry and (for
// a CBBC) its call price in the underlying's currency.
qint64 priceAt(const Terms &terms, qint64 underlyingPrice, double years, double callPrice);
// Years to expiry of the terms.
inline double yearsLeft(const Terms &terms) { return std::max(1, terms.dueDays) / 365.0; }
// The underlyings that have warrants or CBBCs.
QStringList underlyings();
// The maturity band of request 70's dateType ("2" within 3 months, "3" 3 to 6,
// "4" 6 to 12, "5" beyond 12) of a number of days; "1" takes every band.
bool inBand(const QString &dateType, int dueDays);

// The record of a warrant at the market's current prices on the given day
// (Hong Kong); nullopt when the market lacks its underlying.
std::optional<HqWarrantDataVO> record(const SandboxMarket &market, const Terms &terms, const QDate &today);
// Writes the warrant's terms and what follows from the prices now into a
// detail record (request 31's basic data, request 64's warrant detail) by
// field name, the record's own fields only: strikePrice, recoveryPrice
// (CBBCs), dueDate ("yyyy-MM-dd"), lTradeDate, exchangeRate (the conversion
// ratio), breakevenPoint, premium, leverage, leverageRatio, delta,
// impliedVolatili, streetGoodRatio, the kind as warrantType ("DC" call, "DP"
// put, "BU" bull, "BE" bear), the underlying's price as stockPrice and its
// code as code, on the Hong Kong day of the moment. False when the market
// lacks the underlying.
bool fillDetail(google::protobuf::Message *detail, const SandboxMarket &market, const Terms &terms,
                qint64 msecsSinceEpoch);
// Sorts records on one of their fields as the server sorts (numbers by
// their leading number, dates and names as text), keeping ties in order.
void sortRecords(std::vector<HqWarrantDataVO> &records, const QString &field, bool ascending);
// The answer to request 70: filtered, sorted on the server's field and
// paged; nullopt for a query that names an underlying without warrants.
std::optional<HqWarrantDataResponse> query(const SandboxMarket &market, const HqRealTimeQueryWarrantsRequest &query,
                                           const QDate &today);

} // namespace SandboxWarrants
