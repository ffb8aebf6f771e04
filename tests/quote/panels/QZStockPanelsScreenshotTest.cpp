// Pictures of the panel board on both skins against the sandbox: a 2 x 2
// board with charts on four securities (the Hong Kong quote tab on ten
// levels), and the tab editor.

#include "quote/QZStockPanelsVC.h"

#include "tests/quote/OrderBookTestSupport.h"
#include "tests/support/QZScreenshotFixture.h"

#include "quote/QZSubStockPanelVC.h"
#include "quote/orderbook/QZStockFiveLevView.h"
#include "quote/panels/QZQuotePanelVC.h"
#include "quote/panels/QZStockPanelPreferVC.h"

#include <QAbstractButton>

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollArea>

#include <memory>

namespace {

using namespace orderbooktest;

class QZStockPanelsScreenshotTest : public qz::test::ScreenshotFixture<OrderBookSandboxFixture>
{
protected:
    static void pumpBoard()
    {
        QElapsedTimer pumped;
        pumped.start();
        while (pumped.elapsed() < 150)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    void shoot(qint64 skinID, const QString &suffix, bool withLv2)
    {
        applySkin(skinID);
        lv2 = withLv2;
        QZStockPanelsVC board;
        board.setVisibleFrame({1440, 877});
        board.setServices(services());
        QWidget *view = board.view();
        view->resize(1380, 807);
        view->show();
        for (const QZStockItem &s : {kTencent, kAlibaba, kApple, kMoutai})
            board.jumpStockPanelsRefreshData(s);
        board.panelArray().at(1)->selectChartTab(2);
        board.panelArray().at(2)->selectChartTab(1);
        // A quote tab on the Hong Kong stock: without Level-2 its book and queue stay empty.
        board.panelArray().at(0)->selectChartTab(11);
        board.panelArray().at(3)->selectChartTab(12);
        // Ten levels on the Hong Kong book, with its own button.
        if (QZQuotePanelVC *tab = board.panelArray().at(0)->quoteTab(0))
            if (auto *ten = tab->levView()->findChild<QAbstractButton *>(QStringLiteral("btnLev10")))
                ten->click();
        for (int i = 0; i < 6; ++i) {
            m_scheduler.advance(500);
            pumpBoard();
        }
        EXPECT_TRUE(view->grab().save(screenshotPath(QStringLiteral("panelboard-%1%2.png").arg(withLv2 ? "" : "nolv2-", suffix))));
        if (!withLv2)
            return;
        QZStockPanelPreferVC editor(board.tabTitArr());
        editor.show();
        QApplication::processEvents();
        EXPECT_TRUE(editor.grab().save(screenshotPath(QStringLiteral("panelboard-editor-%1.png").arg(suffix))));
    }
};

TEST_F(QZStockPanelsScreenshotTest, PanelBoardWhiteSkin)
{
    shoot(0, QStringLiteral("white"), true);
    shoot(0, QStringLiteral("white"), false);
}

TEST_F(QZStockPanelsScreenshotTest, PanelBoardDarkSkin)
{
    shoot(1, QStringLiteral("dark"), true);
}

} // namespace
