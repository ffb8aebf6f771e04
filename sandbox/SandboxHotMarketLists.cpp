#include "sandbox/SandboxHotMarketLists.h"

#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxHKBoards.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxUSAShareLists.h"

#include "MarketListMessages.pb.h"
#include "PBEnvelope.pb.h"
#include "QuoteSnapshotMessages.pb.h"

SandboxHotMarketLists *SandboxHotMarketLists::install(SandboxBroker *broker)
{
    if (!broker)
        return nullptr;
    auto *service = broker->findChild<SandboxHotMarketLists *>(QString(), Qt::FindDirectChildrenOnly);
    if (!service) {
        service = new SandboxHotMarketLists(broker);
        service->installHandlers();
    }
    return service;
}

SandboxHotMarketLists::SandboxHotMarketLists(SandboxBroker *broker) : QObject(broker), m_broker(broker) {}

namespace {

QList<const SandboxSecurity *> hotUsMain(const SandboxMarket &market)
{
    return SandboxUSAShareLists::usMembers(market, SandboxUSAShareLists::UsList::All)
        .mid(0, SandboxHotMarketLists::kUsMainCount);
}

void hotListFail(PBResponse *response)
{
    response->set_responsecode(SandboxBroker::kCodeBadParameters);
    response->set_responsemsg("参数错误");
}

} // namespace

HqPublicQueryPUpLowListResponse SandboxHotMarketLists::prePostPage(const SandboxMarket &market, const QString &order,
                                                                  qint64 offset, qint64 limit)
{
    const HqDetailBySecurityCodesResponse page =
        SandboxHKBoards::sortedPage(market, hotUsMain(market), QStringLiteral("highAndLowLimited"), order, offset, limit);
    HqPublicQueryPUpLowListResponse answer;
    for (const HqDetailBySecurityCodesVO &vo : page.data())
        SandboxHKBoards::fillSimpleRow(vo, answer.add_data());
    return answer;
}

void SandboxHotMarketLists::installHandlers()
{
    const QPointer<SandboxHotMarketLists> self(this);
    // The lists this service adds, by request number and listType; the
    // handlers before it answer the rest.
    const auto wrap = [this, self](int number) {
        SandboxBroker::RequestHandler before = m_broker->requestHandler(SandboxChannel::Quote, number);
        m_broker->setRequestHandler(
            SandboxChannel::Quote, number,
            [self, before, number](SandboxConnection &connection, const PBRequest &request, PBResponse *response) {
                if (!self || !self->m_broker)
                    return;
                HqPublicQueryAllListRequest m;
                const QString listType = request.payload().UnpackTo(&m) ? QString::fromStdString(m.listtype()) : QString();
                const SandboxMarket &market = self->m_broker->market();
                QList<const SandboxSecurity *> members;
                if (number == kAllListRequest && listType == QLatin1String("4"))
                    members = SandboxHKBoards::members(market, SandboxHKBoards::Board::Main);
                else if (number == kAllListRequest && listType == QLatin1String("5"))
                    members = hotUsMain(market);
                else if (number == kAShareListRequest && listType == QLatin1String("11"))
                    members = *SandboxUSAShareLists::aShareMembers(market, QStringLiteral("7"));
                else if (number == kAShareListRequest && listType == QLatin1String("13"))
                    members = *SandboxUSAShareLists::aShareMembers(market, QStringLiteral("8"));
                else {
                    if (before)
                        before(connection, request, response);
                    else
                        hotListFail(response);
                    return;
                }
                SandboxBroker::answerOk(response, SandboxHKBoards::kDetailResponse,
                                        SandboxHKBoards::sortedPage(market, members, QString::fromStdString(m.key()),
                                                                    QString::fromStdString(m.order()),
                                                                    QString::fromStdString(m.offset()).toLongLong(),
                                                                    QString::fromStdString(m.limit()).toLongLong()));
            });
    };
    wrap(kAllListRequest);
    wrap(kAShareListRequest);
    m_broker->setRequestHandler(
        SandboxChannel::Quote, kPrePostRequest,
        [self](SandboxConnection &, const PBRequest &request, PBResponse *response) {
            if (!self || !self->m_broker)
                return;
            HqPublicQueryPUpLowListRequest m;
            if (!request.payload().UnpackTo(&m)) {
                hotListFail(response);
                return;
            }
            HqPublicQueryPUpLowListResponse answer =
                prePostPage(self->m_broker->market(), QString::fromStdString(m.order()),
                            QString::fromStdString(m.offset()).toLongLong(), QString::fromStdString(m.limit()).toLongLong());
            answer.set_ptype(m.ptype());
            SandboxBroker::answerOk(response, kPrePostResponse, answer);
        });
}
