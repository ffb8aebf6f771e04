#pragma once

#include "market/legacy/QZLegacyListLogic.h"

#include <QObject>
#include <QPointF>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

class HqDetailBySecurityCodesResponse;
class HqPublicQueryBlockListResponse;
class HqPublicQueryBlockRelationResponse;
class QZScheduledTimer;

// What the cores behind QZLegacyTableScreen share: the rows and the one
// they mark, the rows shown, the header sort, the alert signs, F10, the
// arrow keys, the row actions and the requests of the "list" channel. Each
// screen's core (the section and index lists) adds what its policy says
// differs. Main thread only.
class QZLegacyTableLogic : public QObject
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

    explicit QZLegacyTableLogic(Services services, QObject *parent = nullptr);
    ~QZLegacyTableLogic() override;

    qz::ScreenLifetime &lifetime() { return m_lifetime; }
    bool canReadLv2() const;
    QList<QZStockItem> watchlistNow() const;

    // ---- State -------------------------------------------------------------------
    // Paging of a paged list and its server sort (null: the policy's order).
    QString pbOffset = QStringLiteral("0");
    QString pbLastReqOffset = QStringLiteral("0");
    QString pbLimit;
    QString sortKey;
    QString sortAsc;
    qint64 selectRow = -1;
    bool isFirstIn = true;
    bool isScrollViewing = false;

    const QList<QZMraketSocketModel> &rows() const { return m_rows; }

    // ---- Table -------------------------------------------------------------------
    void setVisibleRowRange(qint64 start, qint64 length);
    std::pair<qint64, qint64> visibleRows() const;
    QList<QZMraketSocketModel> getCurrentScreenVisibleDataArr() const;
    Cell cellFor(const QString &identifier, qint64 row, const QList<QZStockItem> &watchlist) const;
    virtual bool selectionShouldChange() const { return true; }
    // The table's selected row changed; immediate for a right click's.
    virtual void selectionChanged(qint64 row, bool immediate) = 0;
    virtual void headerClicked(const QString &identifier) = 0;
    QString sortedColumn() const { return m_sortedColumn; }
    bool sortedAscending() const { return m_sortedAscending; }
    virtual QZLegacyListPolicy::ColumnMenu columnMenu() const = 0;
    void scrollViewBeginScroll() { isScrollViewing = true; }
    // atBottom: the end of the list is in view.
    virtual void scrollViewScrollDidEnd(bool atBottom) = 0;

    // ---- The tick ------------------------------------------------------------------
    void refreshStockWarningSign();
    void stockSatelliteInfoRefresh();

    // ---- Life cycle and actions -----------------------------------------------------
    virtual void viewDidLoad() = 0;
    virtual void viewDidAppear() = 0;
    void viewWillDisappear();
    std::optional<QZStockItem> stockItemAt(qint64 row) const;
    virtual void jumpToDetailStock(qint64 row) = 0;
    // Whether F10 opens (an ordinary stock is current) and what it loads.
    bool f10Allowed() const;
    std::optional<QUrl> f10Url() const;
    void showF10Window();
    QPointF horizontalMove(bool left, const QPointF &visibleOrigin);
    // A right click on a row: the items of the mode, none past the rows.
    virtual QList<RowMenuItem> rightClick(qint64 row) = 0;
    void rowAction(RowAction action);
    // The member answered the removal question for the stock asked.
    void deleteConfirmed(const QString &securityCode);
    virtual void quoteAnswer(const HqDetailBySecurityCodesResponse &answer) = 0;

Q_SIGNALS:
    void sendData(const QVariantMap &selection);
    void refreshLayoutRightView(bool relayout);
    void threeSecondsRefresh();
    void reloadData();
    void reloadVisibleData();
    void rowsInserted(qint64 first, qint64 count);
    void bmpBarWanted(bool shown);
    void deleteConfirmationWanted(const QZStockItem &stock, bool withIcon);
    void headerArrowsChanged();
    void f10Requested(const QUrl &url, bool hasUrl);

protected:
    virtual QZLegacyListPolicy::RowMenu rowMenu() const = 0;
    virtual const QZLegacyListLogic::CellRules &cellRules() const;

    // The header sort after a click on the column; none for "num" or a
    // blank column.
    std::optional<bool> headerClick(const QString &identifier);
    void markSorted(const QString &identifier, bool ascending);
    // A new table's columns start unsorted.
    void clearSort();
    // A stock row opened: to the host, remembered with the list it came from.
    void openStock(const StockBlock &block, const QZStockItem &item);

    // The requests of the one "list" channel: only the latest is answered.
    void sendBlockList(const QString &dataType, const QString &key, const QString &order,
                       std::function<void(const HqPublicQueryBlockListResponse &)> take,
                       std::function<void()> onFailure = {});
    void sendRelation(const QString &securityCode, const QString &dataType, const QString &key,
                      const QString &order, const QString &offset, const QString &limit,
                      std::function<void(const HqPublicQueryBlockRelationResponse &)> take,
                      std::function<void()> onFailure = {});
    // The quotes of the rows: the plain request (66) or the block one (10025).
    void sendQuotes(const QList<QZMraketSocketModel> &rows, bool blockDetail);

    QList<QZMraketSocketModel> m_rows;
    std::optional<QZMraketSocketModel> m_current; // the row F10 opens
    Services m_services;
    qz::ScreenLifetime m_lifetime;
    std::shared_ptr<QZScheduledTimer> m_settleTimer;

private:
    qz::legacylist::VisibleRows m_visible;
    qz::legacylist::ArrowScroll m_arrows;
    qz::legacylist::HeaderSort m_headerSort;
    QString m_sortedColumn;
    bool m_sortedAscending = true;
    std::optional<QZStockItem> m_pendingDelete;
};
