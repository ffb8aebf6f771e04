#include "market/warrants/QZMarketWarrant.h"

#include "common/QZSkinThemeManager.h"
#include "market/list/QZMarketListGridParts.h"
#include "market/list/QZMarketListRules.h"
#include "uikit/QZEventFilter.h"
#include "uikit/grid/QZTableGrid.h"
#include "uikit/grid/QZTableGridActionCell.h"
#include "uikit/grid/QZTableGridCell.h"
#include "uikit/grid/QZTableGridContentView.h"
#include "uikit/grid/QZTableGridHeaderView.h"
#include "uikit/grid/QZTableGridImageCell.h"
#include "uikit/popups/QZPopWindow.h"
#include "uikit/search/QZSearViewController.h"
#include "uikit/search/SearchView.h"
#include "uikit/views/DrawViewBgColor.h"
#include "uikit/views/TextFiledCursorSet.h"
#include "uikit/views/QZDataTimeOutView.h"
#include "uikit/views/QZTextAlignment.h"
#include "uikit/web/QZCompanyProfileWindow.h"
#include "uikit/web/QZWebWindowCtr.h"

#include <QAction>
#include <QEvent>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>

namespace {

QColor qzMarketWarrantViewColor(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(QString::fromLatin1(key));
}

} // namespace

QZMarketWarrant::QZMarketWarrant(bool wantSearch, const QZMarketWarrantServices &services, QWidget *parent)
    : QWidget(parent), m_logic(wantSearch, services)
{
    setObjectName(QStringLiteral("QZMarketWarrant"));
    setAttribute(Qt::WA_StyledBackground, true);
    buildFilterBar();
    m_grid = new QZTableGrid(this);
    m_grid->setObjectName(QStringLiteral("warrantGrid"));
    m_grid->setDelegate(this);
    m_grid->setDataSource(this);
    m_grid->setScrollViewDelegate(this);
    m_grid->setAllowsMultipleSelection(false);
    m_grid->setAllowHoverState(true);
    m_grid->setHoverStateType(1);
    m_grid->setRowHeight(QZMarketWarrantLogic::kRowHeight);
    m_grid->contentView()->installEventFilter(this);
    m_grid->installEventFilter(this);
    setUpSearchView();
    m_dataTimeOutView = QZDataTimeOutView::dataTimeOutView();
    m_dataTimeOutView->setParent(this);
    applySkin();
    m_oddColor = qzMarketWarrantViewColor("kTheme_grid_item");
    m_evenColor = qzMarketWarrantViewColor("kTheme_grid_item_ex");
    rebuildColumns();

    connect(&m_logic, &QZMarketWarrantLogic::columnsChanged, this, [this] { rebuildColumns(); });
    connect(&m_logic, &QZMarketWarrantLogic::reloadData, this, [this] {
        m_grid->reloadData();
        syncVisibleRows();
    });
    connect(&m_logic, &QZMarketWarrantLogic::insertRows, this, [this] {
        m_grid->noteNumberOfRowsChanged();
        m_grid->displayVisible();
        syncVisibleRows();
    });
    connect(&m_logic, &QZMarketWarrantLogic::reloadVisibleData, this, [this] { m_grid->reloadVisibleGridData(); });
    connect(&m_logic, &QZMarketWarrantLogic::cellsChanged, this, [this](const std::vector<QZMarketWarrantLogic::CellIndex> &cells) {
        // The grid's columns are the logic's, in its order.
        std::vector<QZTableGrid::CellIndex> marked;
        marked.reserve(cells.size());
        for (const QZMarketWarrantLogic::CellIndex &cell : cells)
            marked.push_back({cell.column, cell.row});
        m_grid->setNeedsDisplayInCells(marked);
    });
    connect(&m_logic, &QZMarketWarrantLogic::selectTableRow, this, [this](qint64 row) {
        if (m_grid->selectedRowIndexes().firstIndex() != row)
            m_grid->setSelectedRowIndexes(qz::QZIndexSet(row));
    });
    connect(&m_logic, &QZMarketWarrantLogic::stcokNameChanged, this, [this](const QString &text) { m_stcokName->setText(text); });
    connect(&m_logic, &QZMarketWarrantLogic::dataTimeOutViewChanged, this, [this](bool shown) { showDataTimeOutView(shown); });

    m_lifetime.setAppearHandler([this] {
        m_logic.lifetime().appear();
        m_logic.viewDidAppear();
    });
    m_lifetime.setDisappearHandler([this] {
        m_logic.viewWillDisappear();
        m_logic.lifetime().disappear();
    });
    layoutViews();
}

QZMarketWarrant::~QZMarketWarrant()
{
    if (m_searchView)
        m_searchView->setDelegate(nullptr);
    if (m_popWindow)
        m_popWindow->setPopDelegate(nullptr);
    // The grid asks its data source while it goes.
    m_grid->setDataSource(nullptr);
    m_grid->setDelegate(nullptr);
    m_grid->setScrollViewDelegate(nullptr);
}

void QZMarketWarrant::buildFilterBar()
{
    m_filterBar = new QWidget(this);
    m_filterBar->setObjectName(QStringLiteral("warrantFilterBar"));
    m_filterBar->setAttribute(Qt::WA_StyledBackground, true);
    const char *titles[] = {"认购", "认沽", "牛证", "熊证"};
    for (int i = 0; i < 4; ++i) {
        auto *button = new QPushButton(QString::fromUtf8(titles[i]), m_filterBar);
        button->setObjectName(QStringLiteral("warrantToggle%1").arg(i));
        button->setCheckable(true);
        button->setChecked(m_logic.toggles[size_t(i)]);
        button->setFocusPolicy(Qt::NoFocus);
        button->setCursor(Qt::PointingHandCursor);
        connect(button, &QPushButton::toggled, this, [this, i](bool on) { m_logic.setToggle(i, on); });
        m_toggles[size_t(i)] = button;
    }
    m_maturityLabel = new QLabel(QStringLiteral("到期日"), m_filterBar);
    m_maturity = new QToolButton(m_filterBar);
    m_maturity->setObjectName(QStringLiteral("warrantMaturity"));
    m_maturity->setText(QZMarketWarrantLogic::tableComboxArray().first());
    m_maturity->setFocusPolicy(Qt::NoFocus);
    m_maturity->setPopupMode(QToolButton::InstantPopup);
    m_maturityMenu = new QMenu(m_maturity);
    m_maturityMenu->setObjectName(QStringLiteral("warrantMaturityMenu"));
    for (const QString &label : QZMarketWarrantLogic::tableComboxArray()) {
        QAction *action = m_maturityMenu->addAction(label);
        connect(action, &QAction::triggered, this, [this, label] {
            m_maturity->setText(label);
            m_logic.selectedItem(label);
        });
    }
    connect(m_maturityMenu, &QMenu::aboutToShow, this, [this] { m_maturityMenu->setFixedWidth(m_maturity->width()); });
    m_maturity->setMenu(m_maturityMenu);
    m_stcokName = new QLabel(m_filterBar);
    m_stcokName->setObjectName(QStringLiteral("warrantUnderlying"));
    m_stcokName->setCursor(Qt::PointingHandCursor);
    m_stcokName->installEventFilter(this);
}

void QZMarketWarrant::applySkin()
{
    const QString main = qzMarketWarrantViewColor("kTheme_t_main").name();
    const QString bg = qzMarketWarrantViewColor("kTheme_kmain_bg").name();
    const QString frame = qzMarketWarrantViewColor("kTheme_f_main").name();
    const QString on = qzMarketWarrantViewColor("kTheme_grid_selected").name();
    // Backgrounds by palette: a style sheet here would reach the search box and its
    // results list and paint them in the default colours.
    for (QWidget *w : {static_cast<QWidget *>(this), m_filterBar}) {
        QPalette palette = w->palette();
        palette.setColor(QPalette::Window, QColor(bg));
        w->setPalette(palette);
        w->setAutoFillBackground(true);
    }
    // A toggle that is on reads in the link colour on the selection colour,
    // so on and off tell apart in both skins.
    const QString link = qzMarketWarrantViewColor("kTheme_t_link").name();
    const QString button = QStringLiteral("QPushButton { color: %1; background: transparent; border: 1px solid %2; "
                                          "border-radius: 2px; padding: 0 10px; font-size: 12px; }"
                                          "QPushButton:checked { color: %4; background: %3; border-color: %4; }")
                               .arg(main, frame, on, link);
    for (QAbstractButton *toggle : m_toggles)
        toggle->setStyleSheet(button);
    m_maturityLabel->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(main));
    m_maturity->setStyleSheet(QStringLiteral("QToolButton { color: %1; background: transparent; border: 1px solid %2; "
                                             "font-size: 12px; padding: 0 16px 0 6px; }"
                                             "QToolButton::menu-indicator { subcontrol-position: right center; }")
                                  .arg(main, frame));
    m_stcokName->setStyleSheet(
        QStringLiteral("color: %1; font-size: 12px;").arg(qzMarketWarrantViewColor("kTheme_t_link").name()));
    m_grid->setHoverColor(qzMarketWarrantViewColor("kTheme_grid_bottomline"));
    m_grid->setSelectedColor(qzMarketWarrantViewColor("kTheme_grid_selected"));
    m_grid->setBackgroundColor(qzMarketWarrantViewColor("kTheme_kmain_bg"));
    m_grid->setGridColor(qzMarketWarrantViewColor("kTheme_l_grid"));
    if (QZTableGridHeaderView *header = m_grid->columnHeaderView()) {
        header->setDelegate(this);
        header->setArrowColor(qzMarketWarrantViewColor("kTheme_btnc_sort"));
        header->setBgColor(qzMarketWarrantViewColor("kTheme_kmain_bg2"));
        header->setGridColor(qzMarketWarrantViewColor("kTheme_f_main"));
        header->setTextColor(qzMarketWarrantViewColor("kTheme_t_main"));
    }
}

void QZMarketWarrant::rebuildColumns()
{
    auto columns = std::make_shared<qz::QZGridColumnArray>();
    m_columnCells.clear();
    qint64 tag = 0;
    for (const QZMarketWarrantLogic::Column &c : m_logic.columns) {
        std::shared_ptr<QZTableGridCell> cell;
        if (c.identifier == QLatin1String("name"))
            cell = std::make_shared<QZTableGridActionCell>();
        else if (c.identifier == QLatin1String("securityCode"))
            cell = std::make_shared<QZTableGridImageCell>();
        else
            cell = std::make_shared<QZTableGridCell>();
        const double width = c.width > 0 ? c.width : 80;
        const qz::TextAlignment alignment = (c.alignment & Qt::AlignHCenter) ? qz::TextAlignment::Center
                                            : (c.alignment & Qt::AlignRight)  ? qz::TextAlignment::Right
                                                                              : qz::TextAlignment::Left;
        auto column = qz::marketlist::makeColumn(c.identifier, c.title, ++tag, width, cell, int(alignment));
        column->setMinWidth(std::min(width, 60.0));
        if (c.identifier == QLatin1String("num"))
            column->setSortDescriptor(std::nullopt);
        if (auto *action = dynamic_cast<QZTableGridActionCell *>(cell.get())) {
            QPointer<QZMarketWarrant> self(this);
            action->clickWarningImgBlock = [self](qint64, qint64 row) {
                if (self)
                    self->m_logic.clickBell(row);
            };
        }
        m_columnCells.push_back({cell.get(), dynamic_cast<QZTableGridActionCell *>(cell.get()),
                                 dynamic_cast<QZTableGridImageCell *>(cell.get())});
        columns->push_back(column);
    }
    m_columns = columns;
    m_grid->setSortDescriptors({});
    m_grid->setGridColumns(m_columns);

    // The header menu of the set, made anew with it.
    if (m_headerMenu)
        m_headerMenu->deleteLater();
    m_headerMenu = new QMenu(this);
    m_headerMenu->setObjectName(QStringLiteral("warrantHeaderMenu"));
    for (const QZMarketWarrantLogic::MenuItem &item : QZMarketWarrantLogic::setupMenu(m_logic.currentWarrantCbbcStatus)) {
        QAction *action = m_headerMenu->addAction(item.title);
        action->setData(item.tag);
        const QString title = item.title;
        connect(action, &QAction::triggered, this, [this, title] { m_logic.one(title); });
    }
    connect(m_headerMenu, &QMenu::aboutToShow, this, [this, menu = m_headerMenu] {
        for (QAction *action : menu->actions())
            action->setEnabled(m_logic.validateMenuItem(action->data().toLongLong()));
    });
    if (m_grid->columnHeaderView())
        m_grid->columnHeaderView()->setRightClickMenu(m_headerMenu);
    m_grid->reloadData();
    showDataTimeOutView(m_logic.dataTimeOutViewShown);
}

void QZMarketWarrant::showDataTimeOutView(bool shown)
{
    m_dataTimeOutView->setVisible(shown);
    if (shown)
        m_dataTimeOutView->raise();
    layoutViews();
}

void QZMarketWarrant::layoutViews()
{
    const int w = width();
    const int h = height();
    m_filterBar->setGeometry(0, 0, w, kFilterBarHeight);
    int x = 10;
    for (QAbstractButton *toggle : m_toggles) {
        toggle->setGeometry(x, 4, 52, 22);
        x += 58;
    }
    x += 14;
    m_maturityLabel->setGeometry(x, 4, 40, 22);
    x += 42;
    m_maturity->setGeometry(x, 4, 104, 22);
    x += 120;
    if (m_searchFiledView) {
        m_searchFiledView->setGeometry(x, 2, std::max(120, std::min(kSearchItemWidth, w - x - 10)), 26);
        m_searchView->setGeometry(1, 3, m_searchFiledView->width() - 2, m_searchFiledView->height() - 6);
    } else
        m_stcokName->setGeometry(x, 4, kFixedItemWidth, 22);
    m_grid->setGeometry(0, kFilterBarHeight, w, std::max(0, h - kFilterBarHeight));
    m_dataTimeOutView->setGeometry((w - 160) / 2, kFilterBarHeight + (h - kFilterBarHeight - 160) / 2, 160, 160);
    syncVisibleRows();
}

void QZMarketWarrant::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutViews();
}

void QZMarketWarrant::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The tab shown again: what the list holds comes back with it, while its
    // page is on screen.
    if (!event->spontaneous()) {
        const QObject *bar = parentWidget() ? parentWidget()->parentWidget() : nullptr;
        const qz::ScreenLifetime *barLifetime = bar ? qz::ScreenLifetime::of(bar) : nullptr;
        if (!barLifetime || barLifetime->isShown())
            m_lifetime.appear();
    }
}

void QZMarketWarrant::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Another tab chosen: requests, timers and observers go.
    if (!event->spontaneous())
        m_lifetime.disappear();
}

void QZMarketWarrant::syncVisibleRows()
{
    const qz::QZTableGridRowRange range = m_grid->rowsInRect(m_grid->visibleRect());
    m_logic.setVisibleRowRange(range.length > 0 ? range.location : -1, range.length);
}

bool QZMarketWarrant::eventFilter(QObject *watched, QEvent *event)
{
    if (qz::isEventFor(watched, event, QEvent::MouseButtonRelease, m_stcokName)) {
        m_logic.clickTF();
        return true;
    }
    if (qz::isEventFor(watched, event, QEvent::Paint, [this] { return m_grid->contentView(); })) {
        syncVisibleRows();
        // Colours and the watchlist as they are now, read once for the paint.
        m_logic.beginDrawingPass();
        m_oddColor = qzMarketWarrantViewColor("kTheme_grid_item");
        m_evenColor = qzMarketWarrantViewColor("kTheme_grid_item_ex");
    } else if (qz::isEventFor(watched, event, QEvent::KeyPress, m_grid) &&
               handleKey(static_cast<QKeyEvent *>(event)->key()))
        return true;
    return QWidget::eventFilter(watched, event);
}

bool QZMarketWarrant::handleKey(int key)
{
    switch (key) {
    case Qt::Key_F10: {
        std::optional<QUrl> url;
        if (m_logic.showF10Window(&url))
            qz::showCompanyProfileWindow(m_f10WebWinCtrl, url);
        return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        m_logic.jumpDetailStock(m_grid->selectedRowIndexes().firstIndex());
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const QRectF visible = m_grid->visibleRect();
        const QPointF to = key == Qt::Key_Left ? m_logic.moveTableToLeft(visible) : m_logic.moveTableToRight(visible);
        m_grid->setContentOffset(QPointF(std::max(0.0, to.x()), std::max(0.0, to.y())));
        syncVisibleRows();
        return true;
    }
    default:
        return false;
    }
}

// ---- Data source -------------------------------------------------------------------------------

std::optional<qint64> QZMarketWarrant::numberOfRowsInTableGrid(QZTableGrid *)
{
    return m_logic.data.size();
}

std::optional<qint64> QZMarketWarrant::numberOfColumnsInTableGrid(QZTableGrid *)
{
    return qint64(m_columns->size());
}

std::optional<QVariant> QZMarketWarrant::objectValueForColumn(QZTableGrid *, qint64 column, qint64 row)
{
    if (column < 0 || size_t(column) >= m_columns->size() || size_t(column) >= m_columnCells.size() || row < 0
        || row >= m_logic.data.size())
        return QVariant();
    QZMarketWarrantLogic::CellValue cell = m_logic.cellValue(column, row);
    const ColumnCells &cells = m_columnCells[size_t(column)];
    if (cells.cell) {
        cells.cell->setTextColor(cell.color);
        if (cells.action)
            cells.action->setWarningSign(cell.bell ? QStringLiteral("1") : QString());
        else if (cells.image)
            cells.image->setIsRealTime(QStringLiteral("1"));
    }
    return std::move(cell.text);
}

QColor QZMarketWarrant::backgroundColorForColumn(QZTableGrid *, qint64, qint64 row)
{
    return row % 2 ? m_oddColor : m_evenColor;
}

// ---- Delegate ----------------------------------------------------------------------------------

unsigned QZMarketWarrant::implementedNotifications() const
{
    return DidChangeSelection;
}

void QZMarketWarrant::tableGridDidChangeSelection(const QZNotification &notification)
{
    m_logic.tableViewSelectionDidChange(m_grid->selectedRowIndexes().firstIndex(), !notification.userInfo.isEmpty());
}

std::optional<qz::QZIndexSet> QZMarketWarrant::willSelectRowsAtIndexPath(QZTableGrid *grid, const qz::QZIndexSet &rows)
{
    // While a scroll page is out the selection stays.
    if (!m_logic.selectionShouldChangeInTableView())
        return grid->selectedRowIndexes();
    return rows;
}

void QZMarketWarrant::didMouseDoubleClick(QZTableGrid *, QMouseEvent *)
{
    m_logic.jumpDetailStock(m_grid->selectedRowIndexes().firstIndex());
}

QMenu *QZMarketWarrant::setupRightClickMenuForRow(qint64 row)
{
    const std::optional<QZMarketWarrantLogic::RowSnapshot> snapshot = m_logic.rightClickRow(row);
    if (!snapshot)
        return nullptr;
    if (m_rightClickMenu)
        m_rightClickMenu->deleteLater();
    m_rightClickMenu = new QMenu(this);
    m_rightClickMenu->setObjectName(QStringLiteral("warrantRowMenu"));
    using Command = QZMarketWarrantLogic::Command;
    const auto add = [this, &snapshot](const char *title, Command command) {
        QAction *action = m_rightClickMenu->addAction(QString::fromUtf8(title));
        // The command keeps the row the member clicked.
        connect(action, &QAction::triggered, this, [this, command, row = *snapshot] { m_logic.runCommand(command, row); });
    };
    if (snapshot->inWatchlist)
        add("删除自选", Command::DeleteOptional);
    else
        add("添加自选", Command::AddOptional);
    add("交易", Command::Trade);
    add("股票预警", Command::Warning);
    return m_rightClickMenu;
}

void QZMarketWarrant::didRightMouseDown(QZTableGrid *grid, QMouseEvent *event)
{
    if (!event)
        return;
    const qint64 row = grid->rowAtPoint(grid->contentView()->mapTo(grid, event->position()));
    if (row == QZTableGrid::NotFound || row < 0 || row >= m_logic.data.size())
        return;
    if (QMenu *menu = setupRightClickMenuForRow(row))
        menu->popup(event->globalPosition().toPoint());
}

void QZMarketWarrant::sortDescriptorsDidChange(QZTableGrid *grid, const std::vector<qz::QZSortDescriptor> &, qint64)
{
    if (grid->sortDescriptors().empty())
        return;
    const qz::QZSortDescriptor &first = grid->sortDescriptors().front();
    m_logic.sortDescriptorsDidChange(first.key, first.ascending);
}

void QZMarketWarrant::didClickGridColumn(QZTableGrid *grid, QZGridColumn *column)
{
    if (!column || column->identifier() == QLatin1String("num"))
        return;
    qz::marketlist::setSortArrows(*m_columns, qz::marketlist::columnIndex(*m_columns, column), grid->sortDescriptors());
    if (grid->columnHeaderView())
        grid->columnHeaderView()->update();
}

void QZMarketWarrant::gridTableScrollViewBeginScroll(QZTableGrid *, QAbstractScrollArea *)
{
    m_logic.scrollViewBeginScroll();
}

void QZMarketWarrant::gridTableScrollViewScrollDidEnd(QZTableGrid *grid, QAbstractScrollArea *)
{
    m_logic.scrollViewScrollDidEnd();
    syncVisibleRows();
    const double documentHeight = double(m_logic.data.size()) * QZMarketWarrantLogic::kRowHeight;
    const double frameHeight = grid->contentView()->height();
    const double offset = grid->contentOffset().y();
    // Near the end of the rows: the next page.
    if (documentHeight > frameHeight && documentHeight - frameHeight - offset < std::min(400.0, 0.75 * documentHeight))
        m_logic.scrollViewDidScrollToTriggerReload(documentHeight, offset, frameHeight);
}

void QZMarketWarrant::validateMenu(QMenu *, QZGridColumn *column)
{
    m_logic.rightClickSelectTableColumn = column ? column->identifier() : QString();
}

// ---- Underlying search (the search form) -----------------------------------------------------

void QZMarketWarrant::setModel(const QZStockItem &stock)
{
    // The page's own security in the box until the member picks another.
    if (m_searchView && stock.securityCode() != m_lastModelCode)
        m_searchView->searchFiled()->setText(stock.name());
    m_lastModelCode = stock.securityCode();
    m_logic.setModel(stock);
}

void QZMarketWarrant::setUpSearchView()
{
    if (m_logic.isON() || m_searchView)
        return;
    m_stcokName->hide();
    // The host draws the frame lines around the box.
    m_searchFiledView = new DrawViewBgColor(QRect(), qzMarketWarrantViewColor("kTheme_f_main"), m_filterBar);
    m_searchFiledView->setObjectName(QStringLiteral("searchFiledView"));
    m_searchView = new SearchView(m_searchFiledView);
    m_searchView->setObjectName(QStringLiteral("warrantSearchView"));
    m_searchView->setUpPanelBox(QStringLiteral("输入正股代码/名称"), qzMarketWarrantViewColor("kTheme_t_edit_def"),
                                qzMarketWarrantViewColor("kTheme_t_main"), qzMarketWarrantViewColor("kTheme_kmain_bg"),
                                this);
    // Every market is searched; the list keeps the Hong Kong rows itself.
    m_searchView->setOnlyStock(false);
    m_searchView->setOnlyHKStock(false);
    m_searchView->setExceptSectionStocks(false);
}

QZSearViewController *QZMarketWarrant::ensureSearchViewVc()
{
    if (!m_searchViewVc) {
        m_searchViewVc = QZSearViewController::makeHidden(this, this);
        m_searchViewVc->setShowAddBtn(false);
    }
    return m_searchViewVc;
}

void QZMarketWarrant::searchViewPopUpWindow(SearchView *, const QList<QZSearchStockData> &rows)
{
    QZSearViewController *list = ensureSearchViewVc();
    const QRectF content(0, 0, kSearchPopWidth, kSearchPopHeight);
    if (!m_popWindow) {
        auto *pop = new QZPopWindow(content, this);
        pop->setObjectName(QStringLiteral("warrantSearchPopWindow"));
        pop->setPopDelegate(this);
        pop->setContentView(list);
        m_popWindow = pop;
    }
    m_popWindow->move(m_searchFiledView->mapToGlobal(QPoint(0, m_searchFiledView->height())));
    list->setGeometry(content.toRect());
    list->setData(QZMarketWarrantLogic::hongKongRows(rows));
    // Also without a Hong Kong row: the list says so.
    m_popWindow->popUpWindow();
}

void QZMarketWarrant::searchViewPopDownWindow(SearchView *)
{
    QZSearViewController::dropPopWindow(m_popWindow, m_searchViewVc, this);
}

void QZMarketWarrant::selectResultRow(int row)
{
    QZSearViewController *list = ensureSearchViewVc();
    if (list->highlightRow(row))
        m_enertItem = list->data().at(row);
}

void QZMarketWarrant::searchViewMoveUpItem(SearchView *)
{
    QZSearViewController *list = ensureSearchViewVc();
    const int r = list->selectRow();
    if (r > 0 && r < int(list->data().size()))
        selectResultRow(r - 1);
}

void QZMarketWarrant::searchViewMoveDownItem(SearchView *)
{
    QZSearViewController *list = ensureSearchViewVc();
    const int r = list->selectRow();
    if (r >= 0 && r < int(list->data().size()) - 1)
        selectResultRow(r + 1);
}

void QZMarketWarrant::searchViewEnterItem(SearchView *)
{
    if (m_searchView->searchFiled()->text().isEmpty()) {
        // No underlying: the warrants and CBBCs of all of them.
        m_logic.chooseUnderlying(std::nullopt);
        return;
    }
    QZSearViewController *list = ensureSearchViewVc();
    // Without a row the current underlying stays.
    if (const std::optional<QZStockItem> stock = QZMarketWarrantLogic::enterPick(list->data(), &m_enertItem, list->selectRow()))
        pickUnderlying(*stock);
}

void QZMarketWarrant::searchVcDidSelectedItem(QZSearViewController *, const QZSearchStockData &row)
{
    const QString name = row.cnName().isEmpty() ? row.enName() : row.cnName();
    pickUnderlying(QZStockItem::itemWithCode(row.code(), name, row.dataType()));
}

void QZMarketWarrant::pickUnderlying(const QZStockItem &stock)
{
    m_searchView->searchFiled()->setText(stock.name());
    m_logic.chooseUnderlying(stock);
    if (m_popWindow)
        m_popWindow->popDownWindow();
}

QZPopWindow *QZMarketWarrant::popWindow() const
{
    return m_popWindow;
}

QZSearViewController *QZMarketWarrant::searchViewVc() const
{
    return m_searchViewVc;
}

QMenu *QZMarketWarrant::rightClickMenu() const
{
    return m_rightClickMenu;
}
