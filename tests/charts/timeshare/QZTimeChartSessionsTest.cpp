/*
 * Checks the time labels under an intraday chart: which times a kind of day has, which of them
 * show at a given width, where each label stands and when labels are made anew. The tables,
 * positions and dates come from static functions and are compared directly. The other tests run a
 * pass: the day's fields are set, reloadTimeTags picks the texts for a width, and drawTimeTags
 * makes or reuses the labels and places them. A reset flag links the passes: a change of the kind
 * of day raises it and drawing clears it.
 */
#include "charts/timeshare/QZTimeChartSessions.h"

#include <gtest/gtest.h>

#include <QVariantMap>

using qz::QZTimeChartSessions;

namespace {

// The server date is fixed at 9 March 2026 and no marks are given, so an index future made here
// reads 03/09 and 03/10.
QZTimeChartSessions::Day day(qint64 market, qint64 stockType = 0, bool preIpo = false,
                             const QString &status = {})
{
    QZTimeChartSessions::Day d;
    d.marketType = market;
    d.stockType = stockType;
    d.isPreIpo = preIpo;
    d.tradeDateStatus = status;
    d.serverDate = QDate(2026, 3, 9);
    return d;
}

// Only the date differs between marks; time and coordinate are the same in each, so the expected
// texts can depend on the dates alone.
QVariantList marks(const QStringList &dates)
{
    QVariantList list;
    for (const QString &date : dates)
        list.append(QVariantMap{{"date", date}, {"time", "0915"}, {"coordinate", "0"}});
    return list;
}

// A chart whose areas are W wide, laid out as the view does it (54-pt margins).
QZTimeChartSessions::Layout layoutOf(double W)
{
    // The label strip is 16 high, so a label 14 high at y 1 leaves 1 above and below it.
    QZTimeChartSessions::Layout layout;
    layout.xWidth = W;
    layout.bottomFrame = QRectF(54, 0, W, 16);
    layout.volumeFrame = QRectF(54, 16, W, 75);
    return layout;
}

// The session's labels after one pass at width W.
QZTimeChartSessions passAt(const QZTimeChartSessions::Day &d, double W)
{
    // The day's fields go in before the reload, which picks the texts by them. A new object starts
    // with its reset flag up, so the one draw makes the labels.
    QZTimeChartSessions sessions;
    sessions.setMarketType(d.marketType);
    sessions.setStockType(d.stockType);
    sessions.setIsPreIpo(d.isPreIpo);
    sessions.setTradeDateStatus(d.tradeDateStatus);
    sessions.reloadTimeTags(d.scales, d.serverDate, W);
    sessions.drawTimeTags(layoutOf(W), Qt::gray);
    return sessions;
}

// Hidden labels stay in the list, so this can be shorter than timeTipsLbl(); the order is kept.
QStringList shownTexts(const QZTimeChartSessions &sessions)
{
    QStringList texts;
    for (const auto &label : sessions.timeTipsLbl())
        if (label.isVisible())
            texts << label.text;
    return texts;
}

} // namespace

// The counts follow from trading time: 14:15 to 16:30 is 135 minutes, the US day 6.5 hours or 390,
// the future's 14 hours 840. Hong Kong's 5.5 hours and the A-shares' 4 hours count one more, 331
// and 241.
TEST(QZTimeChartSessions, SessionTableForEachKindOfDay)
{
    struct Case
    {
        const char *name;
        QZTimeChartSessions::Day day;
        qint64 maxCount;
        QStringList tips;
    };
    const QList<Case> cases{
        {"grey market, status 2", day(0, 0, true, "2"), 135, {"14:15", "15:00", "16:00", "16:30"}},
        {"grey market, other status", day(0, 0, true, "1"), 135, {"16:15", "17:00", "18:00", "18:30"}},
        // The grey-market flag wins over the market, even the index future.
        {"grey market of market 2", day(2, 0, true), 135, {"16:15", "17:00", "18:00", "18:30"}},
        {"US", day(2), 390, {"09:30", "10:00", "11:00", "12:00", "13:00", "14:00", "15:00", "16:00"}},
        {"A-shares", day(1), 241, {"09:30", "10:30", "13:00", "14:00", "15:00"}},
        {"Hong Kong", day(0), 331, {"09:30", "10:00", "11:00", "13:00", "14:00", "15:00", "16:00"}},
        {"other", day(3), 331, {"09:30", "10:00", "11:00", "12:00", "13:00", "14:00", "15:00", "16:00"}},
        {"index future", day(0, 8), 840, {"03/09", "20:00", "03/10", "13:00", "16:30"}},
        // Stock type 8 outside Hong Kong is no index future.
        {"stock type 8 in A-shares", day(1, 8), 241, {"09:30", "10:30", "13:00", "14:00", "15:00"}},
    };
    for (const Case &c : cases) {
        // The width matters to the index future here: 331 falls in its class of five labels.
        const auto table = QZTimeChartSessions::sessionTable(c.day, 331);
        EXPECT_EQ(table.maxCount, c.maxCount) << c.name;
        EXPECT_EQ(table.timeTips, c.tips) << c.name;
    }
}

TEST(QZTimeChartSessions, IndexFutureWidthClasses)
{
    struct Case
    {
        double width;
        qsizetype tips;
        QList<double> positions;
    };
    // Each class is tried at its edges: three labels below 266, five from there to below 434,
    // eight from 434 up to and including 596, fourteen at 596.5. Positions are hours of trading
    // out of 14, with closed hours left out: 03/10, midnight, is at 6.75, 09:15 at 7.75 and 13:00
    // at 10.5, 2.75 hours later.
    const QList<Case> cases{
        {265.9, 3, {0, 6.75, 14}},
        {266, 5, {0, 2.75, 6.75, 10.5, 14}},
        {433.9, 5, {0, 2.75, 6.75, 10.5, 14}},
        {434, 8, {0, 2.75, 4.75, 6.75, 8.5, 10.5, 12.5, 14}},
        {596, 8, {0, 2.75, 4.75, 6.75, 8.5, 10.5, 12.5, 14}},
        {596.5, 14, {0, 1.75, 2.75, 3.75, 4.75, 5.75, 6.75, 7.75, 8.5, 9.5, 10.5, 11.5, 12.5, 14}},
    };
    for (const Case &c : cases) {
        const auto table = QZTimeChartSessions::sessionTable(day(0, 8), c.width);
        EXPECT_EQ(table.timeTips.size(), c.tips) << c.width;
        EXPECT_EQ(QZTimeChartSessions::futuresPositions(c.width), c.positions) << c.width;
    }
    // Texts and positions pair up by index, so both lists must have the same length in each class:
    // here 20:00, the third, belongs to 2.75.
    const auto wide = QZTimeChartSessions::sessionTable(day(0, 8), 700).timeTips;
    EXPECT_EQ(wide, (QStringList{"03/09", "19:00", "20:00", "21:00", "22:00", "23:00", "03/10",
                                 "09:15", "10:00", "11:00", "13:00", "14:00", "15:00", "16:30"}));
}

// The first text is the first mark's date. The second is the last mark's when there are up to four
// marks, and the fourth's when there are more, so the fifth mark's 03/10 is not used.
TEST(QZTimeChartSessions, IndexFutureDateTexts)
{
    struct Case
    {
        const char *name;
        std::optional<QVariantList> scales;
        QDate server;
        QStringList dates;
    };
    // Eight characters lose the year and get a slash, 20260308 giving 03/08. Cases with marks pass
    // a null server date where the clock must not be needed.
    const QList<Case> cases{
        {"one mark", marks({"20260308"}), QDate(2026, 3, 9), {"03/08", "03/08"}},
        {"three marks: the third", marks({"20260308", "20260308", "20260309"}), QDate(), {"03/08", "03/09"}},
        {"four marks: the fourth", marks({"20260308", "20260308", "20260308", "20260309", "20260310"}),
         QDate(), {"03/08", "03/09"}},
        {"four characters get a slash", marks({"0308", "0309"}), QDate(), {"03/08", "03/09"}},
        {"other lengths unchanged", marks({"2026038", "3/9"}), QDate(), {"2026038", "3/9"}},
        {"no marks: the server clock", std::nullopt, QDate(2026, 3, 9), {"03/09", "03/10"}},
        {"empty marks: the server clock", QVariantList{}, QDate(2026, 3, 9), {"03/09", "03/10"}},
        {"31 December", std::nullopt, QDate(2026, 12, 31), {"12/31", "01/01"}},
        {"end of February, leap year", std::nullopt, QDate(2028, 2, 28), {"02/28", "02/29"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(QZTimeChartSessions::futuresDates(c.scales, c.server), c.dates) << c.name;

    // The same dates through the whole table: 200 is in the narrowest class, which keeps the two
    // dates and the close.
    auto future = day(0, 8);
    future.scales = std::nullopt;
    future.serverDate = QDate(2026, 12, 31);
    const auto tips = QZTimeChartSessions::sessionTable(future, 200).timeTips;
    EXPECT_EQ(tips, (QStringList{"12/31", "01/01", "16:30"}));
}

TEST(QZTimeChartSessions, VisibleTimesByWidth)
{
    struct Case
    {
        const char *name;
        QZTimeChartSessions::Day day;
        double width;
        QStringList shown;
    };
    // The pairs one point apart pin the limits. Hong Kong shows three times below 350, all but
    // 09:30 from 350, and all seven from 460; the US gets its 09:30 back at 530. Market 3 has
    // eight times in its table but shows none at either width.
    const QList<Case> cases{
        {"Hong Kong 349", day(0), 349, {"09:30", "13:00", "16:00"}},
        {"Hong Kong 350", day(0), 350, {"10:00", "11:00", "13:00", "14:00", "15:00", "16:00"}},
        {"Hong Kong 459", day(0), 459, {"10:00", "11:00", "13:00", "14:00", "15:00", "16:00"}},
        {"Hong Kong 460", day(0), 460, {"09:30", "10:00", "11:00", "13:00", "14:00", "15:00", "16:00"}},
        {"US 300", day(2), 300, {"09:30", "13:00", "16:00"}},
        {"US 529", day(2), 529, {"10:00", "11:00", "12:00", "13:00", "14:00", "15:00", "16:00"}},
        {"US 530", day(2), 530, {"09:30", "10:00", "11:00", "12:00", "13:00", "14:00", "15:00", "16:00"}},
        {"A-shares 300", day(1), 300, {"09:30", "13:00", "15:00"}},
        {"A-shares 400", day(1), 400, {"09:30", "10:30", "13:00", "14:00", "15:00"}},
        {"grey market 349", day(0, 0, true, "2"), 349, {"14:15", "15:00"}},
        {"grey market 350", day(0, 0, true, "2"), 350, {"14:15", "15:00", "16:00", "16:30"}},
        {"market 3", day(3), 600, {}},
        {"market 3 narrow", day(3), 300, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(shownTexts(passAt(c.day, c.width)), c.shown) << c.name;
}

TEST(QZTimeChartSessions, LabelPositions)
{
    // Hong Kong at 331: an hour is 60.18 pt.
    {
        // At this width 10:00 is hidden, yet its label is still placed, so its frame can be
        // checked. The lunch break takes no room: 13:00 stands 2.5 hours in, at 54 + 150.45.
        const auto s = passAt(day(0), 331);
        const auto &labels = s.timeTipsLbl();
        ASSERT_EQ(labels.size(), 7);
        EXPECT_EQ(labels[0].frame, QRectF(50, 1, 46, 14));
        EXPECT_EQ(labels[0].alignment, Qt::AlignLeft | Qt::AlignVCenter);
        const double hour = 331 / 5.5;
        EXPECT_DOUBLE_EQ(labels[1].frame.center().x(), 54 + 0.5 * hour); // 10:00
        EXPECT_DOUBLE_EQ(labels[3].frame.center().x(), 54 + 2.5 * hour); // 13:00
        EXPECT_EQ(labels[3].alignment, Qt::AlignHCenter | Qt::AlignVCenter);
        EXPECT_DOUBLE_EQ(labels[6].frame.right(), 54 + 331); // 16:00 ends at the area's edge
        EXPECT_EQ(labels[6].alignment, Qt::AlignRight | Qt::AlignVCenter);
        EXPECT_DOUBLE_EQ(labels[6].fontSize, 10.0);
    }
    // A-shares at 400: quarters of 100 pt; 13:00 in a 92-pt label in the middle.
    {
        // 400 over 4 hours of trading; 13:00 is 2 hours in, so its label runs from 208 to 300,
        // centred on 254.
        const auto s = passAt(day(1), 400);
        const auto &labels = s.timeTipsLbl();
        ASSERT_EQ(labels.size(), 5);
        EXPECT_EQ(labels[1].frame, QRectF(54 + 100 - 23, 1, 46, 14));
        EXPECT_EQ(labels[2].frame, QRectF(54 + 200 - 46, 1, 92, 14));
        EXPECT_EQ(labels[3].frame, QRectF(54 + 300 - 23, 1, 46, 14));
        EXPECT_EQ(labels[4].frame, QRectF(54 + 400 - 46, 1, 46, 14));
    }
    // Grey market at 450: half hours of 100 pt.
    {
        // 450 over 2.25 hours is 200 an hour: 17:00 is 45 minutes after 16:15, so at 150, and
        // 18:00 at 350.
        const auto s = passAt(day(0, 0, true), 450);
        const auto &labels = s.timeTipsLbl();
        ASSERT_EQ(labels.size(), 4);
        EXPECT_EQ(labels[1].frame, QRectF(54 + 150 - 23, 1, 46, 14));
        EXPECT_EQ(labels[2].frame, QRectF(54 + 350 - 23, 1, 46, 14));
        EXPECT_EQ(labels[3].frame, QRectF(54 + 450 - 46, 1, 46, 14));
    }
    // Index future at 434: an hour is 31 pt, labels 56 wide; the last one
    // reaches 26 pt past the area.
    {
        // 434 over 14 hours. 20:00 is centred at 54 + 85.25, and the last label starts 30 before
        // the area's edge at 488 and ends at 514.
        const auto s = passAt(day(0, 8), 434);
        const auto &labels = s.timeTipsLbl();
        ASSERT_EQ(labels.size(), 8);
        EXPECT_EQ(labels[0].frame, QRectF(52, 1, 56, 14));
        EXPECT_EQ(labels[1].frame, QRectF(54 + 2.75 * 31 - 28, 1, 56, 14));
        EXPECT_EQ(labels[7].frame, QRectF(54 + 434 - 30, 1, 56, 14));
        EXPECT_DOUBLE_EQ(labels[7].frame.right(), 54 + 434 + 26);
    }
}

TEST(QZTimeChartSessions, LabelsReusedAndResetRules)
{
    QZTimeChartSessions s;
    EXPECT_TRUE(s.shouldResetTimeTags()); // at creation
    s.reloadTimeTags(std::nullopt, QDate(2026, 3, 9), 331);
    s.drawTimeTags(layoutOf(331), Qt::gray);
    EXPECT_FALSE(s.shouldResetTimeTags());
    ASSERT_EQ(s.timeTipsLbl().size(), 7);
    // A reused label keeps its colour; the texts and frames are set again.
    s.drawTimeTags(layoutOf(500), Qt::red);
    EXPECT_EQ(s.timeTipsLbl()[0].color, QColor(Qt::gray));
    EXPECT_FALSE(s.timeTipsLbl()[0].hidden);

    // Setting the value it already has must not raise the flag, or unchanged days would have their
    // labels rebuilt.
    s.setMarketType(0);
    EXPECT_FALSE(s.shouldResetTimeTags());
    s.setMarketType(2);
    EXPECT_TRUE(s.shouldResetTimeTags());
    s.reloadTimeTags(std::nullopt, QDate(2026, 3, 9), 600);
    s.drawTimeTags(layoutOf(600), Qt::red);
    // The reset replaced the seven labels by eight new ones, which is why they take the new
    // colour.
    ASSERT_EQ(s.timeTipsLbl().size(), 8);
    EXPECT_EQ(s.timeTipsLbl()[0].color, QColor(Qt::red));

    s.setIsPreIpo(false);
    EXPECT_FALSE(s.shouldResetTimeTags());
    s.setIsPreIpo(true);
    EXPECT_TRUE(s.shouldResetTimeTags());
    // Cleared by hand, as no draw comes in between; a flag still up would hide what the next call
    // does.
    s.setShouldResetTimeTags(false);

    // Another security: only a change of grey market, market or index-future kind resets.
    s.noteNewSecurity(2, 3, true);
    // The market stays 2 and the grey-market flag stays on; the stock type goes from 0 to 3,
    // neither being an index future.
    EXPECT_FALSE(s.shouldResetTimeTags());
    s.noteNewSecurity(2, 3, false);
    EXPECT_TRUE(s.shouldResetTimeTags());
    s.setShouldResetTimeTags(false);
    s.noteNewSecurity(0, 3, false);
    EXPECT_TRUE(s.shouldResetTimeTags());
    s.setShouldResetTimeTags(false);
    s.noteNewSecurity(0, 5, false);
    EXPECT_FALSE(s.shouldResetTimeTags());
    // From type 5 to 8 in market 0 the security becomes an index future. The check below shows
    // that the call also stored the new values, since the routine is chosen from day().
    s.noteNewSecurity(0, 8, false);
    EXPECT_TRUE(s.shouldResetTimeTags());
    EXPECT_EQ(s.routineFor(s.day()), QZTimeChartSessions::Routine::HKFutures);
}

TEST(QZTimeChartSessions, GrowingAndShrinkingTagLists)
{
    // The index-future routine makes missing labels and hides extra ones.
    QZTimeChartSessions s;
    // The market is left at its default, 0, so stock type 8 alone makes this an index future.
    s.setStockType(8);
    s.reloadTimeTags(std::nullopt, QDate(2026, 3, 9), 200);
    s.drawTimeTags(layoutOf(200), Qt::gray);
    ASSERT_EQ(s.timeTipsLbl().size(), 3);
    // The first draw cleared the reset flag, so the eleven further labels are made without a
    // reset.
    s.reloadTimeTags(std::nullopt, QDate(2026, 3, 9), 700);
    s.drawTimeTags(layoutOf(700), Qt::gray);
    ASSERT_EQ(s.timeTipsLbl().size(), 14);
    EXPECT_EQ(shownTexts(s).size(), 14);
    s.reloadTimeTags(std::nullopt, QDate(2026, 3, 9), 300);
    s.drawTimeTags(layoutOf(300), Qt::gray);
    // 300 is in the class of five, so the labels beyond the fifth must no longer show, nor keep
    // their old texts on screen.
    EXPECT_EQ(shownTexts(s), (QStringList{"03/09", "20:00", "03/10", "13:00", "16:30"}));

    // The regular routine makes labels only on a reset.
    QZTimeChartSessions regular;
    regular.reloadTimeTags(std::nullopt, QDate(), 331);
    // Taken down before the first draw, so that there is neither a label to reuse nor leave to
    // make one.
    regular.setShouldResetTimeTags(false);
    regular.drawTimeTags(layoutOf(331), Qt::gray);
    EXPECT_TRUE(regular.timeTipsLbl().isEmpty());
    regular.setShouldResetTimeTags(true);
    regular.drawTimeTags(layoutOf(331), Qt::gray);
    EXPECT_EQ(regular.timeTipsLbl().size(), 7);
}
