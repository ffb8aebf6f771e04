#pragma once

#include "market/QZMarketListBlinkModel.h"

#include <memory>
#include <vector>

class QZScheduledTimer;

namespace qz {

// The one blink deadline of a quote list: a single timer on the platform
// scheduler, armed for the soonest blink end among the list's rows and
// re-armed as rows start and end blinking, instead of a timer per row. When
// it fires, every row whose end has come ends its blink (its end callback
// runs) and the timer moves to the next end.
//
// The list owns it and makes its rows with makeRow(); rows hold it weakly,
// so destroying the list drops its pending timer. Main thread only.
class QZMarketListBlinkDeadline : public std::enable_shared_from_this<QZMarketListBlinkDeadline>
{
    struct Key
    {
    };

public:
    static std::shared_ptr<QZMarketListBlinkDeadline> create();
    explicit QZMarketListBlinkDeadline(Key) {}
    ~QZMarketListBlinkDeadline();
    QZMarketListBlinkDeadline(const QZMarketListBlinkDeadline &) = delete;
    QZMarketListBlinkDeadline &operator=(const QZMarketListBlinkDeadline &) = delete;

    // A row of this list holding every field of row; no cell blinking.
    QZMarketListBlinkModel makeRow(const QZMraketSocketModel &row);
    QZMarketListBlinkModel makeRow(QZMraketSocketModel &&row);
    // Makes a row taken over from an earlier answer what makeRow makes of its
    // fields, in place: no cell blinking and a blink state of its own.
    void renewRow(QZMarketListBlinkModel &row);

    // The fire date of the pending timer in ms since 1970, 0 when none.
    qint64 fireDate() const;

private:
    friend class ::QZMarketListBlinkModel;
    using BlinkState = QZMarketListBlinkModel::BlinkState;

    void blinkStarted(const std::shared_ptr<BlinkState> &state);
    void arm(qint64 date);
    void fire();

    std::vector<std::weak_ptr<BlinkState>> m_rows; // rows with a pending end, or gone
    std::shared_ptr<QZScheduledTimer> m_timer;
};

} // namespace qz
