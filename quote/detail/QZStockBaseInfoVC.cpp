/*
 * Keeps the current security's quote snapshot in m_stockEntity and paints the configured fields
 * from it. refreshWithStock adopts a security, decodes its market and, unless it is already being
 * followed, asks for the basic data. The answer replaces the snapshot and, for a security that is
 * not polled, starts the push subscription and asks for the volumes, which are merged in when they
 * arrive. Pushes go through m_follower, which holds the snapshot's address and calls back into
 * updateStockInfo. That method turns the snapshot into m_datas for paintEvent and tells the
 * delegate.
 */
#include "quote/detail/QZStockBaseInfoVC.h"

#include "charts/data/KLineCommon.h"
#include "common/CommonTools.h"
#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "platform/QZClock.h"
#include "protocol/Push.h"
#include "quote/detail/QZDetailRequest.h"
#include "protocol/wire/QZMessageMapper.h"
#include "quote/orderbook/QZOrderBookServices.h"

#include "BasicReferenceDataMessages.pb.h"
#include "ConnectionAndPushMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPointer>

#include <cmath>

namespace qz {

QZStockBaseInfoServices QZStockBaseInfoServices::resolved() const
{
    QZStockBaseInfoServices s = *this;
    // The member's right, the grey-market list and the push frequency as
    // the order books take them.
    QZOrderBookServices common;
    // What the caller supplied goes in first, so the shared resolution works from it; the results
    // are then copied back. The sockets and subscriptions pointers stay as given.
    common.canReadLv2 = s.canReadLv2;
    common.isGreyMarketStock = s.isGreyMarketStock;
    common.pushFrequencyNum = s.pushFrequencyNum;
    common = common.resolved();
    s.canReadLv2 = common.canReadLv2;
    s.isGreyMarketStock = common.isGreyMarketStock;
    s.pushFrequencyNum = common.pushFrequencyNum;
    if (!s.store.read)
        s.store = QZStockInfoFields::preferenceStore();
    return s;
}

} // namespace qz

namespace {

QFont fieldTableFont(double size, bool bold)
{
    QFont font;
    font.setPixelSize(int(size));
    font.setBold(bold);
    return font;
}

} // namespace

// The initialisers depend on the order of declaration in the class: m_lifetime reads m_services,
// and m_follower takes m_lifetime and the address of m_stockEntity, so it must stay declared after
// them.
QZStockBaseInfoVC::QZStockBaseInfoVC(const qz::QZStockBaseInfoServices &services, QWidget *parent)
    : QWidget(parent), m_services(services.resolved()), m_lifetime(this, m_services.subscriptions),
      m_follower(m_lifetime, &m_stockEntity, m_services.pushFrequencyNum, [this] { updateStockInfo(true, false); })
{
    setObjectName(QStringLiteral("stockBaseInfo"));
    m_lifetime.setAppearHandler([this] { onAppear(); });
    m_lifetime.setDisappearHandler([this] { onDisappear(); });
}

QZStockBaseInfoVC::~QZStockBaseInfoVC() = default;

bool QZStockBaseInfoVC::isBasicQuoteHK() const
{
    return m_marketType == 0 && !m_services.canReadLv2() && !m_services.isGreyMarketStock(m_stockItem.securityCode());
}

bool QZStockBaseInfoVC::isPolled() const
{
    return isBasicQuoteHK() && !CommonTools::isIndexType(m_stockType);
}

void QZStockBaseInfoVC::refreshWithStock(const QZStockItem &stock, bool isAutoRefresh)
{
    const bool changed = m_follower.adopt(stock, &m_stockItem, &m_hasStock);
    const QZStockItem &copy = m_stockItem;
    // Has to come before isPolled(), which reads the two fields set here.
    CommonTools::judgeMarket(&m_marketType, &m_stockType, copy.dataType());
    if (isPolled()) {
        unSubscribeStockInfo();
        reqBaseStockInfo();
    } else if (m_follower.isFollowing() && !changed) {
        // The subscription already keeps the snapshot current, so only the volumes are asked for
        // and the rows rebuilt.
        reqBuyBuySellVolAndEntrustRatio();
        updateStockInfo(false, isAutoRefresh);
        return;
    } else {
        unSubscribeStockInfo();
        // No subscription is made here: baseStockInfoCallback makes it once the answer has filled
        // the snapshot.
        reqBaseStockInfo();
    }
    updateStockInfo(false, isAutoRefresh);
}

void QZStockBaseInfoVC::updateStockInfo(bool isPush, bool isAutoRefresh)
{
    const QList<int> ids = qz::QZStockInfoFields::propertiesWithDataType(m_stockItem.dataType(), m_services.store);
    const bool polled = isBasicQuoteHK();
    QList<qz::QZStockInfoRow> rows;
    rows.reserve(ids.size());
    for (int id : ids)
        rows.append(qz::QZStockInfoFields::row(m_stockEntity, id, polled));
    m_datas = std::move(rows);
    // Ten fields give ceil(10 / 3.0) = 4 rows; the division must be in floating point, or the
    // last, partly filled row would be lost.
    m_rowCount = int(std::ceil(m_datas.size() / 3.0));
    // An automatic refresh leaves the new rows in m_datas without a repaint, a reload count or
    // word to the delegate, which is why the delegate's last argument below is a constant false.
    if (isAutoRefresh)
        return;
    ++m_reloads;
    update();
    if (m_delegate)
        m_delegate->stockBaseInfoDidRefreshData(this, m_stockEntity, isPush, false);
}

void QZStockBaseInfoVC::reqBaseStockInfo()
{
    if (m_stockItem.securityCode().isEmpty())
        return;
    HqBasicDataQueryBasicRequest request;
    request.set_securitycode(m_stockItem.securityCode().toStdString());
    request.set_datatype(m_stockItem.dataType().toStdString());
    // The code is given twice: as a value, the one asked about, and as a function that reads the
    // code held at the time it is called.
    qz::detailRequest<HqQueryBasicResponse>(
        m_lifetime.owner(), qz::Request::Connection::Quote, HqBasicDataQueryBasicRequestMsgType, request,
        QStringLiteral("basicData"), m_stockItem.securityCode(), m_services.sockets,
        [this] { return m_stockItem.securityCode(); },
        [this](const HqQueryBasicResponse &answer) { baseStockInfoCallback(answer); });
}

void QZStockBaseInfoVC::baseStockInfoCallback(const HqQueryBasicResponse &answer)
{
    // Compared with the snapshot's code, so an answer for a security left behind cannot overwrite
    // the current one.
    if (!answer.has_data() || QString::fromStdString(answer.data().securitycode()) != m_stockEntity.stockcode())
        return;
    QZStockInfoEntity entity = QZStockInfoEntity::entityWithSotck(m_stockItem);
    KLineCommon::parseStockInfo(QZMessageMapper::dictionaryFromMessage(answer.data()), &entity);
    m_follower.delayModel().setDate(QZClock::shared()->currentMSecsSinceEpoch());
    // The outer and inner volume and the order ratio come with the pull, not
    // with the snapshot: a new snapshot keeps them until the pull answers.
    const HqBasicDataVo &data = answer.data();
    if (data.buycount().empty() && data.sellcount().empty() && data.entrustratio().empty()
        && !m_stockEntity.entrustRatio.isEmpty()) {
        entity.BuyVol = m_stockEntity.BuyVol;
        entity.SellVol = m_stockEntity.SellVol;
        entity.entrustRatio = m_stockEntity.entrustRatio;
    }
    // The snapshot must be in place before the two requests below, which read its grey-market
    // flag, code and data type.
    m_stockEntity = entity;
    KLineCommon::adjustStockInfoEntity(&m_stockEntity);
    if (!isPolled())
        reqOrderStockInfo();
    updateStockInfo(true, false);
    // ... and the pull follows each snapshot, so they move with the book.
    if (!isPolled())
        reqBuyBuySellVolAndEntrustRatio();
}

void QZStockBaseInfoVC::reqOrderStockInfo()
{
    m_follower.subscribe(m_stockEntity.isPreIpo());
}

void QZStockBaseInfoVC::unSubscribeStockInfo()
{
    m_follower.cancel();
}

void QZStockBaseInfoVC::pushCallback(const StatisticsNotify &push)
{
    m_follower.pushArrived(push);
}

void QZStockBaseInfoVC::reqBuyBuySellVolAndEntrustRatio()
{
    qint64 market = 0;
    qint64 stockType = 0;
    // Decoded afresh into locals from the snapshot's data type, because the request is made for
    // the snapshot and not for m_stockItem.
    CommonTools::judgeMarket(&market, &stockType, m_stockEntity.dataType());
    if (stockType != 0 && stockType != 4 && stockType != 8)
        return;
    HqBasicDataPullDataRequest request;
    request.set_securitycode(m_stockEntity.stockcode().toStdString());
    request.set_datatype(m_stockEntity.dataType().toStdString());
    qz::detailRequest<HqPullBasicDataResponse>(
        m_lifetime.owner(), qz::Request::Connection::Quote, HqBasicDataPullDataRequestMsgType, request,
        QStringLiteral("buySellVol"), m_stockEntity.stockcode(), m_services.sockets,
        [this] { return m_stockEntity.stockcode(); },
        [this](const HqPullBasicDataResponse &answer) { qryBuySellVolCallBack(answer); });
}

void QZStockBaseInfoVC::qryBuySellVolCallBack(const HqPullBasicDataResponse &answer)
{
    if (!answer.has_data() || QString::fromStdString(answer.data().securitycode()) != m_stockEntity.stockcode())
        return;
    m_stockEntity.BuyVol = QString::fromStdString(answer.data().sellcount());
    m_stockEntity.SellVol = QString::fromStdString(answer.data().buycount());
    m_stockEntity.entrustRatio = QString::fromStdString(answer.data().entrustratio());
    // The raw strings just stored replace adjusted ones, so the snapshot is adjusted again before
    // the rows are built.
    KLineCommon::adjustStockInfoEntity(&m_stockEntity);
    updateStockInfo(false, false);
}

void QZStockBaseInfoVC::fetchPushBaseStockInfo()
{
    if (!m_follower.isFollowing())
        return;
    // A basic-quote Hong Kong index can be followed, yet it does not ask again when this push
    // arrives.
    if (isBasicQuoteHK() && CommonTools::isIndexType(m_stockType))
        return;
    reqBaseStockInfo();
}

void QZStockBaseInfoVC::onAppear()
{
    qz::Push::observe(m_lifetime.owner(), ToQueryBasicMsgType, [this] { fetchPushBaseStockInfo(); });
    // The answer to this request subscribes again after onDisappear. Basic-quote Hong Kong
    // securities, indexes included, are not asked for here and wait for refreshWithStock.
    if (!isBasicQuoteHK() && m_hasStock)
        reqBaseStockInfo();
}

void QZStockBaseInfoVC::onDisappear()
{
    // The lifetime has cancelled the subscription with everything else.
    m_follower.released();
}

QFont QZStockBaseInfoVC::valueFont(const QString &value)
{
    const QFont normal = fieldTableFont(12, false);
    // The width is measured in the regular font and the limit is exclusive: a value exactly 58
    // wide stays regular 12, one of 59 turns bold 11.
    if (QFontMetricsF(normal).horizontalAdvance(value) > kWideValue)
        return fieldTableFont(11, true);
    return normal;
}

void QZStockBaseInfoVC::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    painter.fillRect(rect(), skin->colorForName(qz::kTheme_kmain_bg));
    const QColor titleColour = skin->colorForName(qz::kTheme_t_explain);
    const QColor neutral = skin->colorForName(qz::kTheme_t_data);
    const QColor rise = skin->colorForName(qz::kTheme_main_rise);
    const QColor fall = skin->colorForName(qz::kTheme_main_fall);
    // Whole points keep the columns on pixel edges: a width of 320 gives 106 for each.
    const double columnWidth = std::trunc(width() / 3.0);
    const QFont titleFont = fieldTableFont(12, false);
    const QFontMetricsF titleMetrics(titleFont);
    for (int i = 0; i < m_datas.size(); ++i) {
        const qz::QZStockInfoRow &row = m_datas[i];
        const int column = i % 3;
        // Cells fill row by row. With columns of 106, index 4 is column 1 of row 1, so its top is
        // 9 + 16 = 25 and its x is 106.
        const double top = kTopInset + (i / 3) * kRowHeight;
        double x = column * columnWidth + (column == 0 ? 10 : 0);
        painter.setFont(titleFont);
        painter.setPen(titleColour);
        const QRectF titleRect(x, top, columnWidth, kRowHeight);
        painter.drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter, row.title);
        // The value starts right after its title, with a gap of 2 that field 34 goes without.
        x += std::ceil(titleMetrics.horizontalAdvance(row.title)) + (row.fieldId == 34 ? 0 : 2);
        const QString value = qz::QZStockInfoFields::cellValue(row);
        painter.setFont(valueFont(value));
        // -1 paints as a rise and 0 as neutral; other values fall through to the fall colour.
        painter.setPen(row.colour == -1 ? rise : row.colour == 0 ? neutral : fall);
        // The right edge works out as the column's end plus 4, wherever the title stopped, so a
        // long value may reach 4 points into the next column.
        painter.drawText(QRectF(x, top, columnWidth * (column + 1) - x + 4, kRowHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, value);
    }
}
