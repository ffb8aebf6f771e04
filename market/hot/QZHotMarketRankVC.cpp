/*
 * Connects a tab strip and a set of ranking tables to one QZHotMarketRankLogic, which holds the
 * lists, the chosen rows and the current tab. A refresh goes to the logic and comes back through
 * its listChanged signal into reloadList; a click on a tab or row changes the logic first and the
 * widgets after. Tables are built on first use and kept in a map by list tag, and the selection
 * and row callbacks turn a table back into its tag with tagOf. The concrete tiles at the end pick
 * the kind, expose the logic's fields by reference and send the first request.
 */
#include "market/hot/QZHotMarketRankVC.h"

#include "common/QZMainWindowHook.h"
#include "common/QZSkinThemeManager.h"
#include "market/hot/QZHotMarketCellText.h"
#include "market/hot/QZHotMarketTableView.h"
#include "market/module/MarketSendDataDelegate.h"
#include "market/widgets/QZMarketPaintedRowView.h"
#include "session/member/UserModel.h"
#include "uikit/views/QZButton.h"
#include "uikit/views/QZTableRowView.h"
#include "uikit/views/QZTableView.h"

#include <QLoggingCategory>
#include <QMouseEvent>

Q_LOGGING_CATEGORY(lcHotFund, "qz.market.hot.fund")

namespace {

constexpr double kRankTopHeight = 24.0;
constexpr double kRankMoreWidth = 20.0;
// The tables' rows, reused across refreshes; each draws its own cells.
constexpr char kRankRowIdentifier[] = "HotRankRowView";

void logFundRow(const QString &dataType, qint64 statement)
{
    qCInfo(lcHotFund, "FUND IN OUT TABLE: model.dataType = %s, row:%lld", qPrintable(dataType), qlonglong(statement));
}

} // namespace

QZHotMarketRankVC::QZHotMarketRankVC(qint64 tileType, QZHotMarketRankLogic::Kind kind, qint64 marketType,
                                     QWidget *parent, QZSocketManager *sockets)
    : QZHotMarketTile(tileType, marketType, parent), m_logic(new QZHotMarketRankLogic(kind, marketType, this))
{
    m_logic->setSockets(sockets);
    // Handed over as a callable, so the right is read from the current user when the logic asks,
    // not fixed when the tile is built.
    m_logic->canReadLv2 = [] { return UserModel::currentUser()->canReadLv2(); };
    m_logic->isInWatchlist = qz::hotcell::isInMemberWatchlist;
    connect(m_logic, &QZHotMarketRankLogic::listChanged, this, &QZHotMarketRankVC::reloadList);
    m_tabMenu = new QZHotMarketTabView(m_logic->tabTitles(), qz::hotcell::tabFont(), "kTheme_t_main", "kTheme_t_focus2",
                                       "kTheme_kmain_bg2", "kTheme_btnc_tabSelBg", this, kRankTopHeight, 16, this);
    m_moreBtn = new QZButton(QString(), QZSkinThemeManager::shareSkinManager()->imageForName(QStringLiteral("QZMarket_arrow")),
                             false, this);
    m_moreBtn->setObjectName(QStringLiteral("hotMarketMoreBtn"));
    m_moreBtn->addTarget(this, [this](QZButton *) { moreBtnClick(); });
    // The button exists for the fund flow too, only hidden; layoutViews then gives its width to
    // the strip.
    m_moreBtn->setVisible(kind != QZHotMarketRankLogic::Kind::FundFlow);
    // The strip starts on tab 0 without calling its delegate, so the first table has to be built
    // and shown here.
    showCurrentTable();
}

QZHotMarketRankVC::~QZHotMarketRankVC()
{
    // Delegates go first: a table emptied must not reach another through the
    // selection it drops.
    for (QZHotMarketTableView *t : std::as_const(m_tables)) {
        // The tables are child widgets: QWidget deletes them after this class's members and
        // interfaces are gone, so by then they must hold no pointer back to this object.
        t->tableView()->setDelegate(nullptr);
        t->tableView()->setEventDelegate(nullptr);
    }
    for (QZHotMarketTableView *t : std::as_const(m_tables))
        t->tableView()->setDataSource(nullptr);
}

void QZHotMarketRankVC::refreshRank()
{
    noteRefresh();
    m_logic->refresh();
}

// Returns the table stored under the tag, or builds it hidden with this object as data source and
// both delegates. Visibility is left to showCurrentTable, so asking for a table never changes what
// the user sees.
QZHotMarketTableView *QZHotMarketRankVC::tableOfTag(qint64 tag)
{
    if (QZHotMarketTableView *t = m_tables.value(tag))
        return t;
    const QZHotMarketRankLogic::ListSpec list = QZHotMarketRankLogic::lists(m_logic->kind()).value(tag);
    auto *t = new QZHotMarketTableView(QRectF(rect()), QZHotMarketRankLogic::identifiers(list),
                                       QZHotMarketRankLogic::headerTitles(list), tag, this);
    t->hide();
    QZTableView *table = t->tableView();
    // The width is read each time the maker runs, so a row made after a resize starts at the
    // table's present width.
    table->registerViewMaker(QString::fromLatin1(kRankRowIdentifier), [table] {
        return new QZMarketPaintedRowView(QRectF(0, 0, table->width(), QZHotMarketRankLogic::kRowHeight),
                                          QZHotMarketRankLogic::kRowHeight, true);
    });
    table->setDataSource(this);
    table->setDelegate(this);
    table->setEventDelegate(this);
    // Stored before layoutViews, which places only the tables it finds in the map. Until this line
    // tagOf answers -1 for the new table.
    m_tables.insert(tag, t);
    layoutViews();
    return t;
}

// Searches the few tables by their inner QZTableView, because the callbacks pass that and not the
// wrapper the map holds. A table not in the map gives -1.
qint64 QZHotMarketRankVC::tagOf(const QZTableView *tableView) const
{
    for (auto it = m_tables.cbegin(); it != m_tables.cend(); ++it)
        if (it.value()->tableView() == tableView)
            return it.key();
    return -1;
}

void QZHotMarketRankVC::showCurrentTable()
{
    const qint64 current = m_logic->currentTag();
    // Fetched before the loop: a table built just now is then already in the map and becomes
    // visible with the same pass that hides the others.
    QZHotMarketTableView *shown = tableOfTag(current);
    for (QZHotMarketTableView *t : std::as_const(m_tables))
        t->setVisible(t == shown);
    reloadList(current);
}

// Also the slot for listChanged, so the tag may name a list whose table has not been built yet;
// tableOfTag then makes it, hidden.
void QZHotMarketRankVC::reloadList(qint64 tag)
{
    QZHotMarketTableView *t = tableOfTag(tag);
    QZTableView *table = t->tableView();
    // The selection calls below can come back through tableViewSelectionDidChange. The flag makes
    // that return at once, so a refresh neither overwrites the stored row nor reports a choice the
    // user did not make.
    m_reloading = true;
    // With row 7 stored and a new list of 5 rows, the table is deselected, but this method does
    // not clear the stored 7. If a later list has 10 rows, row 7 is selected again.
    const qint64 stored = m_logic->selectedRow(tag);
    // The stored row is chosen again when the new list still has it.
    if (stored >= 0 && stored < m_logic->rows(tag).size())
        table->selectRowIndexes({int(stored)}, false);
    else
        table->deselectAll();
    table->reloadData();
    m_reloading = false;
}

void QZHotMarketRankVC::layoutViews()
{
    const int w = width();
    const int h = height();
    // Without a more-button the strip takes the whole top.
    const int more = m_logic->kind() != QZHotMarketRankLogic::Kind::FundFlow ? int(kRankMoreWidth) : 0;
    // In a tile 300 wide and 200 high with a more-button, the strip is 280 wide, the button covers
    // x 280 to 300, and the tables get 176 points below the top 24. The clamps to 0 prevent
    // negative sizes in a tile smaller than its strip or button.
    if (m_tabMenu)
        m_tabMenu->setGeometry(QRect(0, 0, std::max(0, w - more), int(kRankTopHeight)));
    if (m_moreBtn)
        m_moreBtn->setGeometry(QRect(w - int(kRankMoreWidth), 4, int(kRankMoreWidth), 16));
    const QRect bottom(0, int(kRankTopHeight), w, std::max(0, h - int(kRankTopHeight)));
    for (QZHotMarketTableView *t : std::as_const(m_tables))
        t->setGeometry(bottom);
}

void QZHotMarketRankVC::resizeEvent(QResizeEvent *event)
{
    QZHotMarketTile::resizeEvent(event);
    layoutViews();
}

int QZHotMarketRankVC::numberOfRowsInTableView(QZTableView *)
{
    return int(m_logic->numberOfRows());
}

QWidget *QZHotMarketRankVC::viewForTableColumn(QZTableView *, int, int)
{
    // The row view draws its cells (tableViewDidAddRowView fills them).
    return nullptr;
}

QWidget *QZHotMarketRankVC::rowViewForRow(QZTableView *tableView, int)
{
    // The identifier must be the one registered in tableOfTag. The row number is not needed here,
    // since tableViewDidAddRowView fills the view afterwards.
    return tableView->makeViewWithIdentifier(QString::fromLatin1(kRankRowIdentifier));
}

// Row views are reused, so colours, chosen state, font and cells are set again for the row the
// view now stands for. Any QZTableRowView gets the colours; the cells need a
// QZMarketPaintedRowView.
void QZHotMarketRankVC::tableViewDidAddRowView(QZTableView *tableView, QWidget *rowView, int row)
{
    auto *view = qobject_cast<QZTableRowView *>(rowView);
    if (!view)
        return;
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    view->setSelColor(skin->colorForName("kTheme_grid_selected"));
    view->setHoverColor(skin->colorForName("kTheme_grid_bottomline"));
    view->setDefBgColor(skin->colorForName("kTheme_kmain_bg"));
    const bool chosen = row == m_logic->selectedRow(tagOf(tableView));
    if (chosen)
        view->setBackgroundColor(skin->colorForName("kTheme_grid_selected"));
    // A reused row may have been the chosen one.
    if (view->isChoosed() != chosen)
        view->setIsChoosed(chosen);
    auto *painted = qobject_cast<QZMarketPaintedRowView *>(view);
    if (!painted)
        return;
    // The font the tile's widgets have, as the cell labels had it.
    painted->setTextFont(painted->font());
    const QZHotMarketTableView *owner = m_tables.value(tagOf(tableView));
    const QStringList ids = owner ? owner->identifiers() : QStringList();
    QList<QZMarketPaintedRowView::Cell> cells;
    const int columns = tableView->numberOfColumns();
    cells.reserve(columns);
    for (int column = 0; column < columns; ++column) {
        // Columns match by position: column i shows the field named by the owner's identifier i.
        // value() gives an empty identifier instead of asserting when there are fewer identifiers
        // than columns.
        const QZHotMarketRankLogic::Cell c = m_logic->cellAt(ids.value(column), row);
        QZMarketPaintedRowView::Cell cell;
        cell.text = c.text;
        cell.color = skin->colorForName(QString::fromLatin1(c.color));
        cell.alignment = c.rightAligned ? qz::TextAlignment::Right : qz::TextAlignment::Left;
        cells.append(cell);
    }
    painted->setCells(cells);
}

void QZHotMarketRankVC::tableViewSelectionDidChange(QZTableView *tableView)
{
    if (m_reloading)
        return;
    const qint64 tag = tagOf(tableView);
    const qint64 row = tableView->selectedRow();
    // Read before selectRow replaces it; afterwards the row that has to lose its highlight could
    // no longer be found.
    const qint64 previous = m_logic->selectedRow(tag);
    // A false answer ends the handling here: nothing is repainted, logged or reported.
    if (!m_logic->selectRow(tag, row))
        return;
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    // Going from row 2 to row 5 clears row 2 here and colours row 5 below, without a reload. Where
    // no row view is returned the step is skipped, and the row gets its look from
    // tableViewDidAddRowView when it is added.
    if (auto *old = qobject_cast<QZTableRowView *>(tableView->rowViewAtRow(int(previous), false))) {
        old->setBackgroundColor(Qt::transparent);
        old->setIsChoosed(false);
    }
    if (auto *now = qobject_cast<QZTableRowView *>(tableView->rowViewAtRow(int(row), false))) {
        now->setBackgroundColor(skin->colorForName("kTheme_grid_selected"));
        now->setIsChoosed(true);
    }
    // A row without an item keeps its highlight but is neither logged nor passed to the delegate.
    const std::optional<QZStockItem> item = m_logic->itemAt(tag, row);
    if (item && m_logic->kind() == QZHotMarketRankLogic::Kind::FundFlow)
        logFundRow(item->dataType(), 1);
    if (item && delegate())
        delegate()->hotMarketTableView(tableView, *item, row);
}

void QZHotMarketRankVC::tableViewDidMouseDoubleClick(QZTableView *tableView, QMouseEvent *)
{
    const qint64 tag = tagOf(tableView);
    // The logic decides whether a double click opens anything; without an item the click has no
    // effect.
    const std::optional<QZStockItem> item = m_logic->doubleClickItem(tag, tableView->selectedRow());
    if (!item)
        return;
    if (m_logic->kind() == QZHotMarketRankLogic::Kind::FundFlow)
        logFundRow(m_logic->itemAt(tag, tableView->selectedRow())->dataType(), 2);
    // The pointer refers to the local item, which lives only until this method returns.
    QZMainWindowHook::swithToModuleWithStock(1, &*item);
}

void QZHotMarketRankVC::widthSelfFitTabViewDidSelectIndex(QZHotMarketTabView *, qint64 index)
{
    // The index must change first, because showCurrentTable asks the logic for the current tag.
    // The table then shows the rows already held, and the refresh brings newer ones through
    // listChanged. The call goes straight to the logic, so noteRefresh does not run for a tab
    // change.
    m_logic->curentIndex = index;
    showCurrentTable();
    m_logic->refresh();
}

void QZHotMarketRankVC::moreBtnClick()
{
    const QZHotMarketRankLogic::MoreTarget target = m_logic->moreTarget();
    // Jump, then reload sorted.
    if (moreBlock) {
        moreBlock(target.firstMenu, target.listCode, target.sortKey);
        return;
    }
    jumpThenSort(target.firstMenu, 1, target.listCode, target.sortKey);
}

// The base constructor has already made the logic when these references are bound. Writing
// turnOverSelectedRow therefore writes the logic's row for list 1; there is no second copy to keep
// in step.
QZHKHotMarketTurnOver::QZHKHotMarketTurnOver(qint64 marketType, QWidget *parent, QZSocketManager *sockets)
    : QZHotMarketRankVC(6, QZHotMarketRankLogic::Kind::TurnOver, marketType, parent, sockets),
      curentIndex(logic()->curentIndex), turnOverRateSelectedRow(logic()->selectedRow(0)),
      turnOverSelectedRow(logic()->selectedRow(1)), relativeRatioSelectedRow(logic()->selectedRow(2))
{
    setObjectName(QStringLiteral("hotMarketTurnOver"));
    // The first request when the view loads.
    logic()->refresh();
}

// Gives a pointer into the logic's own storage, so the caller can read or set the row, or null
// when the current index has no list. With index 1 the US market gives the volume ratio's row,
// while Hong Kong without Level-2 gives null because it has one tab.
qint64 *QZHKHotMarketTurnOver::currentSelectedRow(bool canReadLv2)
{
    // Tabs: Hong Kong with Level-2 and A-shares turnover ratio, turnover,
    // volume ratio; Hong Kong without Level-2 turnover only; the US turnover
    // ratio and volume ratio.
    qint64 *hkLv2[] = {&turnOverRateSelectedRow, &turnOverSelectedRow, &relativeRatioSelectedRow};
    qint64 *hkBasic[] = {&turnOverSelectedRow};
    qint64 *us[] = {&turnOverRateSelectedRow, &relativeRatioSelectedRow};
    const auto pick = [this](qint64 **rows, qint64 count) { return curentIndex >= 0 && curentIndex < count ? rows[curentIndex] : nullptr; };
    // Tested before the Level-2 right, which has no effect on the US tabs.
    if (marketType() == 2)
        return pick(us, 2);
    if (marketType() == 0 && !canReadLv2)
        return pick(hkBasic, 1);
    return pick(hkLv2, 3);
}

// List 0 is the swing and list 1 the entrust ratio; the references follow that order of tags.
QZHotMarketSwingCommittee::QZHotMarketSwingCommittee(qint64 marketType, QWidget *parent, QZSocketManager *sockets)
    : QZHotMarketRankVC(7, QZHotMarketRankLogic::Kind::SwingCommittee, marketType, parent, sockets),
      curentIndex(logic()->curentIndex), swingSelectedRow(logic()->selectedRow(0)),
      committeeSelectedRow(logic()->selectedRow(1))
{
    setObjectName(QStringLiteral("hotMarketSwingCommittee"));
    logic()->refresh();
}

// The FundFlow kind is what hides the more-button and turns on the row logging in the shared
// handlers.
QZHotMarketFundInOutVC::QZHotMarketFundInOutVC(qint64 marketType, QWidget *parent, QZSocketManager *sockets)
    : QZHotMarketRankVC(5, QZHotMarketRankLogic::Kind::FundFlow, marketType, parent, sockets),
      curentIndex(logic()->curentIndex), fundInSelectedRow(logic()->selectedRow(0)),
      fundOutSelectedRow(logic()->selectedRow(1))
{
    setObjectName(QStringLiteral("hotMarketFundInOut"));
    logic()->refresh();
}
