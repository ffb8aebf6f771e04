#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class PBRequest;
class PBResponse;
class SandboxBroker;
class SandboxMarket;
struct SandboxSecurity;

// The small lists under a security of the quote server: the same-industry
// ranking of a stock (57), the members of a Hong Kong industry or concept
// block (53, 54) and of a US one (10010, 10012), and the constituents of an
// index or block (10019), which it widens to the US and A-share indexes.
// Every list is sorted by the key and order sent and paged by offset and
// limit; the ranking sorts by change.
class SandboxIndexStockLists : public QObject
{
    Q_OBJECT

public:
    static constexpr int kIndustryRankRequest = 57;
    static constexpr int kIndustryRankResponse = 47;
    static constexpr int kByIndustryRequest = 53;
    static constexpr int kByConceptRequest = 54;
    static constexpr int kByIndustryNewRequest = 10010;
    static constexpr int kByConceptNewRequest = 10012;
    static constexpr int kRelationRequest = 10019;
    static constexpr int kDetailResponse = 34;
    static constexpr int kRelationResponse = 78;

    static SandboxIndexStockLists *install(SandboxBroker *broker);

    // The stocks of the security's market and industry, itself included.
    static QList<const SandboxSecurity *> industryPeers(const SandboxMarket &market, const QString &securityCode);
    // What the same-industry ranking (57) ranks: a stock's industry peers;
    // an index's or block's constituents.
    static QList<const SandboxSecurity *> rankPeers(const SandboxMarket &market,
                                                    const QString &securityCode);
    // Codes of an index's or block's constituents in any market.
    static QStringList constituents(const SandboxMarket &market, const QString &securityCode);

private:
    explicit SandboxIndexStockLists(SandboxBroker *broker);
    void installHandlers();
    void answerRank(const PBRequest &request, PBResponse *response) const;
    void answerBlock(const PBRequest &request, PBResponse *response) const;
    void answerRelation(const PBRequest &request, PBResponse *response) const;

    QPointer<SandboxBroker> m_broker;
};
