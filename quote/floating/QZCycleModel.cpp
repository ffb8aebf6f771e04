/*
 * Rolls a list one entry at a time. A repeating timer calls timerScroll, which announces the slide
 * and schedules its end; finishRoll then lets the owner refresh the list, advances the index in
 * reload and tells the view through changed. The model draws nothing and keeps time itself, so the
 * list moves on even with no view attached.
 */
#include "quote/floating/QZCycleModel.h"

#include "platform/QZClock.h"
#include "platform/QZScheduler.h"

QZCycleModel::QZCycleModel(Schedule schedule, std::function<qint64()> now)
    : m_schedule(std::move(schedule)), m_now(std::move(now))
{
}

QZCycleModel::~QZCycleModel()
{
    *m_alive = false;
    invalidateTimer();
    if (m_slideEnd)
        m_slideEnd->invalidate();
}

qint64 QZCycleModel::now() const
{
    return m_now ? m_now() : QZClock::shared()->currentMSecsSinceEpoch();
}

std::shared_ptr<QZScheduledTimer> QZCycleModel::schedule(qint64 ms, bool repeats, std::function<void()> fn)
{
    // The closures capture this, and a scheduler may hold one past the model's life, so each
    // checks the flag first.
    std::weak_ptr<bool> alive = m_alive;
    auto guarded = [alive, fn = std::move(fn)] {
        if (auto a = alive.lock(); a && *a)
            fn();
    };
    if (m_schedule)
        return m_schedule(ms, repeats, std::move(guarded));
    return QZScheduler::shared()->scheduleTimer(ms, repeats, std::move(guarded));
}

void QZCycleModel::setupTimer()
{
    if (!m_timer || !m_timer->isValid())
        m_timer = schedule(kStepMs, true, [this] { timerScroll(); });
    if (m_timer)
        m_timer->setFireDate(now() + kStepMs);
}

void QZCycleModel::pauseTimer()
{
    // Parks the timer without dropping it, so isRolling is false while hasTimer stays true; a
    // slide under way still ends.
    if (m_timer)
        m_timer->setFireDate(QZScheduledTimer::kDistantFuture);
}

void QZCycleModel::invalidateTimer()
{
    if (m_timer)
        m_timer->invalidate();
    m_timer.reset();
}

bool QZCycleModel::isRolling() const
{
    return m_timer && m_timer->isValid() && m_timer->fireDate() < QZScheduledTimer::kDistantFuture;
}

void QZCycleModel::timerScroll()
{
    // A slide still running when the next step fires ends first.
    if (m_slideEnd) {
        // Finishing the slide here, not just cancelling it, keeps the index from missing a step.
        m_slideEnd->invalidate();
        finishRoll();
    }
    if (slideStarted)
        slideStarted();
    m_slideEnd = schedule(kSlideMs, false, [this] { finishRoll(); });
}

void QZCycleModel::finishRoll()
{
    // Cleared first, so isSliding is already false inside the callbacks.
    m_slideEnd.reset();
    // The owner still sees the index of the entry that has just rolled away.
    if (refreshBlock)
        refreshBlock();
    reload();
}

void QZCycleModel::setDataArrM(const QList<Entry> &list)
{
    m_dataArrM = list;
    if (!list.isEmpty()) {
        // reload adds one, so -1 lands on entry 0.
        m_currentIndex = -1;
        reload();
    }
}

void QZCycleModel::reload()
{
    if (m_dataArrM.isEmpty()) {
        if (changed)
            changed();
        return;
    }
    const qsizetype last = m_dataArrM.size() - 1;
    // With three entries, -1 gives 0, 1 gives 2 and 2 wraps to 0; an index left too high by a
    // shorter list also restarts at 0.
    m_currentIndex = (m_currentIndex >= last || m_currentIndex < -1) ? 0 : m_currentIndex + 1;
    // A single entry is its own successor, so both item views show it.
    m_nextIndex = m_currentIndex == last ? 0 : m_currentIndex + 1;
    m_first = m_dataArrM.at(m_currentIndex);
    m_second = m_dataArrM.at(m_nextIndex);
    if (changed)
        changed();
}

std::optional<QZCycleModel::Entry> QZCycleModel::currentEntry() const
{
    if (m_currentIndex < 0 || m_currentIndex >= m_dataArrM.size())
        return std::nullopt;
    return m_dataArrM.at(m_currentIndex);
}

void QZCycleModel::reloadCurrentStockDataWhenMouseHover()
{
    if (const auto entry = currentEntry()) {
        m_first = *entry;
        if (changed)
            changed();
    }
}

void QZCycleModel::cleanData()
{
    m_dataArrM.clear();
    m_currentIndex = -1;
    m_first = Entry();
    m_second = Entry();
    invalidateTimer();
    if (changed)
        changed();
}

void QZCycleModel::mouseEntered()
{
    m_isMouseHover = true;
    if (!m_pauseTimerManual)
        pauseTimer();
    if (mouseBlock)
        mouseBlock(true);
}

void QZCycleModel::mouseExited()
{
    m_isMouseHover = false;
    // A manual pause is left alone, so moving the mouse away can't restart a ticker its owner
    // stopped.
    if (!m_pauseTimerManual && m_timer)
        m_timer->setFireDate(now() + kStepMs);
    if (mouseBlock)
        mouseBlock(false);
}
