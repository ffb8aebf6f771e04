// The market module's right panel picks a warrant or CBBC and asks for its
// underlying (request 65): the answer, for the item still shown, titles the
// panel and charts the underlying. The first byte picks the item (bits 0-1:
// a warrant, a CBBC, a stock, another warrant) and whether a second item is
// picked before the answers come (bit 2); the pieces after it are what the
// quote server sends.

#include "tests/fuzz/QZFuzzPeer.h"
#include "tests/fuzz/QZFuzzSupport.h"

#include "market/panel/QZMarketSatelliteInfoLogic.h"
#include "session/records/QZStockItem.h"

#include "PBEnvelope.pb.h"

#include <QVariantMap>

namespace {

// What the panel is told to show.
class MarketUnderlyingHost : public QZMarketSatelliteInfoLogic::Host
{
public:
    void refreshKLineChartWithItem(const QZStockItem &item) override { charted.append(item); }
    void rebuildBottom(const QZMarketSatelliteInfoLogic::Decision &, const QZStockItem &) override
    {}
    void forgetKLineCharts() override {}
    void refreshStockListDetail() override {}
    void refreshDetailUnderlyingStock() override {}
    void setWarrantTitle(const QString &name) override { titles.append(name); }

    QList<QZStockItem> charted;
    QStringList titles;
};

QVariantMap marketUnderlyingSelection(const QZStockItem &item)
{
    return {{QStringLiteral("item"), QVariant::fromValue(item)},
            {QStringLiteral("isUSAView"), false},
            {QStringLiteral("isETF"), false}};
}

} // namespace

QZ_FUZZ_TARGET(market_underlying)(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    static const qz::fuzz::Peer::Script steps{
        qz::fuzz::answer(HqRealTimeQueryWarrantHKCodeRequestMsgType,
                         "HqSecurityDefinitionResponse"),
        qz::fuzz::fail(HqRealTimeQueryWarrantHKCodeRequestMsgType),
        qz::fuzz::wait(),
    };
    static const struct
    {
        const char *code;
        const char *dataType;
    } kItems[] = {
        {"18888.HK", "10003"}, {"50128.HK", "10004"}, {"00700.HK", "10000"}, {"27123.HK", "10003"}};
    const auto item = [](int index) {
        return QZStockItem::itemWithCode(QString::fromLatin1(kItems[index].code), QString(),
                                         QString::fromLatin1(kItems[index].dataType));
    };
    qz::fuzz::Peer &peer = qz::fuzz::Peer::shared();
    MarketUnderlyingHost host;
    {
        QZMarketSatelliteInfoLogic logic(&host, [] { return false; });
        logic.setSockets(peer.sockets());
        logic.lifetime().appear();
        logic.requestWithSelectedStockItemDict(marketUnderlyingSelection(item(data[0] & 3)));
        if (data[0] & 4)
            logic.requestWithSelectedStockItemDict(
                marketUnderlyingSelection(item(((data[0] & 3) + 1) & 3)));
        const qsizetype chartedBefore = host.charted.size();
        peer.play(qz::fuzz::pieces(data + 1, size - 1), steps);
        peer.pump();
        // An underlying only for a warrant or CBBC shown, a valid one, titled
        // and charted once.
        const std::optional<QZStockItem> &underlying = logic.underlyingStock();
        QZ_FUZZ_CHECK(host.titles.size() <= 1);
        if (underlying) {
            QZ_FUZZ_CHECK(logic.item() &&
                          QZMarketSatelliteInfoLogic::isWarrantOrCBBC(*logic.item()));
            QZ_FUZZ_CHECK(QZStockItem::isValid(*underlying));
            QZ_FUZZ_CHECK(host.titles.size() == 1 &&
                          host.titles.constFirst() == underlying->name());
            QZ_FUZZ_CHECK(host.charted.size() == chartedBefore + 1);
        } else {
            QZ_FUZZ_CHECK(host.titles.isEmpty() && host.charted.size() == chartedBefore);
        }
        logic.lifetime().disappear();
    }
    peer.pump();
    return 0;
}
