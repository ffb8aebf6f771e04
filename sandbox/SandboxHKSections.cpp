#include "sandbox/SandboxHKSections.h"

#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxHKBlocks.h"
#include "sandbox/SandboxHKBoards.h"
#include "sandbox/SandboxHKIndexes.h"
#include "sandbox/SandboxIndexStockLists.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxUSAShareLists.h"

#include "BlockFundFlowMessages.pb.h"
#include "MarketListMessages.pb.h"
#include "PBEnvelope.pb.h"
#include "QuoteSnapshotMessages.pb.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

std::string sectionText(const QString &value) { return value.toStdString(); }

QString sectionFixed(double value, int digits) { return QString::number(value, 'f', digits); }

void sectionFail(PBResponse *response)
{
    response->set_responsecode(SandboxBroker::kCodeBadParameters);
    response->set_responsemsg("参数错误");
}

// Change in percent of a quote.
double sectionPercent(const SandboxQuote &q)
{
    return q.preClose ? double(q.last - q.preClose) * 100.0 / double(q.preClose) : 0;
}

// An index or block row: its own quote, as its snapshot and pushes give it,
// with its valuation, as a refresh of the row gives them too.
HqBlockListDataVO sectionListRow(const SandboxMarket &market, const SandboxSecurity &s)
{
    const HqDetailBySecurityCodesVO detail = SandboxHKBoards::record(market, s);
    HqBlockListDataVO vo;
    vo.set_securitycode(detail.securitycode());
    vo.set_name(detail.name());
    vo.set_lastprice(detail.lastprice());
    vo.set_highandlowlimited(detail.highandlowlimited());
    vo.set_highandlow(detail.highandlow());
    vo.set_volume(detail.volume());
    vo.set_turnover(detail.turnover());
    vo.set_swing(detail.swing());
    vo.set_pe(detail.pe());
    vo.set_pb(detail.pb());
    vo.set_totalmarketcap(detail.totalmarketcap());
    vo.set_openprice(detail.openprice());
    vo.set_highprice(detail.highprice());
    vo.set_lowprice(detail.lowprice());
    vo.set_precloseprice(detail.precloseprice());
    vo.set_datatype(detail.datatype());
    return vo;
}

bool sectionIsTextKey(const std::string &name)
{
    return name == "securityCode" || name == "name" || name == "dataType";
}

} // namespace

SandboxHKSections *SandboxHKSections::install(SandboxBroker *broker)
{
    if (!broker)
        return nullptr;
    if (auto *existing = broker->findChild<SandboxHKSections *>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    auto *sections = new SandboxHKSections(broker);
    sections->installHandlers();
    return sections;
}

SandboxHKSections::SandboxHKSections(SandboxBroker *broker) : QObject(broker), m_broker(broker) {}

QStringList SandboxHKSections::constituents(const QString &securityCode)
{
    const QStringList ofIndex = SandboxHKIndexes::constituents(securityCode);
    if (!ofIndex.isEmpty())
        return ofIndex;
    const QStringList ofBlock = SandboxHKBlocks::members(securityCode);
    return ofBlock.isEmpty() ? SandboxUSAShareLists::constituents(securityCode) : ofBlock;
}

HqDetailBySecurityCodesResponse SandboxHKSections::relationPage(const SandboxMarket &market,
                                                                const QString &securityCode, const QString &key,
                                                                const QString &order, qint64 offset, qint64 limit)
{
    QList<const SandboxSecurity *> securities;
    for (const QString &code : constituents(securityCode))
        if (const SandboxSecurity *s = market.security(code))
            securities.append(s);
    return SandboxHKBoards::sortedPage(market, securities, key, order, offset, limit);
}

HqPublicQueryBlockListResponse SandboxHKSections::blockList(const SandboxMarket &market, const QString &dataType,
                                                            const QString &key, const QString &order)
{
    std::vector<HqBlockListDataVO> rows;
    const bool hkIndexes = dataType == QLatin1String(SandboxHKIndexes::kIndexType);
    if (hkIndexes || dataType == QLatin1String("20001")) {
        // A list row names a US index by its list name already.
        for (const QString &code :
             hkIndexes ? SandboxHKIndexes::indexCodes() : SandboxUSAShareLists::usIndexCodes())
            if (const SandboxSecurity *s = market.security(code))
                rows.push_back(sectionListRow(market, *s));
    } else if (dataType.startsWith(u'2') || dataType.startsWith(u'3')) {
        for (const SandboxUSAShareLists::Block &block : SandboxUSAShareLists::blocksOfType(dataType))
            if (const SandboxSecurity *s = market.security(block.securityCode))
                rows.push_back(sectionListRow(market, *s));
    } else {
        for (const SandboxHKBlocks::Block &block : SandboxHKBlocks::blocksOfType(dataType))
            if (const SandboxSecurity *s = market.security(block.securityCode))
                rows.push_back(sectionListRow(market, *s));
    }
    const google::protobuf::Descriptor *d = HqBlockListDataVO::descriptor();
    const google::protobuf::FieldDescriptor *field = d->FindFieldByName(key.toStdString());
    for (int i = 0; !field && i < d->field_count(); ++i)
        if (QString::fromStdString(d->field(i)->name()).compare(key, Qt::CaseInsensitive) == 0)
            field = d->field(i);
    if (!field)
        field = d->FindFieldByName("securityCode");
    const google::protobuf::Reflection *r = HqBlockListDataVO::GetReflection();
    const bool byText = sectionIsTextKey(field->name());
    const bool desc = order == QLatin1String("DESC");
    std::stable_sort(rows.begin(), rows.end(), [&](const HqBlockListDataVO &a, const HqBlockListDataVO &b) {
        const QString ta = QString::fromStdString(r->GetString(a, field));
        const QString tb = QString::fromStdString(r->GetString(b, field));
        if (byText ? ta != tb : SandboxHKBoards::sortNumber(ta) != SandboxHKBoards::sortNumber(tb)) {
            const bool less = byText ? ta < tb : SandboxHKBoards::sortNumber(ta) < SandboxHKBoards::sortNumber(tb);
            return desc ? !less : less;
        }
        return a.securitycode() < b.securitycode();
    });
    HqPublicQueryBlockListResponse answer;
    for (HqBlockListDataVO &row : rows)
        *answer.add_data() = std::move(row);
    return answer;
}

HqBelongBlockBySecurityCodesResponse SandboxHKSections::belongBlocks(const SandboxMarket &market,
                                                                     const QString &securityCode)
{
    HqBelongBlockBySecurityCodesResponse answer;
    const auto add = [&](const QString &name, const QString &code, qsizetype total,
                         const char *type) {
        const std::optional<SandboxQuote> q = market.quote(code);
        if (!q)
            return;
        HqBelongBlockBySecurityCodesVO *vo = answer.add_data();
        vo->set_industryname(sectionText(name));
        vo->set_rise(sectionText(sectionFixed(sectionPercent(*q), 2)));
        vo->set_total(std::to_string(total));
        vo->set_type(type);
        vo->set_industrycode(sectionText(code));
    };
    const auto industryOrConcept = [](const QString &dataType) {
        return dataType.endsWith(QLatin1String("0006")) ? "1" : "2";
    };
    const SandboxSecurity *stock = market.security(securityCode);
    if (!stock || stock->isIndex())
        return answer;
    if (stock->marketDigit() == 1) {
        for (const SandboxHKBlocks::Block &block : SandboxHKBlocks::blocks()) {
            const QStringList members = SandboxHKBlocks::members(block.securityCode);
            if (members.contains(securityCode))
                add(block.industryName, block.securityCode, members.size(),
                    industryOrConcept(block.dataType));
        }
        for (const QString &index : SandboxHKIndexes::indexCodes()) {
            const QStringList members = SandboxHKIndexes::constituents(index);
            const SandboxSecurity *s = market.security(index);
            if (s && members.contains(securityCode))
                add(s->name, index, members.size(), "3");
        }
        return answer;
    }
    // A US or A-share stock's industry and concepts, then the indexes that
    // hold it: the lists a double click opens.
    for (const SandboxUSAShareLists::Block &block : SandboxUSAShareLists::blocks()) {
        const QStringList members = SandboxUSAShareLists::constituents(block.securityCode);
        if (members.contains(securityCode))
            add(block.industryName, block.securityCode, members.size(),
                industryOrConcept(block.dataType));
    }
    for (const SandboxSecurity &s : market.securities()) {
        if (s.marketDigit() != stock->marketDigit() || !s.isIndex() ||
            !s.dataType.endsWith(QLatin1String("0001")))
            continue;
        const QStringList members = SandboxIndexStockLists::constituents(market, s.securityCode);
        if (members.contains(securityCode))
            add(s.name, s.securityCode, members.size(), "3");
    }
    return answer;
}

void SandboxHKSections::answerBlockList(const PBRequest &request, PBResponse *response) const
{
    HqPublicQueryBlockListRequest m;
    if (!request.payload().UnpackTo(&m)) {
        sectionFail(response);
        return;
    }
    SandboxBroker::answerOk(response, kBlockListResponse,
                            blockList(m_broker->market(), QString::fromStdString(m.datatype()),
                                      QString::fromStdString(m.key()), QString::fromStdString(m.order())));
}

void SandboxHKSections::answerRelation(const PBRequest &request, PBResponse *response) const
{
    HqPublicQueryBlockRelationRequest m;
    if (!request.payload().UnpackTo(&m)) {
        sectionFail(response);
        return;
    }
    const HqDetailBySecurityCodesResponse page = relationPage(
        m_broker->market(), QString::fromStdString(m.securitycode()), QString::fromStdString(m.key()),
        QString::fromStdString(m.order()), QString::fromStdString(m.offset()).toLongLong(),
        QString::fromStdString(m.limit()).toLongLong());
    HqPublicQueryBlockRelationResponse answer;
    *answer.mutable_data() = page.data();
    SandboxBroker::answerOk(response, kBlockRelationResponse, answer);
}

void SandboxHKSections::answerBlockDetail(const PBRequest &request, PBResponse *response) const
{
    HqRealTimeQueryBlockDetailRequest m;
    HqDetailBySecurityCodesResponse answer;
    if (!request.payload().UnpackTo(&m)
        || !SandboxHKBoards::details(m_broker->market(), QString::fromStdString(m.securitycodes()), &answer)) {
        sectionFail(response);
        return;
    }
    SandboxBroker::answerOk(response, kDetailResponse, answer);
}

void SandboxHKSections::answerBelong(const PBRequest &request, PBResponse *response) const
{
    HqPublicQueryBelongBlockRequest m;
    if (!request.payload().UnpackTo(&m) || m.securitycode().empty()) {
        sectionFail(response);
        return;
    }
    HqBelongBlockBySecurityCodesResponse all = belongBlocks(m_broker->market(), QString::fromStdString(m.securitycode()));
    // Paged by offset and limit like the other lists; no limit gives them all.
    const qint64 offset = std::max<qint64>(0, QString::fromStdString(m.offset()).toLongLong());
    const qint64 limit = QString::fromStdString(m.limit()).toLongLong();
    HqBelongBlockBySecurityCodesResponse answer;
    for (qint64 i = offset; i < all.data_size() && (limit <= 0 || i < offset + limit); ++i)
        *answer.add_data() = all.data(int(i));
    SandboxBroker::answerOk(response, kBelongBlockResponse, answer);
}

void SandboxHKSections::installHandlers()
{
    const QPointer<SandboxHKSections> self(this);
    using Answer = void (SandboxHKSections::*)(const PBRequest &, PBResponse *) const;
    const auto handle = [this, self](int number, Answer answer) {
        m_broker->setRequestHandler(SandboxChannel::Quote, number,
                                    [self, answer](SandboxConnection &, const PBRequest &request, PBResponse *response) {
                                        if (self && self->m_broker)
                                            (self.data()->*answer)(request, response);
                                    });
    };
    handle(kBlockListRequest, &SandboxHKSections::answerBlockList);
    handle(kBlockRelationRequest, &SandboxHKSections::answerRelation);
    handle(kBlockDetailRequest, &SandboxHKSections::answerBlockDetail);
    handle(kBelongBlockRequest, &SandboxHKSections::answerBelong);
}
