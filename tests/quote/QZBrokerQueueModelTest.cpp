// The broker queues' rows without a display: pushes to rows, loading a side
// by level or as a grid, the card's reversed ask side and the highlight
// rules.

#include "quote/brokers/DealBrokerCell.h"
#include "quote/brokers/QZBrokerQueueModel.h"
#include "tests/quote/BrokerVoSupport.h"
#include "quote/brokers/TradeBrokerCellDelegate.h"

#include "ConnectionAndPushMessages.pb.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

using qz::QZBrokerQueueModel;
using QueueSide = QZBrokerQueueModel::Side;
using Rows = QZBrokerQueueModel::Rows;

// A seat, or "S" with its item.
struct Item
{
    int item;
    const char *type;
};

QList<BrokerQueueItemNotify> items(std::initializer_list<Item> list)
{
    QList<BrokerQueueItemNotify> out;
    for (const Item &i : list) {
        BrokerQueueItemNotify n;
        n.set_item(i.item);
        n.set_type(i.type);
        out.append(n);
    }
    return out;
}

// Rows of the given levels, seats numbered from 1.
Rows rowsOfLevels(std::initializer_list<int> levels)
{
    Rows rows;
    int seat = 1;
    for (int level : levels)
        rows.append(TradingBroker::itemWithitem(QZBrokerQueueModel::coverageAction(QString::number(seat++)), QString(),
                                                QStringLiteral("B"), QString::number(level)));
    return rows;
}

QList<int> placesPerRow(const Rows &grid)
{
    QList<int> counts;
    for (const TradingBroker &row : grid)
        counts << int(!row.firstCode.isEmpty()) + int(!row.secondCode.isEmpty()) + int(!row.threeCode.isEmpty());
    return counts;
}

QList<bool> labelsShown(const Rows &rows)
{
    QList<bool> shown;
    for (const TradingBroker &row : rows)
        shown << !row.isHiddenLevel;
    return shown;
}

TEST(QZBrokerQueueModelTest, PushItemsBecomeRowsAndSeparatorsStartTheNextLevel)
{
    const QZTradeBrokers::Brokers names{brokerstest::brokerVo("1234", "金信演示"), brokerstest::brokerVo("56", "零号证券")};
    for (QueueSide side : {QueueSide::Ask, QueueSide::Bid}) {
        const Rows raw = QZBrokerQueueModel::matchBrokerName(
            names, items({{1234, "A"}, {56, "A"}, {1, "S"}, {7, "A"}, {0, "S"}}), side);
        ASSERT_EQ(raw.size(), 5);
        EXPECT_EQ(raw[2].item, side == QueueSide::Ask ? "+1" : "-1");
        EXPECT_TRUE(raw[2].name.isNull());
        const Rows rows = QZBrokerQueueModel::loadSide(raw, side, false);
        ASSERT_EQ(rows.size(), 4);
        const QStringList codes{rows[0].item, rows[1].item, rows[2].item, rows[3].item};
        EXPECT_EQ(codes, QStringList({"1234", "0056", "0007", ""}));
        EXPECT_EQ(rows[0].name, "金信演示");
        EXPECT_EQ(rows[1].name, "零号证券"); // the list's "56" completed to 0056
        EXPECT_TRUE(rows[2].name.isNull());  // not in the list
        EXPECT_EQ(QStringList({rows[0].level, rows[1].level, rows[2].level, rows[3].level}),
                  QStringList({"1", "1", "2", "2"}));
        EXPECT_EQ(labelsShown(rows), QList<bool>({true, false, true, false}));
    }
}

TEST(QZBrokerQueueModelTest, SeatsAreCompletedToFourDigits)
{
    const std::pair<const char *, const char *> cases[] = {{"5", "0005"}, {"12", "0012"}, {"123", "0123"},
                                                           {"1234", "1234"}, {"12345", "12345"}, {"", ""}};
    for (const auto &[code, shown] : cases)
        EXPECT_EQ(QZBrokerQueueModel::coverageAction(code).toStdString(), shown);
}

TEST(QZBrokerQueueModelTest, TheGridPacksThreeSeatsOfOneLevelToARow)
{
    for (QueueSide side : {QueueSide::Bid, QueueSide::Ask}) {
        const Rows grid = QZBrokerQueueModel::loadSide(rowsOfLevels({1, 1, 1, 1, 1, 1, 1, 2, 2}), side, true);
        EXPECT_EQ(placesPerRow(grid), QList<int>({3, 3, 1, 2}));
        EXPECT_EQ(labelsShown(grid), QList<bool>({true, false, false, true}));
        EXPECT_EQ(grid[0].firstCode, "0001");
        EXPECT_EQ(grid[0].threeCode, "0003");
        EXPECT_EQ(grid[3].firstCode, "0008");
    }
}

TEST(QZBrokerQueueModelTest, TheBidSideComparesLevelsAsTextAndTheCardsGridAsIntegers)
{
    Rows rows = rowsOfLevels({1, 1});
    rows[1].level = QStringLiteral("01");
    EXPECT_EQ(labelsShown(QZBrokerQueueModel::loadSide(rows, QueueSide::Bid, false)), QList<bool>({true, true}));
    EXPECT_EQ(labelsShown(QZBrokerQueueModel::loadSide(rows, QueueSide::Ask, false)), QList<bool>({true, false}));
    EXPECT_EQ(placesPerRow(QZBrokerQueueModel::loadSide(rows, QueueSide::Bid, true)), QList<int>({1, 1}));
    EXPECT_EQ(placesPerRow(QZBrokerQueueModel::loadSide(rows, QueueSide::Bid, true, true)), QList<int>({2}));
}

TEST(QZBrokerQueueModelTest, TheCardsUpperTableShowsTheWorstAskLevelFirstWithLabelsAtTheBottomOfEachLevel)
{
    const Rows upper = QZBrokerQueueModel::verticalAskSide(rowsOfLevels({1, 1, 2, 3, 3}), false);
    QStringList levels;
    for (const TradingBroker &row : upper)
        levels << row.level;
    EXPECT_EQ(levels, QStringList({"3", "3", "2", "1", "1"}));
    // The last row's label comes from the cell filling.
    EXPECT_EQ(labelsShown(upper), QList<bool>({false, true, true, false, false}));
    DealBrokerCell cell;
    cell.layout(260, false);
    DealBrokerCell::Filling filling;
    filling.bid = false;
    filling.forceLevelShown = true;
    cell.fill(upper.last(), filling);
    EXPECT_FALSE(cell.lblLev.hidden);
    EXPECT_EQ(cell.lblLev.text, "卖一");
}

TEST(QZBrokerQueueModelTest, APartialGridRowOfALongAskLevelStandsAboveItsFullRow)
{
    // Level 2 of five seats above level 1 of one.
    const Rows grid = QZBrokerQueueModel::verticalAskSide(rowsOfLevels({1, 2, 2, 2, 2, 2}), true);
    EXPECT_EQ(placesPerRow(grid), QList<int>({2, 3, 1}));
    EXPECT_EQ(labelsShown(grid), QList<bool>({false, true, false}));
    EXPECT_EQ(grid[0].firstCode, "0003"); // the worst seats: the last of the level
    // Three or six seats keep their packing order; a last level of five
    // changes places without its labels changing.
    EXPECT_EQ(placesPerRow(QZBrokerQueueModel::verticalAskSide(rowsOfLevels({1, 2, 2, 2}), true)), QList<int>({3, 1}));
    EXPECT_EQ(placesPerRow(QZBrokerQueueModel::verticalAskSide(rowsOfLevels({1, 2, 2, 2, 2, 2, 2}), true)),
              QList<int>({3, 3, 1}));
    const Rows single = QZBrokerQueueModel::verticalAskSide(rowsOfLevels({1, 1, 1, 1, 1}), true);
    EXPECT_EQ(placesPerRow(single), QList<int>({2, 3}));
    EXPECT_EQ(labelsShown(single), QList<bool>({false, false}));
}

TEST(QZBrokerQueueModelTest, LevelsAreSpelledInTheCaptions)
{
    EXPECT_EQ(DealBrokerCell::levelCaption(true, "1"), "买一");
    EXPECT_EQ(DealBrokerCell::levelCaption(false, "10"), "卖十");
    EXPECT_EQ(DealBrokerCell::levelCaption(true, "12"), "买十二");
}

// ---- Rules ----------------------------------------------------------------------------

QVariantList rule(const QString &target, const QString &type, bool bold, const char *text, const char *border = "#######",
                  const char *bg = "#######")
{
    return QVariantList{target, QVariantList{bold, QString::fromLatin1(text), QString::fromLatin1(border), QString::fromLatin1(bg)},
                        type};
}

TEST(QZBrokerQueueModelTest, RulesSelectBySeatRangeOrExactNameAndTheLaterMatchWins)
{
    const QVariantList rules{rule("0100~0199", "1", false, "#FF0000"), rule("沙盒证券", "0", true, "#00FF00"),
                             rule("0150", "1", false, "#0000FF")};
    struct Case
    {
        const char *code;
        const char *name;
        const char *color; // "" for none
    };
    const Case cases[] = {
        {"0100", "", "#FF0000"},       {"0199", "", "#FF0000"},         {"0200", "", ""},
        {"0150", "", "#0000FF"},       {"0120", "沙盒证券", "#00FF00"}, {"0300", "沙盒证", ""},
        {"0300", "沙盒证券A", ""},     {"", "", ""},
    };
    for (const Case &c : cases) {
        const auto style = QZBrokerQueueModel::matchStyle(rules, c.code, c.name);
        if (*c.color == 0)
            EXPECT_FALSE(style) << c.code << " " << c.name;
        else
            EXPECT_EQ(style.value_or(QZBrokerQueueModel::Style()).textColor.toStdString(), c.color)
                << c.code << " " << c.name;
    }
}

TEST(QZBrokerQueueModelTest, ARuleWithoutThreeEntriesEndsTheWalk)
{
    const QVariantList rules{QVariantList{QStringLiteral("0150"), QStringLiteral("1")}, rule("0150", "1", false, "#0000FF")};
    EXPECT_FALSE(QZBrokerQueueModel::matchStyle(rules, "0150", QString()));
}

TEST(QZBrokerQueueModelTest, AReusedCellWithoutAMatchIsPlainAgain)
{
    const QVariantList rules{rule("0150", "1", true, "#FF8200", "#0000FF", "#FFFF00")};
    DealBrokerCell::Filling filling;
    filling.txtColor = QColor(QStringLiteral("#333333"));
    filling.levelColor = Qt::red;
    filling.rules = rules;
    DealBrokerCell cell;
    cell.layout(200, false);
    cell.fill(TradingBroker::itemWithitem("0150", "沙盒证券", "B", "1"), filling);
    EXPECT_TRUE(cell.lblCode.font.bold());
    EXPECT_EQ(cell.lblCode.textColor, QColor(QStringLiteral("#FF8200")));
    EXPECT_EQ(cell.lblCode.borderColor, QColor(QStringLiteral("#0000FF")));
    EXPECT_EQ(cell.lblCode.background, QColor(QStringLiteral("#FFFF00")));
    cell.fill(TradingBroker::itemWithitem("0151", "沙盒证券", "B", "1"), filling);
    EXPECT_FALSE(cell.lblCode.font.bold());
    EXPECT_EQ(cell.lblCode.font.pixelSize(), 13);
    EXPECT_EQ(cell.lblCode.textColor, QColor(QStringLiteral("#333333")));
    EXPECT_FALSE(cell.lblCode.borderColor.isValid());
    EXPECT_FALSE(cell.lblCode.background.isValid());
}

TEST(QZBrokerQueueModelTest, InTheGridARuleOnTheSecondSeatStylesOnlyTheMiddleLabel)
{
    DealBrokerCell::Filling filling;
    filling.txtColor = Qt::black;
    filling.rules = QVariantList{rule("0002", "1", false, "#FF0000")};
    DealBrokerCell cell;
    cell.layout(300, true);
    const Rows grid = QZBrokerQueueModel::loadSide(rowsOfLevels({1, 1, 1}), QueueSide::Bid, true);
    cell.fill(grid.first(), filling);
    EXPECT_EQ(cell.lblCode.textColor, QColor(Qt::black));
    EXPECT_EQ(cell.lblName.textColor, QColor(QStringLiteral("#FF0000")));
    EXPECT_EQ(cell.lblCode3.textColor, QColor(Qt::black));
}

TEST(QZBrokerQueueModelTest, AClickOnAnEmptyLabelOrBesideTheLabelsCallsNothing)
{
    struct Recorder : TradeBrokerCellDelegate
    {
        void clickTextFieldCallBack(const QString &text) override { texts << text; }
        QStringList texts;
    } recorder;
    DealBrokerCell cell;
    cell.setDelegate(&recorder);
    cell.layout(300, true);
    cell.lblCode.text = QStringLiteral("0123");
    cell.lblName.text = QString();
    cell.mouseDown(cell.lblCode.frame.center());
    cell.mouseDown(cell.lblName.frame.center());
    cell.mouseDown(cell.lblLev.frame.center());
    EXPECT_EQ(recorder.texts, QStringList({"0123"}));
}

} // namespace
