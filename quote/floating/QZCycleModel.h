#pragma once

#include "session/records/QZMraketSocketModel.h"

#include <QList>

#include <functional>
#include <memory>
#include <optional>

class QZScheduledTimer;

// The rolling ticker without its widget: the list it rolls, the entry on
// show, the 4 s step and the 0.4 s slide, hovering and the owner's pause.
// Its timers come from the scheduler it is given, so tests drive it in
// virtual time. Main thread only.
class QZCycleModel
{
public:
    using Entry = QZMraketSocketModel;
    using Schedule =
        std::function<std::shared_ptr<QZScheduledTimer>(qint64 ms, bool repeats, std::function<void()> fn)>;

    static constexpr qint64 kStepMs = 4000;
    static constexpr qint64 kSlideMs = 400;

    // schedule and now: the screen's scheduler and clock; the shared ones
    // when empty.
    explicit QZCycleModel(Schedule schedule = {}, std::function<qint64()> now = {});
    ~QZCycleModel();
    QZCycleModel(const QZCycleModel &) = delete;
    QZCycleModel &operator=(const QZCycleModel &) = delete;

    // ---- Timer ------------------------------------------------------------------
    // Makes the repeating timer if none is held; the next roll comes 4 s from
    // now either way.
    void setupTimer();
    void pauseTimer();
    // Stops for good; a later setupTimer makes a new timer.
    void invalidateTimer();
    bool isRolling() const;
    bool hasTimer() const { return bool(m_timer); }
    // One step of the timer: the slide starts now and ends 0.4 s later.
    void timerScroll();
    bool isSliding() const { return bool(m_slideEnd); }

    // ---- The list ---------------------------------------------------------------
    const QList<Entry> &dataArrM() const { return m_dataArrM; }
    // Keeps the list; a non-empty one starts again at its first entry.
    void setDataArrM(const QList<Entry> &list);
    // New values, no redraw: rolling goes on from the same index.
    void refreshData(const QList<Entry> &list) { m_dataArrM = list; }
    void reloadCurrentStockDataWhenMouseHover();
    void cleanData();
    void reload();

    qsizetype currentIndex() const { return m_currentIndex; }
    void setCurrentIndex(qsizetype index) { m_currentIndex = index; }
    qsizetype nextIndex() const { return m_nextIndex; }
    // The entry on show, none when the index is outside the list.
    std::optional<Entry> currentEntry() const;
    // What the two item views show: the visible one and the one below.
    const Entry &firstEntry() const { return m_first; }
    const Entry &secondEntry() const { return m_second; }

    // ---- Mouse ------------------------------------------------------------------
    bool isMouseHover() const { return m_isMouseHover; }
    bool pauseTimerManual() const { return m_pauseTimerManual; }
    void setPauseTimerManual(bool paused) { m_pauseTimerManual = paused; }
    void mouseEntered();
    void mouseExited();
    // A double click: the entry to open in the stock module, if any.
    std::optional<Entry> doubleClicked() const { return currentEntry(); }

    // ---- Closures ---------------------------------------------------------------
    std::function<void()> refreshBlock;
    std::function<void(bool hovered)> mouseBlock;
    // The view: the item views changed; the slide began.
    std::function<void()> changed;
    std::function<void()> slideStarted;

private:
    void finishRoll();
    qint64 now() const;
    std::shared_ptr<QZScheduledTimer> schedule(qint64 ms, bool repeats, std::function<void()> fn);

    Schedule m_schedule;
    std::function<qint64()> m_now;
    QList<Entry> m_dataArrM;
    qsizetype m_currentIndex = -1;
    qsizetype m_nextIndex = 0;
    Entry m_first;
    Entry m_second;
    bool m_isMouseHover = false;
    bool m_pauseTimerManual = false;
    std::shared_ptr<QZScheduledTimer> m_timer;
    std::shared_ptr<QZScheduledTimer> m_slideEnd;
    // Set while the model lives: timer callbacks test it.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
