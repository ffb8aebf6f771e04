#pragma once

#include "market/module/MarketSendDataDelegate.h"
#include "session/records/QZStockItem.h"
#include "uikit/views/QZTableView.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QSizeF>

#include <array>
#include <functional>

class QZHKHotMarketTurnOver;
class QZHotMarketBarChartVC;
class QZHotMarketChartVC;
class QZHotMarketFundInOutVC;
class QZHotMarketPlateVC;
class QZHotMarketSwingCommittee;
class QZHotMarketTile;
class QZHotMarketTimeChartVC;
class QZHotMarketZdVC;

// A market's hot dashboard without its widgets: the tiles of the three-by-
// three grid (six for a Hong Kong member without Level-2), made on first
// read and kept, the refresh order, the one chosen row across the ranking
// tiles shown in the chart tile, the Hong Kong Level-2 rebuild and the card
// geometry. Market type 0 Hong Kong, 1 A-shares, 2 US. Main thread only.
class QZHotMarketContainerLogic : public QObject, public MarketSendDataDelegate
{
    Q_OBJECT

public:
    using StockBlock = std::function<void(const QZStockItem &stock)>;
    static constexpr double kGap = 12.0;
    static constexpr double kBarHeight = 56.0;

    struct Services
    {
        std::function<bool()> canReadLv2;
    };

    explicit QZHotMarketContainerLogic(qint64 marketType, QObject *parent = nullptr);
    ~QZHotMarketContainerLogic() override;
    void setServices(Services services);

    qint64 marketType() const { return m_marketType; }
    bool isHongKong() const { return m_marketType == 0; }
    bool canReadLv2() const { return m_services.canReadLv2(); }

    // Opens a security's detail page (the index chart's double click).
    StockBlock hotBlock;

    // ---- Tiles ---------------------------------------------------------------------------
    QZHotMarketTimeChartVC *timeChartVC();
    QZHotMarketBarChartVC *barChartVC();
    QZHotMarketPlateVC *plateVC();
    QZHotMarketZdVC *hotMarketZdVC();
    QZHotMarketZdVC *hotMarketETFZdVC();
    QZHotMarketFundInOutVC *fundVC();
    QZHKHotMarketTurnOver *turnOverVC();
    QZHotMarketSwingCommittee *swingVC();
    QZHotMarketChartVC *marketChartVC();
    // The tile of a type, made when missing; none above 8.
    QZHotMarketTile *destinationViewFromIntegerType(qint64 type);
    // The tile of a type when it exists.
    QZHotMarketTile *tileIfMade(qint64 type) const;
    // The type shown in card index (Hong Kong without Level-2: 0, 1, 2, 3, 6, 8).
    qint64 convertTypeFromIndex(qint64 index) const;
    qint64 cardCount() const;

    // ---- Refresh -------------------------------------------------------------------------
    // The tick: Hong Kong without Level-2 skips it once the index chart's
    // answer has arrived.
    void threeSecondsRefresh() override;
    // Every tile's refresh message, in the dashboard's order.
    void refreshListData();
    // The view will appear: the page hides the module's right-hand panel.
    void viewWillAppear() { Q_EMIT refreshLayoutRightView(false); }

    // ---- Chosen row ----------------------------------------------------------------------
    void hotMarketTableView(QZTableView *tableView, const QZStockItem &item, qint64 row) override;
    QZTableView *chosenTable() const { return m_chosenTable; }
    qint64 chosenRow() const { return m_chosenRow; }

    // ---- Hong Kong Level-2 change ---------------------------------------------------------
    // Drops every tile and the chosen row, has the widget lay out the new
    // cards, then refreshes them all.
    void switchBMPStatus();
    void cleanPreView();

    // ---- Geometry ------------------------------------------------------------------------
    // The frame of card i in a view of that size, y up, cut toward zero.
    static QRectF cardFrame(qint64 index, const QSizeF &size);
    // Stores the size; false when it is the stored one.
    bool takeSize(const QSizeF &size);
    QSizeF storedSize() const { return m_size; }

Q_SIGNALS:
    void refreshLayoutRightView(bool shown);
    // The tiles were dropped; the widget builds the cards again.
    void rebuildCards();

private:
    template <class T, class... Args>
    T *tile(qint64 type, Args... args);
    void clearPrevious(QZHotMarketTile *previous);

    qint64 m_marketType;
    Services m_services;
    std::array<QPointer<QZHotMarketTile>, 9> m_tiles;
    QPointer<QZTableView> m_chosenTable;
    qint64 m_chosenRow = -1;
    QSizeF m_size;
};
