#pragma once

#include "market/legacy/QZLegacyListLogic.h"
#include "market/legacy/QZLegacyListPolicy.h"

#include <QList>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

class QKeyEvent;
class QMenu;
class QVBoxLayout;
class QWidget;
class QZBaseMarketTableVc;
class QZBMPSwithVC;
class QZTableView;

// The widget side the older list tables share: the boards' screen
// (QZBaseMarketViewController), the section and index screens'
// (QZLegacyTableScreen) and the index grid's.
namespace qz::legacytable {

using MenuExec = std::function<void(QMenu *menu, const QPoint &globalPos)>;
using Confirm = std::function<bool(const QZStockItem &stock, bool withIcon)>;

// Row height, single selection, key focus and the painted row views.
void setUpTable(QZTableView *table, double rowHeight, const QString &rowViewIdentifier);
// The table's delegates let go of, before it or the screen goes.
void detach(QZBaseMarketTableVc *table);
// The removal question: the screen's own, or "确认" in the standard box.
bool confirmRemoval(QWidget *parent, const Confirm &confirm, const QZStockItem &stock,
                    bool withIcon);
// The menu popped up at the point, by the screen's own exec when set.
void popUp(QMenu *menu, const QPoint &globalPos, const MenuExec &exec);
QStringList columnOrder(const QZBaseMarketTableVc *table);
// The rows in view, as (first, count); first is -1 for none.
std::pair<qint64, qint64> visibleRange(QZTableView *table);
// The sorted column shows its direction, the others the neutral arrow;
// "num" (and the blank column where skipBlank) none.
void applyHeaderArrows(QZBaseMarketTableVc *table, const QString &sorted, bool ascending,
                       bool skipBlank);
// The column menu of a variant; validated against the column right-clicked
// and the variant the screen shows when it opens.
QMenu *makeColumnMenu(QWidget *parent, const QString &objectName,
                      QZLegacyListPolicy::ColumnMenu variant,
                      std::function<QZLegacyListPolicy::ColumnMenu()> variantNow,
                      std::function<QString()> rightClickedColumn,
                      std::function<void(const QString &title)> chosen);
// The column of the chosen title moved to the right-clicked one's place,
// the arrows redrawn and the table reloaded.
void chooseColumn(QZBaseMarketTableVc *table, QZLegacyListPolicy::ColumnMenu variant,
                  const QString &title, const QString &rightClickedColumn,
                  const std::function<void()> &applyArrows);
// The cells on screen refilled in place; a reload when the rows changed in
// number or a view is of another kind.
void refreshVisibleCells(QZTableView *table, qint64 rowCount,
                         const std::function<QList<QZLegacyListLogic::Cell>(int row)> &cellsOfRow,
                         const std::function<std::function<void()>(int row)> &bellClick);
// The basic-quote bar at the bottom of the layout, or gone.
void showBar(QPointer<QZBMPSwithVC> &bar, bool shown, QVBoxLayout *layout, QWidget *parent,
             const QString &objectName, int height, std::function<void()> refresh);
// F10, Return and the arrow keys; false for any other key.
bool handleKey(QKeyEvent *event, QZBaseMarketTableVc *table, const std::function<void()> &f10,
               const std::function<void()> &open,
               const std::function<QPointF(bool left, const QPointF &origin)> &move);

} // namespace qz::legacytable
