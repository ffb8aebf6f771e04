#pragma once

#include "market/legacy/QZLegacyIndexListPolicy.h"
#include "market/legacy/QZLegacyListLogic.h"
#include "market/list/QZBaseMarketListLogic.h"
#include "uikit/grid/QZGridColumn.h"
#include "uikit/grid/QZIndexSet.h"
#include "uikit/grid/QZSortDescriptor.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class HqDetailBySecurityCodesResponse;
class QZScheduledTimer;

// The headless core of the older index lists: the indexes of a market
// (10021) and the constituents of its headline indexes (10019), one list at a
// time in one grid; quotes of the rows shown for Level-2 members and of all
// rows on the basic-quote bar (66), alert signs (107), the local sort, the
// header menu, the selection settle, opening a row and the row menu. What
// differs between markets is its policy; the widget lays out the grid and
// carries out what it signals.
//
// The list requests share one "list" channel, so a list switch drops the
// answer of the list left. Main thread only.
class QZLegacyIndexListLogic : public QObject
{
    Q_OBJECT

public:
    using Services = QZLegacyListServices;
    using CellValue = QZBaseMarketListLogic::CellValue;
    using DelayTip = QZBaseMarketListLogic::DelayTip;
    using RowAction = QZLegacyListLogic::RowAction;
    using RowMenuItem = QZLegacyListLogic::RowMenuItem;
    using Cell = QZLegacyListLogic::Cell;
    using StockBlock = std::function<void(const QZStockItem &)>;

    static constexpr qint64 kFrozenColumns = 3;
    static constexpr double kRowHeight = 24;
    static constexpr int kBarHeight = 50;
    static constexpr qint64 kSettleMs = 100;
    static constexpr qint64 kHandOffMs = 200;
    static constexpr double kDefaultWidth = 86;

    QZLegacyIndexListLogic(QZLegacyIndexListPolicy policy, Services services, QObject *parent = nullptr);
    ~QZLegacyIndexListLogic() override;

    const QZLegacyIndexListPolicy &policy() const { return m_policy; }
    qz::ScreenLifetime &lifetime() { return m_lifetime; }
    bool canReadLv2() const;

    // ---- State -------------------------------------------------------------------
    qint64 listType = 0;
    QList<QZMraketSocketModel> dataArrM;
    qint64 selectRow = -1;
    std::optional<QZMraketSocketModel> currentSelectedStockItem;
    bool isFirstIn = true;
    bool bmpFirstRef = true;
    bool isScrollViewing = false;
    // Set before the view loads: no list is asked at load.
    bool forbidRequest = false;
    // Paging of a paged constituent list, and its server sort (null: the
    // policy's order).
    QString pbOffset = QStringLiteral("0");
    QString pbLastReqOffset = QStringLiteral("0");
    QString pbLimit;
    QString sortKey;
    QString sortAsc;
    StockBlock hkMarketIndexListBlock;     // a constituent opened
    StockBlock hkMarketIndexListNameBlock; // an index row opened, before the switch
    StockBlock doubleClickBlock;           // an index row opened, after it

    // ---- Columns -----------------------------------------------------------------------
    // The grid's columns; the grid holds this very list.
    const qz::QZGridColumnList &arrColumns() const { return m_arrColumns; }
    // The column set of a list type: 15 for the indexes, 27 for constituents.
    void setIdent(qint64 type);
    qint64 numberOfRows() const { return dataArrM.size(); }
    qint64 numberOfColumns() const { return qint64(m_arrColumns->size()); }
    QString identifierAt(qint64 column) const;
    double widthForColumn(qint64 column) const;
    // The header menu: the column under the right click, the items' state,
    // and the chosen column put just before the right-clicked one.
    void setRightClickSelectTableColumnTag(qint64 tag) { m_rightClickTag = tag; }
    bool headerMenuItemEnabled(qint64 tag) const { return tag != m_rightClickTag; }
    void moveColumnInFrontOfRightClicked(qint64 tag);
    // Dragged rows dropped before toIndex.
    bool moveRows(const qz::QZIndexSet &rows, qint64 toIndex);

    // ---- Life cycle ------------------------------------------------------------------
    void viewDidLoad();
    void viewDidAppear();
    void viewWillDisappear();
    void setListType(qint64 type);

    // ---- Requests and the host's tick -------------------------------------------------
    void requestIndexListData();
    void refreshIndexListData();
    void manualRefreshStockListDetail();
    void refreshStockWarningSign();
    void stockSatelliteInfoRefresh();
    void listAnswer(const QList<QZMraketSocketModel> &rows);
    // A page of a paged list (or its re-sort), taken while its offset is
    // still the next one.
    void pageAnswer(const QList<QZMraketSocketModel> &rows);
    void quoteAnswer(const HqDetailBySecurityCodesResponse &answer);
    void switchBMP();
    void bmpRefresh();

    // ---- Grid --------------------------------------------------------------------------
    // A paint begins: colours and the watchlist are read again.
    void beginDrawingPass();
    CellValue cellValue(qint64 column, qint64 row) const;
    QColor backgroundColor(qint64 row) const;
    DelayTip delayTip(qint64 row, const QPointF &mouse, const QRectF &cellFrame, QRectF *iconRect) const;
    void setVisibleRowRange(qint64 start, qint64 length);
    std::pair<qint64, qint64> visibleRows() const;
    QList<QZMraketSocketModel> getCurrentScreenVisibleDataArr() const;
    void scrollBegan() { isScrollViewing = true; }
    void scrollEnded() { isScrollViewing = false; }
    // The grid's sort list after a header click (first = primary).
    void sortDescriptorsDidChange(const std::vector<qz::QZSortDescriptor> &descriptors);
    void didClickGridColumn(qint64 column, const std::vector<qz::QZSortDescriptor> &descriptors);

    // ---- Selection and actions --------------------------------------------------------
    void selectionChanged(qint64 firstSelectedRow);
    // The table's selected row changed; immediate for a right click's,
    // which takes the marked row again and settles at once.
    void selectionChanged(qint64 row, bool immediate);

    // ---- Table (the screens on a table wrapper) ----------------------------------------
    Cell cellFor(const QString &identifier, qint64 row, const QList<QZStockItem> &watchlist) const;
    QList<QZStockItem> watchlistNow() const;
    QZLegacyListPolicy::ColumnMenu columnMenu() const;
    // A header click: the descriptor flips on the column clicked last and
    // starts largest first on another; a paged list sorts on the server,
    // the others here; "num" does nothing.
    void headerClicked(const QString &identifier);
    QString sortedColumn() const { return m_sortedColumn; }
    bool sortedAscending() const { return m_sortedAscending; }
    // atBottom: the end of the list is in view; a paged list asks its next
    // page.
    void scrollViewScrollDidEnd(bool atBottom);
    void showF10Window();
    void refreshRightViewData(const QZMraketSocketModel &row);
    std::optional<QZStockItem> stockItemAt(qint64 row) const;
    void jumpToDetailStock(qint64 row);
    // Whether F10 opens (an ordinary stock is current) and what it loads.
    bool f10Allowed() const;
    std::optional<QUrl> f10Url() const;
    QPointF horizontalMove(bool left, const QPointF &visibleOrigin);
    // A right click on a row: the items of the list type, none past the rows.
    QList<RowMenuItem> rightClick(qint64 row);
    void rowAction(RowAction action);
    void deleteConfirmed(const QString &securityCode);
    void handleClickEventsCallBackColIdx(qint64 column, qint64 row);

Q_SIGNALS:
    void sendData(const QVariantMap &selection);
    void refreshLayoutRightView(bool relayout);
    void threeSecondsRefresh();
    void columnsChanged();
    void reloadData();
    void reloadVisibleData();
    void selectGridRow(qint64 row);
    void headerSortChanged();
    void bmpBarWanted(bool shown);
    void deleteConfirmationWanted(const QZStockItem &stock, bool withIcon);
    // A new table for the list type; the rows are empty.
    void tableRebuilt(qint64 listType);
    void rowsInserted(qint64 first, qint64 count);
    void headerArrowsChanged();
    void f10Requested(const QUrl &url, bool hasUrl);

private:
    void initMarketVc(qint64 type);
    void sendPage(const QString &key, const QString &order, const QString &offset, const QString &limit);
    void requestDetail(const QList<QZMraketSocketModel> &rows);
    void selectionSettled();
    bool inWatchlist(const QString &code) const;
    QZLegacyListPolicy::RowMenu rowMenu() const;

    QZLegacyIndexListPolicy m_policy;
    Services m_services;
    qz::ScreenLifetime m_lifetime;
    qz::QZGridColumnList m_arrColumns = std::make_shared<qz::QZGridColumnArray>();
    qint64 m_rightClickTag = -1;
    qz::legacylist::VisibleRows m_visible;
    qz::legacylist::ArrowScroll m_arrows;
    std::shared_ptr<QZScheduledTimer> m_settleTimer;
    std::optional<QZStockItem> m_pendingDelete;
    qz::legacylist::HeaderSort m_headerSort;
    QString m_sortedColumn;
    bool m_sortedAscending = true;
    mutable std::optional<QSet<QString>> m_watchlistCodes;
    QColor m_textColor, m_selfCodeColor, m_riseColor, m_fallColor, m_stopColor, m_oddColor, m_evenColor;
};
