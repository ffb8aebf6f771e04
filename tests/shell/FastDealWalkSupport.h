#pragma once

// What the walks through the fast-deal window share: its pane unlocked with
// the trade password, and what an unlock changes for the whole process put
// back when the walk goes.

#include "session/config/QZClientConfig.h"
#include "session/member/QZWhiteList.h"
#include "session/member/UserModel.h"
#include "shell/mainwindow/QZMainWindowCtr.h"
#include "trade/QZFastDealAccountInfoWC.h"
#include "trade/fastdeal/QZFastDealVC.h"
#include "trade/signin/QZTradePwdVC.h"
#include "trade/ticket/QZBuyAndSellTradeVC.h"
#include "trade/ticket/QZDealDeteWindow.h"
#include "uikit/views/FloatingWindow.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace qz::test {

// A refused query while locked may replace the pane: the digits go to the
// one on screen.
inline bool unlockFastDeal(QZFastDealVC *content, int waitMs)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!QTest::qWaitFor(
                [&] { return content->tradePwdVC() && content->tradePwdVC()->isVisible(); },
                waitMs))
            return false;
        QTest::keyClicks(content->tradePwdVC()->tempTextFied(), QStringLiteral("123456"));
        if (QTest::qWaitFor([] { return UserModel::currentUser()->hasLoginStockAccount(); },
                            waitMs))
            return true;
    }
    return false;
}

// Module 5 on the stock, its window shown and unlocked; null on a failure.
inline QZFastDealVC *openUnlockedFastDeal(QZMainWindowCtr *ctr, const QZStockItem &stock,
                                          int waitMs)
{
    ctr->swithToModule(QZMainWindowCtr::kFastTradeModule, stock);
    QZFastDealVC *content = ctr->fastTradeView();
    if (!content ||
        !QTest::qWaitFor([&] { return ctr->configWC()->window()->isVisible(); }, waitMs))
        return nullptr;
    return unlockFastDeal(content, waitMs) ? content : nullptr;
}

// 100 shares at the ask from the ticket, the confirmation confirmed whenever
// it shows: true once placed() holds and no order is in flight.
inline bool placeAtTheAsk(QZBuyAndSellTradeVC *ticket, const std::function<bool()> &placed,
                          int waitMs)
{
    QZBuyAndSellTradeLogic &logic = ticket->logic();
    auto *priceBox = ticket->findChild<QLineEdit *>(QStringLiteral("secPriceTxt"));
    auto *quantityBox = ticket->findChild<QLineEdit *>(QStringLiteral("secNumTxt"));
    auto *button = ticket->findChild<QAbstractButton *>(QStringLiteral("placeOrderBtn"));
    if (!priceBox || !quantityBox || !button)
        return false;
    priceBox->setText(logic.askPrice());
    quantityBox->setText(QStringLiteral("100"));
    QTest::mouseClick(button, Qt::LeftButton);
    return QTest::qWaitFor(
        [&] {
            if (logic.isConfirmationOpen())
                QTest::mouseClick(logic.delDeteWindow()->deteBtn(), Qt::LeftButton);
            return placed() && !logic.isOrderInFlight();
        },
        waitMs);
}

// The sandbox's configuration, the unlock's Level-2 switch and the unlock
// itself as a walk found them, put back when it ends: the tests after it run
// as before.
class FastDealUnlockRestore
{
public:
    FastDealUnlockRestore() = default;
    FastDealUnlockRestore(const FastDealUnlockRestore &) = delete;
    FastDealUnlockRestore &operator=(const FastDealUnlockRestore &) = delete;
    void restore() const
    {
        QZClientConfig::shareClientConfig()->setPcAshareHqSwitch(m_aShareSwitch);
        UserModel::currentUser()->setWhiteList(m_whiteList);
        UserModel::currentUser()->setASharePermission(m_aShare);
        UserModel::currentUser()->setCanReadLv2(m_lv2);
        UserModel::currentUser()->setHasLoginStockAccount(m_unlocked);
    }

private:
    const qint64 m_aShareSwitch = QZClientConfig::shareClientConfig()->pcAshareHqSwitch();
    const QZWhiteList m_whiteList = UserModel::currentUser()->whiteList();
    const bool m_aShare = UserModel::currentUser()->ASharePermission();
    const bool m_lv2 = UserModel::currentUser()->canReadLv2();
    const bool m_unlocked = UserModel::currentUser()->hasLoginStockAccount();
};

} // namespace qz::test
