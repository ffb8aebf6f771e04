// Copy and paste of panels between the cards of the trading page: the
// panels' and the canvas's menus, the card's copy of its selection and the
// page's keys.

#include "tests/trade/page/QZTradeVCTest.h"

#include "platform/QZNamedClipboard.h"
#include "platform/QZNotificationCenter.h"
#include "trade/cards/QZDragView.h"
#include "trade/cards/QZPanelClipboard.h"
#include "trade/cards/QZTradeCardPanel.h"
#include "trade/cards/QZTradeCardVC.h"
#include "tests/support/QZTradeWatchlistSupport.h"
#include "quote/card/QZQuoteVC.h"
#include "trade/chartpanel/QZTradeChartsVC.h"
#include "trade/orders/QZOrderListVC.h"
#include "trade/ticket/QZBuyAndSellTradeVC.h"
#include "uikit/views/QZFlippedView.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollArea>

namespace {

// Follows a panel's copy from the menus, the keys or a direct post() into the shared clipboard,
// and from there into a card of the trading page. A copy is a list of five slots: the class name,
// the frame, the stock, the market type and the style. post(0, ...) stores such a list, and the
// page adds the panel only on a separate paste. The fixture starts unlocked with an empty
// clipboard and clears it again afterwards, since it outlives a page. Panels are found by their
// position in the card's arrays.
class QZTradeClipboard : public QZTradePageFixture
{
protected:
    void SetUp() override
    {
        QZTradePageFixture::SetUp();
        qz::QZPanelClipboard::pasteboard()->clearContents();
        UserModel::currentUser()->setHasLoginStockAccount(true);
    }
    void TearDown() override
    {
        qz::QZPanelClipboard::pasteboard()->clearContents();
        QZTradePageFixture::TearDown();
    }

    // Gives null both for an index past the end, where value() returns an empty pointer, and for a
    // panel of another class, so callers assert the result before using it.
    template <class Panel>
    static Panel *clipboardPanelAt(QZTradeCardVC *card, int index)
    {
        QZTradeCardPanel *panel = card->subViewArray().value(index);
        return panel ? qobject_cast<Panel *>(panel->panelView()) : nullptr;
    }
    // Counts by the class of the inner panel, so a paste can be checked without knowing where in
    // the card it was added; empty entries count as zero.
    template <class Panel>
    static int clipboardCount(QZTradeCardVC *card)
    {
        int n = 0;
        for (QZTradeCardPanel *panel : card->subViewArray())
            n += panel && qobject_cast<Panel *>(panel->panelView()) ? 1 : 0;
        return n;
    }
    // The third slot carries the stock as a map and the last one the chart's style; the market
    // type is fixed at 0, for the Hong Kong card.
    static QVariantList clipboardChart(const char *code, qint64 style)
    {
        return {"QZTradeChartsVC", QVariantList{100, 120, 364, 279},
                QVariantMap{{"code", code}, {"name", "X"}, {"dataType", "10000"}}, 0, style};
    }
};

TEST_F(QZTradeClipboard, PastingTwiceAddsTwoPanelsOnOneFrameWithTheCopiedStockAndStyle)
{
    QZTradeVC page;
    showPage(page);
    QZHkTradeVC *card = page.HKTradeVC();
    const qsizetype before = card->dragViewArray().size();
    // 粘贴 before any copy does nothing.
    page.borderAtion();
    // With 1 as its first argument post() asks for a paste instead of storing a copy; with nothing
    // stored, the card must stay as it is.
    qz::QZPanelClipboard::post(1, {});
    EXPECT_EQ(card->dragViewArray().size(), before);

    qz::QZPanelClipboard::post(0, clipboardChart("00005.HK", 1));
    // The clipboard's text is only the class name, which is what the panels' menus go by when they
    // enable paste. Storing alone adds no panel, as the next check shows.
    EXPECT_EQ(qz::QZPanelClipboard::pasteboard()->string(), "QZTradeChartsVC");
    EXPECT_EQ(card->dragViewArray().size(), before);
    page.copyPasteKey(QLatin1Char('v'));
    page.copyPasteKey(QLatin1Char('v'));
    // Fatal, because the lines below index the two new entries directly.
    ASSERT_EQ(card->dragViewArray().size(), before + 2);
    EXPECT_EQ(card->dragViewArray()[before]->frameRect(), QRectF(100, 120, 364, 279));
    // The second paste lands exactly on the first, without being shifted.
    EXPECT_EQ(card->dragViewArray()[before + 1]->frameRect(), QRectF(100, 120, 364, 279));
    auto *pasted = clipboardPanelAt<QZTradeChartsVC>(card, int(before + 1));
    ASSERT_TRUE(pasted);
    EXPECT_EQ(pasted->stockItem().securityCode(), "00005.HK");
    EXPECT_EQ(pasted->selectIndex(), 1);
    // The new panel is selected and its stock and style are in the layout.
    EXPECT_TRUE(card->hasSelect());
    // The newest panel is the last record under "control" and uses the same slots as a copy: 2 for
    // the stock and 4 for the style. The paste must therefore have been written to the layout and
    // not only drawn.
    const QVariantList stored = card->layoutStore().cardEntry(0).value("control").toList().last().toList();
    EXPECT_EQ(stored.value(2).toMap().value("code"), QVariant("00005.HK"));
    EXPECT_EQ(stored.value(4).toLongLong(), 1);
}

TEST_F(QZTradeClipboard, AUsTicketPastedIntoTheHongKongCardStaysAUsTicket)
{
    QZTradeVC page;
    showPage(page);
    QZHkTradeVC *card = page.HKTradeVC();
    // The market type in the fourth slot is 2 while the receiving card is the Hong Kong one, so a
    // ticket that took its market from the card would fail.
    qz::QZPanelClipboard::post(0, {"QZBuyAndSellTradeVC", QVariantList{10, 10, 180, 275},
                                   QVariantMap{{"code", "AAPL"}, {"name", "苹果"}, {"dataType", "20000"}}, 2, 0});
    page.borderAtion();
    auto *ticket = clipboardPanelAt<QZBuyAndSellTradeVC>(card, int(card->subViewArray().size()) - 1);
    ASSERT_TRUE(ticket);
    EXPECT_EQ(ticket->markType(), 2);
}

TEST_F(QZTradeClipboard, TheCanvasMenuPastesTheStoredCopyAndItsCopyStoresNothing)
{
    QZTradeVC page;
    showPage(page);
    QZHkTradeVC *card = page.HKTradeVC();
    // Asks for the menu anew at each use, so the enabled state reflects the clipboard of that
    // moment. Entry 0 is copy and entry 1 is paste.
    const auto canvasPaste = [card] { return card->minutesKMenu()->actions().value(1); };
    EXPECT_FALSE(canvasPaste()->isEnabled());
    // 复制 on the canvas leaves everything as it was.
    card->minutesKMenu()->actions().value(0)->trigger();
    EXPECT_TRUE(page.clipboard().pasteBoardArr().isEmpty());
    // Null and not merely empty: the canvas's copy must not have written any text at all.
    EXPECT_TRUE(qz::QZPanelClipboard::pasteboard()->string().isNull());

    qz::QZPanelClipboard::post(0, clipboardChart("00005.HK", 0));
    EXPECT_TRUE(canvasPaste()->isEnabled());
    // Triggered once more with a copy stored: the canvas has no panel of its own to copy and must
    // leave the stored one untouched for the paste that follows.
    card->minutesKMenu()->actions().value(0)->trigger();
    EXPECT_EQ(page.clipboard().pasteBoardArr(), clipboardChart("00005.HK", 0));
    const int charts = clipboardCount<QZTradeChartsVC>(card);
    canvasPaste()->trigger();
    EXPECT_EQ(clipboardCount<QZTradeChartsVC>(card), charts + 1);

    // A chart's own menu pastes only after a chart, not after a quote card.
    auto *chart = clipboardPanelAt<QZTradeChartsVC>(card, 2);
    ASSERT_TRUE(chart);
    EXPECT_TRUE(chart->minutesKMenu()->actions().value(1)->isEnabled());
    // The clipboard now names a quote card. The chart's menu accepts only its own class and turns
    // paste off, while the canvas accepts any stored panel.
    qz::QZPanelClipboard::post(0, {"QZQuoteVC", QVariantList{0, 0, 540, 430}, QVariantMap(), 0, 0});
    EXPECT_FALSE(chart->minutesKMenu()->actions().value(1)->isEnabled());
    EXPECT_TRUE(card->minutesKMenu()->actions().value(1)->isEnabled());
}

TEST_F(QZTradeClipboard, TheOrdersMenuCopiesItsFrameCentredOnTheCanvas)
{
    QZTradeVC page;
    showPage(page);
    QZHkTradeVC *card = page.HKTradeVC();
    // A fixed canvas size gives the centred frame round numbers: (1200 - 480) / 2 = 360 and (900 -
    // 300) / 2 = 300.
    card->bgView()->resize(1200, 900);
    auto *orders = clipboardPanelAt<QZOrderListVC>(card, 6);
    ASSERT_TRUE(orders);
    // The expected position below is worked out from this size, so a changed default layout stops
    // the test here.
    ASSERT_EQ(card->dragViewArray()[6]->frameRect().size(), QSizeF(480, 300));
    orders->clipboardMenu()->actions().value(0)->trigger();
    const QVariantList copied = page.clipboard().pasteBoardArr();
    EXPECT_EQ(copied.value(0), QVariant("QZOrderListVC"));
    EXPECT_EQ(copied.value(1).toList(), (QVariantList{360, 300, 480, 300}));
    EXPECT_EQ(copied.value(2).toMap().value("code"), QVariant("00700.HK"));
    EXPECT_EQ(copied.value(3).toLongLong(), orders->markType());
    EXPECT_EQ(copied.value(4).toLongLong(), 0);
}

TEST_F(QZTradeClipboard, TheCKeyCopiesTheSelectedPanelOnlyWhileUnlockedAndSelected)
{
    QZTradeVC page;
    showPage(page);
    QZHkTradeVC *card = page.HKTradeVC();
    // Nothing selected: nothing copied.
    page.copyPasteKey(QLatin1Char('c'));
    EXPECT_TRUE(page.clipboard().pasteBoardArr().isEmpty());

    QZDragView *chartFrame = card->dragViewArray()[2];
    // Fractional sizes on purpose: the copy must cut 360.7 to 360 and 275.4 to 275.
    chartFrame->setFrameRect(QRectF(403, 5, 360.7, 275.4));
    card->clickSelectDragView(chartFrame);
    // Locks the account while the panel stays selected, so this check isolates the lock from the
    // selection.
    UserModel::currentUser()->setHasLoginStockAccount(false);
    page.copyPasteKey(QLatin1Char('c'));
    EXPECT_TRUE(page.clipboard().pasteBoardArr().isEmpty());

    UserModel::currentUser()->setHasLoginStockAccount(true);
    page.copyPasteKey(QLatin1Char('c'));
    const QVariantList copied = page.clipboard().pasteBoardArr();
    ASSERT_EQ(copied.size(), 5);
    EXPECT_EQ(copied.value(0), QVariant("QZTradeChartsVC"));
    // The key centres the copy in the visible part of the canvas, not on the whole canvas as the
    // orders' menu does. Half of 275 is cut to 137, so a viewport of 800 by 600 gives 400 - 180 =
    // 220 and 300 - 137 = 163.
    const QSize visible = card->bgScrollView()->viewport()->size();
    EXPECT_EQ(copied.value(1).toList(),
              (QVariantList{int(visible.width() * 0.5 - 180), int(visible.height() * 0.5 - 137), 360, 275}));
    EXPECT_EQ(copied.value(3).toLongLong(), 0);

    // After a click on the empty canvas no panel is selected.
    page.copyPasteKey(QLatin1Char('v'));
    // The paste before this left its new panel selected; a click on the empty canvas clears that
    // selection.
    card->DrawViewClick(card->bgView(), nullptr);
    // Stores a known copy first, so that a "c" that wrongly copied a panel would overwrite it and
    // be noticed.
    qz::QZPanelClipboard::post(0, clipboardChart("00001.HK", 0));
    page.copyPasteKey(QLatin1Char('c'));
    EXPECT_EQ(page.clipboard().pasteBoardArr(), clipboardChart("00001.HK", 0));

    // Off screen the keys do nothing.
    page.lifetime().disappear();
    // Counted after the page has gone off screen, with a copy still stored, so the paste is held
    // back by the page's state and not by an empty clipboard.
    const qsizetype panels = card->dragViewArray().size();
    page.copyPasteKey(QLatin1Char('v'));
    EXPECT_EQ(card->dragViewArray().size(), panels);
}

} // namespace

namespace {

TEST_F(QZTradeClipboard, TheStandInPanelsCopyFromTheirStripWithTheirKindsSlots)
{
    QZTradeVC page;
    showPage(page);
    QZHkTradeVC *card = page.HKTradeVC();
    card->bgView()->resize(1200, 900);
    auto *quote = clipboardPanelAt<QZQuoteVC>(card, 3);
    auto *watchlist = clipboardPanelAt<QZFasterOptionalVC>(card, 0);
    ASSERT_TRUE(quote && watchlist);
    // A right press on the strip is the panel's menu's.
    QMouseEvent onStrip(QEvent::MouseButtonPress, QPointF(50, 10), QPointF(), Qt::RightButton, Qt::RightButton,
                        Qt::NoModifier);
    // sendEvent() delivers at once, so the accepted flag can be read straight after it. Accepted
    // means the panel kept the right press and did not pass it on to the canvas behind.
    QApplication::sendEvent(quote, &onStrip);
    EXPECT_TRUE(onStrip.isAccepted());

    EXPECT_FALSE(quote->minutesKMenu()->actions().value(1)->isEnabled());
    quote->minutesKMenu()->actions().value(0)->trigger();
    QVariantList copied = page.clipboard().pasteBoardArr();
    EXPECT_EQ(copied.value(0), QVariant("QZQuoteVC"));
    // Centred on the canvas set above: (1200 - 540) / 2 = 330 and (900 - 430) / 2 = 235.
    EXPECT_EQ(copied.value(1).toList(), (QVariantList{330, 235, 540, 430}));
    EXPECT_EQ(copied.value(2).toMap().value("code"), QVariant("00700.HK"));
    EXPECT_TRUE(quote->minutesKMenu()->actions().value(1)->isEnabled());
    // The same clipboard gives the opposite answer here, since it names the quote card and the
    // watchlist takes only its own class.
    EXPECT_FALSE(watchlist->clipboardMenu()->actions().value(1)->isEnabled());

    watchlist->clipboardMenu()->actions().value(0)->trigger();
    copied = page.clipboard().pasteBoardArr();
    EXPECT_EQ(copied.value(0), QVariant("QZFasterOptionalVC"));
    // A watchlist stands for no single stock, so its stock slot has a blank code, unlike the quote
    // card's.
    EXPECT_EQ(copied.value(2).toMap().value("code"), QVariant(QString("")));
    // 粘贴 from the panel's own menu adds a copy of that panel.
    const int before = clipboardCount<QZFasterOptionalVC>(card);
    watchlist->clipboardMenu()->actions().value(1)->trigger();
    // The watchlist's own copy is now stored, which enables its paste entry; trigger() on a
    // disabled action would add nothing.
    EXPECT_EQ(clipboardCount<QZFasterOptionalVC>(card), before + 1);
}

} // namespace
