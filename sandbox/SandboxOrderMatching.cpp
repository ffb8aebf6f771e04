/*
 * Takes, changes, fills and ends the members' stock orders against the market's best bid and ask.
 * An order enters through place, which reserves cash for a buy or shares for a sell; matchStep
 * then turns that reservation into deals by way of fill, and finish releases what is left when the
 * order closes. Orders, accounts and deals live in SandboxTradeAccounts, and this class keeps only
 * the acceptances waiting to be pushed and a few values cached for the length of one step.
 * Acceptances are pushed after the answer to the request, and before any fill of a step.
 */
#include "sandbox/SandboxOrderMatching.h"

#include "platform/QZScheduler.h"
#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxCondOrders.h"
#include "sandbox/SandboxLog.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxMemberNotices.h"
#include "sandbox/SandboxMembers.h"
#include "sandbox/SandboxMessageService.h"

#include "AlertCondOrderMessages.pb.h"
#include "ConnectionAndPushMessages.pb.h"
#include "PBEnvelope.pb.h"
#include "TradingMessages.pb.h"

#include <QDateTime>
#include <QTimeZone>

#include <algorithm>
#include <vector>

namespace {

// Status codes of an order. notify sends them to the client unchanged, so their values are part of
// the protocol.
const QString kSandboxOrderAccepted = QStringLiteral("2");
const QString kSandboxOrderPartFilled = QStringLiteral("7");
const QString kSandboxOrderFilled = QStringLiteral("8");
const QString kSandboxOrderCancelled = QStringLiteral("6");
const QString kSandboxOrderPartCancelled = QStringLiteral("5");
const QString kSandboxOrderRefused = QStringLiteral("9");

// Any exchange other than "K" is checked against the US list.
bool sandboxOrderTypeValid(const QString &exchangeType, const QString &entrustType)
{
    static const QStringList hongKong = {QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("0"),
                                         QStringLiteral("6")};
    static const QStringList us = {QStringLiteral("3"), QStringLiteral("5")};
    return (exchangeType == QLatin1String("K") ? hongKong : us).contains(entrustType);
}

// The fill, reservation and proceeds of a quantity at a price; both are
// bounded (kMaxQuantity, kMaxPrice), so the product fits.
qint64 sandboxOrderAmount(qint64 quantity, qint64 price)
{
    return quantity * price;
}

// Gives the date or time in the market of the order's exchange, so one moment can read differently
// for two orders.
QString sandboxOrderClockText(SandboxBroker *broker, const QString &exchangeType, const char *format)
{
    return SandboxMarketClock::of(broker)
        ->now(SandboxMarketClock::marketOfExchange(exchangeType))
        .toString(QLatin1String(format));
}

} // namespace

SandboxOrderMatching::SandboxOrderMatching(SandboxBroker *broker, SandboxTradeAccounts *accounts)
    : QObject(broker), m_broker(broker), m_accounts(accounts)
{
}

// Returns the object already installed, if there is one, without registering again. A new one
// becomes a child of the broker, answers the entrust and modify requests, and ends day orders both
// at each day roll and once right here.
SandboxOrderMatching *SandboxOrderMatching::install(SandboxBroker *broker, SandboxTradeAccounts *accounts)
{
    if (!broker || !accounts)
        return nullptr;
    if (SandboxOrderMatching *matching = of(broker))
        return matching;
    auto *matching = new SandboxOrderMatching(broker, accounts);
    const QPointer<SandboxOrderMatching> held(matching);
    // Wraps a member function as a request handler. The guarded pointer makes the handler do
    // nothing once the object is gone.
    const auto on = [held](void (SandboxOrderMatching::*answer)(const PBRequest &, PBResponse *)) {
        return [held, answer](SandboxConnection &, const PBRequest &r, PBResponse *a) {
            if (held)
                (held.data()->*answer)(r, a);
        };
    };
    broker->setRequestHandler(SandboxChannel::Platform, kEntrustRequest, on(&SandboxOrderMatching::answerEntrust));
    broker->setRequestHandler(SandboxChannel::Platform, kModifyRequest, on(&SandboxOrderMatching::answerModify));
    SandboxMarketClock *clock = SandboxMarketClock::of(broker);
    connect(clock, &SandboxMarketClock::dayRolled, matching,
            [matching](SandboxMarketClock::Market market, const QDate &day) {
                matching->expireDayOrders(market, day);
            });
    // Kept orders of a day the sandbox was stopped over end as its roll would
    // have ended them, their cash free again.
    const qint64 now = clock->currentMSecsSinceEpoch();
    for (const auto market : {SandboxMarketClock::Market::HongKong, SandboxMarketClock::Market::US})
        matching->expireDayOrders(market, SandboxMarketClock::quoteDay(market, now));
    return matching;
}

SandboxOrderMatching *SandboxOrderMatching::of(const SandboxBroker *broker)
{
    return broker ? broker->findChild<SandboxOrderMatching *>(QString(), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

std::optional<CondOrder> SandboxOrderMatching::condOrder(const QString &id) const
{
    const SandboxCondOrders *orders = SandboxCondOrders::of(m_broker);
    return orders ? orders->order(id) : std::nullopt;
}

// Without the conditional order service the change is dropped silently.
void SandboxOrderMatching::setCondOrder(const QString &qzNo, const CondOrder &order)
{
    if (SandboxCondOrders *orders = SandboxCondOrders::of(m_broker))
        orders->setOrder(qzNo, order);
}

// Returns an empty string for a good price, else the text shown to the member. Prices are whole
// thousandths, so 0.01 is 10 and 9,995 is 9995000. The sign and range are tested before the step
// is looked up for that price.
QString SandboxOrderMatching::checkLimitPrice(const SandboxSecurity &security, const std::optional<qint64> &price)
{
    if (!price)
        return QStringLiteral("委托价格无效");
    if (*price <= 0)
        return QStringLiteral("委托价格须大于0");
    const int digit = security.marketDigit();
    // Hong Kong prices run from 0.01 to 9,995 on the spread table.
    if (digit == 1 && (*price < 10 || *price > 9995000))
        return QStringLiteral("委托价格超出价位表范围");
    const qint64 step = SandboxMarket::priceStep(digit, *price);
    if (*price % step != 0)
        return QStringLiteral("委托价格不符合价位规则，该价位的最小变动为%1")
            .arg(SandboxMarket::priceText(step, 3));
    return QString();
}

// Returns an empty string for a good quantity. With a lot size of 100, 300 passes and 250 is
// refused. A lot size below 1 counts as 1, which avoids a division by zero and accepts any
// positive quantity.
QString SandboxOrderMatching::checkQuantity(const SandboxSecurity &security, const std::optional<qint64> &quantity)
{
    if (!quantity || *quantity <= 0)
        return QStringLiteral("委托数量无效");
    if (*quantity % std::max(security.lotSize, 1) != 0)
        return QStringLiteral("委托数量须为每手%1股的整数倍").arg(security.lotSize);
    return QString();
}

// The highest price a market buy may pay: the best ask plus the collar percentage, rounded up to a
// whole thousandth. With a collar of 5, an ask of 1001 gives (105105 + 99) / 100 = 1052, where
// plain division would give 1051. Returns 0 when there is no ask, which place turns into a
// refusal.
qint64 SandboxOrderMatching::marketReservePrice(const QString &stockCode) const
{
    const auto book = m_broker->market().orderBook(stockCode, 1);
    if (!book || book->asks.isEmpty())
        return 0;
    const qint64 ask = book->asks.constFirst().price;
    return (ask * (100 + kMarketCollarPercent) + 99) / 100;
}

void SandboxOrderMatching::answerEntrust(const PBRequest &request, PBResponse *response)
{
    if (!m_broker || !m_accounts)
        return;
    StockEntrustRequest asked;
    const std::optional<QString> qzNo = m_accounts->tradingRequest(
        request, response, &asked, SandboxTradeAccounts::SessionUse::Order);
    // With no member returned there is nothing to place, and the response is left as
    // tradingRequest made it.
    if (!qzNo)
        return;
    const Placed placed = place(*qzNo, asked);
    if (placed.entrustId.isEmpty()) {
        SandboxTradeAccounts::refuse(response, placed.code, placed.refusal);
        return;
    }
    CommonStringResponse answer;
    answer.set_data(placed.entrustId.toStdString());
    SandboxBroker::answerOk(response, kEntrustResponse, answer);
    // The acceptance push is arranged last, once the answer is filled in.
    notifyAfterAnswer(*m_accounts->order(placed.entrustId));
}

// Places an order for a member and returns its id, or an empty id with a code and a text. Refusals
// come in two kinds. A wrong account, security, side or order type is turned down before an order
// exists and leaves no record. A bad price or quantity, or too little cash or stock, is recorded
// as an order with status "9" that reserves nothing.
SandboxOrderMatching::Placed SandboxOrderMatching::place(const QString &qzNo, const StockEntrustRequest &asked)
{
    using Accounts = SandboxTradeAccounts;
    Placed placed;
    if (!m_broker || !m_accounts) {
        placed.code = SandboxBroker::kCodeBadParameters;
        placed.refusal = QStringLiteral("交易服务不可用");
        return placed;
    }
    // Gives back a copy of placed with its id still empty, which is how answerEntrust recognises a
    // refusal.
    const auto refuse = [&placed](qint32 code, const QString &text) {
        placed.code = code;
        placed.refusal = text;
        return placed;
    };
    const QString exchangeType = QString::fromStdString(asked.exchangetype());
    Accounts::Account *account = m_accounts->account(qzNo, exchangeType);
    if (!account)
        return refuse(Accounts::kNoAccountCode, QStringLiteral("未开通该市场的交易账户"));
    const SandboxSecurity *security =
        Accounts::resolve(m_broker->market(), QString::fromStdString(asked.stockcode()), exchangeType);
    if (!security)
        return refuse(SandboxBroker::kCodeBadParameters, QStringLiteral("证券代码不存在"));
    const QString side = QString::fromStdString(asked.entrustbs());
    const QString type = QString::fromStdString(asked.entrusttype());
    if (side != QLatin1String("1") && side != QLatin1String("2"))
        return refuse(SandboxBroker::kCodeBadParameters, QStringLiteral("买卖方向无效"));
    if (!sandboxOrderTypeValid(exchangeType, type))
        return refuse(SandboxBroker::kCodeBadParameters, QStringLiteral("委托类型无效"));

    Order order;
    order.qzNo = qzNo;
    order.exchangeType = exchangeType;
    order.stockCode = security->securityCode;
    order.stockName = security->name;
    order.entrustBs = side;
    order.entrustType = type;
    // matchStep divides by this, so it must never be below 1.
    order.lotSize = std::max(security->lotSize, 1);
    order.entrustTime = SandboxMarketClock::of(m_broker)->currentMSecsSinceEpoch();
    if (const SandboxMembers *members = SandboxMembers::of(m_broker))
        order.fundAccount = members->member(qzNo).value_or(SandboxMember()).stockAccount;
    const std::optional<qint64> price = Accounts::parsePrice(QString::fromStdString(asked.entrustprice()));
    const std::optional<qint64> quantity = Accounts::parseQuantity(QString::fromStdString(asked.entrustamount()));
    // An unreadable number is stored as 0 so the refused order can still be recorded; the checks
    // below look at the optionals, not at these fields.
    order.price = price.value_or(0);
    order.quantity = quantity.value_or(0);

    // A market or auction order takes the price of the step; its price is "0".
    QString refusal = order.isWhole() ? (price ? QString() : QStringLiteral("委托价格无效"))
                                      : checkLimitPrice(*security, price);
    if (order.isWhole())
        order.price = 0;
    if (refusal.isEmpty())
        refusal = checkQuantity(*security, quantity);
    // Cash or shares are looked at only once price and quantity have passed, so the first refusal
    // found is the one reported.
    if (refusal.isEmpty() && order.isBuy()) {
        order.reservePrice = order.isWhole() ? marketReservePrice(order.stockCode) : order.price;
        order.reserved = m_accounts->buyReservation(order, order.quantity, order.reservePrice);
        // This test comes before the one on cash: without an ask the reserve price is 0, and a
        // reservation based on it would say nothing about what the buy costs.
        if (order.reservePrice <= 0)
            refusal = QStringLiteral("暂无卖盘报价，不能以市价买入");
        else if (order.reserved > Accounts::buyingPower(*account))
            refusal = QStringLiteral("可用资金不足");
    } else if (refusal.isEmpty() && order.quantity > m_accounts->sellableNow(qzNo, exchangeType, order.stockCode)) {
        refusal = QStringLiteral("可卖数量不足");
    }
    if (!refusal.isEmpty()) {
        order.status = kSandboxOrderRefused;
        order.refusal = refusal;
        // The amount worked out above was never added to the account, so it must not stay on the
        // order either.
        order.reserved = 0;
        m_accounts->addOrder(order);
        return refuse(kOrderRefusedCode, refusal);
    }

    order.status = kSandboxOrderAccepted;
    // From here on the cash or the shares count as taken, so a second order cannot use them. fill,
    // finish and answerModify must move the order's own figures and these totals together.
    if (order.isBuy())
        account->reservedCash += order.reserved;
    else
        account->holdings[order.stockCode].reservedBySells += order.quantity;
    placed.entrustId = m_accounts->addOrder(order);
    qCInfo(lcSandbox).noquote() << "order" << placed.entrustId << "of" << qzNo << (order.isBuy() ? "buy" : "sell")
                                << order.quantity << order.stockCode << "at" << order.price;
    return placed;
}

// Queues the push that tells the member of an accepted or changed order. A member with no
// listening connection gets nothing queued.
void SandboxOrderMatching::notifyAfterAnswer(const Order &order, qint32 request)
{
    // The broker writes the answer once this handler returns; a held answer
    // goes out later, and the push waits as long, unless a step fills the
    // order first: its acceptance is then told before its fills.
    if (!SandboxMemberNotices::listeningMembers(*m_broker).contains(order.qzNo))
        return;
    // A copy is kept, so the push shows the order as it was accepted even if it is filled or
    // cancelled before the flush.
    m_accepted.append(order);
    const SandboxFaults faults = m_broker->faults(SandboxChannel::Platform);
    // The delay applies only when the held request is the one being answered here; otherwise the
    // flush runs as soon as control is back in the event loop.
    const qint64 delay = faults.heldRequest == request ? faults.holdMs : 0;
    const auto flush = [this] { flushAccepted(); };
    if (delay > 0)
        QZScheduler::shared()->after(delay, this, flush);
    else
        QMetaObject::invokeMethod(this, flush, Qt::QueuedConnection);
}

void SandboxOrderMatching::flushAccepted()
{
    // The list is emptied before sending, so an acceptance goes out once although several flushes
    // may be pending; a flush that finds the list empty sends nothing.
    const QList<Order> accepted = std::exchange(m_accepted, {});
    for (const Order &order : accepted)
        notify(order, order.price, 0);
}

// Sends one order push with the given price and quantity and the order's current status. Callers
// pass the traded quantity for a fill, 0 for an acceptance, a change or a refusal, and the total
// dealt for a withdrawal. The status must therefore be set before the call.
void SandboxOrderMatching::notify(const Order &order, qint64 price, qint64 quantity)
{
    // A step may fill thousands of orders: no push is made for a member no
    // connection listens for.
    if (m_listeners ? !m_listeners->contains(order.qzNo)
                    : !SandboxMemberNotices::listeningMembers(*m_broker).contains(order.qzNo))
        return;
    // The moment's date and time texts, made once a second per exchange: a
    // step may push thousands of fills.
    const qint64 now = m_stepMoment ? *m_stepMoment : SandboxMarketClock::of(m_broker)->currentMSecsSinceEpoch();
    // Exchange "P" has a stamp of its own because its market's local time differs; the others
    // share the first.
    Stamp &stamp = order.exchangeType == QLatin1String("P") ? m_stamps[1] : m_stamps[0];
    // Moments 5001 and 5999 both fall in second 5 and reuse the texts. The test for an empty date
    // covers a stamp that was never filled.
    if (stamp.second != now / 1000 || stamp.date.empty()) {
        stamp.second = now / 1000;
        stamp.date = sandboxOrderClockText(m_broker, order.exchangeType, "yyyyMMdd").toStdString();
        stamp.time = sandboxOrderClockText(m_broker, order.exchangeType, "HHmmss").toStdString();
    }
    const SandboxSecurity *security = m_broker->market().security(order.stockCode);
    StockDeliverNotify push;
    push.set_fundaccount(order.fundAccount.toStdString());
    push.set_stockcode(order.stockCode.toStdString());
    push.set_stockname(order.stockName.toStdString());
    push.set_entrustbs(order.entrustBs.toStdString());
    // Three decimals are used if the market no longer knows the security.
    push.set_businessprice(SandboxMarket::priceText(price, security ? security->decimals : 3).toStdString());
    push.set_businessamount(std::to_string(quantity));
    push.set_businessdate(stamp.date);
    push.set_businesstime(stamp.time);
    push.set_exchangetype(order.exchangeType.toStdString());
    push.set_entruststatus(order.status.toStdString());
    SandboxMemberNotices::send(*m_broker, SandboxMemberNotices::kOrderPush, push, order.qzNo);
}

// Runs one round of matching over the open orders and returns the number of fills. Each order is
// filled at most once a round, at the best opposite price. For the length of the round the time,
// the listeners and the last account used are cached in members, which change how notify,
// accountOf and fill work, so each way out must clear those that were set.
int SandboxOrderMatching::matchStep()
{
    if (!m_broker || !m_accounts)
        return 0;
    // One moment serves the whole step, so its deals carry the same time. It is set before the
    // flush because notify reads it.
    m_stepMoment = SandboxMarketClock::of(m_broker)->currentMSecsSinceEpoch();
    m_listeners = SandboxMemberNotices::listeningMembers(*m_broker);
    // Waiting acceptances go out before any fill can be pushed, and also when matching is switched
    // off.
    flushAccepted();
    if (!m_enabled) {
        m_stepMoment.reset();
        m_listeners.reset();
        return 0;
    }
    const SandboxMarket &market = m_broker->market();
    // One level-1 book per security of the step, shared by its orders, by
    // the accounts' number of its code.
    struct StepBook
    {
        bool fetched = false;
        std::optional<SandboxMarket::OrderBook> book;
        const SandboxSecurity *security = nullptr;
    };
    std::vector<StepBook> books(size_t(m_accounts->securityNumbers()));
    const auto bookOf = [&](int number, const QString &stockCode) -> StepBook & {
        // A code may be given its number during the step, beyond the size taken at the start.
        // Growing the vector moves its elements, so a reference from bookOf holds only until the
        // next call.
        if (size_t(number) >= books.size())
            books.resize(size_t(number) + 1);
        StepBook &found = books[size_t(number)];
        // Marked as fetched even when the market has no book, so a security without one is asked
        // for only once a step.
        if (!found.fetched)
            found = StepBook{true, market.orderBook(stockCode, 1), market.security(stockCode)};
        return found;
    };
    // The order's best level of the book, null for none.
    const auto bestFor = [](const StepBook &found, bool buy) -> const SandboxMarket::BookLevel * {
        if (!found.book)
            return nullptr;
        // A buy trades against the asks and a sell against the bids.
        const QList<SandboxMarket::BookLevel> &levels = buy ? found.book->asks : found.book->bids;
        return levels.isEmpty() ? nullptr : &levels.constFirst();
    };
    int fills = 0;
    const SandboxTradeAccounts &accounts = *m_accounts;
    // The number of the order's stock code when its key is current, else -1.
    const auto tryFill = [&](int index, int number) {
        const Order &order = accounts.orderAt(index);
        // Tested again here because the caller has not looked at the order itself, only at its
        // key, or at nothing when the key is out of date.
        if (!order.isOpen() || !market.isTrading(SandboxMarketClock::digitOfExchange(order.exchangeType)))
            return;
        StepBook &found = bookOf(number >= 0 ? number : m_accounts->securityNumber(order.stockCode),
                                 order.stockCode);
        const SandboxMarket::BookLevel *level = bestFor(found, order.isBuy());
        if (!level)
            return;
        const SandboxMarket::BookLevel &best = *level;
        const qint64 remaining = order.quantity - order.dealt;
        qint64 quantity = 0;
        // A market or auction order is filled whole whatever size the level shows; a limit order
        // is also bounded by that size.
        if (order.isWhole()) {
            // A market buy keeps to the price its reservation was made at.
            if (!order.isBuy() || best.price <= order.reservePrice)
                quantity = remaining;
        } else if (order.isBuy() ? best.price <= order.price : best.price >= order.price) {
            // Whole lots of the level, but at least one. With lots of 100, a level of 1,250 allows
            // 1,200, and a level of 40 still allows 100. The level is not drawn down, so the next
            // order of the step meets the same size.
            const qint64 lots = std::max<qint64>(best.quantity / order.lotSize, 1) * order.lotSize;
            quantity = std::min(remaining, lots);
        }
        if (quantity <= 0)
            return;
        // The writable order is fetched only once a fill is certain; until then it is read through
        // the const reference.
        fill(m_accounts->orderAt(index), quantity, best.price, found.security);
        ++fills;
    };
    // Only the orders open as the step began, oldest first. An order whose
    // key is current is read only where the book's best reaches its price;
    // the rest is read as it is.
    const std::vector<SandboxTradeAccounts::OpenOrderKey> &keys = m_accounts->openOrderKeys();
    const size_t open = keys.size();
    // The first bound leaves out orders added during the step, the second guards against a list
    // that has become shorter.
    for (size_t i = 0; i < open && i < keys.size(); ++i) {
        // A copy, so it stays valid whatever a fill does to the list.
        const SandboxTradeAccounts::OpenOrderKey key = keys[i];
        // An outdated key may hold an old price or state, so nothing in it but the index is used,
        // and -1 makes tryFill look the security up.
        if (!accounts.keyIsCurrent(key.index)) {
            tryFill(key.index, -1);
            continue;
        }
        if (!key.open)
            continue;
        if (!market.isTrading(key.marketDigit))
            continue;
        // The first order of a security goes through tryFill, which fetches the book; later ones
        // can be turned away by their key alone.
        if (size_t(key.security) >= books.size() || !books[size_t(key.security)].fetched) {
            tryFill(key.index, key.security);
            continue;
        }
        const SandboxMarket::BookLevel *best = bestFor(books[size_t(key.security)], key.buy);
        if (!best)
            continue;
        // A market buy keeps to its reserve price; a market sell takes any bid.
        bool reaches = key.buy ? best->price <= key.price : best->price >= key.price;
        if (key.whole)
            reaches = !key.buy || best->price <= key.reservePrice;
        if (reaches)
            tryFill(key.index, key.security);
    }
    // Outside a step the moment must be read live again, and the cached account pointer must not
    // outlive the step in which it was looked up.
    m_stepMoment.reset();
    m_listeners.reset();
    m_stepAccount.reset();
    // Closed orders are removed only now, because the loop above walks the same list by index.
    m_accounts->pruneOpen();
    return fills;
}

// Within a step the last account found is kept, which saves the lookup while consecutive fills
// belong to the same member and exchange. Outside a step the account is looked up each time.
SandboxTradeAccounts::Account *SandboxOrderMatching::accountOf(const Order &order)
{
    if (!m_stepMoment)
        return m_accounts->account(order.qzNo, order.exchangeType);
    if (!m_stepAccount || m_stepAccount->qzNo != order.qzNo ||
        m_stepAccount->exchangeType != order.exchangeType)
        m_stepAccount = StepAccount{order.qzNo, order.exchangeType,
                                    m_accounts->account(order.qzNo, order.exchangeType)};
    return m_stepAccount->account;
}

// Books one trade: it moves the order's totals, the account's cash and the holding, closes the
// order when it is complete, then records the deal and tells the member. Without an account
// nothing is changed. The order of the steps matters, as the notes below explain.
void SandboxOrderMatching::fill(Order &order, qint64 quantity, qint64 price,
                                const SandboxSecurity *security)
{
    SandboxTradeAccounts::Account *account = accountOf(order);
    if (!account)
        return;
    const qint64 amount = sandboxOrderAmount(quantity, price);
    // The fees the order's dealt total comes to, less those already charged.
    const SandboxTradeFees::Fees fees = m_accounts->fees(order, amount, quantity);
    const qint64 charged = fees.total();
    order.dealt += quantity;
    order.dealtAmount += amount;
    order.fees += charged;
    // A first buy of a security has no holding yet, so an empty one is inserted. The iterator is
    // kept because finish may need it to erase the entry.
    auto held = account->holdings.find(order.stockCode);
    if (held == account->holdings.end())
        held = account->holdings.insert(order.stockCode, SandboxTradeAccounts::Holding());
    SandboxTradeAccounts::Holding &holding = *held;
    holding.stockCode = order.stockCode;
    if (order.isBuy()) {
        account->cash -= amount + charged;
        // What the rest still needs stays held; a fill at or below the
        // reserve price never needs more than was held for it (nothing once
        // all is dealt).
        const qint64 left = order.quantity - order.dealt;
        const qint64 needed =
            left > 0 ? m_accounts->buyReservation(order, left, order.reservePrice) : 0;
        // If 50,200 was held and the rest needs 30,120, then 20,080 is freed. The minimum keeps
        // the freed amount from going below zero, so a fill never raises the reservation. Order
        // and account are lowered by the same amount.
        const qint64 freed = order.reserved - std::min(order.reserved, needed);
        order.reserved -= freed;
        account->reservedCash -= freed;
        holding.held += quantity;
        holding.sellable += quantity;
        // The cost of a holding includes the fees of its buys.
        holding.costAmount += amount + charged;
    } else {
        account->cash += amount - charged;
        // The cost of what is left keeps its average price.
        const qint64 costSold = holding.held > 0
                                    ? qint64(static_cast<__int128>(holding.costAmount) * quantity / holding.held)
                                    : 0;
        holding.costAmount -= costSold;
        holding.held -= quantity;
        holding.sellable -= quantity;
        // The sold shares leave the reservation as they leave the holding; finish releases only
        // the unsold rest.
        holding.reservedBySells -= quantity;
    }
    const bool whole = order.dealt >= order.quantity;
    // Set before finish, postFill and notify: postFill tells a complete fill by this status, and
    // notify sends it.
    order.status = whole ? kSandboxOrderFilled : kSandboxOrderPartFilled;
    if (whole)
        finish(order, *account, held);

    SandboxTradeAccounts::Deal deal;
    deal.entrustId = order.entrustId;
    deal.qzNo = order.qzNo;
    deal.exchangeType = order.exchangeType;
    deal.stockCode = order.stockCode;
    deal.entrustBs = order.entrustBs;
    deal.price = price;
    deal.quantity = quantity;
    deal.amount = amount;
    deal.fees = fees;
    deal.time = m_stepMoment ? *m_stepMoment : SandboxMarketClock::of(m_broker)->currentMSecsSinceEpoch();
    // Comes before addDeal, which is handed the deal by move and may leave it empty.
    postFill(order, deal, security);
    m_accounts->addDeal(std::move(deal));
    notify(order, price, quantity);
}

void SandboxOrderMatching::postFill(const Order &order, const SandboxTradeAccounts::Deal &deal,
                                    const SandboxSecurity *security)
{
    // The service is looked up until it is found and then kept. A fill that happens before it
    // exists posts no message.
    if (!m_messages)
        m_messages = SandboxMessageService::of(m_broker);
    if (!m_messages)
        return;
    SandboxMessageService::Fill fill;
    fill.buy = order.isBuy();
    fill.price = deal.price;
    fill.decimals = security ? security->decimals : 3;
    fill.quantity = deal.quantity;
    fill.whole = order.status == kSandboxOrderFilled;
    SandboxMessageService::DayMessage message =
        SandboxMessageService::fillMessage(order.stockCode, order.stockName, fill);
    message.time = deal.time;
    message.dataType = security ? security->dataType : QString();
    m_messages->post(order.qzNo, std::move(message));
}

// For callers that have not looked the account up themselves. Without an account nothing is
// released.
void SandboxOrderMatching::finish(Order &order)
{
    SandboxTradeAccounts::Account *account = m_accounts->account(order.qzNo, order.exchangeType);
    if (account)
        finish(order, *account, account->holdings.find(order.stockCode));
}

// Releases what a closed order still holds back. It must run once per order and after the last
// change to its dealt quantity, since the share release is computed from it.
void SandboxOrderMatching::finish(Order &order, SandboxTradeAccounts::Account &account,
                                  QMap<QString, SandboxTradeAccounts::Holding>::iterator holding)
{
    // What a buy did not spend, and the shares a sell did not sell, are free.
    account.reservedCash -= order.reserved;
    // Cleared so that the order and the account's total stay in step.
    order.reserved = 0;
    if (holding == account.holdings.end())
        return;
    if (!order.isBuy())
        holding->reservedBySells -= std::max<qint64>(order.quantity - order.dealt, 0);
    // An entry goes only when no shares are left and no other sell has any reserved. Erasing makes
    // the caller's iterator invalid.
    if (holding->held <= 0 && holding->reservedBySells <= 0)
        account.holdings.erase(holding);
}

// Withdraws what is unfilled of the member's own open order. An unknown id, another member's order
// and a closed one all return false and change nothing.
bool SandboxOrderMatching::cancel(const QString &qzNo, const QString &entrustId)
{
    Order *order = m_accounts ? m_accounts->order(entrustId) : nullptr;
    if (!order || order->qzNo != qzNo || !order->isOpen())
        return false;
    order->status = order->dealt > 0 ? kSandboxOrderPartCancelled : kSandboxOrderCancelled;
    finish(*order);
    m_accounts->pruneOpen();
    // The order is read again after pruneOpen, which must therefore drop it only from the open
    // list and not from storage.
    notify(*order, order->price, order->dealt);
    return true;
}

// Withdraws the market's open orders placed for a trading day before the given one and returns how
// many there were. An order of the given day itself stays, so calling it again for the same day
// finds nothing more to end.
int SandboxOrderMatching::expireDayOrders(SandboxMarketClock::Market market, const QDate &day)
{
    if (!m_accounts)
        return 0;
    int expired = 0;
    // Works on a list of indexes taken beforehand, so closing orders does not disturb the walk;
    // the open list is pruned once at the end.
    const QList<int> open = m_accounts->openOrderIndexes();
    for (const int index : open) {
        const Order &kept = std::as_const(*m_accounts).orderAt(index);
        if (!kept.isOpen() || SandboxMarketClock::marketOfExchange(kept.exchangeType) != market ||
            SandboxMarketClock::orderDay(market, kept.entrustTime) >= day)
            continue;
        Order &order = m_accounts->orderAt(index);
        // What the day left unfilled is withdrawn, as a cancel: "6", or "5" after a part fill.
        order.status = order.dealt > 0 ? kSandboxOrderPartCancelled : kSandboxOrderCancelled;
        finish(order);
        notify(order, order.price, order.dealt);
        ++expired;
    }
    m_accounts->pruneOpen();
    return expired;
}

// Turns an accepted order into a refused one and gives its reservation back. An order with any
// part dealt is left alone, since its deals already stand.
bool SandboxOrderMatching::refuseAccepted(const QString &entrustId, const QString &reason)
{
    Order *order = m_accounts ? m_accounts->order(entrustId) : nullptr;
    if (!order || !order->isOpen() || order->dealt > 0)
        return false;
    order->status = QStringLiteral("9");
    order->refusal = reason;
    finish(*order);
    m_accounts->pruneOpen();
    notify(*order, order->price, 0);
    return true;
}

// Changes price and quantity of an open order. All checks run before the first write, so a refused
// change leaves the order and its reservation as they were. The quantity asked for is the new
// total including what is dealt: an order of 1,000 with 400 dealt, changed to 700, has 300 left to
// trade.
void SandboxOrderMatching::answerModify(const PBRequest &request, PBResponse *response)
{
    using Accounts = SandboxTradeAccounts;
    if (!m_broker || !m_accounts)
        return;
    StockModifyEntrustRequest asked;
    const std::optional<QString> qzNo = m_accounts->tradingRequest(
        request, response, &asked, SandboxTradeAccounts::SessionUse::Order);
    if (!qzNo)
        return;
    Order *order = m_accounts->order(QString::fromStdString(asked.entrustid()));
    const QString exchangeType = QString::fromStdString(asked.exchangetype());
    // Another member's order gets the same refusal as an unknown one. An empty exchange type is
    // accepted, but one that is given must match.
    if (!order || order->qzNo != *qzNo || !order->isOpen()
        || (!exchangeType.isEmpty() && exchangeType != order->exchangeType)) {
        Accounts::refuse(response, kOrderRefusedCode, QStringLiteral("委托不存在或已不能修改"));
        return;
    }
    const QString code = QString::fromStdString(asked.stockcode());
    const SandboxSecurity *security = m_broker->market().security(order->stockCode);
    const SandboxSecurity *named = Accounts::resolve(m_broker->market(), code, order->exchangeType);
    // The code is optional as well. A given one may be written differently, so the securities
    // found are compared rather than the texts.
    if (!security || (!code.isEmpty() && named != security)) {
        Accounts::refuse(response, kOrderRefusedCode, QStringLiteral("证券代码与委托不符"));
        return;
    }
    const std::optional<qint64> price = Accounts::parsePrice(QString::fromStdString(asked.entrustprice()));
    const std::optional<qint64> quantity = Accounts::parseQuantity(QString::fromStdString(asked.entrustamount()));
    QString refusal = order->isWhole() ? (price ? QString() : QStringLiteral("委托价格无效"))
                                       : checkLimitPrice(*security, price);
    if (refusal.isEmpty())
        refusal = checkQuantity(*security, quantity);
    // Reading the quantity is fine here, as checkQuantity has already refused a missing one.
    if (refusal.isEmpty() && *quantity < order->dealt)
        refusal = QStringLiteral("委托数量不能少于已成交数量%1").arg(order->dealt);
    Accounts::Account *account = m_accounts->account(order->qzNo, order->exchangeType);
    if (!account) {
        Accounts::refuse(response, Accounts::kNoAccountCode, QStringLiteral("未开通该市场的交易账户"));
        return;
    }
    // These figures are worked out even when a refusal is already set, hence the fallbacks to 0;
    // they are used only if none is.
    const qint64 newPrice = order->isWhole() ? 0 : price.value_or(0);
    const qint64 newRemaining = quantity.value_or(0) - order->dealt;
    // A market order keeps the price limit it was accepted with instead of taking a new one from
    // the current ask.
    const qint64 reservePrice = order->isWhole() ? order->reservePrice : newPrice;
    const qint64 reserve =
        order->isBuy() ? m_accounts->buyReservation(*order, newRemaining, reservePrice) : 0;
    // The order's present reservation is added back, since the new one replaces it: with 1,000
    // free and 5,000 already reserved, the changed order may need up to 6,000.
    if (refusal.isEmpty() && order->isBuy() && reserve > Accounts::buyingPower(*account) + order->reserved)
        refusal = QStringLiteral("可用资金不足");
    // Shares this sell already holds back count as available to it in the same way.
    if (refusal.isEmpty() && !order->isBuy()
        && newRemaining > m_accounts->sellableNow(*qzNo, order->exchangeType, order->stockCode)
                              + (order->quantity - order->dealt))
        refusal = QStringLiteral("可卖数量不足");
    if (!refusal.isEmpty()) {
        Accounts::refuse(response, kOrderRefusedCode, refusal);
        return;
    }

    if (order->isBuy()) {
        // Only the difference is booked. For the sell below, going from 600 left to 300 lowers the
        // reserved shares by 300.
        account->reservedCash += reserve - order->reserved;
        order->reserved = reserve;
        order->reservePrice = reservePrice;
    } else {
        account->holdings[order->stockCode].reservedBySells += newRemaining - (order->quantity - order->dealt);
    }
    order->price = newPrice;
    order->quantity = *quantity;
    // The new total equals what is dealt, so the order is complete without another trade. The push
    // reports a quantity of 0, as no shares changed hands.
    if (newRemaining == 0) {
        order->status = kSandboxOrderFilled;
        finish(*order);
        m_accounts->pruneOpen();
        notify(*order, order->price, 0);
    } else if (order->dealt == 0) {
        // Pushed as its acceptance was, so the member's screens ask again at
        // once; a part-filled order's "7" would read as one more fill.
        notifyAfterAnswer(*order, kModifyRequest);
    }
    qCInfo(lcSandbox).noquote() << "order" << order->entrustId << "changed to" << order->quantity << "at"
                                << order->price;
    CommonBoolResponse answer;
    answer.set_success(true);
    SandboxBroker::answerOk(response, kBoolResponse, answer);
}
