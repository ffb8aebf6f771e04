#pragma once

#include "trade/cards/QZTradeCardPlaceholder.h"

#include <QVariantList>

#include <functional>

// The orders panel of a market (today's orders, condition orders, history).
// Until it is built it is a sized empty panel with the calls a card makes;
// it keeps the columns it was given.
class QZOrderListVC : public qz::TradeCardPlaceholder
{
    Q_OBJECT

public:
    static QZOrderListVC *createOrderInfoVCWithMarketType(qint64 marketType, bool isFastDeal,
                                                          const QVariantList &colmnArray);

    qint64 markType() const { return m_markType; }
    const QVariantList &colmnArray() const { return m_columns; }
    void setOrderVCBlock(std::function<void(QZOrderListVC *)> block) { m_block = std::move(block); }
    void refreshOrderListVC() { record("refreshOrderListVC"); }
    void condiOrderRefresh() { record("condiOrderRefresh"); }
    void setIsLock(bool isLock) { m_isLock = isLock; }
    // The tab to show: 0 today's orders, 1 condition orders, 2 history.
    qint64 selectedTab() const { return m_tab; }
    void setSelectedTab(qint64 tab) { m_tab = tab; }


private:
    QZOrderListVC(qint64 marketType, const QVariantList &colmnArray);

    qint64 m_markType;
    QVariantList m_columns;
    bool m_isLock = false;
    qint64 m_tab = 0;
    std::function<void(QZOrderListVC *)> m_block;
};
