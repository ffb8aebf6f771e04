#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class CondOrder;
class PBRequest;
class PBResponse;
class SandboxBroker;
class SandboxOrderMatching;
class SandboxStore;
class SandboxTradeAccounts;

// The platform server's condition orders, held per member:
// - 113 creates one (empty id: a new id, state 1 "待触发", its create and
//   start time now) or changes one of state 1 or 3 (else success NO);
// - 114 pages them by exchange, code and states, newest first, date-times
//   as "yyyy-MM-dd HH:mm:ss" in the market's zone;
// - 115 pauses (1 -> 3) and restarts (3 -> 1), 118 deletes; a wrong state or
//   an unknown order is refused with a text;
// - 10039 (quote connection) answers each market's coming trade dates with
//   their full ("1") and half ("2") days.
// On each market step (checkStep, after the order matching's) every order of
// state 1 is checked against its market while it trades: "1"/"2" on the last
// price, "5" once its instant is reached, both with "1" in condAndOr. A met
// order goes through request 17's checks and book (SandboxOrderMatching::
// place) at its price type's price: accepted, state 2 with its entrust time
// and price; refused, state 6 with the refusal in errorType; either way push
// 23 to the member. An order past its end becomes 4 "过期未触发".
// A child of its broker; main thread only.
class SandboxCondOrders : public QObject
{
    Q_OBJECT

public:
    static constexpr qint32 kSetRequest = 113;
    static constexpr qint32 kPageRequest = 114;
    static constexpr qint32 kSwitchRequest = 115;
    static constexpr qint32 kDeleteRequest = 118;
    static constexpr qint32 kTradeDatesRequest = 10039;
    static constexpr int kBoolResponse = 56;
    static constexpr int kPageResponse = 101;
    static constexpr int kTradeDatesResponse = 105;
    static constexpr qint32 kRefusedCode = 20001;
    static constexpr int kTradeDates = 10;

    static SandboxCondOrders *install(SandboxBroker *broker, SandboxTradeAccounts *accounts,
                                      SandboxOrderMatching *matching);
    static SandboxCondOrders *of(const SandboxBroker *broker);

    std::optional<CondOrder> order(const QString &id) const;
    // Stores (or replaces) an order of the member.
    void setOrder(const QString &qzNo, const CondOrder &order);
    // The member's orders of an exchange ("K", "P"; every one when empty), newest first.
    QList<CondOrder> orders(const QString &qzNo, const QString &exchangeType = QString()) const;
    // The coming trade dates of a market ("K" or "P") from the instant on:
    // "yyyy/MM/dd" plus the weekday, and their day flags.
    static std::pair<QStringList, QStringList> tradeDates(const QString &exchangeType, qint64 msecsSinceEpoch,
                                                          int count = kTradeDates);
    // When an order placed at the instant with no end of its own ends: the
    // close of the last listed trade date.
    static std::optional<qint64> defaultEnd(const QString &exchangeType, qint64 msecsSinceEpoch);

    // One check of every waiting order; returns how many changed state.
    int checkStep();

    void answerSet(const PBRequest &request, PBResponse *response);
    void answerPage(const PBRequest &request, PBResponse *response) const;
    void answerSwitch(const PBRequest &request, PBResponse *response);
    void answerDelete(const PBRequest &request, PBResponse *response);
    void answerTradeDates(const PBRequest &request, PBResponse *response) const;

private:
    SandboxCondOrders(SandboxBroker *broker, SandboxTradeAccounts *accounts, SandboxOrderMatching *matching);
    void seed();
    // Starts from what the store kept and keeps every later change there.
    void keepIn(SandboxStore *store);
    struct Held;
    std::shared_ptr<Held> heldOf(const QString &qzNo, const std::string &id) const;
    QString clockText(const QString &exchangeType) const;
    bool trigger(Held &held, qint64 now);

    QPointer<SandboxBroker> m_broker;
    QPointer<SandboxTradeAccounts> m_accounts;
    QPointer<SandboxOrderMatching> m_matching;
    QHash<QString, std::shared_ptr<Held>> m_orders; // by id
    qint64 m_sequence = 0;
    qint64 m_nextId = 900100;
};
