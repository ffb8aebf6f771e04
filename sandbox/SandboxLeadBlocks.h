#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class HqPublicQueryIndustrListResponse;
class HqQueryBlockResponse;
class SandboxBroker;
class SandboxMarket;

// The older section lists of the quote server:
// - 40: the leading US blocks (industries and concepts) by their change,
//   each with its constituents, the numbers of them rising, unchanged and
//   falling, and the change in hundredths of a per cent;
// - 41: the industries of the Hong Kong ("10000") or US ("20000") market
//   by their change, each with its leading stock, paged.
// Both read the moving market afresh on every ask.
class SandboxLeadBlocks : public QObject
{
    Q_OBJECT

public:
    static constexpr int kLeadBlockRequest = 40;
    static constexpr int kBlockResponse = 46;
    static constexpr int kIndustryListRequest = 41;
    static constexpr int kIndustryListResponse = 49;
    // Constituents a block of 40 carries, the leading ones first.
    static constexpr int kConstituents = 10;

    static SandboxLeadBlocks *install(SandboxBroker *broker);

    static HqQueryBlockResponse leadBlocks(const SandboxMarket &market, qint64 limit);
    // nullopt-free: an unknown market type gives no rows.
    static HqPublicQueryIndustrListResponse industryPage(const SandboxMarket &market, const QString &dataType,
                                                         const QString &order, qint64 offset, qint64 limit);

private:
    explicit SandboxLeadBlocks(SandboxBroker *broker);
    void installHandlers();

    QPointer<SandboxBroker> m_broker;
};
