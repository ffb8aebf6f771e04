#pragma once

#include "trade/orders/QZTradeListGrid.h"
#include "uikit/grid/QZGridColumn.h"
#include "uikit/grid/QZTableGridDealImgCell.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QRect>

class QWidget;
class QZTableGrid;
class QZTableGridDataSource;
class QZTableGridDelegate;
class QZTableGridScrollViewDelegate;
class TipsWindow;

// The widget half of what the trading lists share: a grid dressed in the
// skin's colours, its columns, and the one tip window of a list.
namespace qz::tradelist {

// Single selection, hover line, 24-pt rows, the skin's grid colours.
void setUpGrid(QZTableGrid *grid, QZTableGridDataSource *source, QZTableGridDelegate *delegate,
               QZTableGridScrollViewDelegate *scroll);
// Grid columns with the limits and alignment of their identifiers and the
// given tags by position (none when empty).
qz::QZGridColumnList makeColumns(const QList<QZTradeListGrid::Column> &columns,
                             const QList<QZTradeListGrid::ColumnRule> &rules,
                             const QList<int> &tags = {});
// The stored form of a grid's columns as they stand (order and widths).
QVariantList columnRecords(const qz::QZGridColumnList &columns);
QColor themeColor(const char *key);

// The lists' cell font: 12 px, or a pixel smaller at a time down to 10 px
// when the text is wider than its room, so a large figure shows whole at the
// column's width instead of cut.
QFont fittedFont(const QString &text, double room);
// The room a column's cells leave their text: its width less the cell's
// insets and `reserved` (an icon drawn over the text's end).
double textRoom(const QZGridColumn &column, double reserved = 0);
// The pointer on a cell whose text is cut even at the smallest size shows
// the whole text in a tool tip; the columns' own cells (not the row cells
// a list draws with marks) answer it.
void showCutTexts(QZTableGrid *grid, const qz::QZGridColumnList &columns);

// The marks cell of a list row (an order's state, a holding's code): its
// marks answer the pointer, while presses, clicks and double clicks go on to
// the grid as on any other cell of the row.
class MarksCell : public QZTableGridDealImgCell
{
public:
    bool trackMouse(QMouseEvent *, qint64, qint64, const QRectF &, QWidget *) override { return false; }
};

// The list's single tip window, made on first use.
class TipPopup
{
public:
    ~TipPopup();
    // Shows the text with its top-left corner gap points below the area,
    // given as the grid's cells hand their frames over: in its content
    // view's coordinates, below the header and scrolled.
    void show(QZTableGrid *grid, const QRectF &area, const QString &text, int gap);
    void close();
    bool isVisible() const;
    TipsWindow *window() const;

private:
    QPointer<TipsWindow> m_window;
};

} // namespace qz::tradelist
