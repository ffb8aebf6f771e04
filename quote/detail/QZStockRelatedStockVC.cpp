/*
 * Shows one stock's live quote in two labels and chooses between two ways of feeding it.
 * refreshWithStock adopts the stock and works out its market first; a polled one is then asked for
 * on each refresh, while any other, when new or not yet followed, takes a snapshot whose answer
 * starts the subscription in m_follower. Both ways, and the follower's redraw callback, end in
 * updateStockInfo, which draws from the shared m_stockEntity. Answers are matched against that
 * entity's code, so one for an earlier stock is dropped.
 */
#include "quote/detail/QZStockRelatedStockVC.h"

#include "charts/data/KLineCommon.h"
#include "charts/panel/ChartVIewDataRequestHandel.h"
#include "common/CommonTools.h"
#include "common/QZMainWindowHook.h"
#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "platform/QZClock.h"
#include "protocol/Push.h"
#include "protocol/wire/QZMessageMapper.h"
#include "quote/detail/QZDetailRequest.h"
#include "quote/detail/QZStockRelatedStockText.h"
#include "quote/orderbook/QZOrderBookServices.h"

#include "BasicReferenceDataMessages.pb.h"
#include "ConnectionAndPushMessages.pb.h"
#include "PBEnvelope.pb.h"
#include "uikit/QZEventFilter.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>

namespace qz {

QZStockRelatedStockServices QZStockRelatedStockServices::resolved() const
{
    QZStockRelatedStockServices s = *this;
    // The Level-2 check and the push interval pass through the order book's services, so their
    // defaults are decided in one place.
    QZOrderBookServices common;
    common.canReadLv2 = s.canReadLv2;
    common.pushFrequencyNum = s.pushFrequencyNum;
    common = common.resolved();
    s.canReadLv2 = common.canReadLv2;
    s.pushFrequencyNum = common.pushFrequencyNum;
    if (!s.openStock)
        s.openStock = [](const QZStockItem &stock) {
            // The pointer refers to the caller's argument and is only good for the length of this
            // call.
            QZMainWindowHook::swithToModuleWithStock(QZMainWindowHook::kStockTab, &stock);
        };
    return s;
}

} // namespace qz

namespace {

void relatedTextColour(QLabel *label, const QColor &colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

} // namespace

QZStockRelatedStockVC *QZStockRelatedStockVC::relatedStockVc(const qz::QZStockRelatedStockServices &services,
                                                             QWidget *parent)
{
    return new QZStockRelatedStockVC(services, parent);
}

// Members are built in the order the header declares them: m_services has to come before
// m_lifetime, and m_lifetime and m_stockEntity before m_follower, which is handed both. The
// follower keeps to the address of m_stockEntity, so that member is assigned in place and never
// replaced by another object.
QZStockRelatedStockVC::QZStockRelatedStockVC(const qz::QZStockRelatedStockServices &services, QWidget *parent)
    : QWidget(parent), m_services(services.resolved()), m_lifetime(this, m_services.subscriptions),
      m_follower(m_lifetime, &m_stockEntity, m_services.pushFrequencyNum, [this] { updateStockInfo(); })
{
    setObjectName(QStringLiteral("relatedStockVc"));
    m_stockNameLabel = new QLabel(QStringLiteral("--"), this);
    m_stockNameLabel->setObjectName(QStringLiteral("stockNameLabel"));
    m_stockNameLabel->setCursor(Qt::PointingHandCursor);
    m_stockNameLabel->installEventFilter(this);
    m_highAndLimitedLabel = new QLabel(this);
    m_highAndLimitedLabel->setObjectName(QStringLiteral("highAndLimitedLabel"));
    QFont font;
    font.setPixelSize(12);
    m_stockNameLabel->setFont(font);
    m_highAndLimitedLabel->setFont(font);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(m_stockNameLabel);
    row->addWidget(m_highAndLimitedLabel);
    row->addStretch(1);
    relatedTextColour(m_stockNameLabel, QZSkinThemeManager::shareSkinManager()->colorForName(qz::kTheme_t_link));

    m_reqHandle = std::make_unique<ChartVIewDataRequestHandel>(this, [this] { return m_lifetime.owner(); });
    m_reqHandle->setSockets(m_services.sockets);
    m_lifetime.setAppearHandler([this] { onAppear(); });
    m_lifetime.setDisappearHandler([this] { onDisappear(); });
}

// Defaulted here and not in the header, because the unique_ptr needs the complete
// ChartVIewDataRequestHandel to delete it.
QZStockRelatedStockVC::~QZStockRelatedStockVC() = default;

bool QZStockRelatedStockVC::isPolled() const
{
    return qz::QZStockRelatedStockText::isPolled(m_services.canReadLv2(), m_marketType, m_stockType);
}

// Narrower than "not polled": a Hong Kong index for a member without Level-2 is not polled, yet
// gives false here, so onAppear sends no request for it.
bool QZStockRelatedStockVC::followsOnAppear() const
{
    return m_services.canReadLv2() || m_marketType != 0;
}

void QZStockRelatedStockVC::refreshWithStock(const QZStockItem &stock, bool)
{
    // Tells whether the stock differs from the one held, and fills m_stockItem and m_hasStock on
    // the way.
    const bool changed = m_follower.adopt(stock, &m_stockItem, &m_hasStock);
    const QZStockItem &copy = m_stockItem;
    // Has to run before isPolled, which reads the market and type written here.
    CommonTools::judgeMarket(&m_marketType, &m_stockType, copy.dataType());
    if (isPolled()) {
        // The stock may have been followed until now, for instance before the Level-2 right was
        // lost, so the subscription is dropped before polling.
        unSubscribeStockInfo();
        m_reqHandle->reqForStockInfo(copy.securityCode(), copy.dataType());
    } else if (changed || !m_follower.isFollowing()) {
        unSubscribeStockInfo();
        reqBaseStockInfo(copy.securityCode(), copy.dataType());
    }
    // Redraws at once from what the entity holds; the answer redraws again when it arrives.
    updateStockInfo();
}

void QZStockRelatedStockVC::reqBaseStockInfo(const QString &code, const QString &dataType)
{
    if (code.isEmpty())
        return;
    HqBasicDataQueryBasicRequest request;
    request.set_securitycode(code.toStdString());
    request.set_datatype(dataType.toStdString());
    // The code asked for goes along with a function that reads the current one, so the two can be
    // compared when the answer comes and not only when the request leaves.
    qz::detailRequest<HqQueryBasicResponse>(
        m_lifetime.owner(), qz::Request::Connection::Quote, HqBasicDataQueryBasicRequestMsgType, request,
        QStringLiteral("underlyingBasic"), code, m_services.sockets, [this] { return m_stockEntity.stockcode(); },
        [this](const HqQueryBasicResponse &answer) { baseStockInfoCallback(answer); });
}

void QZStockRelatedStockVC::baseStockInfoCallback(const HqQueryBasicResponse &answer)
{
    // Parsed into a local entity first, so that an answer which is then ignored leaves the
    // displayed quote untouched.
    QZStockInfoEntity entity = QZStockInfoEntity::entityWithSotck(m_stockItem);
    KLineCommon::parseStockInfo(QZMessageMapper::dictionaryFromMessage(answer.data()), &entity);
    // An answer for an earlier underlying is ignored.
    if (entity.stockcode() != m_stockEntity.stockcode())
        return;
    m_follower.delayModel().setDate(QZClock::shared()->currentMSecsSinceEpoch());
    // The snapshot is stored before subscribing, so pushes build on it and not on the previous
    // values.
    m_stockEntity = entity;
    KLineCommon::adjustStockInfoEntity(&m_stockEntity);
    m_follower.subscribe();
    updateStockInfo();
}

void QZStockRelatedStockVC::unSubscribeStockInfo()
{
    m_follower.cancel();
}

void QZStockRelatedStockVC::pushCallback(const StatisticsNotify &push)
{
    m_follower.pushArrived(push);
}

void QZStockRelatedStockVC::chartDataHandlerDidReceiveStockInfoData(ChartVIewDataRequestHandel *,
                                                                    const QVariantMap &stockInfo,
                                                                    const qz::ChartDataRequestContext &)
{
    // The code is checked before parsing, because this path writes straight into the displayed
    // entity. It never subscribes; the next poll comes with the next refreshWithStock.
    if (stockInfo.isEmpty()
        || stockInfo.value(QStringLiteral("securityCode")).toString() != m_stockEntity.stockcode())
        return;
    KLineCommon::parseStockInfo(stockInfo, &m_stockEntity);
    KLineCommon::adjustStockInfoEntity(&m_stockEntity);
    updateStockInfo();
}

void QZStockRelatedStockVC::updateStockInfo()
{
    ++m_redraws;
    m_stockNameLabel->setText(qz::QZStockRelatedStockText::nameLine(m_stockEntity));
    m_highAndLimitedLabel->setText(qz::QZStockRelatedStockText::quoteLine(m_stockEntity));
    // Outside normal trading the quote is light grey, whatever the price is against the previous
    // close.
    const QColor colour = qz::QZStockRelatedStockText::colouredByPrice(m_stockEntity)
                              ? KLineCommon::colorWithPrice(m_stockEntity.price.toDouble(),
                                                            m_stockEntity.yClose().toDouble())
                              : QColor(Qt::lightGray);
    relatedTextColour(m_highAndLimitedLabel, colour);
    // Set again on each redraw, so the link colour follows a theme change from the next redraw on.
    relatedTextColour(m_stockNameLabel, QZSkinThemeManager::shareSkinManager()->colorForName(qz::kTheme_t_link));
}

void QZStockRelatedStockVC::openUnderlying()
{
    // Without a code the label shows no stock to open, and a click on it does nothing.
    if (m_stockEntity.stockcode().isEmpty())
        return;
    m_services.openStock(
        QZStockItem::itemWithCode(m_stockEntity.stockcode(), m_stockEntity.stockname, m_stockEntity.dataType()));
}

bool QZStockRelatedStockVC::eventFilter(QObject *watched, QEvent *event)
{
    if (qz::isEventFor(watched, event, QEvent::MouseButtonRelease, m_stockNameLabel)
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        openUnderlying();
        // The left release on the name ends here; other buttons and events go on to the base
        // class.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Runs when a ToQueryBasicMsgType push asks for basic data again. It asks for the item the
// follower ordered, and the answer takes the usual way through baseStockInfoCallback, which
// subscribes anew.
void QZStockRelatedStockVC::fetchPushBaseStockInfo()
{
    if (!m_follower.isFollowing())
        return;
    if (!m_services.canReadLv2() && m_marketType == 0 && CommonTools::isIndexType(m_stockType))
        return;
    reqBaseStockInfo(m_follower.orderedItem().securityCode(), m_follower.orderedItem().dataType());
}

void QZStockRelatedStockVC::onAppear()
{
    // Registered on each appearance under the lifetime's current owner.
    qz::Push::observe(m_lifetime.owner(), ToQueryBasicMsgType, [this] { fetchPushBaseStockInfo(); });
    // Everything was released with the last disappearance: a followed
    // underlying takes its snapshot and subscription again.
    if (m_hasStock && followsOnAppear() && !isPolled())
        reqBaseStockInfo(m_stockItem.securityCode(), m_stockItem.dataType());
}

void QZStockRelatedStockVC::onDisappear()
{
    m_follower.released();
}
