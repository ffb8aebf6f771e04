// The bottom information bar's tabs, selection rules and layout.

#include "quote/detail/QZStockFastModel.h"

#include <gtest/gtest.h>

namespace stock_fast_model_test {

using qz::QZStockFastModel;
using Selection = QZStockFastModel::Selection;

// A type number identifies a tab, while its place in the strip depends on market and stock type.
// Type 4 ends every non-empty list here, and market 3 has no tabs at all.
TEST(QZStockFastModelTest, TabsByMarketAndStockType)
{
    struct Case
    {
        qint64 market;
        qint64 stockType;
        QList<qint64> types;
    };
    // Each row holds market, stock type and the expected types in strip order. Market 2 with type
    // 0 gives {0, 1, 4}, so the tab at index 2 is type 4, not type 2.
    const Case cases[] = {
        {0, 0, {0, 1, 2, 3, 4}}, {0, 2, {0, 1, 2, 3, 4}}, {0, 5, {0, 1, 2, 3, 4}}, {0, 1, {0, 3, 4}},
        {0, 6, {0, 4}},          {0, 8, {0, 4}},          {2, 0, {0, 1, 4}},       {2, 1, {0, 4}},
        {2, 7, {0, 4}},          {2, 4, {4}},             {1, 0, {0, 1, 4}},       {1, 6, {0, 4}},
        {3, 0, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(QZStockFastModel::types(c.market, c.stockType), c.types) << c.market << " " << c.stockType;
    EXPECT_EQ(QZStockFastModel::tabTitles(QZStockFastModel::types(2, 0)), (QStringList{"新闻", "公告", "投资笔记"}));
    EXPECT_EQ(QZStockFastModel::tabTitles(QZStockFastModel::types(2, 4)), QStringList{"投资笔记"});
}

TEST(QZStockFastModelTest, PreferenceTextsAndTheirTitles)
{
    const QStringList texts{"FastTabNewsType", "FastTabPublicationType", "FastTabResearchReportType",
                            "FastTabWarrantCBBCType", "FastTabInvestmentNotesType"};
    // The texts are ordered by type number, so one index checks both directions: type to stored
    // text, and stored text back to the title of that type.
    for (qint64 type = 0; type < 5; ++type) {
        EXPECT_EQ(QZStockFastModel::preferenceText(type), texts.at(type));
        EXPECT_EQ(QZStockFastModel::titleForPreferenceText(texts.at(type)), QZStockFastModel::tabTitle(type));
    }
    // Unknown input falls back differently each way: the number 9 gets the text of type 4, while
    // an unknown text gets the warrant title. An index past the end of the list, 7 here, gives
    // type 0.
    EXPECT_EQ(QZStockFastModel::preferenceText(9), "FastTabInvestmentNotesType");
    EXPECT_EQ(QZStockFastModel::titleForPreferenceText("anything"), "相关窝轮/牛熊");
    EXPECT_EQ(QZStockFastModel::fastTypeWithIndex({0, 1, 4}, 2), 4);
    EXPECT_EQ(QZStockFastModel::fastTypeWithIndex({0, 1, 4}, 7), 0);
}

// The saved view counts only while the first-login flag is set. Otherwise the stored text decides,
// provided its title is in the current strip.
TEST(QZStockFastModelTest, ARebuildRestoresTheSavedTabOrTheStoredType)
{
    const QStringList hk = QZStockFastModel::tabTitles(QZStockFastModel::types(0, 0));
    const QStringList us = QZStockFastModel::tabTitles(QZStockFastModel::types(2, 0));
    const QStringList usEtf = QZStockFastModel::tabTitles(QZStockFastModel::types(2, 4));
    const QVariantMap saved{{"module", "stock"}, {"bottomFastViewSelTab", "2"}};
    struct Case
    {
        const char *name;
        bool firstLogin;
        QVariant view;
        QVariant stored;
        QStringList titles;
        Selection::Kind kind;
        qint64 index;
    };
    // News is found at index 0 on US and warrants are not found there at all, yet both end as
    // DidSelect 0. SelectStrip is expected only for a found index above 0, and ClickFirst when
    // neither source names a tab.
    const Case cases[] = {
        {"saved view after sign-in", true, saved, QString("FastTabNewsType"), hk, Selection::Restore, 2},
        {"saved view later ignored", false, saved, QString("FastTabPublicationType"), hk, Selection::SelectStrip, 1},
        {"saved market view", true, QVariantMap{{"module", "market"}}, QVariant(), hk, Selection::ClickFirst, 0},
        {"warrants on Hong Kong", false, QVariant(), QString("FastTabWarrantCBBCType"), hk, Selection::SelectStrip, 3},
        {"warrants on US", false, QVariant(), QString("FastTabWarrantCBBCType"), us, Selection::DidSelect, 0},
        {"news on a US ETF", false, QVariant(), QString("FastTabNewsType"), usEtf, Selection::DidSelect, 0},
        {"news first", false, QVariant(), QString("FastTabNewsType"), us, Selection::DidSelect, 0},
        {"nothing stored", false, QVariant(), QVariant(), us, Selection::ClickFirst, 0},
    };
    for (const Case &c : cases) {
        const Selection s = QZStockFastModel::selection(c.firstLogin, c.view, c.stored, c.titles);
        EXPECT_EQ(s.kind, c.kind) << c.name;
        EXPECT_EQ(s.index, c.index) << c.name;
    }
}

TEST(QZStockFastModelTest, F10ForHongKongAndUsStocksAndItsLineForEveryStock)
{
    EXPECT_TRUE(QZStockFastModel::showsF10(0, 0));
    EXPECT_TRUE(QZStockFastModel::showsF10(2, 0));
    EXPECT_FALSE(QZStockFastModel::showsF10(1, 0));
    EXPECT_FALSE(QZStockFastModel::showsF10(0, 1));
    EXPECT_TRUE(QZStockFastModel::showsF10Line(0));
    EXPECT_FALSE(QZStockFastModel::showsF10Line(1));
}

TEST(QZStockFastModelTest, FiveTabsMakeA450PointRowFrom32Points)
{
    // The content gets 310 less the 30 of the strip, which is 280. The F10 button starts at 742 so
    // that its 58 points end at 800, and the line takes the one point left of it.
    const QZStockFastModel::Frames f = QZStockFastModel::layout(800, 310, 5);
    EXPECT_EQ(f.strip, QRectF(0, 0, 800, 30));
    EXPECT_EQ(f.content, QRectF(0, 30, 800, 280));
    EXPECT_EQ(f.tabs, QRectF(32, 1, 450, 28));
    EXPECT_EQ(f.expandButton, QRectF(6, 5, 20, 20));
    EXPECT_EQ(f.f10Button, QRectF(742, 0, 58, 30));
    EXPECT_EQ(f.f10Line, QRectF(741, 0, 1, 30));
    const QVariantMap state = QZStockFastModel::viewState(2, "AAPL", "苹果", "20000");
    EXPECT_EQ(state.value("module"), "stock");
    EXPECT_EQ(state.value("bottomFastViewSelTab"), "2");
    EXPECT_EQ(state.value("optionalListSelModel").toMap().value("dataType"), "20000");
}

} // namespace stock_fast_model_test
