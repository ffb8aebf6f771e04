#pragma once

#include "market/legacy/QZLegacyListCore.h"
#include "market/legacy/QZLegacyListPolicy.h"
#include "session/records/QZMraketSocketModel.h"
#include "session/records/QZStockItem.h"
#include "uikit/ScreenLifetime.h"

#include <QList>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <limits>
#include <memory>
#include <optional>

class HqDetailBySecurityCodesResponse;
class QZScheduledTimer;
class QZSocketManager;

// What the core asks of the program; each default is the program's own.
struct QZLegacyListServices
{
    QZSocketManager *quoteSockets = nullptr;    // the program's manager when null
    QZSocketManager *platformSockets = nullptr; // ditto
    std::function<bool()> canReadLv2;
    std::function<QList<QZStockItem>()> watchlist;
    std::function<void(const QZStockItem &)> addStock;
    std::function<void(const QZStockItem &)> removeStock;
    // The watchlist's new order text, to the server.
    std::function<void(const QString &)> uploadOrder;
    // The watchlist's items in their new order (the manager's saveDataArray).
    std::function<void(const QList<QZStockItem> &)> saveDataArray;
    // The main window's last view state, read and replaced at each
    // appearance.
    std::function<QVariantMap()> lastViewState;
    std::function<void(const QVariantMap &)> setLastViewState;

    // Each the member's own, or the program's where none is set.
    bool readsLevel2() const;
    QList<QZStockItem> watchlistNow() const;
    void addToWatchlist(const QZStockItem &item) const;
    void removeFromWatchlist(const QZStockItem &item) const;
};

// The headless core of the older list screens: rows, selection, paging gate,
// list pages and server sorts, the quote refresh of the rows shown, the alert
// signs, the cell rules and the row actions. What differs between screens is
// its policy; the widget (QZBaseMarketViewController) asks it and carries out
// what it signals.
//
// Three request channels: "list" (pages, re-sorts and restarts share it, so a
// newer one drops a pending page), "detail" (66) and "signs" (107). The offset
// tests stay as the second check. Main thread only.
class QZLegacyListLogic : public QObject
{
    Q_OBJECT

public:
    using Services = QZLegacyListServices;

    // Text colour of a cell, looked up in the skin when painted.
    enum class Tone { Title, Rise, Same, Fall, SelfCode };
    enum class Layout { Field, DelayCode, StockName };
    enum class Align { Left, Center, Right };
    struct Cell
    {
        bool valid = false; // a row and a non-empty identifier
        Layout layout = Layout::Field;
        Align align = Align::Right;
        QString text;
        Tone tone = Tone::Title;
        bool showDelay = false; // the code cell's delayed-quote mark
        bool showBell = false;  // the name cell's alert bell
        friend bool operator==(const Cell &, const Cell &) = default;
    };

    // Where a screen's cells differ from the boards'.
    struct CellRules
    {
        bool allSelfCode = false;          // a watchlist: every code and name in its colour
        bool nameByWatchlistName = false;  // the name's colour by a watchlist stock of that name
        bool bookZeroIsSame = true;        // a bid or ask of 0 in the flat colour
        bool preCloseAndPbSame = true;     // else in the main colour
        bool pbSame = false;               // P/B in the flat colour whatever the above
        bool ssrqCentred = true;           // else right-aligned
    };
    static CellRules sectionCellRules();
    // The cell of row r (at index row) under the column identifier.
    static Cell cellForRow(const QZMraketSocketModel &r, qint64 row, const QString &identifier,
                           const QList<QZStockItem> &watchlist, const CellRules &rules);

    // Row menu actions, in QAction::data().
    enum class RowAction {
        AddOptional = 1,
        DeleteOptional,
        Trade,
        Warning,
        // The watchlist screens' own.
        Search = 20,
        MoveToFirst,
        BelongSection,
    };
    struct RowMenuItem
    {
        QString title;
        RowAction action;
        bool enabled = true;
    };

    static constexpr qint64 kSettleMs = 100;
    static constexpr qint64 kHandOffMs = 200;
    static constexpr qint64 kReleaseMs = 2000;
    static constexpr qint64 kPagingGateMs = 10000;
    static constexpr double kHeaderHeight = 25;

    explicit QZLegacyListLogic(QZLegacyListPolicy policy, QObject *parent = nullptr);
    QZLegacyListLogic(QZLegacyListPolicy policy, Services services, QObject *parent = nullptr);
    ~QZLegacyListLogic() override;

    const QZLegacyListPolicy &policy() const { return m_policy; }
    qz::ScreenLifetime &lifetime() { return m_lifetime; }
    bool canReadLv2() const;

    // ---- State -------------------------------------------------------------------
    QList<QZMraketSocketModel> leftDataArr;
    qint64 leftTableSelectedRow = -1;
    std::optional<QZStockItem> currentSelectedStockItem;
    bool isBMP = false;
    bool isAllLoad = false;
    bool isRequestingMoreList = false;
    bool isTableListReqReturn = true;
    bool canRequestReloadTable = false;
    bool isScrollViewing = false;
    bool updatedBmpStatus = false;
    bool isFirstIn = true;
    qint64 lastRequestDate = std::numeric_limits<qint64>::min(); // ms; the distant past
    QString pbLimit = QStringLiteral("100");
    QString pbOffset = QStringLiteral("0");
    QString pbLastReqOffset = QStringLiteral("0");
    QString pbSortOffset = QStringLiteral("0");
    QString pbSortLastReqOffset = QStringLiteral("0");
    QString sortKey;
    QString sortAsc;
    // Watchlist screens: the Hong Kong screen's redraw switch, the first
    // appearance still to come, the items last read by the load entry.
    bool canReload = false;
    bool isFirstLoad = false;
    QList<QZStockItem> zxArrM;
    // Set by the container: a stock to open, a stock to trade (watchlist
    // screens), the way out when Level-2 is lost (index screens).
    std::function<void(const QZStockItem &)> stockBlock;
    std::function<void(const QZStockItem &)> dealBlock;
    std::function<void()> bmpJumpBlock;

    // ---- Life cycle --------------------------------------------------------------
    // The view was loaded: a board asks its first page.
    void viewDidLoad();
    // Shown: the Level-2 observer, the bar's layout, the hand-off.
    void viewDidAppear();
    void viewWillDisappear();

    // ---- Table -------------------------------------------------------------------
    void setVisibleRowRange(qint64 start, qint64 length);
    QList<QZMraketSocketModel> getCurrentScreenVisibleDataArr() const;
    std::pair<qint64, qint64> visibleRows() const;
    Cell cellFor(const QString &identifier, qint64 row, const QList<QZStockItem> &watchlist) const;
    // The watchlist as the cells of one paint read it.
    QList<QZStockItem> watchlistNow() const;
    bool selectionShouldChange() const { return !isRequestingMoreList; }
    // The table's selected row changed; immediate for a right click's post.
    void selectionChanged(qint64 row, bool immediate);
    void refreshKLineWithStockItem(const QZStockItem &item);
    void sendDataToRightView();

    // ---- Data --------------------------------------------------------------------
    void refreshdata();
    void requestStockList();
    // The scroll view is near the end: remaining is the distance left below
    // the visible area, documentHeight the content's height.
    void scrollViewDidScrollToTriggerReload(double remaining, double documentHeight);
    void scrollViewBeginScroll() { isScrollViewing = true; }
    void scrollViewScrollDidEnd() { isScrollViewing = false; }
    // A click on the header of the column: the table's sort descriptor
    // flips on the column sorted last and starts ascending on another (as
    // the columns' prototypes are); "num" only redraws.
    void headerClicked(const QString &identifier);
    // The table's first sort descriptor changed.
    void sortDescriptorsDidChange(const QString &key, bool ascending);
    // direction -1 ascending.
    void reloadDataSortedBy(const QString &key, qint64 direction);
    void refreshStockListDetail();
    void manualRefreshStockListDetail();
    void refreshStockWarningSign();
    // The Level-2 right changed.
    void updateBMPStatus();
    void bmpRefresh();
    // An answer to the list channel: a plain page, or one of the sort path.
    void listAnswer(const HqDetailBySecurityCodesResponse &answer, bool sortPath);
    // The rows of a 66 answer into the list (basic: the answer to "__bmp").
    void mergeDetail(const HqDetailBySecurityCodesResponse &answer, bool basic);
    // The header arrow: the column sorted and its direction.
    QString sortedColumn() const { return m_sortedColumn; }
    bool sortedAscending() const { return m_sortedAscending; }

    // ---- Actions -----------------------------------------------------------------
    void jumpToDetailStock(qint64 selectedRow);
    // F10 on the current stock: the window's address, when there is one.
    void showF10Window();
    void stockWarningRightClick();
    // The new scroll origin of a left or right arrow from the visible origin.
    QPointF horizontalMove(bool left, const QPointF &visibleOrigin);
    // The scroll origin a page down (or up) from the visible rectangle.
    static QPointF pageTurningTableData(bool down, const QRectF &visible);
    // The container's refresh entry.
    void reqRefshStockDetail() { Q_EMIT threeSecondsRefresh(); }
    // A right click on a row: selected at once; the menu items, empty when
    // the row is none of the list's.
    QList<RowMenuItem> rightClick(qint64 row);
    void rowAction(RowAction action);
    // A dragged row dropped (watchlists only): from the first dragged row to
    // the drop row; false when refused.
    bool acceptDrop(qint64 from, qint64 dropRow);
    // The watchlist's rows in their new order to the server, then the quotes
    // asked again.
    void updateZXListToServerWithDataArr(const QList<QZMraketSocketModel> &rows);
    // The member answered the removal question for the stock asked.
    void deleteConfirmed(const QString &securityCode);
    std::optional<QZStockItem> stockItemAt(qint64 row) const;

    // ---- Index and watchlist screens ---------------------------------------------
    // Index screens: the Level-2 notice from load until destruction.
    void needSwitchBMP();
    // Watchlist screens: the load entry (rows from the watchlist, redraw,
    // refresh) a container may call.
    void loadStockData();
    // The watchlist's items of the screen's market, in watchlist order.
    QList<QZStockItem> watchlistItemsOfMarket() const;
    // The row moved to the top ("置顶"); nothing for row 0 or none.
    void moveToFirst();
    // A watchlist screen's 66 answer of the kind its suffix names ("",
    // "bmp", "manualRefresh"); a suffix the screen does not send is dropped.
    void mergeWatchlistAnswer(const HqDetailBySecurityCodesResponse &answer, const QString &suffix);

Q_SIGNALS:
    void sendData(const QVariantMap &selection);
    void refreshLayoutRightView(bool relayout);
    void threeSecondsRefresh();
    void reloadData();
    void rowsInserted(qint64 first, qint64 count);
    void reloadVisibleData();
    void selectRow(qint64 row);
    void bmpBarWanted(bool shown);
    void f10Requested(const QUrl &url, bool hasUrl);
    // The removal question for the stock; answer with deleteConfirmed().
    void deleteConfirmationWanted(const QZStockItem &stock);
    void headerArrowsChanged();
    void scrollToColumn(const QString &identifier);

private:
    enum class Kind { Plain, Sort };
    enum class DetailKind { Tick, TickBasic, Manual };
    struct Asked
    {
        Kind kind;
        QString offset;
    };
    // A paged board of the server's (not an index or a watchlist).
    bool isBoard() const
    {
        return m_policy.screen != QZLegacyListPolicy::Screen::Base &&
               m_policy.screen != QZLegacyListPolicy::Screen::Index &&
               m_policy.screen != QZLegacyListPolicy::Screen::Watchlist;
    }
    void send(const QString &key, const QString &order, const QString &offset, const QString &limit, Kind kind);
    void listFailed(Kind kind);
    qint64 appendRecords(const HqDetailBySecurityCodesResponse &answer);
    void applyFirstRowRule();
    bool viewStatePointsElsewhere() const;
    void requestDetail(const QList<QZMraketSocketModel> &rows, bool basic);
    void localSort(const QString &key, bool ascending);
    void selectionSettled();
    void setSortArrow(const QString &key, bool ascending);
    bool isIndex() const { return m_policy.screen == QZLegacyListPolicy::Screen::Index; }
    bool isWatchlist() const { return m_policy.screen == QZLegacyListPolicy::Screen::Watchlist; }
    void requestIndexList();
    void indexListAnswer(const HqDetailBySecurityCodesResponse &answer);
    void indexDidAppear();
    void watchlistDidLoad();
    void watchlistDidAppear();
    void watchlistRequestStockList();
    void watchlistRefresh();
    void watchlistManualRefresh();
    bool watchlistOpensFirstRowInstead();
    void requestWatchlistDetail(const QList<QZMraketSocketModel> &rows, DetailKind kind);
    void mergeWatchlistDetail(const HqDetailBySecurityCodesResponse &answer, DetailKind kind);
    void watchlistRowAction(RowAction action, const QZStockItem &item);
    void watchlistDeleteConfirmed(const QZStockItem &asked);
    void handOff();

    QZLegacyListPolicy m_policy;
    Services m_services;
    qz::ScreenLifetime m_lifetime;
    std::shared_ptr<QZScheduledTimer> m_settleTimer;
    qz::legacylist::VisibleRows m_visible;
    qz::legacylist::ArrowScroll m_arrows;
    // The last clicked header; null before the first click, so a first click
    // on the blank column starts ascending too.
    qz::legacylist::HeaderSort m_headerSort;
    QString m_sortedColumn;
    bool m_sortedAscending = true;
    qint64 m_pendingDeleteRow = -1;
    std::optional<QZStockItem> m_pendingDelete;
};
