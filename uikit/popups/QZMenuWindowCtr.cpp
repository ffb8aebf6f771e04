/*
 * Runs one window of a cascading menu, from the item list to the table rows, the pointer, the
 * submenus and closing. Items go into the table, which asks back for heights and cells; the
 * measured rows then size the window. The frame view reports the pointer in window points with y
 * up, and these set the hovered row, which decides the highlight, the submenu and what Return
 * chooses. A submenu knows its parent, and closing it closes the parents too unless it is moving
 * back. Delegate calls may destroy the menu, so code that goes on after them checks a guard.
 */
#include "uikit/popups/QZMenuWindowCtr.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "platform/QZClock.h"
#include "platform/QZScheduler.h"
#include "uikit/popups/QZMenuDefaultCell.h"
#include "uikit/popups/QZMenuEditLineCell.h"
#include "uikit/popups/QZMenuItem.h"
#include "uikit/popups/QZMenuPlacement.h"
#include "uikit/popups/QZMenuSearchCell.h"
#include "uikit/popups/QZMenuSeparatorCell.h"
#include "uikit/popups/QZMenuTableView.h"
#include "uikit/popups/QZMenuWindowDelegate.h"
#include "uikit/views/QZBaseView.h"
#include "uikit/views/QZBorderlessWindow.h"
#include "uikit/views/QZLineTypeView.h"
#include "uikit/views/RoundWindowFrameView.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace {

// Rows start this far below the header and end this far above the foot.
constexpr int kMenuRowInset = 5;
const QString kMenuRowIdentifier = QStringLiteral("QZMenuRow");

} // namespace

// The window has no QObject parent, so the destructor deletes it. The view makers are registered
// before the data source is set, since the data source methods ask for cells by those identifiers.
QZMenuWindowCtr::QZMenuWindowCtr(QObject *parent)
    : QObject(parent)
    , m_window(new QZBorderlessWindow)
    , m_content(new QWidget)
    , m_headerBgView(new QWidget(m_content))
    , m_tableView(new QZMenuTableView(m_content))
{
    m_window->setObjectName(QStringLiteral("menuWindow"));
    m_content->setObjectName(QStringLiteral("menuContent"));
    m_headerBgView->setObjectName(QStringLiteral("menuHeaderBg"));
    m_content->setMouseTracking(true);
    m_content->setAttribute(Qt::WA_TranslucentBackground);
    m_window->setContentView(m_content);
    m_window->resize(120, 40);
    m_window->installEventFilter(this);
    frameView()->setTableDelegate(this);
    frameView()->setAllCornersRounded(true);

    m_tableView->registerViewMaker(QZMenuDefaultCell::kIdentifier, [] { return new QZMenuDefaultCell; });
    m_tableView->registerViewMaker(QZMenuSearchCell::kIdentifier, [] { return new QZMenuSearchCell; });
    m_tableView->registerViewMaker(QZMenuEditLineCell::kIdentifier, [] { return new QZMenuEditLineCell; });
    m_tableView->registerViewMaker(QZMenuSeparatorCell::kIdentifier, [] { return new QZMenuSeparatorCell; });
    m_tableView->registerViewMaker(kMenuRowIdentifier, [] {
        // Moves pass through rows only when they track the mouse.
        auto *row = new QWidget;
        row->setMouseTracking(true);
        return row;
    });
    m_tableView->setDelegate(this);
    m_tableView->setDataSource(this);

    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    // These two row colours are looked up here, whereas the plain background in
    // viewForTableColumn() is looked up as a cell is built.
    m_oddColor = skin->colorForName(qz::kTheme_grid_item);
    m_eventColor = skin->colorForName(qz::kTheme_grid_item_ex);
    layOutContent();
}

// The timer, the event filter and the table's callbacks are cut before the window goes. Otherwise
// hiding or destroying it could call back into a menu that is half destroyed, for instance through
// the Hide branch of eventFilter().
QZMenuWindowCtr::~QZMenuWindowCtr()
{
    if (m_subMenuTimer)
        m_subMenuTimer->invalidate();
    m_window->removeEventFilter(this);
    if (frameView())
        frameView()->setTableDelegate(nullptr);
    m_tableView->setDataSource(nullptr);
    m_tableView->setDelegate(nullptr);
    delete m_window;
}

RoundWindowFrameView *QZMenuWindowCtr::frameView() const
{
    return m_window->frameView();
}

// The table must reload first, because loadHeights() measures the rows the table holds.
void QZMenuWindowCtr::setMenuItems(const QList<std::shared_ptr<QZMenuItem>> &items)
{
    m_menuItems = items;
    m_tableView->reloadData();
    loadHeights();
}

QZMenuWindowDelegate *QZMenuWindowCtr::menuDelegate() const
{
    return m_delegateGuard ? m_delegate : nullptr;
}

// The delegate type is a plain interface, so its life is watched through its QObject side. One
// that is not a QObject cannot be watched and is dropped, leaving the menu without a delegate.
void QZMenuWindowCtr::setMenuDelegate(QZMenuWindowDelegate *delegate)
{
    m_delegate = delegate;
    m_delegateGuard = dynamic_cast<QObject *>(delegate);
    if (!m_delegateGuard)
        m_delegate = nullptr;
}

void QZMenuWindowCtr::setBgColor(const QColor &color)
{
    m_bgColor = color;
    frameView()->setBgColor(color);
}

// A replaced header is detached, not deleted, so someone else must dispose of it. The height is
// read once; a header that is resized later needs another call.
void QZMenuWindowCtr::setHeaderView(QWidget *view)
{
    if (m_headerView && m_headerView != view)
        m_headerView->setParent(nullptr);
    m_headerView = view;
    m_headerHeight = view ? view->height() : 0;
    layOutContent();
}

bool QZMenuWindowCtr::isOpen() const
{
    return m_window->isVisible();
}

double QZMenuWindowCtr::measuredHeight(bool isSubmenu) const
{
    QList<double> rows;
    for (int row = 0; row < m_tableView->numberOfRows(); ++row)
        rows.append(m_tableView->rectOfRow(row).height() + m_tableView->intercellSpacing().height());
    return qz::QZMenuPlacement::menuHeight(m_headerHeight, rows, m_isUSETF, isSubmenu);
}

namespace {

// Adds x and width because QRect::right() is one less: a screen at 0 with width 1440 gives 1440,
// not 1439. Without a screen the huge value means nothing overflows.
double primaryScreenRight()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 1e9;
    const QRect geometry = screen->geometry();
    return geometry.x() + geometry.width();
}

} // namespace

// Remembers the point for reloadData(), then places the window; -1 as parent width tells the
// placement there is no parent. The result says whether the window would have passed the right
// edge, which popUpSubmenuAtPoint() needs to pick the side.
bool QZMenuWindowCtr::loadHeightsWithWindowOrigin(const QPointF &point, bool isSubmenu)
{
    m_lastOrigin = point;
    const double parentWidth = m_parentMenu ? m_parentMenu->window()->width() : -1.0;
    const auto frame = qz::QZMenuPlacement::frameAt(point, m_window->width(), measuredHeight(isSubmenu),
                                                    primaryScreenRight(), isSubmenu, parentWidth);
    m_window->setGeometry(frame.rect.toAlignedRect());
    layOutContent();
    return frame.overflow;
}

void QZMenuWindowCtr::loadHeights()
{
    // The top and left edges stay.
    QRect frame = m_window->geometry();
    frame.setHeight(int(std::ceil(measuredHeight(false))));
    // A menu at x 1400 with width 120 on a 1440 screen moves to 1280.
    if (frame.x() + frame.width() > primaryScreenRight())
        frame.moveLeft(frame.x() - frame.width());
    m_window->setGeometry(frame);
    layOutContent();
}

void QZMenuWindowCtr::layOutContent()
{
    const int w = m_window->width();
    const int header = int(std::ceil(m_headerHeight));
    m_headerBgView->setGeometry(0, 0, w, header);
    // The two insets equal the 2 + 8 that menuHeight() adds around the rows, so the table gets
    // just their height: a menu of 106 with a header of 30 leaves 66, or three rows of 22.
    m_tableView->setGeometry(0, header + kMenuRowInset, w,
                             std::max(0, m_window->height() - header - 2 * kMenuRowInset));
    if (m_borderView) {
        m_borderView->setGeometry(0, 0, w, m_window->height());
        // The border is a sibling of the table and must stay above it to be seen.
        m_borderView->raise();
    }
}

void QZMenuWindowCtr::showWindow()
{
    m_closing = false;
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    m_window->setFocus();
}

// The border is made on first need and before the window is sized, so that layOutContent() can fit
// and raise it. Later openings reuse it and merely show or hide it.
void QZMenuWindowCtr::popUpContextMenuAtPoint(const QPointF &screenPoint)
{
    if (m_isLoginAreaCode && !m_borderView) {
        // A grey border instead of the shadow (a borderless window has none),
        // drawn over the rows.
        auto *border = new QZBaseView(m_content);
        border->setObjectName(QStringLiteral("menuBorder"));
        border->setAttribute(Qt::WA_TransparentForMouseEvents);
        border->setDrawBlock([border](QPainter &painter) {
            painter.setPen(QPen(QColor(0xB6, 0xB6, 0xB6), 1.0));
            painter.drawRect(QRectF(border->rect()).adjusted(0.5, 0.5, -0.5, -0.5));
        });
        m_borderView = border;
    }
    if (m_borderView)
        m_borderView->setVisible(m_isLoginAreaCode);
    loadHeightsWithWindowOrigin(screenPoint, false);
    frameView()->setAllCornersRounded(true);
    showWindow();
}

// The requested side is ignored. A submenu that fits opens on side 1; one that would overflow was
// put left of its parent and gets side 0.
void QZMenuWindowCtr::popUpSubmenuAtPoint(const QPointF &screenPoint, int side)
{
    Q_UNUSED(side);
    const bool overflow = loadHeightsWithWindowOrigin(screenPoint, true);
    frameView()->setAllCornersRounded(false);
    frameView()->setIsSubmenuOnSide(overflow ? 0 : 1);
    showWindow();
}

// Setting the items may shift the window left, so it is placed afresh at the last opening point.
// This also shows the menu if it was hidden.
void QZMenuWindowCtr::reloadData(const QList<std::shared_ptr<QZMenuItem>> &items)
{
    const QPointF origin = m_lastOrigin;
    setMenuItems(items);
    popUpContextMenuAtPoint(origin);
}

// The highlight is worked out while cells are built, so a new row takes a table reload to show. An
// index that matches no row, such as -1, clears it.
void QZMenuWindowCtr::highlightMenuItemAtIndex(int index)
{
    m_mouseOverRow = index;
    m_tableView->reloadData();
}

void QZMenuWindowCtr::setFrame(const QRectF &frame)
{
    m_window->setGeometry(frame.toAlignedRect());
    layOutContent();
}

// Tells the delegate while the window is still up, closes the open parents, hides this window and
// lastly lets the parent forget the submenu. The m_closing flag stops a second run, because hide()
// sends a Hide event that eventFilter() would otherwise answer with another close.
void QZMenuWindowCtr::closeWindow()
{
    if (m_closing)
        return;
    m_closing = true;
    QPointer<QZMenuWindowCtr> self(this);
    if (m_subMenuTimer)
        m_subMenuTimer->invalidate();
    if (QZMenuWindowDelegate *delegate = menuDelegate())
        delegate->popMenuWillClose(this);
    if (!self)
        return;
    QPointer<QZMenuWindowCtr> parent = m_parentMenu;
    const bool movingBack = m_movingBack;
    if (parent && !movingBack && parent->isOpen())
        parent->closeWindow();
    if (!self)
        return;
    m_window->hide();
    // Moving back counts for one close; the next one takes the parents along again.
    m_movingBack = false;
    if (parent)
        parent->submenuClosed(this);
    m_closing = false;
}

void QZMenuWindowCtr::submenuClosed(QZMenuWindowCtr *submenu)
{
    // A submenu other than the current one may close late and must not clear the current entry.
    if (m_openSubmenuItem && m_openSubmenuItem->submenu.get() == submenu) {
        m_openSubmenuItem.reset();
        m_tableView->reloadData();
    }
}

bool QZMenuWindowCtr::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && watched == m_window && m_parentMenu) {
        // The open submenu holds the pointer: a press on its parent (on the
        // row that opened it) is the parent's, not one that closes the cascade.
        const QPointF global = static_cast<QMouseEvent *>(event)->globalPosition();
        QPointer<QZMenuWindowCtr> parent = m_parentMenu;
        // Parent points are y up from its bottom left. With the parent at (100, 200), 300 high, a
        // press at (150, 260) becomes (50, 240), which rowAtWindowPoint() turns back into 60 from
        // the top.
        const QRectF parentFrame(parent->window()->geometry());
        if (!screenFrame().contains(global) && parent->isOpen() && parentFrame.contains(global)) {
            backToParent();
            if (parent)
                parent->mouseDownAtLocation(
                    QPointF(global.x() - parentFrame.x(), parentFrame.bottom() - global.y()));
            return true;
        }
    }
    if ((event->type() == QEvent::Hide || event->type() == QEvent::Resize) && watched == m_window) {
        if (event->type() == QEvent::Hide && !m_closing) {
            // Qt closed the pop-up (a press outside the cascade): the menu
            // lost the keyboard. An open submenu goes first, on its own.
            const auto submenu = m_openSubmenuItem ? m_openSubmenuItem->submenu : nullptr;
            // The local shared pointer keeps the submenu alive while closing it clears
            // m_openSubmenuItem. Marking it as moving back stops it from closing this menu itself;
            // the call below does that.
            if (submenu && submenu->isOpen() && !submenu->m_closing) {
                submenu->m_movingBack = true;
                submenu->closeWindow();
            }
            closeWindow();
        } else if (event->type() == QEvent::Resize) {
            layOutContent();
        }
    }
    return QObject::eventFilter(watched, event);
}

// Turns the y-up point into Qt's y-down one before asking the table; a negative result means no
// row.
int QZMenuWindowCtr::rowAtWindowPoint(const QPointF &location) const
{
    const QPointF qtPoint(location.x(), m_window->height() - location.y());
    return m_tableView->rowAtPoint(m_tableView->mapFrom(m_window, qtPoint));
}

QRectF QZMenuWindowCtr::screenFrame() const
{
    return QRectF(m_window->geometry());
}

// Hovering moves the highlight at once but puts off the submenu: a running timer is pushed back by
// kSubmenuRestMs at every move, so upTime() runs when the pointer has rested that long.
void QZMenuWindowCtr::mouseMovedIntoLocation(const QPointF &location)
{
    m_mouseOverRow = rowAtWindowPoint(location);
    // value() gives a null item for a row out of range, so leaving the rows also clears the entry.
    if (m_openSubmenuItem && m_openSubmenuItem != m_menuItems.value(m_mouseOverRow))
        m_openSubmenuItem.reset();
    m_tableView->reloadData();
    if (m_subMenuTimer && m_subMenuTimer->isValid()) {
        m_subMenuTimer->setFireDate(QZClock::shared()->currentMSecsSinceEpoch() + kSubmenuRestMs);
    } else {
        QPointer<QZMenuWindowCtr> self(this);
        m_subMenuTimer = QZScheduler::shared()->scheduleTimer(kSubmenuRestMs, false, [self] {
            if (self)
                self->upTime();
        });
    }
    if (m_mouseOverRow >= 0)
        if (QZMenuWindowDelegate *delegate = menuDelegate())
            delegate->popETFMenuPopDownETFItem(this, m_menuItems.value(m_mouseOverRow));
}

// Works on the row hovered when the timer fires, not the one that started it. In the ETF menu row
// 2 is marked open even without a submenu, and the region title is reported to the delegate
// separately.
void QZMenuWindowCtr::upTime()
{
    const int row = m_mouseOverRow;
    const auto item = m_menuItems.value(row);
    if (item && item->submenu && !m_openSubmenuItem)
        displaySubmenuForRow(row);
    else if (m_isUSETF && row == 2)
        displaySubmenuForRow(2);
    if (item && item->title == kRegionETFTitle)
        if (QZMenuWindowDelegate *delegate = menuDelegate())
            delegate->popMenuMoveInItem(this, item);
}

void QZMenuWindowCtr::displaySubmenuForRow(int row)
{
    // The pointer may have moved on, and one open entry at a time is allowed.
    if (row != m_mouseOverRow || m_openSubmenuItem || row < 0 || row >= m_menuItems.size())
        return;
    m_openSubmenuItem = m_menuItems[row];
    if (const auto submenu = m_openSubmenuItem->submenu) {
        const QRectF rowRect = m_tableView->rectOfRow(row);
        const QPointF top = m_tableView->mapToGlobal(rowRect.topLeft());
        const QRect frame = m_window->geometry();
        // The parent must be set before opening, since the placement uses its width to flip the
        // submenu to the left. The opening point is this window's right edge at the top of the
        // row.
        submenu->setParentMenu(this);
        submenu->popUpSubmenuAtPoint(QPointF(frame.x() + frame.width(), top.y()), 1);
    }
    m_tableView->reloadData();
}

void QZMenuWindowCtr::mouseMovedOutOfViewToLoc(const QPointF &location)
{
    // While a submenu is open, the row that opened it stays lit.
    if (m_mouseOverRow != -1 && !m_openSubmenuItem) {
        m_mouseOverRow = -1;
        m_tableView->reloadData();
    }
    const QRect frame = m_window->geometry();
    // The window point is y up from the window's bottom left.
    const QPointF screen(frame.x() + location.x(), frame.y() + frame.height() - location.y());
    QZMenuWindowCtr *parent = m_parentMenu;
    if (!parent)
        return; // Without a parent the open submenu is on top and sees the pointer itself.
    const QRectF parentFrame(parent->window()->geometry());
    if (!parentFrame.contains(screen))
        return;
    const QPointF parentPoint(screen.x() - parentFrame.x(), parentFrame.bottom() - screen.y());
    // On the row that opened the submenu nothing changes, so crossing it does not close the
    // submenu.
    if (parent->rowAtWindowPoint(parentPoint) == parent->mouseOverRow())
        return;
    // Back on another row of the parent: this menu closes alone and the
    // parent follows the pointer again.
    QPointer<QZMenuWindowCtr> guard(parent);
    backToParent();
    if (guard)
        guard->mouseMovedIntoLocation(parentPoint);
}

void QZMenuWindowCtr::mouseDownAtLocation(const QPointF &location)
{
    const int row = rowAtWindowPoint(location);
    if (row < 0 || row >= m_menuItems.size())
        return;
    const auto item = m_menuItems[row];
    if (auto *cell = qobject_cast<QZMenuDefaultCell *>(m_tableView->viewAtColumn(0, row, false))) {
        const QPointF qtPoint(location.x(), m_window->height() - location.y());
        const QPointF inCell = cell->mapFrom(m_window, qtPoint);
        // A press on the cell's sub-image is reported with true and leaves the menu open;
        // elsewhere the row is chosen.
        if (QRectF(cell->subImgView()->geometry()).contains(inCell)) {
            if (QZMenuWindowDelegate *delegate = menuDelegate())
                delegate->popMenuDidClickItem(this, item, true);
            return;
        }
    }
    chooseRow(row);
}

// The row must be valid, as both callers check. The delegate may destroy the menu during the
// click, hence the guard before closing.
void QZMenuWindowCtr::chooseRow(int row)
{
    const auto item = m_menuItems[row];
    QPointer<QZMenuWindowCtr> self(this);
    if (QZMenuWindowDelegate *delegate = menuDelegate())
        delegate->popMenuDidClickItem(this, item, false);
    if (self)
        flashHighlightForRowThenClose(row);
}

// No delay happens here: the highlight is cleared and the close follows in the same call.
void QZMenuWindowCtr::flashHighlightForRowThenClose(int row)
{
    m_mouseOverRow = -1;
    m_tableView->reloadData();
    resetMouseOverRowToAndClose(row);
}

// The row serves just for the question to the delegate, which can keep the menu open by answering
// false. Without a delegate the menu closes.
void QZMenuWindowCtr::resetMouseOverRowToAndClose(int row)
{
    m_tableView->reloadData();
    QZMenuWindowDelegate *delegate = menuDelegate();
    if (!delegate || delegate->popMenuShouldCloseAfterSelectingRow(this, row))
        closeWindow();
}

void QZMenuWindowCtr::escapeKeyPressed()
{
    closeWindow();
}

// With no row hovered here the key goes to the parent: this submenu closes alone, then the parent
// chooses its own hovered row or passes the key further up.
void QZMenuWindowCtr::returnKeyPressed()
{
    if (m_mouseOverRow >= 0 && m_mouseOverRow < m_menuItems.size()) {
        chooseRow(m_mouseOverRow);
        return;
    }
    // The pointer is on the parent's row that opened this submenu.
    QPointer<QZMenuWindowCtr> parent = m_parentMenu;
    if (!parent || !parent->isOpen())
        return;
    backToParent();
    if (parent)
        parent->returnKeyPressed();
}

// The flag must be set before closing, or closeWindow() would take the parents down too.
void QZMenuWindowCtr::backToParent()
{
    m_movingBack = true;
    closeWindow();
}

int QZMenuWindowCtr::numberOfRowsInTableView(QZTableView *tableView)
{
    Q_UNUSED(tableView);
    return int(m_menuItems.size());
}

double QZMenuWindowCtr::heightOfRow(QZTableView *tableView, int row)
{
    Q_UNUSED(tableView);
    const auto item = m_menuItems.value(row);
    if (item && item->isSeparatorItem())
        return kSeparatorHeight;
    return m_isUSETF ? kETFRowHeight : kRowHeight;
}

// The row widget tracks the mouse; without that, moves with no button pressed would stop at it.
QWidget *QZMenuWindowCtr::rowViewForRow(QZTableView *tableView, int row)
{
    Q_UNUSED(row);
    return tableView->makeViewWithIdentifier(kMenuRowIdentifier);
}

// Rows are not selected by the table; choosing goes through mouseDownAtLocation().
bool QZMenuWindowCtr::tableViewShouldSelectRow(QZTableView *tableView, int row)
{
    Q_UNUSED(tableView);
    Q_UNUSED(row);
    return false;
}

// Builds the cell from the item and the hovered row. Separators are tested first, so the item type
// does not matter for them, and a disabled item is not lit even under the pointer.
QWidget *QZMenuWindowCtr::viewForTableColumn(QZTableView *tableView, int column, int row)
{
    Q_UNUSED(column);
    const auto item = m_menuItems.value(row);
    if (!item)
        return nullptr;
    const bool highlighted = row == m_mouseOverRow && row != tableView->selectedRow() && item->enabled;
    if (item->isSeparatorItem()) {
        auto *cell = static_cast<QZMenuSeparatorCell *>(tableView->makeViewWithIdentifier(QZMenuSeparatorCell::kIdentifier));
        cell->setBgColor(m_bgColor);
        return cell;
    }
    if (item->itemType == QZMenuItem::EditLine) {
        auto *cell = static_cast<QZMenuEditLineCell *>(tableView->makeViewWithIdentifier(QZMenuEditLineCell::kIdentifier));
        cell->editLineView()->setLineIdx(item->lineIdx);
        cell->editLineView()->setLineWidth(item->lineWidth);
        cell->setBgColor(m_bgColor);
        cell->setHighLightBgColor(m_hoverColor);
        cell->setHighLight(highlighted);
        return cell;
    }
    // Any type other than Ordinary or EditLine gets the search cell; the cast below holds for
    // both, as the search cell derives from the default one.
    const QString identifier = item->itemType == QZMenuItem::Ordinary ? QZMenuDefaultCell::kIdentifier
                                                                      : QZMenuSearchCell::kIdentifier;
    auto *cell = static_cast<QZMenuDefaultCell *>(tableView->makeViewWithIdentifier(identifier));
    cell->setIsUSETF(m_isUSETF);
    cell->setIsLoginAreaCode(m_isLoginAreaCode);
    cell->setTxtColor(m_txtColor);
    QColor background;
    // With striping cancelled the rows share one background; otherwise row 0 takes m_oddColor, row
    // 1 m_eventColor, and so on in turn.
    if (m_isCancelIntervalBgColor)
        background = m_isLoginAreaCode ? QColor(Qt::white)
                                       : QZSkinThemeManager::shareSkinManager()->colorForName(qz::kTheme_kmain_bg);
    else
        background = row % 2 ? m_eventColor : m_oddColor;
    cell->setBgColor(background);
    cell->setHighLightTxtColor(m_highLightColor);
    cell->setHighLightBgColor(m_hoverColor);
    cell->setDataItem(item);
    cell->setHighLight(highlighted);
    return cell;
}
