#pragma once

#include "uikit/views/QZTableRowView.h"
#include "uikit/views/QZTextAlignment.h"

#include <QList>
#include <QString>

#include <functional>

class QPainter;

// A row of the market tables that draws its cells itself: one widget per
// row instead of one (with a label) per cell, so a tick that changes a few
// prices repaints those cells and nothing is laid out. The cell rectangles
// are the columns of the table the row lies in.
class QZMarketPaintedRowView : public QZTableRowView
{
    Q_OBJECT
public:
    // What a cell shows beside its text: the delayed-quote mark at the right
    // end of a code, the alert bell of a name.
    enum class Mark { None, Delay, Bell };

    struct Cell
    {
        QString text;
        QColor color;
        qz::TextAlignment alignment = qz::TextAlignment::Left;
        Mark mark = Mark::None;
        friend bool operator==(const Cell &, const Cell &) = default;
    };

    static constexpr int kTextInset = 2;
    static constexpr int kDelayMarkSize = 20;
    static constexpr int kBellSize = 16;

    // Filled style.
    QZMarketPaintedRowView(const QRectF &frame, double rowHeight, QWidget *parent = nullptr);
    // Line style (see QZTableRowView).
    QZMarketPaintedRowView(const QRectF &frame, double rowHeight, bool isCellNoneSpace, QWidget *parent = nullptr);

    // A cell's alignment from the horizontal part of Qt's flags.
    static qz::TextAlignment alignmentOf(Qt::Alignment alignment);
    // The market tables' cell font, which a row draws with until told another.
    static QFont cellFont();
    const QFont &textFont() const { return m_font; }
    void setTextFont(const QFont &font);

    const QList<Cell> &cells() const { return m_cells; }
    // Repaints only the cells that differ from those shown.
    void setCells(const QList<Cell> &cells);
    // An empty cell past the cells.
    Cell cellAt(int column) const;

    // What lies behind the row: a valid opaque colour lets the row paint
    // every pixel itself, so the table under it is not painted as well.
    QColor backdrop() const { return m_backdrop; }
    void setBackdrop(const QColor &color);

    // Runs on a press on a shown bell; the press then selects nothing.
    void setBellClick(std::function<void()> click) { m_bellClick = std::move(click); }
    const std::function<void()> &bellClick() const { return m_bellClick; }

    // In the row's own coordinates; empty past the table's columns.
    QRectF cellRect(int column) const;
    // Where the cell's mark is drawn; empty for a cell without one.
    QRectF markRect(int column) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    // The column edges of the table, one past the last, measured once per
    // paint or change.
    QList<double> columnEdges() const;
    void drawCell(QPainter &painter, int column, const QRectF &rect, const QColor &background) const;

    QList<Cell> m_cells;
    // The cells changed since they were last painted: a new text is drawn
    // straight, a repainted one from the painter's kept images.
    QList<bool> m_fresh;
    QColor m_backdrop;
    QFont m_font = cellFont();
    std::function<void()> m_bellClick;
};
