#pragma once

#include "session/records/QZMraketSocketModel.h"

#include <QColor>
#include <QHash>

#include <functional>
#include <memory>

namespace qz {
class QZMarketListBlinkDeadline;
}

// A list row with the state of its blinking cells: the background colour of
// each changed cell by grid column index, and the time the row's blink ends,
// 1.0 s after its last change. The list also keeps one as the snapshot of a
// row as it was last drawn (marketListModel).
//
// A row that a list made (qz::QZMarketListBlinkDeadline::makeRow) ends its
// blink on the list's one deadline; a row made on its own, or one that
// outlives its list, keeps a deadline of its own.
//
// Copies share the row's pending blink (its end time and end callback), so a
// list that copies its rows still ends their blinks; a row whose last copy is
// gone ends no blink. Main thread only.
class QZMarketListBlinkModel : public QZMraketSocketModel
{
public:
    static constexpr qint64 kBlinkPeriodMs = 1000;

    QZMarketListBlinkModel();
    // Every field of the row; no cell blinking.
    explicit QZMarketListBlinkModel(const QZMraketSocketModel &row);
    explicit QZMarketListBlinkModel(QZMraketSocketModel &&row);

    // A blink record holding every field of the row and no blink: the
    // reference state against which the list finds changed cells.
    static QZMarketListBlinkModel marketListModel(const QZMraketSocketModel &row);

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
    // When the pending blink ends, in ms since 1970; 0 when none is pending.
    qint64 blinkEndDate() const;

private:
    friend class qz::QZMarketListBlinkDeadline;

    struct BlinkState
    {
        qint64 endDate = 0; // 0: no blink pending
        bool queued = false; // in its deadline's list of pending rows
        std::function<void()> blinkEndBlock;
        std::weak_ptr<qz::QZMarketListBlinkDeadline> list;
        std::shared_ptr<qz::QZMarketListBlinkDeadline> own; // made at the first blink without a list
    };

    BlinkState &blinkState();
    std::shared_ptr<qz::QZMarketListBlinkDeadline> deadline() const;

    QHash<int, QColor> m_dictBlinkBgColor;
    std::shared_ptr<BlinkState> m_blink;
};
