/*
 * Keeps the dashboard's tiles in nine guarded slots indexed by type and makes a tile when its
 * accessor first needs it. Refreshes go out to the tiles; a row chosen in one comes back through
 * hotMarketTableView and is passed to the chart tile's panel. Only one table and row are
 * remembered as chosen, and the mark in the previous tile is cleared when the choice moves. A
 * Level-2 change drops the tiles, signals the widget to build new cards and then requests the data
 * again.
 */
#include "market/hot/QZHotMarketContainerLogic.h"

#include "market/hot/QZHotMarketChartVC.h"
#include "market/hot/QZHotMarketTiles.h"
#include "quote/QZSubStockPanelVC.h"
#include "session/member/UserModel.h"
#include "uikit/views/QZTableDataSource.h"
#include "uikit/views/QZTableRowView.h"
#include "uikit/views/QZTableView.h"

#include <cmath>
#include <typeinfo>

QZHotMarketContainerLogic::QZHotMarketContainerLogic(qint64 marketType, QObject *parent)
    : QObject(parent), m_marketType(marketType)
{
    setServices({});
}

QZHotMarketContainerLogic::~QZHotMarketContainerLogic()
{
    // Covers tiles that no card has taken; those already deleted with a card read as null.
    cleanPreView();
}

void QZHotMarketContainerLogic::setServices(Services services)
{
    // The default asks for the current user at each call, so a change of member is seen without
    // setting the services again. It also means canReadLv2 can be called without testing for an
    // empty function.
    if (!services.canReadLv2)
        services.canReadLv2 = [] { return UserModel::currentUser()->canReadLv2(); };
    m_services = std::move(services);
}

// ---- Tiles ------------------------------------------------------------------------------------

template <class T, class... Args>
T *QZHotMarketContainerLogic::tile(qint64 type, Args... args)
{
    // A slot reads as empty again once its tile is deleted elsewhere, for instance with its card,
    // so the next call makes a new tile instead of returning a dangling pointer.
    if (!m_tiles[size_t(type)]) {
        auto *made = new T(args...);
        m_tiles[size_t(type)] = made;
        return made;
    }
    // The unchecked cast holds only while each type number is used with a single class T.
    return static_cast<T *>(m_tiles[size_t(type)].data());
}

QZHotMarketTimeChartVC *QZHotMarketContainerLogic::timeChartVC()
{
    // Must be read before tile() fills the slot; the click block is then set on a new tile only.
    const bool fresh = !m_tiles[0];
    QZHotMarketTimeChartVC *t = tile<QZHotMarketTimeChartVC>(0, m_marketType);
    if (fresh)
        t->clickBlock = [self = QPointer<QZHotMarketContainerLogic>(this)](const QZStockItem &stock) {
            // hotBlock is looked up at click time, so it may be assigned after the tile was made.
            if (self && self->hotBlock)
                self->hotBlock(stock);
        };
    return t;
}

QZHotMarketBarChartVC *QZHotMarketContainerLogic::barChartVC() { return tile<QZHotMarketBarChartVC>(1, m_marketType); }
QZHotMarketPlateVC *QZHotMarketContainerLogic::plateVC() { return tile<QZHotMarketPlateVC>(2, m_marketType); }

QZHotMarketZdVC *QZHotMarketContainerLogic::hotMarketZdVC()
{
    QZHotMarketZdVC *t = tile<QZHotMarketZdVC>(3, m_marketType, qint64(0));
    t->setDelegate(this);
    return t;
}

QZHotMarketZdVC *QZHotMarketContainerLogic::hotMarketETFZdVC()
{
    // The same class as type 3, told apart by the second argument, 1 instead of 0.
    QZHotMarketZdVC *t = tile<QZHotMarketZdVC>(4, m_marketType, qint64(1));
    t->setDelegate(this);
    return t;
}

QZHotMarketFundInOutVC *QZHotMarketContainerLogic::fundVC()
{
    QZHotMarketFundInOutVC *t = tile<QZHotMarketFundInOutVC>(5, m_marketType);
    t->setDelegate(this);
    return t;
}

QZHKHotMarketTurnOver *QZHotMarketContainerLogic::turnOverVC()
{
    QZHKHotMarketTurnOver *t = tile<QZHKHotMarketTurnOver>(6, m_marketType);
    t->setDelegate(this);
    return t;
}

QZHotMarketSwingCommittee *QZHotMarketContainerLogic::swingVC()
{
    QZHotMarketSwingCommittee *t = tile<QZHotMarketSwingCommittee>(7, m_marketType);
    t->setDelegate(this);
    return t;
}

QZHotMarketChartVC *QZHotMarketContainerLogic::marketChartVC()
{
    // Made without a parent; the card that shows the tile adopts it later.
    return tile<QZHotMarketChartVC>(8, static_cast<QWidget *>(nullptr));
}

QZHotMarketTile *QZHotMarketContainerLogic::destinationViewFromIntegerType(qint64 type)
{
    switch (type) {
    case 0:
        return timeChartVC();
    case 1:
        return barChartVC();
    case 2:
        return plateVC();
    case 3:
        return hotMarketZdVC();
    case 4:
        return hotMarketETFZdVC();
    case 5:
        return fundVC();
    case 6:
        return turnOverVC();
    case 7:
        return swingVC();
    case 8:
        return marketChartVC();
    default:
        return nullptr;
    }
}

QZHotMarketTile *QZHotMarketContainerLogic::tileIfMade(qint64 type) const
{
    return type >= 0 && type <= 8 ? m_tiles[size_t(type)].data() : nullptr;
}

qint64 QZHotMarketContainerLogic::convertTypeFromIndex(qint64 index) const
{
    // An index outside the grid falls back to type 0 rather than failing.
    if (index < 0 || index > 8)
        return 0;
    if (!isHongKong() || canReadLv2())
        return index;
    // Index 4 gives type 6 and index 5 gives type 8. The three trailing zeros are filler that
    // cardCount, 6 in this case, keeps out of the layout.
    static const qint64 basic[9] = {0, 1, 2, 3, 6, 8, 0, 0, 0};
    return basic[index];
}

qint64 QZHotMarketContainerLogic::cardCount() const
{
    return !isHongKong() || canReadLv2() ? 9 : 6;
}

// ---- Refresh -------------------------------------------------------------------------------------

void QZHotMarketContainerLogic::refreshListData()
{
    // These accessors create a missing tile, so for a Hong Kong member without Level-2 the types 5
    // and 7 are made here although no card shows them. Types 3 and 4 are refreshed only if they
    // exist, and the chart tile is left out because chosen rows feed it.
    timeChartVC()->refreshTimeChart();
    barChartVC()->refreshStockUpDownBarChart();
    swingVC()->refreshSwingCommitteeList();
    if (m_tiles[3])
        hotMarketZdVC()->refreshData();
    if (m_tiles[4])
        hotMarketETFZdVC()->refreshData();
    fundVC()->refreshFundInOutData();
    turnOverVC()->refreshTurnOverData();
    plateVC()->refreshHotMarketBlockData();
}

void QZHotMarketContainerLogic::threeSecondsRefresh()
{
    // A basic-quote member's index chart does not move: one answer is enough
    // until a reload asks again.
    if (isHongKong() && !canReadLv2() && timeChartVC()->hasDataFlag)
        return;
    refreshListData();
}

// ---- Chosen row -----------------------------------------------------------------------------------

void QZHotMarketContainerLogic::clearPrevious(QZHotMarketTile *previous)
{
    if (!previous)
        return;
    // By the exact class: a subclass does not count.
    const std::type_info &kind = typeid(*previous);
    if (kind == typeid(QZHotMarketSwingCommittee)) {
        // curentIndex tells which of the two lists is on show; only that list's row is reset, to
        // -1 for none.
        auto *swing = static_cast<QZHotMarketSwingCommittee *>(previous);
        (swing->curentIndex == 0 ? swing->swingSelectedRow : swing->committeeSelectedRow) = -1;
    } else if (kind == typeid(QZHotMarketFundInOutVC)) {
        auto *fund = static_cast<QZHotMarketFundInOutVC *>(previous);
        (fund->curentIndex == 0 ? fund->fundInSelectedRow : fund->fundOutSelectedRow) = -1;
    } else if (kind == typeid(QZHKHotMarketTurnOver)) {
        // A null result means there is no row to reset.
        if (qint64 *row = static_cast<QZHKHotMarketTurnOver *>(previous)->currentSelectedRow(canReadLv2()))
            *row = -1;
    } else if (previous == m_tiles[3] || previous == m_tiles[4]) {
        auto *zd = static_cast<QZHotMarketZdVC *>(previous);
        zd->setASCSelRow(-1);
        zd->setDESCSelRow(-1);
    }
}

// The previous mark is cleared only if its table still exists, a row was chosen and the new choice
// lies in a different table of a different tile. A move between two tables of one tile is not
// cleared here.
void QZHotMarketContainerLogic::hotMarketTableView(QZTableView *tableView, const QZStockItem &item, qint64 row)
{
    QZTableView *previous = m_chosenTable.data();
    QZHotMarketTile *previousTile =
        previous ? dynamic_cast<QZHotMarketTile *>(previous->delegate()) : nullptr;
    QZHotMarketTile *tile = tableView ? dynamic_cast<QZHotMarketTile *>(tableView->delegate()) : nullptr;
    bool clear = previous && previous != tableView && tile != previousTile && m_chosenRow != -1;
    if (clear && !isHongKong()) {
        // The stored row may be gone from a table that reloaded since.
        qz::QZTableDataSource *source = previous->dataSource();
        // A remembered row 7 in a table that now has 5 rows fails 7 < 5, and the clearing is
        // skipped.
        clear = source && m_chosenRow < source->numberOfRowsInTableView(previous);
    }
    if (clear) {
        // The row may have no view at the moment; the tile's own stored row is reset below either
        // way.
        if (auto *rowView = qobject_cast<QZTableRowView *>(previous->rowViewAtRow(int(m_chosenRow), false))) {
            rowView->setBackgroundColor(Qt::transparent);
            rowView->setIsChoosed(false);
        }
        clearPrevious(previousTile);
    }
    // Replaced only now, because the clearing above still needs the old table and row.
    m_chosenTable = tableView;
    m_chosenRow = row;
    // Creates the chart tile if it does not exist yet.
    marketChartVC()->panelVC()->stockPanelJumpRefreshUI(item);
}

// ---- Level-2 change ---------------------------------------------------------------------------------

void QZHotMarketContainerLogic::cleanPreView()
{
    for (QPointer<QZHotMarketTile> &t : m_tiles) {
        // Deleting a slot that has already gone null does nothing, so this can run repeatedly, as
        // it does from both the widget's and the logic's destructors.
        delete t.data();
        t = nullptr;
    }
    m_chosenTable = nullptr;
    m_chosenRow = -1;
}

void QZHotMarketContainerLogic::switchBMPStatus()
{
    // The order matters. Old tiles must be gone before the cards are rebuilt, and the directly
    // connected widget finishes rebuilding before the emit returns, so the refresh reaches tiles
    // that already sit in their cards.
    cleanPreView();
    Q_EMIT rebuildCards();
    refreshListData();
}

// ---- Geometry ----------------------------------------------------------------------------------------

QRectF QZHotMarketContainerLogic::cardFrame(qint64 index, const QSizeF &size)
{
    // Three cells and four gaps fill each direction: 948 by 648 gives cells of (948 - 48) / 3 =
    // 300 by (648 - 48) / 3 = 200. Index 4 is column 1, row 1, so its frame starts at x = 12 + 312
    // = 324 and y = 12 + 212 = 224.
    const double cellW = (size.width() - 4.0 * kGap) / 3.0;
    const double cellH = (size.height() - 4.0 * kGap) / 3.0;
    const qint64 column = index % 3;
    const qint64 row = index / 3;
    const double x = kGap + double(column) * (cellW + kGap);
    // Row 0 is the top row and y grows upward, hence 2 - row: at a height of 648 it starts at 12 +
    // 2 * 212 = 436.
    const double y = kGap + double(2 - row) * (cellH + kGap);
    // Each figure is cut separately, so gaps can differ by a point. At width 950 the columns start
    // at 12, 324 and 637 with cells 300 wide, leaving gaps of 12 and 13.
    return {std::trunc(x), std::trunc(y), std::trunc(cellW), std::trunc(cellH)};
}

bool QZHotMarketContainerLogic::takeSize(const QSizeF &size)
{
    // A default QSizeF is -1 by -1, so the first real size counts as new.
    if (size == m_size)
        return false;
    m_size = size;
    return true;
}
