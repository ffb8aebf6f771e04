#pragma once

#include "sandbox/SandboxStore.h"
#include "sandbox/SandboxTradeFees.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <optional>
#include <vector>

class PBRequest;
class PBResponse;
class SandboxBroker;
class SandboxMarket;
class SandboxMembers;
struct SandboxSecurity;
namespace google::protobuf {
class Message;
}

// The platform server's trade accounts, one per member and exchange ("K"
// Hong Kong, "P" US): cash, the margin line of a margin account, holdings,
// today's orders and deals. Amounts and prices are in thousandths, so every
// figure is exact. Answers, for an unlocked trade session only (else 20003):
// - 19, the lots the free cash buys at the price, fees paid
//   (SandboxTradeFees, at feeRates());
// - 76, a margin account's buying power (MarginBuyAmountVo);
// - 29, the holding's sellable shares less those open sells hold;
// - 79, the fund summary, enableBalance the free cash, and for a margin
//   account the loan, the collateral and the risk ratio at the latest prices;
// - 25, the cash summary;
// - 82, as 76 with the reservation of the order being modified counted back.
// Request 136 and 135 read and set the member's derivatives risk reminder.
// Order matching (SandboxOrderMatching) moves cash and shares. A child of
// its broker; main thread only.
class SandboxTradeAccounts : public QObject
{
    Q_OBJECT

public:
    static constexpr qint32 kBuyAmountRequest = 19;
    static constexpr qint32 kSellAmountRequest = 29;
    static constexpr qint32 kMarginBuyAmountRequest = 76;
    static constexpr qint32 kFundInfoRequest = 79;
    static constexpr qint32 kCashFundRequest = 25;
    static constexpr qint32 kModifyBuyAmountRequest = 82;
    static constexpr qint32 kRiskRemindSetRequest = 135;
    static constexpr qint32 kRiskRemindGetRequest = 136;
    static constexpr int kIntResponse = 8;
    static constexpr int kStringResponse = 9;
    static constexpr int kMarginBuyAmountResponse = 20;
    static constexpr int kFundInfoResponse = 22;
    static constexpr int kCashFundResponse = 16;
    // What the margin line lends on a holding: half its market value.
    static constexpr qint64 kCollateralPercent = 50;
    static constexpr int kModifyBuyAmountResponse = 55;
    static constexpr int kBoolResponse = 56;
    static constexpr int kRiskRemindResponse = 114;

    static constexpr qint32 kSessionLockedCode = 20003;
    static constexpr qint32 kNoAccountCode = 20010;

    // Largest order the servers take: a quantity and a price (thousandths)
    // whose product stays far inside 64 bits.
    static constexpr qint64 kMaxQuantity = 1000000000;
    static constexpr qint64 kMaxPrice = 1000000000;

    struct Holding
    {
        QString stockCode; // as the market writes it: "00700.HK", "AAPL"
        qint64 held = 0;
        qint64 sellable = 0;       // of held, what may be sold today
        qint64 reservedBySells = 0; // of sellable, what open sells hold
        qint64 costAmount = 0;     // thousandths, of the shares held
    };
    struct Account
    {
        qint64 cash = 0;         // thousandths; below 0 on a margin loan
        qint64 marginLine = 0;   // thousandths; 0 for a cash account
        qint64 reservedCash = 0; // held by open buys
        QMap<QString, Holding> holdings; // by stockCode
    };
    // One order of today. Statuses: "2" accepted, "7" part filled, "8"
    // filled, "6" cancelled, "5" cancelled after a part fill, "9" refused.
    struct Order
    {
        QString entrustId;
        QString qzNo;
        QString fundAccount; // the member's securities account
        QString exchangeType;
        QString stockCode;
        QString stockName;
        QString entrustBs;   // "1" buy, "2" sell
        QString entrustType; // "2", "1", "0", "6" Hong Kong; "3", "5" US
        QString status;
        QString refusal;     // why a "9" was refused
        qint64 price = 0;    // thousandths; 0 for a market or auction order
        qint64 reservePrice = 0; // what a buy's reservation is counted at
        qint64 quantity = 0;
        qint64 dealt = 0;
        qint64 dealtAmount = 0; // thousandths, the consideration without fees
        qint64 fees = 0;        // thousandths, of all its fills
        qint64 reserved = 0;    // a buy's cash still held, fees counted in
        qint64 entrustTime = 0; // ms since 1970
        int lotSize = 1;

        // Asked of every open order each step: one character, compared as one.
        bool isOpen() const { return isOneOf(status, u'2', u'7'); }
        bool isBuy() const { return isOneOf(entrustBs, u'1', u'1'); }
        // Market ("5") and auction ("1") orders take the whole quantity at
        // the next step's price.
        bool isWhole() const { return isOneOf(entrustType, u'5', u'1'); }
        static bool isOneOf(const QString &code, char16_t one, char16_t other)
        {
            return code.size() == 1 && (code.front() == one || code.front() == other);
        }
    };
    struct Deal
    {
        QString entrustId;
        QString qzNo;
        QString exchangeType;
        QString stockCode;
        QString entrustBs;
        qint64 price = 0;
        qint64 quantity = 0;
        qint64 amount = 0; // the consideration
        qint64 time = 0;
        // What the fill added to its order's fees: a buy paid amount plus
        // these, a sell got amount less these.
        SandboxTradeFees::Fees fees;
    };
    struct RiskRemindOption
    {
        QString optionType;
        QString checked; // "1" checked
        QString optionValue;
    };
    struct RiskRemind
    {
        QList<RiskRemindOption> options; // first a percentage, last a number of days
        QString frequencyType;
    };

    static SandboxTradeAccounts *install(SandboxBroker *broker, SandboxMembers *members);
    static SandboxTradeAccounts *of(const SandboxBroker *broker);

    // --- the accounts --------------------------------------------------------

    // The demo accounts back as at start, no orders or deals.
    void reset();
    Account *account(const QString &qzNo, const QString &exchangeType);
    const Account *account(const QString &qzNo, const QString &exchangeType) const;
    // Opens the account if needed.
    void setCash(const QString &qzNo, const QString &exchangeType, qint64 cash);
    void setMarginLine(const QString &qzNo, const QString &exchangeType, qint64 marginLine);
    void setHolding(const QString &qzNo, const QString &exchangeType, const QString &stockCode,
                    qint64 held, qint64 sellable);
    std::optional<Holding> holding(const QString &qzNo, const QString &exchangeType,
                                   const QString &stockCode) const;
    // Cash not held by open buys; and with the margin line.
    static qint64 freeCash(const Account &account) { return account.cash - account.reservedCash; }
    static qint64 buyingPower(const Account &account) { return freeCash(account) + account.marginLine; }
    // What a new sell may take: sellable less what open sells hold.
    qint64 sellableNow(const QString &qzNo, const QString &exchangeType, const QString &stockCode) const;

    // --- orders and deals -----------------------------------------------------

    QList<Order> orders(const QString &qzNo, const QString &exchangeType) const;
    Order *order(const QString &entrustId);
    const Order *order(const QString &entrustId) const;
    // Stores the order under a fresh entrustId, which it returns.
    QString addOrder(Order order);
    // Indexes of the open orders in m_orders, oldest first; the matching
    // walks them each step.
    const QList<int> &openOrderIndexes() const { return m_open; }
    // What a step reads of an open order, side by side so that a step over
    // tens of thousands reads a few bytes of each and the order itself only
    // where the book may fill it. One per openOrderIndexes(), in its order.
    struct OpenOrderKey
    {
        qint64 price = 0;
        qint64 reservePrice = 0;
        int index = 0;         // in m_orders
        int security = 0;      // the stock code's number (securityNumber)
        int marketDigit = 0;   // SandboxMarketClock::digitOfExchange
        bool open = false;
        bool buy = false;
        bool whole = false;
    };
    // Made again for the orders handed out to change since the last call.
    const std::vector<OpenOrderKey> &openOrderKeys();
    // False once the order was handed out to change after its key was made.
    bool keyIsCurrent(int index) const { return !m_staleKeys[size_t(index)]; }
    // One number per stock code, from 0 up, for as long as the accounts live.
    int securityNumber(const QString &stockCode);
    int securityNumbers() const { return int(m_securityNumbers.size()); }
    // To change it: the store keeps it again.
    Order &orderAt(int index)
    {
        keyChanged(index);
        changed(index);
        return m_orders[index];
    }
    // To read it: a step walks every open order and changes only those it fills.
    const Order &orderAt(int index) const { return m_orders.at(index); }
    // Drops the orders no longer open from openOrderIndexes().
    void pruneOpen();
    QList<Deal> deals(const QString &qzNo, const QString &exchangeType) const;
    void addDeal(Deal deal)
    {
        m_deals.append(std::move(deal));
        changed();
    }

    // The fees fills charge (the usual rates unless set).
    const SandboxTradeFees::Rates &feeRates() const { return m_feeRates; }
    void setFeeRates(const SandboxTradeFees::Rates &rates) { m_feeRates = rates; }
    // The fees of a consideration and quantity for an order, had it dealt
    // `dealtAmount` and `dealt` before.
    SandboxTradeFees::Fees fees(const Order &order, qint64 amount, qint64 quantity) const
    {
        return SandboxTradeFees::ofFill(m_feeRates, order.exchangeType, order.isBuy(),
                                        order.dealtAmount, order.dealt, amount, quantity,
                                        dataTypeOf(order.stockCode));
    }
    // What a buy's remaining quantity holds at a reserve price, fees counted
    // in; it covers any fill at or below that price.
    qint64 buyReservation(const Order &order, qint64 remaining, qint64 reservePrice) const;
    // The shares, in whole lots, cash buys at a price with their fees.
    qint64 affordableShares(qint64 cash, qint64 price, int lotSize, const QString &exchangeType,
                            const QString &dataType = QString()) const;
    // The data type of a security of the broker's market; empty for one it
    // does not know (its fees are a stock's).
    QString dataTypeOf(const QString &stockCode) const;

    RiskRemind riskRemind(const QString &qzNo) const;
    void setRiskRemind(const QString &qzNo, const RiskRemind &remind)
    {
        m_reminds.insert(qzNo, remind);
        changed();
    }

    // --- shared with the matching ----------------------------------------------

    // The market's security for a code as the client writes it: "00700" or
    // "00700.HK" with "K", "AAPL" with "P"; null when the exchange does not
    // list it.
    static const SandboxSecurity *resolve(const SandboxMarket &market, const QString &stockCode,
                                          const QString &exchangeType);
    // A price text in thousandths: digits with at most one point, digits
    // past the third decimal zeros; nullopt otherwise.
    static std::optional<qint64> parsePrice(const QString &text);
    // A quantity text: digits only, at most kMaxQuantity.
    static std::optional<qint64> parseQuantity(const QString &text);
    // An amount in thousandths as text, two decimals unless a third is set.
    static QString amountText(qint64 amount);
    // What a trade request does to the session: an order request (place,
    // change, cancel, condition orders) keeps it open for another lock time.
    enum class SessionUse { Read, Order };
    // The member of the request's session with an unlocked trade session;
    // otherwise the refusal (10006, 20003) is written and nullopt returned.
    std::optional<QString> tradingMember(const PBRequest &request, PBResponse *response,
                                         SessionUse use = SessionUse::Read) const;
    // The same with the request's payload read into `payload` ("参数错误"
    // when it does not read).
    std::optional<QString> tradingRequest(const PBRequest &request, PBResponse *response,
                                          google::protobuf::Message *payload,
                                          SessionUse use = SessionUse::Read) const;
    static void refuse(PBResponse *response, qint32 code, const QString &message);
    // Out of line: the broker is only declared here.
    SandboxBroker *broker() const;

    void answerBuyAmount(const PBRequest &request, PBResponse *response) const;
    void answerMarginBuyAmount(const PBRequest &request, PBResponse *response) const;
    void answerSellAmount(const PBRequest &request, PBResponse *response) const;
    void answerFundInfo(const PBRequest &request, PBResponse *response) const;
    void answerCashFund(const PBRequest &request, PBResponse *response) const;

    // The figures of an account at the market's latest prices, thousandths.
    struct Figures
    {
        qint64 marketValue = 0;
        qint64 loan = 0;       // what the margin line lent: cash below 0
        qint64 collateral = 0; // what the holdings count for against the loan
    };
    Figures figures(const Account &account) const;
    // The loan over the collateral in percent, two decimals: "0.00" without
    // a loan, "999.99" for a loan with nothing against it.
    static QString marginRatioText(const Figures &figures);
    void answerModifyBuyAmount(const PBRequest &request, PBResponse *response) const;
    void answerRiskRemindGet(const PBRequest &request, PBResponse *response) const;
    void answerRiskRemindSet(const PBRequest &request, PBResponse *response);

private:
    SandboxTradeAccounts(SandboxBroker *broker, SandboxMembers *members);
    // Starts from what the store kept and keeps every later change there.
    void keepIn(SandboxStore *store);
    // The accounts may have changed, and the order at orderIndex if any.
    void changed(int orderIndex = -1);
    // The order's key no longer says what the order holds.
    void keyChanged(int index)
    {
        if (!m_staleKeys[size_t(index)]) {
            m_staleKeys[size_t(index)] = 1;
            m_staleIndexes.push_back(index);
        }
    }
    OpenOrderKey keyOf(int index);
    // Adds the order as the last one; it joins the open ones if it is.
    void appendOrder(const Order &order);

    static QString key(const QString &qzNo, const QString &exchangeType)
    {
        return qzNo + QLatin1Char('/') + exchangeType;
    }
    // Buying power figures of a buy query at a price (the ask when none is
    // given), with extra cash counted back; false with the refusal written.
    struct BuyQuery
    {
        QString stockCode;
        QString exchangeType;
        const Account *account = nullptr;
        const SandboxSecurity *security = nullptr;
        qint64 price = 0;
    };
    bool readBuyQuery(const QString &qzNo, const QString &stockCode, const QString &priceText,
                      const QString &exchangeType, BuyQuery *query, PBResponse *response) const;
    // The account of a fund query, its payload read into `asked`; null with
    // the refusal written.
    template <class Query>
    const Account *fundAccount(const PBRequest &request, PBResponse *response, Query *asked) const;
    void answerMargin(const BuyQuery &query, qint64 extraCash, const QString &qzNo, PBResponse *response,
                      int responseMsgType) const;

    QPointer<SandboxBroker> m_broker;
    QPointer<SandboxMembers> m_members;
    QHash<QString, Account> m_accounts; // by key()
    QList<Order> m_orders;
    QHash<QString, int> m_orderIndex; // entrustId -> m_orders
    QList<int> m_open;
    std::vector<OpenOrderKey> m_openKeys; // one per m_open
    std::vector<char> m_staleKeys;        // per m_orders
    std::vector<int> m_staleIndexes;
    QHash<QString, int> m_securityNumbers;
    QList<Deal> m_deals;
    QHash<QString, RiskRemind> m_reminds;
    SandboxTradeFees::Rates m_feeRates;
    qint64 m_nextEntrustId = 1;
    // What the store holds of the orders and deals, and the orders changed since.
    qsizetype m_keptOrders = 0;
    qsizetype m_keptDeals = 0;
    QSet<int> m_unkeptOrders;
    QPointer<SandboxStore> m_store;
};

// Moved as bytes when the day's lists grow: a busy step adds thousands.
Q_DECLARE_TYPEINFO(SandboxTradeAccounts::Order, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(SandboxTradeAccounts::Deal, Q_RELOCATABLE_TYPE);
