// The fund panel's widgets: the net assets with their decimals at 14 pt,
// the masked values while locked, the risk button, the lock button working
// only while unlocked and the close button's notification.

#include "tests/trade/funds/QZFundsTestSender.h"

#include "platform/QZNamedClipboard.h"
#include "platform/QZNotificationCenter.h"
#include "session/member/UserModel.h"
#include "trade/funds/QZAccountInfoVC.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Checks that the fund panel's labels, buttons and menus follow its logic and the shared login
// state. SetUp builds a Hong Kong margin panel, whose creation already sends the first query;
// tests then feed answers through panel->logic() and read the widgets back. Locking, closing,
// copying and the holdings increments travel through the notification centre, so tests observe or
// post there. UserModel is shared with other tests, and TearDown restores what SetUp changed.
class QZAccountInfoVCTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UserModel *user = UserModel::currentUser();
        saved = {user->hkMarginStatus(), user->stockAccount()};
        savedSignedIn = user->hasLoginStockAccount();
        user->setHkMarginStatus(QStringLiteral("1"));
        // An empty account makes the panel's account label end in two dashes.
        user->setStockAccount(QString());
        user->setHasLoginStockAccount(true);
        // Built last, because the factory reads the member's margin status and sends its query
        // straight away; a later change of the status would come after the query.
        panel.reset(QZAccountInfoVC::initStcokMarketType(0, false, &sender));
    }
    void TearDown() override
    {
        // The panel goes first, while the sender it was given and the test's member values are
        // still in place.
        panel.reset();
        UserModel *user = UserModel::currentUser();
        user->setHkMarginStatus(saved.at(0));
        user->setStockAccount(saved.at(1));
        user->setHasLoginStockAccount(savedSignedIn);
    }

    QZFundsTestSender sender;
    std::unique_ptr<QZAccountInfoVC> panel;
    QStringList saved;
    bool savedSignedIn = false;
};

TEST_F(QZAccountInfoVCTest, NetAssetsWithSmallerDecimalsAndTheRiskButton)
{
    EXPECT_EQ(sender.sent, QStringList{QStringLiteral("79:K")});
    EXPECT_EQ(panel->accountLabel()->text(), QStringLiteral("港股账户:--"));
    EXPECT_EQ(panel->titleLabel(0)->text(), QStringLiteral("资产净值(港币)"));
    EXPECT_EQ(panel->valueLabel(3)->text(), QStringLiteral("******"));
    FundInfoVo info;
    info.set_assetbalance("12345.6");
    info.set_marketvalue("100");
    info.set_marginratio("160.01");
    panel->logic()->marginAnswered(&info);
    // The label holds rich text: the decimals are wrapped in a 14 px span, so the whole markup is
    // compared, not only the number.
    EXPECT_EQ(panel->valueLabel(0)->text(),
              QStringLiteral("12,345<span style=\"font-size:14px\">.60</span>"));
    EXPECT_EQ(panel->valueLabel(7)->text(), QStringLiteral("160.01"));
    // The panel has not been shown, so isVisible would be false whatever the risk level; isHidden
    // tells whether the button itself was hidden.
    EXPECT_FALSE(panel->riskButton()->isHidden());
    EXPECT_EQ(panel->riskButton()->text(), QStringLiteral("平仓"));

    UserModel::currentUser()->setHasLoginStockAccount(false);
    panel->refreshData();
    // Still only the query from the panel's creation: a refresh while locked masks the labels
    // without asking the server.
    EXPECT_EQ(sender.sent.size(), 1);
    for (int slot = 0; slot < QZAccountInfoLogic::kSlotCount; ++slot)
        EXPECT_EQ(panel->valueLabel(slot)->text(), QStringLiteral("******")) << slot;
    EXPECT_TRUE(panel->riskButton()->isHidden());
    EXPECT_EQ(panel->lockButton()->property("imageName").toString(), QStringLiteral("QZCommon_locktrade"));
}

TEST_F(QZAccountInfoVCTest, TheLockButtonWorksOnlyWhileUnlocked)
{
    int locks = 0;
    QObject observer;
    QZNotificationCenter::defaultCenter()->addObserver(&observer, QStringLiteral("lockAction"), QVariant(),
                                                       [&locks](const QZNotification &) { ++locks; });
    EXPECT_EQ(panel->lockButton()->property("imageName").toString(), QStringLiteral("QZCommon_locktrade_open"));
    panel->lockButton()->click();
    EXPECT_EQ(locks, 1);
    EXPECT_FALSE(UserModel::currentUser()->hasLoginStockAccount());
    // The click must also change the button's own picture, without a refresh from outside.
    EXPECT_EQ(panel->lockButton()->property("imageName").toString(), QStringLiteral("QZCommon_locktrade"));
    panel->lockButton()->click();
    // A second click neither unlocks nor posts again; unlocking needs the password.
    EXPECT_EQ(locks, 1);
    // An unlock elsewhere shows on loginSucess.
    UserModel::currentUser()->setHasLoginStockAccount(true);
    // Setting the flag sends no word to the panel in this test, so loginSucess is called to make
    // it read the flag again.
    panel->loginSucess();
    EXPECT_EQ(panel->lockButton()->property("imageName").toString(), QStringLiteral("QZCommon_locktrade_open"));
}

TEST_F(QZAccountInfoVCTest, CloseButtonPostsTheIdentifierAndTheMenuHasBothPages)
{
    // Hidden by default; the owner of the panel has to ask for the close button.
    EXPECT_TRUE(panel->closeButton()->isHidden());
    panel->setIsShowDelBtn(true);
    EXPECT_FALSE(panel->closeButton()->isHidden());
    panel->setIdentifier(QStringLiteral("3"));
    QVariant posted;
    QObject observer;
    QZNotificationCenter::defaultCenter()->addObserver(
        &observer, QStringLiteral("tradeRemoveSubViewNotification"), QVariant(),
        [&posted](const QZNotification &note) { posted = note.object; });
    panel->closeButton()->click();
    // The identifier travels as the notification's object, which lets the receiver tell which
    // panel to remove.
    EXPECT_EQ(posted.toString(), QStringLiteral("3"));
    QStringList items;
    for (QAction *action : panel->fundsMenu()->actions())
        items.append(action->text());
    EXPECT_EQ(items, (QStringList{"出金", "入金"}));
}

TEST_F(QZAccountInfoVCTest, HongKongPanelOnScreenTakesTheHoldingsIncrements)
{
    FundInfoVo info;
    info.set_assetbalance("1000");
    info.set_marketvalue("500");
    panel->logic()->marginAnswered(&info);
    // Off screen it does not observe.
    QZNotificationCenter::defaultCenter()->post(QStringLiteral("IncrementalChangesKey"), 10.0);
    EXPECT_EQ(panel->valueLabel(1)->text(), QStringLiteral("500.00"));
    panel->show();
    QZNotificationCenter::defaultCenter()->post(QStringLiteral("IncrementalChangesKey"), 10.0);
    QZNotificationCenter::defaultCenter()->post(QStringLiteral("IncrementalChangesKey"), 2.5);
    // Only the two posts made while shown count: 500 + 10 + 2.5 = 512.50. The earlier 10 is not
    // made up for when the panel appears.
    EXPECT_EQ(panel->valueLabel(1)->text(), QStringLiteral("512.50"));
    EXPECT_EQ(panel->valueLabel(0)->text(),
              QStringLiteral("1,012<span style=\"font-size:14px\">.50</span>"));
    panel->hide();
    QZNotificationCenter::defaultCenter()->post(QStringLiteral("IncrementalChangesKey"), 1.0);
    // Hiding ends the observation but keeps the last figures; with the extra 1 the label would
    // read 513.50.
    EXPECT_EQ(panel->valueLabel(1)->text(), QStringLiteral("512.50"));
}

TEST_F(QZAccountInfoVCTest, PanelMenuCopiesAndPastesOnlyItsOwnKind)
{
    // The clipboard is found by name and shared, so the test clears it once the menu states are
    // checked.
    QZNamedClipboard *board = QZNamedClipboard::pasteboardWithName(QStringLiteral("DealClipboard"));
    board->setString(QStringLiteral("QZOrderListVC"));
    // The second action, paste, is enabled only when the clipboard holds this panel's own class
    // name. The state is read from a menu fetched anew after each change.
    EXPECT_FALSE(panel->panelMenu()->actions().at(1)->isEnabled());
    board->setString(QStringLiteral("QZAccountInfoVC"));
    EXPECT_TRUE(panel->panelMenu()->actions().at(1)->isEnabled());
    board->clearContents();

    QWidget card;
    // The panel is put two levels below the card, and the position posted on copying is worked out
    // from the card's size, 1000 by 600.
    auto *holder = new QWidget(&card);
    card.resize(1000, 600);
    panel->setParent(holder);
    panel->resize(700, 139);
    QVariantMap posted;
    QObject observer;
    QZNotificationCenter::defaultCenter()->addObserver(
        &observer, QStringLiteral("DealClipboardName"), QVariant(),
        [&posted](const QZNotification &note) { posted = note.userInfo; });
    panel->panelMenu()->actions().at(0)->trigger();
    EXPECT_EQ(posted.value(QStringLiteral("tag")).toInt(), 0);
    const QVariantList control = posted.value(QStringLiteral("control")).toList();
    // The entries are read by position below, so a wrong length stops the test before an index
    // runs past the end.
    ASSERT_EQ(control.size(), 5);
    EXPECT_EQ(control.at(0).toString(), QStringLiteral("QZAccountInfoVC"));
    // The copy is centred on the card and 4 larger each way than the panel: 700 by 139 becomes 704
    // by 143. Half of that, rounded down, is 352 and 71, taken from the centre at 500, 300, which
    // gives 148 and 229.
    EXPECT_EQ(control.at(1).toList(), (QVariantList{500 - 352, 300 - 71, 704, 143}));
    EXPECT_EQ(control.at(2).toMap().value(QStringLiteral("code")).toString(), QStringLiteral("00700.HK"));
    EXPECT_EQ(control.at(3).toLongLong(), 0);
    EXPECT_EQ(control.at(4).toInt(), 0);
    // A Qt parent deletes its children. The unique_ptr owns the panel, so it must leave the holder
    // before the card is destroyed, or it would be deleted twice.
    panel->setParent(nullptr);
}

TEST_F(QZAccountInfoVCTest, AnotherMarketOfTheOtherKindLaysTheSlotsOutAgain)
{
    // SetUp does not save the US margin status, so this test keeps and restores it itself.
    const QString usMargin = UserModel::currentUser()->usMarginStatus();
    UserModel::currentUser()->setUsMarginStatus(QStringLiteral("0"));
    // isVisible is true only if the ancestors are shown too, so the slot checks below need the
    // panel on screen.
    panel->show();
    panel->setMarketType(2);
    EXPECT_EQ(sender.sent.last(), QStringLiteral("25:P"));
    EXPECT_EQ(panel->titleLabel(0)->text(), QStringLiteral("资产净值(美元)"));
    EXPECT_EQ(panel->accountLabel()->text(), QStringLiteral("美股账户:--"));
    // These eight and the five below make up all 13 slots, so none can be left over from the
    // margin layout unnoticed.
    for (int slot : {3, 4, 7, 8, 9, 10, 11, 12})
        EXPECT_FALSE(panel->valueLabel(slot)->isVisible()) << slot;
    for (int slot : {0, 1, 2, 5, 6})
        EXPECT_TRUE(panel->valueLabel(slot)->isVisible()) << slot;
    EXPECT_EQ(panel->titleLabel(5)->text(), QStringLiteral("现金可取"));
    panel->setMarketType(0);
    // Slot 7, the risk ratio, exists only in the margin layout, so its return shows that the way
    // back is laid out again too.
    EXPECT_TRUE(panel->valueLabel(7)->isVisible());
    UserModel::currentUser()->setUsMarginStatus(usMargin);
}

// Large figures widen their columns: the panel scrolls sideways rather than
// cutting the net asset value or any other slot.
TEST_F(QZAccountInfoVCTest, LargeFiguresShowWhole)
{
    // Much narrower than the 700 of the margin slots, so there is no spare room to hide a column
    // that is too tight.
    panel->resize(476, 139);
    panel->show();
    FundInfoVo info;
    info.set_assetbalance("851875.00");
    info.set_incomebalance("123456789.12");
    info.set_enablebalance("98765432.10");
    info.set_marketvalue("876543210.98");
    info.set_gffetchbalancet("12345678.90");
    info.set_frozenbalance("7654321.09");
    info.set_marginvalue("65432109.87");
    info.set_maxexposure("54321098.76");
    info.set_loanvalue("43210987.65");
    info.set_marginratio("160.01");
    info.set_margincall("3210987.65");
    info.set_credit_ratio("21.80");
    panel->logic()->marginAnswered(&info);
    // Layout changes are carried out by posted events; without this the widths could still be
    // those from before the answer.
    QApplication::processEvents();
    for (int slot = 0; slot < QZAccountInfoLogic::kSlotCount; ++slot) {
        QLabel *value = panel->valueLabel(slot);
        if (!value->isVisible())
            continue;
        // For a label without word wrap the minimum size hint is the room its text needs, so a
        // smaller width would mean a cut figure.
        EXPECT_GE(value->width(), value->minimumSizeHint().width())
            << slot << " " << value->text().toStdString();
    }
}

} // namespace
