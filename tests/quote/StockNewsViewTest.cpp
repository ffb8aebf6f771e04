// The news list: paging and columns without a display, then the list against
// the sandbox broker (news on the platform server, announcements and reports
// on the quote server, the pages they open).

#include "quote/detail/StockNewsView.h"

#include "tests/quote/OrderBookTestSupport.h"
#include "tests/support/QZBarSlot.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "protocol/Request.h"
#include "sandbox/SandboxStockNews.h"

#include "MessageNewsMessages.pb.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTest>

#include <memory>

namespace stock_news_test {

using orderbooktest::kAlibaba;
using orderbooktest::kTencent;
using Paging = qz::StockNewsPaging;

// Exercises the stock news list in two layers: StockNewsPaging alone, with hand-made items and no
// widget, and then StockNewsView against the sandbox broker. Paging goes in turns: refresh or a
// scroll asks for a page, accept takes its answer, and a second answer to the same request is
// dropped. The views get services that write to opened and browsed, so a test can see where a
// double click led without a browser. newsItems numbers its items downwards from firstId, because
// the next page is asked for by the id of the last item held.
QList<qz::StockNewsItem> newsItems(int count, int firstId = 100)
{
    QList<qz::StockNewsItem> out;
    for (int i = 0; i < count; ++i)
        out.append({QString::number(firstId - i), QStringLiteral("t%1").arg(i), QString(), "2024-01-02"});
    return out;
}

TEST(StockNewsPagingTest, ColumnsFollowTheWidth)
{
    // The two limits belong to different sides: 900 itself already gives two columns, while 1350
    // still gives two and 1350.5 is the first case here with three.
    const struct
    {
        double width;
        int columns;
    } cases[] = {{800, 1}, {899.9, 1}, {900, 2}, {1000, 2}, {1350, 2}, {1350.5, 3}, {1400, 3}};
    for (const auto &c : cases)
        EXPECT_EQ(Paging::columnCount(c.width), c.columns) << c.width;
    // Rows round up, so five items in two columns take three rows; plain integer division would
    // give two and lose the fifth item.
    EXPECT_EQ(Paging::rowCount(5, 2), 3);
    // The index is row * columns + column, here 2 * 2 + 0 = 4, the last of five items. One cell
    // further would be 5, which is past the end and comes back as -1.
    EXPECT_EQ(Paging::itemIndex(2, 0, 2, 5), 4);
    EXPECT_EQ(Paging::itemIndex(2, 1, 2, 5), -1); // the last row's second cell is blank
}

TEST(StockNewsPagingTest, PagesAppendOnceAndTheSameStockWithAListAsksNothing)
{
    Paging paging;
    // True tells the caller to ask for a page; false, as in the repeat below, tells it that the
    // list held is good enough. The second argument is the kind of list: 0 news, 1 announcements,
    // 2 reports.
    EXPECT_TRUE(paging.refresh(kTencent, 0));
    EXPECT_EQ(paging.nextPage().sinceId, 0);
    EXPECT_TRUE(paging.accept(newsItems(50)));
    EXPECT_FALSE(paging.refresh(kTencent, 0));
    const Paging::PageRequest next = paging.scrolledToBottom();
    // Fifty ids falling from 100 end at 51, so the next page starts below 51. The offset counts
    // the items held, which is 50. The page accepted next has ids 50 to 1 and joins on directly.
    EXPECT_EQ(next.sinceId, 51);
    EXPECT_EQ(next.offset, 50);
    // Two answers for one offset: the first is appended, the second dropped.
    EXPECT_TRUE(paging.accept(newsItems(50, 50)));
    EXPECT_FALSE(paging.accept(newsItems(50, 50)));
    EXPECT_EQ(paging.items().size(), 100);
    // An empty page leaves the offset; the next scroll asks the same page.
    paging.scrolledToBottom();
    // An empty page still counts as the answer to the scroll before it, hence true. Without that
    // scroll it would be an answer nobody asked for, like the dropped one above.
    EXPECT_TRUE(paging.accept({}));
    EXPECT_EQ(paging.scrolledToBottom().offset, 100);
    // Another stock starts over.
    EXPECT_TRUE(paging.refresh(kAlibaba, 0));
    EXPECT_TRUE(paging.items().isEmpty());
    EXPECT_EQ(paging.offset(), 0);
}

TEST(StockNewsPagingTest, AddressesOpenOnlyWebPages)
{
    // For news the item's own address is ignored: the id is appended to the base as it is, so
    // "webCmsDetail" and "777" join without a separator.
    const qz::StockNewsItem news{"777", "t", "file:///etc/passwd", ""};
    EXPECT_EQ(Paging::address(news, 0, "http://127.0.0.1:9/h5/webCmsDetail").toString(),
              "http://127.0.0.1:9/h5/webCmsDetail777");
    // Announcements and reports use the item's own address. A scheme other than a web one gives an
    // empty QUrl, and callers take that to mean there is nothing to open. The base address of news
    // is held to the same rule below.
    EXPECT_TRUE(Paging::address(news, 1, "http://x/").isEmpty());
    EXPECT_TRUE(Paging::address({"1", "t", "javascript:alert(1)", ""}, 2, {}).isEmpty());
    EXPECT_TRUE(Paging::address(news, 0, "file:///tmp/").isEmpty());
    const QUrl sheet = Paging::address({"1", "t", "https://h/r/Report 1.xls", ""}, 2, {});
    EXPECT_TRUE(Paging::isSpreadsheet(sheet));
    // The question shows the decoded file name, with its space, and not "Report%201.xls".
    EXPECT_EQ(Paging::downloadQuestion(sheet), QStringLiteral("是否下载\"Report 1.xls\"？"));
    EXPECT_EQ(Paging::emptyText(1), QStringLiteral("暂无公告"));
    EXPECT_EQ(Paging::windowTitle(0), QStringLiteral("新闻"));
}

class StockNewsListTest : public orderbooktest::OrderBookSandboxFixture
{
protected:
    void SetUp() override
    {
        OrderBookSandboxFixture::SetUp();
        // News is asked on the platform connection, announcements and reports on the quote
        // connection, so the platform one has to be marked as ready too.
        quotes.manager()->setInited(qz::Request::Connection::Platform, true);
    }

    // The service lambdas capture the fixture, so a list must not outlive it; the tests keep
    // theirs in a local variable. The list appears through its lifetime but is not shown on
    // screen, which is why tests ask isVisibleTo rather than isVisible. The default width of 1000
    // gives two columns.
    std::unique_ptr<StockNewsView> makeList(const QZStockItem &stock, int width = 1000)
    {
        qz::StockNewsServices s;
        s.sockets = quotes.manager();
        s.webCmsDetail = [this] { return QString(sandbox.baseUrl() + QString::fromLatin1(SandboxStockNews::kCmsDetailPath)); };
        s.showWebPage = [this](const QString &title, const QUrl &url) { opened << QString(title + " " + url.toString()); };
        s.openInBrowser = [this](const QUrl &url) {
            browsed << url.toString();
            return true;
        };
        auto list = std::unique_ptr<StockNewsView>(StockNewsView::newsViewWithStock(stock, s));
        list->resize(width, 300);
        list->lifetime().appear();
        return list;
    }

    // Counts what the broker has recorded on a channel for one request number since the fixture
    // started, so tests can prove that nothing more was asked.
    int asked(SandboxChannel channel, qint32 type) const { return int(sandbox.broker.requests(channel, type).size()); }

    // Pages for the application's own window, as "title address", while browsed holds the plain
    // addresses handed to the browser.
    QStringList opened;
    QStringList browsed;
};

TEST_F(StockNewsListTest, NewsPagesInTwoColumnsAndANewsItemOpensItsPage)
{
    auto list = makeList(kTencent);
    list->refreshWithStock(kTencent, 0);
    ASSERT_TRUE(waitFor([&] { return list->paging().items().size() == 50; }));
    // The 1000 pixels split into two columns of 500, so fifty items fill 25 rows.
    EXPECT_EQ(list->columnCount(), 2);
    EXPECT_DOUBLE_EQ(list->columnWidth(), 500);
    EXPECT_EQ(list->rowCount(), 25);
    EXPECT_FALSE(list->lblTips()->isVisibleTo(list.get()));
    // The same stock with a full list asks nothing.
    list->refreshWithStock(kTencent, 0);
    EXPECT_EQ(asked(SandboxChannel::Platform, SandboxStockNews::kNewsRequest), 1);
    // The next page, older than the last item held.
    list->scrollViewScrollDidEnd();
    ASSERT_TRUE(waitFor([&] { return list->paging().items().size() == 100; }));
    // Item 50 is the first of the second page. Its id must be one below that of item 49, which
    // proves that the pages neither overlap nor leave a gap.
    EXPECT_EQ(list->paging().items()[50].id_p.toLongLong(), list->paging().items()[49].id_p.toLongLong() - 1);

    // A double click on row 0, column 1 opens item 1 in "新闻".
    const QString id = list->paging().items()[1].id_p;
    list->tableViewDidMouseDoubleClick(0, 1);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QString(QStringLiteral("新闻 ") + sandbox.baseUrl() + "/h5/webCmsDetail" + id));
    // The page it opens is served.
    QNetworkAccessManager network;
    std::unique_ptr<QNetworkReply> page(
        network.get(QNetworkRequest(QUrl(sandbox.baseUrl() + "/h5/webCmsDetail" + id))));
    ASSERT_TRUE(waitFor([&] { return page->isFinished(); }));
    EXPECT_EQ(page->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    // Outside any item nothing opens.
    list->tableViewDidMouseDoubleClick(90, 0);
    // A hundred items in two columns end at row 49, so row 90 has no item behind it.
    EXPECT_EQ(opened.size(), 1);
}

// A list longer than its pane scrolls with a bar as dark as the page in the
// dark skin, not the platform's light one.
TEST_F(StockNewsListTest, ItsBarWearsTheSkin)
{
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    // The skin manager is shared by the whole process. The guard puts skin 0 back even when an
    // ASSERT leaves the test early; otherwise later tests would run in the dark skin.
    const auto restore = qScopeGuard([skin] { skin->switchThemeStyleByID(0); });
    for (const qint64 skinID : {0, 1}) {
        SCOPED_TRACE(skinID);
        skin->switchThemeStyleByID(skinID);
        auto list = makeList(kTencent);
        // Unlike the other tests this one shows the list, since a scroll bar reports isVisible
        // only when its parents are on screen.
        list->show();
        list->refreshWithStock(kTencent, 0);
        ASSERT_TRUE(waitFor([&] { return list->paging().items().size() == 50; }));
        auto *table = qobject_cast<QAbstractScrollArea *>(list->tableView());
        ASSERT_NE(table, nullptr);
        QScrollBar *bar = table->verticalScrollBar();
        ASSERT_TRUE(waitFor([&] { return bar->isVisible(); }));
        const QColor slot = qzBarSlotColour(bar);
        // Lightness runs from 0 to 255, so 128 splits dark from light. The comparison demands a
        // dark slot for skin 1 and equally a light one for skin 0.
        EXPECT_EQ(slot.lightness() < 128, skinID == 1) << slot.name().toStdString();
    }
}

TEST_F(StockNewsListTest, WidthChangesTheColumnsAndAClickMarksOneCell)
{
    auto list = makeList(kTencent, 800);
    EXPECT_EQ(list->columnCount(), 1);
    list->resize(1400, 300);
    EXPECT_EQ(list->columnCount(), 3);
    EXPECT_NEAR(list->columnWidth(), 466.67, 0.01);
    list->resize(800, 300);
    EXPECT_EQ(list->columnCount(), 1);
    // Back to two columns, so that the cell in row 1, column 1 exists for the click below.
    list->resize(1000, 300);
    list->refreshWithStock(kTencent, 1);
    ASSERT_TRUE(waitFor([&] { return !list->paging().items().isEmpty(); }));
    list->tableViewDidMouseClick(1, 1);
    // The mark belongs to one cell: its neighbour in the same row keeps the plain background. Row
    // 0 has the other key because the backgrounds alternate by row.
    EXPECT_STREQ(list->cellBackgroundKey(1, 1), qz::kTheme_grid_selected);
    EXPECT_STREQ(list->cellBackgroundKey(1, 0), qz::kTheme_grid_item);
    EXPECT_STREQ(list->cellBackgroundKey(0, 0), qz::kTheme_grid_item_ex);
}

TEST_F(StockNewsListTest, AReportSpreadsheetIsDownloadedOnlyAfterTheQuestion)
{
    auto list = makeList(kTencent);
    list->refreshWithStock(kTencent, 2);
    ASSERT_TRUE(waitFor([&] { return list->paging().items().size() == SandboxStockNews::kReportCount; }));
    // The one spreadsheet among the reports, and a plain report beside it.
    const QList<qz::StockNewsItem> &items = list->paging().items();
    int at = -1;
    for (int i = 0; i < items.size(); ++i)
        if (items[i].URL.endsWith(".xls"))
            at = at < 0 ? i : -2;
    ASSERT_GE(at, 0) << "not exactly one spreadsheet";
    const qz::StockNewsItem sheet = items[at];
    const int plain = at == 0 ? 1 : 0;
    const int columns = int(list->columnCount());
    const auto &last = sandbox.broker.requests(SandboxChannel::Quote, SandboxStockNews::kInfoRequest);
    ASSERT_EQ(last.size(), 1);

    // Turns the item's index back into a cell, the reverse of itemIndex: with two columns, index 3
    // is row 1, column 1.
    list->tableViewDidMouseDoubleClick(at / columns, at % columns);
    // The double click returns while the question is still open, so the test can read its texts
    // and press its buttons, which it finds by object name.
    ASSERT_NE(list->alertView(), nullptr);
    EXPECT_EQ(list->alertView()->text(), QStringLiteral("下载文件"));
    EXPECT_EQ(list->alertView()->informativeText(),
              QStringLiteral("是否下载\"%1\"？").arg(QUrl(sheet.URL).fileName()));
    QTest::mouseClick(list->alertView()->findChild<QPushButton *>("alertCancel"), Qt::LeftButton);
    EXPECT_TRUE(browsed.isEmpty());
    // Cancelling ended the first question, so a second double click is needed to get a new one.
    // Its OK button hands the address to the browser, not to the page window.
    list->tableViewDidMouseDoubleClick(at / columns, at % columns);
    QTest::mouseClick(list->alertView()->findChild<QPushButton *>("alertOk"), Qt::LeftButton);
    EXPECT_EQ(browsed, QStringList{sheet.URL});
    EXPECT_TRUE(opened.isEmpty());
    // A plain report opens in "研报".
    list->tableViewDidMouseDoubleClick(plain / columns, plain % columns);
    EXPECT_EQ(opened, QStringList{QString(QStringLiteral("研报 ") + items[plain].URL)});
}

TEST_F(StockNewsListTest, AnUnknownStockShowsTheEmptyStateAndAServerFileAddressOpensNothing)
{
    const QZStockItem unknown = QZStockItem::itemWithCode("99999.HK", "无", "10000");
    auto list = makeList(unknown);
    list->refreshWithStock(unknown, 1);
    ASSERT_TRUE(waitFor([&] { return asked(SandboxChannel::Quote, SandboxStockNews::kInfoRequest) == 1; }));
    // The request having reached the broker does not mean that the list has its answer, so the
    // text is awaited separately, for up to 20 seconds of real time.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return list->lblTips()->text() == QStringLiteral("暂无公告"); }, 20000))
        << list->lblTips()->text().toStdString();
    EXPECT_TRUE(list->lblTips()->isVisibleTo(list.get()));
    EXPECT_TRUE(list->noNewsImgView()->isVisibleTo(list.get()));
    EXPECT_EQ(list->rowCount(), 0);

    HqPublicNoticeYbResponse answer;
    HqNoticeResearchReportVO *vo = answer.add_data();
    vo->set_id(5);
    vo->set_title("x");
    vo->set_contenturl("file:///etc/passwd");
    // The answer goes straight to the callback, without the broker. Its address has the file
    // scheme, which Paging::address turns into an empty one, so neither service may be called.
    list->noticeReqCallBack(answer);
    list->tableViewDidMouseDoubleClick(0, 0);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(browsed.isEmpty());
}

TEST_F(StockNewsListTest, ALateFirstPageOfThePreviousStockIsDropped)
{
    auto list = makeList(kTencent);
    // No events are processed between the two calls, so the second stock is set before the first
    // answer can be handled.
    list->refreshWithStock(kTencent, 1);
    list->refreshWithStock(kAlibaba, 1);
    ASSERT_TRUE(waitFor([&] { return asked(SandboxChannel::Quote, SandboxStockNews::kInfoRequest) == 2
                                     && !list->paging().items().isEmpty(); }));
    // Gives a page that is still on its way time to arrive. Had it been taken, the list would hold
    // titles of the first stock or more than 50 items, and pagesTaken would be 2.
    QTest::qWait(50);
    for (const qz::StockNewsItem &item : list->paging().items())
        EXPECT_TRUE(item.title.startsWith(QStringLiteral("阿里巴巴"))) << item.title.toStdString();
    EXPECT_EQ(list->paging().items().size(), 50);
    EXPECT_EQ(list->pagesTaken(), 1);
}

} // namespace stock_news_test
