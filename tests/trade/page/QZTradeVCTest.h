#pragma once

#include "tests/trade/cards/QZTradeMemberFixture.h"
#include "trade/page/QZTradeVC.h"

#include <QWidget>

// The trading page of a member with a trading account, locked.
class QZTradePageFixture : public QZTradeMemberFixture
{
protected:
    // The page shown in a window of the size, as the main window opens it.
    static void showPage(QZTradeVC &page, const QSize &size = QSize(1300, 860))
    {
        page.view()->resize(size);
        page.view()->show();
        page.lifetime().appear();
        page.clickLoginTrade();
    }
};
