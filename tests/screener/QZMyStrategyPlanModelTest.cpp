/*
 * Checks how a saved plan travels between the server's messages and the model the pages use. A
 * message is turned into a dictionary by the mapper and read by the model, either as a list entry
 * through planWithServerDictionary or key by key through setValuesForKeysWithDictionary. The two
 * ways differ in the description, which the first leaves out. In the other direction
 * serverSaveDictionary gives the few values a save sends, and the mapper fills a request from
 * them.
 */
#include "screener/QZMyStrategyPlanModel.h"

#include "MemberDataMessages.pb.h"
#include "protocol/wire/QZMessageMapper.h"

#include <gtest/gtest.h>

namespace {

// Every field gets a different, non-empty value, so one that is dropped or swapped with another
// shows up in the comparisons.
MemberStockPickPlanVo planModelTestVo()
{
    MemberStockPickPlanVo vo;
    vo.set_id("p-17");
    vo.set_name("低估值");
    vo.set_pickindexinfo(R"({"roe":["5",""],"listingDate":"3"})");
    vo.set_plandesc("from the server");
    vo.set_ordernum("4");
    vo.set_picktype("2");
    return vo;
}

} // namespace

TEST(QZMyStrategyPlanModelTest, ListAnswerEntryCopiesEveryFieldButTheDescription)
{
    const QZMyStrategyPlanModel plan = QZMyStrategyPlanModel::planWithServerDictionary(
        QZMessageMapper::dictionaryFromMessage(planModelTestVo()));

    EXPECT_EQ(plan.id_p(), QStringLiteral("p-17"));
    EXPECT_EQ(plan.name(), QStringLiteral("低估值"));
    EXPECT_EQ(plan.pickIndexInfo(), QStringLiteral(R"({"roe":["5",""],"listingDate":"3"})"));
    EXPECT_EQ(plan.orderNum(), QStringLiteral("4"));
    EXPECT_EQ(plan.pickType(), QStringLiteral("2"));
    // The message does carry a description, so an empty one here shows that the list entry leaves
    // it out on purpose.
    EXPECT_TRUE(plan.planDesc().isEmpty());
}

TEST(QZMyStrategyPlanModelTest, AbsentOrNullValuesReadAsEmptyText)
{
    // Covers three inputs at once: name is present but null, orderNum is a number and not text,
    // and the other keys are missing.
    const QZMyStrategyPlanModel plan = QZMyStrategyPlanModel::planWithServerDictionary(
        {{QStringLiteral("name"), QVariant()}, {QStringLiteral("orderNum"), 7}});

    EXPECT_EQ(plan.orderNum(), QStringLiteral("7")); // a number is kept as its text
    EXPECT_TRUE(plan.planDesc().isEmpty());
    for (const char *key : {"id_p", "name", "pickIndexInfo", "pickType"}) {
        const QVariant value = plan.valueForKey(key);
        EXPECT_EQ(value.toString(), QString()) << key;
        // A null QString compares equal to an empty one, so the line above cannot tell them apart.
        // This check makes sure the text is empty but not null.
        EXPECT_FALSE(value.toString().isNull()) << key;
    }
}

TEST(QZMyStrategyPlanModelTest, SaveRequestSendsTheIdOnlyForAnExistingPlan)
{
    QZMyStrategyPlanModel plan;
    plan.setName(QStringLiteral("A"));
    plan.setPickType(QStringLiteral("3"));
    plan.setPickIndexInfo(QStringLiteral("{}"));
    // The description and the order number are set so that the test can show neither gets into the
    // save.
    plan.setPlanDesc(QStringLiteral("never sent"));
    plan.setOrderNum(QStringLiteral("2"));

    // A new plan: no id, so the server adds one.
    MemberStockPickPlanSetRequest added;
    ASSERT_TRUE(QZMessageMapper::fillMessage(plan.serverSaveDictionary(), &added));
    EXPECT_EQ(added.name(), "A");
    EXPECT_EQ(added.picktype(), "3");
    EXPECT_EQ(added.pickindexinfo(), "{}");
    EXPECT_TRUE(added.id().empty());
    EXPECT_TRUE(added.plandesc().empty());
    // The request reads an unset text field as empty, so it cannot show whether a key was sent.
    // Comparing the exact keys proves that no id, description or order number is in the
    // dictionary.
    EXPECT_EQ(plan.serverSaveDictionary().keys(),
              (QStringList{QStringLiteral("name"), QStringLiteral("pickIndexInfo"),
                           QStringLiteral("pickType")}));

    // The same plan with an id becomes an edit: the id now goes along, and the description still
    // stays out.
    plan.setId_p(QStringLiteral("p-9"));
    MemberStockPickPlanSetRequest edited;
    ASSERT_TRUE(QZMessageMapper::fillMessage(plan.serverSaveDictionary(), &edited));
    EXPECT_EQ(edited.id(), "p-9");
    EXPECT_TRUE(edited.plandesc().empty());
}

TEST(QZMyStrategyPlanModelTest, EveryFieldIsSetAndReadByItsKey)
{
    QZMyStrategyPlanModel plan;
    plan.setValuesForKeysWithDictionary(
        QZMessageMapper::dictionaryFromMessage(planModelTestVo()));
    EXPECT_EQ(plan.planDesc(), QStringLiteral("from the server"));
    EXPECT_EQ(QZMyStrategyPlanModel::allKeys(),
              (QStringList{QStringLiteral("id_p"), QStringLiteral("name"),
                           QStringLiteral("pickIndexInfo"), QStringLiteral("planDesc"),
                           QStringLiteral("orderNum"), QStringLiteral("pickType")}));
    // Reading the message in and writing the model out gives back the same dictionary, so no field
    // is lost or changed on the way.
    EXPECT_EQ(plan.dictionaryValue(),
              QZMessageMapper::dictionaryFromMessage(planModelTestVo()));
}
