// The warrant issuers as the configuration takes them: over HTTP from the
// quant service ("/widget/stock/screen/hkwarrant/issuer") or as the quote
// server's answer (request 126), then read by the warrant screener's filter
// (the issuer codes of the names ticked). A piece's kind bit 0 picks the
// HTTP answer (its bytes the body) or the socket answer (its bytes the
// message); bit 1 is whether an issuer list was held before.

#include "tests/fuzz/QZFuzzPeer.h"
#include "tests/fuzz/QZFuzzSupport.h"

#include "screener/warrants/QZWarrantFilter.h"
#include "session/config/QZClientConfig.h"
#include "session/config/QZReferenceData.h"
#include "session/records/QZTradeBrokers.h"

#include "PBEnvelope.pb.h"

#include <QStringList>

namespace {

const qz::fuzz::Peer::Script &warrantIssuersScript()
{
    static const qz::fuzz::Peer::Script steps{
        qz::fuzz::http(),
        qz::fuzz::answer(HqPublicQueryWarrantIssuerListRequestMsgType,
                         "HqPublicQueryWarrantIssuerListResponse"),
    };
    return steps;
}

// The issuers' short names, "全部" first, as the screener's picker lists them.
QString warrantIssuersTicked(const QVariantList &issuers)
{
    QStringList names;
    for (const QVariant &record : issuers)
        names.append(record.toMap().value(QStringLiteral("shortName")).toString());
    return names.join(QLatin1Char(','));
}

} // namespace

QZ_FUZZ_TARGET(warrant_issuers)(const uint8_t *data, size_t size)
{
    qz::fuzz::Peer &peer = qz::fuzz::Peer::shared();
    QZClientConfig config;
    QZTradeBrokers brokers;
    QZReferenceData reference(&config, &brokers);
    reference.setSocketManager(peer.sockets());
    const QVariantList held{QVariantMap{{QStringLiteral("code"), QStringLiteral("HS")},
                                        {QStringLiteral("shortName"), QStringLiteral("汇丰")}}};
    for (const qz::fuzz::Piece &p : qz::fuzz::pieces(data, size)) {
        config.setWarrantPublisherArr(p.kind & 2 ? held : QVariantList());
        const QVariantList before = config.warrantPublisherArr();
        if (p.kind & 1) {
            reference.pbQueryWarrantPublisher();
        } else {
            reference.queryWarrantPublisher();
            peer.awaitHttp(5000);
        }
        peer.play({p}, warrantIssuersScript());
        peer.pump();
        // An answer without issuers keeps the list held.
        const QVariantList &issuers = config.warrantPublisherArr();
        QZ_FUZZ_CHECK(!issuers.isEmpty() || before.isEmpty());
        const qz::QZWarrantFormState state;
        QZ_FUZZ_CHECK(qz::QZWarrantFilter::issuerCodes(QStringLiteral("全部"), issuers).size() ==
                      1);
        const QVariantList codes =
            qz::QZWarrantFilter::issuerCodes(warrantIssuersTicked(issuers), issuers);
        QZ_FUZZ_CHECK(codes.size() <= issuers.size());
        QZ_FUZZ_CHECK(!qz::QZWarrantFilter::parameters(state, issuers).isEmpty());
    }
    peer.pump();
    return 0;
}
