#pragma once

#include "quote/brokers/QZBrokerQueueFeed.h"
#include "quote/brokers/TradeBrokerCellDelegate.h"
#include "uikit/ScreenLifetime.h"

#include <QWidget>

#include <functional>

class DealBrokerCell;
class HoverButton;

namespace qz {

// What the two broker queue screens share: the screen lifetime with the
// live feed, the stock, the monitor button and the way to the monitor.
class QZBrokerQueueScreen : public QWidget, public TradeBrokerCellDelegate
{
    Q_OBJECT

public:
    using Side = QZBrokerQueueModel::Side;
    using Rows = QZBrokerQueueModel::Rows;

    ScreenLifetime &lifetime() { return m_lifetime; }
    QZBrokerQueueFeed &feed() { return m_feed; }

    void setStockItem(const QZStockItem &stock) { m_feed.setStockItem(stock); }
    const QZStockItem &stockItem() const { return m_feed.stockItem(); }
    const QZStockItem &orderedItem() const { return m_feed.orderedItem(); }
    bool isPreIpo() const { return m_feed.isPreIpo(); }
    void setIsPreIpo(bool isPreIpo) { m_feed.setIsPreIpo(isPreIpo); }
    bool pullSucess() const { return m_feed.pullSucess(); }
    bool isOnlyShowCode() const { return m_isOnlyShowCode; }
    HoverButton *broMonBtn() const { return m_broMonBtn; }

    // TradeBrokerCellDelegate: a clicked seat or name opens the monitor.
    void clickTextFieldCallBack(const QString &text) override;

protected:
    QZBrokerQueueScreen(const QZBrokerQueueServices &services, QZBrokerQueueFeed::Options options, QWidget *parent);
    ~QZBrokerQueueScreen() override;

    // A side's new rows, as they came.
    virtual void loadSide(Side side, const Rows &rows) = 0;
    // The highlight rules changed: redraw.
    virtual void brokerMonitorNoti() = 0;
    virtual void brokerMonitorAction() = 0;

    // An image button of the title bar.
    HoverButton *makeButton(const char *name, const QString &toolTip, std::function<void()> action);
    void updateMonitorButton();

    ScreenLifetime m_lifetime;
    QZBrokerQueueFeed m_feed;
    bool m_isOnlyShowCode = false;
    HoverButton *m_broMonBtn = nullptr;
};

} // namespace qz
