// The order ticket's widget: its two layouts and the switch between them,
// the margin rows of layout two, the hover areas, the layout choice pop-up
// with its Esc-back entry, the suggestion rows, and the stand-in trading
// page that holds a ticket of each market.

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "platform/QZNamedClipboard.h"
#include "platform/QZNotificationCenter.h"
#include "quote/orderbook/QZFiveLevVC.h"
#include "session/member/UserModel.h"
#include "trade/ticket/BuyOrSellTradeViewDelegate.h"
#include "trade/ticket/QZBuyAndSellTradeVC.h"
#include "trade/ticket/QZDealSearchCell.h"
#include "trade/ticket/QZTicketHoverArea.h"
#include "trade/ticket/QZTicketLayerView.h"
#include "trade/ticket/QZTradeStylePopVC.h"
#include "uikit/QZLabel.h"
#include "uikit/QZStackArea.h"
#include "uikit/popups/QZPopWindow.h"
#include "uikit/search/QZSearchVC.h"
#include "uikit/views/QZAlertRowColorTbView.h"
#include "uikit/views/QZTipsButton.h"
#include "uikit/views/TextFiledCursorSet.h"

#include "PBEnvelope.pb.h"

#include <QApplication>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

using Fields = QZBuyAndSellTradeFields;

// Looks the colour up in the skin in use at the time of the call, so the expected values follow
// the theme and not fixed numbers. SetUp selects skin 0 for all tests here.
QColor skinColor(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(key);
}

// Records the layout reports a container gets.
class LayoutRecorder : public BuyOrSellTradeViewDelegate
{
public:
    // Declares the one callback this recorder handles.
    unsigned implementedCallbacks() const override { return kPlaceOrderSelectType; }
    // Appends to all three lists at once, so entries with the same index belong to the same
    // report. The ticket is kept as a bare address and is only compared, never used.
    void placeOrderDealVC(void *ticket, qint64 selectType, const QZStockItem &stockItem) override
    {
        tickets.append(ticket);
        layouts.append(selectType);
        stocks.append(stockItem);
    }
    QList<void *> tickets;
    QList<qint64> layouts;
    QList<QZStockItem> stocks;
};

// Holds one ticket at a time, made by make() or directly by a test that needs the fast-trade flag.
// Margin statuses and the Esc-back stack are shared by the process, so they are saved or emptied
// around each test. Tests that count stack entries rely on starting from an empty one.
class QZBuyAndSellTradeVCTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UserModel *user = UserModel::currentUser();
        savedHk = user->hkMarginStatus();
        savedUs = user->usMarginStatus();
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(0);
        QZStackArea::shareStackManager()->setStackArray({});
    }
    void TearDown() override
    {
        // The ticket goes before the statuses and the stack are put back, so nothing it does while
        // being destroyed can disturb the restored state.
        ticket.reset();
        UserModel::currentUser()->setHkMarginStatus(savedHk);
        UserModel::currentUser()->setUsMarginStatus(savedUs);
        QZStackArea::shareStackManager()->setStackArray({});
    }

    // Sets both markets' margin statuses before building the ticket, so it finds them already in
    // place. The returned pointer is valid until the next make().
    QZBuyAndSellTradeVC *make(qint64 panelType, qint64 market, bool margin = false)
    {
        UserModel::currentUser()->setHkMarginStatus(margin ? QStringLiteral("1") : QStringLiteral("0"));
        UserModel::currentUser()->setUsMarginStatus(margin ? QStringLiteral("1") : QStringLiteral("0"));
        ticket = std::make_unique<QZBuyAndSellTradeVC>(panelType, market, false);
        return ticket.get();
    }

    // The code field's suggestions open on one row, 00700 腾讯控股.
    void showTencentSuggestion()
    {
        QZSearchStockData row;
        row.setCode(QStringLiteral("00700.HK"));
        row.setCnName(QStringLiteral("腾讯控股"));
        row.setDataType(QStringLiteral("1"));
        // The row is handed straight to the ticket, so the list opens without a search or a wait
        // for one.
        ticket->showSearchRows({row}, QStringLiteral("HKcodeTextBox"));
    }

    // Reports a missing name but still returns null, so a test that goes on to use the pointer
    // more than once may want its own ASSERT.
    template <typename T = QWidget>
    T *child(const char *name) const
    {
        T *widget = ticket->findChild<T *>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    qz::QZTicketButton *button(const char *name) const { return child<qz::QZTicketButton>(name); }

    // Whatever the statuses were before the test; make() replaces both.
    QString savedHk;
    QString savedUs;
    std::unique_ptr<QZBuyAndSellTradeVC> ticket;
};

TEST_F(QZBuyAndSellTradeVCTest, CreatorsPanelTypeChoosesTheLayoutAndItsPanelSize)
{
    struct Case
    {
        qint64 panelType;
        qint64 market;
        qint64 showType;
        QSize size;
        const char *title;
        const char *type;
    };
    // Panel type and market are crossed to show that they act separately: the panel type alone
    // decides layout and size, the market alone decides title and first order type.
    const Case cases[] = {
        {0, 0, 0, {180, 275}, "港股交易", "增强限价单"},
        {1, 0, 1, {400, 310}, "港股交易", "增强限价单"},
        {0, 2, 0, {180, 275}, "美股交易", "限价单"},
        {1, 2, 1, {400, 310}, "美股交易", "限价单"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        make(c.panelType, c.market);
        EXPECT_EQ(ticket->showType(), c.showType);
        EXPECT_EQ(ticket->size(), c.size);
        QWidget *shown = c.showType == 0 ? ticket->typeOneView() : ticket->typeTwoView();
        QWidget *other = c.showType == 0 ? ticket->typeTwoView() : ticket->typeOneView();
        EXPECT_EQ(ticket->currentView(), shown);
        // The ticket is never shown in this test, so isVisible() would be false for both layouts.
        // isHidden() tells which one was explicitly hidden.
        EXPECT_FALSE(shown->isHidden());
        EXPECT_TRUE(other->isHidden());
        // Title bar above, the layout filling the rest.
        EXPECT_EQ(shown->geometry(), QRect(0, QZBuyAndSellTradeVC::kTopHeight, c.size.width(),
                                           c.size.height() - QZBuyAndSellTradeVC::kTopHeight));
        EXPECT_EQ(child<QZLabel>("titLabel")->text(), QString::fromUtf8(c.title));
        EXPECT_EQ(child<TextFiledCursorSet>("typeTextBox")->text(), QString::fromUtf8(c.type));
        // The type is written into both layouts, including the hidden one, so a switch finds it
        // there.
        EXPECT_EQ(child<TextFiledCursorSet>("secTypeTxt")->text(), QString::fromUtf8(c.type));
        EXPECT_TRUE(ticket->isBuy());
        EXPECT_EQ(button("buyOrSellBtn")->layer().background, skinColor(qz::kTheme_Deal_buyBg));
        EXPECT_EQ(button("placeOrderBtn")->text(), QStringLiteral("买入"));
    }
}

TEST_F(QZBuyAndSellTradeVCTest, EveryControlIsInsideItsLayoutAndTheTwinsShareNoWidget)
{
    make(1, 0);
    // Each pair names the control of layout one and then its counterpart in layout two. A name
    // moved to the wrong column fails the ancestor checks below.
    const char *twins[][2] = {
        {"typeTextBox", "secTypeTxt"},   {"codeTextBox", "secCodeTxt"},
        {"codeName", "secCodeName"},     {"priceTextBox", "secPriceTxt"},
        {"numberTextBox", "secNumTxt"},  {"buyButton", "secBuyBtn"},
        {"sellButton", "secSellBtn"},    {"buyOrSellBtn", "placeOrderBtn"},
        {"buyNumber", "secTradableBtn"}, {"marignBtn", "secFinCanBuy"},
        {"firPriceBtn", "secPriceBtn"},  {"firNumBtn", "secNumBtn"},
    };
    for (const auto &pair : twins) {
        QWidget *one = child(pair[0]);
        QWidget *two = child(pair[1]);
        ASSERT_TRUE(one && two);
        EXPECT_TRUE(ticket->typeOneView()->isAncestorOf(one)) << pair[0];
        EXPECT_TRUE(ticket->typeTwoView()->isAncestorOf(two)) << pair[1];
        // Nothing pokes out of its layout.
        for (QWidget *w : {one, two}) {
            QWidget *layout = ticket->typeOneView()->isAncestorOf(w) ? ticket->typeOneView()
                                                                      : ticket->typeTwoView();
            // The controls may sit inside nested boxes, so their position is first mapped to the
            // layout and then compared with its rectangle.
            const QRect frame(w->mapTo(layout, QPoint(0, 0)), w->size());
            EXPECT_TRUE(layout->rect().contains(frame)) << w->objectName().toStdString();
        }
    }
    // The tabs' tags tell the side; the quick-quantity buttons count 0 to 5.
    EXPECT_EQ(button("buyButton")->tag(), 0);
    // For the sell tabs only "not 0" is required; 0 is the value that means buy.
    EXPECT_NE(button("sellButton")->tag(), 0);
    EXPECT_EQ(button("secBuyBtn")->tag(), 0);
    EXPECT_NE(button("secSellBtn")->tag(), 0);
    // The names are listed in tag order and the counter rises with each, so a swapped pair fails:
    // firBuyFs must be 0 and thiMarBuyFs 5.
    qint64 tag = 0;
    for (const char *name : {"firBuyFs", "secBuyFs", "thiBuyFs", "firMarBuyFs", "secMarBuyFs", "thiMarBuyFs"})
        EXPECT_EQ(button(name)->tag(), tag++) << name;
    // The order book: right half, 25 below the top of layout two, to its bottom.
    const QRect book = ticket->fiveLevVC()->geometry();
    EXPECT_EQ(ticket->fiveLevVC()->parentWidget(), ticket->typeTwoView());
    // With a width of 400 the book starts at x 201 and takes the remaining 199 pixels.
    EXPECT_EQ(book, QRect(400 - 199, 25, 199, ticket->typeTwoView()->height() - 25));
}

TEST_F(QZBuyAndSellTradeVCTest, LayoutSwitchClearsTheEntryAndReportsTheLayout)
{
    struct Case
    {
        qint64 market;
        qint64 from;
        qint64 to;
    };
    // Switching to the layout already shown resets all the same.
    const Case cases[] = {{0, 0, 1}, {0, 1, 1}, {2, 1, 0}, {2, 0, 0}, {0, 1, 0}};
    // Each case starts from a fully filled ticket on the sell side, so every reset seen afterwards
    // is the work of the switch and not a value that was there from the start.
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.market << ": " << c.from << " -> " << c.to);
        make(c.from, c.market);
        LayoutRecorder recorder;
        ticket->setQzBuyAndSellTradeDelegate(&recorder);
        // Both layouts are filled, because the one that will be shown must be cleared whichever of
        // them it is.
        for (Fields::Layout layout : {Fields::kLayoutOne, Fields::kLayoutTwo}) {
            ticket->setText(layout, Fields::kCodeField, QStringLiteral("00700"));
            ticket->setText(layout, Fields::kNameLabel, QStringLiteral("腾讯控股"));
            ticket->setText(layout, Fields::kPriceField, QStringLiteral("388.200"));
            ticket->setText(layout, Fields::kQuantityField, QStringLiteral("1,000"));
            ticket->setText(layout, Fields::kTypeField, QStringLiteral("竞价单"));
        }
        // The tab of the layout in use is clicked, which leaves buy and lets the return to buy be
        // seen.
        button(c.from == 0 ? "sellButton" : "secSellBtn")->click();
        ASSERT_FALSE(ticket->isBuy());
        QZStockItem stock;
        stock.setSecurityCode(QStringLiteral("00700.HK"));
        stock.setDataType(QStringLiteral("1"));
        // Gives the order book a security, so that its empty state after a switch to layout two
        // means something.
        ticket->fiveLevVC()->setStockItem(stock);

        ticket->placeOrderStyleSelectType(c.to);

        EXPECT_EQ(ticket->showType(), c.to);
        EXPECT_EQ(ticket->currentView(), c.to == 0 ? ticket->typeOneView() : ticket->typeTwoView());
        EXPECT_FALSE(ticket->currentView()->isHidden());
        const Fields::Layout shown = c.to == 0 ? Fields::kLayoutOne : Fields::kLayoutTwo;
        EXPECT_TRUE(ticket->text(shown, Fields::kCodeField).isEmpty());
        EXPECT_TRUE(ticket->text(shown, Fields::kQuantityField).isEmpty());
        EXPECT_TRUE(ticket->text(shown, Fields::kPriceField).isEmpty());
        // The amount falls back to its bare caption, with no figure after it.
        EXPECT_EQ(ticket->text(shown, Fields::kAmountLabel), QStringLiteral("订单金额"));
        EXPECT_TRUE(ticket->isBuy());
        EXPECT_EQ(button("buyButton")->layer().background, skinColor(qz::kTheme_Deal_buyBg));
        // The tabs of both layouts are coloured for buy again, not only those on show.
        EXPECT_EQ(button("secBuyBtn")->layer().background, skinColor(qz::kTheme_Deal_buyBg));
        EXPECT_EQ(button("placeOrderBtn")->text(), QStringLiteral("买入"));
        EXPECT_EQ(button("placeOrderBtn")->tag(), 0);
        const QString type = c.market == 0 ? QStringLiteral("增强限价单") : QStringLiteral("限价单");
        EXPECT_EQ(ticket->text(Fields::kLayoutOne, Fields::kTypeField), type);
        EXPECT_EQ(ticket->text(Fields::kLayoutTwo, Fields::kTypeField), type);
        // The order book belongs to layout two, so its reset is checked only when that layout is
        // the target.
        if (c.to == 1) {
            EXPECT_TRUE(ticket->fiveLevVC()->stockItem().securityCode().isEmpty());
            EXPECT_EQ(ticket->fiveLevVC()->priceText(), QStringLiteral("--"));
            EXPECT_EQ(ticket->fiveLevVC()->zdfText(), QStringLiteral("--"));
            EXPECT_EQ(ticket->fiveLevVC()->parentWidget(), ticket->typeTwoView());
        }
        // Exactly one report is expected, also when from and to are equal. This is an ASSERT
        // because first() below needs a list that is not empty.
        ASSERT_EQ(recorder.layouts, QList<qint64>{c.to});
        EXPECT_EQ(recorder.tickets.first(), ticket.get());
        EXPECT_TRUE(recorder.stocks.first().securityCode().isEmpty());
        // The margin tip moved, hidden, beside the new layout's amount.
        EXPECT_EQ(ticket->tipBtn()->parentWidget(), ticket->currentView());
        EXPECT_TRUE(ticket->tipBtn()->isHidden());
        // The recorder ends with this pass of the loop while the ticket lives on until the next
        // make() or TearDown, so the ticket must let go of it here.
        ticket->setQzBuyAndSellTradeDelegate(nullptr);
    }
}

TEST_F(QZBuyAndSellTradeVCTest, LayoutTwoMarginRowsAndTheGapAboveTheQuantity)
{
    struct Case
    {
        bool margin;
        bool buy;
        bool rowsShown;
        int gap;
    };
    // The second margin row needs margin and the buy side together. It adds 25 to the gap between
    // price and quantity, 30 without it and 55 with it.
    const Case cases[] = {
        {true, true, true, 55},
        {true, false, false, 30},
        {false, true, false, 30},
        {false, false, false, 30},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "margin " << c.margin << " buy " << c.buy);
        make(1, 0, c.margin);
        // The rows are checked with isVisible(), which is false for any child while the ticket
        // itself is hidden.
        ticket->show();
        EXPECT_EQ(ticket->isMargin(), c.margin);
        button(c.buy ? "secBuyBtn" : "secSellBtn")->click();
        for (const char *name : {"secBuySellMarTit", "secFinCanBuy", "firMarBuyFs", "secMarBuyFs", "thiMarBuyFs"})
            EXPECT_EQ(child(name)->isVisible(), c.rowsShown) << name;
        const QRect price = child("secPriceBox")->geometry();
        const QRect quantity = child("secNumBox")->geometry();
        // QRect::bottom() is the last row inside the rectangle, so 1 is added to get the true
        // edge. A price box from 100 to 124 and a quantity box starting at 155 are 30 apart.
        EXPECT_EQ(quantity.top() - (price.bottom() + 1), c.gap);
        EXPECT_EQ(child<QZLabel>("secBuySellTit")->text(), c.buy ? QStringLiteral("可买") : QStringLiteral("可卖"));
        // The margin row sits between price and quantity without touching them.
        if (c.rowsShown) {
            const QRect row = child("secFinCanBuy")->geometry();
            // Strictly greater, so the margin row may not share even one pixel row with the
            // readout above it.
            EXPECT_GT(row.top(), child("secTradableBtn")->geometry().bottom());
            EXPECT_LT(row.bottom(), quantity.top());
        }
        // The line at the bottom follows the side just as the tabs do.
        EXPECT_EQ(child<qz::QZTicketLayerView>("bottomLine")->layer().background,
                  skinColor(c.buy ? qz::kTheme_Deal_buyBg : qz::kTheme_Deal_sellBg));
    }
}

TEST_F(QZBuyAndSellTradeVCTest, LayoutTwoConditionFormCoversTheOrderBookNotTheEntry)
{
    // Layout two at the sizes its hosts give it: a trade card widened for
    // the form, and the fast-deal window.
    struct Case
    {
        bool fastTrade;
        QSize size;
    };
    const Case cases[] = {{false, QSize(440, 310)}, {true, QSize(413, 312)}};
    // The first list holds everything that must stay visible beside the form. The second holds the
    // controls that may give up some width for it.
    const char *const entry[] = {"secBuyBtn",   "secSellBtn",   "secTypeBox", "secCodeBox",
                                 "secPriceBox", "secPriceBtn",  "secNumBox",  "secNumBtn",
                                 "reSetBtn",    "placeOrderBtn"};
    const char *const boxes[] = {"secTypeBox", "secCodeBox", "secPriceBox", "secNumBox",
                                 "placeOrderBtn"};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "fast trade " << c.fastTrade);
        UserModel::currentUser()->setHkMarginStatus(QStringLiteral("0"));
        // Built directly because make() always passes false for the fast-trade flag.
        ticket = std::make_unique<QZBuyAndSellTradeVC>(1, 0, c.fastTrade);
        ticket->resize(c.size);
        ticket->show();
        // Widths are taken before the form appears, as the measure both for the shrinking and for
        // the way back.
        std::map<std::string, int> widths;
        for (const char *name : boxes)
            widths[name] = child(name)->width();

        ticket->logic().dealTypeChangeAction(3);
        // Type 3 only shows its form after the disclosure state is known, so the callback is
        // called by hand with true instead of waiting for an answer.
        ticket->logic().getConditionSingleStateCallBack(true);
        QWidget *form = ticket->conditionFormView();
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(form->isVisible());
        // right() is one less than the outer edge, so this means the form ends flush with the
        // ticket.
        EXPECT_EQ(form->geometry().right(), ticket->width() - 1);
        EXPECT_FALSE(child("fiveLevVC")->isVisible());
        // Every entry control stays whole, left of the form.
        for (const char *name : entry) {
            QWidget *widget = child(name);
            // The entry controls and the form have different parents, so the controls are mapped
            // to the ticket before the two are compared.
            const QRect frame(widget->mapTo(ticket.get(), QPoint(0, 0)), widget->size());
            EXPECT_TRUE(widget->isVisible()) << name;
            EXPECT_LT(frame.right(), form->geometry().left()) << name;
        }
        // Up to 15 percent may be lost, in whole numbers: a box 120 wide must keep at least 102.
        for (const char *name : boxes)
            EXPECT_GE(child(name)->width(), widths[name] * 85 / 100) << name;

        // Another type takes the form away and gives the book back.
        ticket->logic().dealTypeChangeAction(0);
        EXPECT_EQ(ticket->conditionFormView(), nullptr);
        EXPECT_TRUE(child("fiveLevVC")->isVisible());
        // The widths must return exactly, so that changing types repeatedly cannot wear the boxes
        // down.
        for (const char *name : boxes)
            EXPECT_EQ(child(name)->width(), widths[name]) << name;
    }
}

TEST_F(QZBuyAndSellTradeVCTest, LayoutOneSideColouringAndTheSellReadout)
{
    // Margin is on because the margin readout is expected on the buy side and its absence on the
    // sell side must come from the side alone.
    make(0, 0, true);
    ticket->show();
    button("sellButton")->click();
    EXPECT_FALSE(ticket->isBuy());
    EXPECT_EQ(button("sellButton")->layer().background, skinColor(qz::kTheme_Deal_sellBg));
    // The tab not chosen falls back to the plain background, so only one of the two carries a
    // side's colour.
    EXPECT_EQ(button("buyButton")->layer().background, skinColor(qz::kTheme_kmain_bg));
    EXPECT_EQ(button("buyOrSellBtn")->layer().background, skinColor(qz::kTheme_Deal_sellBg));
    EXPECT_EQ(button("buyOrSellBtn")->tag(), 1);
    // The two readouts take turns: selling shows soldNumber and hides both buyNumber and the
    // margin readout.
    EXPECT_TRUE(child("soldNumber")->isVisible());
    EXPECT_FALSE(child("buyNumber")->isVisible());
    EXPECT_FALSE(child("marignBtn")->isVisible());
    ticket->initBuyOrSellUI();
    // After the reset the readout shows a plain zero, not an empty text.
    EXPECT_EQ(button("soldNumber")->text(), QStringLiteral("0"));
    EXPECT_EQ(button("soldNumber")->titleColor(), skinColor(qz::kTheme_Deal_sellBg));
    button("buyButton")->click();
    ticket->initBuyOrSellUI();
    // The colour comes from the side in force when initBuyOrSellUI() runs, so even the sell
    // readout turns to the buy colour here.
    EXPECT_EQ(button("soldNumber")->titleColor(), skinColor(qz::kTheme_Deal_buyBg));
    EXPECT_TRUE(child("marignBtn")->isVisible());
    EXPECT_EQ(child<QZLabel>("buyTitle")->text(), QStringLiteral("可买:"));
}

TEST_F(QZBuyAndSellTradeVCTest, EachHoverButtonKeepsOneAreaHoweverOftenTheTicketIsResized)
{
    make(1, 0, true);
    ticket->show();
    // The remainders make each size differ from the one before, for example 406 by 311 and then
    // 400 by 312, so the layout really runs again each time. An area added on every resize would
    // pile up to dozens.
    for (int i = 0; i < 60; ++i)
        ticket->resize(400 + i % 7, 310 + i % 5);
    ticket->resize(400, 310);
    QList<QWidget *> owners{child("buyOrSellBtn")};
    for (qz::QZTicketButton *readout : ticket->hoverReadouts())
        owners.append(readout);
    // The order button and eight readouts. The fixed count keeps the loop from passing on a short
    // or empty list.
    ASSERT_EQ(owners.size(), 9);
    for (QWidget *owner : owners)
        EXPECT_EQ(owner->findChildren<qz::QZTicketHoverArea *>(Qt::FindDirectChildrenOnly).size(), 1)
            << owner->objectName().toStdString();

    // One entry into "1/3" lights that button only.
    qz::QZTicketButton *third = button("secBuyFs");
    ASSERT_EQ(third->text(), QStringLiteral("1/3"));
    // The event is sent directly, so the test does not depend on where the real pointer is. Local
    // and global positions are both given because QEnterEvent carries them separately.
    QEnterEvent enter(QPointF(3, 3), QPointF(3, 3), third->mapToGlobal(QPointF(3, 3)));
    QApplication::sendEvent(third, &enter);
    // The cursor is set on the ticket as a whole and not on the button entered.
    EXPECT_EQ(ticket->cursor().shape(), Qt::PointingHandCursor);
    for (qz::QZTicketButton *readout : ticket->hoverReadouts()) {
        const bool lit = readout == third;
        // Comparing with lit checks both directions at once: the button entered must have the
        // highlight colour and the other seven must not.
        EXPECT_EQ(readout->layer().borderColor == skinColor(qz::kTheme_btnc_dealBoard), lit)
            << readout->objectName().toStdString();
        EXPECT_EQ(readout->layer().cornerRadius, lit ? 3.0 : 0.0);
    }
    EXPECT_EQ(third->layer().borderWidth, 1.0);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(third, &leave);
    EXPECT_EQ(ticket->cursor().shape(), Qt::ArrowCursor);
    // All readouts are checked after leaving, not just the one that was lit, so no frame may
    // remain anywhere.
    for (qz::QZTicketButton *readout : ticket->hoverReadouts()) {
        EXPECT_EQ(readout->layer().borderWidth, 0.0);
        EXPECT_EQ(readout->layer().cornerRadius, 0.0);
    }
}

TEST_F(QZBuyAndSellTradeVCTest, LayoutOneOrderButtonHoverChangesOnlyTheCursor)
{
    make(0, 0);
    ticket->show();
    qz::QZTicketButton *order = button("buyOrSellBtn");
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), order->mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(order, &enter);
    EXPECT_EQ(ticket->cursor().shape(), Qt::PointingHandCursor);
    // The order button takes part in the hover handling for the cursor but gets no frame of its
    // own.
    EXPECT_EQ(order->layer().borderWidth, 0.0);
    // A readout lighting up here would mean the order button's area had been tied to the wrong
    // control.
    for (qz::QZTicketButton *readout : ticket->hoverReadouts())
        EXPECT_NE(readout->layer().borderColor, skinColor(qz::kTheme_btnc_dealBoard));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(order, &leave);
    EXPECT_EQ(ticket->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(QZBuyAndSellTradeVCTest, BackgroundClickEndsEditingOfCodePriceAndQuantityOnly)
{
    make(1, 0);
    ticket->show();
    // Qt gives keyboard focus only within the active window, so the ticket is made active before
    // setFocus().
    QApplication::setActiveWindow(ticket.get());
    auto *price = child<TextFiledCursorSet>("secPriceTxt");
    price->setFocus();
    ASSERT_TRUE(price->hasFocus() || QGuiApplication::focusObject() == price);
    // The click is sent to the ticket itself at a point of its background. A click on another
    // field would move the focus there and prove nothing about the background.
    QTest::mouseClick(ticket.get(), Qt::LeftButton, {}, QPoint(150, 280));
    EXPECT_FALSE(price->hasFocus());
}

TEST_F(QZBuyAndSellTradeVCTest, CaretMovedOnByTheTicketKeepsThePricesLiveAClickFreezesThem)
{
    make(0, 0);
    ticket->show();
    QApplication::setActiveWindow(ticket.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(ticket.get()));
    ticket->appear();
    ticket->logic().requestStockPrice(QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000"));
    // Both items must exist at this point, or finding them empty after the click would mean
    // nothing.
    ASSERT_TRUE(ticket->logic().orderedItem().has_value());
    // Enter in the code field: the ticket moves the caret to the price.
    ticket->focus(Fields::kLayoutOne, Fields::kPriceField);
    auto *price = child<TextFiledCursorSet>("priceTextBox");
    EXPECT_TRUE(price->hasFocus());
    EXPECT_TRUE(ticket->logic().orderedItem().has_value());
    EXPECT_TRUE(ticket->logic().levItem().has_value());
    // The member clicks into the price: pushes no longer move it.
    child<TextFiledCursorSet>("numberTextBox")->setFocus();
    QTest::mouseClick(price, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(price->hasFocus());
    // Both items are dropped together by the click: the ordered security and the price level.
    EXPECT_FALSE(ticket->logic().orderedItem().has_value());
    EXPECT_FALSE(ticket->logic().levItem().has_value());
    ticket->disappear();
}

TEST_F(QZBuyAndSellTradeVCTest, StylePopUpHangsUnderTheButtonOrFlipsLeftNearTheScreenEdge)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const int screenWidth = screen->geometry().width();
    struct Case
    {
        const char *name;
        int ticketX;
        bool flipped;
    };
    // The ticket is 180 wide, so in the second case it ends exactly at the screen's edge. A pop-up
    // 220 wide starting at the button would run past it and has to open to the left.
    const Case cases[] = {
        {"room on the right", 0, false},
        {"at the right edge", screenWidth - 180, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case counts stack entries, so it must not inherit one from the case before.
        QZStackArea::shareStackManager()->setStackArray({});
        make(0, 0);
        ticket->move(c.ticketX, 100);
        ticket->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(ticket.get()));
        QZTipsButton *style = ticket->setStyleBtn();
        // The placement is measured from this button, so it must be there at all.
        ASSERT_FALSE(style->isHidden());
        const QPoint buttonLeft = style->mapToGlobal(QPoint(0, 0));
        ticket->selectChangeStyleAction();
        QZPopWindow *pop = ticket->stylePopWindow();
        ASSERT_NE(pop, nullptr);
        EXPECT_TRUE(pop->isOpen());
        EXPECT_EQ(pop->size(), QSize(220, 120));
        // Flipped, the pop-up ends where the button begins: with the button at x 1900 it starts at
        // 1680. Otherwise the left edges line up.
        const int expectedX = c.flipped ? buttonLeft.x() - 220 : buttonLeft.x();
        EXPECT_EQ(pop->x(), expectedX);
        EXPECT_EQ(pop->y(), buttonLeft.y() + style->height());
        if (c.flipped) {
            EXPECT_LE(pop->x() + pop->width(), screenWidth);
        }
        EXPECT_EQ(ticket->stylePopVC()->selectIndex(), 0);

        // One Esc-back entry for the window, however often it is opened.
        auto top = QZStackArea::shareStackManager()->getTop();
        ASSERT_TRUE(top.has_value());
        // The entry names the pop-up itself, so Esc closes this window and not another.
        EXPECT_EQ(top->object, pop);
        // Opening it again while it is open must reuse both the window and its entry.
        ticket->selectChangeStyleAction();
        EXPECT_EQ(QZStackArea::shareStackManager()->stackArray().size(), 1);
        EXPECT_EQ(ticket->stylePopWindow(), pop);

        // A choice switches the layout and leaves the pop-up open, framed.
        ticket->stylePopVC()->secBtn()->click();
        // The click reaches the ticket through the pop-up's own button, with no call from the test
        // to the ticket.
        EXPECT_EQ(ticket->showType(), 1);
        EXPECT_TRUE(pop->isOpen());
        EXPECT_EQ(ticket->stylePopVC()->secBtn()->layer().background,
                  skinColor(qz::kTheme_btnc_switchlv2_over));
        EXPECT_EQ(ticket->stylePopVC()->secBtn()->layer().borderColor, skinColor(qz::kTheme_f_switchlv2));
        // Only one preview is framed at a time, so the first loses its mark when the second is
        // chosen.
        EXPECT_EQ(ticket->stylePopVC()->firBtn()->layer().background, QColor(Qt::transparent));

        // Closing pops its entry while it is on top.
        pop->popDownWindow();
        // With the stack empty before the pop-up opened, removing its single entry must leave
        // nothing.
        EXPECT_TRUE(QZStackArea::shareStackManager()->isNilStack());
    }
}

TEST_F(QZBuyAndSellTradeVCTest, StylePopUpMarksOnlyAValidLayout)
{
    QZTradeStylePopVC pop;
    // One index just past the two previews and one below zero: neither may mark a preview or reach
    // outside the list.
    for (qint64 index : {qint64(2), qint64(-1)}) {
        pop.setSelectIndex(index);
        for (qz::QZTicketButton *preview : pop.BtnArray())
            EXPECT_EQ(preview->layer().background, QColor(Qt::transparent));
    }
    EXPECT_EQ(pop.BtnArray().size(), 2);
    // The tags equal the layout numbers, which lets a clicked preview name the layout to switch
    // to.
    EXPECT_EQ(pop.BtnArray().at(0)->tag(), 0);
    EXPECT_EQ(pop.BtnArray().at(1)->tag(), 1);
}

TEST_F(QZBuyAndSellTradeVCTest, CardTicketCloseButtonNamesItsPanel)
{
    make(0, 0);
    ticket->setIsShowDelBtn(true);
    ticket->setIdentifier(QStringLiteral("2"));
    ticket->show();
    QWidget *close = child("delBtn");
    // The button must be visible before its position is compared and before it is clicked.
    ASSERT_TRUE(close->isVisible());
    // The style button ends where the close button begins.
    EXPECT_EQ(ticket->setStyleBtn()->geometry().right() + 1, close->geometry().left());
    QObject observer;
    QList<QVariant> objects;
    QZNotificationCenter::defaultCenter()->addObserver(
        &observer, QStringLiteral("tradeRemoveSubViewNotification"), QVariant(),
        [&](const QZNotification &note) { objects.append(note.object); });
    QTest::mouseClick(close, Qt::LeftButton);
    // One click sends one notification. Its object is the identifier set above, which tells the
    // receiver which ticket to remove.
    ASSERT_EQ(objects.size(), 1);
    EXPECT_EQ(objects.first().toString(), QStringLiteral("2"));
}

TEST_F(QZBuyAndSellTradeVCTest, FastTradeTicketHasNoStyleButton)
{
    UserModel::currentUser()->setHkMarginStatus(QStringLiteral("0"));
    // The margin status is set by hand because this ticket does not go through make().
    ticket = std::make_unique<QZBuyAndSellTradeVC>(0, 0, true);
    ticket->show();
    // The ticket is shown first, so a false result here comes from the button and not from a
    // hidden window.
    EXPECT_FALSE(ticket->setStyleBtn()->isVisible());
    EXPECT_FALSE(child("delBtn")->isVisible());
}

TEST_F(QZBuyAndSellTradeVCTest, SuggestionRowsAreDealSearchCellsThatLightUnderThePointer)
{
    make(0, 0);
    ticket->show();
    showTencentSuggestion();
    ASSERT_NE(ticket->popWindow(), nullptr);
    EXPECT_TRUE(ticket->popWindow()->isOpen());
    // Four code boxes tall, as wide as the box, hanging under it.
    QWidget *box = child("codeBox");
    // The size is tied to the code box and not to the number of rows: one suggestion still opens a
    // list four boxes tall.
    EXPECT_EQ(ticket->popWindow()->size(), QSize(box->width(), 4 * box->height()));
    EXPECT_EQ(ticket->popWindow()->pos(), box->mapToGlobal(QPoint(0, box->height())));
    // A short run of the event loop lets the list create its row widgets, which are looked up
    // next.
    QTest::qWait(20);
    const QList<QZDealSearchCell *> cells = ticket->searchVC()->findChildren<QZDealSearchCell *>();
    ASSERT_FALSE(cells.isEmpty());
    QZDealSearchCell *cell = cells.first();
    // The market suffix is dropped from the code and the name follows after a space, so "00700.HK"
    // reads 00700.
    EXPECT_EQ(cell->txtPrice()->text(), QStringLiteral("00700 腾讯控股"));
    EXPECT_EQ(cell->txtPrice()->textColor(), QColor(Qt::black));
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(cell, &enter);
    EXPECT_EQ(cell->backgroundColor(), QColor(QStringLiteral("#4698FB")));
    EXPECT_EQ(cell->txtPrice()->textColor(), QColor(Qt::white));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(cell, &leave);
    // Only the alpha value matters: any fully transparent colour counts as not lit.
    EXPECT_EQ(cell->backgroundColor().alpha(), 0);
    EXPECT_EQ(cell->txtPrice()->textColor(), QColor(Qt::black));
    ticket->closeSearchList();
    // The window object stays after closing, so its state can still be asked.
    EXPECT_FALSE(ticket->popWindow()->isOpen());
}

TEST_F(QZBuyAndSellTradeVCTest, TheSuggestionsCloseWhenTabLeavesTheCodeAndWhenTheTicketGoes)
{
    make(0, 0);
    ticket->show();
    showTencentSuggestion();
    ASSERT_NE(ticket->popWindow(), nullptr);
    ASSERT_TRUE(ticket->popWindow()->isOpen());
    // The key goes to the code field itself, the place from which Tab would move the focus on.
    QTest::keyClick(child("codeTextBox"), Qt::Key_Tab);
    EXPECT_FALSE(ticket->popWindow()->isOpen()) << "it stood over the price field";

    // The fast-trade window closed by Esc takes the ticket away with it.
    showTencentSuggestion();
    // The list must be open again, or the check after hide() would pass for a list closed by Tab.
    ASSERT_TRUE(ticket->popWindow()->isOpen());
    ticket->hide();
    EXPECT_FALSE(ticket->popWindow()->isOpen());
    // The list's own open state and the real visibility of its window are checked separately,
    // since one could change without the other.
    EXPECT_FALSE(ticket->popWindow()->isVisible());
}

TEST_F(QZBuyAndSellTradeVCTest, TitleBarMenuOffersPasteOnlyForACopiedTicket)
{
    make(0, 0);
    ticket->setIdentifier(QStringLiteral("2"));
    QObject observer;
    QList<QVariantMap> posted;
    // The notifications are collected for the whole test, so anything posted while the menu is
    // only opened and hidden would be counted too.
    QZNotificationCenter::defaultCenter()->addObserver(
        &observer, QStringLiteral("DealClipboardName"), QVariant(),
        [&](const QZNotification &note) { posted.append(note.userInfo); });
    struct Case
    {
        const char *clipboard;
        bool pasteEnabled;
    };
    // Empty, nearly right and right. The middle text has one letter too many and shows that the
    // whole text must match, not only its beginning.
    const Case cases[] = {{"", false}, {"QZBuyAndSellTradeVCx", false}, {"QZBuyAndSellTradeVC", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.clipboard);
        QZNamedClipboard::pasteboardWithName(QStringLiteral("DealClipboard"))->setString(QLatin1String(c.clipboard));
        // The clipboard is filled before the menu is opened, so the paste entry's state reflects
        // the text of this case. The handler is called with no event.
        ticket->drawViewActionRightMouseUp(ticket->topView(), nullptr);
        const QList<QAction *> items = ticket->minutesKMenu()->actions();
        ASSERT_EQ(items.size(), 2);
        EXPECT_EQ(items.at(0)->text(), QStringLiteral("复制"));
        EXPECT_TRUE(items.at(0)->isEnabled());
        EXPECT_EQ(items.at(1)->text(), QStringLiteral("粘贴"));
        EXPECT_EQ(items.at(1)->isEnabled(), c.pasteEnabled);
        // The menu is closed between cases, so each one opens it afresh.
        ticket->minutesKMenu()->hide();
    }
    // Choosing an entry tells the trading page which, with the panel.
    ticket->drawViewActionRightMouseUp(ticket->topView(), nullptr);
    ticket->minutesKMenu()->actions().at(0)->trigger();
    // Four openings and one choice give a single notification, so opening the menu alone posts
    // nothing.
    ASSERT_EQ(posted.size(), 1);
    // Tag 0 stands for the first entry, 复制, the one triggered.
    EXPECT_EQ(posted.first().value(QStringLiteral("tag")).toInt(), 0);
    const QVariantList control = posted.first().value(QStringLiteral("control")).toList();
    // The size is asserted before at(0) is read. The first element is the very text that enables
    // the paste entry when it is on the clipboard.
    ASSERT_EQ(control.size(), 5);
    EXPECT_EQ(control.at(0).toString(), QStringLiteral("QZBuyAndSellTradeVC"));
    // The clipboard is shared by name, so it is emptied here to keep the ticket text from enabling
    // paste elsewhere.
    QZNamedClipboard::pasteboardWithName(QStringLiteral("DealClipboard"))->clearContents();
}

} // namespace
