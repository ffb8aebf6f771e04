#pragma once

#include <QVariant>

#include <functional>
#include <limits>
#include <memory>

class QZScheduledTimer;

// Push redraw throttle: a screen redraws what one model stands for (a
// security's row, a side of the order book, a chart) at most once per
// interval and still shows the last push of a burst. A push that comes too
// soon after the previous redraw arms a one-shot timer that draws it when the
// interval has run out. Also serves as a plain re-armable one-shot delay.
//
// Times are milliseconds since 1970 on the shared clock; timers come from the
// shared scheduler. Main thread only. Not copyable: the pending timer refers
// to its model, and destroying the model cancels it.
class DelayTimeModel
{
public:
    using BackBlock = std::function<void(const QVariant &entityModel)>;

    // Where date starts, so the first push is always drawn at once.
    static constexpr qint64 kDistantPast = std::numeric_limits<qint64>::min() / 4;

    // The kinds of screen by their redraw floor.
    enum class ScreenKind {
        QuoteView,   // lists, list and mini windows, quote tables, order books: 0.3 s
        BrokerQueue, // 0.4 s
        Chart,       // time-share, five-day and K-line charts: 0.5 s
        OrderTicket, // its tick view and compact order book: no floor
    };
    // The member's push frequency raised to the floor of the screen kind.
    static double pushInterval(double pushFrequencyNum, ScreenKind kind);

    DelayTimeModel() = default;
    ~DelayTimeModel();
    DelayTimeModel(const DelayTimeModel &) = delete;
    DelayTimeModel &operator=(const DelayTimeModel &) = delete;

    // The pending one-shot timer, or null.
    const std::shared_ptr<QZScheduledTimer> &delayTimer() const { return m_delayTimer; }

    // What the redraw is to draw: a snapshot, or for lists the copy of the
    // row as it was last drawn.
    const QVariant &entityModel() const { return m_entityModel; }
    void setEntityModel(const QVariant &entityModel) { m_entityModel = entityModel; }

    // When the last redraw through this model happened.
    qint64 date() const { return m_date; }
    void setDate(qint64 msecsSinceEpoch) { m_date = msecsSinceEpoch; }

    // The redraw run when the timer fires, given entityModel. Screens capture
    // themselves weakly in it.
    const BackBlock &backBlock() const { return m_backBlock; }
    void setBackBlock(BackBlock backBlock) { m_backBlock = std::move(backBlock); }

    // True from beginDelayAction() until the timer fires or is cancelled.
    bool isDelaying() const { return m_isDelaying; }
    void setIsDelaying(bool isDelaying) { m_isDelaying = isDelaying; }

    // Fires once after the given seconds; a pending timer is moved to the
    // new time instead, so the callback is postponed, never doubled.
    void beginDelayAction(double seconds);
    void cancelDelayAction();

    // One push through the throttle, as every push-driven screen uses it:
    // when a whole interval has passed since the last redraw, cancels a
    // pending one, redraws now and returns true; otherwise makes redraw the
    // back block, arms the timer for the rest of the interval and returns
    // false. Set entityModel first where the screen uses it.
    bool pushArrived(double intervalSeconds, const BackBlock &redraw);

private:
    void delaySelector();

    std::shared_ptr<QZScheduledTimer> m_delayTimer;
    QVariant m_entityModel;
    qint64 m_date = kDistantPast;
    BackBlock m_backBlock;
    bool m_isDelaying = false;
};
