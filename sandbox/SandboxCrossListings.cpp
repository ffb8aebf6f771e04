/*
 * Answers two quote requests about securities listed in two markets: receipt against Hong Kong
 * share, and A share against H share. The handlers pass the requested code to static functions,
 * which find the counterpart, convert its price and compare it from the market's current quotes,
 * so nothing is cached between requests. An unknown security gives nullopt, while a known one
 * without a counterpart gives an answer that carries no figures.
 */
#include "sandbox/SandboxCrossListings.h"

#include "sandbox/SandboxAHList.h"
#include "sandbox/SandboxAShareUniverse.h"
#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxQueryHandler.h"

#include "BasicReferenceDataMessages.pb.h"

namespace {

std::string sandboxCrossText(double value, int decimals)
{
    return QString::number(value, 'f', decimals).toStdString();
}

// Last price, change and change in percent of a quote, as the lists write them.
struct SandboxCrossQuote
{
    std::string code;
    std::string name;
    std::string last;
    std::string change;
    std::string percent;
    double lastValue = 0;
};

std::optional<SandboxCrossQuote> sandboxCrossQuote(const SandboxMarket &market, const QString &code)
{
    const SandboxSecurity *security = market.security(code);
    const std::optional<SandboxQuote> quote = market.quote(code);
    if (!security || !quote)
        return std::nullopt;
    SandboxCrossQuote q;
    q.code = code.toStdString();
    q.name = security->name.toStdString();
    // Quote prices are whole thousandths. A last of 62500 after a previous close of 62000 gives a
    // change of 500, "0.81" percent and a lastValue of 62.5.
    q.last = SandboxMarket::priceText(quote->last, security->decimals).toStdString();
    q.change = SandboxMarket::priceText(quote->last - quote->preClose, security->decimals).toStdString();
    // Without a previous close there is nothing to divide by, so the percentage is written as
    // zero.
    q.percent = quote->preClose > 0
                    ? sandboxCrossText(double(quote->last - quote->preClose) * 100.0 / double(quote->preClose), 2)
                    : std::string("0.00");
    q.lastValue = double(quote->last) / 1000.0;
    return q;
}

// Premium of the converted price over the own one in percent: 65 against 62.5 gives 4. An own
// price of zero gives 0 instead of a division by zero.
double sandboxCrossDifference(double converted, double own)
{
    return own > 0 ? (converted - own) * 100.0 / own : 0;
}

} // namespace

SandboxCrossListings *SandboxCrossListings::install(SandboxBroker *broker)
{
    if (!broker)
        return nullptr;
    // Looks for an earlier instance among the broker's direct children, so repeated calls return
    // the same object and the handlers are registered once.
    auto *service = broker->findChild<SandboxCrossListings *>(QString(), Qt::FindDirectChildrenOnly);
    if (!service) {
        service = new SandboxCrossListings(broker);
        service->installHandlers();
    }
    return service;
}

SandboxCrossListings::SandboxCrossListings(SandboxBroker *broker) : QObject(broker), m_broker(broker) {}

std::optional<HqAdrInfoDataResponse> SandboxCrossListings::adrInfo(const SandboxMarket &market, const QString &code)
{
    if (!market.security(code))
        return std::nullopt;
    HqAdrInfoDataResponse answer;
    const bool hk = code == QLatin1String(kAdrHongKong);
    if (!hk && code != QLatin1String(kAdrUs))
        return answer;
    const auto hkQuote = sandboxCrossQuote(market, QString::fromLatin1(kAdrHongKong));
    const auto usQuote = sandboxCrossQuote(market, QString::fromLatin1(kAdrUs));
    // If either side has no quote the answer stays empty, because a difference needs both prices.
    if (!hkQuote || !usQuote)
        return answer;
    // One receipt stands for kAdrRatio shares, so its price is divided down to one share and then
    // turned into Hong Kong dollars: 192 / 24 * 7.8 = 62.4.
    const double converted = usQuote->lastValue / kAdrRatio * kUsdHkd;
    HqAdrDataVO *adr = answer.mutable_adrdata();
    adr->set_exchangeprice(sandboxCrossText(converted, 3));
    // The comparison is with the Hong Kong price whichever of the two codes was asked for; only
    // the quote in hqdata depends on the side. At a Hong Kong price of 60, 62.4 gives "4.00"
    // percent and a difference of "2.400".
    adr->set_highandlowlimitedtohk(sandboxCrossText(sandboxCrossDifference(converted, hkQuote->lastValue), 2));
    adr->set_highandlowtohk(sandboxCrossText(converted - hkQuote->lastValue, 3));
    adr->set_ustohkrate(sandboxCrossText(kUsdHkd, 4));
    adr->set_hksecuritycode(kAdrHongKong);
    adr->set_ussecuritycode(kAdrUs);
    // The counterpart's own quote.
    const SandboxCrossQuote &other = hk ? *usQuote : *hkQuote;
    HqSimpleDataVO *simple = answer.mutable_hqdata();
    simple->set_securitycode(other.code);
    simple->set_name(other.name);
    simple->set_lastprice(other.last);
    simple->set_highandlow(other.change);
    simple->set_highandlowlimited(other.percent);
    return answer;
}

std::optional<HqQueryAhkDetailResponse> SandboxCrossListings::ahDetail(const SandboxMarket &market,
                                                                      const QString &code)
{
    if (!market.security(code))
        return std::nullopt;
    HqQueryAhkDetailResponse answer;
    // The pairs of the A+H list, the fixed one among them, at the list's rate.
    QString hCode;
    QString aCode;
    // The universe states the rate as CNY per HKD; the inverse is used here so that A share prices
    // are multiplied by it.
    const double hkdPerCny = 1.0 / SandboxAShareUniverse::kCnyPerHkd;
    for (const SandboxAShareUniverse::Pair &pair : SandboxAHList::pairs()) {
        // Either code of a pair matches, so the same search serves questions from both sides.
        if (pair.hkSecurityCode == code || pair.ashareSecurityCode == code) {
            hCode = pair.hkSecurityCode;
            aCode = pair.ashareSecurityCode;
            break;
        }
    }
    if (hCode.isEmpty()) {
        // Answered, without a counterpart.
        answer.mutable_data();
        return answer;
    }
    const bool hk = code == hCode;
    const auto hQuote = sandboxCrossQuote(market, hCode);
    const auto aQuote = sandboxCrossQuote(market, aCode);
    if (!hQuote || !aQuote)
        return answer;
    // The other share's price in this share's currency.
    const SandboxCrossQuote &own = hk ? *hQuote : *aQuote;
    const SandboxCrossQuote &other = hk ? *aQuote : *hQuote;
    // Unlike adrInfo, the direction follows the code asked for. At 0.8 CNY per HKD the factor is
    // 1.25: an A share at 40 becomes 50 for the H share's holder, and an H share at 50 becomes 40
    // for the A share's.
    const double converted = hk ? other.lastValue * hkdPerCny : other.lastValue / hkdPerCny;
    HqAhkDetailVO *vo = answer.mutable_data();
    // Hong Kong dollar amounts get three decimals, yuan amounts two.
    vo->set_exchangeprice(sandboxCrossText(converted, hk ? 3 : 2));
    vo->set_highandlowlimitedtoah(sandboxCrossText(sandboxCrossDifference(converted, own.lastValue), 2));
    vo->set_securitycode(other.code);
    vo->set_name(other.name);
    vo->set_datatype(hk ? "30000" : "10000");
    vo->set_lastprice(other.last);
    vo->set_highandlow(other.change);
    vo->set_highandlowlimited(other.percent);
    return answer;
}

void SandboxCrossListings::installHandlers()
{
    sandboxAnswerQueries<HqRealTimeQueryAdrInfoRequest>(
        m_broker, SandboxChannel::Quote, kAdrRequest, kAdrResponse,
        [](SandboxBroker &broker, const HqRealTimeQueryAdrInfoRequest &query) {
            return adrInfo(broker.market(), QString::fromStdString(query.securitycode()));
        });
    sandboxAnswerQueries<HqQueryAhkDetailRequest>(
        m_broker, SandboxChannel::Quote, kAhRequest, kAhResponse,
        [](SandboxBroker &broker, const HqQueryAhkDetailRequest &query) {
            return ahDetail(broker.market(), QString::fromStdString(query.securitycode()));
        });
}
