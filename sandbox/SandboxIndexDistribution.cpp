#include "sandbox/SandboxIndexDistribution.h"

#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxHKBlocks.h"
#include "sandbox/SandboxHKIndexes.h"
#include "sandbox/SandboxIndexStockLists.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxQueryHandler.h"

#include "QuoteSnapshotMessages.pb.h"

#include <array>
#include <cmath>

namespace {

// 0-3, 3-5, 5-7, 7-10, above 10 percent.
int sandboxDistributionBand(double percent)
{
    const double a = std::fabs(percent);
    if (a < 3)
        return 0;
    if (a < 5)
        return 1;
    if (a < 7)
        return 2;
    if (a < 10)
        return 3;
    return 4;
}

} // namespace

SandboxIndexDistribution *SandboxIndexDistribution::install(SandboxBroker *broker)
{
    if (!broker)
        return nullptr;
    auto *service = broker->findChild<SandboxIndexDistribution *>(QString(), Qt::FindDirectChildrenOnly);
    if (!service) {
        service = new SandboxIndexDistribution(broker);
        service->installHandler();
    }
    return service;
}

SandboxIndexDistribution::SandboxIndexDistribution(SandboxBroker *broker) : QObject(broker), m_broker(broker) {}

QStringList SandboxIndexDistribution::members(const SandboxMarket &market, const QString &indexCode)
{
    const SandboxSecurity *index = market.security(indexCode);
    if (!index || !index->isIndex())
        return {};
    if (index->marketDigit() == 1) {
        const QStringList listed = SandboxHKIndexes::constituents(indexCode);
        if (!listed.isEmpty())
            return listed;
        // A block counts its own constituents, not the whole market.
        const QStringList blockMembers = SandboxHKBlocks::members(indexCode);
        if (!blockMembers.isEmpty())
            return blockMembers;
    }
    QStringList codes;
    const QString ordinary = QString::number(index->marketDigit()) + QStringLiteral("0000");
    if (index->marketDigit() == 1) {
        for (const SandboxSecurity &s : market.securities())
            if (s.dataType == ordinary)
                codes << s.securityCode;
        return codes;
    }
    // The others count the stocks among the constituents their lists give:
    // 沪深300 its 300, 上证指数 its exchange's, not the whole market.
    for (const QString &code : SandboxIndexStockLists::constituents(market, indexCode)) {
        const SandboxSecurity *s = market.security(code);
        if (s && s->dataType == ordinary)
            codes << code;
    }
    return codes;
}

std::optional<HqDistributionIndexDataResponse> SandboxIndexDistribution::distribution(const SandboxMarket &market,
                                                                                      const QString &indexCode)
{
    const SandboxSecurity *index = market.security(indexCode);
    if (!index || !index->isIndex())
        return std::nullopt;
    return count(market, members(market, indexCode));
}

std::optional<HqDistributionIndexDataResponse> SandboxIndexDistribution::marketDistribution(const SandboxMarket &market,
                                                                                            const QString &dataType)
{
    if (dataType != QLatin1String("10000") && dataType != QLatin1String("20000") && dataType != QLatin1String("30000"))
        return std::nullopt;
    QStringList codes;
    for (const SandboxSecurity &s : market.securities())
        if (s.dataType == dataType)
            codes << s.securityCode;
    return count(market, codes);
}

HqDistributionIndexDataResponse SandboxIndexDistribution::count(const SandboxMarket &market, const QStringList &codes)
{
    std::array<int, 5> up{};
    std::array<int, 5> down{};
    int unchanged = 0;
    for (const QString &code : codes) {
        const std::optional<SandboxQuote> quote = market.quote(code);
        if (!quote || quote->preClose <= 0)
            continue;
        if (quote->last == quote->preClose) {
            ++unchanged;
            continue;
        }
        const double percent = double(quote->last - quote->preClose) * 100.0 / double(quote->preClose);
        (percent > 0 ? up : down)[sandboxDistributionBand(percent)]++;
    }
    HqDistributionIndexDataResponse answer;
    HqDistributionIndexDataVO *vo = answer.mutable_data();
    const auto text = [](int n) { return std::to_string(n); };
    vo->set_up0_3(text(up[0]));
    vo->set_up3_5(text(up[1]));
    vo->set_up5_7(text(up[2]));
    vo->set_up7_10(text(up[3]));
    vo->set_up10_(text(up[4]));
    vo->set_down0_3(text(down[0]));
    vo->set_down3_5(text(down[1]));
    vo->set_down5_7(text(down[2]));
    vo->set_down7_10(text(down[3]));
    vo->set_down10_(text(down[4]));
    vo->set_up7_(text(up[3] + up[4]));
    vo->set_down7_(text(down[3] + down[4]));
    vo->set_avgcount(text(unchanged));
    return answer;
}

void SandboxIndexDistribution::installHandler()
{
    sandboxAnswerQueries<HqRealTimeFluctuationDistributionRequest>(
        m_broker, SandboxChannel::Quote, kRequest, kResponse,
        [](SandboxBroker &broker, const HqRealTimeFluctuationDistributionRequest &query) {
            if (query.securitycode().empty())
                return marketDistribution(broker.market(), QString::fromStdString(query.datatype()));
            return distribution(broker.market(), QString::fromStdString(query.securitycode()));
        });
}
