#pragma once

#include "common/QZSkinThemeManager.h"
#include "market/list/QZBaseMarketListLogic.h"
#include "uikit/QZBMPSwithVC.h"
#include "uikit/grid/QZTableGrid.h"
#include "uikit/grid/QZTableGridActionCell.h"
#include "uikit/grid/QZTableGridCell.h"
#include "uikit/grid/QZTableGridContentView.h"
#include "uikit/grid/QZTableGridHeaderView.h"
#include "uikit/grid/QZTableGridImageCell.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QString>
#include <QToolTip>
#include <QWidget>

// The grid wiring the quote lists have in common: the base list and the A+H
// list (which is no subclass of it) call these with their own logic, whose
// members of the same names answer. What differs between them stays with
// each list.
namespace qz::marketlist {

// The grid's look from the skin, the view as its data source and delegates,
// and the view watching its paints and keys.
template <class View>
void setUpGrid(QZTableGrid *grid, View *view, double rowHeight)
{
    const auto color = [](const char *key) { return QZSkinThemeManager::shareSkinManager()->colorForName(key); };
    grid->setDelegate(view);
    grid->setDataSource(view);
    grid->setScrollViewDelegate(view);
    grid->setAllowsMultipleSelection(false);
    grid->setAllowHoverState(true);
    grid->setHoverStateType(1);
    grid->setRowHeight(rowHeight);
    grid->setHoverColor(color("kTheme_grid_bottomline"));
    grid->setSelectedColor(color("kTheme_grid_selected"));
    grid->setBackgroundColor(color("kTheme_kmain_bg"));
    grid->setGridColor(color("kTheme_l_grid"));
    if (QZTableGridHeaderView *header = grid->columnHeaderView()) {
        header->setDelegate(view);
        header->setArrowColor(color("kTheme_btnc_sort"));
        header->setBgColor(color("kTheme_kmain_bg2"));
        header->setGridColor(color("kTheme_f_main"));
        header->setTextColor(color("kTheme_t_main"));
    }
    grid->registerForDraggedTypes({QStringLiteral("text/plain")});
    grid->contentView()->installEventFilter(view);
    grid->installEventFilter(view);
}

// The header menu (made on first use): one item a column, the right-clicked
// column's own item disabled; choosing one moves that column in front of
// the right-clicked one.
template <class Logic>
void setUpHeaderMenu(QMenu *&menu, QWidget *owner, QZTableGrid *grid, Logic *logic, const QString &objectName = {})
{
    if (!menu) {
        menu = new QMenu(owner);
        menu->setObjectName(objectName);
        QObject::connect(menu, &QMenu::aboutToShow, owner, [menu = menu, logic] {
            for (QAction *action : menu->actions())
                action->setEnabled(logic->headerMenuItemEnabled(action->data().toLongLong()));
        });
    }
    menu->clear();
    for (const auto &column : *logic->arrColumns()) {
        QAction *action = menu->addAction(column->title());
        const qint64 tag = column->colTag();
        action->setData(tag);
        QObject::connect(action, &QAction::triggered, owner, [grid, logic, tag] {
            logic->moveColumnInFrontOfRightClicked(tag);
            grid->setGridColumns(logic->arrColumns());
            grid->reloadData();
        });
    }
    if (grid->columnHeaderView())
        grid->columnHeaderView()->setRightClickMenu(menu);
}

// The basic-quote bar over the grid shown (made on first use, its refresh
// button asking the logic's bmpRefresh while the owner lives) or dropped;
// the owner lays it out.
template <class Owner, class Logic>
void showBmpBar(QPointer<QZBMPSwithVC> &bar, bool shown, Owner *owner, Logic *logic,
                const QString &objectName)
{
    if (shown) {
        if (!bar) {
            bar = QZBMPSwithVC::BMPSwitchViewWithType(0, owner);
            bar->setObjectName(objectName);
            QPointer<Owner> self(owner);
            bar->setBmpBlock([self, logic](QZBMPSwithVC *) {
                if (self)
                    logic->bmpRefresh();
            });
        }
        bar->show();
    } else if (bar) {
        bar->deleteLater();
        bar = nullptr;
    }
}

// A key on the grid: F10 opens the company profile, Return or Enter the
// selected row. True when it was one of them.
template <class Logic, class ShowF10>
bool takeGridKey(int key, QZTableGrid *grid, Logic *logic, const ShowF10 &showF10)
{
    if (key == Qt::Key_F10) {
        showF10();
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        logic->jumpToDetailStock(grid->selectedRowIndexes().firstIndex());
        return true;
    }
    return false;
}

// A column's data cell before it draws: the text colour, the code cell's
// delayed-quote flag and tip, the name cell's alert bell and its click. The
// blocks are set once per cell object: this runs for every cell of every paint.
template <class Logic>
void configCell(qint64 column, const QZBaseMarketListLogic::CellValue &cell, Logic *logic, QZTableGrid *grid)
{
    const auto &columns = *logic->arrColumns();
    if (column < 0 || size_t(column) >= columns.size() || !columns[size_t(column)]->dataCellPointer())
        return;
    QZTableGridCell &dataCell = *columns[size_t(column)]->dataCellPointer();
    dataCell.setTextColor(cell.textColor);
    if (!dataCell.gridCellMouseMovedBlock) {
        // Moving onto any cell closes the delayed-quote tip.
        dataCell.gridCellMouseMovedBlock = [](qint64, qint64, QMouseEvent *, const QRectF &) {
            if (QToolTip::isVisible())
                QToolTip::hideText();
        };
    }
    if (QZTableGridImageCell *image = dataCell.asImageCell()) {
        image->setIsRealTime(cell.isRealTime);
        if (!image->imageCellMouseMovedBlock) {
            QPointer<Logic> self(logic);
            QPointer<QZTableGrid> view(grid);
            image->imageCellMouseMovedBlock = [self, view](qint64, qint64 r, QMouseEvent *event, const QRectF &frame) {
                if (!self || !view || !event)
                    return;
                QRectF icon;
                switch (self->delayTip(r, event->position(), frame, &icon)) {
                case QZBaseMarketListLogic::DelayTip::Show:
                    if (!QToolTip::isVisible()) {
                        QWidget *content = view->contentView();
                        QToolTip::showText(content->mapToGlobal(QPoint(int(icon.left()), int(icon.bottom()) + 5)),
                                           QString::fromUtf8(QZBaseMarketListLogic::kDelayTipText), content);
                    }
                    break;
                case QZBaseMarketListLogic::DelayTip::Hide:
                    QToolTip::hideText();
                    break;
                case QZBaseMarketListLogic::DelayTip::Leave:
                    break;
                }
            };
        }
    }
    if (QZTableGridActionCell *action = dataCell.asActionCell()) {
        action->setWarningSign(cell.warningSign);
        if (!action->clickWarningImgBlock) {
            QPointer<Logic> self(logic);
            action->clickWarningImgBlock = [self](qint64 c, qint64 r) {
                if (self)
                    self->handleClickEventsCallBackColIdx(c, r);
            };
        }
    }
}

// The row menu made afresh (the last one goes): the items of the tags, each
// handing its tag to run.
template <class Run>
QMenu *rebuildRowMenu(QPointer<QMenu> &menu, QWidget *owner,
                      const QList<QZBaseMarketListLogic::MenuTag> &tags, Run run)
{
    if (menu)
        menu->deleteLater();
    menu = new QMenu(owner);
    for (const QZBaseMarketListLogic::MenuTag tag : tags) {
        QAction *action = menu->addAction(QZBaseMarketListLogic::menuTitle(tag));
        action->setData(int(tag));
        QObject::connect(action, &QAction::triggered, owner, [run, tag] { run(tag); });
    }
    return menu;
}

// The index of the grid column in the list, -1 when it is not there.
inline qint64 columnIndex(const qz::QZGridColumnArray &columns, const QZGridColumn *column)
{
    qint64 index = -1;
    for (size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].get() == column)
            index = qint64(i);
    }
    return index;
}

} // namespace qz::marketlist
