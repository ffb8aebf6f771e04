#pragma once

#include "session/records/DelayTimeModel.h"
#include "session/records/QZStockItem.h"

#include "ConnectionAndPushMessages.pb.h"
#include "MemberDataMessages.pb.h"
#include "QuoteSnapshotMessages.pb.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QZScheduledTimer;

// One list of the compact watchlist panel without its widget: the group's
// rows in the server's order, their push throttles, the subscription of the
// rows in view, the highlighted row and the menu, key and drag rules. The
// widget hands it the answers, pushes and user actions and draws what it
// says. Main thread only.
class QZFasterOptionalListLogic
{
public:
    using Row = SimpleBysecurityCodesVO;
    using Pairs = QList<QPair<QString, QString>>;

    // The list's group kinds.
    enum GroupType : quint64 { kAll = 0, kHongKong = 1, kUS = 2, kAShares = 3, kUserGroup = 4 };

    // What the list asks of the program; tests replace every part.
    struct Services
    {
        // 151 (system index) or 150 (user group id); the answer comes back
        // through groupAnswer() with the same type and tag.
        std::function<void(quint64 type, const QString &groupTag)> requestGroup;
        // 74 with the securityCodes text.
        std::function<void(const QString &securityCodes)> requestSnapshot;
        // Topic "11" on the quote-push connection.
        std::function<void(const Pairs &pairs)> subscribe;
        std::function<void(const Pairs &pairs)> cancel;
        // Whether grey-market pushes (20) are to be observed as well.
        std::function<void(bool greyMarket)> observePushes;
        std::function<bool()> canReadLv2;
        std::function<bool()> supportAStock;
        std::function<double()> pushFrequencyNum;
        std::function<bool(const QString &code)> isGreyMarketStock;
        // The watchlist as screens read it (filtered), and the all group as
        // the member holds it (every entry).
        std::function<QList<QZStockItem>()> itemQueryOptional;
        std::function<QList<QZStockItem>()> wholeWatchlist;
        std::function<QString(const QString &groupId)> systemGroupName;
        // Request 1 (allStock) and 149.
        std::function<void(const QString &allStock)> saveWholeWatchlist;
        std::function<void(const QString &allStocks, const QString &groupId, const QString &isSystem)>
            sortGroup;
        // The rows in view (start, length) of the table as it stands.
        std::function<QPair<qsizetype, qsizetype>()> visibleRange;
        // Timers on the platform scheduler, invalidated with the screen.
        std::function<std::shared_ptr<QZScheduledTimer>(qint64 ms, std::function<void()> fn)> after;
        std::function<qint64()> now;
    };

    // How a reloaded row flashes.
    enum class Flash { None, Plain, Rise, Fall };

    struct View
    {
        std::function<void()> reloadTable;
        // One row again; flash tells the change colour of a push redraw.
        std::function<void(qsizetype row, Flash flash)> reloadRow;
        std::function<void(qsizetype row)> flashEnded;
        std::function<void(qsizetype row)> selectInTable;
        std::function<void(qsizetype row)> scrollToRow;
    };

    struct Handlers
    {
        std::function<void(const QZStockItem &)> stockListHandle;
        std::function<void(const QZStockItem &)> stockListDetailsHandle;
        std::function<void(const QZStockItem &)> stockListDealHanle;
        std::function<void()> stockHandleBlock;
        std::function<void(const QZStockItem &)> deleteStock;
        std::function<void(const QZStockItem &)> stockWarning;
        std::function<void(const QList<QZStockItem> &, const QZStockItem &)> saveMarketListArrM;
    };

    static constexpr qint64 kSettleMs = 150;
    static constexpr qint64 kFlashMs = 1000;
    static constexpr double kPushFloorSeconds = 0.3;
    static constexpr int kRowHeight = 40;

    explicit QZFasterOptionalListLogic(Services services);
    ~QZFasterOptionalListLogic();
    QZFasterOptionalListLogic(const QZFasterOptionalListLogic &) = delete;
    QZFasterOptionalListLogic &operator=(const QZFasterOptionalListLogic &) = delete;

    void setView(View view) { m_view = std::move(view); }
    void setHandlers(Handlers handlers) { m_handlers = std::move(handlers); }
    Handlers &handlers() { return m_handlers; }

    quint64 type() const { return m_type; }
    void setType(quint64 type) { m_type = type; }
    const QString &optionalGroupTag() const { return m_optionalGroupTag; }
    void setOptionalGroupTag(const QString &tag) { m_optionalGroupTag = tag; }

    // ---- Data, quotes and pushes ----------------------------------------------

    const QList<Row> &data() const { return m_data; }
    qsizetype rowCount() const { return m_data.size(); }
    const DelayTimeModel &throttle(qsizetype row) const { return *m_cache.at(size_t(row)); }
    const QList<Row> &subscribeData() const { return m_subscribeData; }
    bool ifFirstRef() const { return m_ifFirstRef; }
    // A list is live with the Level-2 right, and a US list always.
    bool isLive() const;

    // Empties the rows and asks for the group's securities; a security to
    // select when the answer has arrived is kept.
    void loadLocalStcokData();
    void requestOptionalStockList() { loadLocalStcokData(); }
    void BMPManualRefresh();
    void refreshAllStock();
    void reqOptionalList() {}
    // An answer to 150/151 for the group it was asked for.
    void groupAnswer(quint64 type, const QString &groupTag, const OptStockGroupStocksGetResponse &answer);
    void snapshotAnswer(const HqQuerySimpleBySecurityCodesResponse &answer);
    void snapshotRefused(int code, const QString &message);
    void applyPush(const StatisticsNotify &push);

    QPair<qsizetype, qsizetype> takeVisibleStockRange() const;
    std::optional<QList<Row>> takeVisibleStockData() const;
    // Subscribes the rows in view, cancelling those of the previous record
    // no longer in view.
    void subscribeOptionalListInfo(const QList<Row> &rows);
    void cancelSubscribeOptionalListInfo();
    void againSubscribe();

    // Scrolling and frame changes.
    void scrollBegan();
    void scrollEnded();
    void frameChanged();
    void appeared();
    void disappeared();
    void lev2Switched();

    // The snapshot text of rows ("[{...},{...}]").
    static QString snapshotCodes(const QList<Row> &rows);
    static bool isHongKongStock(const QString &dataType);

    // ---- Selection, menu and reorder -------------------------------------------

    qsizetype selectRow() const { return m_selectRow; }
    bool isSettling() const { return bool(m_tableSelTimer); }
    std::optional<QZStockItem> stockAt(qsizetype row) const;

    void changeSelectForRow(qsizetype row, bool isRemoveFasterOptional);
    // Loads the group and selects the security when its answer has come.
    void clickTabToSelectRow(const QZStockItem &stock);
    void selectCodeWhenLoaded(const QString &code) { m_wantedCode = code; }
    // The table's selection moved to row (a key, a click, our own selection).
    void tableSelectionChanged(qsizetype row, bool rightClick = false);
    void mouseClick(qsizetype row, int column);
    void doubleClick(qsizetype row);
    // A right click on row: true when the menu opens (the row exists).
    bool rightMouseDown(qsizetype row);

    // Page Up and Page Down: the row to select and whether to scroll to the
    // top or bottom, or nothing.
    struct PageMove
    {
        qsizetype row = -1;
        enum Scroll { ByPage, ToTop, ToBottom } scroll = ByPage;
    };
    static std::optional<PageMove> pageUp(qsizetype selected, qsizetype rows, qsizetype rowsPerPage);
    static std::optional<PageMove> pageDown(qsizetype selected, qsizetype rows, qsizetype rowsPerPage);

    // The menu of the right-clicked security, taken when it opened.
    struct MenuItem
    {
        QString title;
        bool enabled = true;
    };
    QList<MenuItem> menuItems() const;
    // Acts on the security the menu opened for; nothing when it left the rows.
    void menuChosen(const QString &title);
    const std::optional<QZStockItem> &menuStock() const { return m_menuStock; }

    void moveToFirst(const QString &securityCode);
    // A drop of the row dragged at from at the drop row r: false when refused.
    bool acceptDrop(qsizetype from, qsizetype dropRow);
    static QString groupSortText(const QList<Row> &rows);
    static QString wholeWatchlistText(const QList<QZStockItem> &items);

private:
    // Request 1: the whole watchlist with the moved row's security first.
    void saveWholeWatchlistWithFirst(const Row &moved);
    void resetRows();
    // The code of the selected row; empty without one.
    QString selectedCode() const;
    void appendRow(const Row &row);
    void settleSelection();
    void selectDidEnd();
    void flashRow(qsizetype row, Flash flash);
    void armFlashDeadline();
    qsizetype rowOfCode(const QString &code) const;
    Pairs pairsOf(const QList<Row> &rows) const;

    Services m_services;
    View m_view;
    Handlers m_handlers;
    quint64 m_type = kAll;
    QString m_optionalGroupTag;
    QList<Row> m_data;
    std::vector<std::unique_ptr<DelayTimeModel>> m_cache;
    QList<Row> m_subscribeData;
    qsizetype m_selectRow = -1;
    bool m_ifFirstRef = true;
    // The rows stand at what came without the Level-2 right (a snapshot
    // taken without it, or the right lost since).
    bool m_heldWithoutLv2 = false;
    bool m_firstNotification = false;
    QString m_wantedCode;
    std::optional<QZStockItem> m_menuStock;
    std::shared_ptr<QZScheduledTimer> m_tableSelTimer;
    std::shared_ptr<QZScheduledTimer> m_scrollTimer;
    qint64 m_scrollFireAt = 0;
    // Flash ends by security code: one deadline for the whole list.
    QList<QPair<QString, qint64>> m_flashEnds;
    std::shared_ptr<QZScheduledTimer> m_flashTimer;
    qint64 m_flashTimerAt = 0;
};
