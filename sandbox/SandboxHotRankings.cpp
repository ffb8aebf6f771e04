#include "sandbox/SandboxHotRankings.h"

#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxHKBoards.h"
#include "sandbox/SandboxMarket.h"

#include "MarketListMessages.pb.h"
#include "PBEnvelope.pb.h"
#include "QuoteSnapshotMessages.pb.h"

namespace {

// The four requests share their fields.
struct RankingAsk
{
    QString dataType, order;
    qint64 offset = 0, limit = 0;
};

template <typename Message> bool readRankingAsk(const PBRequest &request, RankingAsk *out)
{
    Message m;
    if (!request.payload().UnpackTo(&m))
        return false;
    *out = {QString::fromStdString(m.datatype()), QString::fromStdString(m.order()),
            QString::fromStdString(m.offset()).toLongLong(), QString::fromStdString(m.limit()).toLongLong()};
    return true;
}

std::string withoutPercent(const std::string &text)
{
    return !text.empty() && text.back() == '%' ? text.substr(0, text.size() - 1) : text;
}

HqDetailBySecurityCodesResponse rankingPage(const SandboxMarket &market, const QString &key, const QString &order,
                                            qint64 offset, qint64 limit)
{
    return SandboxHKBoards::sortedPage(market, SandboxHKBoards::members(market, SandboxHKBoards::Board::Main), key,
                                       order, offset, limit);
}

} // namespace

SandboxHotRankings *SandboxHotRankings::install(SandboxBroker *broker)
{
    if (!broker)
        return nullptr;
    auto *service = broker->findChild<SandboxHotRankings *>(QString(), Qt::FindDirectChildrenOnly);
    if (!service) {
        service = new SandboxHotRankings(broker);
        service->installHandlers();
    }
    return service;
}

SandboxHotRankings::SandboxHotRankings(SandboxBroker *broker) : QObject(broker), m_broker(broker) {}

HqQuerySimpleBySecurityCodesResponse SandboxHotRankings::simplePage(const SandboxMarket &market, const QString &key,
                                                                    const QString &order, qint64 offset, qint64 limit)
{
    const bool speed = key == QLatin1String("speed");
    HqQuerySimpleBySecurityCodesResponse answer;
    const HqDetailBySecurityCodesResponse page = rankingPage(market, key, order, offset, limit);
    for (const HqDetailBySecurityCodesVO &vo : page.data()) {
        SimpleBysecurityCodesVO *row = answer.add_data();
        SandboxHKBoards::fillSimpleRow(vo, row);
        row->set_highandlowlimited(withoutPercent(speed ? vo.speed() : vo.highandlowlimited()));
    }
    return answer;
}

HqPublicQuerySwingListResponse SandboxHotRankings::swingPage(const SandboxMarket &market, const QString &order,
                                                             qint64 offset, qint64 limit)
{
    HqPublicQuerySwingListResponse answer;
    const HqDetailBySecurityCodesResponse page = rankingPage(market, QStringLiteral("swing"), order, offset, limit);
    for (const HqDetailBySecurityCodesVO &vo : page.data()) {
        HqSwingListVO *row = answer.add_data();
        row->set_securitycode(vo.securitycode());
        row->set_name(vo.name());
        row->set_datatype(vo.datatype());
        row->set_lastprice(vo.lastprice());
        row->set_precloseprice(vo.precloseprice());
        row->set_swing(withoutPercent(vo.swing()));
    }
    return answer;
}

void SandboxHotRankings::installHandlers()
{
    const QPointer<SandboxHotRankings> self(this);
    const auto wrap = [this, self](int number, auto readAsk, auto answer) {
        SandboxBroker::RequestHandler before = m_broker->requestHandler(SandboxChannel::Quote, number);
        m_broker->setRequestHandler(
            SandboxChannel::Quote, number,
            [self, before, readAsk, answer](SandboxConnection &connection, const PBRequest &request,
                                            PBResponse *response) {
                if (!self || !self->m_broker)
                    return;
                RankingAsk ask;
                if (!readAsk(request, &ask) || ask.dataType != QLatin1String("10000")) {
                    if (before) {
                        before(connection, request, response);
                    } else {
                        response->set_responsecode(SandboxBroker::kCodeBadParameters);
                        response->set_responsemsg("参数错误");
                    }
                    return;
                }
                answer(self->m_broker->market(), ask, response);
            });
    };
    const auto simple = [](const char *key) {
        return [key](const SandboxMarket &market, const RankingAsk &ask, PBResponse *response) {
            SandboxBroker::answerOk(response, kSimpleResponse,
                                    simplePage(market, QLatin1String(key), ask.order, ask.offset, ask.limit));
        };
    };
    wrap(kUpLowRequest, readRankingAsk<HqPublicQueryUpLowListRequest>, simple("highAndLowLimited"));
    wrap(kSpeedRequest, readRankingAsk<HqPublicQuerySpeedListRequest>, simple("speed"));
    wrap(kTurnoverRequest, readRankingAsk<HqPublicQueryTurnoverListRequest>, simple("turnOver"));
    wrap(kSwingRequest, readRankingAsk<HqPublicQuerySwingListRequest>,
         [](const SandboxMarket &market, const RankingAsk &ask, PBResponse *response) {
             SandboxBroker::answerOk(response, kSwingResponse, swingPage(market, ask.order, ask.offset, ask.limit));
         });
}
