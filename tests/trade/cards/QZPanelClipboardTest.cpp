// Panel descriptions, the menus' paste rule and the page's stored copy.

#include "trade/cards/QZPanelClipboard.h"

#include "platform/QZNamedClipboard.h"

#include <gtest/gtest.h>

namespace {

using qz::QZPanelClipboard;

class QZPanelClipboardTest : public ::testing::Test
{
protected:
    void SetUp() override { QZPanelClipboard::pasteboard()->clearContents(); }
    void TearDown() override { QZPanelClipboard::pasteboard()->clearContents(); }

    static QVariantMap clipboardTestStock()
    {
        return {{"code", "00700.HK"}, {"name", QString::fromUtf8("腾讯控股")}, {"dataType", "10000"}};
    }
    static QVariantList clipboardTestFrame(const QVariantList &control) { return control.value(1).toList(); }
};

TEST_F(QZPanelClipboardTest, APanelsOwnCopyCentresItsFrameOnTheCanvas)
{
    struct Case
    {
        const char *name;
        QSizeF view;
        QSizeF host;
        QVariantList frame;
    };
    const Case cases[] = {
        // A 480 × 300 frame holds a 476 × 296 view.
        {"orders in 1200 × 900", {476, 296}, {1200, 900}, {360, 300, 480, 300}},
        {"chart view 400 × 300 in 1000 × 700", {400, 300}, {1000, 700}, {298, 198, 404, 304}},
        // The halves are whole: 405 / 2 = 202.
        {"odd width", {401, 300}, {1000, 700}, {298, 198, 405, 304}},
        // Fractions of the view are dropped after the margin is added.
        {"fractional view", {356.7, 271.4}, {1000.9, 700.9}, {320, 213, 360, 275}},
        // A panel wider than its canvas lands left of it, cut toward zero.
        {"wider than the canvas", {996, 96}, {500, 100}, {-250, 0, 1000, 100}},
    };
    for (const Case &c : cases) {
        const QVariantList d = QZPanelClipboard::panelDescription("QZOrderListVC", c.view, c.host,
                                                                  clipboardTestStock(), 2, 0);
        EXPECT_EQ(clipboardTestFrame(d), c.frame) << c.name;
        EXPECT_EQ(d.size(), 5) << c.name;
        EXPECT_EQ(d.value(0), QVariant("QZOrderListVC")) << c.name;
        EXPECT_EQ(d.value(3).toLongLong(), 2) << c.name;
    }
}

TEST_F(QZPanelClipboardTest, TheCardsCopyTakesTheFramesWholeSizeCentredOnTheVisibleArea)
{
    const QVariantList d = QZPanelClipboard::selectedDescription(
        "QZTradeChartsVC", {360.7, 275.4}, {1200, 800}, clipboardTestStock(), 0, 1);
    EXPECT_EQ(clipboardTestFrame(d), (QVariantList{420, 263, 360, 275}));
    EXPECT_EQ(d.value(4).toLongLong(), 1);
}

TEST_F(QZPanelClipboardTest, MissingOrEmptyStockValuesBecomeEmptyTexts)
{
    const QVariantMap none = QZPanelClipboard::stockSlot(nullptr);
    EXPECT_EQ(none, (QVariantMap{{"code", QString("")}, {"name", QString("")}, {"dataType", QString("")}}));
    EXPECT_FALSE(none.value("code").toString().isNull());
    const QZStockItem noName = QZStockItem::itemWithCode("AAPL", QString(), "20000");
    const QVariantMap slot = QZPanelClipboard::stockSlot(&noName);
    EXPECT_EQ(slot.value("code"), QVariant("AAPL"));
    EXPECT_FALSE(slot.value("name").toString().isNull());
    EXPECT_EQ(slot.value("name"), QVariant(QString("")));
}

TEST_F(QZPanelClipboardTest, ThePageStoresCopiesAndAnswersPastes)
{
    const QVariantList chart = QZPanelClipboard::panelDescription("QZTradeChartsVC", {356, 271}, {1000, 700},
                                                                  clipboardTestStock(), 0, 1);
    const QVariantList quote = QZPanelClipboard::panelDescription("QZQuoteVC", {536, 426}, {1000, 700},
                                                                  clipboardTestStock(), 0, 0);
    QZPanelClipboard page;
    page.viewDidLoad();
    EXPECT_TRUE(QZPanelClipboard::pasteboard()->string().isNull());
    // Before any copy a paste does nothing and 粘贴 is off everywhere.
    EXPECT_FALSE(page.pasteBoardAction({{"tag", 1}, {"control", QVariantList()}}));
    EXPECT_FALSE(page.pasteBoardAction({{"tag", 1}, {"control", chart}}));
    EXPECT_FALSE(page.borderAtion());
    EXPECT_FALSE(QZPanelClipboard::canvasPasteEnabled());
    EXPECT_FALSE(QZPanelClipboard::panelPasteEnabled("QZTradeChartsVC"));

    // 复制 on the empty canvas stores nothing.
    EXPECT_FALSE(page.pasteBoardAction({{"tag", 0}, {"control", QVariantList()}}));
    EXPECT_TRUE(page.pasteBoardArr().isEmpty());
    EXPECT_TRUE(QZPanelClipboard::pasteboard()->string().isNull());

    // A copy of a quote card: its class goes to the clipboard.
    EXPECT_FALSE(page.pasteBoardAction({{"tag", 0}, {"control", quote}}));
    EXPECT_EQ(page.pasteBoardArr(), quote);
    EXPECT_EQ(QZPanelClipboard::pasteboardString(), "QZQuoteVC");
    EXPECT_FALSE(QZPanelClipboard::panelPasteEnabled("QZTradeChartsVC"));
    EXPECT_TRUE(QZPanelClipboard::panelPasteEnabled("QZQuoteVC"));
    EXPECT_TRUE(QZPanelClipboard::canvasPasteEnabled());

    // A copy of a chart replaces it; the canvas pastes the stored copy, a
    // panel's own menu its own description, and neither consumes it.
    page.pasteBoardAction({{"tag", 0}, {"control", chart}});
    EXPECT_TRUE(QZPanelClipboard::panelPasteEnabled("QZTradeChartsVC"));
    EXPECT_EQ(page.pasteBoardAction({{"tag", 1}, {"control", QVariantList()}}), chart);
    EXPECT_EQ(page.pasteBoardAction({{"tag", 1}, {"control", quote}}), quote);
    EXPECT_EQ(page.borderAtion(), chart);
    EXPECT_EQ(page.pasteBoardArr(), chart);

    // Other tags and empty requests are ignored.
    EXPECT_FALSE(page.pasteBoardAction({{"tag", 2}, {"control", quote}}));
    EXPECT_FALSE(page.pasteBoardAction({}));
    EXPECT_EQ(page.pasteBoardArr(), chart);
}

TEST_F(QZPanelClipboardTest, ADescriptionReadsBackIntoWhatThePastePlaces)
{
    const QVariantList d{"QZBuyAndSellTradeVC", QVariantList{360, 300, 480, 300},
                         QVariantMap{{"code", "AAPL"}, {"name", "Apple"}, {"dataType", "20000"}}, 2, 3};
    const QZPanelClipboard::Paste p = QZPanelClipboard::pasteContent(d);
    EXPECT_EQ(p.className, "QZBuyAndSellTradeVC");
    EXPECT_EQ(p.frame, QRectF(360, 300, 480, 300));
    EXPECT_EQ(p.stockItem.securityCode(), "AAPL");
    EXPECT_EQ(p.stockItem.name(), "Apple");
    EXPECT_EQ(p.stockItem.dataType(), "20000");
    EXPECT_EQ(p.marketType, 2);
    EXPECT_EQ(p.panelStyle, 3);
    // A short or malformed description reads as empty, never out of range.
    const QZPanelClipboard::Paste empty = QZPanelClipboard::pasteContent({"QZQuoteVC"});
    EXPECT_EQ(empty.className, "QZQuoteVC");
    EXPECT_TRUE(empty.frame.isNull());
    EXPECT_EQ(empty.marketType, 0);
}

} // namespace
