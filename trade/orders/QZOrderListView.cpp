/*
 * Shows today's orders and, below them, today's deals in two grids under a filter bar, and lets a
 * row be modified or cancelled. QZOrderListLogic holds both lists and signals changes; the grids
 * then reload and fetch their cells through the data source methods here. Rows are known only by
 * index, so handlers check an index against the present list before they use the order behind it.
 * m_selectRow is the chosen order and m_selectRow1 the chosen deal. In fast-trade mode m_dealGrid
 * stays null and there is no row menu, which code touching either has to allow for.
 */
#include "trade/orders/QZOrderListView.h"

#include "common/QZPreferenceManager.h"
#include "common/QZSkinThemeManager.h"
#include "session/member/UserModel.h"
#include "session/records/QZStockItem.h"
#include "trade/QZTradModOrdeWindow.h"
#include "trade/orders/QZOrderListRequests.h"
#include "trade/orders/QZTradeListMessagePrompts.h"
#include "trade/ticket/QZTradeModVC.h"
#include "uikit/QZEventFilter.h"
#include "uikit/QZStackArea.h"
#include "uikit/QZStaleVeil.h"
#include "uikit/grid/QZTableGrid.h"
#include "uikit/grid/QZTableGridCellGeometry.h"
#include "uikit/grid/QZTableGridContentView.h"
#include "uikit/grid/QZTableGridDealActionCell.h"
#include "uikit/grid/QZTableGridDealImgCell.h"
#include "uikit/grid/QZTableGridOrderIcons.h"
#include "uikit/views/FloatingWindow.h"
#include "uikit/views/QZTextAlignment.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace {

using qz::tradelist::themeColor;

QString orderViewText(const std::string &field) { return QString::fromStdString(field); }

QFont orderViewFont(double size)
{
    QFont font;
    // setPixelSize() takes whole pixels, so a size of 12.5 becomes 13.
    font.setPixelSize(qRound(size));
    return font;
}

QColor orderViewTint(QZOrderListLogic::Tint tint)
{
    // Tint::Text leaves the switch for the main text colour below, which also serves as the return
    // for an unlisted value. Without a default label the compiler can warn when a tint is added.
    switch (tint) {
    case QZOrderListLogic::Tint::Buy: return themeColor("kTheme_Deal_buyBg");
    case QZOrderListLogic::Tint::Sell: return themeColor("kTheme_Deal_sellBg");
    case QZOrderListLogic::Tint::Text: break;
    }
    return themeColor("kTheme_t_main");
}

} // namespace

QZOrderListView::QZOrderListView(qint64 markType, double screenBtnFontSize, bool isFastTrade,
                                 const QVariantList &colmnArray, QWidget *parent,
                                 QZTradeListPrompts *prompts)
    : QWidget(parent), m_requests(new QZOrderListRequests(this)), m_isFastTrade(isFastTrade)
{
    setObjectName(QStringLiteral("QZOrderListView"));
    // Without prompts from the caller the view creates and owns a set. Prompts passed in stay the
    // caller's and must live as long as m_logic can use them.
    if (!prompts) {
        m_ownPrompts = std::make_unique<QZTradeListMessagePrompts>(this);
        prompts = m_ownPrompts.get();
    }
    // Logic and requests refer to each other: the logic takes the sender in its constructor, and
    // setLogic() closes the circle. Answers arriving before that would be dropped.
    m_logic = new QZOrderListLogic(m_requests, prompts, this);
    m_requests->setLogic(m_logic);
    m_logic->setMarkType(int(markType), false);
    // The bar marks the chosen filter from m_logic->filter(), so the logic has to exist before
    // this call.
    buildBar(screenBtnFontSize);

    // The fast-trade view does not use colmnArray; its order columns come from the preference read
    // below.
    const QVariant configuration = isFastTrade ? QVariant() : QVariant(colmnArray);
    if (!isFastTrade) {
        m_dealGrid = new QZTableGrid(this);
        m_dealGrid->setObjectName(QStringLiteral("transactionTableGrid"));
        qz::tradelist::setUpGrid(m_dealGrid, this, this, this);
        m_dealColumns = qz::tradelist::makeColumns(QZOrderListLogic::dealColumns(configuration),
                                                   QZOrderListLogic::dealColumnRules());
        m_dealGrid->setGridColumns(m_dealColumns);
        qz::tradelist::showCutTexts(m_dealGrid, m_dealColumns);
    }
    m_orderGrid = new QZTableGrid(this);
    m_orderGrid->setObjectName(QStringLiteral("orderTableGrid"));
    qz::tradelist::setUpGrid(m_orderGrid, this, this, this);
    // The fast-deal window keeps its grids' columns in the market's
    // preference, the order grid's at entry 1.
    const QVariant fastColumns =
        isFastTrade ? QZPreferenceManager::getPreferenceValueByKey(markType == 2 ? QStringLiteral("QZUSFastDealColWidKey")
                                                                                 : QStringLiteral("QZHKFastDealColWidKey"))
                          .toList()
                          .value(1)
                    : QVariant();
    // A missing or too short preference ends as an invalid QVariant through value(1), so
    // orderColumns() has to cope with having no configuration. Market 2 reads the US key, every
    // other market the HK key.
    m_orderColumns = qz::tradelist::makeColumns(
        QZOrderListLogic::orderColumns(isFastTrade ? fastColumns : configuration, isFastTrade),
        QZOrderListLogic::orderColumnRules());
    m_orderGrid->setGridColumns(m_orderColumns);
    qz::tradelist::showCutTexts(m_orderGrid, m_orderColumns);

    // The selection is dropped when its index falls off the end: with row 2 selected and a new
    // list of two entries, 2 >= 2 sets it to -1. This happens before the reload, so nothing drawn
    // afterwards meets an index out of range.
    connect(m_logic, &QZOrderListLogic::ordersChanged, this, [this] {
        if (m_selectRow >= m_logic->entrustList().size())
            m_selectRow = -1;
        m_orderGrid->reloadData();
    });
    connect(m_logic, &QZOrderListLogic::dealsChanged, this, [this] {
        if (m_selectRow1 >= m_logic->deliverList().size())
            m_selectRow1 = -1;
        // The logic's signal is connected in fast-trade mode too, where no deal grid exists.
        if (m_dealGrid)
            m_dealGrid->reloadData();
    });
    // The signals report changes only, so the grids are loaded once by hand for the state the
    // logic already has.
    m_orderGrid->reloadData();
    if (m_dealGrid)
        m_dealGrid->reloadData();
    layoutGrids();
    // m_stockCodeArray stays empty until the callback delivers the table. Type lookups and quote
    // calls made before that work on an empty table.
    QZTradeListGrid::loadCodeTable(this, [this](const QList<QZTradeListGrid::CodeRow> &table) {
        m_stockCodeArray = table;
    });
}

QZOrderListView::~QZOrderListView()
{
    // The grids are child widgets, and QWidget's destructor deletes them only after this class's
    // own part is gone. Clearing the three pointers first keeps them from calling back into a
    // half-destroyed view.
    for (QZTableGrid *grid : {m_orderGrid, m_dealGrid}) {
        if (!grid)
            continue;
        grid->setDataSource(nullptr);
        grid->setDelegate(nullptr);
        grid->setScrollViewDelegate(nullptr);
    }
    // The amend window may still be on the shared stack, so it is taken off here while m_modWindow
    // can still name it.
    if (m_modWindow && m_modWindow->isWindowLoaded())
        QZStackArea::shareStackManager()->popWindow(m_modWindow->window());
}

void QZOrderListView::buildBar(double fontSize)
{
    m_bar = new QWidget(this);
    m_bar->setObjectName(QStringLiteral("orderListBar"));
    struct Filter
    {
        const char *title;
        int x;
        int width;
    };
    // A button's position in this list is its tag, and the tag is cast to
    // QZOrderListLogic::Filter. The order must therefore follow that enum.
    const QList<Filter> filters = {{"全部", 10, 70}, {"已成交", 70, 80}, {"待成交", 140, 80}};
    for (int tag = 0; tag < filters.size(); ++tag) {
        auto *button = new QPushButton(QString::fromUtf8(filters[tag].title), m_bar);
        button->setObjectName(QStringLiteral("orderFilter%1").arg(tag));
        button->setFlat(true);
        button->setFont(orderViewFont(fontSize));
        button->setGeometry(filters[tag].x, 0, filters[tag].width, 25);
        button->setCursor(Qt::PointingHandCursor);
        // tag is captured by value because the loop goes on changing it. The filter is set first,
        // as applyFilterButtons() reads it back from the logic.
        connect(button, &QPushButton::clicked, this, [this, tag] {
            m_logic->setFilter(QZOrderListLogic::Filter(tag));
            applyFilterButtons();
        });
        m_filterButtons.append(button);
    }
    m_allCancelButton = new QPushButton(QStringLiteral("全部失效"), m_bar);
    m_allCancelButton->setObjectName(QStringLiteral("allCancelButton"));
    m_allCancelButton->setFlat(true);
    m_allCancelButton->setFont(orderViewFont(12));
    m_allCancelButton->setFixedSize(60, 20);
    m_allCancelButton->setCursor(Qt::PointingHandCursor);
    connect(m_allCancelButton, &QPushButton::clicked, this, &QZOrderListView::allCancellBtnAnmation);
    applyFilterButtons();
}

void QZOrderListView::applyFilterButtons()
{
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    for (int tag = 0; tag < m_filterButtons.size(); ++tag) {
        // The logic's filter is the only record of the choice. The buttons keep no checked state
        // of their own, so they have to be redrawn after each change.
        const bool selected = tag == int(m_logic->filter());
        QPushButton *button = m_filterButtons[tag];
        button->setIcon(QIcon(skin->imageForName(selected ? QStringLiteral("QZCommon_radiobuttonSelected")
                                                          : QStringLiteral("QZCommon_radiobutton"))));
        const QColor color = themeColor(selected ? "kTheme_t_focus" : "kTheme_t_main");
        button->setStyleSheet(QStringLiteral("QPushButton{color:%1;text-align:left;border:none;background:transparent;}")
                                  .arg(color.name()));
    }
    m_allCancelButton->setStyleSheet(QStringLiteral("QPushButton{color:%1;border:none;background:transparent;}")
                                         .arg(themeColor("kTheme_t_link").name()));
}

void QZOrderListView::setMarkType(qint64 markType)
{
    // The login state is read anew at each call, while the constructor passes false in its place.
    m_logic->setMarkType(int(markType), UserModel::currentUser()->hasLoginStockAccount());
}

void QZOrderListView::layoutGrids()
{
    const int width = int(this->width());
    // The first height is for the single grid of fast-trade mode, the second for each of the two
    // grids otherwise.
    const QPair<int, int> heights = QZOrderListLogic::gridHeights(height(), m_isFastTrade);
    const int total = int(height());
    m_bar->setGeometry(0, 0, width, 25);
    // The 60 and 20 repeat the button's fixed size. In a view 600 wide it lands at x = 535 and y =
    // 2, the integer half of 5.
    m_allCancelButton->move(width - 5 - 60, (25 - 20) / 2);
    // Grids fill from the bottom edge; the bar takes the top.
    if (m_isFastTrade) {
        m_orderGrid->setGeometry(0, total - heights.first, width, qMax(0, heights.first));
        return;
    }
    // Both grids get the same height. If it is 200 in a view 425 high, the deals start at y = 225
    // and the orders at y = 25, right under the bar.
    const int h = qMax(0, heights.second);
    m_dealGrid->setGeometry(0, total - h, width, h);
    m_orderGrid->setGeometry(0, total - 2 * h, width, h);
}

void QZOrderListView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutGrids();
}

void QZOrderListView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), themeColor("kTheme_kmain_bg"));
}

bool QZOrderListView::eventFilter(QObject *watched, QEvent *event)
{
    // However the amend window is closed, it leaves the stack here. The lambda returns null while
    // no window is loaded, so no object matches then. The event is passed on afterwards, so the
    // close itself goes ahead.
    if (qz::isEventFor(watched, event, QEvent::Close, [this] {
            return m_modWindow && m_modWindow->isWindowLoaded() ? m_modWindow->window() : nullptr;
        }))
        QZStackArea::shareStackManager()->popWindow(watched);
    return QWidget::eventFilter(watched, event);
}

QVariantList QZOrderListView::columnConfiguration() const
{
    // Orders come first and deals second, the same order in which QZOrderListVC describes the
    // entry it passes to this view.
    return {qz::tradelist::columnRecords(m_orderColumns), qz::tradelist::columnRecords(m_dealColumns)};
}

void QZOrderListView::closeAmendOrderWindow()
{
    // The tip is closed even when there is no window. Closing the window raises a Close event, and
    // eventFilter() then takes it off the stack.
    m_tip.close();
    if (m_modWindow && m_modWindow->isWindowLoaded())
        m_modWindow->window()->close();
}

void QZOrderListView::changeSingleAction(int row)
{
    // The index is checked again because the menu passes m_selectRow, which may be -1 or point
    // past a list that has shrunk meanwhile. canModify() is asked here too, so no caller can open
    // the window for an order that does not allow it.
    const QList<OrderVo> &orders = m_logic->entrustList();
    if (row < 0 || row >= orders.size() || !QZOrderListLogic::canModify(orders.at(row)))
        return;
    // Window and pane are built on first use and kept. Later calls only bring the window forward
    // and fill in another order.
    if (!m_modWindow) {
        m_modWindow = QZTradModOrdeWindow::forCaller(QZTradModOrdeWindow::Caller::OrderListModify, markType());
        // Market 0 is passed on as 0; every other market becomes 2.
        m_modPane = QZTradeModVC::createModifyOrderVC(markType() == 0 ? 0 : 2, false);
        m_modPane->setDelegate(this);
        m_modWindow->setContentView(m_modPane);
        qz::FloatingWindow *window = m_modWindow->window();
        // Its prices go stale with the connections like every other price.
        qz::StaleVeil::mark(window);
        connect(window, &QObject::destroyed, this, [this] { m_modPane = nullptr; });
        window->installEventFilter(this);
        // Centred on the list's screen once, where the member then leaves it.
        if (QScreen *screen = this->screen()) {
            QRect frame = window->geometry();
            frame.moveCenter(screen->availableGeometry().center());
            window->move(frame.topLeft());
        }
    }
    qz::FloatingWindow *window = m_modWindow->window();
    window->setMouseTracking(false);
    // Esc closes it; opened again on top, no second entry.
    QZStackArea::shareStackManager()->pushWindow(window);
    // Qt hides a window when its flags change, so show() has to come after this line.
    if (m_isFastTrade)
        window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    window->show();
    window->raise();
    // A reference into the logic's list, good for this call only, since the next answer may
    // replace the list.
    const OrderVo &order = orders.at(row);
    const QString code = orderViewText(order.stockcode());
    m_modPane->setStockItem(QZStockItem::itemWithCode(code, orderViewText(order.stockname()),
                                                      QZTradeListGrid::dataTypeOf(m_stockCodeArray, code)));
    m_modPane->setModOrderModel(order);
}

// Central bounds check for both lists. An index outside the list, including the -1 of no
// selection, gives null. The pointer leads into the logic's list, so it must be used at once and
// not stored across a list change.
const OrderVo *QZOrderListView::rowOf(bool deals, int row) const
{
    const QList<OrderVo> &list = deals ? m_logic->deliverList() : m_logic->entrustList();
    return row >= 0 && row < list.size() ? &list.at(row) : nullptr;
}

// Works on the selected row of the chosen list. dire is 0 for buy and 1 for sell, as the menu
// entries pass it.
void QZOrderListView::postRow(bool deals, int dire)
{
    const OrderVo *order = rowOf(deals, deals ? m_selectRow1 : m_selectRow);
    if (!order)
        return;
    QZTradeListGrid::postPositionList(UserTradeModel::itemWithCode(orderViewText(order->stockcode()), orderViewText(order->stockname())),
                                      int(markType()), dire);
}

QMenu *QZOrderListView::rowMenu(bool deals, int row)
{
    const OrderVo *order = rowOf(deals, row);
    if (!order || m_isFastTrade)
        return nullptr;
    // The previous menu is deleted because the entries differ between orders and deals and their
    // enabled state depends on the row. A pointer returned earlier is invalid after the next
    // successful call.
    delete m_menu;
    m_menu = new QMenu(this);
    m_menu->setObjectName(deals ? QStringLiteral("dealRowMenu") : QStringLiteral("orderRowMenu"));
    if (!deals) {
        // The actions use the selected row at the time they are triggered, not the row given here,
        // so the caller must have set m_selectRow first. row itself only decides which entries are
        // enabled.
        QAction *modify = m_menu->addAction(tr("改单"), this, [this] { changeSingleAction(m_selectRow); });
        QAction *cancel = m_menu->addAction(tr("撤单"), this, [this] { chilckAction(m_selectRow); });
        modify->setEnabled(QZOrderListLogic::canModify(*order));
        cancel->setEnabled(QZOrderListLogic::canCancel(*order));
    }
    m_menu->addAction(tr("买入"), this, [this, deals] { postRow(deals, 0); });
    m_menu->addAction(tr("卖出"), this, [this, deals] { postRow(deals, 1); });
    // The order is looked up again on triggering, because the list may have changed while the menu
    // was open; if the row is gone, nothing happens.
    m_menu->addAction(tr("查看报价"), this, [this, deals] {
        if (const OrderVo *o = rowOf(deals, deals ? m_selectRow1 : m_selectRow))
            QZTradeListGrid::showQuote(orderViewText(o->stockcode()), orderViewText(o->stockname()), m_stockCodeArray);
    });
    return m_menu;
}

// ---- Data source ----------------------------------------------------------------------

std::optional<qint64> QZOrderListView::numberOfRowsInTableGrid(QZTableGrid *grid)
{
    if (grid == m_orderGrid)
        return m_logic->entrustList().size();
    // In fast-trade mode m_dealGrid is null, and the extra test keeps a null grid from being taken
    // for it.
    if (grid && grid == m_dealGrid)
        return m_logic->deliverList().size();
    return 0;
}

std::optional<qint64> QZOrderListView::numberOfColumnsInTableGrid(QZTableGrid *grid)
{
    // The column list can be null, as the deal columns are in fast-trade mode, and then counts as
    // none.
    const qz::QZGridColumnList &columns = grid == m_orderGrid ? m_orderColumns : m_dealColumns;
    return columns ? qint64(columns->size()) : 0;
}

// Two columns for either grid, whatever its configuration.
std::optional<qint64> QZOrderListView::numberOfFreezedColumnsInTableGrid(QZTableGrid *) { return 2; }

std::optional<QVariant> QZOrderListView::objectValueForColumn(QZTableGrid *grid, qint64 column, qint64 row)
{
    const bool deals = grid != m_orderGrid;
    const qz::QZGridColumnList &columns = deals ? m_dealColumns : m_orderColumns;
    // A grid may still ask for a row that the list no longer has. The check below answers that
    // with an empty value, as it does a column out of range.
    const OrderVo *order = rowOf(deals, int(row));
    if (!columns || column < 0 || column >= qint64(columns->size()) || !order)
        return QVariant();
    const auto &gridColumn = columns->at(column);
    const QString identifier = gridColumn->identifier();
    const QZOrderListLogic::Cell cell = deals ? QZOrderListLogic::dealCell(*order, identifier, int(markType()))
                                              : QZOrderListLogic::orderCell(*order, identifier, int(markType()));
    // The data cell belongs to the column and serves all its rows. Font and colour therefore have
    // to be set for each value; otherwise the tint of one row would carry over to the next.
    if (auto data = gridColumn->dataCell()) {
        data->setFont(qz::tradelist::fittedFont(cell.text, qz::tradelist::textRoom(*gridColumn)));
        data->setTextColor(orderViewTint(cell.tint));
    }
    return cell.text;
}

std::shared_ptr<QZTableGridCell> QZOrderListView::dataCellForColumn(QZTableGrid *grid, qint64 column, qint64 row)
{
    // Deals, and order columns other than the two handled below, get null here. Their font and
    // colour are set in objectValueForColumn().
    if (grid != m_orderGrid || !m_orderColumns || column < 0 || column >= qint64(m_orderColumns->size()))
        return nullptr;
    const OrderVo *order = rowOf(false, int(row));
    if (!order)
        return nullptr;
    const QString identifier = m_orderColumns->at(column)->identifier();
    if (identifier == QLatin1String("handle")) {
        auto cell = std::make_shared<QZTableGridDealActionCell>();
        cell->setDealType(0);
        cell->setCanBeCanceled(order->canbecanceled());
        cell->setStatus(orderViewText(order->entrusttypenum()).toInt());
        cell->setAlignment(int(qz::TextAlignment::Center));
        // The handler keeps no order, only this view, and looks the row up by the index it is
        // given. A click on a row that has vanished since the cell was made does nothing.
        cell->mouseDownBlock = [this](qint64, qint64 r, QMouseEvent *event, const QRectF &cellRect) {
            m_tip.close();
            const OrderVo *o = rowOf(false, int(r));
            // canCancel() guards both icons: an order that cannot be cancelled cannot be modified
            // from this cell either.
            if (!o || !QZOrderListLogic::canCancel(*o) || !event)
                return;
            const QPointF point = event->position();
            // Click areas are 14 x 14, one at each end of the cell. For a cell at x = 100, y = 48
            // and 50 wide, modify covers 106 to 120 and cancel 130 to 144, both from 51 to 65 in
            // height.
            const QRectF modify(cellRect.x() + 6, cellRect.y() + 3, 14, 14);
            const QRectF cancel(cellRect.right() - 20, cellRect.y() + 3, 14, 14);
            if (modify.contains(point) && QZOrderListLogic::canModify(*o))
                changeSingleAction(int(r));
            else if (cancel.contains(point))
                chilckAction(int(r));
        };
        cell->mouseMovedBlock = [this](qint64, qint64 r, QMouseEvent *event, const QRectF &cellRect) {
            const OrderVo *o = rowOf(false, int(r));
            if (!o || !QZOrderListLogic::canCancel(*o) || !event) {
                // The tip has to be closed here as well, or one opened over a neighbouring row
                // would stay on screen.
                m_tip.close();
                return;
            }
            const QPointF point = event->position();
            // The hover areas are 12 x 12 and lie inside the click areas: modify covers x + 6 to x
            // + 18 against x + 6 to x + 20. Wherever a tip appears, a click therefore also hits
            // the icon.
            const QRectF modify(cellRect.x() + 6, cellRect.y() + 4, 12, 12);
            const QRectF cancel(cellRect.right() - 18, cellRect.y() + 4, 12, 12);
            if (modify.contains(point) && QZOrderListLogic::canModify(*o))
                m_tip.show(m_orderGrid, modify, QStringLiteral("改单"), 10);
            else if (cancel.contains(point))
                m_tip.show(m_orderGrid, cancel, QStringLiteral("撤单"), 10);
            else
                m_tip.close();
        };
        return cell;
    }
    if (identifier == QLatin1String("tradeState")) {
        auto cell = std::make_shared<qz::tradelist::MarksCell>();
        cell->setTextColor(themeColor("kTheme_t_main"));
        cell->setListType(0);
        cell->setStatus(orderViewText(order->status()));
        cell->setRemarkType(orderViewText(order->remarktype()));
        // The text keeps 2 points clear of the remark icon drawn at the cell's end.
        const QZGridColumn &stateColumn = *m_orderColumns->at(column);
        const QRectF frame(0, 0, stateColumn.currentWidth(), 24);
        // Collects the room taken by the mark that starts furthest left. In a column 100 wide with
        // a mark starting at 84 that is 100 - 84 + 2 = 18, less the text inset. Without marks it
        // stays 0 and the text gets the full room.
        double icon = 0;
        for (const auto &mark : qz::QZTableGridOrderIcons::stateMarks(
                 {0, orderViewText(order->status()), orderViewText(order->remarktype())}, frame))
            icon = std::max(icon, frame.right() - mark.rect.left() + 2 - qz::QZTableGridCellGeometry::kTextInset);
        // The font is fitted to the text that orderCell() gives for this column, within the room
        // left beside the marks, so a long state is fitted to the space before the icon.
        cell->setFont(qz::tradelist::fittedFont(QZOrderListLogic::orderCell(*order, identifier, int(markType())).text,
                                                qz::tradelist::textRoom(stateColumn, icon)));
        cell->mouseMovedBlock = [this](qint64, qint64 r, QMouseEvent *event, const QRectF &cellRect) {
            // The tip is closed on each move and opened again only over the icon, so leaving the
            // icon needs no branch of its own.
            m_tip.close();
            const OrderVo *o = rowOf(false, int(r));
            // For a cell ending at x = 200 with its top at 48, the area runs from 184 to 196
            // across and from 53 to 65 down.
            const QRectF icon(cellRect.right() - 16, cellRect.y() + 5, 12, 12);
            if (o && event && QZOrderListLogic::hasRemarkTip(*o) && icon.contains(event->position()))
                m_tip.show(m_orderGrid, icon, orderViewText(o->remark()), 10);
        };
        return cell;
    }
    return nullptr;
}

QColor QZOrderListView::backgroundColorForColumn(QZTableGrid *, qint64, qint64 row)
{
    // Rows alternate by index: 0, 2 and 4 take the "ex" colour, 1, 3 and 5 the other.
    return themeColor(row % 2 ? "kTheme_grid_item" : "kTheme_grid_item_ex");
}

// ---- Delegate -------------------------------------------------------------------------

void QZOrderListView::tableGridDidChangeSelection(const QZNotification &notification)
{
    // The notification's object tells which grid changed, and only that grid's selection is
    // updated. The null test comes first so that a missing deal grid cannot match a notification
    // without an object.
    for (QZTableGrid *grid : {m_orderGrid, m_dealGrid}) {
        if (!grid || notification.object.value<QObject *>() != grid)
            continue;
        const qint64 row = grid->selectedRowIndexes().firstIndex();
        const bool deals = grid == m_dealGrid;
        // An index without an order behind it is ignored, and the earlier selection stays.
        if (rowOf(deals, int(row)))
            (deals ? m_selectRow1 : m_selectRow) = int(row);
    }
}

void QZOrderListView::didMouseClick(QZTableGrid *, QMouseEvent *)
{
    // Reports the click whatever row or grid it hit; selection is handled separately.
    if (m_orderBlock)
        m_orderBlock(this);
}

void QZOrderListView::didMouseDoubleClick(QZTableGrid *grid, QMouseEvent *event)
{
    if (!event)
        return;
    const bool deals = grid != m_orderGrid;
    // The event's position belongs to the grid's content view, which can be scrolled, so it is
    // mapped to the grid before the row is looked up.
    const qint64 row = grid->rowAtPoint(grid->contentView()->mapTo(grid, event->position()));
    const OrderVo *order = rowOf(deals, int(row));
    if (!order)
        return;
    (deals ? m_selectRow1 : m_selectRow) = int(row);
    // Holds its own copies of code and name, so the calls below no longer need the order pointer,
    // even if one of them leads to a new list.
    const UserTradeModel trade = UserTradeModel::itemWithCode(orderViewText(order->stockcode()), orderViewText(order->stockname()));
    // The fast-trade view additionally shows the quote and posts the ticket; the position list is
    // posted in both modes.
    if (m_isFastTrade) {
        QZTradeListGrid::showQuote(trade.stockCode(), trade.stockName, m_stockCodeArray, true);
        QZTradeListGrid::postTicket(trade, int(markType()), 1, false, true);
    }
    QZTradeListGrid::postPositionList(trade, int(markType()), 1);
}

void QZOrderListView::didRightMouseDown(QZTableGrid *grid, QMouseEvent *event)
{
    if (!event || m_isFastTrade)
        return;
    const bool deals = grid != m_orderGrid;
    const qint64 row = grid->rowAtPoint(grid->contentView()->mapTo(grid, event->position()));
    if (!rowOf(deals, int(row)))
        return;
    (deals ? m_selectRow1 : m_selectRow) = int(row);
    // The grid's highlight is moved to the clicked row as well. The selected index was stored just
    // before, because the entries of rowMenu() read it when they are triggered.
    grid->setSelectedRowIndexes(qz::QZIndexSet(row));
    if (QMenu *menu = rowMenu(deals, int(row)))
        menu->popup(event->globalPosition().toPoint());
}
