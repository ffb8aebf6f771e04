/*
 * Answers the sandbox's requests for the list of companies with both an H share and an A share.
 * For each request, page builds a record for every pair from the market's present quotes, sorts
 * them by the field the request names, and cuts out the part asked for. Records are not kept
 * between requests, so prices, premiums and order follow the market each time.
 */
#include "sandbox/SandboxAHList.h"

#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxConnection.h"
#include "sandbox/SandboxCrossListings.h"
#include "sandbox/SandboxHKBoards.h"
#include "sandbox/SandboxMarket.h"

#include "BasicReferenceDataMessages.pb.h"
#include "PBEnvelope.pb.h"
#include "QuoteSnapshotMessages.pb.h"

#include <google/protobuf/descriptor.h>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

QString ahFixed(double value) { return QString::number(value, 'f', 2); }

// H price in renminbi over the A price, less one, in percent.
double ahPremium(qint64 hPrice, qint64 aPrice)
{
    // Both prices have to be in the same unit, which then cancels out. At a rate of 0.9, an H
    // price of 10000 and an A price of 12000 give 9000 / 12000 - 1, or -25 percent. An A price of
    // zero gives 0 instead of a division by zero.
    return aPrice ? (double(hPrice) * SandboxAShareUniverse::kCnyPerHkd / double(aPrice) - 1.0) * 100.0 : 0;
}

} // namespace

const QList<SandboxAShareUniverse::Pair> &SandboxAHList::pairs()
{
    // Built on the first call and kept from then on, so the reference stays valid. The order
    // matters: record takes an index into this list, and an unsorted page follows it.
    static const QList<SandboxAShareUniverse::Pair> all = [] {
        QList<SandboxAShareUniverse::Pair> out{
            {QString::fromLatin1(SandboxCrossListings::kAhHongKong),
             QString::fromLatin1(SandboxCrossListings::kAhAShare)}};
        out += SandboxAShareUniverse::pairs();
        return out;
    }();
    return all;
}

SandboxAHList *SandboxAHList::install(SandboxBroker *broker)
{
    auto *list = new SandboxAHList(broker);
    // The broker is the list's parent and owns it. The handler holds a guarded pointer, so a
    // request arriving after the list is gone leaves the response untouched instead of reaching a
    // deleted object.
    const QPointer<SandboxAHList> self(list);
    broker->setRequestHandler(SandboxChannel::Quote, kRequest,
                              [self](SandboxConnection &, const PBRequest &request, PBResponse *response) {
                                  if (self && self->m_broker)
                                      self->answer(request, response);
                              });
    return list;
}

SandboxAHList::SandboxAHList(SandboxBroker *broker) : QObject(broker), m_broker(broker) {}

// The index must lie within pairs(). If the market lacks either security, the record comes back
// empty but still takes its place in the list.
HqAhkListDataVO SandboxAHList::record(const SandboxMarket &market, int index)
{
    const SandboxAShareUniverse::Pair &pair = pairs().at(index);
    const SandboxSecurity *h = market.security(pair.hkSecurityCode);
    const SandboxSecurity *a = market.security(pair.ashareSecurityCode);
    HqAhkListDataVO vo;
    if (!h || !a)
        return vo;
    const HqDetailBySecurityCodesVO hk = SandboxHKBoards::record(market, *h);
    const HqDetailBySecurityCodesVO as = SandboxHKBoards::record(market, *a);
    // A security without a quote is reckoned with a default SandboxQuote, so the record is still
    // built.
    const SandboxQuote hq = market.quote(h->securityCode).value_or(SandboxQuote{});
    const SandboxQuote aq = market.quote(a->securityCode).value_or(SandboxQuote{});
    const double premium = ahPremium(hq.last, aq.last);
    // Prices are held in thousandths. The A part is divided by the renminbi per Hong Kong dollar,
    // so the sum is in Hong Kong dollars: at a rate of 0.9, an A price of 9000 is 9 yuan, or 10
    // dollars a share.
    const double cap = double(hq.last) / 1000.0 * double(h->totalShares)
                       + double(aq.last) / 1000.0 / SandboxAShareUniverse::kCnyPerHkd * double(a->totalShares);
    vo.set_hksecuritycode(hk.securitycode());
    vo.set_hksecurityname(hk.name());
    vo.set_premiumlimited(ahFixed(premium).toStdString());
    vo.set_hkdatatype(hk.datatype());
    vo.set_hklastprice(hk.lastprice());
    vo.set_hkhighandlow(hk.highandlow());
    vo.set_hkhighandlowlimited(hk.highandlowlimited());
    // This field goes out without its percent sign: "1.25%" becomes "1.25".
    vo.set_hkturnoverratio(QString::fromStdString(hk.turnoverratio()).remove(QLatin1Char('%')).toStdString());
    vo.set_asharesecuritycode(as.securitycode());
    vo.set_asharesecurityname(as.name());
    vo.set_asharelastprice(as.lastprice());
    vo.set_asharehighandlow(as.highandlow());
    vo.set_asharehighandlowlimited(as.highandlowlimited());
    vo.set_ashareturnoverratio(QString::fromStdString(as.turnoverratio()).remove(QLatin1Char('%')).toStdString());
    vo.set_totalmarketcap(SandboxHKBoards::capitalText(cap).toStdString());
    // The change of the premium since the previous closes, in percentage points: -25 now against
    // -27 then gives 2.00.
    vo.set_premiumlimitedrange(ahFixed(premium - ahPremium(hq.preClose, aq.preClose)).toStdString());
    vo.set_isrealtime(hk.isrealtime());
    vo.set_asharedatatype(as.datatype());
    return vo;
}

HqQueryAhkListResponse SandboxAHList::page(const SandboxMarket &market, const QString &key, const QString &order,
                                           qint64 offset, qint64 limit)
{
    const int count = int(pairs().size());
    std::vector<HqAhkListDataVO> records;
    records.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        records.push_back(record(market, i));
    // Positions are sorted instead of the records, which stay where they are and are copied only
    // for the rows that go into the answer.
    std::vector<int> sorted(static_cast<size_t>(count));
    std::iota(sorted.begin(), sorted.end(), 0);
    // The key has to match a field's name letter for letter; otherwise this is null and the pair
    // order is used.
    const google::protobuf::FieldDescriptor *field = HqAhkListDataVO::descriptor()->FindFieldByName(key.toStdString());
    // Codes and names compare as text, all other fields by the number sortNumber reads from them.
    const bool byText = field && (key.endsWith(QLatin1String("Code")) || key.endsWith(QLatin1String("Name")));
    const bool descending = order == QLatin1String("DESC");
    if (field) {
        const auto value = [&records, field](int i) {
            // GetString accepts only singular string fields, so a field used as a key has to be
            // one.
            return QString::fromStdString(records[size_t(i)].GetReflection()->GetString(records[size_t(i)], field));
        };
        // Rows with equal values keep the pair order in both directions, because descending swaps
        // the comparison and does not reverse the result. That keeps ties from moving between one
        // page and the next.
        std::stable_sort(sorted.begin(), sorted.end(), [&](int x, int y) {
            if (byText) {
                const QString a = value(x), b = value(y);
                return descending ? b < a : a < b;
            }
            const double a = SandboxHKBoards::sortNumber(value(x)), b = SandboxHKBoards::sortNumber(value(y));
            return descending ? b < a : a < b;
        });
    } else if (descending) {
        // "num" and unknown keys: the pair order.
        std::reverse(sorted.begin(), sorted.end());
    }
    HqQueryAhkListResponse answer;
    const qint64 from = std::max<qint64>(0, offset);
    // A limit of zero or less runs to the end. With 25 pairs, offset 20 and limit 10 give the last
    // five, and an offset past the end gives an empty page.
    for (qint64 i = from; i < count && (limit <= 0 || i < from + limit); ++i)
        *answer.add_data() = records[size_t(sorted[size_t(i)])];
    return answer;
}

void SandboxAHList::answer(const PBRequest &request, PBResponse *response) const
{
    HqQueryAhkListRequest m;
    if (!request.payload().UnpackTo(&m)) {
        response->set_responsecode(SandboxBroker::kCodeBadParameters);
        response->set_responsemsg("参数错误");
        return;
    }
    // Offset and limit arrive as texts; one that is not a number reads as 0, meaning from the
    // first row or without a limit.
    SandboxBroker::answerOk(response, kResponse,
                            page(m_broker->market(), QString::fromStdString(m.key()), QString::fromStdString(m.order()),
                                 QString::fromStdString(m.offset()).toLongLong(),
                                 QString::fromStdString(m.limit()).toLongLong()));
}
