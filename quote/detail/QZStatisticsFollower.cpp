/*
 * Keeps one quote entity up to date from push messages and schedules redraws for the screen behind
 * m_lifetime. adopt() sets the security, subscribe() orders its pushes, and pushArrived() merges
 * those that match. An empty code in m_orderedItem means nothing is ordered, and pushes are then
 * ignored.
 */
#include "quote/detail/QZStatisticsFollower.h"

#include "charts/data/KLineCommon.h"
#include "protocol/Push.h"
#include "session/records/QZStockInfoEntity.h"
#include "uikit/ScreenLifetime.h"

#include "ConnectionAndPushMessages.pb.h"
#include "PBEnvelope.pb.h"

namespace {

const QString kFollowerTopic = QStringLiteral("11");

} // namespace

namespace qz {

QZStatisticsFollower::QZStatisticsFollower(ScreenLifetime &lifetime, QZStockInfoEntity *entity,
                                           std::function<double()> pushFrequencyNum, std::function<void()> redraw)
    : m_lifetime(lifetime), m_entity(entity), m_pushFrequencyNum(std::move(pushFrequencyNum)),
      m_redraw(std::move(redraw))
{
}

bool QZStatisticsFollower::adopt(const QZStockItem &stock, QZStockItem *held, bool *hasStock)
{
    const QZStockItem copy = QZStockItem::itemWithCode(stock.securityCode(), stock.name(), stock.dataType());
    const bool changed = !*hasStock || held->securityCode() != copy.securityCode();
    // The entity is reset in place, so pointers to it stay valid. With an unchanged code it keeps
    // its figures, and a new name or data type does not reach it.
    if (changed) {
        *m_entity = QZStockInfoEntity();
        m_entity->setStockcode(copy.securityCode());
        m_entity->stockname = copy.name();
        m_entity->setDataType(copy.dataType());
    }
    *held = copy;
    *hasStock = true;
    return changed;
}

void QZStatisticsFollower::subscribe(bool withPreIpo)
{
    const QString code = m_entity->stockcode();
    const QString dataType = m_entity->dataType();
    // A repeated call for the ordered code does nothing. A different code replaces m_orderedItem
    // without cancelling the old order, so cancel() has to come first.
    if (code.isEmpty() || m_orderedItem.securityCode() == code)
        return;
    m_orderedItem = QZStockItem::itemWithCode(code, m_entity->stockname, dataType);
    Push::observe<StatisticsNotify>(m_lifetime.owner(), StatisticsMsgType,
                                    [this](const StatisticsNotify &push) { pushArrived(push); });
    if (withPreIpo)
        Push::observe<StatisticsNotify>(m_lifetime.owner(), StatisticsPreIpoMsgType,
                                        [this](const StatisticsNotify &push) { pushArrived(push); });
    m_lifetime.subscribe(code, dataType, {{0, kFollowerTopic}});
}

void QZStatisticsFollower::cancel()
{
    if (m_orderedItem.securityCode().isEmpty())
        return;
    // Copied because the member is cleared before the lifetime is told.
    const QZStockItem ordered = m_orderedItem;
    m_orderedItem = QZStockItem();
    m_delayModel.cancelDelayAction();
    m_lifetime.cancel({{ordered.securityCode(), ordered.dataType()}}, {{0, kFollowerTopic}});
}

// Forgets the order and the pending redraw without calling m_lifetime.cancel; the same code can
// then be ordered again.
void QZStatisticsFollower::released()
{
    m_orderedItem = QZStockItem();
    m_delayModel.cancelDelayAction();
}

void QZStatisticsFollower::pushArrived(const StatisticsNotify &push)
{
    // Drops pushes for other codes, such as a late one for the previous security.
    if (m_orderedItem.securityCode().isEmpty()
        || QString::fromStdString(push.stockcode()) != m_orderedItem.securityCode())
        return;
    KLineCommon::parsePushStockInfo(&push, m_entity);
    // The frequency is read on each push, so a changed setting applies from the next one.
    const double interval = DelayTimeModel::pushInterval(m_pushFrequencyNum(), DelayTimeModel::ScreenKind::QuoteView);
    // The pending redraw dies with the follower, and the follower with its screen.
    m_delayModel.pushArrived(interval, [this](const QVariant &) { m_redraw(); });
}

} // namespace qz
