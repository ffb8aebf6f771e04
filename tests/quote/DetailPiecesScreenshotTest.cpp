// Pictures of the detail page's fund flow tab (donut, capital chart's place
// and five-day bars), the news list in two columns and a warrant's header
// with its underlying's line, on both skins, against the sandbox.

#include "quote/detail/QZFiveDayInflowView.h"
#include "charts/timeshare/QZTodayCapitalChartVC.h"
#include "quote/detail/QZDetailPiecesHooks.h"
#include "quote/detail/QZFundFlowVC.h"
#include "quote/detail/QZStockInfoHeader.h"
#include "quote/detail/StockNewsView.h"

#include "tests/quote/DetailTestSupport.h"
#include "tests/quote/OrderBookTestSupport.h"
#include "tests/support/QZScreenshotFixture.h"

#include "protocol/Request.h"

#include "ConnectionAndPushMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QApplication>
#include <QLabel>

namespace detail_pieces_screenshot_test {

using orderbooktest::kTencent;

class DetailPiecesScreenshotTest : public qz::test::ScreenshotFixture<orderbooktest::OrderBookSandboxFixture>
{
protected:
    // Processes events after show so the grab has the finished layout, then hides the widget
    // again.
    void save(QWidget &widget, const QString &name)
    {
        widget.show();
        QApplication::processEvents();
        EXPECT_TRUE(widget.grab().save(screenshotPath(name)));
        widget.hide();
    }

    void shoot(qint64 skinID, const QString &suffix)
    {
        applySkin(skinID);
        // Done before the views are built, as the fund flow, the news list and the header all take
        // this manager for their sockets.
        quotes.manager()->setInited(qz::Request::Connection::Platform, true);

        qz::QZFundFlowServices fundServices;
        fundServices.sockets = quotes.manager();
        fundServices.capitalChart = qz::capitalChartMaker(quotes.manager());
        std::unique_ptr<QZFundFlowVC> fund(QZFundFlowVC::initWithStockItem(kTencent, fundServices));
        // Only the width is chosen here; the height stays as the view set it for itself.
        fund->resize(400, fund->height());
        fund->lifetime().appear();
        // The chart is built through the capitalChart maker given above, so it is looked up as a
        // child. The null check must come before the wait, whose lambda dereferences the pointer.
        auto *capital = fund->findChild<QZTodayCapitalChartVC *>();
        ASSERT_NE(capital, nullptr);
        // Two separate loads have to finish: the five-day bars, counted by one reload, and the
        // capital chart's records. The entity is tested first because it can be null until its
        // data arrives.
        ASSERT_TRUE(waitFor([&] {
            return fund->fivInflowView()->reloadCount() == 1 && capital->chartEntity() &&
                   capital->chartEntity()->recordCount() > 0;
        }));
        save(*fund, QStringLiteral("detail-fundflow-%1.png").arg(suffix));

        qz::StockNewsServices newsServices;
        newsServices.sockets = quotes.manager();
        std::unique_ptr<StockNewsView> news(StockNewsView::newsViewWithStock(kTencent, newsServices));
        news->resize(1000, 260);
        news->lifetime().appear();
        news->refreshWithStock(kTencent, 0);
        ASSERT_TRUE(waitFor([&] { return !news->paging().items().isEmpty(); }));
        // The click follows the wait for items, so it falls on a loaded list and its effect is in
        // the picture.
        news->tableViewDidMouseClick(1, 1);
        save(*news, QStringLiteral("detail-news-%1.png").arg(suffix));

        qz::QZStockInfoHeaderServices headerServices;
        headerServices.sockets = quotes.manager();
        headerServices.member = [] { return qz::QZStockInfoHeaderLogic::Member{"6", "0", "0", "0"}; };
        headerServices.codeIsExist = [](const QString &) { return false; };
        headerServices.queryGroupStocks = [] { return QVariantMap(); };
        headerServices.related.sockets = quotes.manager();
        // The fixture keeps ownership of the subscriptions, and the header gets a plain pointer.
        headerServices.related.subscriptions = subscriptions.get();
        headerServices.related.canReadLv2 = [] { return true; };
        headerServices.related.pushFrequencyNum = [] { return 0.0; };
        QZStockInfoHeader header(headerServices);
        header.resize(420, 104);
        header.lifetime().appear();
        // The warrant is 18888.HK, and its "code" field names 00700.HK, the underlying whose line
        // the header then shows.
        header.refreshData(detailtest::snapshot("18888.HK", "10003",
                                                {{"stockname", QStringLiteral("腾讯沙盒购A")},
                                                 {"code", "00700.HK"},
                                                 {"price", "0.152"},
                                                 {"yClose", "0.150"},
                                                 {"zd", "0.002"},
                                                 {"zdf", "1.33%"}}),
                           false, false);
        // The related view is tested for null before its label is read. The warrant's own name
        // also contains the awaited text, so the check reads the underlying's label and not the
        // header's.
        ASSERT_TRUE(waitFor([&] {
            return header.relatedStockVc() && header.relatedStockVc()->stockNameLabel()->text().contains("腾讯");
        }));
        // The underlying moves: one push, drawn at once.
        m_scheduler.advance(1000);
        // The push carries only the code and a last price. 302.400 must show as text starting with
        // 302.4, and the comparison by prefix allows for whatever follows the price in the same
        // label. There is no wait before the check, so it also proves that the push is drawn at
        // once.
        StatisticsNotify push;
        push.set_stockcode("00700.HK");
        push.set_lastprice("302.400");
        orderbooktest::postPush(StatisticsMsgType, push);
        ASSERT_TRUE(header.relatedStockVc()->highAndLimitedLabel()->text().startsWith("302.4"));
        save(header, QStringLiteral("detail-warrant-header-%1.png").arg(suffix));
    }
};

// Each skin is a test of its own, so it runs on a fresh fixture and a failed ASSERT in one does
// not affect the other.
TEST_F(DetailPiecesScreenshotTest, DetailPiecesWhiteSkin)
{
    shoot(0, QStringLiteral("white"));
}

TEST_F(DetailPiecesScreenshotTest, DetailPiecesDarkSkin)
{
    shoot(1, QStringLiteral("dark"));
}

} // namespace detail_pieces_screenshot_test
