/*
 * Serves the order book of the quote channel in two ways: as a snapshot on request and as pushes
 * to subscribers. installHandlers registers three callbacks with the broker: the request handler,
 * a gate asked about topic "17" subscriptions, and a source of pushes for that topic. The request
 * handler and the gate both decide through isServed, so a session gets the same answer from
 * either. Prices, depth and securities come from the broker's market at the time of the call;
 * nothing is cached here.
 */
#include "sandbox/SandboxOrderBook.h"

#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxConnection.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxMembers.h"
#include "sandbox/SandboxPushBuilder.h"
#include "sandbox/SandboxReferenceData.h"

#include "ChartTickBrokerMessages.pb.h"
#include "ConnectionAndPushMessages.pb.h"
#include "PBEnvelope.pb.h"

namespace {

const char *const kSandboxNoLevel2Text = "无港股Level-2行情权限";

// The message carries its numbers as text; the price is written with the security's own decimals.
void sandboxOrderBookFill(HqLevelDataVO *vo, const SandboxMarket::BookLevel &level, int decimals)
{
    vo->set_pricelevel(std::to_string(level.level));
    vo->set_numberoforders(std::to_string(level.orders));
    vo->set_price(SandboxMarket::priceText(level.price, decimals).toStdString());
    vo->set_aggregatequantity(std::to_string(level.quantity));
}

} // namespace

// Finds the book among the broker's direct children before making one, so repeated calls keep a
// single object, owned by the broker, and only register its callbacks again. Returns null without
// a broker.
SandboxOrderBook *SandboxOrderBook::install(SandboxBroker *broker)
{
    if (!broker)
        return nullptr;
    auto *book = broker->findChild<SandboxOrderBook *>(QString(), Qt::FindDirectChildrenOnly);
    if (!book)
        book = new SandboxOrderBook(broker);
    book->installHandlers();
    return book;
}

SandboxOrderBook::SandboxOrderBook(SandboxBroker *broker) : QObject(broker), m_broker(broker) {}

int SandboxOrderBook::levelsFor(const SandboxSecurity &security)
{
    // Digit 1 is Hong Kong and 2 is US; any other digit gets the A-share depth.
    switch (security.marketDigit()) {
    case 1:
        return 10;
    case 2:
        return 1;
    default:
        return 5;
    }
}

// Fills in as much as the market knows: an unknown code gives an empty answer, and a security
// without a book gives at most its previous close.
HqLevelListDataResponse SandboxOrderBook::snapshot(const SandboxMarket &market, const QString &securityCode)
{
    HqLevelListDataResponse answer;
    const SandboxSecurity *s = market.security(securityCode);
    if (!s)
        return answer;
    if (const std::optional<SandboxQuote> q = market.quote(securityCode))
        answer.set_precloseprice(SandboxMarket::priceText(q->preClose, s->decimals).toStdString());
    const std::optional<SandboxMarket::OrderBook> book = market.orderBook(securityCode, levelsFor(*s));
    if (!book)
        return answer;
    for (const SandboxMarket::BookLevel &level : book->asks)
        sandboxOrderBookFill(answer.mutable_data()->add_asklevellist(), level, s->decimals);
    for (const SandboxMarket::BookLevel &level : book->bids)
        sandboxOrderBookFill(answer.mutable_data()->add_bidlevellist(), level, s->decimals);
    return answer;
}

bool SandboxOrderBook::isGreyMarket(const QString &securityCode) const
{
    const SandboxReferenceData *reference = m_broker ? SandboxReferenceData::of(m_broker) : nullptr;
    return reference && reference->preIpoList().contains(securityCode);
}

// An unknown code counts as served, so the caller gets an empty snapshot rather than a refusal
// about rights. For an ordinary Hong Kong security the right must be shown: a missing member list
// or a session without a member means no.
bool SandboxOrderBook::isServed(const QString &sessionId, const QString &securityCode) const
{
    if (!m_broker)
        return false;
    const SandboxSecurity *s = m_broker->market().security(securityCode);
    if (!s || s->marketDigit() != 1 || isGreyMarket(securityCode))
        return true;
    const SandboxMembers *members = SandboxMembers::of(m_broker);
    const std::optional<SandboxMember> member = members ? members->memberForSession(sessionId) : std::nullopt;
    return member && member->canReadLv2;
}

void SandboxOrderBook::installHandlers()
{
    if (!m_broker)
        return;
    // The broker keeps the callbacks, so they hold a guarded pointer and test it on each call
    // instead of relying on this object still being there.
    QPointer<SandboxOrderBook> self(this);
    m_broker->setRequestHandler(
        SandboxChannel::Quote, kTenLevelRequest,
        [self](SandboxConnection &, const PBRequest &request, PBResponse *response) {
            HqRealTimeQueryTenLevelRequest query;
            if (!self || !self->m_broker || !request.payload().UnpackTo(&query) || query.securitycode().empty()) {
                response->set_responsecode(SandboxBroker::kCodeBadParameters);
                response->set_responsemsg("参数错误");
                return;
            }
            const QString code = QString::fromStdString(query.securitycode());
            if (!self->isServed(QString::fromStdString(request.sid()), code)) {
                response->set_responsecode(kCodeNoLevel2);
                response->set_responsemsg(kSandboxNoLevel2Text);
                return;
            }
            SandboxBroker::answerOk(response, kLevelListResponse, snapshot(self->m_broker->market(), code));
        });
    // Code and message are set only on refusal. If this object is gone the subscription is refused
    // too.
    m_broker->setSubscriptionGate(
        QStringLiteral("17"),
        [self](const SandboxConnection &, const PBRequest &request, const SandboxSubscription &subscription,
               qint32 *code, QString *message) {
            if (self && self->isServed(QString::fromStdString(request.sid()), subscription.securityCode))
                return true;
            *code = kCodeNoLevel2;
            *message = QString::fromUtf8(kSandboxNoLevel2Text);
            return false;
        });
    m_broker->setTopicPushes(
        QStringLiteral("17"), [self](const SandboxSubscription &subscription, const SandboxBroker::PushAdder &add) {
            if (!self || !self->m_broker)
                return;
            const SandboxMarket &market = self->m_broker->market();
            const SandboxSecurity *s = market.security(subscription.securityCode);
            if (!s)
                return;
            // The push number depends on the pre-IPO list at the time of the push, so a security
            // that leaves the list changes from 22 to 9 without a new subscription.
            const qint32 number = self->isGreyMarket(subscription.securityCode) ? kOrderBookPreIpoPush : kOrderBookPush;
            for (const OrderBookFullNotify &n : SandboxPushBuilder::orderBook(market, subscription.securityCode, levelsFor(*s)))
                add(number, n);
        });
}
