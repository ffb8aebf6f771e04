/*
 * Joins the list base's grid to the section logic: mouse and key input goes in as row numbers or a
 * stock, and the logic's signals come back as a bar toggle or a repaint of single rows. The
 * constructor connects those signals before it calls the logic's viewDidLoad, so nothing emitted
 * while loading is missed. Mouse and keyboard opening share one path, the logic's doubleClick.
 */
#include "market/hk/QZHKSectionList.h"

#include "session/member/QZMemberWatchlist.h"
#include "session/records/QZStockItem.h"
#include "uikit/QZEventFilter.h"
#include "uikit/grid/QZTableGrid.h"
#include "uikit/grid/QZTableGridContentView.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

QZHKSectionList::QZHKSectionList(QZHKSectionListLogic *logic, QWidget *parent)
    : QZBaseMarketListVC(logic ? logic : new QZHKSectionListLogic, parent)
    , m_sectionLogic(static_cast<QZHKSectionListLogic *>(QZBaseMarketListVC::logic()))
{
    setObjectName(QStringLiteral("hkSectionList"));
    tableGrid()->setObjectName(QStringLiteral("hkSectionGrid"));
    connect(m_sectionLogic, &QZHKSectionListLogic::bmpBarWanted, this, &QZHKSectionList::setBmpShown);
    connect(m_sectionLogic, &QZHKSectionListLogic::paintRows, this, &QZHKSectionList::paintRows);
    m_sectionLogic->viewDidLoad();
}

void QZHKSectionList::paintRows(const QList<qint64> &rows)
{
    // Synchronously, so the rows are drawn before their snapshots are taken.
    QZTableGrid *grid = tableGrid();
    const QPoint offset = grid->contentOffset().toPoint();
    const QRect shown = grid->contentView()->rect();
    QRegion region;
    // rectOfRow is in content coordinates, so the scroll offset is taken off: a row at y 240 with
    // the grid scrolled by 100 is drawn at 140. Clipping to the view leaves scrolled-out rows with
    // no area.
    for (const qint64 row : rows)
        region += grid->contentView()->rectOfRow(row).toAlignedRect().translated(-offset).intersected(shown);
    if (!region.isEmpty())
        grid->contentView()->repaint(region);
}

void QZHKSectionList::viewDidAppear()
{
    QZBaseMarketListVC::viewDidAppear();
    m_sectionLogic->listDidAppear();
    // The key filter below acts on the grid's key presses, so Return works only once the grid has
    // the focus.
    tableGrid()->setFocus(Qt::OtherFocusReason);
}

void QZHKSectionList::didMouseDoubleClick(QZTableGrid *grid, QMouseEvent *)
{
    m_sectionLogic->doubleClick(grid->selectedRowIndexes().firstIndex());
}

void QZHKSectionList::didRightMouseDown(QZTableGrid *grid, QMouseEvent *event)
{
    if (!event)
        return;
    const qint64 row = grid->rowAtPoint(grid->contentView()->mapTo(grid, event->position()));
    // Checked before the selection changes, so a click below the last row leaves the selected row
    // as it was.
    if (row == QZTableGrid::NotFound || row >= m_sectionLogic->numberOfRows())
        return;
    // The menu acts on the clicked row's security: a push that re-sorts
    // the rows while it shows moves other rows under selectRow.
    const std::optional<QZStockItem> item = m_sectionLogic->stockItemAt(row);
    if (!item)
        return;
    grid->setSelectedRowIndexes(qz::QZIndexSet(row));
    m_sectionLogic->selectRow = row;
    const bool inWatchlist = qz::memberwatchlist::isExist(item->securityCode());
    const QList<QZBaseMarketListLogic::MenuTag> items = m_sectionLogic->sectionMenuItems(inWatchlist, row);
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("hkSectionRowMenu"));
    // popup returns at once, so the menu has to outlive this call and deletes itself when it
    // closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const QZBaseMarketListLogic::MenuTag tag : items) {
        QAction *action = menu->addAction(QZBaseMarketListLogic::menuTitle(tag));
        action->setData(int(tag));
        // The action keeps its own copy of the stock, because item is gone by the time the user
        // picks an entry.
        connect(action, &QAction::triggered, this,
                [this, tag, stock = *item] { m_sectionLogic->menuAction(tag, stock); });
    }
    menu->popup(event->globalPosition().toPoint());
}

bool QZHKSectionList::eventFilter(QObject *watched, QEvent *event)
{
    if (qz::isEventFor(watched, event, QEvent::KeyPress, [this] { return tableGrid(); })) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_sectionLogic->doubleClick(tableGrid()->selectedRowIndexes().firstIndex());
            return true;
        }
    }
    return QZBaseMarketListVC::eventFilter(watched, event);
}
