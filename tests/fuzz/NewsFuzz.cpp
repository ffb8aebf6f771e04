// News, announcements and research reports: the detail page's news list
// (its answers, its paging and the address each item opens, which must be
// an http or https address or nothing), and the notices hung on the K-line's
// bars. The first byte picks the list kind or the K-line; the pieces after
// it are what the servers send (for the K-line, kind 0 the bars and kind 1
// the notices).

#include "tests/fuzz/QZFuzzPeer.h"
#include "tests/fuzz/QZFuzzSupport.h"

#include "charts/data/KLineChartEntity.h"
#include "charts/data/KLineCommon.h"
#include "quote/detail/StockNewsView.h"

#include "ChartTickBrokerMessages.pb.h"
#include "MessageNewsMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QUrl>

#include <memory>

namespace {

void checkAddress(const QUrl &url)
{
    QZ_FUZZ_CHECK(url.isEmpty() || url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

void playList(qint64 type, const QList<qz::fuzz::Piece> &input)
{
    static const qz::fuzz::Peer::Script script{
        qz::fuzz::answer(InfoStockNewsRequestMsgType, "InfoStockNewsResponse"),
        qz::fuzz::answer(HqPublicQueryInfoRequestMsgType, "HqPublicNoticeYbResponse"),
        qz::fuzz::fail(InfoStockNewsRequestMsgType),
        qz::fuzz::fail(HqPublicQueryInfoRequestMsgType),
    };
    qz::StockNewsServices services;
    services.sockets = qz::fuzz::Peer::shared().sockets();
    services.webCmsDetail = [] { return QStringLiteral("https://cms.example/detail?id="); };
    services.showWebPage = [](const QString &, const QUrl &url) { checkAddress(url); };
    services.openInBrowser = [](const QUrl &url) {
        checkAddress(url);
        return true;
    };
    const QZStockItem stock =
        QZStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"), QStringLiteral("10000"));
    std::unique_ptr<StockNewsView> view(StockNewsView::newsViewWithStock(stock, services));
    view->resize(600, 400);
    view->lifetime().appear();
    view->refreshWithStock(stock, type);
    qz::fuzz::Peer::shared().play(input, script);
    view->scrollViewScrollDidEnd();
    qz::fuzz::Peer::shared().play(input, script);
    // Every item opened: its address is checked on the way to the window.
    for (int row = 0; row < 120; ++row) {
        for (int column = 0; column < 3; ++column)
            view->tableViewDidMouseDoubleClick(row, column);
    }
    view->grab();
}

void playInfoMines(qint64 chartType, const QList<qz::fuzz::Piece> &input)
{
    KLineChartEntity entity = KLineChartEntity::kEntityWithSotck(
        QZStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"), QStringLiteral("10000")));
    entity.entityType = chartType;
    for (const qz::fuzz::Piece &p : input) {
        if (p.kind % 2 == 0) {
            HqHistoryQueryKlineResponse bars;
            if (bars.ParseFromArray(p.bytes.constData(), int(p.bytes.size()))) {
                entity.records = KLineCommon::_parseKlineTradeData(bars.data(), &entity, false);
                entity.count = entity.recordCount();
            }
        } else {
            auto mines = std::make_shared<InfoMineQueryListResponse>();
            if (mines->ParseFromArray(p.bytes.constData(), int(p.bytes.size())))
                KLineCommon::_parseInfoMines(mines, &entity);
        }
    }
}

} // namespace

QZ_FUZZ_TARGET(news)(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const QList<qz::fuzz::Piece> input = qz::fuzz::pieces(data + 1, size - 1);
    const quint8 mode = data[0] % 6;
    if (mode < 3)
        playList(mode, input);
    else
        playInfoMines(mode - 1, input);
    qz::fuzz::Peer::shared().pump();
    return 0;
}
