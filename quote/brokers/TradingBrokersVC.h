#pragma once

#include "quote/brokers/QZBrokerQueueScreen.h"

#include <functional>
#include <memory>

class DealBrokerCell;
class HoverButton;
class QLabel;

namespace qz {
class BrokerQueueTableView;
}

// The broker queue of one Hong Kong security on the detail page: the bid
// side on the left, the ask side on the right, each by price level or as a
// grid of seats, live from topic "16", with the member's highlight rules. A
// click on a seat opens the broker monitor.
class TradingBrokersVC : public qz::QZBrokerQueueScreen
{
    Q_OBJECT

public:
    static constexpr double kHeaderHeight = 24.0;
    static constexpr const char *kLayoutPreference = "QZStockSellBuyBrokerType";

    static TradingBrokersVC *initWithIsVertical(bool isVertical, const qz::QZBrokerQueueServices &services = {},
                                                QWidget *parent = nullptr);
    explicit TradingBrokersVC(const qz::QZBrokerQueueServices &services = {}, QWidget *parent = nullptr);
    ~TradingBrokersVC() override;

    void setTradVCBlock(std::function<void(TradingBrokersVC *)> block) { m_tradVCBlock = std::move(block); }
    // The fund-inflow panel's periodic refresh: the pushes keep the queue.
    void refreshTradBrokerViewData() {}

    const Rows &buyDataArray() const { return m_buyDataArray; }
    const Rows &sellDataArray() const { return m_sellDataArray; }
    qz::BrokerQueueTableView *buyTableView() const { return m_buyTableView; }
    qz::BrokerQueueTableView *sellTableView() const { return m_sellTableView; }
    qz::BrokerQueueTableView *tableView(Side side) const { return side == Side::Bid ? m_buyTableView : m_sellTableView; }

    // The layout buttons.
    void tradeWudangAction();
    void gridBtnAction();
    void brokerMonitorAction() override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void updateSellBuyBrokerType();
    void UpDateUI();
    void _UILayout();
    void loadSide(Side side, const Rows &rows) override;
    void configCell(DealBrokerCell &cell, Side side, int row);
    void reloadTable(Side side);
    void brokerMonitorNoti() override;

    Rows m_buyDataArray;
    Rows m_sellDataArray;
    std::function<void(TradingBrokersVC *)> m_tradVCBlock;
    qz::BrokerQueueTableView *m_buyTableView = nullptr;
    qz::BrokerQueueTableView *m_sellTableView = nullptr;
    HoverButton *m_dangWeiSwitch = nullptr;
    HoverButton *m_gridBtn = nullptr;
    QLabel *m_buytxt = nullptr;
    QLabel *m_rightBrokerLabel = nullptr;
    QSize m_lastSize;
};
