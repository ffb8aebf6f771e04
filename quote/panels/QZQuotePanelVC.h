#pragma once

#include "quote/brokers/QZBrokerQueueServices.h"
#include "quote/orderbook/QZFiveLevDelegate.h"
#include "session/records/QZStockItem.h"
#include "uikit/ScreenLifetime.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class DrawViewBgColor;
class PerTradeVC;
class QZBaseInfoVC;
class QZStockFiveLevView;
class TradingBrokersVC;

// A sub-panel's quote tab: the base quote block, the order book, the ticks
// and the broker queue of one stock side by side, in layout 0 (base block a
// column on the left) or 1 (a strip on top). Each module asks and follows
// its own data; the tab only hands the stock on, and empties the order book
// and broker queue of a member without the Level-2 right. The book's
// five/ten switch gives the book the room of its rows.
class QZQuotePanelVC : public QWidget, public QZFiveLevDelegate
{
    Q_OBJECT

public:
    QZQuotePanelVC(qint64 baseInfoType, qint64 marketType, const qz::QZBrokerQueueServices &services = {},
                   QWidget *parent = nullptr);
    ~QZQuotePanelVC() override;

    qz::ScreenLifetime &lifetime() { return m_lifetime; }
    qint64 baseInfoType() const { return m_baseInfoType; }
    qint64 marketType() const { return m_marketType; }
    void setMarketType(qint64 marketType);
    // Shows a stock in every module the member may see.
    void refreshQuotePanelData(const std::optional<QZStockItem> &stock);
    const std::optional<QZStockItem> &stockItem() const { return m_stockItem; }

    QZBaseInfoVC *baseInfoVC() const { return m_baseInfoVC; }
    QZStockFiveLevView *levView() const { return m_levView; }
    PerTradeVC *perTradeVC() const { return m_perTradeVC; }
    TradingBrokersVC *brokersVC() const { return m_brokersVC; }
    // Whether the Level-2 modules hold the stock now.
    bool levelTwoFilled() const { return m_levelTwoFilled; }
    // Five levels in layout 0's book frame (the stored choice at first).
    bool isFiveLev() const { return m_isFiveLev; }

    // The book's five/ten switch: 0 five levels, else ten. Hong Kong and
    // A-shares only.
    void fiveLevView(QZStockFiveLevView *view, qint64 didSelectType) override;
    void fiveLevelConvenientlyTrade(const QVariantMap &) override {}

    // Book heights by level count, layout 0 and layout 1.
    static constexpr int kFiveHeight = 140;
    static constexpr int kTenHeight = 240;
    static constexpr int kSimpleFiveHeight = 170;
    static constexpr int kSimpleTenHeight = 270;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layOutLevView();
    void placeBook(int bookHeight);
    void BMPOrLev2Switch();

    qint64 m_baseInfoType;
    qint64 m_marketType;
    qz::QZBrokerQueueServices m_services;
    qz::ScreenLifetime m_lifetime;
    std::optional<QZStockItem> m_stockItem;
    bool m_levelTwoFilled = false;
    bool m_isFiveLev = true;
    QZBaseInfoVC *m_baseInfoVC = nullptr;
    QZStockFiveLevView *m_levView = nullptr;
    PerTradeVC *m_perTradeVC = nullptr;
    TradingBrokersVC *m_brokersVC = nullptr;
    DrawViewBgColor *m_line = nullptr;
};
