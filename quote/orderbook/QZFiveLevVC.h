#pragma once

#include "quote/orderbook/BuyOrSellFiveLevDelegate.h"
#include "quote/orderbook/QZFiveLevelCell.h"
#include "quote/orderbook/QZOrderBookModel.h"
#include "quote/orderbook/QZOrderBookServices.h"
#include "session/records/DelayTimeModel.h"
#include "session/records/QZStockInfoEntity.h"
#include "session/records/QZStockItem.h"
#include "uikit/ScreenLifetime.h"

#include <QWidget>

#include <array>
#include <memory>
#include <optional>

class FiveLevDelegate;
class HqLevelListDataResponse;
class HqQueryBasicResponse;
class OrderBookFullNotify;
class StatisticsNotify;

// The order ticket's compact order book: a price header (last price, change
// and change rate, from request 31 and topic "11") over one table of ten
// rows, five asks above five bids, each with a quantity bar (request 69 and
// topic "17"). A click hands the ticket the stock, side, price and quantity.
class QZFiveLevVC : public QWidget, public BuyOrSellFiveLevDelegate
{
    Q_OBJECT

public:
    using Side = qz::QZOrderBookModel::Side;

    static constexpr double kHeaderHeight = 26.0;
    static constexpr int kRows = 10;

    static QZFiveLevVC *init(const qz::QZOrderBookServices &services = {}, QWidget *parent = nullptr);
    explicit QZFiveLevVC(const qz::QZOrderBookServices &services = {}, QWidget *parent = nullptr);
    ~QZFiveLevVC() override;

    qz::ScreenLifetime &lifetime() { return m_lifetime; }

    void setMarketType(qint64 marketType) { m_marketType = marketType; }
    qint64 marketType() const { return m_marketType; }
    void setStockItem(const QZStockItem &stock);
    const QZStockItem &stockItem() const { return m_stockItem; }
    void emptyDataReload();
    // The level snapshot of the stock shown, as the request path hands it
    // over (also how a benchmark feeds the book without a server).
    void levDataCallBack(const HqLevelListDataResponse &answer);
    void setDelegate(FiveLevDelegate *delegate) { m_delegate = delegate; }

    // BuyOrSellFiveLevDelegate
    void fiveLevClickAction(QZFiveLevelCell *cell, bool isBuyLev, bool isClickprice) override;

    // ---- What it shows --------------------------------------------------------
    const QList<FiveLevModel> &sellDataArray() const { return m_book.levels(Side::Ask); }
    const QList<FiveLevModel> &buyDataArray() const { return m_book.levels(Side::Bid); }
    const QZStockItem &orderedItem() const { return m_orderedItem; }
    const QZStockItem &levItem() const { return m_levItem; }
    bool headerReady() const { return m_headerReady; }
    bool ladderReady() const { return m_ladderReady; }
    QZFiveLevelCell &cell(int row) { return *m_cells[row]; }
    QRectF rowRect(int row) const;
    int tableReloads() const { return m_tableReloads; }
    QString priceText() const { return m_priceText; }
    QString zdText() const { return m_zdText; }
    QString zdfText() const { return m_zdfText; }
    QString headerColorKey() const { return m_headerColorKey; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    bool isRefused() const;
    void requestBase();
    void baseCallback(const HqQueryBasicResponse &answer);
    void headerPush(const StatisticsNotify &push);
    void reloadPrice();
    void subscribeLadder();
    void requestLevels();
    void ladderPush(const OrderBookFullNotify &push);
    void cancelHeader();
    void cancelLadder();
    void reloadOnShow();
    void emptyLists();
    void emptyHeader();
    void reloadTable();
    void configRow(int row);

    qz::QZOrderBookServices m_services;
    qz::ScreenLifetime m_lifetime;
    QZStockItem m_stockItem;
    qint64 m_marketType = 0;
    QZStockItem m_orderedItem;
    QZStockItem m_levItem;
    // One flag per push: a header answer never opens the ladder to pushes.
    bool m_headerReady = false;
    bool m_ladderReady = false;
    std::optional<QZStockInfoEntity> m_stockEntity;
    double m_closePrice = 0;
    qz::QZOrderBookModel m_book;
    DelayTimeModel m_levDelayObj;
    DelayTimeModel m_baseDelayObj;
    std::array<std::unique_ptr<QZFiveLevelCell>, kRows> m_cells;
    int m_tableReloads = 0;
    FiveLevDelegate *m_delegate = nullptr;
    QString m_priceText = QStringLiteral("--");
    QString m_zdText = QStringLiteral("--");
    QString m_zdfText = QStringLiteral("--");
    QString m_headerColorKey = QStringLiteral("kTheme_main_stop");
    QZFiveLevelCell *m_hovered = nullptr;
};
