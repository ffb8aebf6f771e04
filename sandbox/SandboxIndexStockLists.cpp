#include "sandbox/SandboxIndexStockLists.h"

#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxConnection.h"
#include "sandbox/SandboxHKBoards.h"
#include "sandbox/SandboxHKSections.h"
#include "sandbox/SandboxIndustries.h"
#include "sandbox/SandboxMarket.h"

#include "BlockFundFlowMessages.pb.h"
#include "PBEnvelope.pb.h"
#include "QuoteSnapshotMessages.pb.h"

#include <array>

namespace {

void indexListsFail(PBResponse *response)
{
    response->set_responsecode(SandboxBroker::kCodeBadParameters);
    response->set_responsemsg("参数错误");
}

QList<const SandboxSecurity *> indexListsSecurities(const SandboxMarket &market, const QStringList &codes)
{
    QList<const SandboxSecurity *> out;
    for (const QString &code : codes)
        if (const SandboxSecurity *s = market.security(code))
            out.append(s);
    return out;
}

qint64 indexListsNumber(const std::string &text) { return QString::fromStdString(text).toLongLong(); }

// What a block-members request asks, whatever its message.
struct IndexListsAsk
{
    QString block, key, order;
    qint64 offset = 0, limit = 0;
};

template <class Message, class Code>
bool indexListsRead(const PBRequest &request, Code code, IndexListsAsk *ask)
{
    Message m;
    if (!request.payload().UnpackTo(&m))
        return false;
    ask->block = QString::fromStdString(code(m));
    ask->key = QString::fromStdString(m.key());
    ask->order = QString::fromStdString(m.order());
    ask->offset = indexListsNumber(m.offset());
    ask->limit = indexListsNumber(m.limit());
    return true;
}

} // namespace

SandboxIndexStockLists *SandboxIndexStockLists::install(SandboxBroker *broker)
{
    auto *lists = new SandboxIndexStockLists(broker);
    lists->installHandlers();
    return lists;
}

SandboxIndexStockLists::SandboxIndexStockLists(SandboxBroker *broker) : QObject(broker), m_broker(broker) {}

QList<const SandboxSecurity *> SandboxIndexStockLists::industryPeers(const SandboxMarket &market,
                                                                     const QString &securityCode)
{
    QList<const SandboxSecurity *> out;
    const SandboxSecurity *of = market.security(securityCode);
    if (!of || of->isIndex())
        return out;
    const auto peer = [&](const SandboxSecurity *s) {
        return s && s->dataType == of->dataType && !s->isIndex();
    };
    // The members of the industry block the stock's blocks name.
    if (const std::optional<SandboxIndustries::Industry> industry =
            SandboxIndustries::of(securityCode)) {
        for (const QString &code : SandboxHKSections::constituents(industry->blockCode))
            if (const SandboxSecurity *s = market.security(code); peer(s))
                out.append(s);
        return out;
    }
    const QString name = SandboxIndustries::nameOf(securityCode);
    for (const SandboxSecurity &s : market.securities())
        if (peer(&s) && !SandboxIndustries::of(s.securityCode) &&
            SandboxIndustries::nameOf(s.securityCode) == name)
            out.append(market.security(s.securityCode));
    return out;
}

QList<const SandboxSecurity *> SandboxIndexStockLists::rankPeers(const SandboxMarket &market,
                                                                 const QString &securityCode)
{
    // An index or a block has no industry of its own: its ranking is that of
    // the stocks it holds (the market page asks it of the indexes that have
    // no constituents list of their own).
    const SandboxSecurity *of = market.security(securityCode);
    if (of && of->isIndex())
        return indexListsSecurities(market, constituents(market, securityCode));
    return industryPeers(market, securityCode);
}

QStringList SandboxIndexStockLists::constituents(const SandboxMarket &market, const QString &securityCode)
{
    const QStringList hk = SandboxHKSections::constituents(securityCode);
    if (!hk.isEmpty())
        return hk;
    const SandboxSecurity *index = market.security(securityCode);
    if (!index || !index->isIndex() || index->marketDigit() == 1)
        return {};
    // An index the market moves after its members (000300.SH) holds those; a
    // walking US index the US stocks, a walking A-share index those of its
    // exchange.
    QStringList out;
    if (index->dataType.endsWith(QLatin1String("0001"))) {
        for (const auto &[member, weight] : market.indexWeights(securityCode))
            out << member;
        if (!out.isEmpty())
            return out;
    }
    for (const SandboxSecurity &s : market.securities()) {
        if (s.isIndex() || s.marketDigit() != index->marketDigit())
            continue;
        if (index->marketDigit() == 3 && s.exchange != index->exchange)
            continue;
        out << s.securityCode;
    }
    return out;
}

void SandboxIndexStockLists::answerRank(const PBRequest &request, PBResponse *response) const
{
    HqPublicQueryIndustryRankByCodeRequest m;
    if (!request.payload().UnpackTo(&m) || m.securitycode().empty())
        return indexListsFail(response);
    const SandboxMarket &market = m_broker->market();
    const HqDetailBySecurityCodesResponse page = SandboxHKBoards::sortedPage(
        market, rankPeers(market, QString::fromStdString(m.securitycode())),
        QStringLiteral("highAndLowLimited"), QString::fromStdString(m.order()),
        indexListsNumber(m.offset()), indexListsNumber(m.limit()));
    HqPublicQueryIndustryRankByCodeResponse answer;
    for (const HqDetailBySecurityCodesVO &row : page.data()) {
        HqZGGDataVO *vo = answer.add_data();
        vo->set_highandlowlimited(row.highandlowlimited());
        vo->set_lastprice(row.lastprice());
        vo->set_name(row.name());
        vo->set_securitycode(row.securitycode());
        vo->set_datatype(row.datatype());
    }
    SandboxBroker::answerOk(response, kIndustryRankResponse, answer);
}

void SandboxIndexStockLists::answerBlock(const PBRequest &request, PBResponse *response) const
{
    IndexListsAsk ask;
    bool read = false;
    switch (request.requestmsgtype()) {
    case kByIndustryRequest:
        read = indexListsRead<HqPublicQueryByIndustryCodeRequest>(request, [](const auto &m) { return m.industrycode(); }, &ask);
        break;
    case kByConceptRequest:
        read = indexListsRead<HqPublicQueryByConceptCodeRequest>(request, [](const auto &m) { return m.conceptcode(); }, &ask);
        break;
    case kByIndustryNewRequest:
        read = indexListsRead<HqPublicQueryByIndustryCodeNewRequest>(request, [](const auto &m) { return m.industrycode(); }, &ask);
        break;
    case kByConceptNewRequest:
        read = indexListsRead<HqPublicQueryByConceptCodeNewRequest>(request, [](const auto &m) { return m.conceptcode(); }, &ask);
        break;
    default:
        break;
    }
    if (!read)
        return indexListsFail(response);
    const SandboxMarket &market = m_broker->market();
    const QStringList members = SandboxHKSections::constituents(ask.block);
    SandboxBroker::answerOk(response, kDetailResponse,
                            SandboxHKBoards::sortedPage(market, indexListsSecurities(market, members), ask.key, ask.order,
                                                        ask.offset, ask.limit));
}

void SandboxIndexStockLists::answerRelation(const PBRequest &request, PBResponse *response) const
{
    HqPublicQueryBlockRelationRequest m;
    if (!request.payload().UnpackTo(&m))
        return indexListsFail(response);
    const SandboxMarket &market = m_broker->market();
    const HqDetailBySecurityCodesResponse page = SandboxHKBoards::sortedPage(
        market, indexListsSecurities(market, constituents(market, QString::fromStdString(m.securitycode()))),
        QString::fromStdString(m.key()), QString::fromStdString(m.order()), indexListsNumber(m.offset()),
        indexListsNumber(m.limit()));
    HqPublicQueryBlockRelationResponse answer;
    *answer.mutable_data() = page.data();
    SandboxBroker::answerOk(response, kRelationResponse, answer);
}

void SandboxIndexStockLists::installHandlers()
{
    const QPointer<SandboxIndexStockLists> self(this);
    using Answer = void (SandboxIndexStockLists::*)(const PBRequest &, PBResponse *) const;
    const auto handle = [this, self](int number, Answer answer) {
        m_broker->setRequestHandler(SandboxChannel::Quote, number,
                                    [self, answer](SandboxConnection &, const PBRequest &request, PBResponse *response) {
                                        if (self && self->m_broker)
                                            (self.data()->*answer)(request, response);
                                    });
    };
    handle(kIndustryRankRequest, &SandboxIndexStockLists::answerRank);
    for (const int number : {kByIndustryRequest, kByConceptRequest, kByIndustryNewRequest, kByConceptNewRequest})
        handle(number, &SandboxIndexStockLists::answerBlock);
    handle(kRelationRequest, &SandboxIndexStockLists::answerRelation);
}
