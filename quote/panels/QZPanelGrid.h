#pragma once

#include "session/records/QZStockItem.h"

#include <QList>
#include <QRect>
#include <QSizeF>

namespace qz {

// The panel board without its widgets: how many sub-panels fit the screen,
// where each stands (flipped: the first cell is top-left), and which panel a
// jump from elsewhere fills. The screen size is a parameter so every size can
// be tried headless.
class QZPanelGrid
{
public:
    // A cell aims at 655 by 435 points plus its 5-point gap.
    static constexpr double kGap = 5;
    static constexpr double kCellPitchWidth = 660;
    static constexpr double kCellPitchHeight = 440;
    // The board's document is the visible frame less these.
    static constexpr double kFrameInsetWidth = 60;
    static constexpr double kFrameInsetHeight = 70;

    // The document size for a main screen's visible frame; an empty size
    // stands for no screen.
    static QSizeF documentSize(const QSizeF &visibleFrame);

    explicit QZPanelGrid(const QSizeF &documentSize = QSizeF());

    const QSizeF &currentSize() const { return m_size; }
    qint64 clomns() const { return m_clomns; }
    qint64 rows() const { return m_rows; }
    // Cell size before truncation; 0 when the grid is empty.
    double subPanelWith() const { return m_cellWidth; }
    double subPanelHeight() const { return m_cellHeight; }
    qint64 subPanelNums() const { return m_clomns * m_rows; }

    // Frame of cell i (row by row), each value cut toward zero.
    QRect frameAt(qint64 i) const;

    // The panel a jump fills: the first that holds no stock, else panel 0,
    // which then takes the board's tab lists again. -1 with no panels.
    struct Jump
    {
        qint64 index = -1;
        bool replacesFirst = false;
    };
    static Jump jumpTarget(const QList<bool> &panelHoldsStock);

    // The board's stock when a panel reports none.
    static QZStockItem defaultStock();

private:
    QSizeF m_size;
    qint64 m_clomns = 0;
    qint64 m_rows = 0;
    double m_cellWidth = 0;
    double m_cellHeight = 0;
};

} // namespace qz
