// The chart request handler's HTTP answers: the minutes, five days and bars
// of a stock or an index ("/hq/queryGgMinute" ... "/hq/queryIndexKline") and
// the server's MACD, KDJ and RSI ("/hq/queryMACD" ...), as the handler reads
// them for its owner. A piece's kind asks one request (bit 0: indicator or
// chart data; bit 1: an index; bits 2-4: the chart or indicator type; bits
// 5-6: the bar type); its bytes are the answer's body.

#include "tests/fuzz/QZFuzzPeer.h"
#include "tests/fuzz/QZFuzzSupport.h"

#include "charts/panel/ChartVIewDataRequestHandel.h"
#include "charts/panel/ChartViewDataRequestHandelDelegate.h"

#include <QObject>

namespace {

// What the handler hands on; only an answer the service took reaches it.
class ChartHttpOwner : public ChartViewDataRequestHandelDelegate
{
public:
    ChartHttpOwner() : handler(this, [this] { return &scope; }) {}

    void chartViewDataRequestHandlerRecallData(ChartVIewDataRequestHandel *,
                                               const QVariantMap &data) override
    {
        QZ_FUZZ_CHECK(!data.isEmpty());
        ++chartData;
    }
    void chartViewDataRequestHandlerDidLoadedVolChartDatas(ChartVIewDataRequestHandel *,
                                                           const QVariant &) override
    {
        ++indicatorData;
    }
    void chartViewDataRequestHandlerWithError(ChartVIewDataRequestHandel *,
                                              const QString &) override
    {
        ++errors;
    }

    QObject scope;
    ChartVIewDataRequestHandel handler;
    int chartData = 0;
    int indicatorData = 0;
    int errors = 0;
};

} // namespace

QZ_FUZZ_TARGET(chart_http)(const uint8_t *data, size_t size)
{
    static const qz::fuzz::Peer::Script http{qz::fuzz::http()};
    qz::fuzz::Peer &peer = qz::fuzz::Peer::shared();
    ChartHttpOwner owner;
    for (const qz::fuzz::Piece &p : qz::fuzz::pieces(data, size)) {
        const bool indicator = p.kind & 1;
        const bool index = p.kind & 2;
        const qint64 type = (p.kind >> 2) & 7;
        const qint64 barType = 2 + ((p.kind >> 5) & 3);
        const QString code = index ? QStringLiteral("HSI.HK") : QStringLiteral("00700.HK");
        const QString dataType = index ? QStringLiteral("10001") : QStringLiteral("10000");
        const int chartBefore = owner.chartData;
        const int indicatorBefore = owner.indicatorData;
        if (indicator)
            owner.handler.requestHandleVolTypeData(index ? 1 : 0, code, type, 1, 0, 100, barType,
                                                   dataType);
        else
            owner.handler.RequestHandel(index ? 1 : 0, type, 1, code, 0, 100, dataType);
        // The indicators of other types or bars are not asked.
        if (!indicator || (type >= 1 && type <= 3 && barType <= 4))
            peer.awaitHttp(5000);
        peer.play({p}, http);
        peer.pump();
        // One answer at most a request, and only a taken one.
        QZ_FUZZ_CHECK(owner.chartData + owner.indicatorData <= chartBefore + indicatorBefore + 1);
        if (!qz::fuzz::httpAnswerTaken(p.bytes))
            QZ_FUZZ_CHECK(owner.chartData == chartBefore && owner.indicatorData == indicatorBefore);
    }
    peer.pump();
    return 0;
}
