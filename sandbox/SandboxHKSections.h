#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class HqBelongBlockBySecurityCodesResponse;
class HqDetailBySecurityCodesResponse;
class HqPublicQueryBlockListResponse;
class PBRequest;
class PBResponse;
class SandboxBroker;
class SandboxMarket;

// The index, industry and concept lists of the quote server: the Hong Kong
// indexes (10021 with data type "10001") or blocks ("10006", "10007") with
// their quotes, sorted by any field; the constituents of an index or block
// (10019), sorted and paged; the quotes of named securities (10025); and the
// industry, concept and index blocks a stock belongs to (10007).
class SandboxHKSections : public QObject
{
    Q_OBJECT

public:
    static constexpr int kBelongBlockRequest = 10007;
    static constexpr int kBlockRelationRequest = 10019;
    static constexpr int kBlockListRequest = 10021;
    static constexpr int kBlockDetailRequest = 10025;
    static constexpr int kBelongBlockResponse = 67;
    static constexpr int kBlockRelationResponse = 78;
    static constexpr int kBlockListResponse = 80;
    static constexpr int kDetailResponse = 34;

    static SandboxHKSections *install(SandboxBroker *broker);

    // The list of one data type sorted by key ("DESC" largest first). A block
    // reads as its own quote, like an index; an unknown type is empty.
    static HqPublicQueryBlockListResponse blockList(const SandboxMarket &market, const QString &dataType,
                                                    const QString &key, const QString &order);
    // The blocks of a stock: its industries ("1"), concepts ("2") and
    // indexes ("3"), each with its change and size.
    static HqBelongBlockBySecurityCodesResponse belongBlocks(const SandboxMarket &market,
                                                             const QString &securityCode);
    // Codes of an index's or block's constituents.
    static QStringList constituents(const QString &securityCode);
    // One page of an index's or block's constituents sorted by key (10019).
    static HqDetailBySecurityCodesResponse relationPage(const SandboxMarket &market, const QString &securityCode,
                                                        const QString &key, const QString &order, qint64 offset,
                                                        qint64 limit);

private:
    explicit SandboxHKSections(SandboxBroker *broker);
    void installHandlers();
    void answerBlockList(const PBRequest &request, PBResponse *response) const;
    void answerRelation(const PBRequest &request, PBResponse *response) const;
    void answerBlockDetail(const PBRequest &request, PBResponse *response) const;
    void answerBelong(const PBRequest &request, PBResponse *response) const;

    QPointer<SandboxBroker> m_broker;
};
