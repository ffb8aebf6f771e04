#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class HqBasicDataQueryCurrentSehkEpVo;
class HqBlockInfoTempDataVO;
class HqTradeDateVo;
class HqWarrantIssuerVO;
class SandboxBroker;
class SandboxCodeTable;
class SandboxMarket;

// The quote server's reference data: warrant issuers (126), industry and
// concept blocks (10022), code-table changes (10028, from the code table),
// the pre-IPO list (10043), the broker names (80) and pre-IPO broker names
// (10042), and the trading days (10013, weekdays in each market's zone).
// The issuers are also served over HTTP by the quant service's path.
class SandboxReferenceData : public QObject
{
    Q_OBJECT

public:
    static constexpr const char *kWarrantIssuerPath = "/api/widget/stock/screen/hkwarrant/issuer";

    // The broker's reference data (made on first call, with its code table),
    // answering on the quote server and on the current HTTP server. Called
    // again after each start.
    static SandboxReferenceData *install(SandboxBroker *broker);
    static SandboxReferenceData *of(const SandboxBroker *broker);

    ~SandboxReferenceData() override;

    SandboxCodeTable *codeTable() const { return m_codeTable; }

    // Codes answered to 10043; none unless set.
    QStringList preIpoList() const { return m_preIpoList; }
    void setPreIpoList(const QStringList &codes) { m_preIpoList = codes; }

    // What the answers carry, for tests.
    static QList<HqWarrantIssuerVO> warrantIssuers();
    static QList<HqBlockInfoTempDataVO> blockGroups();
    // One entry per broker seat of the Hong Kong broker queues, by seat.
    static QList<HqBasicDataQueryCurrentSehkEpVo> brokers(const SandboxMarket &market);
    // The entry of one seat, and whether the seat deals in pre-IPO trading.
    static HqBasicDataQueryCurrentSehkEpVo broker(int seat);
    static bool isPreIpoSeat(int seat);
    // The seats that also deal in pre-IPO trading.
    static QList<HqBasicDataQueryCurrentSehkEpVo> preIpoBrokers(const SandboxMarket &market);
    // "1" on a trading day (by its calendar) of the market's own zone at
    // msecsSinceEpoch, else "0".
    static HqTradeDateVo tradeDate(qint64 msecsSinceEpoch);

private:
    SandboxReferenceData(SandboxBroker *broker, SandboxCodeTable *codeTable);
    void installHandlers();

    QPointer<SandboxBroker> m_broker;
    SandboxCodeTable *m_codeTable;
    QStringList m_preIpoList;
};
