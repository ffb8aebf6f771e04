/*
 * Records when a row's blink ends and hands that to a deadline, which later runs the row's end
 * callback. A copied row has its own colours but shares the blink state through one pointer, while
 * a row built from plain fields gets a fresh state. The list's deadline is used while it exists,
 * otherwise one that the state owns.
 */
#include "market/QZMarketListBlinkModel.h"

#include "market/QZMarketListBlinkDeadline.h"
#include "platform/QZClock.h"

QZMarketListBlinkModel::QZMarketListBlinkModel() : m_blink(std::make_shared<BlinkState>())
{}

QZMarketListBlinkModel::QZMarketListBlinkModel(const QZMraketSocketModel &row)
    : QZMraketSocketModel(row), m_blink(std::make_shared<BlinkState>())
{}

QZMarketListBlinkModel::QZMarketListBlinkModel(QZMraketSocketModel &&row)
    : QZMraketSocketModel(std::move(row)), m_blink(std::make_shared<BlinkState>())
{}

QZMarketListBlinkModel QZMarketListBlinkModel::marketListModel(const QZMraketSocketModel &row)
{
    return QZMarketListBlinkModel(row);
}

QZMarketListBlinkModel::BlinkState &QZMarketListBlinkModel::blinkState()
{
    // A moved-from row starts afresh.
    if (!m_blink)
        m_blink = std::make_shared<BlinkState>();
    return *m_blink;
}

std::shared_ptr<qz::QZMarketListBlinkDeadline> QZMarketListBlinkModel::deadline() const
{
    if (!m_blink)
        return nullptr;
    if (std::shared_ptr<qz::QZMarketListBlinkDeadline> list = m_blink->list.lock())
        return list;
    return m_blink->own;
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
    // Taken before deadline(), so that m_blink is set by the time it is passed on below.
    BlinkState &state = blinkState();
    std::shared_ptr<qz::QZMarketListBlinkDeadline> ender = deadline();
    if (!ender) {
        // Outside a list, or its list is gone: the row ends its blink itself.
        state.own = qz::QZMarketListBlinkDeadline::create();
        // The flag may still be true from the vanished list; left so, blinkStarted would not add
        // the row to the new deadline and its end would never come.
        state.queued = false;
        ender = state.own;
    }
    // Set before blinkStarted, which arms the timer from it. A change at 5000 ms ends at 6000;
    // another at 5400 moves the end to 6400, and the timer firing at 6000 finds the row not yet
    // due and arms again.
    state.endDate = QZClock::shared()->currentMSecsSinceEpoch() + kBlinkPeriodMs;
    ender->blinkStarted(m_blink);
}

bool QZMarketListBlinkModel::isBlinkPending() const
{
    return blinkEndDate() != 0;
}

qint64 QZMarketListBlinkModel::blinkEndDate() const
{
    // An end whose deadline is gone never comes.
    return m_blink && m_blink->endDate != 0 && deadline() ? m_blink->endDate : 0;
}
