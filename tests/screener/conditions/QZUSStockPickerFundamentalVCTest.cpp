// The US fundamental page: its records, menus, refill and reset, and the
// disabled float-market-cap row.

#include "screener/QZMyStrategyPlanModel.h"
#include "screener/conditions/QZConditionRangeField.h"
#include "screener/conditions/QZUSStockPickerFundamentalVC.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "platform/QZVirtualTime.h"
#include "session/config/QZClientConfig.h"
#include "uikit/QZLabel.h"
#include "uikit/views/QZBaseView.h"
#include "uikit/views/QZTipsButton.h"

#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QVariantMap>

#include <gtest/gtest.h>

namespace {

// The order is part of the check: the page must give its range records in this sequence. There are
// 14 keys for 15 rows, as the disabled float market cap row sends no record.
const QStringList &usPageRangeKeys()
{
    static const QStringList keys{"totalMarketCap", "peTTM", "peg", "pbNew", "dividendRatio",
                                  "currentRatio", "quickRatio", "assetsLiabilityRatio", "mainGrossProfitRatio",
                                  "saleNetProfitRatio", "revenueGrowthRatio", "netProfitGrowthRatio", "roe", "roa"};
    return keys;
}

// The record holds its values as std::string; they are converted so that whole lists can be
// compared with the Qt strings of the case tables.
QStringList usPageValues(const PickerConditionParam &record)
{
    QStringList values;
    for (const std::string &value : record.value())
        values.append(QString::fromStdString(value));
    return values;
}

// Both block lists are empty, as these tests deal with the exchange and index choices, the ranges
// and the disabled row. Block lists are covered by the separate test at the end.
class QZUSStockPickerFundamentalVCTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(0);
        page = std::make_unique<QZUSStockPickerFundamentalVC>(QVariantList{}, QVariantList{});
        page->setCountBlock([this] { ++counts; });
        page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    }

    QColor skinColor(const char *key) { return QZSkinThemeManager::shareSkinManager()->colorForName(key); }

    // Returns every marked title and not just the first, so a comparison with a one-entry list
    // also proves that no second item is marked.
    QStringList checkedTitles(QMenu *menu)
    {
        QStringList titles;
        for (QAction *item : menu->actions()) {
            if (item->isChecked())
                titles.append(item->text());
        }
        return titles;
    }

    // The plan is destroyed on return, so later checks see only what the page has taken over from
    // it.
    void refill(const char *json)
    {
        QZMyStrategyPlanModel plan;
        plan.setPickIndexInfo(QString::fromUtf8(json));
        page->configFundamentalViewWithModel(plan);
    }

    QZVirtualTimeScope time;
    std::unique_ptr<QZUSStockPickerFundamentalVC> page;
    int counts = 0;
};

// Choice records come first and exist only when something is chosen; the 14 range records always
// follow, blank ones too. The number of conditions counts only what is really set.
TEST_F(QZUSStockPickerFundamentalVCTest, RecordsOfTheChoicesAndRanges)
{
    struct Case
    {
        const char *name;
        // This is the menu position, while the record carries a code: position 1 is sent as "2"
        // and position 2 as "3". For the index, 1 becomes DJI and 2 becomes GSPC.
        qint64 exchange;
        qint64 index;
        const char *totalFrom;
        QStringList leadingKeys;
        QList<QStringList> leadingValues;
        // Conditions, not records: the last case has 2 + 14 = 16 records but only 3 conditions.
        qint64 count;
    };
    const Case cases[] = {
        {"nothing set", 0, 0, "", {}, {}, 0},
        {"美交所", 2, 0, "", {"exchangeCode"}, {{"3"}}, 1},
        {"纽交所", 1, 0, "", {"exchangeCode"}, {{"2"}}, 1},
        {"标普500 alone", 0, 2, "", {"indexCode"}, {{"GSPC"}}, 1},
        {"exchange, index and a total market cap", 1, 1, "10", {"exchangeCode", "indexCode"}, {{"2"}, {"DJI"}}, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The same page serves all cases, so what the one before has set must be cleared first.
        page->resetConditions();
        page->exchangeMenuClick(c.exchange);
        page->indexMenuClick(c.index);
        // The row is looked up by key, because the disabled row in front makes row numbers differ
        // from positions among the range records. False in the next call means the lower end.
        const int total = page->logic().rangeIndexOfKey(QStringLiteral("totalMarketCap"));
        page->logic().setRangeText(total, false, QString::fromUtf8(c.totalFrom));

        const QList<PickerConditionParam> records = page->assembleRequestParams();
        ASSERT_EQ(records.size(), c.leadingKeys.size() + 14);
        for (qsizetype i = 0; i < c.leadingKeys.size(); ++i) {
            EXPECT_EQ(QString::fromStdString(records[i].key()), c.leadingKeys[i]);
            // Choices are sent as type "1" with their code in the value list; ranges are sent as
            // type "6" with an empty value list and their ends in minval and maxval.
            EXPECT_EQ(records[i].pickfieldtype(), "1");
            EXPECT_EQ(usPageValues(records[i]), c.leadingValues[i]);
        }
        for (qsizetype i = 0; i < 14; ++i) {
            const PickerConditionParam &range = records[c.leadingKeys.size() + i];
            EXPECT_EQ(QString::fromStdString(range.key()), usPageRangeKeys()[i]);
            EXPECT_EQ(range.pickfieldtype(), "6");
            EXPECT_EQ(range.value_size(), 0);
            EXPECT_EQ(range.maxval(), "");
            // The total market cap comes first among the ranges and alone carries a unit, which is
            // sent even if the range is blank.
            EXPECT_EQ(range.unitval(), i == 0 ? "100000000" : "");
        }
        // The text goes out as typed: "10" stays "10" and is not multiplied, because the unit
        // travels beside it.
        EXPECT_EQ(records[c.leadingKeys.size()].minval(), c.totalFrom);
        EXPECT_EQ(page->fundamentalModelConditionsCount(), c.count);
    }
}

// For each box, one choice must do four things: report once, store the position, show the title in
// the focus look and mark only that item. Going back to "全部" must undo the look and the mark and
// report again.
TEST_F(QZUSStockPickerFundamentalVCTest, MenuChoicesStoreTheirTagsAndSwitchTheLook)
{
    struct Case
    {
        qint64 boxTag;
        qint64 itemTag;
        // The blanks at the end are part of some titles and differ from item to item, so labels
        // and marks have to be compared with the exact text.
        const char *title;
    };
    const Case cases[] = {{QZStockPickerFundamentalVC::kExchangeTag, 2, "美交所    "},
                          {QZStockPickerFundamentalVC::kExchangeTag, 1, "纽交所"},
                          {QZStockPickerFundamentalVC::kIndexTag, 2, "标普500   "},
                          {QZStockPickerFundamentalVC::kIndexTag, 1, "道琼斯   "},
                          {QZStockPickerFundamentalVC::kListingDateTag, 10, "20年以前 "}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        counts = 0;
        QMenu *menu = page->choiceMenu(c.boxTag);
        ASSERT_NE(menu, nullptr);
        // Works because an item's place in the menu is its tag, with "全部" at 0.
        menu->actions().at(int(c.itemTag))->trigger();
        EXPECT_EQ(counts, 1);
        // The exchange and index choices are read from the page itself, the listing date from its
        // logic.
        const qint64 stored = c.boxTag == QZStockPickerFundamentalVC::kExchangeTag ? page->exchangeIndex()
                              : c.boxTag == QZStockPickerFundamentalVC::kIndexTag ? page->indexIndex()
                                                                                   : page->logic().listingDateIndex();
        EXPECT_EQ(stored, c.itemTag);
        EXPECT_EQ(page->choiceLabel(c.boxTag)->text(), QString::fromUtf8(c.title)); // blanks kept
        EXPECT_EQ(page->containerView(c.boxTag)->backgroundColor(), skinColor(qz::kTheme_f_focus));
        EXPECT_EQ(page->choiceLabel(c.boxTag)->palette().color(QPalette::Text), skinColor(qz::kTheme_t_inverse));
        // The next opening marks that item alone.
        EXPECT_EQ(checkedTitles(page->choiceMenu(c.boxTag)), QStringList{QString::fromUtf8(c.title)});

        page->choiceMenu(c.boxTag)->actions().at(0)->trigger();
        EXPECT_EQ(counts, 2);
        EXPECT_EQ(page->choiceLabel(c.boxTag)->text(), QStringLiteral("全部"));
        EXPECT_EQ(page->containerView(c.boxTag)->backgroundColor(), skinColor(qz::kTheme_trade_txt_bg));
        EXPECT_EQ(checkedTitles(page->choiceMenu(c.boxTag)), QStringList{QStringLiteral("全部")});
    }
    EXPECT_EQ(page->exchangeMenu()->actions().size(), 3);
    EXPECT_EQ(page->indexMenu()->actions().size(), 3);
    EXPECT_EQ(page->listingDateMenu()->actions().size(), 11);
}

// Object names and their numbers are fixed here because widgets are looked up by them.
TEST_F(QZUSStockPickerFundamentalVCTest, BuiltWithTheUSNumberingAndOrder)
{
    const char *stems[] = {"exchange", "index", "industry", "concept", "listingDate"};
    const QList<QZBaseView *> boxes = page->dropMenusArrM();
    ASSERT_EQ(boxes.size(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(boxes[i]->objectName(), QString::fromLatin1(stems[i]) + QStringLiteral("ContainerView"));
    // The triangle numbers don't follow the tags: tag 2 has number 5, while tags 3 and 4 have
    // their own number. A name must therefore not be worked out from the tag.
    const std::pair<qint64, int> triangles[] = {{0, 1}, {1, 2}, {2, 5}, {3, 3}, {4, 4}};
    for (const auto &[tag, number] : triangles)
        EXPECT_EQ(page->triangleButton(tag)->objectName(), QStringLiteral("triangleBtn%1").arg(number));
    QZTipsButton *exchange = page->findChild<QZTipsButton *>(QStringLiteral("exchangeBtn"));
    // The button is used on the next line, so a missing one has to stop the test.
    ASSERT_NE(exchange, nullptr);
    EXPECT_EQ(exchange->labelTitle(), QStringLiteral("交易所"));
    EXPECT_EQ(exchange->tipViewSize(), QSizeF(100, 20));
    EXPECT_EQ(page->findChild<QZTipsButton *>(QStringLiteral("indexBtn"))->tipViewSize(), QSizeF(65, 20));
    for (QZConditionRangeField *field : page->textfieldsArrM())
        EXPECT_LE(field->geometry().bottom(), QZUSStockPickerFundamentalVC::kPageHeight);
    // A tag outside the boxes opens nothing.
    page->menuButtonAction(7);
    EXPECT_FALSE(page->isIndustryWindowOpen());
}

// Both ends of row 0 are disabled and greyed, along with the row's title and the label between the
// fields. The row still takes up its place, which is why the total market cap is row 1 on this
// page.
TEST_F(QZUSStockPickerFundamentalVCTest, TheFloatMarketCapRowTakesNoInput)
{
    QZConditionRangeField *from = page->fromField(0);
    QZConditionRangeField *to = page->toField(0);
    ASSERT_EQ(from->objectName(), QStringLiteral("floatMarketCapFromTF"));
    for (QZConditionRangeField *field : {from, to}) {
        EXPECT_FALSE(field->isEnabled());
        EXPECT_EQ(field->borderColorKey(), QLatin1String(qz::kTheme_f_inenable));
        EXPECT_EQ(field->backgroundColorKey(), QLatin1String(qz::kTheme_kmain_inenable));
        // Qt drops key events sent to a disabled widget, so the text stays empty without any
        // filter in the field.
        QTest::keyClicks(field, QStringLiteral("12"));
        EXPECT_TRUE(field->text().isEmpty());
    }
    EXPECT_EQ(page->titleButton(0)->displayLabel()->textColor(), skinColor(qz::kTheme_t_inenable));
    EXPECT_EQ(page->toLabel(0)->palette().color(QPalette::WindowText), skinColor(qz::kTheme_t_inenable));
    // Gives a delayed report, such as the one that follows typing in the one-page editor, time to
    // show up before its absence is checked.
    time.advance(200);
    EXPECT_EQ(counts, 0);
}

// Codes must match exactly and have the right type. The "1" isn't mistaken for menu position 1,
// "3x" isn't cut down to 3, "gspc" fails on its case, and a bare number or an array is no code at
// all. Each of these leaves the choice at "全部".
TEST_F(QZUSStockPickerFundamentalVCTest, RefillTakesOnlyCodesTheMenusKnow)
{
    struct Case
    {
        const char *json;
        qint64 exchange;
        qint64 index;
        const char *exchangeLabel;
        const char *indexLabel;
    };
    const Case cases[] = {
        {R"({"exchangeCode":"3"})", 2, 0, "美交所    ", "全部"},
        {R"({"exchangeCode":"2","indexCode":"GSPC"})", 1, 2, "纽交所", "标普500   "},
        {R"({"indexCode":"DJI"})", 0, 1, "全部", "道琼斯   "},
        {R"({"roe":["1",""]})", 0, 0, "全部", "全部"},
        {R"({"exchangeCode":"0"})", 0, 0, "全部", "全部"},
        // Codes the menus do not know: no other exchange or index instead.
        {R"({"exchangeCode":"1","indexCode":"XYZ"})", 0, 0, "全部", "全部"},
        {R"({"exchangeCode":"3x","indexCode":"gspc"})", 0, 0, "全部", "全部"},
        {R"({"exchangeCode":3,"indexCode":["DJI"]})", 0, 0, "全部", "全部"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        // An earlier choice the plan does not hold goes.
        page->exchangeMenuClick(1);
        page->indexMenuClick(1);
        // The two menu clicks have reported, so the counter restarts before the silent refill.
        counts = 0;
        refill(c.json);
        EXPECT_EQ(counts, 0);
        EXPECT_EQ(page->exchangeIndex(), c.exchange);
        EXPECT_EQ(page->indexIndex(), c.index);
        EXPECT_EQ(page->exchangeLabel()->text(), QString::fromUtf8(c.exchangeLabel));
        EXPECT_EQ(page->indexLabel()->text(), QString::fromUtf8(c.indexLabel));
        EXPECT_EQ(page->exchangeContainerView()->backgroundColor(),
                  skinColor(c.exchange ? qz::kTheme_f_focus : qz::kTheme_trade_txt_bg));
        const QList<PickerConditionParam> records = page->assembleRequestParams();
        // An unknown code must not reach the request either: the extra records appear only for
        // choices that were recognised.
        EXPECT_EQ(records.size(), 14 + (c.exchange ? 1 : 0) + (c.index ? 1 : 0));
        EXPECT_EQ(checkedTitles(page->exchangeMenu()), QStringList{QString::fromUtf8(c.exchangeLabel)});
    }
}

// The plan may come with a float market cap under the key comShsVal. This page must neither show
// it, count it nor send it on, since the user would have no way to change it in a disabled row.
TEST_F(QZUSStockPickerFundamentalVCTest, RefillLeavesTheDisabledPairEmptyAndUncounted)
{
    refill(R"({"comShsVal":["1","5"],"totalMarketCap":["2",""]})");
    EXPECT_TRUE(page->fromField(0)->text().isEmpty());
    EXPECT_TRUE(page->toField(0)->text().isEmpty());
    // Only the total market cap counts. A result of 2 would mean the ignored pair had got into the
    // logic.
    EXPECT_EQ(page->fundamentalModelConditionsCount(), 1);
    for (const PickerConditionParam &record : page->assembleRequestParams())
        EXPECT_NE(record.key(), "comShsVal");
    EXPECT_FALSE(page->fromField(0)->isEnabled());
    // Filling the other fields sets their looks; the disabled pair has to be left out of that and
    // stay grey.
    EXPECT_EQ(page->fromField(0)->backgroundColorKey(), QLatin1String(qz::kTheme_kmain_inenable));
    EXPECT_EQ(page->fromField(1)->text(), QStringLiteral("2"));
}

TEST_F(QZUSStockPickerFundamentalVCTest, ResetClearsAllFiveChoicesAndCountsOnce)
{
    page->exchangeMenuClick(2);
    page->indexMenuClick(1);
    page->listingDateMenuClick(3);
    // True sets the upper end, in row 13 here, so the reset is tried on a range as well as on the
    // choices.
    page->logic().setRangeText(13, true, QStringLiteral("9"));
    // Drops the reports of the three menu clicks, so the 1 below belongs to the reset alone.
    counts = 0;
    page->resetConditions();
    EXPECT_EQ(counts, 1);
    // Tags 0 to 4 are the five choice boxes, industry and concept included, although those two
    // were never changed here.
    for (qint64 tag = 0; tag < 5; ++tag) {
        EXPECT_EQ(page->choiceLabel(tag)->text(), QStringLiteral("全部")) << tag;
        EXPECT_EQ(page->containerView(tag)->backgroundColor(), skinColor(qz::kTheme_trade_txt_bg)) << tag;
    }
    for (QZConditionRangeField *field : page->textfieldsArrM())
        EXPECT_TRUE(field->text().isEmpty());
    EXPECT_EQ(page->fromField(0)->backgroundColorKey(), QLatin1String(qz::kTheme_kmain_inenable));
    // After a reset the disabled pair has the ordinary border, while the page is built with the
    // disabled one; the background stays grey in both states.
    EXPECT_EQ(page->fromField(0)->borderColorKey(), QLatin1String(qz::kTheme_trade_borderColor));
    EXPECT_EQ(page->fundamentalModelConditionsCount(), 0);
}

// Builds the page without lists, so it takes them from the shared configuration. The fixture can't
// be used because the configuration has to be filled before the page exists.
TEST(QZUSStockPickerFundamentalVCBlockListTest, TheUSListsComeFromTheConfiguration)
{
    QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(0);
    const QVariantMap block{{QStringLiteral("industryName"), QStringLiteral("软件")},
                            {QStringLiteral("securityCode"), QStringLiteral("US1001")}};
    // The Hong Kong list holds the block twice, so the sizes differ: reading the wrong list would
    // give 3 entries below and not 2.
    QZClientConfig::shareClientConfig()->setMarketBoardDic(
        {{QStringLiteral("USIndustryBlockList"), QVariantList{block}},
         {QStringLiteral("HKIndustryBlockList"), QVariantList{block, block}}});
    QZUSStockPickerFundamentalVC page;
    // Emptied right after construction, which keeps the blocks away from other tests and shows
    // that the page has no further need of the configuration.
    QZClientConfig::shareClientConfig()->setMarketBoardDic({});
    // "全部" is put in front by the page, so the only block is at index 1.
    ASSERT_EQ(page.logic().industryDataArrM().size(), 2);
    EXPECT_EQ(page.logic().industryDataArrM()[1].toMap().value(QStringLiteral("securityCode")),
              QStringLiteral("US1001"));
    // The configuration has no US concept list at all, and a missing list is treated like an empty
    // one.
    EXPECT_EQ(page.logic().conceptDataArrM().size(), 1); // only "全部"
    QZMyStrategyPlanModel plan;
    plan.setPickIndexInfo(QStringLiteral(R"({"industryCode":["US1001"]})"));
    page.configFundamentalViewWithModel(plan);
    // The code is turned into the block's name. It is shown by name even though it is the only
    // block in the list.
    EXPECT_EQ(page.industryLabel()->text(), QStringLiteral("软件"));
}

} // namespace
