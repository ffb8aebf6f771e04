/*
 * Picks the market and the content state of the fast-deal window and runs its periodic refresh,
 * without touching a widget. A data type is turned into a market number, which together with the
 * member's status strings decides between the full content and the account-status pane. The object
 * keeps just the stock, the market and the ticket width; the account checks are static, and the
 * lock state is read from the current user at each call.
 */
#include "trade/fastdeal/QZFastDealLogic.h"

#include "common/CommonTools.h"
#include "session/member/UserModel.h"
#include "uikit/ScreenLifetime.h"

// The market is derived from the stock, so m_stockItem must stay declared before m_marketType:
// members are initialised in declaration order.
QZFastDealLogic::QZFastDealLogic(const std::optional<QZStockItem> &stock)
    : m_stockItem(stock), m_marketType(stockMarket())
{
}

qint64 QZFastDealLogic::marketOf(const QString &dataType)
{
    // 3 is the answer when judgeMarket leaves the value untouched; the stock type is required by
    // the call but dropped here.
    qint64 market = 3;
    qint64 stockType = -1;
    CommonTools::judgeMarket(&market, &stockType, dataType);
    return market;
}

QZFastDealLogic::Content QZFastDealLogic::contentFor(const QString &status, const QString &usStockStatus,
                                                     qint64 marketType)
{
    if (status.toLongLong() == 6 && marketType == 0)
        return Content::Built;
    if (usStockStatus == QLatin1String("2"))
        return Content::Built;
    return Content::AccountStatus;
}

bool QZFastDealLogic::appearanceChecksLock(const QString &status, const QString &usStockStatus,
                                           qint64 marketType)
{
    if (marketType == 0)
        return status == QLatin1String("6");
    return usStockStatus == QLatin1String("2");
}

bool QZFastDealLogic::isUnlocked()
{
    return UserModel::currentUser()->hasLoginStockAccount();
}

qint64 QZFastDealLogic::stockMarket() const
{
    return m_stockItem ? marketOf(m_stockItem->dataType()) : 3;
}

bool QZFastDealLogic::changeMarket(qint64 marketType)
{
    if (marketType == m_marketType)
        return false;
    m_marketType = marketType;
    return true;
}

void QZFastDealLogic::startRefresh(qz::ScreenLifetime &lifetime, const std::function<void()> &refresh)
{
    // The lock is tested on each tick, not once at the start, so a refresh begun while locked
    // takes up work after an unlock without being restarted.
    const auto tick = [refresh] {
        if (isUnlocked())
            refresh();
    };
    tick();
    lifetime.repeat(kRefreshMs, tick);
}
