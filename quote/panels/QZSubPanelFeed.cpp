#include "quote/panels/QZSubPanelFeed.h"

#include "charts/data/KLineCommon.h"
#include "common/CommonTools.h"
#include "protocol/Push.h"
#include "protocol/Request.h"
#include "protocol/wire/QZMessageMapper.h"
#include "uikit/ScreenLifetime.h"

#include "BasicReferenceDataMessages.pb.h"
#include "PBEnvelope.pb.h"

namespace qz {

namespace {

const QString kPanelNoValue = QStringLiteral("----");
const QString kPanelNoPercent = QStringLiteral("000.000");

} // namespace

QZSubPanelFeed::QZSubPanelFeed(ScreenLifetime &lifetime, const QZOrderBookServices &services,
                               std::function<void()> redraw)
    : m_lifetime(lifetime), m_services(services.resolved()), m_redraw(std::move(redraw)),
      m_follower(m_lifetime, &m_entity, m_services.pushFrequencyNum, [this] { redrawLine(); })
{
}

QZSubPanelFeed::PriceLine QZSubPanelFeed::emptyLine()
{
    return {kPanelNoValue, kPanelNoValue, kPanelNoPercent, QZBaseInfoLogic::Tone::Same};
}

QZSubPanelFeed::PriceLine QZSubPanelFeed::priceLine(QZStockInfoEntity &e)
{
    PriceLine line;
    line.price = e.codeShowed().isEmpty() ? kPanelNoValue : e.price;
    if (e.stockname.isEmpty())
        line.zd = kPanelNoValue;
    else
        line.zd = e.zd.toFloat() > 0 ? QStringLiteral("+") + e.zd : e.zd;
    if (e.price.isEmpty()) {
        line.zdf = kPanelNoPercent;
    } else if (e.zdf.contains(u'%')) {
        line.zdf = e.zdf;
    } else {
        if (e.zdf.toFloat() > 0 && !e.zdf.startsWith(u'+'))
            e.zdf = QStringLiteral("+") + e.zdf;
        line.zdf = e.zdf + QStringLiteral("%");
    }
    // A missing price reads 0 and is painted unchanged, not as a fall.
    line.tone = QZBaseInfoLogic::tone(e.price, e.yClose());
    return line;
}

bool QZSubPanelFeed::subscribeRule() const
{
    return shouldSubscribe(m_services.canReadLv2(), m_services.isGreyMarketStock(m_stock.securityCode()), m_marketType);
}

void QZSubPanelFeed::subscribe()
{
    // A panel of a page not shown (a market's dashboard behind another
    // market) would follow pushes that nobody sees until the page is shown
    // and hidden again; its appearance asks anew and subscribes then.
    if (!m_lifetime.isShown())
        return;
    // The follower subscribes nothing for the security it already follows,
    // so one cancel always ends the panel's subscription.
    m_follower.subscribe(m_services.isGreyMarketStock(m_entity.stockcode()));
}

void QZSubPanelFeed::takeStock(const QZStockItem &stock, bool fromOutside)
{
    if (stock.securityCode().isEmpty())
        return;
    if (m_follower.isFollowing() && m_follower.orderedItem().securityCode() != stock.securityCode())
        m_follower.cancel();
    const bool changed = m_follower.adopt(stock, &m_stock, &m_hasStock);
    qint64 stockType = 0;
    CommonTools::judgeMarket(&m_marketType, &stockType, m_stock.dataType());
    if (changed) {
        m_line = emptyLine();
        m_reqBaseDataSuccess = false;
        // Not the price of the security before under the new one's name,
        // while its answer is on the way or if none comes.
        if (m_redraw)
            m_redraw();
    }
    if (fromOutside && subscribeRule())
        subscribe();
    requery();
}

void QZSubPanelFeed::clear()
{
    m_follower.cancel();
    m_hasStock = false;
    m_stock = QZStockItem();
    m_entity = QZStockInfoEntity();
    m_reqBaseDataSuccess = false;
    m_marketType = 0;
    // A pending answer for the old security is dropped when it lands.
    m_line = emptyLine();
    if (m_redraw)
        m_redraw();
}

void QZSubPanelFeed::requery()
{
    if (!m_hasStock)
        return;
    m_reqBaseDataSuccess = false;
    HqBasicDataQueryBasicRequest request;
    request.set_securitycode(m_stock.securityCode().toStdString());
    request.set_datatype(m_stock.dataType().toStdString());
    Request::Options options;
    options.channel = kChannel;
    options.context = m_stock.securityCode();
    options.sockets = m_services.sockets;
    Request::send<HqQueryBasicResponse>(
        m_lifetime.owner(), Request::Connection::Quote, HqBasicDataQueryBasicRequestMsgType, &request,
        [this](const HqQueryBasicResponse &answer, const QVariant &asked) {
            if (m_hasStock && asked.toString() == m_stock.securityCode())
                baseStockInfoCallback(answer);
        },
        std::move(options));
}

void QZSubPanelFeed::baseStockInfoCallback(const HqQueryBasicResponse &answer)
{
    // Only an answer naming the security the panel shows is taken.
    if (!m_hasStock || !answer.has_data()
        || QString::fromStdString(answer.data().securitycode()) != m_stock.securityCode())
        return;
    const QVariantMap data = QZMessageMapper::dictionaryFromMessage(answer.data());
    if (data.isEmpty())
        return;
    QZStockInfoEntity entity = QZStockInfoEntity::entityWithSotck(m_stock);
    KLineCommon::parseStockInfo(data, &entity);
    m_entity = entity;
    KLineCommon::adjustStockInfoEntity(&m_entity);
    m_reqBaseDataSuccess = true;
    redrawLine();
    if (subscribeRule())
        subscribe();
}

void QZSubPanelFeed::redrawLine()
{
    // Pushes before the first answer are not drawn; the answer replaces them.
    if (!m_reqBaseDataSuccess)
        return;
    m_line = priceLine(m_entity);
    if (m_redraw)
        m_redraw();
}

void QZSubPanelFeed::appeared()
{
    Push::observe(m_lifetime.owner(), ToQueryBasicMsgType, [this] { requery(); });
    requery();
}

void QZSubPanelFeed::released()
{
    m_follower.released();
}

} // namespace qz
