// The detail page's header and its quote field table, wired as the page
// wires them: the table's basic data (request 31), buy/sell volumes (32),
// quote pushes and the "ask again" push 1 reach the header's snapshot; the
// header asks the trading status (10023), the alert sign (107) and the
// margin flag (78) itself, and a warrant's or CBBC's underlying line its own
// basic data (31, or the detail record 61 without the Level-2 right); an
// index's page shows its rise/fall distribution (62). The margin flag is
// asked again with each snapshot, the older request superseded: an answer
// reaches the header only once the older ones are answered. The
// first byte picks the stock (bits 0-2, a warrant, a CBBC and an index
// included), the Level-2 right (3), the member's margin accounts (4) and a
// manual refresh (5); the pieces after it are what the servers send.

#include "tests/fuzz/QZFuzzPeer.h"
#include "tests/fuzz/QZFuzzScreens.h"
#include "tests/fuzz/QZFuzzSupport.h"

#include "quote/detail/IdxFluctatedDistribution.h"
#include "quote/detail/IdxFluctatedModel.h"
#include "quote/detail/QZStockBaseInfoVC.h"
#include "quote/detail/QZStockInfoFields.h"
#include "quote/detail/QZStockInfoHeader.h"
#include "quote/detail/QZStockInfoHeaderLogic.h"

#include "PBEnvelope.pb.h"

#include <QLabel>
#include <QVariantMap>

#include <cmath>
#include <memory>

namespace {

using qz::fuzz::answer;
using qz::fuzz::fail;
using qz::fuzz::push;
using Kind = QZSocketManager::SocketKind;

const qz::fuzz::Peer::Script &detailHeaderScript()
{
    static const qz::fuzz::Peer::Script steps{
        answer(HqBasicDataQueryBasicRequestMsgType, "HqQueryBasicResponse"),
        answer(HqBasicDataPullDataRequestMsgType, "HqPullBasicDataResponse"),
        answer(HqSecurityStatusRequestMsgType, "HqSecurityStatusResponse"),
        answer(StockRemindSignRequestMsgType, "StockRemindSignMapResponse", Kind::Platform),
        answer(StockQueryMarginRatioRequestMsgType, "StockQueryMarginRatioResponse",
               Kind::Platform),
        push(StatisticsMsgType, "StatisticsNotify"),
        push(ToQueryBasicMsgType, "StatisticsNotify"),
        answer(HqRealTimeFluctuationDistributionRequestMsgType, "HqDistributionIndexDataResponse"),
        fail(HqBasicDataQueryBasicRequestMsgType),
        fail(StockQueryMarginRatioRequestMsgType),
        qz::fuzz::wait(),
        // The underlying line of a basic-quote member reads the detail record.
        answer(HqRealTimeQueryDetailBySecurityCodeRequestMsgType, "HqDetailDataResponse"),
    };
    return steps;
}

// The table hands each reload to the header, as the detail page does.
class DetailHeaderPage : public StockBaseInfoDelegate
{
public:
    void stockBaseInfoDidRefreshData(QZStockBaseInfoVC *, const QZStockInfoEntity &entity,
                                     bool isPush, bool isAutoRefresh) override
    {
        if (header)
            header->refreshData(entity, isPush, isAutoRefresh);
    }
    QZStockInfoHeader *header = nullptr;
};

// A shown text carries no "nan" or "inf" of a formatter.
bool detailHeaderPlainText(const QString &text)
{
    return !text.contains(QLatin1String("nan"), Qt::CaseInsensitive) &&
           !text.contains(QLatin1String("inf"), Qt::CaseInsensitive);
}

} // namespace

QZ_FUZZ_TARGET(detail_header)(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    static constexpr qz::fuzz::Stock kWarrant{"18888.HK", "腾讯认购", "10003", 0};
    static constexpr qz::fuzz::Stock kCbbc{"50128.HK", "牛熊证", "10004", 0};
    static constexpr qz::fuzz::Stock kIndex{"HSI.HK", "恒生指数", "10001", 0};
    // 7: the index future.
    const int pick = data[0] & 7;
    const QZStockItem stock = (pick == 4   ? kWarrant
                               : pick == 5 ? kCbbc
                               : pick == 6 ? kIndex
                                           : qz::fuzz::stock(quint8(pick), pick == 7))
                                  .item();
    const bool lv2 = data[0] & 8;
    const bool margin = data[0] & 0x10;
    qz::fuzz::Peer &peer = qz::fuzz::Peer::shared();

    QVariant prefs;
    qz::QZStockBaseInfoServices fields;
    fields.sockets = peer.sockets();
    fields.subscriptions = qz::fuzz::subscriptions();
    fields.canReadLv2 = [lv2] { return lv2; };
    fields.isGreyMarketStock = [](const QString &code) {
        return code == QLatin1String("08001.HK");
    };
    fields.pushFrequencyNum = [] { return 0.0; };
    fields.store.read = [&prefs] { return prefs; };
    fields.store.write = [&prefs](const QVariant &value) { prefs = value; };

    qz::QZStockInfoHeaderServices headerServices;
    headerServices.sockets = peer.sockets();
    headerServices.member = [margin] {
        return margin ? qz::QZStockInfoHeaderLogic::Member{"6", "1", "2", "1"}
                      : qz::QZStockInfoHeaderLogic::Member{"1", "0", "0", "0"};
    };
    headerServices.codeIsExist = [](const QString &) { return false; };
    headerServices.queryGroupStocks = [] { return QVariantMap(); };
    headerServices.related.subscriptions = qz::fuzz::subscriptions();
    headerServices.related.canReadLv2 = [lv2] { return lv2; };
    headerServices.related.pushFrequencyNum = [] { return 0.0; };

    DetailHeaderPage page;
    auto header = std::make_unique<QZStockInfoHeader>(headerServices);
    auto table = std::make_unique<QZStockBaseInfoVC>(fields);
    page.header = header.get();
    table->setDelegate(&page);
    header->resize(420, 120);
    table->resize(420, 200);
    header->lifetime().appear();
    table->lifetime().appear();
    header->refreshData(QZStockInfoEntity::entityWithSotck(stock), true, false);
    table->refreshWithStock(stock, false);
    if (data[0] & 0x20)
        table->refreshWithStock(stock, true);
    header->updateStockStatus();
    auto distribution = std::make_unique<IdxFluctatedDistribution>(stock, peer.sockets());
    distribution->resize(420, 144);
    distribution->lifetime().appear();
    distribution->reqZdfDistribution();

    peer.play(qz::fuzz::pieces(data + 1, size - 1), detailHeaderScript());
    peer.pump();

    // The header and the table show the security asked for, in plain texts.
    QZ_FUZZ_CHECK(header->stockEntity().stockcode() == stock.securityCode());
    for (QLabel *label : {header->lblCodeName(), header->lblPrice(), header->lblZd(),
                          header->lblTime(), header->lblStatus()})
        QZ_FUZZ_CHECK(detailHeaderPlainText(label->text()));
    QZ_FUZZ_CHECK(table->rowCount() * 3 >= table->datas().size());
    for (const qz::QZStockInfoRow &row : table->datas())
        QZ_FUZZ_CHECK(detailHeaderPlainText(qz::QZStockInfoFields::cellValue(row)));
    for (const QList<qz::IdxFluctatedModel::Row> *side :
         {&distribution->upArray(), &distribution->downArray()})
        for (const qz::IdxFluctatedModel::Row &row : *side)
            QZ_FUZZ_CHECK(std::isfinite(qz::IdxFluctatedModel::barWidth(row, 100)));
    header->grab();
    table->grab();
    distribution->grab();

    header->lifetime().disappear();
    table->lifetime().disappear();
    distribution->lifetime().disappear();
    page.header = nullptr;
    table.reset();
    header.reset();
    peer.pump();
    return 0;
}
