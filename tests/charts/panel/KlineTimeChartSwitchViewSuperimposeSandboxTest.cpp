// The chart panel's superimposition and interval statistics end to end
// against the sandbox broker: a Hong Kong stock's intraday chart with the
// market index and its industry block laid over it, both lines moving with
// their pushes; and the statistics of a day-K span showing the sandbox's issued
// shares in the turnover rate.

#include "tests/charts/panel/PanelExtentDrag.h"
#include "tests/charts/panel/PanelSandboxFixture.h"

#include "charts/kline/QZKlineChart.h"
#include "charts/panel/KLineStatisticsVC.h"
#include "charts/panel/KlineTimeChartSwitchView.h"
#include "charts/panel/KlineToolBarVC.h"
#include "charts/panel/QZDragMaskView.h"
#include "charts/live/LiveChartEngine.h"
#include "charts/timeshare/QZTimeChart.h"
#include "charts/timeshare/QZTimeShareLive.h"
#include "charts/data/KLineCommon.h"
#include "platform/QZClock.h"
#include "session/config/QZClientConfig.h"
#include "session/config/QZTimestamper.h"
#include "protocol/QZSocketNotificationNames.h"
#include "protocol/QZSocketNotifyCenter.h"
#include "protocol/wire/QZSocketPayloads.h"
#include "sandbox/SandboxRequestRecord.h"
#include "uikit/QZLabel.h"
#include "uikit/views/QZButton.h"
#include "uikit/views/QZSegmentView.h"

#include "BasicReferenceDataMessages.pb.h"
#include "ChartTickBrokerMessages.pb.h"
#include "ConnectionAndPushMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <google/protobuf/any.pb.h>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

namespace panel_test {

namespace {

// Turns superimposed lines on and off through the panel's option handler and checks that chart,
// chip callback and tool bar agree on them. Quotes are then posted straight into the notify
// center, the scheduler is advanced by hand, and the last minute price of each line shows whether
// the push landed. The remaining tests answer the modal alert from a timer and compare the
// statistics pop-up with the model's records and the broker's share count. The helpers look
// objects up afresh on each call and give null or an empty string while data is still absent,
// which lets the waits poll them.
std::shared_ptr<QZKlineTimeDrawObj> superimposedOf(QZTimeChart *chart, const QString &code)
{
    for (const auto &object : chart->arrSuperimpose())
        if (object && object->chartEntity.stockcode() == code)
            return object;
    return nullptr;
}

// Packs the quote into an Any, the form in which a pushed payload is handed on, and posts it under
// the name derived from StatisticsMsgType. No socket takes part, so the test decides when the push
// happens. Price and timestamp travel as text.
void postSuperimposeQuote(const QString &code, const QString &price, const QString &timestamp)
{
    StatisticsNotify quote;
    quote.set_stockcode(code.toStdString());
    quote.set_lastprice(price.toStdString());
    quote.set_timestamp(timestamp.toStdString());
    auto any = std::make_shared<google::protobuf::Any>();
    any->PackFrom(quote);
    QZSocketNotifyCenter::defaultCenter()->postNotificationName(QZSocketNotificationNames::push(StatisticsMsgType),
                                                                QZSocketPayloads::fromPayload(any));
}

// An empty string stands for no object, no minute records or an empty list alike, so callers can
// poll it from the moment the option is switched on.
QString lastMinutePrice(const std::shared_ptr<QZKlineTimeDrawObj> &object)
{
    const auto *minutes = object ? object->chartEntity.recordsOf<TimeChartRecordEntity>() : nullptr;
    return minutes && !minutes->isEmpty() ? minutes->last().price : QString();
}

} // namespace

TEST_F(PanelSandboxFixture, IntradayWithTheMarketIndexAndTheIndustryFollowingTheirPushes)
{
    panel = std::make_unique<KlineTimeChartSwitchView>(QString(), true, true, 0, false);
    panel->resize(1000, 600);
    panel->show();
    panel->kineTimechartViewWillAppear();
    // Holds the chips of the latest call, not a history, so its size can be compared directly with
    // the number of lines after each change.
    QList<qz::KlineTimeChartSuperimpose::Chip> told;
    panel->onSuperimposeChipsChanged = [&told](const QList<qz::KlineTimeChartSuperimpose::Chip> &chips, bool) {
        told = chips;
    };
    open(QStringLiteral("00700.HK"));
    QZTimeChart *intraday = panel->timeChartView();
    ASSERT_TRUE(intraday);
    // The industry item comes with the panel's entity, which is filled some time after the stock
    // is opened. The next line dereferences both, so the wait has to come first.
    ASSERT_TRUE(waitFor([&] { return bool(panel->model().entity() && panel->model().entity()->industryIndexItem); }));
    const QString industry = panel->model().entity()->industryIndexItem->securityCode();

    // No custom list is stored: the options go on without asking.
    panel->_handleStockSuperimpose(1);
    // Option 1 is the index and option 2 the industry block, as the two state checks show. Index
    // first, industry second is the order then expected of the chart, the callback and the tool
    // bar.
    panel->_handleStockSuperimpose(2);
    EXPECT_TRUE(panel->superimpose().indexSuperimposeState());
    EXPECT_TRUE(panel->superimpose().industrySuperimposeState());
    ASSERT_EQ(intraday->arrSuperimpose().size(), 2);
    EXPECT_EQ(intraday->arrSuperimpose().at(0)->chartEntity.stockcode(), QStringLiteral("HSI.HK"));
    EXPECT_EQ(intraday->arrSuperimpose().at(1)->chartEntity.stockcode(), industry);
    ASSERT_EQ(told.size(), 2);
    EXPECT_EQ(told.at(0).code, QStringLiteral("HSI.HK"));
    EXPECT_EQ(told.at(1).code, industry);
    // The tool bar shows the same chips, in drawing order.
    KlineToolBarVC *bar = panel->klineToolBar();
    ASSERT_TRUE(bar);
    ASSERT_EQ(bar->arrFsSuperimposeItems().size(), 2);
    EXPECT_EQ(bar->arrFsSuperimposeItems().at(0).securityCode(), QStringLiteral("HSI.HK"));
    EXPECT_EQ(bar->arrFsSuperimposeItems().at(1).securityCode(), industry);

    // Each superimposed security's minutes were asked of the quote server,
    // the industry block's as well as the index's, and both lines have points.
    for (const QString &code : {QStringLiteral("HSI.HK"), industry}) {
        ASSERT_TRUE(waitFor([&] { return !lastMinutePrice(superimposedOf(intraday, code)).isEmpty(); }))
            << code.toStdString();
        // A price in the records shows that the answer has arrived, while pointArray shows that
        // the line has been laid out from it. The two are awaited apart, and the object is fetched
        // anew on each poll.
        ASSERT_TRUE(waitFor([&] {
            const auto object = superimposedOf(intraday, code);
            return object && object->pointArray && !object->pointArray->isEmpty();
        })) << code.toStdString();
    }
    QStringList asked;
    // UnpackTo returns false when the envelope holds another message type, so such a request is
    // passed over instead of adding an empty code to the list.
    for (const SandboxRequestRecord &r : sandbox.broker.requests(SandboxChannel::Quote, 67)) {
        HqRealTimeQueryMinuteTimeRequest m;
        if (r.envelope && r.envelope->payload().UnpackTo(&m))
            asked.append(QString::fromStdString(m.securitycode()));
    }
    EXPECT_TRUE(asked.contains(QStringLiteral("HSI.HK")));
    EXPECT_TRUE(asked.contains(industry));

    // Each line's quote push, once its snapshot is in, moves it.
    ASSERT_TRUE(intraday->live());
    for (const QString &code : {QStringLiteral("HSI.HK"), industry}) {
        ASSERT_TRUE(waitFor([&] {
            for (const QZStockItem &item : intraday->live()->engine().orderedItems())
                if (item.securityCode() == code)
                    return true;
            return false;
        })) << code.toStdString();
    }
    // A Hong Kong trading day, and the server clock at the market's now.
    QZClientConfig *config = QZClientConfig::shareClientConfig();
    // The client config is shared across the process, so the old flag is kept and put back after
    // the pushes. Between the change and the restore there are EXPECTs but no ASSERT, so a failed
    // comparison still reaches the restore.
    const bool wasTradingDay = config->isHKTradingDay();
    config->setIsHKTradingDay(true);
    config->timestamper()->setSysTimestamp(QString::number(QZClock::shared()->currentMSecsSinceEpoch()));
    config->timestamper()->parseTimestamp();
    for (const QString &code : {QStringLiteral("HSI.HK"), industry}) {
        const QString before = lastMinutePrice(superimposedOf(intraday, code));
        // The step of 25.5 is far larger than the tolerance, so an unmoved line cannot pass. A
        // last price of 18000.00, for example, is posted as "18025.50"; the 0.01 allows for
        // rounding to two decimals.
        const double moved = before.toDouble() + 25.5;
        postSuperimposeQuote(code, QString::number(moved, 'f', 2), QString::number(QZClock::shared()->currentMSecsSinceEpoch()));
        // The fixture's scheduler moves when told to, so the price is read back after a known
        // stretch of its time and not after a real wait.
        m_scheduler.advance(600);
        EXPECT_NEAR(lastMinutePrice(superimposedOf(intraday, code)).toDouble(), moved, 0.01)
            << code.toStdString() << " " << before.toStdString();
    }
    config->timestamper()->stopTimer();
    config->setIsHKTradingDay(wasTradingDay);

    // Closing the industry chip turns that option off and leaves the index.
    ASSERT_EQ(bar->arrFsSuperimposeTips().size(), 2);
    // Position 1 in the tips is the industry, matching the order checked in the items above.
    // click() runs the connected slots before it returns, so the checks that follow need no wait.
    auto *close = bar->arrFsSuperimposeTips().at(1)->findChild<QAbstractButton *>(QStringLiteral("btnClose"));
    ASSERT_TRUE(close);
    close->click();
    EXPECT_FALSE(panel->superimpose().industrySuperimposeState());
    ASSERT_EQ(intraday->arrSuperimpose().size(), 1);
    EXPECT_EQ(told.size(), 1);
    ASSERT_EQ(bar->arrFsSuperimposeItems().size(), 1);
    EXPECT_EQ(bar->arrFsSuperimposeItems().at(0).securityCode(), QStringLiteral("HSI.HK"));

    // The index is still on at this point, and option 4 has to remove it too, leaving the chart
    // without superimposed lines.
    panel->_handleStockSuperimpose(4);
    EXPECT_TRUE(intraday->arrSuperimpose().isEmpty());
    panel->kineTimechartViewWillDisappear();
}

// The alert before a custom choice drops the automatic ones says what it is
// about, as the superimpose window's own alerts do: "品种叠加" over its text.
TEST_F(PanelSandboxFixture, TheSuperimposeAlertNamesItselfAndItsCancelChangesNothing)
{
    panel = std::make_unique<KlineTimeChartSwitchView>(QString(), true, true, 0, false);
    panel->resize(1000, 600);
    panel->show();
    panel->kineTimechartViewWillAppear();
    open(QStringLiteral("00700.HK"));
    panel->_handleStockSuperimpose(1);
    ASSERT_TRUE(panel->superimpose().indexSuperimposeState());

    QString title;
    QString text;
    QStringList buttons;
    // The alert holds up the call to _handleStockSuperimpose(0) until it is answered, so the
    // answer must be queued beforehand and runs inside the alert's own event loop. If no message
    // box is active by then, the strings stay empty and the comparisons below fail.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        title = box->text();
        text = box->informativeText();
        for (QAbstractButton *button : box->buttons())
            buttons.append(button->text());
        // Clicking closes the box, so all the button texts have been gathered in the loop before.
        // The button is found by its text, which keeps the test independent of button order.
        for (QAbstractButton *button : box->buttons())
            if (button->text() == QStringLiteral("取消"))
                button->click();
    });
    panel->_handleStockSuperimpose(0);
    EXPECT_EQ(title.toStdString(), "品种叠加");
    EXPECT_EQ(text.toStdString(), qz::KlineTimeChartSuperimpose::kCustomText);
    EXPECT_TRUE(buttons.contains(QStringLiteral("继续")) &&
                buttons.contains(QStringLiteral("取消")))
        << buttons.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(panel->superimpose().indexSuperimposeState()) << "取消 keeps the automatic choice";
}

TEST_F(PanelSandboxFixture, DayKSpanStatisticsCountTheSandboxsIssuedShares)
{
    panel = std::make_unique<KlineTimeChartSwitchView>(QString(), true, true, 0, false);
    panel->resize(1000, 600);
    panel->show();
    ASSERT_TRUE(openDayK());
    QZKlineChart *chart = panel->currentKlineView();
    const qz::QZKlineChartModel &m = chart->model();
    // The drag counts bars from the left edge of the visible range, whereas records() counts from
    // the start of the history. If the range starts at 300, bars 0 to 4 are records 300 to 304,
    // and the count is 5 because both ends belong to the span.
    const qsizetype first = m.visibleBarFramesRange().location;
    ASSERT_TRUE(dragStatisticsOverBars(*panel, 0, 4));

    KLineStatisticsVC *pop = panel->statisticsView();
    ASSERT_TRUE(pop->isShown());
    EXPECT_EQ(pop->lblPeriodCount()->text(), QStringLiteral("5"));
    const KLineStatisticsItem item = pop->dataItem();
    EXPECT_EQ(item.startDate, m.records().at(first).date);
    EXPECT_EQ(item.endDate, m.records().at(first + 4).date);
    // The label shows "--" until the issued shares are known. The other figures come from the bars
    // themselves and are checked without waiting.
    ASSERT_TRUE(waitFor([&] { return pop->lblTurnOver()->text() != QStringLiteral("--"); }));
    const qint64 shares = sandbox.broker.market().security(QStringLiteral("00700.HK"))->totalShares;
    // Both operands are made double, as a whole-number division would give 0 for any volume below
    // the share count. A volume of 90 million on 9 billion shares reads "1.00%".
    EXPECT_EQ(pop->lblTurnOver()->text(), QString::asprintf("%.2f%%", double(item.volume) / double(shares) * 100.0));
    const QList<SandboxRequestRecord> asked = sandbox.broker.requests(SandboxChannel::Quote, 81);
    ASSERT_FALSE(asked.isEmpty());
    HqBasicDataQueryTotShrRequest query;
    // The latest request must carry the end date of the span, which ties the share count to the
    // last bar marked and not to today.
    ASSERT_TRUE(asked.last().envelope->payload().UnpackTo(&query));
    EXPECT_EQ(query.securitycodes(), "00700.HK");
    EXPECT_EQ(QString::fromStdString(query.date()), item.endDate);

    pop->closeStatisticsView();
    // Closing the pop-up must also take the marked span off the chart, not just hide the window.
    EXPECT_FALSE(chart->currentExtentMaskView());
    panel->kineTimechartViewWillDisappear();
}

} // namespace panel_test
