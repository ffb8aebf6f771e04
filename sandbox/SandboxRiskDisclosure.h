#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

class PBRequest;
class PBResponse;
class SandboxBroker;
class SandboxMembers;

// Whether each member has signed the two risk disclosures the ticket puts in
// front of condition orders and grey-market orders:
// - request 129 answers the condition-order state as a CommonStringResponse,
//   "1" signed and "0" not; request 128 signs it (CommonBoolResponse);
// - request 133 (type "1") answers the grey-market state as a
//   CommonBoolResponse; request 134 (type "1") signs it. Another type is
//   refused with 10400.
// A member starts with the states of its demo record (SandboxMembers.cpp);
// a signing stays for the broker's life. Unknown sessions are answered
// 10006. A child of its broker; main thread only.
class SandboxRiskDisclosure : public QObject
{
    Q_OBJECT

public:
    static constexpr qint32 kCondOrderSignRequest = 128;
    static constexpr qint32 kCondOrderStateRequest = 129;
    static constexpr qint32 kGreyMarketStateRequest = 133;
    static constexpr qint32 kGreyMarketSignRequest = 134;
    static constexpr int kStringResponse = 9;
    static constexpr int kBoolResponse = 56;
    static constexpr const char *kGreyMarketType = "1";

    enum class Kind { CondOrder, GreyMarket };

    static SandboxRiskDisclosure *install(SandboxBroker *broker, SandboxMembers *members);
    static SandboxRiskDisclosure *of(const SandboxBroker *broker);

    bool isSigned(const QString &qzNo, Kind kind) const;
    void setSigned(const QString &qzNo, Kind kind, bool isSigned);
    // Test switch: signings answer code 0 with success NO and change nothing.
    void setRefusesSigning(bool refuse) { m_refuseSigning = refuse; }

    void answerCondOrderState(const PBRequest &request, PBResponse *response) const;
    void answerCondOrderSign(const PBRequest &request, PBResponse *response);
    void answerGreyMarketState(const PBRequest &request, PBResponse *response) const;
    void answerGreyMarketSign(const PBRequest &request, PBResponse *response);

private:
    SandboxRiskDisclosure(SandboxBroker *broker, SandboxMembers *members);
    static QString key(const QString &qzNo, Kind kind);
    // False, with the refusal written, unless the type is the grey market's.
    static bool greyMarketTypeOk(const PBRequest &request, PBResponse *response);
    void sign(const PBRequest &request, PBResponse *response, Kind kind);

    QPointer<SandboxMembers> m_members;
    QHash<QString, bool> m_signed; // qzNo + "/" + kind -> signed, once changed
    bool m_refuseSigning = false;
};
