#include "session/records/DelayTimeModel.h"

#include "platform/QZClock.h"
#include "platform/QZScheduler.h"

#include <QtMath>

#include <algorithm>

namespace {

qint64 delayTimeModelNow()
{
    return QZClock::shared()->currentMSecsSinceEpoch();
}

qint64 delayTimeModelMSecs(double seconds)
{
    // Rounded, so 0.33 s is 330 ms; a negative delay fires at once.
    return std::max<qint64>(0, qRound64(seconds * 1000.0));
}

} // namespace

double DelayTimeModel::pushInterval(double pushFrequencyNum, ScreenKind kind)
{
    switch (kind) {
    case ScreenKind::QuoteView:
        return std::max(pushFrequencyNum, 0.3);
    case ScreenKind::BrokerQueue:
        return std::max(pushFrequencyNum, 0.4);
    case ScreenKind::Chart:
        return std::max(pushFrequencyNum, 0.5);
    case ScreenKind::OrderTicket:
        break;
    }
    return pushFrequencyNum;
}

DelayTimeModel::~DelayTimeModel()
{
    cancelDelayAction();
}

void DelayTimeModel::beginDelayAction(double seconds)
{
    m_isDelaying = true;
    const qint64 delay = delayTimeModelMSecs(seconds);
    if (m_delayTimer && m_delayTimer->isValid()) {
        m_delayTimer->setFireDate(delayTimeModelNow() + delay);
        return;
    }
    // The destructor invalidates the timer, so it never outlives the model.
    m_delayTimer = QZScheduler::shared()->scheduleTimer(delay, false, [this] { delaySelector(); });
}

void DelayTimeModel::cancelDelayAction()
{
    if (m_delayTimer) {
        m_delayTimer->invalidate();
        m_delayTimer.reset();
    }
    m_isDelaying = false;
}

void DelayTimeModel::delaySelector()
{
    m_delayTimer.reset();
    // Cleared before the redraw, so a redraw that arms the model again
    // leaves it delaying.
    m_isDelaying = false;
    if (!m_backBlock)
        return;
    m_date = delayTimeModelNow();
    // Copies: the redraw may replace the block or destroy this model.
    const BackBlock block = m_backBlock;
    const QVariant entity = m_entityModel;
    block(entity);
}

bool DelayTimeModel::pushArrived(double intervalSeconds, const BackBlock &redraw)
{
    const qint64 now = delayTimeModelNow();
    const qint64 interval = delayTimeModelMSecs(intervalSeconds);
    const qint64 elapsed = now - m_date;
    if (elapsed >= interval) {
        cancelDelayAction();
        m_date = now;
        if (redraw) {
            const BackBlock block = redraw;
            const QVariant entity = m_entityModel;
            block(entity);
        }
        return true;
    }
    m_backBlock = redraw;
    beginDelayAction(double(interval - elapsed) / 1000.0);
    return false;
}
