/*
 * Turns a selected row into orders for the host: which security the charts show and what fills the
 * bottom area. An ordinary security goes straight to the charts, while a warrant or CBBC first
 * needs its underlying, which is requested and charted when underlyingAnswer() accepts the reply.
 * threeSecondRefresh() repeats the chart and list refreshes for the item kept from the last
 * selection, and asks again for an underlying that is still unknown.
 */
#include "market/panel/QZMarketSatelliteInfoLogic.h"

#include "common/CommonTools.h"
#include "protocol/Request.h"
#include "session/member/UserModel.h"

#include "PBEnvelope.pb.h"
#include "WarrantMessages.pb.h"

QZMarketSatelliteInfoLogic::QZMarketSatelliteInfoLogic(Host *host, std::function<bool()> canReadLv2, QObject *parent)
    : QObject(parent), m_host(host), m_canReadLv2(std::move(canReadLv2)), m_lifetime(this)
{
    // The right is read through the function at each use, so a change of member or of rights
    // counts from the next selection or tick.
    if (!m_canReadLv2)
        m_canReadLv2 = [] { return UserModel::currentUser()->canReadLv2(); };
}

bool QZMarketSatelliteInfoLogic::isWarrantOrCBBC(const QZStockItem &item)
{
    qint64 market = 3;
    // -1 matches none of the types tested below.
    qint64 stockType = -1;
    CommonTools::judgeMarket(&market, &stockType, item.dataType());
    return stockType == 2 || stockType == 3;
}

QZMarketSatelliteInfoLogic::Decision QZMarketSatelliteInfoLogic::bottomAreaFor(const QZStockItem &item, bool isUSAView,
                                                                                 bool isETF, bool canReadLv2)
{
    qint64 market = 3;
    qint64 stockType = -1;
    CommonTools::judgeMarket(&market, &stockType, item.dataType());
    const QString &code = item.securityCode();
    // Tested before anything else, so an ETF gets an empty area in the US view as well, whatever
    // the member's rights.
    if (isETF || stockType == 4)
        return {Bottom::Empty, Inset::A};
    if (!isUSAView) {
        // Outside the US view every kind of list needs the Level-2 right: a type 2 item gives
        // WarrantCBBC with it and Empty without it. The US view never looks at the right.
        if (!canReadLv2)
            return {Bottom::Empty, Inset::A};
        if (code == QLatin1String("HSI.HK") || code == QLatin1String("HSCCI.HK") || code == QLatin1String("HSCEI.HK"))
            return {Bottom::Constituents, Inset::A};
        if (code == QLatin1String("QQQ") || code == QLatin1String("GSPC") || code == QLatin1String("DJI"))
            return {Bottom::Empty, Inset::A};
        if (stockType == 6 || stockType == 7)
            return {Bottom::Constituents, Inset::A};
        if (stockType == 2 || stockType == 3)
            return {Bottom::WarrantCBBC, Inset::A};
        return {Bottom::Industry, Inset::A};
    }
    if (CommonTools::isIndexType(stockType))
        return {Bottom::Constituents, Inset::A};
    return {Bottom::Industry, Inset::B};
}

void QZMarketSatelliteInfoLogic::requestWithSelectedStockItemDict(const QVariantMap &selection)
{
    const QVariant value = selection.value(QStringLiteral("item"));
    if (!value.canConvert<QZStockItem>())
        return;
    const QZStockItem item = value.value<QZStockItem>();
    const bool isUSAView = selection.value(QStringLiteral("isUSAView")).toBool();
    const bool isETF = selection.value(QStringLiteral("isETF")).toBool();
    // Has to be worked out before m_item is overwritten. Selecting the same warrant again leaves
    // it false, so its charts stay up while the underlying is looked up anew.
    const bool changed = !m_item || m_item->securityCode() != item.securityCode();
    m_item = item;
    // An underlying belongs to the warrant it was found for.
    m_underlyingStock.reset();
    if (isWarrantOrCBBC(item)) {
        // Not the charts of the row before beside the warrant, as if of its
        // underlying, while that is looked up or if it is never found.
        if (changed)
            m_host->forgetKLineCharts();
        queryUnderlyingStock(item);
    } else {
        m_host->refreshKLineChartWithItem(item);
    }
    m_host->rebuildBottom(bottomAreaFor(item, isUSAView, isETF, m_canReadLv2()), item);
}

void QZMarketSatelliteInfoLogic::queryUnderlyingStock(const QZStockItem &item)
{
    HqRealTimeQueryWarrantHKCodeRequest request;
    request.set_securitycode(item.securityCode().toStdString());
    qz::Request::Options options;
    options.channel = QStringLiteral("underlying");
    // The code travels with the request and comes back with the answer, which is how
    // underlyingAnswer() knows which warrant was asked about.
    options.context = item.securityCode();
    options.sockets = m_sockets;
    qz::Request::send<HqSecurityDefinitionResponse>(
        m_lifetime.owner(), qz::Request::Connection::Quote, HqRealTimeQueryWarrantHKCodeRequestMsgType, &request,
        [this](const HqSecurityDefinitionResponse &answer, const QVariant &context) {
            underlyingAnswer(answer, context.toString());
        },
        options);
}

void QZMarketSatelliteInfoLogic::underlyingAnswer(const HqSecurityDefinitionResponse &answer, const QString &forCode)
{
    // The selection may have moved on while the request was under way; a late answer for warrant X
    // must not chart its underlying beside Y.
    if (!m_item || m_item->securityCode() != forCode)
        return;
    const HqSecurityDefinitionVO &vo = answer.data();
    const QZStockItem underlying =
        QZStockItem::itemWithCode(QString::fromStdString(vo.securitycode()), QString::fromStdString(vo.name()),
                                  QString::fromStdString(vo.datatype()));
    if (!QZStockItem::isValid(underlying))
        return;
    m_underlyingStock = underlying;
    m_host->setWarrantTitle(underlying.name());
    m_host->refreshKLineChartWithItem(underlying);
}

void QZMarketSatelliteInfoLogic::threeSecondRefresh()
{
    if (!m_item)
        return;
    qint64 market = 3;
    qint64 stockType = -1;
    CommonTools::judgeMarket(&market, &stockType, m_item->dataType());
    const bool warrant = stockType == 2 || stockType == 3;
    if (warrant) {
        // Until an underlying is known, each tick only repeats the query and leaves the bottom
        // area alone. Once found, it is charted on every tick until the next selection resets it.
        if (!m_underlyingStock) {
            queryUnderlyingStock(*m_item);
            return;
        }
        m_host->refreshKLineChartWithItem(*m_underlyingStock);
    } else {
        m_host->refreshKLineChartWithItem(*m_item);
    }
    // bottomAreaFor() leaves the area empty for this type, so there is nothing to refresh.
    if (stockType == 4)
        return;
    if (!m_canReadLv2()) {
        // Without the right, market 2 alone still has its list refreshed.
        if (market == 2)
            m_host->refreshStockListDetail();
        return;
    }
    if (warrant)
        m_host->refreshDetailUnderlyingStock();
    else
        m_host->refreshStockListDetail();
}
