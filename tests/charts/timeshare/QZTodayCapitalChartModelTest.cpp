// The capital-flow chart's numbers without a display: the plot, the two
// ranges (a flat day keeps a price range), the points and paths (the capital
// line joins minutes without a value, a whole day reaches the right edge),
// the tags and the time labels by market; and its controller's merge of the
// minutes with the flows.

#include "charts/timeshare/QZTodayCapitalChartModel.h"
#include "charts/timeshare/QZTodayCapitalChartVC.h"

#include "session/records/QZStockItem.h"

#include "BlockFundFlowMessages.pb.h"
#include "ChartTickBrokerMessages.pb.h"

#include <gtest/gtest.h>

namespace {

using CapitalModel = qz::QZTodayCapitalChartModel;

// Each pair is one minute's price and capital, and an empty capital text stands for a minute
// without a value. The rows carry no time or volume, so what the model places along the x axis can
// only come from a row's position in the list.
KLineChartEntity capitalEntity(const char *dataType, const QString &yClose,
                               const QList<std::pair<QString, QString>> &minutes)
{
    KLineChartEntity e = KLineChartEntity::kEntityWithSotck(
        QZStockItem::itemWithCode(QStringLiteral("CODE"), QStringLiteral("名"), QLatin1String(dataType)));
    e.setYClose(yClose);
    QList<TimeChartRecordEntity> rows;
    for (const auto &[price, capital] : minutes) {
        TimeChartRecordEntity r;
        r.price = price;
        r.capital = capital;
        rows.append(r);
    }
    e.records = rows;
    return e;
}

// The view size goes in before the entity is drawn, so the numbers are worked out for that size.
// The default of 400 by 200 leaves a plot of 380 by 176: 10 off each side and 24 off the height.
CapitalModel capitalModel(const KLineChartEntity &entity, QSizeF size = QSizeF(400, 200))
{
    CapitalModel m;
    m.setViewSize(size);
    m.drawTimeChart(entity);
    return m;
}

TEST(CapitalChartModel, AnEntityWithoutMinutesDrawsTheMiddleTagsAndNoLines)
{
    const CapitalModel m = capitalModel(capitalEntity("10000", QStringLiteral("10.00"), {}));
    EXPECT_EQ(m.priceFrame(), QRectF(10, 24, 380, 176));
    EXPECT_TRUE(m.pricePath().isEmpty());
    EXPECT_TRUE(m.capitalPath().isEmpty());
    const QList<CapitalModel::Tag> tags = m.tags();
    ASSERT_EQ(tags.size(), 6) << "the middle row and one above and below";
    QStringList texts;
    for (const CapitalModel::Tag &t : tags)
        texts << t.text;
    // Without minutes the price range runs from 0 to twice the close.
    EXPECT_EQ(texts, (QStringList{"0", "10.00", "0.00", "20.00", "0.00", "0.00"}));
    EXPECT_EQ(tags[0].color, CapitalModel::TagColor::Stop);
    EXPECT_EQ(tags[2].color, CapitalModel::TagColor::Increase);
    EXPECT_EQ(tags[4].color, CapitalModel::TagColor::Decrease);
    // The middle is 24 + 176 / 2 = 112. The right-hand tag starts at 390 - 66 = 324, so it ends on
    // the plot's right edge.
    EXPECT_EQ(tags[0].frame, QRectF(10, 112, 66, 15));
    EXPECT_EQ(tags[1].frame, QRectF(324, 112, 66, 15));
    // y grows upwards here: the Increase tag has the larger y, 112 + 70 = 182, and the Decrease
    // tag sits at 112 - 70 - 15 = 27.
    EXPECT_EQ(tags[2].frame.y(), 182) << "middle + (h - 36) / 2";
    EXPECT_EQ(tags[4].frame.y(), 27) << "middle - (h - 36) / 2 - 15";
    // A plot no more than 72 high gets a second row each way; the upper one
    // stays 15 under the top.
    const CapitalModel low = capitalModel(capitalEntity("10000", QStringLiteral("10.00"), {}), QSizeF(400, 90));
    const QList<CapitalModel::Tag> lowTags = low.tags();
    // A view 90 high leaves a plot of 66, which is under the limit of 72. The second row each way
    // makes five rows of two tags.
    ASSERT_EQ(lowTags.size(), 10);
    EXPECT_EQ(lowTags[6].row, 2);
    // The plot's upper edge is 24 + 66 = 90, so the tag's lower edge is at 75.
    EXPECT_EQ(lowTags[6].frame.y(), 90 - 15);
}

TEST(CapitalChartModel, AFlatDayStillGetsAPriceRange)
{
    const CapitalModel m = capitalModel(capitalEntity("10000", QStringLiteral("10.00"),
                                                      {{"10.00", "0"}, {"10.00", "5"}, {"10.00", "-5"}}));
    const double h = 176;
    // With every price on the close the distance to it is zero, and a range of no height could not
    // place a point. For this plot the range is widened by 140 * 0.001 / 80 = 0.00175 each way,
    // giving 9.99825 to 10.00175.
    const double span = (h - 36) * 0.001 / 80;
    EXPECT_NEAR(m.maxPrice(), 10.0 + span, 1e-9);
    EXPECT_NEAR(m.minPrice(), 10.0 - span, 1e-9);
    EXPECT_EQ(m.maxCapital(), 5);
    EXPECT_EQ(m.minCapital(), -5);
    // Every flat minute sits on the middle line.
    for (const QPointF &p : m.pricePath())
        EXPECT_NEAR(p.y(), m.middleY(), 1e-6);
}

TEST(CapitalChartModel, TheCapitalLineJoinsMinutesWithoutAValue)
{
    const CapitalModel m = capitalModel(capitalEntity(
        "10000", QStringLiteral("10.00"), {{"10.10", ""}, {"10.20", "100"}, {"9.90", ""}, {"10.00", "-50"}}));
    // The price line has a point for each of the four minutes, whether or not the capital is
    // there.
    ASSERT_EQ(m.pricePath().size(), 4);
    const QList<QPointF> capital = m.capitalPath();
    ASSERT_EQ(capital.size(), 2) << "it starts at the first minute that has one";
    // A point's x comes from the index of its minute, not from its place in the path. The values
    // are at minutes 1 and 3, so the gap at minute 2 stays two slots wide and is crossed by one
    // straight segment.
    EXPECT_DOUBLE_EQ(capital[0].x(), m.priceFrame().x() + 1 * m.volBarWidth());
    EXPECT_DOUBLE_EQ(capital[1].x(), m.priceFrame().x() + 3 * m.volBarWidth());
    // 100 is the top of the symmetric range, -50 half-way down.
    const double h = m.priceFrame().height();
    // The range is -100 to 100 with a margin of 18 at both ends. So 100 lands at 24 + 18 + 140 =
    // 182, and -50, a quarter of the way up from the bottom, at 24 + 18 + 35 = 77.
    EXPECT_DOUBLE_EQ(capital[0].y(), m.priceFrame().y() + 18 + (h - 36));
    EXPECT_DOUBLE_EQ(capital[1].y(), m.priceFrame().y() + 18 + (h - 36) / 4);
}

TEST(CapitalChartModel, AWholeHongKongDayEndsAtTheRightEdgeAndAHalfDayWhereItsLastMinuteFalls)
{
    QList<std::pair<QString, QString>> day(331, {QStringLiteral("10.00"), QStringLiteral("1")});
    const CapitalModel whole = capitalModel(capitalEntity("10000", QStringLiteral("9.00"), day));
    EXPECT_EQ(whole.maxCount(), 331);
    // The last of 331 minutes has index 330, so the slot width must be the plot width over 330,
    // about 1.15 for 380. Dividing by 331 would stop the line one slot short of the edge.
    EXPECT_DOUBLE_EQ(whole.pricePath().last().x(), whole.priceFrame().right());
    EXPECT_DOUBLE_EQ(whole.capitalPath().last().x(), whole.priceFrame().right());
    day.resize(100);
    const CapitalModel half = capitalModel(capitalEntity("10000", QStringLiteral("9.00"), day));
    // The slots stay those of a whole day, so a hundred minutes end at index 99, about 114 to the
    // right of the plot's left edge.
    EXPECT_DOUBLE_EQ(half.pricePath().last().x(), half.priceFrame().x() + 99 * half.volBarWidth());
}

TEST(CapitalChartModel, MarketsDrawTheirMiddayLineAndTimeLabels)
{
    struct Case
    {
        const char *dataType;
        qint64 maxCount;
        std::optional<double> midday; // share of the plot width
        const char *middle;
        const char *right;
        double labelShare;
    };
    // The shares are trading hours: Hong Kong has 2.5 of its 5.5 hours before the break, and 13:00
    // comes 3.5 hours into the 6.5 of the US day. Each count is the day's minutes plus one, as
    // both ends are drawn: 330 + 1, 240 + 1 and 390 + 1.
    const Case cases[] = {
        {"10000", 331, 2.5 / 5.5, "12:00/13:00", "16:00", 2.5 / 5.5},
        {"30000", 241, 0.5, "13:00", "15:00", 0.5},
        {"20000", 391, std::nullopt, "13:00", "16:00", 3.5 / 6.5},
    };
    for (const Case &c : cases) {
        const CapitalModel m = capitalModel(capitalEntity(c.dataType, QStringLiteral("1.00"), {{"1.00", "0"}}));
        const QRectF plot = m.priceFrame();
        EXPECT_EQ(m.maxCount(), c.maxCount) << c.dataType;
        if (c.midday)
            EXPECT_DOUBLE_EQ(*m.middayX(), plot.x() + plot.width() * *c.midday) << c.dataType;
        else
            EXPECT_FALSE(m.middayX()) << "the US has no midday line";
        const QList<CapitalModel::TimeLabel> labels = m.timeLabels();
        ASSERT_EQ(labels.size(), 3);
        EXPECT_EQ(labels[0].text, QStringLiteral("09:30"));
        EXPECT_EQ(labels[1].text, QLatin1String(c.middle)) << c.dataType;
        EXPECT_EQ(labels[2].text, QLatin1String(c.right)) << c.dataType;
        // The label starts 46 left of its mark and is cut to a whole number. For Hong Kong that is
        // 10 + 172.7 - 46 = 136.7, so 136.
        EXPECT_EQ(labels[1].frame.x(), std::trunc(plot.x() + plot.width() * c.labelShare - 46)) << c.dataType;
        EXPECT_EQ(labels[2].frame.right(), plot.right());
    }
}

TEST(CapitalChartModel, PriceTagsShowTwoDecimalsAlsoForHongKong)
{
    const CapitalModel m =
        capitalModel(capitalEntity("10000", QStringLiteral("380.2"), {{"390.2", "1000000"}, {"375.2", "-30000"}}));
    const QList<CapitalModel::Tag> tags = m.tags();
    ASSERT_EQ(tags.size(), 6);
    EXPECT_EQ(tags[1].text, QStringLiteral("380.20"));
    EXPECT_EQ(tags[3].text, QStringLiteral("390.20"));
    // The range is symmetric around the close and reaches as far as the farther price. 390.2 is 10
    // away and 375.2 only 5, so the lower tag reads 370.20 and not the day's low.
    EXPECT_EQ(tags[5].text, QStringLiteral("370.20"));
}

// ---- The controller's merge ---------------------------------------------------------------

HqPublicQueryFundFlowMinuteResponse capitalAnswer(int minutes, int flows)
{
    HqPublicQueryFundFlowMinuteResponse a;
    a.set_precloseprice("10.00");
    for (int i = 0; i < minutes; ++i) {
        HqMinuteLineDataVO *m = a.add_data();
        m->set_klinedatetime(QStringLiteral("09%1").arg(30 + i).toStdString());
        m->set_price("10.10");
        m->set_volume("100");
        m->set_turnover("1010");
    }
    for (int i = 0; i < flows; ++i) {
        HqFundFlowMinuteLineDataVO *f = a.add_flowdata();
        // Every flow carries the same time, so a merge that matched by time could not give the
        // results expected below; only the position tells the flows apart.
        f->set_datetime("0930");
        f->set_fundflow(std::to_string(1000 * (i + 1)));
    }
    return a;
}

TEST(CapitalChartVC, FlowsArePairedWithMinutesByPosition)
{
    // Eight flows for five minutes lose the last three; three flows leave the last two minutes
    // without a capital.
    for (const auto &[flows, paired] : {std::pair{8, 5}, std::pair{3, 3}}) {
        KLineChartEntity e = KLineChartEntity::kEntityWithSotck(
            QZStockItem::itemWithCode(QStringLiteral("00700.HK"), QString(), QStringLiteral("10000")));
        QZTodayCapitalChartVC::applyAnswer(capitalAnswer(5, flows), &e, 0, 0);
        const QList<TimeChartRecordEntity> *rows = e.recordsOf<TimeChartRecordEntity>();
        ASSERT_NE(rows, nullptr);
        ASSERT_EQ(rows->size(), 5) << "a longer flow list is cut to the minutes";
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ((*rows)[i].capital, i < paired ? QString::number(1000 * (i + 1)) : QString()) << i;
        EXPECT_EQ(e.yClose(), QStringLiteral("10.00"));
        // The chart's capital line stops at the last paired minute.
        CapitalModel m;
        m.setViewSize(QSizeF(400, 200));
        m.drawTimeChart(e);
        EXPECT_EQ(m.capitalPath().size(), paired);
    }
}

TEST(CapitalChartVC, HongKongIndexesAndBlocksAreParsedAsIndexes)
{
    struct Case
    {
        qint64 market;
        qint64 stockType;
        bool asIndex;
    };
    for (const Case c : {Case{0, 1, true}, Case{0, 6, true}, Case{0, 7, true}, Case{0, 0, false}, Case{2, 1, false},
                         Case{1, 1, false}}) {
        KLineChartEntity e;
        QZTodayCapitalChartVC::applyAnswer(capitalAnswer(1, 1), &e, c.market, c.stockType);
        // A Hong Kong index's minute carries the turnover as its volume.
        EXPECT_EQ(e.recordsOf<TimeChartRecordEntity>()->first().volume == QStringLiteral("1010"), c.asIndex)
            << c.market << "/" << c.stockType;
    }
}

TEST(CapitalChartVC, TheSameStockAgainKeepsTheEntity)
{
    QZTodayCapitalChartVC vc(QZStockItem::itemWithCode(QStringLiteral("00700.HK"), QString(), QStringLiteral("10000")));
    // The const is cast away to put three minutes straight into the controller's own entity, as if
    // an answer had come. They are the mark by which the next lines see whether that entity was
    // kept or replaced.
    KLineChartEntity *before = const_cast<KLineChartEntity *>(&*vc.chartEntity());
    QZTodayCapitalChartVC::applyAnswer(capitalAnswer(3, 3), before, 0, 0);
    // The item is asked for anew with the same code and type, so keeping the minutes must not
    // depend on being handed the same item object.
    vc.setStockItem(QZStockItem::itemWithCode(QStringLiteral("00700.HK"), QString(), QStringLiteral("10000")));
    EXPECT_EQ(vc.chartEntity()->recordCount(), 3);
    vc.setStockItem(QZStockItem::itemWithCode(QStringLiteral("09988.HK"), QString(), QStringLiteral("10000")));
    EXPECT_EQ(vc.chartEntity()->recordCount(), 0) << "a new stock blanks the chart at once";
    EXPECT_EQ(vc.chartEntity()->stockcode(), QStringLiteral("09988.HK"));
}

} // namespace
