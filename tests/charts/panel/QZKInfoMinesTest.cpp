// The chart panel's info mines without a server: attaching an answer to the
// bars it was asked for, the pop-over's summary blocks and heights and its
// bulletin rows, the delayed close in virtual time, and the bulletin window's
// list, selection and the pages it loads (no web view: the pages are taken
// as they would be loaded).

#include "tests/charts/panel/PanelTestSupport.h"
#include "tests/common/settings/QZSetterTestFixture.h"

#include "charts/panel/QZKInfoMinesDetailWC.h"
#include "tests/support/QZWebEngineAsRoot.h"
#include "charts/panel/QZKInfoMinesPopModel.h"
#include "charts/panel/QZKInfoMinesTipsModel.h"
#include "charts/panel/QZKInfoMinesVC.h"

#include "MessageNewsMessages.pb.h"

#include <QTest>

namespace panel_test {

namespace {

std::shared_ptr<BulletinDataVo> infoMinesTestBulletin(int id, const char *url = nullptr)
{
    auto b = std::make_shared<BulletinDataVo>();
    b->set_id(std::to_string(id));
    b->set_date("20240105");
    b->set_headline("公告" + std::to_string(id));
    b->set_detailurl(url ? url : "http://127.0.0.1:9/info/bulletin?id=" + std::to_string(id));
    return b;
}

KLineChartRecordEntity infoMinesTestBar(int bulletins, int reports, int dividends, const char *message = "每股派0.5元")
{
    KLineChartRecordEntity bar;
    bar.date = QStringLiteral("2024-01-05");
    for (int i = 1; i <= bulletins; ++i)
        bar.bulletinArr.append(infoMinesTestBulletin(i));
    for (int i = 0; i < reports; ++i) {
        auto r = std::make_shared<FinreportDataVo>();
        r->set_date("2024010" + std::to_string(i + 1));
        r->set_eps("0.4" + std::to_string(i));
        r->set_netprofitgrowthratio("12.345");
        bar.finReportArr.append(r);
    }
    for (int i = 0; i < dividends; ++i) {
        auto d = std::make_shared<DividendDataVo>();
        d->set_date("20240105");
        d->set_message(message);
        bar.dividendtArr.append(d);
    }
    return bar;
}

} // namespace

TEST_F(PanelModelFixture, InfoMinesHangOnTheBarsTheyWereAskedForAndALateAnswerIsDropped)
{
    auto model = dayK();
    model->didReceiveKLineData(keep(dayBars(10, QDate(2020, 1, 1))), requests.lastChartContext());
    ASSERT_EQ(requests.count("infoMines"), 1);
    flush();
    InfoMineQueryListResponse answer;
    auto *bulletin = answer.add_bulletinlist();
    bulletin->set_date("20200103");
    bulletin->set_headline("公告");
    auto *dividend = answer.add_dividendlist();
    dividend->set_date("20200107");
    qz::ChartDataRequestContext asked;
    asked.securityCode = QStringLiteral("00700.HK");
    asked.dataType = QStringLiteral("10000");
    asked.chartType = 2;

    // Another security's or another tab's answer is not this chart's.
    qz::ChartDataRequestContext other = asked;
    other.securityCode = QStringLiteral("00005.HK");
    const int before = redraws;
    model->didRecvInfoMines(&answer, other);
    other = asked;
    other.chartType = 3;
    model->didRecvInfoMines(&answer, other);
    EXPECT_EQ(redraws, before);

    model->didRecvInfoMines(&answer, asked);
    EXPECT_EQ(redraws, before + 1);
    const auto &bars = *model->entity()->recordsOf<KLineChartRecordEntity>();
    EXPECT_EQ(bars[2].bulletinArr.size(), 1);
    EXPECT_EQ(bars[6].dividendtArr.size(), 1);
    qsizetype marks = 0;
    for (const KLineChartRecordEntity &bar : bars)
        marks += bar.bulletinArr.size() + bar.dividendtArr.size() + bar.finReportArr.size();
    EXPECT_EQ(marks, 2);
}

TEST(QZKInfoMinesTips, SummaryBlocksStackDividendsOverReportsWithTheirGaps)
{
    const auto width = [](const QString &text) { return 10.0 * text.size(); };
    struct Case
    {
        const char *name;
        int reports, dividends;
        const char *message;
        double expected;
    };
    // The summary view is 296 wide; blocks are 284.
    const Case cases[] = {
        {"ReportAndDividend", 1, 1, "short", 6 + 57 + 6 + (17 + 2 + 17) + 6},
        {"TwoReports", 2, 0, "", 6 + 57 + 2 + 57 + 6},
        {"OneReport", 1, 0, "", 6 + 57 + 6},
        // 56 characters of 10 points: twice the 284-point label, two rows of 16.
        {"WrappedDividend", 0, 1, "abcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdef", 6 + (32 + 2 + 17) + 6},
    };
    for (const Case &c : cases) {
        const KLineChartRecordEntity bar = infoMinesTestBar(0, c.reports, c.dividends, c.message);
        double height = 0;
        const auto blocks = qz::QZKInfoMinesTipsModel::addFinreportOrDividendMsg(bar, 296, width, &height);
        EXPECT_DOUBLE_EQ(height, c.expected) << c.name;
        ASSERT_EQ(blocks.size(), c.reports + c.dividends) << c.name;
        for (const auto &block : blocks) {
            EXPECT_EQ(block.frame.x(), 6) << c.name;
            EXPECT_EQ(block.frame.width(), 284) << c.name;
        }
    }
    // Read from the top (y up: the highest block first) the dividend leads.
    const KLineChartRecordEntity mixed = infoMinesTestBar(0, 1, 1);
    const auto blocks = qz::QZKInfoMinesTipsModel::addFinreportOrDividendMsg(mixed, 296, width, nullptr);
    ASSERT_EQ(blocks.size(), 2);
    EXPECT_EQ(blocks[0].labels.last().text, QStringLiteral("财报: 20240101"));
    EXPECT_EQ(blocks[0].frame.y(), 6);
    EXPECT_EQ(blocks[1].labels.last().text, QStringLiteral("权息: 20240105"));
    EXPECT_EQ(blocks[1].frame.y(), 6 + 57 + 6);
    EXPECT_EQ(blocks[0].labels[0].text, QStringLiteral("净利润增长率 12.35%"));
    EXPECT_EQ(blocks[0].labels[1].text, QStringLiteral("每股收益 0.40"));
    // "<br>" reads as a blank.
    const auto block = qz::QZKInfoMinesTipsModel::dividendView(*infoMinesTestBar(0, 0, 1, "a<br>b").dividendtArr[0],
                                                               284, width);
    EXPECT_EQ(block.labels[0].text, QStringLiteral("a b"));
    EXPECT_EQ(block.labels[0].frame.height(), 17);
}

TEST(QZKInfoMinesTips, SevenBulletinsShowSixRowsTheLastOneDots)
{
    const KLineChartRecordEntity seven = infoMinesTestBar(7, 0, 0);
    EXPECT_EQ(qz::QZKInfoMinesTipsModel::bulletinRows(seven), 6);
    EXPECT_EQ(qz::QZKInfoMinesTipsModel::bulletinHeight(seven), 6 * 20 + 6);
    EXPECT_EQ(qz::QZKInfoMinesTipsModel::bulletinRowText(seven, 0), QStringLiteral("20240105 公告1"));
    EXPECT_EQ(qz::QZKInfoMinesTipsModel::bulletinRowText(seven, 5), QStringLiteral("......"));
    const KLineChartRecordEntity six = infoMinesTestBar(6, 0, 0);
    EXPECT_EQ(qz::QZKInfoMinesTipsModel::bulletinRowText(six, 5), QStringLiteral("20240105 公告6"));
    EXPECT_EQ(qz::QZKInfoMinesTipsModel::bulletinHeight(infoMinesTestBar(2, 0, 0)), 2 * 20 + 6);
}

class QZKInfoMinesPopTest : public ::testing::Test
{
protected:
    QZKInfoMinesPopTest()
        : pop([this] {
            qz::QZKInfoMinesPopModel::Window w;
            w.isOpen = [this] { return open; };
            w.fill = [](const KLineChartRecordEntity &, qint64 type) {
                return type == 1 ? QSizeF(296, 126) : QSizeF(296, 69);
            };
            w.popUp = [this](const QRectF &frame) {
                open = true;
                frames.append(frame);
            };
            w.popDown = [this] {
                open = false;
                ++closes;
            };
            return w;
        }())
    {
    }
    QZVirtualTimeScope time;
    bool open = false;
    int closes = 0;
    QList<QRectF> frames;
    qz::QZKInfoMinesPopModel pop;
};

TEST_F(QZKInfoMinesPopTest, TheSummaryStandsOnTheMarkAndTheBulletinsHangBelowIt)
{
    const KLineChartRecordEntity bar = infoMinesTestBar(1, 1, 0);
    ASSERT_TRUE(pop.showInfoMines(bar, 16, QPointF(500, 400)));
    EXPECT_EQ(frames.last(), QRectF(352, 331, 296, 69));
    ASSERT_TRUE(pop.showInfoMines(bar, 1, QPointF(500, 100)));
    EXPECT_EQ(frames.last(), QRectF(352, 98, 296, 126));
    // Nothing of the kind on the bar: nothing opens.
    EXPECT_FALSE(pop.showInfoMines(infoMinesTestBar(0, 1, 0), 1, QPointF(1, 1)));
    EXPECT_FALSE(pop.showInfoMines(infoMinesTestBar(1, 0, 0), 256, QPointF(1, 1)));
    EXPECT_EQ(frames.size(), 2);
}

TEST_F(QZKInfoMinesPopTest, ACloseSoonAfterTheLastWaitsAndAHoverInKeepsItOpen)
{
    const KLineChartRecordEntity bar = infoMinesTestBar(1, 0, 0);
    // Closing a closed pop-over does nothing.
    pop.closeInfoMines();
    EXPECT_EQ(closes, 0);
    // After a quiet period: at once.
    pop.showInfoMines(bar, 1, QPointF(10, 10));
    pop.closeInfoMines();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(open);
    // Back within 0.6 s and out again: open another 0.6 s.
    time.advance(200);
    pop.showInfoMines(bar, 1, QPointF(10, 10));
    pop.closeInfoMines();
    EXPECT_TRUE(open);
    time.advance(590);
    EXPECT_TRUE(open);
    // In again before it fires: the close is called off. The last close is
    // now 890 ms back, so the next one is at once.
    pop.showInfoMines(bar, 1, QPointF(20, 10));
    time.advance(100);
    EXPECT_TRUE(open);
    EXPECT_EQ(closes, 1);
    pop.closeInfoMines();
    EXPECT_FALSE(open);
    EXPECT_EQ(closes, 2);
    // A delayed close that fires counts as the last close.
    time.advance(300);
    pop.showInfoMines(bar, 1, QPointF(10, 10));
    pop.closeInfoMines();
    time.advance(599);
    EXPECT_TRUE(open);
    time.advance(1);
    EXPECT_FALSE(open);
    EXPECT_EQ(closes, 3);
    time.advance(300);
    pop.showInfoMines(bar, 1, QPointF(10, 10));
    pop.closeInfoMines();
    EXPECT_TRUE(open);
    // After a quiet period: at once again.
    time.advance(600);
    EXPECT_FALSE(open);
    time.advance(700);
    pop.showInfoMines(bar, 1, QPointF(10, 10));
    pop.closeInfoMines();
    EXPECT_FALSE(open);
    EXPECT_EQ(closes, 5);
}

class QZKInfoMinesWindows : public QZSetterFixture
{
};

TEST_F(QZKInfoMinesWindows, TheDotsRowOpensTheWindowAtTheSixthOfAllSevenBulletins)
{
    QZKInfoMinesVC vc;
    QList<qint64> opened;
    vc.setSelectedBlock([&](const KLineChartRecordEntity &, qint64 type, qint64 row) {
        EXPECT_EQ(type, 1);
        opened.append(row);
    });
    const KLineChartRecordEntity seven = infoMinesTestBar(7, 0, 0);
    vc.infoMinesTips(seven, 1);
    EXPECT_EQ(vc.size(), QSize(296, 126));
    EXPECT_TRUE(vc.bulletinBgView()->isVisibleTo(&vc));
    EXPECT_FALSE(vc.view()->isVisibleTo(&vc));
    vc.show();
    QTest::mouseClick(vc.bulletinTable(), Qt::LeftButton, Qt::NoModifier, QPoint(40, 5 * 20 + 10));
    ASSERT_EQ(opened, QList<qint64>{5});
    // The same row again changes nothing; a row past the list neither.
    QTest::mouseClick(vc.bulletinTable(), Qt::LeftButton, Qt::NoModifier, QPoint(40, 5 * 20 + 10));
    vc.tableViewSelectionDidChange(6);
    EXPECT_EQ(opened, QList<qint64>{5});
    // The summary of another bar takes its own height.
    vc.infoMinesTips(infoMinesTestBar(0, 2, 0), 16);
    EXPECT_EQ(vc.height(), 128);
    EXPECT_TRUE(vc.view()->isVisibleTo(&vc));
    EXPECT_EQ(vc.selectRow(), 5);

    QZKInfoMinesDetailWC window;
    QList<QUrl> pages;
    window.setPageLoader([&](const QUrl &page) { pages.append(page); });
    window.showWindow();
    window.infoMinesDetai(seven, 1, opened.first());
    EXPECT_EQ(window.model().rowCount(), 7);
    EXPECT_EQ(window.selectRow(), 5);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages.first().query(), QStringLiteral("id=6"));
    EXPECT_EQ(window.model().dateText(0), QStringLiteral("2024-01-05"));
    EXPECT_EQ(window.model().title(6), QStringLiteral("公告7"));
    // A click on the first row loads the first bulletin.
    QTest::mouseClick(window.tableView(), Qt::LeftButton, Qt::NoModifier, QPoint(40, 30));
    EXPECT_EQ(window.selectRow(), 0);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages.last().query(), QStringLiteral("id=1"));
    // An index past the bulletins selects nothing.
    window.infoMinesDetai(seven, 1, 7);
    EXPECT_EQ(window.selectRow(), -1);
    EXPECT_EQ(pages.size(), 2);
}

TEST_F(QZKInfoMinesWindows, OnlyWebAddressesOfBulletinsAreLoaded)
{
    struct Case
    {
        const char *url;
        bool loaded;
    };
    const Case cases[] = {
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://127.0.0.1/a?token=secret", false},
        {"", false},
        {"http://127.0.0.1:9/a b?q=1", true},
        {"https://127.0.0.1/a", true},
    };
    for (const Case &c : cases) {
        QZKInfoMinesDetailWC window;
        QList<QUrl> pages;
        window.setPageLoader([&](const QUrl &page) { pages.append(page); });
        KLineChartRecordEntity bar;
        bar.bulletinArr.append(infoMinesTestBulletin(1, c.url));
        window.infoMinesDetai(bar, 1, 0);
        EXPECT_EQ(window.selectRow(), 0) << c.url;
        EXPECT_EQ(pages.size(), c.loaded ? 1 : 0) << c.url;
        EXPECT_EQ(qz::QZKInfoMinesDetailModel::pageAddress(QString::fromUtf8(c.url)).isEmpty(), !c.loaded) << c.url;
    }
}

// As root with the web engine's sandbox on, the engine would end the
// program at the first page: the window says so and keeps its list.
TEST_F(QZKInfoMinesWindows, AsRootWithTheEngineSandboxOnThePageSaysWhy)
{
    const qz::test::WebEngineAsRoot asRoot;
    {
        QZKInfoMinesDetailWC window;
        window.showWindow();
        window.infoMinesDetai(infoMinesTestBar(7, 0, 0), 1, 2);
        EXPECT_EQ(window.selectRow(), 2);
        EXPECT_EQ(window.webView(), nullptr);
        ASSERT_NE(window.engineProblemView(), nullptr);
        EXPECT_TRUE(window.engineProblemView()->isVisible());
        // Another bulletin: still the one notice.
        window.tableViewSelectionDidChange(3);
        EXPECT_EQ(window.selectRow(), 3);
        EXPECT_EQ(window.window()->findChildren<QWidget *>(QStringLiteral("webEngineProblem")).size(), 1);
    }
}

} // namespace panel_test
