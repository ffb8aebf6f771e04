/*
 * Shows the positions kept by QZPositionsLogic in a grid under a title strip, and turns clicks and
 * menus into trade actions. The logic holds the rows, the market and the selected row; this panel
 * keeps the columns and answers the grid's callbacks by reading the logic on demand, and
 * rowsChanged makes the grid reload. Row actions carry no row of their own, so the mouse handlers
 * store the selected row in the logic first. Messages to other panels leave through the
 * notification centre or the QZTradeListGrid helpers.
 */
#include "trade/positions/QZAccountsListView.h"

#include "trade/cards/QZPanelClipboard.h"
#include "trade/cards/QZTradeLayoutStore.h"

#include "common/QZPreferenceManager.h"
#include "common/QZSkinThemeManager.h"
#include "platform/QZDispatch.h"
#include "platform/QZNamedClipboard.h"
#include "session/codetable/QZStockList.h"
#include "platform/QZNotificationCenter.h"
#include "session/member/QZBMPSwitchHandle.h"
#include "session/member/UserModel.h"
#include "trade/positions/QZPositionsRequests.h"
#include "uikit/grid/QZTableGrid.h"
#include "uikit/grid/QZTableGridContentView.h"
#include "uikit/grid/QZTableGridDealImgCell.h"
#include "uikit/views/QZTipsButton.h"

#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QToolButton>

namespace {

using qz::tradelist::themeColor;

QColor positionTint(QZPositionsLogic::Tint tint)
{
    switch (tint) {
    case QZPositionsLogic::Tint::Rise: return themeColor("kTheme_main_rise");
    case QZPositionsLogic::Tint::Fall: return themeColor("kTheme_main_fall");
    case QZPositionsLogic::Tint::Stop: return themeColor("kTheme_main_stop");
    // Listed by name, with no default label, so that the compiler can report a tint added later
    // without a colour. Text leaves the switch and gets the main text colour.
    case QZPositionsLogic::Tint::Text: break;
    }
    return themeColor("kTheme_t_main");
}

QFont positionFont()
{
    QFont font;
    font.setPixelSize(12);
    return font;
}

} // namespace

QZAccountsListView::QZAccountsListView(const QRect &frame, qint64 marketWithType, bool isFastTrade,
                                       const QVariantList &colmnArray, QWidget *parent)
    : QWidget(parent), m_requests(new QZPositionsRequests(this)), m_isFastTrade(isFastTrade)
{
    setObjectName(QStringLiteral("QZAccountsListView"));
    setGeometry(frame);
    // The logic and the requests need each other: the logic takes the requests in its constructor
    // and is then handed back to them, so this pair of lines has to stay together and in this
    // order.
    m_logic = new QZPositionsLogic(m_requests, this);
    m_requests->setLogic(m_logic);
    // Given as a function, so the login state can be asked for when it matters and is not fixed at
    // construction.
    m_logic->setSignedIn([] { return UserModel::currentUser()->hasLoginStockAccount(); });
    // Stored only: the market's first fetch comes from setAccount or a refresh.
    m_logic->storeMarkType(int(marketWithType));

    // In the fast trade panel the title, delete button and prompt button are not created and stay
    // null, which is why the later code tests each pointer before using it.
    if (!isFastTrade) {
        m_title = new QLabel(QStringLiteral("当前持仓"), this);
        m_title->setFont(positionFont());
        m_title->setStyleSheet(QStringLiteral("color:%1;").arg(themeColor("kTheme_t_main").name()));
        m_delBtn = new QToolButton(this);
        m_delBtn->setObjectName(QStringLiteral("accountsDelBtn"));
        m_delBtn->setAutoRaise(true);
        m_delBtn->setIcon(QIcon(QZSkinThemeManager::shareSkinManager()->imageForName(QStringLiteral("QZPanel_closed"))));
        m_delBtn->hide();
        connect(m_delBtn, &QToolButton::clicked, this, &QZAccountsListView::removeSelfAction);
        if (marketWithType == 0) {
            // The x position is 8 + 80 + 4 = 92: the title's left margin, its width and a gap.
            // resizeEvent uses the same sum, so the two have to change together.
            m_promptBtn = new QZTipsButton(
                QRect(8 + 80 + 4, 1, 20, 20),
                QZSkinThemeManager::shareSkinManager()->imageStringForName(QStringLiteral("QZTrade_BMPPrompt")),
                QStringLiteral("持仓超过20只港股后，超过的股票采用延时15分钟行情"), QSizeF(200, 32), this);
            m_promptBtn->setObjectName(QStringLiteral("accountsPromptBtn"));
        }
    }
    // For the panel's whole life, shown or not: the right may change while
    // the card is off screen.
    QZNotificationCenter::defaultCenter()->addObserver(this, QZBMPSwitchHandle::lev2SwitchNotification(), QVariant(),
                                                       [this](const QZNotification &) { m_logic->lev2SwitchAction(); });
    connect(m_logic, &QZPositionsLogic::level2PromptChanged, this, &QZAccountsListView::updatePrompt);
    updatePrompt();
    // Columns passed by the caller win; the fast trade panel reads the stored ones when none came.
    // Market 2 has its own key and every other market shares the HK one. The stored value is a
    // list whose first element is the column array; an empty list gives an invalid QVariant here.
    QVariant saved = colmnArray;
    if (isFastTrade && colmnArray.isEmpty())
        saved = QZPreferenceManager::getPreferenceValueByKey(marketWithType == 2 ? QStringLiteral("QZUSFastDealColWidKey")
                                                                                 : QStringLiteral("QZHKFastDealColWidKey"))
                    .toList()
                    .value(0);
    // The grid's callbacks pass column numbers that are looked up in this same list, so it has to
    // stay the one given to the grid.
    m_columns = qz::tradelist::makeColumns(QZPositionsLogic::columns(saved), QZPositionsLogic::columnRules(),
                                           QZPositionsLogic::columnTags());
    m_grid = new QZTableGrid(this);
    m_grid->setObjectName(QStringLiteral("accountsTableGrid"));
    // Registers the panel with the grid in three roles, which the destructor has to take back.
    qz::tradelist::setUpGrid(m_grid, this, this, this);
    m_grid->setGridColumns(m_columns);
    qz::tradelist::showCutTexts(m_grid, m_columns);
    // The width of 470 is a starting value that resizeEvent replaces with the panel's own. qMax
    // keeps the height at 0 when the panel is lower than the strip.
    m_grid->setGeometry(0, stripHeight(), 470, qMax(0, height() - stripHeight()));
    connect(m_logic, &QZPositionsLogic::rowsChanged, this, [this] { m_grid->reloadData(); });
    connect(m_logic, &QZPositionsLogic::incrementalChanges, this, [](double change) {
        QZNotificationCenter::defaultCenter()->post(QStringLiteral("IncrementalChangesKey"), change);
    });
    m_grid->reloadData();

    // The code table once, off the main thread; the rows are priced with it
    // from the next re-pricing on.
    QZTradeListGrid::loadCodeTable(m_logic, [logic = m_logic](const QList<QZTradeListGrid::CodeRow> &table) {
        // Works through a copy of the logic pointer, so the callback touches no member of the
        // panel.
        logic->setCodeTable(table);
    });
}

// Detaches the panel while it is still whole. The grid is a child widget, destroyed later by the
// QWidget base destructor; with the pointers left in place it could call back into a panel whose
// own members are gone. The observer goes for the same reason, as its block captures this.
QZAccountsListView::~QZAccountsListView()
{
    QZNotificationCenter::defaultCenter()->removeObserver(this);
    m_grid->setDataSource(nullptr);
    m_grid->setDelegate(nullptr);
    m_grid->setScrollViewDelegate(nullptr);
}

void QZAccountsListView::setIsShowDelBtn(bool show)
{
    if (m_delBtn)
        m_delBtn->setVisible(show);
}

void QZAccountsListView::setMarkType(qint64 markType)
{
    m_logic->setMarkType(int(markType));
    // Whether the prompt shows depends on the market as well as on the level 2 right, so a market
    // change refreshes it here; a change of the right arrives through level2PromptChanged.
    updatePrompt();
}

void QZAccountsListView::updatePrompt()
{
    if (m_promptBtn)
        m_promptBtn->setVisible(
            QZPositionsLogic::showsLevel2Prompt(m_logic->markType(), UserModel::currentUser()->canReadLv2()));
}

void QZAccountsListView::removeSelfAction()
{
    QZNotificationCenter::defaultCenter()->post(QStringLiteral("tradeRemoveSubViewNotification"), m_identifier);
}

// Copies code and name of the logic's selected row. It returns an empty model when nothing is
// selected or the list has shrunk below the selection: with 3 rows, a selected row of 3 gives the
// empty model.
UserTradeModel QZAccountsListView::postModel() const
{
    const int row = m_logic->selectRow();
    if (row < 0 || row >= m_logic->rows().size())
        return {};
    const QZPositionModel &model = m_logic->rows().at(row);
    return UserTradeModel::itemWithCode(model.stockCode(), model.stockName);
}

void QZAccountsListView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int strip = stripHeight();
    m_grid->setGeometry(0, strip, width(), qMax(0, height() - strip));
    if (m_title)
        m_title->setGeometry(8, 0, 80, strip);
    // Centres the 20 high button in the strip; a strip of 24 would put it at y = 2.
    if (m_promptBtn)
        m_promptBtn->move(8 + 80 + 4, (strip - 20) / 2);
    if (m_delBtn)
        m_delBtn->setGeometry(width() - 30, 0, 30, strip);
}

void QZAccountsListView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), themeColor("kTheme_kmain_bg"));
    painter.fillRect(QRect(0, 0, width(), stripHeight()), themeColor("kTheme_entrust_tit"));
}

void QZAccountsListView::mouseReleaseEvent(QMouseEvent *event)
{
    // Only the title strip offers the clipboard menu; right presses on rows go to
    // didRightMouseDown. popup() returns at once, so the menu has to outlive this handler, which
    // it does as a member.
    if (event->button() == Qt::RightButton && event->position().y() < stripHeight()) {
        clipboardMenu()->popup(event->globalPosition().toPoint());
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

// The menu is built at first use and kept, while the state of its paste entry is worked out again
// on each call, since the clipboard may have changed in between.
QMenu *QZAccountsListView::clipboardMenu()
{
    if (!m_clipboardMenu) {
        m_clipboardMenu = new QMenu(this);
        m_clipboardMenu->setObjectName(QStringLiteral("accountsClipboardMenu"));
        m_clipboardMenu->addAction(tr("复制"), this, [this] { postClipboard(0); });
        m_clipboardMenu->addAction(tr("粘贴"), this, [this] { postClipboard(1); });
    }
    const QString copied = QZNamedClipboard::pasteboardWithName(QLatin1String(kClipboardName))->string();
    // Index 1 is the paste action, by the order of the addAction calls, so a new entry must not go
    // before it. It is enabled only while the clipboard holds this panel's class name.
    m_clipboardMenu->actions().at(1)->setEnabled(copied == QLatin1String("QZAccountsListView"));
    return m_clipboardMenu;
}

void QZAccountsListView::postClipboard(int tag)
{
    // The frame's size centred on the card's canvas, two levels up.
    const QWidget *canvas = parentWidget() ? parentWidget()->parentWidget() : nullptr;
    // Kept in a named variable because stockSlot takes its address.
    const QZStockItem stock = QZTradeLayoutStore::defaultStock();
    qz::QZPanelClipboard::post(tag, qz::QZPanelClipboard::panelDescription(
                                        QStringLiteral("QZAccountsListView"), QSizeF(size()),
                                        canvas ? QSizeF(canvas->size()) : QSizeF(),
                                        qz::QZPanelClipboard::stockSlot(&stock), markType(), 0));
}

// Builds a new menu on each call and deletes the previous one. The actions are connected straight
// to the logic and carry no row, so the caller has to set the selected row first, as
// didRightMouseDown does; the argument here only guards the range. A row outside the list gives
// null.
QMenu *QZAccountsListView::rowMenu(int row)
{
    if (row < 0 || row >= m_logic->rows().size())
        return nullptr;
    delete m_menu;
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("accountsRowMenu"));
    m_menu->addAction(tr("买入"), m_logic, &QZPositionsLogic::buyAction);
    m_menu->addAction(tr("满仓买入"), m_logic, &QZPositionsLogic::allBuyAction);
    m_menu->addAction(tr("卖出"), m_logic, &QZPositionsLogic::sellAction);
    m_menu->addAction(tr("全部卖出"), m_logic, &QZPositionsLogic::allSellAction);
    m_menu->addAction(tr("查看报价"), m_logic, &QZPositionsLogic::searchPriceAction);
    return m_menu;
}

std::optional<qint64> QZAccountsListView::numberOfRowsInTableGrid(QZTableGrid *grid)
{
    return grid == m_grid ? m_logic->rows().size() : 0;
}

std::optional<qint64> QZAccountsListView::numberOfColumnsInTableGrid(QZTableGrid *)
{
    return m_columns ? qint64(m_columns->size()) : 0;
}

// Returns the cell's text and, as a side effect, sets font and colour on the column's data cell.
// That cell serves all rows of the column, so both are set on each call; otherwise a row would
// show the tint of the one before. An index out of range gives an empty value.
std::optional<QVariant> QZAccountsListView::objectValueForColumn(QZTableGrid *, qint64 column, qint64 row)
{
    if (!m_columns || column < 0 || column >= qint64(m_columns->size()) || row >= m_logic->rows().size())
        return QVariant();
    const auto &gridColumn = m_columns->at(column);
    const QZPositionsLogic::Cell cell = m_logic->cell(int(row), gridColumn->identifier());
    if (auto data = gridColumn->dataCell()) {
        data->setFont(qz::tradelist::fittedFont(cell.text, qz::tradelist::textRoom(*gridColumn)));
        data->setTextColor(positionTint(cell.tint));
    }
    return cell.text;
}

// Gives just the "code" column a cell of its own, and null for the others. A new cell is made on
// each call, so the status and real-time marks of one row cannot carry over to another.
std::shared_ptr<QZTableGridCell> QZAccountsListView::dataCellForColumn(QZTableGrid *, qint64 column, qint64 row)
{
    if (!m_columns || column < 0 || column >= qint64(m_columns->size()) || row >= m_logic->rows().size()
        || m_columns->at(column)->identifier() != QLatin1String("code"))
        return nullptr;
    const QZPositionModel &model = m_logic->rows().at(row);
    auto cell = std::make_shared<qz::tradelist::MarksCell>();
    cell->setFont(positionFont());
    cell->setTextColor(themeColor("kTheme_t_main"));
    cell->setListType(1);
    cell->setIsRealTime(model.isRealTime);
    cell->setStatus(model.status);
    cell->mouseMovedBlock = [this](qint64, qint64 r, QMouseEvent *event, const QRectF &cellRect) {
        if (!event) {
            m_tip.close();
            return;
        }
        const double right = cellRect.x() + cellRect.width();
        // The two mark areas, counted from the right edge; the index is what markTip receives. In
        // a cell at 0, 0 that is 100 wide, area 0 covers x 83 to 97 and area 1 covers x 66 to 80,
        // both y 4 to 18. Over the gap between them the tip closes.
        const QRectF areas[2] = {QRectF(right - 17, cellRect.y() + 4, 14, 14),
                                 QRectF(right - 34, cellRect.y() + 4, 14, 14)};
        for (int area = 0; area < 2; ++area) {
            if (!areas[area].contains(event->position()))
                continue;
            const QString tip = m_logic->markTip(int(r), area);
            // An area with no tip text counts as a miss, so the loop goes on and an older tip is
            // closed below.
            if (!tip.isEmpty()) {
                m_tip.show(m_grid, areas[area], tip, 5);
                return;
            }
        }
        m_tip.close();
    };
    return cell;
}

QColor QZAccountsListView::backgroundColorForColumn(QZTableGrid *, qint64, qint64 row)
{
    // Row 0 takes kTheme_grid_item_ex, row 1 kTheme_grid_item, and so on in turn.
    return themeColor(row % 2 ? "kTheme_grid_item" : "kTheme_grid_item_ex");
}

void QZAccountsListView::tableGridDidChangeSelection(const QZNotification &)
{
    const qint64 row = m_grid->selectedRowIndexes().firstIndex();
    // An index outside the current rows is ignored, and the logic keeps the row it had.
    if (row >= 0 && row < m_logic->rows().size())
        m_logic->setSelectRow(int(row));
}

void QZAccountsListView::didMouseClick(QZTableGrid *, QMouseEvent *)
{
    if (m_block)
        m_block(this);
}

// Finds the row under the pointer. The event's position belongs to the grid's content view, so it
// is mapped to the grid before rowAtPoint is asked. Returns -1 without an event, or when the point
// meets no row of the current list.
int QZAccountsListView::rowUnder(QZTableGrid *grid, QMouseEvent *event) const
{
    if (!event)
        return -1;
    const qint64 row = grid->rowAtPoint(grid->contentView()->mapTo(grid, event->position()));
    return row >= 0 && row < m_logic->rows().size() ? int(row) : -1;
}

void QZAccountsListView::didMouseDoubleClick(QZTableGrid *grid, QMouseEvent *event)
{
    const int row = rowUnder(grid, event);
    if (row < 0)
        return;
    // Has to precede postModel, which reads the selected row back from the logic.
    m_logic->setSelectRow(row);
    const UserTradeModel trade = postModel();
    // Fast trade shows the quote and posts a ticket first; the position list is posted in both
    // modes.
    if (m_isFastTrade) {
        QZTradeListGrid::showQuote(trade.stockCode(), trade.stockName, m_logic->codeTable(), true);
        QZTradeListGrid::postTicket(trade, int(markType()), 1, false, true);
    }
    QZTradeListGrid::postPositionList(trade, int(markType()), 1);
}

void QZAccountsListView::didRightMouseDown(QZTableGrid *grid, QMouseEvent *event)
{
    const int row = rowUnder(grid, event);
    if (row < 0)
        return;
    // Logic and grid are both moved to the clicked row before the menu opens, so the highlighted
    // row is the one the actions work on.
    m_logic->setSelectRow(row);
    grid->setSelectedRowIndexes(qz::QZIndexSet(row));
    if (QMenu *menu = rowMenu(row))
        menu->popup(event->globalPosition().toPoint());
}
