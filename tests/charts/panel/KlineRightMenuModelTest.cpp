// The chart panel's right-click menu without widgets: the items and their
// order per chart family, the watchlist titles, the enabled states of
// "交易", "股票预警" and the superimpose items, the four-character tags, the
// dispatch of every tag, and the axis and bar-style choices taken and
// stored at once.

#include "charts/panel/KlineRightMenuModel.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QVariantMap>

namespace {

using MenuModel = qz::KlineRightMenuModel;
using MenuAction = qz::KlineRightMenuModel::Action;

// Feeds the menu model from a preference map and a set of watched codes that the test changes
// directly. Models made in one test share both, so a choice stored through one can be read by the
// next, and a change to the watched set shows in the next menu built or tag dispatched.
class RightMenuModelFixture : public ::testing::Test
{
protected:
    // The services hold the fixture's address, so a model must stay within its test.
    MenuModel make()
    {
        qz::KlineRightMenuServices s;
        s.preference = [this](const QString &key) { return prefs.value(key); };
        s.setPreference = [this](const QVariant &value, const QString &key) {
            prefs.insert(key, value);
            // Counts calls, not changed values, so storing the same choice a second time still
            // shows.
            ++writes;
        };
        // Both watchlist lookups answer from the one set, so they can't disagree whichever of them
        // the model asks.
        s.codeIsExist = [this](const QString &code) { return watched.contains(code); };
        s.isExist = [this](const QString &code) { return watched.contains(code); };
        return MenuModel(s);
    }

    // The defaults, market 3 and stock type 0, describe a security for which trading and alerts
    // are both enabled; a test that needs a disabled item has to pass other values.
    static qz::KlineRightMenuContext context(qint64 chartViewType, qint64 marketType = 3, qint64 stockType = 0)
    {
        qz::KlineRightMenuContext c;
        c.chartViewType = chartViewType;
        c.securityCode = QStringLiteral("00700.HK");
        c.marketType = marketType;
        c.stockType = stockType;
        return c;
    }

    // Lists one level only. A separator becomes "-", so a missing or misplaced one fails the
    // comparison just as a wrong title does.
    static QStringList titles(const QList<qz::KlineRightMenuItem> &items)
    {
        QStringList out;
        for (const auto &item : items)
            out.append(item.separator ? QStringLiteral("-") : item.title);
        return out;
    }

    // Searches depth first, testing an item's own title before its submenu, and returns the first
    // match or null. The pointer leads into the caller's list: with a temporary list it is valid
    // only until the end of that full expression, so a result used later needs a named list.
    static const qz::KlineRightMenuItem *find(const QList<qz::KlineRightMenuItem> &items, const QString &title)
    {
        for (const auto &item : items) {
            if (item.title == title)
                return &item;
            if (const auto *inner = find(item.submenu, title))
                return inner;
        }
        return nullptr;
    }

    QVariantMap prefs;
    QSet<QString> watched;
    int writes = 0;
};

TEST(KlineRightMenuModelTags, FourCharacterCodesAreBigEndianIntegers)
{
    // The first character takes the highest byte: c, o, o, r are 0x63, 0x6F, 0x6F, 0x72, giving
    // 0x636F6F72.
    EXPECT_EQ(MenuModel::kCoor, 0x636F6F72);
    // One above kCoor, as s follows r, so the two time-share axis choices are neighbouring
    // numbers.
    EXPECT_EQ(MenuModel::kCoos, 0x636F6F73);
    EXPECT_EQ(MenuModel::kCork, 0x636F726B);
    // Equal to kCork + 4, since 0x6F - 0x6B is 4. The K-line axis tags therefore form one run from
    // kCork to kCoro, and a new code must not be put inside it.
    EXPECT_EQ(MenuModel::kCoro, 0x636F726F);
    EXPECT_EQ(MenuModel::kKTyp, 0x6B547970);
    EXPECT_EQ(MenuModel::kFsdj, 0x6673646A);
}

TEST_F(RightMenuModelFixture, TopLevelItemsAndTheirOrderPerChartFamily)
{
    MenuModel model = make();
    // A day K of a security outside the watchlist: no "添加分组".
    QList<qz::KlineRightMenuItem> kline = model.items(context(2));
    EXPECT_EQ(titles(kline), (QStringList{"添加自选", "交易", "区间放大", "区间统计", "所属板块", "股票预警",
                                          "坐标转换", "K线类型"}));
    QList<qint64> tags;
    for (const auto &item : kline)
        tags.append(item.tag);
    // A tag is not a position: 1 belongs to "添加分组", which is absent here, so the numbers jump from
    // 0 to 2. The two items that open submenus carry 0, the same as the watchlist item, so a tag
    // alone doesn't identify an item.
    EXPECT_EQ(tags, (QList<qint64>{0, 2, 3, 4, 5, 6, 0, 0}));

    // The model already exists when the code is added, so the title change below shows that the
    // watchlist is asked as the items are built.
    watched.insert(QStringLiteral("00700.HK"));
    const QList<qz::KlineRightMenuItem> fs = model.items(context(0));
    EXPECT_EQ(titles(fs), (QStringList{"删除自选", "添加分组", "交易", "所属板块", "股票预警", "坐标转换",
                                       "品种叠加"}));
    tags.clear();
    for (const auto &item : fs)
        tags.append(item.tag);
    // The same number means something else in this family: 3 is "所属板块" here but "区间放大" in the
    // K-line menu. The chart type must accompany a tag when it is dispatched.
    EXPECT_EQ(tags, (QList<qint64>{0, 1, 2, 3, 4, 4, 4}));
    EXPECT_EQ(titles(model.items(context(1))), titles(fs));
    EXPECT_EQ(titles(model.items(context(9))).first(), QStringLiteral("删除自选"));
}

TEST_F(RightMenuModelFixture, SubmenusCarryTheirCodesChecksAndSeparators)
{
    // The choices are stored before the model is made, so the checks hold for preferences read at
    // construction. Each has a value other than 0 or false, so a model that ignored the store
    // would check the wrong items.
    prefs.insert(QStringLiteral("QZKLineCoordsType"), 1);
    prefs.insert(QStringLiteral("QZKLineCoordsScaleType"), 2);
    prefs.insert(QStringLiteral("QZKLineDrawType"), 3);
    prefs.insert(QStringLiteral("QZTimeChartFullCoordinate"), true);
    MenuModel model = make();

    const QList<qz::KlineRightMenuItem> kline = model.items(context(2));
    const auto *coords = find(kline, QStringLiteral("坐标转换"));
    ASSERT_TRUE(coords);
    EXPECT_EQ(titles(coords->submenu),
              (QStringList{"普通坐标", "对数坐标", "-", "等差坐标", "等比坐标", "百分比坐标"}));
    QList<qint64> checked;
    for (const auto &item : coords->submenu)
        if (item.checked)
            checked.append(item.tag);
    // Axis type 1 checks kCork + 1 and scale type 2 checks kCoro: exactly one item in each of the
    // two groups.
    EXPECT_EQ(checked, (QList<qint64>{MenuModel::kCork + 1, MenuModel::kCoro}));
    // The axis type and the axis tags are two separate one-of choices.
    QList<int> groups;
    for (const auto &item : coords->submenu)
        groups.append(item.exclusiveGroup);
    // The separator belongs to group 0, which ties it to neither choice.
    EXPECT_EQ(groups, (QList<int>{1, 1, 0, 2, 2, 2}));
    const auto *drawing = find(kline, QStringLiteral("K线类型"));
    ASSERT_TRUE(drawing);
    EXPECT_EQ(titles(drawing->submenu),
              (QStringList{"蜡烛图(空心阳线)", "蜡烛图(实心阳线)", "-", "美国线", "收盘线"}));
    EXPECT_TRUE(find(kline, QStringLiteral("收盘线"))->checked);
    // The separator takes no number: this item is fifth in the submenu, at index 4, yet its tag
    // offset is 3, equal to the stored draw type.
    EXPECT_EQ(find(kline, QStringLiteral("收盘线"))->tag, MenuModel::kKTyp + 3);

    qz::KlineRightMenuContext fsContext = context(0);
    // The superimpose checks come from the context, unlike the axis and style checks, which come
    // from the preferences.
    fsContext.industrySuperimposeState = true;
    const QList<qz::KlineRightMenuItem> fs = model.items(fsContext);
    EXPECT_TRUE(find(fs, QStringLiteral("满占坐标"))->checked);
    EXPECT_FALSE(find(fs, QStringLiteral("普通坐标"))->checked);
    const auto *superimpose = find(fs, QStringLiteral("品种叠加"));
    ASSERT_TRUE(superimpose);
    EXPECT_EQ(titles(superimpose->submenu),
              (QStringList{"指定品种叠加", "-", "自动叠加对应大盘指数", "自动叠加对应行业指数",
                           "自动叠加对应标的品种", "-", "删除叠加品种"}));
    EXPECT_TRUE(find(fs, QStringLiteral("自动叠加对应行业指数"))->checked);
    EXPECT_FALSE(find(fs, QStringLiteral("自动叠加对应大盘指数"))->checked);
    // Two separators precede it, so index 6 carries offset 4.
    EXPECT_EQ(find(fs, QStringLiteral("删除叠加品种"))->tag, MenuModel::kFsdj + 4);
}

TEST_F(RightMenuModelFixture, TradeIsDisabledForASharesIndexesBlocksAndIndexFuturesAndAlertsForBlocks)
{
    // Market 1 disables trading even for stock type 0, and in market 3 the types 1, 6, 7 and 8 do
    // so. Only 6 and 7 disable alerts as well. Types 2 and 3 guard against a rule that would
    // reject every type but 0.
    const struct
    {
        qint64 market;
        qint64 stockType;
        bool trade;
        bool warning;
    } cases[] = {{3, 0, true, true},  {2, 0, true, true},   {1, 0, false, true}, {3, 1, false, true},
                 {3, 6, false, false}, {3, 7, false, false}, {3, 8, false, true}, {3, 3, true, true},
                 {2, 2, true, true}};
    MenuModel model = make();
    for (const auto &c : cases)
        for (qint64 type : {0, 2}) {
            // Kept in a local because find returns pointers into it. Both families are tried, as
            // each builds its own menu and could apply the rule differently.
            const QList<qz::KlineRightMenuItem> items = model.items(context(type, c.market, c.stockType));
            EXPECT_EQ(find(items, QStringLiteral("交易"))->enabled, c.trade) << c.market << "/" << c.stockType;
            EXPECT_EQ(find(items, QStringLiteral("股票预警"))->enabled, c.warning)
                << c.market << "/" << c.stockType;
            EXPECT_TRUE(find(items, QStringLiteral("所属板块"))->enabled);
        }
}

TEST_F(RightMenuModelFixture, SuperimposeItemsAreDisabledForAGreyMarketSecurity)
{
    MenuModel model = make();
    qz::KlineRightMenuContext grey = context(0);
    grey.isGreyMarket = true;
    // The menus are kept: a loop over a submenu of a temporary list reads freed items.
    const QList<qz::KlineRightMenuItem> greyItems = model.items(grey);
    for (const auto &item : find(greyItems, QStringLiteral("品种叠加"))->submenu) {
        if (!item.separator) {
            EXPECT_FALSE(item.enabled) << item.title.toStdString();
        }
    }
    // The same menu without the grey-market flag, to show that the flag is what disables the
    // items.
    const QList<qz::KlineRightMenuItem> items = model.items(context(0));
    for (const auto &item : find(items, QStringLiteral("品种叠加"))->submenu)
        EXPECT_TRUE(item.enabled);
    // The rest of the menu stays as it is.
    EXPECT_TRUE(find(model.items(grey), QStringLiteral("坐标转换"))->enabled);
}

TEST_F(RightMenuModelFixture, EveryTagDispatchesByFamily)
{
    MenuModel model = make();
    using D = MenuModel::Dispatch;
    const qz::KlineRightMenuContext day = context(2);
    const qz::KlineRightMenuContext fs = context(0);
    // Tag 0 is resolved against the watchlist at the click: it adds while the code is absent and,
    // once it is inserted below, removes.
    EXPECT_EQ(model.rightMenuClick(0, day), (D{MenuAction::AddZxStock, 0}));
    watched.insert(QStringLiteral("00700.HK"));
    EXPECT_EQ(model.rightMenuClick(0, fs), (D{MenuAction::RemoveZxStock, 0}));
    EXPECT_EQ(model.rightMenuClick(1, day), (D{MenuAction::AddOptionalGroup, 0}));
    EXPECT_EQ(model.rightMenuClick(2, fs), (D{MenuAction::Trade, 0}));
    // Tags 3 and 4 share one action and differ in its value, 1 for "区间放大" and 2 for "区间统计".
    EXPECT_EQ(model.rightMenuClick(3, day), (D{MenuAction::IntervalSelection, 1}));
    EXPECT_EQ(model.rightMenuClick(4, day), (D{MenuAction::IntervalSelection, 2}));
    EXPECT_EQ(model.rightMenuClick(5, day), (D{MenuAction::SpecifiedSection, 0}));
    EXPECT_EQ(model.rightMenuClick(6, day), (D{MenuAction::StockWarning, 0}));
    EXPECT_EQ(model.rightMenuClick(3, fs), (D{MenuAction::SpecifiedSection, 0}));
    EXPECT_EQ(model.rightMenuClick(4, fs), (D{MenuAction::StockWarning, 0}));
    // The offset from kFsdj is passed on as the value, so kFsdj + 4 gives 4, the "删除叠加品种" item.
    for (qint64 n = 0; n <= 4; ++n)
        EXPECT_EQ(model.rightMenuClick(MenuModel::kFsdj + n, fs), (D{MenuAction::StockSuperimpose, n}));
    // Past the ranges, or the other family's codes: nothing.
    const std::pair<qint64, qz::KlineRightMenuContext> nothing[] = {
        {MenuModel::kFsdj + 5, fs}, {MenuModel::kFsdj - 1, fs}, {5, fs},
        {6, fs},                    {MenuModel::kCork, fs},     {MenuModel::kCoor, day},
        {MenuModel::kCoro + 1, day}, {MenuModel::kKTyp + 4, day}, {7, day}};
    // A default Dispatch stands for no action. The list tries both edges of the superimpose range,
    // the first number past other ranges, and tags that are valid only in the other family.
    for (const auto &[tag, c] : nothing)
        EXPECT_EQ(model.rightMenuClick(tag, c), D{}) << std::hex << tag;
    // None of these clicks stores a preference, not even those with an axis code of the wrong
    // family.
    EXPECT_EQ(writes, 0);
}

TEST_F(RightMenuModelFixture, AxisAndStyleChoicesAreTakenAndStoredAtOnceTheCheckedOneAgainToo)
{
    MenuModel model = make();
    using D = MenuModel::Dispatch;
    const qz::KlineRightMenuContext day = context(3);
    // The value is the offset from kCork, and by the time the call returns the model and the store
    // both hold it.
    EXPECT_EQ(model.rightMenuClick(MenuModel::kCork + 1, day), (D{MenuAction::KLineCoordsType, 1}));
    EXPECT_EQ(model.kLineCoordsType(), 1);
    EXPECT_EQ(prefs.value("QZKLineCoordsType").toLongLong(), 1);
    EXPECT_EQ(model.rightMenuClick(MenuModel::kCoro, day), (D{MenuAction::KLineScaleTagsType, 2}));
    EXPECT_EQ(model.kLinescaleTagsType(), 2);
    EXPECT_EQ(prefs.value("QZKLineCoordsScaleType").toLongLong(), 2);
    // Percent tags leave the log axis alone.
    EXPECT_EQ(model.kLineCoordsType(), 1);
    // Scale tags start at kCork + 2, which gives 0; kCoro, two further on, gave 2 above.
    EXPECT_EQ(model.rightMenuClick(MenuModel::kCork + 2, day), (D{MenuAction::KLineScaleTagsType, 0}));
    EXPECT_EQ(model.rightMenuClick(MenuModel::kKTyp + 2, day), (D{MenuAction::KLineDrawType, 2}));
    EXPECT_EQ(prefs.value("QZKLineDrawType").toLongLong(), 2);
    EXPECT_TRUE(find(model.items(day), QStringLiteral("美国线"))->checked);

    const int before = writes;
    EXPECT_EQ(model.rightMenuClick(MenuModel::kKTyp + 2, day), (D{MenuAction::KLineDrawType, 2}));
    // Choosing the checked item again still writes once; a shortcut for unchanged values would
    // fail here.
    EXPECT_EQ(writes, before + 1);

    const qz::KlineRightMenuContext fs = context(1);
    // Chart type 1 shares the time-share axis setting, where kCoos turns full coordinates on and
    // kCoor off.
    EXPECT_EQ(model.rightMenuClick(MenuModel::kCoos, fs), (D{MenuAction::FullCoordinate, 1}));
    EXPECT_TRUE(model.isFsFullCoordinate());
    EXPECT_EQ(prefs.value("QZTimeChartFullCoordinate"), QVariant(true));
    EXPECT_EQ(model.rightMenuClick(MenuModel::kCoor, fs), (D{MenuAction::FullCoordinate, 0}));
    EXPECT_EQ(prefs.value("QZTimeChartFullCoordinate"), QVariant(false));

    // A new panel reads what was stored.
    MenuModel again = make();
    EXPECT_EQ(again.kLineCoordsType(), 1);
    // The value is 0 and not 2, because the later scale choice replaced the stored one.
    EXPECT_EQ(again.kLinescaleTagsType(), 0);
    EXPECT_EQ(again.kLineDrawType(), 2);
    EXPECT_FALSE(again.isFsFullCoordinate());
}

TEST_F(RightMenuModelFixture, WindowVariantRowsAndChoices)
{
    MenuModel model = make();
    using D = MenuModel::Dispatch;
    const auto rowTitles = [](const QList<qz::KlineCustomMenuRow> &rows) {
        QStringList out;
        for (const auto &row : rows)
            out.append(row.title);
        return out;
    };
    const QList<qz::KlineCustomMenuRow> kline = model.customMenuRows(context(2));
    EXPECT_EQ(rowTitles(kline), (QStringList{"加入自选", "交易", "区间放大", "区间统计"}));
    EXPECT_EQ(kline[0].image, QStringLiteral("QZ_Single_zxAddNorm"));
    EXPECT_EQ(kline[0].highlightedImage, QStringLiteral("QZ_Single_zxAddHov"));
    // Here tags do match positions, unlike in the right-click menu: trading is 1 in this menu and
    // 2 in that one, so the tags of one must not be sent to the other's click method.
    EXPECT_EQ(kline[3].tag, 3);
    EXPECT_TRUE(kline[3].image.isEmpty());
    watched.insert(QStringLiteral("00700.HK"));
    const QList<qz::KlineCustomMenuRow> fs = model.customMenuRows(context(0));
    EXPECT_EQ(rowTitles(fs), (QStringList{"删除自选", "交易"}));
    EXPECT_EQ(fs[0].image, QStringLiteral("QZ_Single_zxDelNorm"));

    // The watchlist decides between removing and adding, as for the right-click menu, but the
    // actions are separate ones: RemoveStock and AddStock, not RemoveZxStock and AddZxStock.
    EXPECT_EQ(model.customMenuClick(0, context(0)), (D{MenuAction::RemoveStock, 0}));
    watched.clear();
    EXPECT_EQ(model.customMenuClick(0, context(2)), (D{MenuAction::AddStock, 0}));
    EXPECT_EQ(model.customMenuClick(1, context(2)), (D{MenuAction::Trade, 0}));
    EXPECT_EQ(model.customMenuClick(2, context(2)), (D{MenuAction::IntervalSelection, 1}));
    EXPECT_EQ(model.customMenuClick(3, context(4)), (D{MenuAction::IntervalSelection, 2}));
    // The time-share variant has two rows, so a tag that is valid for a K-line does nothing here.
    EXPECT_EQ(model.customMenuClick(3, context(0)), D{});
    EXPECT_EQ(model.customMenuClick(4, context(2)), D{});
}

} // namespace
