#pragma once

#include "session/records/DelayTimeModel.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QtGlobal>

#include <functional>

struct KLineChartRecordEntity;

namespace qz {

// When the chart panel's info-mine pop-over opens, where it goes and when it
// closes, apart from its window. Screen coordinates are Qt's (y down).
//
// A hover-out closes it at once after a quiet period; within 0.6 s of the
// last close it closes 0.6 s after the hover-out instead, and a hover-in
// before then keeps it open, so moving from mark to mark does not flicker.
class QZKInfoMinesPopModel
{
public:
    static constexpr double kCloseDelaySeconds = 0.6;

    struct Window
    {
        std::function<bool()> isOpen;
        // Fills the content for the bar and kind and answers its size.
        std::function<QSizeF(const KLineChartRecordEntity &record, qint64 type)> fill;
        // Places the window at the frame and shows it.
        std::function<void(const QRectF &frame)> popUp;
        std::function<void()> popDown;
    };

    explicit QZKInfoMinesPopModel(Window window);

    // Whether the bar has anything to show for the kind.
    static bool hasContent(const KLineChartRecordEntity &record, qint64 type);
    // The window's frame for content of that size hanging from the point:
    // the summary stands on it, the bulletin list hangs below it.
    static QRectF frameFor(qint64 type, QPointF point, QSizeF size);

    // _showInfoMinesPopWindow: false when there is nothing to show.
    bool showInfoMines(const KLineChartRecordEntity &record, qint64 type, QPointF point);
    // _closeInfoMinesPopWindow.
    void closeInfoMines();

    const DelayTimeModel &delayInfoMines() const { return m_delay; }

private:
    void popDownNow();

    Window m_window;
    DelayTimeModel m_delay;
};

} // namespace qz
