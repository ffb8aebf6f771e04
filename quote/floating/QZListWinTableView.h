#pragma once

#include "quote/floating/QZFloatingRowsLogic.h"

#include <QAbstractScrollArea>

#include <functional>

// The list window's rows: code, name, last price and change in per cent,
// painted from the row core, the selected row marked. Clicks, double
// clicks and right clicks go to the blocks with the row under the mouse.
class QZListWinTableView : public QAbstractScrollArea
{
public:
    static constexpr int kRowHeight = 24;
    static constexpr int kHeaderHeight = 20;

    QZListWinTableView(QZFloatingRowsLogic *rows, QWidget *parent = nullptr);

    std::function<void(qsizetype row)> clickBlock;
    std::function<void(qsizetype row)> doubleClickBlock;
    std::function<void(qsizetype row, const QPoint &globalPos)> rightClickBlock;
    // The first visible row changed; the owner re-subscribes when it settles.
    std::function<void()> scrolledBlock;
    // The mouse entered a row, at x in it, the row's rectangle on screen; it
    // left a row (for another one or out of the rows).
    std::function<void(qsizetype row, int x, const QRect &rowOnScreen)> mouseInBlock;
    std::function<void()> mouseOutBlock;
    qsizetype hoverRow() const { return m_hoverRow; }

    void reloadData();
    void reloadRow(qsizetype row);
    // The price and change cells of a row, after a push.
    void reloadCells(qsizetype row);
    qsizetype rowAt(const QPoint &viewportPoint) const;
    QPair<qsizetype, qsizetype> visibleRange() const;
    // Column rectangles (code, name, price, change) of the viewport's width.
    QList<QRect> columnRects(int y) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void setHoverRow(qsizetype row, int x);

    QZFloatingRowsLogic *m_rows;
    qsizetype m_hoverRow = -1;
};
