#include "market/QZMarketListBlinkDeadline.h"

#include "platform/QZVirtualTime.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace {

using qz::QZMarketListBlinkDeadline;

// A list of rows sharing one deadline, recording when each row's blink ended.
class QZMarketListBlinkDeadlineTest : public ::testing::Test
{
protected:
    void makeRows(int count)
    {
        for (int i = 0; i < count; ++i) {
            QZMraketSocketModel record;
            record.setSecurityCode(QString("%1.HK").arg(i, 5, 10, QChar('0')));
            QZMarketListBlinkModel row = list->makeRow(record);
            row.setBlinkEndBlock([this, i] { ended[i].push_back(time.now()); });
            rows.append(row);
        }
    }

    QZVirtualTimeScope time;
    std::shared_ptr<QZMarketListBlinkDeadline> list = QZMarketListBlinkDeadline::create();
    QList<QZMarketListBlinkModel> rows;
    std::map<int, std::vector<qint64>> ended;
};

TEST_F(QZMarketListBlinkDeadlineTest, StaggeredRowsEachEndAfterTheirOwnSecondOnOneTimer)
{
    constexpr int kRows = 40;
    constexpr qint64 kStep = 37;
    makeRows(kRows);
    const qint64 start = time.now();
    for (int i = 0; i < kRows; ++i) {
        rows[i].blinkToNormalBgLatter();
        EXPECT_EQ(rows[i].blinkEndDate(), start + i * kStep + 1000);
        EXPECT_EQ(time.scheduler().pendingTimerCount(), 1);
        // The timer waits for the soonest end, which is the first row's.
        EXPECT_EQ(list->fireDate(), i * kStep < 1000 ? start + 1000 : start + (i - 27) * kStep + 1000);
        time.advance(kStep);
        EXPECT_LE(time.scheduler().pendingTimerCount(), 1);
    }
    time.advance(2000);
    for (int i = 0; i < kRows; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(ended[i].size(), 1u);
        EXPECT_EQ(ended[i][0], start + i * kStep + 1000);
        EXPECT_FALSE(rows[i].isBlinkPending());
    }
    EXPECT_EQ(time.scheduler().pendingTimerCount(), 0);
    EXPECT_EQ(list->fireDate(), 0);
}

TEST_F(QZMarketListBlinkDeadlineTest, ARowThatBlinksAgainRestartsItsSecond)
{
    makeRows(2);
    const qint64 start = time.now();
    rows[0].blinkToNormalBgLatter();
    time.advance(300);
    rows[1].blinkToNormalBgLatter();
    time.advance(300);
    rows[0].blinkToNormalBgLatter(); // a copy shares the blink: rows[0] is the list's row
    EXPECT_EQ(rows[0].blinkEndDate(), start + 1600);

    time.advance(400); // start + 1000: the first row's old end passes unnoticed
    EXPECT_TRUE(ended[0].empty());
    EXPECT_EQ(list->fireDate(), start + 1300);
    time.advance(2000);
    EXPECT_EQ(ended[1], std::vector<qint64>{start + 1300});
    EXPECT_EQ(ended[0], std::vector<qint64>{start + 1600});
    EXPECT_EQ(time.scheduler().pendingTimerCount(), 0);
}

TEST_F(QZMarketListBlinkDeadlineTest, CopiesOfAListRowShareItsBlink)
{
    makeRows(1);
    const QZMarketListBlinkModel copy = rows[0];
    rows[0].blinkToNormalBgLatter();
    EXPECT_TRUE(copy.isBlinkPending());
    time.advance(1000);
    EXPECT_EQ(ended[0].size(), 1u);
    EXPECT_FALSE(copy.isBlinkPending());
}

TEST_F(QZMarketListBlinkDeadlineTest, AnEndBlockMayBlinkItsRowAgain)
{
    makeRows(1);
    const qint64 start = time.now();
    int again = 1;
    // The row by reference: a copy in its own end block would share, and so
    // keep alive, the blink state that holds the block.
    rows[0].setBlinkEndBlock([&] {
        ended[0].push_back(time.now());
        if (again-- > 0)
            rows[0].blinkToNormalBgLatter();
    });
    rows[0].blinkToNormalBgLatter();
    time.advance(5000);
    EXPECT_EQ(ended[0], (std::vector<qint64>{start + 1000, start + 2000}));
    EXPECT_EQ(time.scheduler().pendingTimerCount(), 0);
}

TEST_F(QZMarketListBlinkDeadlineTest, RowsGoneBeforeTheirEndEndNothing)
{
    makeRows(3);
    for (QZMarketListBlinkModel &row : rows)
        row.blinkToNormalBgLatter();
    rows.clear();
    time.advance(1000);
    EXPECT_TRUE(ended.empty());
    EXPECT_EQ(time.scheduler().pendingTimerCount(), 0);
}

TEST_F(QZMarketListBlinkDeadlineTest, AListDestroyedWithAPendingDeadlineLeavesNoTimer)
{
    makeRows(3);
    for (QZMarketListBlinkModel &row : rows)
        row.blinkToNormalBgLatter();
    ASSERT_EQ(time.scheduler().pendingTimerCount(), 1);
    list.reset();
    EXPECT_EQ(time.scheduler().pendingTimerCount(), 0);
    time.advance(1000);
    EXPECT_TRUE(ended.empty());
    EXPECT_FALSE(rows[0].isBlinkPending());

    // A row that outlives its list still ends a later blink by itself.
    const qint64 again = time.now();
    rows[0].blinkToNormalBgLatter();
    EXPECT_TRUE(rows[0].isBlinkPending());
    time.advance(1000);
    EXPECT_EQ(ended[0], std::vector<qint64>{again + 1000});
}

TEST_F(QZMarketListBlinkDeadlineTest, AnEndBlockMayDropTheList)
{
    makeRows(2);
    rows[0].setBlinkEndBlock([this] {
        ended[0].push_back(time.now());
        rows.clear();
        list.reset();
    });
    rows[0].blinkToNormalBgLatter();
    rows[1].blinkToNormalBgLatter();
    time.advance(1000);
    EXPECT_EQ(ended[0].size(), 1u);
    // Both rows were due at the same time; the second still hears its end.
    EXPECT_EQ(ended[1].size(), 1u);
    EXPECT_EQ(time.scheduler().pendingTimerCount(), 0);
}

} // namespace
