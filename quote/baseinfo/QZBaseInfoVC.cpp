/*
 * Drives the compact quote block from a stock item to painted lines. Setting a stock cancels the
 * old subscription and requests basic data; the answer fills m_stockEntity, and reloadRefreshData
 * turns that into texts and colours and repaints the lines that differ. The follower is given the
 * same entity and the same refill as its callback, so answers and pushes meet in one place. A
 * subscription starts after an answer with data, or at a later showing if that data still holds.
 * Layout and text rules come from QZBaseInfoLogic, whose bottom-up frames are flipped here for Qt.
 */
#include "quote/baseinfo/QZBaseInfoVC.h"

#include "charts/data/KLineCommon.h"
#include "common/CommonTools.h"
#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "common/text/QZPriceText.h"
#include "protocol/Push.h"
#include "protocol/Request.h"
#include "protocol/wire/QZMessageMapper.h"
#include "uikit/QZFlipGeometry.h"

#include "BasicReferenceDataMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <iterator>
#include <utility>

using BaseLogic = qz::QZBaseInfoLogic;

namespace {

// The price line, measured from the block's top (the layout's own choice).
constexpr double kBaseInfoVPriceTop = 4;
// The change line sits under the price, whose frame is 24 high: 4 + 24 = 28 in the vertical block,
// directly below it, and 24 + 24 = 48 in the horizontal one, which leaves a gap of 2 before 50.
constexpr double kBaseInfoVChangeTop = 28;
constexpr double kBaseInfoHChangeTop = 50;
constexpr double kBaseInfoCaptionInset = 6;

QColor baseInfoColor(QZBaseInfoVC::Paint paint)
{
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    switch (paint) {
    case QZBaseInfoVC::Paint::Rise:
        return skin->colorForName(qz::kTheme_main_rise);
    case QZBaseInfoVC::Paint::Fall:
        return skin->colorForName(qz::kTheme_main_fall);
    case QZBaseInfoVC::Paint::Same:
        return skin->colorForName(qz::kTheme_main_stop);
    case QZBaseInfoVC::Paint::Main:
        break;
    }
    return skin->colorForName(qz::kTheme_t_main);
}

QZBaseInfoVC::Paint baseInfoPaintOf(BaseLogic::Tone tone)
{
    switch (tone) {
    case BaseLogic::Tone::Rise:
        return QZBaseInfoVC::Paint::Rise;
    case BaseLogic::Tone::Fall:
        return QZBaseInfoVC::Paint::Fall;
    case BaseLogic::Tone::Same:
        break;
    }
    return QZBaseInfoVC::Paint::Same;
}

QFont baseInfoFont(int pixels, bool bold = false)
{
    QFont font;
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

} // namespace

// With a parent, Qt deletes the widget along with it; without one, the caller owns the result.
QZBaseInfoVC *QZBaseInfoVC::initWithIsVertical(bool isVertical, bool isShowLastPrice,
                                               const qz::QZOrderBookServices &services, QWidget *parent)
{
    return new QZBaseInfoVC(isVertical, isShowLastPrice, services, parent);
}

// Members are initialised in declaration order, which this list relies on: the resolved services
// feed the lifetime, and the follower takes the lifetime and the address of m_stockEntity. That
// entity is therefore replaced by assignment, never by another object.
QZBaseInfoVC::QZBaseInfoVC(bool isVertical, bool isShowPrice, const qz::QZOrderBookServices &services,
                           QWidget *parent)
    : QWidget(parent), m_isVertical(isVertical), m_isShowPrice(isShowPrice), m_services(services.resolved()),
      m_lifetime(this, m_services.subscriptions),
      m_follower(m_lifetime, &m_stockEntity, m_services.pushFrequencyNum, [this] { reloadRefreshData(); })
{
    setObjectName(QStringLiteral("QZBaseInfoVC"));
    // It fills itself with the card's own background: the card need not paint under it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_lifetime.setAppearHandler([this] { onAppear(); });
    // The lifetime has cancelled the subscription and dropped a pending answer.
    m_lifetime.setDisappearHandler([this] { m_follower.released(); });
    // A re-query said while hidden (a market's new day) is asked at the next
    // showing: pushes alone would bring the new day's open back beside the
    // old day's previous close.
    qz::Push::observe(this, ToQueryBasicMsgType, [this] {
        if (!m_lifetime.isShown())
            m_requeryOnAppear = true;
    });
}

QZBaseInfoVC::~QZBaseInfoVC() = default;

// ---- Stock changes ----------------------------------------------------------------------

void QZBaseInfoVC::setStockItem(const QZStockItem &stockItem)
{
    if (stockItem.dataType().isEmpty()) {
        reqUnorderStock();
        m_stockItem = stockItem;
        clearFields(true);
        return;
    }
    // A repeat returns before the cancel below, so a running subscription survives it. An empty
    // code is no repeat: it goes on, clears the block and stops in reqBaseStockInfo.
    if (!m_stockItem.securityCode().isEmpty() && m_stockItem.securityCode() == stockItem.securityCode())
        return;
    // The follower shares m_stockEntity, so the old subscription is cancelled before that entity
    // is emptied and the item replaced.
    reqUnorderStock();
    forgetStock();
    m_stockItem = stockItem;
    CommonTools::judgeMarket(&m_marketType, &m_stockType, stockItem.dataType());
    reqBaseStockInfo(stockItem.securityCode(), stockItem.dataType());
}

void QZBaseInfoVC::forgetStock()
{
    // Not the prices of the security before under the new one's name, while
    // its answer is on the way or if none comes.
    m_stockEntity = QZStockInfoEntity();
    clearFields(true);
}

void QZBaseInfoVC::refreshPanelBaseInfo(const std::optional<QZStockItem> &stockItem)
{
    if (!stockItem) {
        clearFields(false);
        return;
    }
    reqUnorderStock();
    // For the same code the old figures stay visible until the answer arrives, so a refresh does
    // not flash "--".
    if (stockItem->securityCode() != m_stockItem.securityCode())
        forgetStock();
    m_stockItem = *stockItem;
    // Derived here too, or a US stock or an index in the quote tab would
    // never be subscribed and its quote would stay frozen.
    CommonTools::judgeMarket(&m_marketType, &m_stockType, stockItem->dataType());
    reqBaseStockInfo(stockItem->securityCode(), stockItem->dataType());
}

// The flag decides about colours alone: with false the texts are reset but keep their last colour,
// and update() is called either way. The entity is not touched, so a later reloadRefreshData shows
// its values again.
void QZBaseInfoVC::clearFields(bool repaint)
{
    for (Shown &value : m_values) {
        value.text = QStringLiteral("--");
        if (repaint)
            value.paint = Paint::Same;
    }
    m_price.text = QStringLiteral("--");
    m_zd.text = QStringLiteral("0.00");
    m_zdf.text = QStringLiteral("0.00%");
    if (repaint)
        m_price.paint = m_zd.paint = m_zdf.paint = Paint::Same;
    update();
}

// ---- Basic data --------------------------------------------------------------------------

void QZBaseInfoVC::reqBaseStockInfo(const QString &securityCode, const QString &dataType)
{
    // Reset before anything can return or get lost: if no answer with data arrives, the flag stays
    // false and onAppear asks again.
    m_reqBaseDataSuccess = false;
    if (securityCode.isEmpty())
        return;
    HqBasicDataQueryBasicRequest request;
    request.set_securitycode(securityCode.toStdString());
    request.set_datatype(dataType.toStdString());
    qz::Request::Options options;
    // Only the latest stock's answer is taken.
    options.channel = QStringLiteral("baseInfo");
    options.context = securityCode;
    options.sockets = m_services.sockets;
    qz::Request::send<HqQueryBasicResponse>(
        m_lifetime.owner(), qz::Request::Connection::Quote, HqBasicDataQueryBasicRequestMsgType, &request,
        [this](const HqQueryBasicResponse &answer, const QVariant &asked) {
            // The code sent as context comes back as asked. If A was requested and B set
            // meanwhile, A's answer carries A, differs from the current item and is dropped.
            if (asked.toString() == m_stockItem.securityCode())
                baseStockInfoCallback(answer);
        },
        std::move(options));
}

void QZBaseInfoVC::baseStockInfoCallback(const HqQueryBasicResponse &answer)
{
    // An answer for another security (a late one after a quick change) is dropped.
    if (answer.has_data() && QString::fromStdString(answer.data().securitycode()) != m_stockItem.securityCode())
        return;
    const QVariantMap data =
        answer.has_data() ? QZMessageMapper::dictionaryFromMessage(answer.data()) : QVariantMap();
    // Without data the entity keeps its defaults rather than taking the stock item, so the block
    // falls back to "--" instead of keeping older prices.
    QZStockInfoEntity entity;
    if (!data.isEmpty())
        entity = QZStockInfoEntity::entityWithSotck(m_stockItem);
    KLineCommon::parseStockInfo(data, &entity);
    m_stockEntity = entity;
    KLineCommon::adjustStockInfoEntity(&m_stockEntity);
    reloadRefreshData();
    // An answer without data still refreshes the fields but neither counts as success nor
    // subscribes, so the next showing repeats the request.
    if (data.isEmpty())
        return;
    m_reqBaseDataSuccess = true;
    // A re-query can be answered while the stock is already followed, for example after a new-day
    // message; the check keeps that subscription and avoids a second one.
    if (!m_follower.isFollowing() && subscribeRule())
        reqOrderStockInfo();
}

bool QZBaseInfoVC::subscribeRule() const
{
    // Reads m_marketType and m_stockType, so judgeMarket must have run for the current item before
    // this is called.
    return BaseLogic::shouldSubscribe(m_services.canReadLv2(), m_services.isGreyMarketStock(m_stockItem.securityCode()),
                                      m_marketType, m_stockType);
}

// ---- Pushes ------------------------------------------------------------------------------

void QZBaseInfoVC::reqOrderStockInfo()
{
    // Subscribes by the entity, not the item: after forgetStock both texts are empty, and nothing
    // is subscribed until an answer has filled them.
    if (m_stockEntity.stockcode().isEmpty() || m_stockEntity.dataType().isEmpty())
        return;
    m_follower.subscribe(m_services.isGreyMarketStock(m_stockEntity.stockcode()));
}

void QZBaseInfoVC::reqUnorderStock()
{
    m_follower.cancel();
}

void QZBaseInfoVC::lev2SwitchAction()
{
    if (m_follower.isFollowing()) {
        if (BaseLogic::dropsOnLv2Change(m_services.canReadLv2(),
                                        m_services.isGreyMarketStock(m_follower.orderedItem().securityCode())))
            reqUnorderStock();
        return;
    }
    // Not followed so far: the basic data is asked again, and its answer subscribes if the rule
    // now allows it.
    if (!m_stockItem.securityCode().isEmpty() && !m_stockItem.dataType().isEmpty())
        reqBaseStockInfo(m_stockItem.securityCode(), m_stockItem.dataType());
}

void QZBaseInfoVC::fetchPushTradeStockInfo()
{
    if (!m_stockItem.securityCode().isEmpty() && !m_stockItem.dataType().isEmpty())
        reqBaseStockInfo(m_stockItem.securityCode(), m_stockItem.dataType());
}

void QZBaseInfoVC::onAppear()
{
    // Registered at each showing under the lifetime's owner, to re-query at once. The
    // constructor's observer belongs to the widget itself and notes messages that come while the
    // block is hidden.
    qz::Push::observe(m_lifetime.owner(), ToQueryBasicMsgType, [this] { fetchPushTradeStockInfo(); });
    m_lifetime.observe(QStringLiteral("KQZNotificaitonLev2Switch"), [this](const QZNotification &) {
        lev2SwitchAction();
    });
    // Two ways on from here: stale or missing data is requested, and its answer subscribes; data
    // that still holds goes straight to subscribing. The re-query flag is cleared as it is read,
    // so a later showing can take the short way again.
    if (m_stockItem.securityCode().isEmpty() || m_stockItem.dataType().isEmpty())
        return;
    // A request dropped while the block was away is asked again.
    if (!m_reqBaseDataSuccess || std::exchange(m_requeryOnAppear, false))
        reqBaseStockInfo(m_stockItem.securityCode(), m_stockItem.dataType());
    else if (subscribeRule())
        reqOrderStockInfo();
}

// ---- Filling -----------------------------------------------------------------------------

void QZBaseInfoVC::reloadRefreshData()
{
    // The shown state is copied before filling, because the comparison at the end needs the old
    // texts and colours.
    Shown values[6];
    std::copy(std::begin(m_values), std::end(m_values), std::begin(values));
    const Shown price0 = m_price;
    const Shown zd0 = m_zd;
    const Shown zdf0 = m_zdf;
    const QZStockInfoEntity &e = m_stockEntity;
    const QString yClose = e.yClose();
    auto price = [&](Field field, const QString &text, bool toned) {
        Shown &shown = m_values[field];
        shown.text = text;
        if (toned)
            shown.paint = baseInfoPaintOf(BaseLogic::tone(shown.text, yClose));
    };
    price(Field::Open, qz::QZPriceText::dayPriceText(e.open), true);
    price(Field::High, qz::QZPriceText::dayPriceText(e.high), true);
    price(Field::Low, qz::QZPriceText::dayPriceText(e.low), true);
    // Not toned, as it is the reference itself. Like volume and turnover it keeps the colour it
    // had: Main at first, Same after a clear with colours.
    price(Field::PreClose, BaseLogic::valueText(yClose), false);
    m_values[Field::Volume].text = BaseLogic::amountText(e.tradingCount);
    m_values[Field::Amount].text = BaseLogic::amountText(e.tradingAmount);
    if (m_isShowPrice) {
        qint64 market = 0;
        qint64 stockType = 0;
        CommonTools::judgeMarket(&market, &stockType, m_stockItem.dataType());
        // An answer without data has no price line: "--" as the values.
        m_price.text = BaseLogic::valueText(e.price);
        m_zd.text = e.zd.isEmpty() ? QStringLiteral("--") : BaseLogic::zdText(e.zd, stockType);
        m_zdf.text = e.zdf.isEmpty() ? QStringLiteral("--") : BaseLogic::zdfText(e.zdf, e.zd);
        // One tone, from the price against the previous close, colours all three texts: price 10.5
        // with close 10 paints price, change and percentage as Rise.
        m_price.paint = m_zd.paint = m_zdf.paint = baseInfoPaintOf(BaseLogic::tone(e.price, yClose));
    }
    ++m_reloads;
    // Only the lines whose text or colour changed are painted again: a push
    // moves a few values, and text is most of what the block costs to paint.
    const QList<Field> &order = BaseLogic::fieldOrder(m_isVertical);
    // m_values is indexed by Field but fieldBand by position, so order translates: in the vertical
    // block position 0 is Amount. Entries in one row share a band, so a change in one repaints its
    // neighbours too.
    for (int i = 0; i < order.size(); ++i)
        if (m_values[order.at(i)] != values[order.at(i)])
            update(fieldBand(i).toAlignedRect());
    if (m_price != price0)
        update(priceBand().toAlignedRect());
    if (m_zd != zd0 || m_zdf != zdf0)
        update(changeBand().toAlignedRect());
}

// ---- Drawing -----------------------------------------------------------------------------

QRectF QZBaseInfoVC::captionRect(int i) const
{
    // The flip depends on height(), so field lines move with the block's height, while the price
    // and change lines are measured from the top.
    return QZFlipGeometry::toQt(BaseLogic::captionFrame(m_isVertical, m_isShowPrice, i), height(), false);
}

QRectF QZBaseInfoVC::valueRect(int i) const
{
    return QZFlipGeometry::toQt(BaseLogic::valueFrame(m_isVertical, m_isShowPrice, i), height(), false);
}

QRectF QZBaseInfoVC::priceRect() const
{
    if (m_isVertical)
        return QRectF(kBaseInfoCaptionInset, kBaseInfoVPriceTop, width() - 2 * kBaseInfoCaptionInset, 24);
    // The width is 123 - 12 = 111, so the frame runs from 8 to 119 and ends 4 before the first
    // caption column.
    return QRectF(8, BaseLogic::kPriceTopMargin, BaseLogic::kPricedColumnsLeft - 12, 24);
}

// Text is not clipped to its frame, so a line is repainted across the block.
QRectF QZBaseInfoVC::fieldBand(int i) const
{
    const QRectF line = captionRect(i) | valueRect(i);
    return QRectF(0, line.top(), width(), line.height());
}

QRectF QZBaseInfoVC::priceBand() const
{
    const QRectF price = priceRect();
    return QRectF(0, price.top(), width(), price.height());
}

QRectF QZBaseInfoVC::changeBand() const
{
    // Top and height must match the rectangles paintEvent draws the change in, or a changed line
    // would be repainted only in part.
    return QRectF(0, m_isVertical ? kBaseInfoVChangeTop : kBaseInfoHChangeTop, width(), 16);
}

void QZBaseInfoVC::paintEvent(QPaintEvent *event)
{
    // Lines outside the exposed area are skipped: text is laid out even where
    // it is clipped away.
    const QRegion &exposed = event->region();
    QPainter painter(this);
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    // The widget is declared opaque, so Qt paints no background beneath it; without this fill, old
    // text would remain under the new.
    painter.fillRect(rect(), skin->colorForName(qz::kTheme_kmain_bg));
    const QList<Field> &order = BaseLogic::fieldOrder(m_isVertical);
    painter.setFont(baseInfoFont(12));
    const QColor captionColor = skin->colorForName(qz::kTheme_t_main);
    for (int i = 0; i < order.size(); ++i) {
        // Tests the same band that reloadRefreshData invalidates, so a line marked as changed is
        // drawn in the next paint.
        if (!exposed.intersects(fieldBand(i).toAlignedRect()))
            continue;
        const QRectF caption = captionRect(i);
        painter.setPen(captionColor);
        painter.drawText(caption.adjusted(m_isVertical ? kBaseInfoCaptionInset : 0, 0, 0, 0),
                         Qt::AlignLeft | Qt::AlignVCenter, BaseLogic::caption(order.at(i)));
        const Shown &value = m_values[order.at(i)];
        painter.setPen(baseInfoColor(value.paint));
        painter.drawText(valueRect(i).adjusted(m_isVertical ? 4 : 0, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         value.text);
    }
    if (!m_isShowPrice)
        return;
    const QRectF price = priceRect();
    if (exposed.intersects(priceBand().toAlignedRect())) {
        painter.setFont(baseInfoFont(20, true));
        painter.setPen(baseInfoColor(m_price.paint));
        painter.drawText(price, Qt::AlignLeft | Qt::AlignVCenter, m_price.text);
    }
    if (!exposed.intersects(changeBand().toAlignedRect()))
        return;
    painter.setFont(baseInfoFont(12));
    const double changeTop = m_isVertical ? kBaseInfoVChangeTop : kBaseInfoHChangeTop;
    // Change and percentage each get half the price width: 111 / 2 = 55.5 in the horizontal block,
    // so the percentage starts at 8 + 55.5 = 63.5.
    const double half = price.width() / 2;
    painter.setPen(baseInfoColor(m_zd.paint));
    painter.drawText(QRectF(price.left(), changeTop, half, 16), Qt::AlignLeft | Qt::AlignVCenter, m_zd.text);
    painter.setPen(baseInfoColor(m_zdf.paint));
    painter.drawText(QRectF(price.left() + half, changeTop, half, 16), Qt::AlignLeft | Qt::AlignVCenter, m_zdf.text);
}
