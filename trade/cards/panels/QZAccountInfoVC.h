#pragma once

#include "trade/cards/QZTradeCardPlaceholder.h"

// The fund summary of a market. Until it is built it is a sized empty panel
// with the calls a card makes.
class QZAccountInfoVC : public qz::TradeCardPlaceholder
{
    Q_OBJECT

public:
    static QZAccountInfoVC *initStcokMarketType(qint64 marketType, bool isFastDeal);

    qint64 marketType() const { return m_marketType; }
    bool isFastDeal() const { return m_isFastDeal; }
    // Re-queries the funds while trading is unlocked.
    void refreshData() { record("refreshData"); }
    void loginSucess() {}


private:
    QZAccountInfoVC(qint64 marketType, bool isFastDeal);

    qint64 m_marketType;
    bool m_isFastDeal;
};
