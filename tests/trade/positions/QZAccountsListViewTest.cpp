// The positions panel's strip: the delayed-quotes prompt of the Hong Kong
// panel and the Level-2 switch that shows or hides it.

#include "trade/positions/QZAccountsListView.h"

#include "common/QZSkinThemeManager.h"
#include "session/member/QZBMPSwitchHandle.h"
#include "session/member/UserModel.h"
#include "platform/QZNotificationCenter.h"
#include "uikit/grid/QZTableGrid.h"
#include "uikit/views/QZTipsButton.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The current user is one object shared by the whole process. Each test changes its rights, so
// they are saved before and put back after, or later tests would depend on the order of running.
class QZAccountsListViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_savedLv2 = UserModel::currentUser()->canReadLv2();
        m_savedSignedIn = UserModel::currentUser()->hasLoginStockAccount();
        UserModel::currentUser()->setHasLoginStockAccount(false);
    }
    void TearDown() override
    {
        UserModel::currentUser()->setCanReadLv2(m_savedLv2);
        UserModel::currentUser()->setHasLoginStockAccount(m_savedSignedIn);
    }
    bool m_savedLv2 = false;
    bool m_savedSignedIn = false;
};

TEST_F(QZAccountsListViewTest, PromptOnlyOnTheHongKongTradingPageAndOnlyWithoutLevel2)
{
    // "made" and "shown" differ on purpose. On the Hong Kong trading page the prompt exists even
    // with Level 2, merely hidden, so that the switch can bring it back later. The fast-trade
    // panel and market 2 create none at all.
    struct Case
    {
        qint64 market;
        bool fastTrade;
        bool canReadLv2;
        bool made;
        bool shown;
    };
    for (const Case &c : {Case{0, false, false, true, true}, Case{0, false, true, true, false},
                          Case{2, false, false, false, false}, Case{0, true, false, false, false}}) {
        SCOPED_TRACE(testing::Message() << "market " << c.market << " fast " << c.fastTrade << " lv2 "
                                        << c.canReadLv2);
        // Set before the panel is built, because the prompt's first visibility comes from the
        // right at that time.
        UserModel::currentUser()->setCanReadLv2(c.canReadLv2);
        QZAccountsListView view(QRect(0, 0, 600, 300), c.market, c.fastTrade, {});
        view.show();
        ASSERT_EQ(view.promptBtn() != nullptr, c.made);
        if (!view.promptBtn())
            continue;
        QZTipsButton *prompt = view.promptBtn();
        EXPECT_EQ(prompt->isVisible(), c.shown);
        EXPECT_EQ(prompt->text(), "持仓超过20只港股后，超过的股票采用延时15分钟行情");
        EXPECT_EQ(prompt->tipViewSize(), QSizeF(200, 32));
        EXPECT_EQ(prompt->imageName(),
                  QZSkinThemeManager::shareSkinManager()->imageStringForName("QZTrade_BMPPrompt"));
        // 20 by 20, centred in the 22-point strip, 4 points after the 80-point title.
        EXPECT_EQ(prompt->geometry(), QRect(92, 1, 20, 20));
    }
}

TEST_F(QZAccountsListViewTest, Level2SwitchShowsAndHidesThePromptEvenOffScreen)
{
    UserModel *user = UserModel::currentUser();
    user->setCanReadLv2(false);
    auto view = std::make_unique<QZAccountsListView>(QRect(0, 0, 600, 300), 0, false, QVariantList{});
    view->show();
    ASSERT_NE(view->promptBtn(), nullptr);
    ASSERT_TRUE(view->promptBtn()->isVisible());

    // The right is changed before the notification is posted, so that the user model and the
    // notification agree when the panel reacts.
    user->setCanReadLv2(true);
    QZBMPSwitchHandle::postLev2Switch(true);
    EXPECT_FALSE(view->promptBtn()->isVisible());

    // The card is off screen: the panel still follows the right.
    view->hide();
    user->setCanReadLv2(false);
    QZBMPSwitchHandle::postLev2Switch(false);
    // isVisible() is false for a child of a hidden widget, so the panel has to be shown again
    // before the prompt can be checked.
    view->show();
    EXPECT_TRUE(view->promptBtn()->isVisible());

    // A destroyed panel observes nothing.
    view.reset();
    user->setCanReadLv2(true);
    // An observer left behind by the panel would be called here on a destroyed object.
    QZBMPSwitchHandle::postLev2Switch(true);
}

TEST_F(QZAccountsListViewTest, ADoubleClickOnTheCodeCellReachesThePanel)
{
    QZAccountsListView view(QRect(0, 0, 800, 300), 0, false, {});
    view.show();
    HoldsVo hold;
    hold.set_stockcode("00700.HK");
    hold.set_stockname("腾讯控股");
    // Feeds the row straight into the logic as if the server had answered; the panel's market 0
    // goes with exchange "K".
    view.logic()->holdingsAnswered("K", {hold});
    QStringList posted;
    QObject observer;
    QZNotificationCenter::defaultCenter()->addObserver(&observer, "PositionListKey", QVariant(),
                                                       [&](const QZNotification &n) { posted << n.name; });
    int clicks = 0;
    view.setAccountBlock([&](QZAccountsListView *) { ++clicks; });
    QZTableGrid *grid = view.tableGrid();
    QWidget *content = grid->viewport();
    // The code cell, left of its marks.
    const QPoint at = grid->frameOfCellAtColumn(0, 0).translated(content->mapFrom(grid, QPointF(0, 0))).toRect().topLeft()
                      + QPoint(20, 12);
    // Two clicks at the same point make up the double click.
    QTest::mouseClick(content, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseClick(content, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_GE(clicks, 1);
    // Exactly one entry: the pair of clicks posts the notification once, not once per click.
    EXPECT_EQ(posted, QStringList{"PositionListKey"});
}

TEST_F(QZAccountsListViewTest, AFigureCutEvenAtTheSmallestSizeShowsWholeInAToolTip)
{
    QZAccountsListView view(QRect(0, 0, 900, 300), 0, false, {});
    view.show();
    HoldsVo hold;
    hold.set_stockcode("00700.HK");
    hold.set_stockname("腾讯控股");
    hold.set_currentamount("100");
    // Long enough that the figure is still cut after the text has been shrunk as far as it goes.
    hold.set_marketvalue("123456789012345.00");
    view.logic()->holdingsAnswered("K", {hold});
    QZTableGrid *grid = view.tableGrid();
    QWidget *content = grid->viewport();
    // Finds the column by its identifier, so the test does not depend on the order of the columns.
    // An unknown identifier gives the point (0, 0).
    const auto pointAt = [&](const char *identifier) {
        for (qint64 c = 0; c < qint64(grid->gridColumns()->size()); ++c)
            if (grid->gridColumns()->at(c)->identifier() == identifier)
                return grid->frameOfCellAtColumn(c, 0).translated(content->mapFrom(grid, QPointF(0, 0))).center().toPoint();
        return QPoint();
    };
    const auto moveTo = [&](const QPoint &at) {
        // The event is sent directly to the viewport and handled before sendEvent() returns, so
        // the tooltip can be checked at once and the real cursor plays no part.
        QMouseEvent move(QEvent::MouseMove, at, content->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(content, &move);
    };
    moveTo(pointAt("shiZhi"));
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), "123,456,789,012,345.00");
    // A figure that fits needs none.
    moveTo(pointAt("chiYouNum"));
    // Qt hides a tooltip after a short delay, so this polls and returns once it has gone; the 20
    // seconds are just an upper limit.
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 20000));
}

} // namespace
