#pragma once

#include "quote/orderbook/BuyOrSellFiveLevDelegate.h"
#include "quote/orderbook/FiveLevCellView.h"
#include "quote/orderbook/QZOrderBookModel.h"
#include "quote/orderbook/QZOrderBookServices.h"
#include "session/records/DelayTimeModel.h"
#include "session/records/QZStockItem.h"
#include "uikit/ScreenLifetime.h"

#include <QVariantMap>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class HqLevelListDataResponse;
class OrderBookFullNotify;
class QAbstractButton;
class QPainter;
class QZFiveLevDelegate;

// The order book panel of one security: bids on the left, asks on the
// right, five or ten levels a side, under a bar splitting the width by the
// best bid and best ask quantities. Loads a snapshot (request 69), follows
// the topic "17" pushes and redraws each level row at most once per push
// interval. A click on a level starts an order at its price.
class QZStockFiveLevView : public QWidget, public BuyOrSellFiveLevDelegate
{
    Q_OBJECT

public:
    using Side = qz::QZOrderBookModel::Side;

    static constexpr double kTitleHeight = 24.0;
    static constexpr double kRatioHeight = 14.0;
    // The simple style's row of best prices under its captions.
    static constexpr double kSimplePriceHeight = 20.0;
    static constexpr const char *kFiveLevPreference = "QZStockIsFiveSellBuyType";

    static QZStockFiveLevView *tradeLevVCMarketType(qint64 marketType, bool needSimpleStyle,
                                                    const qz::QZOrderBookServices &services = {},
                                                    QWidget *parent = nullptr);
    QZStockFiveLevView(bool needIsSimpleStyle, qint64 marketType,
                       const qz::QZOrderBookServices &services = {}, QWidget *parent = nullptr);
    ~QZStockFiveLevView() override;

    qz::ScreenLifetime &lifetime() { return m_lifetime; }

    // ---- What the containers call ------------------------------------------
    void resetWithStock(const QZStockItem &stock);
    void unSubscribeDealLvlData();
    void setStockItem(const QZStockItem &stock);
    const QZStockItem &stockItem() const { return m_stockItem; }
    const QZStockItem &orderedItem() const { return m_orderedItem; }
    void setMarketType(qint64 marketType) { m_marketType = marketType; }
    qint64 marketType() const { return m_marketType; }
    void setStockType(qint64 stockType) { m_stockType = stockType; }
    qint64 stockType() const { return m_stockType; }
    void setYClose(double yClose) { m_yClose = yClose; }
    double yClose() const { return m_yClose; }
    void setIsDealPage(bool isDealPage) { m_isDealPage = isDealPage; }
    bool isDealPage() const { return m_isDealPage; }
    void setDelegate(QZFiveLevDelegate *delegate) { m_delegate = delegate; }
    void setStockFivBlock(std::function<void(QZStockFiveLevView *)> block) { m_stockFivBlock = std::move(block); }

    void fiveLevAction();
    // The level snapshot of the stock shown, as the request path hands it
    // over (also how a benchmark feeds the book without a server).
    void levDataCallBack(const HqLevelListDataResponse &answer);
    void tenLevAction();

    // BuyOrSellFiveLevDelegate
    void fiveLevClick(FiveLevCellView *cell, bool isBuyLev, bool isClickprice) override;

    // ---- What it shows --------------------------------------------------------
    bool isFiveLev() const { return m_isFiveLev; }
    bool isSimpleStyle() const { return m_isSimpleStyle; }
    bool reqBaseDataSuccess() const { return m_reqBaseDataSuccess; }
    const QList<FiveLevModel> &buyArray() const { return m_book.levels(Side::Bid); }
    const QList<FiveLevModel> &sellArray() const { return m_book.levels(Side::Ask); }
    int numberOfRows() const { return m_isFiveLev ? 5 : 10; }
    FiveLevCellView &cell(Side side, int row) { return *m_cells[int(side)][row]; }
    // How often each side's rows were configured (a table reload).
    int reloadCount(Side side) const { return m_reloads[int(side)]; }
    QString lblLeftTips() const { return m_leftTips; }
    QString lblRightTips() const { return m_rightTips; }
    QString lblBuy1Percent() const { return m_buyPercentText; }
    QString lblSell1Percent() const { return m_sellPercentText; }
    double buy1PercentWidth() const { return m_buyPercentWidth; }
    double sell1PercentWidth() const { return m_sellPercentWidth; }
    QString buyPriceTxt() const { return m_buyPriceText; }
    QString sellPriceTxt() const { return m_sellPriceText; }
    bool buttonsShown() const;
    // The row's rectangle in the panel.
    QRectF rowRect(Side side, int row) const;

    // The ratio bar for whole numbers of the best bid (B) and ask (S).
    void updateProgressWithBuyCount(qint64 buyCount, qint64 sellCount);
    // The bar from the best quantities of the book shown.
    void updateRatioFromBook();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    struct Record
    {
        std::unique_ptr<DelayTimeModel> delay = std::make_unique<DelayTimeModel>();
        std::optional<FiveLevModel> drawn; // the level last drawn in the row
    };

    bool isServedOnReset(const QString &code) const;
    void reqOrderTradeLvlData(const QString &code, const QString &dataType);
    void reqForLevelData();
    void unSubscribeTradeLvlData();
    void fullNotifyPushCallback(const OrderBookFullNotify &push);
    void fetchPushBaseStockInfo();
    void lev2SwitchAction();
    void onAppear();
    void onDisappear();
    void clearBook();
    void resetRatio();
    void updateBtnState();
    void reloadSide(Side side);
    void configCell(Side side, int row);
    void rebuildRecords(Side side, qint64 date);
    double sideWidth() const { return width() / 2.0; }
    double titleHeight() const { return m_isSimpleStyle ? kTitleHeight + kSimplePriceHeight : kTitleHeight; }
    QRectF tableRect(Side side) const;
    QRectF ratioRect() const;
    void paintTitle(QPainter &painter) const;
    void paintRatio(QPainter &painter) const;
    FiveLevCellView *cellAt(const QPointF &pos, QPointF *local, Side *side);
    void setHovered(FiveLevCellView *cell, const QPointF &local);

    qz::QZOrderBookServices m_services;
    qz::ScreenLifetime m_lifetime;
    QZStockItem m_stockItem;
    QZStockItem m_orderedItem;
    qint64 m_marketType = 0;
    qint64 m_stockType = 0;
    qz::QZOrderBookModel m_book;
    std::array<std::vector<Record>, 2> m_records;
    std::array<std::array<std::unique_ptr<FiveLevCellView>, 10>, 2> m_cells;
    std::array<int, 2> m_reloads{0, 0};
    bool m_reqBaseDataSuccess = false;
    bool m_isFiveLev = true;
    bool m_isSimpleStyle = false;
    bool m_isDealPage = false;
    double m_yClose = 0;
    QSize m_currentSize;
    QZFiveLevDelegate *m_delegate = nullptr;
    std::function<void(QZStockFiveLevView *)> m_stockFivBlock;
    QString m_leftTips;
    QString m_rightTips;
    QString m_buyPercentText = QStringLiteral("0.00%");
    QString m_sellPercentText = QStringLiteral("0.00%");
    double m_buyPercentWidth = 0;
    double m_sellPercentWidth = 0;
    QString m_buyPriceText = QStringLiteral("0.00");
    QString m_sellPriceText = QStringLiteral("0.00");
    QAbstractButton *m_btnLev5 = nullptr;
    QAbstractButton *m_btnLev10 = nullptr;
    FiveLevCellView *m_hovered = nullptr;
};
