#include "market/QZMarketListBlinkDeadline.h"

#include "platform/QZClock.h"
#include "platform/QZScheduler.h"

#include <algorithm>

namespace qz {

std::shared_ptr<QZMarketListBlinkDeadline> QZMarketListBlinkDeadline::create()
{
    return std::make_shared<QZMarketListBlinkDeadline>(Key{});
}

QZMarketListBlinkDeadline::~QZMarketListBlinkDeadline()
{
    if (m_timer)
        m_timer->invalidate();
}

QZMarketListBlinkModel QZMarketListBlinkDeadline::makeRow(const QZMraketSocketModel &row)
{
    return makeRow(QZMraketSocketModel(row));
}

QZMarketListBlinkModel QZMarketListBlinkDeadline::makeRow(QZMraketSocketModel &&row)
{
    QZMarketListBlinkModel made(std::move(row));
    made.m_blink->list = weak_from_this();
    return made;
}

void QZMarketListBlinkDeadline::renewRow(QZMarketListBlinkModel &row)
{
    row.m_dictBlinkBgColor = QHash<int, QColor>();
    row.m_blink = std::make_shared<BlinkState>();
    row.m_blink->list = weak_from_this();
}

qint64 QZMarketListBlinkDeadline::fireDate() const
{
    return m_timer && m_timer->isValid() ? m_timer->fireDate() : 0;
}

void QZMarketListBlinkDeadline::blinkStarted(const std::shared_ptr<BlinkState> &state)
{
    if (!state->queued) {
        state->queued = true;
        m_rows.push_back(state);
    }
    // Every end is now + 1.0 s, so an armed timer is already due no later,
    // unless the clock stepped back.
    if (!m_timer || !m_timer->isValid() || state->endDate < m_timer->fireDate())
        arm(state->endDate);
}

void QZMarketListBlinkDeadline::arm(qint64 date)
{
    if (m_timer && m_timer->isValid()) {
        m_timer->setFireDate(date);
        return;
    }
    const qint64 now = QZClock::shared()->currentMSecsSinceEpoch();
    std::weak_ptr<QZMarketListBlinkDeadline> weak = weak_from_this();
    m_timer = QZScheduler::shared()->scheduleTimer(std::max<qint64>(0, date - now), false, [weak] {
        if (const std::shared_ptr<QZMarketListBlinkDeadline> alive = weak.lock())
            alive->fire();
    });
}

void QZMarketListBlinkDeadline::fire()
{
    // Kept alive while the end callbacks run, which may drop the list.
    const std::shared_ptr<QZMarketListBlinkDeadline> self = shared_from_this();
    m_timer.reset();
    const qint64 now = QZClock::shared()->currentMSecsSinceEpoch();
    std::vector<std::shared_ptr<BlinkState>> ended;
    qint64 next = 0;
    auto kept = m_rows.begin();
    for (auto it = m_rows.begin(); it != m_rows.end(); ++it) {
        const std::shared_ptr<BlinkState> state = it->lock();
        if (!state)
            continue; // the row is gone
        if (state->endDate <= now) {
            state->endDate = 0;
            state->queued = false;
            ended.push_back(state);
            continue;
        }
        next = next == 0 ? state->endDate : std::min(next, state->endDate);
        if (kept != it)
            *kept = std::move(*it);
        ++kept;
    }
    m_rows.erase(kept, m_rows.end());
    if (next != 0)
        arm(next);
    // The colours stay: the drawing that follows finds the cells unchanged
    // and clears them.
    for (const std::shared_ptr<BlinkState> &state : ended) {
        if (state->blinkEndBlock) {
            // A copy, so the block may replace itself while it runs.
            const std::function<void()> block = state->blinkEndBlock;
            block();
        }
    }
}

} // namespace qz
