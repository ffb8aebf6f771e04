#pragma once

#include "session/records/DelayTimeModel.h"
#include "session/records/QZStockItem.h"

#include <functional>

class QZStockInfoEntity;
class StatisticsNotify;

namespace qz {

class ScreenLifetime;

// A quote snapshot followed live on topic "11": the subscription held in a
// screen's lifetime, the merge of the pushes of the followed security into
// the snapshot, and the redraw at most once per push interval with the last
// push of a burst drawn when the interval has run out. The quote field
// table and the underlying's line both follow their security this way.
class QZStatisticsFollower
{
public:
    // entity: the screen's snapshot, merged into; redraw: the screen's
    // redraw. Both outlive the follower (members of the same screen).
    QZStatisticsFollower(ScreenLifetime &lifetime, QZStockInfoEntity *entity, std::function<double()> pushFrequencyNum,
                         std::function<void()> redraw);
    QZStatisticsFollower(const QZStatisticsFollower &) = delete;
    QZStatisticsFollower &operator=(const QZStatisticsFollower &) = delete;

    // The security with a live subscription; empty without one.
    const QZStockItem &orderedItem() const { return m_orderedItem; }
    bool isFollowing() const { return !m_orderedItem.securityCode().isEmpty(); }
    DelayTimeModel &delayModel() { return m_delayModel; }

    // A security handed in: held as a copy in *held; a new code starts a
    // fresh snapshot of its code, name and data type. True for a new code.
    bool adopt(const QZStockItem &stock, QZStockItem *held, bool *hasStock);
    // Subscribes the snapshot's security unless it is followed already;
    // withPreIpo also takes the grey-market quote pushes.
    void subscribe(bool withPreIpo = false);
    void cancel();
    // The lifetime has released the subscription with everything else.
    void released();
    // A push: merged and redrawn only for the followed security.
    void pushArrived(const StatisticsNotify &push);

private:
    ScreenLifetime &m_lifetime;
    QZStockInfoEntity *m_entity;
    std::function<double()> m_pushFrequencyNum;
    std::function<void()> m_redraw;
    QZStockItem m_orderedItem;
    DelayTimeModel m_delayModel;
};

} // namespace qz
