/*
 * Checks the blink of a single market list row, without a list around it, on virtual time: the
 * tests start a blink, advance the clock and then look at the end block, the pending flag or the
 * timer count. The remaining checks cover what a row made by marketListModel takes over from its
 * source and what it leaves behind.
 */
#include "market/QZMarketListBlinkModel.h"

#include "platform/QZVirtualTime.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

QZMarketListBlinkModel qzBlinkTestRow()
{
    QZMraketSocketModel row;
    row.setSecurityCode("HSI.HK");
    row.lastPrice = "16500.10";
    return QZMarketListBlinkModel::marketListModel(row);
}

TEST(QZMarketListBlinkModelTest, BlinkEndsOneSecondAfterTheLastChange)
{
    QZVirtualTimeScope time;
    QZMarketListBlinkModel row = qzBlinkTestRow();
    std::vector<qint64> ended;
    row.setBlinkEndBlock([&] { ended.push_back(time.now()); });
    row.dictBlinkBgColor().insert(3, QColor(Qt::red));
    const qint64 start = time.now();

    row.blinkToNormalBgLatter();
    time.advance(600);
    row.blinkToNormalBgLatter(); // another change moves the end, never doubles it
    EXPECT_TRUE(row.isBlinkPending());
    // The blink restarted at 600 ms, so its end is due at 600 + 1000 = 1600 ms. Advancing well
    // past that gives a second, unwanted end the chance to show.
    time.advance(3000);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0], start + 1600);
    EXPECT_FALSE(row.isBlinkPending());
    // The colours stay for the next drawing to clear.
    EXPECT_EQ(row.dictBlinkBgColor().value(3), QColor(Qt::red));

    // An ended blink can start again, and the end block set earlier still applies.
    row.blinkToNormalBgLatter();
    time.advance(1000);
    EXPECT_EQ(ended.size(), 2u);
}

TEST(QZMarketListBlinkModelTest, BlinkWithoutEndBlockOnlyEnds)
{
    QZVirtualTimeScope time;
    QZMarketListBlinkModel row = qzBlinkTestRow();
    row.blinkToNormalBgLatter();
    time.advance(1000);
    EXPECT_FALSE(row.isBlinkPending());
}

TEST(QZMarketListBlinkModelTest, CopiesShareTheBlinkAndTheLastOneGoneStopsIt)
{
    QZVirtualTimeScope time;
    int ended = 0;
    // The optional lets the test destroy the original row at a chosen moment.
    std::optional<QZMarketListBlinkModel> row = qzBlinkTestRow();
    row->setBlinkEndBlock([&] { ++ended; });
    row->blinkToNormalBgLatter();
    {
        QList<QZMarketListBlinkModel> rows{*row};
        EXPECT_TRUE(rows[0].isBlinkPending());
        // Restarted through the copy, which then goes out of scope; the blink goes on because row
        // still shares it.
        rows[0].blinkToNormalBgLatter();
    }
    time.advance(1000);
    EXPECT_EQ(ended, 1);

    row->blinkToNormalBgLatter();
    // The last holder goes while the blink is pending, so the block must not run and no timer may
    // stay behind.
    row.reset();
    time.advance(1000);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(time.scheduler().pendingTimerCount(), 0);
}

TEST(QZMarketListBlinkModelTest, SnapshotOfABlinkingRowStartsWithoutBlink)
{
    QZVirtualTimeScope time;
    QZMarketListBlinkModel row = qzBlinkTestRow();
    row.dictBlinkBgColor().insert(1, QColor(Qt::green));
    row.blinkToNormalBgLatter();
    // A plain copy would share the running blink; marketListModel takes the field values but
    // starts with no colours and no blink.
    const QZMarketListBlinkModel snapshot = QZMarketListBlinkModel::marketListModel(row);
    EXPECT_EQ(snapshot.dictionaryValue(), row.dictionaryValue());
    EXPECT_TRUE(snapshot.dictBlinkBgColor().isEmpty());
    EXPECT_FALSE(snapshot.isBlinkPending());
}

TEST(QZMarketListBlinkModelTest, MarketListModelHoldsEveryFieldOfTheRow)
{
    QZMraketSocketModel row;
    const QStringList keys = QZMraketSocketModel::allKeys();
    int n = 0;
    // Distinct texts v1, v2 and so on make a lost or swapped field show in the comparison.
    for (const QString &key : keys)
        row.setValue(QString("v%1").arg(++n), key);
    row.setValue(true, "isFront20");
    // The nested row is a copy made before the assignment, so the list doesn't contain the row
    // itself.
    row.consList = {row};

    const QZMarketListBlinkModel blink = QZMarketListBlinkModel::marketListModel(row);
    EXPECT_EQ(blink.dictionaryValue(), row.dictionaryValue());
    EXPECT_EQ(blink.codeShowed(), row.codeShowed());
    EXPECT_TRUE(blink.dictBlinkBgColor().isEmpty());
    EXPECT_FALSE(blink.isBlinkPending());
}

} // namespace
