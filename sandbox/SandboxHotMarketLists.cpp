#include "sandbox/SandboxHotMarketLists.h"

#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxHKBoards.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxPrePostMinutes.h"
#include "sandbox/SandboxSecurity.h"
#include "sandbox/SandboxUSAShareLists.h"

#include "ChartTickBrokerMessages.pb.h"
#include "MarketListMessages.pb.h"
#include "PBEnvelope.pb.h"
#include "QuoteSnapshotMessages.pb.h"

#include <algorithm>
#include <optional>
#include <vector>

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
    // Ranked by the extended hours' own change, not the day's.
    struct Row
    {
        const SandboxSecurity *security = nullptr;
        HqPDataVO summary;
        double percent = 0;
    };
    const qint64 now = market.now();
    std::vector<Row> rows;
    for (const SandboxSecurity *s : hotUsMain(market)) {
        std::optional<HqPDataVO> summary =
            SandboxPrePostMinutes::latestSummary(market, s->securityCode, now);
        if (!summary)
            continue;
        const double percent =
            SandboxHKBoards::sortNumber(QString::fromStdString(summary->highandlowlimited()));
        rows.push_back({s, std::move(*summary), percent});
    }
    const bool desc = order == QLatin1String("DESC");
    std::stable_sort(rows.begin(), rows.end(), [desc](const Row &a, const Row &b) {
        return SandboxHKBoards::ranksBefore(a.percent, a.security->securityCode, b.percent,
                                            b.security->securityCode, desc);
    });
    HqPublicQueryPUpLowListResponse answer;
    if (!rows.empty())
        answer.set_ptype(rows.front().summary.ptype());
    const auto [from, to] = SandboxHKBoards::pageBounds(qint64(rows.size()), offset, limit);
    for (qint64 i = from; i < to; ++i) {
        const Row &r = rows[size_t(i)];
        SimpleBysecurityCodesVO *row = answer.add_data();
        row->set_securitycode(r.summary.securitycode());
        row->set_name(r.security->name.toStdString());
        row->set_datatype(r.security->dataType.toStdString());
        row->set_lastprice(r.summary.lastprice());
        row->set_precloseprice(r.summary.precloseprice());
        row->set_highandlow(r.summary.highandlow());
        row->set_highandlowlimited(r.summary.highandlowlimited());
    }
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
                            QString::fromStdString(m.offset()).toLongLong(),
                            QString::fromStdString(m.limit()).toLongLong());
            SandboxBroker::answerOk(response, kPrePostResponse, answer);
        });
}
