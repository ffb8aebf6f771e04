#pragma once

#include "session/records/QZMraketSocketModel.h"

#include <QColor>
#include <QHash>

#include <functional>
#include <memory>

// A list row with the state of its blinking cells: the background colour of
// each changed cell by grid column index, and one timer per row that ends the
// blink 1.0 s after the row's last change. The list also keeps one as the
// snapshot of a row as it was last drawn (QZMraketSocketModel::marketListModel).
//
// Copies share the row's pending blink (its timer and end callback), so a
// list that copies its rows still ends their blinks; the timer stops when the
// last copy is gone. Main thread only.
class QZMarketListBlinkModel : public QZMraketSocketModel
{
public:
    static constexpr qint64 kBlinkPeriodMs = 1000;

    QZMarketListBlinkModel();
    // Every field of the row; no cell blinking.
    explicit QZMarketListBlinkModel(const QZMraketSocketModel &row);

    const QHash<int, QColor> &dictBlinkBgColor() const { return m_dictBlinkBgColor; }
    QHash<int, QColor> &dictBlinkBgColor() { return m_dictBlinkBgColor; }
    void setDictBlinkBgColor(const QHash<int, QColor> &colors) { m_dictBlinkBgColor = colors; }

    // Called when the blink period ends; it keeps no list alive by itself, so
    // lists capture themselves weakly.
    std::function<void()> blinkEndBlock() const;
    void setBlinkEndBlock(std::function<void()> block);

    // Ends the blink period 1.0 s from now: moves a pending end later, or
    // starts one.
    void blinkToNormalBgLatter();
    // A blink end is pending.
    bool isBlinkPending() const;

private:
    struct BlinkState;
    BlinkState &blinkState();
    static void _changeTableGridCellBgColor(const std::shared_ptr<BlinkState> &state);

    QHash<int, QColor> m_dictBlinkBgColor;
    std::shared_ptr<BlinkState> m_blink;
};
