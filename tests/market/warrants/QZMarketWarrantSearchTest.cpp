// The warrant list's search form against the sandbox: another underlying
// picked from the search box (Hong Kong rows only, arrow keys, Return and a
// click), all underlyings on an empty Return, the page's refresh keeping the
// member's choice; and a picture of the box with its results.

#include "tests/market/warrants/QZMarketWarrantTestFixture.h"
#include "tests/support/QZScreenshotFixture.h"

#include "market/warrants/QZMarketWarrant.h"
#include "uikit/popups/QZPopWindow.h"
#include "uikit/search/QZSearViewController.h"
#include "uikit/search/SearchView.h"
#include "uikit/views/TextFiledCursorSet.h"

#include <QMenu>
#include <QPainter>
#include <QTest>

namespace {

// The Chinese name is read as UTF-8, the other texts as Latin-1, so a non-ASCII English name would
// come out garbled.
QZSearchStockData searchRow(const char *code, const char *cnName, const char *dataType, const char *enName = "")
{
    QZSearchStockData row;
    row.setCode(QString::fromLatin1(code));
    row.setCnName(QString::fromUtf8(cnName));
    row.setEnName(QString::fromLatin1(enName));
    row.setDataType(QString::fromLatin1(dataType));
    return row;
}

class QZMarketWarrantSearchTest : public QZMarketWarrantTestFixture
{
protected:
    // Passing false builds the form that has the search box. The list is returned with its first
    // query possibly still unanswered, so callers wait with settled() before they look at rows or
    // recorded queries.
    std::unique_ptr<QZMarketWarrant> makeList()
    {
        auto view = std::make_unique<QZMarketWarrant>(false, services());
        view->resize(1280, 360);
        view->show();
        view->lifetime().appear();
        view->setModel(QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000"));
        return view;
    }
    // The check for rows keeps the first wait from ending before anything was asked. It also means
    // that this helper times out on a list whose answer has no rows; such a case needs a wait on
    // the request alone.
    bool settled(QZMarketWarrant *view)
    {
        QZMarketWarrantLogic *asking = view->logic();
        return qz::test::SandboxQuoteSession::waitFor([asking] {
            return !asking->data.isEmpty() && !qz::Request::isPending(asking->lifetime().owner(), QStringLiteral("warrantList"));
        });
    }
    // Looks each row up in the sandbox's own terms rather than trusting the row. A code the
    // sandbox does not know adds an empty string, so a comparison with the expected set then fails
    // instead of passing over the row.
    static QSet<QString> underlyingsOf(QZMarketWarrant *view)
    {
        QSet<QString> out;
        for (const QZMraketSocketModel &row : view->logic()->data) {
            const SandboxWarrants::Terms *terms = SandboxWarrants::terms(row.securityCode());
            out.insert(terms ? terms->underlying : QString());
        }
        return out;
    }
    // The tests pick from this list by index, so the order matters: 0 is a row the Hong Kong
    // filter drops, 1 is the index, and 4 has an empty Chinese name. Filtering leaves 1, 3 and 4,
    // which become 0, 1 and 2 in the pop-up.
    const QList<QZSearchStockData> rows{searchRow("AAPL", "苹果", "20000"), searchRow("HSI.HK", "恒生指数", "10001"),
                                        searchRow("600519.SH", "贵州茅台", "30000"),
                                        searchRow("09988.HK", "阿里巴巴-W", "10000"),
                                        searchRow("02800.HK", "", "10002", "TRACKER FUND")};
};

TEST_F(QZMarketWarrantSearchTest, OnlyTheSearchFormHasTheBoxAndItStartsOnThePagesSecurity)
{
    QZMarketWarrant fixed(true, services());
    EXPECT_EQ(fixed.searchView(), nullptr);
    auto view = makeList();
    ASSERT_NE(view->searchView(), nullptr);
    // Checked before the wait: the name comes from the model handed in, not from the sandbox's
    // answer.
    EXPECT_EQ(view->searchView()->searchFiled()->text(), QStringLiteral("腾讯控股"));
    ASSERT_TRUE(settled(view.get()));
    EXPECT_EQ(queries().last().securitycode(), "00700.HK");
}

TEST_F(QZMarketWarrantSearchTest, ResultsKeepHongKongRowsAndTheKeysPickARow)
{
    auto view = makeList();
    ASSERT_TRUE(settled(view.get()));
    // The box must hold some text, because Return on an empty box asks for all underlyings instead
    // of taking a row. The results are handed in directly below, so the text itself is not
    // searched for.
    view->searchView()->searchFiled()->setText("x");
    view->searchViewPopUpWindow(view->searchView(), rows);
    ASSERT_NE(view->popWindow(), nullptr);
    EXPECT_TRUE(view->popWindow()->isOpen());
    QStringList kept;
    for (const QZSearchStockData &row : view->searchViewVc()->data())
        kept << row.code();
    EXPECT_EQ(kept, (QStringList{"HSI.HK", "09988.HK", "02800.HK"}));
    // Down twice, Up, Return: the second row.
    view->searchViewMoveDownItem(view->searchView());
    view->searchViewMoveDownItem(view->searchView());
    view->searchViewMoveDownItem(view->searchView()); // at the end: nothing
    // The selection stands on the last kept row, index 2, and moves up to index 1. That is
    // 09988.HK in the filtered list, while index 1 of the unfiltered rows would be HSI.HK, so the
    // query below also shows which list the keys walk.
    view->searchViewMoveUpItem(view->searchView());
    view->searchViewEnterItem(view->searchView());
    // Closing the pop-up after Return must not undo the choice; the checks below run after both
    // calls.
    view->searchViewPopDownWindow(view->searchView());
    ASSERT_TRUE(settled(view.get()));
    EXPECT_EQ(queries().last().securitycode(), "09988.HK");
    EXPECT_EQ(view->searchView()->searchFiled()->text(), QStringLiteral("阿里巴巴-W"));
    EXPECT_EQ(view->logic()->underlyingStock->securityCode(), "09988.HK");
    // Return right after a new search takes its first row, whatever the earlier choice.
    view->searchViewPopUpWindow(view->searchView(), rows);
    view->searchViewEnterItem(view->searchView());
    ASSERT_TRUE(settled(view.get()));
    // The type changes along with the code, from 10000 to 10001, and the offset of 0 shows that a
    // new underlying starts at the top of its list.
    EXPECT_EQ(queries().last().securitycode(), "HSI.HK");
    EXPECT_EQ(queries().last().datatype(), "10001");
    EXPECT_EQ(queries().last().offset(), "0");
    // A click on a row without a Chinese name shows its English one.
    view->searchVcDidSelectedItem(view->searchViewVc(), rows.at(4));
    QZMarketWarrantLogic *asking = view->logic();
    // settled() is not used here, since it would insist on rows; this wait also ends when the
    // answer holds none.
    ASSERT_TRUE(qz::test::SandboxQuoteSession::waitFor(
        [asking] { return !qz::Request::isPending(asking->lifetime().owner(), QStringLiteral("warrantList")); }));
    EXPECT_EQ(queries().last().securitycode(), "02800.HK");
    EXPECT_EQ(view->searchView()->searchFiled()->text(), "TRACKER FUND");
    // A search matching no Hong Kong security opens the list empty.
    view->searchViewPopUpWindow(view->searchView(), {rows.at(0)});
    EXPECT_TRUE(view->popWindow()->isOpen());
    EXPECT_TRUE(view->searchViewVc()->data().isEmpty());
    const int asked = int(queries().size());
    view->searchViewEnterItem(view->searchView()); // no row: the underlying stays
    // There is no request to wait for, so the event loop runs for a fixed time in which an
    // unwanted query would get sent and recorded.
    QTest::qWait(30);
    EXPECT_EQ(int(queries().size()), asked);
}

TEST_F(QZMarketWarrantSearchTest, EmptyReturnListsAllUnderlyingsAndThePagesRefreshKeepsTheChoice)
{
    auto view = makeList();
    ASSERT_TRUE(settled(view.get()));
    view->searchView()->searchFiled()->clear();
    view->searchViewEnterItem(view->searchView());
    ASSERT_TRUE(settled(view.get()));
    // An empty code stands for all underlyings, while the data type is still sent.
    EXPECT_EQ(queries().last().securitycode(), "");
    EXPECT_EQ(queries().last().datatype(), "10000");
    EXPECT_FALSE(view->logic()->data.isEmpty());
    // The page's three-second refresh hands in its own security again.
    view->searchVcDidSelectedItem(view->searchViewVc(), rows.at(1));
    ASSERT_TRUE(settled(view.get()));
    const int asked = int(queries().size());
    // The page's security has to be compared with the one the page handed in before, not with the
    // underlying now listed. That one is HSI.HK, so a comparison with it would take 00700.HK for a
    // change and throw the member's choice away. The count covers list queries alone; a refresh of
    // the shown rows is a different request and does not raise it.
    view->setModel(QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000"));
    ASSERT_TRUE(settled(view.get()));
    EXPECT_EQ(int(queries().size()), asked);
    EXPECT_EQ(view->logic()->code, "HSI.HK");
    EXPECT_EQ(underlyingsOf(view.get()), QSet<QString>{"HSI.HK"});
    // Another security on the page: its warrants, its name in the box.
    view->setModel(QZStockItem::itemWithCode("09988.HK", "阿里巴巴-W", "10000"));
    ASSERT_TRUE(settled(view.get()));
    // This code differs from the page's earlier 00700.HK, so here the page wins over the choice
    // made in the box.
    EXPECT_EQ(queries().last().securitycode(), "09988.HK");
    EXPECT_EQ(view->searchView()->searchFiled()->text(), QStringLiteral("阿里巴巴-W"));
}

using QZMarketWarrantSearchScreenshotTest = qz::test::ScreenshotFixture<QZMarketWarrantSearchTest>;

TEST_F(QZMarketWarrantSearchScreenshotTest, SearchBoxWithItsResults)
{
    for (const qint64 skinId : {qint64(0), qint64(1)}) {
        applySkin(skinId);
        auto view = makeList();
        // The pop-up is placed in screen coordinates, so the list has to be on screen before it
        // opens.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        ASSERT_TRUE(settled(view.get()));
        view->searchView()->searchFiled()->setText(QStringLiteral("恒"));
        view->searchViewPopUpWindow(view->searchView(),
                                    {searchRow("HSI.HK", "恒生指数", "10001"), searchRow("00011.HK", "恒生银行", "10000"),
                                     searchRow("HSCEI.HK", "恒生中国企业指数", "10001")});
        QTest::qWait(80);
        // The list with its pop-up where it hangs below the box.
        const QImage under = view->grab().toImage();
        const QPixmap pop = view->popWindow()->grab();
        // The pop-up is a separate window and its pos() is a screen position. With the list at
        // (100, 50) and the pop-up at (300, 90) this gives (200, 40), the place to paint it at in
        // the joined picture.
        const QPoint at = view->mapFromGlobal(view->popWindow()->pos());
        QImage image(under.width(), std::max(under.height(), at.y() + pop.height()), under.format());
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.drawImage(0, 0, under);
        painter.drawPixmap(at, pop);
        painter.end();
        EXPECT_TRUE(image.save(screenshotPath(
            QStringLiteral("warrant_list_search_%1.png").arg(skinId == 0 ? "white" : "dark"))));
        // Closed by hand before the list it belongs to is destroyed at the end of the pass.
        view->popWindow()->popDownWindow();
    }
}

} // namespace
