/*
 * Lists the results of a stock search in a table, keeps one row highlighted and reports clicks,
 * entered codes and add or remove presses to a delegate. setData stores the rows and reloads the
 * table, which asks back for the row count and for filled cells. m_selectRow is the highlight
 * shared by the table's selection, clicks and highlightRow, and _updateRowsHoverState paints it on
 * the cells in view. The add buttons mirror the watchlist, which is read again after the
 * delegate's call and when the server's groups arrive.
 */
#include "uikit/search/QZSearViewController.h"

#include "common/CommonTools.h"
#include "common/QZCommonLog.h"
#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "platform/QZNotificationCenter.h"
#include "session/member/QZOptionalStocksManager.h"
#include "session/member/UserModel.h"
#include "uikit/QZLabel.h"
#include "uikit/popups/QZPopWindow.h"
#include "uikit/search/QZSearVcDelegate.h"
#include "uikit/search/SearchResultCellView.h"
#include "uikit/views/QZScrollView.h"
#include "uikit/views/QZStcokCountView.h"
#include "uikit/views/QZTableView.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>

namespace {

QColor searchListColor(const QColor &set, const char *key)
{
    // A colour nobody has set is invalid and falls back to the skin's, looked up at each call and
    // not stored.
    return set.isValid() ? set : QZSkinThemeManager::shareSkinManager()->colorForName(key);
}

bool searchListIsOnWatchlist(const QString &code)
{
    QZOptionalStocksManager *manager = UserModel::currentUser()->optionalStocksManager();
    // Without a manager every code counts as not on the watchlist.
    return manager && manager->isExist(code);
}

} // namespace

QZSearViewController::QZSearViewController(QWidget *parent) : QWidget(parent)
{
    m_scrollView = new QZScrollView(this);
    m_scrollView->setObjectName(QStringLiteral("scrollView"));
    m_scrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The kit's overlay scroller, so the rows keep the whole width.
    m_scrollView->setScrollerStyle(QZScrollerStyle::Overlay);
    m_scrollView->setDelegate(this);
    m_tableView = new QZTableView;
    m_tableView->setObjectName(QStringLiteral("searchViewTbaleView"));
    m_tableView->setRowHeight(kRowHeight);
    m_tableView->setIsAllowsMultipleSelected(false);
    m_tableView->setEventDelegate(this);
    m_tableView->setDelegate(this);
    m_tableView->registerViewMaker(QLatin1String(kCellIdentifier), [] {
        auto *cell = new SearchResultCellView;
        return cell;
    });
    m_scrollView->setDocumentView(m_tableView);
    m_tableView->setDataSource(this);
    QPalette p = m_scrollView->viewport()->palette();
    p.setColor(QPalette::Window, bgColor());
    m_scrollView->viewport()->setPalette(p);
    m_scrollView->viewport()->setAutoFillBackground(true);
    // The empty-list label is centred in the viewport, whose resizes reach this class only through
    // the filter.
    m_scrollView->viewport()->installEventFilter(this);

    // As a child of the viewport and not of the table, the label stays in place whatever the
    // table's height.
    m_stcokLabel = new QZStcokCountView(m_scrollView->viewport());
    m_stcokLabel->setObjectName(QStringLiteral("stcokLabel"));
    m_stcokLabel->setString(QStringLiteral("无匹配股票"));
    m_stcokLabel->setStringColor(txtColor());
    m_stcokLabel->hide();

    // The watchlist changes when the server's groups come back, after the
    // add or remove was sent: the shown buttons follow it then.
    QZNotificationCenter::defaultCenter()->addObserver(
        this, QLatin1String(QZOptionalStocksManager::kQueryOptionalGroupSuccess), QVariant(),
        [this](const QZNotification &) { refreshAddButtons(); });
}

QZSearViewController::~QZSearViewController()
{
    // The child views are destroyed later, by QWidget's destructor, when this class's overrides
    // are already gone. Clearing the links first keeps them from calling back into a
    // half-destroyed object.
    QZNotificationCenter::defaultCenter()->removeObserver(this);
    m_tableView->setDataSource(nullptr);
    m_tableView->setDelegate(nullptr);
    m_tableView->setEventDelegate(nullptr);
    m_scrollView->setDelegate(nullptr);
}

QColor QZSearViewController::bgColor() const { return searchListColor(m_bgColor, qz::kTheme_kmain_bg); }
QColor QZSearViewController::txtColor() const { return searchListColor(m_txtColor, qz::kTheme_t_main); }
QColor QZSearViewController::hoverBgColor() const
{
    return searchListColor(m_hoverBgColor, qz::kTheme_grid_over);
}

QList<SearchResultCellView *> QZSearViewController::cellArr() const
{
    QList<SearchResultCellView *> cells;
    // Cells deleted since they were filled have become null in their guarded pointers and are left
    // out.
    for (const QPointer<SearchResultCellView> &cell : m_cellArr)
        if (cell)
            cells << cell;
    return cells;
}

void QZSearViewController::setData(const QList<QZSearchStockData> &rows)
{
    // Done while m_data still matches the rows in the table. If the deselection is reported,
    // tableViewSelectionDidChange ignores its row of -1.
    m_tableView->deselectAll();
    m_data = rows;
    m_cellArr.clear();
    if (rows.isEmpty()) {
        m_selectRow = -1;
        placeEmptyState();
        m_stcokLabel->show();
        m_stcokLabel->raise();
        // The reload is needed with no rows too, or the previous results would stay under the
        // label.
        m_tableView->reloadData();
        return;
    }
    m_stcokLabel->hide();
    // Set before the reload, because viewForTableColumn compares each row with it while filling
    // the cells.
    m_selectRow = 0;
    m_tableView->reloadData();
    if (m_needToBottom) {
        QScrollBar *bar = m_scrollView->verticalScrollBar();
        bar->setValue(bar->maximum());
        // The capped count is used and not the size of m_data, so this is the last row the table
        // shows. It cannot be -1 for lack of data, as empty results have returned above.
        const int last = numberOfRowsInTableView(m_tableView) - 1;
        m_tableView->selectRowIndexes({last}, false);
        m_tableView->scrollRowToVisible(last);
    } else {
        m_scrollView->setContentOffset(QPointF(0, 0));
    }
}

void QZSearViewController::placeEmptyState()
{
    const QWidget *viewport = m_scrollView->viewport();
    // Centres a box of 100 by 50: in a viewport of 300 by 400 its corner falls at (100, 175).
    m_stcokLabel->setGeometry((viewport->width() - 100) / 2, (viewport->height() - 50) / 2, 100, 50);
}

void QZSearViewController::_setSelectRow(int row)
{
    m_selectRow = row;
    _updateRowsHoverState();
}

bool QZSearViewController::highlightRow(int row)
{
    if (row < 0 || row >= m_data.size())
        return false;
    if (m_tableView) {
        m_tableView->selectRowIndexes({row}, false);
        m_tableView->scrollRowToVisible(row);
    }
    // Selecting a row that is already selected need not report a change, so the highlight is set
    // here as well.
    _setSelectRow(row);
    return true;
}

QZSearViewController *QZSearViewController::makeHidden(QWidget *parent, QZSearVcDelegate *delegate)
{
    auto *list = new QZSearViewController(parent);
    list->setObjectName(QStringLiteral("searchVC"));
    list->setDelegate(delegate);
    list->hide();
    return list;
}

void QZSearViewController::addToWatchlist(const QZStockItem &item)
{
    // Without a manager the request is dropped silently; removeFromWatchlist does the same.
    if (QZOptionalStocksManager *watchlist = UserModel::currentUser()->optionalStocksManager())
        watchlist->addStock(item);
}

void QZSearViewController::removeFromWatchlist(const QZStockItem &item)
{
    if (QZOptionalStocksManager *watchlist = UserModel::currentUser()->optionalStocksManager())
        watchlist->removeStock(item);
}

void QZSearViewController::dropPopWindow(QPointer<QZPopWindow> &pop, QZSearViewController *list, QWidget *home)
{
    if (!pop)
        return;
    QZPopWindow *window = pop;
    // Cleared before the close: closing can reach the owner through qzPopWindowWillClosed, and a
    // nested call then finds nothing left to drop.
    pop = nullptr;
    window->popDownWindow();
    // The delegate stays set until the window has been told to close, so the owner still hears of
    // it.
    window->setPopDelegate(nullptr);
    // A list shown in the window is its child and would be deleted with it, so it moves back to
    // its home, hidden, first.
    if (list && list->parent() != home) {
        list->hide();
        list->setParent(home);
    }
    // Deletion waits for the event loop, since this may run inside one of the window's own events.
    window->deleteLater();
}

void QZSearViewController::refreshAddButtons()
{
    for (int row = 0; row < numberOfRowsInTableView(m_tableView); ++row) {
        if (m_data.at(row).searchType() != QZSearchStockData::kSecurity)
            continue;
        // Rows that have no cell at present are skipped; they read the watchlist when
        // viewForTableColumn fills them.
        if (auto *cell =
                qobject_cast<SearchResultCellView *>(m_tableView->viewAtColumn(0, row, false)))
            cell->setIsExisted(searchListIsOnWatchlist(m_data.at(row).code()));
    }
}

void QZSearViewController::_updateRowsHoverState()
{
    const QZTableView::RowRange range = m_tableView->rowsInRect(m_tableView->visibleRect());
    // Between new data and the table's reload, the visible range can still count old rows. With 20
    // rows in view and 3 in m_data, indexing by it would run past the end, so the pass is left
    // out.
    if (range.location + range.length > m_data.size())
        return;
    // Scrolling moves rows under a resting pointer, so hover is worked out from the pointer's
    // position instead of waiting for a mouse move.
    const QPoint mouse = QCursor::pos();
    for (int row = range.location; row < range.location + range.length; ++row) {
        for (int column = 0; column < m_tableView->numberOfColumns(); ++column) {
            auto *cell =
                qobject_cast<SearchResultCellView *>(m_tableView->viewAtColumn(column, row, false));
            if (!cell)
                continue;
            cell->setIsSelected(row == m_selectRow);
            const bool inside = cell->isVisible() && cell->rect().contains(cell->mapFromGlobal(mouse));
            // The highlighted row keeps the hover look without the pointer, so two rows can show
            // it at once.
            cell->setToHoverState(inside || row == m_selectRow);
        }
    }
}

int QZSearViewController::numberOfRowsInTableView(QZTableView *tableView)
{
    (void)tableView;
    // Rows past kMaxRows stay in m_data without being shown, and enterItem can still find them by
    // code.
    return int(std::min<qsizetype>(m_data.size(), kMaxRows));
}

double QZSearViewController::rowHeightForTableView(QZTableView *tableView)
{
    (void)tableView;
    return kRowHeight;
}

QString QZSearViewController::_marketNameForType(qint64 marketType)
{
    switch (marketType) {
    case 0:
        return QStringLiteral("港股");
    case 1:
        return QStringLiteral("沪深");
    case 2:
        return QStringLiteral("美股");
    default:
        // An unknown market gives an empty text, which leaves the cell's type blank.
        return QString();
    }
}

QWidget *QZSearViewController::viewForTableColumn(QZTableView *tableView, int column, int row)
{
    (void)column;
    auto *cell = qobject_cast<SearchResultCellView *>(
        tableView->makeViewWithIdentifier(QLatin1String(kCellIdentifier)));
    // With no cell there is nothing to fill, and for a row outside m_data the cell goes back
    // without content.
    if (!cell || row < 0 || row >= m_data.size())
        return cell;
    cell->setTxtColor(txtColor());
    cell->setHoverColor(txtColor());
    cell->setDefBgColor(bgColor());
    cell->setHoverBgColor(hoverBgColor());
    cell->setDelegate(this);
    m_cellArr.append(cell);

    const QZSearchStockData &item = m_data.at(row);
    qint64 market = 0;
    qint64 stockType = 0;
    CommonTools::judgeMarket(&market, &stockType, item.dataType());
    QPushButton *button = cell->btnAdd();
    // A reused cell forgets the previous row's button.
    button->disconnect(this);
    // Only a security shows the button again, and only when m_showAddBtn is set.
    button->hide();
    bool existed = false;
    switch (item.searchType()) {
    case QZSearchStockData::kSecurity:
        cell->txtCode()->setText(item.codeShowed());
        cell->txtName()->setText(item.cnName());
        cell->txtType()->setText(_marketNameForType(market));
        button->setVisible(m_showAddBtn);
        // The row number is captured and not the item, so addBtnClick checks it against the data
        // held at the time of the press. This connects at each filling; without the disconnect
        // above, one press on a reused cell would run the slot several times.
        connect(button, &QPushButton::clicked, this, [this, row] { addBtnClick(row); });
        existed = searchListIsOnWatchlist(item.code());
        break;
    case QZSearchStockData::kBlock:
        // Market 1 with stock type 6 reads "沪深行业"; with another stock type it reads "沪深概念".
        cell->txtCode()->setText(_marketNameForType(market) +
                                 (stockType == 6 ? QStringLiteral("行业") : QStringLiteral("概念")));
        cell->txtName()->setText(item.cnName());
        cell->txtType()->setText(QStringLiteral("板块"));
        break;
    default:
        cell->txtCode()->setText(item.codeShowed());
        cell->txtName()->setText(item.cnName());
        cell->txtType()->setText(item.enName());
        break;
    }
    cell->setIsExisted(existed);
    cell->setIsSelected(row == m_selectRow);
    return cell;
}

void QZSearViewController::tableViewSelectionDidChange(QZTableView *tableView)
{
    const int row = tableView->selectedRow();
    // A cleared selection leaves the highlight where it was; setData resets it for new rows.
    if (row != -1)
        _setSelectRow(row);
}

void QZSearViewController::tableViewDidMouseClick(QZTableView *tableView, QMouseEvent *event)
{
    // The position goes through global coordinates, so it holds whichever widget the event was
    // delivered to.
    const int row = tableView->rowAtPoint(tableView->mapFromGlobal(event->globalPosition()));
    if (row == -1)
        return;
    // A click on the row already selected changes no selection, so the highlight is set here too,
    // before the delegate is told.
    _setSelectRow(row);
    if (row < m_data.size() && m_delegate)
        m_delegate->searchVcDidSelectedItem(this, m_data.at(row));
}

void QZSearViewController::scrollViewDidScroll(QZScrollView *scrollView)
{
    (void)scrollView;
    _updateRowsHoverState();
}

void QZSearViewController::enterItem(QObject *sender, const QString &code)
{
    (void)sender;
    const QZSearchStockData *found = nullptr;
    // The loop runs to the end, so of several rows with the same code the last is reported. The
    // pointer leads into m_data and holds only until the rows are replaced, so a delegate that
    // needs the row longer must copy it.
    for (const QZSearchStockData &row : std::as_const(m_data))
        if (row.code() == code)
            found = &row;
    if (m_delegate)
        m_delegate->searchVcEnterItem(this, found);
}

void QZSearViewController::addBtnClick(int row)
{
    if (row < 0 || row >= m_data.size())
        return;
    // A copy, because the delegate may replace the rows during its call and the code is needed
    // again afterwards.
    const QZSearchStockData item = m_data.at(row);
    // A stock item is built from all three values, so a row lacking one of them ignores the press.
    if (item.cnName().isEmpty() || item.code().isEmpty() || item.dataType().isEmpty())
        return;
    const QZStockItem stock = QZStockItem::itemWithCode(item.code(), item.cnName(), item.dataType());
    // The delegate may delete this list in its call; the guard is tested before the table is used
    // again.
    const QPointer<QZSearViewController> self(this);
    // The watchlist decides between add and remove, not the button's present look, which may lag
    // behind it.
    if (searchListIsOnWatchlist(item.code())) {
        if (m_delegate)
            m_delegate->searchVcRemoveSelectedItem(this, stock);
    } else if (m_delegate) {
        m_delegate->searchVcAddSelectedItem(this, stock);
        qCInfo(lcCommon) << "stockSaveItem ==" << item.cnName() << item.dataType() << item.code();
    }
    if (!self)
        return;
    // The button follows what the owner did.
    if (auto *cell = qobject_cast<SearchResultCellView *>(m_tableView->viewAtColumn(0, row, false)))
        cell->setIsExisted(searchListIsOnWatchlist(item.code()));
}

bool QZSearViewController::eventFilter(QObject *watched, QEvent *event)
{
    // The filter is installed before the label is made, hence the test for null. The resize is
    // only observed and still reaches the viewport.
    if (event->type() == QEvent::Resize && watched == m_scrollView->viewport() && m_stcokLabel)
        placeEmptyState();
    return QWidget::eventFilter(watched, event);
}

void QZSearViewController::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // No layout manages the scroll view, so its size is set here; the viewport's own resize then
    // centres the label through eventFilter.
    m_scrollView->setGeometry(rect());
}
