// The warrant screener: the filter and type-ratio answers of the quant
// service (JSON), the server sort (119) and the row details (71) as the
// quote server sends them, driven through the filter rules, the ratio bar's
// layout and the result grid's logic. The first byte picks the member's
// right and the grid's mode; pieces of kind 6 are filter answers, 7 ratio
// answers, the others what the quote and platform servers send (kind 13,
// and every seventh after it, the alert marks of the rows on screen).

#include "tests/fuzz/QZFuzzPeer.h"
#include "tests/fuzz/QZFuzzSupport.h"

#include "screener/warrants/QZWarrantFilter.h"
#include "screener/warrants/QZWarrantResultLogic.h"
#include "screener/warrants/QZWarrantUpDownView.h"
#include "session/http/QZNetworking.h"

#include "PBEnvelope.pb.h"

#include <QJsonDocument>
#include <QJsonObject>

QZ_FUZZ_TARGET(warrant_screen)(const uint8_t *data, size_t size)
{
    static const qz::fuzz::Peer::Script script{
        qz::fuzz::answer(HqRealTimeSortWarrantsRequestMsgType, "HqSortWarrantDataResponse"),
        qz::fuzz::answer(HqRealTimeRefreshWarrantsRequestMsgType, "HqWarrantDataResponse"),
        qz::fuzz::fail(HqRealTimeSortWarrantsRequestMsgType),
        qz::fuzz::fail(HqRealTimeRefreshWarrantsRequestMsgType),
        qz::fuzz::wait(),
        qz::fuzz::wait(),
        qz::fuzz::answer(StockRemindSignRequestMsgType, "StockRemindSignMapResponse",
                         QZSocketManager::SocketKind::Platform),
    };
    if (size == 0)
        return 0;
    const quint8 mode = data[0];
    const QList<qz::fuzz::Piece> all = qz::fuzz::pieces(data + 1, size - 1);
    QList<qz::fuzz::Piece> quotes;
    QList<QVariant> filters;
    QList<QVariant> rates;
    for (const qz::fuzz::Piece &p : all) {
        const QVariant json = QZNetworking::objectByRemovingKeysWithNullValues(
            QJsonDocument::fromJson(p.bytes).object());
        if (p.kind == 6)
            filters.append(json);
        else if (p.kind == 7)
            rates.append(json);
        else
            quotes.append(p);
    }
    qz::fuzz::Peer &peer = qz::fuzz::Peer::shared();
    {
        for (const QVariant &answer : rates) {
            qz::QZWarrantFilter::TypeRates r;
            if (qz::QZWarrantFilter::typeRates(answer, &r)) {
                QZWarrantUpDownView::layoutFor(r.callPut, QSizeF(200, 16));
                QZWarrantUpDownView::layoutFor(r.bullBear, QSizeF(0, 0));
            }
        }
        QZWarrantResultServices services;
        services.quoteSockets = peer.sockets();
        services.platformSockets = peer.sockets();
        const bool level2 = !(mode & 1);
        services.canReadLv2 = [level2] { return level2; };
        QList<std::function<void(const QVariant &)>> planAnswers;
        services.postFilter = [&planAnswers](const QVariantMap &, std::function<void(const QVariant &)> answer) {
            planAnswers.append(std::move(answer));
        };
        const bool formMode = !(mode & 2);
        QZWarrantResultLogic grid(formMode, services);
        grid.setVisibleRows(mode & 4 ? 60 : 0, 40);
        if (mode & 8)
            grid.sortChanged(QStringLiteral("lastPrice"), bool(mode & 16));
        for (const QVariant &answer : filters) {
            if (formMode) {
                QVariant model;
                if (qz::QZWarrantFilter::filterModel(answer, &model))
                    grid.configStrategyTableData(model);
            } else {
                QZMyStrategyPlanModel plan;
                plan.setPickIndexInfo(QString::fromUtf8(QJsonDocument::fromVariant(answer).toJson()));
                grid.requestDataWithStrategyPlan(plan);
                for (const auto &reply : std::as_const(planAnswers))
                    reply(answer);
                planAnswers.clear();
            }
            peer.play(quotes, script);
            for (int t = 0; t < 5; ++t) {
                grid.refreshWarrantStrategyTableData();
                peer.play(quotes, script);
            }
        }
        grid.isScrollViewing = bool(mode & 32);
        grid.refreshWarrantStrategyTableData();
        peer.play(quotes, script);
    }
    peer.pump();
    return 0;
}
