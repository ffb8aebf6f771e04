#pragma once

#include "quote/brokers/QZBrokerQueueScreen.h"

#include <functional>

class DealBrokerCell;
class HoverButton;

namespace qz {
class BrokerQueueTableView;
}

// The broker queue of the trading page's quote card: one column under a
// title bar, the asks above (worst level on top, best at the bottom) and the
// bids below, by level or as a grid of seats.
class QZTradeBrokerVC : public qz::QZBrokerQueueScreen
{
    Q_OBJECT

public:
    static constexpr double kTitleHeight = 24.0;

    static QZTradeBrokerVC *initWithIsVertical(bool isVertical, const qz::QZBrokerQueueServices &services = {},
                                               QWidget *parent = nullptr);
    QZTradeBrokerVC(bool isVertical, const qz::QZBrokerQueueServices &services = {}, QWidget *parent = nullptr);
    ~QZTradeBrokerVC() override;

    bool isVertical() const { return m_isVertical; }
    void setBrokerBlock(std::function<void(QZTradeBrokerVC *)> block) { m_brokerBlock = std::move(block); }

    // Upper table: the asks; lower table: the bids.
    const Rows &buyArray() const { return m_buyArray; }
    const Rows &sellArray() const { return m_sellArray; }
    qz::BrokerQueueTableView *buyTableView() const { return m_buyTableView; }
    qz::BrokerQueueTableView *sellTableView() const { return m_sellTableView; }

    // tag 0 rows by level, any other the grid.
    void clickChangeTypeAction(int tag);
    void brokerMonitorAction() override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void loadSide(Side side, const Rows &rows) override;
    void configCell(DealBrokerCell &cell, bool upper, int row);
    void reloadUpper();
    void reloadLower();
    void brokerMonitorNoti() override;

    bool m_isVertical = true;
    Rows m_buyArray;
    Rows m_sellArray;
    std::function<void(QZTradeBrokerVC *)> m_brokerBlock;
    qz::BrokerQueueTableView *m_buyTableView = nullptr;
    qz::BrokerQueueTableView *m_sellTableView = nullptr;
    HoverButton *m_verBrokerBtn = nullptr;
    HoverButton *m_verGridBtn = nullptr;
};
