/*
 * Answers two quote requests about broker seats, decides who may subscribe to topic "16" and
 * supplies that topic's pushes. One request lists the seats queued at each price level of one
 * security; the other finds the securities in which one seat is queued. Both read the market's
 * broker queues through the same walk, which turns a flat list with separators into level numbers.
 * Installing hangs one object under the broker and registers callbacks there, so later requests
 * and push rounds reach this code through the broker. The per-security request and the
 * subscription gate share one rights check, which is left to the order book.
 */
#include "sandbox/SandboxBrokerQueue.h"

#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxConnection.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxOrderBook.h"
#include "sandbox/SandboxPushBuilder.h"
#include "sandbox/SandboxReferenceData.h"

#include "BasicReferenceDataMessages.pb.h"
#include "ChartTickBrokerMessages.pb.h"
#include "ConnectionAndPushMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <algorithm>
#include <array>

namespace {

// Held as UTF-8 bytes: the response message takes them directly, while the gate converts them to a
// QString.
const char *const kSandboxBrokerQueueNoLevel2 = "无港股Level-2行情权限";

// Pads with zeros to four digits, so 7 becomes "0007"; longer numbers are not cut.
QString sandboxBrokerQueueSeat(int item)
{
    return QStringLiteral("%1").arg(item, 4, 10, QLatin1Char('0'));
}

// The seats of one side with their levels; separators start the next level.
template <class Visit>
void sandboxBrokerQueueWalk(const QList<SandboxMarket::BrokerItem> &items, Visit visit)
{
    // Levels count from 1, which leaves 0 free to mean "not found" in seatQueues.
    int level = 1;
    for (const SandboxMarket::BrokerItem &item : items) {
        // Separators never reach the visitor. One with a positive item raises the level by exactly
        // one, whatever its value: seats A, B, a separator with item 1, then seat C give levels 1,
        // 1 and 2.
        if (item.type == QLatin1String("S")) {
            if (item.item > 0)
                ++level;
            continue;
        }
        visit(item, level);
    }
}

} // namespace

// Can be called repeatedly: a queue that is already a direct child of the broker is reused, and
// its handlers are registered again. Returns null only for a null broker.
SandboxBrokerQueue *SandboxBrokerQueue::install(SandboxBroker *broker)
{
    if (!broker)
        return nullptr;
    auto *queue = broker->findChild<SandboxBrokerQueue *>(QString(), Qt::FindDirectChildrenOnly);
    if (!queue)
        queue = new SandboxBrokerQueue(broker);
    queue->installHandlers();
    return queue;
}

// The broker becomes the parent, so it owns the queue, and install finds it again among the
// broker's children.
SandboxBrokerQueue::SandboxBrokerQueue(SandboxBroker *broker) : QObject(broker), m_broker(broker) {}

// Without a queue for the code the answer stays empty, with no data part. With preIpo set, seats
// outside the pre-IPO list keep their number but get no name.
HqBrokerListDataResponse SandboxBrokerQueue::snapshot(const SandboxMarket &market, const QString &securityCode, bool preIpo)
{
    HqBrokerListDataResponse answer;
    const std::optional<SandboxMarket::BrokerQueue> queue = market.brokerQueue(securityCode);
    if (!queue)
        return answer;
    for (int side = 0; side < 2; ++side) {
        // Taken before the walk, so the data part exists even when both sides have no seats.
        HqBrokerDataListVO *data = answer.mutable_data();
        sandboxBrokerQueueWalk(side == 0 ? queue->bids : queue->asks, [&](const SandboxMarket::BrokerItem &item, int level) {
            HqBrokerDataVO *vo = side == 0 ? data->add_bidbrokerlist() : data->add_askbrokerlist();
            const QString seat = sandboxBrokerQueueSeat(item.item);
            vo->set_level(std::to_string(level));
            vo->set_item(seat.toStdString());
            vo->set_type(item.type.toStdString());
            // Named from the list the client names them from.
            if (!preIpo || SandboxReferenceData::isPreIpoSeat(item.item))
                vo->set_name(SandboxReferenceData::broker(item.item).name());
        });
    }
    return answer;
}

// Goes through the securities, notes the level at which the seat stands on each side, then sorts
// and cuts the two sides separately. A limit of 0 or less keeps every row.
HqPublicQueryBrokerResponse SandboxBrokerQueue::seatQueues(const SandboxMarket &market, const QString &seat,
                                                           qint64 msecsSinceEpoch, int limit)
{
    struct Row
    {
        // Kept as a number until the answer is written, so that level 10 sorts after level 9.
        int level;
        QString code;
        QString price;
        QString name;
        QString dataType;
    };
    QList<Row> bids;
    QList<Row> offers;
    // Compared as a number, so "0007" and "7" find the same seat.
    const int wanted = seat.toInt();
    for (const SandboxSecurity &security : market.securities()) {
        if (security.marketDigit() != 1 || security.isIndex())
            continue;
        const std::optional<SandboxMarket::BrokerQueue> queue = market.brokerQueue(security.securityCode);
        if (!queue)
            continue;
        // Level found on the bid and ask side, 0 for none: {3, 0} yields one bid row at level 3
        // and no offer row.
        std::array<int, 2> found{0, 0};
        for (int side = 0; side < 2; ++side)
            sandboxBrokerQueueWalk(side == 0 ? queue->bids : queue->asks, [&](const SandboxMarket::BrokerItem &item, int level) {
                // The walk runs from level 1 upwards, so keeping the first hit keeps the best
                // level and gives at most one row per side and security.
                if (!found[side] && item.item == wanted)
                    found[side] = level;
            });
        if (!found[0] && !found[1])
            continue;
        // The price of the level the seat stands at.
        const std::optional<SandboxMarket::OrderBook> book = market.orderBook(security.securityCode);
        for (int side = 0; side < 2; ++side) {
            if (!found[side])
                continue;
            const QList<SandboxMarket::BookLevel> levels = book ? (side == 0 ? book->bids : book->asks)
                                                                : QList<SandboxMarket::BookLevel>();
            // Levels count from 1 and the list from 0, so level 3 reads index 2. A level deeper
            // than the book, or a missing book, leaves the price empty instead of reading past the
            // end.
            const QString price = found[side] <= levels.size()
                                      ? SandboxMarket::priceText(levels.at(found[side] - 1).price, security.decimals)
                                      : QString();
            (side == 0 ? bids : offers).append({found[side], security.securityCode, price, security.name, security.dataType});
        }
    }
    // Equal levels are ordered by code, because std::sort does not preserve the order of equal
    // rows.
    const auto byLevel = [](const Row &a, const Row &b) { return a.level != b.level ? a.level < b.level : a.code < b.code; };
    std::sort(bids.begin(), bids.end(), byLevel);
    std::sort(offers.begin(), offers.end(), byLevel);
    // Cut only after sorting, so the best levels remain: with limit 5, 8 bids and 3 offers become
    // 5 and 3.
    if (limit > 0) {
        bids = bids.mid(0, limit);
        offers = offers.mid(0, limit);
    }
    HqPublicQueryBrokerResponse answer;
    for (const Row &row : std::as_const(bids)) {
        HqBrokerSupervisionBidDataVO *vo = answer.add_biddata();
        vo->set_level(std::to_string(row.level));
        vo->set_securitycode(row.code.toStdString());
        vo->set_price(row.price.toStdString());
        vo->set_name(row.name.toStdString());
        vo->set_datatype(row.dataType.toStdString());
    }
    for (const Row &row : std::as_const(offers)) {
        HqBrokerSupervisionOfferDataVO *vo = answer.add_offerdata();
        vo->set_level(std::to_string(row.level));
        vo->set_securitycode(row.code.toStdString());
        vo->set_price(row.price.toStdString());
        vo->set_name(row.name.toStdString());
        vo->set_datatype(row.dataType.toStdString());
    }
    // Hong Kong time of the moment passed in, set even when no row was found.
    answer.set_date(
        SandboxMarketClock::marketTime(SandboxMarketClock::Market::HongKong, msecsSinceEpoch)
            .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
            .toStdString());
    return answer;
}

bool SandboxBrokerQueue::isGreyMarket(const QString &securityCode) const
{
    const SandboxReferenceData *reference = m_broker ? SandboxReferenceData::of(m_broker) : nullptr;
    return reference && reference->preIpoList().contains(securityCode);
}

bool SandboxBrokerQueue::isServed(const QString &sessionId, const QString &securityCode) const
{
    // The order book's rule: Hong Kong depth needs the Level-2 right unless
    // the security trades on the grey market.
    const SandboxOrderBook *book =
        m_broker ? m_broker->findChild<SandboxOrderBook *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    // Without an order book among the broker's direct children, nothing is served.
    return book && book->isServed(sessionId, securityCode);
}

void SandboxBrokerQueue::installHandlers()
{
    if (!m_broker)
        return;
    // The broker keeps the callbacks, which may outlive this object; the guarded pointer then
    // turns null, and each callback tests it before use.
    QPointer<SandboxBrokerQueue> self(this);
    const auto refuse = [](PBResponse *response) {
        response->set_responsecode(SandboxBroker::kCodeBadParameters);
        response->set_responsemsg("参数错误");
    };
    m_broker->setRequestHandler(
        SandboxChannel::Quote, kTradingBrokerRequest,
        [self, refuse](SandboxConnection &, const PBRequest &request, PBResponse *response) {
            HqRealTimeQueryTradingBrokerRequest query;
            // The order matters: the code is read only after the payload has unpacked as the
            // expected type.
            if (!self || !self->m_broker || !request.payload().UnpackTo(&query) || query.securitycode().empty())
                return refuse(response);
            const QString code = QString::fromStdString(query.securitycode());
            // Rights belong to the session named in the request and are tested before the market
            // is read.
            if (!self->isServed(QString::fromStdString(request.sid()), code)) {
                response->set_responsecode(SandboxOrderBook::kCodeNoLevel2);
                response->set_responsemsg(kSandboxBrokerQueueNoLevel2);
                return;
            }
            SandboxBroker::answerOk(response, kBrokerListResponse,
                                    snapshot(self->m_broker->market(), code, self->isGreyMarket(code)));
        });
    m_broker->setRequestHandler(
        SandboxChannel::Quote, kQueryBrokerRequest,
        [self, refuse](SandboxConnection &, const PBRequest &request, PBResponse *response) {
            HqPublicQueryBrokerRequest query;
            if (!self || !self->m_broker || !request.payload().UnpackTo(&query) || query.brokercode().empty())
                return refuse(response);
            // The time comes from the broker's market clock. The level text serves as the row
            // limit, and empty or non-numeric text converts to 0, meaning no limit.
            SandboxBroker::answerOk(
                response, kQueryBrokerResponse,
                seatQueues(self->m_broker->market(), QString::fromStdString(query.brokercode()),
                           SandboxMarketClock::of(self->m_broker.data())->currentMSecsSinceEpoch(),
                           QString::fromStdString(query.level()).toInt()));
        });
    m_broker->setSubscriptionGate(
        QStringLiteral("16"),
        [self](const SandboxConnection &, const PBRequest &request, const SandboxSubscription &subscription, qint32 *code,
               QString *message) {
            // The same check as for the snapshot, so what a session may subscribe to matches what
            // it may query.
            if (self && self->isServed(QString::fromStdString(request.sid()), subscription.securityCode))
                return true;
            *code = SandboxOrderBook::kCodeNoLevel2;
            *message = QString::fromUtf8(kSandboxBrokerQueueNoLevel2);
            return false;
        });
    m_broker->setTopicPushes(
        QStringLiteral("16"), [self](const SandboxSubscription &subscription, const SandboxBroker::PushAdder &add) {
            if (!self || !self->m_broker)
                return;
            // Grey-market securities differ only in the push number; the payloads are built the
            // same way.
            const qint32 number = self->isGreyMarket(subscription.securityCode) ? kBrokerQueuePreIpoPush : kBrokerQueuePush;
            for (const BrokerQueueNotify &n : SandboxPushBuilder::brokerQueue(self->m_broker->market(), subscription.securityCode))
                add(number, n);
        });
}
