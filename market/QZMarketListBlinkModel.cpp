#include "market/QZMarketListBlinkModel.h"

#include "platform/QZClock.h"
#include "platform/QZScheduler.h"

struct QZMarketListBlinkModel::BlinkState
{
    ~BlinkState()
    {
        if (timer)
            timer->invalidate();
    }

    std::function<void()> blinkEndBlock;
    std::shared_ptr<QZScheduledTimer> timer;
};

QZMarketListBlinkModel::QZMarketListBlinkModel() : m_blink(std::make_shared<BlinkState>())
{}

QZMarketListBlinkModel::QZMarketListBlinkModel(const QZMraketSocketModel &row)
    : QZMraketSocketModel(row), m_blink(std::make_shared<BlinkState>())
{}

QZMarketListBlinkModel::BlinkState &QZMarketListBlinkModel::blinkState()
{
    // A moved-from row starts afresh.
    if (!m_blink)
        m_blink = std::make_shared<BlinkState>();
    return *m_blink;
}

std::function<void()> QZMarketListBlinkModel::blinkEndBlock() const
{
    return m_blink ? m_blink->blinkEndBlock : std::function<void()>();
}

void QZMarketListBlinkModel::setBlinkEndBlock(std::function<void()> block)
{
    blinkState().blinkEndBlock = std::move(block);
}

void QZMarketListBlinkModel::blinkToNormalBgLatter()
{
    BlinkState &state = blinkState();
    if (state.timer && state.timer->isValid()) {
        state.timer->setFireDate(QZClock::shared()->currentMSecsSinceEpoch() + kBlinkPeriodMs);
        return;
    }
    // The timer holds the state weakly: a row that is gone ends no blink.
    std::weak_ptr<BlinkState> weak = m_blink;
    state.timer = QZScheduler::shared()->scheduleTimer(kBlinkPeriodMs, false, [weak] {
        if (const std::shared_ptr<BlinkState> alive = weak.lock())
            _changeTableGridCellBgColor(alive);
    });
}

bool QZMarketListBlinkModel::isBlinkPending() const
{
    return m_blink && m_blink->timer && m_blink->timer->isValid();
}

void QZMarketListBlinkModel::_changeTableGridCellBgColor(const std::shared_ptr<BlinkState> &state)
{
    // The colours stay: the drawing that follows finds the cells unchanged
    // and clears them.
    state->timer.reset();
    if (state->blinkEndBlock) {
        // A copy, so the block may replace itself while it runs.
        const std::function<void()> block = state->blinkEndBlock;
        block();
    }
}

QZMarketListBlinkModel QZMraketSocketModel::marketListModel(const QZMraketSocketModel &row)
{
    return QZMarketListBlinkModel(row);
}
