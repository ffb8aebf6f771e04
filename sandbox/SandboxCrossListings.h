#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class HqAdrInfoDataResponse;
class HqQueryAhkDetailResponse;
class SandboxBroker;
class SandboxMarket;

// The demo securities listed in two markets, and what the quote server
// answers about them:
// - request 10037: a Hong Kong stock's US depositary receipt, or a US
//   receipt's Hong Kong stock, with the receipt's price in Hong Kong dollars
//   and its difference from the Hong Kong price;
// - request 10052: a Hong Kong stock's A share, or an A share's H share,
//   with the other share's converted price and its premium.
// The pairs are the sandbox's own: 00005.HK has the receipt AAPL (one
// receipt for 24 shares) and the A share 601318.SH, a row of the A+H list
// like the universe's pairs. A security without a counterpart gets an answer
// without one.
class SandboxCrossListings : public QObject
{
    Q_OBJECT

public:
    static constexpr qint32 kAdrRequest = 10037;
    static constexpr qint32 kAdrResponse = 96;
    static constexpr qint32 kAhRequest = 10052;
    static constexpr qint32 kAhResponse = 116;

    static constexpr const char *kAdrHongKong = "00005.HK";
    static constexpr const char *kAdrUs = "AAPL";
    static constexpr double kAdrRatio = 24.0;
    static constexpr const char *kAhHongKong = "00005.HK";
    static constexpr const char *kAhAShare = "601318.SH";
    // 1 USD in HKD.
    static constexpr double kUsdHkd = 7.8;

    static SandboxCrossListings *install(SandboxBroker *broker);

    // nullopt for an unknown security.
    static std::optional<HqAdrInfoDataResponse> adrInfo(const SandboxMarket &market, const QString &code);
    static std::optional<HqQueryAhkDetailResponse> ahDetail(const SandboxMarket &market, const QString &code);

private:
    explicit SandboxCrossListings(SandboxBroker *broker);
    void installHandlers();

    QPointer<SandboxBroker> m_broker;
};
