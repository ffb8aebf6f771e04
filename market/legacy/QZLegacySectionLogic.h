#pragma once

#include "market/legacy/QZLegacyListLogic.h"
#include "market/legacy/QZLegacySectionPolicy.h"

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class HqDetailBySecurityCodesResponse;
class HqPublicQueryBlockListResponse;
class HqPublicQueryBlockRelationResponse;
class QZScheduledTimer;

// The headless core of the older section screens: the blocks of one kind
// (10021, sorted here) and, once one is opened, its stocks in pages (10019,
// sorted by the server); the quotes of the rows shown (10025, blocks and
// stocks alike), their alert signs (107), the selection settle, keys, F10,
// opening a row and the row menu. What differs between screens is its
// policy; the widget builds the table the mode asks and carries out what it
// signals.
//
// One "list" channel carries the block list, the pages, the sorts and the
// drill switches, so only the latest of them is answered: a late page of an
// earlier block never fills the new one's table. The offset tests stay as
// the second check. Main thread only.
class QZLegacySectionLogic : public QObject
{
    Q_OBJECT

public:
    using Services = QZLegacyListServices;
    using Cell = QZLegacyListLogic::Cell;
    using RowAction = QZLegacyListLogic::RowAction;
    using RowMenuItem = QZLegacyListLogic::RowMenuItem;
    using StockBlock = std::function<void(const QZStockItem &)>;

    static constexpr qint64 kSettleMs = 100;
    static constexpr double kHeaderHeight = 25;

    // screen: the widget named by the Esc-back entry (may be null headless).
    QZLegacySectionLogic(QZLegacySectionPolicy policy, Services services, QObject *screen = nullptr,
                         QObject *parent = nullptr);
    ~QZLegacySectionLogic() override;

    const QZLegacySectionPolicy &policy() const { return m_policy; }
    qz::ScreenLifetime &lifetime() { return m_lifetime; }
    bool canReadLv2() const;

    // ---- State -------------------------------------------------------------------
    QList<QZMraketSocketModel> data;
    QString pbOffset = QStringLiteral("0");
    QString pbLastReqOffset = QStringLiteral("0");
    QString pbLimit;
    QString sortKey;
    QString sortAsc;
    qint64 selectRow = -1;
    std::optional<QZMraketSocketModel> leftTableSelectedItem;
    bool isFirstIn = true;
    bool isScrollViewing = false;
    bool canReqDataList = false;
    // Opened straight on a block: no block list is asked or taken.
    bool clickItem = false;
    // Set from a next-page request until the policy's time after its
    // answer, or until a refused, failed or out-of-date answer.
    bool isRequestingMoreList = false;

    // The host's callbacks: a stock row opened, a block row opened, and the
    // opened block with the kind word as its data type.
    StockBlock stockOpenedBlock;
    StockBlock blockOpenedBlock;
    StockBlock doubleClickSaveItemBlock;

    // ---- Mode ----------------------------------------------------------------------
    QString blockCode() const { return m_blockCode; }
    bool isConstituentMode() const { return !m_blockCode.isEmpty(); }
    // The mode switch: a table for the code's mode, no request ("" back to
    // the blocks).
    void setBlockCode(const QString &code);
    QZLegacyListPolicy::ColumnMenu columnMenu() const;
    QZLegacyListPolicy::RowMenu rowMenu() const;
    // The column set of a mode (27 for a block's stocks, 17 for the blocks).
    static QStringList identifiersFor(bool constituents);
    static QStringList titlesFor(bool constituents);

    // ---- Life cycle -------------------------------------------------------------
    void viewDidLoad();
    void viewDidAppear();
    void viewWillDisappear();

    // ---- Requests and the host's tick ------------------------------------------------
    void refreshdata();
    void requestAllOfData();
    // The host's tick: quotes of the rows shown (or the list, once the quote
    // connection was ready again), alert signs, the host's own refresh.
    void refreshHKMarketAllData();
    void refreshStockWarningSign();
    void constituentStockRefresh();
    // The block list in a given order (direction -1 ascending).
    void reloadDataSortedBy(const QString &key, qint64 direction);
    // Answers, as the request path hands them over.
    void blockListAnswer(const HqPublicQueryBlockListResponse &answer);
    void constituentAnswer(const HqPublicQueryBlockRelationResponse &answer);
    void quoteAnswer(const HqDetailBySecurityCodesResponse &answer);

    // ---- Table ---------------------------------------------------------------------
    void setVisibleRowRange(qint64 start, qint64 length);
    std::pair<qint64, qint64> visibleRows() const;
    QList<QZMraketSocketModel> getCurrentScreenVisibleDataArr() const;
    Cell cellFor(const QString &identifier, qint64 row, const QList<QZStockItem> &watchlist) const;
    QList<QZStockItem> watchlistNow() const;
    bool selectionShouldChange() const { return !isRequestingMoreList; }
    // The table's selected row changed; immediate for a right click's.
    void selectionChanged(qint64 row, bool immediate);
    // A click on a header: the table's descriptor flips on the column
    // clicked last and starts ascending on another; "num" only redraws.
    void headerClicked(const QString &identifier);
    void sortDescriptorsDidChange(const QString &key, bool ascending);
    QString sortedColumn() const { return m_sortedColumn; }
    bool sortedAscending() const { return m_sortedAscending; }
    void scrollViewBeginScroll() { isScrollViewing = true; }
    // atBottom: the end of the list is in view.
    void scrollViewScrollDidEnd(bool atBottom);

    // ---- Actions -------------------------------------------------------------------
    void jumpToDetailStock(qint64 selectedRow);
    void showF10Window();
    QPointF horizontalMove(bool left, const QPointF &visibleOrigin);
    QList<RowMenuItem> rightClick(qint64 row);
    void rowAction(RowAction action);
    // The member answered the removal question for the stock asked.
    void deleteConfirmed(const QString &securityCode);
    std::optional<QZStockItem> stockItemAt(qint64 row) const;
    // Reports a row as selected to the host and the main window.
    void requestRightBottomStock(const QZMraketSocketModel &row);

Q_SIGNALS:
    void sendData(const QVariantMap &selection);
    void refreshKLineWithData(const QZStockItem &item);
    void refreshLayoutRightView(bool relayout);
    void threeSecondsRefresh();
    // A new table for the mode of the code; the rows are empty.
    void tableRebuilt(const QString &code);
    void reloadData();
    void rowsInserted(qint64 first, qint64 count);
    void reloadVisibleData();
    void selectTableRow(qint64 row);
    void bmpBarWanted(bool shown);
    void f10Requested(const QUrl &url, bool hasUrl);
    void deleteConfirmationWanted(const QZStockItem &stock, bool withIcon);
    void headerArrowsChanged();

private:
    void observe();
    void applyLayout();
    void sendConstituents(const QString &key, const QString &order, const QString &offset, const QString &limit);
    void firstRowSelection();
    void selectionSettled();
    void lockSelection();
    void unlockSelection();
    void unlockSelectionLater();

    QZLegacySectionPolicy m_policy;
    Services m_services;
    QPointer<QObject> m_screen;
    qz::ScreenLifetime m_lifetime;
    QString m_blockCode;
    std::shared_ptr<QZScheduledTimer> m_settleTimer;
    std::shared_ptr<QZScheduledTimer> m_lockTimer;
    qz::legacylist::VisibleRows m_visible;
    qz::legacylist::ArrowScroll m_arrows;
    qz::legacylist::HeaderSort m_headerSort;
    QString m_sortedColumn;
    bool m_sortedAscending = true;
    std::optional<QZStockItem> m_pendingDelete;
};
