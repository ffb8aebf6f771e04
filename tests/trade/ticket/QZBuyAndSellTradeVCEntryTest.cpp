// The ticket widget's entry controls: the type menu and the price-source
// menus (tags in the actions' data, check marks), the cover over the price
// box in both layouts, the disabled price lock of a US market order, the
// step buttons and the preset list opened from the quantity lock.

#include "common/QZPreferenceManager.h"
#include "common/QZSkinThemeManager.h"
#include "session/member/UserModel.h"
#include "trade/ticket/QZBuyAndSellTradeVC.h"
#include "trade/ticket/QZTicketLayerView.h"
#include "uikit/QZStackArea.h"
#include "uikit/popups/QZPopWindow.h"
#include "uikit/views/TextFiledCursorSet.h"

#include <QAction>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using VCEntryFields = QZBuyAndSellTradeFields;

// Each test builds its ticket with make() and the fixture owns it. The margin statuses, skin,
// Esc-back stack and stored price choices belong to the whole process, so SetUp brings them to a
// known state and TearDown restores the statuses and empties the stack and the choices. The skin
// stays at 0.
class QZBuyAndSellTradeVCEntryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UserModel *user = UserModel::currentUser();
        savedHk = user->hkMarginStatus();
        savedUs = user->usMarginStatus();
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(0);
        QZStackArea::shareStackManager()->setStackArray({});
        // The checks in the price-source menus are compared with those of a ticket that has
        // nothing stored, so a choice left by an earlier run must go before the ticket is built.
        for (const char *key : {"dealHKBuySelectPrice", "dealHKSellSelectPrice"})
            QZPreferenceManager::removePreferenceValueByKey(QLatin1String(key));
    }
    void TearDown() override
    {
        // The ticket is destroyed first, while the margin statuses it was built with are still in
        // place.
        ticket.reset();
        UserModel::currentUser()->setHkMarginStatus(savedHk);
        UserModel::currentUser()->setUsMarginStatus(savedUs);
        QZStackArea::shareStackManager()->setStackArray({});
        for (const char *key : {"dealHKBuySelectPrice", "dealHKSellSelectPrice"})
            QZPreferenceManager::removePreferenceValueByKey(QLatin1String(key));
    }

    // Builds a ticket on fixed services and returns a borrowed pointer. The next make() destroys
    // the ticket before it, so a pointer or child taken earlier must not be used after that call.
    QZBuyAndSellTradeVC *make(qint64 panelType, qint64 market)
    {
        UserModel::currentUser()->setHkMarginStatus(QStringLiteral("0"));
        UserModel::currentUser()->setUsMarginStatus(QStringLiteral("0"));
        QZBuyAndSellTradeLogic::Services services;
        services.codeTable = [] { return QZBuyAndSellTradeLogic::Rows(); };
        // The list holds a single code, so the 00700 that the type menu test enters is off it.
        services.greyMarketList = [] { return QStringList{QStringLiteral("02550.HK")}; };
        services.isGreyMarketStock = [](const QString &) { return false; };
        services.canReadLv2 = [] { return true; };
        services.pushFrequencyNum = [] { return 0.0; };
        ticket = std::make_unique<QZBuyAndSellTradeVC>(panelType, market, false, nullptr,
                                                       std::move(services));
        return ticket.get();
    }

    // The check is an EXPECT because gtest's ASSERT macros can only be used in functions that
    // return void. A missing name is reported with the name itself, and the caller then gets null.
    template <typename T = QWidget>
    T *child(const char *name) const
    {
        T *widget = ticket->findChild<T *>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // Turns each action into one string, so that a single comparison covers tag, label, check mark
    // and order. An action with data 1 and text 竞价单 gives "1 竞价单", and "1 竞价单 ✓" once it is
    // checked.
    static QStringList menuRows(QMenu *menu)
    {
        QStringList rows;
        for (QAction *action : menu->actions())
            rows << QStringLiteral("%1 %2%3")
                        .arg(action->data().toInt())
                        .arg(action->text().trimmed())
                        .arg(action->isChecked() ? QStringLiteral(" ✓") : QString());
        return rows;
    }

    // make() overwrites both statuses with "0", so the values found at the start are kept here for
    // TearDown.
    QString savedHk;
    QString savedUs;
    std::unique_ptr<QZBuyAndSellTradeVC> ticket;
};

TEST_F(QZBuyAndSellTradeVCEntryTest, TheTypeMenuCarriesTagsAndTheCheckOfTheTypeApplied)
{
    make(0, 0);
    QMenu *menu = ticket->dealTypeMenu();
    EXPECT_EQ(menuRows(menu), QStringList({"0 增强限价单 ✓", "1 竞价单", "2 竞价限价单", "3 条件单",
                                           "4 暗盘交易"}));
    // Rows are picked by position. The list compared above shows that position and tag agree here,
    // so at(1) is the row with tag 1.
    menu->actions().at(1)->trigger();
    EXPECT_EQ(ticket->text(VCEntryFields::kLayoutOne, VCEntryFields::kTypeField),
              QStringLiteral("竞价单"));
    // The menu is asked for again after each change, so the check is read from its present state
    // and not through an older pointer.
    EXPECT_EQ(menuRows(ticket->dealTypeMenu()).at(1), QStringLiteral("1 竞价单 ✓"));
    // A code off the grey-market list: the grey-market type is disabled.
    ticket->setText(VCEntryFields::kLayoutOne, VCEntryFields::kCodeField, QStringLiteral("00700"));
    EXPECT_FALSE(ticket->dealTypeMenu()->actions().at(4)->isEnabled());
    // An empty code counts as no objection: the grey-market type becomes available again.
    ticket->setText(VCEntryFields::kLayoutOne, VCEntryFields::kCodeField, QString());
    EXPECT_TRUE(ticket->dealTypeMenu()->actions().at(4)->isEnabled());
    // The condition type shows at once and waits for its disclosure state
    // to apply.
    ticket->dealTypeMenu()->actions().at(3)->trigger();
    EXPECT_EQ(menuRows(ticket->dealTypeMenu()).mid(1, 3),
              QStringList({"1 竞价单", "2 竞价限价单", "3 条件单 ✓"}));
    EXPECT_EQ(ticket->text(VCEntryFields::kLayoutOne, VCEntryFields::kTypeField),
              QStringLiteral("条件单"));
    // The field and the check mark already show row 3, but the logic still holds "1" from the
    // earlier trigger of row 1.
    EXPECT_EQ(ticket->logic().entrustType(), QStringLiteral("1"));
}

TEST_F(QZBuyAndSellTradeVCEntryTest, TheCoverHidesThePriceOfEachLayout)
{
    // Both layouts run the same steps, because each has its own price field, price box and cover.
    for (qint64 panelType : {qint64(0), qint64(1)}) {
        SCOPED_TRACE(panelType);
        make(panelType, 0);
        const auto layout = panelType == 0 ? VCEntryFields::kLayoutOne : VCEntryFields::kLayoutTwo;
        TextFiledCursorSet *price = ticket->field(layout, VCEntryFields::kPriceField);
        // A price is entered first, so that the empty text found later proves it was cleared.
        price->setText(QStringLiteral("300.2"));
        // Qt reports children of a hidden window as not visible, so the visibility checks need the
        // ticket shown.
        ticket->show();
        ticket->dealTypeMenu()->actions().at(1)->trigger();
        ASSERT_NE(ticket->priceCover(layout), nullptr);
        EXPECT_TRUE(ticket->priceCover(layout)->isVisible());
        EXPECT_FALSE(price->isVisible());
        EXPECT_TRUE(price->text().isEmpty());
        // The cover is measured against the whole price box, not just the text field inside it.
        EXPECT_EQ(ticket->priceCover(layout)->size(),
                  ticket->box(layout, VCEntryFields::kPriceBox)->size());
        ticket->dealTypeMenu()->actions().at(0)->trigger();
        EXPECT_FALSE(ticket->priceCover(layout)->isVisible());
        EXPECT_TRUE(price->isVisible());
        ticket->hide();
    }
    // A US market order keeps the text and locks the price source.
    make(0, 2);
    ticket->show();
    TextFiledCursorSet *price = ticket->field(VCEntryFields::kLayoutOne, VCEntryFields::kPriceField);
    price->setText(QStringLiteral("185.64"));
    // Unlike the Hong Kong case above, the text survives: 185.64 is hidden with the field and is
    // back unchanged when row 0 is triggered.
    ticket->dealTypeMenu()->actions().at(1)->trigger();
    EXPECT_FALSE(price->isVisible());
    EXPECT_FALSE(child("firPriceBtn")->isEnabled());
    ticket->dealTypeMenu()->actions().at(0)->trigger();
    EXPECT_TRUE(price->isVisible());
    EXPECT_EQ(price->text(), QStringLiteral("185.64"));
    EXPECT_TRUE(child("firPriceBtn")->isEnabled());
}

TEST_F(QZBuyAndSellTradeVCEntryTest, ThePriceLockOpensTheSidesSources)
{
    make(0, 0);
    ticket->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ticket.get()));
    // On the buy side the check starts on 卖一价, tag 2.
    EXPECT_EQ(menuRows(ticket->buyPriceMenu()),
              QStringList({"0 指定价", "1 最新价", "2 卖一价 ✓", "3 买一价"}));
    EXPECT_EQ(ticket->buyPriceMenu()->title(), QStringLiteral("buy"));
    child<QAbstractButton>("firPriceBtn")->click();
    EXPECT_TRUE(ticket->buyPriceMenu()->isVisible());
    ticket->buyPriceMenu()->close();
    // The sell side opens the sell menu.
    ticket->logic().setIsBuy(false);
    child<QAbstractButton>("firPriceBtn")->click();
    EXPECT_TRUE(ticket->sellPriceMenu()->isVisible());
    // Row 3 of the sell menu has tag 7, while row 3 of the buy menu has tag 3, so the tag also
    // tells the two sides' rows apart.
    EXPECT_EQ(menuRows(ticket->sellPriceMenu()).at(3), QStringLiteral("7 买一价 ✓"));
    ticket->sellPriceMenu()->close();
}

TEST_F(QZBuyAndSellTradeVCEntryTest, StepButtonsAndTheQuantityLock)
{
    make(0, 0);
    ticket->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ticket.get()));
    ticket->setText(VCEntryFields::kLayoutOne, VCEntryFields::kCodeField, QStringLiteral("00700"));
    ticket->setText(VCEntryFields::kLayoutOne, VCEntryFields::kPriceField, QStringLiteral("0.25"));
    // From 0.25 a step up is 0.005, which gives 0.255.
    child<QAbstractButton>("styOnePriMinAdd")->click();
    EXPECT_EQ(ticket->text(VCEntryFields::kLayoutOne, VCEntryFields::kPriceField),
              QStringLiteral("0.255"));
    // The step depends on the price and the direction. The first click takes 0.005 off 0.255 and
    // reaches 0.25, and the second takes only 0.001 and ends at 0.249.
    child<QAbstractButton>("styOnePriMinBtn")->click();
    child<QAbstractButton>("styOnePriMinBtn")->click();
    EXPECT_EQ(ticket->text(VCEntryFields::kLayoutOne, VCEntryFields::kPriceField),
              QStringLiteral("0.249"));
    // The quantity lock pops the preset list with one Esc-back entry.
    child<QAbstractButton>("firNumBtn")->click();
    ASSERT_NE(ticket->dealPopWindow(), nullptr);
    EXPECT_TRUE(ticket->dealPopWindow()->isVisible());
    EXPECT_EQ(QZStackArea::shareStackManager()->stackArray().size(), 1);
    // A second click on the lock must not add another entry, or closing the list once would leave
    // a stale one on the stack.
    child<QAbstractButton>("firNumBtn")->click();
    EXPECT_EQ(QZStackArea::shareStackManager()->stackArray().size(), 1);
    ticket->dealPopWindow()->popDownWindow();
    EXPECT_TRUE(QZStackArea::shareStackManager()->stackArray().isEmpty());
}

} // namespace
