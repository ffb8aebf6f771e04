// The session's small HTTP answers, each through the program's HTTP client
// and read as the client reads it: the server time of the member service
// ("/app/config/systemCurrentTime") into the clock, the server list of the
// update service into the connection addresses, and the quant service's
// volume forecast ("/widget/forecast/volume") into a day chart's volume
// averages. A piece's kind picks the request (modulo 3); its bytes are the
// answer's body.

#include "tests/fuzz/QZFuzzPeer.h"
#include "tests/fuzz/QZFuzzSupport.h"

#include "charts/data/KLineChartEntity.h"
#include "charts/data/KLineChartRecordEntity.h"
#include "charts/data/KLineValueText.h"
#include "charts/data/KLineVolumeForecast.h"
#include "protocol/QZServerListDocument.h"
#include "session/config/QZClientConfig.h"
#include "session/config/QZTimestamper.h"
#include "session/http/QZHttpServerListSource.h"
#include "session/records/QZStockItem.h"

#include <cmath>
#include <optional>

namespace {

// Five day bars of a Hong Kong stock, the last one still trading.
KLineChartEntity sessionHttpBars()
{
    KLineChartEntity entity = KLineChartEntity::kEntityWithSotck(QZStockItem::itemWithCode(
        QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"), QStringLiteral("10000")));
    entity.entityType = 2;
    QList<KLineChartRecordEntity> bars;
    for (int day = 0; day < 5; ++day) {
        KLineChartRecordEntity bar;
        bar.price = KLineBarText(QString::number(300 + day));
        bar.volume = KLineBarText(QString::number(1000 * (day + 1)));
        bars.append(bar);
    }
    entity.records = bars;
    entity.count = bars.size();
    return entity;
}

} // namespace

QZ_FUZZ_TARGET(session_http)(const uint8_t *data, size_t size)
{
    static const qz::fuzz::Peer::Script http{qz::fuzz::http()};
    qz::fuzz::Peer &peer = qz::fuzz::Peer::shared();
    QZClientConfig config;
    QZTimestamper clock(&config);
    QZHttpServerListSource servers;
    KLineVolumeForecast forecast;
    for (const qz::fuzz::Piece &p : qz::fuzz::pieces(data, size)) {
        switch (p.kind % 3) {
        case 0:
            clock.reqForSystemTime();
            peer.awaitHttp(5000);
            peer.play({p}, http);
            peer.pump();
            qz::fuzz::checkTimestampText(clock.currentSysTimestamp());
            qz::fuzz::checkTimestampText(clock.currentUSSysTimestamp());
            break;
        case 1: {
            int outcomes = 0;
            servers.fetchServerList(
                [&outcomes](const QZServerListDocument &document) {
                    QZ_FUZZ_CHECK(document.ok());
                    ++outcomes;
                },
                [&outcomes](const QString &) { ++outcomes; });
            peer.awaitHttp(5000);
            peer.play({p}, http);
            peer.pump();
            QZ_FUZZ_CHECK(outcomes == 1);
            break;
        }
        default: {
            KLineChartEntity bars = sessionHttpBars();
            int refreshed = 0;
            forecast.request(
                &bars, QVariantMap{{QStringLiteral("securityCode"), QStringLiteral("00700.HK")}},
                {5, 10, 20}, [&refreshed] { ++refreshed; });
            peer.awaitHttp(5000);
            peer.play({p}, http);
            peer.pump();
            forecast.forgetEntity(&bars);
            QZ_FUZZ_CHECK(refreshed <= 1);
            break;
        }
        }
    }
    clock.stopTimer();
    peer.pump();
    return 0;
}
