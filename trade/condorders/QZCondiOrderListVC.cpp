/*
 * Shows the condition orders held by a QZCondOrderListLogic in a grid and turns mouse input on its
 * rows into modify, pause, delete, trade and quote actions. The view is built on first use; from
 * then on the grid pulls its counts, texts, colours and cells from this object, and a rowsChanged
 * signal makes it read them again. Row handlers look the order up through rowAt when they run,
 * because an answer can replace the rows at a time the user doesn't choose. Trade and quote
 * actions work on m_selectRow, so it has to be set before they start. One tip popup is shared by
 * all cells, and each handler that finds no area under the pointer closes it.
 */
#include "trade/condorders/QZCondiOrderListVC.h"

#include "common/QZPreferenceManager.h"
#include "session/records/UserTradeModel.h"
#include "trade/QZTradModOrdeWindow.h"
#include "trade/condorders/QZCondOrderCodes.h"
#include "trade/orders/QZTradeListMessagePrompts.h"
#include "trade/ticket/QZTradeModVC.h"
#include "uikit/QZEventFilter.h"
#include "uikit/QZStackArea.h"
#include "uikit/grid/QZTableGrid.h"
#include "uikit/grid/QZTableGridContentView.h"
#include "uikit/grid/QZTableGridDealActionCell.h"
#include "uikit/grid/QZTableGridDealImgCell.h"
#include "uikit/views/FloatingWindow.h"
#include "uikit/views/QZTextAlignment.h"

#include <QEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace {

using qz::tradelist::themeColor;
using CondListArea = QZCondOrderListLogic::Area;

// The list's background; the grid fills it.
class CondListView : public QWidget
{
public:
    using QWidget::QWidget;
    // Both hooks are empty until buildView sets them, hence the tests before each call.
    std::function<void()> onResize;
    std::function<void()> onHide;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), themeColor("kTheme_kmain_bg"));
    }
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        if (onResize)
            onResize();
    }
    // A spontaneous hide comes from the window system, for example when the window is minimised.
    // It leaves the tip and the modify window alone; only a hide made by the program reaches
    // onHide.
    void hideEvent(QHideEvent *event) override
    {
        QWidget::hideEvent(event);
        if (onHide && !event->spontaneous())
            onHide();
    }
};

} // namespace

QZCondiOrderListVC::QZCondiOrderListVC(qint64 marketType, bool isFastDeal, const QVariantList &colmnArray,
                                       QObject *parent, QZSocketManager *sockets, QZTradeListPrompts *prompts)
    : QObject(parent), m_isFast(isFastDeal), m_colmnArray(colmnArray)
{
    if (!prompts) {
        // The view doesn't exist yet, so the prompts start without a parent widget and get one in
        // buildView.
        m_ownPrompts = std::make_unique<QZTradeListMessagePrompts>(nullptr);
        prompts = m_ownPrompts.get();
    }
    QZCondOrderListLogic::Services services;
    services.sockets = sockets;
    services.prompts = prompts;
    m_logic = new QZCondOrderListLogic(marketType, services, this);
    // A selection past the end falls back to the first row: with row 4 selected and 3 rows left, 4
    // >= 3 gives 0. An empty list also gives 0, which is then no valid row, so readers of
    // m_selectRow still have to check what rowAt returns. The tip closes because its rectangle and
    // text belonged to the old rows.
    connect(m_logic, &QZCondOrderListLogic::rowsChanged, this, [this] {
        if (m_selectRow >= m_logic->dataArray().size())
            m_selectRow = 0;
        m_tip.close();
        if (m_grid)
            m_grid->reloadData();
    });
}

// The grid holds plain pointers to this object as data source and delegate, so they are cleared
// before anything else is torn down. The modify window leaves the shared stack while m_modWindow
// still owns it; the members are released only after this body. Deleting m_view is harmless when
// the host has already deleted it, as the QPointer is null by then.
QZCondiOrderListVC::~QZCondiOrderListVC()
{
    if (m_grid) {
        m_grid->setDataSource(nullptr);
        m_grid->setDelegate(nullptr);
        m_grid->setScrollViewDelegate(nullptr);
    }
    if (m_modWindow && m_modWindow->isWindowLoaded())
        QZStackArea::shareStackManager()->popWindow(m_modWindow->window());
    // A host may hold the view; it goes with the list.
    delete m_view.data();
}

// Sockets and prompts keep their null defaults here, so a list made this way uses prompts of its
// own.
QZCondiOrderListVC *QZCondiOrderListVC::initWithMarketType(qint64 marketType, bool isFastDeal,
                                                           const QVariantList &colmnArray, QObject *parent)
{
    return new QZCondiOrderListVC(marketType, isFastDeal, colmnArray, parent);
}

// m_view turns null when a host deletes the widget, so the next call builds a new view and grid.
QWidget *QZCondiOrderListVC::view()
{
    if (!m_view)
        buildView();
    return m_view;
}

QZTableGrid *QZCondiOrderListVC::tableGrid()
{
    // Called for its effect: it makes sure the grid exists before the pointer is returned.
    view();
    return m_grid;
}

void QZCondiOrderListVC::buildView()
{
    auto *view = new CondListView;
    m_view = view;
    view->setObjectName(QStringLiteral("condiOrderListView"));
    // The logic was given the address of this object in the constructor. The new value is
    // therefore assigned into it; putting another object in the unique_ptr would leave the logic
    // with a dangling pointer.
    if (auto *prompts = m_ownPrompts.get())
        *prompts = QZTradeListMessagePrompts(view);
    m_grid = new QZTableGrid(view);
    m_grid->setObjectName(QStringLiteral("condiOrderTableGrid"));
    qz::tradelist::setUpGrid(m_grid, this, this, this);
    // The fast window keeps this grid's columns at entry 2 of its market's set.
    QVariant saved = QVariant(m_colmnArray);
    // A fast list ignores m_colmnArray and reads the preference instead, with market 2 under the
    // US key and every other market under the HK key. If fewer than three sets are stored,
    // value(2) gives an invalid QVariant, and columns() then falls back to its built-in set.
    if (m_isFast) {
        const QVariantList sets =
            QZPreferenceManager::getPreferenceValueByKey(marketType() == 2 ? QStringLiteral("QZUSFastDealColWidKey")
                                                                           : QStringLiteral("QZHKFastDealColWidKey"))
                .toList();
        saved = sets.value(2);
    }
    m_columns = qz::tradelist::makeColumns(QZCondOrderListLogic::columns(saved), QZCondOrderListLogic::columnRules());
    m_grid->setGridColumns(m_columns);
    qz::tradelist::showCutTexts(m_grid, m_columns);
    // A plain text cell closes the tip the pointer left behind.
    for (const auto &column : *m_columns) {
        const std::shared_ptr<QZTableGridCell> cell = column ? column->dataCell() : nullptr;
        if (!cell)
            continue;
        // The handler already on the cell is kept in next and runs after the tip is closed, so it
        // is wrapped and not lost. A handler assigned to the cell later would replace this one and
        // leave the tip open.
        cell->gridCellMouseMovedBlock = [this, next = cell->gridCellMouseMovedBlock](
                                            qint64 c, qint64 r, QMouseEvent *event, const QRectF &rect) {
            m_tip.close();
            if (next)
                next(c, r, event, rect);
        };
    }
    // The grid is one pixel taller than the view, which clips its last line: a view 300 high holds
    // a grid of 301.
    view->onResize = [this] {
        if (m_grid && m_view)
            m_grid->setGeometry(0, 0, m_view->width(), m_view->height() + 1);
    };
    // Closing the window sends it a Close event, and eventFilter then takes it off the stack.
    view->onHide = [this] {
        m_tip.close();
        if (m_modWindow && m_modWindow->isWindowLoaded())
            m_modWindow->window()->close();
    };
    // The columns must be in place by now, since the data source methods answer from m_columns.
    m_grid->reloadData();
    // Until the callback has run, m_stockCodeArray is empty and quotes are opened with an empty
    // table.
    QZTradeListGrid::loadCodeTable(this, [this](const QList<QZTradeListGrid::CodeRow> &table) {
        m_stockCodeArray = table;
    });
}

QVariantList QZCondiOrderListVC::columnConfiguration() const
{
    return qz::tradelist::columnRecords(m_columns);
}

// ---- Actions ------------------------------------------------------------------------------

void QZCondiOrderListVC::modifyOrderAction(int row)
{
    const CondOrder *order = m_logic->rowAt(row);
    if (!order || !QZCondOrderListLogic::canSwitch(order->status()))
        return;
    // The modify form knows two markets here: 0 stays 0, and any other value, 1 as well as 2,
    // becomes 2.
    const qint64 market = marketType() != 0 ? 2 : 0;
    // The window and its pane are made once and reused for later orders, so connecting, filtering
    // and centring happen only here. A window the user has moved is not centred again.
    if (!m_modWindow) {
        m_modWindow = QZTradModOrdeWindow::forCaller(QZTradModOrdeWindow::Caller::CondOrderListModify, market);
        m_modPane = QZTradeModVC::createModifyOrderVC(market, true);
        m_modPane->setDelegate(this);
        m_modWindow->setContentView(m_modPane);
        qz::FloatingWindow *window = m_modWindow->window();
        // m_modPane is a plain pointer and doesn't notice that the window is gone; clearing it
        // keeps the null test before setOrder meaningful.
        connect(window, &QObject::destroyed, this, [this] { m_modPane = nullptr; });
        window->installEventFilter(this);
        // Centres on the screen that shows the list, within the part free of system bars. With
        // 1440 available from 0 and a window 400 wide, the left edge lands at 520.
        if (QScreen *screen = m_view ? m_view->screen() : nullptr) {
            QRect frame = window->geometry();
            frame.moveCenter(screen->availableGeometry().center());
            window->move(frame.topLeft());
        }
    }
    qz::FloatingWindow *window = m_modWindow->window();
    window->setMouseTracking(false);
    QZStackArea::shareStackManager()->pushWindow(window);
    // Changing a window flag hides a widget that is already on screen, so show and raise have to
    // come after it.
    window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    window->show();
    window->raise();
    // Set on every call, because a reused pane still holds the order it was opened for before.
    if (m_modPane)
        m_modPane->setOrder(*order);
}

bool QZCondiOrderListVC::eventFilter(QObject *watched, QEvent *event)
{
    // The window is asked for only while it is loaded. The event isn't consumed, so the window
    // goes on to close after it has left the stack.
    if (qz::isEventFor(watched, event, QEvent::Close, [this] {
            return m_modWindow && m_modWindow->isWindowLoaded() ? m_modWindow->window() : nullptr;
        }))
        QZStackArea::shareStackManager()->popWindow(watched);
    return QObject::eventFilter(watched, event);
}

// Direction 0 is buy and 1 is sell, as the row menu passes them. The row comes from m_selectRow,
// not from an argument, so callers select first. A fast list fills the ticket, any other list
// posts to the position list.
void QZCondiOrderListVC::postRow(int dire)
{
    const CondOrder *order = m_logic->rowAt(m_selectRow);
    if (!order)
        return;
    const UserTradeModel trade = UserTradeModel::itemWithCode(QZCondOrderCodes::wire(order->securitycode()),
                                                              QZCondOrderCodes::wire(order->stockname()));
    if (m_isFast)
        QZTradeListGrid::postTicket(trade, int(marketType()), dire, false, true);
    else
        QZTradeListGrid::postPositionList(trade, int(marketType()), dire);
}

// The row argument only decides whether there is a menu; the entries act on m_selectRow at the
// moment they are chosen. The previous menu is deleted first, so one at most exists.
QMenu *QZCondiOrderListVC::rowMenu(int row)
{
    if (!m_logic->rowAt(row))
        return nullptr;
    delete m_menu.data();
    m_menu = new QMenu(m_view);
    m_menu->setObjectName(QStringLiteral("condOrderRowMenu"));
    m_menu->addAction(QStringLiteral("买入"), this, [this] { postRow(0); });
    m_menu->addAction(QStringLiteral("卖出"), this, [this] { postRow(1); });
    m_menu->addAction(QStringLiteral("查看报价"), this, [this] {
        // The rows may have shrunk while the menu was open, so the order is looked up now, and
        // nothing happens if it is gone.
        if (const CondOrder *o = m_logic->rowAt(m_selectRow))
            QZTradeListGrid::showQuote(QZCondOrderCodes::wire(o->securitycode()), QZCondOrderCodes::wire(o->stockname()),
                                       m_stockCodeArray);
    });
    return m_menu;
}

// ---- Data source ------------------------------------------------------------------------------

std::optional<qint64> QZCondiOrderListVC::numberOfRowsInTableGrid(QZTableGrid *)
{
    return m_logic->dataArray().size();
}

std::optional<qint64> QZCondiOrderListVC::numberOfColumnsInTableGrid(QZTableGrid *)
{
    // m_columns is null until buildView has run, which counts as no columns.
    return m_columns ? qint64(m_columns->size()) : 0;
}

std::optional<qint64> QZCondiOrderListVC::numberOfFreezedColumnsInTableGrid(QZTableGrid *) { return 2; }

// Besides returning the text, this styles the column's data cell. That cell is shared by all rows
// of the column, so font and colour are set on every call; otherwise a row would be drawn with the
// style of the one asked for before it.
std::optional<QVariant> QZCondiOrderListVC::objectValueForColumn(QZTableGrid *, qint64 column, qint64 row)
{
    const CondOrder *order = m_logic->rowAt(int(row));
    if (!m_columns || column < 0 || column >= qint64(m_columns->size()) || !order)
        return QVariant();
    const auto &gridColumn = m_columns->at(column);
    const QString identifier = gridColumn->identifier();
    const QString text = QZCondOrderListLogic::cellText(*order, identifier, marketType());
    if (auto data = gridColumn->dataCell()) {
        data->setFont(qz::tradelist::fittedFont(text, qz::tradelist::textRoom(*gridColumn)));
        const bool direction = identifier == QLatin1String("tradeDirection");
        data->setTextColor(!direction ? themeColor("kTheme_t_main")
                                      : themeColor(QZCondOrderListLogic::isBuy(*order) ? "kTheme_Deal_buyBg"
                                                                                        : "kTheme_Deal_sellBg"));
    }
    return text;
}

// Builds a new cell per call for the action, state, price and code columns, so one row's status
// can't leak into another. Other columns get null. The handlers capture no order pointer, since it
// would dangle once the rows are replaced; they use the row number they are given.
std::shared_ptr<QZTableGridCell> QZCondiOrderListVC::dataCellForColumn(QZTableGrid *, qint64 column, qint64 row)
{
    if (!m_columns || column < 0 || column >= qint64(m_columns->size()))
        return nullptr;
    const CondOrder *order = m_logic->rowAt(int(row));
    if (!order)
        return nullptr;
    const QString identifier = m_columns->at(column)->identifier();
    const QString status = QString::number(order->status());
    if (identifier == QLatin1String("handle")) {
        auto cell = std::make_shared<QZTableGridDealActionCell>();
        cell->setDealType(1);
        cell->setStatus(order->status());
        cell->setAlignment(int(qz::TextAlignment::Center));
        // The first area containing the pointer wins and ends the loop. The last branch takes
        // whatever is neither Modify nor Switch as Delete, so the areas handed out for clicks must
        // hold no other action.
        cell->mouseDownBlock = [this](qint64, qint64 r, QMouseEvent *event, const QRectF &rect) {
            m_tip.close();
            const CondOrder *o = m_logic->rowAt(int(r));
            if (!o || !event)
                return;
            for (const CondListArea &area : QZCondOrderListLogic::actionAreas(o->status(), rect, true)) {
                if (!area.rect.contains(event->position()))
                    continue;
                if (area.action == CondListArea::Action::Modify)
                    modifyOrderAction(int(r));
                else if (area.action == CondListArea::Action::Switch)
                    pauseOrderAction(int(r));
                else
                    delOrderAction(int(r));
                return;
            }
        };
        // Unlike a click, a move without an order or event still has work to do: it closes a tip
        // left from an earlier position.
        cell->mouseMovedBlock = [this](qint64, qint64 r, QMouseEvent *event, const QRectF &rect) {
            const CondOrder *o = m_logic->rowAt(int(r));
            if (!o || !event) {
                m_tip.close();
                return;
            }
            for (const CondListArea &area : QZCondOrderListLogic::actionAreas(o->status(), rect, false)) {
                if (area.rect.contains(event->position())) {
                    m_tip.show(m_grid, area.rect, area.tip, 10);
                    return;
                }
            }
            m_tip.close();
        };
        return cell;
    }
    const bool state = identifier == QLatin1String("tradeState");
    const bool price = identifier == QLatin1String("entrustPrice");
    if (!state && !price && identifier != QLatin1String("code"))
        return nullptr;
    auto cell = std::make_shared<qz::tradelist::MarksCell>();
    cell->setTextColor(themeColor("kTheme_t_main"));
    // The code column needs no status, price type or tip handler, so it leaves before they are
    // set.
    if (identifier == QLatin1String("code"))
        return cell;
    cell->setListType(2);
    cell->setCellType(state ? QStringLiteral("0") : QStringLiteral("1"));
    cell->setStatus(status);
    cell->setCondPriceType(order->condpricetype());
    // State and price cells share this handler and differ only in the area they ask for. An order
    // in state 2, for instance, has no failure area, so its state cell just closes the tip, while
    // its price cell can show the real price.
    cell->mouseMovedBlock = [this, state](qint64, qint64 r, QMouseEvent *event, const QRectF &rect) {
        const CondOrder *o = m_logic->rowAt(int(r));
        const std::optional<CondListArea> area =
            !o ? std::nullopt
               : state ? QZCondOrderListLogic::failureArea(*o, rect)
                       : QZCondOrderListLogic::realPriceArea(*o, rect, marketType());
        if (area && event && area->rect.contains(event->position()))
            m_tip.show(m_grid, area->rect, area->tip, 10);
        else
            m_tip.close();
    };
    return cell;
}

QColor QZCondiOrderListVC::backgroundColorForColumn(QZTableGrid *, qint64, qint64 row)
{
    return themeColor(row % 2 ? "kTheme_grid_item" : "kTheme_grid_item_ex");
}

// ---- Delegate -----------------------------------------------------------------------------------

void QZCondiOrderListVC::tableGridDidChangeSelection(const QZNotification &)
{
    if (!m_grid)
        return;
    const qint64 row = m_grid->selectedRowIndexes().firstIndex();
    // A selection that matches no order leaves m_selectRow at its earlier value.
    if (m_logic->rowAt(int(row)))
        m_selectRow = int(row);
}

void QZCondiOrderListVC::didMouseClick(QZTableGrid *, QMouseEvent *)
{
    if (m_condOrderBlock)
        m_condOrderBlock(this);
}

void QZCondiOrderListVC::didMouseDoubleClick(QZTableGrid *grid, QMouseEvent *event)
{
    if (!event || !grid)
        return;
    // The event position is relative to the content view, whereas rowAtPoint takes grid
    // coordinates, hence the mapping.
    const qint64 row = grid->rowAtPoint(grid->contentView()->mapTo(grid, event->position()));
    const CondOrder *order = m_logic->rowAt(int(row));
    if (!order)
        return;
    // Set before postRow, which reads it. A double click counts as buy, and a fast list opens the
    // quote as well.
    m_selectRow = int(row);
    postRow(0);
    if (m_isFast)
        QZTradeListGrid::showQuote(QZCondOrderCodes::wire(order->securitycode()),
                                   QZCondOrderCodes::wire(order->stockname()), m_stockCodeArray, true);
}

void QZCondiOrderListVC::didRightMouseDown(QZTableGrid *grid, QMouseEvent *event)
{
    if (!event || !grid)
        return;
    const qint64 row = grid->rowAtPoint(grid->contentView()->mapTo(grid, event->position()));
    if (!m_logic->rowAt(int(row)))
        return;
    // The member and the grid's highlight move together, so the menu acts on the row the user sees
    // selected.
    m_selectRow = int(row);
    grid->setSelectedRowIndexes(qz::QZIndexSet(row));
    // popup returns at once, so the menu has to outlive this call; m_view is its parent and m_menu
    // tracks it.
    if (QMenu *menu = rowMenu(int(row)))
        menu->popup(event->globalPosition().toPoint());
}
