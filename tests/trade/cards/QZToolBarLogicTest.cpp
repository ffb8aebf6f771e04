/*
 * Checks the tool bar's rules without showing a window, through static calls: which module a group
 * and tag stand for, whether an account may open it, and what the buttons of a group look like.
 * The tests share no state, so their order does not matter.
 */
#include "trade/cards/QZToolBarLogic.h"

#include <gtest/gtest.h>

// Numbers run on from group to group: group 0 has three modules, so group 1 starts at 3 and group
// 2 at 7, and {2, 3} gives 7 + 3 = 10. A tag past its group's end gives nullopt, not the next
// group's number: {1, 4} is not 7.
TEST(QZToolBarLogic, ModuleNumbersByGroupAndTag)
{
    struct Case
    {
        qint64 group;
        qint64 tag;
        std::optional<qint64> module;
    };
    const Case cases[] = {
        {0, 0, 0}, {0, 1, 1}, {0, 2, 2}, {0, 3, std::nullopt},
        {1, 0, 3}, {1, 1, 4}, {1, 2, 5}, {1, 3, 6},
        {2, 0, 7}, {2, 1, 8}, {2, 2, 9}, {2, 3, 10},
        {1, 4, std::nullopt}, {2, -1, std::nullopt}, {3, 0, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.group << "/" << c.tag);
        EXPECT_EQ(QZToolBarLogic::moduleNumber(c.group, c.tag), c.module);
    }
}

TEST(QZToolBarLogic, AccountRule)
{
    struct Case
    {
        const char *what;
        const char *usStockStatus;
        const char *status;
        qint64 module;
        bool allowed;
    };
    const Case cases[] = {
        {"US open: a US module", "2", "6", 10, true},
        {"US open, whatever the status", "2", "0", 7, true},
        {"US open: a public module", "2", "5", 0, true},
        {"trading account: Hong Kong orders", "0", "6", 6, true},
        {"trading account: a public module", "1", "6", 0, true},
        {"trading account: no US module", "1", "6", 7, false},
        {"neither: nothing", "0", "5", 0, false},
        {"neither: nothing, not even Hong Kong", "", "", 3, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(QZToolBarLogic::allowsModule(c.usStockStatus, c.status, c.module), c.allowed);
    }
}

TEST(QZToolBarLogic, GroupsAndTitles)
{
    const auto pub = QZToolBarLogic::groupButtons(QZToolBarLogic::kPublic);
    ASSERT_EQ(pub.size(), 4);
    EXPECT_EQ(pub.at(0).title, "自选");
    EXPECT_EQ(pub.at(1).title, "走势图");
    EXPECT_EQ(pub.at(2).title, "报价");
    EXPECT_EQ(pub.at(2).imageName, "QZPanel_module2");
    EXPECT_TRUE(pub.at(3).hidden);
    for (qint64 group : {QZToolBarLogic::kHongKong, QZToolBarLogic::kUS}) {
        const auto market = QZToolBarLogic::groupButtons(group);
        ASSERT_EQ(market.size(), 4);
        const char *titles[] = {"交易", "账户", "持仓", "订单"};
        // Both market groups share pictures 3 to 6, since the image number is tag + 3 whatever the
        // group, although the US modules are numbered 7 to 10.
        for (int tag = 0; tag < 4; ++tag) {
            EXPECT_EQ(market.at(tag).title, QString::fromUtf8(titles[tag]));
            EXPECT_EQ(market.at(tag).imageName, QStringLiteral("QZPanel_module%1").arg(tag + 3));
            EXPECT_FALSE(market.at(tag).hidden);
        }
    }
    EXPECT_TRUE(QZToolBarLogic::groupButtons(5).isEmpty());
}
