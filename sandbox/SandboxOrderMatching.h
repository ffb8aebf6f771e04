#pragma once

#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxTradeAccounts.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <array>
#include <memory>
#include <string>
#include <optional>

class CondOrder;
class PBRequest;
class PBResponse;
class SandboxBroker;
class SandboxMessageService;
class StockEntrustRequest;
struct SandboxSecurity;

// The platform server's order book keeping over the trade accounts:
// - request 17 places an order: refused with a text for a locked session
//   (20003), a price not positive or off the Hong Kong spread table, an odd
//   lot, short buying power (cash and margin line) or short sellable shares;
//   accepted with its entrustId, its cash or shares reserved, then push 12
//   "2" on topic "21" to the member's connections;
// - each market step (matchStep, from the broker's push round) fills open
//   orders against the book: a buy while the best ask is at or below its
//   price, a sell while the best bid is at or above, at most the level-1
//   quantity in lots (one lot at least) per step; market ("5") and auction
//   ("1") orders fill whole at the next step. Every fill charges its fees
//   (SandboxTradeFees: a buy pays consideration plus fees, into the
//   holding's cost; a sell gets consideration less fees), moves cash and
//   shares, frees its part of the reservation (which counts the fees in),
//   records a deal, posts a trade reminder message and pushes "7" (part
//   filled) or "8" (filled);
// - request 77 changes an open order's price and quantity (in lots, not below
//   what was dealt), reserving again;
// Condition orders (113 and the rest) are SandboxCondOrders'; it places a
// met one through place().
// A child of its broker; main thread only.
class SandboxOrderMatching : public QObject
{
    Q_OBJECT

public:
    static constexpr qint32 kEntrustRequest = 17;
    static constexpr qint32 kModifyRequest = 77;
    static constexpr qint32 kCondOrderSetRequest = 113;
    static constexpr int kEntrustResponse = 9; // CommonStringResponse: the entrustId
    static constexpr int kBoolResponse = 56;
    static constexpr qint32 kOrderRefusedCode = 20001;
    // A market buy reserves this much above the ask, and fills only while the
    // ask stays inside it.
    static constexpr qint64 kMarketCollarPercent = 5;

    static SandboxOrderMatching *install(SandboxBroker *broker, SandboxTradeAccounts *accounts);
    static SandboxOrderMatching *of(const SandboxBroker *broker);

    // Off, the steps fill nothing; orders are still taken.
    void setMatchingEnabled(bool enabled) { m_enabled = enabled; }
    bool isMatchingEnabled() const { return m_enabled; }
    // One step over every open order of a trading market; returns the fills.
    int matchStep();
    // Cancels an open order ("6", or "5" after a part fill) and frees its
    // reservation; false when the member has no such open order.
    bool cancel(const QString &qzNo, const QString &entrustId);
    // The market rolled to a new trading day: its open orders for earlier
    // days (SandboxMarketClock::orderDay) expire as cancelled ("6", or "5"
    // after a part fill), their reservations freed and their members told.
    // Returns how many.
    int expireDayOrders(SandboxMarketClock::Market market, const QDate &day);
    // The exchange refuses an accepted order that nothing has filled: "9"
    // with the reason, the reservation freed, the push sent. False for an
    // unknown, finished or part filled order.
    bool refuseAccepted(const QString &entrustId, const QString &reason);

    // The condition orders of SandboxCondOrders.
    std::optional<CondOrder> condOrder(const QString &id) const;
    void setCondOrder(const QString &qzNo, const CondOrder &order);

    // An order of a member through the checks, reservations and book of
    // request 17: its entrustId, or the refusal's code and text.
    struct Placed
    {
        QString entrustId;
        qint32 code = 0;
        QString refusal;
    };
    Placed place(const QString &qzNo, const StockEntrustRequest &asked);
    // Push 12 of an accepted or changed order, after the answer to `request`
    // now being written.
    void notifyAfterAnswer(const SandboxTradeAccounts::Order &order,
                           qint32 request = kEntrustRequest);

    void answerEntrust(const PBRequest &request, PBResponse *response);
    void answerModify(const PBRequest &request, PBResponse *response);

    // A quantity: positive and whole lots of the security; the refusal text
    // otherwise. Condition orders are held to it too.
    static QString checkQuantity(const SandboxSecurity &security,
                                 const std::optional<qint64> &quantity);

private:
    SandboxOrderMatching(SandboxBroker *broker, SandboxTradeAccounts *accounts);

    using Order = SandboxTradeAccounts::Order;
    // A limit price: positive and on the exchange's grid; the refusal text
    // otherwise.
    static QString checkLimitPrice(const SandboxSecurity &security,
                                   const std::optional<qint64> &price);
    qint64 marketReservePrice(const QString &stockCode) const;
    // The security is the market's of the order's code (null: none).
    void fill(Order &order, qint64 quantity, qint64 price, const SandboxSecurity *security);
    void finish(Order &order);
    // The same with its account and holding (end() for none) at hand.
    void finish(Order &order, SandboxTradeAccounts::Account &account,
                QMap<QString, SandboxTradeAccounts::Holding>::iterator holding);
    // The fill's trade reminder in the member's messages.
    void postFill(const Order &order, const SandboxTradeAccounts::Deal &deal,
                  const SandboxSecurity *security);
    void notify(const Order &order, qint64 price, qint64 quantity);
    void flushAccepted();

    QPointer<SandboxBroker> m_broker;
    QPointer<SandboxTradeAccounts> m_accounts;
    QPointer<SandboxMessageService> m_messages; // found at the first fill
    bool m_enabled = true;
    struct Stamp
    {
        qint64 second = 0;
        std::string date;
        std::string time;
    };
    std::array<Stamp, 2> m_stamps; // Hong Kong, US
    std::optional<qint64> m_stepMoment; // the clock, read once a step
    QList<Order> m_accepted; // accepted orders whose push "2" is still to go
    std::optional<QSet<QString>> m_listeners; // members on topic "21", found once a step
    // The account of the step's last fill: a step fills one member's orders
    // after another, and no account opens during it.
    struct StepAccount
    {
        QString qzNo;
        QString exchangeType;
        SandboxTradeAccounts::Account *account = nullptr;
    };
    std::optional<StepAccount> m_stepAccount;
    SandboxTradeAccounts::Account *accountOf(const Order &order);
};
