/*
 * Keeps one chosen security quoted and turns its snapshot into coloured text.
 * queryCurrentStockData stores the security, works out its market and picks a mode: snapshot mode
 * sends one detail request, while push mode sends a basic query whose answer replaces
 * m_stockEntity and only then opens the subscription. The follower works on that same entity
 * through a pointer, so answers and pushes end in one shared state, and each accepted change ends
 * in redraw. Appearing registers the observer again and restarts push mode; disappearing releases
 * the follower.
 */
#include "screener/warrants/QZWarrantUnderlyingLogic.h"

#include "charts/data/KLineCommon.h"
#include "charts/panel/ChartVIewDataRequestHandel.h"
#include "common/CommonTools.h"
#include "platform/QZClock.h"
#include "protocol/Push.h"
#include "protocol/wire/QZMessageMapper.h"
#include "quote/detail/QZDetailRequest.h"
#include "quote/orderbook/QZOrderBookServices.h"

#include "BasicReferenceDataMessages.pb.h"
#include "ConnectionAndPushMessages.pb.h"
#include "PBEnvelope.pb.h"

namespace qz {

namespace {

const QString kUnderlyingChannel = QStringLiteral("warrantUnderlying");

// Rise, fall or unchanged against the previous close, both in single
// precision as the line reads them: a price equal to the close is unchanged,
// not a rise by the rounding of a wider copy.
QString underlyingCompareKey(float value, float yClose)
{
    if (value > yClose)
        return QStringLiteral("kTheme_main_rise");
    if (value < yClose)
        return QStringLiteral("kTheme_main_fall");
    return QStringLiteral("kTheme_main_stop");
}

// The same for a text; a missing value is unchanged.
QString underlyingCompareKey(const QString &text, float yClose)
{
    // Without this test "--" would parse as 0 and be coloured as a fall below any positive close.
    if (text.isEmpty() || text == QLatin1String("--"))
        return QStringLiteral("kTheme_main_stop");
    return underlyingCompareKey(text.toFloat(), yClose);
}

} // namespace

QZWarrantUnderlyingServices QZWarrantUnderlyingServices::resolved() const
{
    // Works on a copy and lets the order book's services resolve the two callbacks; the sockets
    // and subscriptions pointers pass through as they are, null included. currentMode calls
    // canReadLv2 without testing it, and an empty std::function throws, so the constructor stores
    // the resolved copy.
    QZWarrantUnderlyingServices s = *this;
    QZOrderBookServices common;
    common.canReadLv2 = s.canReadLv2;
    common.pushFrequencyNum = s.pushFrequencyNum;
    common = common.resolved();
    s.canReadLv2 = common.canReadLv2;
    s.pushFrequencyNum = common.pushFrequencyNum;
    return s;
}

QZWarrantUnderlyingLogic::QuoteMode QZWarrantUnderlyingLogic::quoteMode(bool canReadLv2, qint64 marketType,
                                                                         qint64 stockType)
{
    if (!canReadLv2 && marketType == 0 && !CommonTools::isIndexType(stockType))
        return QuoteMode::Snapshot;
    return QuoteMode::Push;
}

QZStockItem QZWarrantUnderlyingLogic::defaultItem()
{
    return QZStockItem::itemWithCode(QStringLiteral("HSI.HK"), QStringLiteral("恒生指数"), QStringLiteral("10001"));
}

QZWarrantUnderlyingLogic::Line QZWarrantUnderlyingLogic::quoteLine(const QZStockInfoEntity &entity)
{
    Line line;
    const float yClose = entity.yClose().toFloat();
    float change = entity.zd.toFloat();
    float price = entity.price.toFloat();
    // A close that is missing or unreadable also parses as 0. Change and price are then both
    // zeroed, so the line reads as unchanged instead of showing a move against nothing.
    if (yClose == 0) {
        change = 0;
        price = 0;
    }
    const bool isIndex = CommonTools::isIndexType(entity.stockType);
    // Decimals of the change only; the price gets its own from floatPriceToString. The first match
    // wins, so an index at 120000 shows one decimal, not two. In market 2 a price of 0.85 gives
    // four decimals and 12.5 gives two.
    int decimals = 3;
    if (price >= 100000)
        decimals = 1;
    else if (isIndex || entity.marketType == 1)
        decimals = 2;
    else if (entity.marketType == 2)
        decimals = price < 1 ? 4 : 2;
    QString changeText = QString::number(double(change), 'f', decimals);
    const QString priceText = KLineCommon::floatPriceToString(double(price), entity.marketType, isIndex);
    QString percent = entity.zdf;
    // Only a rise needs a sign added, as a negative number brings its own minus. An unchanged
    // price shows "0.00%" whatever text zdf holds.
    if (change > 0) {
        changeText.prepend(QLatin1Char('+'));
        percent.prepend(QLatin1Char('+'));
    } else if (change == 0) {
        percent = QStringLiteral("0.00%");
    }
    line.priceText = priceText + QLatin1Char(' ') + changeText + QLatin1Char(' ') + percent;
    if (entity.status() == 0 || entity.status() == 3)
        line.priceColorKey = underlyingCompareKey(price, yClose);

    line.rangeText = entity.low + QStringLiteral(" ~ ") + entity.high;
    // The 3 is the length of " ~ ": with a low of "18.20" the high begins at 5 + 3 = 8. A change
    // to the separator must change this too.
    line.highOffset = int(entity.low.size()) + 3;
    line.lowColorKey = underlyingCompareKey(entity.low, yClose);
    line.highColorKey = underlyingCompareKey(entity.high, yClose);
    return line;
}

// Members are built in the order the class declares them: the lifetime needs the resolved
// services, and the follower needs the lifetime and the entity it points to. Keep that order when
// adding or moving fields.
QZWarrantUnderlyingLogic::QZWarrantUnderlyingLogic(QZWarrantUnderlyingServices services, QObject *parent)
    : QObject(parent), m_services(services.resolved()), m_lifetime(this, m_services.subscriptions),
      m_follower(m_lifetime, &m_stockEntity, m_services.pushFrequencyNum, [this] { redraw(); })
{
    m_reqHandle = std::make_unique<ChartVIewDataRequestHandel>(this, [this] { return m_lifetime.owner(); });
    m_reqHandle->setSockets(m_services.sockets);
    m_lifetime.setAppearHandler([this] {
        observeReady();
        // Hiding released the subscription: push mode takes it again.
        if (m_hasStock && currentMode() == QuoteMode::Push)
            reqBaseStockInfo();
    });
    m_lifetime.setDisappearHandler([this] { m_follower.released(); });
}

// Defined here because the unique_ptr needs the complete ChartVIewDataRequestHandel, which the
// header only forward-declares.
QZWarrantUnderlyingLogic::~QZWarrantUnderlyingLogic() = default;

void QZWarrantUnderlyingLogic::appear()
{
    m_lifetime.appear();
}

void QZWarrantUnderlyingLogic::disappear()
{
    m_lifetime.disappear();
}

bool QZWarrantUnderlyingLogic::isShown() const
{
    return m_lifetime.isShown();
}

QZWarrantUnderlyingLogic::QuoteMode QZWarrantUnderlyingLogic::currentMode() const
{
    return quoteMode(m_services.canReadLv2(), m_marketType, m_stockType);
}

void QZWarrantUnderlyingLogic::queryCurrentStockData(const QZStockItem &stock)
{
    // Must come first: adopt fills m_stockItem and m_hasStock, which the lines below read, and
    // tells whether the security changed.
    const bool changed = m_follower.adopt(stock, &m_stockItem, &m_hasStock);
    // Reset so that nothing of the previous security's market carries over. A market left at 3
    // means push mode, since snapshot mode requires 0.
    m_marketType = 3;
    m_stockType = -1;
    CommonTools::judgeMarket(&m_marketType, &m_stockType, m_stockItem.dataType());
    // Snapshot mode drops any subscription and asks on every call, even for the same code. Push
    // mode asks only for a changed security or when nothing is being followed.
    if (currentMode() == QuoteMode::Snapshot) {
        unSubscribeStockInfo();
        m_reqHandle->reqForStockInfo(m_stockItem.securityCode(), m_stockItem.dataType());
    } else if (changed || !m_follower.isFollowing()) {
        unSubscribeStockInfo();
        reqBaseStockInfo();
    }
    redraw();
}

void QZWarrantUnderlyingLogic::reqBaseStockInfo()
{
    const QString code = m_stockItem.securityCode();
    if (code.isEmpty())
        return;
    HqBasicDataQueryBasicRequest request;
    request.set_securitycode(code.toStdString());
    request.set_datatype(m_stockItem.dataType().toStdString());
    // Latest only, and only while its code is still the underlying's.
    detailRequest<HqQueryBasicResponse>(
        m_lifetime.owner(), Request::Connection::Quote, HqBasicDataQueryBasicRequestMsgType, request,
        kUnderlyingChannel, code, m_services.sockets, [this] { return m_stockEntity.stockcode(); },
        [this](const HqQueryBasicResponse &answer) { baseStockInfoCallback(answer); });
}

void QZWarrantUnderlyingLogic::baseStockInfoCallback(const HqQueryBasicResponse &answer)
{
    // Starts from a fresh entity, so fields the answer lacks do not keep values from the old
    // snapshot.
    QZStockInfoEntity entity = QZStockInfoEntity::entityWithSotck(m_stockItem);
    KLineCommon::parseStockInfo(QZMessageMapper::dictionaryFromMessage(answer.data()), &entity);
    // The answer names its own code: one of an earlier underlying is dropped.
    if (entity.stockcode() != m_stockEntity.stockcode())
        return;
    m_follower.delayModel().setDate(QZClock::shared()->currentMSecsSinceEpoch());
    m_stockEntity = entity;
    KLineCommon::adjustStockInfoEntity(&m_stockEntity);
    // Subscribes only after the new snapshot is in place, because the follower works on
    // m_stockEntity.
    m_follower.subscribe(KLineCommon::isGreyMarketStock(m_stockEntity.stockcode()));
    redraw();
}

void QZWarrantUnderlyingLogic::unSubscribeStockInfo()
{
    m_follower.cancel();
}

void QZWarrantUnderlyingLogic::pushCallback(const StatisticsNotify &push)
{
    m_follower.pushArrived(push);
}

void QZWarrantUnderlyingLogic::chartDataHandlerDidReceiveStockInfoData(ChartVIewDataRequestHandel *,
                                                                       const QVariantMap &stockInfo,
                                                                       const ChartDataRequestContext &)
{
    // If the user moves from one security to another while a request is under way, the late answer
    // names the first code and is dropped here. An accepted answer is parsed into the existing
    // entity and opens no subscription.
    if (stockInfo.isEmpty()
        || stockInfo.value(QStringLiteral("securityCode")).toString() != m_stockEntity.stockcode())
        return;
    KLineCommon::parseStockInfo(stockInfo, &m_stockEntity);
    KLineCommon::adjustStockInfoEntity(&m_stockEntity);
    redraw();
}

void QZWarrantUnderlyingLogic::observeReady()
{
    Push::observe(m_lifetime.owner(), ToQueryBasicMsgType, [this] { fetchPushBaseStockInfo(); });
}

void QZWarrantUnderlyingLogic::fetchPushBaseStockInfo()
{
    // Snapshot mode has no subscription to go with, so a new connection does not make it ask
    // again.
    if (!m_hasStock || currentMode() == QuoteMode::Snapshot)
        return;
    // A new connection: the snapshot again; the book renews the subscription.
    reqBaseStockInfo();
}

void QZWarrantUnderlyingLogic::redraw()
{
    // The block is optional, and calling an empty std::function would throw.
    if (m_redraw)
        m_redraw();
}

} // namespace qz
