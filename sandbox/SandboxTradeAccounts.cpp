/*
 * Keeps demo trading accounts (cash, holdings, orders, deals, risk reminders) with amounts in
 * thousandths, and answers eight platform requests about them. A fund or share query passes the
 * session and unlock check, unpacks its payload, finds the account and, where needed, the
 * security, then computes its figures; the reminder requests need a session but no unlock. Orders
 * stay at fixed indexes in one list, with an id lookup, a list of open indexes and a parallel list
 * of compact keys beside it. Writable access through order() marks a key stale, and
 * openOrderKeys() rebuilds stale ones before handing the list out. Changes also mark the store,
 * whose callbacks write the changed orders and deals.
 */
#include "sandbox/SandboxTradeAccounts.h"

#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxMembers.h"
#include "sandbox/SandboxStore.h"
#include "sandbox/SandboxTradeFees.h"
#include "sandbox/SandboxTradeLogin.h"

#include "ConnectionAndPushMessages.pb.h"
#include "PBEnvelope.pb.h"
#include "TradingMessages.pb.h"

#include <algorithm>
#include <limits>

namespace {

// Seeds are written in whole units and multiplied by this in reset(): 500000 of cash becomes
// 500,000,000 thousandths.
constexpr qint64 kSandboxTradeUnit = 1000; // thousandths in one currency unit

// The cost is per share here, while an account's holding stores the cost of the whole position, so
// reset() multiplies it by the shares held.
struct SandboxTradeSeedHolding
{
    const char *stockCode;
    qint64 held;
    qint64 sellable;
    qint64 costPrice; // thousandths
};

// One row per member and exchange type, so a member with two markets has two rows. A margin line
// of 0 makes a cash account, whose fund answer leaves the margin fields unset.
struct SandboxTradeSeed
{
    const char *qzNo;
    const char *exchangeType;
    qint64 cash;       // whole currency units
    qint64 marginLine; // whole currency units
    std::initializer_list<SandboxTradeSeedHolding> holdings;
};

// The demo accounts. 00005.HK trades in lots of 400, so 850 held is two lots
// and an odd lot of 50; 01299.HK has part of its holding not yet sellable.
const SandboxTradeSeed kSandboxTradeSeeds[] = {
    {"QZ80000001", "K", 500000, 1000000,
     {{"00700.HK", 1000, 1000, 320000}, {"00005.HK", 850, 850, 58100}}},
    {"QZ80000001", "P", 50000, 0, {{"AAPL", 30, 30, 172500}, {"TSLA", 15, 15, 230100}}},
    {"QZ80000002", "K", 200000, 0,
     {{"09988.HK", 2000, 2000, 80250}, {"01299.HK", 400, 200, 70100}}},
    {"QZ80000004", "K", 100000, 200000, {{"00700.HK", 200, 200, 310000}}},
    {"QZ80000005", "K", 300000, 500000, {{"00700.HK", 500, 500, 305000}}},
    {"QZ80000005", "P", 20000, 40000, {{"MSFT", 10, 10, 350000}, {"QQQ", 5, 5, 390000}}},
};

// Both reminder options share the one switch, with values 5 and 10. riskRemind() returns the
// switched-on form for a member with no entry, so a missing entry means reminders on, and
// switching them off needs an entry.
SandboxTradeAccounts::RiskRemind sandboxTradeDefaultRemind(bool checked)
{
    const QString on = checked ? QStringLiteral("1") : QStringLiteral("0");
    SandboxTradeAccounts::RiskRemind remind;
    remind.options = {{QStringLiteral("1"), on, QStringLiteral("5")},
                      {QStringLiteral("2"), on, QStringLiteral("10")}};
    remind.frequencyType = QStringLiteral("1");
    return remind;
}

} // namespace

// The trade records as the store keeps them, one line per field.
template <class Io> void recordFields(Io &io, SandboxTradeAccounts::Holding &h)
{
    // These overloads stand outside the unnamed namespaces, where argument-dependent lookup can
    // find them by their record type. The strings are the stored field names: renaming one would
    // no longer match records already kept.
    io("stockCode", h.stockCode);
    io("held", h.held);
    io("sellable", h.sellable);
    io("reservedBySells", h.reservedBySells);
    io("costAmount", h.costAmount);
}

template <class Io> void recordFields(Io &io, SandboxTradeAccounts::Account &a)
{
    io("cash", a.cash);
    io("marginLine", a.marginLine);
    // Kept as it is, not worked out again: keepIn() reads open orders back without touching cash
    // or holdings, so this sum has to come back together with the orders that reserved it.
    io("reservedCash", a.reservedCash);
    io("holdings", a.holdings);
}

// Whether an order belongs to the open list is not stored; appendOrder() works it out from the
// order as it is read back.
template <class Io> void recordFields(Io &io, SandboxTradeAccounts::Order &o)
{
    io("entrustId", o.entrustId);
    io("qzNo", o.qzNo);
    io("fundAccount", o.fundAccount);
    io("exchangeType", o.exchangeType);
    io("stockCode", o.stockCode);
    io("stockName", o.stockName);
    io("entrustBs", o.entrustBs);
    io("entrustType", o.entrustType);
    io("status", o.status);
    io("refusal", o.refusal);
    io("price", o.price);
    io("reservePrice", o.reservePrice);
    io("quantity", o.quantity);
    io("dealt", o.dealt);
    io("dealtAmount", o.dealtAmount);
    io("fees", o.fees);
    io("reserved", o.reserved);
    io("entrustTime", o.entrustTime);
    io("lotSize", o.lotSize);
}

template <class Io> void recordFields(Io &io, SandboxTradeFees::Fees &f)
{
    io("commission", f.commission);
    io("stampDuty", f.stampDuty);
    io("tradingFee", f.tradingFee);
    io("transactionLevy", f.transactionLevy);
    io("accountingLevy", f.accountingLevy);
    io("settlement", f.settlement);
    io("secFee", f.secFee);
    io("activityFee", f.activityFee);
}

// A deal repeats its order's member, exchange type and stock, so deals() can filter the list
// without looking the order up.
template <class Io> void recordFields(Io &io, SandboxTradeAccounts::Deal &d)
{
    io("entrustId", d.entrustId);
    io("qzNo", d.qzNo);
    io("exchangeType", d.exchangeType);
    io("stockCode", d.stockCode);
    io("entrustBs", d.entrustBs);
    io("price", d.price);
    io("quantity", d.quantity);
    io("amount", d.amount);
    io("time", d.time);
    io("fees", d.fees);
}

template <class Io> void recordFields(Io &io, SandboxTradeAccounts::RiskRemindOption &o)
{
    io("optionType", o.optionType);
    io("checked", o.checked);
    io("optionValue", o.optionValue);
}

template <class Io> void recordFields(Io &io, SandboxTradeAccounts::RiskRemind &r)
{
    io("options", r.options);
    io("frequencyType", r.frequencyType);
}

namespace {

constexpr const char *kSandboxAccountsKind = "tradeAccounts";
constexpr const char *kSandboxRemindsKind = "tradeRiskReminds";
constexpr const char *kSandboxOrdersKind = "tradeOrders";
constexpr const char *kSandboxDealsKind = "tradeDeals";

// Orders and deals are kept under their place in the day's list, so they
// read back in the order they were made.
QString sandboxTradePlace(qsizetype index)
{
    // Padded to ten digits so that text order equals number order: index 7 becomes "0000000007"
    // and sorts before "0000000010", where plain "7" would sort after "10".
    return QStringLiteral("%1").arg(index, 10, 10, QLatin1Char('0'));
}

} // namespace

// Lays the stored state over the demo accounts and registers what to write from then on. It
// appends to the order and deal lists, so it must run once, on the empty lists the constructor's
// reset() leaves. Without a store everything stays in memory and changed() does nothing.
void SandboxTradeAccounts::keepIn(SandboxStore *store)
{
    if (!store)
        return;
    m_store = store;
    const QString accountsKind = QLatin1String(kSandboxAccountsKind);
    const SandboxStore::Records accounts = store->records(accountsKind);
    // Once anything was kept, it stands in for the demo accounts.
    if (!accounts.isEmpty()) {
        // Without clearing, a demo account that is not among the kept ones would return beside
        // them. The demo reminders go on the same condition, even when no reminders were kept.
        m_accounts.clear();
        m_reminds.clear();
    }
    store->keep(accountsKind, this, &m_accounts);
    // The id counter is kept with the accounts, so orders added after a restart do not take the
    // ids of orders read back. addOrder() raises it, and changed() touches this kind along with
    // the others.
    store->keepValue(accountsKind, QStringLiteral("nextEntrustId"), this, &m_nextEntrustId);
    store->keep(QLatin1String(kSandboxRemindsKind), this, &m_reminds);
    for (const auto &[place, value] : store->records(QLatin1String(kSandboxOrdersKind))) {
        const Order order = SandboxRecordFields::readAs<Order>(value.toObject());
        // The list's size before appending is the index the order is about to get, so this line
        // has to come before appendOrder().
        m_orderIndex.insert(order.entrustId, int(m_orders.size()));
        appendOrder(order);
    }
    for (const auto &[place, value] : store->records(QLatin1String(kSandboxDealsKind)))
        m_deals.append(SandboxRecordFields::readAs<Deal>(value.toObject()));
    // These count the places the store already holds. What was just read back needs no writing, so
    // both start at the full size of the lists.
    m_keptOrders = m_orders.size();
    m_keptDeals = m_deals.size();
    // Only what changed since the last time: a day's orders may be many.
    store->addKind(
        QLatin1String(kSandboxOrdersKind), SandboxStore::Snapshot::Changes, this, [this] {
            // Taking a snapshot uses up the list of changes: an order changed several times since
            // the last one is written once, in its latest state.
            SandboxStore::Records out;
            for (const int index : std::as_const(m_unkeptOrders)) {
                if (index < m_orders.size())
                    out.append(
                        {sandboxTradePlace(index), SandboxRecordFields::write(m_orders.at(index))});
            }
            m_unkeptOrders.clear();
            // After reset() the list can be shorter than what the store holds. With 5 orders kept
            // and 2 now in the list, places 2, 3 and 4 go out as Undefined, marking them as gone.
            // This works because reset() leaves m_keptOrders alone.
            for (qsizetype index = m_orders.size(); index < m_keptOrders; ++index)
                out.append({sandboxTradePlace(index), QJsonValue(QJsonValue::Undefined)});
            m_keptOrders = m_orders.size();
            return out;
        });
    store->addKind(QLatin1String(kSandboxDealsKind), SandboxStore::Snapshot::Changes, this, [this] {
        SandboxStore::Records out;
        for (qsizetype index = std::min(m_keptDeals, m_deals.size()); index < m_deals.size();
             ++index)
            out.append({sandboxTradePlace(index), SandboxRecordFields::write(m_deals.at(index))});
        for (qsizetype index = m_deals.size(); index < m_keptDeals; ++index)
            out.append({sandboxTradePlace(index), QJsonValue(QJsonValue::Undefined)});
        m_keptDeals = m_deals.size();
        return out;
    });
}

// Touches all four kinds whatever changed, which spares the callers from telling them apart. An
// order's index must be passed as well, since the orders' snapshot writes just the indexes
// collected here; a negative index means no order changed.
void SandboxTradeAccounts::changed(int orderIndex)
{
    if (!m_store)
        return;
    if (orderIndex >= 0)
        m_unkeptOrders.insert(orderIndex);
    for (const char *kind :
         {kSandboxAccountsKind, kSandboxRemindsKind, kSandboxOrdersKind, kSandboxDealsKind})
        m_store->touch(QLatin1String(kind));
}

// The broker is the QObject parent: it deletes this object with itself, and of() finds it among
// the broker's direct children. The demo state is filled in here, before install() brings in the
// store.
SandboxTradeAccounts::SandboxTradeAccounts(SandboxBroker *broker, SandboxMembers *members)
    : QObject(broker), m_broker(broker), m_members(members)
{
    reset();
}

// Installing twice is harmless: the second call returns the first object and ignores the members
// it was given. Stored state is read before the handlers are set, so no request is answered from
// demo data that is about to be replaced.
SandboxTradeAccounts *SandboxTradeAccounts::install(SandboxBroker *broker, SandboxMembers *members)
{
    if (!broker)
        return nullptr;
    if (SandboxTradeAccounts *accounts = of(broker))
        return accounts;
    auto *accounts = new SandboxTradeAccounts(broker, members);
    accounts->keepIn(SandboxStore::of(broker));
    // The broker holds the handlers apart from this object, so they check a guarded pointer. Once
    // the object is gone they return and leave the response as it was.
    const QPointer<SandboxTradeAccounts> held(accounts);
    // Turns an answering method, const or not, into the broker's handler form. The connection is
    // dropped because the answers depend on the request alone.
    const auto on = [held](auto answer) {
        return [held, answer](SandboxConnection &, const PBRequest &r, PBResponse *a) {
            if (held)
                (held.data()->*answer)(r, a);
        };
    };
    broker->setRequestHandler(SandboxChannel::Platform, kBuyAmountRequest,
                              on(&SandboxTradeAccounts::answerBuyAmount));
    broker->setRequestHandler(SandboxChannel::Platform, kMarginBuyAmountRequest,
                              on(&SandboxTradeAccounts::answerMarginBuyAmount));
    broker->setRequestHandler(SandboxChannel::Platform, kSellAmountRequest,
                              on(&SandboxTradeAccounts::answerSellAmount));
    broker->setRequestHandler(SandboxChannel::Platform, kFundInfoRequest,
                              on(&SandboxTradeAccounts::answerFundInfo));
    broker->setRequestHandler(SandboxChannel::Platform, kCashFundRequest,
                              on(&SandboxTradeAccounts::answerCashFund));
    broker->setRequestHandler(SandboxChannel::Platform, kModifyBuyAmountRequest,
                              on(&SandboxTradeAccounts::answerModifyBuyAmount));
    broker->setRequestHandler(SandboxChannel::Platform, kRiskRemindGetRequest,
                              on(&SandboxTradeAccounts::answerRiskRemindGet));
    broker->setRequestHandler(SandboxChannel::Platform, kRiskRemindSetRequest,
                              on(&SandboxTradeAccounts::answerRiskRemindSet));
    return accounts;
}

// The object is found by its type, with no separate registry, so it must remain a direct child of
// the broker.
SandboxTradeAccounts *SandboxTradeAccounts::of(const SandboxBroker *broker)
{
    return broker ? broker->findChild<SandboxTradeAccounts *>(QString(), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

// Goes back to the demo accounts and drops all orders and deals. The id counter runs on, so an id
// from before is not given out again. The kept counts also stay, since the next snapshot needs
// them to see which stored places have emptied.
void SandboxTradeAccounts::reset()
{
    m_accounts.clear();
    m_orders.clear();
    m_orderIndex.clear();
    m_open.clear();
    m_openKeys.clear();
    // The stale marks refer to indexes of the order list, so they must go with it; a leftover one
    // would make openOrderKeys() reach past the end.
    m_staleKeys.clear();
    m_staleIndexes.clear();
    m_deals.clear();
    m_reminds.clear();
    m_unkeptOrders.clear();
    changed();
    for (const SandboxTradeSeed &seed : kSandboxTradeSeeds) {
        const QString qzNo = QLatin1String(seed.qzNo);
        const QString exchangeType = QLatin1String(seed.exchangeType);
        setCash(qzNo, exchangeType, seed.cash * kSandboxTradeUnit);
        setMarginLine(qzNo, exchangeType, seed.marginLine * kSandboxTradeUnit);
        for (const SandboxTradeSeedHolding &h : seed.holdings) {
            const QString code = QLatin1String(h.stockCode);
            setHolding(qzNo, exchangeType, code, h.held, h.sellable);
            // setHolding() leaves the cost alone, so it is filled in here, after the call that
            // creates the holding. For 00005.HK, 850 shares at 58100 give 49,385,000 thousandths,
            // or 49,385 units.
            m_accounts[key(qzNo, exchangeType)].holdings[code].costAmount = h.held * h.costPrice;
        }
    }
    // One member has switched the warrant and CBBC reminders off.
    m_reminds.insert(QStringLiteral("QZ80000002"), sandboxTradeDefaultRemind(false));
}

// Returns null for an account that does not exist, while the setters below create it. The pointer
// leads into m_accounts, so do not hold it across a reset(). The change is marked before the
// caller makes it: write through the pointer at once, before a snapshot is taken.
SandboxTradeAccounts::Account *SandboxTradeAccounts::account(const QString &qzNo,
                                                             const QString &exchangeType)
{
    const auto found = m_accounts.find(key(qzNo, exchangeType));
    if (found == m_accounts.end())
        return nullptr;
    // Whoever asks for it may change it.
    changed();
    return &found.value();
}

// Marks nothing as changed. The query answers are const methods and so get this overload, which
// keeps reading an account from causing a write to the store.
const SandboxTradeAccounts::Account *SandboxTradeAccounts::account(const QString &qzNo,
                                                                   const QString &exchangeType) const
{
    const auto found = m_accounts.constFind(key(qzNo, exchangeType));
    return found == m_accounts.constEnd() ? nullptr : &found.value();
}

// Opens the account if there is none, which is how reset() creates them. Cash may be negative:
// figures() reads that as a loan of the same size.
void SandboxTradeAccounts::setCash(const QString &qzNo, const QString &exchangeType, qint64 cash)
{
    m_accounts[key(qzNo, exchangeType)].cash = cash;
    changed();
}

void SandboxTradeAccounts::setMarginLine(const QString &qzNo, const QString &exchangeType,
                                         qint64 marginLine)
{
    // Held at zero or above because a line greater than zero is the test for a margin account in
    // figures() and answerFundInfo().
    m_accounts[key(qzNo, exchangeType)].marginLine = std::max<qint64>(marginLine, 0);
    changed();
}

void SandboxTradeAccounts::setHolding(const QString &qzNo, const QString &exchangeType,
                                      const QString &stockCode, qint64 held, qint64 sellable)
{
    Account &account = m_accounts[key(qzNo, exchangeType)];
    changed();
    // A holding of zero is removed unless open sells still reserve shares of it. Then the entry
    // stays with 0 held, so the reserved count is not lost while those orders are open.
    if (held <= 0 && account.holdings.value(stockCode).reservedBySells == 0) {
        account.holdings.remove(stockCode);
        return;
    }
    Holding &holding = account.holdings[stockCode];
    holding.stockCode = stockCode;
    holding.held = std::max<qint64>(held, 0);
    // Uses the held count stored on the line before, so the order of the two matters: 400 held
    // with 500 sellable gives 400. As held is at least 0, the clamp's upper bound cannot fall
    // below its lower one.
    holding.sellable = std::clamp<qint64>(sellable, 0, holding.held);
}

std::optional<SandboxTradeAccounts::Holding>
SandboxTradeAccounts::holding(const QString &qzNo, const QString &exchangeType, const QString &stockCode) const
{
    const Account *held = account(qzNo, exchangeType);
    if (!held || !held->holdings.contains(stockCode))
        return std::nullopt;
    return held->holdings.value(stockCode);
}

// Subtracts what open sells have reserved: 200 sellable with 150 reserved leaves 50. The floor at
// zero covers a setHolding() that lowers the sellable shares below those already reserved. An
// unknown account or stock gives 0.
qint64 SandboxTradeAccounts::sellableNow(const QString &qzNo, const QString &exchangeType,
                                         const QString &stockCode) const
{
    const std::optional<Holding> h = holding(qzNo, exchangeType, stockCode);
    return h ? std::max<qint64>(h->sellable - h->reservedBySells, 0) : 0;
}

QList<SandboxTradeAccounts::Order> SandboxTradeAccounts::orders(const QString &qzNo,
                                                                const QString &exchangeType) const
{
    QList<Order> result;
    for (const Order &o : m_orders) {
        if (o.qzNo == qzNo && o.exchangeType == exchangeType)
            result.append(o);
    }
    return result;
}

// Marks the order's key stale and the order unsaved before returning it, as the caller may change
// it. Just to read an order, use the const overload, which saves rebuilding the key and writing
// the order. Adding an order can move the list's memory, so do not hold the pointer across
// addOrder().
SandboxTradeAccounts::Order *SandboxTradeAccounts::order(const QString &entrustId)
{
    const auto found = m_orderIndex.constFind(entrustId);
    if (found == m_orderIndex.constEnd())
        return nullptr;
    keyChanged(found.value());
    changed(found.value());
    return &m_orders[found.value()];
}

const SandboxTradeAccounts::Order *SandboxTradeAccounts::order(const QString &entrustId) const
{
    const auto found = m_orderIndex.constFind(entrustId);
    return found == m_orderIndex.constEnd() ? nullptr : &m_orders.at(found.value());
}

// Overwrites any id the caller set: with the counter at 7 the new id is "100007". It just records
// the order; reserving cash or shares for it is a separate step.
QString SandboxTradeAccounts::addOrder(Order order)
{
    order.entrustId = QString::number(100000 + m_nextEntrustId++);
    const int index = int(m_orders.size());
    m_orderIndex.insert(order.entrustId, index);
    appendOrder(order);
    changed(index);
    return m_orders.constLast().entrustId;
}

// Shared by new orders and those read from the store. It keeps one stale flag per order, and the
// open indexes and their keys at equal positions. The order must be in the list before keyOf()
// reads it. Each new index is the highest so far, so m_open stays sorted, which the search in
// openOrderKeys() relies on.
void SandboxTradeAccounts::appendOrder(const Order &order)
{
    const int index = int(m_orders.size());
    m_orders.append(order);
    m_staleKeys.push_back(0);
    if (order.isOpen()) {
        m_open.append(index);
        m_openKeys.push_back(keyOf(index));
    }
}

// Gives each stock code a small number, from 0 in the order the codes are first seen, so keys can
// compare integers in place of strings. The numbers are not stored and hold for this run alone.
int SandboxTradeAccounts::securityNumber(const QString &stockCode)
{
    auto found = m_securityNumbers.constFind(stockCode);
    if (found == m_securityNumbers.constEnd())
        found = m_securityNumbers.insert(stockCode, int(m_securityNumbers.size()));
    return found.value();
}

// Copies into one small record the order fields needed to scan open orders without reading the
// orders themselves. The copy does not follow the order: a change to one of these fields must go
// through order(), or the key stays out of date.
SandboxTradeAccounts::OpenOrderKey SandboxTradeAccounts::keyOf(int index)
{
    const Order &order = m_orders.at(index);
    OpenOrderKey key;
    key.price = order.price;
    key.reservePrice = order.reservePrice;
    key.index = index;
    key.security = securityNumber(order.stockCode);
    key.marketDigit = SandboxMarketClock::digitOfExchange(order.exchangeType);
    key.open = order.isOpen();
    key.buy = order.isBuy();
    key.whole = order.isWhole();
    return key;
}

// Brings up to date just the keys marked since the last call. An order closed in the meantime
// remains in the list with its open flag false until pruneOpen() runs, so callers must check the
// flag. The reference shows later changes to the list, and adding or pruning orders can invalidate
// pointers into it.
const std::vector<SandboxTradeAccounts::OpenOrderKey> &SandboxTradeAccounts::openOrderKeys()
{
    for (const int index : m_staleIndexes) {
        m_staleKeys[size_t(index)] = 0;
        // The open indexes only grow from the first to the last.
        const auto at = std::lower_bound(m_open.cbegin(), m_open.cend(), index);
        // An index that is missing belongs to an order already pruned; it has no key to rebuild,
        // and clearing its flag is enough.
        if (at != m_open.cend() && *at == index)
            m_openKeys[size_t(at - m_open.cbegin())] = keyOf(index);
    }
    m_staleIndexes.clear();
    return m_openKeys;
}

// Closes the gaps in place and keeps the sequence: with 3, 5 and 8 listed and 5 closed, 3 and 8
// remain. Both lists move together, so position i still means the same order in each, and m_open
// stays sorted.
void SandboxTradeAccounts::pruneOpen()
{
    // A current key tells whether its order is open without reading the order.
    qsizetype kept = 0;
    for (qsizetype i = 0; i < m_open.size(); ++i) {
        const int index = m_open.at(i);
        const OpenOrderKey &key = m_openKeys[size_t(i)];
        // A stale key may still say open for an order that has closed, so in that case the order
        // itself is asked. A stale key that is kept stays stale; openOrderKeys() finds it later by
        // its index, not by its old position.
        if (keyIsCurrent(index) ? !key.open : !m_orders.at(index).isOpen())
            continue;
        if (kept != i) {
            m_open[kept] = index;
            m_openKeys[size_t(kept)] = key;
        }
        ++kept;
    }
    m_open.resize(kept);
    m_openKeys.resize(size_t(kept));
}

QList<SandboxTradeAccounts::Deal> SandboxTradeAccounts::deals(const QString &qzNo,
                                                              const QString &exchangeType) const
{
    QList<Deal> result;
    for (const Deal &d : m_deals) {
        if (d.qzNo == qzNo && d.exchangeType == exchangeType)
            result.append(d);
    }
    return result;
}

// The cash to hold for the unfilled part of a buy: its value at the reserve price plus the fees on
// that value. A negative remainder counts as no shares.
qint64 SandboxTradeAccounts::buyReservation(const Order &order, qint64 remaining,
                                            qint64 reservePrice) const
{
    // Both are bounded (kMaxQuantity, kMaxPrice), so the product fits.
    const qint64 shares = std::max<qint64>(remaining, 0);
    const qint64 amount = shares * reservePrice;
    return amount + fees(order, amount, shares).total();
}

QString SandboxTradeAccounts::dataTypeOf(const QString &stockCode) const
{
    const SandboxSecurity *security = m_broker ? m_broker->market().security(stockCode) : nullptr;
    return security ? security->dataType : QString();
}

// The largest whole-lot count found whose price and fees fit the cash. It starts from the count
// without fees and steps down while the cost is too high. With 100,000 units at 320 and lots of
// 100, 312 shares fit, cut to 300, and the 4,000 left over is there for fees.
qint64 SandboxTradeAccounts::affordableShares(qint64 cash, qint64 price, int lotSize,
                                              const QString &exchangeType,
                                              const QString &dataType) const
{
    if (cash <= 0 || price <= 0)
        return 0;
    const qint64 lot = std::max(lotSize, 1);
    const auto cost = [&](qint64 shares) {
        const qint64 amount = shares * price;
        return amount +
               SandboxTradeFees::of(m_feeRates, exchangeType, true, amount, shares, dataType)
                   .total();
    };
    // The divisions run from left to right and drop the remainder, first to whole shares, then to
    // whole lots. The shares alone thus cost no more than the cash, and the product in cost()
    // cannot overflow.
    qint64 shares = cash / price / lot * lot;
    // The fees are a small part: scale down by the overshoot, at least a lot
    // a turn, until the cost fits.
    for (qint64 spent = cost(shares); shares > 0 && spent > cash; spent = cost(shares)) {
        // Shares times cash can pass 64 bits, hence the wider type. Say 300 shares cost 96,100
        // with fees against 96,000 of cash: the scaled count is 299, cut to 200 in lots of 100.
        // Taking the smaller of this and one lot less makes the loop go down even when scaling
        // changes nothing.
        const qint64 scaled = qint64(static_cast<__int128>(shares) * cash / spent) / lot * lot;
        shares = std::min(shares - lot, scaled);
    }
    return std::max<qint64>(shares, 0);
}

SandboxTradeAccounts::RiskRemind SandboxTradeAccounts::riskRemind(const QString &qzNo) const
{
    return m_reminds.value(qzNo, sandboxTradeDefaultRemind(true));
}

// Finds the security meant by a client's code, or null if it cannot be traded in that market.
// Spaces and case do not matter, and a code without a suffix is tried with ".HK" for Hong Kong, so
// "00700" finds "00700.HK". Leading zeros are not added. A security of another market than the
// exchange type asked for gives null.
const SandboxSecurity *SandboxTradeAccounts::resolve(const SandboxMarket &market, const QString &stockCode,
                                                     const QString &exchangeType)
{
    const QString code = stockCode.trimmed().toUpper();
    if (code.isEmpty())
        return nullptr;
    const int digit = SandboxMarketClock::digitOfExchange(exchangeType);
    const SandboxSecurity *security = market.security(code);
    if (!security && digit == 1 && !code.contains(QLatin1Char('.')))
        security = market.security(code + QLatin1String(".HK"));
    // Indexes and futures are not traded on these accounts.
    if (!security || security->marketDigit() != digit || security->isIndex() || SandboxMarket::isFuture(*security))
        return nullptr;
    return security;
}

SandboxBroker *SandboxTradeAccounts::broker() const
{
    return m_broker;
}

// Reads a decimal price into thousandths, so "320.5" becomes 320500. Zero is accepted, and callers
// decide what it means: readBuyQuery() takes it as no price yet.
std::optional<qint64> SandboxTradeAccounts::parsePrice(const QString &text)
{
    QString t = text.trimmed();
    const qsizetype point = t.indexOf(QLatin1Char('.'));
    // At most nine characters may stand before the point, so the value in thousandths stays far
    // below the 64-bit limit before it is compared with kMaxPrice.
    if ((point < 0 ? t.size() : point) > 9)
        return std::nullopt;
    // Zeros past the third decimal say nothing.
    while (point >= 0 && t.size() > point + 4 && t.endsWith(QLatin1Char('0')))
        t.chop(1);
    // By now "12.3450" has become "12.345", while "12.3456" arrives unchanged, since just zeros
    // are cut off.
    const std::optional<qint64> price = SandboxTradeFees::parseFixed(t, 3);
    if (!price || *price > kMaxPrice)
        return std::nullopt;
    return price;
}

// Takes plain digits 0 to 9 alone, so a sign, a point or an inner space is refused. Ten digits at
// most cannot overflow the conversion. Zero is a valid result, different from the nullopt of
// unreadable text.
std::optional<qint64> SandboxTradeAccounts::parseQuantity(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 10
        || !std::all_of(t.cbegin(), t.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    const qint64 quantity = t.toLongLong();
    if (quantity > kMaxQuantity)
        return std::nullopt;
    return quantity;
}

// Shows the third decimal when it says something: 12340 thousandths takes two decimals, 12345
// takes three. The test also holds for negative amounts, whose remainder is zero in the same
// cases.
QString SandboxTradeAccounts::amountText(qint64 amount)
{
    return SandboxMarket::priceText(amount, amount % 10 == 0 ? 2 : 3);
}

void SandboxTradeAccounts::refuse(PBResponse *response, qint32 code, const QString &message)
{
    response->set_responsecode(code);
    response->set_responsemsg(message.toStdString());
}

// The gate for the trading answers: a member's session first, then that member's unlocked trading
// login. On nullopt the response already carries the refusal, so callers simply return. A broker
// without a trade login counts as locked.
std::optional<QString> SandboxTradeAccounts::tradingMember(const PBRequest &request,
                                                           PBResponse *response,
                                                           SessionUse use) const
{
    const std::optional<SandboxMember> member = SandboxMembers::sessionMember(m_members, request, response);
    if (!member)
        return std::nullopt;
    SandboxTradeLogin *login = SandboxTradeLogin::of(m_broker);
    if (!login || !login->isUnlocked(member->qzNo)) {
        refuse(response, kSessionLockedCode, QStringLiteral("交易会话已锁定，请重新解锁交易"));
        return std::nullopt;
    }
    // Touches the login for order requests and leaves it alone for other uses.
    if (use == SessionUse::Order)
        login->touch(member->qzNo);
    return member->qzNo;
}

// The session is checked before the payload is unpacked, so a locked member hears about the lock
// even when the payload is bad too. Unpacking fails when the payload holds another message type
// than the caller's.
std::optional<QString> SandboxTradeAccounts::tradingRequest(const PBRequest &request,
                                                            PBResponse *response,
                                                            google::protobuf::Message *payload,
                                                            SessionUse use) const
{
    std::optional<QString> qzNo = tradingMember(request, response, use);
    if (qzNo && !request.payload().UnpackTo(payload)) {
        refuse(response, SandboxBroker::kCodeBadParameters, QStringLiteral("参数错误"));
        return std::nullopt;
    }
    return qzNo;
}

// Checks the account, then the security, then the price; the first failure writes its refusal and
// returns false. On success the query points at the account and the security themselves, so it is
// meant for use within the one answer.
bool SandboxTradeAccounts::readBuyQuery(const QString &qzNo, const QString &stockCode,
                                        const QString &priceText, const QString &exchangeType,
                                        BuyQuery *query, PBResponse *response) const
{
    query->exchangeType = exchangeType;
    query->account = account(qzNo, exchangeType);
    if (!query->account) {
        refuse(response, kNoAccountCode, QStringLiteral("未开通该市场的交易账户"));
        return false;
    }
    query->security = m_broker ? resolve(m_broker->market(), stockCode, exchangeType) : nullptr;
    if (!query->security) {
        refuse(response, SandboxBroker::kCodeBadParameters, QStringLiteral("证券代码不存在"));
        return false;
    }
    // Takes the market's own spelling of the code, not the client's. Holdings and orders are
    // looked up by it, and "00700" would miss those kept under "00700.HK".
    query->stockCode = query->security->securityCode;
    // No price yet (a market order, an empty price field): counted at the ask.
    const std::optional<qint64> price = parsePrice(priceText);
    if (price && *price > 0) {
        query->price = *price;
    } else if (priceText.trimmed().isEmpty() || price) {
        // Reached for an empty price text or a price of zero. With no ask in the book the price
        // stays 0, and affordableShares() then answers 0 shares, not an error. Text that cannot be
        // read as a price is refused below.
        const auto book = m_broker->market().orderBook(query->stockCode, 1);
        query->price = book && !book->asks.isEmpty() ? book->asks.constFirst().price : 0;
    } else {
        refuse(response, SandboxBroker::kCodeBadParameters, QStringLiteral("委托价格无效"));
        return false;
    }
    return true;
}

// Counts the member's own free cash and leaves the margin line out; answerMarginBuyAmount()
// includes it.
void SandboxTradeAccounts::answerBuyAmount(const PBRequest &request, PBResponse *response) const
{
    StockQueryBuyAmountRequest asked;
    const std::optional<QString> qzNo = tradingRequest(request, response, &asked);
    if (!qzNo)
        return;
    BuyQuery query;
    if (!readBuyQuery(*qzNo, QString::fromStdString(asked.stockcode()), QString::fromStdString(asked.entrustprice()),
                      QString::fromStdString(asked.exchangetype()), &query, response))
        return;
    CommonIntResponse answer;
    // Despite the variable's name this is a number of shares, rounded down to whole lots. The
    // answer's field has 32 bits, so a larger count is capped at 2,147,483,647.
    const qint64 lots =
        affordableShares(freeCash(*query.account), query.price, query.security->lotSize,
                         query.exchangeType, query.security->dataType);
    answer.set_data(qint32(std::min<qint64>(lots, std::numeric_limits<qint32>::max())));
    SandboxBroker::answerOk(response, kIntResponse, answer);
}

// Shared by the margin query and the query for changing an order. The second passes as extra cash
// what the old order has reserved, since the changed order can use that again.
void SandboxTradeAccounts::answerMargin(const BuyQuery &query, qint64 extraCash, const QString &qzNo,
                                        PBResponse *response, int responseMsgType) const
{
    const qint64 cash = freeCash(*query.account) + extraCash;
    // With 100,000 of free cash and a line of 200,000 the power is 300,000. At 320 a share in lots
    // of 100, cash buys 300 shares and the full power 900, if the fees fit. Cash below zero has
    // already used part of the line: at -30,000 the line still lends 170,000.
    const qint64 power = cash + query.account->marginLine;
    const int lot = query.security->lotSize;
    MarginBuyAmountVo info;
    info.set_stockcode(query.stockCode.toStdString());
    const QString &dataType = query.security->dataType;
    info.set_maxbuyamount(affordableShares(power, query.price, lot, query.exchangeType, dataType));
    info.set_maxsellamount(sellableNow(qzNo, query.exchangeType, query.stockCode));
    info.set_enablecashbalance(amountText(cash).toStdString());
    info.set_enablecashbuyamount(
        affordableShares(cash, query.price, lot, query.exchangeType, dataType));
    // What the margin line still lends, and the shares it adds.
    info.set_enablemarginbalance(amountText(query.account->marginLine + std::min<qint64>(cash, 0)).toStdString());
    // Taken as a difference, so the cash and margin counts add up to the maximum. Rounding the two
    // parts to lots separately could lose a lot that cash and credit pay for together.
    info.set_enablemarginbuyamount(info.maxbuyamount() - info.enablecashbuyamount());
    if (responseMsgType == kModifyBuyAmountResponse) {
        StockQueryEntrustModifyBuyAmountResponse answer;
        *answer.mutable_marginbuyinfo() = info;
        SandboxBroker::answerOk(response, responseMsgType, answer);
    } else {
        StockQueryMarginBuyAmountResponse answer;
        *answer.mutable_marginbuyinfo() = info;
        SandboxBroker::answerOk(response, responseMsgType, answer);
    }
}

void SandboxTradeAccounts::answerMarginBuyAmount(const PBRequest &request, PBResponse *response) const
{
    StockQueryBuyAmountRequest asked;
    const std::optional<QString> qzNo = tradingRequest(request, response, &asked);
    if (!qzNo)
        return;
    BuyQuery query;
    if (readBuyQuery(*qzNo, QString::fromStdString(asked.stockcode()), QString::fromStdString(asked.entrustprice()),
                     QString::fromStdString(asked.exchangetype()), &query, response))
        answerMargin(query, 0, *qzNo, response, kMarginBuyAmountResponse);
}

// The buying power for a changed order: that of a new order plus the cash the old one has
// reserved. Without it a member whose cash is tied up in the order could not even keep its size.
void SandboxTradeAccounts::answerModifyBuyAmount(const PBRequest &request, PBResponse *response) const
{
    StockQueryModifyBuyAmountRequest asked;
    const std::optional<QString> qzNo = tradingRequest(request, response, &asked);
    if (!qzNo)
        return;
    const QString exchangeType = QString::fromStdString(asked.exchangetype());
    BuyQuery query;
    if (!readBuyQuery(*qzNo, QString::fromStdString(asked.stockcode()), QString::fromStdString(asked.entrustprice()),
                      exchangeType, &query, response))
        return;
    // The client does not name the order: the member's open buy of that
    // security with the old price, quantity and dealt quantity is meant.
    const QString entrustId = QString::fromStdString(asked.entrustid());
    const std::optional<qint64> oldPrice = parsePrice(QString::fromStdString(asked.orientrustprice()));
    const std::optional<qint64> ordered = parseQuantity(QString::fromStdString(asked.entrustnum()));
    const std::optional<qint64> dealt = parseQuantity(QString::fromStdString(asked.delivernum()));
    // Stays 0 when no order fits, and the answer is then the same as for a new order.
    qint64 own = 0;
    for (const int index : m_open) {
        const Order &o = m_orders.at(index);
        if (o.qzNo != *qzNo || o.exchangeType != exchangeType || !o.isBuy() || o.stockCode != query.stockCode)
            continue;
        const bool named = !entrustId.isEmpty() && o.entrustId == entrustId;
        // If the request does give an id, these values are ignored. An old price or quantity that
        // cannot be read is nullopt, which equals no order's value and so matches nothing; an
        // unreadable dealt quantity counts as 0.
        const bool matches = entrustId.isEmpty() && oldPrice == o.price && ordered == o.quantity
                             && dealt.value_or(0) == o.dealt;
        // The open list runs from the oldest order to the newest, so among several that fit
        // equally the oldest is taken.
        if (named || matches) {
            own = o.reserved;
            break;
        }
    }
    answerMargin(query, own, *qzNo, response, kModifyBuyAmountResponse);
}

void SandboxTradeAccounts::answerSellAmount(const PBRequest &request, PBResponse *response) const
{
    StockQuerySellAmountRequest asked;
    const std::optional<QString> qzNo = tradingRequest(request, response, &asked);
    if (!qzNo)
        return;
    const QString exchangeType = QString::fromStdString(asked.exchangetype());
    // Checked on its own because sellableNow() gives 0 for a missing account too: having no
    // account is refused, while holding none of the stock is a normal answer of 0.
    if (!account(*qzNo, exchangeType)) {
        refuse(response, kNoAccountCode, QStringLiteral("未开通该市场的交易账户"));
        return;
    }
    const SandboxSecurity *security =
        m_broker ? resolve(m_broker->market(), QString::fromStdString(asked.stockcode()), exchangeType) : nullptr;
    if (!security) {
        refuse(response, SandboxBroker::kCodeBadParameters, QStringLiteral("证券代码不存在"));
        return;
    }
    CommonIntResponse answer;
    answer.set_data(qint32(std::min<qint64>(sellableNow(*qzNo, exchangeType, security->securityCode),
                                            std::numeric_limits<qint32>::max())));
    SandboxBroker::answerOk(response, kIntResponse, answer);
}

// Both fund queries carry an exchange type in their own message type, hence the template. Null
// means the refusal is already in the response.
template <class Query>
const SandboxTradeAccounts::Account *SandboxTradeAccounts::fundAccount(const PBRequest &request,
                                                                     PBResponse *response, Query *asked) const
{
    const std::optional<QString> qzNo = tradingRequest(request, response, asked);
    if (!qzNo)
        return nullptr;
    const Account *held = account(*qzNo, QString::fromStdString(asked->exchangetype()));
    if (!held)
        refuse(response, kNoAccountCode, QStringLiteral("未开通该市场的交易账户"));
    return held;
}

// Values the holdings at the last price; a stock without a quote adds nothing. The loan comes from
// the account's whole cash, so cash merely reserved for open buys does not count as borrowed.
// Collateral is a percentage of the market value, and 0 for an account without a margin line.
SandboxTradeAccounts::Figures SandboxTradeAccounts::figures(const Account &account) const
{
    Figures f;
    for (const Holding &h : account.holdings) {
        const std::optional<SandboxQuote> quote = m_broker ? m_broker->market().quote(h.stockCode) : std::nullopt;
        f.marketValue += quote ? h.held * quote->last : 0;
    }
    f.loan = std::max<qint64>(0, -account.cash);
    f.collateral = account.marginLine > 0 ? f.marketValue * kCollateralPercent / 100 : 0;
    return f;
}

// The loan as a percentage of the collateral. No loan is tested first and gives "0.00" even
// without collateral; a loan with no collateral gives the cap, "999.99".
QString SandboxTradeAccounts::marginRatioText(const Figures &f)
{
    if (f.loan == 0)
        return QStringLiteral("0.00");
    if (f.collateral <= 0)
        return QStringLiteral("999.99");
    // In hundredths of a percent, rounded half up.
    const qint64 hundredths = std::min<qint64>((f.loan * 20000 / f.collateral + 1) / 2, 99999);
    return QString::asprintf("%lld.%02lld", hundredths / 100, hundredths % 100);
}

void SandboxTradeAccounts::answerFundInfo(const PBRequest &request, PBResponse *response) const
{
    StockQueryHoldsListRequest asked;
    const Account *held = fundAccount(request, response, &asked);
    if (!held)
        return;
    const Figures f = figures(*held);
    StockQueryHoldsFundInfoResponse answer;
    FundInfoVo *info = answer.mutable_fundinfo();
    info->set_enablebalance(amountText(freeCash(*held)).toStdString());
    // Free cash can be below zero, and the balance above shows it so, but the amount to withdraw
    // stops at zero.
    info->set_gffetchbalancet(amountText(std::max<qint64>(0, freeCash(*held))).toStdString());
    info->set_frozenbalance(amountText(held->reservedCash).toStdString());
    info->set_marketvalue(amountText(f.marketValue).toStdString());
    // Uses the whole cash with the reserved part, so placing an order does not change the assets.
    // Negative cash takes the loan off the holdings' value.
    info->set_assetbalance(amountText(held->cash + f.marketValue).toStdString());
    info->set_loanlimit(amountText(held->marginLine).toStdString());
    info->set_leftloanvalue(amountText(held->marginLine + std::min<qint64>(held->cash, 0)).toStdString());
    // Besides leaving these fields unset for cash accounts, the test keeps the ratio below from
    // dividing by zero.
    if (held->marginLine > 0) {
        info->set_loanvalue(amountText(f.loan).toStdString());
        info->set_marginvalue(amountText(f.collateral).toStdString());
        // The part of the loan that the collateral does not cover: a loan of 50,000 against 40,000
        // calls for 10,000, and a covered loan for 0.
        info->set_margincall(amountText(std::max<qint64>(0, f.loan - f.collateral)).toStdString());
        info->set_maxexposure(amountText(held->marginLine).toStdString());
        info->set_fineintegral("0.00");
        info->set_credit_ratio(
            QString::asprintf("%.2f", double(f.loan) * 100.0 / double(held->marginLine)).toStdString());
        info->set_marginratio(marginRatioText(f).toStdString());
    }
    SandboxBroker::answerOk(response, kFundInfoResponse, answer);
}

// The shorter form of the fund answer, built from the same figures() and free cash, so both show
// the same sums for an account.
void SandboxTradeAccounts::answerCashFund(const PBRequest &request, PBResponse *response) const
{
    StockQueryMarginFundRequest asked;
    const Account *held = fundAccount(request, response, &asked);
    if (!held)
        return;
    const Figures f = figures(*held);
    StockQueryMarginFundResponse answer;
    AccountFundInfoVo *info = answer.mutable_fundinfo();
    info->set_assetbalance(amountText(held->cash + f.marketValue).toStdString());
    info->set_enablebalance(amountText(freeCash(*held)).toStdString());
    info->set_marketvalue(amountText(f.marketValue).toStdString());
    info->set_fetchbalance(amountText(std::max<qint64>(0, freeCash(*held))).toStdString());
    info->set_frozenbalance(amountText(held->reservedCash).toStdString());
    SandboxBroker::answerOk(response, kCashFundResponse, answer);
}

// Asks for a session but not for unlocked trading, as it does not go through tradingRequest(). A
// member who has saved nothing gets the defaults.
void SandboxTradeAccounts::answerRiskRemindGet(const PBRequest &request, PBResponse *response) const
{
    const std::optional<SandboxMember> member = SandboxMembers::sessionMember(m_members, request, response);
    if (!member)
        return;
    const RiskRemind remind = riskRemind(member->qzNo);
    DerivativesRiskRemindGetResponse answer;
    // Inside this class the plain name means the nested record, so the protobuf message of the
    // same name needs the leading "::".
    for (const RiskRemindOption &o : remind.options) {
        ::RiskRemindOption *option = answer.add_options();
        option->set_optiontype(o.optionType.toStdString());
        option->set_checked(o.checked.toStdString());
        option->set_optionvalue(o.optionValue.toStdString());
    }
    answer.set_remindfrequencytype(remind.frequencyType.toStdString());
    SandboxBroker::answerOk(response, kRiskRemindResponse, answer);
}

// All or nothing: the new settings are gathered in a local record and saved after both options
// have passed, so a refused request leaves the old ones as they were.
void SandboxTradeAccounts::answerRiskRemindSet(const PBRequest &request, PBResponse *response)
{
    const std::optional<SandboxMember> member = SandboxMembers::sessionMember(m_members, request, response);
    if (!member)
        return;
    DerivativesRiskRemindSetRequest asked;
    // The settings are replaced as a whole, so the request must bring both options, even if one of
    // them has not changed.
    if (!request.payload().UnpackTo(&asked) || asked.options_size() != 2) {
        refuse(response, SandboxBroker::kCodeBadParameters, QStringLiteral("参数错误"));
        return;
    }
    RiskRemind remind;
    for (const ::RiskRemindOption &o : asked.options()) {
        const QString checked = QString::fromStdString(o.checked());
        const QString value = QString::fromStdString(o.optionvalue());
        // parsePrice() serves here just to test that the value is a number in range, such as "5"
        // or "7.5". What is stored is the client's own text, which answerRiskRemindGet() sends
        // back unchanged.
        if ((checked != QLatin1String("0") && checked != QLatin1String("1")) || !parsePrice(value)) {
            refuse(response, SandboxBroker::kCodeBadParameters, QStringLiteral("提醒设置无效"));
            return;
        }
        remind.options.append({QString::fromStdString(o.optiontype()), checked, value});
    }
    remind.frequencyType = QString::fromStdString(asked.remindfrequencytype());
    setRiskRemind(member->qzNo, remind);
    CommonBoolResponse answer;
    answer.set_success(true);
    SandboxBroker::answerOk(response, kBoolResponse, answer);
}
