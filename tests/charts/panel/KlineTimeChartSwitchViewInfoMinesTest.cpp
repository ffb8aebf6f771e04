// The chart panel's info mines end to end against the sandbox broker: the
// day chart of 00700.HK gets its marks from the platform server, the pointer
// on a mark opens the pop-over, the "......" row opens the bulletin window on
// the sixth of seven bulletins with its sandbox page, and a report and
// dividend mark shows the summary.

#include "tests/charts/panel/PanelInfoMinesFixture.h"

#include "charts/panel/QZKInfoMinesDetailWC.h"
#include "charts/panel/QZKInfoMinesVC.h"
#include "sandbox/SandboxInfoMines.h"
#include "uikit/popups/QZPopWindow.h"

#include "MessageNewsMessages.pb.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

namespace panel_test {

TEST_F(PanelInfoMines, MarksFromTheServerOpenThePopOverAndTheBulletinWindow)
{
    openDayChart();
    QZKlineChart *chart = panel->currentKlineView();
    // Asked for the span of the bars on the platform connection.
    const auto asked = sandbox.broker.requests(SandboxChannel::Platform, SandboxInfoMines::kInfoMinesRequest);
    ASSERT_FALSE(asked.isEmpty());
    InfoMineQueryListRequest query;
    ASSERT_TRUE(asked.last().envelope->payload().UnpackTo(&query));
    EXPECT_EQ(query.securitycode(), "00700.HK");
    EXPECT_EQ(query.endtime(), QString(chart->model().records().last().date).remove(u'-').toStdString());

    // The latest results day: its seven announcements on one bar, some days
    // before the newest.
    const int resultsAgo = resultsDayAgo();
    ASSERT_GE(resultsAgo, 0);
    EXPECT_LE(resultsAgo, 20);
    const KLineChartRecordEntity &seven = chart->model().visibleRecord(barPoint(resultsAgo).index);
    const qsizetype bulletins = seven.bulletinArr.size();

    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), chart->mapToGlobal(QPointF(10, 10)));
    QApplication::sendEvent(chart, &enter);
    move(atBar(resultsAgo, paneHeight() - 8));
    QZPopWindow *pop = panel->infoMinesPopWin();
    ASSERT_TRUE(pop->isOpen());
    QZKInfoMinesVC *tips = panel->infoMinesVc();
    EXPECT_EQ(tips->type(), 1);
    EXPECT_EQ(tips->size(), QSize(296, 6 * 20 + 6));
    EXPECT_TRUE(tips->bulletinBgView()->isVisible());
    // Hanging below the mark, centred on it.
    const QPoint anchor =
        chart->viewport()->mapToGlobal(atBar(resultsAgo, paneHeight() - 14)).toPoint();
    EXPECT_NEAR(pop->geometry().center().x(), anchor.x(), 2);
    EXPECT_NEAR(pop->geometry().top(), anchor.y() - 2, 1);

    QList<QUrl> pages;
    panel->infoMinesDetailWc()->setPageLoader([&](const QUrl &page) { pages.append(page); });
    QTest::mouseClick(tips->bulletinTable(), Qt::LeftButton, Qt::NoModifier, QPoint(60, 5 * 20 + 10));
    QZKInfoMinesDetailWC *window = panel->infoMinesDetailWc();
    EXPECT_TRUE(window->window()->isVisible());
    EXPECT_EQ(window->model().rowCount(), bulletins);
    EXPECT_EQ(window->selectRow(), 5);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages.first().toString(), QString::fromStdString(seven.bulletinArr[5]->detailurl()));
    // The page is the sandbox's own.
    QNetworkAccessManager network;
    std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(pages.first())));
    ASSERT_TRUE(QTest::qWaitFor([&] { return reply->isFinished(); }, 20000));
    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    EXPECT_TRUE(QString::fromUtf8(reply->readAll()).contains(QStringLiteral("00700.HK")));

    // Off the mark: the first close after a quiet period is at once.
    move(atBar(resultsAgo, paneHeight() / 2));
    EXPECT_FALSE(pop->isOpen());

    // The report and dividend bar: the summary stands on its bottom mark.
    m_scheduler.advance(1000);
    move(atBar(SandboxInfoMines::kReportAndDividendAgo, 8));
    ASSERT_TRUE(pop->isOpen());
    EXPECT_EQ(tips->type(), 272);
    EXPECT_TRUE(tips->view()->isVisible());
    ASSERT_EQ(tips->blocks().size(), 2);
    EXPECT_EQ(tips->blocks()[1].labels.last().text.left(3), QStringLiteral("权息:"));
    const QPoint bottom = chart->viewport()->mapToGlobal(atBar(SandboxInfoMines::kReportAndDividendAgo, 14)).toPoint();
    EXPECT_NEAR(pop->geometry().bottom() + 1, bottom.y(), 1);
    // A click on a bulletin mark opens the window at the bar's first bulletin.
    const QPoint top = atBar(resultsAgo, paneHeight() - 8).toPoint();
    move(top);
    QTest::mouseClick(chart->viewport(), Qt::LeftButton, Qt::NoModifier, top);
    EXPECT_EQ(window->model().rowCount(), bulletins);
    EXPECT_EQ(window->selectRow(), 0);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages.last().toString(), QString::fromStdString(seven.bulletinArr[0]->detailurl()));

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(chart, &leave);
    m_scheduler.advance(700);
    EXPECT_FALSE(pop->isOpen());

    // Open over a mark when the panel disappears: it goes with the panel.
    // (Coming in over the last mark, the pointer lights it again first; the
    // move to the other one releases it, which closes the pop-over after a
    // quiet period, and the next move shows it again.)
    m_scheduler.advance(1000);
    QApplication::sendEvent(chart, &enter);
    move(atBar(resultsAgo, paneHeight() - 8));
    move(atBar(resultsAgo, paneHeight() - 7));
    ASSERT_TRUE(pop->isOpen());
    panel->kineTimechartViewWillDisappear();
    EXPECT_FALSE(pop->isOpen());
}

} // namespace panel_test
